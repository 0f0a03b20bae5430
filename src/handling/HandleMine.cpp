// The server's gathering answers (2076): a gatherer starts working an object
// (its attendant shows, the object is struck and loses the amount taken
// from its life) or stops.
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "handling/MessageHandlers.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"

#include <algorithm>

namespace {

// The struck object shows it and loses what was taken, never below 0.
void StrikeObject(CPlayer& object, std::uint32_t dwAmount) {
    if (IGamemap* pMap = object.GetGameMap()) {
        POINT world{};
        object.GetWorldPos(&world);
        pMap->AddEffect(&world, "mine_stricken", 1, -1);
    }
    const long long life = static_cast<long long>(object.GetLife()) - dwAmount;
    object.SetLife(static_cast<int>(std::max(0LL, life)));
}

} // namespace

void HandleMine(const CMsgMine& msg) {
    if (!msg.HasFixedPart()) {
        LogMsg("mine record too short (%u bytes), dropped", static_cast<unsigned>(msg.GetSize()));
        return;
    }
    CPlayer* gatherer = PlayerWorld().FindPlayer(msg.GetGathererId(), true);
    if (gatherer == nullptr)
        return;
    switch (msg.GetAction()) {
    case MINEACT_GATHER: {
        const CRoleRecord* pWork = RoleDataQuery()->NeedRecord(
            ROLETABLE_GATHER_WORK, msg.GetValue(), "gatherwork", "gathering");
        if (pWork == nullptr) {
            LogMsg("gathering record %u unknown: the answer for role %u is dropped", msg.GetValue(),
                   msg.GetGathererId());
            return;
        }
        gatherer->ShowAttendant(msg.GetTargetId(), pWork->I32(GATHER_WORK_LOOK));
        if (CPlayer* pObject = PlayerWorld().FindPlayer(msg.GetTargetId(), true))
            StrikeObject(*pObject, msg.GetAmount());
        break;
    }
    case MINEACT_STOP:
        gatherer->StopAttendant();
        break;
    default:
        break;
    }
}
