#pragma once
// The name record (type 1015): short texts keyed by a sub-type and an id. The
// client uses it to ask the server for names it does not know yet; what a
// received one does is in handling/HandleName.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Sub-types the client asks with.
constexpr std::uint8_t NAMEACT_QUERY_HERO = 6;
// A player whose name the hero watches for came into view (the first and the
// second watched name).
constexpr std::uint8_t NAMEACT_QUERY_WATCH1 = 13;
constexpr std::uint8_t NAMEACT_QUERY_WATCH2 = 14;
constexpr std::uint8_t NAMEACT_QUERY_CARD = 30;
constexpr std::uint8_t NAMEACT_QUERY_PREFIX = 105;
// Sub-types the server sends.
constexpr std::uint8_t NAMEACT_LEGION = 3;
constexpr std::uint8_t NAMEACT_MATE = 6;
constexpr std::uint8_t NAMEACT_WATCH_NAME1 = 8;
constexpr std::uint8_t NAMEACT_MAP_EFFECT = 9;
constexpr std::uint8_t NAMEACT_ROLE_EFFECT = 10;
constexpr std::uint8_t NAMEACT_WATCH_NAME2 = 15;
constexpr std::uint8_t NAMEACT_SOUND = 20;
constexpr std::uint8_t NAMEACT_LEGION_STATE0 = 21;
constexpr std::uint8_t NAMEACT_LEGION_STATE1 = 22;
constexpr std::uint8_t NAMEACT_DEL_ROLE_EFFECT = 24;
constexpr std::uint8_t NAMEACT_PHANTLING = 29;
constexpr std::uint8_t NAMEACT_LEAVE_WORD = 31;
constexpr std::uint8_t NAMEACT_FRIEND_ANSWER = 104;
constexpr std::uint8_t NAMEACT_VIEW_MATE = 16;
constexpr std::uint8_t NAMEACT_COMPANION1 = 26;
constexpr std::uint8_t NAMEACT_COMPANION2 = 27;
constexpr std::uint8_t NAMEACT_COMPANION3 = 28;
constexpr std::uint8_t NAMEACT_PLAYER_CARD = 30;
constexpr std::uint8_t NAMEACT_CENTRE_EFFECT = 32;
constexpr std::uint8_t NAMEACT_FAMILY = 100;
constexpr std::uint8_t NAMEACT_PREFIX = 105;
// The string list starts after the sub-type.
constexpr std::size_t NAME_LIST_OFFSET = 13;

#pragma pack(push, 1)
struct SMsgNameHead {
    SNetMsgHeader head;
    std::uint32_t dwValue;
    std::uint32_t idTarget; // sub-type 105: a 16-bit key
    std::uint8_t ucAction;
};
#pragma pack(pop)
static_assert(sizeof(SMsgNameHead) == 13);
static_assert(offsetof(SMsgNameHead, dwValue) == 4);
static_assert(offsetof(SMsgNameHead, idTarget) == 8);
static_assert(offsetof(SMsgNameHead, ucAction) == 12);

class CMsgName : public CNetListMsgAt<NAME_LIST_OFFSET> {
public:
    using CNetMsg::Create;
    // A request of the sub-type for the id, with one text or none (null).
    // False for a text the string list cannot carry.
    bool Create(std::uint8_t ucAction, const char* pszText, std::uint32_t idTarget);

    // The received record's fields.
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(4); }
    std::uint32_t GetId() const { return GetReader().Get<std::uint32_t>(8); }
    // Sub-types 9 and 20: the cell in the id.
    int GetCellX() const { return GetReader().Get<std::uint16_t>(8); }
    int GetCellY() const { return GetReader().Get<std::uint16_t>(10); }
    int GetAction() const { return GetReader().Get<std::uint8_t>(12); }
};
