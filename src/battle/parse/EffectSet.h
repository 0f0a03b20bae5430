#pragma once
// Effect sets (a shake, a flash and a view change played together) and
// effect chains (stages of flying effects whose arrivals play effect sets),
// which the skill parses play from their magic records.

#include "roledata/BattlePlayTables.h"

#include <cstddef>

class CBattleCommandSequence;
class CFighter;
class CRoleRecord;
class BattleActionInfo;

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
