#pragma once
// The account server's key seed (type 1059): the seed from which the login
// key of this connection is drawn. Received only; its handling makes the key
// and lets the login window send its request (handling/HandleLogin.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgLoginSeed {
    SNetMsgHeader head;
    std::uint32_t dwSeed;
};
#pragma pack(pop)
static_assert(sizeof(SMsgLoginSeed) == 8);
static_assert(offsetof(SMsgLoginSeed, dwSeed) == 4);

class CMsgLoginSeed : public CNetMsg {
public:
    std::uint32_t GetSeed() const { return GetReader().Get<std::uint32_t>(4); }
};
