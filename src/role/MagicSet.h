#pragma once
// The hero's skill list: one entry per skill id, each pointing at the skill's
// record in the role data (magic types, by RoleKey(id, level)), which the
// list never owns. Skills come one by one from the server, from the skill
// list message and from the equipment worn in the sub-slots of position 9.
#include "roledata/RoleData.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Fields of a magic-type record.
constexpr std::size_t MAGICTYPE_ID = 0;
constexpr std::size_t MAGICTYPE_LEVEL = 4;
// Its last digit 2 marks skills equipment may grant and the skill bar lists;
// its thousands digit is the kind (1, 2, or 3 for both).
constexpr std::size_t MAGICTYPE_TYPE = 8;
// The battle's fields: what the skill targets (0 nothing, 1 an enemy, 2 an
// own-side fighter, 3 anyone, 4 to 6 those with an area, 7 to 10 no target,
// 11 to 13 a cell, 14 a row), its area (1WWHH) and how often one battle
// may use it (0: no limit).
constexpr std::size_t MAGICTYPE_TARGET_TYPE = 12;
constexpr std::size_t MAGICTYPE_AREA = 16;
constexpr std::size_t MAGICTYPE_USE_LIMIT = 20;
// A profession-skill record (extended role data) allows the skill for the
// profession group when its word at 0 is not 0.
constexpr std::size_t PROFESSIONSKILL_ALLOWED = 0;

// The skill type record's description for a skill level: levels 2 to 9
// have their own, every other level takes the first.
std::string SkillTypeDescription(const CRoleRecord& typeRecord, int nLevel);
// A skill's name from its record by skill id (empty when the role data have
// none).
std::string SkillNameById(std::uint32_t idSkill);

struct SMagicEntry {
    std::uint32_t bGranted = 0; // granted by equipment or a suit
    std::uint32_t dwReserved = 0;
    std::int32_t nValue = 0; // from the skill list message
    const CRoleRecord* pRecord = nullptr;
};

class CMagicSet {
public:
    CMagicSet() = default;
    virtual ~CMagicSet() = default;
    CMagicSet(const CMagicSet&) = delete;
    CMagicSet& operator=(const CMagicSet&) = delete;

    // Replaces the entry of the id by the record of (id, level) with the
    // value; null (and no entry) when the role data has no such record.
    SMagicEntry* AddMagic(int idMagic, int nLevel, int nValue);
    // Keeps an entry of the same id and level; otherwise replaces it. A
    // granted skill is taken only when its type code ends in 2.
    void AddOrKeepMagic(int idMagic, int nLevel, int bGranted);
    void Remove(int idMagic);
    void Clear() { m_vecMagic.clear(); }

    const CRoleRecord* Find(int idMagic) const;
    // The entry; an unknown id is fetched at level 1 (null when the role data
    // has no such skill).
    SMagicEntry* GetMagic(int idMagic);
    // 1 for a skill not in the list.
    int GetMagicLevel(int idMagic) const;
    // Kinds 1 and 2 count entries of that kind digit or 3; kind 3 counts all;
    // any other kind 0.
    int GetAmountByKind(int nKind) const;
    const CRoleRecord* GetByKind(int nIndex, int nKind) const;

    // The skills of the sub-slot items of position 9 and of complete suits
    // there, after the equipment changed. nProfession is the hero's.
    struct SGrantSource {
        std::uint32_t idItemType = 0;
        std::uint32_t dwSkillLevel = 0;
    };
    void RebuildGranted(const std::vector<SGrantSource>& items,
                        const std::vector<std::uint32_t>& suits);

    // The skills the skill bar offers: type code ending in 2, no value, and
    // allowed for the profession group (profession / 10).
    int GetUsableList(std::vector<const CRoleRecord*>& vecOut, int nProfession) const;
    int CountUsable(int nProfession) const;

    int GetAmount() const { return static_cast<int>(m_vecMagic.size()); }
    const SMagicEntry* GetByIndex(int nIndex) const;

private:
    static const CRoleRecord* QueryRecord(int idMagic, int nLevel);
    static bool KindMatches(const CRoleRecord* pRecord, int nKind);
    std::vector<SMagicEntry>::iterator FindEntry(int idMagic);

    std::vector<SMagicEntry> m_vecMagic;
};
