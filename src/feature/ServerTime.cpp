/*
 * Keeps a reported server time running by adding the local seconds since its arrival. Set stores
 * the fields twice, as single numbers for the clock getters and as one calendar value for the date
 * getters. Nothing is advanced in place: each getter works from the stored report and Elapsed.
 */
#include "feature/ServerTime.h"

#include "time/TimeSource.h"

CServerTime::CServerTime() = default;

CServerTime::~CServerTime() = default;

void CServerTime::Set(int nYear, int nMonth, int nDay, int nValue, int nHour, int nMinute,
                      int nSecond) {
    m_usYear = static_cast<std::uint16_t>(nYear);
    m_ucMonth = static_cast<std::uint8_t>(nMonth);
    m_ucDay = static_cast<std::uint8_t>(nDay);
    m_ucValue = static_cast<std::uint8_t>(nValue);
    m_ucHour = static_cast<std::uint8_t>(nHour);
    m_ucMinute = static_cast<std::uint8_t>(nMinute);
    m_ucSecond = static_cast<std::uint8_t>(nSecond);
    // Tick 0 means "no time yet"; a report arriving on it counts from 1.
    const std::uint32_t dwNow = timeGetTime();
    m_dwTick = dwNow != 0 ? dwNow : 1;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes year 124, month 2.
    tm.tm_year = m_usYear - 1900;
    tm.tm_mon = m_ucMonth - 1;
    tm.tm_mday = m_ucDay;
    tm.tm_hour = m_ucHour;
    tm.tm_min = m_ucMinute;
    tm.tm_sec = m_ucSecond;
    // Calendar arithmetic only: the server's fields are its own wall time,
    // so no local zone or daylight saving may move them.
    m_calendar = timegm(&tm);
}

std::uint32_t CServerTime::Elapsed() const {
    // Unsigned subtraction keeps counting across the tick's wrap.
    return (timeGetTime() - m_dwTick) / 1000;
}

int CServerTime::GetHour() const {
    if (!IsSet())
        return 0;
    const std::uint64_t e = Elapsed();
    // Seconds carry into minutes and minutes into hours: 23:59:50 plus 15 s gives 65 / 60 = 1,
    // then 60 / 60 = 1, then 24 % 24 = 0.
    return static_cast<int>((m_ucHour + (m_ucMinute + (m_ucSecond + e) / 60) / 60) % 24);
}

int CServerTime::GetMinute() const {
    if (!IsSet())
        return 0;
    const std::uint64_t e = Elapsed();
    return static_cast<int>((m_ucMinute + (m_ucSecond + e) / 60) % 60);
}

int CServerTime::GetSecond() const {
    if (!IsSet())
        return 0;
    return static_cast<int>((m_ucSecond + static_cast<std::uint64_t>(Elapsed())) % 60);
}

bool CServerTime::CalendarNow(std::tm& out) const {
    // timegm answers -1 on failure; the date getters then give 0 while the clock getters still
    // answer.
    if (!IsSet() || m_calendar == static_cast<std::time_t>(-1))
        return false;
    const std::time_t t = m_calendar + static_cast<std::time_t>(Elapsed());
    // gmtime_r undoes timegm without applying a zone, so the server's wall time comes back
    // unshifted.
    return gmtime_r(&t, &out) != nullptr;
}

int CServerTime::GetDay() const {
    std::tm tm{};
    return CalendarNow(tm) ? tm.tm_mday : 0;
}

int CServerTime::GetMonth() const {
    std::tm tm{};
    return CalendarNow(tm) ? tm.tm_mon + 1 : 0;
}

int CServerTime::GetYear() const {
    std::tm tm{};
    return CalendarNow(tm) ? tm.tm_year + 1900 : 0;
}

int CServerTime::GetWeekDay() const {
    std::tm tm{};
    if (!CalendarNow(tm))
        return 0;
    // std::tm numbers Sunday 0; the other days already match.
    return tm.tm_wday == 0 ? 7 : tm.tm_wday;
}
