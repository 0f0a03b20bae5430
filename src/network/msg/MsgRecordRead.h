#pragma once
// Reads that many received records share: the fixed part of a record that may
// be shorter than its layout, and the count of the fixed entries behind it.
#include "network/NetRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

// The fixed layout at the record's start; the bytes of it past the record's
// size stay zero.
template <class Layout> Layout ReadNetLayoutPrefix(const CNetRecordReader& reader) {
    static_assert(std::is_trivially_copyable_v<Layout>);
    Layout rec{};
    reader.ReadBytes(0, &rec, std::min<std::size_t>(sizeof rec, reader.Size()));
    return rec;
}

// How many entries of `entrySize` bytes, from `firstOffset` on, a record holds:
// the count it says (`said`; none when negative), clamped to the entries that
// lie wholly inside it.
int CountNetEntries(const CNetRecordReader& reader, std::int64_t said, std::size_t firstOffset,
                    std::size_t entrySize);

// Where entry `nIndex` of `count` entries of `entrySize` bytes from
// `firstOffset` on starts; nothing for an index outside 0 to count - 1.
std::optional<std::size_t> NetEntryAt(int nIndex, int count, std::size_t firstOffset,
                                      std::size_t entrySize);

// The entry at `at` read whole, its name field read again bounded and always
// terminated; false (nothing read) when it does not lie inside the record.
template <class Entry>
bool ReadNetNamedEntry(const CNetRecordReader& reader, std::size_t at, Entry& out) {
    if (!reader.Read(at, out))
        return false;
    reader.ReadString(at + offsetof(Entry, szName), sizeof out.szName, out.szName,
                      sizeof out.szName);
    return true;
}
