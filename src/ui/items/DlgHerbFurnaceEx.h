#pragma once
// The large herbal furnace with its upgrade (dialog 532) as far as the
// furnace answers reach it.
#include "ui/main/ItemWindow.h"

class CDlgHerbFurnaceEx : public CMainWindow<532, 130> {
public:
    // The upgrade's answer: its level and step.
    void Refresh(int nLevel, int nStep) {
        m_nLevel = nLevel;
        m_nStep = nStep;
        Refresh();
    }
    using CMainWindow::Refresh;
    int GetLevel() const { return m_nLevel; }
    int GetStep() const { return m_nStep; }
    void Update() { ++m_nUpdates; }
    unsigned GetUpdateCount() const { return m_nUpdates; }
    // The server answered the request the window made (1: granted).
    void Operate(int nState) { m_nState = nState; }
    int GetState() const { return m_nState; }

private:
    int m_nLevel = 0;
    int m_nStep = 0;
    unsigned m_nUpdates = 0;
    int m_nState = 0;
};
