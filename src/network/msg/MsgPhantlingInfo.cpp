/*
 * Builds Phantling requests and reads received records back. Each request is filled in as a packed
 * struct and handed to PutRecord, whose result the caller gets. For the id and place lists, the
 * entry getters check their index against the clamped count, not the count as sent.
 */
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgRecordRead.h"

SMsgPhantlingInfo CMsgPhantlingInfo::Info() const {
    return ReadNetLayoutPrefix<SMsgPhantlingInfo>(GetReader());
}

void CMsgPhantlingInfo::GetName(int nIndex, char* out, std::size_t outSize) const {
    ReadNetListString(GetReader(), PHANTLINGINFO_STRINGS, nIndex, out, outSize);
}

bool CMsgPhantlingGrowth::Create(int nSubType, std::uint32_t id) {
    if (id == 0)
        return false;
    auto rec = NewRecord<SMsgPhantlingGrowth>(_MSG_PHANTLINGGROWTH);
    rec.usSubType = static_cast<std::uint16_t>(nSubType);
    rec.id = id;
    return PutRecord(rec);
}

// Ids of 4 bytes follow the 8-byte fixed part, so a 20-byte record that says 5 yields 3.
int CMsgPhantlingFlags::GetAmount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader,
                           reader.Get<std::uint16_t>(offsetof(SMsgPhantlingFlags, usAmount)),
                           sizeof(SMsgPhantlingFlags), 4);
}

std::uint32_t CMsgPhantlingFlags::GetId(int nIndex) const {
    const auto at = NetEntryAt(nIndex, GetAmount(), sizeof(SMsgPhantlingFlags), 4);
    // Id 2 lies at 8 + 2 * 4 = 16. An index past the amount gives 0, just like an id sent as 0.
    return at ? Get<std::uint32_t>(*at) : 0;
}

bool CMsgPhantlingRank::Create(int nKind, std::uint32_t idPhantling) {
    auto rec = NewRecord<SMsgPhantlingRank>(_MSG_PHANTLINGRANK);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.idPhantling = idPhantling;
    return PutRecord(rec);
}

int CMsgPhantlingRank::GetPlaceCount() const {
    const CNetRecordReader reader = GetReader();
    // The one-Phantling answer carries one place without a count.
    const int nSaid = GetKind() == PHANTLINGRANK_ONE
                          ? 1
                          : reader.Get<std::uint8_t>(offsetof(SMsgPhantlingRank, ucAmount));
    // The implied single place is clamped too, so a record that ends before its 8 bytes are
    // complete counts none.
    return CountNetEntries(reader, nSaid, offsetof(SMsgPhantlingRank, ucPlaces),
                           sizeof(SMsgPhantlingRankPlace));
}

bool CMsgPhantlingRank::GetPlace(int nIndex, SMsgPhantlingRankPlace& out) const {
    const auto at = NetEntryAt(nIndex, GetPlaceCount(), offsetof(SMsgPhantlingRank, ucPlaces),
                               sizeof(SMsgPhantlingRankPlace));
    // An index out of range skips the read and leaves out untouched.
    return at && GetReader().Read(*at, out);
}

bool CMsgPhantlingQuery::Create(int nSubType, std::uint32_t dwValue, std::uint32_t dwValue2) {
    auto rec = NewRecord<SMsgPhantlingQuery>(_MSG_PHANTLINGQUERY);
    rec.usSubType = static_cast<std::uint16_t>(nSubType);
    rec.dwValue = dwValue;
    rec.dwValue2 = dwValue2;
    return PutRecord(rec);
}
