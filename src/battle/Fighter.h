#pragma once
// One participant of a battle: a player, a player's Phantling, a wild
// Phantling, a carrier, a monster or a conjured creature. It adds to the battle
// role its camp and place on the field, its life and maximum life with the
// notices the battle windows follow, its statuses with their effects and
// icons, the hit records the action parsing uses and a blinking copy of
// itself. IFighterInfo is the small interface through which the battle, the
// action parsing and the battle windows read and command a fighter.
//
// Every fighter comes from the class heap "CFighter".
//
// User-interface thread only.
#include "battle/BattleRole.h"
#include "foundation/MyHeap.h"

#include <cstdint>
#include <deque>
#include <list>
#include <vector>

class CFighter;

// Status keys (status id / 100) that several battle steps test on a fighter.
constexpr std::uint32_t STATUS_PETRIFIED = 300027;
constexpr std::uint32_t STATUS_SPECIAL_A = 501224;

class IFighterInfo {
public:
    virtual OBJID GetID() = 0;
    virtual int GetType() = 0;
    virtual int GetMonsterLook() = 0;
    virtual int GetLife() = 0;
    virtual int GetCamp() = 0;
    virtual int GetValueA() = 0;
    virtual int GetValueB() = 0;
    virtual int GetValueC() = 0;
    virtual const char* GetName() = 0;
    virtual const POINT* GetHomeCell() = 0;
    virtual const BattlePoint* GetPos() = 0;
    virtual void SetSubName(const char* pszName) = 0;
    virtual OBJID GetOwnerId() = 0;
    virtual BOOL IsOpposingWild() = 0;
    virtual BOOL IsOwnCommandable() = 0;
    virtual void SetCommandReady(int nReady) = 0;
    virtual BOOL IsBusy() = 0;
    virtual int GetCommandReady() = 0;
    virtual BOOL CanCommand() = 0;
    virtual BOOL IsActive() = 0;
    virtual BOOL IsCamp(int nCamp) = 0;
    virtual BOOL IsNotCamp(int nCamp) = 0;
    virtual BOOL CheckDragDistance() = 0;
    virtual int GetCampOfPlace() = 0;
    virtual void AddEffect(const char* pszName, BOOL bRemember, BOOL bRestart) = 0;
    virtual void DelEffect(const char* pszName) = 0;
    virtual BOOL TestEffect(const char* pszName) = 0;
    virtual OBJID GetMonsterId() = 0;
    virtual int GetStateByte() = 0;
    virtual BOOL HasGrade() = 0;
    virtual BOOL IsNormalMonster() = 0;
    virtual BOOL IsFlaggedReserve() = 0;
    virtual const FighterAttr* GetBattleTag() = 0;
    virtual BOOL IsCapturable() = 0;
    virtual void GetStatusLists(std::vector<std::uint32_t>* pA, std::vector<std::uint32_t>* pB) = 0;
    virtual int FindStatus(std::uint32_t idStatus) = 0;
    virtual void GetShowInfo(POINT* pScreen, int* pDir, int* pSink, int* pZero) = 0;
    virtual int CheckStatusData() = 0;
    virtual int GetShowHeight() = 0;

    // The fighter behind the interface.
    virtual CFighter* GetFighter() = 0;

protected:
    virtual ~IFighterInfo() = default;
};

// One status of a fighter: its effect name, id and rounds.
struct FighterStatus {
    CVornString strName;
    std::uint32_t id = 0;
    int nRounds = 0;
};

// A status icon appearing or disappearing over the fighter.
struct BuffIcon {
    std::uint32_t id = 0;
    DWORD dwStart = 0;
    std::uint8_t bAppear = 0;
    std::uint8_t bPlayed = 0;
};

// A hit record of the action parsing: a kind and two values.
struct HitRecord {
    int nKind = 0;
    std::intptr_t from = 0;
    std::intptr_t to = 0;
};

class CFighter : public CBattleRole {
    MYHEAP_DECLARATION()

public:
    explicit CFighter(int nViewKind);
    ~CFighter() override;

    IFighterInfo* GetInfo() { return &m_info; }

    // ---- Replaced operations of the battle role. ----
    void Show() override;
    int Process() override;
    void SetLife(int nLife) override;
    void SetMaxLife(int nMaxLife) override;
    void PrepareEscapeEffect() override;
    bool HasAltMotions() const override { return m_bAltMotions != 0; }
    void ChooseStandMotion() override;
    bool HasStatus(std::uint32_t id) const override;

    // ---- The fighter's own operations. ----
    virtual void SetOwnerId(OBJID id) { m_idOwner = id; }
    OBJID GetOwnerId() const { return m_idOwner; }
    virtual void SetValueA(int n) { m_nValueA = n; }
    int GetValueA() const { return m_nValueA; }
    virtual void SetValueB(int n) { m_nValueB = n; }
    int GetValueB() const { return m_nValueB; }
    virtual void SetLookEx(int n) { m_nLookEx = n; }
    virtual int GetLookEx() const { return m_nLookEx; }
    virtual void SetValueC(int n) { m_nValueC = n; }
    int GetValueC() const { return m_nValueC; }
    virtual void SetExtraId(OBJID id) { m_idExtra = id; }
    virtual OBJID GetExtraId() const { return m_idExtra; }
    virtual OBJID GetMonsterId() const { return m_idMonster; }
    virtual void SetMonsterId(OBJID id) { m_idMonster = id; }
    virtual void SetMonsterId2(OBJID id) { m_idMonster = id; }
    virtual void AddLife(int& nDelta, bool bShow, int nStyle);
    virtual int GetMaxLife() const { return m_nMaxLife; }
    virtual void ShowLifeChange(int& nDelta, bool bShow);
    virtual void NotifyValue6(int nValue);
    virtual void ShowManaChange(int& nDelta);
    virtual void AddMaxLife(int& nDelta);
    virtual void SetCamp(int nCamp) { m_nCamp = nCamp; }
    int GetCamp() const { return m_nCamp; }
    virtual int GetSide() const;
    virtual bool GetFlagA() const { return m_bFlagA != 0; }
    virtual void SetFlagA(int b) { m_bFlagA = static_cast<std::uint8_t>(b); }
    virtual bool GetFlagB() const { return m_bFlagB != 0; }
    virtual void SetFlagB(int b) { m_bFlagB = static_cast<std::uint8_t>(b); }
    virtual bool GetLeaveMark() const { return m_bLeaveMark != 0; }
    virtual void SetLeaveMark(int b) { m_bLeaveMark = static_cast<std::uint8_t>(b); }
    virtual bool GetFlagC() const { return m_bFlagC != 0; }
    virtual void SetFlagC(int b) { m_bFlagC = static_cast<std::uint8_t>(b); }
    virtual bool GetFlagD() const { return m_bFlagD != 0; }
    virtual void SetFlagD(int b) { m_bFlagD = static_cast<std::uint8_t>(b); }
    virtual void SetCaptureValue(int) {}
    virtual void SetValueD(int n) { m_nValueD = n; }
    virtual int GetValueD() const { return m_nValueD; }
    virtual const char* GetSubName() const { return m_strSubName; }
    void SetSubName(const char* pszName);
    virtual void SetEscapeEffect();
    const char* GetEscapeEffect() const { return m_strEscapeEffect; }
    virtual void SetStateByte(int n) { m_ucStateByte = static_cast<std::uint8_t>(n); }
    int GetStateByte() const { return m_ucStateByte; }
    // ---- What the fighter shows over its body (FighterOverlays.cpp). ----
    // The name lines, the life bar and the status icons, from the battle's
    // view origin; none while the focus dimming hides the fighter.
    void ShowOverlays(const POINT& origin);
    bool CanShowName() const;
    void ShowName(const POINT& origin);
    virtual bool CanShowLifeBar() const;
    virtual void ShowLifeBar(const POINT& origin);
    bool CanShowStatusIcons() const;
    // Icons 1000 ms old go without being drawn.
    void ShowStatusIcons(const POINT& origin);
    // The colour of a wild Phantling's name by its level above the saved
    // setting.
    static DWORD LevelColour(int nDiff);
    // Reads the overlays' picture files once, so that the battle's first
    // frame and a fighter's first status icon find them loaded rather than
    // searching the disk mid-frame.
    static void LoadOverlayPictures();
    // The tint the mouse gives the body, 0 for none.
    DWORD GetColorOverride() const { return m_dwColorOverride; }
    virtual void SetHighlight(int b) { m_bHighlight = static_cast<std::uint8_t>(b); }
    virtual bool GetHighlight() const { return m_bHighlight != 0; }
    virtual void CreateCloneRole(const BattlePoint& pos, int nDir);
    virtual void DeleteCloneRole();
    virtual void StartCloneBlink();
    CBattleRole* GetClone() const { return m_pClone; }
    virtual void AddHitRecord(int nKind, std::intptr_t from, std::intptr_t to);
    virtual bool TakeHitRecord(int nKind, HitRecord* pOut);
    virtual bool PeekHitRecord(int nKind, HitRecord* pOut) const;
    virtual void ClearHitRecords() { m_queHitRecord.clear(); }
    std::size_t GetHitRecordCount() const { return m_queHitRecord.size(); }
    virtual void ResetFighter();
    virtual void RefreshPlacement();
    virtual bool IsInLineUp() const;
    virtual bool CanTakePart() const;
    virtual bool IsLook885() const { return m_nTransformLook == 885; }
    virtual void SetPosIndex(int nIndex, int bPlace);
    virtual int GetPosIndex() const { return m_nPosIndex; }
    virtual int GetPlace() const { return m_nPosIndex % 100; }
    virtual BattlePoint GetPlacePoint(int nKey, int nDir, bool bForce) const;
    virtual int GetStartDir(int nDefault) const;
    // The direction an attack on this fighter faces: the value itself for a
    // monster of type 32, else the direction of the fighter's place in its
    // camp's formation (the value when it has none).
    virtual int GetFollowId(int nValue) const;
    virtual const POINT* GetHomePos() const { return &m_posHome; }
    virtual void SetHomePos(const POINT& pos);
    virtual void SetCampAndPlace(int nCamp, int nIndex);
    virtual void UpdateHomePos(int bPlace);
    virtual int GetHomeDir() const { return m_nHomeDir; }
    virtual void SetHomeDir(int nDir) { m_nHomeDir = nDir; }
    virtual bool IsSpecialPosIndex() const;
    virtual bool IsShiftedPosIndex() const { return m_nPosIndex >= 1001 && m_nPosIndex <= 1199; }
    virtual bool IsViewPosIndex() const { return m_nPosIndex >= 10001 && m_nPosIndex <= 11000; }
    virtual bool IsNoPosIndex() const { return m_nPosIndex == -1; }
    virtual void AddStatus(std::uint32_t id, int nRounds, int nThird);
    virtual void DelStatus(std::uint32_t id, int bQuiet);
    virtual void ClearStatuses();
    virtual int GetStatusCount() const { return static_cast<int>(m_setStatus.size()); }
    virtual std::uint32_t GetStatusId(int nIndex) const;
    virtual void UpdateStatus();
    virtual bool HasBuffIcon(std::uint32_t id, int bAppear) const;
    virtual void DelBuffIcon(std::uint32_t id, int bAppear);
    virtual void SetDetailValue(int nIndex, int nValue);
    virtual int GetDetailValue(int nIndex) const;
    virtual int GetPendingSkillValue() const { return m_nPendingSkillValue; }
    virtual void SetPendingSkillValue(int n) { m_nPendingSkillValue = n; }
    virtual void ClearPendingSkillValue() { m_nPendingSkillValue = 0; }
    virtual void SetAltMotions() { m_bAltMotions = 1; }
    virtual void ClearAltMotions() { m_bAltMotions = 0; }
    virtual int OnStatusEnd(std::uint32_t nKey);
    virtual void GetBodyOffset(POINT* pOut) const;
    virtual void Talk(const char* pszText);
    virtual void SetCarried(const CFighter*) {}
    virtual int GetSpareValue() const { return m_nSpare; }
    int FindStatus(std::uint32_t id) const;
    void GetStatusLists(std::vector<std::uint32_t>* pA, std::vector<std::uint32_t>* pB) const;
    int CheckStatusData() const;
    const std::vector<BuffIcon>& GetBuffIcons() const { return m_setBuffIcon; }
    int GetCommandReady() const { return m_bCommandReady; }
    void SetCommandReady(int n);
    bool IsNormalMonster() const;
    int GetCampOfPlace() const { return m_nPosIndex / 100; }
    const POINT* GetHomeCell() const { return &m_cellHome; }
    const POINT* GetEnterPos() const { return &m_posEnter; }

    // ---- Answers of IFighterInfo that the fighter kinds replace. ----
    virtual bool InfoCanCommand() const;
    virtual bool InfoHasGrade() const { return false; }
    virtual bool InfoIsFlaggedReserve() const { return false; }
    virtual bool InfoIsOpposingWild() const { return false; }
    virtual bool InfoIsCapturable() const { return false; }

protected:
    int GetScreenSide() const override { return GetSide(); }
    void ClampDrag(int* pDx, int* pDy) const override;
    POINT BodyOffset() const override {
        POINT p{0, 0};
        GetBodyOffset(&p);
        return p;
    }
    void OnBusy() override { ClearStatuses(); }
    // The fighter's look as the role data keys it (the monster kinds keep a
    // tenth of the shown look).
    int ShownLookBand() const { return GetLook() % 1000; }
    // The height of the fighter's body over its place (its body offset,
    // scaled), with nLift more of the body.
    int BodyHeight(int nLift) const;
    // The screen point at that height over the fighter's place, before the
    // view's origin; false without a battle map.
    bool ScreenAtHeight(int nHeight, int& sx, int& sy) const;

private:
    class CInfo final : public IFighterInfo {
    public:
        explicit CInfo(CFighter* pOwner) : m_p(pOwner) {}
        OBJID GetID() override { return m_p->GetID(); }
        int GetType() override { return m_p->CBattleRole::GetType(); }
        int GetMonsterLook() override;
        int GetLife() override { return m_p->GetLife(); }
        int GetCamp() override { return m_p->m_nCamp; }
        int GetValueA() override { return m_p->m_nValueA; }
        int GetValueB() override { return m_p->m_nValueB; }
        int GetValueC() override { return m_p->m_nValueC; }
        const char* GetName() override { return m_p->GetName(); }
        const POINT* GetHomeCell() override { return &m_p->m_cellHome; }
        const BattlePoint* GetPos() override { return m_p->GetPosPtr(); }
        void SetSubName(const char* pszName) override { m_p->SetSubName(pszName); }
        OBJID GetOwnerId() override { return m_p->m_idOwner; }
        BOOL IsOpposingWild() override { return m_p->InfoIsOpposingWild(); }
        BOOL IsOwnCommandable() override;
        void SetCommandReady(int n) override { m_p->SetCommandReady(n); }
        BOOL IsBusy() override { return m_p->IsBusy(); }
        int GetCommandReady() override { return m_p->m_bCommandReady; }
        BOOL CanCommand() override { return m_p->InfoCanCommand(); }
        BOOL IsActive() override { return m_p->IsActive(); }
        BOOL IsCamp(int nCamp) override { return m_p->m_nCamp == nCamp; }
        BOOL IsNotCamp(int nCamp) override { return m_p->m_nCamp != nCamp; }
        BOOL CheckDragDistance() override { return m_p->CheckDragDistance(); }
        int GetCampOfPlace() override { return m_p->GetCampOfPlace(); }
        void AddEffect(const char* pszName, BOOL bRemember, BOOL bRestart) override {
            m_p->AddEffect(pszName, bRemember != 0, bRestart != 0);
        }
        void DelEffect(const char* pszName) override { m_p->DelEffect(pszName); }
        BOOL TestEffect(const char* pszName) override { return m_p->TestEffect(pszName); }
        OBJID GetMonsterId() override { return m_p->GetMonsterId(); }
        int GetStateByte() override { return m_p->m_ucStateByte; }
        BOOL HasGrade() override { return m_p->InfoHasGrade(); }
        BOOL IsNormalMonster() override { return m_p->IsNormalMonster(); }
        BOOL IsFlaggedReserve() override { return m_p->InfoIsFlaggedReserve(); }
        const FighterAttr* GetBattleTag() override;
        BOOL IsCapturable() override { return m_p->InfoIsCapturable(); }
        void GetStatusLists(std::vector<std::uint32_t>* pA,
                            std::vector<std::uint32_t>* pB) override {
            m_p->GetStatusLists(pA, pB);
        }
        int FindStatus(std::uint32_t id) override { return m_p->FindStatus(id); }
        void GetShowInfo(POINT* pScreen, int* pDir, int* pSink, int* pZero) override;
        int CheckStatusData() override { return m_p->CheckStatusData(); }
        int GetShowHeight() override { return 0; }
        CFighter* GetFighter() override { return m_p; }

    private:
        CFighter* m_p;
    };

    CInfo m_info{this};
    int m_nCamp = 0;
    POINT m_cellHome{0, 0};
    POINT m_posHome{0, 0};
    int m_nHomeDir = 0;
    POINT m_posEnter{0, 0};
    int m_nStartDir = 0;
    int m_nMaxLife = 0;
    [[maybe_unused]] int m_anUnused[3] = {};
    int m_bCommandReady = 0;
    int m_nValueA = 0;
    int m_nValueB = 0;
    int m_nLookEx = 0;
    int m_nValueC = 0;
    int m_nValueD = 0;
    CVornString m_strSubName;
    OBJID m_idOwner = 0;
    [[maybe_unused]] int m_nUnread = 0;
    int m_nPosIndex = 0;
    std::uint8_t m_bLeaveMark = 0;
    std::uint8_t m_bHighlight = 0;
    OBJID m_idMonster = 0;
    OBJID m_idExtra = 0;
    int m_nSpare = 0;
    std::uint8_t m_ucStateByte = 0;
    CBattleRole* m_pClone = nullptr;
    DWORD m_dwCloneStart = 0;
    int m_anDetail[8] = {};
    int m_nPendingSkillValue = 0;
    std::uint8_t m_bAltMotions = 0;
    std::deque<HitRecord> m_queHitRecord;
    std::list<FighterStatus> m_setStatus;
    std::uint8_t m_bFlagA = 0;
    std::uint8_t m_bFlagB = 0;
    std::uint8_t m_bFlagC = 1;
    std::vector<BuffIcon> m_setBuffIcon;
    std::uint8_t m_bFlagD = 0;
};
