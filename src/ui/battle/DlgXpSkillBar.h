#pragma once
// The XP skill bar (dialog 189) as far as the tip of its special button reads
// it: the bar's stall mode and its three special flags (the second is the
// mode the idle transformation turns on and off).
#include "ui/base/MyYvDialog.h"

#include <string>
#include <vector>

class CDlgXpSkillBar : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 189;
    static constexpr unsigned OWNER = 130;
    static constexpr int kSpecialFlags = 3;

    CDlgXpSkillBar() : CMyYvDialog(IDD) {}

    void SetStallMode(bool b) { m_bStallMode = b; }
    bool IsStallMode() const { return m_bStallMode; }
    // nFlag 0 to 2; others are ignored (false).
    void SetSpecialFlag(int nFlag, bool b) {
        if (nFlag >= 0 && nFlag < kSpecialFlags)
            m_bSpecial[nFlag] = b;
    }
    bool IsSpecialFlag(int nFlag) const {
        return nFlag >= 0 && nFlag < kSpecialFlags && m_bSpecial[nFlag];
    }
    // The wide layout in the bottom right corner of the screen (118 x 50,
    // its two sub-windows hidden, the effects of both skill types running);
    // false leaves it and hides the bar.
    void ShowWide(bool bShow);
    bool IsWide() const { return m_bWide; }
    // The effects the wide layout started, in order.
    const std::vector<std::string>& GetWideEffects() const { return m_vecWideEffect; }
    // While the hero's booth is open: shown in the bottom right corner (118
    // wide with the booth effect in the wide layout, else 68), state 2.
    void ShowInBooth();
    int GetState() const { return m_nState; }

private:
    bool m_bStallMode = false;
    bool m_bSpecial[kSpecialFlags] = {};
    bool m_bWide = false;
    std::vector<std::string> m_vecWideEffect;
    int m_nState = 0;
};

// The XP skill bar's state while the hero's booth is open.
constexpr int XPBAR_STATE_BOOTH = 2;
