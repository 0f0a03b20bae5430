#pragma once
// The team panel while the hero has no team (dialog 426): create a team,
// apply to join one (a pick of its player), and the auto-team switch.
#include "ui/main/MainWindowIds.h"
#include "ui/social/TeamPanel.h"

enum : unsigned {
    TEAMCREATE_IDC_CREATE = 3162,
    TEAMCREATE_IDC_APPLY = 1960,
    TEAMCREATE_IDC_AUTO = 3163,
};

class CDlgTeamCreate : public CTeamPanel {
public:
    static constexpr unsigned IDD = IDD_CDlgTeamCreate;
    static constexpr unsigned OWNER = 130;

    CDlgTeamCreate() : CTeamPanel(IDD) {}

    YV_DIALOG_HOOKS();
    int Show() override;

    void OnCreate();
    void OnApply();
    void OnAutoTeam();

protected:
    bool LockWhileHidden() const override { return true; }

private:
    CMyYvButton m_btnCreate;
    CMyYvButton m_btnApply;
    CMyYvCheck m_chkAuto;
};
