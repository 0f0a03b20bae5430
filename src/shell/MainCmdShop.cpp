// Rows of the command table for the NPC shop and the windows that show the
// hero's goods: the purchase (with or without the amount window) and the
// sale the shop's boxes confirm, the refreshes of the bag, the player trade
// and the warehouses, the trade that ends when the partner walks away, the
// item placed for an exchange and the traded item that leaves the bag.
#include "feature/Item.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgTrade.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "shell/MainDlg.h"
#include "shell/WorldClick.h"
#include "world/GamePlayerSet.h"

#include "foundation/BaseFunc.h"

namespace {

// The windows the rows reach by dialog id.
constexpr unsigned SHOPROW_DLG_HERO_BAG = 288;
constexpr unsigned SHOPROW_DLG_ITEM_BAR = 311;
constexpr unsigned SHOPROW_DLG_ITEM_GIVE = 346;
constexpr unsigned SHOPROW_DLG_PHANTLING_BAG = 521;
constexpr unsigned SHOPROW_DLG_MAGIC_BAG = 277;
constexpr unsigned SHOPROW_DLG_DEPOT = 161;
constexpr unsigned SHOPROW_DLG_FUSION = 475;
constexpr unsigned SHOPROW_DLG_GROWTH_DICE = 476;
// The NPC the fusion and growth-dice windows are used at.
constexpr std::uint32_t SHOPROW_FUSION_NPC = 928;
// Players in view are roles of this kind.
constexpr int SHOPROW_KIND_PLAYER = 11;
// A dragged item's content kind when it is named by its id.
constexpr int SHOPROW_DRAG_ITEM_ID = 0;

// The role stands in view of the hero and within the map's sight.
bool ShopRowRoleInReach(CPlayer* pRole) {
    if (pRole == nullptr)
        return false;
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return true;
    POINT hero{};
    POINT cell{};
    g_objHero.GetCellPos(&hero);
    pRole->GetCellPos(&cell);
    return pMap->IsOutOfView(&hero, &cell) == 0;
}

} // namespace

void COrlentDlg::SetShopCommands() {
    SetCommand(UICMD_SHOP_BUY,
               [this](int idType) { BuyShopItem(static_cast<std::uint32_t>(idType)); });
    SetCommand(UICMD_SET_SHOP_NPC, [this](int idNpc) {
        if (!m_dragMgr.IsDragging())
            m_bSellMode = true;
        m_idShopNpc = static_cast<std::uint32_t>(idNpc);
    });
    SetCommand(UICMD_SELL_CONFIRMED, [this](int nBag) {
        // The second list's items are sold from their own window.
        if (nBag != DRAG_CONTENT_BAG) {
            LogMsg("sale confirmed from bag %d: not sold here", nBag);
            return;
        }
        CItem* pItem = g_objHero.GetItemByIndex(m_nSellIndex);
        // The box asked about the dragged item; a drag that ended or moved
        // on meanwhile sells nothing.
        if (pItem == nullptr || !m_dragMgr.IsDragging() || m_dragMgr.GetDragContentKind() != nBag ||
            m_dragMgr.GetDragIndex() != m_nSellIndex)
            return;
        g_objHero.SellItem(pItem->GetID());
    });
    SetCommand(UICMD_BUY_CONFIRMED,
               [](int idType) { g_objHero.BuyItem(static_cast<std::uint32_t>(idType)); });

    SetCommand(UICMD_ITEMS_CHANGED, [this](int) {
        for (unsigned id : {SHOPROW_DLG_HERO_BAG, SHOPROW_DLG_ITEM_BAR, SHOPROW_DLG_ITEM_GIVE,
                            SHOPROW_DLG_PHANTLING_BAG})
            if (GameWindowShown(id))
                m_dlgGameInterface.GetWindow(id)->Refresh();
    });
    for (std::uint32_t nCmd : {UICMD_TRADE_MONEY_CHANGED_A, UICMD_TRADE_MONEY_CHANGED_B})
        SetCommand(nCmd, [this](int) {
            m_dlgGameInterface.m_CDlgTrade.RefreshMyMoney();
            m_dlgGameInterface.m_CDlgTrade.RefreshOtherMoney();
        });
    SetCommand(UICMD_TRADE_OTHER_CONFIRMED, [this](int) {
        CDlgTrade& trade = m_dlgGameInterface.m_CDlgTrade;
        trade.RefreshMyMoney();
        trade.RefreshOtherMoney();
        trade.ShowAmountConfirm();
    });
    SetCommand(UICMD_TRADE_OTHER_ITEMS,
               [this](int) { m_dlgGameInterface.m_CDlgTrade.RefreshOtherItems(); });
    SetCommand(UICMD_TRADE_MY_ITEMS,
               [this](int) { m_dlgGameInterface.m_CDlgTrade.RefreshMyItems(); });
    SetCommand(UICMD_DEPOT_ITEMS_CHANGED, [this](int) {
        if (GameWindowShown(SHOPROW_DLG_MAGIC_BAG))
            m_dlgGameInterface.m_CDlgMagicBag.Refresh();
        m_dlgGameInterface.m_CDlgDepot.Refresh();
    });
    SetCommand(UICMD_DEPOT_MONEY_CHANGED, [this](int) {
        m_dlgGameInterface.m_CDlgDepot.Refresh();
        m_dlgGameInterface.m_CDlgDepot2.Refresh();
    });
    SetCommand(UICMD_TRADE_RANGE_CHECK, [this](int) { CheckTradeRange(); });
    SetCommand(UICMD_EXCHANGE_PUT_ITEM, [this](int idItem) {
        m_dlgGameInterface.m_CDlgExchangeAsk.PutInItem(static_cast<std::uint32_t>(idItem));
    });
    SetCommand(UICMD_TRADE_ITEM_REMOVED,
               [this](int idItem) { RemoveTradeItem(static_cast<std::uint32_t>(idItem)); });
}

void COrlentDlg::CheckTradeRange() {
    const OBJID idPartner = g_objHero.GetTradePartnerId();
    if (g_objHero.IsTradeOpen() && idPartner != 0) {
        CPlayer* pPartner = g_objPlayerSet.GetPlayer(idPartner, 0);
        if (pPartner != nullptr && pPartner->GetRoleKind() != SHOPROW_KIND_PLAYER)
            pPartner = nullptr;
        if (!ShopRowRoleInReach(pPartner)) {
            ShowGameWindow(DLG_PLAYER_TRADE, false);
            CMsgTrade msg;
            if (msg.Create(idPartner, TRADE_CANCEL))
                msg.Send();
        }
    }
    if (GameWindowShown(SHOPROW_DLG_FUSION) || GameWindowShown(SHOPROW_DLG_GROWTH_DICE)) {
        if (!ShopRowRoleInReach(g_objPlayerSet.GetPlayer(SHOPROW_FUSION_NPC, 0))) {
            ShowGameWindow(SHOPROW_DLG_FUSION, false);
            ShowGameWindow(SHOPROW_DLG_GROWTH_DICE, false);
        }
    }
}

void COrlentDlg::RemoveTradeItem(std::uint32_t idItem) {
    const int id = static_cast<int>(idItem);
    CMyYvItemGrid& grid = m_dlgGameInterface.m_CDlgHeroBag.ItemGrid();
    grid.RemovePutInItem(id);
    grid.RemoveItemColor(id);
    if (m_dragMgr.IsDragging() && m_dragMgr.GetDragContentKind() == SHOPROW_DRAG_ITEM_ID &&
        m_dragMgr.GetDragId() == id)
        m_dragMgr.EndDrag();
}
