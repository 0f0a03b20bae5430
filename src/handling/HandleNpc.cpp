// NPC events (type 2031): roles removed, the hero's placement preview, and
// the mark of status bit 0x20000 put on or taken off a role.
#include "foundation/BaseFunc.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

using namespace handlershared;

namespace {

// Acts on one NPC event: it deletes a role, sets the hero's placement preview or switches one
// status bit of a role, and passes over other events.
constexpr int NPCEVENT_MARK_ON = 7;
constexpr int NPCEVENT_MARK_OFF = 8;
constexpr DWORD STATUS_NPC_MARK = 0x20000;

} // namespace

void HandleNpc(const CMsgNpc& msg) {
    const OBJID id = msg.GetId();
    switch (msg.GetEvent()) {
    case NPCEVENT_DELETE:
    case NPCEVENT_DELETE2:
        // The log line is only a notice: a player's id is still deleted below.
        if (IsPlayerId(id))
            LogMsg("EVENT_DELNPC Delete Player Error,ID:%d", static_cast<int>(id));
        g_objPlayerSet.DelPlayer(id, 1);
        break;
    case NPCEVENT_PLACE_PREVIEW:
        g_objHero.SetPlacementPreview(static_cast<int>(msg.GetData()),
                                      IsMapObjectKind(msg.GetValue()) ? 1 : 0);
        break;
    case NPCEVENT_MARK_ON:
    case NPCEVENT_MARK_OFF:
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 1)) {
            // The status is read first so that its other bits survive: 0x1 becomes 0x20001 with
            // the mark on and 0x1 again with it off.
            const DWORD dwStatus = pRole->GetStatus(0);
            pRole->SetStatus(msg.GetEvent() == NPCEVENT_MARK_ON ? dwStatus | STATUS_NPC_MARK
                                                                : dwStatus & ~STATUS_NPC_MARK);
        }
        break;
    default:
        break;
    }
}
