#include "network/msg/MsgMapMembers.h"

bool CMsgMapMembers::Create(std::uint8_t ucAction, std::uint32_t dwValue) {
    auto msg = NewRecord<SMsgMapMembers>(_MSG_MAPMEMBERS);
    msg.ucAction = ucAction;
    msg.dwValue = dwValue;
    return PutRecord(msg);
}

bool CMsgMapMembers::Create(std::uint8_t ucAction, int x, int y) {
    auto msg = NewRecord<SMsgMapMembers>(_MSG_MAPMEMBERS);
    msg.usX = static_cast<std::uint16_t>(x);
    msg.usY = static_cast<std::uint16_t>(y);
    msg.ucAction = ucAction;
    return PutRecord(msg);
}

namespace {

int MemberEntriesThatFit(const CNetRecordReader& reader) {
    return reader.Size() < MAPMEMBERS_ANSWER_HEAD
               ? 0
               : static_cast<int>((reader.Size() - MAPMEMBERS_ANSWER_HEAD) /
                                  sizeof(SMapMemberEntry));
}

} // namespace

int CMsgMapMembers::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    const std::uint32_t dwSaid = reader.Get<std::uint32_t>(MAPMEMBERS_COUNT_OFFSET);
    const int nFits = MemberEntriesThatFit(reader);
    return dwSaid < static_cast<std::uint32_t>(nFits) ? static_cast<int>(dwSaid) : nFits;
}

bool CMsgMapMembers::IsCountCut() const {
    const CNetRecordReader reader = GetReader();
    return reader.Get<std::uint32_t>(MAPMEMBERS_COUNT_OFFSET) >
           static_cast<std::uint32_t>(MemberEntriesThatFit(reader));
}

bool CMsgMapMembers::GetEntry(int nIndex, SMapMemberEntry& out) const {
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return false;
    return GetReader().Read(
        MAPMEMBERS_ANSWER_HEAD + static_cast<std::size_t>(nIndex) * sizeof(SMapMemberEntry), out);
}
