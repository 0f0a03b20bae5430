/*
 * Bounds arithmetic for fixed-size entries in a received record.
 */
#include "network/msg/MsgRecordRead.h"

int CountNetEntries(const CNetRecordReader& reader, std::int64_t said, std::size_t firstOffset,
                    std::size_t entrySize) {
    // These exits keep the subtraction below from wrapping and the division from meeting a zero
    // size.
    if (said <= 0 || entrySize == 0 || reader.Size() <= firstOffset)
        return 0;
    // A partial last entry is dropped: 38 bytes of 8-byte entries give 4.
    const std::size_t fits = (reader.Size() - firstOffset) / entrySize;
    return static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(said), fits));
}

std::optional<std::size_t> NetEntryAt(int nIndex, int count, std::size_t firstOffset,
                                      std::size_t entrySize) {
    if (nIndex < 0 || nIndex >= count)
        return std::nullopt;
    return firstOffset + static_cast<std::size_t>(nIndex) * entrySize;
}
