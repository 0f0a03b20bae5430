#pragma once
// The training ground's windows as far as the ground's answers drive them:
// the progress window, whose timer runs while the hero trains, and the
// members window, which asks the server for a page of the ground's players.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgTrainProgress : public CMainWindow<543, 130> {
public:
    // The hero entered a spot: the value the ground answered with, and the
    // timer runs from now.
    void Start(std::uint32_t dwValue);
    void StopTimer() { m_bTimer = false; }
    bool IsTimerRunning() const { return m_bTimer; }
    std::uint32_t GetValue() const { return m_dwValue; }
    std::uint32_t GetStartTime() const { return m_tStart; }

private:
    bool m_bTimer = false;
    std::uint32_t m_dwValue = 0;
    std::uint32_t m_tStart = 0;
};

class CDlgTrainMembers : public CMainWindow<544, 130> {
public:
    // Asks the ground for the page; the answer refreshes the window.
    void QueryPage(int nPage);
    int GetPage() const { return m_nPage; }

private:
    int m_nPage = 0;
};
