#include "feature/MapMarkSet.h"

#include "foundation/ListBound.h"
void CMapMark::SetInfo(std::uint32_t id, const char* pszName) {
    const char* psz = pszName ? pszName : "";
    if (id == m_id) {
        m_strName = psz;
        return;
    }
    if (ListHasRoom(m_vecDetail.size(), "map mark details"))
        m_vecDetail.push_back(SDetail{id, psz});
}

CMapMarkSet::CMapMarkSet() = default;

CMapMarkSet::~CMapMarkSet() = default;

CMapMark* CMapMarkSet::Find(std::uint32_t id) const {
    for (const auto& p : m_vecMark)
        if (p->GetId() == id)
            return p.get();
    return nullptr;
}

CMapMark* CMapMarkSet::Add(std::uint32_t id) {
    if (CMapMark* p = Find(id))
        return p;
    if (!ListHasRoom(m_vecMark.size(), "map marks"))
        return nullptr;
    m_vecMark.push_back(std::make_unique<CMapMark>(id));
    return m_vecMark.back().get();
}
