#include "ui/social/DlgTeamCreate.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgTeam.h"
#include "role/Hero.h"
#include "ui/base/SystemTextById.h"

namespace {
constexpr std::uint32_t TEXT_TEAM_TRAINING_MAP = 170065;
constexpr int TEAM_CREATE_AUTO_JOIN_ON = 17;
constexpr int TEAM_CREATE_AUTO_JOIN_OFF = 18;
} // namespace

void CDlgTeamCreate::DoDataExchange() {
    DDX_Control(TEAMCREATE_IDC_CREATE, m_btnCreate);
    DDX_Control(TEAMCREATE_IDC_APPLY, m_btnApply);
    DDX_Control(TEAMCREATE_IDC_AUTO, m_chkAuto);
}

void CDlgTeamCreate::MessageMap() {
    PushMsgMap(WM_COMMAND, TEAMCREATE_IDC_CREATE, [this] { OnCreate(); });
    PushMsgMap(WM_COMMAND, TEAMCREATE_IDC_APPLY, [this] { OnApply(); });
    PushMsgMap(WM_COMMAND, TEAMCREATE_IDC_AUTO, [this] { OnAutoTeam(); });
}

int CDlgTeamCreate::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnCreate, m_btnApply, m_chkAuto);
    SetLockedButtons({&m_btnCreate, &m_btnApply});
    return 1;
}

int CDlgTeamCreate::Show() {
    m_chkAuto.SetChecked(g_objHero.IsTeamAutoJoin());
    return CMyYvDialog::Show();
}

void CDlgTeamCreate::OnCreate() {
    if (g_objHero.IsInTrainingMap()) {
        ShowSystemTextById(TEXT_TEAM_TRAINING_MAP);
        return;
    }
    g_objHero.CreateTeam();
}

void CDlgTeamCreate::OnApply() {
    if (g_objHero.IsInTrainingMap()) {
        ShowSystemTextById(TEXT_TEAM_TRAINING_MAP);
        return;
    }
    PostMainDlgCmd(UICMD_PICK_TEAM_INVITE, 0);
}

void CDlgTeamCreate::OnAutoTeam() {
    // The server switches the flag; the box follows it every frame.
    SendHeroTeamAction(g_objHero.IsTeamAutoJoin() ? TEAM_CREATE_AUTO_JOIN_OFF
                                                  : TEAM_CREATE_AUTO_JOIN_ON);
}
