#include "feature/BattleGrave.h"

#include "feature/Phantling.h"

CBattleGrave::CBattleGrave() = default;

CBattleGrave::~CBattleGrave() = default;

void CBattleGrave::Reset() {
    m_vecPhantling.clear();
}

void CBattleGrave::AddPhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (pPhantling)
        m_vecPhantling.push_back(std::move(pPhantling));
}

CPhantling* CBattleGrave::FindPhantling(std::uint32_t id) const {
    for (const auto& p : m_vecPhantling)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}
