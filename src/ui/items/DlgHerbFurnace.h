#pragma once
// The two herbal furnace windows as far as the furnace answers reach them:
// the small furnace (535) and the large one with its upgrade (532). The
// server's lines are the hero's furnace texts; each update re-reads them.
#include "ui/main/ItemWindow.h"

class CDlgHerbFurnace : public CMainWindow<535, 130> {
public:
    // The furnace lines changed.
    void Update() { ++m_nUpdates; }
    unsigned GetUpdateCount() const { return m_nUpdates; }

private:
    unsigned m_nUpdates = 0;
};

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
