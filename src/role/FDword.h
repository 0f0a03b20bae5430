#pragma once
// A small array of 32-bit values kept in a shuffled and rotated form, so that
// no value sits in memory as itself at a predictable place. The player role
// keeps its protected attribute values in one; both users create it with the
// day of the month as layout seed and 16 values.
#include <cstdint>
#include <memory>

class FDword {
public:
    FDword() = default;
    virtual ~FDword() = default;
    FDword(const FDword&) = delete;
    FDword& operator=(const FDword&) = delete;

    // A new store after Init; null (with a soft assertion) when it cannot be
    // allocated.
    static FDword* Create(int nSeed, int nSize);
    // Replaces the array by nSize zero values laid out by the seed (its
    // remainder by 4 picks the layout). A size above 256 is asserted and still
    // used; a negative size is asserted and taken as 0. Returns 1.
    int Init(int nSeed, int nSize);

    // Stores the value of an index and returns the word as stored; an index
    // outside the array is asserted, nothing is stored and the value comes
    // back as given.
    std::uint32_t SetValue(std::uint32_t dwValue, int nIndex);
    // The value last set for the index; 0 (asserted) outside the array.
    std::uint32_t GetValue(int nIndex) const;

    int GetMode() const { return m_nMode; }
    int GetSize() const { return m_nSize; }
    // The array position of an index; -1 outside the array.
    int GetPosition(int nIndex) const;

private:
    int m_nMode = 0;
    int m_nSize = 0;
    std::unique_ptr<std::uint32_t[]> m_pData;
};
