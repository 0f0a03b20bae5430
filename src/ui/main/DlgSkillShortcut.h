#pragma once
// The skill shortcut bar (dialog 332), as far as the main dialog's rows
// drive it: its fly button (control 3884), which shows whether the hero may
// take off on the weapon, why not, and what the flight gives.
#include "ui/base/MyYvDialog.h"

#include <string>

constexpr unsigned DLG_SKILL_SHORTCUT = 332;

class CDlgSkillShortcut : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_SKILL_SHORTCUT;
    static constexpr unsigned OWNER = 130;

    CDlgSkillShortcut() : CMyYvDialog(DLG_SKILL_SHORTCUT) {}

    void ShowFlyButton(bool bShow) { m_bFlyShown = bShow; }
    bool IsFlyButtonShown() const { return m_bFlyShown; }
    void EnableFlyButton(bool bEnable) { m_bFlyEnabled = bEnable; }
    bool IsFlyButtonEnabled() const { return m_bFlyEnabled; }
    void SetFlyPicture(const char* pszName) { m_strFlyPicture = pszName ? pszName : ""; }
    const std::string& GetFlyPicture() const { return m_strFlyPicture; }
    void SetFlyTip(const char* pszTip) { m_strFlyTip = pszTip ? pszTip : ""; }
    const std::string& GetFlyTip() const { return m_strFlyTip; }

private:
    bool m_bFlyShown = false;
    bool m_bFlyEnabled = true;
    std::string m_strFlyPicture;
    std::string m_strFlyTip;
};
