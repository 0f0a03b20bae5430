/*
 * Lays out the fighter record byte by byte and reads it through typed getters. Each getter takes
 * its offset from the packed struct, so access follows the layout, while the asserts hold that
 * layout to the wire positions. The kind decides how much of a record is meaningful: without the
 * living kind it stops at 24 bytes, and life and look then read as 0.
 */
#pragma once
// The map-fighter record (type 1173, from the server): fighters on the map
// appear, change state and leave (handling/HandleMapFighter.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int MAPFIGHTER_ACT_APPEAR = 1;
constexpr int MAPFIGHTER_ACT_DISAPPEAR = 4;
// Kind 1 fighters carry their life and look as well.
constexpr std::uint32_t MAPFIGHTER_KIND_LIVING = 1;
constexpr int MAPFIGHTER_STATE_DOWN = 2;

#pragma pack(push, 1)
// Packing removes automatic padding, so the gaps are spelled out: ucPad brings idRole to offset 8
// and ucPad2 brings dwLife to 24. Dropping either one shifts the fields behind it and breaks the
// asserts.
struct SMsgMapFighter {
    SNetMsgHeader head;
    std::uint8_t ucAct;
    std::uint8_t ucPad[3];
    std::uint32_t idRole;
    std::uint32_t dwKind;
    std::uint16_t usPosX;
    std::uint16_t usPosY;
    std::uint8_t ucState;
    std::uint8_t ucPad2[3];
    std::uint32_t dwLife; // kind 1
    std::uint32_t dwLook; // kind 1
};
#pragma pack(pop)
static_assert(sizeof(SMsgMapFighter) == 32);
static_assert(offsetof(SMsgMapFighter, ucAct) == 4);
static_assert(offsetof(SMsgMapFighter, idRole) == 8);
static_assert(offsetof(SMsgMapFighter, dwKind) == 12);
static_assert(offsetof(SMsgMapFighter, usPosX) == 16);
static_assert(offsetof(SMsgMapFighter, usPosY) == 18);
static_assert(offsetof(SMsgMapFighter, ucState) == 20);
static_assert(offsetof(SMsgMapFighter, dwLife) == 24);
static_assert(offsetof(SMsgMapFighter, dwLook) == 28);
// Kind 0 fighters end before the life.
constexpr std::size_t MAPFIGHTER_FIXED = offsetof(SMsgMapFighter, dwLife);

// The 8-bit and 16-bit fields are read unsigned and then widened to int, so a position of 65535
// stays 65535 and does not become -1.
class CMsgMapFighter : public CNetMsg {
public:
    int GetAct() const { return Get<std::uint8_t>(offsetof(SMsgMapFighter, ucAct)); }
    std::uint32_t GetRoleId() const { return Get<std::uint32_t>(offsetof(SMsgMapFighter, idRole)); }
    std::uint32_t GetKind() const { return Get<std::uint32_t>(offsetof(SMsgMapFighter, dwKind)); }
    int GetPosX() const { return Get<std::uint16_t>(offsetof(SMsgMapFighter, usPosX)); }
    int GetPosY() const { return Get<std::uint16_t>(offsetof(SMsgMapFighter, usPosY)); }
    int GetState() const { return Get<std::uint8_t>(offsetof(SMsgMapFighter, ucState)); }
    // 0 when the record ends before them.
    std::uint32_t GetLife() const { return Get<std::uint32_t>(offsetof(SMsgMapFighter, dwLife)); }
    std::uint32_t GetLook() const { return Get<std::uint32_t>(offsetof(SMsgMapFighter, dwLook)); }
};
