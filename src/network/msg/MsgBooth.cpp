/*
 * Converts between booth arguments and the packed record, whose fixed part is read back in one
 * piece.
 */
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgRecordRead.h"

bool CMsgBooth::Create(int nAction, std::uint32_t idBooth, std::uint32_t idEntry, int nKind,
                       std::uint32_t dwPriceLow, std::uint32_t dwPriceHigh,
                       std::uint32_t dwBuyerOrHours, int nFlag, std::uint32_t dwKey) {
    auto rec = NewRecord<SMsgBooth>(_MSG_BOOTH);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idBooth = idBooth;
    rec.idEntry = idEntry;
    rec.dwKind = static_cast<std::uint32_t>(nKind);
    // Widened before the shift, or the high half would be lost: high 1 and low 5 give 4294967301.
    rec.u64Price = static_cast<std::uint64_t>(dwPriceHigh) << 32 | dwPriceLow;
    rec.dwBuyerOrHours = dwBuyerOrHours;
    rec.ucFlag = static_cast<std::uint8_t>(nFlag);
    rec.dwKey = dwKey;
    return PutRecord(rec);
}

SMsgBooth CMsgBooth::Info() const {
    return ReadNetLayoutPrefix<SMsgBooth>(GetReader());
}
