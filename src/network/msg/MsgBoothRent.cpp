/*
 * Builds the rented booth request, splitting its 64-bit amount over two fields.
 */
#include "network/msg/MsgBoothRent.h"

bool CMsgBoothRent::Create(std::uint32_t idBusiness, int nAction, int nFlag,
                           std::uint64_t u64Amount) {
    auto rec = NewRecord<SMsgBoothRent>(_MSG_BOOTHRENT);
    rec.idBusiness = idBusiness;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.ucFlag = static_cast<std::uint8_t>(nFlag);
    // The cast keeps the low 32 bits: 4294967301 goes out as 5 and 1.
    rec.dwValue = static_cast<std::uint32_t>(u64Amount);
    rec.dwValue2 = static_cast<std::uint32_t>(u64Amount >> 32);
    return PutRecord(rec);
}
