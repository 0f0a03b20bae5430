#include "network/msg/MsgWeather.h"

#include "world/WorldScene.h"

std::int32_t CMsgWeather::GetWeather() const {
    return GetReader().Get<std::int32_t>(offsetof(SMsgWeather, nWeather));
}

void CMsgWeather::Process(void*) {
    g_objWorldScene.DelWeather(-1);
    g_objWorldScene.AddWeather(GetWeather());
}

NETMSG_REGISTER(CMsgWeather, _MSG_WEATHER, sizeof(SMsgWeather))
