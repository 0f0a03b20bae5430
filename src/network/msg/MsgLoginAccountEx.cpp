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
    SMsgLoginAccountEx rec{};
    if (!pszAccount || !ucPassword || !pszServer || !pszResWord ||
        ::strnlen(pszAccount, sizeof rec.szAccount) >= sizeof rec.szAccount ||
        ::strnlen(pszServer, sizeof rec.szServer) >= sizeof rec.szServer)
        return false;

    Init();
    rec.header.unMsgSize = sizeof rec;
    rec.header.unMsgType = NETMSG_LOGIN_ACCOUNT_EX;
    rec.dwValue = dwValue;
    VornStrCopy(rec.szAccount, pszAccount, sizeof rec.szAccount);
    std::memcpy(rec.ucPassword, ucPassword, sizeof rec.ucPassword);
    VornStrCopy(rec.szServer, pszServer, sizeof rec.szServer);
    VornStrCopy(rec.szResWord, pszResWord, sizeof rec.szResWord);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    explicit_bzero(&rec, sizeof rec);
    return true;
}
