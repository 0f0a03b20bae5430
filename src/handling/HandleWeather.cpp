/*
 * Clears the scene's weather with -1, every bit set, before adding the received mask.
 */
#include "handling/MessageHandlers.h"
#include "world/WorldScene.h"

void HandleWeather(const CMsgWeather& msg) {
    g_objWorldScene.DelWeather(-1);
    g_objWorldScene.AddWeather(msg.GetWeather());
}
