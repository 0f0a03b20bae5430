#pragma once
// The two block ciphers of the foundation, both with 32-bit words: RC6-32/20
// (the scrambled integers) and RC5-32/12 with a 16-byte key (the login
// password). Words are loaded from bytes little-endian.
#include <cstdint>

constexpr std::uint32_t RC_P32 = 0xB7E15163; // magic constants of both key schedules
constexpr std::uint32_t RC_Q32 = 0x9E3779B9;

constexpr int RC6_ROUNDS = 20;
constexpr int RC6_ROUND_KEYS = 2 * RC6_ROUNDS + 4; // 44
constexpr int RC6_MAX_KEY_WORDS = 8;               // 256 bits

// RC6 key schedule into the round keys from `keyWords` key words (1 to 8).
void Rc6KeySchedule(std::uint32_t roundKeys[RC6_ROUND_KEYS], const std::uint32_t* key,
                    int keyWords);
// Enciphers / deciphers one block of four words (A, B, C, D) in place.
void Rc6Encrypt(const std::uint32_t roundKeys[RC6_ROUND_KEYS], std::uint32_t block[4]);
void Rc6Decrypt(const std::uint32_t roundKeys[RC6_ROUND_KEYS], std::uint32_t block[4]);
// Deciphers two blocks, each under its own round keys, as Rc6Decrypt does
// each. One decipherment waits on its own multiplies and rotations round
// after round; two interleaved take about the time of one.
void Rc6DecryptTwo(const std::uint32_t roundKeys1[RC6_ROUND_KEYS], std::uint32_t block1[4],
                   const std::uint32_t roundKeys2[RC6_ROUND_KEYS], std::uint32_t block2[4]);

constexpr int RC5_ROUNDS = 12;
constexpr int RC5_ROUND_KEYS = 2 * RC5_ROUNDS + 2; // 26
constexpr int RC5_KEY_BYTES = 16;

// The RC5 key schedule object: the key as four words, then the round keys.
// It is key material: its owner wipes it after use.
struct SRc5Schedule {
    std::uint32_t key[RC5_KEY_BYTES / 4];
    std::uint32_t roundKeys[RC5_ROUND_KEYS];
};

// RC5-32/12 key schedule for a 16-byte key.
void Rc5KeySchedule(SRc5Schedule* schedule, const unsigned char key[RC5_KEY_BYTES]);
// Enciphers one block given as its two words A and B.
void Rc5Encrypt(const SRc5Schedule& schedule, std::uint32_t& a, std::uint32_t& b);
