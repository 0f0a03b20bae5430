#pragma once
// A moment given as a date and a time of day in the local zone, as the
// game reads the dates it shows and the times the server sends; and a fixed
// wall clock in UTC, so that dates and clock texts read the same on every
// machine.
#include "time/TimeSource.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace testsupport {

// The seconds since 1970 of year-month-day hour:minute:second, local time
// (the zone decides whether summer time applies).
inline std::time_t LocalTime(int nYear, int nMonth, int nDay, int nHour, int nMinute,
                             int nSecond = 0) {
    std::tm local{};
    local.tm_year = nYear - 1900;
    local.tm_mon = nMonth - 1;
    local.tm_mday = nDay;
    local.tm_hour = nHour;
    local.tm_min = nMinute;
    local.tm_sec = nSecond;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// For the object's life the zone is UTC and the wall clock stands at
// `seconds` (SetWallTime may move it); then the process's own zone and the
// real wall clock come back.
class UtcWallClock {
public:
    explicit UtcWallClock(std::time_t seconds) {
        if (const char* tz = std::getenv("TZ")) {
            m_bHadTz = true;
            m_oldTz = tz;
        }
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        plat::clock::SetWallTime(seconds);
    }
    ~UtcWallClock() {
        plat::clock::ClearWallTime();
        if (m_bHadTz)
            ::setenv("TZ", m_oldTz.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    UtcWallClock(const UtcWallClock&) = delete;
    UtcWallClock& operator=(const UtcWallClock&) = delete;

private:
    bool m_bHadTz = false;
    std::string m_oldTz;
};

} // namespace testsupport
