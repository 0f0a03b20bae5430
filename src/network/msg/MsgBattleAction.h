#pragma once
// The records that describe a round's happenings to the battle's action
// intake: the battle action (type 1045), the action part (1042) and the
// action group (1061). They travel from the server only. Their handlers hand
// the body (the record from offset 4) to the battle, which clamps every
// count to what the body holds.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The fixed parts: entries follow at these offsets.
constexpr std::size_t BATTLEACTION_ENTRIES = 44;
// The battle text action (1044): its text parameter, then its string list.
constexpr std::size_t BATTLEACTIONTEXT_PARAM = 8;
constexpr std::size_t BATTLEACTIONTEXT_LIST = 12;
// A text of the list is at most this long.
constexpr std::size_t BATTLEACTIONTEXT_TEXT_SIZE = 256;
constexpr std::size_t BATTLEACTIONPART_ENTRIES = 52;
constexpr std::size_t BATTLEACTION_COUNT = 42; // uint16 entry count, both records
constexpr std::size_t BATTLEGROUP_COUNT = 22;  // uint16
constexpr std::size_t BATTLEGROUP_ENTRIES = 24;
constexpr std::size_t BATTLEGROUP_ENTRY_SIZE = 12;

// The record without its size and type, as the battle takes it.
class CMsgBattleBody : public CNetMsg {
public:
    const void* GetBody() const { return m_bufMsg + NETMSG_HEADER_SIZE; }
    std::size_t GetBodySize() const {
        return GetSize() > NETMSG_HEADER_SIZE ? GetSize() - NETMSG_HEADER_SIZE : 0;
    }
};

class CMsgBattleAction : public CMsgBattleBody {};
class CMsgBattleActionPart : public CMsgBattleBody {};

// A text among a round's actions: a text of the battle's table by its
// parameter, or the record's own first string.
class CMsgBattleActionText : public CNetMsg {
public:
    using CNetMsg::Create;
    // Builds the record (the server's side; a text of 256 bytes or more is
    // refused).
    bool Create(std::uint32_t dwParam, const char* pszText);
    std::uint32_t GetParam() const {
        return GetReader().Get<std::uint32_t>(BATTLEACTIONTEXT_PARAM);
    }
    // The first string of the list into `out`; empty when the list has none
    // or it does not fit the record.
    void GetText(char* out, std::size_t size) const;
};

class CMsgBattleEntryList : public CMsgBattleBody {
public:
    // The entry count, cut to the entries the record holds.
    int GetCount() const;
};
