#pragma once
// The team panel while the hero is a member but not the leader (dialog
// 428): leave the team, close the panel.
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/TeamPanel.h"

enum : unsigned {
    TEAMMEMBER_IDC_LEAVE = 1959,
    TEAMMEMBER_IDC_CLOSE = 1692,
};

class CDlgTeamMember : public CTeamPanel {
public:
    static constexpr unsigned IDD = IDD_CDlgTeamMember;
    static constexpr unsigned OWNER = 130;

    CDlgTeamMember() : CTeamPanel(IDD) {}

    YV_DIALOG_HOOKS();

private:
    CMyYvButton m_btnLeave;
    uibase::CWindowFrame m_frame;
};
