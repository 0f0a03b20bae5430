#include "network/msg/MsgAttribUpdate.h"
#include "network/msg/MsgRecordRead.h"

int CMsgAttribUpdate::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader,
                           reader.Get<std::uint8_t>(offsetof(SMsgAttribUpdateHead, ucCount)),
                           sizeof(SMsgAttribUpdateHead), sizeof(SAttribUpdateEntry));
}

bool CMsgAttribUpdate::IsCountCut() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgAttribUpdateHead, ucCount)) > GetEntryCount();
}

bool CMsgAttribUpdate::GetEntry(int nIndex, SAttribUpdateEntry& out) const {
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return false;
    return GetReader().Read(sizeof(SMsgAttribUpdateHead) +
                                static_cast<std::size_t>(nIndex) * sizeof(SAttribUpdateEntry),
                            out);
}
