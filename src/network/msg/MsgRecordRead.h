#pragma once
// Reads that many received records share: the fixed part of a record that may
// be shorter than its layout, and the count of the fixed entries behind it.
#include "network/NetRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
