#include "network/msg/MsgTrade.h"

bool CMsgTrade::Create(std::uint32_t dwValue, int nAction) {
    auto rec = NewRecord<SMsgTrade>(_MSG_TRADE);
    rec.dwValue = dwValue;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    return PutRecord(rec);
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
