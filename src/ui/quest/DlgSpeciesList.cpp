/*
 * Sorts the training kinds of one hold into ten rows by exact level and pages each row on its own.
 * Open sets the hold, filter and start level, and the button handlers change m_usStart or a row's
 * nPage; Refresh then rebuilds the rows from the hero's training skills. It also leaves each row's
 * total in dwCount, which OnRowForward reads to find the last page.
 */
#include "ui/quest/DlgSpeciesList.h"

#include "feature/TrainSkillList.h"
#include "role/Hero.h"
#include "ui/quest/DlgSpeciesHold.h"

#include <cstdio>

namespace {

constexpr const char* kLevelAni = "ani/Control.Ani";
constexpr const char* kCellBack = "SpeciesHold_PetShowBG";
// Indexed by hold - 1, so the order must follow the hold numbers 1 to 3.
constexpr const char* kTitles[3] = {"SpeciesHold_AttackListTitle", "SpeciesHold_RecListTitle",
                                    "SpeciesHold_CatchListTitle"};

} // namespace

void CDlgSpeciesList::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        const auto n = static_cast<std::size_t>(i);
        DDX_Control(GRID_IDS[n], m_rows[n].grid);
        DDX_Control(LEVEL_IDS[n], m_rows[n].picLevel);
        DDX_Control(BACK_IDS[n], m_rows[n].btnBack);
        DDX_Control(FORWARD_IDS[n], m_rows[n].btnForward);
        DDX_Control(PAGE_IDS[n], m_rows[n].staPage);
    }
    BindFrame(m_frame, IDC_TITLE, 0, IDC_CLOSE);
    DDX_Control(IDC_LEVELS_UP, m_btnUp);
    DDX_Control(IDC_LEVELS_DOWN, m_btnDown);
    DDX_Control(IDC_HELP, m_btnHelp);
    DDX_Control(IDC_EXIT, m_btnExit);
}

void CDlgSpeciesList::MessageMap() {
    for (int i = 0; i < ROWS; ++i) {
        const auto n = static_cast<std::size_t>(i);
        PushMsgMap(WM_COMMAND, BACK_IDS[n], [this, i] { OnRowBack(i); });
        PushMsgMap(WM_COMMAND, FORWARD_IDS[n], [this, i] { OnRowForward(i); });
    }
    PushMsgMap(WM_COMMAND, IDC_LEVELS_UP, [this] { OnLevelsUp(); });
    PushMsgMap(WM_COMMAND, IDC_LEVELS_DOWN, [this] { OnLevelsDown(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] {});
    MapCloseButton(IDC_EXIT);
}

int CDlgSpeciesList::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (SRow& row : m_rows) {
        AddShown(row.grid, row.picLevel, row.btnBack, row.btnForward, row.staPage);
        // Refresh takes the cell at PAGE_SIZE - 1 as the last one, so this size and the paging
        // must stay the same.
        row.grid.PreSetParam(PAGE_SIZE, 1, static_cast<int>(IDD));
        row.grid.SetCellBackground(kCellBack);
        row.grid.SetDragEnable(false);
    }
    AddShown(m_frame, m_btnUp, m_btnDown, m_btnHelp, m_btnExit);
    return 1;
}

void CDlgSpeciesList::OnShown() {
    Refresh();
}

void CDlgSpeciesList::ResetPages() {
    for (SRow& row : m_rows)
        row.nPage = 1;
}

int CDlgSpeciesList::Open(int nHold, int nLevel, int nFilter) {
    if (nHold < CDlgSpeciesHold::HOLD_ATTACK || nHold > CDlgSpeciesHold::HOLD_CATCH || nLevel < 0 ||
        nLevel > LAST_LEVEL)
        return 0;
    m_usHold = static_cast<std::uint16_t>(nHold);
    if (nFilter >= 0)
        m_usFilter = static_cast<std::uint16_t>(nFilter);
    if (nLevel != 0)
        m_usStart = static_cast<std::uint16_t>(nLevel);
    m_btnDown.EnableWindow(m_usStart != 1);
    // Level 99 alone would fill one row, so the view starts at 90. Other levels above 90 are kept:
    // 95 shows 95 to 99 in the lower five rows.
    if (m_usStart == LAST_LEVEL) {
        m_usStart = TOP_START;
        m_btnUp.EnableWindow(false);
    } else {
        m_btnUp.EnableWindow(m_usStart < TOP_START);
    }
    ResetPages();
    m_frame.Title().SetBackGroundAni(kTitles[m_usHold - 1]);
    // Refresh does nothing on a hidden window, so a hidden list is shown instead and OnShown does
    // the refresh.
    if (IsWindowVisible())
        Refresh();
    else
        ShowDialog(5);
    return 1;
}

int CDlgSpeciesList::RowOfLevel(int nLevel) const {
    // Inverse of the level formula in Refresh: with start 21, level 23 has offset 2 and row 7.
    // Level 0 gets -1 too, since the start is never below 1.
    const int nOffset = nLevel - m_usStart;
    if (nOffset < 0 || nOffset >= ROWS)
        return -1;
    return ROWS - 1 - nOffset;
}

void CDlgSpeciesList::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    for (int r = 0; r < ROWS; ++r) {
        SRow& row = m_rows[static_cast<std::size_t>(r)];
        const int nLevel = m_usStart + (ROWS - 1 - r);
        const bool bShown = nLevel <= LAST_LEVEL;
        for (CYvBaseWindow* p : std::initializer_list<CYvBaseWindow*>{
                 &row.grid, &row.picLevel, &row.btnBack, &row.btnForward, &row.staPage})
            p->ShowWindow(bShown ? 5 : 0);
        if (!bShown)
            continue;
        row.grid.RemoveAllItems();
        row.dwCount = 0;
        row.btnBack.EnableWindow(false);
        row.btnForward.EnableWindow(false);
        row.picLevel.Clear();
        char szLevel[16];
        std::snprintf(szLevel, sizeof szLevel, "%u", static_cast<unsigned>(nLevel));
        // One picture per digit, then a closing one: level 47 adds Main_LevNum4, Main_LevNum7 and
        // Main_LevChar.
        for (const char* c = szLevel; *c != '\0'; ++c) {
            char szName[32];
            std::snprintf(szName, sizeof szName, "Main_LevNum%c", *c);
            row.picLevel.AddPicture(kLevelAni, szName, false);
        }
        row.picLevel.AddPicture(kLevelAni, "Main_LevChar", false);
        row.picLevel.Relayout();
    }
    // Each row shows the kinds 10 x (page - 1) + 1 to 10 x page of its
    // level, in the order of the role data.
    std::array<int, ROWS> filled{};
    filled.fill(1);
    const CTrainSkillList& skills = g_objHero.GetTrainSkillList();
    for (std::uint32_t idKind : CDlgSpeciesHold::KindsOf(m_usFilter)) {
        const int nRow = RowOfLevel(skills.GetLevel(m_usHold, idKind));
        if (nRow < 0)
            continue;
        SRow& row = m_rows[static_cast<std::size_t>(nRow)];
        // Counted before the page test, so the total covers the kinds of other pages as well.
        ++row.dwCount;
        // A taken last cell means the grid is full. It is emptied until the wanted page is
        // reached; later kinds are only counted. With 23 kinds and page 2, kind 11 clears the
        // first ten, 11 to 20 stay and 21 to 23 only raise the count.
        if (row.grid.GetGridItemId(PAGE_SIZE - 1, 0) != 0) {
            if (filled[static_cast<std::size_t>(nRow)] >= row.nPage)
                continue;
            row.grid.RemoveAllItems();
            ++filled[static_cast<std::size_t>(nRow)];
        }
        row.grid.AddGridItemAuto(static_cast<int>(idKind), 0, GRIDCONTENT_PHANTLING, 0);
    }
    for (SRow& row : m_rows) {
        if (!row.staPage.IsWindowVisible())
            continue;
        // Rounded up: 23 kinds give 3 pages. An empty row on page 1 gives 0, shown as 1/1 with
        // both buttons off.
        const int nPages =
            static_cast<int>(row.dwCount / PAGE_SIZE) + (row.dwCount % PAGE_SIZE != 0 ? 1 : 0);
        char sz[32];
        std::snprintf(sz, sizeof sz, "%d/%d", row.nPage, nPages > 0 ? nPages : 1);
        row.staPage.SetWindowTextA(sz);
        row.btnBack.EnableWindow(row.nPage >= 2);
        row.btnForward.EnableWindow(row.nPage < nPages);
    }
}

void CDlgSpeciesList::OnLevelsUp() {
    if (m_usStart > TOP_START)
        return;
    // From 1 the views start at 11, 21 and so on to 81; the next step gives 91 and is cut to 90,
    // so the last view is full.
    m_usStart = static_cast<std::uint16_t>(m_usStart + 10);
    if (m_usStart >= TOP_START) {
        m_usStart = TOP_START;
        m_btnUp.EnableWindow(false);
    }
    m_btnDown.EnableWindow(true);
    ResetPages();
    Refresh();
}

void CDlgSpeciesList::OnLevelsDown() {
    if (m_usStart < 2)
        return;
    // A multiple of ten goes back 9, which leads from 90 to 81 and so onto the 1, 11, 21 steps
    // again. The result is signed because it may fall below 1, as 5 does to -5, before it is
    // raised to 1.
    const int nStart = m_usStart - (m_usStart % 10 != 0 ? 10 : 9);
    if (nStart > 1) {
        m_usStart = static_cast<std::uint16_t>(nStart);
    } else {
        m_usStart = 1;
        m_btnDown.EnableWindow(false);
    }
    m_btnUp.EnableWindow(true);
    ResetPages();
    Refresh();
}

void CDlgSpeciesList::OnRowBack(int nRow) {
    SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    if (row.nPage < 2)
        return;
    --row.nPage;
    Refresh();
}

void CDlgSpeciesList::OnRowForward(int nRow) {
    SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    // Uses the count of the last Refresh; an empty row has 0 pages and cannot go forward.
    const int nPages =
        static_cast<int>(row.dwCount / PAGE_SIZE) + (row.dwCount % PAGE_SIZE != 0 ? 1 : 0);
    if (row.nPage >= nPages)
        return;
    ++row.nPage;
    Refresh();
}
