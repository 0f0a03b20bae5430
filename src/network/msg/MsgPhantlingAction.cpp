#include "network/msg/MsgPhantlingAction.h"

#include <cstring>

bool CMsgPhantlingAction::Create(std::uint32_t idPhantling, int nAction) {
    Init();
    SMsgPhantlingAction rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_PHANTLINGACTION;
    rec.idPhantling = idPhantling;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.ucResult = 1;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
