#include "network/msg/MsgNpcInfo.h"

#include <cstring>

bool CMsgNpcInfo::Create(int x, int y, std::uint32_t dwLook) {
    Init();
    SMsgNpcInfoPlace rec{};
    rec.head.unMsgSize = sizeof(SMsgNpcInfoPlace);
    rec.head.unMsgType = _MSG_NPCINFO;
    rec.usCellX = static_cast<std::uint16_t>(x);
    rec.usCellY = static_cast<std::uint16_t>(y);
    rec.dwLook = dwLook;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
