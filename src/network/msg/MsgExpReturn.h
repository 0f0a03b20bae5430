/*
 * Gives requests and answers one packed layout. Create fills all of its named fields but the
 * reserved byte, while the getters read back the action and dwValue.
 */
#pragma once
// The experience-return record (type 2081, 16 bytes): the card list and the
// experience-return window's requests, and the server's answers.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int EXPRETURN_LIST = 1;
constexpr int EXPRETURN_TAKE = 2;

#pragma pack(push, 1)
struct SMsgExpReturn {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved;
    std::uint16_t usValue;
    std::uint32_t id;
    std::uint32_t dwValue;
};
#pragma pack(pop)
// These offsets also guard the getters below, which use the bare numbers 4 and 12: if a field
// moves, the build stops here, and the getters must change with the asserts.
static_assert(sizeof(SMsgExpReturn) == 16);
static_assert(offsetof(SMsgExpReturn, ucAction) == 4);
static_assert(offsetof(SMsgExpReturn, usValue) == 6);
static_assert(offsetof(SMsgExpReturn, id) == 8);
static_assert(offsetof(SMsgExpReturn, dwValue) == 12);

class CMsgExpReturn : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction, int nValue, std::uint32_t id, std::uint32_t dwValue);

    int GetAction() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(12); }
};
