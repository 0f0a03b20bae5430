#include "foundation/BaseFunc.h"
#include "handling/MessageHandlers.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"

void HandleMine(const CMsgMine& msg) {
    if (!msg.HasFixedPart()) {
        LogMsg("mine record too short (%u bytes), dropped", static_cast<unsigned>(msg.GetSize()));
        return;
    }
    CPlayer* gatherer = PlayerWorld().FindPlayer(msg.GetGathererId(), true);
    if (gatherer == nullptr)
        return;
    switch (msg.GetAction()) {
    case MINEACT_GATHER:
        gatherer->ShowAttendant(msg.GetTargetId(), static_cast<int>(msg.GetValue()));
        break;
    case MINEACT_STOP:
        gatherer->StopAttendant();
        break;
    default:
        break;
    }
}
