#pragma once
// The reward tally (type 1043, server to client): what the hero gained in the
// battle that just ended, for the battle result window.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int REWARDTALLY_MAX_REWARDS = 20;
constexpr int REWARDTALLY_MAX_EXTRAS = 10;

#pragma pack(push, 1)
struct SRewardTallyReward {
    std::uint32_t dwValue;
    std::uint8_t ucKind; // 0 an item, 1 units (value / 100, value % 100 times)
    std::uint8_t ucReserved[3];
};
struct SRewardTallyExtra {
    std::uint32_t id;
    std::uint16_t usValue;
    std::uint8_t ucReserved[2];
};
struct SMsgRewardTally {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucPad[3];
    std::uint64_t u64Gain[3];
    std::uint8_t ucRewards;
    std::uint8_t ucExtras;
    std::uint8_t ucShow; // 1: the result window shows the record now
    std::uint8_t ucPad2;
    SRewardTallyReward rewards[REWARDTALLY_MAX_REWARDS];
    SRewardTallyExtra extras[REWARDTALLY_MAX_EXTRAS];
};
#pragma pack(pop)
static_assert(sizeof(SMsgRewardTally) == 276);
static_assert(offsetof(SMsgRewardTally, ucKind) == 4);
static_assert(offsetof(SMsgRewardTally, u64Gain) == 8);
static_assert(offsetof(SMsgRewardTally, ucRewards) == 32);
static_assert(offsetof(SMsgRewardTally, ucExtras) == 33);
static_assert(offsetof(SMsgRewardTally, ucShow) == 34);
static_assert(offsetof(SMsgRewardTally, rewards) == 36);
static_assert(offsetof(SMsgRewardTally, extras) == 196);

class CMsgRewardTally : public CNetMsg {
public:
    using CNetMsg::Create;
    // Builds the record as the server sends it (the demo server and tests);
    // counts above the lists' room are cut.
    bool Create(int nKind, int nShow, const std::uint64_t (&gains)[3],
                const SRewardTallyReward* pRewards, int nRewards, const SRewardTallyExtra* pExtras,
                int nExtras);

    int GetKind() const { return Get<std::uint8_t>(offsetof(SMsgRewardTally, ucKind)); }
    int GetShow() const { return Get<std::uint8_t>(offsetof(SMsgRewardTally, ucShow)); }
    std::uint64_t GetGain(int nIndex) const;
    // The counts, cut to the lists' room.
    int GetRewardCount() const;
    int GetExtraCount() const;
    SRewardTallyReward GetReward(int nIndex) const;
    SRewardTallyExtra GetExtra(int nIndex) const;
};
