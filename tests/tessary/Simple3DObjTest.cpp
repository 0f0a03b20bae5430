/*
 * Pins down the behaviour of the recording model3d layer that the battle cell tests rely on.
 * Objects write their calls to a journal, each draw keeps a copy of the state set before it, and
 * switches make creation or triangle filling fail. Reset clears this shared state around each
 * test, and TearDown checks that the objects were released.
 */
#include "model3d/ISimple3DObj.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class Simple3DObjTest : public ::testing::Test {
protected:
    void SetUp() override { plat::model3d::Reset(); }
    void TearDown() override {
        EXPECT_EQ(plat::model3d::LiveObjects(), 0);
        plat::model3d::Reset();
    }
};

TEST_F(Simple3DObjTest, CallsAreJournaledAndDrawsKeepTheState) {
    plat::model3d::SetFrameCount(12, 8);
    ISimple3DObj* obj = Simple3DObjCreate(12);
    ASSERT_NE(obj, nullptr);
    // The serial picks this object's entries out of the shared journal.
    const int serial = plat::model3d::LastObject();
    EXPECT_EQ(obj->GetFrameCount(), 8);
    obj->SetFrame(3);
    obj->SetPos(10, 20, 30, 0, 1.5f);
    obj->SetDepth(-80.0f);
    obj->SetRotation(1, 2, 3);
    obj->SetMode(0);
    obj->SetScale(1, 2, 3);
    obj->SetColor(1, 0, 0, 0.5f);
    obj->Draw(0, 0, 5, 6);
    // Changing the frame after the first draw must not alter what that draw recorded: it keeps 3,
    // the second has 4.
    obj->SetFrame(4);
    obj->Draw(1, 1, 5, 6);
    EXPECT_FALSE(obj->AddProcPhy(1, nullptr, nullptr)) << "a ready-made object takes no triangles";
    obj->Release();

    auto draws = plat::model3d::Draws();
    ASSERT_EQ(draws.size(), 2u);
    const auto& d = draws[0];
    EXPECT_EQ(d.obj, serial);
    EXPECT_FALSE(d.procedural);
    EXPECT_EQ(d.id, 12u);
    EXPECT_EQ(d.frame, 3);
    EXPECT_EQ(d.x, 10);
    EXPECT_EQ(d.y, 20);
    EXPECT_EQ(d.z, 30);
    EXPECT_FLOAT_EQ(d.posScale, 1.5f);
    EXPECT_FLOAT_EQ(d.depth, -80.0f);
    EXPECT_THAT(d.rotation, ElementsAre(1, 2, 3));
    EXPECT_THAT(d.scale, ElementsAre(1.0f, 2.0f, 3.0f));
    EXPECT_THAT(d.colour, ElementsAre(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(draws[1].frame, 4);

    auto calls = plat::model3d::Calls(serial);
    // Create, frame count, seven setters, draw, frame, draw, the refused triangles and release
    // make 14, so refused calls are journaled as well.
    ASSERT_EQ(calls.size(), 14u);
    EXPECT_EQ(calls.front().op, "create");
    EXPECT_THAT(calls.front().args, ElementsAre(12));
    EXPECT_EQ(calls[3].op, "setpos");
    EXPECT_THAT(calls[3].args, ElementsAre(10, 20, 30, 0, 1.5));
    EXPECT_EQ(calls.back().op, "release");
}

TEST_F(Simple3DObjTest, ProceduralObjectsTakeTrianglesAndHitWhereTold) {
    ISimple3DObj* obj = Simple3DProcedureObjCreate(5, 0, 1, 5, 6);
    ASSERT_NE(obj, nullptr);
    const int serial = plat::model3d::LastObject();
    // One triangle takes three vertices of x, y, z and three pairs of u, v.
    const float v[9] = {}, uv[6] = {};
    EXPECT_TRUE(obj->AddProcPhy(1, v, uv));
    EXPECT_FALSE(obj->AddProcPhy(0, v, uv));
    EXPECT_FALSE(obj->AddProcPhy(1, v, nullptr));
    plat::model3d::SetAddProcPhyResult(false);
    EXPECT_FALSE(obj->AddProcPhy(1, v, uv));

    plat::model3d::SetHitArea(serial, 0, 0, 10, 10, 42.0f);
    float dist = 0;
    EXPECT_FALSE(obj->HitTest(5, 5, &dist)) << "not drawn yet";
    obj->Draw(0, 0, 5, 6);
    EXPECT_TRUE(obj->HitTest(5, 5, &dist));
    EXPECT_FLOAT_EQ(dist, 42.0f);
    // The area includes its left and top edges but not the right one: with 0 to 10, x 0 hits and x
    // 10 misses.
    EXPECT_FALSE(obj->HitTest(10, 5, &dist)) << "right edge is outside";
    EXPECT_TRUE(obj->HitTest(0, 9, nullptr));
    // Only the one accepted fill counts; the three refused ones add no triangles.
    EXPECT_EQ(plat::model3d::Draws().at(0).triangles, 1);
    obj->Release();
}

TEST_F(Simple3DObjTest, CreationCanFail) {
    plat::model3d::SetCreateAvailable(false);
    EXPECT_EQ(Simple3DObjCreate(1), nullptr);
    EXPECT_EQ(Simple3DProcedureObjCreate(1, 0, 1, 5, 6), nullptr);
    EXPECT_TRUE(plat::model3d::Calls().empty());
}

TEST_F(Simple3DObjTest, JournalKeepsTheLatestCallsOnly) {
    ISimple3DObj* obj = Simple3DObjCreate(1);
    ASSERT_NE(obj, nullptr);
    // More calls than the 65536 the journal may hold, so the oldest must have been dropped. The
    // bounds below leave open how many go at a time.
    for (int i = 0; i < 70000; ++i)
        obj->SetMode(i);
    auto calls = plat::model3d::Calls();
    EXPECT_LE(calls.size(), 65536u);
    EXPECT_GT(calls.size(), 30000u);
    EXPECT_EQ(calls.back().args.at(0), 69999);
    obj->Release();
}

} // namespace
