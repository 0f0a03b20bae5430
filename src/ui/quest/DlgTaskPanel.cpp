/*
 * Lists the hero's tasks page by page, shows the selected one with its links and rewards, and
 * turns button clicks into tracker and task-action calls. Refresh clears the contents, FillList
 * reads the task ids into m_vecTaskIds, FillListPage shows one list page of them, and ScrollTextTo
 * rebuilds text, rewards and link buttons for the selected row. The selection is not stored as an
 * id: it is worked out from m_nListPage, the list's row and m_vecTaskIds, so those three must
 * change together. Show draws stars, captions and tips over the open panel, while Process runs the
 * timers and works while the panel is hidden too.
 */
#include "ui/quest/DlgTaskPanel.h"

#include "dataset/GameDataSet.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/TaskTrack.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvFaces.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WindowUtils.h"
#include "ui/quest/TaskRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Both ShowWindow and ShowDialog take these values; they match the Win32 SW_SHOW and SW_HIDE.
constexpr int kTaskPanelShow = 5;
constexpr int kTaskPanelHide = 0;
constexpr DWORD kTaskRowColour = 0xffab4908;
constexpr DWORD kTaskCaptionColour = 0xffac4a38;
// These five ids name format strings read through uibase::Str. Each text's placeholders must fit
// the arguments passed to SafeFormat where the id is used.
constexpr std::uint32_t kTaskTextNpcCaption = 180116;
constexpr std::uint32_t kTaskTextPlaceCaption = 180115;
constexpr std::uint32_t kTaskTextBubblePlace = 180112;
constexpr std::uint32_t kTaskTextBubbleNpc = 180113;
constexpr std::uint32_t kTaskTextGoal = 180114;
constexpr std::uint32_t kTaskCaptionFont = 10049;
// Pixels from one star to the next, counted leftwards from the list's right edge.
constexpr int kTaskStarStep = 22;
// Pixels from the bottom of the row up to the point where a star is drawn.
constexpr int kTaskStarLift = 17;
// Milliseconds between two searches for a completed task in Process.
constexpr std::uint32_t kTaskFinishedPeriod = 10000;
constexpr std::uint32_t kTaskScrollRepeat = 300;
constexpr const char* kTaskClaimEffect = "restorespack";
// With this many tasks tracked, or more, Process makes no recommendation.
constexpr int kTaskTrackedMax = 20;
constexpr int kTaskTipWidth = 200;
constexpr int kTaskTipMargin = 20;

using quest::TaskIdOf;
using quest::TaskName;
using quest::Track;

} // namespace

// The switch lives in the tracker and is copied nowhere here, so callers of this pair share one
// value.
bool GetTaskRecommendSwitch() {
    return Track().GetRecommendSwitch();
}

void SetTaskRecommendSwitch(bool bOn) {
    Track().SetRecommendSwitch(bOn);
}

// Types outside 1 to 4, including values the role data may add later, get the default icon, so the
// result is never null. The strings are literals and need no freeing.
const char* CDlgTaskPanel::TypeIcon(int nType) {
    switch (nType) {
    case 1:
        return "Mission_TypeIco1";
    case 2:
        return "Mission_TypeIco3";
    case 3:
        return "Mission_TypeIco6";
    case 4:
        return "Mission_TypeIco7";
    default:
        return "Mission_TypeIco11";
    }
}

void CDlgTaskPanel::PreSetParam() {
    // Rows the player picks with a click.
    m_lstTasks.SetState(1);
    m_scroll.Bind(m_txtTask, m_btnUp, m_btnDown, m_sldScroll);
    // A scrolled text moves its links and their buttons.
    m_scroll.SetScrolledHandler([this] {
        // The layout has to come first: UpdateLinkButtons places the buttons by the y of the
        // text's anchors.
        m_txtTask.Relayout();
        UpdateLinkButtons();
    });
}

void CDlgTaskPanel::DoDataExchange() {
    // The order of the ids must follow the page numbers, because UpdateButtons compares the index
    // of a tab with m_nPage.
    BindEach(m_btnTabs, {TASKPANEL_IDC_TAB_CURRENT, TASKPANEL_IDC_TAB_ACCEPTABLE,
                         TASKPANEL_IDC_TAB_COMPLETED});
    DDX_Control(TASKPANEL_IDC_LIST, m_lstTasks);
    DDX_Control(TASKPANEL_IDC_PREV, m_btnPrev);
    DDX_Control(TASKPANEL_IDC_NEXT, m_btnNext);
    DDX_Control(TASKPANEL_IDC_PAGE, m_staPage);
    DDX_Control(TASKPANEL_IDC_TEXT, m_txtTask);
    DDX_Control(TASKPANEL_IDC_UP, m_btnUp);
    DDX_Control(TASKPANEL_IDC_DOWN, m_btnDown);
    DDX_Control(TASKPANEL_IDC_SCROLL, m_sldScroll);
    // TASKPANEL_LINK_IDS needs at least LINK_BUTTONS entries, and its order decides which button
    // belongs to which link of the text.
    for (int i = 0; i < LINK_BUTTONS; ++i)
        DDX_Control(TASKPANEL_LINK_IDS[i], m_btnLinks[static_cast<std::size_t>(i)]);
    DDX_Control(TASKPANEL_IDC_EXP, m_staExp);
    DDX_Control(TASKPANEL_IDC_MONEY, m_staMoney);
    DDX_Control(TASKPANEL_IDC_REWARD_HEAD, m_staRewardHead);
    m_rewards.Bind(*this, TASKPANEL_REWARD_IDS);
    DDX_Control(TASKPANEL_IDC_ACCEPT, m_btnAccept);
    DDX_Control(TASKPANEL_IDC_ABANDON, m_btnAbandon);
    DDX_Control(TASKPANEL_IDC_CLAIM, m_btnClaim);
    DDX_Control(TASKPANEL_IDC_RECOMMEND, m_chkRecommend);
    BindFrame(m_frame, TASKPANEL_IDC_TITLE, TASKPANEL_IDC_HELP, 0);
    DDX_Control(TASKPANEL_IDC_CLOSE, m_btnClose);
}

void CDlgTaskPanel::MessageMap() {
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_TAB_CURRENT, [this] { OnTab(PAGE_CURRENT); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_TAB_ACCEPTABLE, [this] { OnTab(PAGE_ACCEPTABLE); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_TAB_COMPLETED, [this] { OnTab(PAGE_COMPLETED); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_UP, [this] { OnScrollUp(); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_DOWN, [this] { OnScrollDown(); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_ACCEPT, [this] { OnAccept(); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_ABANDON, [this] { OnAbandon(); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_CLAIM, [this] { OnClaim(); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_RECOMMEND, [this] { OnRecommendCheck(); });
    PushMsgMap(WM_COMMAND, TASKPANEL_IDC_CLOSE, [this] { ShowDialog(kTaskPanelHide); });
    // The index is captured by value, so each button keeps its own number for OnFollowLink after
    // the loop has ended.
    for (int i = 0; i < LINK_BUTTONS; ++i)
        PushMsgMap(WM_COMMAND, TASKPANEL_LINK_IDS[i], [this, i] { OnFollowLink(i); });
}

int CDlgTaskPanel::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnTabs, m_lstTasks, m_btnPrev, m_btnNext, m_staPage, m_txtTask, m_btnUp, m_btnDown,
             m_sldScroll);
    // Unlike the controls around them, the link buttons start hidden; UpdateLinkButtons shows
    // those whose link is in view.
    for (CMyYvButton& link : m_btnLinks)
        AddCtrl(&link, false);
    AddShown(m_staExp, m_staMoney, m_staRewardHead);
    m_rewards.Add(*this);
    AddShown(m_btnAccept, m_btnAbandon, m_btnClaim, m_chkRecommend, m_frame, m_btnClose);
    m_lstTasks.SetFontColor(0xac4a38);
    m_lstTasks.SetHighlightColor(0xff);
    m_sldScroll.SetPos(0);
    return 1;
}

// Returns a usable reference for any id: an unknown one, or a control that is no button, gives the
// close button. A caller therefore cannot tell a wrong id from the result alone.
CMyYvButton& CDlgTaskPanel::GetButton(unsigned nCtrlId) {
    auto* p = dynamic_cast<CMyYvButton*>(GetCtrl(nCtrlId));
    return p != nullptr ? *p : m_btnClose;
}

void CDlgTaskPanel::OnShown() {
    m_dwShownTime = timeGetTime();
    // Asks the tracker first, then fills the panel at once with what the tracker holds at this
    // moment.
    Track().Query();
    Refresh(true);
}

void CDlgTaskPanel::OnHidden() {
    m_actions.OnHide();
    // A scroll button held while the panel closes must not go on stepping when it opens again.
    m_scroll.ResetRepeat();
}

LRESULT CDlgTaskPanel::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class handles the message first, so the list has already moved its selection when
    // the click is compared with m_nLastSel below.
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_HSCROLL) {
        m_scroll.OnScrollMessage(lParam);
    } else if (msg == WM_LBUTTONDOWN) {
        // The list took the click: a new row is a new selection.
        const int nSel = m_lstTasks.GetCurSel();
        // Clicks that leave the selection alone do not rebuild the text, which would scroll it
        // back to the top. Code that sets the selection itself must update m_nLastSel too, or the
        // next click would look like a new choice.
        if (nSel != m_nLastSel)
            OnSelectRow(nSel);
    }
    return r;
}

void CDlgTaskPanel::DropLinkButtons() {
    for (CMyYvButton& link : m_btnLinks) {
        link.EnableWindow(false);
        link.ShowWindow(kTaskPanelHide);
    }
    // With the copies gone, OnFollowLink rejects every index until UpdateLinkButtons fills them
    // again.
    m_vecLinkCopies.clear();
    m_nStepButton = -1;
}

// Empties the id list as well, so GetSelectedTask returns 0 from here until FillList has run.
void CDlgTaskPanel::ClearContents() {
    DropLinkButtons();
    m_rewards.Clear();
    m_txtTask.ClearText();
    m_staMoney.SetWindowTextA("");
    m_staExp.SetWindowTextA("");
    m_vecTaskIds.clear();
}

void CDlgTaskPanel::Refresh(bool bRefill) {
    CMyYvDialog::Refresh();
    // A hidden panel is not filled. Whoever wants a task selected has to show the panel first, as
    // SelectTaskOnPage does.
    if (!IsWindowVisible())
        return;
    ClearContents();
    if (bRefill)
        FillList();
    // Has to follow FillList, since text and rewards are those of the row the list has just
    // selected.
    ScrollTextTo(0);
    UpdateButtons();
    m_chkRecommend.SetChecked(GetTaskRecommendSwitch());
}

// Reads the tasks of m_nPage for the hero's level and profession. m_nListPage is kept when there
// are tasks, which lets the previous and next buttons change it and then simply refresh.
void CDlgTaskPanel::FillList() {
    m_lstTasks.Reset();
    m_lstTasks.ResetContent();
    m_lstTasks.SetColumnCount(2);
    m_lstTasks.SetColumnsFormat(1);
    m_lstTasks.SetItemHeight(21);
    m_nPageCount = 1;
    std::vector<const CRoleRecord*> tasks;
    Track().ListPageTasks(tasks, m_nPage, static_cast<int>(g_objHero.GetLevel()),
                          static_cast<int>(g_objHero.GetProfession()));
    // An empty page still counts as page 1 of 1 with no row selected, so the paging arithmetic
    // never meets a page number of 0.
    if (tasks.empty()) {
        ClearContents();
        m_nListPage = 1;
        m_nLastSel = -1;
        m_staPage.SetWindowTextA("1/1");
        return;
    }
    for (const CRoleRecord* rec : tasks)
        m_vecTaskIds.push_back(TaskIdOf(*rec));
    FillListPage();
}

// Shows one list page of m_vecTaskIds and selects its first row. It leaves the text and rewards
// alone, so callers follow it with ScrollTextTo.
void CDlgTaskPanel::FillListPage() {
    const auto nTasks = static_cast<unsigned>(m_vecTaskIds.size());
    // Rounds up: 23 tasks give (23 + 9) / 10 = 3 pages. On page 3 nFirst is 20 and nRows is
    // min(10, 3) = 3.
    m_nPageCount = std::max(1u, (nTasks + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE);
    // The list may have shrunk since the page was chosen. Without the clamp nFirst could pass
    // nTasks, and the unsigned subtraction below would wrap to a huge row count.
    m_nListPage = std::clamp(m_nListPage, 1u, m_nPageCount);
    const unsigned nFirst = (m_nListPage - 1) * ROWS_PER_PAGE;
    const int nRows = static_cast<int>(std::min<unsigned>(ROWS_PER_PAGE, nTasks - nFirst));
    m_lstTasks.ClearRows();
    m_lstTasks.ResetContent();
    m_lstTasks.AddRows(nRows);
    for (int i = 0; i < nRows; ++i) {
        const CRoleRecord* rec =
            CTaskTrack::GetTaskRecord(m_vecTaskIds[nFirst + static_cast<unsigned>(i)]);
        // The row stays blank instead of being left out, so row numbers still match positions in
        // m_vecTaskIds.
        if (rec == nullptr)
            continue;
        m_lstTasks.SetCellPicture(i, 0, TypeIcon(rec->I32(TaskLayout::TYPE)), kControlAni);
        m_lstTasks.SetCellText(i, 1, TaskName(*rec).c_str());
        m_lstTasks.SetCellColor(i, 0, kTaskRowColour);
        m_lstTasks.SetCellColor(i, 1, kTaskRowColour);
    }
    char szPage[32];
    std::snprintf(szPage, sizeof szPage, "%u/%u", m_nListPage, m_nPageCount);
    m_staPage.SetWindowTextA(szPage);
    m_lstTasks.SetCurSel(nRows > 0 ? 0 : -1);
    // Keeps WindowProc from taking this selection for one the player made.
    m_nLastSel = m_lstTasks.GetCurSel();
}

// Returns 0 when no row is selected or the row has no id behind it.
std::uint32_t CDlgTaskPanel::GetSelectedTask() const {
    const int nSel = m_lstTasks.GetCurSel();
    if (nSel < 0)
        return 0;
    // Row 3 on list page 2 is entry (2 - 1) * 10 + 3 = 13 of m_vecTaskIds.
    const std::size_t at = (m_nListPage - 1) * ROWS_PER_PAGE + static_cast<std::size_t>(nSel);
    return at < m_vecTaskIds.size() ? m_vecTaskIds[at] : 0;
}

const CRoleRecord* CDlgTaskPanel::SelectedRecord() const {
    return CTaskTrack::GetTaskRecord(GetSelectedTask());
}

// Rebuilds everything that depends on the selected task. The order matters: the text must exist
// before its first line is set, the layout must be done before the link buttons are placed by it,
// and the scroll controls are updated last, against the finished text.
void CDlgTaskPanel::ScrollTextTo(int nLine) {
    if (!IsWindowVisible())
        return;
    FillTaskText();
    m_txtTask.SetFirstLine(nLine);
    FillRewards();
    m_txtTask.Relayout();
    UpdateLinkButtons();
    m_scroll.Update();
}

void CDlgTaskPanel::FillTaskText() {
    m_txtTask.ClearText();
    const CRoleRecord* rec = SelectedRecord();
    if (rec == nullptr)
        return;
    // Each step's text is a group of its own: the links of the step the
    // hero is at act, like its link button.
    const int nParts = CTaskTrack::GetPartCount(*rec);
    for (int i = 0; i < nParts; ++i)
        m_txtTask.SetText(CTaskTrack::GetPart(*rec, i).c_str(), i);
    m_txtTask.m_bClickable = true;
    // Group 0 stays active on the other pages and for a task the tracker does not hold.
    m_txtTask.m_nActiveGroup = 0;
    if (m_nPage == PAGE_CURRENT)
        if (const CTaskTrack::STask* pTask = Track().FindTask(GetSelectedTask()))
            m_txtTask.m_nActiveGroup = CTaskTrack::TaskStep(*pTask);
}

void CDlgTaskPanel::FillRewards() {
    m_rewards.Clear();
    // Blanks both amounts first, so a task without money or experience does not keep the numbers
    // of the task shown before.
    m_staMoney.SetWindowTextA(" ");
    m_staExp.SetWindowTextA(" ");
    const CRoleRecord* rec = SelectedRecord();
    if (rec == nullptr)
        return;
    const std::string reward = rec->Text(TaskLayout::REWARD, TaskLayout::REWARD_SIZE);
    m_rewards.Fill(reward, true);
    // Only money and experience become text here. Should a reward name one of them twice, the
    // later entry replaces the earlier.
    for (const STaskEntry& e : CTaskTrack::ParseEntries(reward.c_str(), 0)) {
        if (e.nKind != STaskEntry::MONEY && e.nKind != STaskEntry::EXP)
            continue;
        (e.nKind == STaskEntry::MONEY ? m_staMoney : m_staExp)
            .SetWindowTextA(GroupedNumber(e.dwAmount).c_str());
    }
}

// Button i, copy i and link i of the text belong together. Links past the tenth get no button.
void CDlgTaskPanel::UpdateLinkButtons() {
    DropLinkButtons();
    const std::vector<TalkTextAnchor>& links = m_txtTask.GetAnchors();
    for (std::size_t i = 0; i < links.size() && i < static_cast<std::size_t>(LINK_BUTTONS); ++i) {
        // Links scrolled out of view are copied too; skipping them would shift the indexes that
        // the step lookup and OnFollowLink rely on.
        m_vecLinkCopies.push_back(links[i]);
        CMyYvButton& button = m_btnLinks[i];
        RECT rc{};
        button.GetWindowRect(rc);
        // Only the height on screen follows the link; the button keeps its left edge and its size.
        button.MoveWindow(rc.left, links[i].y, rc.right - rc.left, rc.bottom - rc.top);
        if (links[i].bShown)
            button.ShowWindow(kTaskPanelShow);
    }
    // Only the link of the current step can be followed.
    if (m_nPage != PAGE_CURRENT)
        return;
    if (const CTaskTrack::STask* pTask = Track().FindTask(GetSelectedTask())) {
        const int s = CTaskTrack::TaskStep(*pTask);
        // The step number serves as the link index: at step 2 with three links, the third button
        // is enabled. With only two links none is, and m_nStepButton stays -1. A negative step
        // becomes huge in the cast and fails the second test.
        if (s < LINK_BUTTONS && static_cast<std::size_t>(s) < m_vecLinkCopies.size()) {
            m_btnLinks[static_cast<std::size_t>(s)].EnableWindow(true);
            m_nStepButton = s;
        }
    }
}

bool CDlgTaskPanel::CanClaim() const {
    return quest::CTaskActions::IsRewardWaiting(GetSelectedTask());
}

void CDlgTaskPanel::UpdateButtons() {
    // A page number out of range falls back to the current tasks, so one tab is always checked.
    if (m_nPage < PAGE_CURRENT || m_nPage > PAGE_COMPLETED)
        m_nPage = PAGE_CURRENT;
    for (int i = 0; i < 3; ++i)
        m_btnTabs[static_cast<std::size_t>(i)].SetChecked(i == m_nPage);
    const bool bAny = !m_vecTaskIds.empty();
    switch (m_nPage) {
    case PAGE_CURRENT:
        m_btnAbandon.EnableWindow(bAny);
        m_btnAccept.ShowWindow(kTaskPanelHide);
        m_btnClaim.ShowWindow(kTaskPanelShow);
        m_btnAbandon.ShowWindow(kTaskPanelShow);
        break;
    case PAGE_ACCEPTABLE:
        m_btnAccept.EnableWindow(bAny);
        m_btnAbandon.ShowWindow(kTaskPanelHide);
        m_btnAccept.ShowWindow(kTaskPanelShow);
        break;
    default:
        m_btnAccept.EnableWindow(false);
        m_btnAbandon.EnableWindow(false);
        m_btnClaim.EnableWindow(false);
        break;
    }
    // A reward that waits can be claimed from any page (the frame keeps
    // this up to date as well).
    m_btnClaim.EnableWindow(CanClaim());
    const bool bOnePage = m_nPageCount <= 1;
    m_btnPrev.EnableWindow(!bOnePage && m_nListPage > 1);
    m_btnNext.EnableWindow(!bOnePage && m_nListPage < m_nPageCount);
}

void CDlgTaskPanel::OnTab(int nPage) {
    if (nPage == m_nPage)
        return;
    m_nPage = nPage;
    // The new page has its own task list, so the old list page number means nothing there.
    m_nListPage = 1;
    Refresh(true);
}

void CDlgTaskPanel::OnPrevPage() {
    if (m_nListPage > 1)
        --m_nListPage;
    Refresh(true);
}

void CDlgTaskPanel::OnNextPage() {
    // m_nPageCount dates from the last fill. If the refill finds fewer tasks, FillListPage pulls
    // the number back into range.
    if (m_nListPage < m_nPageCount)
        ++m_nListPage;
    Refresh(true);
}

void CDlgTaskPanel::OnSelectRow(int nRow) {
    m_nLastSel = nRow;
    // Does not refill the list, which would put the selection back on the first row.
    ScrollTextTo(0);
    UpdateButtons();
}

void CDlgTaskPanel::OnAccept() {
    quest::CTaskActions::Accept(GetSelectedTask());
}

void CDlgTaskPanel::OnClaim() {
    const std::uint32_t id = GetSelectedTask();
    if (id == 0)
        return;
    quest::CTaskActions::Claim(id);
    // The reward flies from the first reward picture to the bag.
    if (m_pFlyTarget != nullptr) {
        RECT rcFrom{};
        // The rectangles are read before the Refresh below, which clears and refills the reward
        // pictures.
        m_rewards.Picture(0).GetWindowRect(rcFrom);
        RECT rcTo{};
        m_pFlyTarget->GetWindowRect(rcTo);
        const int from[2] = {static_cast<int>(rcFrom.left), static_cast<int>(rcFrom.top)};
        // The flight starts at the picture's top left corner and ends at the target's centre:
        // edges at 100 and 140 give 120.
        const int to[2] = {static_cast<int>(rcTo.left + rcTo.right) / 2,
                           static_cast<int>(rcTo.top + rcTo.bottom) / 2};
        m_fly.SetEffect(kTaskClaimEffect);
        m_fly.SetPath(from, to, timeGetTime(), FLY_MS);
    }
    Refresh(true);
}

void CDlgTaskPanel::OnAbandon() {
    m_actions.AskAbandon(SelectedRecord());
}

void CDlgTaskPanel::OnScrollUp() {
    m_scroll.Scroll(-1);
}

void CDlgTaskPanel::OnScrollDown() {
    m_scroll.Scroll(1);
}

void CDlgTaskPanel::OnFollowLink(int nIndex) {
    // Refuses clicks on buttons that have no link copy, for instance after the contents were
    // cleared.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecLinkCopies.size())
        return;
    const TalkTextAnchor& link = m_vecLinkCopies[static_cast<std::size_t>(nIndex)];
    // Hands the text the link as if the player had pressed it there, so a button and a click in
    // the text share the handling in OnClickLink. The panel then closes.
    m_txtTask.SetPressedPart(TaskTargetInfo{link.strText, link.nKind, link.bFirst, link.link});
    m_txtTask.OnClickLink();
    ShowDialog(kTaskPanelHide);
}

void CDlgTaskPanel::OnRecommendCheck() {
    // The box has flipped itself under the click.
    SetTaskRecommendSwitch(m_chkRecommend.IsChecked());
    if (m_fnRecommendChanged)
        m_fnRecommendChanged();
}

void CDlgTaskPanel::SelectTaskOnCurrentPage(std::uint32_t idTask) {
    SelectTaskOnPage(PAGE_CURRENT, idTask);
}

// Opens the panel if needed, turns to the page and selects the task. If the page does not list the
// task, the panel stays open with the selection it has.
void CDlgTaskPanel::SelectTaskOnPage(int nPage, std::uint32_t idTask) {
    if (!IsWindowVisible())
        ShowDialog(kTaskPanelShow);
    if (m_nPage != nPage) {
        m_nPage = nPage;
        m_nListPage = 1;
        Refresh(true);
    }
    const auto it = std::find(m_vecTaskIds.begin(), m_vecTaskIds.end(), idTask);
    if (it == m_vecTaskIds.end())
        return;
    const auto nIndex = static_cast<unsigned>(it - m_vecTaskIds.begin());
    // Entry 23 is on list page 23 / 10 + 1 = 3, in row 23 % 10 = 3.
    m_nListPage = nIndex / ROWS_PER_PAGE + 1;
    FillListPage();
    // Must follow FillListPage, which selects row 0.
    m_lstTasks.SetCurSel(static_cast<int>(nIndex % ROWS_PER_PAGE));
    m_nLastSel = m_lstTasks.GetCurSel();
    ScrollTextTo(0);
    UpdateButtons();
}

// Plays a cue for the part before the task's present step, then selects the task. The selection
// happens even when there is no cue handler, record or tracked task.
void CDlgTaskPanel::OnStepNotice(std::uint32_t idTask) {
    const CRoleRecord* rec = CTaskTrack::GetTaskRecord(idTask);
    const CTaskTrack::STask* pTask = Track().FindTask(idTask);
    if (rec != nullptr && pTask != nullptr) {
        const int n = CTaskTrack::TaskStep(*pTask);
        if (n >= 1 && n <= CTaskTrack::GetPartCount(*rec) && m_fnCue) {
            // Steps count parts from 0, so n - 1 is the part just left: at step 2 the second part,
            // index 1, is searched. Step 0 has no part before it and gives no cue.
            const std::string part = CTaskTrack::GetPart(*rec, n - 1);
            if (part.find("[map") != std::string::npos || part.find("[npc") != std::string::npos)
                m_fnCue("getaim");
            else if (part.find("[chk_item") != std::string::npos)
                m_fnCue("collect_done");
        }
    }
    SelectTaskOnCurrentPage(idTask);
}

std::uint32_t CDlgTaskPanel::GetRecommendPeriod() {
    IRoleDataEx* pData = RoleDataExQuery();
    const CRoleRecord* pSettings = pData ? pData->GetRecord(ROLETABLE_TASK_SETTINGS, 0) : nullptr;
    // A day at most, so the period in milliseconds stays a 32-bit number.
    constexpr std::uint32_t kMaxSeconds = 86400;
    // A missing settings record and a stored 0 both lead to the default period.
    const std::uint32_t nSeconds = pSettings ? pSettings->U32(0) : 0;
    // 86400 seconds are 86,400,000 ms, well within 32 bits; an uncapped value above 4,294,967
    // seconds would overflow when Process multiplies it by 1000.
    return nSeconds == 0 ? RECOMMEND_PERIOD_DEFAULT_S : std::min(nSeconds, kMaxSeconds);
}

void CDlgTaskPanel::Process() {
    CTaskTrack& track = Track();
    const std::uint32_t now = timeGetTime();
    // 1. Recommendations.
    if (track.GetRecommendTime() == 0) {
        // A time of 0 means the clock has not started. The first frame only starts it and skips
        // the other timers, so a full period passes before the first recommendation.
        track.SetRecommendTime(now);
        return;
    }
    if (now - track.GetRecommendTime() > GetRecommendPeriod() * 1000 && GetTaskRecommendSwitch() &&
        track.GetTaskAmount() < kTaskTrackedMax) {
        // Restarted even when no task turns up, so the sorting below runs once per period and not
        // every frame. While the switch is off or too many tasks are tracked the clock is not
        // restarted, and the check can follow as soon as that changes.
        track.SetRecommendTime(now);
        std::vector<const CRoleRecord*> tasks;
        track.SortTasksEx(tasks, true, CurrentMapId());
        if (!tasks.empty() && m_fnRecommend)
            m_fnRecommend();
    }
    // 2. A finished task is announced once.
    if (now - track.GetFinishedTime() >= kTaskFinishedPeriod) {
        // One task at most is announced per period; further completed ones wait for later rounds.
        track.SetFinishedTime(now);
        if (const std::uint32_t id = track.GetFirstCompletedTask(); id != 0) {
            track.MarkAnnounced(id);
            if (m_fnCue)
                m_fnCue("autoseek");
            // An open panel is left as it is, so the notice does not take away the task the player
            // is reading.
            if (!IsWindowVisible())
                SelectTaskOnCurrentPage(id);
        }
    }
    // 3. A held scroll button steps on.
    if (IsWindowVisible())
        m_scroll.RepeatHeld(now, kTaskScrollRepeat);
}

int CDlgTaskPanel::Show() {
    if (!CMyYvDialog::Show())
        return 0;
    m_fly.Update();
    // Stars of the task under the cursor.
    IYvGuiMgr* pGui = uibase::GuiMgr();
    if (pGui != nullptr) {
        const int nRow = m_lstTasks.ItemFromPoint(pGui->GetCursorPos());
        // Over no row nRow is negative and this value is meaningless; the test of nRow below comes
        // first and keeps it from being used.
        const std::size_t at = (m_nListPage - 1) * ROWS_PER_PAGE + static_cast<std::size_t>(nRow);
        if (nRow >= 0 && at < m_vecTaskIds.size())
            if (const CRoleRecord* rec = CTaskTrack::GetTaskRecord(m_vecTaskIds[at])) {
                RECT rcList{};
                RECT rcRow{};
                m_lstTasks.GetWindowRect(rcList);
                m_lstTasks.GetItemRect(nRow, rcRow);
                CMyPicture* pStar = uibase::Frame0(kControlAni, "Mission_Star");
                const int nStars = rec->U16(TaskLayout::STARS);
                // Stars run from right to left: the first is drawn 22 pixels from the list's right
                // edge, the second 44.
                for (int i = 0; i < nStars && pStar != nullptr; ++i)
                    pStar->Show(rcList.right - kTaskStarStep * (i + 1),
                                rcList.top + rcRow.bottom - kTaskStarLift);
            }
    }
    // The letter beside a reward that waits.
    m_btnClaim.EnableWindow(CanClaim());
    if (m_btnClaim.IsWindowEnabled() && m_btnClaim.IsWindowVisible()) {
        RECT rc{};
        m_btnClaim.GetWindowRect(rc);
        if (CMyPicture* p = uibase::Frame0(kControlAni, "taskpanel_letter"))
            p->Show(rc.left + 20, rc.top + 30);
    }
    // The link captions.
    const char* pszFont = uibase::Str(kTaskCaptionFont);
    // There are never more copies than buttons, as UpdateLinkButtons stops at LINK_BUTTONS, so i
    // is a valid index for both.
    for (std::size_t i = 0; i < m_vecLinkCopies.size(); ++i) {
        const CMyYvButton& button = m_btnLinks[i];
        if (!button.IsWindowVisible())
            continue;
        const TalkTextAnchor& link = m_vecLinkCopies[i];
        char szCaption[128];
        if (link.nKind == TalkLinkInfo::NPC)
            SafeFormat(szCaption, uibase::Str(kTaskTextNpcCaption), link.link.strNpcName.c_str());
        else if (link.nKind == TalkLinkInfo::MAP)
            SafeFormat(szCaption, uibase::Str(kTaskTextPlaceCaption), link.strText.c_str());
        else
            continue;
        RECT rc{};
        button.GetWindowRect(rc);
        // Estimates the width at 6 pixels a character. Between edges 100 and 200, ten characters
        // start at 150 - 30 = 120; twenty would start at 90 and are held at 102, inside the
        // button.
        const int w = static_cast<int>(std::strlen(szCaption)) * 6;
        const int x = std::max(static_cast<int>(rc.left) + 2,
                               static_cast<int>(rc.left + rc.right) / 2 - w / 2);
        CMyBitmap::ShowString(x, (rc.top + rc.bottom) / 2 - 6, kTaskCaptionColour, szCaption,
                              pszFont, 12, 0, RENDER_TEXT_SIMPLE, 0xff000000);
    }
    // The tip of the reward picture under the cursor.
    m_rewards.ShowTip();
    return 1;
}

// Uses the target kept by the text control, not the selected task. Without a place or NPC target
// nothing is drawn.
void CDlgTaskPanel::ShowTargetTip(POINT ptHero) {
    const TaskTargetInfo& target = m_txtTask.GetTarget();
    char szText[256];
    if (target.nKind == TalkLinkInfo::MAP)
        SafeFormat(szText, uibase::Str(kTaskTextBubblePlace), target.strText.c_str());
    else if (target.nKind == TalkLinkInfo::NPC)
        SafeFormat(szText, uibase::Str(kTaskTextBubbleNpc), target.link.strNpcName.c_str());
    else
        return;
    if (CMyPicture* p = uibase::Frame0(kControlAni, "MiniMap_bigBG"))
        p->Show(ptHero.x - 60, ptHero.y - 150);
    CMyBitmap::ShowString(ptHero.x - 52, ptHero.y - 140, 0xffffff00, szText, nullptr, 0, 0,
                          RENDER_TEXT_SIMPLE, 0xff000000);
}

void CDlgTaskPanel::ShowTip() {
    const std::uint32_t id = GetSelectedTask();
    const CTaskTrack::STask* pTask = Track().FindTask(id);
    const CRoleRecord* rec = CTaskTrack::GetTaskRecord(id);
    if (pTask == nullptr || rec == nullptr)
        return;
    const int s = CTaskTrack::TaskStep(*pTask);
    // A step past the last part has no goal left to show.
    if (s >= CTaskTrack::GetPartCount(*rec))
        return;
    const std::string part = CTaskTrack::GetPart(*rec, s);
    const std::vector<STaskEntry> goals = CTaskTrack::ParseEntries(part.c_str(), STaskEntry::GOAL);
    if (goals.empty())
        return;
    // Only the first goal of the step is shown, even if the part names several.
    const STaskEntry& goal = goals.front();
    // The bag slots holding an item of the goal's type.
    int nHeld = 0;
    for (int i = 0; i < g_objHero.GetItemAmount(); ++i)
        if (const CItem* pItem = g_objHero.GetItemByIndex(i);
            pItem != nullptr && pItem->GetType() == goal.idItemType)
            ++nHeld;
    const CRoleRecord* pType =
        RoleDataExQuery() != nullptr
            ? RoleDataExQuery()->NeedRecord(ROLETABLE_ITEM_TYPE_INFO, goal.idItemType, "type",
                                            "CDlgTaskPanel")
            : nullptr;
    const std::string itemName =
        pType != nullptr ? pType->Text(ItemTypeLayout::NAME, ItemTypeLayout::NAME_SIZE) : "";
    char szText[256];
    // The amounts are passed twice, so the text needs its placeholders in this order: goal, item
    // name, held, goal, held.
    SafeFormat(szText, uibase::Str(kTaskTextGoal), goal.dwGoal, itemName.c_str(), nHeld,
               goal.dwGoal, nHeld);
    // On a screen 1024 wide the tip runs from 804 to 1004, leaving the 20 pixel margin at the
    // right.
    const int x = CMyBitmap::GetScreenWidth() - kTaskTipMargin - kTaskTipWidth;
    CMyBitmap::ShowBlock(x, 0, x + kTaskTipWidth, 20, 0x80000000);
    CMyBitmap::ShowString(x + 4, 3, 0xffffffff, szText, nullptr, 14);
}
