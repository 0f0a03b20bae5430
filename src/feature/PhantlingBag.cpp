/*
 * Turns calls that name a Phantling by id into changes on the hero's own Phantlings or into
 * backpack requests. Own looks the Phantling up afresh for each of the state methods, so the state
 * stays in the Phantling, and an id that finds none changes nothing. The requests only send a
 * message and leave that state alone. Filling has an order: SetLoaded with true must come before
 * AddEntry, which drops entries until then. The capacity and upgrade checks combine this state
 * with role data records.
 */
#include "feature/PhantlingBag.h"

#include "feature/Phantling.h"
#include "network/msg/MsgPhantlingCare.h"
#include "roledata/RoleData.h"

#include <algorithm>

namespace {

constexpr int BAGACT_TAKE_OUT = 1;
constexpr int BAGACT_PUT_IN = 2;
constexpr int BAGACT_MOVE = 3;
// Splits a code by division and remainder: 305 is kind 3 with amount 5, so an amount never exceeds
// 99.
constexpr std::uint32_t CODE_KIND = 100;

CPhantling* Own(std::uint32_t idPhantling) {
    return idPhantling != 0 ? PhantlingHost().FindOwnPhantling(idPhantling) : nullptr;
}

// A message that Create refuses is dropped, and the caller is not told.
void Send(int nAction, std::uint32_t id, std::uint32_t dwValue, std::uint32_t dwValue2) {
    CMsgPhantlingBag msg;
    if (msg.Create(nAction, id, dwValue, dwValue2))
        msg.Send();
}

} // namespace

CPhantlingBag::CPhantlingBag() = default;

CPhantlingBag::~CPhantlingBag() = default;

void CPhantlingBag::AddEntry(std::uint32_t idPhantling, std::uint32_t dwCode) {
    CPhantling* p = Own(idPhantling);
    // A code without a kind is no material: the server's filler.
    if (p == nullptr || dwCode / CODE_KIND == 0 || p->m_bBagLoaded == 0 ||
        p->m_vecBagEntries.size() >= ENTRY_LIMIT)
        return;
    // Code 1207 is stored as (12, 7); code 57 has kind 0 and was turned away above.
    p->m_vecBagEntries.emplace_back(dwCode / CODE_KIND, dwCode % CODE_KIND);
}

void CPhantlingBag::DelEntry(std::uint32_t idPhantling, std::uint32_t dwCode) {
    CPhantling* p = Own(idPhantling);
    if (p == nullptr || dwCode == 0)
        return;
    auto& entries = p->m_vecBagEntries;
    const SEntry entry(dwCode / CODE_KIND, dwCode % CODE_KIND);
    const auto it = std::find(entries.rbegin(), entries.rend(), entry);
    // The base() of a reverse iterator points one element past its match, so it is advanced once
    // first. With (3,5), (2,1), (3,5) held and code 305, the third entry goes and the first stays.
    if (it != entries.rend())
        entries.erase(std::next(it).base());
}

// The level and the loaded flag stay, so a loaded backpack can take new entries at once.
void CPhantlingBag::ClearEntries(std::uint32_t idPhantling) {
    if (CPhantling* p = Own(idPhantling))
        p->m_vecBagEntries.clear();
}

// Points at the Phantling's own list, not a copy: later adds and deletes show through it and can
// invalidate iterators into it.
const std::vector<CPhantlingBag::SEntry>*
CPhantlingBag::GetEntries(std::uint32_t idPhantling) const {
    const CPhantling* p = Own(idPhantling);
    return p != nullptr ? &p->m_vecBagEntries : nullptr;
}

void CPhantlingBag::SetLevel(std::uint32_t idPhantling, int nLevel) {
    if (CPhantling* p = Own(idPhantling))
        p->m_nBagLevel = nLevel;
}

int CPhantlingBag::GetLevel(std::uint32_t idPhantling) const {
    const CPhantling* p = Own(idPhantling);
    return p != nullptr ? p->m_nBagLevel : -1;
}

void CPhantlingBag::SetUpgradeMark(std::uint32_t idPhantling, int nMark) {
    if (CPhantling* p = Own(idPhantling))
        p->m_nBagCounter = static_cast<std::uint32_t>(nMark);
}

int CPhantlingBag::GetUpgradeMark(std::uint32_t idPhantling) const {
    const CPhantling* p = Own(idPhantling);
    return p != nullptr ? static_cast<int>(p->m_nBagCounter) : 0;
}

void CPhantlingBag::SetLoaded(std::uint32_t idPhantling, bool bLoaded) {
    if (CPhantling* p = Own(idPhantling))
        p->m_bBagLoaded = bLoaded ? 1 : 0;
}

bool CPhantlingBag::IsLoaded(std::uint32_t idPhantling) const {
    const CPhantling* p = Own(idPhantling);
    return p != nullptr && p->m_bBagLoaded != 0;
}

const CRoleRecord* CPhantlingBag::GetLevelInfo(int nLevel) const {
    IRoleDataEx* pEx = RoleDataExQuery();
    return pEx != nullptr && nLevel >= 0 ? pEx->GetRecord(ROLETABLE_BAG_LEVEL, nLevel) : nullptr;
}

std::uint32_t CPhantlingBag::GetCapacityByStars(std::uint32_t dwStars) const {
    IRoleDataEx* pEx = RoleDataExQuery();
    const CRoleRecord* pRec =
        pEx != nullptr ? pEx->GetRecord(ROLETABLE_BAG_CAPACITY, dwStars) : nullptr;
    // The default covers both missing role data and a missing record.
    return pRec != nullptr ? pRec->U32(BAG_CAPACITY_ENTRIES) : DEFAULT_CAPACITY;
}

std::uint32_t CPhantlingBag::GetCapacity(std::uint32_t idPhantling) const {
    const CPhantling* p = Own(idPhantling);
    // The score counts hundredths of a star: 1250 looks up 12 stars.
    return p != nullptr ? GetCapacityByStars(p->GetScore() / 100) : 0;
}

bool CPhantlingBag::CanUpgrade(std::uint32_t idPhantling, std::uint32_t dwStars) const {
    const int nLevel = GetLevel(idPhantling);
    // Without this stop, the -1 of an unknown Phantling would become level 0 below and could pass.
    if (nLevel < 0)
        return false;
    // At level 2 the record of level 3 decides; when there is none, the answer is no.
    const CRoleRecord* pNext = GetLevelInfo(nLevel + 1);
    return pNext != nullptr && dwStars >= pNext->U32(0);
}

void CPhantlingBag::Query(std::uint32_t idPhantling) {
    if (idPhantling != 0)
        Send(PHANTLINGBAG_LIST, idPhantling, 0, 0);
}

void CPhantlingBag::TakeOutToBag(std::uint32_t dwCode, std::uint32_t idPhantling,
                                 std::uint32_t idHero) {
    // Code 300 has amount 0 and is refused, since it would take out nothing.
    if (dwCode != 0 && idPhantling != 0 && idHero != 0 && dwCode % CODE_KIND != 0)
        Send(BAGACT_TAKE_OUT, idPhantling, idHero, dwCode);
}

void CPhantlingBag::PutInFromBag(std::uint32_t idItem, std::uint32_t idPhantling,
                                 std::uint32_t idHero) {
    // The last value is an item id here, not a code, so no amount is checked.
    if (idItem != 0 && idPhantling != 0 && idHero != 0)
        Send(BAGACT_PUT_IN, idPhantling, idHero, idItem);
}

void CPhantlingBag::Upgrade(std::uint32_t idPhantling) {
    if (idPhantling != 0)
        Send(PHANTLINGBAG_UPGRADED, idPhantling, 0, 0);
}

void CPhantlingBag::MoveEntry(std::uint32_t dwCode, std::uint32_t idFrom, std::uint32_t idTo) {
    // The giving Phantling takes the id slot and the receiving one the slot that holds the hero in
    // the other two transfers.
    if (dwCode != 0 && idFrom != 0 && idTo != 0 && dwCode % CODE_KIND != 0)
        Send(BAGACT_MOVE, idFrom, idTo, dwCode);
}
