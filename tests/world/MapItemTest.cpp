/*
 * Tests the icons that items lying on the map get: how they draw, when they join the map's frame,
 * when they go and how the mouse picks them. Items are added through the global world scene, which
 * gives each entry an icon; a test then calls the icon's Show itself or runs the map's Process and
 * Show as one frame. Results are read back from the recorders of pictures, strings and effects.
 * Scene, map, hero and tables are shared by the process, so the fixture prepares and empties them
 * around each test.
 */
#include "world/MapItemManager.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "gfx/GfxRecorder.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "ui/base/ItemTypes.h"
#include "world/MapPhantling.h"
#include "world/WorldScene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

// The jade the demo's auction offers, a shipped item type.
constexpr int kJade = 1050000;
// The tables hold no record of this type, so a Phantling of it falls back to the text under
// TEXTID_MAPITEM_UNKNOWN.
constexpr int kBeast = 2002;

IGamemap* ItemMap() {
    return QueryDefaultGamemap();
}

// The result holds only for the view origin and scale set at the time of the call; take it again,
// or adjust it, after either changes.
POINT ScreenOf(POINT cell) {
    POINT s{};
    ItemMap()->CellToScreen(cell.x, cell.y, &s.x, &s.y);
    return s;
}

// Map items on the small fixture map with the view at the map's corner and
// the normal zoom; the icons' pictures and the item names are in the tables.
class MapItemTest : public ::testing::Test {
protected:
    // The checks here are EXPECT because gtest's ASSERT macros return from the function, which a
    // constructor does not allow.
    MapItemTest() {
        static const std::string map =
            std::filesystem::absolute(testsupport::DataDir() / "maps" / "small.DMap").string();
        EXPECT_TRUE(ItemMap()->LoadDataMap(map.c_str()));
        ItemMap()->SetViewScale(ItemMap()->GetNormalViewScale());
        const POINT origin{0, 0};
        ItemMap()->SetViewOrigin(&origin);
        QueryDefaultBattle()->SetActive(false);
        plat::gfx::Reset();
        plat::effect3d::Reset();
        IGameDataSet* data = GameDataSetQuery();
        // The two frames differ in size, so a drawn width and height tell which frame was shown as
        // well as its name does.
        data->SetAni("ani/MapItemIcon.Ani", std::to_string(kJade), {{20, 10}, {24, 12}});
        data->SetAni("ani/MapPhantlingIcon.Ani", "Default", {{30, 30}});
        data->SetStr(TEXTID_MAPITEM_UNKNOWN, "Unknown thing");
        EXPECT_GT(LoadItemTables((testsupport::RepoDir() / "data/roledata/items.txt").string()), 0);
    }
    // The body runs before the members are destroyed, so the manual clock still stands while the
    // items are removed.
    ~MapItemTest() override {
        g_objWorldScene.GetMapItemManager().Clear();
        g_objHero.SetSyncPos(0, 0);
        RoleDataExQuery()->Clear();
        GameDataSetQuery()->Clear();
        plat::gfx::Reset();
        plat::effect3d::Reset();
    }

    static CMapItemManager& Items() { return g_objWorldScene.GetMapItemManager(); }
    // The index counts entries in the order they were added and must name an existing one. The
    // pointer dies with its entry, so don't keep it past a deletion.
    static CMapItem* Icon(int index) { return Items().GetItem(index)->pIcon; }

    testsupport::ManualClock m_clock{800000};
};

// Show is called directly here, and it draws without the clock moving: the start delay applies to
// joining the map's frame, not to Show.
TEST_F(MapItemTest, AnIconDrawsItsLoopingPictureAtItsCellWithItsColourAndItsFlash) {
    const POINT cell{3, 4};
    g_objWorldScene.AddMapItem(7, kJade, &cell, 1);
    CMapItem* icon = Icon(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetObjType(), OBJTYPE_MAPITEM);
    icon->SetColor(0x80ff2010);
    const POINT s = ScreenOf(cell);

    struct Frame {
        int w, h;
        const char* name;
    };
    // Each Show steps the animation by one frame, so the third call wraps from frame 1 back to
    // frame 0.
    const Frame frames[] = {{20, 10, "ani/MapItemIcon.Ani:1050000:0"},
                            {24, 12, "ani/MapItemIcon.Ani:1050000:1"},
                            {20, 10, "ani/MapItemIcon.Ani:1050000:0"}};
    for (const Frame& f : frames) {
        plat::gfx::Reset();
        icon->Show();
        const auto pics = plat::gfx::Calls(DrawKind::Picture);
        ASSERT_EQ(pics.size(), 1u) << f.name;
        EXPECT_EQ(pics[0].text, f.name);
        // The picture is centred on the cell's screen point: frame 0 starts 10 left and 5 above
        // it, frame 1 starts 12 left and 6 above. The recorded x2 and y2 are width and height.
        EXPECT_EQ(pics[0].x1, s.x - f.w / 2);
        EXPECT_EQ(pics[0].y1, s.y - f.h / 2);
        EXPECT_EQ(pics[0].x2, f.w);
        EXPECT_EQ(pics[0].y2, f.h);
        EXPECT_EQ(pics[0].colour, 0x80ff2010u);
        EXPECT_TRUE(plat::gfx::Strings().empty()) << "no name without the focus";
    }

    // The flash is drawn at the effect position of the cell's world point.
    const auto flashes = plat::effect3d::Draws();
    // The effect recorder is not reset in the loop above, so the last entry is the flash of the
    // latest Show.
    ASSERT_FALSE(flashes.empty());
    EXPECT_EQ(flashes.back().name, "ItemFlash");
    POINT w{};
    ItemMap()->CellToWorld(cell.x, cell.y, &w.x, &w.y);
    POINT e{};
    ItemMap()->WorldToEffectPos(w.x, w.y, &e.x, &e.y);
    EXPECT_EQ(flashes.back().x, e.x);
    EXPECT_EQ(flashes.back().y, e.y);

    // Zoomed in, the picture grows by the view's scale around the screen's
    // centre.
    ItemMap()->SetViewScale(ItemMap()->GetNormalViewScale() * 3 / 2);
    plat::gfx::Reset();
    icon->Show(); // frame 1 again
    const auto pics = plat::gfx::Calls(DrawKind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    // s was taken at the normal zoom, so the unzoomed corner of the 24 x 12 frame is worked out
    // first and then moved by the map. The size grows by 3 / 2, to 36 x 18.
    int x = s.x - 12, y = s.y - 6;
    ItemMap()->AdjustScreenPos(&x, &y);
    EXPECT_EQ(pics[0].x1, x);
    EXPECT_EQ(pics[0].y1, y);
    EXPECT_EQ(pics[0].x2, 36);
    EXPECT_EQ(pics[0].y2, 18);
}

TEST_F(MapItemTest, NothingIsDrawnInBattleOrWithoutAPicture) {
    const POINT cell{3, 4};
    g_objWorldScene.AddMapItem(7, kJade, &cell, 1);
    g_objWorldScene.AddMapItem(8, 5555, &cell, 1); // no picture of this type
    // Item 0 does have a picture, so an empty journal here can come only from the battle.
    QueryDefaultBattle()->SetActive(true);
    Icon(0)->Show();
    EXPECT_TRUE(plat::gfx::Journal().empty());
    QueryDefaultBattle()->SetActive(false);
    // With the focus set a name would be due, which makes the missing name a real result and not
    // just the unfocused case.
    Icon(1)->SetFocus(1);
    Icon(1)->Show();
    EXPECT_TRUE(plat::gfx::Journal().empty()) << "no picture: no flash and no name either";
}

TEST_F(MapItemTest, TheFocusedIconShowsItsNameAboveItsCell) {
    const POINT cell{4, 2};
    g_objWorldScene.AddMapItem(7, kJade, &cell, 1);
    g_objWorldScene.AddMapItem(8, kBeast, &cell, MAPITEM_KIND_PHANTLING);
    const POINT s = ScreenOf(cell);
    // Half a font size is taken as the width of a letter. With a size of 12, the four letters of
    // "Jade" start 6 * 4 / 2 = 12 pixels left of the cell's point.
    const int half = CMyBitmap::GetFontSize() / 2;

    struct Case {
        int index;
        std::string name;
        std::string picture;
    };
    const Case cases[] = {
        {0, "Jade", "ani/MapItemIcon.Ani:1050000:0"},
        // No record of the Phantling's type: the stand-in text.
        {1, "Unknown thing", "ani/MapPhantlingIcon.Ani:Default:0"},
    };
    for (const Case& c : cases) {
        plat::gfx::Reset();
        // The first icon keeps its focus in the second round, but only the icon whose Show is
        // called draws, so there is still one name.
        Icon(c.index)->SetFocus(1);
        Icon(c.index)->Show();
        const auto pics = plat::gfx::Calls(DrawKind::Picture);
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].text, c.picture);
        const auto texts = plat::gfx::Calls(DrawKind::String);
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].text, c.name);
        EXPECT_EQ(texts[0].colour, 0xffff00u);
        EXPECT_EQ(texts[0].x1, s.x - half * static_cast<int>(c.name.size()) / 2);
        EXPECT_EQ(texts[0].y1, s.y - 32);
    }
}

TEST_F(MapItemTest, IconsJoinTheMapsFrameHalfASecondAfterTheyAppearWhileInView) {
    const POINT cell{3, 4};
    g_objWorldScene.AddMapItem(7, kJade, &cell, 1);
    // Process comes before Show as in a real frame, and the reset leaves just this frame's
    // pictures to be counted.
    auto frame = [] {
        plat::gfx::Reset();
        ItemMap()->Process();
        ItemMap()->Show();
        return plat::gfx::Calls(DrawKind::Picture).size();
    };
    // The two advances check both sides of the limit: one millisecond short draws nothing, exactly
    // the delay is enough.
    m_clock.Advance(MAPITEM_START_DELAY - 1);
    EXPECT_EQ(frame(), 0u) << "not yet";
    m_clock.Advance(1);
    EXPECT_EQ(frame(), 1u);
    EXPECT_EQ(frame(), 1u) << "every frame again";

    // Scrolled far away: the icon is out of view and not refreshed.
    const POINT away{20000, 20000};
    // The delay is long over by now, so the missing picture is due to the view alone.
    ItemMap()->SetViewOrigin(&away);
    EXPECT_EQ(frame(), 0u);
}

TEST_F(MapItemTest, IconsLeaveTheMapAndAreDeletedWhenTheirEntriesGo) {
    const POINT a{2, 2};
    const POINT b{3, 3};
    const POINT c{4, 4};
    const POINT far{40, 40};                       // beyond the hero's sight of 18 cells
    // Effect sets are counted as a difference from this start value, so sets held by other objects
    // don't disturb the numbers.
    const int others = plat::effect3d::LiveSets(); // sets of other objects
    g_objWorldScene.AddMapItem(1, kJade, &a, 1);
    g_objWorldScene.AddMapItem(2, kBeast, &b, MAPITEM_KIND_PHANTLING);
    g_objWorldScene.AddMapItem(3, kJade, &c, 1);
    g_objWorldScene.AddMapItem(4, kJade, &far, 1);
    EXPECT_EQ(plat::effect3d::LiveSets() - others, 4) << "one flash per icon";
    // The icons must have joined the map before entries are deleted, or the later frames would not
    // show that deletion also takes them off the map.
    m_clock.Advance(MAPITEM_START_DELAY);
    auto frame = [] {
        ItemMap()->Process();
        ItemMap()->Show();
    };
    frame();

    // Each way an entry goes takes its icon off the map and deletes it: the
    // map's next frame reaches none of them (the sanitizer would see it) and
    // their flashes are released.
    g_objWorldScene.DelMapItem(2, MAPITEM_KIND_PHANTLING);
    EXPECT_EQ(plat::effect3d::LiveSets() - others, 3);
    frame();

    // From (1, 1) the items at (2, 2) and (4, 4) are within sight, while (40, 40) is 39 cells away
    // on each axis and goes. That leaves two of the three.
    g_objHero.SetSyncPos(1, 1);
    g_objWorldScene.DelOutOfRangeItems();
    EXPECT_EQ(Items().GetAmount(), 2);
    EXPECT_EQ(plat::effect3d::LiveSets() - others, 2);
    frame();

    Items().Clear();
    EXPECT_EQ(Items().GetAmount(), 0);
    EXPECT_EQ(plat::effect3d::LiveSets() - others, 0);
    frame();
}

TEST_F(MapItemTest, APickReachesAlmostThirtyTwoPixels) {
    const POINT cell{5, 5};
    g_objWorldScene.AddMapItem(9, kJade, &cell, 1);
    const POINT s = ScreenOf(cell);
    struct Case {
        int dx, dy;
        bool picked;
    };
    // The reach is a circle, with the limit itself outside: 22, 22 gives 968, below 32 * 32 =
    // 1024, while 23, 23 gives 1058. A square reach would take both.
    const Case cases[] = {{0, 0, true},    {31, 0, true},  {32, 0, false}, {0, -31, true},
                          {0, -32, false}, {22, 22, true}, {23, 23, false}};
    for (const Case& c : cases) {
        SetMousePick(s.x + c.dx, s.y + c.dy, 0);
        POINT at{};
        int kind = 0;
        const OBJID id = g_objWorldScene.PickMapItem(&at, &kind);
        EXPECT_EQ(id, c.picked ? 9u : 0u) << c.dx << ", " << c.dy;
        // A miss has to clear the focus an earlier hit set, which is why hits and misses alternate
        // on one icon.
        EXPECT_EQ(Icon(0)->IsFocus(), c.picked ? 1 : 0);
        if (c.picked) {
            EXPECT_EQ(at, cell);
            EXPECT_EQ(kind, 1);
        }
    }
}

} // namespace
