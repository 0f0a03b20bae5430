#pragma once
// The game clock record (type 2063, from the server): day and night of the
// game world (sub-types 1-4) or the server's calendar time (sub-type 5).
// What a received one does is in handling/HandleClock.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int GAMECLOCK_SERVER_TIME = 5;

#pragma pack(push, 1)
struct SMsgGameClock {
    SNetMsgHeader head;
    std::uint16_t usType;
    std::uint8_t ucCalendar1; // sub-type 5: the year's low byte (a uint16 at 6)
    std::uint8_t ucYearHigh;
    std::uint8_t ucCalendar2; // sub-type 5: month
    std::uint8_t ucCalendar3; // day
    std::uint8_t ucCalendar4; // a further calendar byte
    std::uint8_t ucHour;      // sub-type 5
    std::uint16_t usToNight;  // sub-type 5: minute, second
    std::uint16_t usToDawn;
    std::uint16_t usElapsed;
};
#pragma pack(pop)
static_assert(sizeof(SMsgGameClock) == 18);
static_assert(offsetof(SMsgGameClock, ucCalendar2) == 8);
static_assert(offsetof(SMsgGameClock, ucHour) == 11);
static_assert(offsetof(SMsgGameClock, usToNight) == 12);
static_assert(offsetof(SMsgGameClock, usElapsed) == 16);

class CMsgGameClock : public CNetMsg {
public:
    using CNetMsg::Create;
    // The fixed part (the factory builds the class only for a record that
    // holds it all).
    SMsgGameClock GetClock() const { return ReadFields<SMsgGameClock>(); }
    int GetYear() const { return GetReader().Get<std::uint16_t>(6); }
    int GetMinute() const { return GetReader().Get<std::uint8_t>(12); }
    int GetSecond() const { return GetReader().Get<std::uint8_t>(13); }
};
