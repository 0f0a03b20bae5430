#pragma once
// The tracked-task record (type 1134, both ways): an action with a count and
// entries from 8: 20-byte task records (actions 1-3) or 8-byte flag entries
// (action 4). What a received one does is in handling/HandleFeatures.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr std::size_t TASKTRACK_ENTRY_OFFSET = 8;
constexpr std::size_t TASKTRACK_RECORD_SIZE = 20;
constexpr std::size_t TASKTRACK_FLAG_SIZE = 8;
// The most ids one flag query carries.
constexpr std::size_t TASKTRACK_IDS_MAX = 100;

#pragma pack(push, 1)
struct SMsgTaskTrackHead {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usCount; // the server's count is its low byte
};
struct SMsgTaskTrackFlag {
    std::uint32_t idTask;
    std::uint8_t ucFlag;
    std::uint8_t ucReserved[3];
};
#pragma pack(pop)
static_assert(sizeof(SMsgTaskTrackHead) == TASKTRACK_ENTRY_OFFSET);
static_assert(offsetof(SMsgTaskTrackHead, usCount) == 6);
static_assert(sizeof(SMsgTaskTrackFlag) == TASKTRACK_FLAG_SIZE);

class CMsgTaskTrack : public CNetMsg {
public:
    using TaskRecord = std::array<std::uint8_t, TASKTRACK_RECORD_SIZE>;

    using CNetMsg::Create;
    // One id: size 28, count 1.
    bool Create(int nAction, std::uint32_t id);
    // A flag entry per id (flag 0); false for no ids or more than one
    // record carries.
    bool Create(int nAction, const std::vector<std::uint32_t>& ids);

    int GetAction() const { return GetReader().Get<std::uint16_t>(4); }
    // The count, clamped to the entries of that size inside the record.
    int GetEntryCount(std::size_t entrySize) const;
    bool GetRecord(int nIndex, TaskRecord& out) const;
    bool GetFlag(int nIndex, SMsgTaskTrackFlag& out) const;
};
