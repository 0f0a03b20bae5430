#pragma once
// The server's date and time, kept with the local tick at which it arrived.
// One belongs to the hero for its whole life.

class CServerTime {
public:
    CServerTime();
    ~CServerTime();
    CServerTime(const CServerTime&) = delete;
    CServerTime& operator=(const CServerTime&) = delete;
};
