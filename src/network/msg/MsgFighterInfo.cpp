/*
 * Builds and decodes fighter records whose repeated parts start at a fixed offset. Each count
 * method hands the record's own count field, the start offset and the entry size to
 * CountNetEntries. The two pair-carrying records share ReadPair, which turns an index into a byte
 * offset, while GetEntry copies out a whole entry.
 */
#include "network/msg/MsgFighterInfo.h"
#include "network/msg/MsgRecordRead.h"

namespace {

SFighterPair ReadPair(const CNetRecordReader& reader, std::size_t nStart, int i) {
    SFighterPair pair{0, 0};
    // A negative index skips the read and leaves the pair zero; cast to size_t it would become a
    // huge offset. Pair 2 of a list at 20 is read at 20 + 2 * 8 = 36.
    if (i >= 0)
        reader.Read(nStart + static_cast<std::size_t>(i) * sizeof pair, pair);
    return pair;
}

} // namespace

int CMsgFighterInfo::GetCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader, reader.Get<std::uint16_t>(4), FIGHTERINFO_ENTRIES,
                           sizeof(SFighterEntry));
}

bool CMsgFighterInfo::GetEntry(int i, SFighterEntry& out) const {
    const auto at = NetEntryAt(i, GetCount(), FIGHTERINFO_ENTRIES, sizeof out);
    if (!at || !GetReader().Read(*at, out))
        return false;
    // A name that fills all 32 bytes loses its last one, so the field can be used as a C string.
    out.szName[sizeof out.szName - 1] = '\0';
    return true;
}

bool CMsgBattleCard::Create(int nSubType, std::uint32_t idFighter, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgBattleCardRequest>(_MSG_BATTLECARD);
    rec.usSubType = static_cast<std::uint16_t>(nSubType);
    rec.idFighter = idFighter;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}

int CMsgBattleCard::GetCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader, reader.Get<std::uint32_t>(16), BATTLECARD_PAIRS,
                           sizeof(SFighterPair));
}

SFighterPair CMsgBattleCard::GetPair(int i) const {
    return ReadPair(GetReader(), BATTLECARD_PAIRS, i);
}

int CMsgBattleFighterUpdate::GetCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader, reader.Get<std::uint16_t>(4), FIGHTERUPDATE_ENTRIES,
                           FIGHTERUPDATE_ENTRY_SIZE);
}

int CMsgBattleFighterState::GetFighterType() const {
    return static_cast<int>(GetReader().Get<std::uint32_t>(8));
}

int CMsgBattleFighterState::GetCount() const {
    const CNetRecordReader reader = GetReader();
    // This count is 16 bits wide, unlike the 32-bit one CMsgBattleCard reads at the same offset.
    return CountNetEntries(reader, reader.Get<std::uint16_t>(16), FIGHTERSTATE_PAIRS,
                           sizeof(SFighterPair));
}

SFighterPair CMsgBattleFighterState::GetPair(int i) const {
    return ReadPair(GetReader(), FIGHTERSTATE_PAIRS, i);
}
