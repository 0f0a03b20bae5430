#pragma once
// The map-member record (type 1171): asks the server about the roles of the
// current map for the zoom map, and the game master's copy requests; the
// server answers with pages of marks (handling/HandleMapMembers.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Actions: 0 poll, 1 click (and the add-copy request), 2 chosen cell, 3 open
// (and the delete-copy request).
constexpr std::uint8_t MAPMEMBERS_ACTION_CLICK = 1;
constexpr std::uint8_t MAPMEMBERS_ACTION_OPEN = 3;

#pragma pack(push, 1)
struct SMsgMapMembers {
    SNetMsgHeader head;
    std::uint32_t dwReserved; // 0
    std::uint16_t usX;
    std::uint16_t usY;
    std::uint8_t ucAction;
    std::uint8_t ucPad[3];
    std::uint32_t dwValue;
    std::uint8_t ucTail[16];
};
#pragma pack(pop)
static_assert(sizeof(SMsgMapMembers) == 36);
static_assert(offsetof(SMsgMapMembers, usX) == 8);
static_assert(offsetof(SMsgMapMembers, usY) == 10);
static_assert(offsetof(SMsgMapMembers, ucAction) == 12);
static_assert(offsetof(SMsgMapMembers, dwValue) == 16);

// An answer: the head up to its entry count, then 12-byte entries.
#pragma pack(push, 1)
struct SMapMemberEntry {
    std::uint32_t id;
    std::uint8_t ucFlag;
    std::uint8_t ucPad;
    std::uint16_t usX;
    std::uint16_t usY;
    std::uint16_t usPad;
};
#pragma pack(pop)
static_assert(sizeof(SMapMemberEntry) == 12);
constexpr std::size_t MAPMEMBERS_COUNT_OFFSET = 20;
constexpr std::size_t MAPMEMBERS_ANSWER_HEAD = 24;

class CMsgMapMembers : public CNetMsg {
public:
    using CNetMsg::Create;
    // An action with a value (form 1).
    bool Create(std::uint8_t ucAction, std::uint32_t dwValue);
    // An action with a cell (form 2).
    bool Create(std::uint8_t ucAction, int x, int y);

    int GetAction() const {
        return GetReader().Get<std::uint8_t>(offsetof(SMsgMapMembers, ucAction));
    }
    std::uint32_t GetValue() const {
        return GetReader().Get<std::uint32_t>(offsetof(SMsgMapMembers, dwValue));
    }
    // The answer's entry count, at most the entries the record holds.
    int GetEntryCount() const;
    bool IsCountCut() const;
    bool GetEntry(int nIndex, SMapMemberEntry& out) const;
};
