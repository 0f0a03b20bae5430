/*
 * Looks up a skill's name in the role data, the hero's own entry and level of it in the magic set,
 * and a window's size in the GUI layout.
 */
#include "ui/quest/TrainingShared.h"

#include "gui/YvGui.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "ui/quest/DlgSkillTree.h"

namespace trainwnd {

bool HeroSkillName(std::uint32_t idSkill, std::string& strName) {
    strName.clear();
    // Tested first, so that a skill without a record gives false and an empty name.
    if (RoleDataExQuery()->GetRecord(ROLETABLE_SKILLTREE_SKILL, idSkill) == nullptr)
        return false;
    strName = skilltree::SkillName(idSkill);
    return true;
}

const SMagicEntry* FindEntry(std::uint32_t idSkill) {
    const CMagicSet& set = g_objHero.GetMagicSet();
    for (int i = 0; i < set.GetAmount(); ++i) {
        const SMagicEntry* pEntry = set.GetByIndex(i);
        // An entry without a record has no id to compare and is passed over.
        if (pEntry != nullptr && pEntry->pRecord != nullptr &&
            pEntry->pRecord->U32(MAGICTYPE_ID) == idSkill)
            return pEntry;
    }
    return nullptr;
}

std::uint16_t EntryLevel(const SMagicEntry& entry) {
    if (entry.pRecord == nullptr)
        return 1;
    return static_cast<std::uint16_t>(entry.pRecord->U32(MAGICTYPE_LEVEL));
}

void LayoutSize(unsigned nDialogId, int& w, int& h) {
    const CYvLayoutEntry* pEntry = YvGuiMgrQuery()->GetLayoutEntry(0, static_cast<int>(nDialogId));
    SLayoutRect rc;
    if (pEntry != nullptr && ParseLayoutRect(pEntry->GetSetting("Rect"), rc)) {
        w = rc.width;
        h = rc.height;
    }
}

} // namespace trainwnd
