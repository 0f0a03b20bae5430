#include "UiFixture.h"

#include "dataset/GameDataSet.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "ui/base/DragManager.h"

#include <csignal>

using uitest::UiTest;

namespace {

// A drop target that counts its calls and starts a drag with its record.
class CountingTarget : public CItemDropTarget {
public:
    CountingTarget(CDragManager& mgr, SDragInfo info) : m_mgr(mgr), m_info(info) {}
    int BeginDrag() override {
        ++begins;
        return m_mgr.StartDrag(1, &m_info);
    }
    void OnDrop() override { ++drops; }
    void OnDropDialog() override { ++dialogDrops; }
    void OnDragEnd() override { ++ends; }
    void OnDragRelease() override { ++releases; }
    int begins = 0, drops = 0, dialogDrops = 0, ends = 0, releases = 0;

private:
    CDragManager& m_mgr;
    SDragInfo m_info;
};

class DragManager : public UiTest {
protected:
    void TearDown() override {
        GameDataSetQuery()->Clear();
        UiTest::TearDown();
    }
    CDragManager mgr;
    CountingTarget bag{mgr, SDragInfo{4, 900, 0, 3, 1001, 2}};
    CountingTarget depot{mgr, SDragInfo{10, 0, 0, 0, 2002, 0}};
};

TEST_F(DragManager, BeginsOnceAndKeepsTheRecordOfTheRunningDrag) {
    EXPECT_EQ(mgr.BeginDragFrom(4), 0); // nobody registered
    mgr.RegisterTarget(4, nullptr);
    EXPECT_EQ(mgr.FindTarget(4), nullptr);
    mgr.RegisterTarget(4, &bag);
    mgr.RegisterTarget(10, &depot);
    EXPECT_EQ(mgr.BeginDragFrom(4), 1);
    EXPECT_EQ(mgr.GetTargetId(), 4);
    EXPECT_NE(mgr.BeginDragFrom(10), 0); // a drag runs: no second one
    EXPECT_EQ(depot.begins, 0);
    EXPECT_EQ(mgr.GetDragId(), 1001);
    EXPECT_EQ(mgr.GetDragData(), 900);
    EXPECT_EQ(mgr.GetDragIndex(), 3);
    EXPECT_EQ(mgr.GetDragSrcKind(), 4);

    mgr.DropOnTarget(77); // no receiver: the drag goes on
    EXPECT_TRUE(mgr.IsDragging());
    mgr.DropOnDialog(10);
    EXPECT_EQ(depot.dialogDrops, 1);
    EXPECT_EQ(mgr.GetTargetId(), 10);
    mgr.EndDrag(); // the source puts it back
    EXPECT_EQ(bag.ends, 1);
    EXPECT_EQ(depot.ends, 0);
    EXPECT_EQ(mgr.GetTargetId(), 0);
    mgr.EndDrag(); // nothing runs: nobody is called
    mgr.ReleaseDrag();
    EXPECT_EQ(bag.ends, 1);
    EXPECT_EQ(bag.releases, 0);
    // The getters answer from the record whether or not a drag runs.
    EXPECT_EQ(mgr.GetDragId(), 1001);
    SDragInfo out{};
    EXPECT_FALSE(mgr.GetDragInfo(&out));
}

TEST_F(DragManager, ReRegisteringReplacesTheReceiver) {
    CountingTarget other{mgr, SDragInfo{4, 0, 0, 0, 5, 0}};
    mgr.RegisterTarget(4, &bag);
    mgr.RegisterTarget(4, &other);
    mgr.BeginDragFrom(4);
    EXPECT_EQ(bag.begins, 0);
    EXPECT_EQ(other.begins, 1);
    mgr.ReleaseDrag();
    EXPECT_EQ(other.releases, 1);
    EXPECT_EQ(mgr.Reset(), 0);
    EXPECT_EQ(mgr.GetDragId(), 0);
}

TEST_F(DragManager, IconsByContentKind) {
    // An item icon keeps its own size (here larger than a cell).
    GameDataSetQuery()->SetAni("ani/ItemMinIcon.Ani", "Item1001", {{40, 36}});
    GameDataSetQuery()->SetAni(kControlAni, "ButtonA7", {{32, 32}});
    GameDataSetQuery()->SetAni("ani/Magic.Ani", "3001", {{64, 64}});
    GameDataSetQuery()->SetAni("ani/Magic.Ani", "XpSkillType4", {{50, 50}});
    EXPECT_FALSE(mgr.ShowDragIcon(100, 100));
    struct Case {
        int kind, id;
        const char* picture;
        int x, y, w, h;
    } cases[] = {
        {0, 1001, "ani/ItemMinIcon.Ani:Item1001:0", 84, 84, 40, 36},
        {1, 7, "ani/Control.Ani:ButtonA7:0", 84, 84, 32, 32},
        {2, 3001, "ani/Magic.Ani:3001:0", 80, 80, 30, 30},
        {3, 4, "ani/Magic.Ani:XpSkillType4:0", 84, 84, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const SDragInfo info{4, 0, c.kind, 0, c.id, 0};
        mgr.StartDrag(1, &info);
        plat::gfx::Reset();
        EXPECT_TRUE(mgr.ShowDragIcon(100, 100));
        const auto pics = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].text, c.picture);
        EXPECT_EQ(pics[0].x1, c.x);
        EXPECT_EQ(pics[0].y1, c.y);
        EXPECT_EQ(pics[0].x2, c.w);
        EXPECT_EQ(pics[0].y2, c.h);
    }
    // A dragged Phantling shows as its figure (the shell's PhantlingDrag
    // tests), not as a picture.
}

} // namespace

namespace {

// A window that takes part in drag and drop before its own drop operations
// exist: a drop reaching it then lands in the pure slot.
struct EarlyTarget : CItemDropTarget {
    explicit EarlyTarget(CDragManager& mgr) {
        mgr.RegisterTarget(4, this);
        // The manager calls through the table the object holds at this
        // moment, whose drop slot is still the pure one.
        mgr.DropOnTarget(4);
    }
};
struct LateWindow : EarlyTarget {
    explicit LateWindow(CDragManager& mgr) : EarlyTarget(mgr) {}
    int BeginDrag() override { return 0; }
    void OnDrop() override {}
    void OnDropDialog() override {}
    void OnDragEnd() override {}
};

TEST(DragManagerDeath, AMissingDropOperationLogsThePureCallAndEnds) {
    testsupport::TempCwd cwd;
    EXPECT_EXIT(
        {
            CDragManager mgr;
            LateWindow w(mgr);
        },
        ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_FALSE(testsupport::DebugLogLinesStarting("Error:_purecall [").empty());
}

} // namespace
