/*
 * Keeps the ids of the following roles in order of arrival and derives from that order whom each
 * one walks behind.
 */
#include "feature/Grazing.h"

#include <algorithm>
#include <iterator>

CGrazing::CGrazing() = default;

CGrazing::~CGrazing() = default;

void CGrazing::AddRole(std::uint32_t id) {
    if (id != 0 && !HasRole(id))
        m_vecRole.push_back(id);
}

bool CGrazing::HasRole(std::uint32_t id) const {
    return std::find(m_vecRole.begin(), m_vecRole.end(), id) != m_vecRole.end();
}

std::uint32_t CGrazing::GetFollowTarget(std::uint32_t idRole, std::uint32_t idHero) const {
    const auto it = std::find(m_vecRole.begin(), m_vecRole.end(), idRole);
    if (idRole == 0 || it == m_vecRole.end())
        return 0;
    // With roles 5, 7, 9 listed, 9 follows 7, 7 follows 5, and 5 follows the hero.
    return it == m_vecRole.begin() ? idHero : *std::prev(it);
}
