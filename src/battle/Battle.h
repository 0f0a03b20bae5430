#pragma once
// The one battle of the client. It owns the battle map (the battle-field
// library's ITessary), the fighters of both camps and the third list, the
// queues of battle actions and status-effect groups, the marks and effects on
// the field and the small pieces of battle state the battle windows and the
// network messages read and write (state word, round, camps, hero ids, watch
// mode, flags). Everything outside the battle reaches it through its virtual
// operations; every caller gets the object from QueryDefaultBattle.
//
// The roles ask it whether it is shown (the player role then adds the battle
// bonuses to its maxima) through the roles' battle view, which the one battle
// installs.
//
// User-interface thread only.
#include "battle/BattleClockWarp.h"
#include "battle/BattleEffectList.h"
#include "battle/BattleTypes.h"
#include "battle/MagicEffect.h"
#include "battle/SafeVector.h"
#include "battle/SequenceStreamManager.h"
#include "battle/parse/SkillStatusEffect.h"
#include "foundation/VornString.h"
#include "role/RoleBattleView.h"
#include "role/StringInfoView.h"
#include "tessary/ITessary.h" // SIZE, DWORD

#include <climits>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CFighter;
class CBattleRole;
class CRoleRecord;
class IFighterInfo;
class IGamemap;
class ITessary;
class BattleActionInfo;
struct BattleTargetEntry;

// A fighter the battle made itself during the battle, with its value.
struct SummonedEntry {
    OBJID id = 0;
    int nValue = 0;
};

// One four-word record of AddPendingValue.
struct PendingValue {
    int anWord[4] = {};
};

class CBattle : public IRoleBattleView {
public:
    CBattle();
    ~CBattle() override;
    CBattle(const CBattle&) = delete;
    CBattle& operator=(const CBattle&) = delete;

    // ---- The operations, in the order the callers have always listed them. ----
    virtual int Release();                                          // 0
    void Reset() override;                                          // 1
    virtual IFighterInfo* AddFighter(const FighterRecord* pRecord); // 2
    virtual BOOL DelFighter(int nType, OBJID id);                   // 3
    // Takes ownership of the record.
    virtual void SetFighterDetail(FighterDetail* pDetail);                   // 4
    virtual FighterDetail* GetFighterDetail(int nType, OBJID id);            // 5
    virtual int GetFighterAmount() const;                                    // 6
    virtual void Process();                                                  // 7
    virtual void Show();                                                     // 8
    virtual void Begin();                                                    // 9
    virtual void End();                                                      // 10
    virtual void BeginCommandInput();                                        // 11
    virtual void NextRound();                                                // 12
    virtual void SetRound(int nRound);                                       // 13
    virtual void UpdateCues();                                               // 14
    virtual int GetRound() const { return m_nRound; }                        // 15
    bool IsActive() const override { return m_bActive != 0; }                // 16
    virtual IFighterInfo* GetMouseFighterInfo();                             // 17
    virtual IFighterInfo* GetFighterInfo(int nType, OBJID id);               // 18
    virtual IFighterInfo* GetAutoTarget(int nSide, IFighterInfo* pAttacker); // 19
    // The action messages hand their payload with its size; a count that
    // does not fit the size is cut to what does.
    virtual void AddActionBrief(const void* pPayload, std::size_t nSize); // 20
    virtual int AddActionText(int nTextCode, const char* pszText);        // 21
    virtual void AddAction(const void* pPayload, std::size_t nSize);      // 22
    virtual void SetWaiting();                                            // 23
    virtual void AddActionGroup(const void* pGroup, std::size_t nSize);   // 24
    virtual void AddPendingValue(int a, int b, int c, int d);             // 25
    virtual void SetHeroId(OBJID idHero) { m_idHero = idHero; }           // 26
    virtual int GetState() const { return m_nState; }                     // 27
    virtual int GetHeroCamp() const { return m_nHeroCamp; }               // 28
    void FighterTalk(OBJID idRole, const char* pszText) override;         // 29
    virtual void SetHeroCamp(int nCamp);                                  // 30
    int GetWatchMode() const override { return m_nWatchMode; }            // 31
    virtual void SetWatchMode(int nMode) { m_nWatchMode = nMode; }        // 32
    virtual int GetBattleType() const { return m_nBattleType; }           // 33
    virtual void SetBattleType(int nType) { m_nBattleType = nType; }      // 34
    virtual void ShowWaiting();                                           // 35
    virtual int GetParamA() const { return m_nFadeAlpha; }                // 36
    // The battle map (a stand-in map while a test installs one).
    IGamemap* GetMap() const override;                                                     // 37
    virtual int GetMapId() const;                                                          // 38
    virtual void LoadMap(int idMap);                                                       // 39
    virtual int GetParamB() const { return m_nParamB; }                                    // 40
    virtual void SetCampFormation(int nCamp, int nFormation);                              // 41
    virtual IFighterInfo* GetHeroPhantlingInfo();                                          // 42
    virtual OBJID GetHeroPhantlingId() const { return m_idHeroPhantling; }                 // 43
    virtual void SetHeroPhantlingId(OBJID id) { m_idHeroPhantling = id; }                  // 44
    virtual int GetPhantlingRow() const { return m_nHeroRow; }                             // 45
    virtual void ShowGroundMarks(IFighterInfo* pAttacker, IFighterInfo* pTarget);          // 46
    virtual int ClearGroundMarks();                                                        // 47
    virtual void SetSelectedFighter(IFighterInfo* pFighter);                               // 48
    virtual void SetMousePos(int x, int y);                                                // 49
    virtual void SetFocusFighter(OBJID id, int nType);                                     // 50
    virtual void UpdateFighterAttribs(OBJID id, int nCount, const int* pPairs, int nKind); // 51
    virtual void SetFighterLevel(OBJID id, int nType, int nLevel);                         // 52
    virtual void SetFighterPower(OBJID id, int nType, int nValue);                         // 53
    virtual void SetFighterMaxPower(OBJID id, int nType, int nValue);                      // 54
    virtual void SetFighterTarget(OBJID id, int nType, OBJID idOwner);                     // 55
    virtual void SetFighterWeapon(OBJID id, int nType, int nValue);                        // 56
    virtual void SetCommandedPhantling(OBJID id);                                          // 57
    virtual IFighterInfo* GetMarkedFighterInfo();                                          // 58
    virtual void SetFighterDisconnected(OBJID id, int nType, BOOL bOff);                   // 59
    virtual void FinishBattle(BOOL bComplete);                                             // 60
    virtual const void* GetDefaultTable() const;                                           // 61
    virtual const POINT* GetScreenCentre() const;                                          // 62
    virtual OBJID GetPhantlingOwnerId(OBJID idPhantling);                                  // 63
    virtual void SetBattleSetting(int nSetting) { m_nBattleSetting = nSetting; }           // 64
    virtual void SetEndReportFlag(bool bFlag) { m_bEndReport = bFlag; }                    // 65
    virtual bool GetEndReportFlag() const { return m_bEndReport; }                         // 66
    virtual void* AddMapEffect(const POINT* pPos, const char* pszName, int nLoop, int nUnused,
                               double dValue); // 67
    virtual void ShowPitchMarks(BOOL bShow, const POINT* pCentre, const SIZE* pSize, int nUnused,
                                int nFlags); // 68
    // Kinds 4 and 12 tell the battle windows (UI command 1110, codes 8 and
    // 10, one more with bFlag); other kinds nothing.
    virtual void ShowFighterTip(OBJID id, int nType, int nKind, int nValue, BOOL bFlag); // 69
    virtual void* GetScreenBlock() const { return m_hScreenBlock; }                      // 70
    virtual void SetScreenBlock(void* hBlock) { m_hScreenBlock = hBlock; }               // 71
    virtual BOOL IsItemUsed() const { return m_bItemUsed; }                              // 72
    void ClearItemUsed() override { m_bItemUsed = 0; }                                   // 73
    virtual void UpdateFighter(const FighterRecord* pRecord);                            // 74
    virtual void FighterLeave(OBJID id, int nType);                                      // 75
    virtual BOOL IsHeroPhantlingInBattle(OBJID id);                                      // 76
    virtual void GetMagicArea(std::map<int, POINT>* pPlaces);                            // 77
    virtual BOOL GetMagicEffectPos(const char* pszName, POINT* pOut);                    // 78
    virtual IFighterInfo* GetHeroSkillTarget(int idMagic, std::uint8_t* pNone,
                                             std::uint8_t* pMismatch);                    // 79
    virtual BOOL CanEscape() const;                                                       // 80
    virtual std::uint8_t GetMagicTargetKind(int idMagic) const;                           // 81
    virtual IFighterInfo* GetHeroPhantlingOf(OBJID idOwner);                              // 82
    virtual void ShowPitchMarksEx(const int* pRecord);                                    // 83
    virtual void SetFighterLook(OBJID id, int nType, int nLook);                          // 84
    virtual void DelGroundMark(const char* pszName);                                      // 85
    virtual void AddFighterStatuses(int nCount, const void* pRecords, std::size_t nSize); // 86
    void UpdateHeroPhantlings() override;                                                 // 87
    virtual void SetFighterCell(OBJID id, int nType, const POINT* pCell);                 // 88
    virtual void SendDefaultCommand(IFighterInfo* pFighter, BOOL bPhantling);             // 89
    virtual IFighterInfo* GetHeroCampFirst();                                             // 90
    virtual IFighterInfo* GetHeroCampNext();                                              // 91
    virtual void GetHeroCommandState(IFighterInfo** ppHero, IFighterInfo** ppPhantling,
                                     std::uint8_t* pHeroReady, std::uint8_t* pPhantlingReady); // 92
    virtual void GetCommandFlags(std::uint8_t* pHeroReady, std::uint8_t* pPhantlingReady);     // 93
    virtual void ShowCommandCues();                                                            // 94
    virtual void MirrorPos(const POINT* pSrc, POINT* pDst) const;                              // 95
    virtual void MirrorCell(const POINT* pSrc, POINT* pDst) const;                             // 96
    virtual int MirrorDir(int nDir) const;                                                     // 97
    virtual int MirrorDirEx(int nDir) const;                                                   // 98
    virtual void SetSavedSetting(int n) { m_nSavedSetting = n; }                               // 99
    virtual int GetSavedSetting() const { return m_nSavedSetting; }        // 100
    virtual bool GetEndFlag() const { return m_bEntered; }                 // 101
    void SetShowAllNames(bool bShow) override { m_bShowAllNames = bShow; } // 102
    virtual bool GetShowAllNames() const { return m_bShowAllNames != 0; }  // 103
    virtual void SetHwnd(void* hWnd);                                      // 104
    void* GetHwnd() const { return m_hWnd; }
    // The battle camera again from the role data (command 1); another
    // command gives command - 1 and does nothing.
    virtual int ReloadCamera(int nCommand); // 105
    virtual void RefreshFighters();         // 106
    // The battle's part of the frame's screen pass, after the field: its
    // colour block over the view, then (in screen points) the numbers over
    // the fighters and the battle's effects.
    void ShowScreenPass();
    // While the battle is shown: each cell of the role data's cell-effect
    // list plays its effect and rises to its height (a game master's test).
    void PlayCellEffects();

    // ---- The roles' battle view. ----
    void PlayFighterEffect(OBJID idRole, const char* pszEffect) override;

    // ---- Fighters (used by the battle's own parts and the parse classes). ----
    CFighter* GetFighter(int nType, OBJID id) const;
    // The fighter with that id whatever its type (a line it says names only
    // the id), or null.
    CFighter* FindFighter(OBJID id) const;
    CFighter* GetFighterEx(int nType, OBJID id, int nKey) const;
    CFighter* CreateFighter(int nType, OBJID idKind);
    BOOL InsertFighter(CFighter* pFighter);
    void ApplyFighterRecord(const FighterRecord& record, CFighter* pFighter);
    const FighterAttr* GetFighterAttr(OBJID id) const;
    CFighter* AddSummonedPhantling(CFighter* pOwner, OBJID idPhantling, int nValue);
    CFighter* AddConjuredFighter(CFighter* pOwner, int nLook);
    std::deque<CFighter*>* GetCampList(int nCamp);
    OBJID GetHeroId() const { return m_idHero; }
    int GetEffectiveHeroCamp() const;
    int GetEnemyCamp() const;
    int GetOppositeCamp(int nCamp) const;
    BOOL IsEnemyOfHero(const CFighter* pFighter) const;
    BOOL IsHeroCamp(int nCamp) const;
    BOOL IsHeroOrOwnPhantling(const CFighter* pFighter) const;
    int ConvertPlace(int nPlace) const;
    void RemoveFighterEffects(const char* pszName);
    void UpdateFighterHome(int nType, OBJID id);
    int GetHeroRowNow() const;
    void ActivateHeldMonsters();
    void HoldMonster(CFighter* pFighter);
    static BOOL IsGrade5x(const CFighter* pFighter);
    static BOOL CanAutoShoot(const CFighter* pFighter);
    const CSafeVector<SummonedEntry>& GetSummoned() const { return m_vecSummoned; }
    // Tells the battle windows a fighter value changed (UI command 1110,
    // sent): the dispatcher reads the record through GetFighterNotice while
    // the command is handled.
    void NotifyFighterValue(OBJID id, int nType, int nCode, int nValue);
    const FighterNotice& GetFighterNotice() const { return m_notice; }
    // Numbers the fighters report once per battle (UI command 1506).
    void AddReportedValue(int nValue);
    // Calls fn for every fighter, camp 1, 2, 3 in order.
    template <class Fn> void ForEachFighter(Fn&& fn) const {
        for (const auto& list : m_queFighter)
            for (CFighter* p : list)
                fn(p);
    }

    // ---- Positions on the battle field. ----
    void LoadCentreCell();
    void UpdateCentreWorldPos();
    const POINT* GetCentreCell() const { return &m_ptCentre; }
    // A cell the server or the role data names lies within the widest battle
    // field (a map side is at most 1023 cells), so that its mirror, world
    // position and steps stay far inside int.
    static bool IsFieldCell(const POINT& cell);
    int MirrorX(int x) const;
    int GetCellStepX() const;
    // A place's record; a step that cannot place its fighter without it names
    // itself, and a missing line is then told once (role data: no place line).
    const PlaceRecord* GetPlaceRecord(int nCamp, int nPlace, int nFormation,
                                      const char* pszNeededBy = nullptr);
    const StartPlaceRecord* GetStartPlaceRecord(int idMap, int nCamp, int nPlace);
    WatchPlaceRecord* GetWatchPlaceRecord(const CFighter* pFighter, int nCamp, int nPlace,
                                          WatchPlaceRecord* pOut);
    int GetCampSide(int nCamp) const;
    // A point 40 % to 80 % of the way from one point to another, the share
    // drawn from the program's generator; the first point when both are
    // the same.
    void GetPointPartWay(const POINT* pFrom, const POINT* pTo, POINT* pOut) const;
    // Where a fighter enters or leaves the field on its side: the world
    // position of cell (0, -12) on side 2, of (0, 12) otherwise; FALSE only
    // for a null fighter.
    BOOL GetSideExitPoint(const CFighter* pFighter, POINT* pOut) const;
    // The world position of the role data's marked cell of that key; FALSE,
    // pOut unchanged, without one.
    BOOL GetMarkWorldPos(int nKey, POINT* pOut) const;
    int GetCampFormation(int nCamp) const;
    // The view origin the roles are drawn from.
    POINT GetViewOrigin() const;
    // Its base part, which a knocked-away role's bounces jolt.
    POINT GetViewBase() const { return m_posViewBase; }
    void SetViewBase(const POINT& pos) { m_posViewBase = pos; }
    // The world position of the centre cell: the battle field's reference
    // point.
    POINT GetCentreWorldPos() const { return m_ptCentreWorld; }
    bool IsFocusDimmed(OBJID id) const;
    // The fighter the battle windows drag under the mouse (null: none).
    const CBattleRole* GetDraggedRole() const;
    // The two points of a drag: where the mouse was while nothing was
    // selected, and where it is now (screen points).
    void GetDragPoints(POINT* pFirst, POINT* pSecond) const {
        if (pFirst)
            *pFirst = m_posAnchor;
        if (pSecond)
            *pSecond = m_posMouse;
    }

    // ---- Action intake. ----
    void StepActionQueue();
    BOOL RunNextAction();
    BOOL DispatchAction(BattleActionInfo* pAction);
    void QueueAction(BattleActionInfo* pAction, int nPriority, BOOL bAfterEqual);
    BattleActionInfo* GetOpenAction() const;
    void RemoveQueuedActions(int nAction, OBJID idActor, int nActorType);
    void ClearActionQueue();
    void ClearSetAsideQueue();
    const char* GetActionText(int nTextCode) const;
    static int GetActionTextId(int nTextCode);
    std::size_t GetActionQueueLength() const { return m_deqAction.size(); }
    std::size_t GetSetAsideLength() const { return m_deqActionSetAside.size(); }
    const std::deque<BattleActionInfo*>& GetActionQueue() const { return m_deqAction; }
    int GetActionRandom() const { return m_nActionRandom; }
    CSequenceStreamManager* GetStreamManager() { return &m_objStreamMgr; }

    // The screen point the battle windows place the round number and the
    // countdown by: the battle field's centre as the battle map shows it,
    // the screen's centre without a map.
    POINT GetNullPos() const;
    // The battle field's point under it (the screen's centre without a
    // map): where the round's "waiting" mark stands.
    POINT GetNullWorldPos() const;

    // ---- Program and test helpers kept from the small battle. ----
    // Shows or hides the scene without the entry and exit of a battle.
    void SetActive(bool bActive) { m_bActive = bActive ? 1 : 0; }
    // A stand-in map the roles see while a test installs one (null: the
    // battle map).
    void SetMap(IGamemap* pMap) { m_pMapStandIn = pMap; }
    ITessary* GetBattleMap() const { return m_pGamemap; }
    int GetBattleSetting() const { return m_nBattleSetting; }
    // The running number the battle counts its own ids with (conjured
    // fighters and the intake); 100001 after a reset.
    int GetSerial() const { return m_nSerial; }
    void SetSerial(int nSerial) { m_nSerial = nSerial; }
    void SetState(int nState) { m_nState = nState; }
    int GetHeroCampInit() const { return m_nHeroCampInit; }
    double GetTimeScale() const { return m_dTimeScale; }
    // The "waiting" marks and the effects of the command sequences.
    CBattleEffectList& GetWorldEffects() { return m_listWorldEffect; }
    // The words said since the scene last took them, oldest first.
    const std::vector<std::pair<unsigned int, std::string>>& GetTalks() const { return m_vecTalk; }
    void ClearTalks() { m_vecTalk.clear(); }

    // ==== Playback of command sequences (begin) ====
    // Bodies in BattlePlayback.cpp and BattleCommands.cpp.
    CSequenceStreamManager& GetSequenceStreamManager() { return m_objStreamMgr; }
    // A new empty sequence, owned by the caller until it hands it over.
    CBattleCommandSequence* NewCommandSequence();
    // Hands *ppSequence to pStream (the default stream when null); an empty
    // one is deleted. *ppSequence is null afterwards.
    CBattleCommandSequence* AddCommandSequence(CBattleCommandSequence** ppSequence,
                                               CSequenceStream* pStream, BOOL bFront);
    // Fixes the command's due time at its first look and carries it out when
    // due; TRUE when carried out or dropped, FALSE when not due yet.
    BOOL ExecuteCommand(BattleCommandInfo& info, CBattleCommandSequence* pSequence);
    // Told of each effect, sound and magic a command plays, by kind
    // ("effect", "sound", "magic") and name: the headless trace installs it.
    using PlayTraceFn = void (*)(const char* pszKind, const char* pszName);
    static void SetPlayTrace(PlayTraceFn pFn);
    // Whether the fighter holds back the next sequence of a stream.
    BOOL IsFighterBusy(int nType, OBJID id, BOOL bStrictIdle);
    // The share of hit nIndex when nValue is dealt over nParts hits.
    static int SplitValue(int nValue, int nParts, int nIndex);
    // A sequence of its own that plays a Phantling's death skill in place of
    // its death, or null.
    CBattleCommandSequence* MakeDeathSkillSequence(OBJID idFighter, int nLifeChange);
    // What a death brings along for soul takers and gatherers.
    void AddSoulFollowUps(CBattleCommandSequence* pSequence, CFighter* pFighter, int nDelay);
    void AddGatherFollowUps(CBattleCommandSequence* pSequence, CFighter* pFighter, int nDelay);
    // The end-of-action steps of a parse.
    void PlayPeriodicStep(CSequenceStream* pStream);
    void PlayPendingPairs(CSequenceStream* pStream);
    // Cards for the hero: sent at once (UI command 1506); with bOnce a type
    // already posted since the current action was dispatched is not sent again.
    void PostCardId(int nCardType, BOOL bOnce);
    // A new action is dispatched: the posted cards are forgotten.
    void ResetPostedCards() { m_vecNotice.clear(); }
    const std::vector<std::uint32_t>& GetPostedCards() const { return m_vecNotice; }
    // The named effects the battle plays at fixed places, and the camps'
    // formations.
    CBattleEffectList& GetEffectList() { return m_listWorldEffect; }
    CCampFormation& GetCampFormationRecord() { return m_objCampFormation; }
    // Camp nCamp lines up anew in nFormation: each of its fighters with a
    // place in it walks there and turns to its place's direction.
    void ReformCamp(int nCamp, int nFormation);
    // Every fighter takes its place again; those not down walk home.
    void ReturnFightersHome();
    // Links between fighters that the action entries 450 and 451 make.
    struct FighterLink {
        CFighter* pActor = nullptr;
        CFighter* pFirst = nullptr;
        CFighter* pWild = nullptr;
        CFighter* pSecond = nullptr;
        int nParamA = 0;
        int nValue = 0;
        int nParamB = 0;
    };
    void AddFighterLink(CFighter* pActor, CFighter* pFirst, CFighter* pWild, CFighter* pSecond,
                        int nParamA, int nValue, int nParamB);
    void ClearFighterLinks() { m_setFighterLink.clear(); }
    const std::vector<FighterLink>& GetFighterLinks() const { return m_setFighterLink; }
    // Starts the named camera path in a follow mode (1 and 3 follow the
    // fighter, 2 the point).
    void StartCameraPath(const char* pszName, int nFollowMode, CFighter* pFighter,
                         const POINT* pPos);
    // A sound by name (command 35 and the magics that sound at once): only a
    // plain file name of the sound folder plays; another is logged.
    static void PlayNamedSound(const std::string& strName);
    // Command 50: a magic effect from the fighter to the command's second one.
    void StartMagicEffect(const BattleCommandInfo& info, CFighter* pFighter);
    const std::deque<std::unique_ptr<CMagicEffect>>& GetMagicEffects() const {
        return m_setMagicEffect;
    }
    // The roll (1 to 100) drawn for the action being played; the stage
    // effects of a magic play when their chance reaches it.
    void SetActionRoll(int nRoll) { m_nActionRandom = nRoll; }
    // ---- What the attack steps ask of the battle. ----
    // A fighter that attacks from range: its right-hand weapon / 10000 is 43 or 50.
    BOOL IsSpecialFighter(const CFighter* pFighter) const;
    // The fighter's look record: three timings in ms and a hit effect name.
    struct LookInfo {
        int anTime[3] = {200, 200, 200};
        std::string strName;
    };
    BOOL GetFighterLookInfo(const CFighter* pFighter, LookInfo* pOut) const;
    // The hit effect the fighter's blows show, null without one.
    const char* GetHitEffectName(const CFighter* pFighter);
    // Where the attacker stands to strike the target (beside a packaged
    // target, which has no place point).
    BOOL GetAttackPos(const CFighter* pAttacker, const CFighter* pTarget, POINT* pOut) const;
    // The target's place point for the attacker's look, direction and mount.
    BOOL GetApproachPos(const CFighter* pAttacker, const CFighter* pTarget, POINT* pOut) const;
    // The fighter's weapon record (by side, look and weapon kind): a magic's
    // launch offsets and the ranged hit delay; null without one.
    const CRoleRecord* GetWeaponRecord(const CFighter* pFighter) const;
    // The record's hit delay: 100 without a record, 1 without a fighter.
    int GetWeaponPercent(const CFighter* pFighter) const;
    // Milliseconds from a ranged strike to its shot (the weapon record's).
    int GetHitDelay(const CFighter* pFighter) const;
    // Milliseconds a flight between the two fighters takes at a speed.
    int GetFlightTime(const CFighter* pFrom, const CFighter* pTo, int nSpeed) const;
    int GetTravelTime(const CFighter* pFrom, const CFighter* pTo) const;
    // A position moved beside the fighter by the battle's side offset.
    void GetSideOffset(const CFighter* pFighter, POINT* pPos) const;
    // The clock warp when this call made it, null when one existed already.
    CBattleClockWarp* CreateClockWarp();
    CBattleClockWarp* GetClockWarp() const;
    // The felled fighters of a round, each pair once.
    struct DownRecord {
        OBJID idAttacker = 0;
        int nAttackerType = 0;
        int nAttackerSide = 0;
        OBJID idTarget = 0;
        int nTargetType = 0;
        int nTargetSide = 0;
        int a = 0;
        int b = 0;
    };
    void AddDownRecord(const CFighter* pAttacker, const CFighter* pTarget, int a, int b);
    const std::vector<DownRecord>& GetDownRecords() const { return m_setDownRecord; }
    void AddStoneDieSequence(CBattleCommandSequence* pSequence, CFighter* pFighter, int nDelay);
    BOOL HasSupportEntry(const BattleActionInfo* pAction) const;
    // The support Phantling of the action's entry 504 strikes the target
    // beside the actor's blow.
    void AddSupportAttack(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                          int nDelay);
    // The same Phantling shoots an arrow at the target for a skill (with
    // bAttack and the Phantling acting itself, its attack effect too).
    void AddSupportShot(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                        BOOL bAttack, int nDelay);
    OBJID FindGuardId(OBJID idFighter) const { return GetSupportOf114(idFighter); }
    void AddGuardAttack(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence, int a,
                        int b);
    CFighter* MakeOwnedPhantling(CFighter* pOwner, OBJID idPhantling, int nKind);
    void AddSupportLeave(CBattleCommandSequence* pSequence, CFighter* pPhantling, int nDelay);
    // The battle window's shake (command 9 starts it with an amplitude, 10
    // stops it).
    void SetShake(BOOL bShake, int nAmplitude);
    // The window's offset for the current shake step: it rises and falls
    // three times in 600 ms.
    POINT GetShakeOffset() const { return m_posShake; }
    // Dims every fighter but the focused ones, or lifts the dimming; the
    // brightness moves over the next 500 ms.
    void SetFocusDim(bool bOn);
    bool IsShaking() const { return m_bShake; }
    int GetShakeAmplitude() const { return m_nShakeAmplitude; }
    // Map effects kept by name and place until a command removes them.
    struct TimedEffect {
        std::string strName;
        POINT pos{0, 0};
        ITessaryEffect* pEffect = nullptr;
    };
    void AddTimedEffect(const POINT& pos, const char* pszName, float fValue);
    // Removes every timed effect of that name (only those at pPos when given).
    void DelTimedEffect(const char* pszName, const POINT* pPos);
    const std::vector<TimedEffect>& GetTimedEffects() const { return m_setTimedEffect; }
    // Removes every timed effect from the list and the map.
    void ClearTimedEffects();
    // The playback's part of a battle step: the clock warp follows its
    // fighter (and goes when it is over), then the magic effects fly.
    void StepPlayback();
    // The clock warp follows its fighter and goes when it is over.
    void UpdateMotionClock();
    // Drops everything the playback holds: streams, effects, formations,
    // links, magic effects, posted cards and the clock warp.
    void ResetPlayback();
    // The healer a summon entry made for the fighter, if it is still there.
    CFighter* GetSummonedHealer(OBJID idHealed) const;

    // ==== Attacks and skills (begin) ====
    // Bodies in BattleAttackServices.cpp.
    // Takes the record out of the action queue and deletes it (a batch of
    // attacks has played it); FALSE when it is not queued.
    BOOL TakeQueuedAction(BattleActionInfo* pAction);
    // The record holds both an entry 505 and an entry 506.
    BOOL HasPhantlingShot(const BattleActionInfo* pAction) const;
    // The owner's shooting Phantling shoots for a ranged actor, on the stream.
    void ShowPhantlingShot(BattleActionInfo* pAction, CSequenceStream* pStream);
    // The support Phantling of the fighter's owner, 0 when there is none.
    OBJID FindSupportId(const CFighter* pFighter) const { return GetSupportOf115(pFighter); }
    // The point between the two fighters at the ratio from A.
    BOOL GetPointBetween(const CFighter* pA, const CFighter* pB, float fRatio, POINT* pOut) const;
    // The Phantling that replays the actor's flagged magic, null without one.
    CFighter* GetReplayPhantling(const BattleActionInfo* pAction);
    // Magic 810004 is the escape: each cast counts against a later escape
    // of this battle.
    void CountMagic810004() { ++m_nEscapeCount; }
    int GetMagic810004Count() const { return m_nEscapeCount; }
    // The texts the fighters queue while the field draws them.
    CStringInfoViewSet& GetStrings() { return m_objStrings; }
    // The hero's own fighter used an item this round.
    void SetItemUsed() { m_bItemUsed = 1; }
    // One frame of every flying magic effect, newest first; a finished one
    // gives up its caster's busy mark and is deleted.
    void ProcessMagicEffects();
    void StepShake(DWORD dwNow);
    // Hands the shake's offset to the screen when it changed.
    void ApplyShake();
    void StepFocusDim(DWORD dwNow);
    // ==== Attacks and skills (end) ====

    // ==== Result parses: the status-group queue (begin) ====
    // The result actions take the place of the pending status groups: the
    // queue is emptied.
    void ClearStatusGroups() { m_queStatusGroup.clear(); }
    std::size_t GetStatusGroupCount() const { return m_queStatusGroup.size(); }
    // ==== Result parses: the status-group queue (end) ====

    // ==== Services for the command sequences (begin) ====
    // Bodies in BattleServices.cpp (services, gatherings, links) and
    // BattleLineUp.cpp (line-up look-ups, support Phantlings, line-up changes).
    // Notice idText to the main window (UI command 1506, sent); with bUnique
    // an id shown since the current action was dispatched is not sent again.
    void AddNotice(int idText, BOOL bUnique);
    // Whether a map effect of that name plays at the position (anywhere when
    // null).
    BOOL FindGroundMark(const char* pszName, const POINT* pPos) const;
    // Stops and removes the first map effect at the position whose name
    // matches ignoring case.
    void DelGroundMarkAt(const POINT* pPos, const char* pszName);
    // Takes ownership; null is ignored.
    void AddMagicEffect(CMagicEffect* pEffect);
    static const char* GetMaterialName(int nMaterial);
    BOOL IsHeroSide(const CFighter* pFighter) const { return IsHeroOrOwnPhantling(pFighter); }
    BOOL HasPetrifiedEntry(const BattleActionInfo* pAction, int nIndex) const;
    // The fighters of the entries of that effect type (the vector is emptied
    // first unless bAppend); returns the number of entries of the record.
    int CollectEntryFighters(const BattleActionInfo* pAction, int nEffectType,
                             std::vector<CFighter*>* pOut, BOOL bAppend) const;
    static const char* GetHerbEffectName(int idItem);
    static int GetSkillLevelPart(int nValue);
    static int GetSkillBasePart(int nValue);
    // Cells a fighter covers per second.
    double GetMoveRate() const;
    int GetTravelTimeToPoint(const POINT& from, const POINT& to) const;
    int GetTravelTimeToPlace(const CFighter* pFrom, const CFighter* pTo, int nValue) const;
    double GetFacingAngle(const CFighter* pFighter, const CFighter* pOther, BOOL bAim) const;
    // The skill's step list played by the actor on the record's targets.
    void PlaySkillSteps(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                        CFighter* pActor, CFighter* pDefaultTarget, int idSkill, int nStart);
    // The screen effects of a skill's role-data record for the target, at nDelay.
    void PlaySkillScreenEffects(CBattleCommandSequence* pSequence, CFighter* pTarget, int idSkill,
                                int nDelay);
    // Traps (type-32 fighters) of a wild owner that has not kept them.
    void RemoveTraps(OBJID idOwner);
    // A wild Phantling got away: the companions it set (its traps) go with
    // it.
    void FollowUpCompanions(OBJID idActor) { RemoveTraps(idActor); }
    const char* GetItemPhantlingName(const CFighter* pFighter);
    // One gathering of a monster by a support Phantling.
    struct GatherEntry {
        int nIndex = 0;
        OBJID idActor = 0;
        int nActorType = 0;
        OBJID idSecond = 0;
        int nSecondType = 0;
        OBJID idThird = 0;
        int nThirdType = 0;
        OBJID idFourth = 0;
        int nReserved = 0;
        int nValue = 0;
        int nValue2 = 0;
        int nValue3 = 0;
        int anReserved[2] = {};
        // Where the monster stood when its herb showed (command 101).
        POINT pos{0, 0};
        std::string strText;
    };
    GatherEntry* AddGatherEntry(const CFighter* pActor, const CFighter* pSecond,
                                const CFighter* pThird, const CFighter* pFourth, int nValue,
                                int nValue2, int nValue3);
    GatherEntry* FindGatherEntryOfFighter(const CFighter* pFighter);
    GatherEntry* GetGatherEntry(int nIndex);
    void ClearGatherEntries();
    const std::vector<GatherEntry>& GetGatherEntries() const { return m_vecGather; }
    int GetGatherMark() const { return m_nGatherMark; }
    // A link from one fighter to a second one; one link per second fighter.
    struct LinkRecord {
        OBJID idFirst = 0;
        int nFirstType = 0;
        int nFirstSide = 0;
        OBJID idSecond = 0;
        int nSecondType = 0;
        int nSecondSide = 0;
        int nValue = 0;
        int nValue2 = 0;
    };
    const LinkRecord* AddLinkOf(const CFighter* pFirst, const CFighter* pSecond, int nValue,
                                int nValue2);
    // Null for a link without a first fighter; the link already kept for the
    // second fighter, else the stored copy (null when its second id is 0).
    const LinkRecord* AddLink(const LinkRecord& link);
    const LinkRecord* FindLink(OBJID id, int nType) const;
    BOOL IsLinked(const CFighter* pFighter) const;
    void ClearLinks() { m_vecLink.clear(); }
    std::size_t GetLinkCount() const { return m_vecLink.size(); }
    // Camp nCamp lines up anew in nFormation.
    void ChangeFormation(int nCamp, int nFormation) { ReformCamp(nCamp, nFormation); }

    // ---- The hero's battle line-up. ----
    // Phantling ids of the line-up entries of a kind for an owner role; 0
    // when none, or when the first match cannot fight.
    OBJID GetSupportOf112(OBJID idOwner) const;
    OBJID GetSupportOf114(OBJID idOwner) const;
    OBJID GetSupportOf115(const CFighter* pFighter) const;
    OBJID GetHeroPhantlingIdOf(OBJID idOwner) const;
    OBJID GetGatherer(OBJID idOwner) const;
    // The kind-113 entries whose Phantling may take a soul.
    struct SoulTaker {
        OBJID idOwner = 0;
        OBJID idPhantling = 0;
    };
    int CollectSoulTakers(std::vector<SoulTaker>* pOut) const;
    BOOL IsSummoned(OBJID id, int nKind) const;
    void AddSummoned(OBJID id, int nKind) { m_vecSummoned.push_back(SummonedEntry{id, nKind}); }
    CFighter* FindCompanionOf(OBJID idOwner) const;
    // The line-up Phantling's fighter, made for the owner when missing.
    CFighter* FindOrMakeSupport(CFighter* pOwner, OBJID idPhantling, int nKind);
    // The support Phantling goes back (summoned kinds leave the battle).
    void ReturnSupport(CBattleCommandSequence* pSequence, CFighter* pSupport, int nKind,
                       int nDelay);
    void ReturnSupport3(CFighter* pSupport);
    void RemoveSummoned(CSequenceStream* pStream);
    void ShowSupportNearOwner(const BattleActionInfo* pAction, CSequenceStream* pStream);
    void SupportShootsArrow(CBattleCommandSequence* pSequence, CFighter* pActor, CFighter* pTarget,
                            int nDelay);
    void SupportStrikes114(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                           BOOL bAttack, int nDelay);
    void SupportStrikesEntry504(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                                int nDelay);
    // The line-up's soul takers draw the souls of a fallen wild monster: each
    // shows up beside its owner and an "arrow_soul" flies to it.
    void SoulArrows(CFighter* pAttacker, CBattleCommandSequence* pSequence, CFighter* pMonster,
                    int nDelay);
    // A gathering of the monster shows its herb and what the owner got; the
    // gatherings of one action follow each other 1500 ms apart.
    void GatherResult(CBattleCommandSequence* pSequence, CFighter* pMonster, int nDelay);
    // The Phantling an entry (type 1: the owner's line-up Phantling; 507: the
    // entry's fighter) names, made for the owner; null when busy or none.
    CFighter* SummonByEntry(const BattleTargetEntry* pEntry, CFighter* pOwner, CFighter* pMonster,
                            BOOL bNoShow);
    // The skill a Phantling's pending value stands for, played on a stream of
    // its own when the next action carries it; null otherwise.
    CBattleCommandSequence* ApplyPendingSkillValue(OBJID idPhantling, int nLife);
    void EndLinks(CSequenceStream* pStream);
    void EndGatherings(CSequenceStream* pStream);
    void DismissCompanions();
    // ---- Line-up changes as they arrive (action codes 11 and 13). ----
    BOOL PrepareReplace(BattleActionInfo* pAction);
    BOOL PrepareTransposition(BattleActionInfo* pAction);
    void HidePlaceHolders(const CFighter* pFighter);
    void SetHeroRow(int nRow) { m_nHeroRow = nRow; }
    void SetRoundNotice(BOOL b) { m_bRoundNotice = b ? 1 : 0; }
    BOOL GetRoundNotice() const { return m_bRoundNotice; }
    // The last round the battle counts to: the server's rounds above it are
    // not kept, and NextRound stays there.
    static constexpr int ROUND_MAX = INT_MAX;
    // A battle is open from its set-up (its map loaded) until Reset: only
    // then does it take fighters.
    bool IsOpen() const { return m_bOpen; }
    // ---- Target marks (bodies in BattleMarks.cpp). ----
    // The first record of the named effect at the position still plays; a
    // finished one is dropped on the way.
    BOOL NamedEffectPlays(const char* pszName, const POINT& pos);
    // A fighter outside the hero's camp covering the cell becomes the marked
    // fighter.
    BOOL FindBlocker(const POINT& cell, const CFighter* pAttacker);
    CFighter* GetCampFighterAtPlace(int nCamp, int nPlace) const;
    // The area marks' names on the present battle map.
    void GetPitchMarkNames(std::string* pBlue, std::string* pRed) const;
    static BOOL IsComboMagic(int idMagic);
    // The fighter's Phantling in its column that can serve the magic.
    CFighter* FindPhantlingForMagic(const CFighter* pFighter, int idMagic, std::uint8_t* pNone,
                                    std::uint8_t* pMismatch);
    CFighter* GetMarkedFighter() const { return m_pMarkedFighter; }

    // ---- Field effects and settings (bodies in BattleEffects.cpp). ----
    // What a finished moving effect does to the Phantling it flies to, as
    // command 99 carries it: nothing, remove it, put it home or hide it.
    enum MovingLinkKind : int {
        MOVING_LINK_NONE = 0,
        MOVING_LINK_REMOVE = 1,
        MOVING_LINK_HOME = 2,
        MOVING_LINK_HIDE = 3,
    };
    // What a finished moving effect does to the Phantlings it names.
    struct MovingLink {
        OBJID idRemove = 0;
        OBJID idHide = 0;
        OBJID idMove = 0;
        POINT pos{0, 0};
    };
    struct MovingEffect {
        POINT start{0, 0};
        POINT target{0, 0};
        POINT current{0, 0};
        int nSpeed = 500; // world units per second
        double dDistance = 0.0;
        double dTravelled = 0.0;
        bool bLink = false;
        MovingLink link;
        DWORD dwStart = 0;
        bool bDone = false;
        std::string strName;
        ITessaryEffect* pEffect = nullptr;
    };
    // A named map effect carried from one point to another (500 units per
    // second for a speed of 0 or less).
    BOOL AddMovingEffect(const POINT* pFrom, const POINT* pTo, const std::string& strName,
                         int nSpeed, const MovingLink* pLink);
    void ProcessMovingEffects();
    const std::vector<MovingEffect>& GetMovingEffects() const { return m_vecMovingEffect; }
    void ClearMagicEffects();
    void SetTimeScale(double dScale);
    void AddFocusId(OBJID id);
    // While the focus dimming is on, the fighter stays lit (nothing for 0).
    void NoteFighterId(OBJID id);
    bool IsDimmed(OBJID id) const;
    void SetCameraHold(bool bOn);
    // Three ints; taken only while the hold waits for its point.
    void SetCameraHoldPoint(const int* pPos);
    bool GetCameraHold() const { return m_bCameraHold; }
    DWORD GetCameraHoldTime() const { return m_tCameraHold; }
    // ==== Services for the command sequences (end) ====

    // ---- One battle step and one frame's overlays (BattleFrame.cpp). ----
    // Plays every queued status group in one new sequence, oldest first, and
    // drops them; 0 when none was queued.
    BOOL ProcessSkillStatusEfecet();
    // The shown, active fighter under the mouse that is not busy (bit 2 of
    // nFlags: busy ones too) and not held back, the one highest on the field
    // (then leftmost) winning; null for none.
    CFighter* PickMouseFighter(int nFlags);
    // A dark battle map carries one "flambeau" per camp where the role data
    // places it; a bright one none.
    void StepTorches();
    void ReleaseTorches();
    const ITessaryEffect* GetTorch(int nSlot) const {
        return nSlot >= 0 && nSlot < 2 ? m_pTorch[nSlot] : nullptr;
    }

private:
    void PlayStatusGroup(const SkillStatusEffectInfo& group, CBattleCommandSequence* pSequence);
    // While commands are input: the name and life of the monster under the
    // mouse in a tips box.
    void ShowMouseFighterInfo();
    // Asks the server once for the details of the fighter focused for more
    // than 1500 ms (not the hero's own fighters).
    void RequestFocusDetail();
    // Camp 2's torch, then camp 1's.
    ITessaryEffect* m_pTorch[2] = {};

public:
private:
    class CPlaybackHost final : public ISequenceHost {
    public:
        explicit CPlaybackHost(CBattle& battle) : m_battle(battle) {}
        BOOL ExecuteCommand(BattleCommandInfo& info, CBattleCommandSequence* pSequence) override;
        BOOL IsFighterBusy(int nType, OBJID id, BOOL bStrictIdle) override;

    private:
        CBattle& m_battle;
    };
    CPlaybackHost m_objPlaybackHost{*this};
    CSequenceStreamManager m_objStreamMgr{&m_objPlaybackHost};
    std::vector<FighterLink> m_setFighterLink;
    std::deque<std::unique_ptr<CMagicEffect>> m_setMagicEffect;
    std::vector<DownRecord> m_setDownRecord;
    std::vector<TimedEffect> m_setTimedEffect;
    std::string m_strHitEffect;
    std::vector<GatherEntry> m_vecGather;
    std::vector<MovingEffect> m_vecMovingEffect;
    std::vector<LinkRecord> m_vecLink;
    std::string m_strItemPhantlingName;
    // ==== Playback of command sequences (end) ====

private:
    // The show that walks the fighters in once they are complete (state 1);
    // the state becomes 4.
    void PlayEntrySequence();
    // The skill actions set aside while the fighters entered (code 99):
    // played into the entry show (an auto-shot) or on the default stream.
    void PlaySetAsideSkills(CBattleCommandSequence* pSequence);
    // At command input: each camp's formation mark at the camp's formation
    // point, unless one still plays there.
    void ShowFormationMarks();
    void DeleteFighters();
    void ResetStreams();
    void PlaceSummonedBeside(CFighter* pFighter);
    void WalkIn(CFighter* pFighter, int nPlace);
    int LookBand(int nLook, int nLevel) const;
    int LifeDigit(const CFighter* pFighter) const;

    static constexpr std::size_t kMaxTalks = 64;

    int m_nFadeAlpha = 160;
    int m_nParamB = 256;
    int m_nHeroRow = 1;
    OBJID m_idCommandedPhantling = 0;
    int m_nBattleSetting = 15;
    int m_bRoundNotice = 1;
    int m_nBattleType = 0;
    std::vector<std::uint32_t> m_vecNotice;
    CCampFormation m_objCampFormation;
    CBattleEffectList m_listWorldEffect;
    // The fighters' name lines of this frame, drawn once every body is.
    CStringInfoViewSet m_objStrings;
    bool m_bShake = false;
    DWORD m_tShakeStart = 0;
    int m_nShakeAmplitude = 0;
    bool m_bCameraHold = false;
    DWORD m_tCameraHold = 0;
    int m_posCameraHold[3] = {};
    POINT m_posViewOffset{0, 0};
    bool m_bFocusDim = false;
    DWORD m_tFocusDim = 0;
    std::set<OBJID> m_setFocusIds;
    OBJID m_idHeroPhantling = 0;
    double m_dTimeScale = 1.0;
    std::deque<std::unique_ptr<SkillStatusEffectInfo>> m_queStatusGroup;
    std::deque<PendingValue> m_quePendingValue;
    std::deque<CFighter*> m_queFighter[3];
    std::deque<BattleActionInfo*> m_deqAction;
    std::deque<BattleActionInfo*> m_deqActionSetAside;
    // The record the dispatcher plays now (null between records).
    const BattleActionInfo* m_pDispatching = nullptr;
    std::vector<FighterDetail*> m_vecFighterDetail;
    bool m_bEndReport = false;
    int m_bActive = 0;
    int m_nRound = 0;
    bool m_bOpen = false;
    OBJID m_idHero = 0;
    int m_nHeroCamp = 0;
    int m_nHeroCampInit = 0;
    int m_nWatchMode = 0;
    POINT m_posViewBase{0, 0};
    POINT m_posShake{0, 0};
    // The offset the screen presents the frame at.
    POINT m_posShakeShown{0, 0};
    ITessary* m_pGamemap = nullptr;
    CFighter* m_pMarkedFighter = nullptr;
    OBJID m_idFocus = 0;
    int m_nFocusType = 0;
    DWORD m_tFocus = 0;
    std::map<OBJID, FighterAttr> m_mapFighterAttr;
    CFighter* m_pSelected = nullptr;
    POINT m_posMouse{0, 0};
    POINT m_posAnchor{0, 0};
    bool m_bInputMark = false;
    int m_nState = BATTLESTATE_IDLE;
    void* m_hScreenBlock = nullptr;
    BOOL m_bItemUsed = 0;
    PlaceRecord m_placeCopy;
    StartPlaceRecord m_startPlaceCopy;
    WatchPlaceRecord m_watchPlaceCopy;
    std::map<OBJID, CFighter*> m_mapHeldMonster;
    int m_nEscapeCount = 0;
    int m_nSavedSetting = 0;
    CSafeVector<SummonedEntry> m_vecSummoned;
    int m_nSerial = 100001;
    bool m_bBlueEntry = false;
    int m_nGatherMark = 0;
    bool m_bEntered = false;
    int m_bShowAllNames = 1;
    void* m_hWnd = nullptr;
    int m_rcWnd[4] = {};
    OBJID m_idMouseFighter = 0;
    int m_nActionRandom = 0;
    POINT m_ptCentre{0, 0};
    POINT m_ptCentreWorld{0, 0};
    std::set<int> m_setReported;
    FighterNotice m_notice;
    int m_nCampCursor = 0;

    // Command codes no builder makes, each logged once a battle.
    std::set<int> m_setLoggedCode;
    std::set<std::uint32_t> m_setLoggedAction;

    IGamemap* m_pMapStandIn = nullptr;
    std::vector<std::pair<unsigned int, std::string>> m_vecTalk;
};

// The one battle object: made on first use, kept until Release, installed
// as the roles' battle view. Null (after a logged assertion) when it cannot
// be made; the next call tries again.
CBattle* QueryDefaultBattle();
// The object if it exists, without making one.
CBattle* PeekDefaultBattle();
