/*
 * Shows roles of a fake world and checks what they put over their heads and around their bodies. A
 * test typically places a role, sets the world's focus, hero or name switch, calls Show and then
 * reads two places: the world's text queue for head texts, and the graphics recorder for bars and
 * pictures. Effects are asked of the role itself. The text queue keeps its entries from one Show
 * to the next until it is drawn or cleared, and the recorder keeps its calls until Reset, so a
 * test that shows a role again clears what it is about to count.
 */
#include "PlayerWorldTestSupport.h"

#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"
#include "time/TimeSource.h"

#include <string>
#include <vector>

namespace {

using namespace roletest;
using plat::gfx::DrawKind;

// Adds a lookup of a head text's colour by its wording. It relies on the order that the first test
// below fixes: the outline first, then the colour pass.
class PlayerShowTest : public PlayerWorldTest {
protected:
    // The colour pass of the first head text with that text.
    DWORD NameColour(const std::string& name) const {
        const auto texts = Texts();
        // Stepping by two keeps i on an outline and i + 1 on its colour pass. The bound also
        // covers an empty or odd list: with 3 entries only i = 0 is tried, so the unpaired last
        // one is never read as a pair.
        for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
            if (texts[i + 1].text == name)
                return texts[i + 1].colour;
        // ADD_FAILURE records the failure but does not leave the function, so a value must still
        // be returned; 0xDEADBEEF equals none of the colours the tests expect.
        ADD_FAILURE() << "no head text " << name;
        return 0xDEADBEEF;
    }
};

TEST_F(PlayerShowTest, HeadTextsAreQueuedAsOutlineThenColourPairs) {
    CTestPlayer role;
    Place(role, 1000001);
    role.SetName("Alba");
    m_world.showAllNames = true;

    role.Show();
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Alba");
    EXPECT_EQ(texts[0].colour, 0u) << "black outline first";
    EXPECT_EQ(texts[1].colour, 0xFFFFFFu);
    // The outline is the same text, queued one pixel to the right and one below the colour pass.
    EXPECT_EQ(texts[0].x, texts[1].x + 1);
    EXPECT_EQ(texts[0].y, texts[1].y + 1);

    // A nearly black name gets a grey outline.
    m_world.texts.Clear();
    // The qualified name runs the base class's setter, which takes the status word's index as its
    // second argument. The tests here set the word this way and leave what CPlayer does on a
    // status change to PlayerStatusTest.
    role.CRole::SetStatus(0x8000, 0);
    role.Show();
    texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].colour, 0xAAAAAAu);
    EXPECT_EQ(texts[1].colour, 0u);

    // The frame's queue draws them once, in order.
    plat::gfx::Reset();
    m_world.texts.Show();
    const auto drawn = plat::gfx::Calls(DrawKind::String);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].colour, 0xAAAAAAu);
    // Drawing empties the queue; entries that stayed would be drawn again with the next frame.
    EXPECT_EQ(m_world.texts.GetAmount(), 0);
}

TEST_F(PlayerShowTest, NameColoursByRoleAndStatus) {
    struct Case {
        const char* what;
        OBJID id;
        DWORD status;
        bool focus;
        DWORD colour;
    };
    // The rows set the rules against each other. 0xC000 holds both the red bit 0x4000 and the
    // black bit 0x8000 and comes out black, while the focus turns even a name with the black bit
    // red.
    const Case cases[] = {
        {"companion", ID_COMPANION, 0, false, 0xFFFF00},
        {"npc", 5000, 0, false, 0x00FF00},
        {"focus npc, blinking bit", 5000, 0x1, true, 0xFF0000},
        {"focus player", 1000002, 0x8000, true, 0xFF0000},
        {"red name", 1000003, 0x4000, false, 0xFF0000},
        {"black name", 1000004, 0xC000, false, 0},
        {"plain player", 1000005, 0, false, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestPlayer role;
        Place(role, c.id);
        role.SetName("Name");
        role.CRole::SetStatus(c.status, 0);
        m_world.showAllNames = true;
        m_world.focus = c.focus ? &role : nullptr;
        m_world.texts.Clear();
        role.Show();
        EXPECT_EQ(NameColour("Name"), c.colour);
        // The focus points at this round's local role, so it is taken back before the role goes
        // out of scope.
        m_world.focus = nullptr;
    }
}

TEST_F(PlayerShowTest, BlackNameWithTheBlinkBitTurnsBlueEveryOther200Ms) {
    CTestPlayer role;
    Place(role, 1000001);
    role.SetName("Blink");
    role.CRole::SetStatus(0x8000 | 0x1, 0);
    m_world.showAllNames = true;

    std::vector<DWORD> seen;
    for (int i = 0; i < 4; ++i) {
        // Without the clear NameColour would find the first frame's text again, since it returns
        // the first match.
        m_world.texts.Clear();
        role.Show();
        seen.push_back(NameColour("Blink"));
        m_clock.Advance(200);
    }
    // No starting phase is assumed: either colour may come first, and the next loop then demands a
    // change at each step. Four samples 200 ms apart give three such comparisons.
    for (DWORD c : seen)
        EXPECT_TRUE(c == 0 || c == 0x0000FF) << c;
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_NE(seen[i], seen[i - 1]) << "the colour changes every 200 ms";
}

TEST_F(PlayerShowTest, TitleFollowsTheNameInGreenAndOtherOriginsWaitForTheirName) {
    GameDataSetQuery()->SetStr(201098, "%s%s");
    // Entry 0 belongs to title 1: the table counts from 0, while title 0 means no title.
    RoleDataQuery()->SetRecord(ROLETABLE_TITLE, 0, CRoleRecord().PutText(0, "Sage", 64));
    CTestPlayer role;
    Place(role, 1000001);
    role.SetName("Alba");
    role.SetTitle(1);
    m_world.showAllNames = true;
    role.Show();
    auto texts = Texts();
    // Two pairs: outline and colour of the name, then outline and colour of the title.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2].text, "Sage");
    // Each of the four letters of "Alba" is half a font size wide, so the title's outline starts
    // exactly 4 half-widths after the name's colour pass, and its own colour pass one pixel to the
    // left of that.
    EXPECT_EQ(texts[2].x, texts[1].x + 4 * CMyBitmap::GetFontSize() / 2)
        << "the outline lies where the name's colour pass ends";
    EXPECT_EQ(texts[3].colour, 0xFF00FF00u);
    EXPECT_EQ(texts[3].x, texts[2].x - 1);

    CTestPlayer stranger;
    Place(stranger, 1000002);
    stranger.SetName("Bex");
    stranger.SetOrigin(3);
    m_world.texts.Clear();
    stranger.Show();
    EXPECT_TRUE(Texts().empty()) << "no origin name yet: no name";
    m_world.origins[3] = "North";
    stranger.Show();
    ASSERT_EQ(Texts().size(), 2u);
    // The literal is split because a hex escape takes in every hex digit that follows it: in one
    // piece, \xBA would swallow the B and the e of "Bex".
    EXPECT_EQ(Texts()[1].text, "North\xA3\xBA"
                               "Bex");
}

// The demo hero leads the Wardens: his legion line reads "Wardens Leader",
// the rank in blue one character after the name and the whole line centred
// over the head; a rank that shows no text leaves no gap.
TEST_F(PlayerShowTest, LegionLineSetsTheRankApartFromTheLegionName) {
    GameDataSetQuery()->SetStr(250289, "Leader");
    m_world.legions[7] = "Wardens";
    const int w = CMyBitmap::GetFontSize() / 2;
    // Shows a fresh role with the same id, name and place for each rank, so that positions from
    // two calls can be compared, and returns only what follows the name.
    const auto legionLine = [this](std::uint32_t rank) {
        CTestPlayer role;
        Place(role, 1000001);
        role.SetName("Arden");
        role.SetSyndicateId(7);
        role.SetSyndicateRank(rank);
        m_world.showAllNames = true;
        m_world.texts.Clear();
        role.Show();
        auto texts = Texts();
        // Needs the name's outline and colour at the front of the list; showAllNames above makes
        // sure they are queued.
        texts.erase(texts.begin(), texts.begin() + 2); // the name
        return texts;
    };
    // Rank 100 has no text in the data set here, so nothing follows the legion's pair.
    const auto member = legionLine(100);
    ASSERT_EQ(member.size(), 2u) << "outline and colour of the legion name only";
    EXPECT_EQ(member[1].text, "Wardens");
    const auto leader = legionLine(1000);
    // The rank adds a single entry: it has a colour pass but no outline, unlike the name and the
    // legion.
    ASSERT_EQ(leader.size(), 3u);
    EXPECT_EQ(leader[1].text, "Wardens");
    EXPECT_EQ(leader[2].text, "Leader");
    EXPECT_EQ(leader[2].colour, 0x0000FFu);
    // The 8 half-widths are the 7 letters of "Wardens" and one empty character.
    EXPECT_EQ(leader[2].x, leader[1].x + 8 * w) << "a space between legion and rank";
    EXPECT_EQ(leader[1].y, member[1].y);
    // Both lines are centred on the same point: 7 characters, or 7 + 1 + 6.
    EXPECT_EQ(leader[1].x + 14 * w / 2, member[1].x + 7 * w / 2);
}

TEST_F(PlayerShowTest, BossLifeBarsOfTwoMillionEachUpToFive) {
    struct Case {
        int maxLife;
        int life;
        std::size_t bars;
        DWORD fill;
    };
    // A bar stands for 2,000,000 of the maximum. 9,000,001 fills four and needs a fifth for the
    // rest, 2,000,000 is exactly one, and 30,000,000 would be fifteen but stops at five.
    const Case cases[] = {
        {9000001, 9000001, 5, 0xFFFF0000},
        {2000000, 2000000, 1, 0xFFFF0000},
        {30000000, 25000000, 5, 0xFF00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLife);
        CTestPlayer role;
        Place(role, 5001, 10);
        role.SetName("Boss");
        role.SetMaxLife(c.maxLife);
        // Value 1 of the protected store is the current life, which the bars read.
        role.SetProtectedValue(1, c.life);
        plat::gfx::Reset();
        role.Show();
        std::vector<plat::gfx::DrawCall> back, fill;
        // A bar is a background block with a fill block over it. The background has one fixed
        // colour, so any other block counts as fill.
        for (const auto& b : plat::gfx::Calls(DrawKind::Block))
            (b.colour == 0x557F7F7F ? back : fill).push_back(b);
        ASSERT_EQ(back.size(), c.bars);
        for (std::size_t i = 1; i < back.size(); ++i) {
            EXPECT_EQ(back[i].y1, back[i - 1].y1 - 8) << "each bar 8 pixels higher";
            EXPECT_EQ(back[i].x2 - back[i].x1, 50);
        }
        // The number of fills is left open; only the first bar's colour and its full 50 pixels are
        // fixed.
        ASSERT_FALSE(fill.empty());
        EXPECT_EQ(fill[0].colour, c.fill);
        EXPECT_EQ(fill[0].x2 - fill[0].x1, 50) << "the first bar is full";
    }
}

TEST_F(PlayerShowTest, NoLifeBarWithoutLifeOrMaximum) {
    CTestPlayer role;
    Place(role, 5001, 3);
    role.SetName("Wolf");
    role.SetMaxLife(100);
    // With a maximum but no life there is no bar at all, not even its background. Nothing is
    // recorded here, so the two blocks counted further down both come from the second Show.
    role.Show();
    EXPECT_TRUE(plat::gfx::Calls(DrawKind::Block).empty());
    role.SetProtectedValue(1, 40);
    role.Show();
    const auto blocks = plat::gfx::Calls(DrawKind::Block);
    ASSERT_EQ(blocks.size(), 2u);
    // 40 of 100 life fills 20 of the 50 pixels.
    EXPECT_EQ(blocks[1].x2 - blocks[1].x1, 20);
    EXPECT_EQ(blocks[1].colour, 0xFFB80303u);
}

TEST_F(PlayerShowTest, LevelUpEffectByStageAndSex) {
    struct Case {
        std::uint32_t level;
        int sex;
        const char* effect;
    };
    // The rows stand at the edges: 70 is the last level with the first effect and 71 has the
    // second, 200 still has one and 201 has none. The comparison is case-sensitive, and the
    // woman's effect name starts with a small letter.
    const Case cases[] = {{1, 1, "Levelup1_man"},    {70, 1, "Levelup1_man"},
                          {71, 1, "Levelup2_man"},   {200, 1, "Levelup4_man"},
                          {70, 2, "levelup1_woman"}, {201, 1, nullptr}};
    for (const Case& c : cases) {
        CTestPlayer role;
        role.SetLevel(c.level);
        role.SetSex(c.sex);
        const char* got = role.GetLevelUpEffect();
        if (c.effect)
            EXPECT_STREQ(got, c.effect) << c.level;
        else
            EXPECT_EQ(got, nullptr) << c.level;
    }

    CTestPlayer role;
    Place(role, 1000001);
    role.SetLevel(70);
    role.SetSex(1);
    role.PlayLevelUp();
    EXPECT_TRUE(role.TestEffect("Levelup1_man"));
}

TEST_F(PlayerShowTest, TipMarksFollowThePkMode) {
    CTestPlayer hero;
    Place(hero, 1000009);
    hero.SetPos(5, 5); // outside the region that hides other players
    m_world.hero = &hero;
    CTestPlayer role;
    Place(role, 1000001, 11);
    m_world.focus = &role;

    struct Case {
        int pk;
        DWORD heroStatus;
        bool enemy;
    };
    // Modes 5 and 6 mark the role an enemy whatever the hero's status; mode 1 does so only while
    // the hero has 0x40000, and mode 8 not even then.
    const Case cases[] = {{0, 0, false}, {5, 0, true},       {6, 0, true},
                          {1, 0, false}, {1, 0x40000, true}, {8, 0x40000, false}};
    // The same role goes through all rows, so a change of mode must also take the old mark off:
    // after the second row friend_tip from the first must be gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pk);
        g_nPkMode = c.pk;
        hero.CRole::SetStatus(c.heroStatus, 0);
        role.Show();
        EXPECT_EQ(role.TestEffect("enemy_tip") != 0, c.enemy);
        EXPECT_EQ(role.TestEffect("friend_tip") != 0, !c.enemy);
    }
    m_world.focus = nullptr;
    role.Show();
    EXPECT_FALSE(role.TestEffect("enemy_tip") || role.TestEffect("friend_tip"));
}

// The pointer on an NPC tints it; when the pointer leaves, the NPC has its
// own colour again (a tint that stayed looked like a lasting mark).
TEST_F(PlayerShowTest, AnNpcsHighlightLastsWhileThePointerIsOnIt) {
    CTestPlayer npc;
    Place(npc, 5000);
    npc.SetColor(0xFF406080);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_world.focus = &npc;
        npc.Show();
        // The second Show meets a role that is already tinted. If it took the tint for the role's
        // own colour, 0xFF406080 could not come back below; the second round checks that this also
        // holds when the pointer returns.
        npc.Show();
        EXPECT_EQ(npc.GetColor(), 0xFFFF8080u);
        m_world.focus = nullptr;
        npc.Show();
        EXPECT_EQ(npc.GetColor(), 0xFF406080u);
    }
}

// A companion walks beside a player whatever its look's kind: focused, it is
// marked a friend even with a kind that marks other roles enemies.
TEST_F(PlayerShowTest, AFocusedCompanionIsAFriendWhateverItsKind) {
    CTestPlayer hero;
    Place(hero, 1000009);
    hero.SetPos(5, 5);
    m_world.hero = &hero;
    // Mode 5 marks a player of kind 11 an enemy in TipMarksFollowThePkMode, so with kind 11 here
    // it is the companion's id that makes the difference.
    for (int kind : {13, 200, 11}) {
        SCOPED_TRACE(kind);
        CTestPlayer companion;
        Place(companion, 4000000002u, kind);
        m_world.focus = &companion;
        g_nPkMode = 5;
        companion.Show();
        EXPECT_TRUE(companion.TestEffect("friend_tip"));
        EXPECT_FALSE(companion.TestEffect("enemy_tip"));
    }
    m_world.focus = nullptr;
    // The PK mode is a global and outlives the test, so it is put back.
    g_nPkMode = 0;
}

TEST_F(PlayerShowTest, TeamMarkPictureSetsByCountAndShowFlag) {
    for (const char* set : {"Team_RedNum", "Team_YellowNum", "Team_GreenNum"})
        for (unsigned n : {4u, 5u})
            GameDataSetQuery()->SetAni("ani/Control.Ani", set + std::to_string(n), {{8, 8}});
    struct Case {
        std::uint32_t size;
        std::uint8_t show;
        const char* picture;
    };
    // With the show flag set the count picks the colour, yellow for 5 and green for 4; without it
    // the set is red. The digit at the end is the team's size.
    const Case cases[] = {
        {5, 1, "Team_YellowNum5"}, {4, 1, "Team_GreenNum4"}, {5, 0, "Team_RedNum5"}};
    for (const Case& c : cases) {
        CTestPlayer role;
        Place(role, 1000001);
        role.CRole::SetStatus(0x40, 0);
        role.SetTeamSize(c.size);
        role.SetShowTeam(c.show);
        plat::gfx::Reset();
        role.Show();
        const auto pics = plat::gfx::Calls(DrawKind::Picture);
        ASSERT_FALSE(pics.empty());
        // The recorded text is searched rather than compared, so it may hold more than the set's
        // name.
        EXPECT_NE(pics[0].text.find(c.picture), std::string::npos) << pics[0].text;
    }
}

// The team mark stands where its look's head offset line moves it.
TEST_F(PlayerShowTest, TheTeamMarkStandsByItsLooksHeadOffsetLine) {
    GameDataSetQuery()->SetAni("ani/Control.Ani", "Team_YellowNum5", {{8, 8}});
    CTestPlayer role;
    Place(role, 1000001);
    role.CRole::SetStatus(0x40, 0);
    role.SetTeamSize(5);
    role.SetShowTeam(1);
    // Resets the recorder before each Show, so the first picture is the one just drawn.
    const auto MarkAt = [&role] {
        plat::gfx::Reset();
        role.Show();
        const auto pics = plat::gfx::Calls(DrawKind::Picture);
        EXPECT_FALSE(pics.empty());
        // ASSERT macros need a function returning void, so an empty list is reported by EXPECT and
        // then answered with a stand-by point instead of reading pics[0].
        return pics.empty() ? POINT{0, 0} : POINT{pics[0].x1, pics[0].y1};
    };
    // Measured before the table is loaded; the role stays the same, so the shift of +7 and -9 can
    // only come from the loaded line.
    const POINT plain = MarkAt();
    ASSERT_EQ(testsupport::LoadTestRoleData("heads.txt"), 1);
    const POINT moved = MarkAt();
    EXPECT_EQ(moved.x, plain.x + 7);
    EXPECT_EQ(moved.y, plain.y - 9);
    // The table is shared by all roles, so it is emptied again for the tests that follow.
    RoleDataExQuery()->ClearTable(ROLETABLE_HEAD_OFFSET);
}

TEST_F(PlayerShowTest, OtherPlayersAreHiddenWhileTheHeroStandsInAHidingRegion) {
    CTestPlayer hero;
    Place(hero, 1000009);
    // Cell (1, 1) lies in the map's hiding region and (5, 5) outside it. The hero's cell counts,
    // not that of the role being shown.
    hero.SetPos(1, 1);
    m_world.hero = &hero;
    m_world.showAllNames = true;
    CTestPlayer role;
    Place(role, 1000001);
    role.SetName("Alba");
    role.Show();
    EXPECT_TRUE(Texts().empty());
    CTestPlayer npc;
    Place(npc, 5000);
    npc.SetName("Guard");
    npc.Show();
    EXPECT_FALSE(Texts().empty()) << "NPCs stay drawn";
    hero.SetPos(5, 5);
    // The guard's texts are still queued and would be counted with the two of the player.
    m_world.texts.Clear();
    role.Show();
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(PlayerShowTest, CoachMarkForHighLevelsWithACoachValue) {
    CTestPlayer hero;
    Place(hero, 1000009);
    hero.SetLevel(50);
    hero.SetPos(5, 5);
    m_world.hero = &hero;
    CTestPlayer role;
    Place(role, 1000001);
    role.SetLevel(70);
    role.SetCoach(100);
    role.Show();
    EXPECT_TRUE(role.TestEffect("Coach_clew"));
    // One below the bound of 100, on a role that already carries the mark: Show must take it off,
    // not merely leave it out.
    role.SetCoach(99);
    role.Show();
    EXPECT_FALSE(role.TestEffect("Coach_clew"));
    // The coach value goes back to 100 so that only the level, 69, can keep the mark away.
    role.SetCoach(100);
    role.SetLevel(69);
    role.Show();
    EXPECT_FALSE(role.TestEffect("Coach_clew")) << "below level 70";
}

} // namespace
