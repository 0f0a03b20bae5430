#pragma once
// The enciphered login request (type 1091): a value chosen by the login
// screen, the account, the password enciphered with the login key, the server
// name and the word of the client's "res.dat".
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgLoginAccountEx {
    SNetMsgHeader header;
    std::uint32_t dwValue;
    char szAccount[32];
    unsigned char ucPassword[32]; // enciphered
    char szServer[32];
    char szResWord[32];
};
#pragma pack(pop)
static_assert(sizeof(SMsgLoginAccountEx) == 136);
static_assert(offsetof(SMsgLoginAccountEx, dwValue) == 4);
static_assert(offsetof(SMsgLoginAccountEx, szAccount) == 8);
static_assert(offsetof(SMsgLoginAccountEx, ucPassword) == 40);
static_assert(offsetof(SMsgLoginAccountEx, szServer) == 72);
static_assert(offsetof(SMsgLoginAccountEx, szResWord) == 104);

class CMsgLoginAccountEx : public CNetMsg {
public:
    static constexpr int PASSWORD_SIZE = 32;

    CMsgLoginAccountEx() = default;
    ~CMsgLoginAccountEx() override;

    using CNetMsg::Create;
    // Builds the record from the 32 enciphered password bytes. Account and
    // server name must be below 32 bytes (a null or longer one is refused);
    // the res.dat word is cut to 31 bytes.
    bool Create(std::uint32_t dwValue, const char* pszAccount,
                const unsigned char ucPassword[PASSWORD_SIZE], const char* pszServer,
                const char* pszResWord);
};
