#pragma once
// The list of strings that many message records carry at the end of their
// payload. Wire form: a count byte, then each string as a length byte and its
// bytes (no terminator); the rest of the area is zero.
#include <cstddef>
#include <cstdint>

class CNetStringList {
public:
    CNetStringList() = default;
    virtual ~CNetStringList() = default;

    // Binds the area inside a record buffer and clears it (an empty list). A
    // null buffer or a size of 0 leaves the list unbound.
    void Bind(void* pBuffer, std::uint32_t nSize);
    // Appends one string (null: an empty string). False without an area, for a
    // text of 256 bytes or more, when it does not fit, or when the list holds
    // 255 strings already.
    bool Append(const char* pszText);
    // Copies string `nIndex` into `pszDest` of `nDestSize` bytes. The
    // destination is zeroed first; a string that does not fit with its
    // terminator, or one that runs past the area, gives false.
    bool GetString(int nIndex, char* pszDest, std::size_t nDestSize) const;
    int GetCount() const;
    // The bytes used: 1 + sum of (length + 1). A list whose strings run past the
    // area (malformed wire data) uses the whole area.
    int GetSize() const;

private:
    std::uint8_t* m_pArea = nullptr;
    std::uint32_t m_nSize = 0;
};
