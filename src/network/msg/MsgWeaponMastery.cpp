/*
 * Builds the mastery request and reads the fields of a received record by their struct offsets.
 */
#include "network/msg/MsgWeaponMastery.h"

bool CMsgWeaponMastery::Create(int nKind, std::uint16_t usType, std::uint32_t dwExp,
                               std::uint32_t idItem) {
    auto rec = NewRecord<SMsgWeaponMastery>(_MSG_WEAPONMASTERY);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.usType = usType;
    rec.dwExp = dwExp;
    rec.dwItemOrLevel = idItem;
    return PutRecord(rec);
}

// The getters give 0 for a field outside the record; this check tells such a 0 from a real one.
bool CMsgWeaponMastery::HasFixedPart() const {
    return GetReader().Has(0, sizeof(SMsgWeaponMastery));
}

int CMsgWeaponMastery::GetKind() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgWeaponMastery, ucKind));
}

std::uint16_t CMsgWeaponMastery::GetMasteryType() const {
    return GetReader().Get<std::uint16_t>(offsetof(SMsgWeaponMastery, usType));
}

std::uint32_t CMsgWeaponMastery::GetExp() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgWeaponMastery, dwExp));
}

// Reads across dwExp and dwValue, the first being the low half: words 5 and 1 give 4294967301.
// GetExp and GetValue see the halves singly.
std::uint64_t CMsgWeaponMastery::GetExperience() const {
    return GetReader().Get<std::uint64_t>(offsetof(SMsgWeaponMastery, dwExp));
}

std::uint32_t CMsgWeaponMastery::GetValue() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgWeaponMastery, dwValue));
}

std::uint16_t CMsgWeaponMastery::GetLevel() const {
    return GetReader().Get<std::uint16_t>(offsetof(SMsgWeaponMastery, dwItemOrLevel));
}
