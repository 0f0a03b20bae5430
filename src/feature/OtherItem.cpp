#include "feature/OtherItem.h"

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
