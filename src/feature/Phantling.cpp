#include "feature/Phantling.h"

#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cstdint>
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

std::uint32_t CPhantling::GetMaxLife() const {
    IRoleDataEx* ex = RoleDataExQuery();
    const CRoleRecord* pType = ex ? ex->GetRecord(ROLETABLE_PHANTLING_TYPE, m_idType) : nullptr;
    const std::uint32_t g = pType ? pType->U32(PHANTLING_TYPE_LIFE_GROWTH) : 0;
    // Points of mana, the attacks and defences, and agility (luck has none).
    std::uint32_t dwOther = 0;
    for (std::size_t i : {1u, 2u, 3u, 4u, 5u, 7u})
        dwOther += m_dwPoints[i];
    return g * m_dwPoints[0] + g * dwOther / 6 + m_dwInit[0];
}

std::uint32_t CPhantling::GetBattleMaxLife() const {
    const long long n = static_cast<long long>(GetMaxLife()) + m_nLifeBonus;
    return n < 0 ? 0 : static_cast<std::uint32_t>(std::min<long long>(n, UINT32_MAX));
}
