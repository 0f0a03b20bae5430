#pragma once
// The map-item record (type 1101), as the client sends it: the hero picks up
// the item lying on a cell (action 3).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

constexpr int MAPITEM_PICKUP = 3;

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
};
