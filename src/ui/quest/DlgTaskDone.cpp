/*
 * Shows the reward text of one finished task and sends its claim. SetTask must come before the
 * window is shown, because OnShown reads the reward then; hiding the window forgets the task.
 */
#include "ui/quest/DlgTaskDone.h"

#include "feature/TaskTrack.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

void CDlgTaskDone::DoDataExchange() {
    DDX_Control(TASKDONE_IDC_TEXT, m_txtReward);
    DDX_Control(TASKDONE_IDC_SUBTITLE, m_staSubtitle);
    BindFrame(m_frame, TASKDONE_IDC_TITLE, TASKDONE_IDC_HELP, TASKDONE_IDC_CLOSE);
    DDX_Control(TASKDONE_IDC_CLAIM, m_btnClaim);
}

void CDlgTaskDone::MessageMap() {
    PushMsgMap(WM_COMMAND, TASKDONE_IDC_CLAIM, [this] { OnClaim(); });
}

int CDlgTaskDone::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_txtReward, m_staSubtitle, m_frame, m_btnClaim);
    return 1;
}

void CDlgTaskDone::OnShown() {
    if (m_idTask == 0)
        return;
    const CRoleRecord* rec = CTaskTrack::GetTaskRecord(m_idTask);
    // A task without a record shows an empty reward.
    const std::string reward =
        rec != nullptr ? rec->Text(TaskLayout::REWARD, TaskLayout::REWARD_SIZE) : "";
    m_txtReward.SetText(reward.c_str(), 0);
    m_txtReward.SetFirstLine(0);
}

void CDlgTaskDone::OnHidden() {
    // Clears the id so that OnClaim sends nothing until SetTask names another task.
    m_idTask = 0;
}

void CDlgTaskDone::OnClaim() {
    if (m_idTask != 0)
        g_objHero.GetTaskTrack().ClaimTaskReward(m_idTask);
}
