/*
 * Keeps the edited line-up as Phantling ids in fixed places, where 0 means an empty place. Place
 * maps a position number to its storage, and the set and get calls go through it, so a number
 * outside the ranges changes nothing and reads as 0.
 */
#include "ui/main/DlgPhantlingHost.h"

namespace {

constexpr int LINEUP_LEADER = 10;
constexpr int LINEUP_DEPUTY = 21;
constexpr int LINEUP_ADVISOR = 31;
constexpr int LINEUP_FOLLOWER = 40;
constexpr int LINEUP_GROUP_STEP = 10;

} // namespace

// Returns null for numbers between the ranges, such as 20, which is neither leader nor deputy.
std::uint32_t* CDlgPhantlingHost::Place(int nPosition) {
    if (nPosition == LINEUP_LEADER)
        return &m_idLeader;
    if (nPosition >= LINEUP_DEPUTY && nPosition < LINEUP_DEPUTY + DEPUTY_AMOUNT)
        return &m_idDeputy[static_cast<std::size_t>(nPosition - LINEUP_DEPUTY)];
    if (nPosition >= LINEUP_ADVISOR && nPosition < LINEUP_ADVISOR + ADVISOR_AMOUNT)
        return &m_idAdvisor[static_cast<std::size_t>(nPosition - LINEUP_ADVISOR)];
    // The tens choose the group and the units the member: 53 gives group 1, index 3. Numbers below
    // 40 can give negative results here, which the lower bound in the test keeps from being used
    // as indexes.
    const int nGroup = (nPosition - LINEUP_FOLLOWER) / LINEUP_GROUP_STEP;
    const int nIndex = (nPosition - LINEUP_FOLLOWER) % LINEUP_GROUP_STEP;
    if (nPosition >= LINEUP_FOLLOWER && nGroup < GROUP_AMOUNT && nIndex < GROUP_SIZE)
        return &m_idFollower[static_cast<std::size_t>(nGroup)][static_cast<std::size_t>(nIndex)];
    return nullptr;
}

bool CDlgPhantlingHost::SetLineupSlot(std::uint32_t idPhantling, int nPosition) {
    std::uint32_t* pPlace = Place(nPosition);
    if (pPlace == nullptr || idPhantling == 0)
        return false;
    // Removing the id from its old place first keeps it in one place at most; done after the
    // write, it would wipe the new entry too. Whoever held the target place is overwritten.
    ClearLineupSlot(idPhantling);
    *pPlace = idPhantling;
    return true;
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
