/*
 * Checks the data side of CPlayer: the private heap its objects live in, its starting values,
 * titles, legion, attributes, battle bonuses, text limits and follow links. Role data, the data
 * set, the default battle and the role heap are shared by the whole program, so the fixture clears
 * the first three around each test, and each test deletes the roles it makes. Setters that
 * announce a change post a command to the main dialog; the fixture's window collects these until
 * Commands() fetches them.
 */
#include "RoleTestSupport.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommand.h"
#include "role/Player.h"
#include "role/PlayerHeap.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "support/CommandWindow.h"
#include "time/TimeSource.h"
#include "window/Window.h"

#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace roletest;

// Opens the fields the other role code fills (companions, attendant) so the
// tests can give a role owned roles.
class CTestPlayer : public CPlayer {
public:
    using CPlayer::m_pAttendant;
    using CPlayer::m_pCompanion;
    using CPlayer::m_pCompanion2;
    using CPlayer::m_pCompanion3;
};

// A role fixture that also receives the UI commands posted to the main
// dialog, and starts with empty role data, an empty data set and no battle.
class PlayerTest : public RoleTest {
protected:
    PlayerTest() {
        // The stores are global: a title or text left by another test would turn up in the lookups
        // here.
        RoleDataDestroy();
        GameDataSetQuery()->Clear();
        QueryDefaultBattle()->SetActive(false);
        m_hWnd = testsupport::OpenCommandWindow(m_commands);
    }
    ~PlayerTest() override {
        testsupport::CloseCommandWindow(m_hWnd);
        QueryDefaultBattle()->SetActive(false);
        RoleDataDestroy();
        GameDataSetQuery()->Clear();
    }

    // Pumps first, since posted commands arrive only then, and leaves the list empty. A call whose
    // result is not used therefore throws away what came before the step under test.
    std::vector<std::pair<int, int>> Commands() {
        plat::window::PumpMessages();
        return std::exchange(m_commands, {});
    }

    // A title's name is the 64-byte text at the start of its record, in both title tables.
    static void SetTitleName(int idTable, std::uint64_t key, const std::string& name) {
        RoleDataQuery()->SetRecord(idTable, key, CRoleRecord().PutText(0, name, 64));
    }

    HWND m_hWnd = nullptr;
    std::vector<std::pair<int, int>> m_commands;
};

// ---------------------------------------------------------------------------
// The private heap.

TEST_F(PlayerTest, HeapCountsRolesAndIsDestroyedWithTheLastOne) {
    // The counts and the trace text below hold only when the heap starts out absent.
    ASSERT_FALSE(PlayerHeapExists()) << "no role is left over from another test";
    testsupport::TraceCapture trace;

    CPlayer* a = new CPlayer;
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(PlayerHeapExists());
    // Companions come from the same heap as players and count with them.
    CPlayer* b = new CCompanion;
    CPlayer* c = new CPlayer;
    EXPECT_EQ(PlayerHeapGetCount(), 3);
    EXPECT_TRUE(CPlayer::IsValidPtr(a));
    EXPECT_TRUE(CPlayer::IsValidPtr(b));

    delete b;
    EXPECT_EQ(PlayerHeapGetCount(), 2);
    EXPECT_FALSE(CPlayer::IsValidPtr(b)) << "a freed role is no longer valid";
    // Release frees the role as delete does: the count falls from 2 to 1.
    c->Release();
    EXPECT_EQ(PlayerHeapGetCount(), 1);
    EXPECT_EQ(trace.Text().find("destroied"), std::string::npos);

    delete a;
    EXPECT_EQ(PlayerHeapGetCount(), 0);
    EXPECT_FALSE(PlayerHeapExists());
    EXPECT_FALSE(CPlayer::IsValidPtr(a));
    // The number reported is the largest count reached, 3 while a, b and c lived together, not the
    // count at the end. The odd spelling is that of the trace text and must match it.
    EXPECT_NE(trace.Text().find("heap of class CPlayer destroied, with max alloc(3)."),
              std::string::npos)
        << trace.Text();

    // The next role makes a fresh heap, with its own largest count.
    trace.Clear();
    CPlayer* d = new CPlayer;
    EXPECT_TRUE(PlayerHeapExists());
    EXPECT_EQ(PlayerHeapGetCount(), 1);
    delete d;
    EXPECT_NE(trace.Text().find("with max alloc(1)."), std::string::npos) << trace.Text();
}

TEST_F(PlayerTest, OnlyTheStartOfALiveBlockIsAValidRole) {
    // A role on the stack does not go through the class's operator new, so it neither creates the
    // heap nor belongs to it.
    CPlayer onStack;
    EXPECT_FALSE(CPlayer::IsValidPtr(nullptr));
    EXPECT_FALSE(CPlayer::IsValidPtr(reinterpret_cast<void*>(0x8000))) << "no heap yet";

    CPlayer* p = new CPlayer;
    int other = 0;
    EXPECT_TRUE(CPlayer::IsValidPtr(p));
    // The base pointer has the same address as the role, so it passes as the start of the block.
    EXPECT_TRUE(CPlayer::IsValidPtr(static_cast<CRole*>(p)));
    EXPECT_FALSE(CPlayer::IsValidPtr(reinterpret_cast<void*>(0x8000)));
    EXPECT_FALSE(CPlayer::IsValidPtr(&onStack));
    EXPECT_FALSE(CPlayer::IsValidPtr(&other));
    EXPECT_FALSE(CPlayer::IsValidPtr(reinterpret_cast<char*>(p) + 8)) << "inside a block";

    // A block the heap does not hold is refused and the count kept.
    EXPECT_FALSE(PlayerHeapFree(&other));
    EXPECT_EQ(PlayerHeapGetCount(), 1);
    delete p;
    EXPECT_FALSE(PlayerHeapFree(&other)) << "nothing happens without a heap";
    EXPECT_EQ(PlayerHeapGetCount(), 0);
}

TEST_F(PlayerTest, DeletingARoleDeletesItsCompanionsAndAttendant) {
    CTestPlayer* owner = new CTestPlayer;
    CTestPlayer* first = new CTestPlayer;
    owner->m_pCompanion = first;
    owner->m_pCompanion2 = new CCompanion;
    owner->m_pCompanion3 = new CCompanion;
    owner->m_pAttendant = new CPlayer;
    CTestPlayer* chained = new CTestPlayer; // the first companion's own companion
    first->m_pCompanion = chained;
    // The owner, its three companions, its attendant and the companion's own companion make 6.
    EXPECT_EQ(PlayerHeapGetCount(), 6);

    // The deletion runs down the chain: the first companion's destructor deletes the chained one
    // in turn. Owned roles must therefore come from new and have one owner.
    delete owner;
    EXPECT_EQ(PlayerHeapGetCount(), 0);
    EXPECT_FALSE(PlayerHeapExists());
}

TEST_F(PlayerTest, ResetForgetsOwnedRolesWithoutDeletingThem) {
    CTestPlayer* owner = new CTestPlayer;
    CPlayer* companion = new CCompanion;
    owner->m_pCompanion = companion;
    // Reset only sets the pointer to null. Whoever resets a role that owns others must still hold
    // them, as this test does, or they can no longer be freed.
    owner->Reset();
    EXPECT_EQ(owner->GetCompanion(), nullptr);
    EXPECT_TRUE(CPlayer::IsValidPtr(companion));
    delete owner;
    EXPECT_EQ(PlayerHeapGetCount(), 1);
    delete companion;
}

// ---------------------------------------------------------------------------
// Construction and reset.

TEST_F(PlayerTest, ConstructionAndResetGiveTheStartingValues) {
    CPlayer player;
    // Used twice on the same object, after construction and after Reset, so both must give the
    // same values.
    auto expectStart = [&player](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(player.GetObjType(), OBJTYPE_PLAYER);
        EXPECT_EQ(player.GetSelectRule(), 255);
        EXPECT_EQ(player.GetFlag113(), 1);
        EXPECT_EQ(player.GetShowTeam(), 1);
        EXPECT_EQ(player.GetShown(), 1);
        EXPECT_EQ(player.GetLevel(), 0u);
        EXPECT_EQ(player.GetTitle(), 0u);
        EXPECT_STREQ(player.GetTitleName(), "");
        EXPECT_STREQ(player.GetMateName(), "");
        EXPECT_STREQ(player.GetBoothCry(), "");
        EXPECT_EQ(player.GetSyndicateId(), 0u);
        EXPECT_STREQ(player.GetSynLeaderName(), "");
        EXPECT_EQ(player.GetMaxLifeRaw(), 0);
        EXPECT_EQ(player.GetMaxManaRaw(), 0);
        EXPECT_EQ(player.GetAttr46(), 0);
        EXPECT_EQ(player.GetAttr42(), 0);
        EXPECT_EQ(player.GetFamilyId(), 0u);
        EXPECT_EQ(player.GetOrigin(), 0);
        EXPECT_EQ(player.GetCallOwner(), 0u);
        EXPECT_FALSE(player.IsFollowing());
        EXPECT_FALSE(player.IsPoseHeld());
        const std::uint16_t* rec = player.GetTitleBuffer();
        for (int i = 0; i < TITLE_CATEGORY_AMOUNT; ++i)
            EXPECT_EQ(rec[i], 0);
    };
    expectStart("constructed");
    FDword* store = player.GetProtectedStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetSize(), PROTECTED_VALUE_AMOUNT);
    // The store's layout depends on the day of the month: on the 14th the mode is 14 % 4 = 2.
    EXPECT_EQ(store->GetMode(), plat::clock::LocalTime().tm_mday % 4) << "laid out by the day";
    // Stored before the reset to show later that the protected values outlive it.
    store->SetValue(4321, 1);

    // Gives the fields values other than their starting ones, so that Reset has something to undo.
    player.SetLevel(120);
    player.SetProfession(4);
    player.SetExp(1234567890123);
    player.SetMateName("Mate");
    player.SetBoothCry("Cheap swords");
    player.SetSyndicateId(77);
    player.SetSyndicateLeaderName("Boss");
    player.SetMaxLife(900);
    player.SetMaxMana(300);
    player.SetAttr46(70000);
    player.SetAttr42(5);
    player.SetFamilyId(8);
    player.SetOrigin(3);
    player.SetCallOwner(1000001);
    player.SetSelectRule(1);
    const std::uint16_t rec[TITLE_CATEGORY_AMOUNT] = {0, 0, 0, 0, 0, 300, 0, 0, 0};
    player.SetTitleRecord(rec);
    player.SetTitle(TITLE_FROM_RECORD);
    CPlayer leader;
    // Reset must end the following as well: expectStart checks IsFollowing.
    player.SetLeader(&leader);
    EXPECT_TRUE(player.IsFollowing());
    player.Reset();
    expectStart("after reset");
    EXPECT_EQ(player.GetProtectedStore(), store) << "the store is kept by a reset";
    EXPECT_EQ(store->GetValue(1), 4321u);
    EXPECT_EQ(player.GetExp(), 0);
    EXPECT_EQ(player.GetProfession(), 0u);
}

TEST_F(PlayerTest, StatusBitsAndSpecialMountAnswerFromTheRoleBase) {
    CPlayer player;
    EXPECT_EQ(player.TestStatusBit10(), 0);
    EXPECT_EQ(player.TestStatusBit5(), 0);
    // 0x420 is bit 10 (0x400) and bit 5 (0x20).
    player.SetStatus(0x420, 0);
    EXPECT_EQ(player.TestStatusBit10(), 1);
    EXPECT_EQ(player.TestStatusBit5(), 1);
    // The same bits go to word 1 while word 0 is emptied, so a test that looked at the wrong word
    // would still answer 1.
    player.SetStatus(0x420, 1);
    player.SetStatus(0, 0);
    EXPECT_EQ(player.TestStatusBit10(), 0) << "only status word 0 counts";
    EXPECT_EQ(player.IsSpecialMount(), 0);
}

// ---------------------------------------------------------------------------
// Titles.

TEST_F(PlayerTest, TitleRecordGivesTheTitleIdOfItsStrongestCategories) {
    struct Case {
        std::vector<std::pair<int, int>> counters; // category, counter
        std::uint32_t idTitle;                     // 0: nothing changes
    } cases[] = {
        {{{7, 1200}, {2, 1100}, {5, 1000}, {1, 10}}, 257},
        {{{4, 900}, {3, 600}, {9, 100}}, 34},
        {{{6, 300}, {2, 100}}, 6},
        {{{3, 1000}, {8, 1000}, {1, 1000}, {2, 999}}, 138},
        {{{9, 999}, {1, 500}, {5, 499}}, 19},
        {{{5, 1000}, {6, 1000}, {7, 999}}, 56},
        {{{2, 200}}, 2},
        {{{4, 199}, {5, 150}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idTitle);
        // The row with id 0 puts a name at entry 0 too, so its empty title below shows that 0
        // means no title and is not looked up.
        SetTitleName(ROLETABLE_RECORD_TITLE, c.idTitle, "Title " + std::to_string(c.idTitle));
        CPlayer player;
        std::uint16_t rec[TITLE_CATEGORY_AMOUNT] = {};
        // Categories count from 1, the record's array from 0.
        for (const auto& [category, counter] : c.counters)
            rec[category - 1] = static_cast<std::uint16_t>(counter);
        // Drops anything posted so far, so that only SetTitleRecord's own command is compared.
        Commands();
        player.SetTitleRecord(rec);
        EXPECT_EQ(player.GetRecordTitleId(), c.idTitle);
        if (c.idTitle == 0) {
            EXPECT_STREQ(player.GetRecordTitle(), "");
            EXPECT_TRUE(Commands().empty()) << "nothing is posted without a title";
        } else {
            EXPECT_EQ(player.GetRecordTitle(), "Title " + std::to_string(c.idTitle));
            EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{1112, 0}}));
        }
    }
}

TEST_F(PlayerTest, RecordTitleWithoutARoleDataEntryIsEmptyAndKeptOnceBuilt) {
    CPlayer player;
    std::uint16_t rec[TITLE_CATEGORY_AMOUNT] = {0, 0, 0, 0, 0, 300, 0, 0, 0};
    player.SetTitleRecord(rec);
    EXPECT_EQ(player.GetRecordTitleId(), 6u);
    EXPECT_STREQ(player.GetRecordTitle(), "") << "no entry for title 6";

    SetTitleName(ROLETABLE_RECORD_TITLE, 6, "Hunter");
    SetTitleName(ROLETABLE_RECORD_TITLE, 3, "Sage");
    // The first call found no name, so no title stands yet and the same record is looked up again.
    player.SetTitleRecord(rec);
    EXPECT_STREQ(player.GetRecordTitle(), "Hunter");
    // Once a record title stands, a new record does not rebuild it.
    std::uint16_t rec2[TITLE_CATEGORY_AMOUNT] = {0, 0, 400, 0, 0, 0, 0, 0, 0};
    player.SetTitleRecord(rec2);
    EXPECT_STREQ(player.GetRecordTitle(), "Hunter");
    EXPECT_EQ(player.GetTitleBuffer()[2], 400) << "the counters are copied all the same";
    // Rebuilds the title from the stored counters without a new record, which is how the 400
    // copied above takes effect.
    player.UpdateTitleText();
    EXPECT_STREQ(player.GetRecordTitle(), "Sage");
    // A null record is ignored and the old counters stay.
    player.SetTitleRecord(nullptr);
    EXPECT_EQ(player.GetTitleBuffer()[2], 400);
}

TEST_F(PlayerTest, RecordTitleFillsTheTitleTextWhileTheHeroWearsAnEmptyRecordTitle) {
    // A world that answers only who the hero is; the rest is left to the interface's own defaults.
    struct CHeroWorld : IPlayerWorld {
        CPlayer* GetHero() override { return hero; }
        CPlayer* hero = nullptr;
    } world;
    // The world is a global pointer and this one is a local object, so the previous world is kept
    // here and put back at the end.
    IPlayerWorld* pPrevious = &PlayerWorld();
    SetPlayerWorld(&world);
    SetTitleName(ROLETABLE_RECORD_TITLE, 6, "Hunter");
    std::uint16_t rec[TITLE_CATEGORY_AMOUNT] = {0, 0, 0, 0, 0, 300, 0, 0, 0};

    CPlayer hero;
    world.hero = &hero;
    hero.SetTitle(TITLE_FROM_RECORD); // no record yet: no text
    EXPECT_STREQ(hero.GetTitleName(), "");
    hero.SetTitleRecord(rec);
    EXPECT_STREQ(hero.GetTitleName(), "Hunter");

    // Another role gets the text too while the hero's record title has none.
    CPlayer other;
    CPlayer hero2;
    world.hero = &hero2;
    hero2.SetTitle(TITLE_FROM_RECORD);
    // The hero's title decides, not the role's own: other has title 0 and still gets the text,
    // because hero2 wears the record title and has no text for it.
    other.SetTitleRecord(rec);
    EXPECT_STREQ(other.GetTitleName(), "Hunter");

    // A hero without the record title, or with its text, leaves the title.
    CPlayer third;
    world.hero = &hero;
    third.SetTitleRecord(rec);
    EXPECT_STREQ(third.GetTitleName(), "") << "the hero's record title has its text";
    SetPlayerWorld(pPrevious);
}

TEST_F(PlayerTest, SetTitleTakesTheTableEntryTheRecordTitleOrNothing) {
    SetTitleName(ROLETABLE_TITLE, 4, "Knight");
    SetTitleName(ROLETABLE_TITLE, 5, "Baron");
    SetTitleName(ROLETABLE_RECORD_TITLE, 34, "Scout");
    CPlayer player;

    player.SetTitle(5);
    EXPECT_STREQ(player.GetTitleName(), "Knight") << "title 5 is entry 4";
    // The title number changes although there is no record to take a text from, so the old text
    // stays beside the new number.
    player.SetTitle(TITLE_FROM_RECORD);
    EXPECT_STREQ(player.GetTitleName(), "Knight") << "an empty record leaves the text";
    EXPECT_EQ(player.GetTitle(), TITLE_FROM_RECORD);

    // A number out of range is stored as 0 and clears the text.
    player.SetTitle(300);
    EXPECT_EQ(player.GetTitle(), 0u);
    EXPECT_STREQ(player.GetTitleName(), "");

    // Categories 3 and 4, with 600 and 900, both reach 500 and give title 34.
    std::uint16_t rec[TITLE_CATEGORY_AMOUNT] = {0, 0, 600, 900, 0, 0, 0, 0, 0};
    player.SetTitleRecord(rec);
    player.SetTitle(TITLE_FROM_RECORD);
    EXPECT_STREQ(player.GetTitleName(), "Scout");

    player.SetTitle(0);
    EXPECT_STREQ(player.GetTitleName(), "");
    player.SetTitle(7);
    EXPECT_STREQ(player.GetTitleName(), "") << "no entry 6";
}

TEST_F(PlayerTest, TitleNameIsFilledOnFirstUseAndAnnounced) {
    SetTitleName(ROLETABLE_TITLE, 9, "Duke");
    CPlayer player;
    // The announcement carries the role's id, so it gets one that can be recognised.
    player.m_Info.id = 1000123;
    player.SetTitle(9); // entry 8: missing, so the text stays empty
    Commands();
    // Two lookups differ by one: SetTitle(9) reads entry 8, while GetTitleName, finding the text
    // empty, reads entry 9. With no entry 8 only the second finds a name.
    EXPECT_STREQ(player.GetTitleName(), "Duke") << "filled from entry 9 itself";
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{1122, 1000123}}));
    EXPECT_STREQ(player.GetTitleName(), "Duke");
    EXPECT_TRUE(Commands().empty()) << "announced once";

    // Neither entry 11 nor entry 12 exists, so both lookups fail and the text stays empty.
    player.SetTitle(12);
    EXPECT_STREQ(player.GetTitleName(), "");
    EXPECT_TRUE(Commands().empty()) << "nothing found, nothing announced";
}

// ---------------------------------------------------------------------------
// Legion.

TEST_F(PlayerTest, LegionRankTextsComeFromTheRankTable) {
    IGameDataSet* texts = GameDataSetQuery();
    for (std::uint32_t id : {250290u, 250273u, 250289u, 100122u, 200730u, 100021u})
        texts->SetStr(id, "text " + std::to_string(id));
    // The two lookups agree except for rank 999: the name comes from text 100021, while the text
    // form gives 250290, the same as rank 0.
    struct Case {
        std::uint32_t rank;
        const char* name; // GetSyndicateRankName
        const char* text; // GetSyndicateRankText
    } cases[] = {
        {1000, "text 250289", "text 250289"}, {0, "text 250290", "text 250290"},
        {100, "text 250273", "text 250273"},  {590, "text 100122", "text 100122"},
        {210, "text 200730", "text 200730"},  {999, "text 100021", "text 250290"},
    };
    CPlayer player;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        player.SetSyndicateRank(c.rank);
        EXPECT_STREQ(player.GetSyndicateRankName(), c.name);
        CVornString text;
        // Static and given the rank itself, so it can name a rank without a role that holds it.
        CPlayer::GetSyndicateRankText(c.rank, text);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(player.IsSyndicateLeader(), c.rank == SYNRANK_LEADER);
    }
}

TEST_F(PlayerTest, LegionValuesAndTheirClear) {
    CPlayer player;
    player.SetSyndicateId(55);
    player.SetSyndicateRank(1000);
    player.SetSyndicateContribution(-7);
    // Low half first, then high. The low half has its top bit set, so it must be joined as
    // unsigned: sign extension would fill the high half with ones instead of giving 0x1289abcdef.
    player.SetSyndicateFunds(0x89abcdef, 0x12);
    player.SetSyndicateMemberCount(40);
    player.SetSynPair(3, 4);
    player.SetSynFlag(1);
    player.SetSyndicateLeaderName(std::string(40, 'L').c_str());
    player.SetSynName2("Second");
    player.SetSynName2(nullptr);
    EXPECT_EQ(player.GetSyndicateFunds(), 0x1289abcdefLL);
    EXPECT_EQ(std::strlen(player.GetSynLeaderName()), 31u) << "at most 31 bytes kept";
    EXPECT_STREQ(player.GetSynName2(), "Second") << "null is ignored";

    // Clears what belongs to the membership, names included; the pair and the flag survive and
    // have to be set on their own.
    player.ClearSyndicate();
    EXPECT_EQ(player.GetSyndicateId(), 0u);
    EXPECT_EQ(player.GetSyndicateRank(), 0u);
    EXPECT_EQ(player.GetSyndicateContribution(), 0);
    EXPECT_EQ(player.GetSyndicateFunds(), 0);
    EXPECT_EQ(player.GetSyndicateMemberCount(), 0);
    EXPECT_STREQ(player.GetSynLeaderName(), "");
    EXPECT_STREQ(player.GetSynName2(), "");
    EXPECT_EQ(player.GetSynPairA(), 3) << "not part of the clear";
    EXPECT_EQ(player.GetSynFlag(), 1);
}

// ---------------------------------------------------------------------------
// Attributes.

TEST_F(PlayerTest, AttributesByTypeReadTheMaximaButWriteTheCurrentValues) {
    CPlayer player;
    player.SetMaxLife(1500);
    player.SetMaxMana(800);
    // Types 1 and 2 are not symmetric: writing sets the current life or mana, reading returns the
    // maximum. What was written comes back only through GetLife and GetMana.
    player.SetAttribByType(1, 1200);
    player.SetAttribByType(2, 700);
    EXPECT_EQ(player.GetAttribByType(1), 1500);
    EXPECT_EQ(player.GetLife(), 1200);
    EXPECT_EQ(player.GetAttribByType(2), 800);
    EXPECT_EQ(player.GetMana(), 700);

    // Types 3 to 8 are codes 118, 119, 120, 121, 125, 122, read as 16 bits.
    for (int type = 3; type <= 8; ++type)
        player.SetAttribByType(type, 0x10000 + type);
    // 0x10003 loses its upper half when read as 16 bits and leaves 3. Mind the last two types: 7
    // is code 125 and 8 is code 122.
    EXPECT_EQ(player.GetAttr118(), 3);
    EXPECT_EQ(player.GetAttr119(), 4);
    EXPECT_EQ(player.GetAttr120(), 5);
    EXPECT_EQ(player.GetAttr121(), 6);
    EXPECT_EQ(player.GetAttr125(), 7);
    EXPECT_EQ(player.GetAttr122(), 8);
    EXPECT_EQ(player.GetAttribByType(8), 8);
    // Types run from 1 to 8; one on either side is tried, and reading them gives 0.
    player.SetAttribByType(9, 5);
    player.SetAttribByType(0, 5);
    EXPECT_EQ(player.GetAttribByType(0), 0);
    EXPECT_EQ(player.GetAttribByType(9), 0);

    // Types 1 to 7 of the second set are the half-words of codes 36 to 42.
    for (int type = 1; type <= 7; ++type)
        player.SetAttrib2ByType(type, 0x30000 + 10 * type);
    // Type 1 was given 0x3000A, and its half-word is 10.
    EXPECT_EQ(player.GetAttr36(), 10);
    EXPECT_EQ(player.GetAttr42(), 70);
    EXPECT_EQ(player.GetAttrib2ByType(4), 40);
    EXPECT_EQ(player.GetAttrib2ByType(8), 0);
    player.SetAttrib2ByType(8, 1);
}

TEST_F(PlayerTest, WordAttributesKeep32BitsButMostReadOnly16) {
    CPlayer player;
    player.SetAttr46(0x12345678);
    player.SetAttr47(0x12345678);
    player.SetAttr43(-1);
    // The odd one out: code 47 gets the same value and returns only its low half, 0x5678.
    EXPECT_EQ(player.GetAttr46(), 0x12345678) << "code 46 reads all 32 bits";
    EXPECT_EQ(player.GetAttr47(), 0x5678);
    // The half-word is read as unsigned, so -1 comes back as 65535 and not as -1.
    EXPECT_EQ(player.GetAttr43(), 0xffff);
    player.SetAttr36(-1);
    EXPECT_EQ(player.GetAttr36(), 0xffff);
}

TEST_F(PlayerTest, LifeAndMaximumLifeAreShownToTheView) {
    CPlayer player;
    player.SetLife(10); // no view yet: stored only
    // Create gives the role its view. From here on life and maximum life are also passed to the
    // view's variables.
    ASSERT_TRUE(player.Create(1, 1));
    player.SetLife(250);
    player.SetMaxLife(300);
    EXPECT_EQ(player.GetView()->GetVariable(VIEWVAR_LIFE), 250);
    EXPECT_EQ(player.GetView()->GetVariable(VIEWVAR_MAX_LIFE), 300);
    player.SetRandomFill(5);
    player.SetShownMana(6);
    player.SetSyncPos(40, 41);
    EXPECT_EQ(player.GetRandomFill(), 5);
    EXPECT_EQ(player.GetShownMana(), 6);
    EXPECT_EQ(player.GetSyncX(), 40);
    EXPECT_EQ(player.GetSyncY(), 41);
}

TEST_F(PlayerTest, LevelRecordFieldsWithAndWithoutARecord) {
    CPlayer player;
    player.SetLevel(80);
    player.SetProfession(4);
    // Marker values: a failed lookup must return 0 and leave the caller's variable as it was.
    std::uint16_t v16 = 0xbeef;
    std::uint32_t v32 = 0xdeadbeef;
    EXPECT_EQ(player.GetLevelRecord(), nullptr);
    EXPECT_EQ(player.GetLevelValue(1, &v16), 0) << "no record";
    EXPECT_EQ(player.GetLevelValue32(1, &v32), 0);
    EXPECT_EQ(v16, 0xbeef);
    EXPECT_EQ(v32, 0xdeadbeefu);

    CRoleRecord rec;
    // The record's layout: a 32-bit value at 0, seven 16-bit values from 4 and seven 32-bit values
    // from 20. Type 7 is thus at 4 + 12 = 16 and at 20 + 24 = 44.
    rec.PutU32(0, 99);
    for (int i = 1; i <= 7; ++i) {
        rec.PutU16(4 + 2 * (i - 1), static_cast<std::uint16_t>(100 + i));
        rec.PutU32(20 + 4 * (i - 1), static_cast<std::uint32_t>(70000 + i));
    }
    // The key is made of level and profession, so it must match the 80 and 4 set on the player.
    RoleDataExQuery()->SetRecord(ROLETABLE_LEVEL_RECORD, RoleKey(80, 4), rec);
    ASSERT_NE(player.GetLevelRecord(), nullptr);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(player.GetLevelValue(i, &v16), 1);
        EXPECT_EQ(v16, 100 + i);
        EXPECT_EQ(player.GetLevelValue32(i, &v32), 1);
        EXPECT_EQ(v32, 70000u + i);
    }
    // Types run from 1 to 7; outside them the lookup fails even though the record exists.
    for (int type : {0, 8, -1}) {
        EXPECT_EQ(player.GetLevelValue(type, &v16), 0);
        EXPECT_EQ(player.GetLevelValue32(type, &v32), 0);
    }

    // A short record reads its missing fields as 0, never past its end.
    RoleDataExQuery()->SetRecord(ROLETABLE_LEVEL_RECORD, RoleKey(80, 4), CRoleRecord(6));
    // The record is 6 bytes long and type 7 would start at byte 16. Its absence counts as the
    // value 0, not as a failure: the return value tells only whether there is a record for a type
    // in range.
    EXPECT_EQ(player.GetLevelValue(7, &v16), 1);
    EXPECT_EQ(v16, 0);
    EXPECT_EQ(player.GetLevelValue32(7, &v32), 1);
    EXPECT_EQ(v32, 0u);
}

TEST_F(PlayerTest, LevelStageBoundsAreInclusive) {
    // Each bound is there with the level after it, so a stage that began one level early or late
    // would show.
    const std::pair<std::uint32_t, int> cases[] = {{0, 0},   {70, 0},  {71, 1},  {130, 1},
                                                   {131, 2}, {150, 2}, {151, 3}, {180, 3},
                                                   {181, 4}, {200, 4}, {201, 5}};
    CPlayer player;
    for (const auto& [level, stage] : cases) {
        player.SetLevel(level);
        EXPECT_EQ(player.GetLevelStage(), stage) << level;
    }
}

TEST_F(PlayerTest, BattleBonusesCountOnlyWhileTheBattleIsShown) {
    CPlayer player;
    player.SetMaxLife(1000);
    // The bonus is stored at once but counts only while the battle is active: 1000 before, 1200
    // after.
    player.AddBattleLifeBonus(200);
    EXPECT_EQ(player.GetMaxLife(), 1000);
    QueryDefaultBattle()->SetActive(true);
    EXPECT_EQ(player.GetMaxLife(), 1200);
    EXPECT_EQ(player.GetAttribByType(1), 1200);
    // Sets the total rather than adding to it: the bonus becomes 1500 - 1000 = 500 in place of the
    // 200.
    player.SetBattleMaxLife(1500);
    EXPECT_EQ(player.GetMaxLife(), 1500);
    QueryDefaultBattle()->SetActive(false);
    EXPECT_EQ(player.GetMaxLife(), 1000);

    player.SetMaxMana(300);
    player.SetBattleManaBonus(-100);
    EXPECT_EQ(player.GetBattleManaBonus(), -100);
    // Asks for less than the maximum of 300 allows, so the bonus stops at -300 and maximum plus
    // bonus cannot fall below 0.
    player.SetBattleManaBonus(-500);
    EXPECT_EQ(player.GetBattleManaBonus(), -300) << "never below minus the maximum";
    player.AddBattleManaBonus(50);
    EXPECT_EQ(player.GetBattleManaBonus(), -250);
    EXPECT_EQ(player.GetMaxManaRaw(), 300) << "the raw maximum has no bonus";
}

TEST_F(PlayerTest, BattleBonusesFromTheServerSaturateInsteadOfOverflowing) {
    QueryDefaultBattle()->SetActive(true);
    CPlayer player;
    player.SetMaxLife(INT_MAX - 10);
    // The sum would pass INT_MAX by 90 and stops there; a signed overflow would be undefined in
    // C++.
    player.AddBattleLifeBonus(100);
    EXPECT_EQ(player.GetMaxLife(), INT_MAX);
    player.AddBattleLifeBonus(INT_MAX);
    EXPECT_EQ(player.GetBattleLifeBonus(), INT_MAX);
    player.SetMaxLife(INT_MIN);
    // The bonus would be 1000 minus INT_MIN, which does not fit and becomes INT_MAX. Added to the
    // maximum it gives INT_MIN + INT_MAX = -1.
    player.SetBattleMaxLife(1000);
    EXPECT_EQ(player.GetBattleLifeBonus(), INT_MAX);
    EXPECT_EQ(player.GetMaxLife(), -1);

    player.SetMaxMana(INT_MIN);
    // The lower limit is minus the maximum, and -INT_MIN does not fit in an int. Saturated, it is
    // INT_MAX, so even the smallest request is raised to that.
    player.SetBattleManaBonus(INT_MIN);
    EXPECT_EQ(player.GetBattleManaBonus(), INT_MAX) << "minus the maximum, saturated";
    player.AddBattleManaBonus(1);
    EXPECT_EQ(player.GetBattleManaBonus(), INT_MAX);
    // The first step gives INT_MAX + INT_MIN = -1, the second would go below INT_MIN and stops
    // there. Adding does not apply the lower limit that SetBattleManaBonus keeps.
    player.AddBattleManaBonus(INT_MIN);
    player.AddBattleManaBonus(INT_MIN);
    EXPECT_EQ(player.GetBattleManaBonus(), INT_MIN);
    QueryDefaultBattle()->SetActive(false);
}

// ---------------------------------------------------------------------------
// Texts.

TEST_F(PlayerTest, MateNameAndBoothCryBounds) {
    CPlayer player;
    player.SetMateName("Lena");
    player.SetMateName(nullptr);
    EXPECT_STREQ(player.GetMateName(), "Lena");
    player.SetMateName(std::string(33, 'x').c_str());
    EXPECT_STREQ(player.GetMateName(), "Lena") << "longer than 32 is ignored";
    // Length 32 is accepted but one byte is cut off, leaving 31; from 33 on the whole name is
    // refused and the old one stays.
    player.SetMateName(std::string(32, 'y').c_str());
    EXPECT_EQ(std::string(player.GetMateName()), std::string(31, 'y'));

    // A cut never keeps half of a double-byte character.
    const std::string gbk = std::string(30, 'a') + "\xb0\xa1";
    player.SetMateName(gbk.c_str());
    EXPECT_EQ(std::string(player.GetMateName()), std::string(30, 'a'));
    player.SetSyndicateLeaderName(gbk.c_str());
    EXPECT_EQ(std::string(player.GetSynLeaderName()), std::string(30, 'a'));

    player.SetBoothCry("Potions");
    player.SetBoothCry(nullptr);
    EXPECT_STREQ(player.GetBoothCry(), "Potions");
    // An overlong cry is shortened to 255 bytes, whereas an overlong mate name is refused. An
    // empty text clears the cry, while null leaves it.
    player.SetBoothCry(std::string(300, 'z').c_str());
    EXPECT_EQ(std::strlen(player.GetBoothCry()), 255u);
    player.SetBoothCry("");
    EXPECT_STREQ(player.GetBoothCry(), "");
}

// ---------------------------------------------------------------------------
// Follow links.

TEST_F(PlayerTest, DeletingALeaderOrAFollowerLeavesNoDanglingLink) {
    CPlayer* leader = new CPlayer;
    leader->m_Info.id = 1000001;
    CPlayer* first = new CPlayer;
    first->m_Info.id = 1000002;
    CPlayer* second = new CPlayer;
    second->m_Info.id = 1000003;
    // The first follower is linked twice to show that a repeated link adds no second entry.
    for (CPlayer* f : {first, second, first}) {
        leader->AddFollower(f);
        f->SetLeader(leader);
    }
    leader->AddFollower(nullptr);
    EXPECT_EQ(leader->GetFollowers().size(), 2u) << "a role is listed once";
    EXPECT_TRUE(first->IsFollowing());

    // The destructor clears both directions: a dying follower leaves its leader's list, and a
    // dying leader, further down, resets the leader of those still in its list.
    delete first;
    EXPECT_EQ(leader->GetFollowers(), std::vector<CPlayer*>{second});
    delete leader;
    EXPECT_FALSE(second->IsFollowing());
    EXPECT_EQ(second->GetLeader(), nullptr);
    delete second;
}

TEST_F(PlayerTest, CompanionsSharingOneIdAreUnlinkedByTheirOwnEntry) {
    CPlayer leader;
    CCompanion a, b;
    // All companions carry the same id, so links must be told apart by the role's address; by id,
    // b would count as already listed.
    a.m_Info.id = b.m_Info.id = ID_COMPANION;
    leader.AddFollower(&a);
    a.SetLeader(&leader);
    // Only SetLeader is called for b, and the list still gets it: setting a leader also enters the
    // role among that leader's followers.
    b.SetLeader(&leader);
    EXPECT_EQ(leader.GetFollowers(), (std::vector<CPlayer*>{&a, &b})) << "both are links";
    b.ClearFollowLinks(); // b takes only its own entry away
    EXPECT_EQ(leader.GetFollowers(), std::vector<CPlayer*>{&a});
    a.ClearFollowLinks();
    EXPECT_TRUE(leader.GetFollowers().empty());
}

} // namespace
