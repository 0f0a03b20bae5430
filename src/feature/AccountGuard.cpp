#include "feature/AccountGuard.h"

#include "foundation/ListBound.h"
CWeaponMasteryList g_objWeaponMastery;
bool g_bSecurityCodeSet = false;

void CWeaponMasteryList::Set(const SWeaponSkill& skill) {
    for (SWeaponSkill& s : m_vecSkills) {
        if (s.usType == skill.usType) {
            s = skill;
            return;
        }
    }
    if (ListHasRoom(m_vecSkills.size(), "weapon mastery list"))
        m_vecSkills.push_back(skill);
}

void CWeaponMasteryList::Remove(std::uint16_t usType) {
    std::erase_if(m_vecSkills, [usType](const SWeaponSkill& s) { return s.usType == usType; });
}

const SWeaponSkill* CWeaponMasteryList::Get(std::uint16_t usType) const {
    for (const SWeaponSkill& s : m_vecSkills)
        if (s.usType == usType)
            return &s;
    return nullptr;
}
