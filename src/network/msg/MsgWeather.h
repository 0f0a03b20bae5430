#pragma once
// The weather record (type 1016): the server sets the weather kinds of the
// player's map. Received only; its handling makes the world scene's weather
// mask equal to the received mask (handling/HandleWeather.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgWeather {
    SNetMsgHeader head;
    std::int32_t nWeather; // mask of weather kinds
};
#pragma pack(pop)
static_assert(sizeof(SMsgWeather) == 8);
static_assert(offsetof(SMsgWeather, nWeather) == 4);

class CMsgWeather : public CNetMsg {
public:
    // The received mask.
    std::int32_t GetWeather() const { return Get<std::int32_t>(offsetof(SMsgWeather, nWeather)); }
};
