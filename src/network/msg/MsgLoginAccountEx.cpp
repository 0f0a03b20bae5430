/*
 * Builds the login record around a password that arrives already enciphered, then clears the stack
 * copy at once and the message buffer on destruction.
 */
#include "network/msg/MsgLoginAccountEx.h"

#include "foundation/VornCommon.h"

#include <cstring>
#include <string.h>

CMsgLoginAccountEx::~CMsgLoginAccountEx() {
    explicit_bzero(m_bufMsg, sizeof m_bufMsg);
}

bool CMsgLoginAccountEx::Create(std::uint32_t dwValue, const char* pszAccount,
                                const unsigned char ucPassword[PASSWORD_SIZE],
                                const char* pszServer, const char* pszResWord) {
    auto rec = NewRecord<SMsgLoginAccountEx>(NETMSG_LOGIN_ACCOUNT_EX);
    // The res.dat word is tested for null only, because an overlong one is shortened instead of
    // refused.
    if (!pszAccount || !ucPassword || !pszServer || !pszResWord ||
        ::strnlen(pszAccount, sizeof rec.szAccount) >= sizeof rec.szAccount ||
        ::strnlen(pszServer, sizeof rec.szServer) >= sizeof rec.szServer)
        return false;

    rec.dwValue = dwValue;
    VornStrCopy(rec.szAccount, pszAccount, sizeof rec.szAccount);
    // Enciphered bytes may include zeros, so all 32 are copied as a block; the parameter is really
    // a pointer, and the caller must supply that many.
    std::memcpy(rec.ucPassword, ucPassword, sizeof rec.ucPassword);
    VornStrCopy(rec.szServer, pszServer, sizeof rec.szServer);
    VornStrCopy(rec.szResWord, pszResWord, sizeof rec.szResWord);
    PutRecord(rec);
    explicit_bzero(&rec, sizeof rec);
    return true;
}
