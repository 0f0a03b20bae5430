/*
 * Lists the hero's tasks and acts on the selected one. Refresh goes from the tree to the details,
 * the buttons and the recommended tasks. GetSelectedTask decides which task is meant, from
 * m_nViewMode, the tree and m_idRecommended, so the details, the drawn stars and the three actions
 * agree. Show draws the stars and recommended names over the controls and also runs the delayed
 * second refresh that OnShown arms.
 */
#include "ui/quest/DlgTaskList.h"

#include "dataset/GameDataSet.h"
#include "feature/TaskTrack.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/quest/DlgTaskPanel.h"
#include "ui/quest/TaskRecord.h"

#include <algorithm>
#include <cstdio>

namespace {
// Named apart: the unity build joins this file with the task panel's.
namespace tasklist {

constexpr int kTaskListShow = 5;
constexpr int kTaskListHide = 0;
constexpr std::uint32_t kTaskListTextRemaining = 201710;
constexpr int kTaskListTrackedMax = 20;
constexpr int kTaskListStarStep = 22;
constexpr int kTaskListNameX = 36;
constexpr int kTaskListNameY = 13;

} // namespace tasklist
} // namespace

void CDlgTaskList::PreSetParam() {
    m_tree.PreSetParam(&m_btnTreeUp, &m_btnTreeDown, &m_sldTree);
}

void CDlgTaskList::DoDataExchange() {
    DDX_Control(TASKLIST_IDC_TREE, m_tree);
    DDX_Control(TASKLIST_IDC_TREE_UP, m_btnTreeUp);
    DDX_Control(TASKLIST_IDC_TREE_DOWN, m_btnTreeDown);
    DDX_Control(TASKLIST_IDC_TREE_SCROLL, m_sldTree);
    // UpdateButtons compares a tab's index with m_nPage, so this order must match the PAGE_
    // values.
    BindEach(m_btnTabs, {TASKLIST_IDC_TAB_CURRENT, TASKLIST_IDC_TAB_ACCEPTABLE});
    BindEach(m_btnRecommend, TASKLIST_RECOMMEND_IDS);
    DDX_Control(TASKLIST_IDC_NAME, m_staName);
    DDX_Control(TASKLIST_IDC_LEVELS, m_staLevels);
    DDX_Control(TASKLIST_IDC_STARS, m_staStars);
    for (std::size_t i = 0; i < TEXTS; ++i) {
        DDX_Control(TASKLIST_TEXT_IDS[i], m_txt[i]);
        DDX_Control(TASKLIST_TEXT_UP_IDS[i], m_btnTextUp[i]);
        DDX_Control(TASKLIST_TEXT_DOWN_IDS[i], m_btnTextDown[i]);
    }
    DDX_Control(TASKLIST_IDC_REMAINING, m_staRemaining);
    BindEach(m_staPictures, {TASKLIST_IDC_PICTURE1, TASKLIST_IDC_PICTURE2, TASKLIST_IDC_PICTURE3});
    DDX_Control(TASKLIST_IDC_ACCEPT, m_btnAccept);
    DDX_Control(TASKLIST_IDC_ABANDON, m_btnAbandon);
    DDX_Control(TASKLIST_IDC_CLAIM, m_btnClaim);
    DDX_Control(TASKLIST_IDC_SWITCH, m_chkSwitch);
    BindFrame(m_frame, TASKLIST_IDC_TITLE, TASKLIST_IDC_HELP, 0);
    DDX_Control(TASKLIST_IDC_CLOSE, m_btnClose);
}

void CDlgTaskList::MessageMap() {
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_TREE_UP, [this] { m_tree.ScrollUp(); });
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_TREE_DOWN, [this] { m_tree.ScrollDown(); });
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_TAB_CURRENT, [this] { OnTab(PAGE_CURRENT); });
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_TAB_ACCEPTABLE, [this] { OnTab(PAGE_ACCEPTABLE); });
    // View mode 0 stands for the tree's selection, so the recommended tasks count from 1.
    for (int i = 0; i < RECOMMENDED; ++i)
        PushMsgMap(WM_COMMAND, TASKLIST_RECOMMEND_IDS[i], [this, i] { OnRecommend(i + 1); });
    for (int i = 0; i < TEXTS; ++i) {
        PushMsgMap(WM_COMMAND, TASKLIST_TEXT_UP_IDS[i], [this, i] { OnTextScroll(i, -1); });
        PushMsgMap(WM_COMMAND, TASKLIST_TEXT_DOWN_IDS[i], [this, i] { OnTextScroll(i, 1); });
    }
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_ACCEPT, [this] { OnAccept(); });
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_ABANDON, [this] { OnAbandon(); });
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_CLAIM, [this] { OnClaim(); });
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_SWITCH, [this] { OnSwitch(); });
    PushMsgMap(WM_COMMAND, TASKLIST_IDC_CLOSE, [this] { ShowDialog(tasklist::kTaskListHide); });
}

int CDlgTaskList::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_tree, m_btnTreeUp, m_btnTreeDown, m_sldTree, m_btnTabs);
    for (CMyYvButton& button : m_btnRecommend)
        AddCtrl(&button, false);
    AddShown(m_staName, m_staLevels, m_staStars);
    for (std::size_t i = 0; i < TEXTS; ++i) {
        // Every link of the three texts can be followed.
        m_txt[i].m_bClickable = true;
        AddShown(m_txt[i], m_btnTextUp[i], m_btnTextDown[i]);
    }
    AddShown(m_staRemaining, m_staPictures, m_btnAccept);
    AddCtrl(&m_btnAbandon, false);
    AddCtrl(&m_btnClaim, false);
    AddShown(m_chkSwitch, m_frame, m_btnClose);
    m_tree.UpdateSlider();
    return 1;
}

CMyYvButton& CDlgTaskList::GetButton(unsigned nCtrlId) {
    // An unknown id and a control that is no button both return the close button, and the caller
    // cannot tell from the result.
    auto* p = dynamic_cast<CMyYvButton*>(GetCtrl(nCtrlId));
    return p != nullptr ? *p : m_btnClose;
}

const std::string& CDlgTaskList::GetCtrlText(unsigned nCtrlId) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string kNone;
    const CYvCtrl* p = GetCtrl(nCtrlId);
    return p != nullptr ? p->GetWindowText() : kNone;
}

void CDlgTaskList::OnShown() {
    m_dwShownTime = timeGetTime();
    m_bSecondRefresh = true;
    // Query asks for the task list anew; the Refresh below shows what is known now, and Show reads
    // the tasks again after SECOND_REFRESH_MS.
    quest::Track().Query();
    Refresh(true);
}

void CDlgTaskList::OnHidden() {
    m_actions.OnHide();
    m_dwShownTime = 0;
    m_bSecondRefresh = false;
    // With the ids at 0, GetSelectedTask finds no recommended task until ShowRecommended fills
    // them again.
    m_idRecommended.fill(0);
}

LRESULT CDlgTaskList::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base class goes first so that the tree has handled the press before its selection is
    // compared with the last one.
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN) {
        // The tree took the press: a new item is a new selection.
        if (m_tree.GetSelectedItem() != m_hLastSel)
            OnSelectionChanged();
    } else if (msg == WM_HSCROLL && lParam == reinterpret_cast<LPARAM>(m_sldTree.GetSafeHwnd())) {
        // Multiplied before dividing, since dividing first would give 0 for positions below
        // SLIDER_RANGE. Position 0 gives the top, SLIDER_RANGE the largest top index.
        m_tree.SetTopIndex(m_sldTree.GetPos() * m_tree.GetMaxTopIndex() / CMyYvTree::SLIDER_RANGE);
        m_tree.UpdateSlider();
    }
    return r;
}

void CDlgTaskList::ShowRecommendSwitch() {
    m_chkSwitch.SetChecked(GetTaskRecommendSwitch());
}

void CDlgTaskList::Refresh(bool bRebuild) {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    // Without a rebuild the tree keeps its items and selection. The details come after it because
    // they may read that selection.
    if (bRebuild)
        FillTree();
    FillDetails();
    UpdateButtons();
    m_chkSwitch.SetChecked(GetTaskRecommendSwitch());
    char szText[256];
    // The string is a format that takes this one number. With 17 tasks it shows 3; above 20 it
    // stays at 0.
    SafeFormat(szText, uibase::Str(tasklist::kTaskListTextRemaining),
               std::max(0, tasklist::kTaskListTrackedMax - quest::Track().GetTaskAmount()));
    m_staRemaining.SetWindowTextA(szText);
    ShowRecommended();
}

void CDlgTaskList::FillTree() {
    m_tree.Reset();
    // Handles from before the reset mean nothing now, so the next pressed item counts as new.
    m_hLastSel = 0;
    const int nLevel = static_cast<int>(g_objHero.GetLevel());
    const int nProfession = static_cast<int>(g_objHero.GetProfession());
    const int nCategories = CTaskTrack::GetTaskCategoryAmount();
    for (int c = 0; c < nCategories; ++c) {
        const CRoleRecord* pCategory = CTaskTrack::GetTaskCategoryByIndex(c);
        if (pCategory == nullptr)
            continue;
        const std::int32_t idCategory = pCategory->I32(TaskCategoryLayout::ID);
        const std::string name =
            pCategory->Text(TaskCategoryLayout::NAME, TaskCategoryLayout::NAME_SIZE);
        // Tasks hang below this item and both carry an id as item data; GetSelectedTask tells them
        // apart by the parent, as a category has none.
        const CYvTree::HTREEITEM hCategory =
            m_tree.AddItem(name.c_str(), static_cast<DWORD>(idCategory));
        // Used in each category's turn, so it keeps only the tasks whose type is this category's
        // id; a task whose type matches none does not appear.
        auto add = [&](const CRoleRecord& rec) {
            if (rec.I32(TaskLayout::TYPE) == idCategory)
                m_tree.AddChildItem(hCategory, quest::TaskName(rec).c_str(), quest::TaskIdOf(rec));
        };
        if (m_nPage == PAGE_CURRENT) {
            CTaskTrack& track = quest::Track();
            for (int i = 0; i < track.GetTaskAmount(); ++i) {
                const std::uint32_t id = track.GetTaskId(i);
                // A tracked task whose condition is met is left out of this page; UpdateButtons
                // offers Claim on the same test.
                if (const CRoleRecord* rec = CTaskTrack::GetTaskRecord(id))
                    if (!track.CheckCondition(id))
                        add(*rec);
            }
        } else {
            const int nTasks = CTaskTrack::GetTaskRecordAmount();
            for (int i = 0; i < nTasks; ++i)
                if (const CRoleRecord* rec = CTaskTrack::GetTaskRecordByIndex(i))
                    if (quest::Track().IsAcceptable(*rec, nLevel, nProfession))
                        add(*rec);
        }
    }
    m_tree.UpdateSlider();
}

std::uint32_t CDlgTaskList::GetSelectedTask() const {
    // Mode 2 reads slot 1. An empty slot holds 0, the same answer as no selection.
    if (m_nViewMode >= 1 && m_nViewMode <= RECOMMENDED)
        return m_idRecommended[static_cast<std::size_t>(m_nViewMode - 1)];
    const CYvTree::HTREEITEM h = m_tree.GetSelectedItem();
    // A category is no task.
    return h != 0 && m_tree.GetParentItem(h) != 0 ? m_tree.GetItemData(h) : 0;
}

const CRoleRecord* CDlgTaskList::SelectedRecord() const {
    return CTaskTrack::GetTaskRecord(GetSelectedTask());
}

void CDlgTaskList::FillDetails() {
    for (CTalkText& txt : m_txt)
        txt.ClearText();
    const CRoleRecord* rec = SelectedRecord();
    if (rec == nullptr) {
        m_staName.SetWindowTextA("");
        m_staLevels.SetWindowTextA("");
        m_staStars.SetWindowTextA("");
    } else {
        m_staName.SetWindowTextA(quest::TaskName(*rec).c_str());
        char szLevels[32];
        std::snprintf(szLevels, sizeof szLevels, "%d - %d", rec->U16(TaskLayout::MIN_LEVEL),
                      rec->U16(TaskLayout::MAX_LEVEL));
        m_staLevels.SetWindowTextA(szLevels);
        const std::string reward = rec->Text(TaskLayout::REWARD, TaskLayout::REWARD_SIZE);
        m_txt[2].SetText(reward.c_str(), 0);
    }
    UpdateTextButtons();
}

void CDlgTaskList::UpdateTextButtons() {
    for (std::size_t i = 0; i < TEXTS; ++i) {
        const CTalkText& txt = m_txt[i];
        m_btnTextUp[i].EnableWindow(txt.GetFirstLine() > 0);
        m_btnTextDown[i].EnableWindow(txt.GetFirstLine() + txt.GetVisibleLineCount() <
                                      txt.GetRowCount());
    }
}

void CDlgTaskList::UpdateButtons() {
    for (int i = 0; i < 2; ++i)
        m_btnTabs[static_cast<std::size_t>(i)].SetChecked(i == m_nPage);
    for (int i = 0; i < RECOMMENDED; ++i)
        m_btnRecommend[static_cast<std::size_t>(i)].SetChecked(i + 1 == m_nViewMode);
    const std::uint32_t id = GetSelectedTask();
    if (id != 0) {
        const bool bTracked = quest::Track().HasTask(id);
        // Accept and Abandon take turns by whether the task is tracked, while Claim depends on
        // CheckCondition alone.
        m_btnAccept.ShowWindow(bTracked ? tasklist::kTaskListHide : tasklist::kTaskListShow);
        m_btnAbandon.ShowWindow(bTracked ? tasklist::kTaskListShow : tasklist::kTaskListHide);
        m_btnClaim.ShowWindow(quest::Track().CheckCondition(id) ? tasklist::kTaskListShow
                                                                : tasklist::kTaskListHide);
        m_btnAccept.EnableWindow(true);
    } else {
        m_btnAccept.EnableWindow(false);
        m_btnAbandon.ShowWindow(tasklist::kTaskListHide);
        m_btnClaim.ShowWindow(tasklist::kTaskListHide);
    }
}

void CDlgTaskList::ShowRecommended() {
    std::vector<const CRoleRecord*> tasks;
    // Only the first three of the sorted tasks are used. Ids and buttons share their index, and a
    // slot without a task gets id 0 and a hidden button.
    quest::Track().SortTasks(tasks);
    for (std::size_t i = 0; i < RECOMMENDED; ++i) {
        const bool bHas = i < tasks.size();
        m_idRecommended[i] = bHas ? quest::TaskIdOf(*tasks[i]) : 0;
        m_btnRecommend[i].ShowWindow(bHas ? tasklist::kTaskListShow : tasklist::kTaskListHide);
    }
}

void CDlgTaskList::OnTab(int nPage) {
    // Back to the tree, or the details would still show a recommended task. The tree must be
    // rebuilt because its content depends on the page.
    m_nViewMode = 0;
    m_nPage = nPage;
    Refresh(true);
}

void CDlgTaskList::OnRecommend(int nMode) {
    m_nViewMode = nMode;
    Refresh(false);
}

void CDlgTaskList::OnSelectionChanged() {
    // Remembered so that a press on the same item is not taken as a new selection. The mode goes
    // to 0 before the two calls below, which ask GetSelectedTask.
    m_hLastSel = m_tree.GetSelectedItem();
    m_nViewMode = 0;
    UpdateButtons();
    FillDetails();
}

void CDlgTaskList::OnAccept() {
    quest::CTaskActions::Accept(GetSelectedTask());
}

void CDlgTaskList::OnClaim() {
    quest::CTaskActions::Claim(GetSelectedTask());
}

void CDlgTaskList::OnAbandon() {
    // Goes through the m_actions member, which OnHidden also tells when the window is hidden.
    m_actions.AskAbandon(SelectedRecord());
}

void CDlgTaskList::OnSwitch() {
    // The box has flipped itself under the click.
    SetTaskRecommendSwitch(m_chkSwitch.IsChecked());
    // The handler is optional, and calling an empty std::function throws.
    if (m_fnRecommendChanged)
        m_fnRecommendChanged();
}

void CDlgTaskList::OnTextScroll(int nText, int nLines) {
    if (nText < 0 || nText >= TEXTS)
        return;
    CTalkText& txt = m_txt[static_cast<std::size_t>(nText)];
    // Never below 0, because std::clamp needs its lower bound not above the upper one: 3 rows in a
    // view of 5 would give -2.
    const int nMaxTop = std::max(0, txt.GetRowCount() - txt.GetVisibleLineCount());
    txt.SetFirstLine(std::clamp(txt.GetFirstLine() + nLines, 0, nMaxTop));
    UpdateTextButtons();
}

int CDlgTaskList::Show() {
    if (m_bSecondRefresh) {
        // Unsigned subtraction stays right when timeGetTime wraps: shown at 0xFFFFFF00, time 0x300
        // gives 0x400, or 1024 ms.
        if (timeGetTime() - m_dwShownTime >= SECOND_REFRESH_MS) {
            m_bSecondRefresh = false;
            m_dwShownTime = 0;
            Refresh(true);
        } else {
            // Until the second refresh the recommended buttons are hidden again on each call,
            // because their tasks may still change with the fresh list.
            for (CMyYvButton& button : m_btnRecommend)
                button.ShowWindow(tasklist::kTaskListHide);
        }
    }
    // The controls are drawn first so that the stars and names lie on top of them.
    if (!CMyYvDialog::Show())
        return 0;
    if (const CRoleRecord* rec = SelectedRecord()) {
        RECT rc{};
        m_staStars.GetWindowRect(rc);
        CMyPicture* pStar = uibase::Frame0(kControlAni, "Mission_Star");
        const int nStars = rec->U16(TaskLayout::STARS);
        // Three stars stand 0, 22 and 44 from the control's left edge; without the picture none is
        // drawn.
        for (int i = 0; i < nStars && pStar != nullptr; ++i)
            pStar->Show(rc.left + tasklist::kTaskListStarStep * i, rc.top);
    }
    for (std::size_t i = 0; i < RECOMMENDED; ++i) {
        const CMyYvButton& button = m_btnRecommend[i];
        const CRoleRecord* rec = CTaskTrack::GetTaskRecord(m_idRecommended[i]);
        // The name is drawn here and not by the button, so a hidden button must be skipped or its
        // name would stand alone.
        if (!button.IsWindowVisible() || rec == nullptr)
            continue;
        RECT rc{};
        button.GetWindowRect(rc);
        CMyBitmap::ShowString(rc.left + tasklist::kTaskListNameX, rc.top + tasklist::kTaskListNameY,
                              button.GetFontColor(), quest::TaskName(*rec).c_str(), nullptr, 0, 0,
                              RENDER_TEXT_SIMPLE, 0xff000000);
    }
    return 1;
}
