#include "network/msg/MsgFightPower.h"

bool CMsgFightPower::Create(int nAction, std::uint32_t idItem, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgFightPower>(_MSG_FIGHTPOWER);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idItem = idItem;
    rec.dwValue = dwValue;
    return PutRecord(rec);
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
