#pragma once
// The away-training records: the player's answers about training while away
// (type 2060, 12 bytes, both ways), the list of the owner's training values
// (2036) and the experience gained meanwhile (2061), both from the server.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int AWAYTRAINING_ACCEPT = 3;
constexpr int AWAYTRAINING_DECLINE = 6;

#pragma pack(push, 1)
struct SMsgAwayTraining {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t dwValue;
};
#pragma pack(pop)
static_assert(sizeof(SMsgAwayTraining) == 12);
static_assert(offsetof(SMsgAwayTraining, ucAction) == 4);
static_assert(offsetof(SMsgAwayTraining, dwValue) == 8);

class CMsgAwayTraining : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction);

    int GetAction() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(8); }
};

constexpr std::size_t AWAYLIST_VALUES = 12;
constexpr std::uint8_t AWAYLIST_TAG = 'K';

class CMsgAwayTrainingList : public CNetMsg {
public:
    int GetTag() const { return GetReader().Get<std::uint8_t>(4); }
    std::uint32_t GetOwner() const { return GetReader().Get<std::uint32_t>(8); }
    // The values from 12, clamped to those inside the record.
    int GetValueCount() const;
    std::uint32_t GetValue(int nIndex) const;
};

constexpr std::size_t AWAYGAIN_ENTRIES = 32;
constexpr std::size_t AWAYGAIN_ENTRY_SIZE = 16;

class CMsgAwayTrainingGain : public CNetMsg {
public:
    int GetValue6() const { return GetReader().Get<std::uint16_t>(6); }
    int GetValue8() const { return GetReader().Get<std::uint16_t>(8); }
    std::uint64_t GetHeroExp() const { return GetReader().Get<std::uint64_t>(16); }
    // The entries, clamped to those inside the record.
    int GetEntryCount() const;
    // Entry i: a Phantling and its experience; false past the count.
    bool GetEntry(int nIndex, std::uint32_t& idPhantling, std::uint64_t& u64Exp) const;
};
