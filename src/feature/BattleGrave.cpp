#include "feature/BattleGrave.h"

#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "network/msg/MsgObserve.h"

#include <vector>

CBattleGrave::CBattleGrave() = default;

CBattleGrave::~CBattleGrave() = default;

void CBattleGrave::Reset() {
    m_vecPhantling.clear();
    m_vecEntry.clear();
}

bool CBattleGrave::DelPhantling(std::uint32_t id) {
    return std::erase_if(m_vecEntry,
                         [id](const SEntry& e) { return e.bPhantling && e.id == id; }) != 0;
}

bool CBattleGrave::DelEntry(std::uint32_t nKey) {
    return std::erase_if(m_vecEntry, [nKey](const SEntry& e) { return e.id == nKey; }) != 0;
}

void CBattleGrave::AddPhantling(std::uint32_t idPhantling, std::uint32_t idOwner, bool bOwnSide) {
    if (!ListHasRoom(m_vecPhantling.size(), "battle grave"))
        return;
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
