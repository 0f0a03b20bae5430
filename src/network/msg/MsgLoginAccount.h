#pragma once
// The plain login request (type 1060): account, password and server name as
// texts. It carries the password in the clear, so it is sent only to a peer
// set up for it ("ini/oem.ini" [AccountSetup] Type=1), its bytes are wiped with
// the object, and no log line ever shows them.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgLoginAccount {
    SNetMsgHeader header;
    char szAccount[64];
    char szPassword[64];
    char szServer[16];
};
#pragma pack(pop)
static_assert(sizeof(SMsgLoginAccount) == 148);
static_assert(offsetof(SMsgLoginAccount, szAccount) == 4);
static_assert(offsetof(SMsgLoginAccount, szPassword) == 68);
static_assert(offsetof(SMsgLoginAccount, szServer) == 132);

class CMsgLoginAccount : public CNetMsg {
public:
    CMsgLoginAccount() = default;
    ~CMsgLoginAccount() override;

    using CNetMsg::Create;
    // Builds the record. Each text must fit its field with its terminator
    // (account and password below 64 bytes, server name below 16); a null or
    // longer text is refused (false, nothing built). Bytes behind each text
    // are zero.
    bool Create(const char* pszAccount, const char* pszPassword, const char* pszServer);
};
