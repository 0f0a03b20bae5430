#pragma once
// The short enciphered login request (type 1051): account, the password
// enciphered with the login key into two blocks, and the server name.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgLoginAccountSeeded {
    SNetMsgHeader header;
    char szAccount[16];
    unsigned char ucPassword[16]; // enciphered
    char szServer[16];
};
#pragma pack(pop)
static_assert(sizeof(SMsgLoginAccountSeeded) == 52);
static_assert(offsetof(SMsgLoginAccountSeeded, szAccount) == 4);
static_assert(offsetof(SMsgLoginAccountSeeded, ucPassword) == 20);
static_assert(offsetof(SMsgLoginAccountSeeded, szServer) == 36);

class CMsgLoginAccountSeeded : public CNetMsg {
public:
    static constexpr int PASSWORD_SIZE = 16;

    CMsgLoginAccountSeeded() = default;
    ~CMsgLoginAccountSeeded() override;

    using CNetMsg::Create;
    // Builds the record from the 16 enciphered password bytes. Account and
    // server name must be below 16 bytes; a null or longer one is refused.
    bool Create(const char* pszAccount, const unsigned char ucPassword[PASSWORD_SIZE],
                const char* pszServer);
};
