/*
 * Turns effect records into timed commands of a battle sequence. PlayEffectSet writes the shake,
 * flash and view change of one record; AddHitEffectChain walks the stages of a chain record and
 * calls PlayEffectSet for each with a later delay. GetMagicHitDelay writes nothing and only adds
 * up times, reading the first stage of the same kind of chain record. Both chain functions reach
 * their stages through ChainRecord, StageCount and StageAt, so the clamped count bounds the reads.
 * Nothing is kept between calls: each time is the delay passed in plus values from the record.
 */
#include "battle/parse/EffectSet.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace playback;

namespace {

// The literal is larger than the largest int, so the cast keeps its 32 bits as a negative number.
constexpr int FLASH_COLOUR = static_cast<int>(0x80ffffffu);
constexpr int CMD_SCREEN_BLOCK = 79;
constexpr int STAGE_GAP = 300;

// Ids of 0 or less mean no chain. They must be caught before the cast, which would turn -1 into
// 4294967295.
const CRoleRecord* ChainRecord(int nChainRecord) {
    if (nChainRecord <= 0)
        return nullptr;
    return RoleDataExQuery()->NeedRecord(EffectSetLayout::TABLE_CHAIN,
                                         static_cast<std::uint32_t>(nChainRecord), "effectchain",
                                         "effect set");
}

// The stages the record holds: its count, clamped to the stages it has room
// for (a negative count holds none).
int StageCount(const CRoleRecord& chain) {
    const std::int32_t nCount = chain.I32(EffectSetLayout::CHAIN_COUNT);
    // The size is compared before subtracting because an unsigned difference would wrap for a
    // short record. The division drops a partial last stage.
    const std::size_t nRoom =
        chain.Size() > EffectSetLayout::CHAIN_FIRST
            ? (chain.Size() - EffectSetLayout::CHAIN_FIRST) / EffectSetLayout::STAGE_SIZE
            : 0;
    if (nCount <= 0)
        return 0;
    // With room for 3 stages, a count of 5 gives 3 and a count of 2 stays 2.
    return static_cast<std::size_t>(nCount) < nRoom ? static_cast<int>(nCount)
                                                    : static_cast<int>(nRoom);
}

// Stages count from 0. nStage must be below StageCount, since no bound is checked here.
std::size_t StageAt(int nStage) {
    return EffectSetLayout::CHAIN_FIRST +
           static_cast<std::size_t>(nStage) * EffectSetLayout::STAGE_SIZE;
}

// The fighters an action hits: its status entries' fighters, then its life
// entries', each once; the target alone when it has neither.
std::vector<CFighter*> HitFighters(CBattle& battle, const BattleActionInfo& action,
                                   CFighter* pTarget) {
    std::vector<CFighter*> v;
    // Each type gets its own pass over the entries, so type 50 comes first whatever the record's
    // order: entries 22 A, 50 B, 50 A give B, A.
    for (const std::uint32_t nType : {50u, 22u}) {
        for (int i = 0; i < action.GetEntryAmount(); ++i) {
            const BattleTargetEntry* E = action.GetEntry(i);
            if (E == nullptr || E->nEffectType != nType)
                continue;
            CFighter* F = battle.GetFighter(static_cast<int>(E->nFighterType), E->idFighter);
            if (F != nullptr && std::find(v.begin(), v.end(), F) == v.end())
                v.push_back(F);
        }
    }
    if (v.empty() && pTarget != nullptr)
        v.push_back(pTarget);
    return v;
}

} // namespace

void PlayEffectSet(CBattleCommandSequence* pSeq, CFighter* pFighter, int idSet, int nDelay) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || pFighter == nullptr || idSet == 0)
        return;
    const CRoleRecord* R = RoleDataExQuery()->NeedRecord(
        EffectSetLayout::TABLE_SET, static_cast<std::uint32_t>(idSet), "effectset", "effect set");
    if (R == nullptr)
        return;
    CBattleCommandSequence* pOwn = nullptr;
    // pOwn stays null when the caller brought a sequence; the end of the function uses that to
    // hand over only a sequence made here.
    if (pSeq == nullptr) {
        pOwn = pBattle->NewCommandSequence();
        if (pOwn == nullptr)
            return;
        pSeq = pOwn;
    }
    const int nAmplitude = R->I32(EffectSetLayout::SHAKE_AMPLITUDE);
    if (nAmplitude != 0)
        pSeq->AddShake(pFighter, R->I32(EffectSetLayout::SHAKE_DIR), nAmplitude,
                       nDelay + R->I32(EffectSetLayout::SHAKE_DELAY));
    const int nFlash = R->I32(EffectSetLayout::FLASH_DURATION);
    if (nFlash != 0) {
        const int nAt = nDelay + R->I32(EffectSetLayout::FLASH_DELAY);
        // The flash is a pair of commands, the second with colour 0 to end it. With nDelay 100, a
        // flash delay of 50 and a duration of 200 they fall at 150 and 350.
        pSeq->AddBattleCommand(CMD_SCREEN_BLOCK, FLASH_COLOUR, nAt);
        pSeq->AddBattleCommand(CMD_SCREEN_BLOCK, 0, nAt + nFlash);
    }
    const int nFirst = R->I32(EffectSetLayout::VIEW_FIRST);
    const int nView = R->I32(EffectSetLayout::VIEW_DURATION);
    const std::string strView = R->Text(EffectSetLayout::VIEW_NAME, EffectSetLayout::NAME_SIZE);
    if (nFirst != 0 && nView != 0 && !strView.empty()) {
        const int nAt = nDelay + R->I32(EffectSetLayout::VIEW_DELAY);
        if (BattleCommandInfo* c =
                pSeq->AddViewValues(pFighter, nFirst, R->I32(EffectSetLayout::VIEW_SECOND), 0, nAt))
            c->strName = strView;
        // Ends the view change with zero values once its duration has passed.
        pSeq->AddViewValues(pFighter, 0, 0, 0, nAt + nView);
    }
    if (pOwn != nullptr)
        pBattle->AddCommandSequence(&pOwn, nullptr, FALSE);
}

void AddHitEffectChain(const BattleActionInfo* pAction, CBattleCommandSequence* pSeq,
                       CFighter* pActor, CFighter* pTarget, int nChainRecord, int nStartDelay) {
    CBattle* pBattle = Battle();
    const CRoleRecord* C = ChainRecord(nChainRecord);
    if (pBattle == nullptr || pAction == nullptr || pSeq == nullptr || pActor == nullptr ||
        pTarget == nullptr || C == nullptr)
        return;
    const std::vector<CFighter*> hit = HitFighters(*pBattle, *pAction, pTarget);
    const int nTravel = pBattle->GetTravelTime(pActor, pTarget);
    // h is the running clock. From 0, with durations 200 and 100 and travel 400, stage 0 shows at
    // 0, flies at 200 and plays its set at 900; stage 1 shows at 500, flies at 600 and plays its
    // set at 1300.
    int h = nStartDelay;
    for (int k = 0; k < StageCount(*C); ++k) {
        const std::size_t at = StageAt(k);
        const std::string strName =
            C->Text(at + EffectSetLayout::STAGE_NAME, EffectSetLayout::NAME_SIZE);
        const int nDuration = C->I32(at + EffectSetLayout::STAGE_DURATION);
        // A removal without a name would clear every effect of the actor.
        if (!strName.empty()) {
            pSeq->AddNamedCommand(pActor, strName.c_str(), TRUE, h, 0.0f);
            pSeq->AddDelEffect(pActor, strName.c_str(), h + nDuration);
        }
        // Outside the name check, so a stage without a name still takes up its duration.
        h += nDuration;
        for (CFighter* F : hit)
            pSeq->AddMagic(pActor, F, 0, 0, strName.c_str(),
                           C->I32(at + EffectSetLayout::STAGE_FLIGHT), h,
                           C->I32(at + EffectSetLayout::STAGE_SPEED), FALSE);
        PlayEffectSet(pSeq, pTarget, C->I32(at + EffectSetLayout::STAGE_SET),
                      nTravel + h + STAGE_GAP);
        h += STAGE_GAP;
    }
}

int GetMagicHitDelay(CFighter* pActor, CFighter* pTarget, const CRoleRecord* pMagic) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || pActor == nullptr || pTarget == nullptr || pMagic == nullptr)
        return 0;
    int nDelay = pMagic->I32(MagicLayout::HIT_DELAY);
    if (pMagic->I32(MagicLayout::CHAIN_FLAG) == 0)
        return nDelay;
    const CRoleRecord* C = ChainRecord(pMagic->I32(MagicLayout::CHAIN_RECORD));
    // Only the first stage counts, without STAGE_GAP. Base 300, first stage 200 and travel 400
    // give 900; without a chain record the travel is still added, giving 700.
    if (C != nullptr && StageCount(*C) > 0)
        nDelay += C->I32(StageAt(0) + EffectSetLayout::STAGE_DURATION);
    return nDelay + pBattle->GetTravelTime(pActor, pTarget);
}
