#include "ui/trade/DlgAuctionCountdown.h"

#include "time/TimeSource.h"

void CDlgAuctionCountdown::Start(int nSeconds) {
    m_bRunning = true;
    m_nSeconds = nSeconds;
    m_tStart = timeGetTime();
}

void CDlgAuctionCountdown::Reset() {
    m_bRunning = false;
    m_nSeconds = COUNTDOWN_DEFAULT;
    m_tStart = 0;
}
