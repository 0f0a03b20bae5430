#pragma once
// What the playback reads of a fighter and of the battle, in one place: the
// builders, the executor and the parse classes ask through these.
#include "battle/PlaybackTypes.h"

#include <cstdint>

class CFighter;
class CBattle;
class CBattleCommandSequence;

namespace playback {

OBJID FighterId(const CFighter* p);
int FighterType(const CFighter* p);
int FighterDir(const CFighter* p);
POINT FighterHomePos(const CFighter* p);
int FighterHomeDir(const CFighter* p);
int FighterCamp(const CFighter* p);
int FighterMount(const CFighter* p);
// The fighter's 64-bit state word, low half.
int FighterStateWord(const CFighter* p);
// Down: state word 2, 9, 10 or 100.
bool IsDownState(int nStateWord);
bool FighterHasStatus(const CFighter* p, std::uint32_t idStatus);
bool FighterIsSpecialMonster(const CFighter* p);

// The one battle.
CBattle* Battle();
// The hero's camp, or its camp at the start while the current one is 0.
int HeroCamp();

} // namespace playback
