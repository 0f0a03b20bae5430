#pragma once
// The NPC event record (type 2031, both ways): the client tells the server of
// a talk to an NPC, an item placed on the map and the like; the server tells
// the client to remove a role or to start the hero's placement preview.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Events.
constexpr int NPCEVENT_DELETE = 2;
constexpr int NPCEVENT_DELETE2 = 3;
constexpr int NPCEVENT_PLACE_PREVIEW = 5; // received: start the placement preview
constexpr int NPCEVENT_PLACE = 9;         // sent: the placed item, its cell and direction

#pragma pack(push, 1)
struct SMsgNpc {
    SNetMsgHeader head;
    std::uint32_t id;     // NPC, object or item id
    std::uint32_t dwData; // the cell form: cell x at 8, cell y at 10
    std::uint16_t usEvent;
    std::uint16_t usValue;
};
#pragma pack(pop)
static_assert(sizeof(SMsgNpc) == 16);
static_assert(offsetof(SMsgNpc, id) == 4);
static_assert(offsetof(SMsgNpc, dwData) == 8);
static_assert(offsetof(SMsgNpc, usEvent) == 12);
static_assert(offsetof(SMsgNpc, usValue) == 14);

class CMsgNpc : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nEvent, std::uint32_t id, std::uint32_t dwData, int nValue);
    // The cell form: x and y as 16-bit values in place of the data.
    bool Create(int nEvent, std::uint32_t id, int x, int y, int nValue);

    // The received fields (0 for one outside the record).
    std::uint32_t GetId() const { return Get<std::uint32_t>(offsetof(SMsgNpc, id)); }
    std::uint32_t GetData() const { return Get<std::uint32_t>(offsetof(SMsgNpc, dwData)); }
    int GetEvent() const { return Get<std::uint16_t>(offsetof(SMsgNpc, usEvent)); }
    int GetValue() const { return Get<std::uint16_t>(offsetof(SMsgNpc, usValue)); }
};
