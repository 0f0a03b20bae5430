/*
 * Builds legion action requests and reads the membership summary. Every Create form goes through
 * the text one, which lets the list base class lay out the fixed part and the strings.
 */
#include "network/msg/MsgSyndicate.h"

#include <cstring>

namespace {
// A record's size is its fixed part, seven reserved bytes and the list.
constexpr std::uint16_t SYNDICATE_SIZE_FIXED = 31;
} // namespace

bool CMsgSyndicate::Create(std::uint16_t usAction, std::uint32_t id, const char* pszText) {
    auto rec = NewRecord<SMsgSyndicateHead>(_MSG_SYNDICATE);
    rec.usAction = usAction;
    rec.id = id;
    // A null or empty text leaves the list empty.
    return PutListRecord(
        rec, SYNDICATE_LIST_OFFSET, SYNDICATE_SIZE_FIXED, [&](CNetStringList& list) {
            return pszText == nullptr || pszText[0] == '\0' || list.Append(pszText);
        });
}

bool CMsgSyndicate::Create(std::uint16_t usAction, std::uint32_t id) {
    // The nullptr selects the text overload, since it cannot convert to the 16-bit value.
    return Create(usAction, id, nullptr);
}

bool CMsgSyndicate::Create(std::uint16_t usAction, std::uint32_t id, std::uint16_t usValue) {
    if (!Create(usAction, id, nullptr))
        return false;
    // The value is patched into the finished record at offset 16; it must follow the inner Create,
    // which clears and rewrites the buffer.
    std::memcpy(m_bufMsg + offsetof(SMsgSyndicateHead, usValue), &usValue, sizeof usValue);
    return true;
}

SMsgSynInfo CMsgSynInfo::GetInfo() const {
    return ReadFields<SMsgSynInfo>();
}

void CMsgSynInfo::GetLeaderName(char* out, std::size_t size) const {
    // 32 is the field's width in the record, while size is the caller's room.
    GetReader().ReadString(offsetof(SMsgSynInfo, szLeader), 32, out, size);
}

void CMsgSynInfo::GetSecondName(char* out, std::size_t size) const {
    GetReader().ReadString(offsetof(SMsgSynInfo, szName2), 32, out, size);
}
