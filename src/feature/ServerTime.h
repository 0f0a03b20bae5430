#pragma once
// The server's date and time, kept with the local tick at which it arrived.
// One belongs to the hero for its whole life.
#include <cstdint>

struct SServerDate {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    int nExtra = 0; // a further calendar byte
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
};

class CServerTime {
public:
    CServerTime();
    ~CServerTime();
    CServerTime(const CServerTime&) = delete;
    CServerTime& operator=(const CServerTime&) = delete;

    void Set(const SServerDate& date, std::uint32_t dwTick) {
        m_date = date;
        m_dwTick = dwTick;
        m_bSet = true;
    }
    const SServerDate& GetDate() const { return m_date; }
    std::uint32_t GetTick() const { return m_dwTick; }
    bool IsSet() const { return m_bSet; }

private:
    SServerDate m_date;
    std::uint32_t m_dwTick = 0;
    bool m_bSet = false;
};
