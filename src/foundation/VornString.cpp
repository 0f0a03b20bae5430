#include "foundation/VornString.h"

#include "text/CodePage.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#ifndef FALSE
#define FALSE 0
#endif

// Soft assertion on a reference count: the count is read atomically (other
// threads may be sharing the block), so the logged expression text is given
// separately from the checked condition.
#define ASSERT_REFS(cond, text)                                                                    \
    do {                                                                                           \
        if (!(cond))                                                                               \
            LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, text, __LINE__,  \
                   __FILE__);                                                                      \
    } while (0)

namespace {

struct VornNilBlock {
    CVornStringData header;
    char text[4];
};
static_assert(offsetof(VornNilBlock, text) == sizeof(CVornStringData),
              "the characters follow the header directly");

// Constant-initialised, so strings built during start-up already find it.
VornNilBlock g_vornNil = {{-1, 0, 0}, {0, 0, 0, 0}};

int LoadRefs(CVornStringData* p) {
    return std::atomic_ref<int>(p->nRefs).load(std::memory_order_acquire);
}

void AddRef(CVornStringData* p) {
    std::atomic_ref<int>(p->nRefs).fetch_add(1, std::memory_order_relaxed);
}

int DropRef(CVornStringData* p) {
    return std::atomic_ref<int>(p->nRefs).fetch_sub(1, std::memory_order_acq_rel) - 1;
}

// Lengths are 32-bit in the block header; a longer text cannot be held.
int ToLength(std::size_t n) {
    if (n > static_cast<std::size_t>(INT_MAX - 1))
        throw std::length_error("CVornString: text longer than INT_MAX-1 bytes");
    return static_cast<int>(n);
}

// printf on Linux has no "I64" size prefix: the 64-bit conversions of the
// program's formats are rewritten to "ll" before formatting. Returns true when
// `out` holds a rewritten format.
bool RewriteI64(const char* fmt, std::string& out) {
    bool changed = false;
    const char* copied = fmt; // start of the part not yet copied into `out`
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            ++p;
            continue;
        }
        ++p;
        if (*p == '%') {
            ++p;
            continue;
        }
        while (*p && (std::strchr("-+0 #'*.$", *p) || std::isdigit(static_cast<unsigned char>(*p))))
            ++p;
        if (std::strncmp(p, "I64", 3) == 0) {
            out.append(copied, p);
            out.append("ll");
            p += 3;
            copied = p;
            changed = true;
        }
    }
    if (changed)
        out.append(copied);
    return changed;
}

enum class SizePrefix { None, Short, Long, Wide64, LongDouble };

struct FormatMeasure {
    long long nMaxLen = 0;
    bool bMeasured = true; // false: positional arguments, no walk possible
    bool bAliases = false; // a %s argument points into [lo, hi]
};

int ReadNumber(const char*& p) {
    int n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        n = std::min(n * 10 + (*p - '0'), 1 << 28);
        ++p;
    }
    return n;
}

// The longest text that the format can produce with these arguments. Program
// formats only: every argument is consumed with the type its conversion names.
FormatMeasure Measure(const char* lpszFormat, va_list argList, const char* lo, const char* hi) {
    FormatMeasure m;
    long long nMaxLen = 0;
    for (const char* lpsz = lpszFormat; *lpsz;) {
        if (*lpsz != '%') {
            // A '%' is never the second byte of a double-byte character; taking
            // it as one would skip a conversion that the C library does see.
            int n = (IsDBCSLeadByte(*lpsz) && lpsz[1] != '\0' && lpsz[1] != '%') ? 2 : 1;
            nMaxLen += n;
            lpsz += n;
            continue;
        }
        const char* pConv = lpsz++;
        if (*lpsz == '%') {
            nMaxLen += 1;
            ++lpsz;
            continue;
        }

        long long nItemLen = 0;
        for (; *lpsz && std::strchr("-+0 #", *lpsz); ++lpsz) {
            if (*lpsz == '#')
                nMaxLen += 2;
        }

        int nWidth = 0;
        if (std::isdigit(static_cast<unsigned char>(*lpsz))) {
            nWidth = ReadNumber(lpsz);
            if (*lpsz == '$') {
                m.bMeasured = false;
                return m;
            }
        } else if (*lpsz == '*') {
            ++lpsz;
            if (std::isdigit(static_cast<unsigned char>(*lpsz))) {
                m.bMeasured = false;
                return m;
            }
            nWidth = va_arg(argList, int);
        }
        if (nWidth < 0) {
            ASSERT(nWidth >= 0);
            // printf takes a negative width as left alignment of its size
            nWidth = nWidth == INT_MIN ? INT_MAX : -nWidth;
        }

        int nPrecision = 0;
        bool bPrecision = false;
        if (*lpsz == '.') {
            ++lpsz;
            bPrecision = true;
            if (*lpsz == '*') {
                ++lpsz;
                if (std::isdigit(static_cast<unsigned char>(*lpsz))) {
                    m.bMeasured = false;
                    return m;
                }
                nPrecision = va_arg(argList, int);
            } else {
                nPrecision = ReadNumber(lpsz);
            }
            if (nPrecision < 0) {
                ASSERT(nPrecision >= 0);
                // printf ignores a negative precision
                nPrecision = 0;
                bPrecision = false;
            }
        }

        SizePrefix prefix = SizePrefix::None;
        if (std::strncmp(lpsz, "I64", 3) == 0) {
            prefix = SizePrefix::Wide64;
            lpsz += 3;
        } else {
            switch (*lpsz) {
            case 'h':
                prefix = SizePrefix::Short;
                ++lpsz;
                if (*lpsz == 'h')
                    ++lpsz;
                break;
            case 'l':
                ++lpsz;
                prefix = SizePrefix::Long;
                if (*lpsz == 'l') {
                    prefix = SizePrefix::Wide64;
                    ++lpsz;
                }
                break;
            case 'q':
            case 'j':
            case 'z':
            case 't':
                prefix = SizePrefix::Wide64;
                ++lpsz;
                break;
            case 'L':
                prefix = SizePrefix::LongDouble;
                ++lpsz;
                break;
            case 'N':
                ++lpsz;
                break;
            default:
                break;
            }
        }

        const char chType = *lpsz;
        if (chType == '\0') {
            // an unfinished conversion at the end is written as it stands
            nMaxLen += lpsz - pConv;
            break;
        }
        ++lpsz;

        bool bText = true;
        switch (chType) {
        case 'c':
        case 'C':
            nItemLen = 2;
            if (chType == 'C' || prefix == SizePrefix::Long)
                va_arg(argList, wint_t);
            else
                va_arg(argList, int);
            break;
        case 's':
        case 'S':
            if ((chType == 'S' && prefix != SizePrefix::Short) ||
                (chType == 's' && prefix == SizePrefix::Long)) {
                const wchar_t* pstrNextArg = va_arg(argList, const wchar_t*);
                if (pstrNextArg == nullptr)
                    nItemLen = 6;
                else
                    nItemLen = std::max<long long>(1, bPrecision ? wcsnlen(pstrNextArg, nPrecision)
                                                                 : std::wcslen(pstrNextArg));
            } else {
                const char* pstrNextArg = va_arg(argList, const char*);
                if (pstrNextArg == nullptr) {
                    nItemLen = 6; // "(null)"
                } else {
                    auto nArg = reinterpret_cast<std::uintptr_t>(pstrNextArg);
                    if (nArg >= reinterpret_cast<std::uintptr_t>(lo) &&
                        nArg <= reinterpret_cast<std::uintptr_t>(hi))
                        m.bAliases = true;
                    // with a precision the argument need not be terminated
                    nItemLen = std::max<long long>(1, bPrecision ? strnlen(pstrNextArg, nPrecision)
                                                                 : std::strlen(pstrNextArg));
                }
            }
            break;
        default:
            bText = false;
            break;
        }

        if (bText) {
            if (bPrecision)
                nItemLen = std::min<long long>(nItemLen, nPrecision);
            nItemLen = std::max<long long>(nItemLen, nWidth);
        } else {
            switch (chType) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                if (prefix == SizePrefix::Wide64)
                    va_arg(argList, long long);
                else if (prefix == SizePrefix::Long)
                    va_arg(argList, long);
                else
                    va_arg(argList, int);
                nItemLen = std::max<long long>(32, (long long)nWidth + nPrecision);
                break;
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                if (prefix == SizePrefix::LongDouble)
                    va_arg(argList, long double);
                else
                    va_arg(argList, double);
                nItemLen = std::max<long long>(128, (long long)nWidth + nPrecision);
                break;
            case 'f':
            case 'F': {
                // Measured by formatting into a scratch buffer with six more
                // digits; one byte more than the width holds the terminator.
                const std::size_t nScratch =
                    std::max<std::size_t>(static_cast<std::size_t>(nWidth) + 1,
                                          static_cast<std::size_t>(nPrecision) + 318);
                char scratch[320];
                std::vector<char> big;
                char* pszTemp = scratch;
                if (nScratch > sizeof scratch) {
                    big.resize(nScratch);
                    pszTemp = big.data();
                }
                int n;
                if (prefix == SizePrefix::LongDouble)
                    n = std::snprintf(pszTemp, nScratch, "%*.*Lf", nWidth, nPrecision + 6,
                                      va_arg(argList, long double));
                else
                    n = std::snprintf(pszTemp, nScratch, "%*.*f", nWidth, nPrecision + 6,
                                      va_arg(argList, double));
                // the returned count is the whole text even if the scratch was short
                nItemLen = n < 0 ? 0 : n;
                break;
            }
            case 'p':
                va_arg(argList, void*);
                nItemLen = std::max<long long>(32, (long long)nWidth + nPrecision);
                break;
            case 'n':
                va_arg(argList, void*);
                break;
            case 'm': // the C library's error text, no argument
                nItemLen = std::max<long long>(128, nWidth);
                break;
            default:
                ASSERT(FALSE);
                break;
            }
        }
        nMaxLen += nItemLen;
    }
    m.nMaxLen = nMaxLen;
    return m;
}

} // namespace

CVornStringData* const _VornDataNil = &g_vornNil.header;

CVornString::CVornString() {
    Init();
}

CVornString::CVornString(const CVornString& stringSrc) {
    ASSERT_REFS(LoadRefs(stringSrc.GetData()) != 0, "stringSrc.GetData()->nRefs != 0");
    if (LoadRefs(stringSrc.GetData()) >= 0) {
        ASSERT(stringSrc.GetData() != _VornDataNil);
        m_pchData = stringSrc.m_pchData;
        AddRef(GetData());
    } else {
        Init();
        *this = stringSrc.m_pchData;
    }
}

CVornString::CVornString(const char* lpsz) {
    Init();
    if (lpsz && *lpsz) {
        int nLen = ToLength(std::strlen(lpsz));
        AllocBlock(nLen);
        std::memcpy(m_pchData, lpsz, nLen);
    }
}

CVornString::~CVornString() {
    ReleaseBlock(GetData());
}

CVornStringData* CVornString::GetData() const {
    ASSERT(m_pchData != NULL);
    return reinterpret_cast<CVornStringData*>(m_pchData) - 1;
}

bool CVornString::IsValidString(const char* lpsz, int /*nLength*/) {
    return lpsz != nullptr;
}

void CVornString::Init() {
    m_pchData = _VornDataNil->data();
}

void CVornString::AllocBlock(int nLen) {
    ASSERT(nLen >= 0);
    // clang-format off
    ASSERT(nLen <= INT_MAX-1);
    // clang-format on
    if (nLen <= 0) {
        Init();
        return;
    }
    // Running out of memory throws std::bad_alloc before the string changes.
    void* pMem = ::operator new(sizeof(CVornStringData) + static_cast<std::size_t>(nLen) + 1);
    auto* pData = new (pMem) CVornStringData{1, nLen, nLen};
    pData->data()[nLen] = '\0';
    m_pchData = pData->data();
}

void CVornString::ReleaseBlock() {
    if (GetData() != _VornDataNil) {
        ASSERT_REFS(LoadRefs(GetData()) != 0, "GetData()->nRefs != 0");
        if (DropRef(GetData()) <= 0)
            ::operator delete(GetData());
        Init();
    }
}

void CVornString::ReleaseBlock(CVornStringData* pData) {
    if (pData != _VornDataNil) {
        ASSERT_REFS(LoadRefs(pData) != 0, "pData->nRefs != 0");
        if (DropRef(pData) <= 0)
            ::operator delete(pData);
    }
}

void CVornString::SetLength(int nLen) {
    // the shared empty block is never written; its length is 0 already
    if (GetData() == _VornDataNil)
        return;
    GetData()->nDataLength = nLen;
    m_pchData[nLen] = '\0';
}

// The new block is made before the old one is let go, so an allocation failure
// leaves the string as it was.
void CVornString::MakeUnique() {
    CVornStringData* pData = GetData();
    if (LoadRefs(pData) > 1) {
        int nLen = pData->nDataLength;
        AllocBlock(nLen);
        if (nLen > 0)
            std::memcpy(m_pchData, pData->data(), static_cast<std::size_t>(nLen) + 1);
        ReleaseBlock(pData);
    }
    ASSERT_REFS(LoadRefs(GetData()) <= 1, "GetData()->nRefs <= 1");
}

void CVornString::PrepareWrite(int nLen) {
    CVornStringData* pData = GetData();
    if (LoadRefs(pData) > 1 || nLen > pData->nAllocLength) {
        AllocBlock(nLen);
        ReleaseBlock(pData);
    }
    ASSERT_REFS(LoadRefs(GetData()) <= 1, "GetData()->nRefs <= 1");
}

void CVornString::AssignText(int nSrcLen, const char* lpszSrcData) {
    PrepareWrite(nSrcLen);
    if (nSrcLen > 0)
        std::memmove(m_pchData, lpszSrcData, nSrcLen); // the text may lie in this block
    SetLength(nSrcLen);
}

void CVornString::AppendText(int nSrcLen, const char* lpszSrcData) {
    if (nSrcLen <= 0)
        return;
    CVornStringData* pOldData = GetData();
    int nOldLen = pOldData->nDataLength;
    if (LoadRefs(pOldData) <= 1 && (long long)nOldLen + nSrcLen <= pOldData->nAllocLength) {
        std::memmove(m_pchData + nOldLen, lpszSrcData, nSrcLen);
        GetData()->nDataLength += nSrcLen;
        ASSERT(GetData()->nDataLength <= GetData()->nAllocLength);
        m_pchData[GetData()->nDataLength] = '\0';
        return;
    }
    int nNewLen = ToLength(static_cast<std::size_t>(nOldLen) + static_cast<std::size_t>(nSrcLen));
    AllocBlock(nNewLen);
    std::memcpy(m_pchData, pOldData->data(), nOldLen);
    std::memcpy(m_pchData + nOldLen, lpszSrcData, nSrcLen);
    ASSERT(pOldData != NULL);
    ReleaseBlock(pOldData);
}

int CVornString::CompareText(const char* lpsz) const {
    ASSERT(IsValidString(lpsz));
    return plat::text::MbsCmp(m_pchData, lpsz);
}

CVornString& CVornString::operator=(const CVornString& stringSrc) {
    if (m_pchData == stringSrc.m_pchData)
        return *this;
    CVornStringData* pData = GetData();
    CVornStringData* pSrcData = stringSrc.GetData();
    if ((LoadRefs(pData) < 0 && pData != _VornDataNil) || LoadRefs(pSrcData) < 0) {
        AssignText(pSrcData->nDataLength, stringSrc.m_pchData);
    } else {
        ReleaseBlock();
        ASSERT(stringSrc.GetData() != _VornDataNil);
        m_pchData = stringSrc.m_pchData;
        AddRef(GetData());
    }
    return *this;
}

CVornString& CVornString::operator=(const char* lpsz) {
    ASSERT(lpsz == NULL || CVornString::IsValidString(lpsz));
    const char* pszText = lpsz ? lpsz : "";
    int nLen = ToLength(std::strlen(pszText));
    // an unchanged text keeps the block (the length also covers a string that
    // holds a zero byte inside); the texts queued each frame are mostly the
    // same, so the lengths are compared first and the bytes in one sweep
    if (nLen != GetLength() || std::memcmp(m_pchData, pszText, static_cast<std::size_t>(nLen)) != 0)
        AssignText(nLen, pszText);
    return *this;
}

CVornString& CVornString::operator=(const std::string& str) {
    if (str.empty())
        ReleaseBlock();
    else
        AssignText(ToLength(str.size()), str.data());
    return *this;
}

CVornString& CVornString::operator+=(const char* lpsz) {
    ASSERT(lpsz == NULL || CVornString::IsValidString(lpsz));
    if (lpsz)
        AppendText(ToLength(std::strlen(lpsz)), lpsz);
    return *this;
}

CVornString& CVornString::operator+=(const CVornString& string) {
    AppendText(string.GetLength(), string.m_pchData);
    return *this;
}

char* CVornString::OpenBuffer(int nMinBufLength) {
    ASSERT(nMinBufLength >= 0);
    CVornStringData* pOldData = GetData();
    if (LoadRefs(pOldData) > 1 || nMinBufLength > pOldData->nAllocLength) {
        int nOldLen = pOldData->nDataLength;
        AllocBlock(std::max(nMinBufLength, nOldLen));
        if (GetData() != _VornDataNil) {
            std::memcpy(m_pchData, pOldData->data(), static_cast<std::size_t>(nOldLen) + 1);
            GetData()->nDataLength = nOldLen;
        }
        ReleaseBlock(pOldData);
    }
    return m_pchData;
}

void CVornString::CloseBuffer(int nNewLength) {
    MakeUnique();
    int nAlloc = GetData()->nAllocLength;
    if (nNewLength < 0)
        nNewLength = static_cast<int>(strnlen(m_pchData, static_cast<std::size_t>(nAlloc)));
    ASSERT(nNewLength <= GetData()->nAllocLength);
    // a length past the capacity would write the terminator outside the block
    SetLength(std::min(nNewLength, nAlloc));
}

bool CVornString::FormatInPlace(const char* lpszFormat, va_list argList, bool bAllowAlias) {
    CVornStringData* pData = GetData();
    const char* lo = pData == _VornDataNil ? nullptr : m_pchData;
    const char* hi = pData == _VornDataNil ? nullptr : m_pchData + pData->nAllocLength;

    va_list measureArgs;
    va_copy(measureArgs, argList);
    FormatMeasure m = Measure(lpszFormat, measureArgs, lo, hi);
    va_end(measureArgs);
    if (!bAllowAlias && (m.bAliases || !m.bMeasured))
        return false;

    long long nMaxLen = m.nMaxLen;
    if (!m.bMeasured) {
        va_copy(measureArgs, argList);
        nMaxLen = std::max(0, std::vsnprintf(nullptr, 0, lpszFormat, measureArgs));
        va_end(measureArgs);
    }
    if (nMaxLen > INT_MAX - 1)
        throw std::length_error("CVornString::Format: result too long");

    // The measure is an estimate for odd flag combinations ("%+f", a negative
    // "*" width); the written length is checked and the buffer grown when short.
    char* pBuf = OpenBuffer(static_cast<int>(nMaxLen));
    int nAlloc = GetData()->nAllocLength;
    va_list writeArgs;
    va_copy(writeArgs, argList);
    int n = GetData() == _VornDataNil
                ? std::vsnprintf(nullptr, 0, lpszFormat, writeArgs)
                : std::vsnprintf(pBuf, static_cast<std::size_t>(nAlloc) + 1, lpszFormat, writeArgs);
    va_end(writeArgs);
    if (n > nAlloc) {
        pBuf = OpenBuffer(n);
        va_copy(writeArgs, argList);
        n = std::vsnprintf(pBuf, static_cast<std::size_t>(n) + 1, lpszFormat, writeArgs);
        va_end(writeArgs);
    }
    if (n < 0 && GetData() != _VornDataNil)
        pBuf[0] = '\0'; // the C library refused the conversion (wide text it cannot encode)
    CloseBuffer(-1);
    return true;
}

void CVornString::Format(const char* lpszFormat, ...) {
    ASSERT(CVornString::IsValidString(lpszFormat));
    if (lpszFormat == nullptr)
        return;
    std::string rewritten;
    const char* pszFormat = RewriteI64(lpszFormat, rewritten) ? rewritten.c_str() : lpszFormat;

    va_list argList;
    va_start(argList, lpszFormat);
    va_list again;
    va_copy(again, argList);
    bool bDone = FormatInPlace(pszFormat, argList, false);
    va_end(argList);
    if (!bDone) {
        // An argument text lies in this string's own block: format into a fresh
        // block while the arguments are still alive, then take it over.
        CVornString strTemp;
        strTemp.FormatInPlace(pszFormat, again, true);
        std::swap(m_pchData, strTemp.m_pchData);
    }
    va_end(again);

    if (GetLength() >= 1024)
        LogMsg("GetLength() >= 1024;%s", m_pchData);
}
