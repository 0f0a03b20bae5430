/*
 * Spreads an integer over the four words of one cipher block, a byte in each, and enciphers it.
 * Set needs the round keys, so the constructor calls SetKey first. Reads decipher a local copy and
 * leave the held block as it is.
 */
#include "foundation/ScrambledInt.h"

#include "foundation/BaseFunc.h"

CScrambledInt::CScrambledInt() {
    std::uint32_t key[4];
    // Only the first draw reseeds the standard generator from the tick.
    for (int i = 0; i < 4; ++i)
        key[i] = RandomBelow(0x7FFFFFFF, i == 0);
    SetKey(key, 128);
    Set(0);
}

void CScrambledInt::SetKey(const std::uint32_t* key, int bits) {
    // A bad length is reported and clamped to 1..8 words, so the object is
    // always keyed.
    ASSERT(key && bits > 0 && bits % 32 == 0 && bits <= 32 * RC6_MAX_KEY_WORDS);
    Rc6KeySchedule(m_roundKeys, key, bits / 32);
}

void CScrambledInt::Set(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // Lowest byte first: 0x12345678 gives 0x78, 0x56, 0x34, 0x12.
    m_block[0] = v & 0xFF;
    m_block[1] = (v >> 8) & 0xFF;
    m_block[2] = (v >> 16) & 0xFF;
    m_block[3] = (v >> 24) & 0xFF;
    Rc6Encrypt(m_roundKeys, m_block);
}

std::int32_t CScrambledInt::Get() const {
    std::uint32_t b[4] = {m_block[0], m_block[1], m_block[2], m_block[3]};
    Rc6Decrypt(m_roundKeys, b);
    return ValueOf(b);
}

void CScrambledInt::GetTwo(const CScrambledInt& first, std::int32_t& firstValue,
                           const CScrambledInt& second, std::int32_t& secondValue) {
    std::uint32_t b1[4] = {first.m_block[0], first.m_block[1], first.m_block[2], first.m_block[3]};
    std::uint32_t b2[4] = {second.m_block[0], second.m_block[1], second.m_block[2],
                           second.m_block[3]};
    // Each block is deciphered under its own object's keys.
    Rc6DecryptTwo(first.m_roundKeys, b1, second.m_roundKeys, b2);
    firstValue = ValueOf(b1);
    secondValue = ValueOf(b2);
}

std::int32_t CScrambledInt::ValueOf(const std::uint32_t block[4]) {
    // Reverses the split in Set: for -1 the four words are 255 each, the sum is 0xFFFFFFFF, and
    // the cast gives -1 back.
    const std::uint32_t v =
        block[0] + (block[1] % 256) * 256 + (block[2] % 256) * 65536 + (block[3] % 256) * 16777216;
    return static_cast<std::int32_t>(v);
}
