/*
 * Builds family requests, bare or with one text in a string list, and reads the list answers and
 * the notice. Text, entry count and notice all start at 16, so the action decides which reader
 * fits.
 */
#include "network/msg/MsgFamily.h"
#include "network/msg/MsgRecordRead.h"

namespace {
// A request's size: the fixed part, 55 reserved bytes and the list.
constexpr std::uint16_t FAMILY_SIZE_FIXED = 71;
constexpr std::uint16_t FAMILY_SIZE_BARE = 72;
} // namespace

bool CMsgFamily::Create(std::uint16_t usAction, std::uint32_t id) {
    auto rec = NewRecord<SMsgFamilyHead>(_MSG_FAMILY, FAMILY_SIZE_BARE);
    rec.usAction = usAction;
    rec.id = id;
    return PutRecord(rec);
}

bool CMsgFamily::Create(std::uint16_t usAction, std::uint32_t id, const char* pszText) {
    if (pszText == nullptr)
        return false;
    auto rec = NewRecord<SMsgFamilyHead>(_MSG_FAMILY);
    rec.usAction = usAction;
    rec.id = id;
    // The lambda passes on Append's result, so a text the list cannot take makes Create fail.
    return PutListRecord(rec, FAMILY_LIST_OFFSET, FAMILY_SIZE_FIXED,
                         [&](CNetStringList& list) { return list.Append(pszText); });
}

int CMsgFamily::EntryCount(std::size_t entrySize) const {
    const CNetRecordReader reader = GetReader();
    // For example, a 100-byte record has room for (100 - 20) / 40 = 2 members, so a stated count
    // of 5 becomes 2.
    return CountNetEntries(reader, reader.Get<std::uint16_t>(FAMILY_LIST_OFFSET),
                           FAMILY_ENTRY_OFFSET, entrySize);
}

bool CMsgFamily::GetMember(int nIndex, SMsgFamilyMember& out) const {
    const auto at = NetEntryAt(nIndex, GetMemberCount(), FAMILY_ENTRY_OFFSET, FAMILY_MEMBER_SIZE);
    // The offset is empty for an index outside the count, and the && keeps it from being used
    // then. Member 1 lies at 20 + 40 = 60.
    return at && ReadNetNamedEntry(GetReader(), *at, out);
}

bool CMsgFamily::GetFamily(int nIndex, SMsgFamilyRecord& out) const {
    const auto at = NetEntryAt(nIndex, GetFamilyCount(), FAMILY_ENTRY_OFFSET, FAMILY_RECORD_SIZE);
    return at && ReadNetNamedEntry(GetReader(), *at, out);
}

bool CMsgFamily::GetNotice(unsigned char (&out)[FAMILY_NOTICE_SIZE]) const {
    // Needs a record of at least 16 + 52 = 68 bytes.
    return GetReader().ReadBytes(FAMILY_LIST_OFFSET, out, FAMILY_NOTICE_SIZE);
}
