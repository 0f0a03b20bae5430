#include "network/msg/MsgMapMembers.h"

#include <cstring>

bool CMsgMapMembers::Create(std::uint8_t ucAction, std::uint32_t dwValue) {
    Init();
    SMsgMapMembers msg{};
    msg.head.unMsgSize = sizeof msg;
    msg.head.unMsgType = _MSG_MAPMEMBERS;
    msg.ucAction = ucAction;
    msg.dwValue = dwValue;
    std::memcpy(m_bufMsg, &msg, sizeof msg);
    return true;
}

bool CMsgMapMembers::Create(std::uint8_t ucAction, int x, int y) {
    Init();
    SMsgMapMembers msg{};
    msg.head.unMsgSize = sizeof msg;
    msg.head.unMsgType = _MSG_MAPMEMBERS;
    msg.usX = static_cast<std::uint16_t>(x);
    msg.usY = static_cast<std::uint16_t>(y);
    msg.ucAction = ucAction;
    std::memcpy(m_bufMsg, &msg, sizeof msg);
    return true;
}
