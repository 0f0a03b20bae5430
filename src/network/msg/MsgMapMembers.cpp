/*
 * One class serves two request forms and the paged answer. An answer keeps its entry count at
 * offset 20, where a request has its tail, and its entries start at 24.
 */
#include "network/msg/MsgMapMembers.h"
#include "network/msg/MsgRecordRead.h"

bool CMsgMapMembers::Create(std::uint8_t ucAction, std::uint32_t dwValue) {
    auto msg = NewRecord<SMsgMapMembers>(_MSG_MAPMEMBERS);
    msg.ucAction = ucAction;
    msg.dwValue = dwValue;
    return PutRecord(msg);
}

// The cell keeps only the low 16 bits of each coordinate, so an x of 70000 would travel as 4464.
bool CMsgMapMembers::Create(std::uint8_t ucAction, int x, int y) {
    auto msg = NewRecord<SMsgMapMembers>(_MSG_MAPMEMBERS);
    msg.usX = static_cast<std::uint16_t>(x);
    msg.usY = static_cast<std::uint16_t>(y);
    msg.ucAction = ucAction;
    return PutRecord(msg);
}

int CMsgMapMembers::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader, reader.Get<std::uint32_t>(MAPMEMBERS_COUNT_OFFSET),
                           MAPMEMBERS_ANSWER_HEAD, sizeof(SMapMemberEntry));
}

// For example, a claim of 5 in a 48-byte record, 24 + 2 * 12, leaves 2 entries and gives true.
bool CMsgMapMembers::IsCountCut() const {
    return GetReader().Get<std::uint32_t>(MAPMEMBERS_COUNT_OFFSET) >
           static_cast<std::uint32_t>(GetEntryCount());
}

bool CMsgMapMembers::GetEntry(int nIndex, SMapMemberEntry& out) const {
    const auto at =
        NetEntryAt(nIndex, GetEntryCount(), MAPMEMBERS_ANSWER_HEAD, sizeof(SMapMemberEntry));
    // Without a valid offset the read is skipped and out stays as it was.
    return at && GetReader().Read(*at, out);
}
