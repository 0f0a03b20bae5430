/*
 * Checks CYvGrid in two parts: the arithmetic between points, cells and indexes, and the per-cell
 * state with what Show draws from it. The grid is set up by cell counts, cell size and gap, which
 * together fix the pitch the lookups use. Drawing is read from the gfx recorder, and cell requests
 * from a subclass.
 */
#include "gfx/GfxRecorder.h"
#include "gui/YvGrid.h"

#include <gtest/gtest.h>

namespace {

// Counts the cells the grid asks to draw.
class CountingGrid : public CYvGrid {
public:
    // The base is not called, yet the second test still finds six frames, so those are drawn
    // outside ShowCell.
    void ShowCell(int col, int row) override { cells.emplace_back(col, row); }
    std::vector<std::pair<int, int>> cells;
};

TEST(LibraryGrid, CellsGapsAndPointsUnderTheMouse) {
    CountingGrid g;
    g.PreSetParam(4, 3);
    g.SetGridSize(30, 20);
    g.SetGap(2, 4);
    // The pitch is 30 + 2 = 32 by 20 + 4 = 24, so four columns and three rows fill 128 by 72,
    // trailing gaps included.
    g.MoveWindow(100, 50, 128, 72);
    struct Case {
        POINT rel;
        bool hit;
        POINT cell;
    } cases[] = {
        {{0, 0}, true, {0, 0}},  {{29, 19}, true, {0, 0}}, {{30, 5}, false, {}},
        {{32, 0}, true, {1, 0}}, {{5, 22}, false, {}},     {{5, 24}, true, {0, 1}},
        {{127, 5}, false, {}},   {{-1, 0}, false, {}},     {{100, 50}, true, {3, 2}},
        {{5, 200}, false, {}},
    };
    // Points are relative to the window: (100, 50) is 3 * 32 + 4 and 2 * 24 + 2, hence cell (3,
    // 2), while 127 leaves 31, which falls in the gap.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rel.x << "," << c.rel.y);
        POINT cell{-1, -1};
        EXPECT_EQ(g.GridFromPoint(c.rel, cell), c.hit);
        if (c.hit) {
            EXPECT_EQ(cell.x, c.cell.x);
            EXPECT_EQ(cell.y, c.cell.y);
        }
    }
    const POINT at = g.GetGridPnt(POINT{2, 1});
    EXPECT_EQ(at.x, 100 + 2 * 32);
    EXPECT_EQ(at.y, 50 + 24);
    // Indexes run row by row: 1 * 4 + 2 = 6.
    EXPECT_EQ(g.GetGridIndex(POINT{2, 1}), 6);
}

TEST(LibraryGrid, StateEffectsAndDrawing) {
    plat::gfx::Reset();
    CountingGrid g;
    g.PreSetParam(300, 2); // columns and rows are 8-bit
    EXPECT_EQ(g.GetColumns(), 44);
    g.PreSetParam(3, 2);
    g.SetGridSize(10, 10);
    g.SetGridAble(POINT{1, 1}, true);
    g.SetGridAble(POINT{5, 5}, true); // outside: nothing
    EXPECT_TRUE(g.GetGridAble(POINT{1, 1}));
    EXPECT_FALSE(g.GetGridAble(POINT{5, 5}));
    g.AddGridEffect(POINT{1, 1}, "glow");
    g.AddGridEffect(POINT{1, 1}, "glow");
    EXPECT_EQ(g.GetGridEffects(POINT{1, 1}).size(), 1u);
    g.SetGridEnable(POINT{2, 0}, false);
    g.SetMaskColor(0x809c9c9c);
    g.ShowWindow(1);
    g.Show();
    EXPECT_EQ(g.cells.size(), 6u);
    // Only the disabled cell gets the mask, at x 2 * 10 = 20.
    const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].x1, 20);
    EXPECT_EQ(blocks[0].colour, 0x809c9c9cu);
    // Without a background each cell shows its frame.
    EXPECT_EQ(plat::gfx::Calls(plat::gfx::DrawKind::Rect).size(), 6u);
    const auto effects = plat::gfx::Calls(plat::gfx::DrawKind::Effect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].text, "glow");
    g.RemoveAll();
    EXPECT_FALSE(g.GetGridAble(POINT{1, 1}));
    g.InitData();
    EXPECT_TRUE(g.GetGridEnable(POINT{2, 0}));
    EXPECT_TRUE(g.GetGridEffects(POINT{1, 1}).empty());
}

} // namespace
