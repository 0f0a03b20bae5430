/*
 * Shows one recommended task at a time: Refresh asks the hero's task tracker for a sorted list for
 * the current map, takes the front entry, joins its text parts and remembers its id. Details and
 * accept both work on that remembered id, where 0 means no task. OnHidden clears it, so OnShown
 * has to run Refresh again before either button has a task to act on. The tick box mirrors a
 * shared switch, and a change made here is passed on to two other task windows.
 */
#include "ui/quest/DlgTaskRecommend.h"

#include "feature/TaskTrack.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/chat/DialogLookup.h"
#include "ui/quest/DlgTaskList.h"
#include "ui/quest/DlgTaskPanel.h"

#include <string>
#include <vector>

namespace {
constexpr int kRecommendHide = 0;
} // namespace

void CDlgTaskRecommend::DoDataExchange() {
    DDX_Control(TASKRECOMMEND_IDC_TEXT, m_txtTask);
    BindFrame(m_frame, TASKRECOMMEND_IDC_TITLE, TASKRECOMMEND_IDC_HELP, 0);
    DDX_Control(TASKRECOMMEND_IDC_SUBTITLE, m_staSubtitle);
    DDX_Control(TASKRECOMMEND_IDC_NO_POPUP, m_chkNoPopup);
    DDX_Control(TASKRECOMMEND_IDC_NO_POPUP_LABEL, m_staNoPopup);
    DDX_Control(TASKRECOMMEND_IDC_DETAILS, m_btnDetails);
    DDX_Control(TASKRECOMMEND_IDC_ACCEPT, m_btnAccept);
    DDX_Control(TASKRECOMMEND_IDC_CLOSE, m_btnClose);
}

void CDlgTaskRecommend::MessageMap() {
    PushMsgMap(WM_COMMAND, TASKRECOMMEND_IDC_NO_POPUP, [this] { OnNoPopup(); });
    PushMsgMap(WM_COMMAND, TASKRECOMMEND_IDC_DETAILS, [this] { OnDetails(); });
    PushMsgMap(WM_COMMAND, TASKRECOMMEND_IDC_ACCEPT, [this] { OnAccept(); });
    PushMsgMap(WM_COMMAND, TASKRECOMMEND_IDC_CLOSE, [this] { ShowDialog(kRecommendHide); });
}

int CDlgTaskRecommend::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_txtTask, m_frame, m_staSubtitle, m_chkNoPopup, m_staNoPopup, m_btnDetails,
             m_btnAccept, m_btnClose);
    return 1;
}

void CDlgTaskRecommend::OnShown() {
    Refresh();
}

void CDlgTaskRecommend::OnHidden() {
    m_idTask = 0;
}

void CDlgTaskRecommend::Refresh() {
    CMyYvDialog::Refresh();
    IGamemap* pMap = QueryDefaultGamemap();
    // Without a map the sort runs with map id 0.
    const auto idMap = pMap != nullptr ? static_cast<std::uint32_t>(pMap->GetMapId()) : 0u;
    std::vector<const CRoleRecord*> tasks;
    g_objHero.GetTaskTrack().SortTasksEx(tasks, true, idMap);
    if (tasks.empty())
        return;
    const CRoleRecord& rec = *tasks.front();
    const int nParts = CTaskTrack::GetPartCount(rec);
    // Nine parts replace the text and the id together; with ten both stay as they were.
    if (nParts < MAX_SHOWN_PARTS) {
        std::string text;
        for (int i = 0; i < nParts; ++i)
            text += CTaskTrack::GetPart(rec, i);
        m_txtTask.SetText(text.c_str(), 0);
        m_txtTask.SetFirstLine(0);
        m_idTask = rec.U32(TaskLayout::ID);
    }
    // The box is the inverse of the switch: recommendations on leaves it clear.
    m_chkNoPopup.SetChecked(!GetTaskRecommendSwitch());
}

void CDlgTaskRecommend::OnNoPopup() {
    // A ticked box (it flips itself under the click) turns the
    // recommendations off.
    SetTaskRecommendSwitch(!m_chkNoPopup.IsChecked());
    // The task panel's and the task list's boxes follow at once.
    if (auto* pPanel = dialoglookup::Find<CDlgTaskPanel>())
        pPanel->ShowRecommendSwitch();
    if (auto* pList = dialoglookup::Find<CDlgTaskList>())
        pList->ShowRecommendSwitch();
}

void CDlgTaskRecommend::OnDetails() {
    // A local copy keeps the id steady for the handler, whatever happens to m_idTask while it
    // runs.
    const std::uint32_t idTask = m_idTask;
    if (m_fnDetails && idTask != 0)
        m_fnDetails(idTask);
    ShowDialog(kRecommendHide);
}

void CDlgTaskRecommend::OnAccept() {
    if (m_idTask != 0)
        g_objHero.GetTaskTrack().AcceptTask(m_idTask);
}
