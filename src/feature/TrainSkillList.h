#pragma once
// The hero's training skill lists: three lists (kinds 1-3) of training
// skills with their level and experience, as the server last sent them.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <vector>

struct STrainSkill {
    std::uint32_t idSkill = 0;
    int nLevel = 0;
    std::uint32_t dwExp = 0;
};

class CTrainSkillList {
public:
    static constexpr int KIND_FIRST = 1;
    static constexpr int KIND_LAST = 3;

    CTrainSkillList();
    ~CTrainSkillList();
    CTrainSkillList(const CTrainSkillList&) = delete;
    CTrainSkillList& operator=(const CTrainSkillList&) = delete;

    // Back to the state of a new connection.
    void Clear();

    // Replaces the skill's record in the list of the kind, or adds it; false
    // (and nothing kept) for a kind outside 1-3.
    bool SetSkill(int nKind, int nLevel, std::uint32_t dwExp, std::uint32_t idSkill);
    // The list of the kind; empty for a kind outside 1-3.
    const std::vector<STrainSkill>& GetList(int nKind) const;
    // The skill's record in the list of the kind, or null.
    const STrainSkill* Find(int nKind, std::uint32_t idSkill) const;
    // The skill's level in the list of the kind: 1 for a skill never
    // trained, 0 for a kind outside 1-3.
    std::uint16_t GetLevel(int nKind, std::uint32_t idSkill) const;

private:
    std::vector<STrainSkill> m_list[KIND_LAST];
};
