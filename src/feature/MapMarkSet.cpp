/*
 * Keeps one owned mark per role id, sorted by id, and answers look-ups by id, index or window
 * point. Add creates the mark, later answers fill it through SetInfo, and QueryName requests a
 * name that is still empty. HitTest depends on the drawing positions stored in the marks.
 */
#include "feature/MapMarkSet.h"

#include "foundation/ListBound.h"
#include "network/msg/MsgMapMemberInfo.h"

#include <algorithm>
#include <cstdlib>

// Names are overwritten, but details are only appended: the same foreign id sent twice gives two
// records. Null is stored as an empty name.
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

// Returns null when a new mark finds no room, so callers must check. With ids 3 and 7 held, adding
// 5 finds the position of 7 and inserts before it. Existing CMapMark pointers stay valid because
// only the unique_ptrs move.
CMapMark* CMapMarkSet::Add(std::uint32_t id) {
    // Kept in role id order: the hit test takes the first mark of that order.
    const auto at = std::lower_bound(
        m_vecMark.begin(), m_vecMark.end(), id,
        [](const std::unique_ptr<CMapMark>& p, std::uint32_t idKey) { return p->GetId() < idKey; });
    if (at != m_vecMark.end() && (*at)->GetId() == id)
        return at->get();
    if (!ListHasRoom(m_vecMark.size(), "map marks"))
        return nullptr;
    return m_vecMark.insert(at, std::make_unique<CMapMark>(id))->get();
}

const char* CMapMark::QueryName() {
    // The asked flag keeps repeated calls, such as one per frame, from sending a request each
    // time; until SetInfo brings a name the result is an empty string.
    if (m_strName.empty() && !m_bNameAsked) {
        m_bNameAsked = true;
        CMsgMapMemberInfo msg;
        if (msg.Create(m_nFlag != 0 ? 1 : 0, m_id))
            msg.Send();
    }
    return m_strName.c_str();
}

CMapMark* CMapMarkSet::GetMark(int nIndex) const {
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_vecMark.size())
        return nullptr;
    return m_vecMark[static_cast<std::size_t>(nIndex)].get();
}

CMapMark* CMapMarkSet::HitTest(const POINT& pt) const {
    // Less than 4 pixels off on both axes.
    constexpr int kReach = 4;
    // Hidden marks keep their old coordinates, so IsZoomShown must be checked first. For a mark
    // drawn at (100, 50), the point (103, 47) hits and (104, 50) misses.
    for (const auto& p : m_vecMark)
        if (p->IsZoomShown() && std::abs(p->GetZoomX() - pt.x) < kReach &&
            std::abs(p->GetZoomY() - pt.y) < kReach)
            return p.get();
    return nullptr;
}
