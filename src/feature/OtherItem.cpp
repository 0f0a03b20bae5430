#include "feature/OtherItem.h"

const std::vector<std::uint8_t>* CRecordCache::FindRecord(std::uint32_t id) const {
    auto it = m_mapRecord.find(id);
    return it == m_mapRecord.end() ? nullptr : &it->second;
}

void CRecordCache::Clear() {
    m_mapRecord.clear();
}
