#pragma once
// The combat-power bar (dialog 502) as far as the command rows drive it: the
// rise and fall effects of the hero's combat power.
#include "ui/main/ItemWindow.h"

class CDlgBattlePowerBar : public CMainWindow<502, 130> {
public:
    // The rise or fall effect the hero's combat power change calls for.
    void PlayEffect(int nKind) {
        m_nEffect = nKind;
        ++m_nEffects;
    }
    int GetEffect() const { return m_nEffect; }
    unsigned GetEffectCount() const { return m_nEffects; }

private:
    int m_nEffect = 0;
    unsigned m_nEffects = 0;
};
