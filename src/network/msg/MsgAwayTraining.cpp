#include "network/msg/MsgAwayTraining.h"

#include <algorithm>

bool CMsgAwayTraining::Create(int nAction) {
    auto rec = NewRecord<SMsgAwayTraining>(_MSG_AWAYTRAINING);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    return PutRecord(rec);
}

int CMsgAwayTrainingList::GetValueCount() const {
    const CNetRecordReader rec = GetReader();
    if (rec.Size() <= AWAYLIST_VALUES)
        return 0;
    const auto nFit = static_cast<int>((rec.Size() - AWAYLIST_VALUES) / sizeof(std::uint32_t));
    return std::min<int>(rec.Get<std::uint8_t>(5), nFit);
}

std::uint32_t CMsgAwayTrainingList::GetValue(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetValueCount())
        return 0;
    return GetReader().Get<std::uint32_t>(AWAYLIST_VALUES +
                                          static_cast<std::size_t>(nIndex) * sizeof(std::uint32_t));
}

int CMsgAwayTrainingGain::GetEntryCount() const {
    const CNetRecordReader rec = GetReader();
    if (rec.Size() <= AWAYGAIN_ENTRIES)
        return 0;
    const auto nFit = static_cast<int>((rec.Size() - AWAYGAIN_ENTRIES) / AWAYGAIN_ENTRY_SIZE);
    return std::min<int>(rec.Get<std::uint16_t>(24), nFit);
}

bool CMsgAwayTrainingGain::GetEntry(int nIndex, std::uint32_t& idPhantling,
                                    std::uint64_t& u64Exp) const {
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return false;
    const std::size_t at =
        AWAYGAIN_ENTRIES + static_cast<std::size_t>(nIndex) * AWAYGAIN_ENTRY_SIZE;
    return GetReader().Read(at, idPhantling) && GetReader().Read(at + 8, u64Exp);
}
