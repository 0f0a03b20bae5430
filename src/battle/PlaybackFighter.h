#pragma once
// What the playback reads of a fighter and of the battle, in one place: the
// builders, the executor and the parse classes ask through these.
#include "battle/PlaybackTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CFighter;
class CBattle;
class CBattleCommandSequence;
class CSequenceStream;
class CRoleRecord;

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
// A fighter of the battle by kind and id; null without a battle.
CFighter* FindFighter(std::uint32_t nType, std::uint32_t id);
// The fighter's place on the field (the caller passes a fighter).
POINT PosOf(const CFighter* p);
// A player fighter in its alternate form: the form with its own strike
// (795), defence (780) and the wind beat of a shooter's blow.
bool IsPlayerAlive(const CFighter* p);
// The field's cell width, 80 before a map is loaded.
int CellStep();
// The direction a blow at the target faces (the target's GetFollowId of
// nDir); nDir without a target.
int FollowDir(const CFighter* pTarget, int nDir);
// A new sequence of the battle, null without one; a strict one runs only once
// every fighter stands idle. Handed over with HandSequence.
CBattleCommandSequence* NewSequence(bool bStrictIdle = false);
// Hands a built sequence to the battle with its stream; when no battle
// takes it, it is deleted. Either way the caller's pointer ends null.
void HandSequence(CBattleCommandSequence*& pSequence, CSequenceStream* pStream = nullptr);
void HandSequence(CBattleCommandSequence** ppSequence, CSequenceStream* pStream);
// Fields of a magic-type record; empty or 0 without the record.
int MagicInt(const CRoleRecord* pMagic, std::size_t off);
std::string MagicText(const CRoleRecord* pMagic, std::size_t off);

} // namespace playback
