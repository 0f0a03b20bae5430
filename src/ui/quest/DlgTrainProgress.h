#pragma once
// The training ground's progress window (dialog 543): its timer runs while
// the hero trains.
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
