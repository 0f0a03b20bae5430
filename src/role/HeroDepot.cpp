// The hero's second warehouse as the player opens it at an NPC or at an
// item box, and the warehouse NPC whose money the hero asks for.
#include "role/Hero.h"

#include "feature/Item.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgPackage.h"
#include "role/PlayerWorld.h"
#include "roleview/IRoleView.h"

namespace {

// The kinds of a warehouse: at a warehouse NPC (role kind 3), at any other
// NPC, or in an item box of the bag.
constexpr int DEPOT_KIND_WAREHOUSE_NPC = 10;
constexpr int DEPOT_KIND_OTHER_NPC = 20;
constexpr int DEPOT_KIND_ITEM_BOX = 30;
constexpr int DEPOT_NPC_ROLE_KIND = 3;
// The second warehouse's places, doubled on maps with the big-warehouse
// flag.
constexpr int DEPOT2_CAPACITY = 60;
constexpr int DEPOT2_BIG_CAPACITY = 120;
constexpr int DEPOT_BIG_MAP_FLAG = 0x10;
// The NPC turns to the hero through its view.
constexpr int DEPOT_VIEW_TURN = 21;

} // namespace

void CHero::SetDepotNpc(OBJID idNpc) {
    m_idDepotNpc = idNpc;
    QueryDepotMoney();
}

void CHero::QueryDepotMoney() {
    CMsgItem msg;
    if (msg.Create(m_idDepotNpc, 0, ITEMACT_DEPOT_MONEY))
        msg.Send();
}

void CHero::OpenDepot2(OBJID id, int nKind) {
    IGamemap* pMap = GetGameMap();
    int nCapacity = pMap != nullptr && (pMap->GetMapType() & DEPOT_BIG_MAP_FLAG) != 0
                        ? DEPOT2_BIG_CAPACITY
                        : DEPOT2_CAPACITY;
    if (nKind == DEPOT_KIND_ITEM_BOX) {
        // A box holds as many items as the last digit of its type says.
        const CItem* pBox = FindBagItem(id);
        nCapacity = pBox != nullptr ? static_cast<int>(pBox->GetType() % 10) : 0;
        m_nDepot2Kind = DEPOT_KIND_ITEM_BOX;
    } else if (CPlayer* pNpc = PlayerWorld().FindPlayer(id, false)) {
        if (pMap != nullptr) {
            POINT from{};
            POINT to{};
            pNpc->GetCellPos(&from);
            GetCellPos(&to);
            const int nDir = pMap->GetDirection(from.x, from.y, to.x, to.y);
            if (IRoleView* pView = pNpc->GetView())
                pView->SetVariable(DEPOT_VIEW_TURN, nDir);
        }
        m_nDepot2Kind = pNpc->GetRoleKind() == DEPOT_NPC_ROLE_KIND ? DEPOT_KIND_WAREHOUSE_NPC
                                                                   : DEPOT_KIND_OTHER_NPC;
    }
    ClearDepot(1);
    m_idDepot2 = id;
    m_nDepot2Capacity = nCapacity;
    QueryDepot2();
}

void CHero::QueryDepot2() {
    CMsgPackage msg;
    if (msg.Create(PACKAGE_QUERY2, m_nDepot2Kind, m_idDepot2, 0))
        msg.Send();
}
