#include "feature/OtherItem.h"

COtherItem::COtherItem() = default;

COtherItem::~COtherItem() = default;

const std::vector<std::uint8_t>* COtherItem::FindRecord(std::uint32_t id) const {
    auto it = m_mapRecord.find(id);
    return it == m_mapRecord.end() ? nullptr : &it->second;
}

void COtherItem::Clear() {
    m_mapRecord.clear();
}

COtherPet::COtherPet() = default;

COtherPet::~COtherPet() = default;

const std::vector<std::uint8_t>* COtherPet::FindRecord(std::uint32_t id) const {
    auto it = m_mapRecord.find(id);
    return it == m_mapRecord.end() ? nullptr : &it->second;
}

void COtherPet::Clear() {
    m_mapRecord.clear();
}
