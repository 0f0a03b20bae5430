/*
 * Edits and searches a flat vector of skills whose entries borrow their records from the role
 * data. Adding a skill looks up the record for its id and level and leaves one entry for that id,
 * replacing one of another level. Searches compare the id inside the record, and readers walk the
 * vector from the front, so its order is also the order of indexes and of the usable list. The
 * granted flag ties an entry to the equipment: a rebuild throws out just the flagged entries and
 * adds the current grants again. The two functions at the end read display texts from skill
 * records and do not touch the list.
 */
#include "role/MagicSet.h"

#include "foundation/ListBound.h"
#include <algorithm>

namespace {

// A null record reads as type code 0, so it never ends in 2 and its kind digit is 0.
std::uint32_t TypeCode(const CRoleRecord* pRecord) {
    return pRecord ? pRecord->U32(MAGICTYPE_TYPE) : 0;
}

bool EndsInTwo(const CRoleRecord* pRecord) {
    return TypeCode(pRecord) % 10 == 2;
}

// Type code 12342 gives 2342 after the remainder and kind 2 after the division.
int KindDigit(const CRoleRecord* pRecord) {
    return static_cast<int>(TypeCode(pRecord) % 10000 / 1000);
}

} // namespace

const CRoleRecord* CMagicSet::QueryRecord(int idMagic, int nLevel) {
    IRoleData* pData = RoleDataQuery();
    if (pData == nullptr)
        return nullptr;
    return pData->NeedPair(ROLETABLE_MAGIC_TYPE, static_cast<std::uint32_t>(idMagic),
                           static_cast<std::uint32_t>(nLevel), "skillmagic", "CMagicSet");
}

// A record of kind digit 3 matches both kind 1 and kind 2, so the amounts of those two kinds can
// add up to more than the list holds.
bool CMagicSet::KindMatches(const CRoleRecord* pRecord, int nKind) {
    if (nKind == 3)
        return true;
    const int nDigit = KindDigit(pRecord);
    return nDigit == nKind || nDigit == 3;
}

// Returns end() for an unknown id. The iterator is good only until the next insertion or removal.
std::vector<SMagicEntry>::iterator CMagicSet::FindEntry(int idMagic) {
    return std::find_if(m_vecMagic.begin(), m_vecMagic.end(), [idMagic](const SMagicEntry& e) {
        return e.pRecord && e.pRecord->I32(MAGICTYPE_ID) == idMagic;
    });
}

// The old entry goes before the lookup, so the id has no entry after a failure. The returned
// pointer points into the vector: the next skill added or removed may invalidate it.
SMagicEntry* CMagicSet::AddMagic(int idMagic, int nLevel, int nValue) {
    Remove(idMagic);
    const CRoleRecord* pRecord = QueryRecord(idMagic, nLevel);
    if (pRecord == nullptr || !ListHasRoom(m_vecMagic.size(), "magic set"))
        return nullptr;
    m_vecMagic.push_back(SMagicEntry{0, 0, nValue, pRecord});
    return &m_vecMagic.back();
}

void CMagicSet::AddOrKeepMagic(int idMagic, int nLevel, int bGranted) {
    auto it = FindEntry(idMagic);
    if (it != m_vecMagic.end()) {
        // An entry of the same level stays as it is, with its value and granted flag. A skill that
        // came from the server thus stays unflagged when equipment grants it too, and survives the
        // next rebuild.
        if (it->pRecord->I32(MAGICTYPE_LEVEL) == nLevel)
            return;
        m_vecMagic.erase(it);
    }
    const CRoleRecord* pRecord = QueryRecord(idMagic, nLevel);
    if (pRecord == nullptr)
        return;
    if (bGranted != 0 && !EndsInTwo(pRecord))
        return;
    if (!ListHasRoom(m_vecMagic.size(), "magic set"))
        return;
    m_vecMagic.push_back(SMagicEntry{bGranted != 0 ? 1u : 0u, 0, 0, pRecord});
}

void CMagicSet::Remove(int idMagic) {
    auto it = FindEntry(idMagic);
    if (it != m_vecMagic.end())
        m_vecMagic.erase(it);
}

const CRoleRecord* CMagicSet::Find(int idMagic) const {
    for (const SMagicEntry& e : m_vecMagic)
        if (e.pRecord && e.pRecord->I32(MAGICTYPE_ID) == idMagic)
            return e.pRecord;
    return nullptr;
}

// A miss changes the list, so pointers to entries taken earlier may no longer hold after this
// call.
SMagicEntry* CMagicSet::GetMagic(int idMagic) {
    auto it = FindEntry(idMagic);
    if (it != m_vecMagic.end())
        return &*it;
    return AddMagic(idMagic, 1, 0);
}

int CMagicSet::GetMagicLevel(int idMagic) const {
    const CRoleRecord* pRecord = Find(idMagic);
    return pRecord ? pRecord->I32(MAGICTYPE_LEVEL) : 1;
}

int CMagicSet::GetAmountByKind(int nKind) const {
    if (nKind < 1 || nKind > 3)
        return 0;
    return static_cast<int>(
        std::count_if(m_vecMagic.begin(), m_vecMagic.end(),
                      [nKind](const SMagicEntry& e) { return KindMatches(e.pRecord, nKind); }));
}

// The index counts matching entries only: with kind digits 2, 1, 3, index 1 of kind 1 passes over
// the first entry, counts down at the second and returns the third.
const CRoleRecord* CMagicSet::GetByKind(int nIndex, int nKind) const {
    if (nIndex < 0 || nKind < 1 || nKind > 3)
        return nullptr;
    for (const SMagicEntry& e : m_vecMagic) {
        if (!KindMatches(e.pRecord, nKind))
            continue;
        if (nIndex-- == 0)
            return e.pRecord;
    }
    return nullptr;
}

void CMagicSet::RebuildGranted(const std::vector<SGrantSource>& items,
                               const std::vector<std::uint32_t>& suits) {
    // Runs from the back because an erase moves only the entries behind it, which have been
    // visited already.
    for (std::size_t i = m_vecMagic.size(); i-- > 0;)
        if (m_vecMagic[i].bGranted != 0)
            m_vecMagic.erase(m_vecMagic.begin() + static_cast<std::ptrdiff_t>(i));
    // The skill id comes from the last five digits of the item type: 123456 gives 23456 + 800000 =
    // 823456.
    for (const SGrantSource& src : items)
        AddOrKeepMagic(static_cast<int>(src.idItemType % 100000 + 800000),
                       static_cast<int>(src.dwSkillLevel), 1);
    // The last two digits of the suit id are cut off: 81234507 grants skill 812345, at level 1.
    for (std::uint32_t idSuit : suits)
        AddOrKeepMagic(static_cast<int>(idSuit / 100), 1, 1);
}

int CMagicSet::GetUsableList(std::vector<const CRoleRecord*>& vecOut, int nProfession) const {
    vecOut.clear();
    IRoleData* pEx = RoleDataExQuery();
    for (const SMagicEntry& e : m_vecMagic) {
        // The type test must stay ahead of the record reads below: it also turns away an entry
        // without a record.
        if (!EndsInTwo(e.pRecord) || e.nValue != 0 || pEx == nullptr)
            continue;
        // The key holds the profession group, not the profession: 135 looks up group 13.
        const CRoleRecord* pAllow = pEx->GetRecord(
            ROLETABLE_PROFESSION_SKILL,
            RoleKey(e.pRecord->U32(MAGICTYPE_ID), static_cast<std::uint32_t>(nProfession / 10)));
        if (pAllow != nullptr && pAllow->U32(PROFESSIONSKILL_ALLOWED) != 0)
            vecOut.push_back(e.pRecord);
    }
    return static_cast<int>(vecOut.size());
}

int CMagicSet::CountUsable(int nProfession) const {
    std::vector<const CRoleRecord*> vec;
    return GetUsableList(vec, nProfession);
}

const SMagicEntry* CMagicSet::GetByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_vecMagic.size()))
        return nullptr;
    return &m_vecMagic[static_cast<std::size_t>(nIndex)];
}

std::string SkillNameById(std::uint32_t idSkill) {
    const CRoleRecord* pRec = RoleDataExQuery()->NeedRecord(ROLETABLE_SKILLTREE_SKILL, idSkill,
                                                            "skillinfo", "skill name");
    return pRec != nullptr ? pRec->Text(SkillTypeLayout::NAME, SkillTypeLayout::NAME_SIZE)
                           : std::string();
}

// Level 3 reads the third text, two description sizes behind the first; levels 0 and 1 and those
// past the last text read the first.
std::string SkillTypeDescription(const CRoleRecord& typeRecord, int nLevel) {
    const int nField = nLevel >= 2 && nLevel <= SkillTypeLayout::DESCRIPTIONS ? nLevel : 1;
    return typeRecord.Text(SkillTypeLayout::DESCRIPTION + static_cast<std::size_t>(nField - 1) *
                                                              SkillTypeLayout::DESCRIPTION_SIZE,
                           SkillTypeLayout::DESCRIPTION_SIZE);
}
