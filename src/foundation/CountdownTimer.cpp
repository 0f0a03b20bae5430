#include "foundation/CountdownTimer.h"

#include "time/TimeSource.h"

void CCountdownTimer::Restart() {
    m_dwStartTick = timeGetTime();
}

bool CCountdownTimer::IsExpired() {
    if (!IsRunning())
        return false;
    // The tick wraps every 49.7 days: compare the elapsed time, not the end
    // tick, so a timer started just before the wrap does not expire at once.
    std::uint32_t dwElapsed = timeGetTime() - m_dwStartTick;
    std::uint32_t dwInterval = m_nInterval > 0 ? static_cast<std::uint32_t>(m_nInterval) : 0;
    return dwElapsed >= dwInterval;
}

bool CCountdownTimer::RestartIfExpired() {
    if (!IsExpired())
        return false;
    Restart();
    return true;
}

void CCountdownTimer::SetInterval(int nMilliSecs) {
    m_nInterval = nMilliSecs;
}

void CCountdownTimer::Start(int nMilliSecs) {
    SetInterval(nMilliSecs);
    Restart();
}

bool CCountdownTimer::StopIfExpired() {
    if (!IsRunning() || !IsExpired())
        return false;
    Stop();
    return true;
}

void CCountdownTimer::Stop() {
    m_nInterval = 0;
    m_dwStartTick = 0;
}

bool CCountdownTimer::IsRunning() {
    return m_dwStartTick != 0;
}
