#pragma once
// The XP skill bar (dialog 189) as far as the tip of its special button reads
// it: the bar's stall mode and its three special flags (the second is the
// mode the idle transformation turns on and off).
#include "ui/base/MyYvDialog.h"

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

private:
    bool m_bStallMode = false;
    bool m_bSpecial[kSpecialFlags] = {};
};
