#include "feature/OtherItem.h"

#include "feature/Item.h"
#include "foundation/ListBound.h"

const std::vector<std::uint8_t>* CRecordCache::FindRecord(std::uint32_t id) const {
    auto it = m_mapRecord.find(id);
    return it == m_mapRecord.end() ? nullptr : &it->second;
}

std::vector<std::uint8_t>& CRecordCache::GetRecord(std::uint32_t id) {
    if (m_mapRecord.count(id) == 0 && !ListHasRoom(m_mapRecord.size(), "record cache"))
        m_mapRecord.clear();
    return m_mapRecord[id];
}

void CRecordCache::Clear() {
    m_mapRecord.clear();
}

void COtherItem::AddItem(std::shared_ptr<CItem> pItem, std::uint32_t dwTime) {
    if (!pItem)
        return;
    const std::uint32_t id = pItem->GetID();
    GetRecord(id);
    m_mapItem[id] = SCachedItem{std::move(pItem), dwTime};
}

CItem* COtherItem::GetItem(std::uint32_t id) const {
    auto it = m_mapItem.find(id);
    return it == m_mapItem.end() ? nullptr : it->second.pItem.get();
}

std::uint32_t COtherItem::GetItemTime(std::uint32_t id) const {
    auto it = m_mapItem.find(id);
    return it == m_mapItem.end() ? 0 : it->second.dwTime;
}
