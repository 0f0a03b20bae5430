// What the stand-ins of the 3D scene hand the backend: the map's ground
// cell by cell with its walls and its edge, the camera the scene is seen
// through, a role's body where its view stands, effects and simple objects
// where they land on the screen. Read back from the drawing journal.
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "model3d/ISimple3DObj.h"
#include "roleview/IRoleView.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

class SceneDrawing : public ::testing::Test {
protected:
    SceneDrawing() {
        plat::gfx::Reset();
        plat::gfx::SetScreenSize(640, 480);
        m_cwd.Write("m.DMap", "BRISEL-MAP 1\nsize 6 4\nrows\n"
                              "..#...\n"
                              "......\n"
                              "......\n"
                              ".....#\n"
                              "terrain 0 0 1 1 7\n");
        m_map = CreateNewGamemap();
        EXPECT_TRUE(m_map->LoadDataMap("m.DMap"));
    }
    ~SceneDrawing() override {
        m_map->Release();
        plat::gfx::Reset();
    }
    std::vector<DrawCall> Cells() {
        std::vector<DrawCall> out;
        for (const DrawCall& c : plat::gfx::Calls(DrawKind::Polygon))
            if (c.colour >> 24 != 0)
                out.push_back(c);
        return out;
    }
    plat::ScopedRecording m_on{true};
    testsupport::TempCwd m_cwd;
    IGamemap* m_map = nullptr;
};

TEST_F(SceneDrawing, TheGroundIsADiamondACellWithWallsCrossedAndTheEdgeOutlined) {
    const POINT view{0, 0};
    m_map->SetViewOrigin(&view);
    m_map->Show();
    // The background first, then every cell of the map (all are on the
    // screen), each a diamond around its centre.
    const auto blocks = plat::gfx::Calls(DrawKind::Block);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(blocks[0].x2, 640);
    const std::vector<DrawCall> cells = Cells();
    ASSERT_EQ(cells.size(), 24u);
    std::set<std::uint32_t> colours;
    int crossed = 0;
    for (const DrawCall& c : cells) {
        ASSERT_EQ(c.pointCount, 4);
        const int cx = c.points[0].x, cy = c.points[1].y;
        int wx = 0, wy = 0;
        m_map->ScreenToCell(cx, cy, &wx, &wy);
        EXPECT_EQ(c.points[2].x, cx);
        EXPECT_EQ(c.points[1].x - cx, 32);
        EXPECT_EQ(c.points[2].y - cy, 16);
        const bool wall = m_map->GetCellMask(wx, wy) != 0;
        EXPECT_EQ(c.a == plat::backend::kPolygonCross, wall) << wx << "," << wy;
        crossed += wall;
        colours.insert(c.colour);
    }
    EXPECT_EQ(crossed, 2);
    // Grass, a terrain of its own and walls, each in two shades.
    EXPECT_GE(colours.size(), 5u);
    // The edge: an outline through the corners of the whole diamond.
    const auto polys = plat::gfx::Calls(DrawKind::Polygon);
    const DrawCall& edge = polys.back();
    EXPECT_EQ(edge.colour >> 24, 0u);
    EXPECT_NE(edge.colour2 >> 24, 0u);
    int tx = 0, ty = 0;
    m_map->CellToScreen(0, 0, &tx, &ty);
    EXPECT_EQ(edge.points[0].x, tx);
    EXPECT_EQ(edge.points[0].y, ty - 16);
}

TEST_F(SceneDrawing, GroundARoleTakesIsShadedAndEdgedNotCrossed) {
    const POINT view{0, 0};
    m_map->SetViewOrigin(&view);
    const auto cellAt = [&](int x, int y) {
        int sx = 0, sy = 0;
        m_map->CellToScreen(x, y, &sx, &sy);
        for (const DrawCall& c : Cells())
            if (c.points[0].x == sx && c.points[1].y == sy)
                return c;
        return DrawCall{};
    };
    m_map->Show();
    const DrawCall free = cellAt(1, 1);
    ASSERT_EQ(free.pointCount, 4);
    EXPECT_EQ(free.colour2 >> 24, 0u) << "free ground has no edge";
    const POINT taken{1, 1};
    m_map->SetCellMark(&taken, 1);
    plat::gfx::Reset();
    m_map->Show();
    const DrawCall marked = cellAt(1, 1);
    ASSERT_EQ(marked.pointCount, 4);
    EXPECT_NE(marked.colour2 >> 24, 0u) << "the taken cell is edged";
    EXPECT_NE(marked.colour, free.colour) << "and shaded";
    EXPECT_NE(marked.a, plat::backend::kPolygonCross) << "it is no wall";
    m_map->SetCellMark(&taken, 0);
}

TEST_F(SceneDrawing, OnlyTheCellsOnTheScreenAreDrawn) {
    m_cwd.Write("big.DMap", "BRISEL-MAP 1\nsize 200 200\n");
    std::string rows = "rows\n";
    for (int i = 0; i < 200; ++i)
        rows += std::string(200, '.') + "\n";
    m_cwd.Write("big.DMap", "BRISEL-MAP 1\nsize 200 200\n" + rows);
    ASSERT_TRUE(m_map->LoadDataMap("big.DMap"));
    const POINT view{6000, 3000};
    m_map->SetViewOrigin(&view);
    m_map->Show();
    const std::vector<DrawCall> cells = Cells();
    // 640 x 480 holds about 10 x 30 diamonds of 64 x 32 twice over.
    EXPECT_GT(cells.size(), 250u);
    EXPECT_LT(cells.size(), 800u);
    for (const DrawCall& c : cells) {
        EXPECT_GE(c.points[1].x, 0);
        EXPECT_LE(c.points[3].x, 640);
        EXPECT_GE(c.points[2].y, 0);
        EXPECT_LE(c.points[0].y, 480);
    }
}

TEST_F(SceneDrawing, ABodyStandsWhereTheMapsCameraPutsItsViewAndIsHitThere) {
    const POINT view{40, -20};
    m_map->SetViewOrigin(&view);
    m_map->Show(); // sets the camera
    IRoleView* body = SemmerCreate(1);
    ASSERT_NE(body, nullptr);
    int wx = 0, wy = 0, ex = 0, ey = 0, sx = 0, sy = 0;
    m_map->CellToWorld(3, 2, &wx, &wy);
    m_map->WorldToEffectPos(wx, wy, &ex, &ey);
    m_map->WorldToScreen(wx, wy, &sx, &sy);
    body->SetVariable(0, 1003);
    body->SetAction(110, 1, 0, 0, 0, 0);
    body->SetPos(static_cast<float>(ex), static_cast<float>(ey), 0, -90, 0.9f);
    body->SetColor(1.0f, 1.0f, 0.5f, 0.5f);
    body->SetVariable(10, 3);
    auto figures = plat::gfx::Calls(DrawKind::Figure);
    ASSERT_EQ(figures.size(), 1u);
    const DrawCall& f = figures[0];
    EXPECT_EQ(f.x1, sx);
    EXPECT_EQ(f.y1, sy);
    EXPECT_EQ(f.a, -90) << "facing";
    EXPECT_EQ(f.text, "walk");
    EXPECT_EQ(f.colour >> 24, 0xFFu);
    // The tint halves green and blue of the look's colour.
    IRoleView* plain = SemmerCreate(1);
    plain->SetVariable(0, 1003);
    plain->SetPos(static_cast<float>(ex), static_cast<float>(ey), 0, 0, 0.9f);
    plain->SetVariable(10, 0);
    figures = plat::gfx::Calls(DrawKind::Figure);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[1].text, "") << "standing shows no action";
    EXPECT_EQ(figures[1].colour >> 24, 0xFFu) << "a colour never set is opaque";
    EXPECT_EQ((figures[0].colour >> 16) & 0xFF, (figures[1].colour >> 16) & 0xFF);
    EXPECT_NEAR(static_cast<int>((figures[0].colour >> 8) & 0xFF),
                static_cast<int>(((figures[1].colour >> 8) & 0xFF) / 2), 1);
    // Hit where it was drawn: the screen point, or the scene point under it.
    EXPECT_EQ(body->HitTest(sx, sy - 10, 0, 0), 1);
    EXPECT_EQ(body->HitTest(sx + 100, sy - 10, 0, 0), 0);
    EXPECT_EQ(body->MouseTest(ex, ey - 10), 1);
    plat::gfx::Reset(); // the mark shows in the next frame
    plat::gfx::SetScreenSize(640, 480);
    const POINT again{40, -20};
    m_map->SetViewOrigin(&again);
    m_map->Show();
    body->SetVariable(10, 4);
    figures = plat::gfx::Calls(DrawKind::Figure);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].b, plat::backend::kFigureHover);
    EXPECT_EQ(body->MouseTest(ex + 100, ey - 10), 0);
    // A box a test gives wins over the drawn one.
    plat::roleview::SetHitBox(body, 0, 0, 1, 1);
    EXPECT_EQ(body->HitTest(sx, sy - 10, 0, 0), 0);
    body->Release();
    plain->Release();
}

// A map role's look ends in its facing: when it turns its body keeps its
// colour (a new colour read as a highlight that stuck); another look is
// another colour.
TEST_F(SceneDrawing, AMapRoleKeepsItsColourWhenItTurns) {
    m_map->Show();
    std::vector<std::uint32_t> colours;
    for (int look : {2013, 2017, 2023}) {
        IRoleView* body = SemmerCreate(9);
        ASSERT_NE(body, nullptr);
        body->SetVariable(0, look);
        body->SetPos(100, 100, 0, 0, 0.9f);
        plat::gfx::Reset();
        body->SetVariable(10, 0);
        const auto figures = plat::gfx::Calls(DrawKind::Figure);
        ASSERT_EQ(figures.size(), 1u);
        colours.push_back(figures[0].colour);
        body->Release();
    }
    EXPECT_EQ(colours[0], colours[1]);
    EXPECT_NE(colours[0], colours[2]);
}

TEST_F(SceneDrawing, AViewNeverPlacedIsNotDrawn) {
    IRoleView* body = SemmerCreate(1);
    body->SetVariable(10, 1);
    EXPECT_TRUE(plat::gfx::Calls(DrawKind::Figure).empty());
    EXPECT_EQ(body->HitTest(0, 0, 0, 0), 0);
    EXPECT_EQ(body->MouseTest(0, 0), 0);
    body->Release();
}

TEST_F(SceneDrawing, EffectsAndObjectsLandWhereTheCameraPutsThem) {
    // A zoomed flat camera: the point moves by the offset, then scales
    // round the screen's centre.
    CMyBitmap::SetFlatCamera(100, 50, 200);
    int sx = 0, sy = 0;
    CMyBitmap::SceneToScreen(10, 20, 99, sx, sy);
    EXPECT_EQ(sx, 320 + (10 + 100 - 320) * 2);
    EXPECT_EQ(sy, 240 + (20 + 50 - 240) * 2);
    // A projection of its own (the battle field's).
    CMyBitmap::SetCameraProjection([](float x, float y, float h, int& ox, int& oy) {
        ox = static_cast<int>(x) + 1000;
        oy = static_cast<int>(y - h);
    });
    IMy3DEffect* effect = IMy3DEffect::EffectCreate();
    ASSERT_NE(effect, nullptr);
    const int part = effect->Add("Hit", 0);
    effect->SetOffset(5, 6, 30, part);
    effect->Show(10, 20, -1);
    const auto effects = plat::gfx::Calls(DrawKind::Effect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].x1, 10) << "the scene point stays in the journal";
    EXPECT_EQ(effects[0].x2, 1015);
    EXPECT_EQ(effects[0].y2, 20 + 6 + 30);
    effect->Release();

    ISimple3DObj* cell = Simple3DProcedureObjCreate(3, 0, 0, 0, 0);
    ASSERT_NE(cell, nullptr);
    const float vertices[] = {0, 0, 0, 80, 0, 0, 0, 80, 0};
    const float uv[] = {0, 0, 1, 0, 0, 1};
    ASSERT_TRUE(cell->AddProcPhy(1, vertices, uv));
    cell->SetPos(160, -40, 0, 0, 1.0f); // raised 40
    cell->SetDepth(320);
    cell->Draw(0, 0, 5, 6);
    ISimple3DObj* ready = Simple3DObjCreate(24);
    ready->SetPos(0, 0, 0, 0, 1.0f);
    ready->Draw(0, 0, 5, 6);
    const auto polys = plat::gfx::Calls(DrawKind::Polygon);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0].pointCount, 3);
    EXPECT_EQ(polys[0].points[0].x, 1160);
    EXPECT_EQ(polys[0].points[0].y, 320 - 40);
    EXPECT_EQ(polys[0].points[1].x, 1240);
    EXPECT_EQ(polys[0].points[2].y, 400 - 40);
    EXPECT_EQ(polys[1].text, "object 24");
    cell->Release();
    ready->Release();
    CMyBitmap::SetFlatCamera(0, 0, 100);
}

TEST_F(SceneDrawing, TheFirstClearFlagIsTheDepthBufferTheSecondThePicture) {
    CMyBitmap::ClearBuffer(1, 0, 0);
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    const auto clears = plat::gfx::Calls(DrawKind::Clear);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].a, 0) << "the picture stays";
    EXPECT_EQ(clears[0].b, 1);
    EXPECT_EQ(clears[1].a, 1);
}

} // namespace
