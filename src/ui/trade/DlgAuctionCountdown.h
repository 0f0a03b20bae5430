#pragma once
// The new auction's countdown window (dialog 540): it runs down a bid's last
// seconds.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgAuctionCountdown : public CMainWindow<540, 130> {
public:
    // 0: the window's own length.
    static constexpr int COUNTDOWN_DEFAULT = 0;

    // Starts running down nSeconds from the current tick.
    void Start(int nSeconds = COUNTDOWN_DEFAULT);
    // Stops and forgets the run.
    void Reset();
    bool IsRunning() const { return m_bRunning; }
    int GetSeconds() const { return m_nSeconds; }
    std::uint32_t GetStartTime() const { return m_tStart; }

private:
    bool m_bRunning = false;
    int m_nSeconds = COUNTDOWN_DEFAULT;
    std::uint32_t m_tStart = 0;
};
