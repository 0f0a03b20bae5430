// The hero's skill list as the hero feeds it: the skills its sub-slot
// equipment grants, and the skills the skill bar offers its profession.
#include "feature/Item.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"

CMagicSet& CHero::GetMagicSet() {
    return *m_pMagicSet;
}

void CHero::RebuildGrantedMagic() {
    std::vector<CMagicSet::SGrantSource> items;
    for (const std::shared_ptr<CItem>& pItem : m_pSubSlot)
        if (pItem && pItem->IsWorn())
            items.push_back({pItem->GetType(), pItem->m_dwSkillLevel});
    // Complete suits among the sub-slot items grant their skills too; the
    // suit table is the item code's, and until it tells of suits there are
    // none.
    m_pMagicSet->RebuildGranted(items, {});
}

int CHero::GetUsableMagicList(std::vector<const CRoleRecord*>& vecOut) const {
    return m_pMagicSet->GetUsableList(vecOut, static_cast<int>(GetProfession()));
}

int CHero::CountUsableMagic() const {
    return m_pMagicSet->CountUsable(static_cast<int>(GetProfession()));
}
