/*
 * Builds the request for a fighter's details and reads the type and the detail values from the
 * answer.
 */
#include "network/msg/MsgFighterDetail.h"

bool CMsgFighterDetail::Create(int nKind, std::uint32_t idFighter, std::uint32_t dwFighterType) {
    auto rec = NewRecord<SMsgFighterDetail>(_MSG_FIGHTERDETAIL);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.idFighter = idFighter;
    rec.dwFighterType = dwFighterType;
    return PutRecord(rec);
}

int CMsgFighterDetail::GetFighterType() const {
    return static_cast<int>(
        GetReader().Get<std::uint32_t>(offsetof(SMsgFighterDetail, dwFighterType)));
}

std::uint16_t CMsgFighterDetail::GetValue(int i) const {
    // Without this check, -1 would read offset 14, inside the fighter type. Valid indexes run from
    // offset 16 to 30, the record's last word.
    if (i < 0 || i >= FIGHTERDETAIL_VALUES)
        return 0;
    return GetReader().Get<std::uint16_t>(offsetof(SMsgFighterDetail, ausValue) +
                                          static_cast<std::size_t>(i) * sizeof(std::uint16_t));
}
