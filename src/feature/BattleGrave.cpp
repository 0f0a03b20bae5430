#include "feature/BattleGrave.h"

#include "feature/Phantling.h"
#include "network/msg/MsgObserve.h"

CBattleGrave::CBattleGrave() = default;

CBattleGrave::~CBattleGrave() = default;

void CBattleGrave::Reset() {
    m_vecPhantling.clear();
}

void CBattleGrave::AddPhantling(std::uint32_t idPhantling, std::uint32_t idOwner, bool bOwnSide) {
    auto pDetail = std::make_shared<CPhantling>();
    pDetail->m_id = idPhantling;
    m_vecPhantling.push_back(SPhantling{idPhantling, idOwner, bOwnSide, std::move(pDetail)});
    CMsgObserve msg;
    if (msg.Create(3, idPhantling, 0))
        msg.Send();
}

CPhantling* CBattleGrave::FindPhantling(std::uint32_t id) const {
    if (id == 0)
        return nullptr;
    for (const SPhantling& entry : m_vecPhantling)
        if (entry.idPhantling == id)
            return entry.pDetail.get();
    return nullptr;
}
