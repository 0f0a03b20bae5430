#pragma once
// The team panel while the hero leads a team (dialog 427): invite a player
// (a pick), leave, the auto-invite switch (the hero's own) and the switch
// that closes the team to applications.
#include "ui/main/MainWindowIds.h"
#include "ui/social/TeamPanel.h"

enum : unsigned {
    TEAMLEADER_IDC_INVITE = 1961,
    TEAMLEADER_IDC_LEAVE = 1959,
    TEAMLEADER_IDC_AUTO_INVITE = 3166,
    TEAMLEADER_IDC_FORBID = 3167,
};

class CDlgTeamLeader : public CTeamPanel {
public:
    static constexpr unsigned IDD = IDD_CDlgTeamLeader;
    static constexpr unsigned OWNER = 130;

    CDlgTeamLeader() : CTeamPanel(IDD) {}

    YV_DIALOG_HOOKS();
    int Show() override;

    void OnInvite();
    void OnLeave() { AskLeaveTeam(); }
    void OnAutoInvite();
    void OnForbidJoining();

private:
    CMyYvButton m_btnInvite;
    CMyYvButton m_btnLeave;
    CMyYvCheck m_chkAutoInvite;
    CMyYvCheck m_chkForbid;
};
