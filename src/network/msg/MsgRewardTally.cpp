/*
 * Builds a battle tally and reads it back field by field. Both lists have fixed room in the
 * record, so the count bytes tell how many slots are in use. The getters read straight from the
 * received bytes and bound each index themselves.
 */
#include "network/msg/MsgRewardTally.h"

#include <algorithm>

bool CMsgRewardTally::Create(int nKind, int nShow, const std::uint64_t (&gains)[3],
                             const SRewardTallyReward* pRewards, int nRewards,
                             const SRewardTallyExtra* pExtras, int nExtras) {
    auto rec = NewRecord<SMsgRewardTally>(_MSG_REWARDTALLY);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.ucShow = static_cast<std::uint8_t>(nShow);
    for (int i = 0; i < 3; ++i)
        rec.u64Gain[i] = gains[i];
    // A null list counts as empty whatever its count says, and a negative count becomes 0, so the
    // copy loops below stay inside both arrays.
    const int nR = pRewards != nullptr ? std::clamp(nRewards, 0, REWARDTALLY_MAX_REWARDS) : 0;
    const int nE = pExtras != nullptr ? std::clamp(nExtras, 0, REWARDTALLY_MAX_EXTRAS) : 0;
    rec.ucRewards = static_cast<std::uint8_t>(nR);
    rec.ucExtras = static_cast<std::uint8_t>(nE);
    for (int i = 0; i < nR; ++i)
        rec.rewards[i] = pRewards[i];
    for (int i = 0; i < nE; ++i)
        rec.extras[i] = pExtras[i];
    return PutRecord(rec);
}

std::uint64_t CMsgRewardTally::GetGain(int nIndex) const {
    if (nIndex < 0 || nIndex > 2)
        return 0;
    // Gains are 8 bytes apart from offset 8, so index 2 reads at 24.
    return GetReader().Get<std::uint64_t>(offsetof(SMsgRewardTally, u64Gain) +
                                          static_cast<std::size_t>(nIndex) * 8);
}

int CMsgRewardTally::GetRewardCount() const {
    return std::min<int>(GetReader().Get<std::uint8_t>(offsetof(SMsgRewardTally, ucRewards)),
                         REWARDTALLY_MAX_REWARDS);
}

int CMsgRewardTally::GetExtraCount() const {
    return std::min<int>(GetReader().Get<std::uint8_t>(offsetof(SMsgRewardTally, ucExtras)),
                         REWARDTALLY_MAX_EXTRAS);
}

SRewardTallyReward CMsgRewardTally::GetReward(int nIndex) const {
    SRewardTallyReward r{};
    // The bound is the list's room, not the received count; callers stop at GetRewardCount. Reward
    // 3 starts at 36 + 3 * 8 = 60.
    if (nIndex >= 0 && nIndex < REWARDTALLY_MAX_REWARDS)
        GetReader().Read(offsetof(SMsgRewardTally, rewards) + static_cast<std::size_t>(nIndex) * 8,
                         r);
    return r;
}

SRewardTallyExtra CMsgRewardTally::GetExtra(int nIndex) const {
    SRewardTallyExtra e{};
    // An index outside the room leaves the entry all zero.
    if (nIndex >= 0 && nIndex < REWARDTALLY_MAX_EXTRAS)
        GetReader().Read(offsetof(SMsgRewardTally, extras) + static_cast<std::size_t>(nIndex) * 8,
                         e);
    return e;
}
