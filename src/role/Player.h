#pragma once
// The player role: the concrete role class of the world scene. Every role the
// server shows is one CPlayer: other players, NPCs, monsters, the companions
// that walk beside a player (CCompanion), the attendant roles a player sends
// out and the look-preview role of the windows. On top of the role base it
// keeps the game attributes mirrored from the server (level, profession, life,
// mana and the numbered attributes, legion, family, title, team), the queue of
// commands waiting to run, the follow links, the companions and attendant it
// owns, and what hangs over the role's head.
//
// Every CPlayer is drawn from the player roles' private heap (PlayerHeap.h);
// `new` gives null when the heap cannot give a block, so callers check it.
// The object owns its companions and its attendant: deleting it deletes them.
//
// User-interface thread only.
#include "foundation/ScrambledInt.h"
#include "foundation/VornString.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/FDword.h"
#include "role/Role.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class CRoleRecord;

// A jump waiting in a role's jump list.
struct SJumpRequest {
    std::int32_t nDelay = 0; // ms after the list's time base
    std::int32_t nX = 0;     // target cell
    std::int32_t nY = 0;
    std::int32_t nParam = 0;
};

// Object-type word of a player role (the hero has its own).
constexpr int OBJTYPE_PLAYER = 7;
// Role kinds the player set and the roles treat specially.
constexpr int ROLEKIND_BOOTH = 14;
constexpr int ROLEKIND_NEVER_CULLED = 28;
constexpr int ROLEKIND_CALLED_PHANTLING = 201;
constexpr int ROLEKIND_GATHER_POINT = 204;
constexpr int ROLEKIND_BOSS = 210;
// Legion rank of the leader.
constexpr std::uint32_t SYNRANK_LEADER = 1000;
// Title ids: 0 none, 1 to 254 an entry of the title table, 255 the title
// derived from the title record.
constexpr std::uint32_t TITLE_NONE = 0;
constexpr std::uint32_t TITLE_FROM_RECORD = 255;
// Title record categories 1 to 9, one 16-bit counter each.
constexpr int TITLE_CATEGORY_AMOUNT = 9;

// The protected-value store of a role: its size.
constexpr int PROTECTED_VALUE_AMOUNT = 16;

// View variables the player role sets.
constexpr int VIEWVAR_MAX_LIFE = 22;
constexpr int VIEWVAR_LIFE = 23;

class CPlayer : public CRole {
public:
    CPlayer();
    ~CPlayer() override;

    // Every player-sized object comes from the private heap. A failed
    // allocation makes `new` give null (no exception).
    static void* operator new(std::size_t nSize) noexcept;
    static void operator delete(void* p) noexcept;
    // True exactly when p is a live role block of the private heap.
    static bool IsValidPtr(const void* p);

    // Back to the state after construction (the hero's own reset runs it
    // too). The protected-value store, companions and attendant pointers are
    // forgotten here, not deleted.
    void Reset();

    // ---- Role operations replaced. ----
    int IsSpecialMount() override { return m_bSpecialMount; }
    bool IsFollowing() override { return m_pLeader != nullptr; }
    bool IsPoseHeld() override { return m_bPoseHeld != 0; }
    int TestStatusBit10() override { return TestStatus(ROLESTATUS_SPECIAL_REGION, 0) ? 1 : 0; }
    int TestStatusBit5() override { return TestStatus(ROLESTATUS_BIT5, 0) ? 1 : 0; }

    // ---- Attributes mirrored from the server. ----
    virtual std::uint32_t GetFamilyId() { return m_idFamily; }
    virtual void SetFamilyId(std::uint32_t id) { m_idFamily = id; }
    std::uint8_t GetFamilyRank() const { return m_ucFamilyRank; }
    void SetFamilyRank(std::uint8_t uc) { m_ucFamilyRank = uc; }
    // 0 none, 1 to 6 the nobility ranks.
    std::uint8_t GetNobilityRank() const { return m_ucNobility; }
    void SetNobilityRank(std::uint8_t uc) { m_ucNobility = uc; }
    virtual int GetLife() { return m_life.Get(); }
    // Also shown to the view (its life variable).
    virtual void SetLife(int nLife);
    virtual int GetRandomFill() { return m_randomFill.Get(); }
    virtual void SetRandomFill(int nValue) { m_randomFill.Set(nValue); }
    virtual int GetShownMana() { return m_shownMana.Get(); }
    virtual void SetShownMana(int nValue) { m_shownMana.Set(nValue); }
    virtual int GetMana() { return m_mana.Get(); }
    virtual void SetMana(int nMana) { m_mana.Set(nMana); }
    virtual void SetSyndicateRank(std::uint32_t nRank) { m_nSynRank = nRank; }
    // Rebuilds the record title from the title record: the title id from the
    // strongest categories and its name from the role data; posts
    // UICMD_HERO_INFO_CHANGED when the record gives a title.
    virtual void UpdateTitleText();
    // Copies the nine counters; rebuilds the record title when it is empty.
    // Null is ignored.
    virtual void SetTitleRecord(const std::uint16_t* pRecord);
    virtual std::uint16_t* GetTitleBuffer() { return m_title; }
    // Also shown to the view (its maximum-life variable).
    virtual void SetMaxLife(int nMaxLife);
    // The maximum life, plus the battle life bonus while the battle scene is
    // shown.
    virtual int GetMaxLife();
    virtual int GetMaxManaRaw() { return m_nMaxMana; }
    virtual void SetMaxMana(int nMaxMana) { m_nMaxMana = nMaxMana; }

    // The word attributes: the getters give the low 16 bits (but code 46 all
    // 32), the setters store all 32.
    virtual int GetAttr118() { return Low16(m_nAttr118); }
    virtual void SetAttr118(int n) { m_nAttr118 = n; }
    virtual int GetAttr119() { return Low16(m_nAttr119); }
    virtual void SetAttr119(int n) { m_nAttr119 = n; }
    virtual int GetAttr120() { return Low16(m_nAttr120); }
    virtual void SetAttr120(int n) { m_nAttr120 = n; }
    virtual int GetAttr121() { return Low16(m_nAttr121); }
    virtual void SetAttr121(int n) { m_nAttr121 = n; }
    virtual int GetAttr125() { return Low16(m_nAttr125); }
    virtual void SetAttr125(int n) { m_nAttr125 = n; }
    virtual int GetAttr122() { return Low16(m_nAttr122); }
    virtual void SetAttr122(int n) { m_nAttr122 = n; }
    virtual int GetAttr123() { return Low16(m_nAttr123); }
    virtual void SetAttr123(int n) { m_nAttr123 = n; }
    virtual int GetAttr124() { return Low16(m_nAttr124); }
    virtual void SetAttr124(int n) { m_nAttr124 = n; }
    virtual int GetAttr43() { return Low16(m_nAttr43); }
    virtual void SetAttr43(int n) { m_nAttr43 = n; }
    virtual int GetAttr44() { return Low16(m_nAttr44); }
    virtual void SetAttr44(int n) { m_nAttr44 = n; }
    virtual int GetAttr45() { return Low16(m_nAttr45); }
    virtual void SetAttr45(int n) { m_nAttr45 = n; }
    // The half-word attributes of codes 36 to 42: the setters keep the low
    // 16 bits.
    virtual int GetAttr36() { return m_usAttr36; }
    virtual void SetAttr36(int n) { m_usAttr36 = static_cast<std::uint16_t>(n); }
    virtual int GetAttr37() { return m_usAttr37; }
    virtual void SetAttr37(int n) { m_usAttr37 = static_cast<std::uint16_t>(n); }
    virtual int GetAttr38() { return m_usAttr38; }
    virtual void SetAttr38(int n) { m_usAttr38 = static_cast<std::uint16_t>(n); }
    virtual int GetAttr39() { return m_usAttr39; }
    virtual void SetAttr39(int n) { m_usAttr39 = static_cast<std::uint16_t>(n); }
    virtual int GetAttr40() { return m_usAttr40; }
    virtual void SetAttr40(int n) { m_usAttr40 = static_cast<std::uint16_t>(n); }
    virtual int GetAttr41() { return m_usAttr41; }
    virtual void SetAttr41(int n) { m_usAttr41 = static_cast<std::uint16_t>(n); }
    virtual int GetAttr42() { return m_usAttr42; }
    virtual void SetAttr42(int n) { m_usAttr42 = static_cast<std::uint16_t>(n); }
    // By type: 1 the maximum life, 2 the maximum mana, 3 to 8 codes 118, 119,
    // 120, 121, 125, 122 (low 16 bits); other types 0. The setter writes the
    // life for 1 and the mana for 2 (not the maxima), the same codes for 3 to
    // 8, nothing for other types.
    virtual int GetAttribByType(int nType);
    virtual void SetAttribByType(int nType, int nValue);
    // By type 1 to 7: codes 36 to 42; other types 0 and nothing.
    virtual int GetAttrib2ByType(int nType);
    virtual void SetAttrib2ByType(int nType, int nValue);
    // The extended role data's level record for the level and profession, or
    // null.
    virtual const CRoleRecord* GetLevelRecord();
    // Field 1 to 7 of the level record (16-bit and 32-bit sets); 1 when
    // copied, 0 without a record or for another type (the output untouched).
    virtual int GetLevelValue(int nType, std::uint16_t* pValue);
    virtual int GetLevelValue32(int nType, std::uint32_t* pValue);
    virtual int GetAttr46() { return m_nAttr46; }
    virtual void SetAttr46(int n) { m_nAttr46 = n; }
    virtual int GetAttr47() { return Low16(m_nAttr47); }
    virtual void SetAttr47(int n) { m_nAttr47 = n; }
    // The last cell the server reported.
    virtual void SetSyncPos(int x, int y);
    int GetSyncX() const { return m_syncX.Get(); }
    int GetSyncY() const { return m_syncY.Get(); }
    // Both at once, in about the time of one.
    POINT GetSyncPos() const {
        std::int32_t x = 0, y = 0;
        CScrambledInt::GetTwo(m_syncX, x, m_syncY, y);
        return POINT{x, y};
    }
    // How often the sync position was stored (wrapping): a caller that found
    // something of the position knows, without reading it again, whether it
    // may have changed since.
    unsigned GetSyncStores() const { return m_nSyncStores; }

    // ---- Plain attributes. ----
    std::uint32_t GetProfession() const { return m_nProfession; }
    void SetProfession(std::uint32_t n) { m_nProfession = n; }
    std::uint32_t GetLevel() const { return m_nLevel; }
    void SetLevel(std::uint32_t n) { m_nLevel = n; }
    std::uint32_t GetRebirth() const { return m_nRebirth; }
    // A second rebirth shows on the body.
    void SetRebirth(std::uint32_t n);
    std::int64_t GetExp() const { return m_i64Exp; }
    void SetExp(std::int64_t n) { m_i64Exp = n; }
    int GetMaxLifeRaw() const { return m_nMaxLife; }
    // 0 up to level 70, 1 up to 130, 2 up to 150, 3 up to 180, 4 up to 200,
    // 5 above.
    int GetLevelStage() const;

    // ---- Legion. ----
    std::uint32_t GetSyndicateId() const { return m_idSyndicate; }
    void SetSyndicateId(std::uint32_t id) { m_idSyndicate = id; }
    std::uint32_t GetSyndicateRank() const { return m_nSynRank; }
    int GetSyndicateContribution() const { return m_nSynContribution; }
    void SetSyndicateContribution(int n) { m_nSynContribution = n; }
    void SetSynPair(int a, int b) {
        m_nSynPairA = a;
        m_nSynPairB = b;
    }
    int GetSynPairA() const { return m_nSynPairA; }
    int GetSynPairB() const { return m_nSynPairB; }
    void SetSynFlag(std::uint8_t b) { m_bSynFlag = b; }
    std::uint8_t GetSynFlag() const { return m_bSynFlag; }
    const char* GetSynLeaderName() const { return m_szSynLeader; }
    // Null is ignored; at most 31 bytes are kept.
    void SetSyndicateLeaderName(const char* pszName);
    const char* GetSynName2() const { return m_szSynName2; }
    void SetSynName2(const char* pszName);
    std::int64_t GetSyndicateFunds() const { return m_i64SynFunds; }
    void SetSyndicateFunds(std::uint32_t dwLow, std::uint32_t dwHigh);
    int GetSyndicateMemberCount() const { return m_nSynMembers; }
    void SetSyndicateMemberCount(int n) { m_nSynMembers = n; }
    // The legion's name from the player set's legion name cache ("" while
    // it is not known).
    const char* GetSyndicateName() const;
    const char* GetSyndicateLeaderName() const { return m_szSynLeader; }
    // The legion's level: the summary's legion byte carries it.
    std::uint32_t GetSyndicateLevel() const { return m_bSynFlag; }
    // The aide of a sub-leader: the summary's second name; empty while the
    // role has none.
    const char* GetSynAideName() const { return m_szSynName2; }
    // Id, rank, contribution, funds and member count 0, both names empty.
    void ClearSyndicate();
    bool IsSyndicateLeader() const { return m_nSynRank == SYNRANK_LEADER; }
    // The text of this role's legion rank; text 100021 for a rank the rank
    // table does not know.
    const char* GetSyndicateRankName() const;
    // The text of a legion rank; the text of rank 0 for an unknown rank.
    static void GetSyndicateRankText(std::uint32_t nRank, CVornString& strText);
    // The same text where the data set keeps it (never null).
    static const char* SyndicateRankText(std::uint32_t nRank);

    // ---- Titles. ----
    // 0 clears the title, 1 to 254 takes the title table's entry id - 1, 255
    // the record title (when there is one); any other id clears it too.
    void SetTitle(std::uint32_t idTitle);
    std::uint32_t GetTitle() const { return m_idTitle; }
    // The title text, filled on first use from the title table (entry
    // m_idTitle) with UICMD_BATTLE_ROLE_UPDATE posted when a text was found.
    const char* GetTitleName();
    const char* GetRecordTitle() const { return m_szRecordTitle; }
    // The name of a title id as the title table gives it; the buffer is
    // emptied first and stays empty without a record.
    static void GetTitleText(std::uint32_t idTitle, char* pszBuffer, std::size_t nSize) {
        LookupTitle(idTitle, pszBuffer, nSize);
    }
    // The property title: an id and a name the property values gave.
    bool HasRecordTitle() const { return m_idRecordTitle != 0 && m_szRecordTitle[0] != '\0'; }
    std::uint32_t GetRecordTitleId() const { return m_idRecordTitle; }

    // ---- Other texts. ----
    // Ignored for null or longer than 32 bytes; at most 31 bytes are kept.
    void SetMateName(const char* pszName);
    const char* GetMateName() const { return m_szMate; }
    // The PK value and the five-element value (its ten-thousands digit is
    // the element 1-5), as the server last told them.
    std::int64_t GetPkValue() const { return m_i64PkValue; }
    void SetPkValue(std::int64_t i64Value) { m_i64PkValue = i64Value; }
    std::uint32_t GetFiveElementValue() const { return m_dwFiveElement; }
    void SetFiveElementValue(std::uint32_t dwValue) { m_dwFiveElement = dwValue; }
    // The contribution to the role's school.
    int GetSchoolContribution() const { return m_nSchoolContribution; }
    void SetSchoolContribution(int nValue) { m_nSchoolContribution = nValue; }
    // Ignored for null; an empty text clears the cry.
    void SetBoothCry(const char* pszText);
    const char* GetBoothCry() const { return m_szBoothCry; }

    // ---- Battle bonuses, added to the maxima while a battle is shown. ----
    // The values come from the server: sums saturate at the ends of the range.
    void AddBattleLifeBonus(int n);
    // The bonus that makes GetMaxLife give nValue in battle.
    void SetBattleMaxLife(int nValue);
    void AddBattleManaBonus(int n);
    // Never below minus the maximum mana.
    void SetBattleManaBonus(int n);
    int GetBattleLifeBonus() const { return m_nBattleLifeBonus; }
    int GetBattleManaBonus() const { return m_nBattleManaBonus; }
    // A battle's end: the next battle's values start from nothing.
    void ClearBattleBonuses() {
        m_nBattleLifeBonus = 0;
        m_nBattleManaBonus = 0;
    }

    // ---- Follow links. ----
    // A link has two ends kept together: a role's leader lists it among its
    // followers exactly when the role names that leader. Every change goes
    // through the calls below, so a role that is deleted (or reset) finds
    // every role that points at it and takes the link along, whichever side
    // goes first. Roles are told apart by object, not by id: companions all
    // share one id, and a server may send two roles of one id.
    //
    // The role follows this one (leaving the leader it had); nothing for
    // null, this role itself or a role already listed.
    void AddFollower(CPlayer* pRole);
    // Takes the role's entry out of the list; the role then follows nobody.
    void RemoveFollower(CPlayer* pRole);
    // Follows the role (as its AddFollower); nothing for null.
    void SetLeader(CPlayer* pRole) {
        if (pRole != nullptr)
            pRole->AddFollower(this);
    }
    void ClearLeader();
    CPlayer* GetLeader() const { return m_pLeader; }
    const std::vector<CPlayer*>& GetFollowers() const { return m_vecFollower; }
    // For this role and each first companion down the chain: leaves its
    // leader, releases every follower, empties the follower list.
    void ClearFollowLinks();

    // ---- Owned roles (deleted with this one). ----
    CPlayer* GetCompanion() const { return m_pCompanion; }
    CPlayer* GetCompanion2() const { return m_pCompanion2; }
    CPlayer* GetCompanion3() const { return m_pCompanion3; }
    CPlayer* GetAttendant() const { return m_pAttendant; }

    // ---- Small state read by the other role code and windows. ----
    std::uint32_t GetKoCount() const { return m_nKoCount; }
    std::uint32_t GetCoach() const { return m_nCoach; }
    std::uint32_t GetTeamSize() const { return m_nTeamSize; }
    std::uint8_t GetShowTeam() const { return m_bShowTeam; }
    std::uint8_t GetFlag113() const { return m_bFlag113; }
    std::uint8_t GetSelectRule() const { return m_ucSelectRule; }
    void SetSelectRule(std::uint8_t uc) { m_ucSelectRule = uc; }
    std::uint32_t GetCallOwner() const { return m_idCallOwner; }
    void SetCallOwner(std::uint32_t id) { m_idCallOwner = id; }
    std::uint16_t GetOrigin() const { return m_usOrigin; }
    void SetOrigin(std::uint16_t us) { m_usOrigin = us; }
    int GetShown() const { return m_bShown; }
    FDword* GetProtectedStore() const { return m_pProtected.get(); }
    // The two 16-bit keys (the weapon marks of the equipment records)
    // compared with the relation records of NPCs, which give the hit kind of
    // an attack on them (0: no key); another index gives 0 and sets nothing.
    std::uint16_t GetRelationKey(int n) const { return n == 0 || n == 1 ? m_usRelationKey[n] : 0; }
    void SetRelationKey(int n, std::uint16_t usKey) {
        if (n == 0 || n == 1)
            m_usRelationKey[n] = usKey;
    }

    // ---- Drawing over the head. ----
    // The frame's drawing: the role through the role base, then its head
    // texts (queued in the frame's text queue, each first one pixel right and
    // down in the outline colour, then in its colour), bars, portrait, team,
    // "Ko", mine and tip marks, jumping numbers and the coach mark.
    void Show() override;
    // Starts the level-up effect for the role's level and sex and plays the
    // level-up sound where the role stands.
    virtual void PlayLevelUp();
    // "Levelup1_man" to "Levelup4_man" (sex 1) or "levelup1_woman" to
    // "levelup4_woman" by the level stages 70, 130, 180 and 200; null above.
    virtual const char* GetLevelUpEffect();
    void ShowMoney(unsigned int nAmount);
    void ShowBossResult();
    void SetBossResult(OBJID idRole, int nResult) {
        m_idBossRole = idRole;
        m_nBossResult = nResult;
    }
    // Another player (not a companion, not the hero) while the hero stands in
    // a region of kind 101: such roles are not drawn.
    bool IsHiddenOnMap();
    // The role's id is the hero's.
    bool IsHeroId() const;
    // An NPC or monster id, or a companion.
    bool IsNpcLike() const;
    void SetTeamSize(std::uint32_t n) { m_nTeamSize = n; }
    // The value the observe answer reports for the role.
    void SetObservedValue(std::uint32_t dw) { m_dwObservedValue = dw; }
    std::uint32_t GetObservedValue() const { return m_dwObservedValue; }
    void SetShowTeam(std::uint8_t b) { m_bShowTeam = b; }
    void SetFlag113(std::uint8_t b) { m_bFlag113 = b; }
    void SetKoCount(std::uint32_t n) { m_nKoCount = n; }
    void SetCoach(std::uint32_t n) { m_nCoach = n; }

    // ---- Status words and what they switch. ----
    using CRole::SetStatus;
    // Applies a new status word 0: effects, actions, take-off and landing,
    // notices; then stores it. A status of several bits counts as set only
    // when all its bits are set.
    virtual void SetStatus(DWORD dwFlags);
    // Status word 1: bit 0x1 "curse", bit 0x2 "bless".
    virtual void SetStatus2(DWORD dwFlags);
    bool IsBlessed() const { return TestStatus(0x2, 1); }
    bool HasNameMark() const { return TestStatus(0x1, 0) || TestStatus(0x8000, 0); }
    void PlayProfessionEffect(int nProfession, int bFull);
    // The name carries the game-master tag. It only changes what this client
    // shows and offers; the server decides every right, so nothing that needs
    // one may rest on this test.
    bool IsGameMaster() const;
    bool IsHeroMate();
    bool IsHeroTeacher();
    bool IsHeroStudent();
    bool IsHeroFriend();
    // A player that is the hero, its friend, mate, student, teacher or a
    // member of its team.
    bool IsHeroRelated();
    // A protected value; 0 without the store or outside it. Index 1 is the
    // life as the server last sent it.
    int GetAttrib(int nIndex) const;
    void SetProtectedValue(int nIndex, int nValue);
    // 1 male, 2 female.
    int GetSex() const { return m_nSex; }
    void SetSex(int nSex) { m_nSex = nSex; }
    DWORD GetNameStatusTime() const { return m_dwNameStatusTime; }

    // ---- Commands, jumps and following. ----
    // Takes a command: some run at once, the others wait in the queue. 1 for
    // a command, 0 for null.
    BOOL SetCommand(const CCommand* pCmd) override;
    // The next queued command once the current move has ended.
    virtual void RunCommandQueue();
    // Starts the next queued command, if any, then runs the current one and
    // picks its action variant.
    void StepCommandQueue();
    BOOL ProcessCommand() override;
    int Process() override;
    // A jump to a cell; while a jump plays it is chained (at most five in a
    // chain).
    void Jump(int x, int y, int nParam, int bStop) override;
    void ResetJumps() override;
    void AddJumpRequest(int x, int y, int nParam, int nDelay);
    int GetJumpRequestCount() const { return static_cast<int>(m_vecJump.size()); }
    void ClearJumpState();
    BOOL IsMoveLocked() override;
    void SetPoseHold(int bHold);
    bool CanBeSelected(SCellRead* pCell = nullptr) override;
    void UpdateFollowLink();
    void SetPendingJump(const POINT& cell);
    // A run step or an auto-walk towards the cell, by its distance.
    void FollowStep(const POINT& cell);
    bool IsInTeam();
    const std::deque<CCommand>& GetCommandQueue() const { return m_dequeCmd; }
    int GetJumpAmount() const { return m_nJumpAmount; }
    // The portrait of the role under the mouse; the player set draws it once
    // more after every other role, so it stays on top.
    void ShowPortrait();

    // Values the attribute updates keep for the windows that read them, by
    // attribute code (codes 8, 9, 11, 25, 28, 62, 63, 72, 113-115); 0 for a
    // code never sent.
    std::int64_t GetCodeValue(int nCode) const;
    void SetCodeValue(int nCode, std::int64_t i64Value) { m_mapCodeValue[nCode] = i64Value; }
    // Values the appearance record carries that no attribute code names,
    // by their offset in that record (52, 92, 94, 106, 108, 114; the
    // training ground's role record: 24, 48); kept for the windows that read
    // them, 0 for one never sent.
    std::int64_t GetRecordValue(int nOffset) const;
    void SetRecordValue(int nOffset, std::int64_t i64Value) {
        m_mapRecordValue[nOffset] = i64Value;
    }
    // Drops the commands waiting in the queue (the current one runs on).
    void ClearCommandQueue() { m_dequeCmd.clear(); }
    // The link key: the id of the Phantling a companion (the companion name
    // records) or a called Phantling's role (its appearance record) shows.
    std::uint32_t GetShownPhantlingId() const { return m_idShownPhantling; }
    void SetShownPhantlingId(std::uint32_t id) { m_idShownPhantling = id; }
    // The face of the packed look.
    int GetFace() const { return m_nFace; }
    void SetFace(int nFace) { m_nFace = nFace; }

    // ---- Battle marks over a role that can be watched. ----
    // 0 none, 1 the marks are appearing, 2 they cycle.
    std::uint8_t GetBattleMark() const { return m_ucBattleMark; }
    void SetBattleMark(std::uint8_t ucState) { m_ucBattleMark = ucState; }
    // The role is in a battle (set by the battle's entry, cleared when it
    // leaves).
    bool IsInBattle() const { return m_bInBattle != 0; }
    void SetInBattle(bool bIn) { m_bInBattle = bIn ? 1 : 0; }
    // ---- Companions, the attendant, pending seats and coach timers. ----
    // The first companion of a companion type (0 removes it); 0 when the
    // role data has no such companion or no role could be made.
    int SetCompanion(std::uint32_t idType);
    // Plays on the companion every effect the role data lists for its look;
    // how many were listed (0 without a companion).
    int PlayCompanionEffects();
    // nWhich 1 the second companion, 2 the third (type 0 removes it); any
    // other nWhich does nothing (0).
    int SetCompanion2(std::uint32_t idType, int nWhich);
    // Asks the server to send the attendant to work on the target; returns
    // nParam.
    int StartAttendWork(OBJID idTarget, int nParam);
    // The server's answers: the attendant shows up working at the target, or
    // stops.
    void ShowAttendant(OBJID idTarget, int nLook);
    void StopAttendant();
    // The hero drops the work on a target more than 5 cells away (its
    // gathering ends when it walks off).
    void CheckAttendDistance();
    // A role of that id left the view.
    void ClearAttendTarget(OBJID id);
    bool HasNoAttendTarget() const { return m_idAttendTarget == 0; }
    OBJID GetAttendTarget() const { return m_idAttendTarget; }
    OBJID GetAttendShown() const { return m_idAttendShown; }
    bool IsAttendAsked() const { return m_bAttendAsked != 0; }
    // The role of that id takes the seat once it is in view.
    void SetPendingSeat(OBJID id, int nSeat);
    const std::vector<std::uint32_t>& GetPendingSeats() const { return m_vecPendingSeat; }
    // The coach timers: each acts 3 s after it was started.
    void StartCoachGreeting();
    void StartDelayedMount(int nMount);
    void StartDelayedPose();
    // State 1 puts on the companion of the type at dwTime, state 2 takes it
    // off more than 1 s after dwTime.
    void SetCompanionChange(int nState, DWORD dwTime, std::uint32_t idType) {
        m_nCompanionChange = nState;
        m_dwCompanionTime = dwTime;
        m_idCompanionType = idType;
    }
    // The cell the first companion is made on.
    void SetCompanionPos(const POINT& cell) { m_posCompanion = cell; }
    // The emote the first companion plays until dwEnd.
    void SetCompanionAction(int nAction, DWORD dwEnd) {
        m_nCompanionAction = nAction;
        m_dwCompanionActionEnd = dwEnd;
    }
    void SetCompanionLook(std::uint16_t usLook) { m_usCompanionLook = usLook; }
    // What the summon record gave the role when it called its companion,
    // and the companion's summon effect: its state (2 started), the tick it
    // started, its name and the record's value for the companion.
    void SetSummonValues(int nFirst, int nSecond) {
        m_anSummonValue[0] = nFirst;
        m_anSummonValue[1] = nSecond;
    }
    int GetSummonValue(int nIndex) const {
        return nIndex == 0 || nIndex == 1 ? m_anSummonValue[nIndex] : 0;
    }
    void SetSummonEffect(int nState, DWORD dwStart, const std::string& strName) {
        m_nSummonEffectState = nState;
        m_dwSummonEffectStart = dwStart;
        m_strSummonEffect = strName;
    }
    int GetSummonEffectState() const { return m_nSummonEffectState; }
    DWORD GetSummonEffectStart() const { return m_dwSummonEffectStart; }
    const std::string& GetSummonEffect() const { return m_strSummonEffect; }
    void SetSummonCompanionValue(int nValue) { m_nSummonCompanionValue = nValue; }
    int GetSummonCompanionValue() const { return m_nSummonCompanionValue; }
    int GetCompanionChange() const { return m_nCompanionChange; }
    std::uint32_t GetCompanionType() const { return m_idCompanionType; }
    std::uint16_t GetCompanionLook() const { return m_usCompanionLook; }
    // The Phantling shown walking beside the role: when it leaves (0: no
    // deadline) and its name, cut to the field.
    void SetShownCompanion(DWORD dwDeadline, const char* pszName);
    DWORD GetCompanionDeadline() const { return m_dwCompanionDeadline; }
    const char* GetCompanionName() const { return m_szCompanionName; }
    // The escorts of a Phantling type (0 removes it): slot 1 walks as the
    // second companion, slot 2 as the third; any other slot does nothing (0).
    int SetEscort(std::uint32_t idPhantlingType, int nSlot);
    void SetCalvaria(bool bOn) { m_bCalvaria = bOn ? 1 : 0; }
    // ---- Mini-map markers. ----
    // Nonzero once a marker was drawn for the role in this frame; the role
    // clears it at the start of its own processing.
    int GetFrameMark() const { return m_nFrameMark; }
    void SetFrameMark(int nMark) { m_nFrameMark = nMark; }
    // The number a role made by a record keeps for what it stands for on the
    // map: 2 a kind-26 object, 3 a map object shown as a role, 4 a life-bar
    // NPC, 5 a map fighter; 0 for the rest.
    int GetMarkerValue() const { return m_nMarkerValue; }
    void SetMarkerValue(int nValue) { m_nMarkerValue = nValue; }
    // The extra look values of a carrier (index 0 and 1 from its record);
    // the list grows to the index set. 0 for one never set.
    void SetExtraValue(std::uint32_t dwValue, int nIndex);
    std::uint32_t GetExtraValue(int nIndex) const;
    // The look (view part 0) the role was created with.
    int GetLookValue() const { return m_Info.nLook; }

protected:
    static int Low16(int n) { return n & 0xffff; }
    // Makes the second (1) or third (2) companion with that look behind the
    // role; a negative look makes none (0).
    int PlaceFlankCompanion(int nLook, int nWhich);
    // Fills the second (1) or third (2) companion slot with the look
    // `pfnLook` gives the type (negative: none); type 0 empties the slot. A
    // bad slot is refused (0) before anything is made.
    int SetFlankCompanion(std::uint32_t idType, int nWhich, int (*pfnLook)(std::uint32_t));
    // Drawing parts, called by Show.
    void ShowName();
    void ShowLifeBars();
    void ShowSyndicateLine();
    void ShowFamilyLine();
    void ShowTeamMark();
    void ShowKoCount();
    void ShowMineBar();
    void UpdateTipMarks(bool bFocus);
    void AddCoachMark();
    void DelCoachMark();
    // The role's screen point, recomputed from its world point while it
    // jumps.
    POINT GetHeadScreenPos();
    // The status effect table against a new word.
    void ApplyStatusEffects(DWORD dwFlags);
    // Terrain effects of a jump: 0 start, 1 chained, 2 end.
    void PlayTerrainEffect(int nMode, const POINT& posWorld);
    void UpdateJumpQueue();
    void UpdateFollow();
    void UpdateTeamDrawIn();
    // The leader link of this role alone.
    void FollowRole(CPlayer* pLeader);
    // Both ends of this role's own follow links (not its companions'): it
    // leaves its leader and every follower leaves it.
    void UnlinkFollow();

    // Fills the buffer from the title table's entry (empty when missing).
    static void LookupTitle(std::uint32_t nEntry, char* pszBuffer, std::size_t nSize);
    // Deletes an owned role and clears the pointer; a role pointer the heap
    // does not hold is only cleared.
    static void DeleteOwned(CPlayer*& pRole);

    // ---- The player part. What every frame reads of each role comes
    // first, so that a frame touches few cache lines of the role; the rest
    // follows in the order the role code knows it. ----
    std::vector<SJumpRequest> m_vecJump;
    CPlayer* m_pCompanion = nullptr;
    CPlayer* m_pCompanion2 = nullptr;
    CPlayer* m_pCompanion3 = nullptr;
    CPlayer* m_pAttendant = nullptr;
    CPlayer* m_pLeader = nullptr;
    std::vector<std::uint32_t> m_vecPendingSeat;
    std::uint32_t m_nLevel = 0;
    std::int32_t m_nFrameMark = 0;
    std::uint32_t m_nCoach = 0;
    std::int32_t m_nMaxLife = 0;
    std::int32_t m_nCompanionChange = 0;
    std::int32_t m_nCompanionAction = 0;
    std::uint32_t m_idAttendTarget = 0;
    DWORD m_dwAttendTime = 0;
    unsigned m_nSyncStores = 0;
    std::int32_t m_bShown = 1;
    // The colour the body had before the pointer's highlight, given back
    // when the pointer leaves (the highlight is no lasting mark).
    DWORD m_dwColorBeforeFocus = 0;
    bool m_bFocusTinted = false;
    std::uint8_t m_bCoachPending = 0;
    std::uint8_t m_bMountPending = 0;
    std::uint8_t m_bPosePending = 0;
    std::uint8_t m_bJumpPending = 0;
    std::uint8_t m_ucSelectRule = 255;
    std::uint8_t m_bCalvaria = 0;
    char m_szBoothCry[256] = {};
    DWORD m_dwJumpBase = 0;
    char m_szMate[32] = {};
    char m_szTitle[64] = {};
    char m_szRecordTitle[64] = {};
    std::uint32_t m_idTitle = 0;
    std::uint32_t m_idRecordTitle = 0;
    std::int64_t m_i64PkValue = 0;
    std::uint32_t m_dwFiveElement = 0;
    int m_nSchoolContribution = 0;
    std::uint32_t m_nProfession = 0;
    std::uint32_t m_nRebirth = 0;
    std::int64_t m_i64Exp = 0;
    std::int32_t m_nAttr11 = 0;
    std::uint32_t m_idSyndicate = 0;
    std::uint32_t m_nSynRank = 0;
    std::int32_t m_nSynContribution = 0;
    std::int32_t m_nSynPairA = 0;
    std::int32_t m_nSynPairB = 0;
    std::uint8_t m_bSynFlag = 0;
    char m_szSynLeader[32] = {};
    char m_szSynName2[32] = {};
    std::int64_t m_i64SynFunds = 0;
    std::int32_t m_nSynMembers = 0;
    std::uint32_t m_nKoCount = 0;
    std::int32_t m_nMarkerValue = 0;
    std::vector<std::uint32_t> m_vecExtraValue;
    std::uint16_t m_usRelationKey[2] = {0, 0};
    std::uint32_t m_idFamily = 0;
    std::uint8_t m_ucFamilyRank = 0;
    std::uint8_t m_ucNobility = 0;
    std::uint16_t m_title[TITLE_CATEGORY_AMOUNT] = {};
    std::int32_t m_nMaxMana = 0;
    std::int32_t m_nAttr118 = 0;
    std::int32_t m_nAttr119 = 0;
    std::int32_t m_nAttr120 = 0;
    std::int32_t m_nAttr121 = 0;
    std::int32_t m_nAttr125 = 0;
    std::int32_t m_nAttr122 = 0;
    std::int32_t m_nAttr123 = 0;
    std::int32_t m_nAttr124 = 0;
    std::int32_t m_nAttr43 = 0;
    std::int32_t m_nAttr44 = 0;
    std::int32_t m_nAttr45 = 0;
    std::int32_t m_nAttr46 = 0;
    std::int32_t m_nAttr47 = 0;
    std::uint16_t m_usAttr36 = 0;
    std::uint16_t m_usAttr37 = 0;
    std::uint16_t m_usAttr38 = 0;
    std::uint16_t m_usAttr39 = 0;
    std::uint16_t m_usAttr40 = 0;
    std::uint16_t m_usAttr41 = 0;
    std::uint16_t m_usAttr42 = 0;
    DWORD m_dwBoothCryTime = 0;
    CImgNumString m_imgKo;
    // The protected values (16 words laid out by the day of the month the
    // store was made); made by the first reset and kept for the role's life.
    std::unique_ptr<FDword> m_pProtected;
    std::deque<CCommand> m_dequeCmd;
    std::uint8_t m_bFlag113 = 1;
    CScrambledInt m_life;
    CScrambledInt m_mana;
    CScrambledInt m_randomFill;
    CScrambledInt m_shownMana;
    std::uint32_t m_nTeamSize = 0;
    std::uint32_t m_dwObservedValue = 0;
    std::uint8_t m_bShowTeam = 1;
    std::uint8_t m_ucBattleMark = 0;
    std::map<int, std::int64_t> m_mapCodeValue;
    std::map<int, std::int64_t> m_mapRecordValue;
    int m_nFace = 0;
    std::uint32_t m_idShownPhantling = 0;
    std::uint8_t m_bInBattle = 0;
    DWORD m_dwCompanionTime = 0;
    std::uint32_t m_idCompanionType = 0;
    POINT m_posCompanion{0, 0};
    int m_anSummonValue[2] = {};
    int m_nSummonEffectState = 0;
    DWORD m_dwSummonEffectStart = 0;
    std::string m_strSummonEffect;
    int m_nSummonCompanionValue = 0;
    DWORD m_dwCompanionActionEnd = 0;
    std::uint16_t m_usCompanionLook = 0;
    DWORD m_dwCompanionDeadline = 0;
    char m_szCompanionName[32] = {};
    DWORD m_dwCoachTime = 0;
    DWORD m_dwMountTime = 0;
    std::int32_t m_nMountPending = 0;
    DWORD m_dwPoseTime = 0;
    std::int32_t m_nBattleLifeBonus = 0;
    std::int32_t m_nBattleManaBonus = 0;
    std::uint32_t m_idCallOwner = 0;
    std::uint32_t m_idAttendShown = 0;
    std::int32_t m_nAttendParam = 0;
    std::int32_t m_nAttendLook = 0;
    std::uint8_t m_bAttendAsked = 0;
    std::vector<CPlayer*> m_vecFollower;
    DWORD m_dwFollowCheck = 0;
    POINT m_posJumpPending{0, 0};
    DWORD m_dwJumpPendingTime = 0;
    std::int32_t m_nObserveValue = 0;
    CScrambledInt m_syncX;
    CScrambledInt m_syncY;
    std::uint8_t m_bPoseHeld = 0;
    std::uint16_t m_usOrigin = 0;
    std::uint32_t m_idBossRole = 0;
    std::int32_t m_nBossResult = 0;
    std::int32_t m_nSex = 0;
    // When the server last reported status bit 0x800.
    DWORD m_dwNameStatusTime = 0;

    // ---- Companions, the attendant, pending seats and coach timers. ----
    // The attendant's 800 ms step (first step of Process); true when it did
    // something, so the follow update is skipped this frame.
    BOOL UpdateAttendant();
    // The per-frame timers: companion change, coach greeting, arrow, mount
    // and pose delays, pending seats.
    void ProcessCompanionTimers();
    void SeatPendingRoles();
    void ShowMineEffect(const POINT& posWorld, OBJID idTarget);
    // The look of a companion type from the role data; -1 without a record.
    static int CompanionLook(std::uint32_t idType);
    bool IsHeroRole() { return IsHeroId() || !IsNotHero(); }
};

// A companion role beside a player: a player role with the owner's id in its
// info; it adds nothing but its own destructor.
class CCompanion : public CPlayer {
public:
    CCompanion() = default;
    ~CCompanion() override;
};
