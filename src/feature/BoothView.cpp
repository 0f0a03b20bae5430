#include "feature/BoothView.h"

CBoothView::CBoothView() = default;

CBoothView::~CBoothView() = default;

void CBoothView::Open(std::uint32_t idBooth, int nFlag) {
    m_idBooth = idBooth;
    m_nFlag = nFlag;
}

void CBoothView::Clear() {
    m_idBooth = 0;
    m_nFlag = 0;
    m_vecItems.clear();
}

void CBoothView::AddItem(std::shared_ptr<CItem> pItem) {
    if (!pItem)
        return;
    for (auto& p : m_vecItems)
        if (p->GetID() == pItem->GetID()) {
            p = std::move(pItem);
            return;
        }
    m_vecItems.push_back(std::move(pItem));
}

void CBoothView::DelItem(std::uint32_t idItem) {
    std::erase_if(m_vecItems, [&](const auto& p) { return p->GetID() == idItem; });
}

CItem* CBoothView::FindItem(std::uint32_t idItem) const {
    for (const auto& p : m_vecItems)
        if (p->GetID() == idItem)
            return p.get();
    return nullptr;
}
