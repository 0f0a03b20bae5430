#include "feature/CardManager.h"

#include "foundation/ListBound.h"

CCardManager::CCardManager() = default;

CCardManager::~CCardManager() = default;

int CCardManager::GetCard(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCardAmount())
        return 0;
    return m_vecCard[static_cast<std::size_t>(nIndex)];
}

void CCardManager::AddTextCard(int nType, const char* pszText) {
    if (!ListHasRoom(m_vecCard.size(), "card stage"))
        return;
    m_vecCard.push_back(nType);
    m_vecOwnText.emplace_back(pszText ? pszText : "");
    m_vecRate.emplace_back();
}

void CCardManager::AddCaptureCard(const CaptureRateInfo* pRate, int nType, const char* pszName) {
    if (pRate == nullptr)
        return;
    m_vecCard.push_back(nType != 0 ? nType : CARD_TYPE_CAPTURE);
    m_vecOwnText.emplace_back(pszName ? pszName : "");
    m_vecRate.emplace_back(*pRate);
}

const CaptureRateInfo* CCardManager::GetCaptureRate(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCardAmount())
        return nullptr;
    const std::optional<CaptureRateInfo>& rate = m_vecRate[static_cast<std::size_t>(nIndex)];
    return rate ? &*rate : nullptr;
}

const std::string& CCardManager::GetCardOwnText(int nIndex) const {
    static const std::string s_empty;
    if (nIndex < 0 || nIndex >= GetCardAmount())
        return s_empty;
    return m_vecOwnText[static_cast<std::size_t>(nIndex)];
}

const char* CCardManager::GetCardText(int nType) const {
    auto it = m_mapTypeText.find(nType);
    return it == m_mapTypeText.end() ? nullptr : it->second.c_str();
}
