#pragma once
// Command records and the sequences that hold them. Everything the player
// sees of a battle round is played from sequences: a parse object fills them
// through the builders, the stream manager plays them, and each command is
// carried out by the battle when it falls due. A sequence may hold another
// back until it releases it, by a release command or by being deleted.
#include "battle/PlaybackTypes.h"
#include "roledata/BattleTables.h" // CommandListLayout

#include <cstdint>
#include <deque>
#include <string>

struct BattleCommandInfo {
    BattleCommandInfo() = default;
    BattleCommandInfo(const BattleCommandInfo&) = default;
    BattleCommandInfo& operator=(const BattleCommandInfo&) = default;
    virtual ~BattleCommandInfo() = default;

    static constexpr std::uint32_t kNotScheduled = 0xFFFFFFFFu;

    // Fixes the due time at the first look (now + delay) and tells whether
    // the command is due at `dwNow`, compared in unsigned ticks.
    bool CheckDue(std::uint32_t dwNow);

    std::int32_t nCommand = 0;
    std::int32_t nDelay = 0;
    OBJID idFighter = 0;
    std::int32_t nFighterType = 0;
    OBJID idTarget = 0;
    std::int32_t nTargetType = 0;
    std::int32_t nExtraA = 0;
    std::int32_t nExtraB = 0;
    std::int32_t nExtraC = 0;
    std::int32_t nState = 0;
    std::uint32_t dwDueTime = kNotScheduled;
    std::uint8_t bFlagEx = 1;
    POINT posTarget{0, 0};
    std::int32_t nDir = -1;
    std::uint8_t bFlag = 0;
    std::int32_t nParam1 = 0;
    std::int32_t nParam2 = 0;
    double dValue = 0.0;
    std::int32_t nLifeChange = 0;
    std::int32_t nViewMode = 0;
    std::int32_t bShowNumber = 0;
    std::string strName;
};

class CBattleCommandSequence;
class CFighter;

// The values of a magic command (code 50) that its callers fill.
struct MagicCommandParam {
    CFighter* pActor = nullptr;
    CFighter* pTarget = nullptr;
    std::int32_t nLifeChange = 0;
    std::int32_t nState = 0;
    const char* pszName = nullptr;
    std::int32_t nParam1 = 0; // flight kind
    std::int32_t nDelay = 0;
    std::int32_t nParam2 = 0; // speed
    std::uint8_t bFlag = 1;
    std::uint8_t bFlagEx = 1;
    POINT posTarget{0, 0};
};

// A weak reference to a sequence, kept in an intrusive list headed by the
// sequence itself, so that deleting the sequence empties every reference.
struct CSequenceLink {
    CSequenceLink() = default;
    ~CSequenceLink();
    CSequenceLink(const CSequenceLink&) = delete;
    CSequenceLink& operator=(const CSequenceLink&) = delete;

    // Refers this node to pTarget, listing it after `head` (the target's own
    // head node); a null target leaves the node detached.
    void Attach(CSequenceLink& head, CBattleCommandSequence* pTarget);
    void Detach();

    CBattleCommandSequence* pSequence = nullptr;
    CSequenceLink* pPrev = nullptr;
    CSequenceLink* pNext = nullptr;
};

class CBattleCommandSequence {
public:
    CBattleCommandSequence();
    ~CBattleCommandSequence();
    CBattleCommandSequence(const CBattleCommandSequence&) = delete;
    CBattleCommandSequence& operator=(const CBattleCommandSequence&) = delete;

    // Links this sequence to pOther (kind 1 or 3: a release command after
    // nDelay ms; kind 2: released when this sequence is deleted). With bHold
    // pOther does not start until it is released.
    void Link(CBattleCommandSequence* pOther, int nKind, int nDelay, BOOL bHold);
    void SetStrictIdle() { m_bStrictIdle = 1; }
    // Appends the command once per entry of the named list of its name, with
    // the entry's name and delay; FALSE (nothing appended) without a list.
    BOOL ExpandNamedCommand(const BattleCommandInfo& info);
    // Appends a copy; the stored copy (the last command) is returned.
    BattleCommandInfo* Append(const BattleCommandInfo& info);
    // A named effect at a point (command 40 lasting, 42 timed), expanded
    // through its named list when it has one.
    BattleCommandInfo* AddEffectAt(int nCommand, const POINT* pPos, const char* pszName,
                                   float fValue, int nDelay);

    // ---- Builders: each appends one command (or the entries of a named
    // list) and returns the stored command, or null (FALSE) when it
    // appended nothing. A fighter given as null appends nothing. ----
    // Moves, hits and deaths.
    BattleCommandInfo* AddEscape(CFighter* p, int nParam2, int nDelay);
    BattleCommandInfo* AddMove(CFighter* p, const POINT* pPos, int nDir, int nDelay, int nParam2,
                               int nViewMode, int nSpeed, BOOL bFlag);
    BattleCommandInfo* AddStep(CFighter* p, const POINT* pPos, int nDelay);
    BattleCommandInfo* AddResetView(CFighter* p);
    BattleCommandInfo* AddWalk(CFighter* p, const POINT* pPos, int nDir, int nDelay, int nParam2,
                               int nSpeed);
    BattleCommandInfo* AddWalkSimple(CFighter* p, const POINT* pPos, int nDir, int nDelay,
                                     int nParam1);
    BattleCommandInfo* AddSlide(int nExtraC, CFighter* p, const POINT* pPos, int nDir, int nDelay,
                                int nParam2, int nSpeed);
    BattleCommandInfo* AddRevive(CFighter* p, BOOL bKeep, int nDelay);
    BattleCommandInfo* AddShake(CFighter* p, int nDir, int nAmplitude, int nDelay);
    BattleCommandInfo* AddStopShake(CFighter* p);
    BattleCommandInfo* AddDim(CFighter* p);
    BattleCommandInfo* AddRun(CFighter* p, const POINT* pPos, int nDelay);
    BattleCommandInfo* AddRunBack(CFighter* p, const POINT* pPos, int nDelay);
    BattleCommandInfo* AddActivity(CFighter* p, int nParam2, int nDelay);
    BattleCommandInfo* AddMoveMotion(CFighter* p, const POINT* pPos, int nParam2, int nDelay);
    BattleCommandInfo* AddMoveMotionEx(CFighter* p, const POINT* pPos, int nParam2, int nMotion,
                                       int nDelay);
    BattleCommandInfo* AddMoveHome(CFighter* p, int nParam2, int nDelay);
    BattleCommandInfo* AddMoveHomeEx(CFighter* p, int nParam2, int nMotion, int nDelay);
    BattleCommandInfo* AddStrike(CFighter* p, int nDir, CFighter* pSecond, int nExtraB, int nExtraA,
                                 int nExtraC, int nDelay);
    BattleCommandInfo* AddWaitPose(CFighter* p, int nDelay);
    BattleCommandInfo* AddMiss(CFighter* p, int nDelay);
    BattleCommandInfo* AddDie(CFighter* p, int nLifeChange, int nDelay, int bShowNumber,
                              const char* pszName);
    BattleCommandInfo* AddHitPose(CFighter* p, int nLifeChange, int nDelay, int bShowNumber,
                                  const char* pszName);
    BattleCommandInfo* AddDieCasting(CFighter* p, int nLifeChange, int nDelay, int bShowNumber);
    BattleCommandInfo* AddLifeState(CFighter* p, int nParam1, int nParam2, int nState, int nDelay,
                                    const char* pszName, int bShowNumber);
    BattleCommandInfo* AddHurt(CFighter* p, int nLifeChange, int nDelay, const char* pszName,
                               int bShowNumber, BOOL bKnockBack, int nParam2, BOOL bFlag);
    BattleCommandInfo* AddStatusChange(CFighter* p, int idStatus, int nParam2);
    BattleCommandInfo* AddLook(CFighter* p, int nParam1, int nDelay);
    BattleCommandInfo* AddWait(CFighter* p, int nDelay);
    BattleCommandInfo* AddPlace(CFighter* p, const POINT* pPos, int nDir, float fValue, int nDelay);

    // Effects, texts, cards and battle commands.
    BOOL AddNamedCommand(CFighter* p, const char* pszName, BOOL bKept, int nDelay, float fValue);
    void AddDelEffectOfAll(const char* pszName);
    BOOL AddOriginEffect(const char* pszName, int nDelay);
    BattleCommandInfo* AddMarkValue(CFighter* p, int nParam1, int nDelay);
    BattleCommandInfo* AddPlaceholder(int, int, int) { return nullptr; }
    BattleCommandInfo* AddCameraPath(const char* pszName, int nDelay);
    BattleCommandInfo* AddCameraPathOn(const char* pszName, CFighter* p, int nDelay);
    BattleCommandInfo* AddCameraPathAround(const char* pszName, CFighter* p, int nDelay);
    BattleCommandInfo* AddCameraPathAt(const char* pszName, const POINT* pPos, int nDelay);
    BOOL AddDelEffect(CFighter* p, const char* pszName, int nDelay);
    BattleCommandInfo* AddSound(CFighter* p, const char* pszName, int nDelay);
    BattleCommandInfo* AddMotion(CFighter* p, int nMotion, int nParam1, int nDir, int nDelay);
    BattleCommandInfo* AddMagicFrom(const MagicCommandParam* pParam);
    BattleCommandInfo* AddMagic(CFighter* p, CFighter* pSecond, int nLifeChange, int nState,
                                const char* pszName, int nFlightKind, int nDelay, int nSpeed,
                                BOOL bFlag);
    BOOL AddViewEffect(CFighter* p, const char* pszName, int nDelay);
    BOOL AddDelViewEffect(CFighter* p, const char* pszName, int nDelay);
    BattleCommandInfo* AddMapEffect(const POINT* pPos, const char* pszName, float fValue,
                                    int nDelay);
    BattleCommandInfo* AddTimedEffect(const POINT* pPos, const char* pszName, float fValue,
                                      int nDelay);
    BattleCommandInfo* AddDelTimedEffect(const char* pszName, const POINT* pPos, int nDelay);
    BattleCommandInfo* AddStand(CFighter* p, int nDelay);
    BattleCommandInfo* AddPosIndex(CFighter* p, int nParam2, int nDelay);
    BattleCommandInfo* AddSetPos(CFighter* p, int x, int y, int nDelay);
    BattleCommandInfo* AddPlaceBeside(CFighter* p, CFighter* pSecond, int nParam2, int nDelay);
    BattleCommandInfo* AddSinkOffset(CFighter* p, int nParam2, int nDelay);
    BattleCommandInfo* AddResetDisplay(CFighter* p, int nDelay);
    BattleCommandInfo* AddSetActive(CFighter* p, std::uint8_t bActive, int nDelay);
    BattleCommandInfo* AddTimedValue(CFighter* p, int nParam2, int nDelay);
    BattleCommandInfo* AddReformCamp(int nCamp, int nFormation, int nDelay);
    BattleCommandInfo* AddChatText(const char* pszText, int nDelay, BOOL bSystemLine);
    BattleCommandInfo* AddFighterCommand(int nCommand, CFighter* p, CFighter* pSecond, int nParam1,
                                         int nDelay);
    BattleCommandInfo* AddBattleCommand(int nCommand, int nParam1, int nDelay);
    BattleCommandInfo* AddUICommand(int nUICommand, int nArgument, int nDelay);
    BattleCommandInfo* AddNamedBattleCommand(int nCommand, const char* pszName, int nDelay);
    BattleCommandInfo* AddHitResult(CFighter* p, int nLifeChange, int nDelay, int bShowNumber,
                                    BOOL bDeathAllowed, int nKnockBack, BOOL bRunHome);
    BattleCommandInfo* AddLifeCommand(CFighter* p, int nAmount, int nKind, int nDelay);
    BattleCommandInfo* AddStatusRecord(CFighter* p, int nParam2, int nParam1, int nDelay);
    BattleCommandInfo* AddMoveMotionTo(CFighter* p, int nMotion, const POINT* pPos, int nDir,
                                       int nParam1, int nDelay);
    BattleCommandInfo* AddMoveMotionSpeed(CFighter* p, int nMotion, const POINT* pPos, int nDir,
                                          int nSpeed, int nDelay);
    BattleCommandInfo* AddCommandLock(CFighter* p, std::uint8_t bLock, int nDelay);
    BattleCommandInfo* AddViewValues(CFighter* p, int nParam1, int nParam2, int nDir, int nDelay);
    BattleCommandInfo* AddTransform(CFighter* p, int nLook, int nDelay);
    BattleCommandInfo* AddHitPoseQuick(CFighter* p, int nLifeChange, int nDelay, int bShowNumber);
    BattleCommandInfo* AddRemoveFighter(CFighter* p, int nDelay);
    BattleCommandInfo* AddApplyStatus(CFighter* p, int nDelay);
    BattleCommandInfo* AddClearQueuedEffects(CFighter* p, int nDelay);
    BattleCommandInfo* AddByteFlag(CFighter* p, std::uint8_t bFlag, int nDelay);
    BattleCommandInfo* AddCard(int nCardType);
    BattleCommandInfo* AddCardFor(CFighter* p, int nCardType, int nDelay);
    BattleCommandInfo* AddCardEx(CFighter* p, int nCaptureTarget, int nCardType,
                                 const char* pszName, BOOL bCapture, int nDelay);
    BattleCommandInfo* AddLinkEffect(CFighter* p, CFighter* pSecond, const char* pszName,
                                     int nParam2, int nParam1, int nDelay);
    BattleCommandInfo* AddMapEffectAtFighter(CFighter* p, const char* pszName, float fValue,
                                             int nDelay);
    BattleCommandInfo* AddPairCommand(CFighter* p, CFighter* pSecond, int nDelay);

    // The last command, or null without commands.
    BattleCommandInfo* GetLast() {
        return m_setBattleCommandInfo.empty() ? nullptr : &m_setBattleCommandInfo.back();
    }

    // The sequence this one links to, or null.
    CBattleCommandSequence* GetLinked() const { return m_linkOther.pSequence; }

    CSequenceLink m_linkSelf;
    std::int32_t m_nHold = 0;
    std::int32_t m_nLinkKind = 0;
    CSequenceLink m_linkOther;
    std::deque<BattleCommandInfo> m_setBattleCommandInfo;
    std::int32_t m_bStrictIdle = 0;
};
