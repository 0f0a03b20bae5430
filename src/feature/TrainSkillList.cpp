/*
 * Keeps one list of skill records for each kind and matches records by skill id, so an id stands
 * at most once in a list. Find and GetLevel read through GetList. A pointer from Find can dangle
 * once SetSkill adds a record or Clear runs.
 */
#include "feature/TrainSkillList.h"

#include "foundation/ListBound.h"
CTrainSkillList::CTrainSkillList() = default;

CTrainSkillList::~CTrainSkillList() = default;

void CTrainSkillList::Clear() {
    for (auto& list : m_list)
        list.clear();
}

bool CTrainSkillList::SetSkill(int nKind, int nLevel, std::uint32_t dwExp, std::uint32_t idSkill) {
    if (nKind < KIND_FIRST || nKind > KIND_LAST)
        return false;
    std::vector<STrainSkill>& list = m_list[nKind - KIND_FIRST];
    for (STrainSkill& skill : list) {
        if (skill.idSkill == idSkill) {
            skill.nLevel = nLevel;
            skill.dwExp = dwExp;
            return true;
        }
    }
    // Only a new id needs room; a known skill is still updated when the list is full.
    if (!ListHasRoom(list.size(), "training skills"))
        return false;
    list.push_back({idSkill, nLevel, dwExp});
    return true;
}

const std::vector<STrainSkill>& CTrainSkillList::GetList(int nKind) const {
    // Static, so the returned reference outlives the call.
    static const std::vector<STrainSkill> s_none;
    if (nKind < KIND_FIRST || nKind > KIND_LAST)
        return s_none;
    return m_list[nKind - KIND_FIRST];
}

const STrainSkill* CTrainSkillList::Find(int nKind, std::uint32_t idSkill) const {
    for (const STrainSkill& skill : GetList(nKind))
        if (skill.idSkill == idSkill)
            return &skill;
    return nullptr;
}

std::uint16_t CTrainSkillList::GetLevel(int nKind, std::uint32_t idSkill) const {
    // Checked first because Find gives null both for a bad kind and for an untrained skill, and
    // these must answer 0 and 1.
    if (nKind < KIND_FIRST || nKind > KIND_LAST)
        return 0;
    const STrainSkill* pSkill = Find(nKind, idSkill);
    return pSkill != nullptr ? static_cast<std::uint16_t>(pSkill->nLevel) : 1;
}
