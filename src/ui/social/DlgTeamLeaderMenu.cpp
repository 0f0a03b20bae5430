/*
 * Carries out the leader's commands on the member whose id is held in m_idMember. Handing over the
 * lead sends a team message straight away, while removal only opens a question box; both close the
 * menu afterwards, even when nothing could be sent or asked.
 */
#include "ui/social/DlgTeamLeaderMenu.h"

#include "feature/TeamData.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgTeam.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/SocialShared.h"
#include "world/AutoRun.h"

namespace {
constexpr int MSGBOX_TEAM_REMOVE = 200;
constexpr std::uint32_t TEXT_TEAM_REMOVE = 251000;
} // namespace

void CDlgTeamLeaderMenu::DoDataExchange() {
    DDX_Control(TEAMMENU_IDC_MAKE_LEADER, m_btnLeader);
    DDX_Control(TEAMMENU_IDC_FRIEND, m_btnFriend);
    DDX_Control(TEAMMENU_IDC_WHISPER, m_btnWhisper);
    DDX_Control(TEAMMENU_IDC_VIEW, m_btnView);
    DDX_Control(TEAMMENU_IDC_REMOVE, m_btnRemove);
}

void CDlgTeamLeaderMenu::MessageMap() {
    PushMsgMap(WM_COMMAND, TEAMMENU_IDC_MAKE_LEADER, [this] { OnMakeLeader(); });
    PushMsgMap(WM_COMMAND, TEAMMENU_IDC_FRIEND, [this] { OnMakeFriend(); });
    PushMsgMap(WM_COMMAND, TEAMMENU_IDC_WHISPER, [this] { OnWhisper(); });
    PushMsgMap(WM_COMMAND, TEAMMENU_IDC_VIEW, [this] { OnViewInfo(); });
    PushMsgMap(WM_COMMAND, TEAMMENU_IDC_REMOVE, [this] { OnRemove(); });
}

int CDlgTeamLeaderMenu::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnLeader, m_btnFriend, m_btnWhisper, m_btnView, m_btnRemove);
    return 1;
}

void CDlgTeamLeaderMenu::OnMakeLeader() {
    CMsgTeam msg;
    if (msg.Create(m_idMember, TEAMACT_NEW_LEADER))
        msg.Send();
    // The old leader's walk ends with the lead.
    CAutoRun* pRun = g_objHero.GetAutoRun();
    // The screen effects are removed only together with a run that was really going. This does not
    // wait for an answer to the message, and it happens even if Create failed.
    if (pRun != nullptr && pRun->IsRunning()) {
        pRun->Stop();
        if (IUiMainDlg* pMain = UiMainDlg()) {
            pMain->RemoveScreenEffect("autoseek");
            pMain->RemoveScreenEffect("arrivetermini");
        }
    }
    Close();
}

// The member is looked up at the press, as the id may no longer resolve; then the menu closes
// without a question. The member's id goes along with the box so that the answer can be tied to
// that member.
void CDlgTeamLeaderMenu::OnRemove() {
    const CTeamMember* pMember = Member();
    if (pMember != nullptr)
        ShowMainMsgBox(MSGBOX_TEAM_REMOVE,
                       uibase::Formatted<256>(TEXT_TEAM_REMOVE, pMember->szName).c_str(),
                       static_cast<int>(pMember->id));
    Close();
}
