/*
 * Builds the auction requests and reads the answers by byte offset. A request is filled from a
 * fixed layout and passed to PutRecord. List readers first clamp the record's own count to what
 * its size holds, then turn an index into an offset, so an index outside that count answers false
 * and leaves the output untouched.
 */
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgRecordRead.h"

bool CMsgAuctionOpt::Create(int nAction, std::uint32_t idListing, std::uint32_t dwValue,
                            std::uint32_t dwValue2) {
    // The layout fills 24 bytes; the size passed makes the record 31 long.
    auto rec = NewRecord<SAuctionOptRequest>(_MSG_AUCTIONOPT, AUCTIONOPT_REQUEST_SIZE);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idListing = idListing;
    rec.dwValue = dwValue;
    rec.dwValue2 = dwValue2;
    return PutRecord(rec);
}

std::uint32_t CMsgAuctionOpt::GetValue(int nIndex) const {
    return nIndex == 0 || nIndex == 1 ? GetReader().Get<std::uint32_t>(16 + 4u * nIndex) : 0;
}

int CMsgAuction::GetCount() const {
    // A record of 300 bytes that claims 5 blocks yields 2, as (300 - 16) / 136 rounds down to 2.
    return CountNetEntries(GetReader(), GetReader().Get<std::int16_t>(12), AUCTION_FIXED,
                           AUCTION_BLOCK);
}

bool CMsgAuction::GetBlock(int nIndex, SAuctionBlock& out) const {
    // The base is 0 because the field offsets below already include the 16 fixed bytes: block 1
    // starts from 136, and its id lies at 136 + 16 = 152.
    const auto entry = NetEntryAt(nIndex, GetCount(), 0, AUCTION_BLOCK);
    if (!entry)
        return false;
    const CNetRecordReader reader = GetReader();
    const std::size_t at = *entry;
    out = SAuctionBlock{};
    out.id = reader.Get<std::uint32_t>(at + 16);
    out.dwValue = reader.Get<std::uint32_t>(at + 20);
    out.dwWord24 = reader.Get<std::uint32_t>(at + 24);
    out.dwWord28 = reader.Get<std::uint32_t>(at + 28);
    out.u64Price = reader.Get<std::uint64_t>(at + 40);
    out.u64Price2 = reader.Get<std::uint64_t>(at + 48);
    reader.ReadString(at + 56, AUCTION_NAME_SIZE, out.szName, sizeof out.szName);
    reader.ReadString(at + 88, AUCTION_NAME_SIZE, out.szName2, sizeof out.szName2);
    reader.ReadString(at + 120, AUCTION_NAME_SIZE, out.szBidder, sizeof out.szBidder);
    return true;
}

bool CMsgAuctionIncome::Create(int nAction) {
    auto rec = NewRecord<SAuctionIncomeRequest>(_MSG_AUCTIONINCOME, AUCTIONINCOME_REQUEST_SIZE);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    return PutRecord(rec);
}

bool CMsgNewAuction::Create(int nAction, std::uint32_t dwValue, std::uint32_t dwValue2,
                            std::uint32_t dwValue3) {
    auto rec = NewRecord<SNewAuctionRequest>(_MSG_NEWAUCTION, NEWAUCTION_REQUEST_SIZE);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.dwValue = dwValue;
    rec.dwValue2 = dwValue2;
    rec.dwValue3 = dwValue3;
    return PutRecord(rec);
}

void CMsgNewAuction::GetName(char* out, std::size_t outSize) const {
    // The first list entry keeps its name at this same offset, so which reading applies depends on
    // the kind of record received.
    GetReader().ReadString(56, AUCTION_NAME_SIZE, out, outSize);
}

int CMsgNewAuction::GetEntryCount() const {
    return CountNetEntries(GetReader(), GetCountByte(), NEWAUCTION_FIXED, NEWAUCTION_ENTRY);
}

bool CMsgNewAuction::GetEntry(int nIndex, SNewAuctionEntry& out) const {
    // As with the listing blocks, the offsets below count the 32 fixed bytes in: entry 1 starts
    // from 56, and its time lies at 56 + 32 = 88.
    const auto entry = NetEntryAt(nIndex, GetEntryCount(), 0, NEWAUCTION_ENTRY);
    if (!entry)
        return false;
    const CNetRecordReader reader = GetReader();
    const std::size_t at = *entry;
    out = SNewAuctionEntry{};
    out.dwTime = reader.Get<std::uint32_t>(at + 32);
    out.id = reader.Get<std::uint32_t>(at + 36);
    out.dwValue = reader.Get<std::uint32_t>(at + 40);
    out.ucFlag = reader.Get<std::uint8_t>(at + 44);
    out.u64Price = reader.Get<std::uint64_t>(at + 48);
    reader.ReadString(at + 56, AUCTION_NAME_SIZE, out.szName, sizeof out.szName);
    return true;
}

void CMsgBusinessInfo::GetText(char* out, std::size_t outSize) const {
    ReadNetListString(GetReader(), BUSINESSINFO_STRINGS, 0, out, outSize);
}

bool CMsgQueryOther::Create(int nKind, std::uint32_t id) {
    // No size is passed here, since this layout is already the whole 12-byte request.
    auto rec = NewRecord<SQueryOtherRequest>(_MSG_QUERYOTHER);
    rec.usKind = static_cast<std::uint16_t>(nKind);
    rec.id = id;
    return PutRecord(rec);
}
