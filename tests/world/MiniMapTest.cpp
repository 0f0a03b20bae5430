// The mini-map on the 12 x 8 test field: its background is 640 x 320 effect
// units; the map picture's frame 0 is 400 x 200 (scale 0.625), so a cell
// (x, y) lies at picture point ((x - y) * 20 + 160, (x + y) * 10 + 10).
#include "role/MiniMap.h"

#include "TeamWorldTestSupport.h"
#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "feature/FriendList.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"
#include "support/TestSupport.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

constexpr unsigned kMapId = 1000;
// The map's picture is looked up under its id written as decimal text, so the section name must
// follow kMapId.
const std::string kMapSection = std::to_string(kMapId);

// Opens the protected role info to the tests, which set a player's id and look directly instead of
// through a server message.
class CMapPlayer : public CPlayer {
public:
    using CPlayer::m_Info;
};

class MiniMapTest : public ::testing::Test {
protected:
    // The shared data set is cleared before it is filled, so pictures from earlier tests can't
    // answer for a section that is absent here on purpose.
    MiniMapTest() {
        plat::gfx::Reset();
        const std::string map = (testsupport::DataDir() / "maps" / "small.DMap").string();
        EXPECT_TRUE(Map()->LoadDataMap(map.c_str()));
        Map()->SetMapId(static_cast<int>(kMapId));
        g_objPlayerSet.DelAllPlayer(0);
        IGameDataSet* data = GameDataSetQuery();
        data->Clear();
        // Frame 0 serves the small window and the whole view, frame 1 the zoom window. Frame 1 is
        // twice as large, so its picture points are double those of frame 0.
        data->SetAni(MINIMAP_ANI, kMapSection, {{400, 200}, {800, 400}});
        data->SetAni(MINIMAP_ANI, "hero", {{10, 10}, {10, 10}, {10, 10}});
        data->SetAni(MINIMAP_ANI, "flag", {{6, 6}});
        // The third frame is larger than the others, so a marker's offset of 6 instead of 4 shows
        // that frame 2 was drawn.
        data->SetAni(MINIMAP_ANI, "Mate", {{8, 8}, {8, 8}, {12, 12}});
        data->SetAni(MINIMAP_ANI, "PlayerFlag", {{6, 6}, {6, 6}});
        data->SetAni(MINIMAP_ANI, "TeamMember", {{6, 6}, {6, 6}, {6, 6}, {6, 6}});
        data->SetAni(MINIMAP_CONTROL_ANI, "Pack_OrdinaryItemTipsBG",
                     std::vector<CMySize>(9, CMySize{16, 16}));
        // Just the four straight arrows get pictures; the diagonal ones are checked by name and
        // never drawn in these tests.
        for (const char* arrow : {"MapWay_Down", "MapWay_Right", "MapWay_up", "MapWay_Left"})
            data->SetAni(MINIMAP_CONTROL_ANI, arrow, {{14, 14}});
        for (const char* edge : {"minimap_ReseauTopLeft", "minimap_ReseauDownLeft",
                                 "minimap_ReseauTopRight", "minimap_ReseauDownRight"})
            data->SetAni(MINIMAP_CONTROL_ANI, edge, {{40, 20}, {40, 20}});
        data->SetStr(MINIMAP_TEXT_HERO_TIP, "You");
        data->SetStr(MINIMAP_TEXT_REGION_TIP, "Arena");
        g_objHero.SetPos(6, 1); // picture (260, 80): the window's centre
    }
    // Position, friends, spouse's name and players live in global objects and would leak into the
    // next test. The hero's team position table is not emptied here, so a test that fills it must
    // clear it itself.
    ~MiniMapTest() override {
        g_objHero.SetPos(0, 0);
        g_objHero.GetFriendList().Reset();
        g_objHero.SetMateName("");
        g_objPlayerSet.DelAllPlayer(0);
        GameDataSetQuery()->Clear();
        RoleDataExQuery()->Clear();
        plat::gfx::Reset();
    }

    static IGamemap* Map() { return QueryDefaultGamemap(); }
    CAni* Picture() { return m_map.GetMapPicture(kMapId, 0); }

    // Picture draws of a section (any frame) in the open journal.
    static std::vector<DrawCall> Drawn(const std::string& file, const std::string& section) {
        std::vector<DrawCall> out;
        // The closing colon keeps a section from matching a longer name that starts alike, and the
        // search pinned to position 0 makes it a test of the text's beginning.
        const std::string prefix = file + ":" + section + ":";
        for (const DrawCall& c : plat::gfx::Calls(DrawKind::Picture))
            if (c.text.rfind(prefix, 0) == 0)
                out.push_back(c);
        return out;
    }

    // The player is filled in before it joins the set and is not deleted here; the fixture removes
    // it through DelAllPlayer. The returned pointer is therefore good only until then.
    static CMapPlayer* AddPlayer(OBJID id, const char* name, int x, int y) {
        auto* role = new CMapPlayer;
        role->m_Info.id = id;
        role->SetName(name);
        role->SetPos(x, y);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
        return role;
    }

    testsupport::ManualClock m_clock{600000};
    CMiniMap m_map;
};

TEST_F(MiniMapTest, ConversionsBetweenCellsPictureAndWindow) {
    CAni* pic = Picture();
    ASSERT_NE(pic, nullptr);
    POINT p{0, 0};
    // Cell (5, 3) gives x = 2 * 20 + 160 = 200 and y = 8 * 10 + 10 = 90; PicToCell has to undo
    // exactly this.
    ASSERT_TRUE(m_map.CellToPic(pic, POINT{5, 3}, &p, 0));
    EXPECT_EQ(p, (POINT{200, 90}));
    POINT cell{0, 0};
    ASSERT_TRUE(m_map.PicToCell(kMapId, POINT{200, 90}, &cell, 0));
    EXPECT_EQ(cell, (POINT{5, 3}));
    EXPECT_FALSE(m_map.PicToCell(kMapId, POINT{401, 90}, &cell, 0)) << "beyond the frame";
    EXPECT_FALSE(m_map.PicToCell(kMapId + 1, POINT{200, 90}, &cell, 0)) << "no picture";
    // The corners of the diamond, the left one (y > x) too, are inside the
    // picture and come back as their cells.
    for (const POINT corner : {POINT{0, 0}, POINT{0, 7}, POINT{11, 0}, POINT{11, 7}}) {
        // The four corners land on (160, 10), (20, 80), (380, 120) and (240, 190). For cell (0, 7)
        // x - y is negative, which would show a wrong sign or rounding on the way back.
        ASSERT_TRUE(m_map.CellToPic(pic, corner, &p, 0));
        EXPECT_TRUE(p.x > 0 && p.x < 400 && p.y > 0 && p.y < 200) << corner.x << "," << corner.y;
        ASSERT_TRUE(m_map.PicToCell(kMapId, p, &cell, 0));
        EXPECT_EQ(cell, corner);
    }

    // The hero in the middle: the window is centred on it.
    CMyRect view{};
    // The window shows 162 x 112 picture units. Around the hero at (260, 80) that is 260 - 81 =
    // 179 to 341 across and 80 - 56 = 24 to 136 down.
    ASSERT_TRUE(m_map.GetViewRect(pic, &view));
    EXPECT_EQ(view.l, 179);
    EXPECT_EQ(view.t, 24);
    EXPECT_EQ(view.r, 341);
    EXPECT_EQ(view.b, 136);
    EXPECT_FALSE(m_map.IsHeroNearEdge(pic));
    POINT hw{0, 0};
    // Window points count from the panel's corner, and the map part starts at (32, 30) in it. The
    // centre is thus 32 + 81 = 113 and 30 + 56 = 86.
    m_map.GetHeroWindowPos(pic, &hw);
    EXPECT_EQ(hw, (POINT{113, 86}));
    // WindowToCell takes no map id; this call names the map to the mini-map first.
    m_map.GetFrameSize(kMapId, nullptr, 0);
    // Window point (53, 96) is 21 and 66 into the map part; added to the view's corner (179, 24)
    // this gives picture point (200, 90), cell (5, 3).
    EXPECT_TRUE(m_map.WindowToCell(POINT{53, 96}, &cell));
    EXPECT_EQ(cell, (POINT{5, 3}));

    // Near an edge the view stops at the picture and the hero leaves the
    // window's centre: 20 units from the left edge (the left corner), then
    // 10 from the top (the top corner).
    struct EdgeCase {
        POINT cell;
        CMyRect view; // l, t, r, b
        POINT window;
    };
    // Cell (0, 7) lies at picture (20, 80): the view would start at -61, stops at 0, and the hero
    // stands at 32 + 20 = 52. Cell (0, 0) lies at (160, 10): the top stops at 0 and the hero
    // stands at 30 + 10 = 40.
    const EdgeCase edges[] = {
        {{0, 7}, {0, 24, 162, 136}, {52, 86}},
        {{0, 0}, {79, 0, 241, 112}, {113, 40}},
    };
    for (const EdgeCase& e : edges) {
        g_objHero.SetPos(e.cell.x, e.cell.y);
        EXPECT_TRUE(m_map.IsHeroNearEdge(pic)) << e.cell.x << "," << e.cell.y;
        ASSERT_TRUE(m_map.GetViewRect(pic, &view));
        EXPECT_EQ(view.l, e.view.l) << e.cell.x << "," << e.cell.y;
        EXPECT_EQ(view.t, e.view.t) << e.cell.x << "," << e.cell.y;
        EXPECT_EQ(view.r, e.view.r) << e.cell.x << "," << e.cell.y;
        EXPECT_EQ(view.b, e.view.b) << e.cell.x << "," << e.cell.y;
        m_map.GetHeroWindowPos(pic, &hw);
        EXPECT_EQ(hw, e.window) << e.cell.x << "," << e.cell.y;
    }

    struct Case {
        POINT pos;
        BOOL inside;
    };
    // Both ends of the window belong to it: x from 32 to 32 + 162 = 194 and y from 30 to 30 + 112
    // = 142.
    const Case cases[] = {{{31, 50}, 0},  {{32, 50}, 1},  {{194, 142}, 1}, {{195, 142}, 0},
                          {{100, 29}, 0}, {{100, 30}, 1}, {{100, 143}, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CMiniMap::IsInWindow(c.pos), c.inside) << c.pos.x << "," << c.pos.y;
}

TEST_F(MiniMapTest, ShowDrawsTheWindowPartAndTheHero) {
    const POINT origin{500, 20};
    m_map.Show(kMapId, origin, MINIMAP_MODE_WINDOW, 0, 170);
    const auto frame = Drawn(MINIMAP_ANI, kMapSection);
    ASSERT_EQ(frame.size(), 1u);
    // The map part is drawn at the origin plus (32, 30). The source rectangle is the view around
    // the hero, so the picture is cut and not scaled.
    EXPECT_EQ(frame[0].x1, 532);
    EXPECT_EQ(frame[0].y1, 50);
    EXPECT_EQ(frame[0].x2, 162);
    EXPECT_EQ(frame[0].y2, 112);
    EXPECT_EQ(frame[0].a, 170);
    EXPECT_EQ(frame[0].src.l, 179);
    EXPECT_EQ(frame[0].src.t, 24);
    const auto hero = Drawn(MINIMAP_ANI, "hero");
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(hero[0].x1, 500 + 113 - 5) << "centred on the hero's window point";
    EXPECT_EQ(hero[0].y1, 20 + 86 - 5);

    plat::gfx::Reset();
    // Neither call may draw even a hero marker: the first has no mode to draw in, the second has
    // no picture to place anything on.
    m_map.Show(kMapId, origin, MINIMAP_MODE_NONE, 1, 255);
    EXPECT_TRUE(plat::gfx::Calls(DrawKind::Picture).empty());
    m_map.Show(kMapId + 7, origin, MINIMAP_MODE_WHOLE, 1, 255);
    EXPECT_TRUE(plat::gfx::Calls(DrawKind::Picture).empty()) << "a map without a picture";
}

TEST_F(MiniMapTest, BlinkingMarkShowsEveryOther300Ms) {
    m_map.AddMark(MINIMAP_MARK_BLINK, kMapId, POINT{5, 3}, "flag", "Inn");
    ASSERT_EQ(m_map.GetMarkAmount(), 1);
    const POINT origin{0, 0};
    // The clock is set to an absolute time and not advanced, so the calls don't add up and each
    // one stands for t milliseconds after the mark was added.
    auto shownAt = [&](unsigned t) {
        plat::gfx::Reset();
        m_clock.Set(600000 + t);
        m_map.Show(kMapId, origin, MINIMAP_MODE_WHOLE, 0, 255);
        return !Drawn(MINIMAP_ANI, "flag").empty();
    };
    EXPECT_FALSE(shownAt(0)) << "starts hidden";
    EXPECT_FALSE(shownAt(299));
    EXPECT_TRUE(shownAt(300));
    // These strings come from the frame at 300, since shownAt clears the journal before it draws;
    // another call in between would replace them.
    const auto texts = plat::gfx::Calls(DrawKind::String);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Inn");
    EXPECT_EQ(texts[0].y1, 90 + 8) << "the text of a blinking mark drops 8 pixels";
    EXPECT_TRUE(shownAt(599));
    EXPECT_FALSE(shownAt(600));
    EXPECT_TRUE(shownAt(900));
}

TEST_F(MiniMapTest, MarksAreFoundNearAndRemovedOneAtATime) {
    // Two marks share one cell, one with just a picture and one with just a text, so the text
    // tells later which of them is left.
    m_map.AddMark(MINIMAP_MARK_STEADY, kMapId, POINT{5, 3}, "flag", nullptr);
    m_map.AddMark(MINIMAP_MARK_STEADY, kMapId, POINT{5, 3}, nullptr, "twin");
    m_map.AddMark(MINIMAP_MARK_BLINK, kMapId, POINT{6, 1}, "flag", "x");
    m_map.AddMark(MINIMAP_MARK_BLINK, kMapId + 9, POINT{6, 1}, "flag", "x");
    EXPECT_EQ(m_map.GetMarkAmount(), 3) << "a map without a picture takes no mark";

    m_map.GetFrameSize(kMapId, nullptr, 0);
    // The mark lies at (200, 90), so the point is 7 off on both axes. It is found although the
    // straight distance is almost 10: the limit of 8 counts per axis.
    const CMiniMapMark* pFound = m_map.FindMark(MINIMAP_MARK_ANY, POINT{207, 97});
    ASSERT_NE(pFound, nullptr) << "type 2 finds any type within 8";
    EXPECT_EQ(pFound->nType, MINIMAP_MARK_STEADY);
    EXPECT_EQ(m_map.FindMark(MINIMAP_MARK_ANY, POINT{208, 90}), nullptr) << "8 away is too far";
    // The point is right on the steady marks, but the blinking one is at (260, 80), so the type
    // filters before the distance can match.
    EXPECT_EQ(m_map.FindMark(MINIMAP_MARK_BLINK, POINT{200, 90}), nullptr);

    // Of two equal marks the one added first goes, leaving "twin" at index 0 and the blinking mark
    // behind it.
    m_map.DelMarkAt(MINIMAP_MARK_STEADY, kMapId, POINT{5, 3}, 1);
    ASSERT_EQ(m_map.GetMarkAmount(), 2) << "one of the two marks on the point";
    EXPECT_EQ(m_map.GetMark(0)->strText, "twin");
    m_map.DelMark(MINIMAP_MARK_BLINK);
    EXPECT_EQ(m_map.GetMarkAmount(), 1);
    m_map.DelMark(MINIMAP_MARK_ANY);
    EXPECT_EQ(m_map.GetMarkAmount(), 0);
}

TEST_F(MiniMapTest, WayArrowPointsFromTheHeroToTheTarget) {
    g_objHero.SetPos(4, 4);
    m_map.GetFrameSize(kMapId, nullptr, 0);
    struct Case {
        POINT target;
        const char* arrow;
    };
    // Directions are those on the picture, not on the cell axes: right is x - y growing, down is x
    // + y growing. Target (5, 3) from (4, 4) is 40 units right and 0 down, so "Right"; (7, 5) is
    // 40 right and 40 down, so "RightDown".
    const Case cases[] = {
        {{5, 5}, "MapWay_Down"},    {{3, 3}, "MapWay_up"},        {{5, 3}, "MapWay_Right"},
        {{3, 5}, "MapWay_Left"},    {{7, 5}, "MapWay_RightDown"}, {{1, 3}, "MapWay_LeftUP"},
        {{3, 1}, "MapWay_Rightup"}, {{5, 7}, "MapWay_LeftDown"},  {{4, 4}, nullptr},
        {{0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        // The last two targets have no arrow: one is the hero's own cell, and (0, 0) gives none
        // although it lies straight up from the hero like (3, 3).
        m_map.SetTarget(c.target.x, c.target.y);
        const char* arrow = m_map.GetWayArrowName();
        EXPECT_STREQ(arrow, c.arrow) << c.target.x << "," << c.target.y;
    }

    // A target outside the small window draws the arrow at the hero.
    g_objHero.SetPos(6, 1);
    // From the hero at (260, 80) the target is 20 units left and 110 down. That small sideways
    // part still yields the plain down arrow, and the view ends at 136, well above 190.
    m_map.SetTarget(11, 7); // picture (240, 190): below the window
    m_map.Show(kMapId, POINT{0, 0}, MINIMAP_MODE_WINDOW, 0, 170);
    POINT pos{0, 0};
    EXPECT_FALSE(m_map.GetTargetWindowPos(&pos));
    const auto arrow = Drawn(MINIMAP_CONTROL_ANI, "MapWay_Down");
    ASSERT_EQ(arrow.size(), 1u);
    // The 14 x 14 arrow is centred on the hero's window point, hence the 7 taken off both ways.
    EXPECT_EQ(arrow[0].x1, 113 - 7);
    EXPECT_EQ(arrow[0].y1, 86 - 7);

    m_map.SetTarget(5, 3); // picture (200, 90): inside
    m_map.Show(kMapId, POINT{10, 10}, MINIMAP_MODE_WINDOW, 0, 170);
    ASSERT_TRUE(m_map.GetTargetWindowPos(&pos));
    // The result includes the origin of the last Show: 10 + 32 + (200 - 179) = 63 and 10 + 30 +
    // (90 - 24) = 106.
    EXPECT_EQ(pos, (POINT{10 + 200 + 113 - 260, 10 + 90 + 86 - 80}));
    m_map.ClearTarget();
    EXPECT_FALSE(m_map.HasTarget());
    // Clearing the target does not forget where it was. The last position still answers, and after
    // another Show it gives the same window point (63, 106) as before.
    EXPECT_TRUE(m_map.GetLastTargetPos(&pos)) << "always answered";
    m_map.Show(kMapId, POINT{10, 10}, MINIMAP_MODE_WINDOW, 0, 170);
    EXPECT_TRUE(m_map.GetLastTargetWindowPos(&pos));
    EXPECT_EQ(pos, (POINT{63, 106}));
}

TEST_F(MiniMapTest, TipsFrameIsAtLeast42PixelsHighAndTheHeroTipEndsAtTheMouse) {
    // The nine pieces are recorded row by row: 0 is the top left corner, 4 the middle and 8 the
    // bottom right corner. The box is 50 wide plus 4 on each side; its 10 units of height are
    // raised to the least height.
    CMiniMap::ShowTipsBg(CMyRect{100, 100, 150, 110});
    const auto frames = Drawn(MINIMAP_CONTROL_ANI, "Pack_OrdinaryItemTipsBG");
    ASSERT_EQ(frames.size(), 9u);
    // Corner 4 x 4 (16 - 12); 42 high from y0 = 92; 58 wide from x0 = 96.
    EXPECT_EQ(frames[0].x1, 96);
    EXPECT_EQ(frames[0].y1, 92);
    EXPECT_EQ(frames[8].x1, 96 + 58 - 4);
    EXPECT_EQ(frames[8].y1, 92 + 42 - 4);
    EXPECT_EQ(frames[4].y2, 42 - 8);
    EXPECT_EQ(frames[4].src.r, 20);

    plat::gfx::Reset();
    const POINT origin{300, 40};
    // The mouse is given as a window point without the panel's origin, which Show adds when it
    // places the tip.
    m_map.m_ptMouse = POINT{113, 86}; // on the hero's marker
    m_map.Show(kMapId, origin, MINIMAP_MODE_WINDOW, 1, 170);
    const auto strings = plat::gfx::Calls(DrawKind::String);
    ASSERT_EQ(strings.size(), 1u) << "outside every region only the hero tip";
    EXPECT_EQ(strings[0].text, "You");
    CMySize font{0, 0};
    CMyBitmap::GetFontSize(font);
    // The box is three letters wide plus 6 on each side, so its text starts 6 after the box's left
    // edge.
    const int width = 3 * font.cx + 12;
    EXPECT_EQ(strings[0].x1, 300 + 113 - width + 6) << "the box ends at the mouse";
    EXPECT_EQ(strings[0].y1, 40 + 86 + 5);
}

TEST_F(MiniMapTest, RegionsFromTheTableAreFramedAndClippedToTheWindow) {
    // Builds a region row from a corner cell and a size in cells; the far edges, x + w and y + h,
    // are not part of the region.
    auto region = [](unsigned idMap, int kind, int x, int y, int w, int h) {
        CRoleRecord rec(RoleDataLayout::REGION_RECORD_SIZE);
        rec.PutU32(RoleDataLayout::REGION_MAP, idMap).PutU32(RoleDataLayout::REGION_KIND, kind);
        rec.PutU32(RoleDataLayout::REGION_X, x).PutU32(RoleDataLayout::REGION_Y, y);
        rec.PutU32(RoleDataLayout::REGION_WIDTH, w).PutU32(RoleDataLayout::REGION_HEIGHT, h);
        return rec;
    };
    RoleDataExQuery()->SetRecord(ROLETABLE_REGION, 0, region(kMapId, 20, 5, 0, 3, 2));
    RoleDataExQuery()->SetRecord(ROLETABLE_REGION, 1, region(kMapId, 21, 0, 0, 9, 9));
    RoleDataExQuery()->SetRecord(ROLETABLE_REGION, 2, region(kMapId + 1, 20, 0, 0, 9, 9));
    std::vector<CMyRect> regions;
    m_map.GetRegions(&regions);
    // Of the three rows one has another kind than 20 and one belongs to another map, so just the
    // first is left. Its right edge is 5 + 3 = 8.
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].r, 8);
    EXPECT_TRUE(m_map.IsHeroInRegion()) << "the hero stands on (6, 1)";
    g_objHero.SetPos(8, 1);
    EXPECT_FALSE(m_map.IsHeroInRegion()) << "x + width is outside";

    // Region 0's corners (5, 0), (5, 2), (8, 0), (8, 2) lie at picture
    // points (260, 60), (220, 80), (320, 90), (280, 110): inside the window
    // 159..321 around the hero at picture (240, 70). Region 3 lies 120 units
    // to the right; region 4's right-hand edges reach past the window.
    RoleDataExQuery()->SetRecord(ROLETABLE_REGION, 3, region(kMapId, 20, 11, 0, 1, 1));
    RoleDataExQuery()->SetRecord(ROLETABLE_REGION, 4, region(kMapId, 20, 7, 0, 2, 1));
    g_objHero.SetPos(5, 1);
    plat::gfx::Reset();
    m_map.Show(kMapId, POINT{0, 0}, MINIMAP_MODE_WINDOW, 0, 170);
    const auto topRight = Drawn(MINIMAP_CONTROL_ANI, "minimap_ReseauTopRight");
    ASSERT_EQ(topRight.size(), 2u) << "the region 120 units to the right is not drawn";
    // The edge from (260, 60) to (320, 90) is 60 wide and the view starts at 159, so it is drawn
    // at 32 + 101 = 133. The 40 wide frame is stretched over it.
    EXPECT_EQ(topRight[0].x1, 32 + 260 - 159);
    EXPECT_EQ(topRight[0].x2, 60);
    EXPECT_EQ(topRight[0].src.r, 40) << "inside: the whole frame";
    // Region 4's top-right edge spans picture x 300..340: cut at 321.
    EXPECT_EQ(topRight[1].x1, 32 + 300 - 159);
    EXPECT_EQ(topRight[1].x1 + topRight[1].x2, 32 + 162);
    // Of the edge's 40 units, 321 - 300 = 21 are in view. The frame is 40 wide as well, so the
    // source ends at 21.
    EXPECT_EQ(topRight[1].src.r, 21) << "the source is cut in proportion";
}

TEST_F(MiniMapTest, ZoomWindowOfNoSizeDrawsNothing) {
    // The last four numbers are the window's edges and not its size: left and right are both 10,
    // so the width is zero. The call below has top and bottom equal instead.
    m_map.ShowZoom(kMapId, POINT{0, 0}, POINT{100, 50}, 1.5f, 10, 10, 10, 300);
    EXPECT_TRUE(plat::gfx::Calls(DrawKind::Picture).empty());
    POINT cell{0, 0};
    EXPECT_FALSE(m_map.ZoomPointToCell(kMapId, 0, 0, 400, 0, POINT{5, 5}, &cell));

    // A 400 x 200 window over the 800 x 400 frame: factor 2.
    m_map.ShowZoom(kMapId, POINT{20, 30}, POINT{390, 10}, 0.5f, 0, 0, 400, 200);
    const auto rects = plat::gfx::Calls(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x1, 400) << "near the right edge the view ends at the frame";
    EXPECT_EQ(rects[0].x2, 800);
    EXPECT_EQ(rects[0].y1, 0) << "near the top edge it starts at 0";
    EXPECT_EQ(rects[0].y2, 200);
    const auto frame = Drawn(MINIMAP_ANI, kMapSection);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].x2, 400);
    EXPECT_EQ(frame[0].a, 255);
    EXPECT_TRUE(m_map.ZoomPointToCell(kMapId, 0, 0, 400, 200, POINT{200, 90}, &cell));
    EXPECT_EQ(cell, (POINT{5, 3})) << "frame 1 point (400, 180) at scale 1.25";
}

TEST_F(MiniMapTest, ZoomWindowDrawsTheTeamMembersInsideItsPart) {
    GameDataSetQuery()->SetAni(MINIMAP_ANI, "TeamLeader", {{6, 6}, {6, 6}, {12, 12}});
    // This is a reference to the hero's own table, which outlives the test; it is cleared before
    // use and again at the end.
    auto& table = g_objHero.GetTeamPosTable();
    table.clear();
    table[1000001] = CHero::STeamPos{1, 6, 1, 0, 0};   // frame 1 point (520, 160)
    // x = 400 is exactly the left edge of the part shown below, and this member is still drawn:
    // the edge counts as inside.
    table[1000002] = CHero::STeamPos{0, 5, 3, 0, 0};   // frame 1 point (400, 180)
    table[1000003] = CHero::STeamPos{0, 1, 7, -1, -1}; // frame 1 point (80, 180)
    // A 400 x 200 window over the 800 x 400 frame (factor 2), its right half.
    m_map.ShowZoom(kMapId, POINT{20, 30}, POINT{300, 50}, 0.5f, 0, 0, 400, 200);
    const auto leader = Drawn(MINIMAP_ANI, "TeamLeader");
    ASSERT_EQ(leader.size(), 1u);
    EXPECT_EQ(leader[0].text, std::string(MINIMAP_ANI) + ":TeamLeader:2");
    // The window point is the frame 1 point divided by the factor 2, so (520, 160) becomes (260,
    // 80). The 12 x 12 frame then takes off 6.
    EXPECT_EQ(leader[0].x1, 20 + 260 - 6) << "frame 2 centred on the window point";
    EXPECT_EQ(leader[0].y1, 30 + 80 - 6);
    const auto member = Drawn(MINIMAP_ANI, "hero");
    ASSERT_EQ(member.size(), 1u);
    EXPECT_EQ(member[0].x1, 20 + 200 - 5);
    EXPECT_EQ(member[0].y1, 30 + 90 - 5);
    EXPECT_EQ(table[1000001].nZoomX, 260) << "the entry keeps its window point";
    EXPECT_EQ(table[1000001].nZoomY, 80);
    EXPECT_EQ(table[1000002].nZoomX, 200);
    EXPECT_EQ(table[1000003].nZoomX, -1) << "a member outside the part keeps its old point";
    table.clear();
}

TEST_F(MiniMapTest, FriendWhoIsTheSpouseGetsTheSpouseMarkerOnly) {
    // Mira is both a friend and the spouse, Pal a friend only. The spouse is known by name, so the
    // names given here must match SetMateName exactly.
    CMapPlayer* pMate = AddPlayer(1000500, "Mira", 5, 3);
    CMapPlayer* pPal = AddPlayer(1000501, "Pal", 6, 2);
    g_objHero.SetMateName("Mira");
    g_objHero.GetFriendList().AddFriend(1000500, "Mira");
    g_objHero.GetFriendList().AddFriend(1000501, "Pal");
    m_map.Show(kMapId, POINT{0, 0}, MINIMAP_MODE_WHOLE, 0, 255);
    const auto mate = Drawn(MINIMAP_ANI, "Mate");
    ASSERT_EQ(mate.size(), 1u);
    EXPECT_EQ(mate[0].text, std::string(MINIMAP_ANI) + ":Mate:2");
    EXPECT_EQ(mate[0].x1, 200 - 6);
    const auto flags = Drawn(MINIMAP_ANI, "PlayerFlag");
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].x1, 240 - 3) << "only the friend who is not the spouse";
    // Drawing a marker leaves a mark on the role. Show does not take it away itself, which is why
    // the second Show below draws neither role.
    EXPECT_EQ(pMate->GetFrameMark(), 1);
    EXPECT_EQ(pPal->GetFrameMark(), 1);

    // Marked roles get no second marker in the same frame.
    plat::gfx::Reset();
    m_map.Show(kMapId, POINT{0, 0}, MINIMAP_MODE_WHOLE, 0, 255);
    EXPECT_TRUE(Drawn(MINIMAP_ANI, "Mate").empty());
    EXPECT_TRUE(Drawn(MINIMAP_ANI, "PlayerFlag").empty());
}

TEST_F(MiniMapTest, HeroAnimatesAndGatheringPointsAreMarked) {
    auto heroFrame = [&](unsigned advance) {
        m_clock.Advance(advance);
        plat::gfx::Reset();
        m_map.Show(kMapId, POINT{0, 0}, MINIMAP_MODE_WHOLE, 0, 255);
        const auto drawn = Drawn(MINIMAP_ANI, "hero");
        // The recorded text ends in the frame number, so the part after the last colon is the
        // frame; an empty string means that the hero was not drawn.
        return drawn.empty() ? std::string() : drawn[0].text.substr(drawn[0].text.rfind(':') + 1);
    };
    EXPECT_EQ(heroFrame(0), "0");
    // The first frame is left after 1001 milliseconds and the later ones after 100 each. The
    // advances add up from call to call, so the order of these lines matters.
    EXPECT_EQ(heroFrame(1000), "0") << "the first frame stays more than a second";
    EXPECT_EQ(heroFrame(1), "1");
    EXPECT_EQ(heroFrame(99), "1");
    EXPECT_EQ(heroFrame(1), "2");
    EXPECT_EQ(heroFrame(100), "0") << "wraps after the last frame";

    // A gathering point (role kind 204) shows its material picture.
    GameDataSetQuery()->SetAni(MINIMAP_ANI, "material3", {{8, 8}});
    CMapPlayer* pMine = AddPlayer(700100, "ore", 5, 3);
    pMine->SetRoleKind(204);
    pMine->m_Info.nLook = 345;
    plat::gfx::Reset();
    m_map.Show(kMapId, POINT{10, 20}, MINIMAP_MODE_WHOLE, 0, 255);
    auto material = Drawn(MINIMAP_ANI, "material3");
    ASSERT_EQ(material.size(), 1u);
    EXPECT_EQ(material[0].x1, 10 + 200 - 4);
    EXPECT_EQ(material[0].y1, 20 + 90 - 4);
    plat::gfx::Reset();
    m_map.Show(kMapId, POINT{0, 0}, MINIMAP_MODE_SIMPLE, 0, 170);
    EXPECT_TRUE(Drawn(MINIMAP_ANI, "material3").empty()) << "not in the simple view";

    // Starts away from zero so that the (0, 0) expected for an unknown role must really have been
    // written.
    POINT pos{1, 1};
    m_map.GetRoleWindowPos(&pos, 700100);
    // The point is measured from the panel and then moved 8 up and left: 200 - 179 + 32 - 8 = 45
    // and 90 - 24 + 30 - 8 = 88.
    EXPECT_EQ(pos, (POINT{200 + 113 - 260 - 8, 90 + 86 - 80 - 8}));
    m_map.GetRoleWindowPos(&pos, 700999);
    EXPECT_EQ(pos, (POINT{0, 0})) << "a role not in view";
}

TEST_F(MiniMapTest, TeamMemberWhoIsAFriendGetsTheFriendMarkerAndTheRegionTipFollowsTheMouse) {
    worldtest::CTeamWorld world;
    // Declared after the world it installs, so on any way out it is destroyed first and never
    // refers to a dead world.
    worldtest::ScopedPlayerWorld installed(&world);
    AddPlayer(1000600, "Lead", 4, 4);
    AddPlayer(1000601, "Buddy", 5, 3);
    AddPlayer(1000602, "Tank", 6, 2);
    // The leader comes first in the list. Buddy is in the team and a friend, so the two kinds of
    // marker compete for one role.
    world.team = {1000600, 1000601, 1000602};
    g_objHero.GetFriendList().AddFriend(1000601, "Buddy");
    m_map.Show(kMapId, POINT{0, 0}, MINIMAP_MODE_WHOLE, 0, 255);
    const auto flags = Drawn(MINIMAP_ANI, "PlayerFlag");
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].x1, 200 - 3) << "the friend's marker";
    const auto team = Drawn(MINIMAP_ANI, "TeamMember");
    ASSERT_EQ(team.size(), 1u) << "not the leader, not the friend";
    EXPECT_EQ(team[0].text, std::string(MINIMAP_ANI) + ":TeamMember:3");
    EXPECT_EQ(team[0].x1, 240 - 3);
    installed.Restore();

    // In the whole view the mouse is a picture point: over a kind-20 region
    // the region tip shows beside it.
    // The region's line, through the role data file's reader.
    RoleDataExQuery()->ClearTable(ROLETABLE_REGION);
    // Exactly one row must load: the tip and the region checks below rest on it alone, the rows of
    // the table having been cleared.
    ASSERT_EQ(testsupport::LoadTestRoleData("minimap.txt"), 1);
    m_map.m_ptMouse = POINT{200, 90}; // cell (5, 3)
    plat::gfx::Reset();
    m_map.Show(kMapId, POINT{100, 10}, MINIMAP_MODE_WHOLE, 1, 255);
    EXPECT_TRUE(m_map.IsMouseInRegion());
    const auto strings = plat::gfx::Calls(DrawKind::String);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "Arena");
    // The text starts right of and below the mouse, here at the origin plus the picture point plus
    // 6 across and 8 + 5 down.
    EXPECT_EQ(strings[0].x1, 100 + 200 + 6);
    EXPECT_EQ(strings[0].y1, 10 + 90 + 8 + 5);
    m_map.m_ptMouse = POINT{240, 50}; // cell (4, 0)
    // Show runs again after the mouse has moved, so the answer asked next belongs to the new
    // point.
    m_map.Show(kMapId, POINT{100, 10}, MINIMAP_MODE_WHOLE, 1, 255);
    EXPECT_FALSE(m_map.IsMouseInRegion());
}

} // namespace

// The square of the demo with the pictures the program ships: the panel
// shows where the hero stands, and each mark the maps name has the frames
// they draw (the zoom map takes frame 2 of the hero's and the leader's, the
// world map frame 3 of a member's).
TEST(MiniMapShipped, TheSquareShowsTheHeroAndEveryMarkHasItsFrames) {
    testsupport::ManualClock clock{600000};
    plat::data::SetPictureFolder((testsupport::RepoDir() / "data" / "pictures").string());
    GameDataSetQuery()->Clear();
    // Put in a destructor because a failed ASSERT returns early; the folder and the shared data
    // set are then still restored for the tests that follow.
    struct Restore {
        ~Restore() {
            g_objHero.SetPos(0, 0);
            plat::data::SetPictureFolder("data/pictures");
            GameDataSetQuery()->Clear();
            plat::gfx::Reset();
        }
    } restore;
    const std::string map =
        (testsupport::RepoDir() / "data" / "demo" / "run" / "map" / "map" / "1001.DMap").string();
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap(map.c_str()));
    QueryDefaultGamemap()->SetMapId(1001);
    g_objHero.SetPos(4, 3); // where the demo puts Arden

    CMiniMap miniMap;
    ASSERT_NE(miniMap.GetMapPicture(1001, 1), nullptr);
    for (const int mode : {MINIMAP_MODE_WINDOW, MINIMAP_MODE_WHOLE}) {
        plat::gfx::Reset();
        miniMap.Show(1001, POINT{0, 0}, mode, 0, 170);
        int heroDraws = 0;
        for (const DrawCall& c : plat::gfx::Calls(DrawKind::Picture))
            heroDraws += c.text.rfind(std::string(MINIMAP_ANI) + ":hero:", 0) == 0;
        EXPECT_EQ(heroDraws, 1) << "mode " << mode;
    }
    // The place search's blinking mark of a found place: its picture
    // shows in its lit half-periods, the first ask loading it.
    miniMap.AddMark(MINIMAP_MARK_BLINK, 1001, POINT{8, 5}, "findpos", "Smithy");
    // The mark starts hidden at the time it is added, so 300 milliseconds bring it to the start of
    // its first lit half.
    clock.Advance(300);
    plat::gfx::Reset();
    miniMap.Show(1001, POINT{0, 0}, MINIMAP_MODE_WHOLE, 0, 255);
    int markDraws = 0;
    for (const DrawCall& c : plat::gfx::Calls(DrawKind::Picture))
        markDraws += c.text.rfind(std::string(MINIMAP_ANI) + ":findpos:", 0) == 0;
    EXPECT_EQ(markDraws, 1);

    // A travel target beyond the small window: an arrow at the hero points
    // its way (the square's far right corner lies up and right of Arden).
    miniMap.SetTarget(11, 0);
    plat::gfx::Reset();
    miniMap.Show(1001, POINT{0, 0}, MINIMAP_MODE_WINDOW, 0, 170);
    // A null result pointer is passed because just the answer counts: the target lies outside the
    // small window.
    EXPECT_FALSE(miniMap.GetTargetWindowPos(nullptr));
    int arrowDraws = 0;
    // The prefix stops before the direction, so an arrow of any direction counts and two arrows at
    // once would fail.
    for (const DrawCall& c : plat::gfx::Calls(DrawKind::Picture))
        arrowDraws += c.text.rfind(std::string(MINIMAP_CONTROL_ANI) + ":MapWay_", 0) == 0;
    EXPECT_EQ(arrowDraws, 1);
    const struct {
        const char* section;
        int frames; // at least
    } marks[] = {{"hero", 3},       {"Mate", 3},       {"PlayerFlag", 2},
                 {"TeamMember", 4}, {"TeamLeader", 3}, {"findpos", 1}};
    for (const auto& mark : marks) {
        CAni* ani = GameDataSetQuery()->GetDataAni(MINIMAP_ANI, mark.section, 1);
        ASSERT_NE(ani, nullptr) << mark.section;
        // Frames count from 0, so drawing frame 2 needs at least 3 of them and frame 3 needs 4.
        EXPECT_GE(ani->GetFrameAmount(), mark.frames) << mark.section;
    }
}
