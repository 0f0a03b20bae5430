#pragma once
// The foundation's character string: one pointer to a text block that several
// strings share until one of them writes. An empty string never allocates; it
// points into the shared empty block _VornDataNil.
#include "foundation/BaseFunc.h"

#include <cstdarg>
#include <string>

// Header in front of the characters of every block; the block is one allocation
// of the header, nAllocLength characters and a zero byte.
struct CVornStringData {
    int nRefs;        // strings sharing the block; < 0: private, never shared
    int nDataLength;  // text length without the terminator
    int nAllocLength; // capacity without the terminator
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

// The one shared empty block: nRefs -1, length 0, capacity 0. Never counted,
// freed or written.
extern CVornStringData* const _VornDataNil;

class CVornString {
public:
    CVornString();
    CVornString(const CVornString& stringSrc);
    CVornString(const char* lpsz);
    ~CVornString();

    operator const char*() const { return m_pchData; }
    int GetLength() const { return GetData()->nDataLength; }

    CVornString& operator=(const CVornString& stringSrc);
    CVornString& operator=(const char* lpsz);
    CVornString& operator=(const std::string& str);
    CVornString& operator+=(const char* lpsz);
    CVornString& operator+=(const CVornString& string);

    // Formats program values with a program format (never a text received from
    // outside). The string keeps the whole result; 1024 bytes or more are logged.
    void Format(const char* lpszFormat, ...) BRISEL_PRINTF(2, 3);

    // Gives the string a private block with room for at least nMinBufLength
    // characters and returns it for writing; CloseBuffer fixes the length
    // (-1: up to the first zero byte).
    char* OpenBuffer(int nMinBufLength);
    void CloseBuffer(int nNewLength = -1);

    // True when the text can be read. Linux offers no reliable readability probe
    // for an arbitrary pointer, so every non-null pointer counts as readable.
    static bool IsValidString(const char* lpsz, int nLength = -1);

    CVornStringData* GetData() const;

    friend bool operator==(const CVornString& s, const char* lpsz) {
        return s.CompareText(lpsz) == 0;
    }

private:
    void Init();
    void AllocBlock(int nLen);
    void ReleaseBlock();
    static void ReleaseBlock(CVornStringData* pData);
    void MakeUnique();
    void PrepareWrite(int nLen);
    void AssignText(int nSrcLen, const char* lpszSrcData);
    void AppendText(int nSrcLen, const char* lpszSrcData);
    int CompareText(const char* lpsz) const;
    void SetLength(int nLen);
    // Measures and writes; returns false when an argument text lies inside this
    // string's own block, so the caller must format into a fresh string instead.
    bool FormatInPlace(const char* lpszFormat, va_list argList, bool bAllowAlias);

    char* m_pchData;
};
