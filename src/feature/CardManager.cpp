#include "feature/CardManager.h"

CCardManager::CCardManager() = default;

CCardManager::~CCardManager() = default;

int CCardManager::GetCard(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCardAmount())
        return 0;
    return m_vecCard[static_cast<std::size_t>(nIndex)];
}
