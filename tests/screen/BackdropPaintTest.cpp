// The ground as the screen paints it itself: a view that moves keeps the
// pixels that stay in view and paints only the strips that come in, with
// the very pixels a whole paint gives; anything but a move is painted anew.
#include "backend/sdl/SdlPaint.h"
#include "backend/sdl/SdlText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace backdrop_paint_test {

using plat::backend::sdl::BackdropShape;
using plat::backend::sdl::CellCharsOf;
using plat::backend::sdl::PaintOpaqueShapes;
using plat::backend::sdl::PiecesOf;
using plat::backend::sdl::PitchOf;
using plat::backend::sdl::RingOrigin;
using plat::backend::sdl::ScrollOpaqueShapes;

constexpr int kW = 160, kH = 100;
constexpr std::uint32_t kBase = 0x102030;

// The diamonds of a 20 x 20 ground seen from a view origin, as a map sends
// them: only those that show, row by row; a wall here and there, outlined
// and crossed; the cell at (7, 4) of the colour given.
std::vector<BackdropShape> Ground(int viewX, int viewY, std::uint32_t oddCell = 0xFF40A040) {
    std::vector<BackdropShape> shapes;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const int cx = (x - y) * 16 + 160 - viewX, cy = (x + y) * 8 - viewY;
            BackdropShape s;
            s.pointCount = 4;
            s.points[0] = {cx, cy - 8};
            s.points[1] = {cx + 16, cy};
            s.points[2] = {cx, cy + 8};
            s.points[3] = {cx - 16, cy};
            const bool wall = (x * 7 + y * 3) % 11 == 0;
            s.colour = x == 7 && y == 4 ? oddCell : wall ? 0xFF806040 : 0xFF40A040;
            s.colour2 = wall ? 0xFFE0E0E0 : 0;
            s.marks = wall ? plat::backend::kPolygonCross : 0;
            if (cx + 16 >= 0 && cx - 16 < kW && cy + 8 >= 0 && cy - 8 < kH)
                shapes.push_back(s);
        }
    return shapes;
}

// The ground with shapes of other forms on it, moving with it: a
// triangle, a tall sliver, a dart (not convex) and a square.
std::vector<BackdropShape> GroundWithOddShapes(int viewX, int viewY) {
    std::vector<BackdropShape> shapes = Ground(viewX, viewY);
    const std::vector<std::vector<CMyPos>> forms = {
        {{20, 10}, {75, 40}, {5, 70}},
        {{90, -20}, {97, 5}, {93, 120}, {86, 30}},
        {{110, 20}, {150, 40}, {110, 60}, {125, 40}},
        {{40, 60}, {70, 60}, {70, 90}, {40, 90}},
    };
    for (std::size_t i = 0; i < forms.size(); ++i) {
        BackdropShape s;
        s.pointCount = static_cast<int>(forms[i].size());
        for (int k = 0; k < s.pointCount; ++k)
            s.points[k] = {forms[i][static_cast<std::size_t>(k)].x + 40 - viewX,
                           forms[i][static_cast<std::size_t>(k)].y + 30 - viewY};
        s.colour = 0xFF000000u | (0x402010u * static_cast<std::uint32_t>(i + 1));
        s.colour2 = i % 2 == 0 ? 0xFFF0F0F0 : 0;
        shapes.push_back(s);
    }
    return shapes;
}

// A whole paint into a buffer whose rows have `margin` spare columns
// either side; `origin` says where the view lies in it.
std::vector<std::uint32_t> Painted(const std::vector<BackdropShape>& shapes, RingOrigin& origin) {
    std::vector<std::uint32_t> pixels;
    EXPECT_TRUE(PaintOpaqueShapes(pixels, kW, kH, origin, kBase, shapes));
    return pixels;
}

// The picture a buffer shows, put together from its pieces; each piece is
// of whole rows, so its rows go out in one piece each.
std::vector<std::uint32_t> Unwrapped(const std::vector<std::uint32_t>& ring, RingOrigin origin) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(kW) * kH, 0);
    const auto pieces = PiecesOf(kW, kH, origin);
    EXPECT_EQ(pieces.pitch, PitchOf(kW, origin));
    EXPECT_EQ(ring.size(), static_cast<std::size_t>(pieces.pitch) * kH);
    int rows = 0;
    for (int i = 0; i < pieces.count; ++i) {
        const auto& p = pieces.pieces[i];
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.w, kW);
        rows += p.h;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                out[static_cast<std::size_t>(p.y + y) * kW + static_cast<std::size_t>(p.x + x)] =
                    ring.at(p.offset + static_cast<std::size_t>(y) * pieces.pitch +
                            static_cast<std::size_t>(x));
    }
    EXPECT_EQ(rows, kH);
    return out;
}

// The picture a whole paint gives.
std::vector<std::uint32_t> PaintedWhole(const std::vector<BackdropShape>& shapes) {
    RingOrigin origin;
    return Unwrapped(Painted(shapes, origin), origin);
}

TEST(BackdropPaint, AMovedViewKeepsWhatStaysAndPaintsWhatCameIn) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> steps;
        bool oddShapes = false;
        // Spare columns either side of the view: a narrow margin makes the
        // view leave the rows and shift them back often.
        int margin = 256;
    };
    // A walk of small steps, as a view follows a hero: cells come into view
    // and leave it at the edges every few steps.
    const std::vector<std::pair<int, int>> walk(40, {-2, -1});
    const Case cases[] = {
        {"a step right and up", {{2, -1}}},
        {"a step left and down", {{-3, 2}}},
        {"along one axis", {{0, 5}}},
        {"a long way", {{-70, 33}}},
        // The rows turn round further with each step, past the buffer's
        // bottom and back; a step like the last is tried first, any other is
        // searched for: the picture stays the whole paint's.
        {"a walk that wraps", {{2, 1}, {2, 1}, {-90, 60}, {100, -45}, {-15, -20}, {3, 4}}},
        {"a long walk", walk},
        // The strips that come in cut across shapes of every form.
        {"shapes of other forms", {{2, 1}, {-3, 2}, {1, -4}, {40, 3}, {-2, -1}}, true},
        // The view slides along the rows and, where it would leave them,
        // what stays in view shifts back to their middle: moving left, then
        // right, in steps small and large, the picture stays the whole
        // paint's.
        {"leaving the rows to the left and right",
         {{-50, 0},
          {-50, 2},
          {-50, 0},
          {50, 0},
          {50, -2},
          {50, 0},
          {50, 0},
          {50, 0},
          {50, 0},
          {-120, 3},
          {-150, 0}},
         false,
         64},
        {"a long walk over narrow rows", walk, false, 8},
        {"back and forth over narrow rows",
         {{5, 1}, {5, 1}, {-7, 0}, {-7, -2}, {-7, 0}, {9, 3}, {30, 0}, {-30, 0}},
         true,
         8},
        {"rows as long as the view", {{2, 1}, {-3, 2}, {-70, 33}, {100, -45}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int viewX = 40, viewY = 30;
        const auto shapesAt = [&](int x, int y) {
            return c.oddShapes ? GroundWithOddShapes(x, y) : Ground(x, y);
        };
        auto before = shapesAt(viewX, viewY);
        RingOrigin origin;
        origin.margin = c.margin;
        std::vector<std::uint32_t> pixels = Painted(before, origin);
        EXPECT_EQ(origin.x, c.margin);
        EXPECT_EQ(Unwrapped(pixels, origin), PaintedWhole(before));
        for (const auto& [dx, dy] : c.steps) {
            viewX -= dx;
            viewY -= dy;
            const auto now = shapesAt(viewX, viewY);
            ASSERT_TRUE(ScrollOpaqueShapes(pixels, kW, kH, origin, kBase, before, now, 256))
                << "at " << dx << "," << dy;
            EXPECT_EQ(Unwrapped(pixels, origin), PaintedWhole(now)) << "after " << dx << "," << dy;
            EXPECT_GE(origin.x, 0);
            EXPECT_LE(origin.x, 2 * c.margin);
            before = now;
        }
    }
}

TEST(BackdropPaint, AnythingButAMoveIsLeftForAWholePaint) {
    const auto before = Ground(40, 30);
    RingOrigin painter;
    painter.margin = 8;
    const std::vector<std::uint32_t> painted = Painted(before, painter);
    struct Case {
        const char* what;
        std::vector<BackdropShape> now;
        int maxShift;
    };
    const Case cases[] = {
        {"a cell changed as the view moved", Ground(38, 31, 0xFFA04040), 256},
        {"a move beyond the bound", Ground(40 - 80, 30), 64},
        {"the same view", Ground(40, 30), 256},
        {"nothing", {}, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint32_t> pixels = painted;
        // The last move is tried first: (2, -1) is the first case's.
        RingOrigin origin{7, 3, 2, -1, 8};
        EXPECT_FALSE(ScrollOpaqueShapes(pixels, kW, kH, origin, kBase, before, c.now, c.maxShift));
        EXPECT_EQ(pixels, painted);
        EXPECT_EQ(origin.x, 7);
        EXPECT_EQ(origin.y, 3);
    }
    // A see-through shape is never painted here.
    auto glass = Ground(38, 31);
    glass[3].colour = 0x8040A040;
    std::vector<std::uint32_t> pixels = painted;
    RingOrigin origin = painter;
    EXPECT_FALSE(ScrollOpaqueShapes(pixels, kW, kH, origin, kBase, before, glass, 256));
    EXPECT_FALSE(PaintOpaqueShapes(pixels, kW, kH, origin, kBase, glass));
    EXPECT_EQ(pixels, painted);
    // Nor is a buffer that does not fit the view where it is said to lie.
    for (const RingOrigin& wrong : {RingOrigin{17, 3, 0, 0, 8}, RingOrigin{-1, 3, 0, 0, 8},
                                    RingOrigin{4, kH, 0, 0, 8}, RingOrigin{4, 3, 0, 0, 9}}) {
        origin = wrong;
        EXPECT_FALSE(
            ScrollOpaqueShapes(pixels, kW, kH, origin, kBase, before, Ground(38, 31), 256));
        EXPECT_EQ(pixels, painted);
    }
}

// Text is laid out in cells: a byte a cell, a two-byte character two.
TEST(ScreenText, EachCharacterTakesTheCellsOfItsBytes) {
    const auto chars = CellCharsOf("a\xD6\xD0*\x80\tb\xD6");
    ASSERT_EQ(chars.size(), 7u);
    const std::uint32_t codepoints[] = {'a', 0x4E2D, '*', '?', '?', 'b', '?'};
    const int cells[] = {1, 2, 1, 1, 1, 1, 1};
    for (std::size_t i = 0; i < chars.size(); ++i) {
        EXPECT_EQ(chars[i].codepoint, codepoints[i]) << i;
        EXPECT_EQ(chars[i].cells, cells[i]) << i;
    }
}

} // namespace backdrop_paint_test
