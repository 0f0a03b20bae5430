#include "network/msg/MsgTrade.h"

#include <cstring>

bool CMsgTrade::Create(std::uint32_t dwValue, int nAction) {
    Init();
    SMsgTrade rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_TRADE;
    rec.dwValue = dwValue;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

int CMsgTrade::GetAction() const {
    return GetReader().Get<std::uint16_t>(offsetof(SMsgTrade, usAction));
}

std::uint32_t CMsgTrade::GetValue() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgTrade, dwValue));
}

std::uint32_t CMsgTrade::GetValueHigh() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgTrade, dwValueHigh));
}
