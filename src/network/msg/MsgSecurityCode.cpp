/*
 * Builds and reads the security code record. The shorter Create forms pass zeros for what they
 * lack to the five-argument one, which fills the record.
 */
#include "network/msg/MsgSecurityCode.h"

#include <cstring>

CMsgSecurityCode::~CMsgSecurityCode() {
    // Writing through volatile keeps the compiler from dropping stores to an object about to end.
    volatile char* p = m_bufMsg;
    for (std::size_t i = 0; i < sizeof(SMsgSecurityCode); ++i)
        p[i] = 0;
}

bool CMsgSecurityCode::Create(int nAction) {
    return Create(nAction, 0, 0, 0, 0);
}

bool CMsgSecurityCode::Create(int nAction, std::uint32_t dwCode) {
    return Create(nAction, dwCode, 0, 0, 0);
}

bool CMsgSecurityCode::Create(int nAction, std::uint8_t uc0, std::uint8_t uc1, std::uint8_t uc2) {
    return Create(nAction, 0, uc0, uc1, uc2);
}

bool CMsgSecurityCode::Create(int nAction, std::uint32_t dwCode, std::uint8_t uc0, std::uint8_t uc1,
                              std::uint8_t uc2) {
    auto rec = NewRecord<SMsgSecurityCode>(_MSG_SECURITYCODE);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.dwCode = dwCode;
    rec.ucPart[0] = uc0;
    rec.ucPart[1] = uc1;
    rec.ucPart[2] = uc2;
    PutRecord(rec);
    std::memset(&rec, 0, sizeof rec);
    return true;
}

// The getters give 0 for a missing field, so this check tells a short record from real zeros.
bool CMsgSecurityCode::HasFixedPart() const {
    return GetReader().Has(0, sizeof(SMsgSecurityCode));
}

std::uint32_t CMsgSecurityCode::GetParts() const {
    const CNetRecordReader r = GetReader();
    const std::size_t at = offsetof(SMsgSecurityCode, ucPart);
    // Bytes 1, 2, 3 give 0x030201; widening before the shifts keeps the arithmetic unsigned.
    return static_cast<std::uint32_t>(r.Get<std::uint8_t>(at)) |
           static_cast<std::uint32_t>(r.Get<std::uint8_t>(at + 1)) << 8 |
           static_cast<std::uint32_t>(r.Get<std::uint8_t>(at + 2)) << 16;
}
