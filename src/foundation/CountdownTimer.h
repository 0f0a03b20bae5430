#pragma once
// Interval timer on the millisecond tick (timeGetTime), embedded in roles, the
// hero and windows to pace repeated actions. The operations call one another
// virtually, so a derived timer that replaces one changes the others.
#include <cstdint>

class CCountdownTimer {
public:
    CCountdownTimer() = default;
    virtual ~CCountdownTimer() = default;

    virtual void Restart();
    // Running and at least the interval has passed since the start tick.
    virtual bool IsExpired();
    virtual bool RestartIfExpired();
    virtual void SetInterval(int nMilliSecs);
    virtual void Start(int nMilliSecs);
    virtual bool StopIfExpired();
    virtual void Stop();
    // A start tick of 0 means stopped (also when the tick happened to be 0).
    virtual bool IsRunning();

private:
    std::int32_t m_nInterval = 0;
    std::uint32_t m_dwStartTick = 0;
};
