#include "feature/Phantling.h"

#include "foundation/BaseFunc.h"

#include <cstring>

std::string CPhantling::CutName(const char* pszName) {
    if (pszName == nullptr)
        return {};
    constexpr std::size_t kMax = 31;
    const std::size_t len = std::strlen(pszName);
    return std::string(pszName, len > kMax ? DbcsFitLength(pszName, len, kMax) : len);
}

void CPhantling::PutSlot(int nCount, std::uint16_t usValue) {
    if (nCount < 0 || nCount >= SLOT_AMOUNT)
        return;
    for (int i = 0; i < nCount; ++i) {
        if (m_usSlot[static_cast<std::size_t>(i)] == 0) {
            m_usSlot[static_cast<std::size_t>(i)] = usValue;
            return;
        }
    }
    m_usSlot[static_cast<std::size_t>(nCount)] = usValue;
}

void CPhantling::PutSlot2(int nCount, std::uint8_t ucValue) {
    if (nCount < 0 || nCount >= SLOT2_AMOUNT)
        return;
    for (int i = 0; i < nCount; ++i) {
        if (m_ucSlot2[static_cast<std::size_t>(i)] == 0) {
            m_ucSlot2[static_cast<std::size_t>(i)] = ucValue;
            return;
        }
    }
    m_ucSlot2[static_cast<std::size_t>(nCount)] = ucValue;
}

void CPhantling::SetRank(int nList, std::uint8_t ucPlace) {
    if (nList >= 0 && nList < RANK_LIST_AMOUNT)
        m_ucRank[static_cast<std::size_t>(nList)] = ucPlace;
}

std::uint8_t CPhantling::GetRank(int nList) const {
    return nList >= 0 && nList < RANK_LIST_AMOUNT ? m_ucRank[static_cast<std::size_t>(nList)] : 0;
}
