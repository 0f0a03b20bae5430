/*
 * Runs the leader's team panel by turning button presses into hero settings, posted commands or
 * team messages. The two check boxes hold no state of their own: Show copies the hero's values
 * into them at each draw, so the handlers change or request the value and leave the boxes alone.
 */
#include "ui/social/DlgTeamLeader.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgTeam.h"
#include "role/Hero.h"
#include "ui/base/SystemTextById.h"

namespace {
// A hero under this status may not invite.
constexpr DWORD HERO_STATUS_NO_INVITE = 0x200000;
constexpr std::uint32_t TEXT_TEAM_NO_INVITE = 251299;
constexpr std::uint32_t TEXT_AUTO_INVITE_ON = 250221;
constexpr std::uint32_t TEXT_AUTO_INVITE_OFF = 250222;
} // namespace

void CDlgTeamLeader::DoDataExchange() {
    DDX_Control(TEAMLEADER_IDC_INVITE, m_btnInvite);
    DDX_Control(TEAMLEADER_IDC_LEAVE, m_btnLeave);
    DDX_Control(TEAMLEADER_IDC_AUTO_INVITE, m_chkAutoInvite);
    DDX_Control(TEAMLEADER_IDC_FORBID, m_chkForbid);
}

void CDlgTeamLeader::MessageMap() {
    PushMsgMap(WM_COMMAND, TEAMLEADER_IDC_INVITE, [this] { OnInvite(); });
    PushMsgMap(WM_COMMAND, TEAMLEADER_IDC_LEAVE, [this] { OnLeave(); });
    PushMsgMap(WM_COMMAND, TEAMLEADER_IDC_AUTO_INVITE, [this] { OnAutoInvite(); });
    PushMsgMap(WM_COMMAND, TEAMLEADER_IDC_FORBID, [this] { OnForbidJoining(); });
}

int CDlgTeamLeader::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnInvite, m_btnLeave, m_chkAutoInvite, m_chkForbid);
    SetLockedButtons({&m_btnInvite, &m_btnLeave});
    return 1;
}

int CDlgTeamLeader::Show() {
    m_chkAutoInvite.SetChecked(g_objHero.IsTeamAutoAccept());
    // The team's closed mark is the inverse of its being open.
    m_chkForbid.SetChecked(g_objHero.GetTeamFlag() != 0);
    return CMyYvDialog::Show();
}

// The status is tested before anything is posted; a hero under it gets only the system text.
void CDlgTeamLeader::OnInvite() {
    if (g_objHero.TestStatus(HERO_STATUS_NO_INVITE, 0)) {
        ShowSystemTextById(TEXT_TEAM_NO_INVITE);
        return;
    }
    PostMainDlgCmd(UICMD_PICK_TEAM_KICK, 0);
}

// Takes effect on the hero at once, without a message to the server here, and the text shown names
// the new state.
void CDlgTeamLeader::OnAutoInvite() {
    const bool bOn = !g_objHero.IsTeamAutoAccept();
    g_objHero.SetTeamAutoAccept(bOn);
    ShowSystemTextById(bOn ? TEXT_AUTO_INVITE_ON : TEXT_AUTO_INVITE_OFF);
}

void CDlgTeamLeader::OnForbidJoining() {
    // Open: close it to applications (8); closed: open it (9). The server's
    // answer moves the mark.
    SendHeroTeamAction(g_objHero.GetTeamFlag() == 0 ? TEAMACT_FLAG_ON : TEAMACT_FLAG_OFF);
}
