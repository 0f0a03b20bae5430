#include "feature/Grazing.h"

#include <algorithm>

CGrazing::CGrazing() = default;

CGrazing::~CGrazing() = default;

void CGrazing::AddRole(std::uint32_t id) {
    if (id != 0 && !HasRole(id))
        m_vecRole.push_back(id);
}

bool CGrazing::HasRole(std::uint32_t id) const {
    return std::find(m_vecRole.begin(), m_vecRole.end(), id) != m_vecRole.end();
}
