#pragma once
// Effect sets (a shake, a flash and a view change played together) and
// effect chains (stages of flying effects whose arrivals play effect sets),
// which the skill parses play from their magic records.

#include <cstddef>

class CBattleCommandSequence;
class CFighter;
class CRoleRecord;
class BattleActionInfo;

// Role-data extension tables (our data layouts).
namespace EffectSetLayout {
// Effect sets by set id: the shake's delay, direction and amplitude, the
// flash's delay and duration, the view's two values, delay, duration and
// name (64 bytes).
constexpr int TABLE_SET = 38;
constexpr std::size_t SHAKE_DELAY = 0;
constexpr std::size_t SHAKE_DIR = 4;
constexpr std::size_t SHAKE_AMPLITUDE = 8;
constexpr std::size_t FLASH_DELAY = 12;
constexpr std::size_t FLASH_DURATION = 16;
constexpr std::size_t VIEW_FIRST = 20;
constexpr std::size_t VIEW_SECOND = 24;
constexpr std::size_t VIEW_DELAY = 28;
constexpr std::size_t VIEW_DURATION = 32;
constexpr std::size_t VIEW_NAME = 36;
constexpr std::size_t NAME_SIZE = 64;
// Effect chains by chain record: the stage count at 0, then the stages from
// 4, each a flying effect's name (64 bytes), its duration, flight kind,
// speed and the effect set its arrival plays.
constexpr int TABLE_CHAIN = 39;
constexpr std::size_t CHAIN_COUNT = 0;
constexpr std::size_t CHAIN_FIRST = 4;
constexpr std::size_t STAGE_NAME = 0;
constexpr std::size_t STAGE_DURATION = 64;
constexpr std::size_t STAGE_FLIGHT = 68;
constexpr std::size_t STAGE_SPEED = 72;
constexpr std::size_t STAGE_SET = 76;
constexpr std::size_t STAGE_SIZE = 80;
} // namespace EffectSetLayout

// Plays effect set idSet for pFighter nDelay ms into pSeq (or into a new
// sequence on the default stream when pSeq is null); nothing for a null
// fighter, set 0 or a set without a record.
void PlayEffectSet(CBattleCommandSequence* pSeq, CFighter* pFighter, int idSet, int nDelay);

// The stages of chain record nChainRecord, from nStartDelay on: each shows
// its effect on the actor for its duration, then flies it to every hit
// fighter of the action (its status entries, then its life entries; the
// target alone without either) and plays its effect set on the target.
void AddHitEffectChain(const BattleActionInfo* pAction, CBattleCommandSequence* pSeq,
                       CFighter* pActor, CFighter* pTarget, int nChainRecord, int nStartDelay);

// The ms from the start of a hit sequence to the hits: the magic's base hit
// delay and, with its chain flag, the first stage of its chain and the
// travel from actor to target; 0 when any is missing.
int GetMagicHitDelay(CFighter* pActor, CFighter* pTarget, const CRoleRecord* pMagic);
