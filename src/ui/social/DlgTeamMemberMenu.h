#pragma once
// The menu on a member's head while the hero does not lead (dialog 431):
// make friend, private chat, view info.
#include "ui/main/MainWindowIds.h"
#include "ui/social/TeamMemberMenus.h"

class CDlgTeamMemberMenu : public CTeamMemberMenu {
public:
    static constexpr unsigned IDD = IDD_CDlgTeamMemberMenu;
    static constexpr unsigned OWNER = 130;

    CDlgTeamMemberMenu() : CTeamMemberMenu(IDD) {}

    YV_DIALOG_HOOKS();

private:
    CMyYvButton m_btnFriend;
    CMyYvButton m_btnWhisper;
    CMyYvButton m_btnView;
};
