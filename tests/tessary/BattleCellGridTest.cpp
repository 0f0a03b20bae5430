/*
 * Drives a 5 x 3 grid of battle cells against the recording model3d layer, covering lookup,
 * attributes, heights, colours, area marks, animation and draw depth. The fixture fills the cells
 * by index while the tests reach them by signed position, so a wrong mapping between the two shows
 * up. Drawing is judged from the journal of recorded draws, which a test clears just before the
 * Show it measures. Time moves only when a test advances the manual clock.
 */
#include "tessary/BattleCellGrid.h"

#include "3DTessary.h"

#include "CellTriangle.h"
#include "model3d/ISimple3DObj.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

using tesstest::kTexCoords;
using tesstest::kVertices;

// A 5 x 3 grid whose cells know their place, as the map builds it.
class BattleCellGridTest : public ::testing::Test {
protected:
    // Reset comes first so that the live object count read in TearDown starts from nothing. The
    // index runs row by row from the top left: (1, -1) is cell 0 * 5 + 1 + 2 = 3. The attribute
    // 100 + cx * 10 + cy differs for each cell, so a lookup that lands on a neighbour is noticed.
    void SetUp() override {
        plat::model3d::Reset();
        ASSERT_TRUE(m_grid.Create(5, 3));
        for (int cy = -1; cy <= 1; ++cy)
            for (int cx = -2; cx <= 2; ++cx)
                m_grid.GetAt((cy + 1) * 5 + cx + 2)
                    ->Init(9, 3, kVertices.data(), kTexCoords.data(), cx, cy, 0,
                           static_cast<WORD>(100 + cx * 10 + cy), 0);
    }
    // The grid member outlives TearDown, so its cells are deleted by hand before the objects are
    // counted.
    void TearDown() override {
        m_grid.Delete();
        EXPECT_EQ(plat::model3d::LiveObjects(), 0);
        plat::model3d::Reset();
    }

    // The position must lie inside the grid, because the found cell is used without a null check.
    std::vector<float> Colour(int cx, int cy) {
        std::vector<float> rgba(4);
        m_grid.FindCell(cx, cy)->GetColor(rgba.data());
        return rgba;
    }

    // Cells whose colour is not white.
    std::set<std::pair<int, int>> Coloured() {
        // The comparison with white is exact, so a test has to mark with another colour to be seen
        // here.
        std::set<std::pair<int, int>> out;
        for (int cy = -1; cy <= 1; ++cy)
            for (int cx = -2; cx <= 2; ++cx)
                if (Colour(cx, cy) != std::vector<float>{1, 1, 1, 1})
                    out.insert({cx, cy});
        return out;
    }

    static std::set<std::pair<int, int>> All() {
        std::set<std::pair<int, int>> out;
        for (int cy = -1; cy <= 1; ++cy)
            for (int cx = -2; cx <= 2; ++cx)
                out.insert({cx, cy});
        return out;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    CBattleCellGrid m_grid;
};

TEST_F(BattleCellGridTest, CellsAreFoundByPositionFromTheMiddle) {
    EXPECT_EQ(m_grid.GetCount(), 15);
    EXPECT_EQ(m_grid.FindCell(0, 0), m_grid.GetAt(7));
    EXPECT_EQ(m_grid.FindCell(-2, -1), m_grid.GetAt(0));
    EXPECT_EQ(m_grid.FindCell(2, 1), m_grid.GetAt(14));
    // Cells stand 80 units apart: 2 * 80 = 160 and 1 * 80 = 80.
    EXPECT_EQ(m_grid.FindCell(2, 1)->GetWorldPos()->x, 160);
    EXPECT_EQ(m_grid.FindCell(2, 1)->GetWorldPos()->y, 80);
    // The first four pairs lie one step past each edge; the last tries the extreme of the int
    // range.
    for (auto [cx, cy] : {std::pair{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {INT_MIN, INT_MIN}})
        EXPECT_EQ(m_grid.FindCell(cx, cy), nullptr) << cx << "," << cy;

    POINT p{1, -1};
    // 100 + 1 * 10 - 1 = 109, as SetUp gave it.
    EXPECT_EQ(m_grid.GetCellAttr(&p), 109);
    m_grid.SetCellAttr(&p, 7);
    EXPECT_EQ(m_grid.GetCellAttr(&p), 7);
    // A write outside the grid is dropped, and a read there gives 0.
    POINT outside{9, 9};
    m_grid.SetCellAttr(&outside, 7);
    EXPECT_EQ(m_grid.GetCellAttr(&outside), 0);
    EXPECT_EQ(m_grid.GetCellAttr(nullptr), 0);

    // The fourth argument replaces the attribute, here 7 by 3.
    m_grid.SetCellHeight(1, -1, 40, 3, false);
    EXPECT_FLOAT_EQ(m_grid.GetCellHeight(1, -1), 40.0f);
    EXPECT_EQ(m_grid.GetCellAttr(&p), 3);
    m_grid.SetCellHeight(0, 0, 25, 0, false);
    EXPECT_FLOAT_EQ(m_grid.GetCellHeight(0, 0), 25.0f);
    EXPECT_FLOAT_EQ(m_grid.GetCellHeight(9, 9), 0.0f);
    m_grid.SetCellHeight(9, 9, 25, 0, false); // nothing to change

    // Before Create there are no cells to find or to reset.
    CBattleCellGrid empty;
    EXPECT_EQ(empty.FindCell(0, 0), nullptr);
    EXPECT_EQ(empty.ResetCellColors(), 0);
}

TEST_F(BattleCellGridTest, ColourWordsBecomeFactors) {
    POINT p{0, 0};
    // The bytes are red, green, blue and alpha from the highest down, each divided by 255: 0x80 is
    // 128 / 255 = 0.502.
    DWORD red = 0xFF000080;
    m_grid.SetCellColor(&p, &red);
    EXPECT_THAT(Colour(0, 0), ElementsAre(FloatNear(1, 1e-6), FloatNear(0, 1e-6),
                                          FloatNear(0, 1e-6), FloatNear(0.502f, 1e-3)));
    DWORD mixed = 0x336699FF;
    m_grid.SetCellColor(&p, &mixed);
    EXPECT_THAT(Colour(0, 0), ElementsAre(FloatNear(0.2f, 1e-5), FloatNear(0.4f, 1e-5),
                                          FloatNear(0.6f, 1e-5), FloatNear(1, 1e-5)));
    DWORD none = 0;
    m_grid.SetCellColor(&p, &none);
    EXPECT_THAT(Colour(0, 0), ElementsAre(0, 0, 0, 0));
    POINT outside{5, 0};
    m_grid.SetCellColor(&outside, &red);
    m_grid.SetCellColor(&p, nullptr);

    EXPECT_EQ(m_grid.ResetCellColors(), 15);
    EXPECT_TRUE(Coloured().empty());
}

TEST_F(BattleCellGridTest, MarkAreaColoursTheRectangleAroundTheCell) {
    using Cells = std::set<std::pair<int, int>>;
    struct Case {
        POINT at;
        SIZE size;
        Cells cells;
    };
    // An odd size is centred, an even one reaches one cell farther right and down: 3 covers -1 to
    // 1, 2 covers 0 to 1. Parts outside the grid are cut, so 3 x 1 at (2, 1) keeps two cells.
    const std::vector<Case> cases = {
        {{0, 0},
         {3, 3},
         {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}},
        {{0, 0}, {2, 2}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {{2, 1}, {3, 1}, {{1, 1}, {2, 1}}},
        {{0, 0}, {0, 3}, {}},
        {{0, 0}, {3, 0}, {}},
        {{0, 0}, {-1, 3}, {}},
        {{INT_MAX, INT_MIN}, {3, 3}, {}},
        {{0, 0}, {INT_MAX, INT_MAX}, All()},
    };
    DWORD colour = 0x00FF00FF;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.at.x << "," << c.at.y << " " << c.size.cx << "x" << c.size.cy);
        // Marks stay until reset, so the last case's cells would otherwise be counted again.
        m_grid.ResetCellColors();
        m_grid.MarkArea(&c.at, &c.size, &colour);
        EXPECT_EQ(Coloured(), c.cells);
    }
}

TEST_F(BattleCellGridTest, EveryCellAnimatesAndShows) {
    m_grid.SetCellHeight(0, 0, -40, 0, true);
    // A cell sinks 3.2 units per 33 ms: 12 ticks reach only 38.4, the 13th passes 40 and is held
    // at the target.
    m_clock.Advance(33 * 13);
    m_grid.Animate();
    EXPECT_FLOAT_EQ(m_grid.GetCellHeight(0, 0), -40.0f);
    plat::model3d::ClearJournal();
    m_grid.Show(nullptr);
    EXPECT_EQ(plat::model3d::Draws().size(), 16u) << "fourteen flat cells and a sunken one";
}

TEST_F(BattleCellGridTest, DrawDepthFollowsTheMapShake) {
    ITessary* map = C3DTessary::CreateInstance();
    ASSERT_NE(map, nullptr);
    map->StartShake(1, 1000);
    m_clock.Advance(50);
    map->BuildCamera();

    // What the map answers for zeroed outputs: the cells must ask it that way.
    auto expected = [map](int y) {
        int dx = 0, dy = 0;
        map->GetShakeOffset(0, y, &dx, &dy);
        return dy;
    };
    // With a zero offset the depth checks below would pass even if Show ignored the map.
    ASSERT_NE(expected(-80), 0) << "the map shakes";

    plat::model3d::ClearJournal();
    m_grid.Show(map);
    auto draws = plat::model3d::Draws();
    // Flat cells draw one layer each in index order, so draw 7 is the middle cell and the last one
    // is in row 1.
    ASSERT_EQ(draws.size(), 15u);
    EXPECT_FLOAT_EQ(draws.front().depth, static_cast<float>(-80 + expected(-80)));
    EXPECT_FLOAT_EQ(draws[7].depth, static_cast<float>(0 + expected(0)));
    EXPECT_FLOAT_EQ(draws.back().depth, static_cast<float>(80 + expected(80)));
    map->Release();
}

} // namespace
