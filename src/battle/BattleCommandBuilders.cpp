// The builders of command sequences: one per kind of command, each filling
// the fields its code reads.
#include "battle/Battle.h"
#include "battle/BattleCommandSequence.h"
#include "battle/PlaybackFighter.h"
#include "battle/PlaybackLog.h"

using namespace playback;

namespace {

BattleCommandInfo Make(int nCommand, const CFighter* p = nullptr, int nDelay = 0) {
    BattleCommandInfo info;
    info.nCommand = nCommand;
    info.nDelay = nDelay;
    if (p != nullptr) {
        info.idFighter = FighterId(p);
        info.nFighterType = FighterType(p);
    }
    return info;
}

void SetSecond(BattleCommandInfo& info, const CFighter* pSecond) {
    if (pSecond != nullptr) {
        info.idTarget = FighterId(pSecond);
        info.nTargetType = FighterType(pSecond);
    }
}

POINT PosOf(const POINT* pPos) {
    return pPos != nullptr ? *pPos : POINT{0, 0};
}

bool HasName(const char* pszName) {
    return pszName != nullptr && pszName[0] != '\0';
}

} // namespace

// ---- Moves, hits and deaths. ----

BattleCommandInfo* CBattleCommandSequence::AddEscape(CFighter* p, int nParam2, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(23, p, nDelay);
    info.nParam2 = nParam2;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMove(CFighter* p, const POINT* pPos, int nDir,
                                                   int nDelay, int nParam2, int nViewMode,
                                                   int nSpeed, BOOL bFlag) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(1, p, nDelay);
    info.posTarget = PosOf(pPos);
    info.nDir = nDir;
    info.nParam2 = nParam2;
    info.nViewMode = nViewMode;
    info.nParam1 = nSpeed;
    info.bFlag = static_cast<std::uint8_t>(bFlag != 0);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddStep(CFighter* p, const POINT* pPos, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(2, p, nDelay);
    info.posTarget = PosOf(pPos);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddResetView(CFighter* p) {
    return p != nullptr ? Append(Make(3, p)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddWalk(CFighter* p, const POINT* pPos, int nDir,
                                                   int nDelay, int nParam2, int nSpeed) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(6, p, nDelay);
    info.posTarget = PosOf(pPos);
    info.nDir = nDir;
    info.nParam2 = nParam2;
    info.nParam1 = nSpeed;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddWalkSimple(CFighter* p, const POINT* pPos, int nDir,
                                                         int nDelay, int nParam1) {
    return AddWalk(p, pPos, nDir, nDelay, 1, nParam1);
}

BattleCommandInfo* CBattleCommandSequence::AddSlide(int nExtraC, CFighter* p, const POINT* pPos,
                                                    int nDir, int nDelay, int nParam2, int nSpeed) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(92, p, nDelay);
    info.nExtraC = nExtraC;
    info.posTarget = PosOf(pPos);
    info.nDir = nDir;
    info.nParam2 = nParam2;
    info.nParam1 = nSpeed;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddRevive(CFighter* p, BOOL bKeep, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(29, p, nDelay);
    info.bFlag = static_cast<std::uint8_t>(bKeep != 0);
    info.posTarget = FighterHomePos(p);
    info.nDir = FighterHomeDir(p);
    info.nParam2 = 0;
    info.nParam1 = 128;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddShake(CFighter* p, int nDir, int nAmplitude,
                                                    int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(9, p, nDelay);
    info.nDir = nDir;
    info.nParam1 = nAmplitude;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddStopShake(CFighter* p) {
    return p != nullptr ? Append(Make(10, p)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddDim(CFighter* p) {
    return p != nullptr ? Append(Make(11, p)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddRun(CFighter* p, const POINT* pPos, int nDelay) {
    if (p == nullptr)
        return nullptr;
    // Only a player on foot runs; the others walk there at once.
    if (FighterType(p) != 1 || FighterMount(p) != 0)
        return AddWalk(p, pPos, -1, 0, 0, 128);
    BattleCommandInfo info = Make(4, p, nDelay);
    info.posTarget = PosOf(pPos);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddRunBack(CFighter* p, const POINT* pPos, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(5, p, nDelay);
    info.posTarget = PosOf(pPos);
    info.nDir = FighterDir(p);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddActivity(CFighter* p, int nParam2, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(24, p, nDelay);
    info.nParam2 = nParam2;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMoveMotion(CFighter* p, const POINT* pPos,
                                                         int nParam2, int nDelay) {
    return AddMoveMotionEx(p, pPos, nParam2, 0, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddMoveMotionEx(CFighter* p, const POINT* pPos,
                                                           int nParam2, int nMotion, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(75, p, nDelay);
    info.posTarget = PosOf(pPos);
    info.nParam2 = nParam2;
    info.nParam1 = nMotion;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMoveHome(CFighter* p, int nParam2, int nDelay) {
    return AddMoveHomeEx(p, nParam2, 0, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddMoveHomeEx(CFighter* p, int nParam2, int nMotion,
                                                         int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(76, p, nDelay);
    info.posTarget = FighterHomePos(p);
    info.nParam2 = nParam2;
    info.nParam1 = nMotion;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddStrike(CFighter* p, int nDir, CFighter* pSecond,
                                                     int nExtraB, int nExtraA, int nExtraC,
                                                     int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(16, p, nDelay);
    info.nDir = nDir;
    SetSecond(info, pSecond);
    info.nExtraB = nExtraB;
    info.nExtraA = nExtraA;
    info.nExtraC = nExtraC;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddWaitPose(CFighter* p, int nDelay) {
    return p != nullptr ? Append(Make(73, p, nDelay)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddMiss(CFighter* p, int nDelay) {
    if (p == nullptr)
        return nullptr;
    POINT pos = FighterHomePos(p);
    if (FighterCamp(p) == HeroCamp()) {
        pos.x += 60;
        pos.y += 30;
    } else {
        pos.x -= 60;
        pos.y -= 30;
    }
    BattleCommandInfo* pStep = AddStep(p, &pos, nDelay);
    // The step may move when the queue grows: keep its place, not its address.
    const std::size_t nAt = m_setBattleCommandInfo.size() - 1;
    AddNamedCommand(p, FighterType(p) == 1 ? "MISS5" : "MISS1", FALSE, 0, 0.0f);
    AddSound(p, "Avoid", 0);
    (void)pStep;
    return &m_setBattleCommandInfo[nAt];
}

namespace {

// Steps 1 to 4 of a death: the death skill, the special monsters and the
// battle's follow-ups. Returns true when the death command is to follow;
// otherwise *ppResult is what the builder returns.
bool PrepareDeath(CBattleCommandSequence& seq, CFighter* p, int nLifeChange, int nDelay,
                  BattleCommandInfo** ppResult) {
    *ppResult = nullptr;
    if (p == nullptr)
        return false;
    CBattle* pBattle = Battle();
    if (pBattle != nullptr) {
        if (CBattleCommandSequence* pSkill =
                pBattle->MakeDeathSkillSequence(FighterId(p), nLifeChange)) {
            seq.Link(pSkill, 2, 0, TRUE);
            *ppResult = seq.GetLast();
            return false;
        }
    }
    if (FighterIsSpecialMonster(p)) {
        *ppResult = seq.AddActivity(p, 1, nDelay);
        return false;
    }
    if (pBattle != nullptr) {
        pBattle->AddSoulFollowUps(&seq, p, nDelay);
        pBattle->AddGatherFollowUps(&seq, p, nDelay);
    }
    return true;
}

} // namespace

BattleCommandInfo* CBattleCommandSequence::AddDie(CFighter* p, int nLifeChange, int nDelay,
                                                  int bShowNumber, const char* pszName) {
    BattleCommandInfo* pResult = nullptr;
    if (!PrepareDeath(*this, p, nLifeChange, nDelay, &pResult))
        return pResult;
    BattleCommandInfo info = Make(22, p, nDelay);
    info.nDir = FighterDir(p);
    info.posTarget = FighterHomePos(p);
    info.nLifeChange = nLifeChange;
    info.bShowNumber = bShowNumber;
    info.nParam1 = 0;
    if (pszName != nullptr)
        info.strName = pszName;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddHitPose(CFighter* p, int nLifeChange, int nDelay,
                                                      int bShowNumber, const char* pszName) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(83, p, nDelay);
    info.nLifeChange = nLifeChange;
    info.bShowNumber = bShowNumber;
    info.nDir = FighterDir(p);
    info.posTarget = FighterHomePos(p);
    info.nParam1 = FighterType(p);
    if (pszName != nullptr)
        info.strName = pszName;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddDieCasting(CFighter* p, int nLifeChange, int nDelay,
                                                         int bShowNumber) {
    BattleCommandInfo* pResult = nullptr;
    if (!PrepareDeath(*this, p, nLifeChange, nDelay, &pResult))
        return pResult;
    BattleCommandInfo info = Make(36, p, nDelay);
    info.nLifeChange = nLifeChange;
    info.bShowNumber = bShowNumber;
    info.nDir = FighterDir(p);
    info.bFlagEx = 0;
    info.nParam2 = FighterCamp(p);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddLifeState(CFighter* p, int nParam1, int nParam2,
                                                        int nState, int nDelay, const char* pszName,
                                                        int bShowNumber) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(30, p, nDelay);
    info.nParam1 = nParam1;
    info.nParam2 = nParam2;
    info.nState = nState;
    if (pszName != nullptr)
        info.strName = pszName;
    info.bShowNumber = bShowNumber;
    info.nDir = FighterDir(p);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddHurt(CFighter* p, int nLifeChange, int nDelay,
                                                   const char* pszName, int bShowNumber,
                                                   BOOL bKnockBack, int nParam2, BOOL bFlag) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(bKnockBack ? 17 : 18, p, nDelay);
    info.nLifeChange = nLifeChange;
    if (pszName != nullptr)
        info.strName = pszName;
    info.bShowNumber = bShowNumber;
    info.nParam2 = nParam2;
    info.bFlag = static_cast<std::uint8_t>(bFlag != 0);
    info.nDir = FighterDir(p);
    info.nParam1 = FighterType(p);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddStatusChange(CFighter* p, int idStatus, int nParam2) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(28, p);
    info.nParam1 = idStatus;
    info.nParam2 = nParam2;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddLook(CFighter* p, int nParam1, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(31, p, nDelay);
    info.nParam1 = nParam1;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddWait(CFighter* p, int nDelay) {
    if (p == nullptr || nDelay < 1)
        return nullptr;
    return Append(Make(32, p, nDelay));
}

BattleCommandInfo* CBattleCommandSequence::AddPlace(CFighter* p, const POINT* pPos, int nDir,
                                                    float fValue, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(33, p, nDelay);
    info.posTarget = PosOf(pPos);
    info.nDir = nDir;
    info.dValue = fValue;
    return Append(info);
}

// ---- Effects, texts, cards and battle commands. ----

BOOL CBattleCommandSequence::AddNamedCommand(CFighter* p, const char* pszName, BOOL bKept,
                                             int nDelay, float fValue) {
    if (p == nullptr || !HasName(pszName))
        return FALSE;
    BattleCommandInfo info = Make(44, p, nDelay);
    info.dValue = fValue;
    info.nParam2 = bKept ? 1 : 0;
    info.strName = pszName;
    if (!ExpandNamedCommand(info))
        Append(info);
    return TRUE;
}

void CBattleCommandSequence::AddDelEffectOfAll(const char* pszName) {
    if (!HasName(pszName))
        return;
    BattleCommandInfo info = Make(48);
    info.strName = pszName;
    Append(info);
}

BOOL CBattleCommandSequence::AddOriginEffect(const char* pszName, int nDelay) {
    if (!HasName(pszName))
        return FALSE;
    BattleCommandInfo info = Make(114, nullptr, nDelay);
    info.strName = pszName;
    if (!ExpandNamedCommand(info))
        Append(info);
    return TRUE;
}

BattleCommandInfo* CBattleCommandSequence::AddMarkValue(CFighter* p, int nParam1, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(77, p, nDelay);
    info.nParam1 = nParam1;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddCameraPath(const char* pszName, int nDelay) {
    if (pszName == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(108, nullptr, nDelay);
    info.strName = pszName;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddCameraPathOn(const char* pszName, CFighter* p,
                                                           int nDelay) {
    if (pszName == nullptr || p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(109, p, nDelay);
    info.strName = pszName;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddCameraPathAround(const char* pszName, CFighter* p,
                                                               int nDelay) {
    if (pszName == nullptr || p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(111, p, nDelay);
    info.strName = pszName;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddCameraPathAt(const char* pszName, const POINT* pPos,
                                                           int nDelay) {
    if (pszName == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(110, nullptr, nDelay);
    info.strName = pszName;
    info.posTarget = PosOf(pPos);
    return Append(info);
}

BOOL CBattleCommandSequence::AddDelEffect(CFighter* p, const char* pszName, int nDelay) {
    if (p == nullptr)
        return FALSE;
    BattleCommandInfo info = Make(45, p, nDelay);
    if (pszName != nullptr)
        info.strName = pszName;
    Append(info);
    return TRUE;
}

BattleCommandInfo* CBattleCommandSequence::AddSound(CFighter* p, const char* pszName, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(35, p, nDelay);
    if (pszName != nullptr)
        info.strName = pszName;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMotion(CFighter* p, int nMotion, int nParam1,
                                                     int nDir, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(26, p, nDelay);
    info.nParam2 = nMotion;
    info.nParam1 = nParam1;
    info.nDir = nDir;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMagicFrom(const MagicCommandParam* pParam) {
    if (pParam == nullptr || pParam->pActor == nullptr || pParam->pTarget == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(50, pParam->pActor, pParam->nDelay);
    SetSecond(info, pParam->pTarget);
    info.nLifeChange = pParam->nLifeChange;
    info.nState = pParam->nState;
    if (pParam->pszName != nullptr)
        info.strName = pParam->pszName;
    info.nParam1 = pParam->nParam1;
    info.nParam2 = pParam->nParam2;
    info.bFlag = pParam->bFlag;
    info.bFlagEx = pParam->bFlagEx;
    info.posTarget = pParam->posTarget;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMagic(CFighter* p, CFighter* pSecond, int nLifeChange,
                                                    int nState, const char* pszName,
                                                    int nFlightKind, int nDelay, int nSpeed,
                                                    BOOL bFlag) {
    if (p == nullptr || pSecond == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(50, p, nDelay);
    SetSecond(info, pSecond);
    info.nLifeChange = nLifeChange;
    info.nState = nState;
    if (pszName != nullptr)
        info.strName = pszName;
    info.nParam1 = nFlightKind;
    info.nParam2 = nSpeed;
    info.bFlag = static_cast<std::uint8_t>(bFlag != 0);
    return Append(info);
}

BOOL CBattleCommandSequence::AddViewEffect(CFighter* p, const char* pszName, int nDelay) {
    if (p == nullptr || !HasName(pszName))
        return TRUE;
    BattleCommandInfo info = Make(46, p, nDelay);
    info.strName = pszName;
    Append(info);
    return TRUE;
}

BOOL CBattleCommandSequence::AddDelViewEffect(CFighter* p, const char* pszName, int nDelay) {
    if (p == nullptr)
        return FALSE;
    BattleCommandInfo info = Make(47, p, nDelay);
    if (pszName != nullptr)
        info.strName = pszName;
    Append(info);
    return TRUE;
}

BattleCommandInfo* CBattleCommandSequence::AddEffectAt(int nCommand, const POINT* pPos,
                                                       const char* pszName, float fValue,
                                                       int nDelay) {
    if (!HasName(pszName))
        return nullptr;
    BattleCommandInfo info = Make(nCommand, nullptr, nDelay);
    info.posTarget = PosOf(pPos);
    info.strName = pszName;
    info.dValue = fValue;
    if (!ExpandNamedCommand(info))
        Append(info);
    return GetLast();
}

BattleCommandInfo* CBattleCommandSequence::AddMapEffect(const POINT* pPos, const char* pszName,
                                                        float fValue, int nDelay) {
    return AddEffectAt(40, pPos, pszName, fValue, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddTimedEffect(const POINT* pPos, const char* pszName,
                                                          float fValue, int nDelay) {
    return AddEffectAt(42, pPos, pszName, fValue, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddDelTimedEffect(const char* pszName, const POINT* pPos,
                                                             int nDelay) {
    if (!HasName(pszName))
        return nullptr;
    BattleCommandInfo info = Make(43, nullptr, nDelay);
    info.strName = pszName;
    if (pPos != nullptr) {
        info.posTarget = *pPos;
        info.bFlag = 1;
    }
    if (!ExpandNamedCommand(info))
        Append(info);
    return GetLast();
}

BattleCommandInfo* CBattleCommandSequence::AddStand(CFighter* p, int nDelay) {
    return p != nullptr ? Append(Make(52, p, nDelay)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddPosIndex(CFighter* p, int nParam2, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(64, p, nDelay);
    info.nParam2 = nParam2;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddSetPos(CFighter* p, int x, int y, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(94, p, nDelay);
    info.nParam2 = x;
    info.nParam1 = y;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddPlaceBeside(CFighter* p, CFighter* pSecond,
                                                          int nParam2, int nDelay) {
    if (p == nullptr || pSecond == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(95, p, nDelay);
    SetSecond(info, pSecond);
    info.nParam2 = nParam2;
    info.nParam1 = 0;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddSinkOffset(CFighter* p, int nParam2, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(97, p, nDelay);
    info.nParam2 = nParam2;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddResetDisplay(CFighter* p, int nDelay) {
    return p != nullptr ? Append(Make(86, p, nDelay)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddSetActive(CFighter* p, std::uint8_t bActive,
                                                        int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(98, p, nDelay);
    info.nParam2 = bActive;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddTimedValue(CFighter* p, int nParam2, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(118, p, nDelay);
    info.nParam2 = nParam2;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddReformCamp(int nCamp, int nFormation, int nDelay) {
    BattleCommandInfo info = Make(72, nullptr, nDelay);
    info.nParam2 = nCamp;
    info.nParam1 = nFormation;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddChatText(const char* pszText, int nDelay,
                                                       BOOL bSystemLine) {
    if (!HasName(pszText))
        return nullptr;
    BattleCommandInfo info = Make(bSystemLine ? 49 : 67, nullptr, nDelay);
    info.strName = pszText;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddFighterCommand(int nCommand, CFighter* p,
                                                             CFighter* pSecond, int nParam1,
                                                             int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(nCommand, p, nDelay);
    SetSecond(info, pSecond);
    info.nParam1 = nParam1;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddBattleCommand(int nCommand, int nParam1, int nDelay) {
    BattleCommandInfo info = Make(nCommand, nullptr, nDelay);
    info.nParam1 = nParam1;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddUICommand(int nUICommand, int nArgument, int nDelay) {
    BattleCommandInfo info = Make(71, nullptr, nDelay);
    info.nParam1 = nUICommand;
    info.nParam2 = nArgument;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddNamedBattleCommand(int nCommand, const char* pszName,
                                                                 int nDelay) {
    BattleCommandInfo info = Make(nCommand, nullptr, nDelay);
    if (pszName != nullptr)
        info.strName = pszName;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddHitResult(CFighter* p, int nLifeChange, int nDelay,
                                                        int bShowNumber, BOOL bDeathAllowed,
                                                        int nKnockBack, BOOL bRunHome) {
    if (p == nullptr) {
        LogPlaybackAssert("FALSE", 1810, "battle/BattleCommandSequence");
        return nullptr;
    }
    if (nLifeChange >= 1) {
        AddLifeCommand(p, nLifeChange, 0, nDelay);
        return GetLast();
    }
    const int nState = FighterStateWord(p);
    if (nState == 10) {
        if (bDeathAllowed)
            AddDieCasting(p, nLifeChange, nDelay, TRUE);
    } else if (nState == 2 || nState == 9 || nState == 100) {
        if (bDeathAllowed)
            AddDie(p, nLifeChange, nDelay, TRUE, nullptr);
    } else if (FighterHasStatus(p, 501224)) {
        AddHurt(p, nLifeChange, nDelay, nullptr, bShowNumber, FALSE, 1, TRUE);
    } else {
        AddHurt(p, nLifeChange, nDelay, nullptr, bShowNumber, TRUE, nKnockBack, TRUE);
        if (bRunHome) {
            const POINT home = FighterHomePos(p);
            AddMove(p, &home, -1, nDelay + 500, 0, 0, 128, FALSE);
        }
    }
    return GetLast();
}

BattleCommandInfo* CBattleCommandSequence::AddLifeCommand(CFighter* p, int nAmount, int nKind,
                                                          int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(68, p, nDelay);
    info.nParam2 = nAmount;
    info.nParam1 = nKind;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddStatusRecord(CFighter* p, int nParam2, int nParam1,
                                                           int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(69, p, nDelay);
    info.nParam2 = nParam2;
    info.nParam1 = nParam1;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMoveMotionTo(CFighter* p, int nMotion,
                                                           const POINT* pPos, int nDir, int nParam1,
                                                           int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(37, p, nDelay);
    info.nParam2 = nMotion;
    info.posTarget = PosOf(pPos);
    info.nDir = nDir;
    info.nParam1 = nParam1;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMoveMotionSpeed(CFighter* p, int nMotion,
                                                              const POINT* pPos, int nDir,
                                                              int nSpeed, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(38, p, nDelay);
    info.nParam2 = nMotion;
    info.posTarget = PosOf(pPos);
    info.nDir = nDir;
    info.nParam1 = nSpeed;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddCommandLock(CFighter* p, std::uint8_t bLock,
                                                          int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(85, p, nDelay);
    info.nParam1 = bLock;
    info.nParam2 = 0;
    info.nDir = 0;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddViewValues(CFighter* p, int nParam1, int nParam2,
                                                         int nDir, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(80, p, nDelay);
    info.nParam1 = nParam1;
    info.nParam2 = nParam2;
    info.nDir = nDir;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddTransform(CFighter* p, int nLook, int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(84, p, nDelay);
    info.nParam1 = nLook;
    info.nParam2 = 0;
    info.nDir = 0;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddHitPoseQuick(CFighter* p, int nLifeChange, int nDelay,
                                                           int bShowNumber) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(87, p, nDelay);
    info.nLifeChange = nLifeChange;
    info.bShowNumber = bShowNumber;
    info.nDir = FighterDir(p);
    info.posTarget = FighterHomePos(p);
    info.nParam1 = FighterType(p);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddRemoveFighter(CFighter* p, int nDelay) {
    return p != nullptr ? Append(Make(89, p, nDelay)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddApplyStatus(CFighter* p, int nDelay) {
    return p != nullptr ? Append(Make(90, p, nDelay)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddClearQueuedEffects(CFighter* p, int nDelay) {
    return p != nullptr ? Append(Make(117, p, nDelay)) : nullptr;
}

BattleCommandInfo* CBattleCommandSequence::AddByteFlag(CFighter* p, std::uint8_t bFlag,
                                                       int nDelay) {
    if (p == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(100, p, nDelay);
    info.bFlag = bFlag;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddCard(int nCardType) {
    return AddCardFor(nullptr, nCardType, 0);
}

BattleCommandInfo* CBattleCommandSequence::AddCardFor(CFighter* p, int nCardType, int nDelay) {
    return AddCardEx(p, 0, nCardType, nullptr, FALSE, nDelay);
}

BattleCommandInfo* CBattleCommandSequence::AddCardEx(CFighter* p, int nCaptureTarget, int nCardType,
                                                     const char* pszName, BOOL bCapture,
                                                     int nDelay) {
    if (bCapture && nCaptureTarget == 0)
        return nullptr;
    BattleCommandInfo info = Make(96, p, nDelay);
    info.nParam2 = nCaptureTarget;
    info.nParam1 = nCardType;
    if (pszName != nullptr)
        info.strName = pszName;
    info.bFlag = static_cast<std::uint8_t>(bCapture != 0);
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddLinkEffect(CFighter* p, CFighter* pSecond,
                                                         const char* pszName, int nParam2,
                                                         int nParam1, int nDelay) {
    if (p == nullptr || pSecond == nullptr || !HasName(pszName))
        return nullptr;
    BattleCommandInfo info = Make(99, p, nDelay);
    SetSecond(info, pSecond);
    info.strName = pszName;
    info.nParam2 = nParam2;
    info.nParam1 = nParam1;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddMapEffectAtFighter(CFighter* p, const char* pszName,
                                                                 float fValue, int nDelay) {
    if (p == nullptr || !HasName(pszName))
        return nullptr;
    BattleCommandInfo info = Make(101, p, nDelay);
    info.strName = pszName;
    info.dValue = fValue;
    return Append(info);
}

BattleCommandInfo* CBattleCommandSequence::AddPairCommand(CFighter* p, CFighter* pSecond,
                                                          int nDelay) {
    if (p == nullptr || pSecond == nullptr)
        return nullptr;
    BattleCommandInfo info = Make(112, p, nDelay);
    SetSecond(info, pSecond);
    return Append(info);
}
