/*
 * Builds the one-action request and reads the two list answers. Both readers first limit the
 * announced count to the entries present, then let the index helper turn an index into a byte
 * offset, so a bad index yields 0 or false.
 */
#include "network/msg/MsgAwayTraining.h"
#include "network/msg/MsgRecordRead.h"

bool CMsgAwayTraining::Create(int nAction) {
    auto rec = NewRecord<SMsgAwayTraining>(_MSG_AWAYTRAINING);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    return PutRecord(rec);
}

int CMsgAwayTrainingList::GetValueCount() const {
    const CNetRecordReader rec = GetReader();
    return CountNetEntries(rec, rec.Get<std::uint8_t>(5), AWAYLIST_VALUES, sizeof(std::uint32_t));
}

std::uint32_t CMsgAwayTrainingList::GetValue(int nIndex) const {
    const auto at = NetEntryAt(nIndex, GetValueCount(), AWAYLIST_VALUES, sizeof(std::uint32_t));
    return at ? GetReader().Get<std::uint32_t>(*at) : 0;
}

int CMsgAwayTrainingGain::GetEntryCount() const {
    const CNetRecordReader rec = GetReader();
    return CountNetEntries(rec, rec.Get<std::uint16_t>(24), AWAYGAIN_ENTRIES, AWAYGAIN_ENTRY_SIZE);
}

bool CMsgAwayTrainingGain::GetEntry(int nIndex, std::uint32_t& idPhantling,
                                    std::uint64_t& u64Exp) const {
    const auto at = NetEntryAt(nIndex, GetEntryCount(), AWAYGAIN_ENTRIES, AWAYGAIN_ENTRY_SIZE);
    // Entry 1 starts at 32 + 16 = 48, its experience at 56. Use the outputs only on true.
    return at && GetReader().Read(*at, idPhantling) && GetReader().Read(*at + 8, u64Exp);
}
