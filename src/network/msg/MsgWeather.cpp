/*
 * Reads the signed 32-bit weather mask behind the record's header.
 */
#include "network/msg/MsgWeather.h"

std::int32_t CMsgWeather::GetWeather() const {
    return GetReader().Get<std::int32_t>(offsetof(SMsgWeather, nWeather));
}
