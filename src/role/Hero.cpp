/*
 * Builds, resets and takes down the player's own character, and keeps its small records: money,
 * crystals, activity counters and named roles. The constructor makes the feature data and managers
 * once; each connection then runs the reset, which empties them without making them again. The
 * first reset of the global hero also lays its own world object over the installed one, so that
 * player roles ask the hero first and the world below for the rest. Leaving the world undoes this
 * at exit, before static objects are destroyed. The name look-up works across frames: one call
 * starts it and a later check ends it.
 */
#include "role/Hero.h"

#include "feature/FamilyData.h"

#include "chatext/ChatExt.h"
#include "feature/Auction.h"
#include "feature/BattleGrave.h"
#include "feature/CardManager.h"
#include "feature/FriendList.h"
#include "feature/Grazing.h"
#include "feature/Guide.h"
#include "feature/HeroFeatures.h"
#include "feature/NewAuction.h"
#include "feature/Newbie.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/Safeguard.h"
#include "feature/SendMsgInformation.h"
#include "feature/ServerTime.h"
#include "feature/SynData.h"
#include "feature/TaskDialogList.h"
#include "feature/TaskTrack.h"
#include "feature/TeacherData.h"
#include "foundation/BaseFunc.h"
#include "foundation/FamilyTargetName.h"
#include "foundation/GlobalFunc.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Dummy.h"
#include "role/HeroBattle.h"
#include "role/MagicSet.h"
#include "role/PlayerWorld.h"
#include "role/RideSwordFly.h"
#include "role/RoleBattleView.h"
#include "role/RoleGuard.h"
#include "role/SayHelloMgr.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

// The code below compares this with the address of this object, because only this one may install
// hosts, the world and the exit handler.
CHero g_objHero;

// The returned reference is the hero itself seen as one of its base parts, so changes made through
// it are changes to the global hero. The three functions after it work the same way.
CHeroExams& HeroExams() {
    return g_objHero;
}

CHeroFamily& HeroFamily() {
    return g_objHero;
}

CHeroBusiness& HeroBusiness() {
    return g_objHero;
}

CHeroPublishBoard& HeroPublishBoard() {
    return g_objHero;
}

namespace {

// The protected value the hero clears on reset.
constexpr int PROTECTED_INDEX_SHOWN_LIFE = 15;

// Makes one manager; a manager that cannot be made writes its own
// assertion line and stays null.
template <class T> void CreateManager(T*& pManager, const char* pszExpr, int nLine) {
    // The nothrow form turns a failed allocation into null, which is logged here; users of the
    // pointer must then test it.
    pManager = new (std::nothrow) T;
    if (pManager == nullptr)
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, pszExpr, nLine,
               __FILE__);
}

using rolebase::DeleteGuarded;

// Both limits are compared while the value is still 128 bits wide; narrowing first would lose the
// bits that show it is out of range.
std::int64_t ClampTo64(__int128 value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (value > kMax)
        return kMax;
    if (value < kMin)
        return kMin;
    return static_cast<std::int64_t>(value);
}

// The world that was installed before the hero's, put back when the hero
// leaves the world.
IPlayerWorld* g_pWorldBeforeHero = nullptr;

// The hero's answers to what the player roles ask of the world, laid over
// the world's: every other question goes on to the world below.
class CHeroWorld final : public IPlayerWorld {
public:
    // The player set does not hold the hero, so roles reach it through this answer.
    CPlayer* GetHero() override { return &g_objHero; }
    bool IsFriend(OBJID id) override { return g_objHero.GetFriendList().GetFriend(id) != nullptr; }
    OBJID GetHeroSyndicateId() override { return g_objHero.GetSyndicateId(); }
    OBJID GetHeroFamilyId() override { return g_objHero.GetFamilyId(); }
    bool IsEnteringBattle() override { return g_objHero.IsEnteringBattle(); }

    // The base class can be made as an object of its own (see m_emptyWorld), so the compiler does
    // not demand an override here. A question added to the base and not passed on in this class
    // would get the base's answer instead of that of the world below.
    bool IsShowAllNames() override { return Below().IsShowAllNames(); }
    // The hero's own team once the team records have filled it; until then
    // whatever the world below says.
    int GetTeamMemberAmount() override {
        const int nOwn = g_objHero.GetTeamMemberAmount();
        return nOwn > 0 ? nOwn : Below().GetTeamMemberAmount();
    }
    OBJID GetTeamMemberId(int nIndex) override {
        // Uses the same switch as the amount above, a hero team with at least one member, so that
        // amount, ids and membership come from one source. An index without a member gives id 0.
        if (g_objHero.GetTeamMemberAmount() > 0) {
            const CTeamMember* pMember = g_objHero.GetTeamMemberByIndex(nIndex);
            return pMember ? pMember->id : 0;
        }
        return Below().GetTeamMemberId(nIndex);
    }
    bool IsTeamMember(OBJID id) override {
        return g_objHero.GetTeamMemberAmount() > 0 ? g_objHero.IsTeamMember(id)
                                                   : Below().IsTeamMember(id);
    }
    // The relations the hero's own records keep: its teacher and students,
    // and the legions its legion is allied with or hostile to.
    const char* GetTeacherName() override { return g_objHero.GetTeacherData().GetTeacherName(); }
    bool IsStudent(OBJID id) override { return g_objHero.GetTeacherData().IsStudent(id); }
    bool IsAllySyndicate(OBJID id) override { return g_objHero.GetSynData().IsAllySyndicate(id); }
    bool IsEnemySyndicate(OBJID id) override { return g_objHero.GetSynData().IsEnemySyndicate(id); }
    // Head texts read the family mirror; an unknown family's name is asked
    // of the server once and drawn when it comes.
    const char* GetHeroFamilyName() override { return g_objHero.GetFamilyData().GetInfo().szName; }
    const char* GetFamilyName(OBJID id) override { return g_objHero.GetFamilyName(id); }
    int GetFamilyRelation(OBJID id) override { return g_objHero.GetFamilyRelation(id); }
    const char* GetOriginName(std::uint16_t usOrigin) override {
        return Below().GetOriginName(usOrigin);
    }
    // The hero's grazing roles walk in a chain behind the hero.
    bool IsGrazingRole(OBJID id) override {
        const CGrazing* pGrazing = g_objHero.GetGrazing();
        return pGrazing != nullptr && pGrazing->HasRole(id);
    }
    CPlayer* GetGrazingFollowTarget(OBJID id) override {
        const CGrazing* pGrazing = g_objHero.GetGrazing();
        // Without a grazing manager the target is 0, which below means that there is nobody to
        // follow.
        const OBJID idTarget =
            pGrazing != nullptr ? pGrazing->GetFollowTarget(id, g_objHero.GetID()) : 0;
        if (idTarget == 0)
            return nullptr;
        // The hero's own id is matched first, since the look-up that follows leaves the hero out.
        return idTarget == g_objHero.GetID() ? &g_objHero : FindPlayer(idTarget, false);
    }
    int GetGrazingAmount() override {
        const CGrazing* pGrazing = g_objHero.GetGrazing();
        return pGrazing != nullptr ? pGrazing->GetAmount() : 0;
    }
    CPlayer* GetGrazingRole(int nIndex) override {
        const CGrazing* pGrazing = g_objHero.GetGrazing();
        // Id 0 stands for no role, whether the manager or the entry is absent, and is not looked
        // up.
        const OBJID id = pGrazing != nullptr ? pGrazing->GetRole(nIndex) : 0;
        return id != 0 ? FindPlayer(id, false) : nullptr;
    }
    bool IsCoachSearchOn() override { return g_objHero.IsCoachSearchOn(); }
    void OnSpecialRegionLeft() override { Below().OnSpecialRegionLeft(); }
    bool IsAutoRunning() override { return Below().IsAutoRunning(); }
    void StopAutoRun() override { Below().StopAutoRun(); }
    void FailAutoRun() override { Below().FailAutoRun(); }
    void SetAutoRunSearchMode(int nMode) override { Below().SetAutoRunSearchMode(nMode); }
    CAutoRun* GetAutoRun() override { return Below().GetAutoRun(); }
    void PlaySound(const char* pszFile, int x, int y, int nRange, int nLoop, int nFlag) override {
        Below().PlaySound(pszFile, x, y, nRange, nLoop, nFlag);
    }

    CPlayer* GetFocusRole(int nMode) override { return Below().GetFocusRole(nMode); }
    CPlayer* FindPlayer(OBJID id, bool bHeroIncluded) override {
        return Below().FindPlayer(id, bHeroIncluded);
    }
    int GetPlayerAmount() override { return Below().GetPlayerAmount(); }
    CPlayer* GetPlayerByIndex(int nIndex) override { return Below().GetPlayerByIndex(nIndex); }
    CPlayer* GetPlayerByName(const char* pszName) override {
        return Below().GetPlayerByName(pszName);
    }
    CPlayer* GetPlayerAtCell(int x, int y, int nKind) override {
        return Below().GetPlayerAtCell(x, y, nKind);
    }
    bool AddPlayer(CPlayer* pRole) override { return Below().AddPlayer(pRole); }
    bool DelPlayer(OBJID id) override { return Below().DelPlayer(id); }
    void DelAllPlayers() override { Below().DelAllPlayers(); }
    void DelOutOfRangePlayers(int nHeroX, int nHeroY) override {
        Below().DelOutOfRangePlayers(nHeroX, nHeroY);
    }
    void RebuildTeamChain(OBJID idLeader) override { Below().RebuildTeamChain(idLeader); }
    CPlayer* GetCompanionFollowTarget(CPlayer* pCompanion) override {
        return Below().GetCompanionFollowTarget(pCompanion);
    }
    OBJID GetPrevTeamMemberId(OBJID id) override { return Below().GetPrevTeamMemberId(id); }
    OBJID GetTeamLeaderId(OBJID id) override { return Below().GetTeamLeaderId(id); }
    OBJID GetCachedTeamMember(OBJID id, int nIndex) override {
        return Below().GetCachedTeamMember(id, nIndex);
    }
    const char* GetSyndicateName(OBJID idSyn) override { return Below().GetSyndicateName(idSyn); }

    CStringInfoViewSet* GetFrameTexts() override { return Below().GetFrameTexts(); }
    void DelOutOfRangeItems() override { Below().DelOutOfRangeItems(); }
    bool IsMapItemAt(int x, int y) override { return Below().IsMapItemAt(x, y); }

private:
    // Falls back to the empty world while nothing was saved. The test against this object matters
    // too: forwarding to itself would recurse without end.
    IPlayerWorld& Below() {
        return g_pWorldBeforeHero != nullptr && g_pWorldBeforeHero != this ? *g_pWorldBeforeHero
                                                                           : m_emptyWorld;
    }

    // A plain base object, whose default answers serve when there is no world below.
    IPlayerWorld m_emptyWorld;
};

CHeroWorld g_heroWorld;
bool g_bHeroWorldInstalled = false;

// The hero outlives main like the player set, the default game map and the
// view registry; which of them goes first at exit is not fixed. Once the
// game has reset the hero, it leaves the map and drops its view and owned
// roles in an exit handler, which runs before any of them is destroyed.
bool g_bHeroExitHookSet = false;

// An exit handler takes no arguments, so this plain function names the global hero directly.
void HeroLeavesWorldAtExit() {
    g_objHero.LeaveWorld();
}

constexpr std::int64_t MONEY_PER_RATE = 5000000;
constexpr std::int64_t EMONEY_PER_RATE = 70;

} // namespace

// ---------------------------------------------------------------------------
// Life.

#define CREATE_MANAGER(member, type) CreateManager(member, #member " = new " #type, __LINE__)

// The feature data is made before the body runs, because CreateManagers hands the card manager to
// the friend list inside it. The managers themselves come last.
CHero::CHero()
    : m_pFeatures(std::make_unique<SHeroFeatures>()),
      m_pHeroBattle(std::make_unique<CHeroBattle>()), m_pMagicSet(std::make_unique<CMagicSet>()),
      m_pTaskOption(std::make_unique<CTaskDialogList>()), m_pDummy(std::make_unique<CDummy>()),
      m_pDummy2(std::make_unique<CDummy>()) {
    SetHeroDefaults();
    // Only the global hero answers these hosts. The destructor repeats the test, so another object
    // of this class neither installs nor removes them.
    if (this == &g_objHero) {
        InstallPhantlingHost(true);
        InstallBoothHost(true);
        InstallTaskHost(true);
    }
    // One clock reading serves both stamps, so they start out equal.
    const DWORD now = timeGetTime();
    m_dwJumpCreateTime = now;
    m_dwCreateTime = now;
    m_idMarkedPhantling = 0;
    m_bInDanger = 0;
    m_nReserveType = m_nReserveLife = m_nReserveMana = m_nReserveValue = 0;
    std::fill(std::begin(m_idTopPet), std::end(m_idTopPet), OBJID{0});
    m_dwItemRankRefreshTime = 0;
    m_dwItemExtQueryTime = 0;
    m_bPreviewFixed = 1;
    CreateManagers();
}

// Hosts go first, so that they no longer lead to a hero being taken apart. The managers are
// deleted last in the body, after the say-hello manager has been reset; the feature data is a
// member and still stands then, as DeleteManagers needs its friend list.
CHero::~CHero() {
    if (this == &g_objHero) {
        InstallPhantlingHost(false);
        InstallBoothHost(false);
        InstallTaskHost(false);
    }
    ClearNamedRoles();
    ClearScreenInfo();
    m_vecOwnedId.clear();
    m_pFeatures->objTaskTrack.Reset();
    if (m_pSayHelloMgr != nullptr)
        m_pSayHelloMgr->Reset();
    DeleteManagers();
}

void CHero::CreateManagers() {
    // The macro passes the text of the assignment along, here "m_pAuction = new CAuction", so that
    // the log line of a failure tells which manager is absent.
    CREATE_MANAGER(m_pAuction, CAuction);
    CREATE_MANAGER(m_pOtherItem, COtherItem);
    CREATE_MANAGER(m_pOtherPet, COtherPet);
    CREATE_MANAGER(m_pSendMsgInformation, CSendMsgInformation);
    CREATE_MANAGER(m_pGuide, CGuide);
    CREATE_MANAGER(m_pServerTime, CServerTime);
    CREATE_MANAGER(m_pCardManager, CCardManager);
    CREATE_MANAGER(m_pBattleGrave, CBattleGrave);
    CREATE_MANAGER(m_pSafeguard, CSafeguard);
    CREATE_MANAGER(m_pGrazing, CGrazing);
    CREATE_MANAGER(m_pJumpMessage, CJumpMessage);
    CREATE_MANAGER(m_pRideSwordFly, CRideSwordFly);
    CREATE_MANAGER(m_pSayHelloMgr, CSayHelloMgr);
    CREATE_MANAGER(m_pNewbie, CNewbie);
    CREATE_MANAGER(m_pNewAuction, CNewAuction);
    // This comes after the card manager is made and may pass null when making it failed.
    m_pFeatures->objFriendList.SetCardManager(m_pCardManager);
}

void CHero::DeleteManagers() {
    // The friend list drops its pointer before the card manager is deleted; otherwise it would be
    // left pointing at a destroyed object.
    m_pFeatures->objFriendList.SetCardManager(nullptr);
    DeleteGuarded(m_pAuction);
    DeleteGuarded(m_pOtherItem);
    DeleteGuarded(m_pOtherPet);
    DeleteGuarded(m_pSendMsgInformation);
    DeleteGuarded(m_pGuide);
    DeleteGuarded(m_pServerTime);
    DeleteGuarded(m_pCardManager);
    DeleteGuarded(m_pBattleGrave);
    DeleteGuarded(m_pSafeguard);
    DeleteGuarded(m_pGrazing);
    DeleteGuarded(m_pJumpMessage);
    DeleteGuarded(m_pRideSwordFly);
    DeleteGuarded(m_pSayHelloMgr);
    DeleteGuarded(m_pNewbie);
    DeleteGuarded(m_pNewAuction);
}

// Shared by the constructor and ResetState, so a value set here holds both for a fresh hero and
// after each connection's reset.
void CHero::SetHeroDefaults() {
    m_nObjType = OBJTYPE_HERO;
    // Named with its class, so the player part's version runs and not the hero's own override.
    CPlayer::SetSyncPos(-1, -1);
    m_nJumpReach = HERO_JUMP_REACH;
    m_dwLuckyTime = 0;
    m_dwLuckyTick = 0;
    m_nActiveWeaponPos = 0;
    m_nHeroState = -1;
    ClearCircleUp();
    m_strSynBillboard = "NULL";
    SetRoleKind(ROLEKIND_HERO);
    m_dwScreenInfoTime = timeGetTime();
    std::memset(m_szTakenName, 0, sizeof m_szTakenName);
    ResetActivity();
    m_nVolume = 100;
}

// ---------------------------------------------------------------------------
// Reset for each connection.

void CHero::Reset() {
    if (this == &g_objHero) {
        // atexit returns 0 on success, so after a failure the flag stays false and the next reset
        // tries again. Handlers run in the reverse order of registration; one registered this late
        // runs before the destructors of static objects that were complete by then.
        if (!g_bHeroExitHookSet)
            g_bHeroExitHookSet = std::atexit(HeroLeavesWorldAtExit) == 0;
        // From the first connection on, the player roles see the hero.
        if (!g_bHeroWorldInstalled) {
            // The current world is saved before the hero's replaces it. The other order would save
            // the hero's own world as the one below, and the flag keeps a second reset from doing
            // just that.
            g_pWorldBeforeHero = &PlayerWorld();
            SetPlayerWorld(&g_heroWorld);
            g_bHeroWorldInstalled = true;
        }
    }

    // The feature data of the last connection.
    m_nBattlePower = 0;
    m_nAnnouncedPower[0] = 0;
    m_nAnnouncedPower[1] = 0;
    m_nCardWord[0] = 0;
    // All bits set means that the server has not told the value yet, which keeps it apart from a
    // true 0.
    m_dwExpReturnTotal = EXP_RETURN_UNKNOWN;
    m_dwStamina = 0;
    RoleBattleView().ClearItemUsed();
    // The feature data is reset in two halves around the managers; the second half follows once
    // they have been emptied.
    m_pFeatures->ResetBeforeManagers();
    ResetFamily();

    ClearNamedRoles();
    ClearScreenInfo();
    ClearTeam();
    ResetTeamRequests();
    ResetPhantlingRecords();
    m_pFeatures->objTaskTrack.Reset();
    ResetWindowData();
    InitWeaponSkills();
    ClearObservedPhantlings(1);

    // No role of the last connection stays in view.
    PlayerWorld().DelAllPlayers();

    // Brings the role and player parts back to their start values, which includes releasing the
    // companions and the attendant.
    ResetState();
    m_pFeatures->objSynData.ClearMembers();

    // The role's effects and looks.
    ClearEffects();
    ClearGroundEffects();
    PostCmdToMainWnd(UICMD_HERO_RESET, 0);
    m_idKillTarget = 0;
    m_dwKillTargetTime = 0;
    m_vecOwnedId.clear();
    // The first look preview forgets the last connection's body and items.
    m_pDummy->ClearEquipment();
    m_pDummy->ReleaseRole();
    m_Info.usHair = 0;
    m_Info.usHead = 0;
    m_Info.nArmor = 0;
    m_Info.nRWeapon = 0;
    m_Info.nLWeapon = 0;
    m_Info.nMount = 0;
    m_Info.nArmet = 0;
    ResetActivity();

    m_dwLuckyTime = 0;
    RoleBattleView().Reset();
    m_nVolume = 100;
    m_idMarkedPhantling = 0;
    m_u64Money = 0;
    m_u64Emoney = 0;
    m_idSpecialUseItem = 0;
    m_bEnterMapSent = 0;
    m_nMoneyState[0] = 0;
    m_nMoneyState[1] = -1;
    m_nMoneyState[2] = -1;
    std::fill(std::begin(m_dwCrystal), std::end(m_dwCrystal), 0u);

    // The managers are emptied and kept. Each is tested: one that could not
    // be made at start must not take the reset down with it.
    if (m_pAuction != nullptr)
        m_pAuction->Reset();
    if (m_pOtherItem != nullptr)
        m_pOtherItem->Clear();
    if (m_pOtherPet != nullptr)
        m_pOtherPet->Clear();
    if (m_pSendMsgInformation != nullptr)
        m_pSendMsgInformation->Reset();
    if (m_pGuide != nullptr)
        m_pGuide->Reset();
    if (m_pCardManager != nullptr)
        m_pCardManager->Clear();
    if (m_pBattleGrave != nullptr)
        m_pBattleGrave->Reset();
    if (m_pSafeguard != nullptr)
        m_pSafeguard->Reset();
    if (m_pGrazing != nullptr)
        m_pGrazing->Reset();
    if (m_pJumpMessage != nullptr)
        m_pJumpMessage->Clear();
    if (m_pRideSwordFly != nullptr)
        m_pRideSwordFly->Reset();
    if (m_pSayHelloMgr != nullptr)
        m_pSayHelloMgr->Reset();
    if (m_pNewAuction != nullptr)
        m_pNewAuction->Reset();

    // The second half of the feature reset, which has to stay behind the manager resets above.
    m_pFeatures->ResetAfterManagers();

    m_bBillboardLoaded = 0;
    m_mapRoleName.clear();
    m_dwRoleNameQueryTick = 0;
    m_nCardWord[0] = m_nCardWord[1] = 0;
    m_nCardIndex = -1;
    m_bAction118Pending = 0;
    m_bPreviewFixed = 1;
    m_bPreviewObject = 0;
    m_idPlacementItem = 0;
    m_dwItemRankRefreshTime = 0;
    m_dwItemExtQueryTime = 0;
    m_nWord91 = -1;
    ResetSkillsAndBattle();
    SetSelectable(1);
    m_idBoundRole = 0;
    m_nPendingMoveType = m_nPendingMoveX = m_nPendingMoveY = 0;
    std::fill(std::begin(m_idTopPet), std::end(m_idTopPet), OBJID{0});
    ClearExamState();
    ClearTrainingData();
}

// The follow links are undone while the roles still exist, and only then are the roles deleted, so
// no link is followed into a deleted one.
void CHero::ReleaseOwnedRoles() {
    ClearFollowLinks();
    DeleteOwned(m_pCompanion);
    DeleteOwned(m_pCompanion2);
    DeleteOwned(m_pCompanion3);
    DeleteOwned(m_pAttendant);
}

// Runs from the exit handler. Owned roles and preview bodies go first, then the hero leaves its
// map and gives up its view, and last its world is taken out. The installed flag is cleared there,
// so a second call leaves the world alone, and a later reset would install it again.
void CHero::LeaveWorld() {
    ReleaseOwnedRoles();
    // The previews' bodies are player roles too: they go while the role
    // heap and the view registry still stand.
    m_pDummy->ReleaseRole();
    m_pDummy2->ReleaseRole();
    RemoveFromMap();
    ReleaseView();
    if (this == &g_objHero && g_bHeroWorldInstalled) {
        // The saved world is put back only while the hero's is still the current one; a world that
        // was installed over it since then stays.
        if (&PlayerWorld() == &g_heroWorld)
            SetPlayerWorld(g_pWorldBeforeHero);
        g_bHeroWorldInstalled = false;
        SetHeroOwnedTest(nullptr);
    }
}

void CHero::ResetState() {
    // The player part's reset forgets owned roles and follow links without
    // touching the other side: release them properly first, so no companion
    // stays behind in the role heap and no role keeps following the hero.
    ReleaseOwnedRoles();

    // Both calls name their class. A plain Reset() here would mean the hero's own, which calls
    // this method, and the two would recurse without end.
    CRole::Reset();
    CPlayer::Reset();

    m_u64Money = 0;
    m_u64Emoney = 0;
    m_dwRegionEnterTime = 0;
    m_nMoneyState[0] = 0;
    // The defaults follow the base resets, so that the object type, role kind and jump reach end
    // up as the hero's and not as whatever the base parts set.
    SetHeroDefaults();
    m_Info.nTransform = 0;
    // The protected store may be absent, so it is tested before the shown life is cleared.
    if (m_pProtected)
        m_pProtected->SetValue(0, PROTECTED_INDEX_SHOWN_LIFE);
    m_pFeatures->objTaskTrack.Reset();
    if (IChatMgr* pChat = ChaterInfoMgrQuery())
        pChat->ResetChatters();

    m_idMarkedPhantling = 0;
    m_bBillboardLoaded = 0;
    m_bSpecialMount = 0;
    ResetTalkGuard();
}

// The flag is cleared together with the effect, so IsEnterEffectOn does not report an effect that
// has been taken off.
void CHero::ClearCircleUp() {
    DelEffect("CircleUp");
    m_bEnterEffect = 0;
}

void CHero::PlayEnterEffect() {
    AddEffect("CircleUp");
    m_bEnterEffect = 1;
    // The start time is what the effect's playing time is measured from.
    m_dwEnterEffectStart = timeGetTime();
}

// ---------------------------------------------------------------------------
// The feature data and the look previews.

CMapMarkSet& CHero::GetMapMarkSet() {
    // The header only declares the feature types and their holder by name, so this accessor and
    // those after it are defined here, where the full types are known. Each returns a reference
    // into the holder, which lives as long as the hero and is reset in place.
    return m_pFeatures->objMapMarkSet;
}

CRegionMusic& CHero::GetRegionMusic() {
    return m_pFeatures->objRegionMusic;
}

CShop& CHero::GetShop() {
    return m_pFeatures->objShop;
}

CLeaveWordList& CHero::GetLeaveWordList() {
    return m_pFeatures->objLeaveWordList;
}

CFriendList& CHero::GetFriendList() {
    return m_pFeatures->objFriendList;
}

CBrewData& CHero::GetBrewData() {
    return m_pFeatures->objBrewData;
}

CTeacherData& CHero::GetTeacherData() {
    return m_pFeatures->objTeacherData;
}

CNobility& CHero::GetNobility() {
    return m_pFeatures->objNobility;
}

CFlowerRank& CHero::GetFlowerRank() {
    return m_pFeatures->objFlowerRank;
}

CPhantlingTotem& CHero::GetPhantlingTotem() {
    return m_pFeatures->objPhantlingTotem;
}

CSynContribution& CHero::GetSynContribution() {
    return m_pFeatures->objSynContribution;
}

CSynData& CHero::GetSynData() {
    return m_pFeatures->objSynData;
}

CFamilyData& CHero::GetFamilyData() {
    return m_pFeatures->objFamilyData;
}

CGameClock& CHero::GetGameClock() {
    return m_pFeatures->objGameClock;
}

void CHero::ResetFamily() {
    // The family is kept in three places that must be emptied together: the data, the hero's
    // family id and the global target name.
    m_pFeatures->objFamilyData.Reset();
    m_idHeroFamily = 0;
    g_strFamilyTargetName = "";
}

CAnagenesis& CHero::GetAnagenesis() {
    return m_pFeatures->objAnagenesis;
}

CTrade& CHero::GetTrade() {
    return m_pFeatures->objTrade;
}

CPackage& CHero::GetPackage(int nIndex) {
    // Any index other than 1 means the first package, so a wrong index does not fail but reaches
    // the first one. The const version below must choose in the same way.
    return nIndex == 1 ? m_pFeatures->objPackage2 : m_pFeatures->objPackage;
}

const CPackage& CHero::GetPackage(int nIndex) const {
    return nIndex == 1 ? m_pFeatures->objPackage2 : m_pFeatures->objPackage;
}

CBoothView& CHero::GetBoothView(int nIndex) {
    return nIndex == 1 ? m_pFeatures->objBoothView2 : m_pFeatures->objBoothView;
}

CBooth& CHero::GetBooth() {
    return m_pFeatures->objBooth;
}

CTaskTrack& CHero::GetTaskTrack() {
    return m_pFeatures->objTaskTrack;
}

CCaptureCage& CHero::GetCaptureCage() {
    return m_pFeatures->objCaptureCage;
}

CPhantlingRank& CHero::GetPhantlingRank() {
    return m_pFeatures->objPhantlingRank;
}

CPhantlingBag& CHero::GetPhantlingBag() {
    return m_pFeatures->objPhantlingBag;
}

CPhantlingAppoint& CHero::GetPhantlingAppoint() {
    return m_pFeatures->objPhantlingAppoint;
}

CScreenNotice& CHero::GetScreenNotice() {
    return m_pFeatures->objScreenNotice;
}

CWorldChatCooldown& CHero::GetWorldChatCooldown() {
    return m_pFeatures->objWorldChatCooldown;
}

CTrainingGround& CHero::GetTrainingGround() {
    return m_pFeatures->objTrainingGround;
}

CTrainSkillList& CHero::GetTrainSkillList() {
    return m_pFeatures->objTrainSkillList;
}

CPointReset& CHero::GetPointReset() {
    // The requests carry the hero's id of the current login.
    m_pFeatures->objPointReset.SetHeroId(GetID());
    return m_pFeatures->objPointReset;
}

CPhantlingRefine& CHero::GetPhantlingRefine() {
    return m_pFeatures->objPhantlingRefine;
}

CDummy& CHero::GetDummy(int nIndex) {
    return nIndex == 1 ? *m_pDummy2 : *m_pDummy;
}

// ---------------------------------------------------------------------------
// Values.

int CHero::GetMaxMana() {
    // The sum is formed in a wider type and then held within an int, so a large maximum plus a
    // large bonus cannot overflow.
    if (RoleBattleView().IsActive())
        return rolebase::ClampToInt(static_cast<long long>(m_nMaxMana) + m_nBattleManaBonus);
    return m_nMaxMana;
}

std::uint32_t CHero::GetCrystal(int nKind) const {
    // Kinds count from 1 and the array from 0: kind 3 is read from place 2, while kinds 0 and 4
    // give 0.
    if (nKind < 1 || nKind > 3)
        return 0;
    return m_dwCrystal[nKind - 1];
}

void CHero::SetCrystal(int nKind, std::uint32_t dwAmount) {
    // The same range as the getter; an amount for another kind is dropped and changes nothing.
    if (nKind < 1 || nKind > 3)
        return;
    m_dwCrystal[nKind - 1] = dwAmount;
}

std::int64_t MoneyToEmoney(std::int64_t i64Money) {
    // Multiplying by 70 can leave the 64-bit range, so the product is formed in 128 bits and only
    // the result is clamped.
    const __int128 product = static_cast<__int128>(i64Money) * EMONEY_PER_RATE;
    __int128 result = product / MONEY_PER_RATE;
    // Division cuts towards zero, so a positive remainder adds one to round up. 100,000 money give
    // 7,000,000 / 5,000,000 = 1 with a remainder, hence 2; 5,000,000 give exactly 70. A negative
    // amount has no positive remainder and stays cut.
    if (product % MONEY_PER_RATE > 0)
        ++result;
    return ClampTo64(result);
}

std::int64_t EmoneyToMoney(std::int64_t i64Emoney) {
    // Multiplies before dividing to keep precision: 70 give exactly 5,000,000, where dividing
    // first would give 4,999,960. A single one gives 71,428, the fraction being dropped.
    return ClampTo64(static_cast<__int128>(i64Emoney) * MONEY_PER_RATE / EMONEY_PER_RATE);
}

// ---------------------------------------------------------------------------
// Activity counters.

void CHero::ResetActivity() {
    std::fill(std::begin(m_dwActivity), std::end(m_dwActivity), DWORD{0});
}

DWORD CHero::GetActivity(int nIndex) const {
    // Valid indexes are 0 to 19; anything else reads as 0 and not past the array.
    if (nIndex < 0 || nIndex >= HERO_ACTIVITY_AMOUNT)
        return 0;
    return m_dwActivity[nIndex];
}

// ---------------------------------------------------------------------------
// Named roles.

const SNamedRole* CHero::GetNamedRole(int nIndex) const {
    // The count is kept equal to the list's size by AddNamedRole and ClearNamedRoles, so it also
    // bounds the access below.
    if (nIndex < 0 || nIndex >= m_nNamedRoleCount)
        return nullptr;
    return m_dequeNamedRole[static_cast<std::size_t>(nIndex)];
}

const SNamedRole* CHero::FindNamedRole(OBJID id) const {
    // Id 0 means no role; AddNamedRole refuses it as well, so no record can carry it.
    if (id == 0)
        return nullptr;
    for (const SNamedRole* pRole : m_dequeNamedRole)
        if (pRole != nullptr && pRole->id == id)
            return pRole;
    return nullptr;
}

bool CHero::AddNamedRole(const SNamedRole& role) {
    if (role.id == 0)
        return false;
    // The record is first built as a local copy with its name already cut, and then serves both
    // cases below: overwriting a known record or making a new one. The name length is measured
    // over at most 15 bytes, which leaves the 16th for the terminator.
    SNamedRole copy;
    copy.id = role.id;
    copy.idSyndicate = role.idSyndicate;
    CopyDbcsText(copy.szName, role.szName,
                 static_cast<int>(::strnlen(role.szName, sizeof role.szName - 1)));
    // Known ids are handled before the room test, so a full list can still update the records it
    // has. The overwrite keeps the record's address and its place in the list.
    for (SNamedRole* pKnown : m_dequeNamedRole) {
        if (pKnown != nullptr && pKnown->id == role.id) {
            *pKnown = copy;
            return true;
        }
    }
    if (!ListHasRoom(m_dequeNamedRole.size(), "named roles"))
        return false;
    auto* pRole = new (std::nothrow) SNamedRole(copy);
    // Nothing has been added to the list yet, so a failed allocation leaves the records and their
    // count as they were.
    IF_NOT(pRole) return false;
    m_dequeNamedRole.push_back(pRole);
    m_nNamedRoleCount = static_cast<int>(m_dequeNamedRole.size());
    return true;
}

void CHero::ClearNamedRoles() {
    // Taken by reference, so the list's own entry is set to null after the delete. Pointers handed
    // out earlier by GetNamedRole or FindNamedRole are invalid from here on.
    for (SNamedRole*& pRole : m_dequeNamedRole) {
        delete pRole;
        pRole = nullptr;
    }
    m_dequeNamedRole.clear();
    m_nNamedRoleCount = 0;
}

// Starting a look-up replaces one that is still waiting: there is a single id, mode and start
// time, and all are overwritten.
void CHero::BeginNameLookup(OBJID id, bool bByList) {
    m_bNameLookupWaiting = 1;
    m_bNameLookupByList = bByList ? 1 : 0;
    m_idNameLookup = id;
    m_dwNameLookupBegin = timeGetTime();
}

void CHero::CheckNameLookup() {
    if (!m_bNameLookupWaiting)
        return;
    // By list, the look-up is tried again on each call until the role is listed and its legion has
    // a non-empty name. This branch returns before the time test, so this mode has no time limit.
    // The id is kept on success, so that GetNameLookupId still tells whom the posted command is
    // about.
    if (m_bNameLookupByList) {
        const SNamedRole* pRole = FindNamedRole(m_idNameLookup);
        const char* pszSyn =
            pRole != nullptr ? PlayerWorld().GetSyndicateName(pRole->idSyndicate) : nullptr;
        if (pszSyn != nullptr && pszSyn[0] != '\0') {
            m_bNameLookupWaiting = 0;
            PostCmdToMainWnd(UICMD_NAME_FOUND, 0);
        }
        return;
    }
    // The unsigned difference stays right when the millisecond clock wraps round. A wait of
    // exactly 5000 ms goes on, and 5001 ends it; the id is then cleared, unlike after a successful
    // look-up.
    if (timeGetTime() - m_dwNameLookupBegin > HERO_NAME_LOOKUP_WAIT) {
        m_bNameLookupWaiting = 0;
        m_idNameLookup = 0;
        PostCmdToMainWnd(UICMD_KO_MESSAGE, 0);
    }
}
