#pragma once
// The Phantling main window (dialog 379) as far as the command rows drive
// it: the two answers of its Phantling query (a place was accepted; the
// operation ends).
#include "ui/base/MyYvDialog.h"

class CDlgPhantlingMain : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 379;
    static constexpr unsigned OWNER = 363;

    CDlgPhantlingMain() : CMyYvDialog(IDD) {}

    // The first answer: the place the window asked for was accepted and the
    // window shows the new state.
    void OnPlaceAccepted() {
        m_bOperating = false;
        ++m_nPlacesAccepted;
        Refresh();
    }
    // The second answer: the pending operation ends.
    void ResetOperate() { m_bOperating = false; }
    void BeginOperate() { m_bOperating = true; }
    bool IsOperating() const { return m_bOperating; }
    int GetPlacesAccepted() const { return m_nPlacesAccepted; }

private:
    bool m_bOperating = false;
    int m_nPlacesAccepted = 0;
};
