/*
 * Reads the pairs of a received record, with each index checked against the clamped count.
 */
#include "network/msg/MsgAttribUpdate.h"
#include "network/msg/MsgRecordRead.h"

int CMsgAttribUpdate::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader,
                           reader.Get<std::uint8_t>(offsetof(SMsgAttribUpdateHead, ucCount)),
                           sizeof(SMsgAttribUpdateHead), sizeof(SAttribUpdateEntry));
}

bool CMsgAttribUpdate::GetEntry(int nIndex, SAttribUpdateEntry& out) const {
    const auto at = NetEntryAt(nIndex, GetEntryCount(), sizeof(SMsgAttribUpdateHead),
                               sizeof(SAttribUpdateEntry));
    // Entries follow the 16-byte head, so entry 1 starts at 16 + 16 = 32.
    return at && GetReader().Read(*at, out);
}
