#pragma once
// A short text (a typed password or account name) kept XOR-scrambled in
// memory under a per-object key table, and the login key with which the
// password is enciphered (RC5-32/12) for the login records. The plain text
// lives only in the caller's buffer for as long as the caller needs it;
// everything here is wiped when it is no longer used.
#include "foundation/RcCipher.h"

#include <cstdint>

constexpr int MAXESTR = 256; // the stored text is shorter than this

class CEncryptData {
public:
    // Draws the key table and stores the empty text.
    CEncryptData();
    // Wipes the key table and the text.
    virtual ~CEncryptData();
    CEncryptData(const CEncryptData&) = delete;
    CEncryptData& operator=(const CEncryptData&) = delete;

    // Fills the 64 words of the key table by repeating the given words.
    void SetKey(const std::uint32_t* words, int count);
    // Stores a text below MAXESTR bytes; a null or longer text is refused with
    // a soft assertion and the previous text stays.
    void SetString(const char* pszString);
    // Unscrambles the text into the buffer (at most `size` bytes, always
    // terminated at index size - 1 or earlier) and returns the buffer; a null
    // buffer or a size below 1 gives a shared empty text and writes nothing.
    const char* GetString(char* buffer, int size) const;
    void CopyFrom(const CEncryptData& other);
    // Per-position access, so an editor can change the text one byte at a
    // time without ever forming it in plain: the length, one position's
    // plain byte (0 at or past the end), one position written (0 to
    // MAXESTR - 2; others are refused), and a new end of text (terminator
    // at n, 0 to MAXESTR - 1).
    int GetLength() const { return m_nLength; }
    char GetAt(int pos) const;
    void SetAt(int pos, char ch);
    void SetLength(int n);
    // Writes min(n, 256) bytes: every whole 8-byte block of the plain text
    // (text, terminator, then the masks of the positions behind it) enciphered
    // with RC5-32/12; the bytes of a last partial block as stored.
    void EncipherRc5(const SRc5Schedule* schedule, unsigned char* output, int n) const;

private:
    unsigned char MaskAt(int pos) const;

    unsigned char m_key[MAXESTR];
    unsigned char m_text[MAXESTR];
    int m_nLength;
};

// The login key: a setting with a built-in default, replaced at run time by
// the login seed message. The setting is read once, on first use: the
// environment variable BRISEL_LOGIN_KEY, else [Login] LoginKey in
// "ini/GameSetup.ini", each as 32 hex digits.
constexpr int LOGIN_KEY_SIZE = RC5_KEY_BYTES;
void GetLoginKey(unsigned char key[LOGIN_KEY_SIZE]);
void SetLoginKey(const unsigned char key[LOGIN_KEY_SIZE]);
// Forgets a key set at run time and the setting read, so the next use reads
// the setting again (tests).
void ResetLoginKey();
