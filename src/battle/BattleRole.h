#pragma once
// A role standing on the battle field: the base of every fighter and, as a
// plain instance, the blinking copy a fighter shows of itself. It holds the
// role's place and direction, its look parts and the role view that draws
// them, its queue of battle commands with the current command and motion, two
// sets of named 3D effects and the state flags the battle reads. The battle
// field calls it as a map object; the battle steps and shows it once per
// battle step.
//
// User-interface thread only.
#include "battle/BattleCommand.h"
#include "battle/BattleTypes.h"
#include "battle/HitFlight.h"
#include "foundation/VornString.h"
#include "gamemap/IGamemap.h"
#include "role/FloatingStr.h"
#include "role/ImgNumCounter.h"

#include <cstdint>
#include <vector>

class CRoleRecord;
class IRoleView;
class IMy3DEffect;
class ISimple3DObj;
class ITessary;

// One 3D effect set of a role: body effects, or ground effects.
class CBattleEffectSlot {
public:
    CBattleEffectSlot();
    virtual ~CBattleEffectSlot();
    CBattleEffectSlot(const CBattleEffectSlot&) = delete;
    CBattleEffectSlot& operator=(const CBattleEffectSlot&) = delete;

    // Starts a named effect (looping when bLoop); its index, -1 for an empty
    // or null name or without an effect set.
    int Add(const char* pszName, bool bLoop);
    void Del(const char* pszName);
    void DelAll();
    bool Test(const char* pszName);
    void SetOffset(int dx, int dy, int dz, int nIndex);
    void SetDepth(float fDepth) { m_fDepth = fDepth; }
    float GetDepth() const { return m_fDepth; }
    // Steps the set and shows it at (x, y).
    void Place(int x, int y);
    IMy3DEffect* GetEffect() const { return m_pEffect; }

private:
    IMy3DEffect* m_pEffect = nullptr;
    float m_fDepth = 0.0f;
    [[maybe_unused]] float m_fSpare = 0.0f;
};

class CBattleRole : public IMapObj {
public:
    // Object types of the scene head.
    static constexpr int OBJTYPE_BATTLE_ROLE = 5;
    static constexpr int OBJTYPE_FIGHTER = 7;

    explicit CBattleRole(int nViewKind);
    ~CBattleRole() override;
    CBattleRole(const CBattleRole&) = delete;
    CBattleRole& operator=(const CBattleRole&) = delete;

    // ---- The scene head the battle field calls. ----
    int Release() override;
    void Show() override;
    int Process() override;
    int QueryMapFlag() override { return 0; }
    int GetObjType() override { return m_nObjType; }
    void GetWorldPos(POINT* pPos) override;
    void GetCellPos(POINT* pPos) override { GetWorldPos(pPos); }
    void SetCellPos(int, int) override {}
    void GetFootprint(POINT* pSize) override;
    void OnMapNotify(int, int) override {}
    void SetColor(DWORD dwColor) override;
    void SetTag(int nTag) override { m_nTag = nTag; }
    int IsSpecialMount() override { return 0; }
    DWORD GetColor() override { return m_dwColor; }

    // ---- Identity. ----
    virtual void SetID(OBJID id) { m_idFighter = id; }
    OBJID GetID() const { return m_idFighter; }
    virtual void SetType(int nType) { m_nFighterType = nType; }
    int GetType() const { return m_nFighterType; }
    virtual OBJID GetMonsterType() const { return m_idMonsterType; }
    virtual void SetMonsterType(OBJID id) { m_idMonsterType = id; }
    virtual bool IsMonster501224() const;
    virtual bool IsMonster501225() const;
    virtual bool IsSpecialMonster() const { return IsMonster501224() || IsMonster501225(); }
    virtual void SetDead(int bDead) { m_bDead = bDead; }
    virtual bool IsDead() const { return m_bDead != 0; }
    virtual int GetViewKind() const { return m_nViewKind; }

    // ---- Life. ----
    virtual int GetLife() const { return m_nLife; }
    virtual void SetLife(int nLife);
    virtual void SetMaxLife(int nMaxLife);

    // ---- Place and direction. ----
    virtual BattlePoint GetPos() const { return m_posWorld; }
    virtual const BattlePoint* GetPosPtr() const { return &m_posWorld; }
    virtual void SetPos(const BattlePoint& pos);
    virtual void GetCell(int* pX, int* pY) const;
    virtual void SetCell(const POINT& cell);
    virtual void SetDir(int nDir);
    virtual int GetDirTo(const BattlePoint& pos) const;
    virtual int GetDir() const { return m_nDir; }
    virtual void SetDirAngle(float fAngle);
    virtual float GetDirAngle() const { return m_fDirAngle; }

    // ---- Names. ----
    virtual const char* GetName() const { return m_strName; }
    virtual void SetName(const char* pszName);
    virtual const char* GetName2() const { return m_strName2; }
    virtual void SetName2(const char* pszName);

    // ---- Look parts. ----
    virtual void SetLook(int nLook);
    virtual int GetLook() const { return m_usLook; }
    virtual void SetHair(int nHair);
    virtual int GetHair() const { return m_usHair; }
    virtual void SetHeadLook(int nLook);
    virtual int GetHeadLook() const { return m_usHeadLook; }
    virtual void SetArmor(int nArmor);
    virtual int GetArmor() const { return m_nArmor; }
    virtual void SetArmet(int nArmet) { m_nArmet = nArmet; }
    virtual int GetArmet() const { return m_nArmet; }
    virtual void SetRWeapon(int nWeapon);
    virtual int GetRWeapon() const { return m_nRWeapon; }
    virtual void SetMount(int nMount);
    virtual int GetMount() const { return m_nMount; }
    virtual void SetViewPart9(int nPart);
    virtual int GetViewPart9() const { return m_nViewPart9; }
    virtual void SetDress(int nDress);
    virtual int GetDress() const { return m_nDress; }

    // ---- Activity, commands and motion. ----
    virtual void SetActive(int bActive);
    virtual bool IsActive() const { return m_bActive != 0; }
    virtual void SetTint(DWORD dwTint) { m_dwTint = dwTint; }
    DWORD GetTint() const { return m_dwTint; }
    // Appends a copy; false when the role refuses it (dead, petrified, a
    // second hurt of type 19).
    virtual bool AddCommand(const SBattleCommand& cmd);
    virtual void ClearCommands() { m_setCommand.clear(); }
    virtual void AddActionCmd(int nAction, int nDir, int nParam2, int x, int y);
    virtual void SetMotionKind(int nKind);
    int GetMotionKind() const { return m_nMotionKind; }
    virtual void LockMotionKind(int bLock);
    virtual void PrepareEscapeEffect() {}
    virtual void SetState(std::int64_t i64State);
    virtual std::int64_t GetState() const { return m_i64State; }
    virtual bool TestState(std::uint32_t low, std::uint32_t high) const;
    virtual int GetScale() const { return m_nScale; }
    virtual void SetScalePercent(int nPercent);
    virtual int GetMotion() const { return m_nMotion; }
    // The attack motion the next blow plays (DoAction notes it as played).
    virtual int GetNextAttackMotion() const;
    virtual DWORD GetMotionStart() const { return m_dwMotionStart; }
    virtual int GetAltStandMotion() const;
    virtual int GetStandMotion() const;
    virtual void SetTransform(int nLook);
    virtual int GetTransform() const { return m_nTransformLook; }
    static bool IsAttackMotion(int nMotion);
    virtual bool IsMoveMotion() const;
    // The motions the role is drawn along its way in (and played faster):
    // the walks and runs, fewer than the command queue's moving motions (a
    // hurt role keeps its facing).
    static bool IsTravelMotion(int nMotion);
    virtual bool IsAttacking() const { return IsAttackMotion(m_nMotion); }
    static bool IsDefenceMotion(int nMotion) { return nMotion == 310 || nMotion == 780; }
    virtual bool IsShown() const { return m_bShown != 0; }
    virtual bool IsBusy() const;
    virtual bool IsCasting() const { return m_i64State == 10; }
    virtual bool IsState4Or11() const { return m_i64State == 4 || m_i64State == 11; }
    virtual bool CheckDragDistance() const { return true; }
    virtual int GetCommandState() const { return m_cmdCurrent.nState; }
    virtual int GetFrameInterval(int nMotion) const;
    // How long the motion plays in ms: its frame count times its frame
    // time; 0 without a view.
    virtual int GetEffectPower(int nMotion) const;
    virtual int GetCommandType() const { return m_cmdCurrent.nType; }
    virtual int GetNearestDirToTarget() const;
    virtual bool IsIdle(int bStrict) const;
    // A number jumps over the role: nCount hits, drawn after nDelay ms,
    // spread by up to nSpread pixels, in the picture family of the style.
    virtual void ShowNumber(int nValue, int nCount, DWORD dwColor, int nDelay, int nSpread,
                            int nStyle);
    // The jumping numbers drawn at the role's screen point, 100 pixels up;
    // the interface pass calls it once a frame.
    virtual void UpdateJumpNumberAnchor();
    // The battle field's running shake at the role's position, added to
    // where the role and its overlays are drawn.
    int GetMapOffsetX() const;
    int GetMapOffsetY() const;
    // The look record of a monster drawn as a flat picture (kind "2D"), null
    // for any other.
    const CRoleRecord* GetFlatLook() const;
    virtual void ShowTalk(const char* pszText);
    virtual int GetShowHeight() const;
    virtual int GetGroundHeight() const;
    virtual bool IsMouseOver() const;
    virtual void SetSpeed(int nSpeed) { m_nMoveSpeed = nSpeed; }
    virtual void ResetSpeed() { m_nMoveSpeed = 128; }
    int GetSpeed() const { return m_nMoveSpeed; }
    virtual IRoleView* GetView() const { return m_pView; }
    virtual void UpdateGroundShadow();

    // ---- Effects. ----
    virtual void AddViewEffect(const char* pszName, int nLayer);
    virtual void DelViewEffect(const char* pszName, int nLayer);
    virtual void AddEffect(const char* pszName, bool bRemember, bool bRestart, int dx = 0,
                           int dy = 0, float fSpeed = 0.0f);
    virtual void DelEffect(const char* pszName) { m_effect1.Del(pszName); }
    virtual void ClearEffects();
    virtual bool TestEffect(const char* pszName) { return m_effect1.Test(pszName); }
    virtual void AddEffect2(const char* pszName, bool bRemember);
    virtual void DelEffect2(const char* pszName) { m_effect2.Del(pszName); }
    virtual void ClearEffects2() { m_effect2.DelAll(); }
    virtual bool TestEffect2(const char* pszName) { return m_effect2.Test(pszName); }
    virtual bool IsEffectPlaying();

    // ---- Command life. ----
    virtual void FinishCommand();
    virtual void Stand();
    virtual void SetAltStand(int bAltStand);
    virtual void SetAltForm(int bAltForm);
    virtual bool GetAltForm() const { return m_bAltForm != 0; }
    virtual bool IsPlayerAltForm() const;
    virtual void SetFlag573(int bFlag);
    virtual bool GetFlag573() const { return m_bFlag573 != 0; }
    virtual void SetTranslucent(int bFlag);
    virtual bool GetTranslucent() const { return m_bTranslucent != 0; }
    virtual void SetNameHighlight(int bFlag) {
        m_bNameHighlight = static_cast<std::uint8_t>(bFlag);
    }
    virtual bool HasAltMotions() const { return false; }
    virtual void ChooseStandMotion();
    virtual int EndCommand();
    virtual int ResetMotion();
    virtual void SetStandMotionNow();
    // The stand motion of the role's form, held where it is (the command's
    // state is left as it is).
    void StandStill();

    // ---- Command handlers: each one starts or steps its command. ----
    // Types 9 to 11: the battle's camera hold on, off, and its point.
    virtual int DoCameraHoldOn();
    virtual int DoCameraHoldOff();
    virtual int DoCameraHoldPoint();
    // Moves on foot and by motion: each starts on its first call (state 0)
    // and steps one motion cycle per call; 1 when the command is done.
    virtual int DoWalk();                  // 2
    virtual int DoRunTo();                 // 12
    virtual int DoRunBack();               // 13
    virtual int DoSlide();                 // 14
    virtual int DoAction();                // 15
    virtual int DoHitBack();               // 18
    virtual int DoEscapeFailed();          // 21
    virtual int DoJumpTo();                // 23
    virtual int DoLunge();                 // 24
    virtual int DoDefend();                // 25
    virtual int DoRecoil();                // 26
    virtual int DoKnockFly();              // 28
    virtual int DoMakeStand();             // 32
    virtual int DoReturnHome();            // 33
    virtual int DoWaitBattle();            // 34
    virtual int DoMotion750();             // 36
    virtual int DoMotion752();             // 37
    virtual int DoMoveWithMotion();        // 39
    virtual int DoMoveWithMotionAtSpeed(); // 40
    virtual int DoLiftLow();               // 42
    virtual int DoLiftHigh();              // 43
    virtual int DoFollowArrow();           // 45
    virtual int DoMoveAtSpeed();           // 46
    virtual int DoWalkMotion130();         // 47
    virtual int DoWalkToCarrier();         // 48
    virtual int DoHitFlight();             // 49
    // Type 22: shown and hidden by turns for 1500 ms, then hidden.
    virtual int DoBlink();
    // Type 29: the size moves to nParam2 / 100 of the original.
    virtual int DoScaleTo();
    // Type 17: falls, lies, tells the windows, then fades unless it stays.
    virtual int DoDie();
    // Types 19 and 20: the hurt motion in place, done at once.
    virtual int DoHurt();
    // Types 4 to 8, 27, 35 and 38: one change each, done at once.
    virtual int DoLockMotion();
    virtual int DoUnlockMotion();
    virtual int DoShakeOn();
    virtual int DoShakeOff();
    virtual int DoFocusOff();
    virtual int DoResetMotionKind();
    virtual int DoTurnToAngle();
    virtual int DoWeaponEffect();
    // Stands and leaves the current command done as a plain stand.
    int StandDone();
    float GetSizeScale() const { return m_fSizeScale; }

    // ---- Stepping. ----
    virtual bool AdvanceFrame();
    virtual void StartMotion();
    virtual void Reset();
    virtual void ResetCommand();
    virtual int ProcessCommand();
    virtual bool IsPetrified() const { return m_bPetrified != 0; }
    virtual void SetPetrified(int bFlag) { m_bPetrified = bFlag; }
    virtual void SetLifeBar(int bFlag) { m_bLifeBar = static_cast<std::uint8_t>(bFlag); }
    bool GetLifeBar() const { return m_bLifeBar != 0; }
    virtual bool GetShadow() const { return m_bShadow != 0; }
    virtual void SetShadow(int bFlag) { m_bShadow = bFlag; }
    virtual void SetAltStandAllowed(int bFlag) {
        m_bAltStandAllowed = static_cast<std::uint8_t>(bFlag);
    }
    virtual bool GetAltStandAllowed() const { return m_bAltStandAllowed != 0; }
    virtual int GetUserValue() const { return m_nUserValue; }
    virtual void SetUserValue(int n) { m_nUserValue = n; }
    virtual int GetSink() const { return m_nSink; }
    virtual void SetSinkOffset(int n) { m_nSink = n; }
    virtual int GetViewPart12() const { return m_nViewPart12; }
    virtual void SetViewPart12(int n) { m_nViewPart12 = n; }
    virtual bool HasStatus(std::uint32_t) const { return false; }
    virtual void StartFadeIn(int nMs);
    virtual void StartFadeOut(int nMs);
    virtual void GetColorARGB(int* pA, int* pR, int* pG, int* pB) const;
    virtual void GetFadeAlpha(float* pAlpha);
    virtual void GetRetreatPos(const BattlePoint& from, BattlePoint* pTo, int nSteps) const;
    // Starts the death fade: the role fades out over 2 seconds.
    void StartDeathFade();
    bool IsFadingOut() const { return m_dwDeathFade != 0; }
    CFloatingStr& FloatingStrings() { return m_objFloatingStr; }

    // Puts a command in place as the current one, as a handler does when it
    // starts it.
    void SetCurrentCommand(const SBattleCommand& cmd);

    // Read-outs for the battle and the tests.
    const SBattleCommand& GetCurrentCommand() const { return m_cmdCurrent; }
    std::size_t GetQueuedCommands() const { return m_setCommand.size(); }
    const std::vector<SBattleCommand>& GetCommandQueue() const { return m_setCommand; }
    int GetFrame() const { return m_nFrame; }
    int GetFrameAmount() const { return m_nFrameAmount; }
    int GetSpin() const { return m_nSpin; }
    CBattleEffectSlot& Effects1() { return m_effect1; }
    CBattleEffectSlot& Effects2() { return m_effect2; }
    // The effects on the body itself ("Defence", the view-effect commands).
    CBattleEffectSlot& ViewEffects() { return m_effectView; }
    const CFloatingNum& JumpNumbers() const { return m_objJumpNumber; }
    float GetCurveScale() const { return m_fCurveScale; }
    // The knock-away flight: 0 before it starts, 1-4 the diagonal it flies
    // along, 5 when it has left the field.
    int GetCollideStage() const { return m_nCollideStage; }
    int GetBounceCount() const { return m_nBounceCount; }
    void ClearCollideStage() { m_nCollideStage = 0; }
    const CHitFlight& GetHitFlight() const { return m_objHitFlight; }

protected:
    friend class CHitFlight;

    // Clears a drag the role may not make (fighters know their camp).
    virtual void ClampDrag(int* pDx, int* pDy) const {
        (void)pDx;
        (void)pDy;
    }
    // Follows the battle's drag while this role is the one dragged.
    void FollowDrag(const POINT& origin);
    // Where body effects sit on this role (fighters know their body).
    virtual POINT BodyOffset() const { return POINT{0, 0}; }
    // The side of the field (1 or 2) the role is drawn on; fighters know it.
    virtual int GetScreenSide() const { return 1; }
    // Motion-clock time or the system time, by the motion.
    DWORD MotionNow(int nMotion) const;
    // The speed curve of the view, null without one.
    const class CRoleRecord* SpeedCurve() const;
    ITessary* Map() const;
    // Clears the fighter's statuses when it becomes busy; nothing here.
    virtual void OnBusy() {}
    // The command's steps for a speed: the speed split between x and y by
    // the distance to the target; false when the role stands on it.
    bool SetStepsFromSpeed(int nSpeed);
    // The next motion cycle goes one step towards the command's target: the
    // step counted from the position, or (bSmooth, x and y only) in whole
    // steps from the command's start point.
    void StepLinear(bool bSmooth = false);
    // The role stands on the command's target (bWithZ: the height too).
    bool AtCommandTarget(bool bWithZ = false) const;
    // Something other than the command's own steps keeps the role from its
    // steps (a type-32 fighter stays on its cell; another put it elsewhere
    // since its last step ended): the command cannot carry it further.
    bool HeldOffItsSteps() const;
    // A new command's steps at nSpeed, or the next step of a running one:
    // false, with no step taken, when the role stands on the target, cannot
    // step to it or is held off its steps (each command ends its own way).
    bool StepToCommandTarget(int nSpeed);
    // A new command's steps at nSpeed (it runs even with no step to take);
    // true when the role stands on the target or was held off its steps
    // before this call: the command stops.
    bool StartSpeedStepsOrStop(int nSpeed);
    // The walking pair: flips the command between states 2 and 3 and sets
    // the next walking motion.
    void NextWalkMotion();
    // Done as a plain stand, inactive when nParam1 is 1.
    int FinishInPlace();
    // Within a motion: the spin of a failed escape's last half second, the
    // low and high lifts, and the following of a flying arrow.
    void SpinStep(DWORD dwNow);
    void LiftLow(DWORD dwNow);
    void LiftHigh(DWORD dwNow);
    void FollowArrow();
    // The knock-away of command 28: from the middle of its motion the role
    // flies off diagonally and bounces between the window's edges until it
    // leaves the field.
    void RunCollision(DWORD dwNow);
    // Walks and runs leave the ground's step effect behind them, at most one
    // per 91 ms; sinking into the ground and rising out of it mark it once.
    void PlayStepEffect(DWORD dwNow);

    int m_nObjType = OBJTYPE_BATTLE_ROLE;
    DWORD m_dwColor = 0xFFFFFFFF;
    int m_nTag = 0;

    std::vector<CVornString> m_setRememberedEffect;
    std::vector<SBattleCommand> m_setCommand;

    OBJID m_idFighter = 0;
    int m_nFighterType = 0;
    OBJID m_idMonsterType = 0;
    BattlePoint m_posWorld;
    POINT m_posScreen{0, 0};
    int m_nDir = 0;
    float m_fDirAngle = 0.0f;
    std::uint8_t m_bFreeAngle = 0;
    std::uint16_t m_usLook = 0;
    std::uint16_t m_usHair = 0;
    std::uint16_t m_usHeadLook = 0;
    int m_nArmor = 0;
    int m_nRWeapon = 0;
    int m_nMount = 0;
    int m_nArmet = 0;
    int m_nViewPart9 = 0;
    int m_nDress = 0;
    int m_nScale = 100;
    int m_nTransformLook = 0;
    BattlePoint m_posStart;
    BattlePoint m_posTarget;
    int m_nMotion = 0;
    int m_nFrame = 0;
    int m_nFrameAmount = 0;
    DWORD m_dwMotionStart = 0;
    int m_nFrameInterval = 0;
    std::int64_t m_i64State = 0;
    DWORD m_dwDeathFade = 0;
    DWORD m_dwTint = 0xFFFFFFFF;
    DWORD m_dwColorOverride = 0;
    int m_nMotionKind = 0;
    int m_bDead = 0;
    SBattleCommand m_cmdCurrent;
    DWORD m_dwCommandStart = 0;

    CVornString m_strName;
    CVornString m_strName2;
    IRoleView* m_pView = nullptr;
    ISimple3DObj* m_pCellMarker = nullptr;
    CBattleEffectSlot m_effect1;
    CBattleEffectSlot m_effect2;
    CBattleEffectSlot m_effectView;

    DWORD m_dwLastAttack = 0;
    int m_nLastAttackMotion = -1;
    int m_bShown = 1;
    int m_nLastMoveMotion = -1;

    int m_bActive = 1;
    int m_nLife = 0;
    int m_nViewPart12 = 0;
    int m_nSpin = 0;
    DWORD m_dwBounceStep = 0;
    int m_nCollideStage = 0;
    int m_nBounceCount = 0;
    CVornString m_strEscapeEffect;

    std::uint8_t m_bMotionKindLocked = 0;
    int m_nMoveSpeed = 128;
    int m_nViewKind = 0;
    float m_fCurveScale = 1.0f;
    float m_fSizeScale = 1.0f;
    int m_bAltStand = 0;
    std::uint8_t m_bAltForm = 0;
    std::uint8_t m_bFlag573 = 0;
    std::uint8_t m_bTranslucent = 0;
    int m_nSink = 0;
    std::uint8_t m_bGroundLight = 0;
    int m_bPetrified = 0;
    std::uint8_t m_bLifeBar = 1;
    int m_bShadow = 1;
    int m_nUserValue = 0;
    std::uint8_t m_bNameHighlight = 0;
    std::uint8_t m_bAltStandAllowed = 1;
    DWORD m_dwLastStepEffect = 0;
    DWORD m_dwFadeInStart = 0;
    int m_nFadeInTime = 0;
    DWORD m_dwFadeOutStart = 0;
    int m_nFadeOutTime = 0;
    std::uint8_t m_bDragged = 0;
    BattlePoint m_posDragAnchor;
    CFloatingStr m_objFloatingStr;
    CFloatingNum m_objJumpNumber;
    CHitFlight m_objHitFlight;
};
