#include "feature/BattleGrave.h"

#include "network/msg/MsgObserve.h"

CBattleGrave::CBattleGrave() = default;

CBattleGrave::~CBattleGrave() = default;

void CBattleGrave::Reset() {
    m_vecPhantling.clear();
}

void CBattleGrave::AddPhantling(std::uint32_t idPhantling, std::uint32_t idOwner, bool bOwnSide) {
    m_vecPhantling.push_back(SPhantling{idPhantling, idOwner, bOwnSide});
    CMsgObserve msg;
    if (msg.Create(3, idPhantling, 0))
        msg.Send();
}
