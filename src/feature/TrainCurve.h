#pragma once
// The training curves of the role data: how much experience each level of a
// training hold (1 attack, 2 recovery, 3 catch) or of a trainable hero skill
// asks. Both families answer the same four questions; a level the data do not
// describe has no experience and no span, like a last level.
#include <cstdint>
#include <string>

namespace traincurve {

enum Family : int {
    HOLD = 1,  // keyed by the hold, 1 to 3
    SKILL = 2, // keyed by the hero skill id
};

// The experience at the start of the level.
std::uint32_t Start(Family family, std::uint32_t key, int nLevel);
// The experience from the level's start to the next level; 0 for the last.
std::uint32_t Span(Family family, std::uint32_t key, int nLevel);
// The level a total reaches: the highest described level whose start it
// reaches; 1 when it reaches none.
int LevelOf(Family family, std::uint32_t key, std::uint32_t dwTotal);
// How far the total stands within the level, 0 to 100; 0 at a last level.
double Percent(Family family, std::uint32_t key, int nLevel, std::uint32_t dwTotal);

// A kind's skill's record: its icon number and its name; false when the
// role data have none.
bool FindKindRecord(std::uint32_t idKind, std::uint32_t& dwIcon, std::string& strName);
// What a level of a hero skill gives; false when the role data do not say.
bool FindSkillLevel(std::uint32_t idSkill, int nLevel, std::string& strText);

} // namespace traincurve
