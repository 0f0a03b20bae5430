#include "feature/BoothView.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/ListBound.h"

#include <algorithm>

namespace {

constexpr std::uint32_t TEXT_BOOTH_TITLE = 100124;

} // namespace

CBoothView::CBoothView() = default;

CBoothView::~CBoothView() = default;

void CBoothView::Open(std::uint32_t idBooth, int nFlag) {
    m_idBooth = idBooth;
    m_nFlag = nFlag;
}

void CBoothView::Clear() {
    m_idBooth = 0;
    m_nFlag = 0;
    m_dwKey = 0;
    m_strTitle.clear();
    m_bShown = 0;
    m_vecEntry.clear();
}

void CBoothView::SetTitle(const char* pszName) {
    IGameDataSet* pData = GameDataSetQuery();
    const char* pszText = pData ? pData->GetStr(TEXT_BOOTH_TITLE) : nullptr;
    m_strTitle = pszName ? pszName : "";
    m_strTitle += pszText ? pszText : "";
}

SBoothEntry* CBoothView::FindEntry(std::uint32_t id, int nKind) {
    for (SBoothEntry& e : m_vecEntry)
        if (e.id == id && e.nKind == nKind)
            return &e;
    return nullptr;
}

const SBoothEntry* CBoothView::Find(std::uint32_t id, int nKind) const {
    for (const SBoothEntry& e : m_vecEntry)
        if (e.id == id && e.nKind == nKind)
            return &e;
    return nullptr;
}

const SBoothEntry* CBoothView::GetEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetEntryAmount())
        return nullptr;
    return &m_vecEntry[static_cast<std::size_t>(nIndex)];
}

bool CBoothView::DelEntry(std::uint32_t id, int nKind) {
    auto it = std::find_if(m_vecEntry.begin(), m_vecEntry.end(),
                           [&](const SBoothEntry& e) { return e.id == id && e.nKind == nKind; });
    if (it == m_vecEntry.end())
        return false;
    m_vecEntry.erase(it);
    return true;
}

void CBoothView::AddItem(std::uint32_t id) {
    if (FindEntry(id, 0) == nullptr && ListHasRoom(m_vecEntry.size(), "booth view"))
        m_vecEntry.push_back(SBoothEntry{id, 0, 0, 0, nullptr, nullptr});
}

void CBoothView::AddPhantling(std::shared_ptr<CPhantling> pPhantling) {
    if (!pPhantling)
        return;
    const std::uint32_t id = pPhantling->GetID();
    if (SBoothEntry* pEntry = FindEntry(id, 1)) {
        pEntry->pPhantling = std::move(pPhantling);
        return;
    }
    if (ListHasRoom(m_vecEntry.size(), "booth view"))
        m_vecEntry.push_back(SBoothEntry{id, 1, 0, 0, std::move(pPhantling), nullptr});
}

bool CBoothView::DelItem(std::uint32_t id) {
    return DelEntry(id, 0);
}

bool CBoothView::DelPhantling(std::uint32_t id) {
    return DelEntry(id, 1);
}

bool CBoothView::SetItemPrice(std::uint32_t id, std::uint64_t u64Price, bool bSecondCurrency) {
    SBoothEntry* pEntry = FindEntry(id, 0);
    if (pEntry == nullptr)
        return false;
    pEntry->u64Price = u64Price;
    pEntry->bSecondCurrency = bSecondCurrency ? 1 : 0;
    return true;
}

bool CBoothView::SetPhantlingPrice(std::uint32_t id, std::uint64_t u64Price, bool bSecondCurrency) {
    SBoothEntry* pEntry = FindEntry(id, 1);
    if (pEntry == nullptr)
        return false;
    pEntry->u64Price = u64Price;
    pEntry->bSecondCurrency = bSecondCurrency ? 1 : 0;
    return true;
}

void CBoothView::OnItemSold(std::uint32_t id, bool /*bBoughtByHero*/) {
    DelEntry(id, 0);
}

void CBoothView::OnPhantlingSold(std::uint32_t id, bool /*bBoughtByHero*/) {
    DelEntry(id, 1);
}

void CBoothView::AddItem(std::shared_ptr<CItem> pItem) {
    if (!pItem)
        return;
    const std::uint32_t id = pItem->GetID();
    if (SBoothEntry* pEntry = FindEntry(id, 0)) {
        pEntry->pItem = std::move(pItem);
        return;
    }
    m_vecEntry.push_back(SBoothEntry{id, 0, 0, 0, nullptr, std::move(pItem)});
}

CItem* CBoothView::FindItem(std::uint32_t idItem) const {
    const SBoothEntry* pEntry = Find(idItem, 0);
    return pEntry ? pEntry->pItem.get() : nullptr;
}

std::size_t CBoothView::GetItemAmount() const {
    return static_cast<std::size_t>(
        std::count_if(m_vecEntry.begin(), m_vecEntry.end(),
                      [](const SBoothEntry& e) { return e.nKind == 0; }));
}
