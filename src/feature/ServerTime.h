#pragma once
// The server's date and time, kept with the local tick at which it arrived;
// every answer adds the whole seconds elapsed since then. One belongs to the
// hero for its whole life.
#include <cstdint>
#include <ctime>

class CServerTime {
public:
    CServerTime();
    ~CServerTime();
    CServerTime(const CServerTime&) = delete;
    CServerTime& operator=(const CServerTime&) = delete;

    // The server's report; the arrival tick is the clock's now.
    void Set(int nYear, int nMonth, int nDay, int nValue, int nHour, int nMinute, int nSecond);
    // Whether a time arrived since start.
    bool IsSet() const { return m_dwTick != 0; }

    // Every answer is 0 until a time arrived. The hour, minute and second
    // roll over from the stored fields; the date comes from the calendar
    // time, so passing midnight moves the day, month and year.
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDay() const;
    int GetMonth() const;
    int GetYear() const;
    // 1 Monday ... 7 Sunday.
    int GetWeekDay() const;
    // The further byte of the report, kept as it came.
    int GetValue() const { return m_ucValue; }

private:
    std::uint32_t Elapsed() const;
    bool CalendarNow(std::tm& out) const;

    std::uint16_t m_usYear = 0;
    std::uint8_t m_ucMonth = 0;
    std::uint8_t m_ucDay = 0;
    std::uint8_t m_ucValue = 0;
    std::uint8_t m_ucHour = 0;
    std::uint8_t m_ucMinute = 0;
    std::uint8_t m_ucSecond = 0;
    std::uint32_t m_dwTick = 0;
    std::time_t m_calendar = 0;
};
