#pragma once
// The menu on a member's head while the hero leads (dialog 430): make
// leader, make friend, private chat, view info, remove from the team.
#include "ui/main/MainWindowIds.h"
#include "ui/social/TeamMemberMenus.h"

class CDlgTeamLeaderMenu : public CTeamMemberMenu {
public:
    static constexpr unsigned IDD = IDD_CDlgTeamLeaderMenu;
    static constexpr unsigned OWNER = 130;

    CDlgTeamLeaderMenu()
        : CTeamMemberMenu(IDD, {{TEAMMENU_IDC_MAKE_LEADER, &CTeamMemberMenu::OnMakeLeader},
                                {TEAMMENU_IDC_FRIEND, &CTeamMemberMenu::OnMakeFriend},
                                {TEAMMENU_IDC_WHISPER, &CTeamMemberMenu::OnWhisper},
                                {TEAMMENU_IDC_VIEW, &CTeamMemberMenu::OnViewInfo},
                                {TEAMMENU_IDC_REMOVE, &CTeamMemberMenu::OnRemove}}) {}
};
