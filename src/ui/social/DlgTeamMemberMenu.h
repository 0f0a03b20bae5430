#pragma once
// The menu on a member's head while the hero does not lead (dialog 431):
// make friend, private chat, view info.
#include "ui/main/MainWindowIds.h"
#include "ui/social/TeamMemberMenus.h"

class CDlgTeamMemberMenu : public CTeamMemberMenu {
public:
    static constexpr unsigned IDD = IDD_CDlgTeamMemberMenu;
    static constexpr unsigned OWNER = 130;

    CDlgTeamMemberMenu()
        : CTeamMemberMenu(IDD, {{TEAMMENU_IDC_FRIEND, &CTeamMemberMenu::OnMakeFriend},
                                {TEAMMENU_IDC_WHISPER, &CTeamMemberMenu::OnWhisper},
                                {TEAMMENU_IDC_VIEW, &CTeamMemberMenu::OnViewInfo}}) {}
};
