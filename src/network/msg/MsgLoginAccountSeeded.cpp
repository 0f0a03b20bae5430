/*
 * Builds the shorter login record from a password block enciphered by the caller, and clears both
 * the local record and the message buffer.
 */
#include "network/msg/MsgLoginAccountSeeded.h"

#include "foundation/VornCommon.h"

#include <cstring>
#include <string.h>

CMsgLoginAccountSeeded::~CMsgLoginAccountSeeded() {
    explicit_bzero(m_bufMsg, sizeof m_bufMsg);
}

bool CMsgLoginAccountSeeded::Create(const char* pszAccount,
                                    const unsigned char ucPassword[PASSWORD_SIZE],
                                    const char* pszServer) {
    auto rec = NewRecord<SMsgLoginAccountSeeded>(NETMSG_LOGIN_ACCOUNT_SEEDED);
    // Each text needs room for its terminator: a 15-byte account fits, a 16-byte one is refused.
    if (!pszAccount || !ucPassword || !pszServer ||
        ::strnlen(pszAccount, sizeof rec.szAccount) >= sizeof rec.szAccount ||
        ::strnlen(pszServer, sizeof rec.szServer) >= sizeof rec.szServer)
        return false;

    VornStrCopy(rec.szAccount, pszAccount, sizeof rec.szAccount);
    // The length comes from the record's field, since the array parameter carries none.
    std::memcpy(rec.ucPassword, ucPassword, sizeof rec.ucPassword);
    VornStrCopy(rec.szServer, pszServer, sizeof rec.szServer);
    PutRecord(rec);
    explicit_bzero(&rec, sizeof rec);
    return true;
}
