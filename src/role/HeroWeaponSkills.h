#pragma once
// The hero's weapon proficiency: one record per weapon kind the hero may
// use, as the skill windows read it. CHero holds it as a part (role/Hero.h).
#include "role/HeroPart.h"
#include "role/WeaponSkill.h"

#include <cstdint>
#include <vector>

class CHeroWeaponSkills : public CHeroPart<CHeroWeaponSkills> {
public:
    // ---- Weapon proficiency (HeroWeaponSkill.cpp). ----
    // One record {kind, level 1, experience 0} for every weapon kind of the
    // role data that the hero may use, in the role data's order.
    void InitWeaponSkills();
    // The record of the kind (the first) and its index, or null.
    const SWeaponSkill* GetWeaponSkill(int nKind, int* pIndex = nullptr) const;
    // Replaces the level and experience of the kind's record, or adds it.
    void UpdateWeaponSkill(const SWeaponSkill& skill);
    // Drops every record of the kind.
    void RemoveWeaponSkill(int nKind);
    const std::vector<SWeaponSkill>& GetWeaponSkills() const { return m_vecWeaponSkills; }
    // Whether the hero's profession may use the weapon kind: the item type
    // kind x 1000 names the profession groups in its two digits, 0 any.
    bool CanUseWeaponType(int nKind) const;
    // The level (and the fraction of the next) the kind's record would reach
    // with that much more gained experience.
    void CalcWeaponLevel(int nKind, double dGain, int& nLevel, double& dFraction) const;

protected:
    std::vector<SWeaponSkill> m_vecWeaponSkills;
};
