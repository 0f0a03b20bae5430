// The battle's side of the sequence playback: handing sequences to the
// stream manager, telling it which fighters are still busy, and the small
// battle services the builders and parse classes use.
#include "battle/Battle.h"
#include "battle/BattleClockWarp.h"
#include "battle/CameraFollow.h"
#include "battle/Fighter.h"
#include "foundation/uicmd/UiCommand.h"
#include "roleview/IRoleView.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdlib>

CBattleCommandSequence* CBattle::NewCommandSequence() {
    return m_objStreamMgr.NewSequence();
}

CBattleCommandSequence* CBattle::AddCommandSequence(CBattleCommandSequence** ppSequence,
                                                    CSequenceStream* pStream, BOOL bFront) {
    return m_objStreamMgr.AddSequence(ppSequence, pStream, bFront);
}

// Tells whether a fighter still holds its stream back. A fighter that cannot be found never does,
// so no stream waits on one that is gone. Flag D is enough by itself, while not being idle counts
// only together with flag C.
BOOL CBattle::IsFighterBusy(int nType, OBJID id, BOOL bStrictIdle) {
    const CFighter* p = GetFighter(nType, id);
    if (p == nullptr)
        return FALSE;
    // Flag C off: the fighter holds a stream back only while its own magic
    // effect flies.
    if (!p->IsIdle(bStrictIdle) && p->GetFlagC())
        return TRUE;
    return p->GetFlagD() ? TRUE : FALSE;
}

// Splits a value into parts whose sum over the indices 0 to nParts - 1 is the value again. An
// index outside that range, a zero value or a part count below one gives 0.
int CBattle::SplitValue(int nValue, int nParts, int nIndex) {
    if (nParts <= 0 || nValue == 0 || nIndex < 0 || nIndex >= nParts)
        return 0;
    if (nParts == 1)
        return nValue;
    // The truncated share goes to each part and index 0 also takes the remainder: 10 in 3 parts
    // gives 4, 3, 3, and -7 gives -3, -2, -2. The size is taken as long long because that of
    // INT_MIN does not fit an int.
    if (std::abs(static_cast<long long>(nValue)) >= nParts) {
        const int nShare = nValue / nParts;
        return nIndex == 0 ? nValue - (nParts - 1) * nShare : nShare;
    }
    // With fewer units than parts, the first parts get one unit with the value's sign and the
    // others nothing: 2 in 5 parts gives 1, 1, 0, 0, 0. INT_MIN cannot get here, as its size
    // reaches any part count, so the plain abs below holds.
    const int nOne = nValue < 0 ? -1 : 1;
    return nIndex < std::abs(nValue) ? nOne : 0;
}

// Puts the playback back to its empty state. The timed effects are dropped from the list without
// DelEffect, unlike in ClearTimedEffects, so this call has to go along with a reset of the map.
void CBattle::ResetPlayback() {
    m_objStreamMgr.Reset();
    m_setDownRecord.clear();
    m_setTimedEffect.clear(); // the map's reset takes its effects
    m_setFighterLink.clear();
    ClearLinks();
    ClearGatherEntries();
    ClearMagicEffects();
    m_vecMovingEffect.clear(); // the map's reset takes their effects
    m_vecNotice.clear();
    DestroyMotionClock();
}

void CBattle::SetShake(BOOL bShake, int nAmplitude) {
    m_bShake = bShake != 0;
    if (m_bShake) {
        m_tShakeStart = timeGetTime();
        // An amplitude of 0 asks for the default of 10.
        m_nShakeAmplitude = nAmplitude != 0 ? nAmplitude : 10;
        return;
    }
    // The view goes back to its place at once.
    m_tShakeStart = 0;
    // The offset has to be zero before ApplyShake runs, as that call is what brings the view back.
    m_posShake = POINT{0, 0};
    ApplyShake();
}

// Puts an effect on the map and records it under its name and position, the two values
// DelTimedEffect finds it by. Nothing is recorded when the map gives no effect back, so each entry
// stands for one that was really added.
void CBattle::AddTimedEffect(const POINT& pos, const char* pszName, float fValue) {
    ITessary* pMap = GetBattleMap();
    if (pMap == nullptr || pszName == nullptr || pszName[0] == '\0')
        return;
    ITessaryEffect* pEffect = pMap->AddEffect(&pos, pszName, 0, -1);
    if (pEffect == nullptr)
        return;
    if (fValue != 0.0f)
        pEffect->SetAngles(fValue, 0.0f, 0.0f);
    m_setTimedEffect.push_back({pszName, pos, pEffect});
}

// Removes the recorded effects of one name. With a position only those at exactly that point go;
// with a null position they go wherever they stand.
void CBattle::DelTimedEffect(const char* pszName, const POINT* pPos) {
    if (pszName == nullptr)
        return;
    ITessary* pMap = GetBattleMap();
    for (auto it = m_setTimedEffect.begin(); it != m_setTimedEffect.end();) {
        if (it->strName != pszName || (pPos != nullptr && it->pos != *pPos)) {
            ++it;
            continue;
        }
        // The map is told first, because the position it is given lives in the entry that the
        // erase destroys. Without a map the entry is still dropped.
        if (pMap != nullptr)
            pMap->DelEffect(pszName, &it->pos);
        it = m_setTimedEffect.erase(it);
    }
}

void CBattle::ClearTimedEffects() {
    ITessary* pMap = GetBattleMap();
    for (const TimedEffect& e : m_setTimedEffect)
        if (pMap != nullptr)
            pMap->DelEffect(e.strName.c_str(), &e.pos);
    m_setTimedEffect.clear();
}

void CBattle::StepPlayback() {
    UpdateMotionClock();
    ProcessMagicEffects();
}

void CBattle::UpdateMotionClock() {
    // The warp is told the state of its fighter as a plain copy, or null when the fighter is no
    // longer there, so it can finish without one. Its true return ends the warp, which is then
    // destroyed.
    if (CBattleClockWarp* pWarp = GetMotionClock()) {
        const CFighter* p = GetFighter(pWarp->nFighterType, pWarp->idFighter);
        ClockWarpFighter fighter;
        if (p != nullptr) {
            fighter.nAction = p->GetMotion();
            fighter.dwActionStart = p->GetMotionStart();
            fighter.nMount = p->GetMount();
            fighter.nLook = p->GetLook();
            fighter.nViewValue =
                p->GetView() != nullptr ? static_cast<int>(p->GetView()->GetVariable(19)) : 0;
        }
        if (pWarp->Update(timeGetTime(), p != nullptr ? &fighter : nullptr))
            DestroyMotionClock();
    }
}

CBattleCommandSequence* CBattle::MakeDeathSkillSequence(OBJID idFighter, int nLifeChange) {
    return ApplyPendingSkillValue(idFighter, nLifeChange);
}

void CBattle::AddSoulFollowUps(CBattleCommandSequence* pSequence, CFighter* pFighter, int nDelay) {
    SoulArrows(nullptr, pSequence, pFighter, nDelay);
}

void CBattle::AddGatherFollowUps(CBattleCommandSequence* pSequence, CFighter* pFighter,
                                 int nDelay) {
    GatherResult(pSequence, pFighter, nDelay);
}

// The gatherings and the links an action made end with it: a command at
// the end of its play empties each list.
void CBattle::PlayPeriodicStep(CSequenceStream* pStream) {
    EndGatherings(pStream);
}

void CBattle::PlayPendingPairs(CSequenceStream* pStream) {
    EndLinks(pStream);
}

void CBattle::ReformCamp(int nCamp, int nFormation) {
    if (nCamp < 1 || nCamp > 3)
        return;
    m_objCampFormation.SetFormation(nCamp, nFormation);
    // GetPlaceRecord hands out one shared copy that its next call overwrites, so the cell and
    // direction are taken from it within the same round. They are already mirrored to the hero's
    // side. A fighter without a place in this formation stays where it is.
    for (CFighter* p : m_queFighter[nCamp - 1]) {
        const PlaceRecord* pPlace = GetPlaceRecord(nCamp, p->GetPosIndex(), nFormation);
        if (pPlace == nullptr)
            continue;
        POINT to{0, 0};
        if (m_pGamemap != nullptr)
            m_pGamemap->CellToWorld(pPlace->cell.x, pPlace->cell.y, &to.x, &to.y);
        SBattleCommand walk;
        walk.nType = BCMD_WALK_OR_LIE;
        walk.posTarget.x = to.x;
        walk.posTarget.y = to.y;
        walk.nDir = pPlace->nDir;
        p->AddCommand(walk);
        // Queued after the walk, so it is carried out once the fighter has left for its new place.
        SBattleCommand home;
        home.nType = 33;
        home.nParam1 = p->GetType();
        p->AddCommand(home);
    }
}

void CBattle::ReturnFightersHome() {
    ForEachFighter([](CFighter* p) {
        // The placement is refreshed for busy fighters too; only the walk is kept from them. It
        // has to come first, because the walk reads the home position and direction.
        p->RefreshPlacement();
        if (p->IsBusy())
            return;
        SBattleCommand walk;
        walk.nType = BCMD_WALK;
        walk.posTarget.x = p->GetHomePos()->x;
        walk.posTarget.y = p->GetHomePos()->y;
        walk.nDir = p->GetHomeDir();
        p->AddCommand(walk);
    });
}

void CBattle::AddFighterLink(CFighter* pActor, CFighter* pFirst, CFighter* pWild, CFighter* pSecond,
                             int nParamA, int nValue, int nParamB) {
    // The entry keeps all four fighters, but only the actor and the first one are joined by a link
    // below.
    m_setFighterLink.push_back({pActor, pFirst, pWild, pSecond, nParamA, nValue, nParamB});
    // The linked fighter is thrown away from the actor when it is struck:
    // its flight's kind and flag are the entry's value and parameter.
    AddLinkOf(pActor, pFirst, nValue, nParamA);
}

void CBattle::StartCameraPath(const char* pszName, int nFollowMode, CFighter* pFighter,
                              const POINT* pPos) {
    ITessary* pMap = GetBattleMap();
    if (pMap == nullptr || pszName == nullptr)
        return;
    pMap->StartMapEffect(pszName);
    pMap->SetFollowMode(nFollowMode);
    // Mode 1 follows the fighter, mode 3 follows it and also gets its present position as a fixed
    // point, and mode 2 uses the point of the caller. Without the fighter or point a mode needs,
    // only the mode itself is set.
    if ((nFollowMode == 1 || nFollowMode == 3) && pFighter != nullptr) {
        pMap->SetFollowObject(GetCameraFollow(pFighter->GetInfo()));
        if (nFollowMode == 3) {
            // The map's y is the third coordinate of a follow point; the middle one stays 0.
            const int point[3] = {pFighter->GetPos().x, 0, pFighter->GetPos().y};
            pMap->SetFollowPoint(point);
        }
    } else if (nFollowMode == 2 && pPos != nullptr) {
        const int point[3] = {pPos->x, 0, pPos->y};
        pMap->SetFollowPoint(point);
    }
}

void CBattle::StartMagicEffect(const BattleCommandInfo& info, CFighter* pFighter) {
    CFighter* pSecond = GetFighter(info.nTargetType, info.idTarget);
    if (pFighter == nullptr || pSecond == nullptr || pFighter->GetStateByte() != 0)
        return;
    // A second parameter of 0 stands for 20.
    auto pEffect = std::make_unique<CMagicEffect>(
        info.strName.c_str(), pFighter->GetID(), pFighter->GetType(), pSecond->GetID(),
        pSecond->GetType(), info.nParam1, info.nParam2 != 0 ? info.nParam2 : 20, info.bFlag);
    // The point (0, 0) means that the command names no target point.
    if (info.posTarget.x != 0 || info.posTarget.y != 0)
        pEffect->SetTargetPoint(info.posTarget);
    // The target is registered before the move, which leaves pEffect empty.
    pEffect->AddHitTarget(pSecond->GetID(), pSecond->GetType(), info.nLifeChange, info.nState, 0);
    m_setMagicEffect.push_back(std::move(pEffect));
}

CFighter* CBattle::GetSummonedHealer(OBJID idHealed) const {
    CFighter* pFound = nullptr;
    ForEachFighter([&](CFighter* p) {
        // The visitor cannot stop the walk over the fighters, so the null test keeps the first
        // match from being replaced by a later one.
        if (pFound == nullptr && p != nullptr && p->GetType() == 2 && p->GetID() == 100 &&
            p->GetOwnerId() == idHealed)
            pFound = p;
    });
    return pFound;
}

// The host only passes the playback's calls on to its battle, so the rules stay in CBattle.
BOOL CBattle::CPlaybackHost::ExecuteCommand(BattleCommandInfo& info,
                                            CBattleCommandSequence* pSequence) {
    return m_battle.ExecuteCommand(info, pSequence);
}

BOOL CBattle::CPlaybackHost::IsFighterBusy(int nType, OBJID id, BOOL bStrictIdle) {
    return m_battle.IsFighterBusy(nType, id, bStrictIdle);
}
