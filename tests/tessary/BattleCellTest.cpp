/*
 * Tests one battle cell: how its height becomes a stack of layers, how that stack sinks, bumps and
 * animates over time, and what reaches the model3d layer when it is drawn. A test sets the cell up
 * through InitCell, moves the manual clock, then reads the layers directly or draws once and reads
 * the journal. The layer objects are counted at the end, so a rebuild that loses one fails the
 * test. Error cases are read from the debug log in the temporary folder.
 */
#include "tessary/3DBattleCell.h"

#include "CellTriangle.h"
#include "model3d/ISimple3DObj.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using plat::model3d::ObjDraw;

// Must not be 0, since a cell with texture 0 builds no objects.
constexpr DWORD kTexture = 77;

// One triangle: three x, y, z vertices and their u, v pairs.
using tesstest::kTexCoords;
using tesstest::kVertices;

// The part of a layer that the cell's height decides, in a form that is short to write in tables.
struct LayerCase {
    float offset;
    float scale;
    bool visible;
};

class BattleCellTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::model3d::Reset();
        m_cell = std::make_unique<C3DBattleCell>();
    }
    // The cell has to go before the count, because its layers own live objects until then.
    void TearDown() override {
        m_cell.reset();
        EXPECT_EQ(plat::model3d::LiveObjects(), 0) << "every layer object was released";
        plat::model3d::Reset();
    }

    // Three vertices make one triangle. The default position (2, -1) stands at world x 160, y -80.
    // It may be called again on the same cell, which then rebuilds its layers.
    void InitCell(float height, int cx = 2, int cy = -1, DWORD texture = kTexture) {
        m_cell->Init(texture, 3, kVertices.data(), kTexCoords.data(), cx, cy, 9, 0x1234, height);
    }

    std::vector<LayerCase> Layers() const {
        std::vector<LayerCase> out;
        for (unsigned i = 0; i < m_cell->GetLayerCount(); ++i) {
            const CellLayer* l = m_cell->GetLayer(i);
            out.push_back({l->m_fOffset, l->m_fScale, l->m_bVisible != 0});
        }
        return out;
    }

    // Draws the cell once and returns what was drawn.
    std::vector<ObjDraw> ShowOnce() {
        // Clearing first limits the result to this one Show; passing no map keeps shake out of the
        // depth.
        plat::model3d::ClearJournal();
        m_cell->Show(nullptr);
        return plat::model3d::Draws();
    }

    testsupport::TempCwd m_cwd;
    // Tests that use Set add their elapsed time to this 5000.
    testsupport::ManualClock m_clock{5000};
    // Held by pointer so that TearDown can destroy it before counting objects.
    std::unique_ptr<C3DBattleCell> m_cell;
};

MATCHER_P3(IsLayer, offset, scale, visible, "") {
    return std::fabs(arg.offset - offset) < 1e-4f && std::fabs(arg.scale - scale) < 1e-4f &&
           arg.visible == visible;
}

TEST_F(BattleCellTest, HeightGivesItsStackOfLayers) {
    struct Case {
        float height;
        std::vector<LayerCase> layers;
    };
    // A raised cell has one layer scaled by height / 40, so 25 gives 0.625. A sunken one has the
    // flat layer plus one for each started 40 units: -40 needs one more, -41 already two. From 40
    // up there are none.
    const std::vector<Case> cases = {
        {25, {{25, 0.625f, true}}},
        {0, {{0, 1, true}}},
        {-10, {{0, 1, true}, {-40, 1, true}}},
        {-40, {{0, 1, true}, {-40, 1, true}}},
        {-41, {{0, 1, true}, {-40, 1, true}, {-80, 1, true}}},
        {-80, {{0, 1, true}, {-40, 1, true}, {-80, 1, true}}},
        {40, {}},
        {300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The same cell is used for each row, so a layer left from the row before would change the
        // count.
        InitCell(c.height);
        auto layers = Layers();
        ASSERT_EQ(layers.size(), c.layers.size());
        for (std::size_t i = 0; i < layers.size(); ++i)
            EXPECT_THAT(layers[i],
                        IsLayer(c.layers[i].offset, c.layers[i].scale, c.layers[i].visible));
        EXPECT_EQ(m_cell->GetAttr(), 0x1234);
        // A raised cell reports its own height, even when it has no layers; flat and sunken cells
        // report 0.
        EXPECT_FLOAT_EQ(m_cell->GetShownHeight(), c.height > 0 ? c.height : 0.0f);
    }
    m_cell->SetHeight(40, 7, false);
    EXPECT_EQ(m_cell->GetLayerCount(), 0u);
    EXPECT_EQ(ShowOnce().size(), 0u) << "a cell of 40 or more is not drawn";
    EXPECT_EQ(m_cell->GetAttr(), 7);
}

TEST_F(BattleCellTest, SunkenCellSinksThreePointTwoUnitsPerTick) {
    InitCell(0);
    // The full stack for -80 is built at once, but the two lower layers stay hidden until the cell
    // has sunk to them.
    m_cell->SetHeight(-80, 0, true);
    EXPECT_THAT(Layers(), ::testing::ElementsAre(IsLayer(0, 1, true), IsLayer(0, 0, false),
                                                 IsLayer(0, 0, false)));

    // 330 ms are 10 ticks of 33 ms, so the cell is 32 deep. The first lower layer moves along at
    // that depth with scale 32 / 40 = 0.8.
    m_clock.Advance(330);
    m_cell->Animate();
    EXPECT_FLOAT_EQ(m_cell->GetCurHeight(), -32.0f);
    EXPECT_THAT(Layers(), ::testing::ElementsAre(IsLayer(0, 1, true), IsLayer(-32, 0.8f, true),
                                                 IsLayer(0, 0, false)));
    EXPECT_EQ(ShowOnce().size(), 2u) << "hidden layers are not drawn";

    // 825 ms in all are 25 ticks: 25 * 3.2 = 80, the target exactly.
    m_clock.Advance(825 - 330);
    m_cell->Animate();
    EXPECT_FLOAT_EQ(m_cell->GetCurHeight(), -80.0f);
    EXPECT_THAT(Layers(), ::testing::ElementsAre(IsLayer(0, 1, true), IsLayer(-40, 1, true),
                                                 IsLayer(-80, 1, true)));

    m_clock.Advance(10000);
    m_cell->Animate();
    EXPECT_FLOAT_EQ(m_cell->GetCurHeight(), -80.0f) << "never below the target";
    EXPECT_THAT(Layers(), ::testing::ElementsAre(IsLayer(0, 1, true), IsLayer(-40, 1, true),
                                                 IsLayer(-80, 1, true)));
}

TEST_F(BattleCellTest, AnimatedRaiseStandsAtOnce) {
    InitCell(0);
    // The animate flag delays sinking only; a raise is complete without a call to Animate.
    m_cell->SetHeight(25, 3, true);
    EXPECT_THAT(Layers(), ::testing::ElementsAre(IsLayer(25, 0.625f, true)));
    EXPECT_FLOAT_EQ(m_cell->GetCurHeight(), 25.0f);
}

TEST_F(BattleCellTest, EachVisibleLayerIsDrawnWithTheCellState) {
    // A height of -40 needs two layers, so the build calls below appear twice.
    InitCell(-40, 2, -1);
    std::vector<std::string> built;
    for (const auto& call : plat::model3d::Calls()) {
        built.push_back(call.op);
        // 5 and 6 are also the two modes that each draw passes on.
        if (call.op == "createproc") {
            EXPECT_THAT(call.args, ::testing::ElementsAre(kTexture, 0, 1, 5, 6));
        }
        if (call.op == "addprocphy") {
            EXPECT_THAT(call.args, ::testing::ElementsAre(1)) << "one triangle";
        }
    }
    EXPECT_THAT(built, ::testing::ElementsAre("createproc", "addprocphy", "getframecount",
                                              "createproc", "addprocphy", "getframecount"));
    m_cell->SetColor(1.0f, 0.5f, 0.25f, 0.75f);
    m_cell->Animate();
    auto draws = ShowOnce();
    ASSERT_EQ(draws.size(), 2u);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const ObjDraw& d = draws[i];
        EXPECT_TRUE(d.procedural);
        EXPECT_EQ(d.id, kTexture);
        EXPECT_EQ(d.triangles, 1);
        EXPECT_EQ(d.x, 160);
        // The height goes into y, while the cell's map row goes into the depth: -1 * 80 = -80. The
        // layers at 0 and -40 give 2 and -38.
        EXPECT_EQ(d.y, i == 0 ? 2 : -38) << "offset + 2, truncated";
        EXPECT_EQ(d.z, 0);
        EXPECT_FLOAT_EQ(d.posScale, 1.0f);
        EXPECT_FLOAT_EQ(d.depth, -80.0f);
        EXPECT_EQ(d.mode, 0);
        EXPECT_EQ(d.light, 0);
        EXPECT_THAT(d.lightDir, ::testing::ElementsAre(300.0f, -300.0f, -1000.0f));
        EXPECT_THAT(d.lightColour, ::testing::ElementsAre(0.8f, 0.1f, 0.1f, 0.1f));
        EXPECT_THAT(d.scale, ::testing::ElementsAre(1.0f, 1.0f, 1.0f));
        EXPECT_THAT(d.colour, ::testing::ElementsAre(1.0f, 0.5f, 0.25f, 0.75f));
        EXPECT_EQ(d.drawX, 0);
        EXPECT_EQ(d.drawY, 0);
        EXPECT_EQ(d.mode1, 5);
        EXPECT_EQ(d.mode2, 6);
    }
    m_cell->SetVisible(false);
    EXPECT_TRUE(ShowOnce().empty()) << "a hidden cell draws nothing";
}

TEST_F(BattleCellTest, AnimationFrameRunsRoundTheFrameCount) {
    // The count must be set before InitCell, because the cell asks for it while it builds its
    // layers.
    plat::model3d::SetFrameCount(kTexture, 4);
    InitCell(10);
    struct Case {
        unsigned elapsed;
        int frame;
    };
    // The frame is elapsed / 33 modulo 4: 165 / 33 = 5 gives 1, and 4003 gives 3. Animating at 32
    // ms must not restart the count, or 33 ms would still show frame 0.
    for (Case c : {Case{0, 0}, Case{32, 0}, Case{33, 1}, Case{99, 3}, Case{132, 0}, Case{165, 1},
                   Case{33 * 4003, 3}}) {
        SCOPED_TRACE(c.elapsed);
        m_clock.Set(5000 + c.elapsed);
        m_cell->Animate();
        auto draws = ShowOnce();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].frame, c.frame);
    }
}

TEST_F(BattleCellTest, BumpRisesAndFallsBack) {
    InitCell(10);
    m_cell->StartBump(100);
    struct Case {
        unsigned elapsed;
        float bump;
    };
    // The bump is 4 * sqrt(t) while it rises and 4 * sqrt(200 - t) while it falls: 25 ms give 20,
    // 100 ms the peak of 40, and 199 ms 4. Falling takes as long as rising.
    for (Case c : {Case{0, 0}, Case{25, 20}, Case{99, 4 * std::sqrt(99.0f)}, Case{100, 40},
                   Case{150, 4 * std::sqrt(50.0f)}, Case{199, 4}, Case{200, 0}, Case{5000, 0}}) {
        SCOPED_TRACE(c.elapsed);
        m_clock.Set(5000 + c.elapsed);
        // Animate is not called in this test; showing the cell is enough for the bump to follow
        // the clock.
        auto draws = ShowOnce();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_NEAR(m_cell->GetBumpOffset(), c.bump, 1e-4);
        // The cast cuts toward zero: at 99 ms 10 - 39.8 + 2 = -27.8 becomes -27.
        EXPECT_EQ(draws[0].y, static_cast<int>(10.0f - c.bump + 2.0f));
        EXPECT_NEAR(m_cell->GetShownHeight(), 10.0f - c.bump, 1e-4);
    }

    m_clock.Set(9000);
    m_cell->StartBump(-5);
    ShowOnce();
    EXPECT_EQ(m_cell->GetBumpOffset(), 0.0f) << "a negative rise time gives no bump";
}

TEST_F(BattleCellTest, HitTestAsksTheLayersInOrder) {
    InitCell(-40);
    POINT p{10, 10};
    float dist = -1;
    EXPECT_FALSE(m_cell->HitTest(&p, &dist)) << "nothing drawn yet";

    // Objects answer a hit test only after they were drawn, and the draws also tell which object
    // belongs to which layer.
    auto draws = ShowOnce();
    ASSERT_EQ(draws.size(), 2u);
    // The lower layer gets the larger area. (10, 10) lies in both, (2, 2) only in this one, and
    // (30, 2) in neither.
    plat::model3d::SetHitArea(draws[1].obj, 0, 0, 20, 20, 300.0f);
    plat::model3d::SetHitArea(draws[0].obj, 5, 5, 15, 15, 200.0f);
    EXPECT_TRUE(m_cell->HitTest(&p, &dist));
    EXPECT_FLOAT_EQ(dist, 200.0f) << "the first layer answers";
    p = {2, 2};
    EXPECT_TRUE(m_cell->HitTest(&p, &dist));
    EXPECT_FLOAT_EQ(dist, 300.0f);
    p = {30, 2};
    EXPECT_FALSE(m_cell->HitTest(&p, &dist));
    EXPECT_FALSE(m_cell->HitTest(nullptr, &dist));
}

TEST_F(BattleCellTest, CellsWithoutMeshOrTextureDrawNothing) {
    m_cell->Init(kTexture, 0, kVertices.data(), kTexCoords.data(), 0, 0, 0, 0, -80);
    EXPECT_EQ(m_cell->GetLayerCount(), 0u) << "no mesh: no layers";
    auto log = testsupport::DebugLogLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], ::testing::HasSubstr("Tessary/3DBattleCell"));

    // Layers follow from the height alone once there is a mesh: -80 gives three, though no object
    // stands behind them.
    InitCell(-80, 0, 0, 0);
    EXPECT_EQ(m_cell->GetLayerCount(), 3u) << "texture 0: the layers still count";
    EXPECT_EQ(plat::model3d::LiveObjects(), 0);
    EXPECT_TRUE(ShowOnce().empty());

    m_cell->Init(kTexture, 3, nullptr, kTexCoords.data(), 0, 0, 0, 0, -80);
    EXPECT_EQ(m_cell->GetLayerCount(), 3u);
    EXPECT_EQ(plat::model3d::LiveObjects(), 0) << "a missing vertex array builds no objects";
}

TEST_F(BattleCellTest, FailedFillIsLoggedAndTheLayerKept) {
    // Must come before InitCell, since the triangles are added while the layers are built.
    plat::model3d::SetAddProcPhyResult(false);
    InitCell(10);
    ASSERT_EQ(m_cell->GetLayerCount(), 1u);
    EXPECT_NE(m_cell->GetLayer(0)->m_pBG, nullptr);
    auto log = testsupport::DebugLogLines();
    ASSERT_EQ(log.size(), 1u);
    // The literal is split after \xef because a hex escape takes in as many hex digits as follow,
    // and the A of ASSERT is one. The log text between this start and the part checked below is
    // left open.
    EXPECT_THAT(log[0], ::testing::StartsWith("\xa1\xef"
                                              "ASSERT(m_pCellLayer[i].m_pBG->AddProcPhy( "
                                              "m_nVertexAmount/3, m_pVertex, m_pTexCoor)) in "));
    EXPECT_THAT(log[0], ::testing::HasSubstr(" line of Tessary/3DBattleCell.cpp\xa1\xef"));
}

TEST_F(BattleCellTest, RebuildReleasesTheOldLayers) {
    InitCell(-80);
    EXPECT_EQ(plat::model3d::LiveObjects(), 3);
    // An old layer that was not released would show here as a count above 1.
    m_cell->SetHeight(20, 0, false);
    EXPECT_EQ(plat::model3d::LiveObjects(), 1);
    m_cell->SetHeight(45, 0, true);
    EXPECT_EQ(plat::model3d::LiveObjects(), 0);
    InitCell(-40);
    EXPECT_EQ(plat::model3d::LiveObjects(), 2);
}

TEST_F(BattleCellTest, UnusableHeightsAreCut) {
    InitCell(std::nanf(""));
    EXPECT_EQ(m_cell->GetLayerCount(), 1u) << "not a number: height 0";
    InitCell(-1e12f);
    EXPECT_FLOAT_EQ(m_cell->GetHeight(), -C3DBattleCell::kMaxDepth);
    // One flat layer and 100 steps of 40 units, so the depth limit bounds how many objects one
    // cell can build.
    EXPECT_EQ(m_cell->GetLayerCount(), 101u);
    EXPECT_GE(testsupport::DebugLogLines().size(), 2u);
}

} // namespace
