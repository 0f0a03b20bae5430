#include "ui/trade/DlgShopSell.h"

#include "feature/Item.h"
#include "feature/Shop.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "window/WinMsg.h"

#include <algorithm>

namespace {

constexpr int SHOPSELL_COLUMNS = 5;
constexpr int SHOPSELL_ROWS = 4;
constexpr int SHOPSELL_CELL = 34;
constexpr int HELP_SHOP = 3;
constexpr int HELP_SHOP_OTHER = 25;
// A bag item dragged onto the shop for sale comes from the hero bag.
constexpr int SHOPSELL_FROM_BAG = 4;
// The sale of a precious or marked item asks first; its OK sells from the
// bag (list 4).
constexpr int MSGBOX_SELL_ASK = 15;
constexpr int SHOPSELL_LIST_BAG = 4;
constexpr std::uint8_t ITEM_SELL_ASKS = 0x20;

} // namespace

CDlgShopSell::CDlgShopSell() : CGridDropTarget(m_gridGoods) {}

CDlgShopSell::~CDlgShopSell() {
    LeaveActiveTradeDlg(this);
}

void CDlgShopSell::PreSetParam() {
    m_gridGoods.PreSetParam(SHOPSELL_COLUMNS, SHOPSELL_ROWS, GRIDKIND_SHOP_SELL);
}

void CDlgShopSell::DoDataExchange() {
    DDX_Control(SHOPSELL_IDC_GRID, m_gridGoods);
    DDX_Control(SHOPSELL_IDC_UP, m_btnUp);
    DDX_Control(SHOPSELL_IDC_DOWN, m_btnDown);
    DDX_Control(SHOPSELL_IDC_REPAIR, m_btnRepair);
    DDX_Control(SHOPSELL_IDC_CLOSE, m_btnClose);
    DDX_Control(SHOPSELL_IDC_HELP, m_btnHelp);
}

void CDlgShopSell::MessageMap() {
    PushMsgMap(WM_COMMAND, SHOPSELL_IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, SHOPSELL_IDC_REPAIR, [this] { OnRepair(); });
    PushMsgMap(WM_COMMAND, SHOPSELL_IDC_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, SHOPSELL_IDC_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, SHOPSELL_IDC_HELP, [this] { OnHelp(); });
}

int CDlgShopSell::OnInitDialog() {
    SetUpOnce();
    m_gridGoods.SetGridSize(SHOPSELL_CELL, SHOPSELL_CELL);
    m_gridGoods.InitData();
    AddCtrl(&m_gridGoods, true);
    AddShown(m_btnUp, m_btnDown, m_btnRepair, m_btnClose, m_btnHelp);
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(GRIDKIND_SHOP_SELL, this);
    return 1;
}

void CDlgShopSell::OnShown() {
    if (m_bShown)
        return;
    m_bShown = true;
    TakeActiveTradeDlg(this);
}

void CDlgShopSell::OnHidden() {
    if (!m_bShown)
        return;
    m_bShown = false;
    LeaveActiveTradeDlg(this);
    // At once: a deal window taking this one's place brings the bag back up
    // right after.
    SendMainDlgCmd(UICMD_CLOSE_BAG, 0);
    CloseShop();
}

void CDlgShopSell::ShowGoods(int nFrom, int nTo) {
    m_gridGoods.RemoveAllItems();
    CShop& shop = g_objHero.GetShop();
    for (int i = nFrom; i < nTo; ++i)
        if (const CItem* pGood = shop.GetItem(i)) {
            const auto idType = pGood->GetType();
            m_gridGoods.AddGridItemAuto(static_cast<int>(idType), i, GRIDCONTENT_ITEM,
                                        GetItemColorGrade(idType));
        }
}

bool CDlgShopSell::OpenShop(std::uint32_t idShop) {
    CShop& shop = g_objHero.GetShop();
    if (!shop.Open(idShop))
        return false;
    m_idShop = idShop;
    ShowGoods(0, std::min(shop.GetItemAmount(), PAGE_GOODS));
    SetBackGroundAni("Shop_BG");
    m_btnRepair.ShowWindow(1);
    return true;
}

void CDlgShopSell::CloseShop() {
    g_objHero.GetShop().Close();
    m_gridGoods.RemoveAllItems();
    m_nPageEnd = PAGE_GOODS;
}

void CDlgShopSell::OnClose() {
    // Hiding runs the closing (UI 19 and the shop's end).
    ShowDialog(0);
}

void CDlgShopSell::OnPageDown() {
    const int nAmount = g_objHero.GetShop().IsOpen() ? g_objHero.GetShop().GetItemAmount() : 0;
    if (m_nPageEnd >= nAmount)
        return;
    const int nStart = m_nPageEnd;
    m_nPageEnd += PAGE_GOODS;
    ShowGoods(nStart, std::min(m_nPageEnd, nAmount));
}

void CDlgShopSell::OnPageUp() {
    if (m_nPageEnd < PAGE_GOODS + 1)
        return;
    m_nPageEnd -= PAGE_GOODS;
    ShowGoods(m_nPageEnd - PAGE_GOODS, m_nPageEnd);
}

void CDlgShopSell::OnRepair() {
    // Only an ordinary shop repairs; with none open the shop says so.
    if (g_objHero.GetShop().GetPriceKind() == 0)
        PostMainDlgCmd(UICMD_SET_SHOP_NPC, static_cast<int>(m_idShop));
}

void CDlgShopSell::OnHelp() {
    PostMainDlgCmd(UICMD_HELP,
                   g_objHero.GetShop().GetPriceKind() != 0 ? HELP_SHOP_OTHER : HELP_SHOP);
}

int CDlgShopSell::BeginDrag() {
    CDragManager* pMgr = MainDragManager();
    IUiMainDlg* pMain = UiMainDlg();
    if (pMgr == nullptr || pMgr->GetTargetId() != GRIDKIND_SHOP_SELL)
        return 0;
    // In the repair mode a good is not picked up, and nothing of the bag is
    // repaired by a good's place either.
    if (pMain != nullptr && pMain->IsRepairMode())
        return 0;
    m_nDragPage = m_nPageEnd;
    return StartGridDrag(*pMgr);
}

void CDlgShopSell::OnDropDialog() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    if (pMgr->GetDragSrcKind() == GRIDKIND_SHOP_SELL) {
        EndMainDrag();
        return;
    }
    if (pMgr->GetDragSrcKind() != SHOPSELL_FROM_BAG)
        return;
    const int nIndex = pMgr->GetDragIndex();
    const CItem* pItem = g_objHero.GetItemByIndex(nIndex);
    if (pItem != nullptr && pItem->m_dwPrice != 0) {
        if (pItem->IsPrecious() || (pItem->m_ucRestrict & ITEM_SELL_ASKS) != 0) {
            // A box means a main dialog: it keeps the index for the answer.
            if (MainMsgBox() != nullptr) {
                UiMainDlg()->SetSellIndex(nIndex);
                ShowMainMsgBox(MSGBOX_SELL_ASK, nullptr, SHOPSELL_LIST_BAG);
            }
            // The answer sells the item still dragged.
            return;
        }
        if (pItem->GetID() == static_cast<std::uint32_t>(pMgr->GetDragData()))
            g_objHero.SellItem(pItem->GetID());
    }
    EndMainDrag();
}
