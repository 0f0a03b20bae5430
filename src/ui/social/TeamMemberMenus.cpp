/*
 * Runs a team member's menu from its table of rows: each row binds a button, maps its command to a
 * step and shows it. Open keeps the member's id, and the steps work from that id when pressed.
 * Steps that need the member's record look it up again, since the member may have left the team
 * meanwhile. Friend, whisper and view go out through the shared host callbacks, while the lead
 * change is sent as a team message and removal goes through the message box. Each step ends by
 * closing the menu.
 */
#include "ui/social/TeamMemberMenus.h"

#include "feature/ChatMsgList.h"
#include "feature/TeamData.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgTeam.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "world/AutoRun.h"

namespace {
constexpr std::uint32_t TEXT_VIEW_MEMBER = 250376;
constexpr int kMenuShow = 5;
constexpr int MSGBOX_TEAM_REMOVE = 200;
constexpr std::uint32_t TEXT_TEAM_REMOVE = 251000;
} // namespace

void CTeamMemberMenu::DoDataExchange() {
    for (std::size_t i = 0; i < m_nRows; ++i)
        DDX_Control(m_rows[i].nId, m_buttons[i]);
}

void CTeamMemberMenu::MessageMap() {
    // Stops at m_nRows because the rows beyond it hold a null step, which must not be called.
    for (std::size_t i = 0; i < m_nRows; ++i) {
        // The handler runs long after this loop, so it captures its own copy of the row.
        const SButton row = m_rows[i];
        PushMsgMap(WM_COMMAND, row.nId, [this, row] { (this->*row.pfnStep)(); });
    }
}

int CTeamMemberMenu::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (std::size_t i = 0; i < m_nRows; ++i)
        AddShown(m_buttons[i]);
    return 1;
}

// One host serves every menu, so a single SetHost reaches them all. Until then its callbacks are
// empty, which is why the steps test them before calling.
STeamMenuHost& CTeamMemberMenu::Host() {
    static STeamMenuHost host;
    return host;
}

void CTeamMemberMenu::SetHost(STeamMenuHost host) {
    Host() = std::move(host);
}

void CTeamMemberMenu::Open(std::uint32_t idMember) {
    m_idMember = idMember;
    ShowDialog(kMenuShow);
}

const CTeamMember* CTeamMemberMenu::Member() const {
    return g_objHero.GetTeamMember(m_idMember);
}

void CTeamMemberMenu::OnMakeFriend() {
    if (Host().fnAddFriend)
        Host().fnAddFriend(m_idMember);
    Close();
}

void CTeamMemberMenu::OnWhisper() {
    if (const CTeamMember* pMember = Member(); pMember != nullptr && Host().fnWhisper)
        Host().fnWhisper(pMember->szName);
    Close();
}

void CTeamMemberMenu::OnViewInfo() {
    if (const CTeamMember* pMember = Member()) {
        if (Host().fnViewInfo)
            Host().fnViewInfo(pMember->id);
        // This chat line depends only on the member being found, so it appears even when no view
        // callback is installed.
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(TEXT_VIEW_MEMBER),
                                 pMember->szName);
    }
    Close();
}

// Uses the kept id without looking the member up. The automatic walk is stopped whether or not the
// message could be built and sent.
void CTeamMemberMenu::OnMakeLeader() {
    CMsgTeam msg;
    if (msg.Create(m_idMember, TEAMACT_NEW_LEADER))
        msg.Send();
    // The old leader's walk ends with the lead.
    CAutoRun* pRun = g_objHero.GetAutoRun();
    if (pRun != nullptr && pRun->IsRunning()) {
        pRun->Stop();
        if (IUiMainDlg* pMain = UiMainDlg()) {
            pMain->RemoveScreenEffect("autoseek");
            pMain->RemoveScreenEffect("arrivetermini");
        }
    }
    Close();
}

// Only asks. The box receives the member's id as its parameter, so the answer does not depend on
// this menu, which closes at once.
void CTeamMemberMenu::OnRemove() {
    const CTeamMember* pMember = Member();
    if (pMember != nullptr)
        ShowMainMsgBox(MSGBOX_TEAM_REMOVE,
                       uibase::Formatted<256>(TEXT_TEAM_REMOVE, pMember->szName).c_str(),
                       static_cast<int>(pMember->id));
    Close();
}
