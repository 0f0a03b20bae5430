// The command executor: what each command code does when it falls due.
#include "battle/Battle.h"

#include "time/TimeSource.h"

BOOL CBattle::ExecuteCommand(BattleCommandInfo& info, CBattleCommandSequence* /*pSequence*/) {
    if (!info.CheckDue(timeGetTime()))
        return FALSE;
    return TRUE;
}
