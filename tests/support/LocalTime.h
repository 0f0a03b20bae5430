#pragma once
// A moment given as a date and a time of day in the local zone, as the
// game reads the dates it shows and the times the server sends.
#include <ctime>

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

} // namespace testsupport
