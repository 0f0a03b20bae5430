#pragma once
// The XP skill bar (dialog 189): a strip at the bottom right of the screen
// with ten skill buttons. Its first two buttons double as the single special
// buttons of three modes: the hero's open booth (pull the stakes), the
// hero's action 118 and the hero's special region, where XP1 and XP2 are the
// region's two XP skills.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <string>

// The bar's state while the hero's booth is open.
constexpr int XPBAR_STATE_BOOTH = 2;
// The special flags, in the order the special button's tip tests them.
constexpr int XPBAR_FLAG_REGION = 0;
constexpr int XPBAR_FLAG_ACTION118 = 1;
constexpr int XPBAR_FLAG_LANDING = 2;

class CDlgXpSkillBar : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgXpSkillBar;
    static constexpr unsigned OWNER = 130;
    static constexpr int kSpecialFlags = 3;
    static constexpr int kSkills = 50;
    static constexpr int kButtons = 10;
    static constexpr int kNarrowWidth = 68;
    static constexpr int kWideWidth = 118;
    static constexpr int kHeight = 50;
    static constexpr int kBottomGap = 152;

    enum : unsigned {
        IDC_XP1 = 1186, // to IDC_XP1 + 9, "XP10"
        IDC_UP = 1277,
        IDC_DOWN = 1278,
    };

    CDlgXpSkillBar() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    int Show() override;

    // The booth flag: 2 while the bar serves the hero's open booth.
    void SetStallMode(bool b) { m_nState = b ? XPBAR_STATE_BOOTH : 0; }
    bool IsStallMode() const { return m_nState == XPBAR_STATE_BOOTH; }
    int GetState() const { return m_nState; }
    // nFlag 0 to 2; others are ignored (false).
    void SetSpecialFlag(int nFlag, bool b) {
        if (nFlag >= 0 && nFlag < kSpecialFlags)
            m_bSpecial[nFlag] = b;
    }
    bool IsSpecialFlag(int nFlag) const {
        return nFlag >= 0 && nFlag < kSpecialFlags && m_bSpecial[nFlag];
    }
    // The skill values the buttons post; out-of-range indexes are ignored.
    void SetSkill(int nIndex, int nValue);
    void SetFirstShown(int nIndex);

    // Whether the main interface must (re)enter booth mode while the hero's
    // booth is open: the bar is hidden, or shows action 118 outside it.
    bool WantsBoothMode() const;
    // Booth mode: 68 wide, or 118 with the action-118 picture on XP2.
    void ShowInBooth();
    // The special region's two skills (true), 118 wide; false ends the mode
    // and hides the bar.
    void ShowWide(bool bShow);
    // Action-118 mode on or off.
    void SetAction118Mode(bool bOn);
    // A press of button XPn (n from 0): its special handling, then the skill.
    void OnXpButton(int n);
    // What XP1 does besides posting its skill; also asked for when a booth
    // ends elsewhere (a closed stall).
    void RunXp1Special();

    // The skill picture shown on XP1 (0) or XP2 (1); empty for none.
    const std::string& GetSkillType(int nButton) const;

private:
    void OnHidden() override;

    // Hides the bar and shows it again at the bottom right, nWidth wide.
    void PlaceAt(int nWidth);
    void SetSkillType(int nButton, const char* pszType);
    void HideScrollButtons();
    int SkillAt(int nOffset) const;
    // The special handling of XP1 and XP2: true when it ends the press
    // (the special region's skills post no skill value).
    bool Xp1Special();
    bool Xp2Special();

    std::array<CMyYvButton, kButtons> m_btnXp;
    CMyYvButton m_btnUp;
    CMyYvButton m_btnDown;
    std::array<int, kSkills> m_nSkill{};
    int m_nFirstShown = 0;
    int m_nState = 0;
    bool m_bSpecial[kSpecialFlags] = {};
    std::string m_strSkillType[2];
};
