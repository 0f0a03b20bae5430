#pragma once
// The account answer and the connect request (type 1052). From the account
// server it carries the account id, a check value and, from offset 12, the
// game server's address or the refusal text; the client sends it in three
// forms: A to the account server (a number and a short text), B and C to the
// game server (the check value and the client version, B also the language,
// the adapter address and the res.dat number).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t CONNECT_VERSION_B = 100;
constexpr std::uint16_t CONNECT_VERSION_C = 172;
// Longest text of form A (bytes; the 16-byte field keeps its terminator).
constexpr std::size_t CONNECT_TEXT_MAX = 15;
// A form-A text of this many bytes or more is refused.
constexpr std::size_t CONNECT_TEXT_REFUSED = 32;
// The received text from offset 12 is used up to this many bytes.
constexpr std::size_t CONNECT_ANSWER_TEXT_MAX = 255;

#pragma pack(push, 1)
struct SMsgConnect {
    SNetMsgHeader head;
    std::uint32_t idAccount;
    std::uint32_t dwData; // the check value, or form A's number
    union {
        char szText[16]; // form A
        struct {
            std::uint16_t usVersion;
            char szLanguage[2];
            std::uint8_t ucAdapter[6];
            std::uint8_t ucZero[2];
            std::uint32_t dwResNumber;
        } b;
    };
};
#pragma pack(pop)
static_assert(sizeof(SMsgConnect) == 28);
static_assert(offsetof(SMsgConnect, idAccount) == 4);
static_assert(offsetof(SMsgConnect, dwData) == 8);
static_assert(offsetof(SMsgConnect, szText) == 12);
static_assert(offsetof(SMsgConnect, b.szLanguage) == 14);
static_assert(offsetof(SMsgConnect, b.ucAdapter) == 16);
static_assert(offsetof(SMsgConnect, b.dwResNumber) == 24);

// The fixed part of a received answer: the id and the check value.
constexpr std::size_t CONNECT_ANSWER_MIN = 12;

class CMsgConnect : public CNetMsg {
public:
    using CNetMsg::Create;
    // Form A: refused for a null text or one of 32 bytes or more; the text is
    // cut to 15 bytes (never inside a double-byte character) and terminated.
    bool Create(std::uint32_t idAccount, std::uint32_t dwData, const char* pszText);
    // Form B.
    bool Create(std::uint32_t idAccount, std::uint32_t dwCheck, std::uint16_t usVersion,
                const char szLanguage[2], const std::uint8_t ucAdapter[6],
                std::uint32_t dwResNumber);
    // Form C.
    bool Create(std::uint32_t idAccount, std::uint32_t dwCheck, std::uint16_t usVersion);

    // The received answer.
    std::uint32_t GetAccountId() const { return GetReader().Get<std::uint32_t>(4); }
    std::uint32_t GetCheck() const { return GetReader().Get<std::uint32_t>(8); }
    // The text from 12 up to its terminator or the record's end, bounded and
    // terminated.
    void GetText(char* out, std::size_t size) const;
};

// The key the send direction of the game-server stream is re-keyed with once
// the account server's answer is taken; both ends derive it the same way.
constexpr std::uint32_t ConnectRekeyValue(std::uint32_t idAccount, std::uint32_t dwCheck) {
    return (idAccount * 0x9E3779B1u) ^ dwCheck;
}
