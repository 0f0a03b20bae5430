/*
 * Keeps the team's records in a deque whose order carries meaning: the front one is the leader. Id
 * lookups go through GetMemberIndex, and the setters ignore an id that is not in the team. Each
 * record is a separate heap object, so reordering moves owning pointers and not the records.
 */
#include "feature/TeamData.h"

#include "foundation/GlobalFunc.h"

#include <algorithm>
#include <cstring>

namespace {

template <std::size_t N> void CopyName(char (&dest)[N], const char* pszSrc) {
    // Clearing all N bytes first leaves a terminator after the at most N - 1 copied ones; pszSrc
    // must therefore not point into dest.
    std::memset(dest, 0, N);
    CopyDbcsText(dest, pszSrc ? pszSrc : "", static_cast<int>(N - 1));
}

} // namespace

CTeamMember* CTeamData::GetMemberByIndex(int nIndex) {
    if (nIndex < 0 || nIndex >= GetMemberAmount())
        return nullptr;
    return m_deqMember[static_cast<std::size_t>(nIndex)].get();
}

const CTeamMember* CTeamData::GetMemberByIndex(int nIndex) const {
    return const_cast<CTeamData*>(this)->GetMemberByIndex(nIndex);
}

int CTeamData::GetMemberIndex(std::uint32_t id) const {
    for (std::size_t i = 0; i < m_deqMember.size(); ++i)
        if (m_deqMember[i]->id == id)
            return static_cast<int>(i);
    return -1;
}

CTeamMember* CTeamData::GetMember(std::uint32_t id) {
    // An unknown id gives index -1, which GetMemberByIndex turns into null.
    return GetMemberByIndex(GetMemberIndex(id));
}

bool CTeamData::IsMember(std::uint32_t id) const {
    return GetMemberIndex(id) >= 0;
}

bool CTeamData::IsMemberName(const char* pszName) const {
    if (pszName == nullptr)
        return false;
    return std::any_of(m_deqMember.begin(), m_deqMember.end(), [pszName](const auto& pMember) {
        return std::strcmp(pMember->szName, pszName) == 0;
    });
}

bool CTeamData::IsLeader(std::uint32_t id) const {
    return id != 0 && !m_deqMember.empty() && m_deqMember.front()->id == id;
}

CTeamMember* CTeamData::AddMember(std::uint32_t id, bool* pbAdded) {
    if (pbAdded)
        *pbAdded = false;
    // Looked up before the limit is tested, so a full team still returns the records it has;
    // pbAdded stays false for these.
    if (CTeamMember* pMember = GetMember(id))
        return pMember;
    if (GetMemberAmount() >= MEMBER_LIMIT)
        return nullptr;
    auto pMember = std::make_unique<CTeamMember>();
    pMember->id = id;
    m_deqMember.push_back(std::move(pMember));
    if (pbAdded)
        *pbAdded = true;
    return m_deqMember.back().get();
}

void CTeamData::RemoveMember(std::uint32_t id) {
    for (auto it = m_deqMember.rbegin(); it != m_deqMember.rend(); ++it) {
        if ((*it)->id == id) {
            // A reverse iterator's base lies one element further on: with it at index 1, it.base()
            // is index 2 and next(it).base() index 1, the one to erase.
            m_deqMember.erase(std::next(it).base());
            return;
        }
    }
}

void CTeamData::SetLeader(std::uint32_t id) {
    const int nIndex = GetMemberIndex(id);
    // Covers both an unknown id (-1) and the present leader (0).
    if (nIndex <= 0)
        return;
    auto it = m_deqMember.begin() + nIndex;
    // Ownership is taken out before the erase, which would otherwise destroy the record. Members
    // 1, 2, 3 with 3 chosen become 3, 1, 2.
    std::unique_ptr<CTeamMember> pLeader = std::move(*it);
    m_deqMember.erase(it);
    m_deqMember.push_front(std::move(pLeader));
}

void CTeamData::SetMemberLife(std::uint32_t id, std::uint32_t dwLife) {
    if (CTeamMember* pMember = GetMember(id))
        pMember->dwLife = dwLife;
}

void CTeamData::SetMemberMaxLife(std::uint32_t id, std::uint32_t dwMaxLife) {
    if (CTeamMember* pMember = GetMember(id))
        pMember->dwMaxLife = dwMaxLife;
}

void CTeamData::SetMemberLook(std::uint32_t id, std::uint32_t dwLook) {
    if (CTeamMember* pMember = GetMember(id))
        pMember->dwLook = dwLook;
}

void CTeamData::UpdatePresence(std::uint32_t idHero,
                               const std::function<bool(std::uint32_t)>& isInView) {
    for (auto& pMember : m_deqMember) {
        if (pMember->id == idHero)
            continue;
        // An empty callback marks everyone but the hero as absent.
        pMember->bPresent = isInView && isInView(pMember->id) ? 1 : 0;
    }
}

void CTeamData::SetRequester(std::uint32_t id, const char* pszName) {
    m_idRequester = id;
    CopyName(m_szRequester, pszName);
}

void CTeamData::ClearRequester() {
    m_idRequester = 0;
    std::memset(m_szRequester, 0, sizeof m_szRequester);
}
