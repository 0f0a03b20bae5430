/*
 * Fills a login record on the stack, hands it to the message buffer and wipes both places that
 * held the password.
 */
#include "network/msg/MsgLoginAccount.h"

#include "foundation/VornCommon.h"

#include <cstring>
#include <string.h>

CMsgLoginAccount::~CMsgLoginAccount() {
    explicit_bzero(m_bufMsg, sizeof m_bufMsg);
}

bool CMsgLoginAccount::Create(const char* pszAccount, const char* pszPassword,
                              const char* pszServer) {
    auto rec = NewRecord<SMsgLoginAccount>(NETMSG_LOGIN_ACCOUNT);
    // strnlen stops at the field size, so a text without a terminator is not read beyond it; a
    // 63-byte account passes, a 64-byte one is refused.
    if (!pszAccount || !pszPassword || !pszServer ||
        ::strnlen(pszAccount, sizeof rec.szAccount) >= sizeof rec.szAccount ||
        ::strnlen(pszPassword, sizeof rec.szPassword) >= sizeof rec.szPassword ||
        ::strnlen(pszServer, sizeof rec.szServer) >= sizeof rec.szServer)
        return false;

    VornStrCopy(rec.szAccount, pszAccount, sizeof rec.szAccount);
    VornStrCopy(rec.szPassword, pszPassword, sizeof rec.szPassword);
    VornStrCopy(rec.szServer, pszServer, sizeof rec.szServer);
    PutRecord(rec);
    // A plain memset on a local that is not read again could be optimised away; explicit_bzero is
    // not.
    explicit_bzero(&rec, sizeof rec);
    return true;
}
