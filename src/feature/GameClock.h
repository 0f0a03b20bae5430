#pragma once
// The game's day and night clock as the server last sent it: four calendar
// bytes and, in milliseconds of the program clock, the clock base, nightfall
// and the end of the night.
// One belongs to the hero for its whole life; user-interface thread only.
#include <cstdint>

class CGameClock {
public:
    // The base is `dwNow` minus the elapsed seconds; nightfall and the night's
    // end follow from it.
    void Set(const std::uint8_t (&calendar)[4], std::uint16_t usToNight, std::uint16_t usToDawn,
             std::uint16_t usElapsed, std::uint32_t dwNow);
    // Before nightfall, or at or after the night's end (wrapping clock).
    bool IsDaytime(std::uint32_t dwNow) const;
    std::uint8_t GetCalendar(int n) const { return n >= 0 && n < 4 ? m_calendar[n] : 0; }
    std::uint32_t GetBase() const { return m_dwBase; }
    std::uint32_t GetNightStart() const { return m_dwNight; }
    std::uint32_t GetNightEnd() const { return m_dwDawn; }
    // The map light blends towards the clock's colour while this is set; a
    // new clock sets it, a steady day or night clears it.
    bool IsReblendDue() const { return m_bReblend != 0; }
    void SetReblend(bool b) { m_bReblend = b ? 1 : 0; }

    void SetReceived() { m_bReceived = 1; }
    bool IsReceived() const { return m_bReceived != 0; }
    void Reset() { *this = CGameClock(); }

private:
    std::uint8_t m_calendar[4] = {};
    std::uint32_t m_dwBase = 0;
    std::uint32_t m_dwNight = 0;
    std::uint32_t m_dwDawn = 0;
    std::uint8_t m_bReceived = 0;
    std::uint8_t m_bReblend = 0;
};
