/*
 * Chooses which of the hero's Phantlings guard it in a region and tells the server through guard
 * actions. EnterRegion sorts the listed Phantlings by what GetFit says they meet, then prefers one
 * that meets both requirements over a pair that shares them. The two ids in m_idGuard are the
 * local record of that choice, and the coverage checks work out the fit again from them on each
 * call. The lister must be installed before a region is entered, since without it there are no
 * candidates.
 */
#include "feature/Safeguard.h"

#include "feature/Phantling.h"
#include "network/msg/MsgPhantlingAction.h"
#include "roledata/RoleData.h"

namespace {

constexpr int FIT_NONE = 0;
constexpr int FIT_FIRST = 1;
constexpr int FIT_SECOND = 2;
// The values are bits, so the fits of two guards combine with |: 1 | 2 = 3. They also index the
// groups in EnterRegion.
constexpr int FIT_BOTH = 3;

void SendGuardAction(std::uint32_t idPhantling, int nAction) {
    CMsgPhantlingAction msg;
    if (msg.Create(idPhantling, nAction))
        msg.Send();
}

const CRoleRecord* RegionRecord(std::uint32_t idRegion) {
    IRoleData* pEx = RoleDataExQuery();
    return pEx ? pEx->GetRecord(ROLETABLE_SAFEGUARD_REGION, idRegion) : nullptr;
}

// The earliest of the Phantlings with the most stars.
const CPhantling* Best(const std::vector<const CPhantling*>& group) {
    // Stays null for an empty group, which EnterRegion reads as no candidate.
    const CPhantling* pBest = nullptr;
    for (const CPhantling* p : group)
        if (pBest == nullptr || p->GetStars() > pBest->GetStars())
            pBest = p;
    return pBest;
}

} // namespace

CSafeguard::CSafeguard() = default;

CSafeguard::~CSafeguard() = default;

// Clears local state only: no release is sent, and the installed lister stays.
void CSafeguard::Reset() {
    m_dwWarning = 0;
    m_dwCountdown = 0;
    m_idRegion = 0;
    m_idGuard[0] = m_idGuard[1] = 0;
}

int CSafeguard::GetFit(const CPhantling& phantling, std::uint32_t idRegion) {
    const CRoleRecord* pRegion = RegionRecord(idRegion);
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pGuard = pEx ? pEx->NeedPair(ROLETABLE_SAFEGUARD_GUARD, phantling.GetType(),
                                                    phantling.GetStars(), "guard", "CSafeguard")
                                    : nullptr;
    if (pRegion == nullptr || pGuard == nullptr)
        return FIT_NONE;
    const auto meets = [pGuard](std::uint32_t nKind, std::uint32_t nMin) {
        // Kind 0 asks for nothing, so any Phantling with a guard record meets it.
        if (nKind == 0)
            return true;
        // Either of the guard's two kind and value pairs may meet the requirement, but they aren't
        // added up: for kind 5 with minimum 20, pairs of 5/15 and 5/10 fail.
        return (nKind == pGuard->U32(GuardLayout::KIND_A) &&
                pGuard->U32(GuardLayout::VALUE_A) >= nMin) ||
               (nKind == pGuard->U32(GuardLayout::KIND_B) &&
                pGuard->U32(GuardLayout::VALUE_B) >= nMin);
    };
    int nFit = FIT_NONE;
    if (meets(pRegion->U32(SafeguardRegionLayout::KIND1),
              pRegion->U32(SafeguardRegionLayout::MIN1)))
        nFit |= FIT_FIRST;
    if (meets(pRegion->U32(SafeguardRegionLayout::KIND2),
              pRegion->U32(SafeguardRegionLayout::MIN2)))
        nFit |= FIT_SECOND;
    return nFit;
}

// A guard that has left the hero's list is not found, so GuardFit counts it as meeting nothing
// even though its id is still in the slot.
const CPhantling* CSafeguard::FindOwn(std::uint32_t idPhantling) const {
    if (idPhantling == 0 || m_pfnListOwn == nullptr)
        return nullptr;
    for (const CPhantling* p : m_pfnListOwn())
        if (p != nullptr && p->GetID() == idPhantling)
            return p;
    return nullptr;
}

int CSafeguard::GuardFit(int nSlot) const {
    const CPhantling* pGuard = FindOwn(GetGuard(nSlot));
    return pGuard ? GetFit(*pGuard, m_idRegion) : FIT_NONE;
}

int CSafeguard::IsCovered() const {
    if (m_idRegion == 0)
        return 1;
    if (RegionRecord(m_idRegion) == nullptr)
        return 0;
    const int nFit = GuardFit(0) | GuardFit(1);
    return (nFit & FIT_BOTH) == FIT_BOTH ? 1 : 0;
}

bool CSafeguard::IsFirstGuardSufficient() const {
    if (m_idRegion == 0 || IsCovered() == 0)
        return true;
    // Guards with fits 1 and 2 cover the region together, yet neither suffices alone, so both
    // checks return false.
    return GuardFit(0) == FIT_BOTH;
}

bool CSafeguard::IsSecondGuardSufficient() const {
    if (m_idRegion == 0 || IsCovered() == 0)
        return true;
    return GuardFit(1) == FIT_BOTH;
}

void CSafeguard::ReleaseGuards() {
    // The messages need the ids, so the slots are cleared only afterwards. Each slot has its own
    // release action, and an empty one sends nothing.
    if (m_idGuard[0] != 0)
        SendGuardAction(m_idGuard[0], PHANTLINGACTION_GUARD_RELEASE_FIRST);
    if (m_idGuard[1] != 0)
        SendGuardAction(m_idGuard[1], PHANTLINGACTION_GUARD_RELEASE_SECOND);
    m_idGuard[0] = m_idGuard[1] = 0;
}

void CSafeguard::EnterRegion(std::uint32_t idRegion) {
    m_idRegion = idRegion;
    if (idRegion == 0) {
        ReleaseGuards();
        SetWarning(false);
        return;
    }
    // A region without a record asks for no guards: the present ones stay and no warning shows,
    // although IsCovered then returns 0.
    if (RegionRecord(idRegion) == nullptr) {
        SetWarning(false);
        return;
    }
    std::vector<const CPhantling*> fits[4];
    if (m_pfnListOwn != nullptr)
        for (const CPhantling* p : m_pfnListOwn())
            if (p != nullptr)
                fits[GetFit(*p, idRegion)].push_back(p);
    if (const CPhantling* pBoth = Best(fits[FIT_BOTH])) {
        // Releasing has to come before the new choice is stored, because it empties both slots. It
        // also leaves the second slot empty when one Phantling is enough.
        ReleaseGuards();
        SendGuardAction(pBoth->GetID(), PHANTLINGACTION_GUARD_SET_FIRST);
        m_idGuard[0] = pBoth->GetID();
        SetWarning(false);
        return;
    }
    // No Phantling meets both here, so the best of each single group is taken; the groups are
    // separate, so the two always differ.
    const CPhantling* pFirst = Best(fits[FIT_FIRST]);
    const CPhantling* pSecond = Best(fits[FIT_SECOND]);
    if (pFirst != nullptr && pSecond != nullptr) {
        ReleaseGuards();
        SendGuardAction(pFirst->GetID(), PHANTLINGACTION_GUARD_SET_FIRST);
        SendGuardAction(pSecond->GetID(), PHANTLINGACTION_GUARD_SET_SECOND);
        m_idGuard[0] = pFirst->GetID();
        m_idGuard[1] = pSecond->GetID();
        SetWarning(false);
        return;
    }
    // No pair fits: the old guards stay and the player is warned.
    SetWarning(true);
}
