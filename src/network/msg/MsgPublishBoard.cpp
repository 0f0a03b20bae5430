/*
 * Writes publishing-board requests and reads the entries of the board's list. A request goes out
 * as a bare fixed record or with its text in a string list.
 */
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgRecordRead.h"

namespace {
constexpr std::uint16_t PUBLISH_SIZE_FIXED = 15;
} // namespace

bool CMsgPublishBoard::Create(std::uint8_t ucAction, std::uint32_t dwValue, const char* pszText) {
    auto rec = NewRecord<SMsgPublishBoardHead>(_MSG_PUBLISHBOARD, PUBLISH_SIZE_FIXED);
    rec.ucAction = ucAction;
    rec.dwValue = dwValue;
    // Without a text the record goes out at its fixed 15 bytes, 3 past the 12-byte head.
    if (pszText == nullptr)
        return PutRecord(rec);
    return PutListRecord(rec, PUBLISHBOARD_LIST_OFFSET, PUBLISH_SIZE_FIXED,
                         [&](CNetStringList& list) { return list.Append(pszText); });
}

int CMsgPublishList::GetEntryCount() const {
    // The count is read as signed, so 0xFFFF means -1 and holds no entries.
    return CountNetEntries(GetReader(), GetReader().Get<std::int16_t>(10), PUBLISHLIST_ENTRY_OFFSET,
                           PUBLISHLIST_ENTRY_SIZE);
}

bool CMsgPublishList::GetEntry(int nIndex, SPublishListEntry& out) const {
    // Cleared before the index check, so a failed call leaves zeros and empty texts.
    out = SPublishListEntry{};
    const auto entry =
        NetEntryAt(nIndex, GetEntryCount(), PUBLISHLIST_ENTRY_OFFSET, PUBLISHLIST_ENTRY_SIZE);
    if (!entry)
        return false;
    // Entry 1 starts at 12 + 128 = 140, which puts its first text at 152.
    const std::size_t at = *entry;
    const CNetRecordReader& rd = GetReader();
    out.dwValueA = rd.Get<std::uint32_t>(at + offsetof(SPublishListEntry, dwValueA));
    out.dwValueC = rd.Get<std::uint32_t>(at + offsetof(SPublishListEntry, dwValueC));
    out.dwValueB = rd.Get<std::uint32_t>(at + offsetof(SPublishListEntry, dwValueB));
    out.dwValueD = rd.Get<std::uint32_t>(at + offsetof(SPublishListEntry, dwValueD));
    rd.ReadString(at + offsetof(SPublishListEntry, szText1), sizeof out.szText1, out.szText1,
                  sizeof out.szText1);
    rd.ReadString(at + offsetof(SPublishListEntry, szText2), sizeof out.szText2, out.szText2,
                  sizeof out.szText2);
    return true;
}
