#pragma once
// The map notice record (type 2043, server to client): a notice kind about
// the hero's map. What a received one does is in handling/HandleMapState.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int MAPNOTIFY_SEEK_DESTINATION = 1;

#pragma pack(push, 1)
struct SMsgMapNotify {
    SNetMsgHeader head;
    std::uint16_t usKind;
};
#pragma pack(pop)
static_assert(sizeof(SMsgMapNotify) == 6);
static_assert(offsetof(SMsgMapNotify, usKind) == 4);

class CMsgMapNotify : public CNetMsg {
public:
    int GetKind() const { return GetReader().Get<std::uint16_t>(4); }
};
