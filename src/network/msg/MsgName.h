#pragma once
// The name record (type 1015): short texts keyed by a sub-type and an id. The
// client uses it to ask the server for names it does not know yet.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Sub-types the client asks with.
constexpr std::uint8_t NAMEACT_QUERY_HERO = 6;
constexpr std::uint8_t NAMEACT_QUERY_CARD = 30;
constexpr std::uint8_t NAMEACT_QUERY_PREFIX = 105;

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

class CMsgName : public CNetMsg {
public:
    using CNetMsg::Create;
    // A request of the sub-type for the id, with one text or none (null).
    // False for a text the string list cannot carry.
    bool Create(std::uint8_t ucAction, const char* pszText, std::uint32_t idTarget);
};
