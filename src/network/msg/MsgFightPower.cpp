#include "network/msg/MsgFightPower.h"

#include <cstring>

bool CMsgFightPower::Create(int nAction, std::uint32_t idItem, std::uint32_t dwValue) {
    Init();
    SMsgFightPower rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_FIGHTPOWER;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idItem = idItem;
    rec.dwValue = dwValue;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

int CMsgFightPower::GetAction() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgFightPower, ucAction));
}

std::uint32_t CMsgFightPower::GetItemId() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgFightPower, idItem));
}

std::uint32_t CMsgFightPower::GetValue() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgFightPower, dwValue));
}

std::uint8_t CMsgFightPower::GetExtInfo() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgFightPower, ucExtInfo));
}
