#include "ui/phantling/DlgPhantlingHost.h"

#include "battle/Battle.h"

#include <algorithm>

namespace {

constexpr int LINEUP_LEADER = 10;
constexpr int LINEUP_DEPUTY = 21;
constexpr int LINEUP_ADVISOR = 31;
constexpr int LINEUP_FOLLOWER = 40;
constexpr int LINEUP_GROUP_STEP = 10;

} // namespace

std::uint32_t* CDlgPhantlingHost::Place(int nPosition) {
    if (nPosition == LINEUP_LEADER)
        return &m_idLeader;
    if (nPosition >= LINEUP_DEPUTY && nPosition < LINEUP_DEPUTY + DEPUTY_AMOUNT)
        return &m_idDeputy[static_cast<std::size_t>(nPosition - LINEUP_DEPUTY)];
    if (nPosition >= LINEUP_ADVISOR && nPosition < LINEUP_ADVISOR + ADVISOR_AMOUNT)
        return &m_idAdvisor[static_cast<std::size_t>(nPosition - LINEUP_ADVISOR)];
    const int nGroup = (nPosition - LINEUP_FOLLOWER) / LINEUP_GROUP_STEP;
    const int nIndex = (nPosition - LINEUP_FOLLOWER) % LINEUP_GROUP_STEP;
    if (nPosition >= LINEUP_FOLLOWER && nGroup < GROUP_AMOUNT && nIndex < GROUP_SIZE)
        return &m_idFollower[static_cast<std::size_t>(nGroup)][static_cast<std::size_t>(nIndex)];
    return nullptr;
}

bool CDlgPhantlingHost::SetLineupSlot(std::uint32_t idPhantling, int nPosition) {
    if (idPhantling == 0)
        return false;
    const int nGroup = (nPosition - LINEUP_FOLLOWER) / LINEUP_GROUP_STEP;
    if (nPosition >= LINEUP_FOLLOWER && nGroup < GROUP_AMOUNT &&
        (nPosition - LINEUP_FOLLOWER) % LINEUP_GROUP_STEP == 0) {
        // Group members share the group's code: the place it already holds
        // in the group, else the first vacant one.
        auto& group = m_idFollower[static_cast<std::size_t>(nGroup)];
        if (std::find(group.begin(), group.end(), idPhantling) != group.end())
            return true;
        const auto itVacant = std::find(group.begin(), group.end(), 0u);
        if (itVacant == group.end())
            return false;
        ClearLineupSlot(idPhantling);
        *itVacant = idPhantling;
        return true;
    }
    std::uint32_t* pPlace = Place(nPosition);
    if (pPlace == nullptr)
        return false;
    ClearLineupSlot(idPhantling);
    *pPlace = idPhantling;
    return true;
}

std::vector<std::uint32_t> CDlgPhantlingHost::GetLineupIds() const {
    std::vector<std::uint32_t> ids;
    auto add = [&ids](std::uint32_t id) {
        if (id != 0)
            ids.push_back(id);
    };
    add(m_idLeader);
    for (std::uint32_t id : m_idDeputy)
        add(id);
    for (std::uint32_t id : m_idAdvisor)
        add(id);
    for (const auto& group : m_idFollower)
        for (std::uint32_t id : group)
            add(id);
    return ids;
}

void CDlgPhantlingHost::ClearLineupSlot(std::uint32_t idPhantling) {
    if (idPhantling == 0)
        return;
    auto clear = [idPhantling](std::uint32_t& id) {
        if (id == idPhantling)
            id = 0;
    };
    clear(m_idLeader);
    for (std::uint32_t& id : m_idDeputy)
        clear(id);
    for (std::uint32_t& id : m_idAdvisor)
        clear(id);
    for (auto& group : m_idFollower)
        for (std::uint32_t& id : group)
            clear(id);
}

void CDlgPhantlingHost::ClearLineup() {
    m_idLeader = 0;
    m_idDeputy.fill(0);
    m_idAdvisor.fill(0);
    for (auto& group : m_idFollower)
        group.fill(0);
}

std::uint32_t CDlgPhantlingHost::GetLineupSlot(int nPosition) const {
    const std::uint32_t* pPlace = const_cast<CDlgPhantlingHost*>(this)->Place(nPosition);
    return pPlace != nullptr ? *pPlace : 0;
}

bool CDlgPhantlingHost::IsDeputy(std::uint32_t id) const {
    return id != 0 && std::find(m_idDeputy.begin(), m_idDeputy.end(), id) != m_idDeputy.end();
}

bool CDlgPhantlingHost::FindAdvisor(std::uint32_t id, int* pIndex) const {
    if (id == 0)
        return false;
    const auto it = std::find(m_idAdvisor.begin(), m_idAdvisor.end(), id);
    if (it == m_idAdvisor.end())
        return false;
    if (pIndex != nullptr)
        *pIndex = static_cast<int>(it - m_idAdvisor.begin());
    return true;
}

bool CDlgPhantlingHost::IsUnassigned(std::uint32_t id) const {
    if (id == 0 || IsLeader(id) || IsDeputy(id))
        return false;
    const CBattle* pBattle = PeekDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive() &&
        (pBattle->GetBattleType() == 3 || pBattle->GetBattleType() == 5)) {
        const auto& group = m_idFollower[0];
        if (std::find(group.begin(), group.end(), id) != group.end())
            return false;
    }
    return true;
}
