// The hero's skill list as the hero feeds it: the skills its sub-slot
// equipment grants, and the skills the skill bar offers its profession.
#include "feature/Item.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <iterator>

// Keeps the hero's skill set supplied and passes questions on to it. RebuildGrantedMagic gathers
// the worn sub-slot items and the completed suits from m_apTreasure and hands over both. Nothing
// here notices a change of the sub-slots, so the rebuild has to be called after one.
CMagicSet& CHero::GetMagicSet() {
    return *m_pMagicSet;
}

void CHero::RebuildGrantedMagic() {
    std::vector<CMagicSet::SGrantSource> items;
    for (const CItem* pItem : m_apTreasure)
        if (pItem && pItem->IsWorn())
            items.push_back({pItem->GetType(), pItem->m_dwSkillLevel});
    std::uint32_t idSuits[2] = {};
    const int nSuits = GetCompleteSuits(idSuits);
    // Only the first nSuits ids are passed on, so the zero fillers do not reach the set.
    m_pMagicSet->RebuildGranted(items, std::vector<std::uint32_t>(idSuits, idSuits + nSuits));
}

// Counts sub-slots, not items: a piece standing in two of them counts twice.
int CHero::CountWornSuitPieces(std::uint32_t idSuit) const {
    return static_cast<int>(std::count_if(
        std::begin(m_apTreasure), std::end(m_apTreasure),
        [idSuit](const CItem* pItem) { return pItem && pItem->GetSuitId() == idSuit; }));
}

// Finds at most two suits; entries past the returned amount are 0.
int CHero::GetCompleteSuits(std::uint32_t ids[2]) const {
    ids[0] = ids[1] = 0;
    int nFound = 0;
    for (std::size_t i = 0; i < std::size(m_apTreasure) && nFound < 2; ++i) {
        const CItem* pItem = m_apTreasure[i];
        if (!pItem || !pItem->IsWorn() || pItem->GetSuitId() == 0)
            continue;
        // Each suit is weighed once, at its first worn piece.
        const std::uint32_t idSuit = pItem->GetSuitId();
        bool bSeen = false;
        for (std::size_t k = 0; k < i; ++k)
            bSeen = bSeen || (m_apTreasure[k] && m_apTreasure[k]->IsWorn() &&
                              m_apTreasure[k]->GetSuitId() == idSuit);
        if (bSeen)
            continue;
        const int nAmount = GetSuitPieceAmount(idSuit);
        // The amounts must match exactly: a suit of 3 with 2 pieces in place is left out, and so
        // is a one-piece suit.
        if (nAmount > 1 && nAmount == CountWornSuitPieces(idSuit))
            ids[nFound++] = idSuit;
    }
    return nFound;
}

int CHero::GetUsableMagicList(std::vector<const CRoleRecord*>& vecOut) const {
    return m_pMagicSet->GetUsableList(vecOut, static_cast<int>(GetProfession()));
}

int CHero::CountUsableMagic() const {
    return m_pMagicSet->CountUsable(static_cast<int>(GetProfession()));
}
