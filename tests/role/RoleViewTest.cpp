/*
 * Checks the recording view that role tests read back: calls through the view interface are
 * journalled in order under the view's serial, while the plat::roleview functions that prepare its
 * answers leave no entry.
 */
#include "RoleTestSupport.h"

namespace {

using namespace roletest;
using plat::roleview::ViewOp;

TEST_F(RoleTest, RoleViewStandInRecordsCallsAndAnswersAsTold) {
    IRoleView* view = SemmerCreate(3);
    ASSERT_NE(view, nullptr);
    const int serial = plat::roleview::SerialOf(view);
    EXPECT_GT(serial, 0);
    EXPECT_EQ(plat::roleview::KindOf(view), 3);
    EXPECT_EQ(plat::roleview::LiveViews(), 1);

    plat::roleview::SetDefaultFrameAmount(12);
    plat::roleview::SetFrameAmount(100, 5);
    // Action 100 answers with its own amount, 5; action 110 has none set and gets the default 12.
    EXPECT_EQ(view->SetAction(100, 1, 1, 10, 20, 1), 5);
    EXPECT_EQ(view->GetFrameAmount(110), 12);
    // A bit above the low 32 shows that the value is not cut short.
    view->SetVariable(8, 1LL << 40);
    EXPECT_EQ(view->GetVariable(8), 1LL << 40);
    EXPECT_EQ(view->GetVariable(3), 0);
    view->SetColor(0.5f, 1, 0, 0);
    view->SetLight(1, 300, -300, -1000, 0.35f, 0.1f, 0.1f, 0.1f);
    view->SetPos(1, 2, 3, -45, 0.9f);

    EXPECT_FALSE(view->HitTest(5, 5, 0, 0)) << "no body box yet";
    plat::roleview::SetHitBox(view, 0, 0, 10, 10);
    plat::roleview::SetMouseBox(view, -5, -5, -1, -1);
    // The box includes its far edge: x = 10 hits, 11 misses.
    EXPECT_TRUE(view->HitTest(10, 0, 7, 8));
    EXPECT_FALSE(view->HitTest(11, 0, 7, 8));
    EXPECT_EQ(view->MouseTest(-3, -3), 1);
    EXPECT_EQ(view->MouseTest(0, 0), 0);

    auto calls = plat::roleview::Calls(serial);
    std::vector<ViewOp> ops;
    for (const auto& c : calls)
        ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<ViewOp>{ViewOp::Create, ViewOp::SetAction, ViewOp::GetFrameAmount,
                                        ViewOp::SetVariable, ViewOp::GetVariable,
                                        ViewOp::GetVariable, ViewOp::SetColor, ViewOp::SetLight,
                                        ViewOp::SetPos, ViewOp::HitTest, ViewOp::HitTest,
                                        ViewOp::HitTest, ViewOp::MouseTest, ViewOp::MouseTest}));
    EXPECT_EQ(calls[1].ints, (std::vector<std::int64_t>{100, 1, 1, 10, 20, 1}));
    EXPECT_EQ(calls[1].result, 5);
    // Entry 7 is SetLight, counting Create as 0; its integer and its seven floats are kept in
    // separate lists.
    EXPECT_EQ(calls[7].ints, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(calls[7].floats.size(), 7u);

    view->Release();
    EXPECT_EQ(plat::roleview::LiveViews(), 0);
    // A released view has no serial, so its journal is read by the number saved earlier.
    EXPECT_EQ(plat::roleview::SerialOf(view), 0);
    EXPECT_EQ(plat::roleview::Calls(serial, ViewOp::Release).size(), 1u);

    plat::roleview::SetCreateAvailable(false);
    EXPECT_EQ(SemmerCreate(1), nullptr);
}

} // namespace
