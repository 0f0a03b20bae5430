#pragma once
// Reading the string list that ends many received records (a count byte, then
// each string as a length byte and its bytes). Every read stays inside the
// record's own size: a list that claims more strings or longer strings than
// the record holds yields empty texts for what lies outside.
#include "network/NetRecord.h"

#include <cstddef>

// Copies string `nIndex` of the list at `listOffset` into `out` (`outSize`
// bytes, always terminated). An index at or past the count, a string that
// runs past the record, or one that does not fit `out` with its terminator
// gives an empty text and false.
bool ReadNetListString(const CNetRecordReader& reader, std::size_t listOffset, int nIndex,
                       char* out, std::size_t outSize);
// The list's count byte, clamped to the strings that lie wholly in the record.
int CountNetListStrings(const CNetRecordReader& reader, std::size_t listOffset);
