/*
 * Shows the hero's bag as a grid and turns clicks and drags on it into calls on the hero, the main
 * dialog and linked windows. Those windows are set from outside and may be null, so they are
 * tested before use. A drag starts in BeginDrag; OnDrop then acts by the grid kind the drag came
 * from, while OnDropDialog merges or swaps items within the bag itself. Grid and money are
 * refilled only while the window is visible, so OnShown refreshes them to catch up on changes made
 * while it was hidden.
 */
#include "ui/items/DlgHeroBag.h"

#include "battle/Battle.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/PhantlingBag.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/ItemGridPart.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/items/BagItemDrop.h"
#include "ui/items/DlgAmountInput.h"
#include "ui/items/DlgEquipment.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/main/DlgBlessSupply.h"
#include "ui/main/DlgHpMpState.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <utility>

namespace {

// 8 columns by 5 rows give the 40 cells of HEROBAG_CELLS; these numbers must change together.
constexpr int HEROBAG_COLUMNS = 8;
constexpr int HEROBAG_ROWS = 5;
constexpr int HEROBAG_CELL = 26;
// The level from which the reserves refill by themselves.
constexpr std::uint32_t HEROBAG_REFILL_LEVEL = 60;
constexpr std::uint32_t HEROBAG_TEXT_REFILL_LEVEL = 200931;
constexpr std::uint32_t HEROBAG_TEXT_LIFE_FULL = 200929;
constexpr std::uint32_t HEROBAG_TEXT_MANA_FULL = 200935;
constexpr std::uint32_t HEROBAG_TEXT_BAG_FULL = 250103;
constexpr int HEROBAG_DRAG_EMONEY_SHOP2 = 45;

} // namespace

CDlgHeroBag::CDlgHeroBag() : CGridDropTarget(ItemGrid()) {}

void CDlgHeroBag::PreSetParam() {
    ItemGrid().PreSetParam(HEROBAG_COLUMNS, HEROBAG_ROWS, GRIDKIND_HERO_BAG);
}

void CDlgHeroBag::DoDataExchange() {
    BindFrame(m_frame, HEROBAG_IDC_TITLE, HEROBAG_IDC_HELP, HEROBAG_IDC_CLOSE);
    DDX_Control(HEROBAG_IDC_GRID, ItemGrid());
    DDX_Control(HEROBAG_IDC_MONEY_ICON, m_btnMoneyIcon);
    DDX_Control(HEROBAG_IDC_EMONEY_ICON, m_btnEmoneyIcon);
    DDX_Control(HEROBAG_IDC_MONEY, m_staMoney);
    DDX_Control(HEROBAG_IDC_EMONEY, m_staEmoney);
    DDX_Control(HEROBAG_IDC_LIFE_REFILL, m_btnLifeRefill);
    DDX_Control(HEROBAG_IDC_MANA_REFILL, m_btnManaRefill);
    DDX_Control(HEROBAG_IDC_TOP_UP, m_btnTopUp);
    DDX_Control(HEROBAG_IDC_GATHER, m_btnGather);
}

void CDlgHeroBag::MessageMap() {
    PushMsgMap(WM_COMMAND, HEROBAG_IDC_LIFE_REFILL, [this] { OnRefill(1); });
    PushMsgMap(WM_COMMAND, HEROBAG_IDC_MANA_REFILL, [this] { OnRefill(2); });
    PushMsgMap(WM_COMMAND, HEROBAG_IDC_GATHER, [this] {
        if (m_pGatherWnd != nullptr)
            m_pGatherWnd->Toggle();
    });
    // The second-currency top-up has no action.
}

int CDlgHeroBag::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staMoney, m_staEmoney, m_btnEmoneyIcon);
    CMyYvItemGrid& grid = ItemGrid();
    grid.SetGridSize(HEROBAG_CELL, HEROBAG_CELL);
    grid.InitData();
    AddCtrl(&grid);
    AddShown(m_btnMoneyIcon, m_btnLifeRefill, m_btnManaRefill, m_btnTopUp, m_btnGather);
    // Registers under the same grid kind that PreSetParam gives the grid, so that drags over the
    // bag can be matched to this window.
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(GRIDKIND_HERO_BAG, this);
    return 1;
}

LRESULT CDlgHeroBag::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Both commands are passed on with their own number and lParam. During a battle they are
    // dropped, and 0 is returned either way, so the base class doesn't see them.
    if (msg == WM_MAINCMD &&
        (wParam == UICMD_USE_GRID_ITEM_BAG || wParam == UICMD_USE_GRID_ITEM_BAG2)) {
        // In a battle the bag's items are used from the battle's item bar.
        CBattle* pBattle = PeekDefaultBattle();
        if (pBattle == nullptr || !pBattle->IsActive())
            PostMainDlgCmd(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    }
    return CItemWindow<IDD_CDlgHeroBag, 130>::WindowProc(msg, wParam, lParam);
}

void CDlgHeroBag::OnGridHover(int nCellIndex) {
    CMyYvItemGrid& grid = ItemGrid();
    const int nColumns = grid.GetColumns();
    // A negative index means no cell, and the column test keeps the division below from dividing
    // by zero.
    if (nCellIndex < 0 || nColumns <= 0)
        return;
    // Cells are numbered row by row: with 8 columns, index 19 is column 3, row 2.
    const POINT pos{nCellIndex % nColumns, nCellIndex / nColumns};
    const auto idItem = static_cast<OBJID>(grid.GetSlotDataAt(pos));
    // An empty cell passes null instead of looking up item 0.
    PlayQiMark(grid, pos, idItem != 0 ? g_objHero.GetItem(idItem, false) : nullptr);
}

int CDlgHeroBag::Show() {
    // The window is drawn first so that the tip lies on top of it.
    const int nShown = CItemWindow<IDD_CDlgHeroBag, 130>::Show();
    if (!IsWindowVisible())
        return nShown;
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    for (auto [pButton, nKind] :
         {std::pair<const CMyYvButton*, int>{&m_btnLifeRefill, 1}, {&m_btnManaRefill, 2}})
        if (pButton->IsWindowVisible() && pButton->PtInWindow(cursor)) {
            // Anchors the tip at the button's lower left corner; the loop ends there, as the
            // cursor can call up only one tip.
            RECT rc{};
            pButton->GetWindowRect(rc);
            CDlgHpMpState::ShowReserveTip(nKind, rc.left, rc.bottom, pButton);
            break;
        }
    return nShown;
}

void CDlgHeroBag::OnShown() {
    // Only a shown bag speaks for the bag's grid kind.
    ItemGrid().SetOwnerID(GRIDKIND_HERO_BAG);
    RefreshMoney();
    // Both effects are removed before being added again, so reopening doesn't stack them and a
    // reserve filled meanwhile loses its mark.
    DeleteFgEffect("ShowBless_HP");
    DeleteFgEffect("ShowBless_MP");
    if (g_objHero.GetLevel() >= HEROBAG_REFILL_LEVEL) {
        // A reserve below a tenth of the limit is marked: with a limit of 30000, 2999 gets the
        // effect and 3000 doesn't.
        const int nTenth = g_objHero.GetReserveLimit() / 10;
        if (g_objHero.GetReserveLife() < nTenth)
            AddFgEffect("ShowBless_HP");
        if (g_objHero.GetReserveMana() < nTenth)
            AddFgEffect("ShowBless_MP");
    }
}

void CDlgHeroBag::OnHidden() {
    m_nSelected = -1;
    SetHoverItem(0);
    // Undoes the owner set in OnShown, so the hidden grid no longer answers for the bag.
    ItemGrid().SetOwnerID(0);
}

int CDlgHeroBag::RefreshItems() {
    if (!IsWindowVisible())
        return 0;
    return uibase::FillBagGrid(ItemGrid(), HEROBAG_CELLS);
}

void CDlgHeroBag::RefreshMoney() {
    // Counts calls, not redraws: it goes up even when the window is hidden and nothing else
    // happens.
    ++m_nMoneyRefreshes;
    if (!IsWindowVisible())
        return;
    RefreshItems();
    uibase::AmountText(m_staMoney, g_objHero.GetMoney());
    uibase::AmountText(m_staEmoney, g_objHero.GetEmoney());
    if (m_pReserveState != nullptr)
        m_pReserveState->UpdateStateIcons();
}

void CDlgHeroBag::SetReserveIcons(const char* pszLife, const char* pszMana) {
    m_btnLifeRefill.SetBackGroundAni(pszLife);
    m_btnManaRefill.SetBackGroundAni(pszMana);
}

void CDlgHeroBag::Refresh() {
    CItemWindow<IDD_CDlgHeroBag, 130>::Refresh();
    RefreshItems();
}

// The tests run in order: hero level, then a full reserve, then the window. A full reserve
// therefore gives its message even if the refill window is open.
void CDlgHeroBag::OnRefill(int nKind) {
    if (g_objHero.GetLevel() < HEROBAG_REFILL_LEVEL) {
        ItemRedLine(HEROBAG_TEXT_REFILL_LEVEL);
        return;
    }
    const int nReserve = nKind == 1 ? g_objHero.GetReserveLife() : g_objHero.GetReserveMana();
    if (nReserve >= g_objHero.GetReserveLimit()) {
        ItemRedLine(nKind == 1 ? HEROBAG_TEXT_LIFE_FULL : HEROBAG_TEXT_MANA_FULL);
        return;
    }
    if (m_pRefillWnd == nullptr)
        return;
    // Pressing the same button again closes the window, while the other button falls through and
    // reopens it for its own kind. Visibility is tested too, because m_nRefillKind keeps its value
    // when the window is closed by other means.
    if (m_pRefillWnd->IsWindowVisible() && m_nRefillKind == nKind) {
        m_pRefillWnd->ShowDialog(0);
        m_nRefillKind = 0;
        return;
    }
    // The refill window tells the reserve it fills (and may refuse, in a
    // battle).
    m_nRefillKind = m_pRefillWnd->Open(nKind) ? nKind : 0;
}

int CDlgHeroBag::BeginDrag() {
    CDragManager* pMgr = MainDragManager();
    // The trade flag (SetLocked) stops no drag: a trading window takes its
    // goods out of this bag by dragging.
    if (pMgr == nullptr)
        return 0;
    // In the shop's repair mode a press repairs the item and picks nothing
    // up.
    if (IUiMainDlg* pMain = UiMainDlg(); pMain != nullptr && pMain->IsRepairMode()) {
        // The slot of the pressed cell serves as the item's index in the bag; an empty or missed
        // cell gives null and nothing is repaired.
        SDragInfo cell{};
        const CItem* pItem =
            ItemGrid().GetCellInfo(&cell) ? g_objHero.GetItemByIndex(cell.nSlot) : nullptr;
        if (pItem != nullptr && m_pEquipment != nullptr)
            m_pEquipment->RepairItem(*pItem);
        return 0;
    }
    return StartGridDrag(*pMgr);
}

// Each known source ends its drag even when the action was refused, so no item stays on the
// cursor. A drag of an unknown kind is left running.
void CDlgHeroBag::OnDrop() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    switch (pMgr->GetDragSrcKind()) {
    case GRIDKIND_SHOP_SELL:
        g_objHero.BuyItem(static_cast<OBJID>(pMgr->GetDragId()));
        EndMainDrag();
        break;
    case GRIDKIND_EMONEY_SHOP:
    case HEROBAG_DRAG_EMONEY_SHOP2:
        // Only opens the amount window with the dragged goods' id; the purchase isn't made here.
        if (m_pAmountInput != nullptr)
            m_pAmountInput->Open(static_cast<std::uint32_t>(pMgr->GetDragId()));
        EndMainDrag();
        break;
    case GRIDKIND_GATHER_BAG:
        // Taking an item out of a backpack needs room in the bag.
        if (g_objHero.GetItemAmount() >= HEROBAG_CELLS)
            ItemRedLine(HEROBAG_TEXT_BAG_FULL);
        else if (m_pGatherWnd != nullptr)
            g_objHero.GetPhantlingBag().TakeOutToBag(
                static_cast<std::uint32_t>(pMgr->GetDragData()), m_pGatherWnd->GetCurrent(),
                g_objHero.GetID());
        EndMainDrag();
        break;
    // A bag item dropped here just ends its drag; rearranging belongs to OnDropDialog.
    case GRIDKIND_HERO_BAG:
        EndMainDrag();
        break;
    default:
        break;
    }
}

// Goes on only when OwnGridDrag hands back the manager for a drag of the bag's own kind.
void CDlgHeroBag::OnDropDialog() {
    CDragManager* pMgr = OwnGridDrag(*this, GRIDKIND_HERO_BAG);
    if (pMgr == nullptr)
        return;
    const CItem* p = g_objHero.GetItemByIndex(pMgr->GetDragIndex());
    SDragInfo cell{};
    const CItem* q = ItemGrid().GetCellInfo(&cell) ? g_objHero.GetItemByIndex(cell.nSlot) : nullptr;
    // Two different items of one stackable type are merged. The id test keeps an item dropped on
    // its own cell from merging with itself; everything else, including an empty target, goes to
    // the swap.
    if (p != nullptr && q != nullptr && p->GetID() != q->GetID() && p->GetType() == q->GetType() &&
        GetItemTypeMaxStack(p->GetType()) > 1) {
        g_objHero.MergeItems(p->GetID(), q->GetID());
        // The merge path releases the drag itself because it returns before SwapGridDrag.
        pMgr->ReleaseDrag();
        return;
    }
    SwapGridDrag(*pMgr);
}
