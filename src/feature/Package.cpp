/*
 * Mirrors one server-side item list in the order of arrival, sharing ownership of the items;
 * searches run backwards so that the latest of several equal ids is the one found or removed.
 */
#include "feature/Package.h"

#include "feature/Item.h"

CPackage::CPackage() = default;

CPackage::~CPackage() = default;

void CPackage::Clear() {
    m_dequeItems.clear();
}

void CPackage::Reset() {
    Clear();
    m_nKind = 0;
    m_id = 0;
    m_nCapacity = 0;
}

CItem* CPackage::GetItemByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    return m_dequeItems[static_cast<std::size_t>(nIndex)].get();
}

CItem* CPackage::FindItem(std::uint32_t id) const {
    for (auto it = m_dequeItems.rbegin(); it != m_dequeItems.rend(); ++it)
        if (*it && (*it)->GetID() == id)
            return it->get();
    return nullptr;
}

void CPackage::AddItem(std::shared_ptr<CItem> pItem) {
    if (pItem)
        m_dequeItems.push_back(std::move(pItem));
}

bool CPackage::DelItem(std::uint32_t id) {
    for (auto it = m_dequeItems.rbegin(); it != m_dequeItems.rend(); ++it)
        if (*it && (*it)->GetID() == id) {
            // The base() of a reverse iterator lies one element further on, so it is advanced
            // first to make erase hit the item just tested.
            m_dequeItems.erase(std::next(it).base());
            return true;
        }
    return false;
}
