#include "network/msg/MsgAttribUpdate.h"

namespace {

int EntriesThatFit(const CNetRecordReader& reader) {
    return reader.Size() < sizeof(SMsgAttribUpdateHead)
               ? 0
               : static_cast<int>((reader.Size() - sizeof(SMsgAttribUpdateHead)) /
                                  sizeof(SAttribUpdateEntry));
}

} // namespace

int CMsgAttribUpdate::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    const int nSaid = reader.Get<std::uint8_t>(offsetof(SMsgAttribUpdateHead, ucCount));
    const int nFits = EntriesThatFit(reader);
    return nSaid < nFits ? nSaid : nFits;
}

bool CMsgAttribUpdate::IsCountCut() const {
    const CNetRecordReader reader = GetReader();
    return reader.Get<std::uint8_t>(offsetof(SMsgAttribUpdateHead, ucCount)) >
           EntriesThatFit(reader);
}

bool CMsgAttribUpdate::GetEntry(int nIndex, SAttribUpdateEntry& out) const {
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return false;
    return GetReader().Read(sizeof(SMsgAttribUpdateHead) +
                                static_cast<std::size_t>(nIndex) * sizeof(SAttribUpdateEntry),
                            out);
}
