#pragma once
// What the training ground's windows share: the kinds of training, the icon
// pictures, and the hero's side of a trainable skill.
#include "foundation/SafeFormat.h"
#include "ui/base/UiBaseShared.h"

#include <cstdint>
#include <string>

struct SMagicEntry;

namespace trainwnd {

// The training kinds of the hero's training-ground state.
constexpr std::uint32_t KIND_SPECIES = 1;
constexpr std::uint32_t KIND_SKILL = 2;
// The two hero skills a skill training trains.
constexpr std::uint32_t SKILL_FIRST = 700001;
constexpr std::uint32_t SKILL_SECOND = 700002;

// Icon picture types: a species skill by its icon number, a hero skill by
// its id.
constexpr int kSpeciesPictureType = 14;
constexpr int kSkillPictureType = 24;
// The tips' lines: their font size, and how far below its anchor a tip
// stands.
constexpr int kTipFont = 14;
constexpr int kTipBelow = 10;

// The experience fill where the data set has no picture for it.
constexpr std::uint32_t kFillColour = 0xff30a030;

// A hero skill's name from its skill record; false (and an empty name) when
// the role data have none.
bool HeroSkillName(std::uint32_t idSkill, std::string& strName);
// The hero's entry of a skill, without adding one; null when it has none.
const SMagicEntry* FindEntry(std::uint32_t idSkill);
// The level of a hero skill entry, from its skill record (1 without one).
std::uint16_t EntryLevel(const SMagicEntry& entry);
// The window's size in the layout, where the layout gives one; w and h stay
// as they are otherwise.
void LayoutSize(unsigned nDialogId, int& w, int& h);

} // namespace trainwnd
