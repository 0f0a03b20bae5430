/*
 * These tests check the RC6 and RC5 routines first, then the classes built on them: an integer
 * kept as an RC6 block, a text kept masked and sent out under RC5, and the login key lookup. The
 * helpers turn hex into bytes and little-endian words, and supply the RC5 decipherment that lets a
 * test read what EncipherRc5 wrote. That decipherment is itself checked against fixed vectors, so
 * the text tests can lean on it. Tests that count log lines first clear the ring of recent texts,
 * since a repeat of an earlier line would not be written.
 */
#include "crt/CrtRand.h"
#include "foundation/BaseFunc.h"
#include "foundation/EncryptData.h"
#include "foundation/RcCipher.h"
#include "foundation/ScrambledInt.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using testsupport::DebugLogLines;
using testsupport::ManualClock;
using testsupport::TempCwd;

namespace {

// Takes two digits at a time, so an odd last digit is dropped and an empty string gives no bytes.
// std::stoul throws if a pair does not start with a number.
std::vector<unsigned char> Hex(const std::string& hex) {
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::uint32_t Le(const unsigned char* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
    // 24 would not fit. Bytes 01 23 45 67 give 0x67452301.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void PutLe(unsigned char* p, std::uint32_t v) {
    // The exact inverse of Le: the lowest byte goes first, and the cast keeps just the low eight
    // bits of each shift.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t Rotr(std::uint32_t v, std::uint32_t n) {
    // RC5 rotates by a whole data word, so the count can be any 32-bit value and only its low five
    // bits matter. Zero is handled apart because a shift by 32 is undefined.
    n &= 31;
    return n ? (v >> n) | (v << (32 - n)) : v;
}

// The receiver's side of the login cipher: RC5-32/12 decipherment.
void Rc5Decrypt(const SRc5Schedule& s, std::uint32_t& a, std::uint32_t& b) {
    // Undoes the rounds last to first. Within a round b comes before a, because b was enciphered
    // with the a that is still at hand, and a can then be undone with the recovered b. The rounds
    // use the keys from index 2 up.
    for (int r = RC5_ROUNDS; r >= 1; --r) {
        b = Rotr(b - s.roundKeys[2 * r + 1], a) ^ a;
        a = Rotr(a - s.roundKeys[2 * r], b) ^ b;
    }
    // Keys 0 and 1 were added to the plain words before the first round, so they come off last.
    b -= s.roundKeys[1];
    a -= s.roundKeys[0];
}

// Each 8-byte block is deciphered on its own, with no chaining. The input must hold at least
// blocks * 8 bytes and is left unchanged.
std::vector<unsigned char> Rc5DecryptBytes(const SRc5Schedule& s, const unsigned char* in,
                                           int blocks) {
    std::vector<unsigned char> out(static_cast<std::size_t>(blocks) * 8);
    for (int b = 0; b < blocks; ++b) {
        std::uint32_t x = Le(in + 8 * b), y = Le(in + 8 * b + 4);
        Rc5Decrypt(s, x, y);
        PutLe(&out[8 * b], x);
        PutLe(&out[8 * b + 4], y);
    }
    return out;
}

// True when the bytes occur anywhere inside the object.
template <class T> bool ObjectHolds(const T& obj, const void* bytes, std::size_t n) {
    // Searches the object's own bytes only; anything it merely points to would not be seen.
    return memmem(&obj, sizeof obj, bytes, n) != nullptr;
}

SRc5Schedule Schedule(const std::string& keyHex) {
    SRc5Schedule s{};
    auto key = Hex(keyHex);
    // The schedule gets no key length, so keyHex has to spell the full 16-byte key, 32 digits.
    Rc5KeySchedule(&s, key.data());
    return s;
}

} // namespace

// Published vectors: RC6 with 128-bit keys from the cipher's paper, RC5-32/12/16
// from Rivest's paper (each vector's plaintext is the previous ciphertext).
TEST(RcCipher, Rc6MatchesPublishedVectors) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"00000000000000000000000000000000", "00000000000000000000000000000000",
         "8fc3a53656b1f778c129df4e9848a41e"},
        {"0123456789abcdef0112233445566778", "02132435465768798a9bacbdcedfe0f1",
         "524e192f4715c6231f51f6367ea43f18"},
    };
    for (const auto& c : cases) {
        auto key = Hex(c.key), plain = Hex(c.plain), cipher = Hex(c.cipher);
        std::uint32_t words[4], block[4], expected[4];
        for (int i = 0; i < 4; ++i) {
            // The cipher works on words while the vectors are byte strings, so key, text and
            // result all go through the same little-endian reading.
            words[i] = Le(&key[4 * i]);
            block[i] = Le(&plain[4 * i]);
            expected[i] = Le(&cipher[4 * i]);
        }
        std::uint32_t s[RC6_ROUND_KEYS];
        Rc6KeySchedule(s, words, 4);
        Rc6Encrypt(s, block);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(block[i], expected[i]) << c.key << " word " << i;
        // Both calls work in place: block holds the ciphertext here and must turn back into the
        // plain words.
        Rc6Decrypt(s, block);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(block[i], Le(&plain[4 * i])) << c.key << " word " << i;
    }
    // Two blocks under two keys deciphered together, in either order.
    std::uint32_t s[2][RC6_ROUND_KEYS], block[2][4], plain[2][4];
    for (int k = 0; k < 2; ++k) {
        auto key = Hex(cases[k].key), cipher = Hex(cases[k].cipher), text = Hex(cases[k].plain);
        std::uint32_t words[4];
        for (int i = 0; i < 4; ++i) {
            words[i] = Le(&key[4 * i]);
            block[k][i] = Le(&cipher[4 * i]);
            plain[k][i] = Le(&text[4 * i]);
        }
        Rc6KeySchedule(s[k], words, 4);
    }
    // The second pass swaps the arguments, so each key and block is tried in both positions.
    for (int first = 0; first < 2; ++first) {
        const int second = 1 - first;
        std::uint32_t b1[4], b2[4];
        // Deciphering overwrites its blocks, so it runs on copies and the ciphertexts survive for
        // the second pass.
        std::copy(block[first], block[first] + 4, b1);
        std::copy(block[second], block[second] + 4, b2);
        Rc6DecryptTwo(s[first], b1, s[second], b2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(b1[i], plain[first][i]) << "first " << first << " word " << i;
            EXPECT_EQ(b2[i], plain[second][i]) << "second " << second << " word " << i;
        }
    }
}

TEST(RcCipher, Rc5MatchesPublishedVectors) {
    struct Case {
        const char* key;
        std::uint32_t a, b;   // plaintext words
        std::uint32_t ca, cb; // ciphertext words
    } cases[] = {
        // Bytes 21A5DBEE 154B8F6D, read as little-endian words.
        {"00000000000000000000000000000000", 0, 0, 0xEEDBA521, 0x6D8F4B15},
        {"915F4619BE41B2516355A50110A9CE91", 0xEEDBA521, 0x6D8F4B15, 0xAC13C0F7, 0x52892B5B},
        {"783348E75AEB0F2FD7B169BB8DC16787", 0xAC13C0F7, 0x52892B5B, 0xB7B3422F, 0x92FC6903},
    };
    for (const auto& c : cases) {
        SRc5Schedule s = Schedule(c.key);
        std::uint32_t a = c.a, b = c.b;
        Rc5Encrypt(s, a, b);
        EXPECT_EQ(a, c.ca) << c.key;
        EXPECT_EQ(b, c.cb) << c.key;
        // Checks the local decipherment against the same vectors, not just against Rc5Encrypt.
        Rc5Decrypt(s, a, b);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

TEST(ScrambledInt, RoundTripsEveryKindOfValue) {
    CScrambledInt v;
    EXPECT_EQ(v.Get(), 0); // holds 0 from construction
    // The values sit at sign changes, at byte and half-word borders and at both ends of the range,
    // where splitting into bytes and joining them again would go wrong first.
    for (std::int32_t x : {0, 1, -1, 255, 256, 65535, 65536, 0x12345678, -0x12345678, INT_MAX,
                           INT_MIN, 1000000, -2}) {
        v.Set(x);
        EXPECT_EQ(v.Get(), x);
        EXPECT_EQ(v.Get(), x); // reading does not disturb the block
    }
}

TEST(ScrambledInt, TwoReadTogetherGiveWhatEachGives) {
    CScrambledInt a, b;
    const std::pair<std::int32_t, std::int32_t> pairs[] = {
        {0, 0}, {1, -1}, {INT_MAX, INT_MIN}, {0x12345678, 255}, {-2, 65536}};
    for (const auto& [x, y] : pairs) {
        a.Set(x);
        b.Set(y);
        // 7 occurs in none of the pairs, so an output that is never written fails the check.
        std::int32_t gotA = 7, gotB = 7;
        CScrambledInt::GetTwo(a, gotA, b, gotB);
        EXPECT_EQ(gotA, x);
        EXPECT_EQ(gotB, y);
        CScrambledInt::GetTwo(b, gotB, b, gotA); // one object twice
        EXPECT_EQ(gotA, y);
        EXPECT_EQ(gotB, y);
        EXPECT_EQ(a.Get(), x); // reading disturbs neither block
        EXPECT_EQ(b.Get(), y);
    }
}

TEST(ScrambledInt, KeepsOnlyTheCipherBlockAndReKeys) {
    const std::uint32_t key1[4] = {1, 2, 3, 4};
    const std::uint32_t key2[4] = {0xdeadbeef, 0x01234567, 0x89abcdef, 0x55aa55aa};
    CScrambledInt a, b;
    // SetKey counts the key in bits, Rc6KeySchedule in words: 128 here matches the 4 below. The
    // key goes in before the value, because a block is readable only under the key it was stored
    // with.
    a.SetKey(key1, 128);
    b.SetKey(key2, 128);
    a.Set(0x11223344);
    b.Set(0x11223344);

    // The held block is RC6 of the value's bytes as four words, under the key.
    std::uint32_t s[RC6_ROUND_KEYS];
    // 0x11223344 is split low byte first, and each byte fills a word of its own: 0x44, 0x33, 0x22,
    // 0x11.
    std::uint32_t block[4] = {0x44, 0x33, 0x22, 0x11};
    Rc6KeySchedule(s, key1, 4);
    Rc6Encrypt(s, block);
    EXPECT_TRUE(ObjectHolds(a, block, sizeof block));
    EXPECT_FALSE(ObjectHolds(b, block, sizeof block)); // same value, other key, other block
    const std::int32_t plain = 0x11223344;
    EXPECT_FALSE(ObjectHolds(a, &plain, sizeof plain));

    // Re-keying leaves the old block, which no longer reads back; setting the
    // value again stores it under the new key.
    a.SetKey(key2, 128);
    EXPECT_NE(a.Get(), 0x11223344);
    a.Set(0x11223344);
    EXPECT_EQ(a.Get(), 0x11223344);
    // A fresh array is needed, since block was overwritten with its ciphertext under key1.
    std::uint32_t block2[4] = {0x44, 0x33, 0x22, 0x11};
    Rc6KeySchedule(s, key2, 4);
    Rc6Encrypt(s, block2);
    EXPECT_TRUE(ObjectHolds(a, block2, sizeof block2));
}

TEST(ScrambledInt, KeyIsDrawnFromTheReseededStandardGenerator) {
    // The clock must be set before v exists, because v draws its key while it is being
    // constructed.
    ManualClock clock(4242);
    CScrambledInt v;
    // The first of four draws reseeds from the tick; all take the range 0x7FFFFFFF.
    CrtSrand(4242);
    // Replays the draws in the order the key words were filled, starting from the same seed, 4242.
    std::uint32_t key[4];
    for (auto& k : key)
        k = static_cast<std::uint32_t>(CrtRand()) % 0x7FFFFFFFu;
    std::uint32_t s[RC6_ROUND_KEYS];
    std::uint32_t zero[4] = {0, 0, 0, 0};
    Rc6KeySchedule(s, key, 4);
    // A new object holds 0, whose four bytes are four zero words; enciphered under the replayed
    // key they must equal the block inside v.
    Rc6Encrypt(s, zero);
    EXPECT_TRUE(ObjectHolds(v, zero, sizeof zero));
}

TEST(ScrambledInt, BadKeyLengthIsReportedAndStillKeys) {
    TempCwd cwd;
    ResetLogRing();
    // Eight words are 256 bits, so a length clamped from 300 still reads only inside this array.
    const std::uint32_t key[8] = {9, 8, 7, 6, 5, 4, 3, 2};
    CScrambledInt v;
    v.SetKey(key, 300); // clamped to 256 bits
    v.Set(77);
    EXPECT_EQ(v.Get(), 77);
    v.SetKey(nullptr, 128); // a zero key
    v.Set(-77);
    EXPECT_EQ(v.Get(), -77);
    auto lines = DebugLogLines(); // the same check twice: logged once
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ASSERT(key && bits > 0"), std::string::npos);
}

class EncryptData : public ::testing::Test {
protected:
    // The ring outlives a single test; without the reset, a line logged by an earlier one could be
    // dropped here and the line counts would be off.
    void SetUp() override { ResetLogRing(); }
    TempCwd cwd;
};

TEST_F(EncryptData, StoresTextsBelow256BytesScrambled) {
    CEncryptData d;
    char buf[300];
    EXPECT_STREQ(d.GetString(buf, sizeof buf), ""); // empty from construction
    // 255 letters and the terminator make 256 bytes, the longest text that is taken.
    const std::string longest(255, 'p');
    // The empty text follows the longest one, so a long value must not show through after a
    // shorter one is set.
    for (const std::string& text : {std::string("secret"),
                                    std::string("\xc3\xdc\xc2\xeb"
                                                "pw"),
                                    longest, std::string()}) {
        d.SetString(text.c_str());
        // With no zero left in the buffer, the terminator has to come from GetString.
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(d.GetString(buf, sizeof buf), buf);
        EXPECT_EQ(std::string(buf), text);
    }
    d.SetString("hunter2hunter2");
    // The word stands twice in the text, so the search would find either half if it were left in
    // plain.
    EXPECT_FALSE(ObjectHolds(d, "hunter2", 7));
    EXPECT_TRUE(DebugLogLines().empty());
}

TEST_F(EncryptData, RefusesNullAndOverlongTexts) {
    CEncryptData d;
    d.SetString("keep me");
    d.SetString(nullptr);
    // 256 letters are one more than the limit allows. Both refused calls must leave the earlier
    // text standing.
    d.SetString(std::string(256, 'x').c_str());
    char buf[32];
    EXPECT_STREQ(d.GetString(buf, sizeof buf), "keep me");
    auto lines = DebugLogLines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string star = BRISEL_LOG_STAR;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(lines[0].rfind(star + "ASSERT(pszString) in ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind(star + "ASSERT(strlen(pszString) < MAXESTR) in ", 0), 0u) << lines[1];
}

TEST_F(EncryptData, GetStringCutsToTheBufferAndCopies) {
    CEncryptData d, e;
    d.SetString("abcdef");
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    // The size includes the terminator: 4 bytes hold three letters and the zero, and 1 byte holds
    // the zero alone.
    EXPECT_STREQ(d.GetString(buf, 4), "abc");
    EXPECT_EQ(buf[4], 'x'); // nothing written behind the given size
    EXPECT_STREQ(d.GetString(buf, 1), "");
    std::memset(buf, 'x', sizeof buf);
    // With size 0 not even a terminator may be written, so the empty text returned has to live
    // outside the buffer.
    const char* empty = d.GetString(buf, 0);
    EXPECT_STREQ(empty, "");
    EXPECT_NE(empty, buf);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_STREQ(d.GetString(nullptr, 10), "");

    // e has had no SetKey or SetString of its own, so the copy alone must make the text readable
    // through it.
    e.CopyFrom(d);
    char out[16];
    EXPECT_STREQ(e.GetString(out, sizeof out), "abcdef");
}

TEST_F(EncryptData, EnciphersWholeBlocksOfThePlainText) {
    const std::uint32_t words[2] = {0x01020304, 0xa0b0c0d0};
    CEncryptData d, other, blank;
    // All three share the same key words, so their masks agree position by position and can be
    // compared.
    for (CEncryptData* x : {&d, &other, &blank})
        x->SetKey(words, 2);
    d.SetString("hello");
    other.SetString("abcde");
    SRc5Schedule s = Schedule("000102030405060708090a0b0c0d0e0f");

    unsigned char out[32], outOther[32], outBlank[40];
    d.EncipherRc5(&s, out, 32);
    other.EncipherRc5(&s, outOther, 32);
    blank.EncipherRc5(&s, outBlank, 40);
    auto plain = Rc5DecryptBytes(s, out, 4);
    auto plainOther = Rc5DecryptBytes(s, outOther, 4);
    auto masks = Rc5DecryptBytes(s, outBlank, 5); // the empty text: masks behind position 0

    // The five letters, the terminator, then the masks of positions 6 to 31.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain.data()), 6), std::string("hello\0", 6));
    // The length 6 is given explicitly, as a string built from the pointer alone would end before
    // the zero byte.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plainOther.data()), 6),
              std::string("abcde\0", 6));
    for (int p = 6; p < 32; ++p) {
        EXPECT_EQ(plain[p], plainOther[p]) << p;
        EXPECT_EQ(plain[p], masks[p]) << p;
    }
    // A key table of other words gives other masks.
    CEncryptData rekeyed;
    const std::uint32_t words2[1] = {0x11111111};
    rekeyed.SetKey(words2, 1);
    rekeyed.SetString("hello");
    unsigned char outRekeyed[32];
    rekeyed.EncipherRc5(&s, outRekeyed, 32);
    auto plainRekeyed = Rc5DecryptBytes(s, outRekeyed, 4);
    EXPECT_EQ(std::memcmp(plainRekeyed.data(), "hello", 6), 0);
    // Bytes 8 to 31 lie wholly behind the text, so only masks are compared here.
    EXPECT_NE(std::memcmp(plainRekeyed.data() + 8, plain.data() + 8, 24), 0);

    // n = 20: two enciphered blocks, then the stored bytes of positions 16 to 19.
    const char* text = "nineteen_letters_pw";
    CEncryptData p19;
    p19.SetKey(words, 2);
    p19.SetString(text);
    unsigned char out20[24];
    std::memset(out20, 0xEE, sizeof out20);
    p19.EncipherRc5(&s, out20, 20);
    auto first16 = Rc5DecryptBytes(s, out20, 2);
    EXPECT_EQ(std::memcmp(first16.data(), text, 16), 0);
    for (int p = 16; p < 20; ++p) // stored byte XOR mask gives the plain byte back
        EXPECT_EQ(out20[p] ^ masks[p], static_cast<unsigned char>(text[p])) << p;
    // The first byte past n keeps its filler, so the tail is not padded to a full block.
    EXPECT_EQ(out20[20], 0xEE);
}

TEST_F(EncryptData, EncipherRc5RefusesMissingPartsAndCapsAt256) {
    CEncryptData d;
    d.SetString("pw");
    SRc5Schedule s = Schedule("00000000000000000000000000000000");
    unsigned char out[300];
    std::memset(out, 0xEE, sizeof out);
    d.EncipherRc5(nullptr, out, 32);
    d.EncipherRc5(&s, nullptr, 32);
    d.EncipherRc5(&s, out, -1);
    EXPECT_EQ(out[0], 0xEE);
    // 300 is cut to 256 bytes, 32 whole blocks, which leaves out[256] untouched.
    d.EncipherRc5(&s, out, 300);
    EXPECT_EQ(out[256], 0xEE);
    auto plain = Rc5DecryptBytes(s, out, 32);
    EXPECT_EQ(std::memcmp(plain.data(), "pw", 3), 0);
}

class LoginKey : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLogRing();
        ::unsetenv("BRISEL_LOGIN_KEY");
        ResetLoginKey();
    }
    // The environment and the held key belong to the whole process, so both are put back for
    // whatever test runs next.
    void TearDown() override {
        ::unsetenv("BRISEL_LOGIN_KEY");
        ResetLoginKey();
    }
    // Asks for the key afresh on each call. The setting is looked up here, not in ResetLoginKey,
    // so a test may reset first and change the setting afterwards.
    static std::array<unsigned char, LOGIN_KEY_SIZE> Key() {
        std::array<unsigned char, LOGIN_KEY_SIZE> k{};
        GetLoginKey(k.data());
        return k;
    }
    TempCwd cwd;
};

TEST_F(LoginKey, SettingOverridesTheDefaultAndTheSeedReplacesIt) {
    cwd.Write("ini/GameSetup.ini", "[Login]\nLoginKey=00112233445566778899aabbccddeeff\n");
    auto fromIni = Key();
    EXPECT_EQ(Hex("00112233445566778899aabbccddeeff"),
              std::vector<unsigned char>(fromIni.begin(), fromIni.end()));

    ResetLoginKey();
    ::setenv("BRISEL_LOGIN_KEY", "FFEEDDCCBBAA99887766554433221100", 1);
    // The ini file is still in place, so this also shows that the environment variable wins over
    // it. Its upper-case digits are accepted like the lower-case ones above.
    auto fromEnv = Key();
    EXPECT_EQ(Hex("FFEEDDCCBBAA99887766554433221100"),
              std::vector<unsigned char>(fromEnv.begin(), fromEnv.end()));

    // The login seed message replaces whatever the setting gave.
    const unsigned char seeded[LOGIN_KEY_SIZE] = {1, 2,  3,  4,  5,  6,  7,  8,
                                                  9, 10, 11, 12, 13, 14, 15, 16};
    // No reset follows: the variable is still set, and a reset would bring its key back in place
    // of the seeded one.
    SetLoginKey(seeded);
    EXPECT_EQ(std::memcmp(Key().data(), seeded, LOGIN_KEY_SIZE), 0);
    EXPECT_TRUE(DebugLogLines().empty());
}

TEST_F(LoginKey, MalformedSettingFallsBackToTheDefault) {
    // Taken with neither the variable nor an ini file present, so this is the default to compare
    // with.
    const auto builtIn = Key();
    // One value is too short, one has the right length but two letters that are not hex, and one
    // is empty.
    for (const char* bad : {"0011", "zz112233445566778899aabbccddeeff", ""}) {
        ResetLoginKey();
        ::setenv("BRISEL_LOGIN_KEY", bad, 1);
        EXPECT_EQ(Key(), builtIn) << bad;
    }
    ::unsetenv("BRISEL_LOGIN_KEY");
    // The variable has to be gone before this step, because it takes precedence and the ini value
    // would not decide the result.
    ResetLoginKey();
    // This value is 32 characters long, so it is its letters and not its length that get it
    // refused.
    cwd.Write("ini/GameSetup.ini", "[Login]\nLoginKey=not-hex-at-all-not-hex-at-all-xx\n");
    EXPECT_EQ(Key(), builtIn);
    auto lines = DebugLogLines();
    // Nothing clears the ring inside the test, so the repeated complaint about the variable leaves
    // one line and the ini file adds the second.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("BRISEL_LOGIN_KEY is not 32 hex digits"), std::string::npos);
    EXPECT_NE(lines[1].find("[Login] LoginKey in ini/GameSetup.ini"), std::string::npos);
}
