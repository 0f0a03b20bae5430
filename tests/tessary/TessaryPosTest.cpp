// Positions on the battle map: cell, world and screen conversions, directions,
// moves along a line, picking, and the fixed answers to world-map questions.
#include "3DTessary.h"
#include "TessaryView.h"

#include "CellTriangle.h"
#include "model3d/ISimple3DObj.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kQuarter = 1.570795f;

using tesstest::kTexCoords;
using tesstest::kVertices;

class TessaryPosTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::model3d::Reset();
        m_map = static_cast<C3DTessary*>(C3DTessary::CreateInstance());
        ASSERT_NE(m_map, nullptr);
    }
    void TearDown() override {
        m_map->Release();
        EXPECT_EQ(C3DTessary::Instance(), nullptr);
        EXPECT_EQ(plat::model3d::LiveObjects(), 0);
        plat::model3d::Reset();
    }

    // A width x height grid of flat cells with a mesh, as a loaded map has.
    void MakeGrid(int width, int height) {
        ASSERT_TRUE(m_map->SetMapSize(width, height));
        ASSERT_TRUE(m_map->CreateCells());
        const int hw = width / 2;
        const int hh = height / 2;
        for (int cy = -hh; cy <= hh; ++cy)
            for (int cx = -hw; cx <= hw; ++cx)
                m_map->Cells()
                    .GetAt((cy + hh) * width + cx + hw)
                    ->Init(9, 3, kVertices.data(), kTexCoords.data(), cx, cy, 0, 0, 0);
    }

    // Draws the cells once; a flat cell draws one object, so the objects come
    // in cell index order and a test gives each its hit area.
    std::vector<int> DrawnObjects() {
        plat::model3d::ClearJournal();
        m_map->Cells().Show(m_map);
        std::vector<int> objs;
        for (const auto& d : plat::model3d::Draws())
            objs.push_back(d.obj);
        return objs;
    }

    std::vector<float> Colour(int cx, int cy) {
        std::vector<float> rgba(4);
        m_map->Cells().FindCell(cx, cy)->GetColor(rgba.data());
        return rgba;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    C3DTessary* m_map = nullptr;
};

TEST_F(TessaryPosTest, WorldToCellTruncatesTowardZero) {
    struct Case {
        int x, y, cx, cy;
    } cases[] = {
        {-50, 130, 0, 1}, {-80, -160, -1, -2}, {79, -79, 0, 0},
        {80, 159, 1, 1},  {-159, 160, -1, 2},  {2147483647, -2147483647 - 1, 26843545, -26843545},
    };
    for (const Case& c : cases) {
        int cx = 99, cy = 99;
        m_map->WorldToCell(c.x, c.y, &cx, &cy);
        EXPECT_EQ(cx, c.cx) << c.x;
        EXPECT_EQ(cy, c.cy) << c.y;
    }
}

TEST_F(TessaryPosTest, CellToWorldAddsTheSplitShakeInsideTheGrid) {
    int x = 0, y = 0;
    m_map->CellToWorld(2, -1, &x, &y);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, -80);

    MakeGrid(5, 3);
    m_map->StartShake(1, 60);
    m_clock.Advance(500);
    m_map->BuildCamera(); // the offset grows to half the amplitude in 500 ms

    struct Case {
        int cx, cy, x, y;
    } cases[] = {
        {2, -1, 160, -110},
        {2, 0, 160, -30},
        {-2, 1, -160, 110},
        {9, 9, 720, 720}, // outside the grid: no offset
    };
    for (const Case& c : cases) {
        m_map->CellToWorld(c.cx, c.cy, &x, &y);
        EXPECT_EQ(x, c.x) << c.cx << "," << c.cy;
        EXPECT_EQ(y, c.y) << c.cx << "," << c.cy;
    }

    m_clock.Advance(2000);
    m_map->BuildCamera();
    m_map->CellToWorld(0, 1, &x, &y);
    EXPECT_EQ(y, 80 + 60) << "after a second the offset is the amplitude";

    m_map->StartShake(0, 60);
    m_map->CellToWorld(2, -1, &x, &y);
    EXPECT_EQ(y, -80);
}

TEST_F(TessaryPosTest, ScreenAndWorldMeetAtTheCameraAndRoundTrip) {
    MakeGrid(9, 7);
    m_map->BuildCamera();

    // The look-at point (0, -10, 0) of the default camera is the screen middle.
    int sx = 0, sy = 0;
    m_map->WorldToScreen3D(0, 0, 10, &sx, &sy);
    EXPECT_EQ(sx, 400);
    EXPECT_EQ(sy, 300);
    int upX = 0, upY = 0;
    m_map->WorldToScreen3D(0, 0, 200, &upX, &upY);
    EXPECT_LT(upY, sy) << "higher points stand higher on the screen";

    for (int cy = -3; cy <= 3; ++cy) {
        for (int cx = -4; cx <= 4; ++cx) {
            m_map->CellToScreen(cx, cy, &sx, &sy);
            int wx = 0, wy = 0;
            m_map->WorldToScreen(cx * 80, cy * 80, &wx, &wy);
            EXPECT_EQ(wx, sx);
            EXPECT_EQ(wy, sy);
            m_map->ScreenToWorld(sx, sy, &wx, &wy);
            EXPECT_NEAR(wx, cx * 80, 8);
            EXPECT_NEAR(wy, cy * 80, 8);

            // A cell's world position is its edge nearest the middle (cells
            // cover -159 .. -80, -79 .. 79, 80 .. 159); the point 40 units
            // farther out lies well inside it.
            auto inside = [](int c) { return c * 80 + (c > 0 ? 40 : c < 0 ? -40 : 0); };
            m_map->WorldToScreen(inside(cx), inside(cy), &sx, &sy);
            int bx = 99, by = 99;
            m_map->ScreenToCell(sx, sy, &bx, &by);
            EXPECT_EQ(bx, cx) << cx << "," << cy;
            EXPECT_EQ(by, cy) << cx << "," << cy;
        }
    }
}

// The camera record's angles turn the eye as row vectors multiplied by the
// x, y and z rotations in that order; the eye then looks at the look-at point.
TEST_F(TessaryPosTest, CameraAnglesTurnTheEyeAboutXThenYThenZ) {
    CameraRecord cam = {0, -10, 0, 0, -10, -1600, -0.33f, -5.18f, 0.4f};
    m_map->SetCamera(&cam, 0);
    m_map->BuildCamera();

    // D3DX-style rotation matrices written out for a row vector v * M.
    auto rotX = [](double a, double v[3]) {
        const double y = v[1] * std::cos(a) - v[2] * std::sin(a);
        const double z = v[1] * std::sin(a) + v[2] * std::cos(a);
        v[1] = y, v[2] = z;
    };
    auto rotY = [](double a, double v[3]) {
        const double x = v[0] * std::cos(a) + v[2] * std::sin(a);
        const double z = -v[0] * std::sin(a) + v[2] * std::cos(a);
        v[0] = x, v[2] = z;
    };
    auto rotZ = [](double a, double v[3]) {
        const double x = v[0] * std::cos(a) - v[1] * std::sin(a);
        const double y = v[0] * std::sin(a) + v[1] * std::cos(a);
        v[0] = x, v[1] = y;
    };
    double eye[3] = {0, -10, -1600};
    rotX(-0.33, eye);
    rotY(-5.18, eye);
    rotZ(0.4, eye);
    // Half way from the look-at point to the eye lies on the view axis.
    const double p[3] = {eye[0] / 2, (eye[1] - 10) / 2, eye[2] / 2};
    int sx = 0, sy = 0;
    m_map->WorldToScreen3D(static_cast<int>(std::lround(p[0])), static_cast<int>(std::lround(p[2])),
                           static_cast<int>(std::lround(-p[1])), &sx, &sy);
    EXPECT_NEAR(sx, 400, 1);
    EXPECT_NEAR(sy, 300, 1);
    // A turn applied the other way round misses the middle by far.
    double wrong[3] = {0, -10, -1600};
    rotZ(0.4, wrong);
    rotY(-5.18, wrong);
    rotX(-0.33, wrong);
    m_map->WorldToScreen3D(static_cast<int>(wrong[0] / 2), static_cast<int>(wrong[2] / 2),
                           static_cast<int>(-(wrong[1] - 10) / 2), &sx, &sy);
    EXPECT_GT(std::abs(sx - 400) + std::abs(sy - 300), 50);
}

// Straight down on the ground from 1000 units with a quarter-turn-over-two
// field of view: the top edge of an 800 x 600 screen lies tan(pi / 8) * 1000
// rows up, the right edge that times 4 / 3 to the right.
TEST_F(TessaryPosTest, ProjectionMatchesAKnownView) {
    tessary::GameCameraSet(0, -1000, 0, tessary::VIEW_EYE);
    tessary::GameCameraSet(0, 0, 0, tessary::VIEW_LOOKAT);
    tessary::GameCameraSetFov(tessary::VIEW_DEFAULT_FOV);
    tessary::GameCameraBuild();
    const float edge = 1000.0f * std::tan(tessary::VIEW_DEFAULT_FOV / 2);
    int sx = 0, sy = 0;
    tessary::ViewWorldToScreen(0, -edge, 0, sx, sy);
    EXPECT_EQ(sx, 400);
    EXPECT_EQ(sy, 0);
    tessary::ViewWorldToScreen(edge * 4 / 3, 0, 0, sx, sy);
    EXPECT_EQ(sx, 800);
    EXPECT_EQ(sy, 300);
    float x = 0, y = 0, h = 1;
    EXPECT_TRUE(tessary::ViewScreenToWorld(600, 450, x, y, h));
    EXPECT_NEAR(x, edge * 2 / 3, 0.5f);
    EXPECT_NEAR(y, edge / 2, 0.5f);
    EXPECT_EQ(h, 0.0f);
    tessary::ResetView();
}

TEST_F(TessaryPosTest, DirectionsBetweenPoints) {
    const float a45 = 0.785398f;
    struct Case {
        int to[3];
        float horizontal, vertical;
    } cases[] = {
        {{10, -10, 0}, a45 + kQuarter, 0},
        {{10, 10, 0}, kQuarter - a45, 0},
        {{-10, 10, 0}, a45 - kQuarter, 0},
        {{-10, -10, 0}, -kQuarter - a45, 0},
        {{0, 50, 0}, kQuarter - std::atan(50.0f), 0},
        {{0, -50, 0}, kQuarter - std::atan(50.0f), 0},
        {{3, 4, 5}, kQuarter - std::atan(4.0f / 3), a45},
        {{3, 4, -5}, kQuarter - std::atan(4.0f / 3), -a45},
        // No horizontal distance: straight up, down, or no move at all.
        {{0, 0, 7}, kQuarter, kQuarter},
        {{0, 0, -7}, kQuarter, -kQuarter},
        {{0, 0, 0}, kQuarter, 0},
    };
    const int from[3] = {0, 0, 0};
    for (const Case& c : cases) {
        float out[2] = {-9, -9};
        m_map->GetDirection(from, c.to, out);
        EXPECT_NEAR(out[0], c.horizontal, 1e-5) << c.to[0] << "," << c.to[1] << "," << c.to[2];
        EXPECT_NEAR(out[1], c.vertical, 1e-5) << c.to[0] << "," << c.to[1] << "," << c.to[2];
    }
    // Far apart points do not overflow the squares.
    const int a[3] = {-2000000000, -2000000000, 0};
    const int b[3] = {2000000000, 2000000000, 2000000000};
    float out[2] = {0, 0};
    m_map->GetDirection(a, b, out);
    EXPECT_NEAR(out[1], std::atan(1 / std::sqrt(8.0f)), 1e-5);
}

TEST_F(TessaryPosTest, MoveStepWalksTheLineAndStopsAtItsEnd) {
    struct Case {
        int speed;
        float accel, time;
        POINT from, to, out;
        BOOL reached;
    } cases[] = {
        {100, 0, 0.5f, {0, 0}, {100, 0}, {50, 0}, 0},
        {100, 0, 1.0f, {0, 0}, {100, 0}, {100, 0}, 1},
        {0, 100, 1.0f, {0, 0}, {0, 200}, {0, 50}, 0}, // half the acceleration times t squared
        {10, 0, 1.0f, {0, 0}, {30, -40}, {6, -8}, 0},
        {10, 0, 1.0f, {5, 5}, {5, 5}, {5, 5}, 1},
        {10, 0, INFINITY, {0, 0}, {30, 40}, {30, 40}, 1},
        {10, 0, NAN, {0, 0}, {30, 40}, {30, 40}, 1},
        // Products beyond 32 bits: 100000 * 70710 is formed in 64 bits.
        {70710, 0, 1.0f, {0, 0}, {100000, 100000}, {49999, 49999}, 0},
    };
    for (const Case& c : cases) {
        POINT out{-1, -1};
        EXPECT_EQ(m_map->MoveStep(c.speed, c.accel, c.time, &c.from, &c.to, &out), c.reached)
            << c.speed << " " << c.time;
        EXPECT_EQ(out, c.out) << c.speed << " " << c.time;
    }
    EXPECT_EQ(m_map->GetDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(m_map->GetDistance(0, 0, 1, 1), 1);
    EXPECT_EQ(m_map->GetDistance(-2147483647 - 1, 0, 2147483647, 0), 2147483647);
}

TEST_F(TessaryPosTest, HitCellTakesTheNearestAndTiesGoLeftThenUp) {
    POINT world{7, 7};
    const POINT screen{10, 10};
    EXPECT_FALSE(m_map->HitCell(&screen, &world)) << "no cells";
    EXPECT_EQ(world, (POINT{0, 0}));

    MakeGrid(5, 3);
    const std::vector<int> objs = DrawnObjects();
    ASSERT_EQ(objs.size(), 15u);
    auto at = [&](int cx, int cy) { return objs[(cy + 1) * 5 + cx + 2]; };

    world = POINT{7, 7};
    EXPECT_FALSE(m_map->HitCell(&screen, &world));
    EXPECT_EQ(world, (POINT{0, 0}));

    plat::model3d::SetHitArea(at(1, 1), 0, 0, 20, 20, 300.0f);
    plat::model3d::SetHitArea(at(2, -1), 0, 0, 20, 20, 200.0f);
    EXPECT_TRUE(m_map->HitCell(&screen, &world));
    EXPECT_EQ(world, (POINT{160, -80}));

    // Same distance: the smaller column, then the smaller row.
    plat::model3d::SetHitArea(at(-1, 1), 0, 0, 20, 20, 200.0f);
    plat::model3d::SetHitArea(at(-1, 0), 0, 0, 20, 20, 200.0f);
    EXPECT_TRUE(m_map->HitCell(&screen, &world));
    EXPECT_EQ(world, (POINT{-80, 0}));

    // The stored position carries no shake offset.
    m_map->StartShake(1, 50);
    m_clock.Advance(2000);
    m_map->BuildCamera();
    EXPECT_TRUE(m_map->HitCell(&screen, &world));
    EXPECT_EQ(world, (POINT{-80, 0}));
}

TEST_F(TessaryPosTest, RowPicksTakeTheFirstOrTheNearestHitOfTheRow) {
    MakeGrid(5, 3);
    const std::vector<int> objs = DrawnObjects();
    ASSERT_EQ(objs.size(), 15u);
    auto at = [&](int cx, int cy) { return objs[(cy + 1) * 5 + cx + 2]; };
    plat::model3d::SetHitArea(at(-1, 1), 0, 0, 20, 20, 300.0f);
    plat::model3d::SetHitArea(at(2, 1), 0, 0, 20, 20, 100.0f);
    plat::model3d::SetHitArea(at(0, 0), 0, 0, 20, 20, 50.0f);
    const POINT screen{10, 10};

    POINT cell{7, 7};
    EXPECT_TRUE(m_map->HitCellInRow(1, &screen, &cell));
    EXPECT_EQ(cell, (POINT{-1, 1})) << "the first hit of the row, not the nearest";
    cell = POINT{7, 7};
    EXPECT_FALSE(m_map->HitCellInRow(-1, &screen, &cell));
    EXPECT_EQ(cell, (POINT{7, 7}));
    // Rows outside the grid find nothing instead of reading past the cells.
    EXPECT_FALSE(m_map->HitCellInRow(2, &screen, &cell));
    EXPECT_FALSE(m_map->HitCellInRow(-2, &screen, &cell));
    EXPECT_FALSE(m_map->PickCellInRow(5, &screen));

    EXPECT_TRUE(m_map->PickCellInRow(1, &screen));
    const std::vector<float> row = {1, 1, 0.5f, 0.5f};
    const std::vector<float> picked = {1, 0.5f, 1, 0.5f};
    const std::vector<float> white = {1, 1, 1, 1};
    EXPECT_EQ(Colour(2, 1), picked);
    for (int cx : {-2, -1, 0, 1})
        EXPECT_EQ(Colour(cx, 1), row) << cx;
    EXPECT_EQ(Colour(0, 0), white);

    EXPECT_FALSE(m_map->PickCellInRow(-1, &screen));
    EXPECT_EQ(Colour(0, -1), row);
    EXPECT_EQ(m_map->ResetCellColors(), 15);
    EXPECT_EQ(Colour(2, 1), white);
}

TEST_F(TessaryPosTest, WorldMapQuestionsGetFixedAnswers) {
    POINT a{1, 2}, b{3, 4};
    EXPECT_EQ(m_map->IsOutOfSight(&a, &b), 1);
    EXPECT_EQ(m_map->GetCellDirection(0, 0, 5, 5), 0);
    EXPECT_EQ(m_map->GetMapType(), 0);
    EXPECT_EQ(m_map->GetCellWidth(), 80);
    EXPECT_EQ(m_map->GetCellHeightPixels(), 80);
    EXPECT_EQ(m_map->FindObjects(1, 2, 3, 4), nullptr);
    EXPECT_EQ(m_map->GetMaxViewDistance(), 1600);
    EXPECT_EQ(m_map->TestStep(1, 2), 0);
    EXPECT_EQ(m_map->Reserved16(1, 2, 3, 4), 0.0f);
    EXPECT_TRUE(m_map->IsShowAll());
    POINT view{5, 6};
    m_map->GetViewPos(&view);
    EXPECT_EQ(view, (POINT{5, 6}));
    int ox = 3, oy = 4;
    m_map->GetViewOffset(&ox, &oy);
    EXPECT_EQ(ox, 3);
    EXPECT_EQ(oy, 4);

    // The same through the world map's interface, as picture strings see it.
    IGamemap& map = *m_map;
    EXPECT_EQ(map.FindPath(nullptr, &a, &b, 100, nullptr, 0), 1);
    EXPECT_EQ(b, (POINT{3, 4}));
    EXPECT_EQ(map.IsOutOfView(&a, &b), 1);
    EXPECT_EQ(map.IsInView(&a, 3), 1);
    EXPECT_FALSE(map.IsCellBlocked(100, 100));
    EXPECT_EQ(map.GetCellMask(0, 0), 0);
    EXPECT_EQ(map.GetDirection(0, 0, 3, 3), 0);
    EXPECT_EQ(map.GetPassageCode(0, 0), -1);
    EXPECT_EQ(map.GetViewScale(), map.GetNormalViewScale());
    int x = 0, y = 0;
    map.ScreenToEffectPos(-123, 456, &x, &y);
    EXPECT_EQ(x, -123);
    EXPECT_EQ(y, 456);
    map.WorldToEffectPos(789, -10, &x, &y);
    EXPECT_EQ(x, 789);
    EXPECT_EQ(y, -10);
    map.AdjustScreenPos(&x, &y);
    EXPECT_EQ(x, 789);
    EXPECT_EQ(y, -10);
    map.SetMapId(31);
    EXPECT_EQ(m_map->GetMapId(), 31);
    m_map->SetDocId(12);
    EXPECT_EQ(map.GetMapDocId(), 12);
    SIZE size{-1, -1};
    EXPECT_EQ(m_map->GetMapSize(&size), &size);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
}

TEST_F(TessaryPosTest, MapSizeMustBeOdd) {
    EXPECT_FALSE(m_map->SetMapSize(10, 7));
    EXPECT_FALSE(m_map->SetMapSize(11, 0));
    EXPECT_FALSE(m_map->SetMapSize(-3, 5));
    EXPECT_TRUE(m_map->SetMapSize(11, 15));
    SIZE size{};
    m_map->GetMapSize(&size);
    EXPECT_EQ(size.cx, 11);
    EXPECT_EQ(size.cy, 15);
    EXPECT_TRUE(m_map->IsInGrid(5, -7));
    EXPECT_FALSE(m_map->IsInGrid(6, 0));
    EXPECT_FALSE(m_map->IsInGrid(0, 8));
}

} // namespace
