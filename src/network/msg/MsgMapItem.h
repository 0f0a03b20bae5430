#pragma once
// The map-item record (type 1101): items and objects lying on the map appear,
// vanish and are picked up, terrain magic starts and ends, and map switches
// turn (handling/HandleMapItem.cpp); the client sends the pick-up (action 3).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

constexpr int MAPITEM_APPEAR = 1;
constexpr int MAPITEM_VANISH = 2;
constexpr int MAPITEM_PICKUP = 3;
constexpr int MAPITEM_TERRAIN_MAGIC = 10;
constexpr int MAPITEM_TERRAIN_MAGIC_END = 11;
constexpr int MAPITEM_TERRAIN_MAGIC_DEL = 12;
constexpr int MAPITEM_MAP_SWITCH = 13;
// Object kind 2 is shown as a role; any other is an item on the ground.
constexpr std::uint32_t MAPITEM_OBJ_ROLE = 2;
// The map item kind 256 travels as 64.
constexpr int MAPITEM_KIND_WIDE = 256;
constexpr int MAPITEM_KIND_WIRE = 64;

#pragma pack(push, 1)
struct SMsgMapItem {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t id;
    std::uint32_t dwObjKind;
    std::uint32_t dwCheck;
    std::uint16_t usPosX;
    std::uint16_t usPosY;
    std::uint8_t ucAction;
    std::uint8_t ucPad;
    std::uint16_t usKind; // map item kind; 256 travels as 64
    std::uint8_t ucPose;
    std::uint8_t ucPad2[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgMapItem) == 28);
static_assert(offsetof(SMsgMapItem, id) == 4);
static_assert(offsetof(SMsgMapItem, dwCheck) == 12);
static_assert(offsetof(SMsgMapItem, usPosX) == 16);
static_assert(offsetof(SMsgMapItem, usPosY) == 18);
static_assert(offsetof(SMsgMapItem, ucAction) == 20);
static_assert(offsetof(SMsgMapItem, usKind) == 22);

class CMsgMapItem : public CNetMsg {
public:
    using CNetMsg::Create;
    // False (nothing built) for an id of 0.
    bool Create(OBJID id, int nKind, int nPosX, int nPosY, int nAction);

    // The received record's fields.
    OBJID GetId() const { return Get<std::uint32_t>(offsetof(SMsgMapItem, id)); }
    std::uint32_t GetObjKind() const {
        return Get<std::uint32_t>(offsetof(SMsgMapItem, dwObjKind));
    }
    // The item type (the look of an object shown as a role).
    std::uint32_t GetItemType() const { return Get<std::uint32_t>(offsetof(SMsgMapItem, dwCheck)); }
    int GetPosX() const { return Get<std::uint16_t>(offsetof(SMsgMapItem, usPosX)); }
    int GetPosY() const { return Get<std::uint16_t>(offsetof(SMsgMapItem, usPosY)); }
    int GetAction() const { return Get<std::uint8_t>(offsetof(SMsgMapItem, ucAction)); }
    // The map item kind, 64 read as 256.
    int GetKind() const {
        const int nKind = Get<std::uint16_t>(offsetof(SMsgMapItem, usKind));
        return nKind == MAPITEM_KIND_WIRE ? MAPITEM_KIND_WIDE : nKind;
    }
    bool IsWorkingPose() const { return Get<std::uint8_t>(offsetof(SMsgMapItem, ucPose)) == 1; }
};
