#pragma once
// Flower gifts between players: the hero keeps the flower state the flower
// windows show and plays the gift effects when a gift line arrives (the
// operations are the hero's: CHero::OnFlowerGift and its neighbours). These
// are the names and commands they use.
#include <cstdint>

constexpr const char* FLOWER_SOUND = "sound/flower2.wav";
constexpr const char* FLOWER_EFFECT_HERO = "flower2";
constexpr const char* FLOWER_EFFECT_NAME = "flower-red";
constexpr const char* FLOWER_EFFECT_RECEIVER = "flower-receiverr";
constexpr int FLOWER_KIND_AMOUNT = 4;
