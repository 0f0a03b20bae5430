// Fighters in the battle: made from records, filed by camp, found, levelled,
// conjured and removed.
#include "BattleTestSupport.h"

#include "role/Role.h"

#include <cmath>

namespace battletest {
namespace {

// The hero is recognised by the id given to SetHeroId, and adding that fighter's record is what
// fixes the hero's camp and the row. The other fighter goes in first, so the battle has to tell it
// its side afterwards, once the hero's camp is known. With the hero at place 103 of camp 2, the
// camp comes out as 2 and the row as 1.
TEST_F(BattleTest, TheHerosRecordSetsTheHeroCampAndRow) {
    m_pBattle->SetHeroId(1000001);
    // Camp 2 gets a point for each place the two records below name: 103 for the hero and 2 for
    // the other fighter.
    SetPlace(0, 2, 103, POINT{1, 1});
    SetPlace(0, 2, 2, POINT{2, 2});
    FighterRecord other = Record(FIGHTER_PLAYER, 1000002);
    other.nCamp = 2;
    other.usPlace = 2;
    IFighterInfo* pOther = m_pBattle->AddFighter(&other);
    ASSERT_NE(pOther, nullptr);

    FighterRecord hero = Record(FIGHTER_PLAYER, 1000001);
    hero.nCamp = 2;
    hero.usPlace = 103;
    IFighterInfo* pHero = m_pBattle->AddFighter(&hero);
    ASSERT_NE(pHero, nullptr);
    EXPECT_EQ(m_pBattle->GetHeroCamp(), 2);
    EXPECT_EQ(m_pBattle->GetPhantlingRow(), 1);
    EXPECT_STREQ(pOther->GetFighter()->GetEscapeEffect(), "EscapeRightM")
        << "fighters listed before the hero learn which side they are on";
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 2);
    EXPECT_EQ(m_pBattle->GetFighterInfo(FIGHTER_PLAYER, 1000001), pHero);
    // Type and id name a fighter together, so the hero's id under another type finds nothing.
    EXPECT_EQ(m_pBattle->GetFighterInfo(FIGHTER_PHANTLING, 1000001), nullptr);
    EXPECT_EQ(m_pBattle->GetFighter(FIGHTER_PLAYER, 0), nullptr);
}

TEST_F(BattleTest, ARecordOutsideTheCampsMakesNoFighter) {
    FighterRecord r = Record(FIGHTER_PLAYER, 5);
    r.nCamp = 4;
    // The count of live fighters is taken before the attempts and compared afterwards, so a
    // fighter that was allocated, refused and not freed would show as a difference, whatever else
    // is alive on the heap.
    const int nLive = CFighter::GetClassHeap().GetAllocCount();
    EXPECT_EQ(m_pBattle->AddFighter(&r), nullptr);
    EXPECT_EQ(m_pBattle->AddFighter(nullptr), nullptr);
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 0);
    EXPECT_EQ(CFighter::GetClassHeap().GetAllocCount(), nLive) << "the refused fighter is freed";
}

// The return value is the number removed, 1 or 0. Asking for a player with id 30 leaves the
// Phantling 30 in the battle, because the type has to match as well as the id.
TEST_F(BattleTest, DelFighterRemovesOneAndRefusesTheAbsent) {
    const FighterRecord r = Record(FIGHTER_PHANTLING, 30);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    EXPECT_EQ(m_pBattle->DelFighter(FIGHTER_PLAYER, 30), 0);
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 1);
    EXPECT_EQ(m_pBattle->DelFighter(FIGHTER_PHANTLING, 30), 1);
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 0);
}

TEST_F(BattleTest, LevelBandsOfTheLevelledMonsters) {
    FighterRecord r = Record(FIGHTER_MONSTER, 40, 995);
    r.nCamp = 2;
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    CFighter* f = m_pBattle->GetFighter(FIGHTER_MONSTER, 40);
    ASSERT_NE(f, nullptr);
    // The levels stand on both sides of each border: 9 and 10 part look 990 from 991, 49 and 50
    // part 991 from 992, 99 and 100 part 992 from 993.
    const struct {
        int nLevel, nBand;
    } cases[] = {{9, 990}, {10, 991}, {49, 991}, {50, 992}, {99, 992}, {100, 993}};
    for (const auto& c : cases) {
        // SetFighterLevel has replaced the look by a band in the pass before, for example 990
        // after level 9. Each case has to start from the levelled look again and not from the last
        // result.
        f->SetLook(9950); // look 995 again
        m_pBattle->SetFighterLevel(40, FIGHTER_MONSTER, c.nLevel);
        EXPECT_EQ(f->GetLook(), c.nBand) << c.nLevel;
        // Value B takes the level itself and not its band: 49 stays 49 although the look becomes
        // 991.
        EXPECT_EQ(f->GetValueB(), c.nLevel);
    }
}

// Conjured fighters get their ids from a serial the battle keeps, whoever the owner is told to be.
// The first two are 100002 and 100003, and each one is also listed among the summoned in the order
// it was made.
TEST_F(BattleTest, ConjuredIdsRunOnAndStartAgain) {
    const FighterRecord r = Record(FIGHTER_PLAYER, 1000001);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    CFighter* pOwner = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001);
    CFighter* a = m_pBattle->AddConjuredFighter(pOwner, 3);
    CFighter* b = m_pBattle->AddConjuredFighter(pOwner, 3);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetID(), 100002u);
    EXPECT_EQ(b->GetID(), 100003u);
    EXPECT_EQ(a->GetType(), FIGHTER_CONJURED);
    EXPECT_EQ(a->GetOwnerId(), 1000001u);
    ASSERT_EQ(m_pBattle->GetSummoned().size(), 2u);
    EXPECT_EQ(m_pBattle->GetSummoned()[1].nValue, 100);

    // From serial 199998 the next id is 199999, the last of the range. The one after it is 100002,
    // the same id a fresh battle begins with, and not 200000.
    m_pBattle->SetSerial(199998);
    EXPECT_EQ(m_pBattle->AddConjuredFighter(pOwner, 3)->GetID(), 199999u);
    EXPECT_EQ(m_pBattle->AddConjuredFighter(pOwner, 3)->GetID(), 100002u);
}

TEST_F(BattleTest, PowerAndMaxPowerOfAMonsterSetBoth) {
    FighterRecord r = Record(FIGHTER_MONSTER, 41, 3705);
    r.nCamp = 2;
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    m_pBattle->SetFighterPower(41, FIGHTER_MONSTER, 500);
    CFighter* f = m_pBattle->GetFighter(FIGHTER_MONSTER, 41);
    EXPECT_EQ(f->GetMaxLife(), 500);
    EXPECT_EQ(f->GetLife(), 500);
    // Life and maximum both stand at 500 here, so a life of 200 afterwards shows that setting the
    // maximum pulls the life along with it.
    m_pBattle->SetFighterMaxPower(41, FIGHTER_MONSTER, 200);
    EXPECT_EQ(f->GetLife(), 200);
    m_pBattle->SetFighterPower(999, FIGHTER_MONSTER, 1); // absent: nothing
}

// The count passed in is only an upper limit, and the byte length decides how many records are
// read. One record is five 32-bit values, 20 bytes, so a count of 50 with 20 bytes adds a single
// status.
TEST_F(BattleTest, FighterStatusesCountIsCutToTheRecordsGiven) {
    const FighterRecord r = Record(FIGHTER_PLAYER, 1000001);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    const std::int32_t records[2][5] = {{1000001, FIGHTER_PLAYER, 30002700, 2, 0},
                                        {1000001, FIGHTER_PLAYER, 30054000, 2, 0}};
    m_pBattle->AddFighterStatuses(50, records, sizeof(records[0])); // one record's bytes
    CFighter* f = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001);
    EXPECT_EQ(f->GetStatusCount(), 1);
    // Both records go in this time, the first for a second time. The fighter ends with two
    // statuses and not three, so a status it already has is not counted twice.
    m_pBattle->AddFighterStatuses(2, records, sizeof(records));
    EXPECT_EQ(f->GetStatusCount(), 2);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

// One call of the greeting sink. The text is copied into a string, so it can be compared after the
// sink has returned, whatever becomes of the pointer the sink was given.
struct Greeting {
    OBJID id;
    int nKind;
    std::string text;
    int nMode;
};
// It stands outside the test because the sink is a lambda without captures and can reach nothing
// local. It also outlives the test, which therefore empties it before use.
std::vector<Greeting> g_greetings;

TEST_F(BattleTest, WordsOfAPlayerAppearOverItsActiveFighter) {
    g_greetings.clear();
    SetGreetingSink([](OBJID id, int nKind, const char* pszText, int nMode) {
        g_greetings.push_back(Greeting{id, nKind, pszText, nMode});
    });
    const FighterRecord r = Record(FIGHTER_PLAYER, 1000001);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    m_pBattle->FighterTalk(1000001, "hello");
    m_pBattle->FighterTalk(1000001, "");       // empty: nothing
    m_pBattle->FighterTalk(1000009, "nobody"); // no such fighter
    // The fighter stays in the battle and is only made inactive, which is enough to keep its next
    // words from the sink.
    m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001)->SetActive(0);
    m_pBattle->FighterTalk(1000001, "asleep");
    // The sink is taken out before the checks, since a failing ASSERT leaves the test at once and
    // would otherwise leave the lambda installed for the tests that follow.
    SetGreetingSink(nullptr);
    ASSERT_EQ(g_greetings.size(), 1u);
    EXPECT_EQ(g_greetings[0].id, 1000001u);
    EXPECT_EQ(g_greetings[0].nKind, 2);
    EXPECT_EQ(g_greetings[0].text, "hello");
    EXPECT_EQ(g_greetings[0].nMode, 1);
}

// The fade is measured on the test clock from StartDeathFade. At 1999 ms the fighter is still
// active and fading, and at exactly 2000 ms the next Show ends both, so the limit itself already
// counts as over.
TEST_F(BattleTest, AFallenFighterFadesForTwoSecondsThenLeavesTheScreen) {
    FighterRecord r = Record(FIGHTER_PLAYER, 1000001);
    r.nCamp = 2;
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    CFighter* f = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001);
    f->StartDeathFade();
    m_clock.Advance(1999);
    f->Show();
    EXPECT_TRUE(f->IsActive());
    EXPECT_TRUE(f->IsFadingOut());
    m_clock.Advance(1);
    f->Show();
    EXPECT_FALSE(f->IsActive());
    EXPECT_FALSE(f->IsFadingOut());
}

TEST_F(BattleTest, APlacePointTurnsItsOffsetWithTheDirection) {
    // Planted: an offset straight ahead, so the turn by each direction shows
    // in the arithmetic; no place offset line ships.
    CRoleRecord offset;
    offset.PutU32(0, 30).PutU32(4, 0);
    RoleDataQuery()->SetRecord(ROLETABLE_PLACE_OFFSET, 5, offset);
    // The entry point is (0, 0), so the point that comes back is the turned offset alone.
    SetPlace(0, 1, 1, POINT{0, 0});
    const FighterRecord r = Record(FIGHTER_PHANTLING, 20);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    CFighter* f = m_pBattle->GetFighter(FIGHTER_PHANTLING, 20);
    // Direction 1: the angle is 2 x 45 degrees, so x turns into y, shortened
    // to two thirds on the ground and truncated (30 x 2 / 3 falls just short
    // of 20 in floating point).
    const BattlePoint p = f->GetPlacePoint(5, 1, false);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 19);
    const BattlePoint none = f->GetPlacePoint(6, 1, false);
    EXPECT_EQ(none.x, 0) << "without an offset: the entry point";
    EXPECT_EQ(none.y, 0);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

// The look is found through two tables: the record's look 5550001 is the key of the item, which
// holds the name and type 77, and type 77 holds the two parts of the look.
TEST_F(BattleTest, AWildPhantlingTakesLookAndNameFromItsItem) {
    CRoleRecord item;
    item.PutU32(BattleRoleLayout::WILD_PHANTLING_TYPE, 77);
    item.PutText(BattleRoleLayout::WILD_NAME, "Moss Imp", BattleRoleLayout::NAME_SIZE);
    RoleDataQuery()->SetRecord(ROLETABLE_WILD_ITEM, 5550001, item);
    CRoleRecord type;
    // The second number counts thousands: 3 x 1000 + 412 gives 3412.
    type.PutU32(0, 412).PutU32(4, 3); // look 3412
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 77, type);

    // Each grade brings an effect of its own, and only grade 1 is drawn smaller, at 60 instead of
    // 100.
    const struct {
        std::uint8_t ucGrade;
        const char* pszEffect;
        int nScale;
    } cases[] = {
        {1, "pet_baby", 60}, {2, "pet_red", 100}, {4, "pet_green", 100}, {8, "pet_blue", 100}};
    OBJID id = 60;
    for (const auto& c : cases) {
        // All four fighters stay in the battle together, so each case takes the next id, from 61
        // to 64.
        FighterRecord r = Record(FIGHTER_WILD, ++id, 5550001);
        r.nCamp = 2;
        r.ucGrade = c.ucGrade;
        r.usValueB = 0;
        ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
        CFighter* f = m_pBattle->GetFighter(FIGHTER_WILD, id);
        EXPECT_STREQ(f->GetName(), "Moss Imp");
        EXPECT_EQ(f->GetLook(), 412) << "look 3412, its last three digits";
        EXPECT_EQ(f->GetMonsterId(), 5550001u);
        EXPECT_TRUE(f->TestEffect(c.pszEffect)) << c.pszEffect;
        EXPECT_EQ(f->GetScale(), c.nScale) << int{c.ucGrade};
        EXPECT_FALSE(f->GetInfo()->IsCapturable()) << "capture value 0 from the record";
    }
}

// Id and type are the key of a detail record. The second record for monster 5 takes the place of
// the first, and the 99 of the first is not carried over.
TEST_F(BattleTest, ADetailRecordIsKeptOncePerFighter) {
    auto* a = new FighterDetail;
    a->id = 5;
    a->nType = FIGHTER_MONSTER;
    a->nLook = 99;
    m_pBattle->SetFighterDetail(a);
    auto* b = new FighterDetail;
    b->id = 5;
    b->nType = FIGHTER_MONSTER;
    m_pBattle->SetFighterDetail(b);
    EXPECT_EQ(m_pBattle->GetFighterDetail(FIGHTER_MONSTER, 5), b);
    EXPECT_EQ(b->nLook, 0) << "the look is worked out again; 0 without the fighter";
    EXPECT_EQ(m_pBattle->GetFighterDetail(FIGHTER_PLAYER, 5), nullptr);
    // A null record is accepted. Nothing is checked after it: the call only has to return.
    m_pBattle->SetFighterDetail(nullptr);
}

TEST_F(BattleTest, AFighterLeavesOutwardsFromTheOrigin) {
    const FighterRecord r = Record(FIGHTER_PLAYER, 1000001);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    CFighter* f = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001);
    BattlePoint pos;
    pos.x = 0;
    pos.y = 160;
    f->SetPos(pos);
    // FighterLeave only queues the walk. The target can be read from the current command once
    // Process has taken it from the queue.
    m_pBattle->FighterLeave(1000001, FIGHTER_PLAYER);
    ASSERT_EQ(f->GetQueuedCommands(), 1u);
    f->Process(); // takes the walk (its handler comes later)
    // Four cell steps of 80 beyond its 160: (320 / 160 + 1) x 160.
    EXPECT_EQ(f->GetCurrentCommand().posTarget.x, 0);
    EXPECT_EQ(f->GetCurrentCommand().posTarget.y, 480);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

class DragTest : public BattleTest {
protected:
    DragTest() {
        m_pBattle->SetHeroId(1000001);
        SetPlace(0, 1, 3, POINT{0, 0});
        // Both players stand at the same place and differ only in whose they are, so a different
        // answer to the same drag comes from the hero's id alone.
        for (OBJID id : {1000001u, 1000002u}) {
            FighterRecord r = Record(FIGHTER_PLAYER, id);
            r.usPlace = 3;
            m_pBattle->AddFighter(&r);
        }
    }
    // The drag vector the battle sees for a mouse move from (0, 0) to (x, y).
    POINT DragVector(int x, int y) {
        // The expected vector goes through the same map projection the battle uses, so the tests
        // hold no fixed world numbers for a screen distance.
        POINT w1{0, 0}, w2{0, 0};
        m_pBattle->GetBattleMap()->ScreenToWorld(0, 0, &w1.x, &w1.y);
        m_pBattle->GetBattleMap()->ScreenToWorld(x, y, &w2.x, &w2.y);
        return POINT{(w2.x - w1.x) * 10, (w2.y - w1.y) * 10};
    }
    // The order matters. The selection is dropped first so that moving the mouse to (0, 0) drags
    // nothing. Selecting the fighter there makes (0, 0) the start of the drag, and the last move
    // gives its end.
    void Drag(CFighter* f, int x, int y) {
        m_pBattle->SetSelectedFighter(nullptr);
        m_pBattle->SetMousePos(0, 0);
        m_pBattle->SetSelectedFighter(f->GetInfo());
        m_pBattle->SetMousePos(x, y);
    }
};

TEST_F(DragTest, TheHerosFighterFollowsTheDragAndComesBack) {
    CFighter* f = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001);
    const BattlePoint home = f->GetPos();
    // The battle camera looks at the field so that world x runs against
    // screen x.
    for (int nScreenX : {-1, -3, -40}) {
        const POINT d = DragVector(nScreenX, 0);
        ASSERT_GT(d.x, 0);
        const double dist = std::lround(std::sqrt(double(d.x) * d.x + double(d.y) * d.y));
        // Up to a length of 200 the factor grows with the root of the distance, and beyond it the
        // vector is first cut to 200. A drag of 100 gives 10 x 0.025 = 0.25 and moves the fighter
        // 25. A drag of 400 gives 0.5 x 14.14 x 0.025, about 0.177, and moves it about 70, which
        // is also the most any longer drag reaches.
        const double k =
            dist <= 200 ? std::sqrt(dist) * 0.025 : 200.0 / dist * std::sqrt(200.0) * 0.025;
        Drag(f, nScreenX, 0);
        f->Show();
        EXPECT_EQ(f->GetPos().x, home.x + static_cast<int>(d.x * k)) << nScreenX;
    }
    // Letting go of the selection is all it takes: the next Show puts the fighter back on its own
    // place.
    m_pBattle->SetSelectedFighter(nullptr);
    f->Show();
    EXPECT_EQ(f->GetPos().x, home.x);
    EXPECT_EQ(f->GetPos().y, home.y);
}

TEST_F(DragTest, AnotherPlayersFighterAndABackwardDragStayPut) {
    CFighter* other = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000002);
    const BattlePoint home = other->GetPos();
    // This is the longest drag of the test above, which does move the hero's fighter.
    Drag(other, -40, 0);
    other->Show();
    EXPECT_EQ(other->GetPos().x, home.x);

    CFighter* hero = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001);
    const BattlePoint heroHome = hero->GetPos();
    Drag(hero, 40, 0); // row 0 may not be dragged backwards
    hero->Show();
    EXPECT_EQ(hero->GetPos().x, heroHome.x);
}

} // namespace
} // namespace battletest
