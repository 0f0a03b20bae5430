#pragma once
// The string list that ends many records (a count byte, then each string as a
// length byte and its bytes): reading it out of a received record, and the
// steps that build a request ending in one. Every read stays inside the
// record's own size: a list that claims more strings or longer strings than
// the record holds yields empty texts for what lies outside.
#include "foundation/NetStringList.h"
#include "network/NetMsg.h"
#include "network/NetRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Copies string `nIndex` of the list at `listOffset` into `out` (`outSize`
// bytes, always terminated). An index at or past the count, a string that
// runs past the record, or one that does not fit `out` with its terminator
// gives an empty text and false.
bool ReadNetListString(const CNetRecordReader& reader, std::size_t listOffset, int nIndex,
                       char* out, std::size_t outSize);
// The list's count byte, clamped to the strings that lie wholly in the record.
int CountNetListStrings(const CNetRecordReader& reader, std::size_t listOffset);

// A message class whose requests end in a string list.
class CNetListMsg : public CNetMsg {
protected:
    // Builds a request of fixed part `rec` (type set) whose list starts at
    // `listOffset`: clears the buffer, lets `append(list)` add the strings,
    // and makes the record's size `sizeBase` plus the list's bytes (the list
    // may take what that leaves of a record). When `append` answers false (a
    // string the list cannot carry) the buffer is cleared again: false.
    template <class R, class Append>
    bool PutListRecord(const R& rec, std::size_t listOffset, std::size_t sizeBase,
                       Append&& append) {
        static_assert(std::is_trivially_copyable_v<R> && sizeof(R) <= MAX_NETMSG_SIZE);
        Init();
        if (sizeof rec > listOffset || sizeBase > MAX_NETMSG_SIZE)
            return false;
        CNetStringList list;
        list.Bind(m_bufMsg + listOffset, static_cast<std::uint32_t>(MAX_NETMSG_SIZE - sizeBase));
        if (!append(list)) {
            Init();
            return false;
        }
        std::memcpy(m_bufMsg, &rec, sizeof rec);
        const auto size = static_cast<std::uint16_t>(sizeBase + list.GetSize());
        std::memcpy(m_bufMsg, &size, sizeof size);
        return true;
    }
};

// A message class whose records carry their string list at ListOffset: the
// readers every such class answers with.
template <std::size_t ListOffset> class CNetListMsgAt : public CNetListMsg {
public:
    // The strings the record holds (clamped to those lying wholly inside it).
    int GetStringCount() const { return CountNetListStrings(GetReader(), ListOffset); }
    // String i into `out`; empty (and false) when it is missing or does not
    // fit.
    bool GetString(int nIndex, char* out, std::size_t size) const {
        return ReadNetListString(GetReader(), ListOffset, nIndex, out, size);
    }
};
