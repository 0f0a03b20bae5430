/*
 * Exercises the hero role: currency conversion, resetting for a new connection, entering and
 * leaving the world, mana, and the named-role look-up. Most hero tests work on the one g_objHero,
 * so the fixture resets it after each test and turns the default battle off at both ends. UI
 * commands posted by the hero wait as window messages until Commands() pumps them, and a test that
 * wants only the commands of one step must drain the earlier ones first. Time moves only when a
 * test advances m_clock, which makes the look-up limits exact.
 */
#include "RoleTestSupport.h"

#include "battle/Battle.h"
#include "chatext/ChatExt.h"
#include "feature/Auction.h"
#include "feature/BattleGrave.h"
#include "feature/BoothView.h"
#include "feature/CardManager.h"
#include "feature/FlowerRank.h"
#include "feature/FriendList.h"
#include "feature/Grazing.h"
#include "feature/Guide.h"
#include "feature/LeaveWordList.h"
#include "feature/NewAuction.h"
#include "feature/Newbie.h"
#include "feature/Nobility.h"
#include "feature/OtherItem.h"
#include "feature/Package.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "feature/Safeguard.h"
#include "feature/SendMsgInformation.h"
#include "feature/ServerTime.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/PlayerHeap.h"
#include "role/PlayerWorld.h"
#include "role/RideSwordFly.h"
#include "role/SayHelloMgr.h"
#include "support/CommandWindow.h"
#include "time/TimeSource.h"
#include "trace/Journal.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

using namespace roletest;

// Opens the owned-role fields that the companion code fills, so a test can
// give a hero a companion and an attendant.
class CTestHero : public CHero {
public:
    using CPlayer::m_pAttendant;
    using CPlayer::m_pCompanion;
};

// The hero fixture: receives the UI commands posted to the main dialog and
// leaves g_objHero reset for the next test.
class HeroTest : public RoleTest {
protected:
    // The default battle is shared by the whole process, so it is turned off here as well,
    // whatever an earlier test left behind. The window must be open before the test body runs, or
    // posted commands would have nowhere to arrive.
    HeroTest() {
        QueryDefaultBattle()->SetActive(false);
        m_hWnd = testsupport::OpenCommandWindow(m_commands);
    }
    // The reset itself posts a UI command, so it runs while the window still exists; the window is
    // closed only after that.
    ~HeroTest() override {
        g_objHero.Reset();
        testsupport::CloseCommandWindow(m_hWnd);
        QueryDefaultBattle()->SetActive(false);
    }

    // Pumping comes first because posted commands reach m_commands only when messages are
    // dispatched. The exchange leaves the list empty, so two calls in a row give what arrived
    // before the first and then only what came between them.
    std::vector<std::pair<int, int>> Commands() {
        plat::window::PumpMessages();
        return std::exchange(m_commands, {});
    }

    // The order is fixed and the pointers are untyped, so two snapshots of unrelated manager types
    // can be compared element by element. Equal vectors mean that the same objects are still in
    // place.
    static std::vector<const void*> Managers(const CHero& hero) {
        return {hero.GetAuction(),     hero.GetOtherItem(),
                hero.GetOtherPet(),    hero.GetSendMsgInformation(),
                hero.GetGuide(),       hero.GetServerTime(),
                hero.GetCardManager(), hero.GetBattleGrave(),
                hero.GetSafeguard(),   hero.GetGrazing(),
                hero.GetJumpMessage(), hero.GetRideSwordFly(),
                hero.GetSayHelloMgr(), hero.GetNewbie(),
                hero.GetNewAuction()};
    }

    HWND m_hWnd = nullptr;
    // Filled by the window during PumpMessages(); the first number of a pair is the UICMD id. The
    // window keeps using this list, so it has to be closed before the vector is destroyed, which
    // the destructor body ensures.
    std::vector<std::pair<int, int>> m_commands;
};

// A request for the deferred queue.
class CTestMsg : public CNetMsg {
public:
    // The header is copied over the start of the buffer after Init(), so nothing Init() does to
    // the buffer can undo it.
    CTestMsg() {
        Init();
        const SNetMsgHeader head{8, 1234};
        std::memcpy(m_bufMsg, &head, sizeof head);
    }
};

// ---------------------------------------------------------------------------
// Currency conversions.

TEST(HeroMoney, MoneyRoundsUpToTheSecondCurrencyAndBackTruncates) {
    struct Case {
        std::int64_t in;
        std::int64_t out;
    };
    // The rate is 70 for 5000000, rounded up. 71428 * 70 = 4999960 is just under one unit and
    // gives 1; 71429 * 70 = 5000030 is just over and gives 2. The pair 142857 and 142858 brackets
    // the step from 2 to 3 in the same way.
    const Case toEmoney[] = {
        {0, 0}, {1, 1}, {5000000, 70}, {71428, 1}, {71429, 2}, {142857, 2}, {142858, 3},
    };
    for (const Case& c : toEmoney)
        EXPECT_EQ(MoneyToEmoney(c.in), c.out) << c.in;
    // The way back drops the fraction: 1 * 5000000 / 70 = 71428.57 gives 71428. The negative case
    // pins truncation toward zero, since rounding down would give -71429.
    const Case toMoney[] = {{0, 0}, {70, 5000000}, {1, 71428}, {2, 142857}, {-1, -71428}};
    for (const Case& c : toMoney)
        EXPECT_EQ(EmoneyToMoney(c.in), c.out) << c.in;
}

TEST(HeroMoney, AmountsBeyondTheRangeAreHeldAtItsEndsInsteadOfOverflowing) {
    // For kMax the expected value below is split into whole lots of 5000000 and a remainder, so
    // that the test's own arithmetic stays within 64 bits. The remainder 4775807 * 70 is not a
    // multiple of 5000000, hence the + 1 for rounding up.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(EmoneyToMoney(kMax), kMax);
    EXPECT_EQ(EmoneyToMoney(kMin), kMin);
    // The multiplication of the largest amount needs more than 64 bits; the
    // result itself fits.
    EXPECT_EQ(MoneyToEmoney(kMax), kMax / 5000000 * 70 + (kMax % 5000000) * 70 / 5000000 + 1);
    // 2000000000000 * 5000000 is 10^19, above the 64-bit limit of about 9.22 * 10^18, yet the
    // result is only about 1.43 * 10^17. It must come out exact and not be held at the limit:
    // 28571428571 lots of 70 and a remainder of 30, which adds 2142857.
    EXPECT_EQ(EmoneyToMoney(2000000000000LL),
              2000000000000LL / 70 * 5000000 + 2000000000000LL % 70 * 5000000 / 70);
}

// ---------------------------------------------------------------------------
// The one hero.

TEST_F(HeroTest, TheStaticHeroIsAPlayerRoleOutsideTheRoleHeapWithEveryManager) {
    CHero& hero = g_objHero;
    EXPECT_EQ(hero.GetObjType(), OBJTYPE_HERO);
    EXPECT_EQ(hero.GetRoleKind(), ROLEKIND_HERO);
    EXPECT_EQ(hero.IsNotHero(), 0);
    // -1 on both axes is the state without a synchronised position; Reset() has to bring it back
    // after SetSyncPos().
    EXPECT_EQ(hero.GetSyncX(), -1);
    EXPECT_EQ(hero.GetSyncY(), -1);
    EXPECT_EQ(hero.GetJumpReach(), HERO_JUMP_REACH);
    // The billboard holds the four-letter text "NULL", not a null pointer, so it can be compared
    // as a string.
    EXPECT_STREQ(hero.GetSynBillboard(), "NULL");
    EXPECT_EQ(hero.GetHeroState(), -1);
    EXPECT_EQ(hero.GetVolume(), 100);
    EXPECT_TRUE(hero.IsPreviewFixed());
    EXPECT_EQ(hero.GetLifeScale(), 100);
    EXPECT_NE(hero.GetProtectedStore(), nullptr);
    for (const void* p : Managers(hero))
        EXPECT_NE(p, nullptr);

    // Not a block of the private role heap: role pointer checks refuse it,
    // and it neither makes the heap nor counts in it.
    EXPECT_FALSE(CPlayer::IsValidPtr(&hero));
    EXPECT_FALSE(PlayerHeapExists());
    // The role heap comes into being with its first block and goes with its last. A count of 1
    // therefore proves that the hero is not in it, and the check that no heap exists holds only if
    // earlier tests deleted their roles.
    CPlayer* pRole = new CPlayer;
    ASSERT_NE(pRole, nullptr);
    EXPECT_EQ(PlayerHeapGetCount(), 1);
    EXPECT_FALSE(CPlayer::IsValidPtr(&hero));
    delete pRole;
    EXPECT_FALSE(PlayerHeapExists());
}

TEST_F(HeroTest, ResetEmptiesTheConnectionsStateAndKeepsEveryManager) {
    CHero& hero = g_objHero;
    // Taken before anything is changed, so the comparison after the reset shows whether any
    // manager was replaced.
    const std::vector<const void*> before = Managers(hero);

    hero.SetID(1000042);
    hero.SetMoney(123456789);
    hero.SetEmoney(77);
    hero.SetCrystal(2, 9);
    hero.SetSynBillboard("our legion");
    hero.SetLuckyTime(3000);
    hero.SetBattlePower(5000);
    hero.SetEnterMapSent(true);
    hero.SetSyncPos(12, 34);
    // A kind other than the hero's own, so the later check shows that Reset() writes ROLEKIND_HERO
    // back.
    hero.SetRoleKind(11);
    hero.AddEffect("CircleUp");
    hero.GetFriendList().AddFriend(1000007, "friend");
    hero.GetLeaveWordList().AddWord("hello", "", "", "", 0, 0);
    hero.GetCardManager()->AddCard(CARD_TYPE_COACH_GREETING);
    hero.GetOtherItem()->GetRecord(5).assign(4, 1);
    auto pPet = std::make_unique<CPhantling>();
    pPet->m_id = 6;
    hero.GetOtherPet()->AddPhantling(std::move(pPet), 1);
    hero.GetSendMsgInformation()->m_bArmed = 1;
    hero.GetSendMsgInformation()->m_strName = "sword";
    hero.GetSafeguard()->EnterRegion(88);
    // The test keeps no pointer to the message; from here on, the queue is answerable for it.
    hero.GetJumpMessage()->Add(new CTestMsg);
    SNamedRole named;
    named.id = 1000009;
    ASSERT_TRUE(hero.AddNamedRole(named));
    hero.BeginNameLookup(1000009, false);
    // This value survives Reset(), and so also the reset in the fixture's destructor: the shared
    // hero keeps the hint in later tests of the same process.
    hero.GetNewbie()->SetLandingHint(1);
    CPlayer* pOther = new CPlayer;
    ASSERT_NE(pOther, nullptr);
    pOther->m_Info.id = 1000077;
    // The player set takes the role over. The test does not delete it; that the heap is gone after
    // hero.Reset() shows that the set's roles were deleted and not just forgotten.
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(pOther));
    // Drops whatever the set-up above posted, so that the single command expected at the end can
    // come only from Reset().
    Commands();
    // The previous recording setting is kept and put back after the check. Clearing the record
    // right before hero.Reset() makes the count of "reset" calls belong to that one step.
    const bool bWasRecording = plat::SetRecording(plat::JournalKind::ChatExt, true);
    plat::chatext::Reset();

    hero.Reset();

    // The chat extension forgets the chatters of the last connection.
    const std::vector<plat::chatext::ChatExtCall> chatCalls = plat::chatext::Calls();
    EXPECT_EQ(std::count_if(chatCalls.begin(), chatCalls.end(),
                            [](const auto& c) { return c.op == "reset"; }),
              1);
    plat::SetRecording(plat::JournalKind::ChatExt, bWasRecording);
    EXPECT_EQ(hero.GetID(), 0u);
    EXPECT_EQ(hero.GetMoney(), 0u);
    EXPECT_EQ(hero.GetEmoney(), 0u);
    EXPECT_EQ(hero.GetCrystal(2), 0u);
    EXPECT_STREQ(hero.GetSynBillboard(), "NULL");
    EXPECT_EQ(hero.GetLuckyTime(), 0u);
    EXPECT_EQ(hero.GetBattlePower(), 0);
    EXPECT_EQ(hero.IsEnterMapSent(), 0);
    EXPECT_EQ(hero.GetSyncX(), -1);
    EXPECT_EQ(hero.GetSyncY(), -1);
    EXPECT_EQ(hero.GetRoleKind(), ROLEKIND_HERO);
    EXPECT_EQ(hero.GetObjType(), OBJTYPE_HERO);
    EXPECT_FALSE(hero.TestEffect("CircleUp"));
    EXPECT_EQ(hero.GetFriendList().GetAmount(), 0);
    EXPECT_EQ(hero.GetLeaveWordList().GetAmount(), 0);
    EXPECT_EQ(hero.GetNamedRoleCount(), 0);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), 0) << "no role of the last connection stays";
    EXPECT_FALSE(PlayerHeapExists());
    // Runs one step past both ends: the indices -1 and HERO_ACTIVITY_AMOUNT are outside the list
    // and must read as 0 too.
    for (int i = -1; i <= HERO_ACTIVITY_AMOUNT; ++i)
        EXPECT_EQ(hero.GetActivity(i), 0u) << i;

    EXPECT_EQ(Managers(hero), before) << "the managers are emptied, not made again";
    EXPECT_EQ(hero.GetCardManager()->GetCardAmount(), 0);
    EXPECT_EQ(hero.GetOtherItem()->GetAmount(), 0);
    EXPECT_EQ(hero.GetOtherPet()->GetAmount(), 0);
    EXPECT_EQ(hero.GetSendMsgInformation()->m_bArmed, 0);
    EXPECT_TRUE(hero.GetSendMsgInformation()->m_strName.empty());
    EXPECT_EQ(hero.GetSafeguard()->GetRegion(), 0u);
    EXPECT_EQ(hero.GetJumpMessage()->GetCount(), 0);
    EXPECT_EQ(hero.GetNewbie()->GetLandingHint(), 1) << "the newbie data outlives connections";

    const auto commands = Commands();
    // Exactly one command, however many parts were emptied: a second one would mean that some part
    // announces the reset on its own.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0], std::make_pair(UICMD_HERO_RESET, 0));
}

// The hero empties its feature data in two steps, before and after its
// managers; data of both steps goes, and the two warehouses and the two booth
// views stay apart.
TEST_F(HeroTest, ResetEmptiesTheFeatureDataOfBothStepsAndKeepsTheStoresApart) {
    CHero& hero = g_objHero;
    hero.GetNobility().SetHeroRank(3);
    hero.GetFlowerRank().AddReceiver(1000007, "rose", 1, 0, 0, 0);
    CPhantlingAppoint::SListEntry listed;
    listed.dwValue20 = 5001;
    // This is the position under which the holder is looked up after the reset, so it must match
    // the 8 passed to GetPositionHolder().
    listed.usValue28 = 8;
    listed.usValue36 = APPOINT_STATE_LISTED;
    hero.GetPhantlingAppoint().AddHolder(listed);
    // Proves that the receiver really went in; otherwise the zero after the reset would say
    // nothing.
    ASSERT_EQ(hero.GetFlowerRank().GetReceiverAmount(), 1);

    hero.Reset();

    EXPECT_EQ(hero.GetNobility().GetHeroInfo().nRank, 0);
    EXPECT_EQ(hero.GetFlowerRank().GetReceiverAmount(), 0);
    SAppointRecord holder;
    EXPECT_FALSE(hero.GetPhantlingAppoint().GetPositionHolder(8, holder));

    EXPECT_NE(&hero.GetPackage(0), &hero.GetPackage(1));
    EXPECT_NE(&hero.GetBoothView(0), &hero.GetBoothView(1));
    // An index outside 0 and 1 falls back to the first store, so a caller gets a valid reference
    // even for -1 or INT_MAX.
    for (int nIndex : {-1, 2, INT_MAX}) {
        EXPECT_EQ(&hero.GetPackage(nIndex), &hero.GetPackage(0)) << nIndex;
        EXPECT_EQ(&hero.GetBoothView(nIndex), &hero.GetBoothView(0)) << nIndex;
    }
}

TEST_F(HeroTest, ResetLetsGoOfFollowersAndDeletesOwnedRolesFromTheRoleHeap) {
    // A local hero of the derived type is used because the test has to set the companion and
    // attendant fields directly, which g_objHero does not allow.
    CTestHero hero;
    CPlayer* pFollower = new CPlayer;
    CPlayer* pLeader = new CPlayer;
    ASSERT_NE(pFollower, nullptr);
    ASSERT_NE(pLeader, nullptr);
    // The links run both ways: a role points at its leader, and the leader lists its followers.
    // Each side is set by hand here, and Reset() has to undo both, or a role would keep a pointer
    // to a hero that no longer counts it.
    pFollower->SetLeader(&hero);
    hero.AddFollower(pFollower);
    hero.SetLeader(pLeader);
    pLeader->AddFollower(&hero);
    hero.m_pCompanion = new CCompanion;
    hero.m_pAttendant = new CPlayer;
    // Follower, leader, companion and attendant make four; the hero is a local object and takes no
    // block.
    ASSERT_EQ(PlayerHeapGetCount(), 4);

    hero.Reset();

    EXPECT_EQ(hero.m_pCompanion, nullptr);
    EXPECT_EQ(hero.m_pAttendant, nullptr);
    EXPECT_EQ(PlayerHeapGetCount(), 2) << "the companion and the attendant went back to the heap";
    EXPECT_EQ(pFollower->GetLeader(), nullptr);
    EXPECT_TRUE(pLeader->GetFollowers().empty());
    // Followers and leaders are only linked, not owned, so they outlive the reset and the test
    // deletes them itself.
    delete pFollower;
    delete pLeader;
    EXPECT_FALSE(PlayerHeapExists());
}

TEST_F(HeroTest, TheResetHeroLeavesTheMapBeforeTheProgramsStaticsGo) {
    // Left on the default map, the hero would be taken off it by its
    // destructor after the player set destroyed the map at exit; the exit
    // handler of the first reset takes it off in time. This process ends
    // cleanly only then.
    CHero& hero = g_objHero;
    // The order matters: the reset comes first so that the exit handler is registered before the
    // hero is put on the map.
    hero.Reset();
    ASSERT_TRUE(hero.Create(1001, 1));
    hero.AddToMap(Map());
    EXPECT_EQ(hero.GetRegisteredMap(), Map());

    // Leaving the world drops the map registration and the view together.
    hero.LeaveWorld();
    EXPECT_EQ(hero.GetRegisteredMap(), nullptr);
    EXPECT_EQ(hero.GetView(), nullptr);
    hero.AddToMap(Map()); // and so it stays until the program ends
}

TEST_F(HeroTest, AfterItsFirstResetThePlayerRolesSeeTheHero) {
    CHero& hero = g_objHero;
    // An earlier test may have reset the hero already: start from a hero that
    // has left the world.
    hero.LeaveWorld();
    // The world in use while no hero is in it; the last check expects LeaveWorld() to bring back
    // this very object.
    IPlayerWorld* pBefore = &PlayerWorld();
    hero.Reset();
    // Fetched again after Reset(), because the world that knows the hero need not be the object
    // kept in pBefore.
    IPlayerWorld& world = PlayerWorld();
    EXPECT_EQ(world.GetHero(), &hero);
    hero.GetFriendList().AddFriend(1000321, "pal");
    hero.SetSyndicateId(55);
    EXPECT_TRUE(world.IsFriend(1000321));
    EXPECT_FALSE(world.IsFriend(1000322));
    EXPECT_EQ(world.GetHeroSyndicateId(), 55u);
    // The id is set directly in the info record, which is enough for the look-up by id to answer
    // with the hero.
    hero.m_Info.id = 1000001;
    EXPECT_EQ(world.FindPlayer(1000001, true), &hero) << "the player set's answers stay";
    auto* pRole = new CPlayer;
    pRole->m_Info.id = 1000002;
    // Adding and removing through the world must act on g_objPlayerSet itself, hence the
    // cross-checks on the set. The role belongs to the set from here on, so pRole is not used
    // after DelPlayer().
    ASSERT_TRUE(world.AddPlayer(pRole));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(1000002, 0), pRole);
    EXPECT_EQ(world.GetPlayerByIndex(world.GetPlayerAmount() - 1), pRole);
    EXPECT_TRUE(world.DelPlayer(1000002));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(1000002, 0), nullptr);

    hero.LeaveWorld();
    EXPECT_EQ(&PlayerWorld(), pBefore);
}

TEST_F(HeroTest, MaxManaAddsTheBattleBonusOnlyWhileTheBattleIsShown) {
    CHero& hero = g_objHero;
    hero.SetMaxMana(500);
    // The bonus is stored at once but counts only while the battle is active: 500 stays 500, then
    // becomes 500 + 120 = 620, and falls back without another setter call.
    hero.SetBattleManaBonus(120);
    EXPECT_EQ(hero.GetMaxMana(), 500);
    QueryDefaultBattle()->SetActive(true);
    EXPECT_EQ(hero.GetMaxMana(), 620);
    QueryDefaultBattle()->SetActive(false);
    EXPECT_EQ(hero.GetMaxMana(), 500);

    // Server values near the ends of the range saturate.
    hero.SetMaxMana(INT_MAX - 10);
    // INT_MAX - 10 + 100 would overflow an int, so the sum must stop at INT_MAX.
    hero.SetBattleManaBonus(100);
    QueryDefaultBattle()->SetActive(true);
    EXPECT_EQ(hero.GetMaxMana(), INT_MAX);
    QueryDefaultBattle()->SetActive(false);
    // Both values are put back to 0 so that the shared hero carries neither into a later test.
    hero.SetBattleManaBonus(0);
    hero.SetMaxMana(0);
}

// ---------------------------------------------------------------------------
// Named roles and the name look-up.

TEST_F(HeroTest, NamedRolesAreFoundByIdAndIndexWithinTheList) {
    CHero& hero = g_objHero;
    SNamedRole role;
    role.id = 1000001;
    std::strcpy(role.szName, "first");
    role.idSyndicate = 7;
    ASSERT_TRUE(hero.AddNamedRole(role));
    role.id = 1000002;
    std::memset(role.szName, 'x', sizeof role.szName); // no terminator
    ASSERT_TRUE(hero.AddNamedRole(role));
    // 0 means no role: it can be neither added nor found, and the refused call leaves the count at
    // 2.
    role.id = 0;
    EXPECT_FALSE(hero.AddNamedRole(role));

    EXPECT_EQ(hero.GetNamedRoleCount(), 2);
    ASSERT_NE(hero.GetNamedRole(0), nullptr);
    EXPECT_STREQ(hero.GetNamedRole(0)->szName, "first");
    EXPECT_EQ(hero.GetNamedRole(0)->idSyndicate, 7u);
    EXPECT_EQ(std::strlen(hero.GetNamedRole(1)->szName), 15u) << "cut and terminated";
    // Valid indices run from 0 to count - 1; the count itself and -1 give null, not a stray
    // record.
    EXPECT_EQ(hero.GetNamedRole(2), nullptr);
    EXPECT_EQ(hero.GetNamedRole(-1), nullptr);
    EXPECT_EQ(hero.FindNamedRole(1000002), hero.GetNamedRole(1));
    EXPECT_EQ(hero.FindNamedRole(0), nullptr);
    EXPECT_EQ(hero.FindNamedRole(1000003), nullptr);

    hero.ClearNamedRoles();
    EXPECT_EQ(hero.GetNamedRoleCount(), 0);
    EXPECT_EQ(hero.FindNamedRole(1000001), nullptr);
}

TEST_F(HeroTest, ANameLookupNotAnsweredFromTheListGivesUpAfterFiveSeconds) {
    CHero& hero = g_objHero;
    hero.CheckNameLookup();
    EXPECT_TRUE(Commands().empty()) << "nothing while not waiting";

    hero.BeginNameLookup(1000005, false);
    // The limit is exclusive: after exactly HERO_NAME_LOOKUP_WAIT the look-up is still waiting,
    // and one millisecond more ends it.
    m_clock.Advance(HERO_NAME_LOOKUP_WAIT);
    hero.CheckNameLookup();
    EXPECT_TRUE(hero.IsNameLookupWaiting());
    EXPECT_TRUE(Commands().empty());

    m_clock.Advance(1);
    hero.CheckNameLookup();
    EXPECT_FALSE(hero.IsNameLookupWaiting());
    // Giving up clears the id, unlike a successful look-up, which keeps it for whoever handles the
    // command.
    EXPECT_EQ(hero.GetNameLookupId(), 0u);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{UICMD_KO_MESSAGE, 0}}));
}

TEST_F(HeroTest, ANameLookupByListWaitsForTheRolesLegionName) {
    CHero& hero = g_objHero;
    hero.BeginNameLookup(1000005, true);
    // Far beyond the limit of a look-up that does not go by the list, to show that this limit is
    // not applied here.
    m_clock.Advance(60000);
    hero.CheckNameLookup();
    EXPECT_TRUE(hero.IsNameLookupWaiting()) << "no record of the role: no time limit by list";

    SNamedRole role;
    role.id = 1000005;
    // A record alone does not finish the look-up: it names legion 31, whose name is not known
    // until SetSyndicateName() below supplies it.
    role.idSyndicate = 31;
    ASSERT_TRUE(hero.AddNamedRole(role));
    hero.CheckNameLookup();
    EXPECT_TRUE(hero.IsNameLookupWaiting()) << "the legion's name is still asked for";
    EXPECT_TRUE(Commands().empty());

    g_objPlayerSet.SetSyndicateName(31, "Dawn", "");
    hero.CheckNameLookup();
    EXPECT_FALSE(hero.IsNameLookupWaiting());
    // On success the id stays readable after the waiting has ended, so the receiver of
    // UICMD_NAME_FOUND can still tell which role was meant.
    EXPECT_EQ(hero.GetNameLookupId(), 1000005u);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{UICMD_NAME_FOUND, 0}}));
    // The legion names are held by the shared player set, so the entry is removed lest a later
    // test find legion 31 already named.
    g_objPlayerSet.ClearSyndicateCache();
}

} // namespace
