#include "feature/PhantlingBag.h"

#include "foundation/ListBound.h"
#include "network/msg/MsgPhantlingCare.h"
#include "roledata/RoleData.h"

#include <algorithm>

CPhantlingBag::CPhantlingBag() = default;

CPhantlingBag::~CPhantlingBag() = default;

namespace {
// What one Phantling's bag holds at most (its few slots, with room to spare).
constexpr std::size_t PHANTLING_BAG_ENTRIES_MAX = 64;
} // namespace

void CPhantlingBag::AddEntry(std::uint32_t idPhantling, std::uint32_t dwCode) {
    auto bag = m_mapBag.find(idPhantling);
    if (bag == m_mapBag.end()) {
        if (!ListHasRoom(m_mapBag.size(), "Phantling bags"))
            return;
        bag = m_mapBag.emplace(idPhantling, SBag{}).first;
    }
    if (ListHasRoom(bag->second.vecEntry.size(), PHANTLING_BAG_ENTRIES_MAX, "Phantling bag"))
        bag->second.vecEntry.emplace_back(dwCode / 100, dwCode % 100);
}

void CPhantlingBag::DelEntry(std::uint32_t idPhantling, std::uint32_t dwCode) {
    auto bag = m_mapBag.find(idPhantling);
    if (bag == m_mapBag.end())
        return;
    std::vector<SEntry>& entries = bag->second.vecEntry;
    auto it = std::find(entries.begin(), entries.end(), SEntry(dwCode / 100, dwCode % 100));
    if (it != entries.end())
        entries.erase(it);
}

void CPhantlingBag::ClearEntries(std::uint32_t idPhantling) {
    m_mapBag[idPhantling].vecEntry.clear();
}

const std::vector<CPhantlingBag::SEntry>*
CPhantlingBag::GetEntries(std::uint32_t idPhantling) const {
    auto bag = m_mapBag.find(idPhantling);
    return bag == m_mapBag.end() ? nullptr : &bag->second.vecEntry;
}

void CPhantlingBag::SetLevel(std::uint32_t idPhantling, int nLevel) {
    m_mapBag[idPhantling].nLevel = nLevel;
}

int CPhantlingBag::GetLevel(std::uint32_t idPhantling) const {
    auto bag = m_mapBag.find(idPhantling);
    return bag == m_mapBag.end() ? -1 : bag->second.nLevel;
}

void CPhantlingBag::SetCounter(std::uint32_t idPhantling, int nCounter) {
    m_mapBag[idPhantling].nCounter = nCounter;
}

int CPhantlingBag::GetCounter(std::uint32_t idPhantling) const {
    auto bag = m_mapBag.find(idPhantling);
    return bag == m_mapBag.end() ? 0 : bag->second.nCounter;
}

void CPhantlingBag::SetLoaded(std::uint32_t idPhantling, bool bLoaded) {
    m_mapBag[idPhantling].bLoaded = bLoaded;
}

bool CPhantlingBag::IsLoaded(std::uint32_t idPhantling) const {
    auto bag = m_mapBag.find(idPhantling);
    return bag != m_mapBag.end() && bag->second.bLoaded;
}

void CPhantlingBag::Query(std::uint32_t idPhantling) {
    CMsgPhantlingBag msg;
    if (msg.Create(PHANTLINGBAG_LIST, idPhantling))
        msg.Send();
}

bool CPhantlingBag::CanUpgrade(std::uint32_t idPhantling, std::uint32_t dwStars) const {
    const int nLevel = GetLevel(idPhantling);
    if (nLevel < 0)
        return false;
    IRoleDataEx* pEx = RoleDataExQuery();
    const CRoleRecord* pNext = pEx ? pEx->GetRecord(ROLETABLE_BAG_LEVEL, nLevel + 1) : nullptr;
    return pNext != nullptr && dwStars >= pNext->U32(0);
}
