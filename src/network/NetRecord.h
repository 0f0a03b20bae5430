#pragma once
// The wire record shared by both directions of the game-server stream: a
// little-endian 16-bit total size (header included, at most 1024), a 16-bit
// type, then the payload. Fixed layouts are packed structs of fixed-width
// fields; anything read out of a received record goes through CNetRecordReader,
// which never reads past the record's size.
#include "foundation/BaseFunc.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

static_assert(std::endian::native == std::endian::little,
              "records are copied to and from packed layouts as they lie on the wire");

constexpr int MAX_NETMSG_SIZE = 1024;

#pragma pack(push, 1)
struct SNetMsgHeader {
    std::uint16_t unMsgSize; // whole record, this header included
    std::uint16_t unMsgType; // 0 is never valid
};
#pragma pack(pop)
static_assert(sizeof(SNetMsgHeader) == 4);
static_assert(offsetof(SNetMsgHeader, unMsgSize) == 0);
static_assert(offsetof(SNetMsgHeader, unMsgType) == 2);

constexpr int NETMSG_HEADER_SIZE = static_cast<int>(sizeof(SNetMsgHeader));

// Bounds-checked view of one record. Every read names its offset and fails
// (leaving the output untouched) when the field does not lie wholly inside
// the record.
class CNetRecordReader {
public:
    CNetRecordReader(const void* record, std::size_t size)
        : m_p(static_cast<const unsigned char*>(record)), m_size(record ? size : 0) {}

    std::size_t Size() const { return m_size; }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }

    template <class T> bool Read(std::size_t offset, T& out) const {
        static_assert(std::is_trivially_copyable_v<T>);
        if (!Has(offset, sizeof(T)))
            return false;
        std::memcpy(&out, m_p + offset, sizeof(T));
        return true;
    }
    // The field's value, or `fallback` when it lies outside the record.
    template <class T> T Get(std::size_t offset, T fallback = T{}) const {
        T value = fallback;
        Read(offset, value);
        return value;
    }
    bool ReadBytes(std::size_t offset, void* out, std::size_t count) const {
        if (!Has(offset, count))
            return false;
        if (count)
            std::memcpy(out, m_p + offset, count);
        return true;
    }
    // Copies a text field of `fieldSize` bytes at `offset`: at most up to its
    // first zero byte, cut to fit `outSize` before a double-byte character
    // that would not fit whole, and always terminated. False (and an empty
    // text) when the field lies outside the record.
    bool ReadString(std::size_t offset, std::size_t fieldSize, char* out,
                    std::size_t outSize) const {
        if (!out || outSize == 0)
            return false;
        out[0] = '\0';
        if (!Has(offset, fieldSize))
            return false;
        const void* end = std::memchr(m_p + offset, 0, fieldSize);
        std::size_t len =
            end ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - (m_p + offset))
                : fieldSize;
        if (len >= outSize)
            len = DbcsFitLength(reinterpret_cast<const char*>(m_p + offset), len, outSize - 1);
        std::memcpy(out, m_p + offset, len);
        out[len] = '\0';
        return true;
    }
    // The fixed part of a record as a packed layout; false when the record is
    // shorter than the layout.
    template <class Layout> bool ReadLayout(Layout& out) const { return Read(0, out); }

private:
    const unsigned char* m_p;
    std::size_t m_size;
};
