/*
 * Implements RC6 and RC5 on unsigned 32-bit words, whose sums and products wrap as both ciphers
 * need. A key schedule has to run first; it fills the round keys through the shared MixKey, and
 * the block functions then only read them. Blocks are changed in place, and RC6 decipherment
 * undoes the encipherment step by step in reverse order.
 */
#include "foundation/RcCipher.h"

#include <algorithm>
#include <string.h>

namespace {

constexpr std::uint32_t Rotl(std::uint32_t v, std::uint32_t n) {
    // Only the low five bits of the count matter. Zero is handled apart because a shift by 32 is
    // undefined.
    n &= 31;
    return n ? (v << n) | (v >> (32 - n)) : v;
}

constexpr std::uint32_t Rotr(std::uint32_t v, std::uint32_t n) {
    n &= 31;
    return n ? (v >> n) | (v << (32 - n)) : v;
}

// The key mixing shared by both ciphers: 3 x max(t, c) passes over the
// round keys S[t] and the key words L[c].
void MixKey(std::uint32_t* s, int t, std::uint32_t* l, int c) {
    s[0] = RC_P32;
    for (int k = 1; k < t; ++k)
        s[k] = s[k - 1] + RC_Q32;
    std::uint32_t a = 0, b = 0;
    int i = 0, j = 0;
    // With 44 round keys and 8 key words this makes 132 passes: three over s, more over the
    // shorter l.
    for (int n = 3 * std::max(t, c); n > 0; --n) {
        a = s[i] = Rotl(s[i] + a + b, 3);
        // The key words are stirred as well, so l no longer holds the plain key afterwards.
        b = l[j] = Rotl(l[j] + a + b, a + b);
        i = (i + 1) % t;
        j = (j + 1) % c;
    }
}

} // namespace

void Rc6KeySchedule(std::uint32_t roundKeys[RC6_ROUND_KEYS], const std::uint32_t* key,
                    int keyWords) {
    // A count of 0 would make MixKey divide by zero and 9 would overrun l; they become 1 and 8.
    // The key must hold the clamped number of words.
    keyWords = std::clamp(keyWords, 1, RC6_MAX_KEY_WORDS);
    std::uint32_t l[RC6_MAX_KEY_WORDS] = {};
    if (key)
        std::copy(key, key + keyWords, l);
    MixKey(roundKeys, RC6_ROUND_KEYS, l, keyWords);
    // A plain memset of an array about to go out of scope may be optimised away.
    explicit_bzero(l, sizeof l);
}

void Rc6Encrypt(const std::uint32_t s[RC6_ROUND_KEYS], std::uint32_t block[4]) {
    std::uint32_t a = block[0], b = block[1], c = block[2], d = block[3];
    b += s[0];
    d += s[1];
    for (int i = 1; i <= RC6_ROUNDS; ++i) {
        // t and u depend on b and d alone, which the round only moves, so decipherment can compute
        // them again.
        std::uint32_t t = Rotl(b * (2 * b + 1), 5);
        std::uint32_t u = Rotl(d * (2 * d + 1), 5);
        a = Rotl(a ^ t, u) + s[2 * i];
        c = Rotl(c ^ u, t) + s[2 * i + 1];
        std::uint32_t first = a;
        a = b;
        b = c;
        c = d;
        d = first;
    }
    a += s[2 * RC6_ROUNDS + 2];
    c += s[2 * RC6_ROUNDS + 3];
    block[0] = a;
    block[1] = b;
    block[2] = c;
    block[3] = d;
}

void Rc6Decrypt(const std::uint32_t s[RC6_ROUND_KEYS], std::uint32_t block[4]) {
    std::uint32_t a = block[0], b = block[1], c = block[2], d = block[3];
    c -= s[2 * RC6_ROUNDS + 3];
    a -= s[2 * RC6_ROUNDS + 2];
    for (int i = RC6_ROUNDS; i >= 1; --i) {
        // The word rotation is undone first, so that b and d hold the values t and u were made
        // from.
        std::uint32_t last = d;
        d = c;
        c = b;
        b = a;
        a = last;
        std::uint32_t u = Rotl(d * (2 * d + 1), 5);
        std::uint32_t t = Rotl(b * (2 * b + 1), 5);
        // Encipherment did xor, rotate, add; this subtracts, rotates back, then xors.
        c = Rotr(c - s[2 * i + 1], t) ^ u;
        a = Rotr(a - s[2 * i], u) ^ t;
    }
    d -= s[1];
    b -= s[0];
    block[0] = a;
    block[1] = b;
    block[2] = c;
    block[3] = d;
}

void Rc6DecryptTwo(const std::uint32_t s[RC6_ROUND_KEYS], std::uint32_t block1[4],
                   const std::uint32_t z[RC6_ROUND_KEYS], std::uint32_t block2[4]) {
    std::uint32_t a = block1[0], b = block1[1], c = block1[2], d = block1[3];
    std::uint32_t e = block2[0], f = block2[1], g = block2[2], h = block2[3];
    c -= s[2 * RC6_ROUNDS + 3];
    a -= s[2 * RC6_ROUNDS + 2];
    g -= z[2 * RC6_ROUNDS + 3];
    e -= z[2 * RC6_ROUNDS + 2];
    // Unrolled, the two blocks' rounds overlap across round boundaries too.
#pragma GCC unroll 20
    for (int i = RC6_ROUNDS; i >= 1; --i) {
        const std::uint32_t last1 = d;
        d = c;
        c = b;
        b = a;
        a = last1;
        const std::uint32_t last2 = h;
        h = g;
        g = f;
        f = e;
        e = last2;
        // These four products do not depend on one another, which lets the two blocks advance side
        // by side.
        const std::uint32_t u1 = Rotl(d * (2 * d + 1), 5);
        const std::uint32_t t1 = Rotl(b * (2 * b + 1), 5);
        const std::uint32_t u2 = Rotl(h * (2 * h + 1), 5);
        const std::uint32_t t2 = Rotl(f * (2 * f + 1), 5);
        c = Rotr(c - s[2 * i + 1], t1) ^ u1;
        a = Rotr(a - s[2 * i], u1) ^ t1;
        g = Rotr(g - z[2 * i + 1], t2) ^ u2;
        e = Rotr(e - z[2 * i], u2) ^ t2;
    }
    d -= s[1];
    b -= s[0];
    h -= z[1];
    f -= z[0];
    block1[0] = a;
    block1[1] = b;
    block1[2] = c;
    block1[3] = d;
    block2[0] = e;
    block2[1] = f;
    block2[2] = g;
    block2[3] = h;
}

void Rc5KeySchedule(SRc5Schedule* schedule, const unsigned char key[RC5_KEY_BYTES]) {
    if (!schedule || !key)
        return;
    for (int w = 0; w < RC5_KEY_BYTES / 4; ++w) {
        // Bytes 01 02 03 04 give 0x04030201. The casts come before the shifts so that a high byte
        // never reaches a signed int's sign bit.
        schedule->key[w] = std::uint32_t(key[4 * w]) | std::uint32_t(key[4 * w + 1]) << 8 |
                           std::uint32_t(key[4 * w + 2]) << 16 |
                           std::uint32_t(key[4 * w + 3]) << 24;
    }
    MixKey(schedule->roundKeys, RC5_ROUND_KEYS, schedule->key, RC5_KEY_BYTES / 4);
}

void Rc5Encrypt(const SRc5Schedule& schedule, std::uint32_t& a, std::uint32_t& b) {
    const std::uint32_t* s = schedule.roundKeys;
    a += s[0];
    b += s[1];
    for (int r = 1; r <= RC5_ROUNDS; ++r) {
        a = Rotl(a ^ b, b) + s[2 * r];
        // This uses the new a, so the two lines cannot be swapped.
        b = Rotl(b ^ a, a) + s[2 * r + 1];
    }
}
