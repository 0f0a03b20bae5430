#pragma once
// Scene objects and the role base.
//
// Every object in the game map's object list is a scene object (CSceneObj):
// roles and map items. The map keeps pointers to scene objects and calls them
// only through the IMapObj operations; it never owns them. A scene object
// remembers the map it was handed to (AddToMap, RefreshOnMap) and takes itself
// off that map when it is destroyed, so the map never holds a dangling object.
// A map must therefore outlive the objects registered with it, or its owner
// has them forget it first (ForgetMap).
//
// CRole is the abstract base of every role shown on a map: identity and look,
// cell and world position, direction, the current action with its timing, the
// current command (SRoleInfo::cmdProc), the role view, three 3D effect sets,
// the head-top displays and the links to carried or seated roles. The player
// role derives from it, the hero and the companion from the player role.
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "role/ChatBubble.h"
#include "role/FloatingStr.h"
#include "role/ImgNumCounter.h"
#include "role/RoleAniEffect.h"
#include "role/RoleInfo.h"
#include "roleview/IRoleView.h"

#include <climits>
#include <deque>
#include <memory>
#include <vector>

class CSceneObj : public IMapObj {
public:
    CSceneObj();
    ~CSceneObj() override;
    CSceneObj(const CSceneObj&) = delete;
    CSceneObj& operator=(const CSceneObj&) = delete;

    // The map's operations, with the base behaviour.
    int Release() override; // deletes the object; 0
    void Show() override {}
    int Process() override { return 0; }
    int QueryMapFlag() override { return 0; }
    int GetObjType() override { return m_nObjType; }
    void GetWorldPos(POINT*) override {}
    void GetCellPos(POINT*) override {}
    void SetCellPos(int, int) override {}
    void GetFootprint(POINT* pSize) override; // {1, 1}
    void OnMapNotify(int, int) override {}
    // Stores the colour; a bright object doubles each of red, green and blue
    // (at most 255), alpha unchanged.
    void SetColor(DWORD dwColor) override;
    void SetTag(int nTag) override { m_nTag = nTag; }
    int IsSpecialMount() override { return 0; }
    DWORD GetColor() override { return m_dwColor; }

    int GetTag() const { return m_nTag; }
    void SetBright(bool bBright) { m_bBright = bBright ? 1 : 0; }

    // Registration with a game map. AddToMap puts the object in the map's
    // list; RefreshOnMap registers it for the map's next drawing. Either takes
    // it off the map it was on before when that is another map. RemoveFromMap
    // takes it off (the destructor does so too).
    void AddToMap(IGamemap* pMap);
    void RefreshOnMap(IGamemap* pMap);
    void RemoveFromMap();
    IGamemap* GetRegisteredMap() const { return m_pRegMap; }
    // Every object registered with `pMap` forgets it without calling it: for
    // the owner of a map about to be destroyed while objects that outlive it
    // (the hero, companions it holds) still name it.
    static void ForgetMap(const IGamemap* pMap);

protected:
    int m_nObjType = 0;
    DWORD m_dwColor = 0;
    int m_nTag = 0;
    unsigned char m_bBright = 0;

private:
    void TrackMap(IGamemap* pMap);
    void LinkRegistered();
    void UnlinkRegistered();

    IGamemap* m_pRegMap = nullptr;
    // The objects registered with some map, linked through them (no
    // allocation): what ForgetMap walks.
    CSceneObj* m_pPrevRegistered = nullptr;
    CSceneObj* m_pNextRegistered = nullptr;
};

// Status word 0 bits the role base reads.
constexpr DWORD ROLESTATUS_NOT_DRAWN = 0x4;
constexpr DWORD ROLESTATUS_BIT5 = 0x20;
constexpr DWORD ROLESTATUS_SPECIAL_REGION = 0x400;
constexpr DWORD ROLESTATUS_HIDDEN = 0x100000;
constexpr DWORD ROLESTATUS_FLYING = 0x88000000;
// Lucky time: it grows while the bit is set.
constexpr DWORD ROLESTATUS_LUCKY = 0x80000000;
// The player marks several role files read.
constexpr DWORD STATUS_TEAM_LEADER = 0x40;
constexpr DWORD STATUS_KO_RED = 0x80040000;
constexpr DWORD STATUS_KO_GREEN = 0x80800000;
// A map-type flag: a sea map (its own action variants, no ground shadows).
constexpr int kSeaMapFlag = 0x8000;

// The distance GetDistance gives for a role that is not there: out of every
// range.
constexpr int ROLE_DISTANCE_NONE = INT_MAX;

class CRole : public CSceneObj {
public:
    CRole();
    ~CRole() override;

    // ---- The map's operations and the role's own virtual operations. ----
    void Show() override;
    int Process() override;
    void GetWorldPos(POINT* pPos) override;
    void GetCellPos(POINT* pPos) override;
    void SetCellPos(int x, int y) override { SetPos(x, y); }

    virtual void GetWorldPosXY(int* pX, int* pY);
    virtual void GetScreenPos(int* pX, int* pY);
    virtual void GetCellPosXY(int* pX, int* pY);
    virtual void GetBaseSize(int* pA, int* pB);
    // Advances the current action by time; true when it has ended. A step
    // that has read the role's cell hands its read (SCellRead), which then
    // holds the cell the movement leaves; an unchanged cell is not stored.
    virtual BOOL UpdateMovement(SCellRead* pCell = nullptr);
    // The mouse is over the role. A nonzero filter must equal the pick state.
    // A caller that has read the role's cell in this step hands its read.
    virtual bool IsMouseFocus(int nFilter, SCellRead* pCell = nullptr);
    // The role may be drawn and picked: not carried, not seated, selectable,
    // and its cell in view (margin 2). pCell: the calling step's read of the
    // role's cell, if it has one.
    virtual bool CanBeSelected(SCellRead* pCell = nullptr);
    virtual void SetSelectable(int bSelectable) { m_bSelectable = bSelectable; }
    virtual int IsNotHero() { return 1; }
    // Starts the current action on the view.
    virtual void SelectActionVariant();
    // Ends the current action at its end position.
    virtual void Stop();
    virtual DWORD GetFrameInterval(int nAction);
    // The larger of the column and row distances between the two cells;
    // ROLE_DISTANCE_NONE for a null role.
    virtual int GetDistance(CRole* pRole);
    // True when the map does not let a role stand on the cell: a wall, a marked
    // cell, or outside the map.
    virtual bool IsCellBlocked(int x, int y);
    // Replaces the current command by a copy; 0 for null.
    virtual BOOL SetCommand(const CCommand* pCmd);
    // A command that names only its type and the cell it goes to (the
    // cell left as it is when the type needs none).
    BOOL SetCellCommand(int nType, POINT cell = POINT{0, 0});
    // Runs one step of the current command; nonzero when it finished.
    virtual BOOL ProcessCommand();
    virtual void Jump(int x, int y, int nParam, int bStop);
    virtual void SetTargetPos(const POINT* pPos);
    virtual BOOL IsMoveLocked() { return m_bSpecialMount; }
    virtual void ResetJumps();
    virtual bool IsFollowing() { return false; }
    virtual bool IsPoseHeld() { return false; }
    virtual int TestStatusBit10() = 0;
    virtual int TestStatusBit5() = 0;
    // The view's frame amount of the action times its frame interval; 0
    // without a view.
    virtual int GetActionTime(int nAction);
    // The map every map call of the role goes through: the default game map.
    virtual IGamemap* GetGameMap();

    // ---- Life. ----
    // Creates the view of the look (a view-kind-4 look of 10000 or more gets
    // view kind 10). False when the view library gives none: the role then
    // has no view, is not drawn and not focusable.
    BOOL Create(int nLook, int nViewKind);
    // As Create, also storing the id and placing the view at the world point.
    BOOL CreateAt(int nLook, int nViewKind, OBJID id, const POINT* pWorldPos);
    // Releases the view, the effect sets, the carried role and the seats.
    void ReleaseView();
    // Back to the constructed state, holding the stand command.
    void Reset();
    OBJID GetID() const { return m_Info.id; }
    IRoleView* GetView() const { return m_pView; }

    // ---- Position and direction. ----
    // Stores the cell and the matching world and screen positions; 1.
    BOOL SetPos(int nCellX, int nCellY);
    // Stores the direction modulo 8 (negative values wrap); an emote command
    // takes it too. Returns the stored direction.
    int SetDir(int nDir);
    int GetDir() const { return m_Info.nDir; }
    // The cell nSteps behind the role, against its facing.
    void GetBackPos(int* pX, int* pY, int nSteps) const;
    // The role direction from the role's cell to the cell; the current
    // direction for a null cell or role.
    int GetDirTo(const POINT* pCell);
    int GetDirToRole(CRole* pRole);
    // True while the current action is one that must not be cut short (hits,
    // falls, charges).
    bool IsActionBusy() const;
    // The cell nSteps cells behind the role.
    void GetBackCell(int* pX, int* pY, int nSteps);

    // ---- Status and identity. ----
    // Word 0 or 1; another word is refused with a log line (TestStatus: false).
    void SetStatus(DWORD dwFlags, int nWord);
    bool TestStatus(DWORD dwMask, int nWord) const {
        if (nWord != 0 && nWord != 1)
            return false;
        return (m_dwStatus[nWord] & dwMask) == dwMask;
    }
    DWORD GetStatus(int nWord) const;
    // Names of 32 bytes or more, and null, are ignored.
    void SetName(const char* pszName);
    // A talk line over the role's head, added to the bubble the hero's
    // greeting manager draws there each frame (null and empty ignored).
    void ShowTalkBubble(const char* pszText) { SayHello(pszText, 1); }
    const char* GetName() const { return m_Info.szName; }
    int GetMount() const;
    // An object (ids 700001 to 799999) the hero owns.
    bool IsHeroOwnedObject() const;
    void SetLiftTarget(int nValue) { m_Info.nLiftTarget = nValue; }
    int GetRoleKind() const { return m_nRoleKind; }
    void SetRoleKind(int nKind) { m_nRoleKind = nKind; }
    int GetViewKind() const { return m_nViewKind; }

    // ---- Look parts: each stores its value and, with a view and no
    // transform, shows it as its view part. ----
    void SetLook(int nLook);
    int SetHair(int nHair); // returns nHair / 100
    void SetHeadLook(int nValue);
    void SetArmor(int nArmor);
    void SetArmet(int nArmet) { m_Info.nArmet = nArmet; }
    // The body's display scale in percent (a map look or a boss's size).
    void SetScale(int nScale) { m_Info.nScale = nScale; }
    int GetScale() const { return m_Info.nScale; }
    void SetRWeapon(int nWeapon);
    void SetLWeapon(int nWeapon);
    void SetMount(int nMount);
    // A mount that carries the role through the air (the flight, a flying
    // Phantling mount): the role is locked against moves while it is set.
    void SetSpecialMount(int bOn) { m_bSpecialMount = bOn ? 1 : 0; }
    void SetMountOverride(int nValue);
    void SetExtraPart(int nPart);
    void SetDress(int nDress);

    // ---- Commands. ----
    // The current command's type; 7 (stand) once it has finished.
    int GetCommandType() const;
    // Back to a stand command (type 7, status 0, target cell 0); the other
    // fields keep their values.
    void ResetCommand();
    bool IsInPlaceCommand() const;
    const CCommand& GetCommand() const { return m_Info.cmdProc; }
    // An action command (type 9); nDir -1 keeps the current direction.
    BOOL PlayAction(int nAction, int nDir, int nParam, int nParam2);
    BOOL BeginLinkAction();
    BOOL HoldLinkAction();
    BOOL EndLinkAction();
    // Goes to the carrier and asks to be seated; nothing for null.
    BOOL JoinRole(CRole* pRole);

    // ---- Actions. ----
    // Sets the action with no movement; dir -1 keeps the direction.
    void SetActionNow(int nAction, int nDir);
    // Tests of the current action: jump (130-134, 295, 775), moving, special
    // (401-404, 470).
    bool IsJumping() const;
    bool IsMoveAction() const;
    bool IsSpecialActionNow() const;
    static bool IsJumpAction(int nAction);
    static bool IsMoveAction(int nAction);
    static bool IsSpecialAction(int nAction);
    // Less than 10 s since the last special action began.
    bool IsSpecialComboTime() const;
    // Role kinds 11 to 13: roles others may bump onto.
    bool IsBigRole() const;
    // Heights over the ground: along a walk, the jump arc, the part of the
    // arc below the surface, and the height the role is drawn at.
    int GetWalkHeight();
    int GetJumpHeight();
    int GetJumpSink();
    int GetAltitude(SCellRead* pCell = nullptr);

    // ---- View, transform and effects. ----
    // Id 0 ends an active transform; another id takes its transform record
    // (an id without one changes nothing).
    void SetTransform(int nId);
    int GetTransform() const { return m_Info.nTransform; }
    // Body effects (first set). AddEffect gives null unless the role data
    // knows the name as a role effect; the effect is placed by its record's
    // offsets plus GetEffectOffset.
    IMy3DEffect* AddEffect(const char* pszName);
    IMy3DEffect* AddEffectAt(const char* pszName, int x, int y, bool bUnique);
    void DelEffect(const char* pszName);
    BOOL TestEffect(const char* pszName);
    void ClearEffects();
    // The role data's effect offset for the look (and the mount's, mounted).
    void GetEffectOffset(POINT* pOffset);
    // Ground effects (second set).
    void AddGroundEffect(const char* pszName);
    void DelGroundEffect(const char* pszName);
    BOOL TestGroundEffect(const char* pszName);
    void ClearGroundEffects();
    // Named info effects (third set), drawn by ShowInfoEffects.
    void AddInfoEffect(const char* pszEffect);
    void DelInfoEffect(const char* pszEffect);
    BOOL TestInfoEffect(const char* pszEffect);
    // Screen effects (fourth set, made by the first one): the effects the
    // server names for the screen around a role, drawn with the info
    // effects. A null name logs and does nothing.
    void AddScreenEffect(const char* pszName);
    void DelScreenEffect(const char* pszName);
    BOOL TestScreenEffect(const char* pszName);

    // ---- Picture animations over the role. ----
    BOOL AddAniEffect(const char* pszName, int nLoops, int nFrameTime, int nShowParam,
                      int nLoopPause, int nOffX, int nOffY, int nAniFlag, int nDelay);
    BOOL AddAniEffectByName(const char* pszName);
    // The loop count of the first animation of that name, else 0.
    int FindAniEffect(const char* pszName) const;
    // With a name the animations of that name end at the next process; with
    // null all are deleted now.
    void DelAniEffect(const char* pszName);
    int GetAniEffectAmount() const { return static_cast<int>(m_setAniEffect.size()); }
    void ProcessAniEffects();
    // Draws the animations over the map point (x, y).
    void ShowAniEffects(int x, int y);

    // ---- Head-top displays. ----
    void AddFloatingStr(const char* pszText, DWORD dwColor, int nHeight, int nSpeed);
    void AddFloatingNum(int nNumber, int nCount, DWORD dwColor, int nDelay, int nSpread);
    // A damage number above the role; the hit kind picks its pictures.
    void ShowDamageNumber(int nValue, int nKind, DWORD dwColor, int nDelay, int nSpread);
    // Puts the text over the role's head through the hero's greeting bubbles:
    // mode 0 sets it, mode 1 adds a line. False for a null or empty text.
    BOOL SayHello(const char* pszText, int nMode);
    const CFloatingStr& GetFloatingStr() const { return m_objFloatingStr; }
    const CFloatingNum& GetFloatingNum() const { return m_objFloatingNum; }

    // ---- Carrying and seats. ----
    // Shows the role on this one's back (nothing for null). A role carries at
    // most one role and is carried by at most one; either may be deleted
    // first: the other then forgets it.
    void CarryRole(CRole* pRole);
    void DropCarriedRole();
    CRole* GetCarriedRole() const { return m_pCarryRole; }
    // Seats of a carrier (role kind 212), from its carrier record.
    void CreateLinkSlots();
    void ClearLinkSlots();
    // Seats the role at the first free seat; the seat count when all are
    // taken; 0 for null.
    int AddLinkedRole(CRole* pRole);
    int LinkRoleAt(CRole* pRole, int nSeat);
    // Takes the role off its seat: now (later seats move down), or through a
    // remove command.
    int UnlinkRole(CRole* pRole, bool bRemoveNow);
    int GetSeatAmount() const { return static_cast<int>(m_vecLinkedRole.size()); }
    CRole* GetLinkedRole(int nSeat) const;
    // The carrier this role sits on, or null.
    CRole* GetBoundRole();
    void LeaveBoundRole();
    bool IsCarried() const { return m_bCarried != 0; }
    OBJID GetBoundRoleId() const { return m_idBoundRole; }

protected:
    // What every frame reads of each role comes first, ahead of the info
    // record, so that a frame touches few cache lines of it.
    DWORD m_dwStatus[2] = {0, 0};
    int m_nViewKind = 0;
    int m_nRoleKind = 0;
    DWORD m_dwFadeBegin = 0;
    int m_bSelectable = 1;
    int m_bCarried = 0;
    OBJID m_idBoundRole = 0;
    int m_nMouseHit = 0;
    // The info set has had a part since it was made: one that never had any
    // draws nothing, and its drawing skips the role's altitude.
    unsigned char m_bInfoParts = 0;
    IRoleView* m_pView = nullptr;
    IRoleView* m_pCarryView = nullptr;
    IMy3DEffect* m_pEffect = nullptr;
    IMy3DEffect* m_pGroundEffect = nullptr;
    IMy3DEffect* m_pInfoEffect = nullptr;
    IMy3DEffect* m_pScreenEffect = nullptr;
    std::vector<IRoleView*> m_vecLinkedView;
    std::deque<std::unique_ptr<CRoleAniEffect>> m_setAniEffect;
    CFloatingStr m_objFloatingStr;
    CFloatingNum m_objFloatingNum;

public:
    SRoleInfo m_Info;

protected:
    // Command steps, one per command type; each returns nonzero when the
    // command finished in this step. The player role and the hero replace
    // some of them.
    virtual BOOL ProcessStand();
    virtual BOOL ProcessPickup();
    virtual BOOL ProcessFollow();
    virtual BOOL ProcessFlank();
    virtual BOOL ProcessApproach();
    virtual BOOL ProcessRepeat();
    virtual BOOL ProcessEmote();
    virtual BOOL ProcessAction();
    virtual BOOL ProcessMine();
    virtual BOOL ProcessSlide();
    virtual BOOL ProcessChase();
    virtual BOOL ProcessTakeOff();
    virtual BOOL ProcessLand();
    virtual BOOL ProcessWalk();
    virtual BOOL ProcessAutoWalk();
    virtual BOOL ProcessJump();
    virtual BOOL ProcessStep();
    virtual BOOL ProcessRunStep();
    virtual BOOL ProcessFly();
    virtual BOOL ProcessSpecial();
    virtual BOOL ProcessJumpTo();
    virtual BOOL ProcessBump();
    virtual BOOL ProcessCast();
    void StepCast(CCommand& cmd, int dir);
    void StepHeldCast(CCommand& cmd, int nLoopAction);
    // Registers the role for the map's next drawing when its cell is in view.
    // A stepping role lends its cell the one under the given world point (the
    // step's start or end) for the map's call only.
    void RefreshOnMapLent(IGamemap& map, POINT own, const POINT* pStepWorld);
    virtual BOOL ProcessPoseBegin();
    virtual BOOL ProcessPoseEnd();
    virtual BOOL ProcessLinkBegin();
    virtual BOOL ProcessLinkHold();
    virtual BOOL ProcessLinkEnd();
    virtual BOOL ProcessLinkRemove();
    virtual BOOL ProcessLinkJoin();

    // For a follow command: plans the path to the cell behind the followed
    // role (1 cell with nParam2 set, else 3). True when there are steps.
    BOOL PlanFollowPath();
    // One walk step, and one run step, from the cell in direction nDir; 1.
    BOOL StepTo();
    BOOL RunTo();
    // The step of the path runners after a step was popped: a walk step whose
    // action is the run variant of the phase (status 2 and 3 in turn).
    void RunPhaseStep();
    // The special action that follows the last one (401 to 404 in turn, 401
    // again after 10 s without one); stamps the special time.
    int NextSpecialAction();

    // Sets a view part unless a transform is active.
    void ShowPart(int nPart, std::int64_t nValue);
    // Cell and screen position from posWorld.
    void UpdateCellFromWorld(SCellRead* pCell = nullptr);
    // Show's drawing of the body, with the calling step's read of the cell.
    void ShowBody(SCellRead* pCell);
    // Adds a part to the info set (named effects over the role); its handle,
    // -1 without the set.
    int AddInfoPart(const char* pszName);
    // The role's cell for a step: from its read when it has one, else read
    // now.
    POINT CellFor(SCellRead* pCell) const { return pCell ? m_Info.Cell(*pCell) : CellPos(); }

    int m_bKeepAction = 0;
    DWORD m_dwSpecialTime = 0;
    int m_nLastSpecial = -1;
    int m_nLastMoveAction = -1;
    unsigned char m_bAltFoot = 0;
    int m_nRunStep = 0;
    unsigned char m_bJumpChained = 0;
    int m_nJumpAmount = 0;
    int m_nJumpLift = 0;
    CChatBubble m_objChatBubble;
    CRole* m_pCarryRole = nullptr;
    std::vector<CRole*> m_vecLinkedRole;
    unsigned char m_bSpecialMount = 0;
    int m_nHiddenRWeapon = 0;

private:
    // Helpers of the command steps.
    int PathSearchFlag();
    void PlanPathTo(POINT cell);
    bool HasPathSteps();
    bool PopPathStep(PathStep* pStep, int bPeek);
    void ClearPath();
    POINT CellPos() const { return m_Info.ReadCell().cell; }
    POINT CellCentre(POINT cell);
    void SetMoveToCell(POINT cell);
    bool IsStepRefused(POINT next);
    void SetActionNowKeepDir(int nAction);
    void RunSpecialStep();
    BOOL FlankPlanGuarded();
    // Plans the path to the cell; a fault of the path finder is logged and
    // gives false.
    bool PlanPathGuarded(POINT cell);
    // The command's target role, or null after the command was closed and
    // the role stood (no target, or the role itself).
    CRole* CommandTargetOrStand(CCommand& cmd);
    // True after the role stood at status 3 because the planned path has no
    // steps.
    bool StandWithoutPath(CCommand& cmd);
    // The start of the chasing commands: a given command moves to status 2;
    // at status 2 or 3 the path is cleared for a new plan and true is given.
    bool BeginChaseStep(CCommand& cmd);
    // Pops the next path step and runs it; false when there is none.
    bool RunNextPathStep();
    // Closes the command standing, facing its direction.
    void StandFacing(CCommand& cmd);
    // Take-off and landing: the lift action towards the command's cell, and
    // the height the role rises or sinks to.
    BOOL StartLift(int nAction, int nLiftTarget);
    // A carrier's one-off link action (begin or end), read at `nAt` of the
    // carrier record; a role that is no carrier stands.
    BOOL PlayCarrierAction(std::size_t nAt);
    void StandAfterAutoRun(bool bHeroAutoRun);

    // Plays the ground effect of the current action on the role's terrain,
    // when the role data gives one with this timing (0 start, 1 end).
    void StartGroundEffect(int nTiming);
    // The view part of Create and CreateAt.
    BOOL CreateView(int nLook, int nViewKind);
    friend void ShowInfoEffects(CRole* pRole);
    void UnlinkEverything();
    const class CRoleRecord* CarrierRecord() const;
    // The role that carries this one, and the carrier whose seat it sits on,
    // kept so that deleting either side unlinks the other.
    CRole* m_pCarrier = nullptr;
    CRole* m_pBoundHost = nullptr;
};

// Processes and draws a role's info effects at its altitude.
void ShowInfoEffects(CRole* pRole);

// The drawing scale of all roles (the game-master command "rolescale").
extern float g_fRoleScale;

// How role code asks whether the hero owns an object id (the hero installs
// its own-object list; null: it owns none).
using HeroOwnedTest = bool (*)(OBJID id);
void SetHeroOwnedTest(HeroOwnedTest pfnTest);

// Where SayHello hands a role's text: the hero's greeting manager installs
// it (role id, kind 1, text, mode); null: the text goes nowhere.
using GreetingSink = void (*)(OBJID id, int nKind, const char* pszText, int nMode);
void SetGreetingSink(GreetingSink pfnSink);
// The installed sink (null: none); the battle's fighters hand their words to it.
GreetingSink GetGreetingSink();

// What the command steps ask of the hero that the role base cannot reach:
// its auto-run and its pending move. The hero installs it; without it no
// auto-run runs and nothing is replayed.
class IHeroCommandLink {
public:
    virtual ~IHeroCommandLink() = default;
    // The hero's auto-run is running.
    virtual bool IsAutoRunRunning() = 0;
    // The auto-run's processing step; true when it wants to stop.
    virtual BOOL ProcessAutoRun() = 0;
    virtual void StopAutoRun() = 0;
    // Hands the auto-run the steps left from a blocked one on (that step
    // first); it finds its first blocked step among them.
    virtual void SetAutoRunSteps(const std::deque<PathStep>& steps) = 0;
    // The auto-run's first blocked step; false when it has none.
    virtual bool GetAutoRunBlockedStep(POINT* pCell) = 0;
    // Searches from the cell to the first blocked step (range 50, option 0,
    // the flag); on success the auto-run takes the new path and fills pPath
    // with its steps. False when the search fails.
    virtual BOOL DetourAutoRun(const POINT& from, int nFlag, IPath* pPath) = 0;
    // CHero::ReplayPendingMove: the hero left a carrier's seat.
    virtual void ReplayPendingMove() = 0;
};
void SetHeroCommandLink(IHeroCommandLink* pLink);
IHeroCommandLink* GetHeroCommandLink();

// How role code finds a role of the player set by id (the player set
// installs it; null: no role is found).
using RoleFinder = CRole* (*)(OBJID id);
void SetRoleFinder(RoleFinder pfnFind);
CRole* FindRoleById(OBJID id);

// The shadow mode of all roles: 1 or 2, default 2. Other values are refused
// with a log line.
void SetShadowMode(int nMode);
int GetShadowMode();

// The player set's choice between the role it holds as the mouse focus and a
// further role under the mouse met after it (candidates are met from the last
// role to the first): the candidate wins when its cell's x + y is at least the
// focus's (nearer the viewer; on a tie the one met later), and a non-player
// candidate always wins over a player focus. Either may be null.
CRole* ChooseFocusRole(CRole* pFocus, CRole* pCandidate);
