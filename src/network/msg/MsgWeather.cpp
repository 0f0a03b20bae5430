#include "network/msg/MsgWeather.h"

#include "world/WorldScene.h"

namespace {
const CNetMsgRegistrar<CMsgWeather> s_reg(_MSG_WEATHER, sizeof(SMsgWeather));
} // namespace

std::int32_t CMsgWeather::GetWeather() const {
    return GetReader().Get<std::int32_t>(offsetof(SMsgWeather, nWeather));
}

void CMsgWeather::Process(void*) {
    g_objWorldScene.DelWeather(-1);
    g_objWorldScene.AddWeather(GetWeather());
}
