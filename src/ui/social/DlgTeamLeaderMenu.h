#pragma once
// The menu on a member's head while the hero leads (dialog 430): make
// leader, make friend, private chat, view info, remove from the team.
#include "ui/main/MainWindowIds.h"
#include "ui/social/TeamMemberMenus.h"

class CDlgTeamLeaderMenu : public CTeamMemberMenu {
public:
    static constexpr unsigned IDD = IDD_CDlgTeamLeaderMenu;
    static constexpr unsigned OWNER = 130;

    CDlgTeamLeaderMenu() : CTeamMemberMenu(IDD) {}

    YV_DIALOG_HOOKS();

    void OnMakeLeader();
    void OnRemove();

private:
    CMyYvButton m_btnLeader;
    CMyYvButton m_btnFriend;
    CMyYvButton m_btnWhisper;
    CMyYvButton m_btnView;
    CMyYvButton m_btnRemove;
};
