/*
 * Sorts the kinds of the current hold and filter into level rows, pages them, and turns a click on
 * a kind into a training request. The hold, the filter and each row's page number are the shared
 * state: the handlers change them and then call RefreshRows, which rebuilds the grids, counts and
 * page buttons from the role data and the hero's skill list. Titles and tips depend on hold and
 * map instead and are renewed by Refresh. Show runs beside this as the clock: it notices a change
 * of map, closes the window after a pick and draws the tip under the mouse.
 */
#include "ui/quest/DlgSpeciesHold.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/TrainCurve.h"
#include "feature/TrainSkillList.h"
#include "feature/TrainingGround.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/TipWnd.h"
#include "ui/base/WindowUtils.h"
#include "ui/quest/DlgSpeciesList.h"
#include "ui/quest/TrainingShared.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// The name is used twice, to put the mark on the picked cell and to delete it in Show, so both
// must use the same one.
constexpr const char* kPickEffect = "training03";
constexpr int kChannelHint = 2017;
// Bands are 20 levels wide and numbered from the bottom, so band 5 starts at level 100. Level 99
// is lifted into it by name, though 99 / 20 gives 4.
constexpr int kTopBand = 5;
constexpr int kBandLevels = 20;
constexpr int kTopBandLevel = 99;
// A filter's kinds end at the first missing entry; this many at most.
constexpr std::uint32_t kMaxEntries = 4096;

// The two titles are for outside and inside the training ground. The hold text is not shown by
// itself but is put into the filter tips.
struct SHoldTexts {
    const char* pszTitle;
    const char* pszTrainTitle;
    std::uint32_t idHoldText;
    std::uint32_t idDescription;
};
// Indexed by hold - 1, so the order must stay attack, recovery, catch.
constexpr SHoldTexts kHolds[3] = {
    {"SpeciesHold_AttackHoldTitle", "TrainGround_AttackHoldTitle", 170062, 170051},
    {"SpeciesHold_RecHoldTitle", "TrainGround_RecoveryHoldTitle", 170063, 170008},
    {"SpeciesHold_CatchHoldTitle", "TrainGround_CatchHoldTitle", 170064, 170007},
};
// The filter tips all, ocean, humanoid, wild ghost, spirit beast.
constexpr std::uint32_t kFilterTips[CDlgSpeciesHold::FILTERS] = {170047, 170046, 170050, 170048,
                                                                 170049};

// A hold outside 1 to 3 falls back to index 1, the recovery texts, so the array is not read out of
// bounds.
const SHoldTexts& HoldTexts(int nHold) {
    return kHolds[nHold >= 1 && nHold <= 3 ? nHold - 1 : 1];
}

} // namespace

// Entries are keyed by filter and a running number from 0. A gap in the numbers hides all entries
// behind it, so the table has to be numbered without holes.
std::vector<std::uint32_t> CDlgSpeciesHold::KindsOf(int nFilter) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t j = 0; j < kMaxEntries; ++j) {
        const CRoleRecord* pRec = RoleDataExQuery()->GetRecord(
            ROLETABLE_KIND_ENTRY, RoleKey(static_cast<std::uint32_t>(nFilter), j));
        if (pRec == nullptr)
            break;
        out.push_back(pRec->U32(0));
    }
    return out;
}

namespace {

// A span of 0 stands for the last level, whether the record says so or is absent. OnPickSpecies
// refuses to train a kind on that answer.
std::uint32_t HoldSpan(int nHold, int nLevel) {
    const CRoleRecord* pRec = RoleDataExQuery()->GetRecord(
        ROLETABLE_HOLD_LEVEL,
        RoleKey(static_cast<std::uint32_t>(nHold), static_cast<std::uint32_t>(nLevel)));
    // No level record: no further level either.
    return pRec != nullptr ? pRec->U32(HoldLevelLayout::SPAN) : 0;
}

// Rounds up: 36 kinds at 18 a page give 2 pages, 37 give 3. No kinds give 0 pages, which callers
// must allow for.
int PageCount(int nCount, int nPageSize) {
    return nCount / nPageSize + (nCount % nPageSize != 0 ? 1 : 0);
}

} // namespace

// Rows run from the highest band down: level 99 and level 119 give band 5 and row 0, level 98
// gives band 4 and row 1, level 15 gives row 5. Level 120 gives band 6 and so -1. Negative levels
// need their own test, because -5 / 20 is 0 in C++ and would land in the lowest row.
int CDlgSpeciesHold::RowOfLevel(int nLevel) {
    const int nBand = nLevel == kTopBandLevel ? kTopBand : nLevel / kBandLevels;
    if (nLevel < 0 || nBand > kTopBand)
        return -1;
    return kTopBand - nBand;
}

void CDlgSpeciesHold::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        SRow& row = m_rows[static_cast<std::size_t>(i)];
        DDX_Control(GRID_IDS[static_cast<std::size_t>(i)], row.grid);
        DDX_Control(PAGE_IDS[static_cast<std::size_t>(i)], row.staPage);
        DDX_Control(UP_IDS[static_cast<std::size_t>(i)], row.btnUp);
        DDX_Control(DOWN_IDS[static_cast<std::size_t>(i)], row.btnDown);
        DDX_Control(LIST_IDS[static_cast<std::size_t>(i)], row.btnList);
    }
    BindFrame(m_frame, IDC_TITLE, 0, IDC_CLOSE);
    DDX_Control(IDC_DESCRIPTION, m_staDescription);
    // The order has to match the hold numbers, since SetHold and Refresh find a hold's button at
    // index hold - 1.
    BindEach(m_btnHolds, {IDC_HOLD_ATTACK, IDC_HOLD_RECOVERY, IDC_HOLD_CATCH});
    for (int i = 0; i < FILTERS; ++i)
        DDX_Control(FILTER_IDS[static_cast<std::size_t>(i)],
                    m_chkFilters[static_cast<std::size_t>(i)]);
    DDX_Control(IDC_HELP, m_btnHelp);
}

// The row and filter handlers capture their index by value, since they run long after the loop
// variable is gone.
void CDlgSpeciesHold::MessageMap() {
    for (int i = 0; i < ROWS; ++i) {
        PushMsgMap(WM_COMMAND, UP_IDS[static_cast<std::size_t>(i)], [this, i] { OnPageUp(i); });
        PushMsgMap(WM_COMMAND, DOWN_IDS[static_cast<std::size_t>(i)], [this, i] { OnPageDown(i); });
        PushMsgMap(WM_COMMAND, LIST_IDS[static_cast<std::size_t>(i)], [this, i] { OnOpenList(i); });
    }
    PushMsgMap(WM_COMMAND, IDC_HOLD_ATTACK, [this] { OnHoldButton(HOLD_ATTACK); });
    PushMsgMap(WM_COMMAND, IDC_HOLD_RECOVERY, [this] { OnHoldButton(HOLD_RECOVERY); });
    PushMsgMap(WM_COMMAND, IDC_HOLD_CATCH, [this] { OnHoldButton(HOLD_CATCH); });
    for (int i = 0; i < FILTERS; ++i)
        PushMsgMap(WM_COMMAND, FILTER_IDS[static_cast<std::size_t>(i)], [this, i] { OnFilter(i); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] {});
}

int CDlgSpeciesHold::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (SRow& row : m_rows) {
        AddShown(row.grid, row.staPage, row.btnUp, row.btnDown, row.btnList);
        row.grid.PreSetParam(GRID_COLUMNS, GRID_ROWS, GRID_KIND);
        row.grid.SetDragEnable(false);
    }
    AddShown(m_frame, m_staDescription, m_btnHelp, m_btnHolds, m_chkFilters);
    return 1;
}

// The hold is settled first, because titles, rows and list all read it. OnFilter then returns the
// window to the first filter and page 1 and fills the rows.
void CDlgSpeciesHold::OnShown() {
    // The hold in training is the one shown.
    const std::uint32_t idTraining = g_objHero.GetTrainingGround().GetTrainingId();
    // With any other training id the hold from the last time the window was open stays.
    if (idTraining >= HOLD_ATTACK && idTraining <= HOLD_CATCH)
        m_nHold = static_cast<int>(idTraining);
    SetHold(m_nHold);
    // The value -1 equals neither map state, so FollowMap cannot return early and sets the titles
    // and list buttons anew at each opening.
    m_nTitleMap = -1;
    FollowMap();
    OnFilter(0);
    Refresh();
}

// A pick timer left running would be long expired at the next opening, and Show would close the
// window again at once.
void CDlgSpeciesHold::OnHidden() {
    m_nFilter = 0;
    StopPickTimer();
}

// Opening from the toolbar drops a pick mode left from an earlier request, so a click on a kind
// then no longer sends the hero to the NPC.
void CDlgSpeciesHold::ToggleFromToolbar() {
    if (IsWindowVisible()) {
        ShowDialog(0);
        return;
    }
    m_bPickMode = 0;
    ShowDialog(5);
}

// The mode is set even when the window is already open. In that case hold, filter and pages stay
// as the player left them, since OnShown is not needed.
void CDlgSpeciesHold::OpenForPick() {
    m_bPickMode = 1;
    if (!IsWindowVisible())
        ShowDialog(5);
}

// Changes only the hold, its buttons and the description. The caller still has to renew the titles
// with Refresh and the rows through OnFilter.
void CDlgSpeciesHold::SetHold(int nHold) {
    m_nHold = nHold;
    for (int i = 0; i < 3; ++i)
        m_btnHolds[static_cast<std::size_t>(i)].SetChecked(i + 1 == nHold);
    m_staDescription.SetWindowTextA(CHero::DataSetText(HoldTexts(nHold).idDescription));
}

// Called on every Show, so it compares the map state first and does the costly text work only when
// the hero has entered or left the training ground.
void CDlgSpeciesHold::FollowMap() {
    const int nMap = g_objHero.IsInTrainingMap() ? 1 : 0;
    if (nMap == m_nTitleMap)
        return;
    m_nTitleMap = nMap;
    Refresh();
    // The lists are for looking, outside the ground.
    EnableListButtons(nMap == 0);
}

// Renews the texts only; the grids keep their contents until RefreshRows runs.
void CDlgSpeciesHold::Refresh() {
    CMyYvDialog::Refresh();
    const bool bTraining = g_objHero.IsInTrainingMap();
    const SHoldTexts& texts = HoldTexts(m_nHold);
    const std::size_t nButton = m_nHold >= 1 && m_nHold <= 3 ? m_nHold - 1 : 1;
    SetTitlePicture(m_frame.Title(), bTraining ? texts.pszTrainTitle : texts.pszTitle,
                    m_btnHolds[nButton].GetWindowText());
    m_staDescription.SetWindowTextA(CHero::DataSetText(texts.idDescription));
    const char* pszHold = CHero::DataSetText(texts.idHoldText);
    for (int i = 0; i < FILTERS; ++i) {
        char sz[256];
        // The filter's text is a format that takes the hold's text, so the tips go stale when the
        // hold changes and are rebuilt here.
        SafeFormat(sz, CHero::DataSetText(kFilterTips[i]), pszHold);
        m_chkFilters[static_cast<std::size_t>(i)].SetTipShow(sz, 0xffffffff);
    }
}

void CDlgSpeciesHold::EnableListButtons(bool bEnable) {
    for (SRow& row : m_rows)
        row.btnList.EnableWindow(bEnable);
}

// Page numbers count within the old set of kinds. Kept across a change of filter, a row on page 3
// could face a set with a single page.
void CDlgSpeciesHold::ResetPages() {
    for (SRow& row : m_rows)
        row.nPage = 1;
}

// Uses the count from the last RefreshRows, so it is only as fresh as that call.
int CDlgSpeciesHold::GetRowPageCount(int nRow) const {
    return PageCount(m_rows[static_cast<std::size_t>(nRow)].nCount, PAGE_SIZE);
}

// Sets every box, not just the clicked one, so that exactly one is checked even after a click on
// the box that was checked already.
void CDlgSpeciesHold::SetFilterChecks(int nFilter) {
    for (int i = 0; i < FILTERS; ++i)
        m_chkFilters[static_cast<std::size_t>(i)].SetChecked(i == nFilter);
}

// Filter and pages must be set before RefreshRows, which reads both. An open list window is then
// reopened with the same hold and filter.
void CDlgSpeciesHold::OnFilter(int nFilter) {
    if (nFilter < 0 || nFilter >= FILTERS)
        return;
    SetFilterChecks(nFilter);
    m_nFilter = nFilter;
    ResetPages();
    RefreshRows();
    if (m_pList != nullptr && m_pList->IsWindowVisible())
        m_pList->Open(m_nHold, 0, nFilter);
}

// The current hold's button does nothing, so it does not throw away the filter and pages. A real
// change goes back to filter 0, and OnFilter also puts all rows on page 1.
void CDlgSpeciesHold::OnHoldButton(int nHold) {
    if (nHold < HOLD_ATTACK || nHold > HOLD_CATCH || nHold == m_nHold)
        return;
    SetHold(nHold);
    Refresh();
    OnFilter(0);
    if (m_pList != nullptr && m_pList->IsWindowVisible())
        m_pList->Open(m_nHold, 0, -1);
}

// Does nothing while the window is hidden; OnShown fills the rows through OnFilter. The whole set
// is sorted and counted on each call, even for a single page step.
void CDlgSpeciesHold::RefreshRows() {
    if (!IsWindowVisible())
        return;
    for (SRow& row : m_rows) {
        row.grid.RemoveAllItems();
        row.nCount = 0;
        row.btnUp.EnableWindow(false);
        row.btnDown.EnableWindow(false);
    }
    // Each band lists its kinds by level, highest first; equal levels in
    // the order of the role data.
    std::array<std::vector<std::pair<int, std::uint32_t>>, ROWS> bands;
    const CTrainSkillList& skills = g_objHero.GetTrainSkillList();
    for (std::uint32_t idKind : KindsOf(m_nFilter)) {
        const int nLevel = skills.GetLevel(m_nHold, idKind);
        const int nRow = RowOfLevel(nLevel);
        // Kinds without a row are left out of the counts too, so the page numbers match what the
        // grids can show.
        if (nRow < 0)
            continue;
        auto& band = bands[static_cast<std::size_t>(nRow)];
        auto it = band.begin();
        // Passing over equal levels as well keeps their order: with 30 and 25 in the band, another
        // 30 goes between them, behind the first 30.
        while (it != band.end() && it->first >= nLevel)
            ++it;
        band.insert(it, {nLevel, idKind});
        ++m_rows[static_cast<std::size_t>(nRow)].nCount;
    }
    for (int r = 0; r < ROWS; ++r) {
        SRow& row = m_rows[static_cast<std::size_t>(r)];
        // The grid holds one page: the kinds 18 x (page - 1) + 1 to
        // 18 x page of the band.
        int nFilled = 1;
        // A used last cell means the grid is full. With 40 kinds on page 2, the 19th finds it full
        // while page 1 is being filled, so the grid is cleared and takes 19 to 36. The 37th finds
        // it full again, now at the wanted page, and the rest are skipped.
        for (const auto& [nLevel, idKind] : bands[static_cast<std::size_t>(r)]) {
            if (row.grid.GetGridItemId(GRID_COLUMNS - 1, GRID_ROWS - 1) != 0) {
                if (nFilled >= row.nPage)
                    continue;
                row.grid.RemoveAllItems();
                ++nFilled;
            }
            row.grid.AddGridItemAuto(static_cast<int>(idKind), 0, GRIDCONTENT_PHANTLING, 0);
        }
        const int nPages = PageCount(row.nCount, PAGE_SIZE);
        char sz[32];
        // An empty row has 0 pages but reads 1/1.
        std::snprintf(sz, sizeof sz, "%d/%d", row.nPage, nPages > 0 ? nPages : 1);
        row.staPage.SetWindowTextA(sz);
        row.btnUp.EnableWindow(row.nPage >= 2);
        row.btnDown.EnableWindow(row.nPage < nPages);
    }
}

// The bound is tested here as well as in the button state, so the page cannot fall below 1 however
// the command arrives.
void CDlgSpeciesHold::OnPageUp(int nRow) {
    SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    if (row.nPage < 2)
        return;
    --row.nPage;
    RefreshRows();
}

// For a row with 40 kinds the page count is 3, so page 3 is the last and a further step is
// ignored. An empty row has 0 pages and stays on page 1.
void CDlgSpeciesHold::OnPageDown(int nRow) {
    SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    if (row.nPage >= GetRowPageCount(nRow))
        return;
    ++row.nPage;
    RefreshRows();
}

// Turns the row back into its band to find the start level: row 0 gives 99, row 2 gives band 3 and
// level 61, row 5 gives level 1.
void CDlgSpeciesHold::OnOpenList(int nRow) {
    if (m_pList == nullptr)
        return;
    const int nBand = kTopBand - nRow;
    const int nStart = nBand == kTopBand ? kTopBandLevel : kBandLevels * nBand + 1;
    m_pList->Open(m_nHold, nStart, m_nFilter);
    RECT rcHold{};
    GetWindowRect(rcHold);
    RECT rcList{};
    m_pList->GetWindowRect(rcList);
    const int w = rcList.right - rcList.left;
    int x = rcHold.right + 10;
    // The list goes to the left side when it would run off the screen. With a hold from 300 to
    // 800, a list 250 wide and a screen of 1024, 810 + 250 is too far and x becomes 300 - 20 - 250
    // = 30.
    if (x + w > CMyBitmap::GetScreenWidth())
        x = rcHold.left - 20 - w;
    m_pList->MoveWindow(x, rcList.top, w, rcList.bottom - rcList.top);
}

// The tests run from harmless to binding: an empty cell or the wrong map ends silently, the kind
// already in training closes the window, a finished kind gets a red line. Only then do the NPC and
// the pick mode decide whether the hero walks.
void CDlgSpeciesHold::OnPickSpecies(int nRow, POINT cell) {
    SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    const int nId = row.grid.GetGridItemId(cell.x, cell.y);
    if (nId == 0 || !g_objHero.IsInTrainingMap())
        return;
    const auto idKind = static_cast<std::uint32_t>(nId);
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    // The kind already in training: nothing to ask.
    if (ground.GetTrainingKind() == 1 &&
        ground.GetTrainingId() == static_cast<std::uint32_t>(m_nHold) &&
        ground.GetTrainingValue() == idKind) {
        ShowDialog(0);
        return;
    }
    const int nLevel = g_objHero.GetTrainSkillList().GetLevel(m_nHold, idKind);
    // Asked before the NPC is looked up, so the player gets this message even when the window was
    // opened from the toolbar without pick mode.
    if (HoldSpan(m_nHold, nLevel) == 0) {
        g_objChatMsgList.AddMsg(CHero::DataSetText(TXT_LAST_LEVEL), kChannelHint, CHAT_COLOUR_RED,
                                0, 0);
        return;
    }
    // The NPC can be absent from the player set, so the pointer is tested before its role kind is
    // read. Without pick mode the click also ends here.
    CPlayer* pNpc = g_objPlayerSet.GetPlayer(ground.GetTrainingNpc(), 0);
    if (pNpc == nullptr || pNpc->GetRoleKind() != TRAINING_NPC_KIND || !m_bPickMode)
        return;
    // Hold and kind are stored before the hero sets out, so the choice is already in place when he
    // reaches the NPC.
    ground.SetWantedPos(static_cast<std::uint32_t>(m_nHold), idKind);
    g_objHero.ApproachNpc(pNpc);
    row.grid.AddGridEffect(cell, kPickEffect);
    // The window stays open for PICK_HIDE_MS so that the mark can be seen; Show does the closing.
    // Another pick in that time starts the wait again.
    m_bPickTimer = true;
    m_dwPickTime = timeGetTime();
}

void CDlgSpeciesHold::StopPickTimer() {
    m_bPickTimer = false;
}

// The base class goes first, and a message it has handled never counts as a pick. A pick itself
// still returns 0, so the click goes on to its normal handling.
int CDlgSpeciesHold::PreTranslateMessage(MSG* pMsg) {
    if (const int r = CMyYvDialog::PreTranslateMessage(pMsg); r != 0)
        return r;
    if (pMsg == nullptr || pMsg->message != WM_LBUTTONDOWN || !IsWindowVisible())
        return 0;
    // LOWORD and HIWORD are unsigned; without the casts a coordinate of -1 would become 65535.
    const POINT pt{static_cast<short>(LOWORD(pMsg->lParam)),
                   static_cast<short>(HIWORD(pMsg->lParam))};
    for (int r = 0; r < ROWS; ++r) {
        CMyYvGrid& grid = m_rows[static_cast<std::size_t>(r)].grid;
        if (!grid.IsWindowVisible() || !grid.PtInWindow(pt))
            continue;
        // Cells are found from a point relative to the grid's origin, while the hit test above
        // takes the point as it came.
        const POINT origin = grid.GetOrigin();
        POINT cell{};
        if (grid.GridFromPoint(POINT{pt.x - origin.x, pt.y - origin.y}, cell))
            OnPickSpecies(r, cell);
        break;
    }
    return 0;
}

// The kind's tip; named apart, since the window files share unity units
// and several keep tip constants of these names.
namespace kindtip {

// The kind's tip: per hold its training line, its level's line and the
// next level's line.
struct SHoldTipTexts {
    // The training line is a format for the kind's name, the other two are formats for a level's
    // description.
    std::uint32_t idTraining;
    std::uint32_t idLevel;
    std::uint32_t idNextLevel;
};
constexpr SHoldTipTexts kHoldTips[3] = {
    {170054, 170055, 170056},
    {170019, 170023, 170024},
    {170018, 170021, 170022},
};
constexpr std::uint32_t TEXT_FAMILY = 201153;
// A kind's family (1 to 4) is its skill id / 100000.
constexpr std::uint32_t kFamilyUnit = 100000;
constexpr std::uint32_t TEXT_AT_LAST_LEVEL = 170067;
constexpr std::uint32_t TEXT_EXPERIENCE = 170020;
constexpr std::uint32_t kHoldTipColour = 0xffffff;
constexpr std::uint32_t kHoldTipBack = 0x80000000;
constexpr int kTipFont = 14;
constexpr int kFamilyFont = 12;
// The first column's lines stand below the look preview.
constexpr int kPreviewX = 10;
constexpr int kPreviewY = 10;
constexpr int kPreviewWidth = 100;
constexpr int kPreviewHeight = 110;
constexpr int kLinesBelowPreview = 4;
// The level's digits lead the second column's first line; its texts start
// at the box's middle, past the digits.
constexpr int kLevelX = 110;
constexpr int kLevelY = 32;
constexpr int kLevelStep = 10;
// With a width of 340 this is 170. A three-digit level puts its digits at 110, 120 and 130 and the
// closing sign at 140, still left of the text.
constexpr int kSecondColumnX = CDlgSpeciesHold::TIP_WIDTH / 2;

const SHoldTipTexts& HoldTipTexts(int nHold) {
    return kHoldTips[nHold >= 1 && nHold <= 3 ? nHold - 1 : 1];
}

// Null when the role data have no such level, which callers use both to give up the tip and to
// leave out the next level's line.
const CRoleRecord* HoldLevelRecord(int nHold, int nLevel) {
    return RoleDataExQuery()->GetRecord(
        ROLETABLE_HOLD_LEVEL,
        RoleKey(static_cast<std::uint32_t>(nHold), static_cast<std::uint32_t>(nLevel)));
}

std::string LevelDescription(const CRoleRecord& rec) {
    return rec.Text(HoldLevelLayout::DESCRIPTION, HoldLevelLayout::DESCRIPTION_SIZE);
}

} // namespace kindtip

// The map is checked after the base class has drawn, so new titles appear with the next drawing.
// The result of the base class is passed on unchanged, even when the pick timer has just closed
// the window.
int CDlgSpeciesHold::Show() {
    const int r = CMyYvDialog::Show();
    FollowMap();
    // The unsigned difference stays right when the millisecond clock wraps: a pick at 4294967000
    // and a clock of 704 give 1000, and the window closes.
    if (m_bPickTimer && timeGetTime() - m_dwPickTime >= PICK_HIDE_MS) {
        // The timer does not remember the picked cell, and several cells may be marked after
        // repeated picks, so the mark is deleted from every cell of every row.
        for (SRow& row : m_rows)
            for (int y = 0; y < GRID_ROWS; ++y)
                for (int x = 0; x < GRID_COLUMNS; ++x)
                    row.grid.DeleteGridEffect(POINT{x, y}, kPickEffect);
        StopPickTimer();
        ShowDialog(0);
    }
    // The tip goes over the window's own drawing.
    if (r != 0 && IsWindowVisible())
        ShowSpeciesTip();
    return r;
}

// Built afresh on each call from the cell under the cursor. Everything that can fail is looked up
// before the tip is started, so an unknown kind or level shows no box rather than a half-filled
// one.
void CDlgSpeciesHold::ShowSpeciesTip() {
    namespace S = kindtip;
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    const SRow* pRow = nullptr;
    for (const SRow& row : m_rows)
        if (row.grid.IsWindowVisible() && row.grid.PtInWindow(cursor))
            pRow = &row;
    if (pRow == nullptr)
        return;
    const CMyYvGrid& grid = pRow->grid;
    const POINT origin = grid.GetOrigin();
    POINT cell{};
    if (!grid.GridFromPoint(POINT{cursor.x - origin.x, cursor.y - origin.y}, cell))
        return;
    const int nId = grid.GetGridItemId(cell.x, cell.y);
    if (nId == 0)
        return;
    const auto idKind = static_cast<std::uint32_t>(nId);

    // Read as the rows read it, so the tip tells the row's level.
    int nLevel = 1;
    std::uint32_t dwExp = 0;
    // A kind the hero has no training entry for is described as level 1 with no experience.
    if (const STrainSkill* pSkill = g_objHero.GetTrainSkillList().Find(m_nHold, idKind)) {
        nLevel = static_cast<std::uint16_t>(pSkill->nLevel);
        dwExp = pSkill->dwExp;
    }
    std::uint32_t dwIcon = 0;
    std::string strName;
    if (!traincurve::FindKindRecord(idKind, dwIcon, strName))
        return;
    // The span, the start and the description all come from this record, so there is no tip
    // without it.
    const CRoleRecord* pLevel = S::HoldLevelRecord(m_nHold, nLevel);
    if (pLevel == nullptr)
        return;

    RECT rcHold{};
    GetWindowRect(rcHold);
    RECT rcGrid{};
    grid.GetWindowRect(rcGrid);
    int x = rcHold.right + TIP_GAP;
    // The same change of side as for the list window: with a hold from 500 to 900 on a screen of
    // 1024, 910 + 340 is too far and x becomes 500 - 340 - 10 = 150.
    if (x + TIP_WIDTH > CMyBitmap::GetScreenWidth())
        x = rcHold.left - TIP_WIDTH - TIP_GAP;

    CTipWnd tip;
    // The box is as tall as its longer column, never shorter than its
    // usual height: a species' texts wrap into more lines than that height
    // holds, and a line must not run out under the box.
    tip.AddBox(x, rcGrid.top, S::kHoldTipBack, TIP_WIDTH, 0, 2);
    // Without a host or a preview role the picture is left out, while the lines below keep their
    // place.
    IPhantlingTipHost* pHost = PhantlingTipHost();
    if (CDummy* pPreview = pHost != nullptr ? pHost->GetPreviewRole() : nullptr)
        tip.AddObject(S::kPreviewX, S::kPreviewY, pPreview, idKind, S::kPreviewWidth,
                      S::kPreviewHeight);

    tip.AddSpace(S::kLinesBelowPreview, S::kTipFont);
    tip.AddTextWrap(strName.c_str(), S::kHoldTipColour, 0, S::kTipFont);
    // The leading digit of a six-digit id is the family: 312345 / 100000 gives 3. An unknown
    // family may come back null and is replaced by empty text, since the format must not get a
    // null string.
    const char* pszFamily = GetPhantlingKindText(idKind / S::kFamilyUnit);
    tip.AddTextWrap(
        uibase::Formatted(S::TEXT_FAMILY, pszFamily != nullptr ? pszFamily : "").c_str(),
        S::kHoldTipColour, 0, S::kFamilyFont);

    tip.NextColumn();
    // The indent counts from the margin, so the margin is taken off to make the text start at
    // exactly kSecondColumnX.
    tip.m_nIndent = S::kSecondColumnX - tip.m_nMargin;
    tip.AddSpace(1, S::kTipFont);
    char szLevel[16];
    std::snprintf(szLevel, sizeof szLevel, "%u", static_cast<unsigned>(nLevel));
    int nPictureX = S::kLevelX;
    // One picture per digit, named after it: level 42 puts Main_LevNum4 at 110 and Main_LevNum2 at
    // 120. The loop leaves nPictureX at 130, where the closing sign follows.
    for (const char* c = szLevel; *c != '\0'; ++c, nPictureX += S::kLevelStep) {
        char szDigit[32];
        std::snprintf(szDigit, sizeof szDigit, "Main_LevNum%c", *c);
        tip.AddPicture(nPictureX, S::kLevelY, szDigit, 0, 0, kControlAni);
    }
    tip.AddPicture(nPictureX, S::kLevelY, "Main_LevChar", 0, 0, kControlAni);
    const S::SHoldTipTexts& texts = S::HoldTipTexts(m_nHold);
    tip.AddTextWrap(uibase::Formatted(texts.idTraining, strName.c_str()).c_str(), S::kHoldTipColour,
                    0, S::kTipFont);
    const std::uint32_t dwSpan = pLevel->U32(HoldLevelLayout::SPAN);
    if (dwSpan == 0) {
        tip.AddTextWrap(CHero::DataSetText(S::TEXT_AT_LAST_LEVEL), S::kHoldTipColour, 0,
                        S::kTipFont);
    } else {
        // Experience below the level's start (data the server and the
        // curve disagree on) counts as none rather than wrapping round.
        const std::uint32_t dwStart = pLevel->U32(HoldLevelLayout::START_EXP);
        // With a start of 1000 and a span of 500, an experience of 1300 reads as 300 of 500, and
        // one of 900 as 0 of 500.
        const std::uint32_t dwWithin = dwExp > dwStart ? dwExp - dwStart : 0;
        tip.AddTextWrap(uibase::Formatted(S::TEXT_EXPERIENCE, dwWithin, dwSpan).c_str(),
                        S::kHoldTipColour, 0, S::kTipFont);
    }
    tip.AddTextWrap(uibase::Formatted(texts.idLevel, S::LevelDescription(*pLevel).c_str()).c_str(),
                    S::kHoldTipColour, 0, S::kTipFont);
    // At the highest level on record there is no next one, and the line is left out.
    if (const CRoleRecord* pNext = S::HoldLevelRecord(m_nHold, nLevel + 1))
        tip.AddTextWrap(
            uibase::Formatted(texts.idNextLevel, S::LevelDescription(*pNext).c_str()).c_str(),
            S::kHoldTipColour, 0, S::kTipFont);
    // Comes after the last line, when the height of both columns is settled.
    tip.KeepMinHeight(TIP_HEIGHT);
    tip.Show();
}
