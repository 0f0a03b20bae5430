#pragma once
// The account server's answer that names the game server's address and port
// (type 1055). Received only (handling/HandleLogin.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The text from offset 20: the game server's dotted address, or the refusal
// text of an unknown code. At most this many bytes of it are used.
constexpr std::size_t LOGINANSWER_TEXT_MAX = 255;

#pragma pack(push, 1)
struct SMsgLoginAnswer {
    SNetMsgHeader head;
    std::uint32_t idAccount; // 0: refused
    std::uint32_t dwData;    // accepted: the check value; refused: the refusal code
    std::uint32_t dwPort;    // the game server's port
    std::uint32_t dwReserved;
    // the text follows at 20
};
#pragma pack(pop)
static_assert(sizeof(SMsgLoginAnswer) == 20);
static_assert(offsetof(SMsgLoginAnswer, idAccount) == 4);
static_assert(offsetof(SMsgLoginAnswer, dwData) == 8);
static_assert(offsetof(SMsgLoginAnswer, dwPort) == 12);

class CMsgLoginAnswer : public CNetMsg {
public:
    std::uint32_t GetAccountId() const { return GetReader().Get<std::uint32_t>(4); }
    std::uint32_t GetData() const { return GetReader().Get<std::uint32_t>(8); }
    std::uint32_t GetPort() const { return GetReader().Get<std::uint32_t>(12); }
    // The text at 20 up to its terminator or the record's end, cut to fit
    // `size` (at most LOGINANSWER_TEXT_MAX bytes) and always terminated.
    void GetText(char* out, std::size_t size) const;
};
