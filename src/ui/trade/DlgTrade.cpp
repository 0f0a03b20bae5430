/*
 * Runs the trade window between the hero and a partner: two grids of offered goods, two typed
 * currency amounts, and the confirm and agree steps. Showing it locks the bag and fills both sides
 * from the hero's trade data; hiding it cancels the trade and empties the window for the next one.
 * The hero holds the entries, while the window keeps page starts, typed amounts and step flags.
 * Dropped goods go to the hero, for some Phantlings after a question. Process checks periodically
 * for a starting battle and closes the window once trading has ended.
 */
#include "ui/trade/DlgTrade.h"

#include "battle/Battle.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/WindowUtils.h"
#include "ui/social/DlgNobleDonate.h"
#include "ui/trade/BoothBusiness.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// Columns times rows has to match CDlgTrade::PAGE_CELLS, or paging would address cells the grid
// does not have.
constexpr int TRADE_COLUMNS = 4;
constexpr int TRADE_ROWS = 3;
constexpr int TRADE_CELL = 34;
constexpr int TRADE_MONEY_CHARS = 12;
constexpr int TRADE_EMONEY_CHARS = 11;
// No more than this goes into one amount, whatever the purse holds.
constexpr std::int64_t kTradeAmountLimit = 2000000000LL;
constexpr std::uint32_t kTradeProcessMs = 500;
constexpr int LAYOUT_TRADE_BATTLE = 11;
constexpr unsigned TRADE_WHITE = 0xffffff;

// The drags the own grid takes: bag items from the hero bag or the battle
// trade bag, Phantlings from the Phantling main window or the battle trade
// bag.
constexpr int DRAG_FROM_BAG = 4;
constexpr int DRAG_FROM_BATTLE_BAG = 47;
constexpr int DRAG_FROM_PHANTLING_MAIN = 29;
constexpr int DRAG_FROM_BATTLE_BAG_PHANTLING = 48;

constexpr int MSGBOX_TRADE_PHANTLING = 152;

constexpr std::uint32_t TEXT_PARTNER_LEVEL = 10442;
constexpr std::uint32_t TEXT_OWN_LIMIT = 10390;
constexpr std::uint32_t TEXT_NOT_ENOUGH = 10045;
constexpr std::uint32_t TEXT_UNCONFIRMED = 10046;
constexpr std::uint32_t TRADE_TEXT_IN_BATTLE_GRAVE = 180012;
constexpr std::uint32_t TEXT_FOLLOWING = 250184;
constexpr std::uint32_t TEXT_NOT_TRADEABLE_STATE = 251325;
constexpr std::uint32_t TEXT_TOTEM = 200620;
constexpr std::uint32_t TRADE_TEXT_BLOOD_PACT = 251051;
constexpr std::uint32_t TEXT_TOP_PET = 201666;
constexpr std::uint32_t TEXT_APPOINTED = 160384;

// The Phantling may change hands only in one of the follower states.
constexpr std::uint32_t kTradeableStates[] = {40, 50, 60};
constexpr std::uint32_t PHANTLING_BLOOD_PACT = 1u << 3;

constexpr const char* kOwnAgreedEffect = "trade01";
constexpr const char* kOtherAgreedEffect = "trade02";

// Puts one entry into a cell, an item by its type and grade or a Phantling by its id. An entry
// with neither leaves the cell empty and without slot data.
void TradeGridCell(CMyYvItemGrid& grid, const BoothEntry& entry, int nCell) {
    if (entry.pItem)
        grid.AddGridItemAuto(static_cast<int>(entry.pItem->GetType()), nCell, GRIDCONTENT_ITEM,
                             GetItemGrade(*entry.pItem));
    else if (entry.pPhantling)
        grid.AddGridItemAuto(static_cast<int>(entry.pPhantling->GetID()), nCell,
                             GRIDCONTENT_PHANTLING, 0);
    else
        return;
    // An item went in by its type, which several items can share, so the slot also keeps the
    // entry's own id.
    grid.SetSlotData(nCell, static_cast<int>(entry.GetId()));
}

// A side's page of entries into its grid, from the page start: entry i of
// the side's amount comes from pEntry.
void FillTradeGrid(CMyYvItemGrid& grid, int nStart, int nAmount, const BoothEntry* (*pEntry)(int)) {
    grid.RemoveAllItems();
    // Cells count from the page start: with start 12 and 15 entries, entries 12 to 14 land in
    // cells 0 to 2. A start at the amount itself leaves the grid empty, which the own side's extra
    // page relies on.
    const int nEnd = std::min(nAmount, nStart + CDlgTrade::PAGE_CELLS);
    for (int i = nStart; i < nEnd; ++i)
        if (const BoothEntry* p = pEntry(i))
            TradeGridCell(grid, *p, i - nStart);
}

// A side's page start one page on, while cells past it hold any of the
// amount; false when there is no page more.
bool TradePageDown(int& nStart, int nAmount) {
    // From start 0 the page turns with 13 entries but not with 12. OnOwnPageDown passes one more
    // than it has to reach its extra page.
    if (nAmount <= nStart + CDlgTrade::PAGE_CELLS)
        return false;
    nStart += CDlgTrade::PAGE_CELLS;
    return true;
}

// A side's page start one page back; false on the first page.
bool TradePageUp(int& nStart) {
    if (nStart < 1)
        return false;
    nStart = std::max(0, nStart - CDlgTrade::PAGE_CELLS);
    return true;
}

} // namespace

// Starts the Process interval at creation instead of measuring the first one from 0.
CDlgTrade::CDlgTrade() : m_dwLastProcess(timeGetTime()) {}

CDlgTrade::~CDlgTrade() {
    // Gives up the active-trade place even when the window is destroyed without having been hidden
    // first.
    LeaveActiveTradeDlg(this);
}

void CDlgTrade::PreSetParam() {
    m_edtMoney.SetFontColor(TRADE_WHITE);
    m_edtEmoney.SetFontColor(TRADE_WHITE);
    m_gridOther.PreSetParam(TRADE_COLUMNS, TRADE_ROWS, GRIDKIND_TRADE_OTHER);
    m_gridOwn.PreSetParam(TRADE_COLUMNS, TRADE_ROWS, GRIDKIND_TRADE_OWN);
}

void CDlgTrade::DoDataExchange() {
    // Pairs each control id with its member for the loop below. A new control needs a line here
    // and has to be added in OnInitDialog as well.
    const std::pair<unsigned, CYvCtrl*> controls[] = {
        {TRADE_IDC_OTHER_NAME, &m_stcOtherName},
        {TRADE_IDC_OTHER_LEVEL, &m_stcOtherLevel},
        {TRADE_IDC_OTHER_NOBILITY, &m_imgOtherNobility},
        {TRADE_IDC_OTHER_GRID, &m_gridOther},
        {TRADE_IDC_OTHER_UP, &m_btnOtherUp},
        {TRADE_IDC_OTHER_DOWN, &m_btnOtherDown},
        {TRADE_IDC_OTHER_PAGE, &m_stcOtherPage},
        {TRADE_IDC_OTHER_PAGES, &m_stcOtherPages},
        {TRADE_IDC_OTHER_MONEY, &m_stcOtherMoney},
        {TRADE_IDC_OTHER_EMONEY, &m_stcOtherEmoney},
        {TRADE_IDC_OTHER_CONFIRMED, &m_btnOtherConfirmed},
        {TRADE_IDC_OWN_GRID, &m_gridOwn},
        {TRADE_IDC_OWN_UP, &m_btnOwnUp},
        {TRADE_IDC_OWN_DOWN, &m_btnOwnDown},
        {TRADE_IDC_OWN_PAGE, &m_stcOwnPage},
        {TRADE_IDC_OWN_PAGES, &m_stcOwnPages},
        {TRADE_IDC_MONEY, &m_edtMoney},
        {TRADE_IDC_EMONEY, &m_edtEmoney},
        {TRADE_IDC_CONFIRM, &m_btnConfirm},
        {TRADE_IDC_AGREE, &m_btnAgree},
        {TRADE_IDC_OWN_NOBILITY, &m_imgOwnNobility},
        {TRADE_IDC_CLOSE2, &m_btnClose2},
    };
    for (const auto& [id, p] : controls)
        DDX_Control(id, *p);
    BindFrame(m_frame, 0, TRADE_IDC_HELP, TRADE_IDC_CLOSE);
}

void CDlgTrade::MessageMap() {
    MapCloseButton(TRADE_IDC_CLOSE2);
    // Typing in the two amount boxes is not mapped here; WindowProc picks those messages out.
    PushMsgMap(WM_COMMAND, TRADE_IDC_CONFIRM, [this] { OnConfirmMoney(); });
    PushMsgMap(WM_COMMAND, TRADE_IDC_AGREE, [this] { OnAgree(); });
    PushMsgMap(WM_COMMAND, TRADE_IDC_OWN_DOWN, [this] { OnOwnPageDown(); });
    PushMsgMap(WM_COMMAND, TRADE_IDC_OWN_UP, [this] { OnOwnPageUp(); });
    PushMsgMap(WM_COMMAND, TRADE_IDC_OTHER_DOWN, [this] { OnPartnerPageDown(); });
    PushMsgMap(WM_COMMAND, TRADE_IDC_OTHER_UP, [this] { OnPartnerPageUp(); });
}

int CDlgTrade::OnInitDialog() {
    SetUpOnce();
    AddShown(m_stcOtherName, m_stcOtherLevel, m_imgOtherNobility, m_btnOtherUp, m_btnOtherDown,
             m_stcOtherPage, m_stcOtherPages, m_stcOtherMoney, m_stcOtherEmoney,
             m_btnOtherConfirmed, m_btnOwnUp, m_btnOwnDown, m_stcOwnPage, m_stcOwnPages, m_edtMoney,
             m_edtEmoney, m_btnConfirm, m_btnAgree, m_imgOwnNobility, m_frame);
    for (CMyYvItemGrid* pGrid : {&m_gridOther, &m_gridOwn}) {
        pGrid->SetGridSize(TRADE_CELL, TRADE_CELL);
        pGrid->InitData();
        AddCtrl(pGrid, true);
    }
    // Hidden in the layout: a second way to close.
    AddCtrl(&m_btnClose2, false);
    m_edtMoney.SetLimitText(TRADE_MONEY_CHARS);
    m_edtEmoney.SetLimitText(TRADE_EMONEY_CHARS);
    m_btnOtherConfirmed.EnableWindow(false);
    m_btnOtherConfirmed.ShowWindow(0);
    // The partner's grid takes no input, and goods already offered cannot be dragged back out of
    // the own grid.
    m_gridOther.SetInputEnable(false);
    m_gridOwn.SetDragEnable(false);
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(GRIDKIND_TRADE_OWN, this);
    return 1;
}

LRESULT CDlgTrade::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Any other change typed in goes to the base, which does nothing with it.
    if (IsTypedIn(msg, wParam, TRADE_IDC_MONEY))
        OnMoneyEditChange();
    else if (IsTypedIn(msg, wParam, TRADE_IDC_EMONEY))
        OnSecondCurrencyEditChange();
    else
        return CMainWindow<IDD_CDlgTrade, 130>::WindowProc(msg, wParam, lParam);
    return 0;
}

void CDlgTrade::OnShown() {
    // A repeated show must not run this again: it would clear m_bOwnAgreed in the middle of a
    // trade.
    if (m_bShown)
        return;
    m_bShown = true;
    TakeActiveTradeDlg(this);
    char sz[128];
    SafeFormat(sz, "%s%d", CHero::DataSetText(TEXT_PARTNER_LEVEL),
               g_objHero.GetTradePartnerLevel());
    m_stcOtherLevel.SetWindowTextA(sz);
    m_stcOtherName.SetWindowTextA(g_objHero.GetTradePartnerName());
    // The matching post in OnHidden undoes this lock, so the two have to stay paired.
    PostMainDlgCmd(UICMD_BAG_LOCK, 1);
    RefreshOtherItems();
    RefreshMyItems();
    m_nHoverX = 0;
    m_nHoverY = 0;
    m_bOwnAgreed = 0;
    // Lets Process make its one switch to the battle layout again in this showing.
    m_bBattleLayoutDone = 0;
    g_objHero.UpdateTopPets();
}

void CDlgTrade::OnHidden() {
    // A hide with no show before it must not cancel anything. The flag is cleared ahead of the
    // calls below, so a nested hide also ends here.
    if (!m_bShown)
        return;
    m_bShown = false;
    LeaveActiveTradeDlg(this);
    // Every hiding calls the trade off, a completed one too: the server
    // drops a cancellation of a trade it no longer has.
    g_objHero.CancelTrade();
    Reset();
    PostMainDlgCmd(UICMD_HIDE_BAG, 0);
    PostMainDlgCmd(UICMD_BAG_LOCK, 0);
}

void CDlgTrade::Reset() {
    m_nOtherStart = 0;
    m_nOwnStart = 0;
    m_btnOtherConfirmed.ShowWindow(0);
    m_gridOther.RemoveAllItems();
    m_btnOtherDown.SetChecked(false);
    m_gridOwn.RemoveAllItems();
    // RefreshMyItems at the entry limit and OnAgree both turn this input off, so the next trade
    // needs it back on.
    m_gridOwn.SetInputEnable(true);
    for (CMyYvButton* p : {&m_btnAgree, &m_btnConfirm}) {
        p->EnableWindow(true);
        p->SetChecked(false);
    }
    for (CMyYvEdit* p : {&m_edtMoney, &m_edtEmoney}) {
        p->EnableWindow(true);
        p->SetWindowTextA("");
        p->SetSel(0, 0);
    }
    // Zeroed after the boxes are cleared, so a change event raised by the clearing leaves no old
    // amount behind.
    m_nMoney = 0;
    m_nEmoney = 0;
    for (CMyYvStatic* p : {&m_stcOtherMoney, &m_stcOtherEmoney, &m_stcOtherPage, &m_stcOtherPages,
                           &m_stcOwnPage, &m_stcOwnPages})
        p->SetWindowTextA("");
    m_bMoneyConfirmed = 0;
    m_imgOwnNobility.ClearPicture();
    m_imgOtherNobility.ClearPicture();
    // Deleting an effect changes the grid's own list, so the loop walks over a copy of the names.
    for (CMyYvItemGrid* pGrid : {&m_gridOther, &m_gridOwn})
        for (const std::string& name : std::vector<std::string>(pGrid->GetFgEffects()))
            pGrid->DeleteFgEffect(name.c_str());
}

void CDlgTrade::SetPageText(CMyYvStatic& text, int nStart) {
    char sz[16];
    // The start is an entry index and the text counts pages from 1: start 12 gives 12 / 12 + 1 =
    // 2.
    std::snprintf(sz, sizeof sz, "%d", nStart / PAGE_CELLS + 1);
    text.SetWindowTextA(sz);
}

void CDlgTrade::RefreshMyItems() {
    // Changes that come while the window is hidden are skipped; OnShown reads the whole side
    // again.
    if (!IsWindowVisible())
        return;
    const int n = g_objHero.GetMyTradeAmount();
    m_btnOwnUp.EnableWindow(m_nOwnStart != 0);
    // This uses >= where the partner's side uses >: with 12 goods the button leads on to the empty
    // second page, in step with OnOwnPageDown.
    m_btnOwnDown.EnableWindow(n >= m_nOwnStart + PAGE_CELLS);
    // At the limit the own grid stops taking input. The message comes again with each refresh
    // while the amount stays that high.
    if (n >= OWN_ENTRY_LIMIT) {
        boothbusiness::RedLine(TEXT_OWN_LIMIT, CHAT_CHANNEL_SYSTEM);
        m_gridOwn.SetInputEnable(false);
    }
    // The lambda has to stay without captures, since FillTradeGrid takes a plain function pointer.
    FillTradeGrid(m_gridOwn, m_nOwnStart, n, [](int i) { return g_objHero.GetMyTradeEntry(i); });
    SetPageText(m_stcOwnPage, m_nOwnStart);
    // Twelve entries show a second, empty page to drop the thirteenth on.
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", (n + PAGE_CELLS) / PAGE_CELLS);
    m_stcOwnPages.SetWindowTextA(sz);
    CDlgNobleDonate::ShowNobilityRank(g_objHero.GetID(), g_objHero.GetTeamLookCode(),
                                      m_imgOwnNobility);
}

void CDlgTrade::RefreshOtherItems() {
    if (!IsWindowVisible())
        return;
    const int n = g_objHero.GetOtherTradeAmount();
    m_btnOtherUp.EnableWindow(m_nOtherStart != 0);
    m_btnOtherDown.EnableWindow(n > m_nOtherStart + PAGE_CELLS);
    FillTradeGrid(m_gridOther, m_nOtherStart, n,
                  [](int i) { return g_objHero.GetOtherTradeEntry(i); });
    SetPageText(m_stcOtherPage, m_nOtherStart);
    char sz[16];
    // Rounds up, with one page for no goods: 12 make one page and 13 make two. The partner's side
    // gets no spare page, as nothing is dropped there.
    std::snprintf(sz, sizeof sz, "%d", n == 0 ? 1 : (n + PAGE_CELLS - 1) / PAGE_CELLS);
    m_stcOtherPages.SetWindowTextA(sz);
    CDlgNobleDonate::ShowNobilityRank(g_objHero.GetTradePartnerId(), 0, m_imgOtherNobility);
}

void CDlgTrade::RefreshPartnerMoney() {
    if (IsWindowVisible())
        m_stcOtherMoney.SetWindowTextA(GroupedSignedNumber(g_objHero.GetOtherTradeMoney()).c_str());
}

void CDlgTrade::RefreshPartnerSecondCurrency() {
    if (IsWindowVisible())
        m_stcOtherEmoney.SetWindowTextA(
            GroupedSignedNumber(g_objHero.GetOtherTradeEmoney()).c_str());
}

void CDlgTrade::RefreshNobility() {
    if (!IsWindowVisible())
        return;
    CDlgNobleDonate::ShowNobilityRank(g_objHero.GetID(), g_objHero.GetTeamLookCode(),
                                      m_imgOwnNobility);
    CDlgNobleDonate::ShowNobilityRank(g_objHero.GetTradePartnerId(), 0, m_imgOtherNobility);
}

void CDlgTrade::ShowPartnerAmountsChanged() {
    // The button was disabled in OnInitDialog, so it serves as a sign and cannot be pressed. Reset
    // hides it again.
    m_btnOtherConfirmed.ShowWindow(1);
}

void CDlgTrade::OnPartnerAgreed() {
    // The effect stays on the partner's grid until Reset removes it.
    if (IsWindowVisible())
        m_gridOther.AddFgEffect(kOtherAgreedEffect);
}

void CDlgTrade::OnOwnPageDown() {
    // The own side steps onto an empty page when its goods fill the last one.
    if (TradePageDown(m_nOwnStart, g_objHero.GetMyTradeAmount() + 1))
        RefreshMyItems();
}

void CDlgTrade::OnOwnPageUp() {
    if (TradePageUp(m_nOwnStart))
        RefreshMyItems();
}

void CDlgTrade::OnPartnerPageDown() {
    if (TradePageDown(m_nOtherStart, g_objHero.GetOtherTradeAmount()))
        RefreshOtherItems();
}

void CDlgTrade::OnPartnerPageUp() {
    if (TradePageUp(m_nOtherStart))
        RefreshOtherItems();
}

void CDlgTrade::OnMoneyEditChange() {
    // Handling the change may rewrite the box and so raise another change. The guard drops that
    // inner one, which would otherwise call back into here.
    if (m_bMoneyGuard)
        return;
    m_bMoneyGuard = true;
    OnAmountEdit(m_edtMoney, g_objHero.GetMoney(), m_nMoney);
    m_bMoneyGuard = false;
}

void CDlgTrade::OnSecondCurrencyEditChange() {
    if (m_bEmoneyGuard)
        return;
    m_bEmoneyGuard = true;
    OnAmountEdit(m_edtEmoney, g_objHero.GetEmoney(), m_nEmoney);
    m_bEmoneyGuard = false;
}

void CDlgTrade::OnAmountEdit(CMyYvEdit& edit, std::uint64_t u64Balance, std::int32_t& nAmount) {
    // The cap is the smaller of balance and limit: 500 gives 500, while 3000000000 gives
    // 2000000000, which still fits the 32-bit amount. Comparing unsigned first keeps a huge
    // balance from turning negative in the cast.
    const std::int64_t nLimit = u64Balance <= static_cast<std::uint64_t>(kTradeAmountLimit)
                                    ? static_cast<std::int64_t>(u64Balance)
                                    : kTradeAmountLimit;
    // A typed sign offers nothing: amounts start at 0.
    nAmount = static_cast<std::int32_t>(boothbusiness::RewriteAmountEdit(edit, nLimit));
}

void CDlgTrade::OnConfirmMoney() {
    // With neither amount above 0 there is nothing to confirm, and the boxes stay open for typing.
    if (m_nMoney <= 0 && m_nEmoney <= 0)
        return;
    // The amounts were capped when typed, but a balance may have fallen since, so both are checked
    // again. One that is too large stops both from being offered.
    if (static_cast<std::int64_t>(m_nMoney) > static_cast<std::int64_t>(g_objHero.GetMoney()) ||
        static_cast<std::int64_t>(m_nEmoney) > static_cast<std::int64_t>(g_objHero.GetEmoney())) {
        boothbusiness::RedLine(TEXT_NOT_ENOUGH, CHAT_CHANNEL_SYSTEM);
        return;
    }
    // Confirming happens once per trade: the boxes and the button stay locked until Reset.
    m_edtMoney.EnableWindow(false);
    m_edtEmoney.EnableWindow(false);
    m_btnConfirm.EnableWindow(false);
    m_btnConfirm.SetChecked(true);
    // The money amount is passed on even when it is 0 and just the second currency is offered; the
    // second currency goes out solely when above 0.
    g_objHero.AddTradeMoney(m_nMoney);
    if (m_nEmoney > 0)
        g_objHero.AddTradeEmoney(static_cast<std::uint32_t>(m_nEmoney));
    m_bMoneyConfirmed = 1;
    m_imgOwnNobility.ClearPicture();
    m_imgOtherNobility.ClearPicture();
}

void CDlgTrade::OnAgree() {
    // Text left in either box without a confirm stops the agreement, so that a typed amount is not
    // taken for an offered one. Two empty boxes pass, which allows a trade of goods alone.
    if (m_bMoneyConfirmed == 0 &&
        (!m_edtMoney.GetWindowText().empty() || !m_edtEmoney.GetWindowText().empty())) {
        boothbusiness::RedLine(TEXT_UNCONFIRMED, CHAT_CHANNEL_SYSTEM);
        return;
    }
    g_objHero.AgreeTrade();
    m_gridOwn.AddFgEffect(kOwnAgreedEffect);
    // Keeps the agreement from being given twice; Reset enables the button for the next trade.
    m_btnAgree.EnableWindow(false);
    m_btnAgree.SetChecked(true);
    m_gridOwn.SetInputEnable(false);
    m_edtMoney.EnableWindow(false);
    m_btnConfirm.EnableWindow(false);
    m_bOwnAgreed = 1;
}

void CDlgTrade::OnDropDialog() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    switch (pMgr->GetDragSrcKind()) {
    case DRAG_FROM_BAG:
    case DRAG_FROM_BATTLE_BAG:
        // The drag carries a bag index while the trade takes an item id. An index without an item
        // offers nothing, and the drag ends either way.
        if (const CItem* pItem = g_objHero.GetItemByIndex(pMgr->GetDragIndex()))
            g_objHero.AddTradeItem(pItem->GetID());
        EndMainDrag();
        return;
    case DRAG_FROM_PHANTLING_MAIN:
    case DRAG_FROM_BATTLE_BAG_PHANTLING:
        DropPhantling(static_cast<std::uint32_t>(pMgr->GetDragData()));
        return;
    default:
        return;
    }
}

void CDlgTrade::DropPhantling(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr)
        return;
    const auto refuse = [](std::uint32_t idText) {
        boothbusiness::RedLine(idText, CHAT_CHANNEL_HINT_SECOND);
    };
    const auto ask = [](const char* pszText) { ShowMainMsgBox(MSGBOX_TRADE_PHANTLING, pszText); };
    // The position record is looked up just for an appointed Phantling and when the role data is
    // there; its name goes into the question further down.
    const CRoleRecord* pPosition =
        p->m_usAppointed != 0 && RoleDataExQuery() != nullptr
            ? RoleDataExQuery()->NeedRecord(ROLETABLE_POSITION_NAME, p->m_usAppointed, "postname",
                                            "CDlgTrade")
            : nullptr;
    char sz[512];
    // The first test that matches decides. The five refusals stand before the two questions, so
    // the player is not asked about a Phantling that would be refused anyway. A top pet that is
    // also appointed gets the top-pet question alone.
    if (p->IsInBattleGrave()) {
        refuse(TRADE_TEXT_IN_BATTLE_GRAVE);
    } else if (p->m_bFollowing != 0) {
        refuse(TEXT_FOLLOWING);
    } else if (std::find(std::begin(kTradeableStates), std::end(kTradeableStates), p->GetState()) ==
               std::end(kTradeableStates)) {
        refuse(TEXT_NOT_TRADEABLE_STATE);
    } else if (p->m_bTotemMark != 0) {
        refuse(TEXT_TOTEM);
    } else if ((p->GetFlags() & PHANTLING_BLOOD_PACT) != 0) {
        refuse(TRADE_TEXT_BLOOD_PACT);
    } else if (p->IsTopPet()) {
        // The drag ends below, before the player has answered, so the hero keeps the id until
        // OnMsgBoxAnswer offers it.
        g_objHero.SetTradePhantlingId(idPhantling);
        // The whole division drops the last two digits of the score: 12345 is shown as 123.
        SafeFormat(sz, CHero::DataSetText(TEXT_TOP_PET), p->GetScore() / 100u);
        ask(sz);
    } else if (p->m_usAppointed != 0) {
        g_objHero.SetTradePhantlingId(idPhantling);
        if (pPosition != nullptr) {
            const std::string name = pPosition->Text(0, POSITION_NAME_SIZE);
            SafeFormat(sz, CHero::DataSetText(TEXT_APPOINTED), name.c_str());
            ask(sz);
        }
    } else {
        g_objHero.AddTradePhantling(idPhantling);
    }
    EndMainDrag();
}

void CDlgTrade::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMainWindow<IDD_CDlgTrade, 130>::OnMsgBoxAnswer(nKind, bOk, nParam);
    // Another answer than OK offers nothing. The Phantling meant is the one DropPhantling left
    // with the hero; nParam plays no part in choosing it.
    if (nKind == MSGBOX_TRADE_PHANTLING && bOk)
        g_objHero.AddTradePhantlingById();
}

// Keeps the hover for the next ShowFlyTip, which uses it once and clears it. A tip that should
// stay up has to be set again for each drawing.
void CDlgTrade::SetHoverItem(int nIndex, int x, int y, int nGridKind) {
    m_nHoverIndex = nIndex;
    m_nHoverX = x;
    m_nHoverY = y;
    m_nHoverGrid = nGridKind;
}

void CDlgTrade::Process() {
    if (!IsWindowVisible())
        return;
    const std::uint32_t dwNow = timeGetTime();
    // Goes on when more than 500 ms have passed; exactly 500 still waits. The unsigned difference
    // stays right when the clock wraps. A hidden window leaves m_dwLastProcess alone, so the first
    // call after a long hiding runs at once.
    if (dwNow - m_dwLastProcess <= kTradeProcessMs)
        return;
    CBattle* pBattle = PeekDefaultBattle();
    // The flag holds this to one switch per showing. Without it, a battle bag the player had
    // closed would come back on a later pass.
    if (m_bBattleLayoutDone == 0 && pBattle != nullptr && pBattle->IsActive()) {
        // A battle began during the trade: the bag and the host make way
        // for the battle trade bag.
        for (CMyYvDialog* p : {m_pHost, m_pHeroBag})
            if (p != nullptr && p->IsWindowVisible())
                p->ShowDialog(0);
        if (m_pBattleBag != nullptr && !m_pBattleBag->IsWindowVisible())
            m_pBattleBag->ShowDialog(5);
        ApplyWindowLayout(LAYOUT_TRADE_BATTLE);
        m_bBattleLayoutDone = 1;
    }
    // The hero's trade state decides. Hiding goes through OnHidden, which resets the window and
    // unlocks the bag.
    if (!g_objHero.IsTrading())
        ShowDialog(0);
    m_dwLastProcess = dwNow;
}

int CDlgTrade::Show() {
    if (!IsWindowVisible())
        return 0;
    // The base draws first, so the tip comes to lie over the window.
    const int r = CMainWindow<IDD_CDlgTrade, 130>::Show();
    ShowFlyTip();
    return r;
}

void CDlgTrade::ShowFlyTip() {
    const BoothEntry* pEntry = nullptr;
    if (m_nHoverGrid == GRIDKIND_TRADE_OWN)
        pEntry = g_objHero.GetMyTradeEntry(m_nHoverIndex);
    else if (m_nHoverGrid == GRIDKIND_TRADE_OTHER)
        pEntry = g_objHero.GetOtherTradeEntry(m_nHoverIndex);
    // Just an entry with a Phantling gets its tip from here; an item entry is passed over.
    if (pEntry != nullptr && pEntry->pPhantling)
        CPhantlingTip().Show(pEntry->pPhantling.get(), m_nHoverX, m_nHoverY, false);
    // Cleared whether or not a tip was drawn, so an old hover does not keep a tip up after the
    // mouse has left.
    m_nHoverGrid = 0;
    m_nHoverIndex = -1;
    m_nHoverX = 0;
    m_nHoverY = 0;
}
