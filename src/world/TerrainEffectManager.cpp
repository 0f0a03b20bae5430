#include "world/TerrainEffectManager.h"

#include <cstddef>

BOOL CTerrainEffectManager::Process() {
    // Without a map nothing can be placed; without a file read nothing is
    // pending or playing.
    return 1;
}

CTerrainEffectList::~CTerrainEffectList() {
    Clear();
}

namespace {

void DeleteManager(CTerrainEffectManager* pManager) {
    try {
        delete pManager;
    } catch (...) {
        // A manager that fails in its destructor is gone all the same.
    }
}

} // namespace

void CTerrainEffectList::Process() {
    for (std::size_t i = m_setManager.size(); i-- > 0;) {
        CTerrainEffectManager* pManager = m_setManager[i];
        if (!pManager || pManager->Process()) {
            DeleteManager(pManager);
            m_setManager.erase(m_setManager.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void CTerrainEffectList::Clear() {
    for (CTerrainEffectManager* pManager : m_setManager)
        DeleteManager(pManager);
    m_setManager.clear();
}
