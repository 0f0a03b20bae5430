#include "network/msg/MsgTip.h"

#include <cstring>

bool CMsgTip::Create(int nValue) {
    Init();
    SMsgTip rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_TIP;
    rec.ucValue = static_cast<std::uint8_t>(nValue);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
