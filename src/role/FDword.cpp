#include "role/FDword.h"

#include "foundation/BaseFunc.h"

#include <bit>
#include <new>

namespace {
constexpr int FDWORD_MAX_SIZE = 256;
} // namespace

FDword* FDword::Create(int nSeed, int nSize) {
    FDword* pData = new (std::nothrow) FDword;
    IF_NOT(pData) return nullptr;
    pData->Init(nSeed, nSize);
    return pData;
}

int FDword::Init(int nSeed, int nSize) {
    // An oversize store is reported with the store's usual line and still
    // made.
    if (nSize > FDWORD_MAX_SIZE)
        ASSERT(false);
    IF_NOT(nSize >= 0) nSize = 0;
    m_pData.reset(new (std::nothrow) std::uint32_t[static_cast<std::size_t>(nSize)]());
    IF_NOT(m_pData) nSize = 0;
    m_nSize = nSize;
    // A negative seed picks a layout like its positive remainder, so that
    // every index keeps its own place.
    m_nMode = ((nSeed % 4) + 4) % 4;
    return 1;
}

int FDword::GetPosition(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nSize)
        return -1;
    // The two half layouts: even indexes in one half, odd ones in the other,
    // each in order; the first half holds (size + 1) / 2 places.
    const int nFirstHalf = (m_nSize + 1) / 2;
    switch (m_nMode) {
    case 0:
        return nIndex;
    case 1:
        return m_nSize - nIndex - 1;
    case 2:
        return nIndex % 2 == 0 ? nIndex / 2 : nFirstHalf + nIndex / 2;
    default:
        return nIndex % 2 == 1 ? nIndex / 2 : m_nSize / 2 + nIndex / 2;
    }
}

std::uint32_t FDword::SetValue(std::uint32_t dwValue, int nIndex) {
    IF_NOT(m_pData) return dwValue;
    const int nPos = GetPosition(nIndex);
    if (nPos < 0) {
        ASSERT(false);
        return dwValue;
    }
    const int nShift = nPos % 32;
    const std::uint32_t dwStored =
        (m_nMode == 0 || m_nMode == 2) ? std::rotl(dwValue, nShift) : std::rotr(dwValue, nShift);
    m_pData[static_cast<std::size_t>(nPos)] = dwStored;
    return dwStored;
}

std::uint32_t FDword::GetValue(int nIndex) const {
    IF_NOT(m_pData) return 0;
    const int nPos = GetPosition(nIndex);
    if (nPos < 0) {
        ASSERT(false);
        return 0;
    }
    const int nShift = nPos % 32;
    const std::uint32_t dwStored = m_pData[static_cast<std::size_t>(nPos)];
    return (m_nMode == 0 || m_nMode == 2) ? std::rotr(dwStored, nShift)
                                          : std::rotl(dwStored, nShift);
}
