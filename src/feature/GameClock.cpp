/*
 * Turns the second counts of a clock message into points on the millisecond program clock, and
 * tells day from night by the distance from the base.
 */
#include "feature/GameClock.h"

#include <algorithm>
#include <iterator>

void CGameClock::Set(const std::uint8_t (&calendar)[4], std::uint16_t usToNight,
                     std::uint16_t usToDawn, std::uint16_t usElapsed, std::uint32_t dwNow) {
    std::copy(std::begin(calendar), std::end(calendar), std::begin(m_calendar));
    // With dwNow 100000 and 30 seconds elapsed the base is 70000; a usToNight of 600 then puts
    // nightfall at 670000.
    m_dwBase = dwNow - static_cast<std::uint32_t>(usElapsed) * 1000u;
    m_dwNight = m_dwBase + static_cast<std::uint32_t>(usToNight) * 1000u;
    m_dwDawn = m_dwBase + static_cast<std::uint32_t>(usToDawn) * 1000u;
    m_bReblend = 1;
}

bool CGameClock::IsDaytime(std::uint32_t dwNow) const {
    // Measured from the base, so a wrap of the program clock changes nothing.
    const std::uint32_t dwSince = dwNow - m_dwBase;
    return dwSince < m_dwNight - m_dwBase || dwSince >= m_dwDawn - m_dwBase;
}
