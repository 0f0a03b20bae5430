/*
 * Keeps a short text scrambled byte by byte with a mask made of a per-object key table and a fixed
 * byte per position, and supplies the process-wide login key. Storing, reading and editing go
 * through the same mask, so the table has to be in place before the text is stored. Enciphering
 * lifts the mask one block at a time in a work copy. The login key is loaded from its setting on
 * the first read, unless a key was set before that.
 */
#include "foundation/EncryptData.h"

#include "foundation/BaseFunc.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string.h>

namespace {

// The class's own byte generator: one process-wide LCG state, seeded from the
// system's entropy on first use so the key tables differ from run to run.
std::atomic<std::uint32_t> g_byteState{0};
std::atomic<bool> g_byteSeeded{false};

// When another thread has moved the state, the compare-exchange reloads `old` and the step is
// worked out again, so no two calls share a step. The top byte is used because the low bits of a
// generator modulo 2^32 repeat after short cycles.
unsigned char NextKeyByte() {
    if (!g_byteSeeded.exchange(true))
        g_byteState.store(std::random_device{}());
    std::uint32_t old = g_byteState.load(std::memory_order_relaxed);
    std::uint32_t next;
    do {
        next = old * 1664525u + 1013904223u;
    } while (!g_byteState.compare_exchange_weak(old, next, std::memory_order_relaxed));
    return static_cast<unsigned char>((next >> 24) % 255u); // 0 to 254
}

// The fixed byte of a position, the same for every object.
constexpr unsigned char PositionByte(int pos) {
    // Position 0 gives 0x3B ^ 0xA5 = 0x9E and position 64 gives 0xD6, so these two masks differ
    // even where the key table repeats after 64 bytes.
    return static_cast<unsigned char>((pos * 0x9D + 0x3B) ^ (pos >> 3) ^ 0xA5);
}

const char g_emptyText[1] = {'\0'};

std::uint32_t LoadLe(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void StoreLe(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

} // namespace

CEncryptData::CEncryptData() : m_key{}, m_text{}, m_nLength(0) {
    std::uint32_t words[16];
    for (auto& w : words) {
        w = 0;
        for (int b = 0; b < 4; ++b)
            w = (w << 8) | NextKeyByte(); // the first byte goes into the top 8 bits
    }
    // The 16 words fill 64 bytes, so the table holds them four times over. The text comes after
    // the key, as SetString scrambles with the table.
    SetKey(words, 16);
    explicit_bzero(words, sizeof words);
    SetString("");
}

CEncryptData::~CEncryptData() {
    explicit_bzero(m_key, sizeof m_key);
    explicit_bzero(m_text, sizeof m_text);
    m_nLength = 0;
}

// A text already stored is not scrambled anew, so after a key change it must be stored again
// before it can be read back.
void CEncryptData::SetKey(const std::uint32_t* words, int count) {
    IF_NOT(words && count > 0) return;
    for (int i = 0; i < MAXESTR / 4; ++i)
        StoreLe(m_key + 4 * i, words[i % count]);
}

unsigned char CEncryptData::MaskAt(int pos) const {
    return static_cast<unsigned char>(m_key[pos] ^ PositionByte(pos));
}

void CEncryptData::SetString(const char* pszString) {
    if (!pszString) {
        ASSERT(pszString);
        return;
    }
    const std::size_t len = strnlen(pszString, MAXESTR);
    if (!(len < MAXESTR)) {
        ASSERT(strlen(pszString) < MAXESTR);
        return;
    }
    m_nLength = static_cast<int>(len);
    std::memset(m_text, 0, sizeof m_text);
    for (int p = 0; p <= m_nLength; ++p) // the terminator is scrambled too
        m_text[p] = static_cast<unsigned char>(pszString[p] ^ MaskAt(p));
}

const char* CEncryptData::GetString(char* buffer, int size) const {
    if (!buffer || size < 1)
        return g_emptyText;
    // With a length of 5 and a size of 4, four text bytes are copied and the last of them gives
    // way to the terminator.
    const int n = std::min(m_nLength + 1, size);
    for (int p = 0; p < n; ++p)
        buffer[p] = static_cast<char>(m_text[p] ^ MaskAt(p));
    buffer[size - 1] = '\0';
    return buffer;
}

// The text passes through plain form because each object has its own key table: scrambled bytes
// copied as they are would not read back here.
void CEncryptData::CopyFrom(const CEncryptData& other) {
    char text[MAXESTR];
    other.GetString(text, sizeof text);
    SetString(text);
    explicit_bzero(text, sizeof text);
}

char CEncryptData::GetAt(int pos) const {
    if (pos < 0 || pos >= m_nLength)
        return '\0';
    return static_cast<char>(m_text[pos] ^ MaskAt(pos));
}

// Leaves the length alone. To append, write the new bytes first and call SetLength last, since it
// clears what stands behind the new end.
void CEncryptData::SetAt(int pos, char ch) {
    IF_NOT(pos >= 0 && pos < MAXESTR - 1) return;
    m_text[pos] = static_cast<unsigned char>(static_cast<unsigned char>(ch) ^ MaskAt(pos));
}

void CEncryptData::SetLength(int n) {
    IF_NOT(n >= 0 && n < MAXESTR) return;
    m_nLength = n;
    m_text[n] = MaskAt(n); // the scrambled terminator
    // Behind it the store holds what SetString leaves there, so the
    // enciphered form of a text does not depend on how it was edited.
    std::memset(m_text + n + 1, 0, sizeof m_text - n - 1);
}

void CEncryptData::EncipherRc5(const SRc5Schedule* schedule, unsigned char* output, int n) const {
    if (!schedule || !output || n <= 0)
        return;
    const int m = std::min(n, MAXESTR);
    unsigned char work[MAXESTR];
    // The whole store is copied so that a last partial block goes out still scrambled: for n = 20
    // the blocks at 0 and 8 are enciphered, and bytes 16 to 19 leave as stored.
    std::memcpy(work, m_text, sizeof work);
    for (int b = 0; b + 8 <= m; b += 8) {
        for (int p = b; p < b + 8; ++p)
            work[p] ^= MaskAt(p);
        std::uint32_t a = LoadLe(work + b);
        std::uint32_t w = LoadLe(work + b + 4);
        Rc5Encrypt(*schedule, a, w);
        StoreLe(work + b, a);
        StoreLe(work + b + 4, w);
    }
    std::memcpy(output, work, static_cast<std::size_t>(m));
    explicit_bzero(work, sizeof work);
}

// ---- the login key -------------------------------------------------------

namespace {

// The built-in default of the login key setting.
constexpr unsigned char kDefaultLoginKey[LOGIN_KEY_SIZE] = {
    0x3C, 0xDC, 0xFE, 0xE8, 0xC4, 0x54, 0xD6, 0x7E, 0x16, 0xA6, 0xF8, 0x1A, 0xE8, 0xD0, 0x38, 0xBE};

unsigned char g_loginKey[LOGIN_KEY_SIZE];
bool g_loginKeyReady = false;

// The first digit of a pair is the upper half: "A7" gives 0xA0, then 0xA0 | 0x07 = 0xA7. A bad
// digit ends the parse with the earlier ones already written, so the caller has to restore the key
// on false.
bool ParseHexKey(const char* text, unsigned char key[LOGIN_KEY_SIZE]) {
    if (!text || std::strlen(text) != 2 * LOGIN_KEY_SIZE)
        return false;
    for (int i = 0; i < 2 * LOGIN_KEY_SIZE; ++i) {
        char c = text[i];
        int v = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (v < 0)
            return false;
        if (i % 2 == 0)
            key[i / 2] = static_cast<unsigned char>(v << 4);
        else
            key[i / 2] = static_cast<unsigned char>(key[i / 2] | v);
    }
    return true;
}

void LoadLoginKeySetting() {
    std::memcpy(g_loginKey, kDefaultLoginKey, sizeof g_loginKey);
    g_loginKeyReady = true;
    // A variable that is set decides alone: even a malformed one leads to the default key, and the
    // ini file is not read.
    if (const char* env = std::getenv("BRISEL_LOGIN_KEY")) {
        if (!ParseHexKey(env, g_loginKey)) {
            std::memcpy(g_loginKey, kDefaultLoginKey, sizeof g_loginKey);
            LogMsg("BRISEL_LOGIN_KEY is not 32 hex digits; the default login key is used.");
        }
        return;
    }
    char text[2 * LOGIN_KEY_SIZE + 1] = {};
    if (IniGetString("ini/GameSetup.ini", "Login", "LoginKey", text, sizeof text, false) &&
        !ParseHexKey(text, g_loginKey)) {
        std::memcpy(g_loginKey, kDefaultLoginKey, sizeof g_loginKey);
        LogMsg("[Login] LoginKey in ini/GameSetup.ini is not 32 hex digits; the default login "
               "key is used.");
    }
}

} // namespace

void GetLoginKey(unsigned char key[LOGIN_KEY_SIZE]) {
    if (!key)
        return;
    if (!g_loginKeyReady)
        LoadLoginKeySetting();
    std::memcpy(key, g_loginKey, sizeof g_loginKey);
}

void SetLoginKey(const unsigned char key[LOGIN_KEY_SIZE]) {
    IF_NOT(key) return;
    std::memcpy(g_loginKey, key, sizeof g_loginKey);
    g_loginKeyReady = true;
}

void ResetLoginKey() {
    explicit_bzero(g_loginKey, sizeof g_loginKey);
    g_loginKeyReady = false;
}
