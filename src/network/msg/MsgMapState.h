#pragma once
// The map state record (type 1110, server to client): the document, map id
// and a third value of the hero's map. What a received one does is in
// handling/HandleMapState.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgMapState {
    SNetMsgHeader head;
    std::uint32_t idDoc;
    std::uint32_t idMap;
    std::uint32_t dwValue;
};
#pragma pack(pop)
static_assert(sizeof(SMsgMapState) == 16);
static_assert(offsetof(SMsgMapState, idDoc) == 4);
static_assert(offsetof(SMsgMapState, idMap) == 8);
static_assert(offsetof(SMsgMapState, dwValue) == 12);

class CMsgMapState : public CNetMsg {
public:
    std::uint32_t GetDocId() const { return GetReader().Get<std::uint32_t>(4); }
    std::uint32_t GetMapId() const { return GetReader().Get<std::uint32_t>(8); }
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(12); }
};
