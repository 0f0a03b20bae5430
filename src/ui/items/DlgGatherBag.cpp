/*
 * Shows the hero's gathering phantlings as pages of cards and the backpack of the selected one as
 * a grid of cells. BuildList collects and sorts the ids, ShowCards draws the current page from
 * them, and Select sets m_idCurrent, on which the grid, the upgrade and the drops depend. A
 * backpack that is not loaded yet is queried and the grid stays empty until OnBackpackChanged is
 * called for it. Materials are dragged between two backpacks or in from the hero's bag, and the
 * furnace window is kept at this window's side.
 */
#include "ui/items/DlgGatherBag.h"

#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingBag.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/CompanionPlace.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PageText.h"
#include "ui/base/PagedRows.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/WindowUtils.h"
#include "ui/items/BagItemDrop.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <string>

namespace {

constexpr int GATHERBAG_COLUMNS = 4;
constexpr int GATHERBAG_ROWS = 5;
constexpr int GATHERBAG_CELL = 34;
constexpr int GATHERBAG_PICTYPE_PORTRAIT = 14;
constexpr const char* kControlAniFile = "ani/Control.Ani";
constexpr std::uint32_t TEXT_NO_ROOM = 160481;
constexpr std::uint32_t TEXT_NOT_A_HERB = 160483;
constexpr std::uint32_t TEXT_UPGRADE_READY = 160495;
constexpr std::uint32_t TEXT_UPGRADE_NEEDS = 160496;
constexpr int CARD_BACKPACK_UPGRADING = 50011;
constexpr int STACK_LIMIT = 99;
// The furnace overlaps this window's right edge by this much.
constexpr int FURNACE_OVERLAP = 18;
// Window layouts: both bags side by side, then the hero bag with or without
// this window.
constexpr int LAYOUT_BOTH_BAGS = 1;
constexpr int LAYOUT_BAG_WITH_BACKPACK = 2;
constexpr int LAYOUT_BAG_ALONE = 3;

// Fills a text of the data set with two numbers. A missing or empty text gives an empty string, so
// the formatting never sees a null format.
std::string GatherText(std::uint32_t idText, std::uint32_t a, std::uint32_t b) {
    const char* pszFormat = CHero::DataSetText(idText);
    if (pszFormat == nullptr || *pszFormat == '\0')
        return {};
    char sz[256];
    SafeFormat(sz, pszFormat, a, b);
    return sz;
}

} // namespace

CDlgGatherBag::CDlgGatherBag() : CGridDropTarget(ItemGrid()) {}

void CDlgGatherBag::PreSetParam() {
    ItemGrid().PreSetParam(GATHERBAG_COLUMNS, GATHERBAG_ROWS, GRIDKIND_GATHER_BAG);
}

void CDlgGatherBag::DoDataExchange() {
    // The star controls are listed one by one, while the frames, portraits and names are reached
    // by adding the card index to the first id. Those three groups of ids must therefore stay
    // consecutive.
    static constexpr unsigned kStars[CARDS] = {GATHERBAG_IDC_STARS1, GATHERBAG_IDC_STARS2,
                                               GATHERBAG_IDC_STARS3, GATHERBAG_IDC_STARS4};
    for (unsigned i = 0; i < CARDS; ++i) {
        DDX_Control(GATHERBAG_IDC_FRAME1 + i, m_cards[i].frame);
        DDX_Control(GATHERBAG_IDC_PORTRAIT1 + i, m_cards[i].portrait);
        DDX_Control(kStars[i], m_cards[i].stars);
        DDX_Control(GATHERBAG_IDC_NAME1 + i, m_cards[i].name);
    }
    DDX_Control(GATHERBAG_IDC_GRID, ItemGrid());
    BindFrame(m_frame, GATHERBAG_IDC_TITLE, GATHERBAG_IDC_HELP, 0);
    DDX_Control(GATHERBAG_IDC_PAGE, m_stcPage);
    DDX_Control(GATHERBAG_IDC_HINT, m_stcHint);
    DDX_Control(GATHERBAG_IDC_HERB_TAB, m_chkHerb);
    DDX_Control(GATHERBAG_IDC_MINE_TAB, m_chkMine);
    DDX_Control(GATHERBAG_IDC_PAGE_UP, m_btnPageUp);
    DDX_Control(GATHERBAG_IDC_PAGE_DOWN, m_btnPageDown);
    DDX_Control(GATHERBAG_IDC_UPGRADE, m_btnUpgrade);
    DDX_Control(GATHERBAG_IDC_INFO_TABLE, m_btnInfoTable);
    DDX_Control(GATHERBAG_IDC_HERO_BAG, m_btnHeroBag);
    DDX_Control(GATHERBAG_IDC_CLOSE, m_btnClose);
}

void CDlgGatherBag::MessageMap() {
    // The index is captured by value, so each frame selects its own card and not the value the
    // loop ends with.
    for (int i = 0; i < CARDS; ++i)
        PushMsgMap(WM_COMMAND, GATHERBAG_IDC_FRAME1 + static_cast<unsigned>(i),
                   [this, i] { Select(i); });
    PushMsgMap(WM_COMMAND, GATHERBAG_IDC_PAGE_UP, [this] { OnPage(-1); });
    PushMsgMap(WM_COMMAND, GATHERBAG_IDC_PAGE_DOWN, [this] { OnPage(1); });
    PushMsgMap(WM_COMMAND, GATHERBAG_IDC_HERB_TAB, [this] { OnTab(1); });
    PushMsgMap(WM_COMMAND, GATHERBAG_IDC_MINE_TAB, [this] { OnTab(2); });
    PushMsgMap(WM_COMMAND, GATHERBAG_IDC_UPGRADE, [this] { OnUpgrade(); });
    PushMsgMap(WM_COMMAND, GATHERBAG_IDC_INFO_TABLE, [this] {
        if (m_pInfoTable != nullptr)
            m_pInfoTable->ShowDialog(m_pInfoTable->IsWindowVisible() ? 0 : 5);
    });
    PushMsgMap(WM_COMMAND, GATHERBAG_IDC_HERO_BAG, [this] {
        if (m_pHeroBag != nullptr)
            m_pHeroBag->ShowDialog(m_pHeroBag->IsWindowVisible() ? 0 : 5);
    });
    PushMsgMap(WM_COMMAND, GATHERBAG_IDC_CLOSE, [this] {
        ShowDialog(0);
        if (m_pFurnace != nullptr && m_pFurnace->IsWindowVisible())
            m_pFurnace->ShowDialog(0);
    });
}

int CDlgGatherBag::OnInitDialog() {
    SetUpOnce();
    for (SGatherCard& card : m_cards) {
        card.portrait.InitPicture(nullptr, GATHERBAG_PICTYPE_PORTRAIT, 0, -1);
        AddShown(card.frame, card.portrait, card.stars, card.name);
    }
    CMyYvItemGrid& grid = ItemGrid();
    grid.SetGridSize(GATHERBAG_CELL, GATHERBAG_CELL);
    grid.InitData();
    AddCtrl(&grid);
    AddShown(m_frame, m_stcPage, m_stcHint, m_chkHerb, m_chkMine, m_btnPageUp, m_btnPageDown,
             m_btnUpgrade, m_btnInfoTable, m_btnHeroBag, m_btnClose);
    // Registered under the kind that OnShown gives the grid as its owner and that OnDrop compares
    // the source of a drag with.
    if (CDragManager* pMgr = MainDragManager())
        pMgr->RegisterTarget(GRIDKIND_GATHER_BAG, this);
    return 1;
}

// The furnace is placed again after every move, so it stays attached while this window is dragged
// about.
void CDlgGatherBag::MoveWindow(int x, int y, int width, int height, bool bRepaint) {
    CItemWindow<IDD_CDlgGatherBag, 130>::MoveWindow(x, y, width, height, bRepaint);
    PlaceFurnaceWindow();
}

// Looked up by id each time, so no pointer to a phantling is kept that the hero may have lost.
// Null when none is selected or the id is no longer known.
const CPhantling* CDlgGatherBag::Current() const {
    return m_idCurrent != 0 ? g_objHero.GetPhantling(m_idCurrent) : nullptr;
}

bool CDlgGatherBag::IsCellEnabled(int nCell) const {
    return nCell >= 0 && nCell < CELLS && m_abCellEnabled[nCell];
}

// Switches the cells from nFrom to the last one; a negative start counts as 0, and a start at or
// past CELLS changes nothing. m_abCellEnabled repeats the state given to the grid, so that
// IsCellEnabled can answer, and both must change together.
void CDlgGatherBag::EnableCells(int nFrom, bool bEnable) {
    for (int i = nFrom < 0 ? 0 : nFrom; i < CELLS; ++i) {
        ItemGrid().SetSlotEnable(i, bEnable);
        m_abCellEnabled[i] = bEnable;
    }
}

void CDlgGatherBag::CheckTabs() {
    m_chkHerb.SetChecked(m_nTab == 1);
    m_chkMine.SetChecked(m_nTab == 2);
}

void CDlgGatherBag::OnShown() {
    m_nTab = 1;
    // Select ignores an id that is already current. Without this reset, reopening the window on
    // the same phantling would not load or draw its backpack.
    m_idCurrent = 0;
    CheckTabs();
    ItemGrid().SetOwnerID(GRIDKIND_GATHER_BAG);
    m_nPage = 0;
    // The list has to exist before the other two calls: ShowCards draws from it and Select takes
    // the id from it.
    BuildList();
    ShowCards();
    Select(0);
}

void CDlgGatherBag::OnHidden() {
    m_vecPhantlings.clear();
    SetHoverItem(0);
    // Hiding this window by any route takes the furnace along, not only the close button.
    if (m_pFurnace != nullptr && m_pFurnace->IsWindowVisible())
        m_pFurnace->ShowDialog(0);
}

void CDlgGatherBag::Toggle() {
    if (IsWindowVisible()) {
        ShowDialog(0);
        return;
    }
    ShowDialog(5);
    if (m_pFurnace != nullptr && !m_pFurnace->IsWindowVisible())
        m_pFurnace->ShowDialog(5);
    // Needs this window to be visible already, since it returns at once otherwise. It also raises
    // the furnace, so this window is brought to the top afterwards to lie over the overlapping
    // edge.
    PlaceFurnaceWindow();
    BringWindowToTop();
    if (m_pHeroBag != nullptr && m_pHeroBag->IsWindowVisible())
        ApplyWindowLayout(LAYOUT_BOTH_BAGS);
}

// The layouts arrange the hero bag, so there is nothing to do while that is hidden.
void CDlgGatherBag::ApplyLayout() {
    if (m_pHeroBag == nullptr || !m_pHeroBag->IsWindowVisible())
        return;
    ApplyWindowLayout(IsWindowVisible() ? LAYOUT_BAG_WITH_BACKPACK : LAYOUT_BAG_ALONE);
}

void CDlgGatherBag::PlaceFurnaceWindow() {
    if (!IsWindowVisible())
        return;
    // Overlapping the right edge, centred on this window's height.
    const auto beside = [](const RECT& self, const RECT&, int, int h) {
        // With this window from 100 to 500 in height and a furnace 300 high, the furnace's top is
        // 100 + (400 - 300) / 2 = 150.
        return POINT{self.right - FURNACE_OVERLAP, self.top + ((self.bottom - self.top) - h) / 2};
    };
    if (uibase::PlaceCompanion(*this, m_pFurnace, beside))
        m_pFurnace->BringWindowToTop();
}

void CDlgGatherBag::BuildList() {
    if (g_objHero.GetPhantlingAmount() == 0)
        return;
    m_vecPhantlings.clear();
    // Phantlings are collected for the herb tab alone; on the other tab the list stays empty after
    // the clear.
    if (m_nTab == 1)
        for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
            if (const CPhantling* p = g_objHero.GetPhantlingByIndex(i);
                p != nullptr && p->GetType() == HERB_GATHERER_TYPE)
                m_vecPhantlings.push_back(p->GetID());
    // Higher scores first, equal scores by the higher level.
    const auto before = [](std::uint32_t a, std::uint32_t b) {
        const CPhantling* pa = g_objHero.GetPhantling(a);
        const CPhantling* pb = g_objHero.GetPhantling(b);
        // An id that no longer resolves is never put before another, so such a pair keeps its
        // order.
        if (pa == nullptr || pb == nullptr)
            return false;
        return pa->GetScore() > pb->GetScore() ||
               (pa->GetScore() == pb->GetScore() && pa->GetLevel() > pb->GetLevel());
    };
    // Swaps whenever a later entry belongs before an earlier one. Score 200 at level 3, score 300,
    // score 200 at level 5 becomes 300 first, then the 200 at level 5, then the 200 at level 3.
    for (std::size_t i = 0; i + 1 < m_vecPhantlings.size(); ++i)
        for (std::size_t j = i + 1; j < m_vecPhantlings.size(); ++j)
            if (before(m_vecPhantlings[j], m_vecPhantlings[i]))
                std::swap(m_vecPhantlings[i], m_vecPhantlings[j]);
}

void CDlgGatherBag::ShowCards() {
    const int n = static_cast<int>(m_vecPhantlings.size());
    for (int i = 0; i < CARDS; ++i) {
        SGatherCard& card = m_cards[i];
        const int nIndex = m_nPage * CARDS + i;
        // Each card is emptied before it is filled, because the same cards serve every page. A
        // card left without a phantling keeps id 0, which Show takes as the end of the cards.
        card.portrait.ClearPicture();
        card.stars.Clear();
        card.name.SetWindowTextA("");
        card.idPhantling = 0;
        card.idType = 0;
        const bool bListed = nIndex < n;
        for (CYvCtrl* p :
             std::initializer_list<CYvCtrl*>{&card.frame, &card.portrait, &card.stars, &card.name})
            p->ShowWindow(bListed ? 5 : 0);
        if (!bListed)
            continue;
        const CPhantling* p =
            g_objHero.GetPhantling(m_vecPhantlings[static_cast<std::size_t>(nIndex)]);
        if (p == nullptr)
            continue;
        card.portrait.SetPicture(std::to_string(p->GetFace()).c_str(), 0, false,
                                 GATHERBAG_PICTYPE_PORTRAIT);
        // Frame 1 of the portrait marks a phantling without life.
        card.portrait.SetFrame(p->GetLife() == 0 ? 1 : 0);
        // The star level is a hundredth of the score, drawn one picture per digit. A score of 1250
        // gives 12, so the pictures for 1 and 2 are added, and the star follows them.
        for (char c : std::to_string(p->GetScore() / 100)) {
            char szName[32];
            std::snprintf(szName, sizeof szName, "Phl_StarLev_Num%cS", c);
            card.stars.AddPicture(kControlAniFile, szName, false);
        }
        card.stars.AddPicture(kControlAniFile, "YellowStar", true);
        card.name.SetWindowTextA(p->GetShownName());
        card.idPhantling = p->GetID();
        card.idType = p->GetType();
    }
    // The index of the last page, from 0. With four cards to a page, 5 phantlings give (5 - 1) / 4
    // = 1, so two pages; an empty list still counts as one page for the text and the buttons.
    const int nLastPage = n >= 2 ? (n - 1) / CARDS : 0;
    uibase::EnablePageButtons(m_btnPageUp, m_btnPageDown, m_nPage, nLastPage + 1);
    uibase::WritePageText(m_stcPage, m_nPage, nLastPage + 1);
}

void CDlgGatherBag::MarkSelected() {
    const int n = static_cast<int>(m_vecPhantlings.size());
    for (int i = 0; i < CARDS; ++i) {
        const int nIndex = m_nPage * CARDS + i;
        if (nIndex >= n)
            continue;
        // The effect sits on the card's portrait and not on the phantling, so after a page change
        // or a new sort it must also be taken off the cards that no longer show the selected one.
        if (m_vecPhantlings[static_cast<std::size_t>(nIndex)] == m_idCurrent)
            m_cards[i].portrait.AddEffect("phantling_onclick_petpack");
        else
            m_cards[i].portrait.DeleteEffect("phantling_onclick_petpack");
    }
}

// The state shown while a backpack is on its way: no items, all cells disabled, and neither hint
// nor upgrade button.
void CDlgGatherBag::ClearBackpack() {
    ItemGrid().RemoveAllItems();
    EnableCells(0, false);
    m_stcHint.SetWindowTextA("");
    m_stcHint.ShowWindow(0);
    m_btnUpgrade.SetWindowTextA("");
    m_btnUpgrade.ShowWindow(0);
}

void CDlgGatherBag::Refresh() {
    CItemWindow<IDD_CDlgGatherBag, 130>::Refresh();
    // Without a window there are no controls to fill.
    if (GetSafeHwnd() == nullptr)
        return;
    BuildList();
    ShowCards();
    // The selection is kept as an id and not as a card number, so it follows the phantling when
    // the new sort moves it to another card.
    MarkSelected();
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    if (bag.IsLoaded(m_idCurrent)) {
        ShowBackpack(m_idCurrent);
        return;
    }
    // Cleared before the query, so the cells do not go on showing an earlier backpack in the
    // meantime.
    ClearBackpack();
    bag.Query(m_idCurrent);
}

void CDlgGatherBag::Select(int nCard) {
    if (nCard < 0 || nCard >= CARDS)
        return;
    const std::size_t nIndex = static_cast<std::size_t>(m_nPage * CARDS + nCard);
    if (nIndex >= m_vecPhantlings.size()) {
        ClearBackpack();
        return;
    }
    const std::uint32_t id = m_vecPhantlings[nIndex];
    // A click on the card already selected neither queries nor redraws.
    if (id == m_idCurrent)
        return;
    // Must be set before OnBackpackChanged is called, which ignores every id but the current one.
    m_idCurrent = id;
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    if (bag.IsLoaded(id)) {
        OnBackpackChanged(id);
    } else {
        ClearBackpack();
        bag.Query(id);
    }
    MarkSelected();
}

void CDlgGatherBag::OnBackpackChanged(std::uint32_t idPhantling) {
    // Data may come in for a phantling the player has since moved away from; the grid shows only
    // the current one, so other ids are passed over.
    if (GetSafeHwnd() != nullptr && idPhantling == m_idCurrent)
        ShowBackpack(idPhantling);
}

// Plays the upgrade effects on the window and its button, then draws the backpack again so that
// the new level's cells and hint appear.
void CDlgGatherBag::OnBackpackUpgraded(std::uint32_t idPhantling) {
    if (idPhantling != m_idCurrent)
        return;
    AddFgEffect("petbagBg");
    m_btnUpgrade.AddFgEffect("petbagBt");
    OnBackpackChanged(idPhantling);
}

void CDlgGatherBag::ShowBackpack(std::uint32_t idPhantling) {
    if (GetSafeHwnd() == nullptr)
        return;
    CMyYvItemGrid& grid = ItemGrid();
    grid.RemoveAllItems();
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    if (p == nullptr) {
        EnableCells(0, false);
        return;
    }
    // All cells are opened first and those past the capacity closed at the end. Otherwise cells
    // closed for a smaller backpack would stay closed when a larger one is shown.
    EnableCells(0, true);
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    const int nLevel = bag.GetLevel(idPhantling);
    // The same hundredth of the score that the cards draw as stars. If the next level needs 12, a
    // score of 1199 gives 11 and falls short, while 1200 is enough.
    const std::uint32_t nStars = p->GetScore() / 100;
    // The record of the next level holds the stars needed at offset 0 and the number of cells at
    // offset 4. When there is no such record the level cannot rise, and the hint and the button
    // go.
    if (const CRoleRecord* pNext = bag.GetLevelInfo(nLevel + 1)) {
        const std::uint32_t nNeed = pNext->U32(0);
        const std::uint32_t nCells = pNext->U32(4);
        const bool bReady = nNeed <= nStars;
        // The strings are temporaries, but they live until the whole call has ended, so the
        // pointers stay valid for SetWindowTextA.
        m_stcHint.SetWindowTextA(bReady ? GatherText(TEXT_UPGRADE_READY, nStars, nCells).c_str()
                                        : GatherText(TEXT_UPGRADE_NEEDS, nNeed, nCells).c_str());
        m_stcHint.ShowWindow(5);
        m_btnUpgrade.ShowWindow(bReady ? 5 : 0);
    } else {
        m_stcHint.SetWindowTextA("");
        m_btnUpgrade.ShowWindow(0);
    }
    const CRoleRecord* pLevel = bag.GetLevelInfo(nLevel);
    if (pLevel == nullptr)
        return;
    m_nCapacity = static_cast<int>(pLevel->U32(4));
    const std::vector<CPhantlingBag::SEntry>* pEntries = bag.GetEntries(idPhantling);
    // A backpack without an entry list counts as empty.
    m_nEntryCount = pEntries ? static_cast<int>(pEntries->size()) : 0;
    // Stops at the first of three limits: the entries held, the capacity of the level and the
    // cells of the grid.
    for (int j = 0; j < m_nEntryCount && j < m_nCapacity && j < CELLS; ++j) {
        const CPhantlingBag::SEntry& e = (*pEntries)[static_cast<std::size_t>(j)];
        if (m_nTab != 1 || e.first / 10000 != HERB_KIND)
            continue;
        const int nCell = grid.AddGridItemAuto(static_cast<int>(e.first), j, GRIDCONTENT_ITEM, 0);
        // The slot data packs type and amount into one number: type 1234567 with an amount of 25
        // becomes 123456725. The two can be told apart only while the amount stays below 100,
        // which STACK_LIMIT agrees with.
        if (nCell >= 0)
            grid.SetSlotData(j, static_cast<int>(e.first * 100 + e.second));
    }
    // With a capacity of 12, cells 0 to 11 stay open and the rest are closed.
    EnableCells(m_nCapacity, false);
}

void CDlgGatherBag::OnPage(int nStep) {
    const int n = static_cast<int>(m_vecPhantlings.size());
    // Rounds up, so with four cards to a page 5 phantlings make two pages. Unlike the page text,
    // an empty list makes none here, and the step is skipped.
    const int nPages = n / CARDS + (n % CARDS != 0 ? 1 : 0);
    if (nPages == 0)
        return;
    // At either end the page stays, but the cards are still shown again.
    CPagedRows::Step(m_nPage, nStep, nPages);
    Refresh();
}

void CDlgGatherBag::OnTab(int nTab) {
    m_nTab = nTab;
    CheckTabs();
    // The other tab's list may be shorter, and a page kept from before could lie past its end.
    m_nPage = 0;
    Refresh();
}

void CDlgGatherBag::OnUpgrade() {
    const CPhantling* p = Current();
    if (p == nullptr)
        return;
    // While the counter is not 0 a card is shown in place of the request, so no second upgrade is
    // asked for.
    if (p->m_nBagCounter != 0) {
        if (CCardManager* pCards = g_objHero.GetCardManager())
            pCards->AddCard(CARD_BACKPACK_UPGRADING);
        return;
    }
    g_objHero.GetPhantlingBag().Upgrade(m_idCurrent);
}

int CDlgGatherBag::Show() {
    // The window is drawn first, so the tip lies over the cards.
    const int nShown = CItemWindow<IDD_CDlgGatherBag, 130>::Show();
    if (!IsWindowVisible())
        return nShown;
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    for (const SGatherCard& card : m_cards) {
        // ShowCards fills the cards from the front, so the first one without an id ends the
        // search.
        if (card.idPhantling == 0)
            break;
        const CPhantling* p = g_objHero.GetPhantling(card.idPhantling);
        if (p == nullptr || !card.frame.IsWindowVisible() || !card.frame.PtInWindow(cursor))
            continue;
        RECT rc{};
        card.frame.GetWindowRect(rc);
        // The tip starts at the card's lower left corner. The loop stops after it, so at most one
        // tip is drawn in a frame.
        CPhantlingTip().Show(p, rc.left, rc.bottom, false);
        break;
    }
    return nShown;
}

// ---------------------------------------------------------------------------
// Dragging materials.

int CDlgGatherBag::BeginDrag() {
    IUiMainDlg* pMain = UiMainDlg();
    CDragManager* pMgr = pMain ? pMain->GetDragManager() : nullptr;
    if (pMgr == nullptr || pMain->IsRepairMode())
        return 0;
    // The source is remembered at the start because the player can select another card during the
    // drag; the drop then compares it with the phantling current at that time.
    m_idDragSource = m_idCurrent;
    return StartGridDrag(*pMgr);
}

void CDlgGatherBag::OnDropDialog() {
    CDragManager* pMgr = OwnGridDrag(*this, GRIDKIND_GATHER_BAG);
    if (pMgr == nullptr)
        return;
    const auto dwCode = static_cast<std::uint32_t>(pMgr->GetDragData());
    if (m_idCurrent == 0 || m_idDragSource == 0 || dwCode == 0)
        return;
    // The material is dropped back on its own phantling: the drag just ends and nothing is moved.
    // On the grid, OnDrop swaps cells in this case instead.
    if (m_idCurrent == m_idDragSource) {
        EndMainDrag();
        return;
    }
    g_objHero.GetPhantlingBag().MoveEntry(dwCode, m_idDragSource, m_idCurrent);
    pMgr->ReleaseDrag();
}

void CDlgGatherBag::OnDrop() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return;
    // A drag from a backpack: within the same phantling the cells are swapped, between two
    // phantlings the entry is moved from the source to the current one.
    if (pMgr->GetDragSrcKind() == GRIDKIND_GATHER_BAG) {
        const auto dwCode = static_cast<std::uint32_t>(pMgr->GetDragData());
        if (m_idCurrent == 0 || m_idDragSource == 0 || dwCode == 0)
            return;
        if (m_idCurrent == m_idDragSource) {
            SwapGridDrag(*pMgr);
            return;
        }
        g_objHero.GetPhantlingBag().MoveEntry(dwCode, m_idDragSource, m_idCurrent);
        pMgr->ReleaseDrag();
        return;
    }
    // Besides the backpacks only the hero's bag may drop here; other sources are ignored and their
    // drag is left running.
    if (pMgr->GetDragSrcKind() != GRIDKIND_HERO_BAG)
        return;
    const CItem* pItem = g_objHero.GetItemByIndex(pMgr->GetDragIndex());
    if (pItem == nullptr || Current() == nullptr)
        return;
    // The kind is the type without its last four digits, the same test ShowBackpack uses to pick
    // the entries it draws.
    if (pItem->GetType() / 10000 != HERB_KIND || m_nTab != 1) {
        ItemRedLine(TEXT_NOT_A_HERB);
        EndMainDrag();
        return;
    }
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    const std::vector<CPhantlingBag::SEntry>* pEntries = bag.GetEntries(m_idCurrent);
    const std::size_t nHeld = pEntries ? pEntries->size() : 0;
    // One free entry is room enough whatever the amount dropped; the amounts of the held entries
    // are looked at only once the backpack is full.
    bool bRoom = nHeld < bag.GetCapacity(m_idCurrent);
    if (!bRoom && pEntries != nullptr)
        for (const CPhantlingBag::SEntry& e : *pEntries)
            if (e.second + static_cast<std::uint32_t>(pItem->m_nAmount) < STACK_LIMIT)
                bRoom = true;
    if (bRoom)
        bag.PutInFromBag(pItem->GetID(), m_idCurrent, g_objHero.GetID());
    else
        ItemRedLine(TEXT_NO_ROOM);
    // The drag ends whether the item was put in or refused for lack of room.
    EndMainDrag();
}
