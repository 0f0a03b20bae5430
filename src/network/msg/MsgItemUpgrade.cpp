#include "network/msg/MsgItemUpgrade.h"

#include <cstring>

bool CMsgItemUpgrade::Create(int nAction, std::uint32_t idItem, std::uint32_t idItem2) {
    Init();
    SMsgItemUpgrade rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_ITEMUPGRADE;
    rec.dwAction = static_cast<std::uint32_t>(nAction);
    rec.idItem = idItem;
    rec.idItem2 = idItem2;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
