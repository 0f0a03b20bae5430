/*
 * Drives the one global world scene the way a frame does and reads the results back from the
 * recorder's journal of draw calls or from the scene's own lists. The tests cover the queued
 * texts, the experience line, the hero's info lines and countdown, terrain magics, map items and
 * the weather mask. Role data, text formats and the clock are set by the fixture or the test, so
 * the expected strings and times are exact. Scene, hero and map outlive a single test, so what one
 * test changes has to be undone before the next.
 */
#include "world/WorldScene.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

constexpr int kScreenHeight = 600;
constexpr int kSceneMagic = 7001;

// The constructor supplies only the data the drawing needs, and the destructor puts the shared
// scene and hero back. A test that changes something the destructor does not touch, such as the
// hero's sync cell, has to restore it itself.
class WorldScene : public ::testing::Test {
protected:
    WorldScene() {
        plat::gfx::Reset();
        IGameDataSet* data = GameDataSetQuery();
        data->SetStr(TEXTID_EXP_MAX_LEVEL, "MAX");
        data->SetStr(TEXTID_EXP_PERCENT, "%.2f%%");
        data->SetStr(TEXTID_EXP_FONT, "Face");
        // The terrain magic's line, through the role data file's reader.
        EXPECT_EQ(testsupport::LoadTestRoleData("terrain.txt"), 1);
    }
    ~WorldScene() override {
        g_objWorldScene.Reset();
        // Reset leaves the queued texts, the weather mask and the fireworks alone, so each is
        // cleared separately here; without that, a text queued by one test would be drawn by the
        // next one's first Show.
        g_objWorldScene.GetStringInfoViewSet().Clear();
        g_objWorldScene.SetShowExp(0);
        g_objWorldScene.DelWeather(-1);
        // Entering a map keeps the fireworks, so the next test would see ours.
        if (CFireworkManager* pBigText = g_objWorldScene.GetBigText())
            pBigText->Clear();
        g_objHero.SetLevel(0);
        g_objHero.SetExp(0);
        RoleDataQuery()->Clear();
        GameDataSetQuery()->Clear();
        plat::gfx::Reset();
    }

    // The strings drawn since the last journal reset that equal the text.
    static std::vector<DrawCall> Drawn(const std::string& text) {
        // Other strings in the journal are ignored, and the matches keep their drawing order, so
        // index 0 is the one drawn first. An empty result means the text was not drawn since the
        // reset.
        std::vector<DrawCall> out;
        for (const DrawCall& c : plat::gfx::Calls(DrawKind::String))
            if (c.text == text)
                out.push_back(c);
        return out;
    }

    testsupport::ManualClock m_clock{500000};
};

TEST_F(WorldScene, QueuedTextIsDrawnByItsFrameOnlyInQueueOrder) {
    // The player roles reach the queue through the world they ask.
    CStringInfoViewSet* texts = PlayerWorld().GetFrameTexts();
    ASSERT_EQ(texts, &g_objWorldScene.GetStringInfoViewSet());
    const POINT outline{101, 51};
    const POINT at{100, 50};
    // The black copy, one pixel right and down, goes in first so that the yellow one is drawn over
    // it; swapping the two calls would put the outline on top.
    texts->AddString("Kirin", &outline, 0x000000);
    texts->AddString("Kirin", &at, 0xffff00);

    g_objWorldScene.Show();
    auto drawn = Drawn("Kirin");
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x1, 101);
    EXPECT_EQ(drawn[0].colour, 0x000000u);
    EXPECT_EQ(drawn[1].x1, 100);
    EXPECT_EQ(drawn[1].y1, 50);
    EXPECT_EQ(drawn[1].colour, 0xffff00u);
    EXPECT_EQ(texts->GetAmount(), 0) << "the queue is emptied by the frame that drew it";

    plat::gfx::Reset();
    g_objWorldScene.Show();
    EXPECT_TRUE(Drawn("Kirin").empty()) << "the next frame draws it no more";
}

TEST_F(WorldScene, ExperienceLineByLevelAndRequirement) {
    struct Case {
        const char* name;
        BOOL bShow;
        std::uint32_t nLevel;
        std::int64_t i64Exp;
        std::uint64_t u64Need;
        const char* pszExpected; // null: nothing drawn
    };
    // The share is experience times 100 over the low 32 bits of the requirement. 50 of 200 gives
    // 25.00%; 0x100000004 keeps only 4, so 1 of 4 gives 25.00% too; 0x100000000 keeps 0, which
    // takes the text without a percentage instead of a division by zero. At level 255 the
    // experience counts as 0, so 500 of 1000 shows 0.00%.
    const Case cases[] = {
        {"top level has no requirement", 1, 255, 123456, 0, "MAX"},
        {"top level with a requirement counts no experience", 1, 255, 500, 1000, "0.00%"},
        {"a quarter of the level", 1, 10, 50, 200, "25.00%"},
        {"only the low 32 bits of the requirement", 1, 10, 1, 0x100000004ull, "25.00%"},
        {"low 32 bits zero: no percentage", 1, 10, 1, 0x100000000ull, "MAX"},
        {"switched off", 0, 10, 50, 200, nullptr},
        {"switched off at the top level", 0, 255, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::gfx::Reset();
        g_objWorldScene.SetShowExp(c.bShow);
        g_objWorldScene.ShowExp(c.nLevel, c.i64Exp, c.u64Need);
        auto calls = plat::gfx::Calls(DrawKind::String);
        if (!c.pszExpected) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, c.pszExpected);
        EXPECT_EQ(calls[0].x1, 180);
        EXPECT_EQ(calls[0].y1, kScreenHeight - 100);
        EXPECT_EQ(calls[0].colour, 0xff01f546u);
        EXPECT_EQ(calls[0].colour2, 0xff000000u);
        EXPECT_EQ(calls[0].face, "Face");
        EXPECT_EQ(calls[0].a, 18);
        EXPECT_EQ(calls[0].b, 1);
        EXPECT_EQ(calls[0].c, 0);
    }
}

// The share is drawn every frame; it follows its value and its format
// from one frame to the next.
TEST_F(WorldScene, ExperienceShareFollowsItsValueAndFormat) {
    g_objWorldScene.SetShowExp(1);
    const struct {
        const char* pszFormat;
        std::int64_t i64Exp;
        const char* pszExpected;
    } frames[] = {
        {"%.2f%%", 50, "25.00%"}, {"%.2f%%", 50, "25.00%"}, {"%.2f%%", 100, "50.00%"},
        {"%.1f%%", 100, "50.0%"}, {"%.2f%%", 50, "25.00%"},
    };
    // Frame two repeats frame one, frame three changes only the value, frame four only the format,
    // and the last returns to the first pair. Text kept from an earlier frame must therefore be
    // matched on both value and format before it is used again.
    for (const auto& f : frames) {
        SCOPED_TRACE(f.pszExpected);
        GameDataSetQuery()->SetStr(TEXTID_EXP_PERCENT, f.pszFormat);
        plat::gfx::Reset();
        g_objWorldScene.ShowExp(10, f.i64Exp, 200);
        auto calls = plat::gfx::Calls(DrawKind::String);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].text, f.pszExpected);
    }
}

TEST_F(WorldScene, ExperienceGainShowsForLessThanTwoSeconds) {
    g_objWorldScene.SetShowExp(1);
    g_objWorldScene.SetExpGain(0);
    g_objWorldScene.ShowExp(10, 50, 200);
    EXPECT_EQ(plat::gfx::Calls(DrawKind::String).size(), 1u) << "a gain of 0 draws no gain text";

    // This gain is above 2147483647, the largest signed 32-bit value, so it would print as a
    // negative number if it were handled as signed.
    g_objWorldScene.SetExpGain(4200000000u);
    // The limit is exclusive: 1999 ms after SetExpGain the gain is still drawn beside the share,
    // and one more millisecond removes it.
    m_clock.Advance(1999);
    plat::gfx::Reset();
    g_objWorldScene.ShowExp(10, 50, 200);
    auto gain = Drawn("+4200000000");
    ASSERT_EQ(gain.size(), 1u);
    EXPECT_EQ(gain[0].x1, 300);
    EXPECT_EQ(gain[0].y1, kScreenHeight - 100);

    m_clock.Advance(1);
    plat::gfx::Reset();
    g_objWorldScene.ShowExp(10, 50, 200);
    EXPECT_EQ(plat::gfx::Calls(DrawKind::String).size(), 1u) << "2000 ms on, the gain is gone";

    // At the top level only the no-percentage text shows, gain or not.
    g_objWorldScene.SetExpGain(30);
    plat::gfx::Reset();
    g_objWorldScene.ShowExp(255, 50, 0);
    EXPECT_TRUE(Drawn("+30").empty());
    EXPECT_EQ(Drawn("MAX").size(), 1u);
}

TEST_F(WorldScene, FrameShowDrawsTheExperienceLineAfterTheQueuedTexts) {
    // Level 255 needs no experience: the line shows its text, not a share.
    g_objHero.SetLevel(255);
    g_objHero.SetExp(1000);
    g_objWorldScene.SetShowExp(1);
    const POINT at{10, 10};
    g_objWorldScene.GetStringInfoViewSet().AddString("name", &at, 0xffffff);
    g_objWorldScene.Show();
    std::vector<std::string> strings = plat::gfx::Strings();
    auto name = std::find(strings.begin(), strings.end(), "name");
    ASSERT_NE(name, strings.end());
    auto line = std::find(strings.begin(), strings.end(), "MAX");
    ASSERT_NE(line, strings.end());
    EXPECT_LT(name - strings.begin(), line - strings.begin());
}

TEST_F(WorldScene, FrameShowTakesTheRequirementOfTheHerosLevelFromTheRoleData) {
    const auto need = [](std::uint32_t nLevel, std::uint64_t u64Exp) {
        RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, nLevel,
                                   CRoleRecord().PutU64(RoleDataLayout::LEVEL_EXP, u64Exp));
    };
    need(0, 100);
    need(1, 100);
    need(10, 200);
    need(254, 400);
    need(255, 800);
    const struct {
        std::uint32_t nLevel;
        std::uint64_t u64Need;
    } cases[] = {{0, 0}, {1, 100}, {10, 200}, {254, 400}, {255, 0}, {256, 0}, {20, 0}};
    // Only levels 1 to 254 take their record. Levels 0 and 255 have records of 100 and 800 here
    // and still answer 0, which shows the range is checked apart from the table; 20 is in range
    // but has no record, and that gives 0 as well.
    for (const auto& c : cases) {
        g_objHero.SetLevel(c.nLevel);
        EXPECT_EQ(g_objHero.GetNextLevelExp(), c.u64Need) << c.nLevel;
    }

    g_objHero.SetLevel(10);
    g_objHero.SetExp(50);
    g_objWorldScene.SetShowExp(1);
    g_objWorldScene.Show();
    EXPECT_EQ(Drawn("25.00%").size(), 1u);
}

TEST_F(WorldScene, TheHerosInfoLinesShowAtTheRightEdgeForAMinuteAfterTheLastOne) {
    g_objHero.ClearScreenInfo();
    g_objHero.AddScreenInfo("first line");
    // 511 characters are the longest line taken; 512 and null are dropped without an entry, so the
    // count stays at 2.
    g_objHero.AddScreenInfo(std::string(511, 'a').c_str());
    g_objHero.AddScreenInfo(std::string(512, 'b').c_str());
    g_objHero.AddScreenInfo(nullptr);
    ASSERT_EQ(g_objHero.GetScreenInfoAmount(), 2) << "512 bytes and more are ignored";
    EXPECT_STREQ(g_objHero.GetScreenInfo(0), "first line");
    EXPECT_EQ(g_objHero.GetScreenInfo(2), nullptr);
    EXPECT_EQ(g_objHero.GetScreenInfo(-1), nullptr);

    // This limit is inclusive, unlike the gain's: at exactly 60000 ms the lines still show, at
    // 60001 they are gone.
    m_clock.Advance(60000);
    g_objWorldScene.Show();
    // Line n, counted from 1, stands at y = 5 + n * (h + 5), so a font size of 12 would give 22
    // and 39. The left edge is 300 pixels in from the right side of the screen.
    const int h = CMyBitmap::GetFontSize();
    const int x = CMyBitmap::GetScreenWidth() - 300;
    auto first = Drawn("first line");
    auto second = Drawn(std::string(511, 'a'));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].x1, x);
    EXPECT_EQ(first[0].y1, 5 + h + 5);
    EXPECT_EQ(first[0].colour, 0xffff00u);
    EXPECT_EQ(second[0].x1, x);
    EXPECT_EQ(second[0].y1, 5 + 2 * (h + 5));

    m_clock.Advance(1);
    plat::gfx::Reset();
    g_objWorldScene.Show();
    EXPECT_TRUE(Drawn("first line").empty()) << "a minute and a millisecond on";

    // Where the mini-map stands over their place, a line that would run under
    // it is moved left to end before it; one that ends before it stays.
    const int cw = h / 2;
    // The older lines were hidden, not deleted: adding one more restarts the minute for the whole
    // list, so all three are drawn again.
    g_objHero.AddScreenInfo("twenty-character row");
    // The limit stands 12 character widths right of x. Ten characters end at 10 widths and stay,
    // twenty would end at 20 and move left by 8, and 511 would start far off the screen, so they
    // are held at 0.
    g_objHero.SetScreenInfoRight(x + 12 * cw);
    plat::gfx::Reset();
    g_objWorldScene.Show();
    g_objHero.SetScreenInfoRight(0);
    ASSERT_EQ(Drawn("first line").size(), 1u);
    ASSERT_EQ(Drawn(std::string(511, 'a')).size(), 1u);
    ASSERT_EQ(Drawn("twenty-character row").size(), 1u);
    EXPECT_EQ(Drawn("first line")[0].x1, x);
    EXPECT_EQ(Drawn("twenty-character row")[0].x1, x - 8 * cw);
    EXPECT_EQ(Drawn(std::string(511, 'a'))[0].x1, 0) << "never past the screen's left edge";

    // The hero's reset forgets them.
    g_objHero.Reset();
    EXPECT_EQ(g_objHero.GetScreenInfoAmount(), 0);
}

TEST_F(WorldScene, TheHerosCountDownAdvancesWithTheSceneUntilItStopsItself) {
    // Counts 2, 1, 0 in steps of 1000 ms. The second Show comes 2000 ms later and makes up both
    // steps at once, and the third, 1000 ms past zero, ends the count.
    ASSERT_EQ(g_objImgNumCounter.Start(QueryDefaultGamemap(), 2, -1, 1000, 1), 1);
    g_objWorldScene.Show();
    EXPECT_EQ(g_objImgNumCounter.GetCurrent(), 2);
    m_clock.Advance(2000);
    g_objWorldScene.Show();
    EXPECT_EQ(g_objImgNumCounter.GetCurrent(), 0);
    m_clock.Advance(1000);
    g_objWorldScene.Show();
    EXPECT_FALSE(g_objImgNumCounter.IsRunning()) << "past zero it stops itself";
}

TEST_F(WorldScene, TerrainMagicsByKey) {
    // The second call repeats key 41 at another cell and is dropped; 9999 is not the type of the
    // one loaded row, so it adds nothing either. That leaves key 41 at index 0 and key 43 at index
    // 1.
    g_objWorldScene.AddTerrainMagic(kSceneMagic, 41, 10, 12);
    g_objWorldScene.AddTerrainMagic(kSceneMagic, 41, 30, 30);
    g_objWorldScene.AddTerrainMagic(9999, 42, 10, 12);
    g_objWorldScene.AddTerrainMagic(kSceneMagic, 43, 5, 6);
    ASSERT_EQ(g_objWorldScene.GetTerrainMagicAmount(), 2)
        << "a key already present and an unknown type create nothing";

    CTerrainMagicObj* first = g_objWorldScene.GetTerrainMagic(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetKey(), 41);
    EXPECT_STREQ(first->GetPhasePath(0), "ini/tme/fire_a.tme");
    EXPECT_STREQ(first->GetPhasePath(1), "ini/tme/fire_b.tme");
    EXPECT_STREQ(first->GetPhasePath(2), "ini/tme/fire_c.tme");
    POINT cell{};
    first->GetCellPos(&cell);
    EXPECT_EQ(cell, (POINT{10, 12})) << "the first object keeps its cell";
    IGamemap* map = QueryDefaultGamemap();
    POINT world{};
    map->CellToWorld(10, 12, &world.x, &world.y);
    POINT effect{};
    map->WorldToEffectPos(world.x, world.y, &effect.x, &effect.y);
    POINT stored{};
    first->GetEffectPos(&stored);
    EXPECT_EQ(stored, effect);
    EXPECT_EQ(first->GetObjType(), 17);

    g_objWorldScene.EndTerrainMagic(41);
    EXPECT_EQ(first->GetState(), TMSTATE_SECOND);
    EXPECT_EQ(g_objWorldScene.GetTerrainMagic(1)->GetState(), TMSTATE_FIRST);

    // The removed magic stays in the list while it closes, but its key goes to 0. A later add with
    // key 43 therefore finds no match and makes a third entry.
    g_objWorldScene.DelTerrainMagic(43);
    CTerrainMagicObj* second = g_objWorldScene.GetTerrainMagic(1);
    EXPECT_EQ(second->GetState(), TMSTATE_CLOSING);
    EXPECT_EQ(second->GetKey(), 0) << "a removed magic gives up its key";
    EXPECT_EQ(g_objWorldScene.GetTerrainMagicAmount(), 2)
        << "neither ends nor removals shrink the list";

    // The key is free again only in the sense the list gives: a new magic of
    // that key is made.
    g_objWorldScene.AddTerrainMagic(kSceneMagic, 43, 5, 6);
    EXPECT_EQ(g_objWorldScene.GetTerrainMagicAmount(), 3);
}

TEST_F(WorldScene, MapItemsByIdAndKind) {
    const POINT a{20, 20};
    const POINT b{21, 20};
    g_objWorldScene.AddMapItem(100, 1001, &a, 1);
    g_objWorldScene.AddMapItem(100, 2002, &b, 2);
    g_objWorldScene.AddMapItem(101, 0, &b, 1);
    CMapItemManager& items = g_objWorldScene.GetMapItemManager();
    ASSERT_EQ(items.GetAmount(), 2) << "the same id twice keeps the first";
    EXPECT_EQ(items.GetItem(0)->nType, 1001);
    ASSERT_NE(items.GetItem(0)->pIcon, nullptr);
    EXPECT_EQ(items.GetItem(0)->pIcon->GetItemType(), 1001);
    EXPECT_EQ(items.GetItem(1)->pIcon, nullptr) << "type 0 has an entry without an icon";
    // Cell b is where the dropped second call for id 100 pointed, so finding 101 there shows that
    // call left no trace, and that an item without an icon can still be found.
    EXPECT_EQ(g_objWorldScene.GetMapItemAt(&b), 101u);
    EXPECT_EQ(g_objWorldScene.GetMapItemAt(&a), 100u);

    g_objWorldScene.DelMapItem(100, 2);
    EXPECT_EQ(items.GetAmount(), 2) << "another kind removes nothing";
    g_objWorldScene.DelMapItem(100, 1);
    EXPECT_EQ(items.GetAmount(), 1);
    EXPECT_EQ(g_objWorldScene.GetMapItemAt(&a), 0u);
    // The map no longer reaches the deleted icon.
    QueryDefaultGamemap()->Process();
}

TEST_F(WorldScene, ItemsOutOfTheHerosSightGoWhenItsSyncCellIsKnown) {
    // The hero will stand at 50,50. The near item is 10 cells away, the edge item 18 on both axes
    // and the far one 19 on x alone, so 18 is the last distance kept and each axis is measured
    // separately.
    const POINT near{60, 50};
    const POINT edge{68, 32};
    const POINT far{69, 50};
    g_objWorldScene.AddMapItem(1, 10, &near, 1);
    g_objWorldScene.AddMapItem(2, 10, &edge, 1);
    g_objWorldScene.AddMapItem(3, 10, &far, 2);
    CMapItemManager& items = g_objWorldScene.GetMapItemManager();

    // An x of 0 counts as no cell known. All three items are more than 18 cells from column 0, so
    // culling from here would empty the list.
    g_objHero.SetSyncPos(0, 50);
    g_objWorldScene.DelOutOfRangeItems();
    EXPECT_EQ(items.GetAmount(), 3) << "no sync cell yet: nothing is culled";

    g_objHero.SetSyncPos(50, 50);
    g_objWorldScene.DelOutOfRangeItems();
    ASSERT_EQ(items.GetAmount(), 2);
    EXPECT_EQ(items.GetItem(0)->id, 1u);
    EXPECT_EQ(items.GetItem(1)->id, 2u);
    // The culled icon left the map before it was deleted.
    QueryDefaultGamemap()->Process();
    g_objHero.SetSyncPos(0, 0);
}

TEST_F(WorldScene, PickedItemTakesTheFocusFromTheOthers) {
    // The items stand outside the small maps other tests leave loaded: the
    // picking is measured on a default map of its own.
    DestroyDefaultGamemap();
    IGamemap* map = QueryDefaultGamemap();
    const POINT a{20, 20};
    const POINT b{21, 20};
    g_objWorldScene.AddMapItem(1, 10, &a, 1);
    g_objWorldScene.AddMapItem(2, 20, &b, 2);
    POINT sa{};
    map->CellToScreen(a.x, a.y, &sa.x, &sa.y);
    POINT sb{};
    map->CellToScreen(b.x, b.y, &sb.x, &sb.y);
    CMapItemManager& items = g_objWorldScene.GetMapItemManager();

    SetMousePick(sb.x + 3, sb.y, 0);
    POINT cell{};
    int kind = 0;
    EXPECT_EQ(g_objWorldScene.PickMapItem(&cell, &kind), 2u);
    EXPECT_EQ(cell, b);
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(items.GetItem(1)->pIcon->IsFocus());

    // Halfway between both: the earlier one wins the tie and the focus moves.
    SetMousePick((sa.x + sb.x) / 2, (sa.y + sb.y) / 2, 0);
    // An odd sum would be rounded by the division, putting the point nearer to one item, and the
    // tie would not be tested.
    ASSERT_EQ((sa.x + sb.x) % 2, 0);
    ASSERT_EQ((sa.y + sb.y) % 2, 0);
    EXPECT_EQ(g_objWorldScene.PickMapItem(&cell, &kind), 1u);
    EXPECT_TRUE(items.GetItem(0)->pIcon->IsFocus());
    EXPECT_FALSE(items.GetItem(1)->pIcon->IsFocus());

    SetMousePick(sa.x + 40, sa.y - 200, 0);
    EXPECT_EQ(g_objWorldScene.PickMapItem(&cell, &kind), 0u);
    EXPECT_FALSE(items.GetItem(0)->pIcon->IsFocus()) << "nothing near: nothing keeps the focus";
}

TEST_F(WorldScene, ResetDropsTheMapThingsAndKeepsWeatherFireworksAndTexts) {
    const POINT a{20, 20};
    g_objWorldScene.AddMapItem(1, 10, &a, 1);
    g_objWorldScene.AddMapItem(2, 20, &a, 2);
    g_objWorldScene.AddTerrainMagic(kSceneMagic, 5, 20, 21);
    g_objWorldScene.DelWeather(-1);
    g_objWorldScene.AddWeather(0x201);
    g_objWorldScene.ShowBigText(100, 100, "GO", 0);
    g_objWorldScene.GetStringInfoViewSet().AddString("kept", &a, 0xffffff);

    g_objWorldScene.Reset();
    EXPECT_EQ(g_objWorldScene.GetMapItemManager().GetAmount(), 0);
    EXPECT_EQ(g_objWorldScene.GetTerrainMagicAmount(), 0);
    EXPECT_EQ(g_objWorldScene.GetTerrainEffectList().GetAmount(), 0);
    ASSERT_NE(g_objWorldScene.GetWeather(), nullptr);
    EXPECT_EQ(g_objWorldScene.GetWeather()->GetWeather(), 0x201);
    EXPECT_NE(g_objWorldScene.GetBigText(), nullptr);
    EXPECT_EQ(g_objWorldScene.GetStringInfoViewSet().GetAmount(), 1);

    // The icons and the magic were taken off the map before they were deleted:
    // the map's frame reaches none of them (the sanitizer would see it).
    IGamemap* map = QueryDefaultGamemap();
    map->Process();
    map->Show();

    // A new map starts afresh with the same key.
    g_objWorldScene.AddTerrainMagic(kSceneMagic, 5, 20, 21);
    EXPECT_EQ(g_objWorldScene.GetTerrainMagicAmount(), 1);
}

TEST_F(WorldScene, WeatherMessageReplacesTheMask) {
    g_objWorldScene.AddWeather(0x3);
    g_objWorldScene.DelWeather(-1);
    // The mask sent first has bit 0x2, which 0x201 lacks, so its absence shows that nothing of the
    // old mask is left. Taking out 0x1 afterwards touches that bit alone and leaves 0x200.
    g_objWorldScene.AddWeather(0x201);
    EXPECT_EQ(g_objWorldScene.GetWeather()->GetWeather(), 0x201);
    g_objWorldScene.DelWeather(0x1);
    EXPECT_EQ(g_objWorldScene.GetWeather()->GetWeather(), 0x200);
    g_objWorldScene.Process(); // changes nothing of the mask
    EXPECT_EQ(g_objWorldScene.GetWeather()->GetWeather(), 0x200);
}

} // namespace
