// The screen draws what the journal records: a frame drawn by the
// stand-ins, and the same frame replayed from its recorded calls alone, give
// the same picture. And the shapes the stand-ins ask for show where they
// are asked: the map's ground, a role's body, an effect, a picture's file.
#include "ScreenFixture.h"
#include "backend/RecordingBackend.h"
#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "roleview/IRoleView.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <SDL.h>
#ifdef BRISEL_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <filesystem>
#include <string>

namespace {

using screentest::WindowScreenTest;

constexpr int kW = 640;
constexpr int kH = 480;

class JournalMatch : public WindowScreenTest {
protected:
    void SetUp() override {
        StartWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; }, kW, kH);
        if (IsSkipped() || HasFatalFailure())
            return;
        m_map = CreateNewGamemap();
        m_cwd.Write("m.DMap", "BRISEL-MAP 1\nsize 12 8\nrows\n"
                              "......#.....\n......#.....\n......#.....\n............\n"
                              "............\n............\n............\n............\n"
                              "terrain 0 0 3 3 7\n");
        ASSERT_TRUE(m_map->LoadDataMap("m.DMap"));
        const POINT view{0, 0};
        m_map->SetViewOrigin(&view);
    }
    void TearDown() override {
        if (m_map)
            m_map->Release();
        DestroyTestWindow();
        plat::data::SetPictureFolder("data/pictures");
        GameDataSetQuery()->Clear();
        plat::gfx::Reset();
        WindowScreenTest::TearDown();
    }

    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> p;
        int w = 0, h = 0;
        EXPECT_TRUE(m_screen.ReadBackBuffer(p, w, h));
        return p;
    }

    testsupport::TempCwd m_cwd;
    IGamemap* m_map = nullptr;
};

TEST_F(JournalMatch, AFrameReplayedFromItsJournalLooksTheSame) {
    plat::ScopedRecording on(true);
    IRoleView* body = SemmerCreate(1);
    ASSERT_NE(body, nullptr);
    IMy3DEffect* effect = IMy3DEffect::EffectCreate();
    ASSERT_NE(effect, nullptr);
    effect->Add("ItemFlash", 0);
    CMyPicture picture("ani/Control.Ani:Frame:0", 90, 40);

    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    m_map->Show();
    int ex = 0, ey = 0;
    m_map->CellToWorld(4, 3, &ex, &ey);
    m_map->WorldToEffectPos(ex, ey, &ex, &ey);
    body->SetVariable(0, 1003);
    body->SetAction(110, 1, 0, 0, 0, 0);
    body->SetPos(static_cast<float>(ex), static_cast<float>(ey), 0, -90, 0.9f);
    body->SetVariable(10, 1);
    effect->Show(ex + 60, ey, -1);
    picture.Show(20, 400);
    CMyBitmap::ShowString(20, 20, 0xFFFFFF00, "Arden");
    CMyBitmap::ShowBlock(300, 300, 360, 320, 0x8000FF00);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    const std::vector<std::uint32_t> drawn = Pixels();
    const std::vector<plat::gfx::DrawCall> journal = plat::gfx::LastFrame();
    ASSERT_FALSE(journal.empty());
    for (auto kind : {plat::gfx::DrawKind::Polygon, plat::gfx::DrawKind::Figure,
                      plat::gfx::DrawKind::Effect, plat::gfx::DrawKind::Picture})
        EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [&](const auto& c) {
            return c.kind == kind;
        })) << static_cast<int>(kind);

    // A white screen first, so nothing of the first frame can stay.
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFFFFFFFF);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    ASSERT_NE(Pixels(), drawn);
    CMyBitmap::Begin3D();
    for (const auto& call : journal)
        m_screen.Draw(plat::backend::ViewOf(call));
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    EXPECT_TRUE(Pixels() == drawn) << "the replayed journal draws another picture";
    effect->Release();
    body->Release();
}

TEST_F(JournalMatch, TheGroundBodiesAndEffectsShowWhereTheyAreAsked) {
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    m_map->Show();
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    Shot shot = TakeShot();
    // Every cell centre of the map on the screen is ground; a wall's is
    // another colour than its walkable neighbour of the same parity.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) {
            int sx = 0, sy = 0;
            m_map->CellToScreen(x, y, &sx, &sy);
            if (sx < 0 || sy < 0 || sx >= kW || sy >= kH)
                continue;
            EXPECT_NE(shot(sx, sy + 4), 0u) << x << "," << y;
        }
    int wx = 0, wy = 0, gx = 0, gy = 0;
    m_map->CellToScreen(6, 2, &wx, &wy); // a wall
    m_map->CellToScreen(7, 3, &gx, &gy); // grass of the same shade
    EXPECT_NE(shot(wx + 8, wy + 2), shot(gx + 8, gy + 2));
    // Outside the map's diamond lies its dark background.
    EXPECT_EQ(shot(2, 2), 0x080A0Cu);

    // A body stands on its point in its look's colour, and the mouse over
    // it hits it; beside it nothing does.
    IRoleView* body = SemmerCreate(1);
    ASSERT_NE(body, nullptr);
    int ex = 0, ey = 0, sx = 0, sy = 0;
    m_map->CellToWorld(9, 6, &ex, &ey);
    m_map->WorldToScreen(ex, ey, &sx, &sy);
    m_map->WorldToEffectPos(ex, ey, &ex, &ey);
    CMyBitmap::Begin3D();
    m_map->Show();
    body->SetVariable(0, 1003);
    body->SetPos(static_cast<float>(ex), static_cast<float>(ey), 0, 0, 0.9f);
    body->SetVariable(10, 1);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    shot = TakeShot();
    m_map->CellToScreen(10, 6, &wx, &wy);
    EXPECT_NE(shot(sx, sy - 20), shot(wx + 40, wy - 20)) << "the body is not the ground";
    EXPECT_EQ(body->MouseTest(ex, ey - 20), 1);
    EXPECT_EQ(body->MouseTest(ex + 200, ey - 20), 0);
    EXPECT_EQ(body->HitTest(sx, sy - 20, 0, 0), 1);
    body->Release();
}

// The ground is painted once and shown again while it stays the same (a
// frame the same as the one on the screen is not drawn at all); the view
// moving moves it, and every cell shows its own colour with no gap to its
// neighbours.
TEST_F(JournalMatch, TheGroundIsPaintedAgainOnlyWhenItChanges) {
    plat::ScopedRecording on(true);
    auto frame = [&](int viewX) {
        const POINT view{viewX, 0};
        m_map->SetViewOrigin(&view);
        CMyBitmap::Begin3D();
        CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
        m_map->Show();
        CMyBitmap::End3D();
        CMyBitmap::Flip(nullptr, nullptr, nullptr);
        return Pixels();
    };
    const auto start = m_screen.GetCounters();
    const std::vector<std::uint32_t> first = frame(0);
    const std::vector<plat::gfx::DrawCall> journal = plat::gfx::LastFrame();
    EXPECT_EQ(frame(0), first);
    auto counters = m_screen.GetCounters();
    EXPECT_EQ(counters.backdropsDrawn - start.backdropsDrawn, 1);
    EXPECT_EQ(counters.stillFrames - start.stillFrames, 1);
    // A moved view keeps what stays in view and paints what came in: the
    // very pixels of a whole paint.
    const std::vector<std::uint32_t> moved = frame(8);
    EXPECT_NE(moved, first);
    EXPECT_EQ(frame(0), first);
    counters = m_screen.GetCounters();
    EXPECT_EQ(counters.backdropsDrawn - start.backdropsDrawn, 1);
    EXPECT_EQ(counters.backdropsScrolled - start.backdropsScrolled, 2);
    // A walk of steady steps, each kept and its strip painted, shows what
    // the same view drawn from scratch shows (a jump past the longest
    // scroll, there and back, paints it whole).
    frame(8);
    frame(16);
    const std::vector<std::uint32_t> walked = frame(24);
    frame(24 + 300);
    EXPECT_EQ(frame(24), walked);
    counters = m_screen.GetCounters();
    EXPECT_EQ(counters.backdropsDrawn - start.backdropsDrawn, 3);
    EXPECT_EQ(counters.backdropsScrolled - start.backdropsScrolled, 5);

    // Each cell's colour a little off its centre (its diagonals, a wall's
    // cross, meet there).
    const auto at = [&](int x, int y) { return first[static_cast<std::size_t>(y) * kW + x]; };
    int cells = 0;
    for (const auto& c : journal) {
        if (c.kind != plat::gfx::DrawKind::Polygon || (c.colour >> 24) != 0xFF)
            continue;
        const int cx = c.points[0].x, cy = c.points[1].y;
        if (cx < 16 || cy < 8 || cx >= kW - 16 || cy >= kH - 8)
            continue;
        EXPECT_EQ(at(cx + 8, cy - 4) & 0xFFFFFF, c.colour & 0xFFFFFF) << cx << "," << cy;
        ++cells;
    }
    EXPECT_GT(cells, 40);
    // No gap between the cells: along the row of cell (0, 4) to cell (4, 0)
    // through the map, nothing of the background shows.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m_map->CellToScreen(0, 4, &x0, &y0);
    m_map->CellToScreen(11, 4, &x1, &y1);
    for (int y = std::min(y0, y1) + 1; y < std::max(y0, y1); ++y) {
        const int x = x0 + (x1 - x0) * (y - y0) / (y1 - y0);
        if (x > 0 && x < kW && y > 0 && y < kH) {
            EXPECT_NE(at(x, y) & 0xFFFFFF, 0x080A0Cu) << x << "," << y;
        }
    }

    // A cleared frame without a ground shows the clear's colour.
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF204060);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    EXPECT_EQ(Pixels()[0] & 0xFFFFFF, 0x204060u);
}

// The shortcuts that keep a frame cheap (the ground kept, and moved with
// the view; a body's opaque part copied, lines cut to their ink) show the
// very picture the plain way shows, frame by frame: the view walks or
// stands, a body walks and turns, bodies stand half off the screen's edges,
// one is see-through, one under the mouse; texts come and go, one cut by
// the edge, one see-through, one of blanks; a window shows and closes, a
// shade, a line, a frame, a marked shape and an effect come and go, and the
// ground comes back where they stood.
TEST_F(JournalMatch, TheShortcutsDrawWhatThePlainWayDraws) {
    auto body = [&](int x, int y, std::uint32_t colour, int facing, int marks, const char* label) {
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Figure;
        op.x1 = x;
        op.y1 = y;
        op.x2 = 36;
        op.y2 = 72;
        op.colour = colour;
        op.colour2 = 0xFFF0F0F0;
        op.a = facing;
        op.b = marks;
        op.text = label;
        m_screen.Draw(op);
    };
    auto marked = [&](int x, int y) {
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Polygon;
        op.pointCount = 4;
        op.points[0] = {x, y - 12};
        op.points[1] = {x + 24, y};
        op.points[2] = {x, y + 12};
        op.points[3] = {x - 24, y};
        op.colour = 0x6000FF00;
        op.colour2 = 0xFFFF00FF;
        op.a = plat::backend::kPolygonCross;
        op.text = "seat";
        m_screen.Draw(op);
    };
    constexpr int kSteps = 6;
    struct Walk {
        const char* name;
        int dx, dy; // the view's step a frame
    };
    const Walk walks[] = {{"a walking view", 6, 3}, {"a view standing still", 0, 0}};
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        auto frame = [&](int step) {
            const POINT view{step * walk.dx, step * walk.dy};
            m_map->SetViewOrigin(&view);
            CMyBitmap::Begin3D();
            CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
            m_map->Show();
            body(200 + step * 9, 300, 0xFF3060C0, step * 45, 0, "walk");
            body(320, 260, 0xFFC04020, -90, plat::backend::kFigureHover, "");
            body(420, 280, 0x80208040, 135, 0, "");
            body(10, 40, 0xFF806040, 270, 0, "edge");
            body(kW - 8, kH + 20, 0xFFA0A020, 45, plat::backend::kFigureHover, "");
            CMyBitmap::ShowString(-9, 100, 0xFFFFFF00, "Arden cut by the edge");
            CMyBitmap::ShowString(100, 140 + step, 0x80FFFFFF, "see-through");
            CMyBitmap::ShowString(100, 160, 0xFF00FF00,
                                  ("HP " + std::to_string(100 - step)).c_str());
            CMyBitmap::ShowString(100, 180, 0xFFFFFFFF, "    ");
            if (step < kSteps / 2) {
                CMyBitmap::ShowBlock(380, 40, 600, 200, 0xFF203040);
                CMyBitmap::ShowString(390, 50, 0xFFFFFFFF, "A window");
            }
            if (step % 2 == 0) {
                CMyBitmap::ShowBlock(30 + step * 7, 360, 150 + step * 7, 420, 0x80402000);
                CMyBitmap::ShowLine(500 - step * 11, 300, 620, 460 - step * 5, 0xFFFFFFFF);
                CMyBitmap::ShowRect(460, 330 + step, 540, 380, 0xFF00FFFF);
                marked(260 + step * 13, 420);
            }
            int ex = 0, ey = 0;
            m_map->ScreenToEffectPos(500, 100 + step * 17, &ex, &ey);
            IMy3DEffect* effect = IMy3DEffect::EffectCreate();
            if (step != 3) {
                effect->Add("ItemFlash", 0);
                effect->Show(ex, ey, -1);
            }
            effect->Release();
            CMyBitmap::End3D();
            CMyBitmap::Flip(nullptr, nullptr, nullptr);
            return Pixels();
        };
        const auto start = m_screen.GetCounters();
        std::vector<std::vector<std::uint32_t>> quick;
        for (int step = 0; step < kSteps; ++step)
            quick.push_back(frame(step));
        const auto counters = m_screen.GetCounters();
        if (walk.dx != 0 || walk.dy != 0) {
            EXPECT_EQ(counters.backdropsScrolled - start.backdropsScrolled, kSteps - 1);
        } else {
            EXPECT_EQ(counters.backdropsReused - start.backdropsReused, kSteps - 1);
        }
        EXPECT_NE(quick[kSteps / 2], quick[kSteps / 2 - 1]);
        m_screen.UseShortcuts(false);
        for (int step = 0; step < kSteps; ++step)
            EXPECT_TRUE(frame(step) == quick[static_cast<std::size_t>(step)])
                << "frame " << step << " differs from the same frame drawn from scratch";
        EXPECT_EQ(m_screen.GetCounters().backdropsDrawn - counters.backdropsDrawn, kSteps);
        m_screen.UseShortcuts(true);
    }
}

TEST_F(JournalMatch, APictureWithAFileShowsItTheOthersTheirPlaceholder) {
#ifndef BRISEL_HAVE_SDL_IMAGE
    GTEST_SKIP() << "built without SDL2_image (libsdl2-image-dev): pictures are placeholders only";
#else
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(m_cwd.Path()) / "pictures";
    fs::create_directories(folder / "ani" / "Control.Ani" / "Red");
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(red, nullptr);
    SDL_FillRect(red, nullptr, 0xFFFF0000);
    ASSERT_EQ(IMG_SavePNG(red, (folder / "ani" / "Control.Ani" / "Red" / "0.png").c_str()), 0);
    SDL_FreeSurface(red);
    plat::data::SetPictureFolder(folder.string());

    // The data set knows the set by its file: its size comes from it.
    CAni* ani = GameDataSetQuery()->GetDataAni("ANI/control.ani", "Red");
    ASSERT_NE(ani, nullptr);
    CMySize size{};
    ASSERT_TRUE(ani->GetSize(0, size));
    EXPECT_EQ(size.cx, 16);
    EXPECT_EQ(size.cy, 8);
    EXPECT_EQ(GameDataSetQuery()->GetDataAni("ani/Control.Ani", "Blue"), nullptr);

    CMyPicture escaping("ani/../../Control.Ani:Red:0", 16, 8);
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    ani->GetFrame(0)->ShowEx(10, 10, nullptr, 32, 16);
    CMyPicture("ani/Control.Ani:Blue:0", 32, 16).Show(100, 10);
    escaping.Show(200, 10);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
    // The file, stretched; the missing one and the unsafe name framed
    // tiles of their own colour.
    const Shot shot = TakeShot();
    EXPECT_EQ(shot(12, 12), 0xFF0000u);
    EXPECT_EQ(shot(40, 24), 0xFF0000u);
    EXPECT_EQ(shot(100, 10), 0xF0F0F0u);
    EXPECT_NE(shot(104, 22), 0xFF0000u);
    EXPECT_EQ(shot(200, 10), 0xF0F0F0u);
    EXPECT_NE(shot(204, 22), 0xFF0000u);
#endif
}

} // namespace
