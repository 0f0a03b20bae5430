/*
 * Keeps the fallen of each side in order and finds them by side and index or by id. Both ways of
 * adding a Phantling end in ListPhantling, which stores a detail object and sends the request for
 * its contents; a role is stored as an id alone. An entry is identified by kind and id together,
 * so a role and a Phantling with the same number do not mix.
 */
#include "feature/BattleGrave.h"

#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "network/msg/MsgObserve.h"

#include <algorithm>

namespace {

// The observe request that asks for a fallen Phantling's details.
constexpr int OBSERVE_GRAVE_PHANTLING = 3;

} // namespace

CBattleGrave::CBattleGrave() = default;

CBattleGrave::~CBattleGrave() = default;

void CBattleGrave::Clear() {
    m_vecLeft.clear();
    m_vecRight.clear();
}

void CBattleGrave::ListPhantling(std::uint32_t idPhantling, std::uint32_t idOwner, bool bOwnSide,
                                 int nValue) {
    Side& side = bOwnSide ? m_vecLeft : m_vecRight;
    if (!ListHasRoom(side.size(), "battle grave"))
        return;
    auto pDetail = std::make_unique<CPhantling>();
    pDetail->m_id = idPhantling;
    pDetail->m_bJoinedBattle = 0;
    // Listed before the request goes out, so FindPhantling already finds the object when an answer
    // arrives.
    side.push_back(SSlot{GRAVE_KIND_PHANTLING, idPhantling, std::move(pDetail), nValue});
    // Whose Phantling it is goes first; the Phantling itself after the action.
    CMsgObserve msg;
    if (msg.Create(OBSERVE_GRAVE_PHANTLING, idOwner, idPhantling))
        msg.Send();
}

void CBattleGrave::OnList(std::uint32_t idPhantling, std::uint32_t idOwner, bool bOwnSide) {
    ListPhantling(idPhantling, idOwner, bOwnSide, 0);
}

void CBattleGrave::AddPhantling(std::uint32_t idPhantling, bool bOwnSide, int nValue,
                                std::uint32_t idOwner) {
    // Only the given side is searched. OnList skips this test, which is how it can list a
    // Phantling twice.
    if (Lists(bOwnSide ? m_vecLeft : m_vecRight, GRAVE_KIND_PHANTLING, idPhantling))
        return;
    ListPhantling(idPhantling, idOwner, bOwnSide, nValue);
}

void CBattleGrave::AddRole(std::uint32_t idRole, bool bOwnSide, int nValue) {
    Side& side = bOwnSide ? m_vecLeft : m_vecRight;
    if (!ListHasRoom(side.size(), "battle grave"))
        return;
    // A role has no detail object, so readers get a null pPhantling for it.
    side.push_back(SSlot{GRAVE_KIND_ROLE, idRole, nullptr, nValue});
}

// Removes one entry per call, so a Phantling listed twice needs two calls.
bool CBattleGrave::Del(int nKind, std::uint32_t id) {
    for (Side* pSide : {&m_vecLeft, &m_vecRight}) {
        auto it = std::find_if(pSide->begin(), pSide->end(), [nKind, id](const SSlot& s) {
            return s.nKind == nKind && s.id == id;
        });
        if (it != pSide->end()) {
            pSide->erase(it);
            return true;
        }
    }
    return false;
}

bool CBattleGrave::DelPhantling(std::uint32_t idPhantling) {
    return Del(GRAVE_KIND_PHANTLING, idPhantling);
}

bool CBattleGrave::DelEntry(std::uint32_t idRole) {
    return Del(GRAVE_KIND_ROLE, idRole);
}

bool CBattleGrave::Lists(const Side& side, int nKind, std::uint32_t id) {
    return std::any_of(side.begin(), side.end(),
                       [nKind, id](const SSlot& s) { return s.nKind == nKind && s.id == id; });
}

// The grave keeps ownership. The pointer survives growth of the list, because the object is
// allocated on its own, but not the removal of its entry or Clear.
CPhantling* CBattleGrave::FindPhantling(std::uint32_t idPhantling) const {
    for (const Side* pSide : {&m_vecLeft, &m_vecRight})
        for (const SSlot& s : *pSide)
            if (s.nKind == GRAVE_KIND_PHANTLING && s.id == idPhantling)
                return s.pPhantling.get();
    return nullptr;
}

CBattleGrave::SEntry CBattleGrave::Get(const Side& side, int nIndex) {
    if (nIndex < 0 || nIndex >= static_cast<int>(side.size()))
        return SEntry{};
    const SSlot& s = side[static_cast<std::size_t>(nIndex)];
    return SEntry{s.nKind, s.id, s.pPhantling.get(), s.nValue};
}
