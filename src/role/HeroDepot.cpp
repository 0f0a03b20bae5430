// The hero's two warehouses (packages the server keeps and the client
// mirrors): opening them at an NPC or at an item box, putting items and
// money in and taking them out, and the warehouse NPC whose money the hero
// asks for.
#include "role/Hero.h"

#include "feature/Guide.h"
#include "feature/Item.h"
#include "feature/Package.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgPackage.h"
#include "role/PlayerWorld.h"
#include "roleview/IRoleView.h"

#include <limits>

namespace {

constexpr int DEPOT_NPC_ROLE_KIND = 3;
// The places of an NPC warehouse (first, second), doubled on maps with the
// big-warehouse flag.
constexpr int DEPOT_CAPACITY[2] = {40, 60};
constexpr int DEPOT_BIG_MAP_FLAG = 0x10;
// The NPC turns to the hero through its view.
constexpr int DEPOT_VIEW_TURN = 21;
// Restriction bits that keep an item out of the warehouses.
constexpr std::uint8_t DEPOT_RESTRICT_MASK = 0x03;

int DepotIndex(int nDepot) {
    return nDepot == 1 ? 1 : 0;
}

// The package requests of each warehouse: query, put in, take out.
constexpr int kQueryAction[2] = {PACKAGE_QUERY, PACKAGE_QUERY2};
constexpr int kDepositAction[2] = {PACKAGE_DEPOSIT, PACKAGE_DEPOSIT2};
constexpr int kWithdrawAction[2] = {PACKAGE_WITHDRAW, PACKAGE_WITHDRAW2};

std::uint32_t DepotChangedCmd(int nDepot) {
    return nDepot == 1 ? UICMD_DEPOT_CHANGED : UICMD_DEPOT_ITEMS_CHANGED;
}

void SendPackage(int nAction, const CPackage& pkg, OBJID idItem) {
    CMsgPackage msg;
    if (msg.Create(nAction, pkg.GetKind(), pkg.GetId(), idItem))
        msg.Send();
}

// Asks the warehouse NPC to take or give money; false, with nothing sent,
// for an amount the request's 32-bit field cannot hold.
bool SendDepotMoney(OBJID idNpc, std::uint64_t u64Amount, int nAction) {
    if (u64Amount > std::numeric_limits<std::uint32_t>::max())
        return false;
    CMsgItem msg;
    if (msg.Create(idNpc, static_cast<std::uint32_t>(u64Amount), nAction))
        msg.Send();
    return true;
}

} // namespace

void CHero::ClearDepot(int nDepot) {
    GetPackage(DepotIndex(nDepot)).Clear();
}

void CHero::AddDepotItem(int nDepot, std::shared_ptr<CItem> pItem) {
    GetPackage(DepotIndex(nDepot)).AddItem(std::move(pItem));
}

bool CHero::DelDepotItem(int nDepot, OBJID id) {
    return GetPackage(DepotIndex(nDepot)).DelItem(id);
}

CItem* CHero::FindDepotItem(int nDepot, OBJID id) const {
    return GetPackage(DepotIndex(nDepot)).FindItem(id);
}

int CHero::GetDepotAmount(int nDepot) const {
    return GetPackage(DepotIndex(nDepot)).GetAmount();
}

CItem* CHero::GetDepotItemByIndex(int nDepot, int nIndex) const {
    return GetPackage(DepotIndex(nDepot)).GetItemByIndex(nIndex);
}

int CHero::GetDepotCapacity(int nDepot) const {
    return GetPackage(DepotIndex(nDepot)).GetCapacity();
}

void CHero::OpenPackage(int nDepot, OBJID id, int nKind) {
    nDepot = DepotIndex(nDepot);
    CPackage& pkg = GetPackage(nDepot);
    IGamemap* pMap = GetGameMap();
    int nCapacity = DEPOT_CAPACITY[nDepot];
    if (pMap != nullptr && (pMap->GetMapType() & DEPOT_BIG_MAP_FLAG) != 0)
        nCapacity *= 2;
    if (nKind == PACKAGE_KIND_ITEM_BOX) {
        // A box holds as many items as the last digit of its type says.
        const CItem* pBox = FindBagItem(id);
        nCapacity = pBox != nullptr ? static_cast<int>(pBox->GetType() % 10) : 0;
        pkg.SetKind(PACKAGE_KIND_ITEM_BOX);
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
        pkg.SetKind(pNpc->GetRoleKind() == DEPOT_NPC_ROLE_KIND ? PACKAGE_KIND_WAREHOUSE_NPC
                                                               : PACKAGE_KIND_OTHER_NPC);
    }
    // An NPC out of view keeps the kind of the last opening.
    pkg.Clear();
    pkg.SetId(id);
    pkg.SetCapacity(nCapacity);
    QueryDepot(nDepot);
}

void CHero::QueryDepot(int nDepot) {
    nDepot = DepotIndex(nDepot);
    SendPackage(kQueryAction[nDepot], GetPackage(nDepot), 0);
}

void CHero::DepositItem(int nDepot, OBJID id) {
    nDepot = DepotIndex(nDepot);
    const CItem* pItem = FindBagItem(id);
    if (pItem == nullptr || (GetItemTypeRestrict(pItem->GetType()) & DEPOT_RESTRICT_MASK) != 0)
        return;
    SendPackage(kDepositAction[nDepot], GetPackage(nDepot), id);
    PostCmdToMainWnd(DepotChangedCmd(nDepot), 0);
}

bool CHero::WithdrawItem(int nDepot, OBJID id) {
    nDepot = DepotIndex(nDepot);
    const CPackage& pkg = GetPackage(nDepot);
    if (pkg.FindItem(id) == nullptr)
        return false;
    SendPackage(kWithdrawAction[nDepot], pkg, id);
    PostCmdToMainWnd(DepotChangedCmd(nDepot), 0);
    return true;
}

void CHero::SetDepotMoney(std::uint32_t dwLow, std::uint32_t dwHigh) {
    m_u64DepotMoney = (static_cast<std::uint64_t>(dwHigh) << 32) | dwLow;
    PostCmdToMainWnd(UICMD_DEPOT_MONEY_CHANGED, 0);
}

void CHero::SetDepotNpc(OBJID idNpc) {
    m_idDepotNpc = idNpc;
    QueryDepotMoney();
}

void CHero::QueryDepotMoney() {
    CMsgItem msg;
    if (msg.Create(m_idDepotNpc, 0, ITEMACT_DEPOT_MONEY))
        msg.Send();
}

bool CHero::DepositDepotMoney(std::uint64_t u64Amount) {
    if (GetMoney() < u64Amount || !SendDepotMoney(m_idDepotNpc, u64Amount, ITEMACT_DEPOT_MONEY_IN))
        return false;
    QueryDepotMoney();
    return true;
}

bool CHero::WithdrawDepotMoney(std::uint64_t u64Amount) {
    if (!SendDepotMoney(m_idDepotNpc, u64Amount, ITEMACT_DEPOT_MONEY_OUT))
        return false;
    QueryDepotMoney();
    return true;
}

int CHero::GetVipLevel() const {
    return g_nGuideLevel;
}

void CHero::SetVipLevel(int nLevel) {
    g_nGuideLevel = nLevel;
}
