#pragma once
// One 32-bit integer kept enciphered in memory (RC6-32/20 under a key drawn at
// construction), so a memory scan for a known value finds nothing. Every read
// deciphers the block; the plain value is never cached.
#include "foundation/RcCipher.h"

#include <cstdint>

class CScrambledInt {
public:
    // Draws a fresh 128-bit key and stores 0.
    CScrambledInt();
    virtual ~CScrambledInt() = default;

    // RC6 key schedule from `bits` / 32 key words (at least one, at most
    // eight). The held block is not re-enciphered: set the value again after
    // re-keying.
    void SetKey(const std::uint32_t* key, int bits);
    void Set(std::int32_t value);
    std::int32_t Get() const;
    // Reads two values at once, for a caller that needs both at the same
    // moment (a cell's two coordinates): the same as two Get calls, in
    // about the time of one.
    static void GetTwo(const CScrambledInt& first, std::int32_t& firstValue,
                       const CScrambledInt& second, std::int32_t& secondValue);

private:
    static std::int32_t ValueOf(const std::uint32_t block[4]);

    std::uint32_t m_roundKeys[RC6_ROUND_KEYS];
    std::uint32_t m_block[4];
};
