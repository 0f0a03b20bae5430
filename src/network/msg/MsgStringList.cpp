/*
 * Walks a list of length-prefixed strings, checking every step against the record's size.
 */
#include "network/msg/MsgStringList.h"

#include <cstdint>
#include <cstring>

bool ReadNetListString(const CNetRecordReader& reader, std::size_t listOffset, int nIndex,
                       char* out, std::size_t outSize) {
    if (!out || outSize == 0)
        return false;
    // Terminating first leaves an empty text on every later failure.
    out[0] = '\0';
    std::uint8_t count = 0;
    if (nIndex < 0 || !reader.Read(listOffset, count) || nIndex >= count)
        return false;
    std::size_t pos = listOffset + 1;
    // Strings vary in length, so reaching one means stepping over all before it; the loop ends at
    // the index or at a string that overruns the record.
    for (int i = 0;; ++i) {
        std::uint8_t len = 0;
        if (!reader.Read(pos, len) || !reader.Has(pos + 1, len))
            return false;
        if (i == nIndex) {
            // A string of 15 bytes needs room for 16.
            if (static_cast<std::size_t>(len) + 1 > outSize)
                return false;
            reader.ReadBytes(pos + 1, out, len);
            out[len] = '\0';
            return true;
        }
        pos += 1 + static_cast<std::size_t>(len);
    }
}

int CountNetListStrings(const CNetRecordReader& reader, std::size_t listOffset) {
    std::uint8_t count = 0;
    if (!reader.Read(listOffset, count))
        return 0;
    std::size_t pos = listOffset + 1;
    int n = 0;
    for (; n < count; ++n) {
        std::uint8_t len = 0;
        if (!reader.Read(pos, len) || !reader.Has(pos + 1, len))
            break;
        pos += 1 + static_cast<std::size_t>(len);
    }
    return n;
}
