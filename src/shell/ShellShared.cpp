#include "shell/ShellShared.h"

#include "battle/Battle.h"

namespace shellshared {

bool InRunningBattle() {
    CBattle* pBattle = QueryDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

} // namespace shellshared
