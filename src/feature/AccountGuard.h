#pragma once
// The hero's weapon masteries and the lock state of the account's security
// code, as the server last reported them. The weapon mastery window and the
// security switch read them.
//
// User-interface thread only.
#include <cstdint>
#include <vector>

struct SWeaponSkill {
    std::uint16_t usType = 0;
    std::uint16_t usLevel = 0;
    std::uint32_t dwExp = 0;
    std::uint32_t dwValue = 0;
};

class CWeaponMasteryList {
public:
    // Replaces the record of the same type, or adds it.
    void Set(const SWeaponSkill& skill);
    // The record of the type, or null.
    const SWeaponSkill* Get(std::uint16_t usType) const;
    // Drops the record of the type (nothing when there is none).
    void Remove(std::uint16_t usType);
    std::size_t GetAmount() const { return m_vecSkills.size(); }
    void Clear() { m_vecSkills.clear(); }

private:
    std::vector<SWeaponSkill> m_vecSkills;
};

extern CWeaponMasteryList g_objWeaponMastery;
// Set while the account's security code locks it.
extern bool g_bSecurityCodeSet;
