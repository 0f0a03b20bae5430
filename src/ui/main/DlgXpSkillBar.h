#pragma once
// The XP skill bar (dialog 189) as far as the command rows drive it: the
// special mode of its action button, switched on and off by the hero.
#include "ui/base/MyYvDialog.h"

class CDlgXpSkillBar : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 189;
    static constexpr unsigned OWNER = 130;

    CDlgXpSkillBar() : CMyYvDialog(IDD) {}

    void SetActionMode(int nMode) { m_nActionMode = nMode; }
    int GetActionMode() const { return m_nActionMode; }

private:
    int m_nActionMode = 0;
};
