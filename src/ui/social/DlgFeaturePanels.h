#pragma once
// Small panels of the later features as far as the command rows drive them:
// the combat-power bar's rise and fall effects, the rank query's result
// value, and the contact request's open state.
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

class CDlgRankQuery : public CMainWindow<523, 130> {
public:
    void Refresh(int nValue) {
        m_nValue = nValue;
        Refresh();
    }
    using CMainWindow::Refresh;
    int GetValue() const { return m_nValue; }

private:
    int m_nValue = 0;
};

class CDlgContactRequest : public CMainWindow<530, 130> {
public:
    void Open(bool bFlag) { m_bFlag = bFlag; }
    bool GetOpenFlag() const { return m_bFlag; }

private:
    bool m_bFlag = false;
};
