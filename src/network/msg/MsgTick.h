#pragma once
// The server tick (type 1012): the server sends it now and then and the
// client returns the same record with its check values filled in.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgTick {
    SNetMsgHeader head;
    std::uint32_t dwServer;    // the server's own value, returned as it came
    std::uint32_t dwTimeCheck; // now mixed with the hero's id
    std::uint32_t dwFiller[4]; // random filler
    std::uint32_t dwNameCheck; // from the first bytes of the hero's name
};
#pragma pack(pop)
static_assert(sizeof(SMsgTick) == 32);
static_assert(offsetof(SMsgTick, dwTimeCheck) == 8);
static_assert(offsetof(SMsgTick, dwFiller) == 12);
static_assert(offsetof(SMsgTick, dwNameCheck) == 28);

class CMsgTick : public CNetMsg {
public:
    using CNetMsg::Create;
    // The answer: the received record with the three check fields filled.
    bool CreateAnswer(const CMsgTick& received, std::uint32_t dwTimeCheck,
                      const std::uint32_t dwFiller[4], std::uint32_t dwNameCheck);
    bool Send() override { return CNetMsg::Send(); }
};

// The check values of the answer.
std::uint32_t TickTimeCheck(std::uint32_t dwNow, std::uint32_t idHero);
// From the first four bytes of the name; a fixed value for a name shorter
// than four bytes.
std::uint32_t TickNameCheck(const char* pszName);
