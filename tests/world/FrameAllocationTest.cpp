// A frame of the roles in view, with the stand-ins as the program runs them
// (no journal records), makes no heap allocation: the player set's frame, the
// game map's processing and drawing of the roles and the head texts they
// queue. The program counts on it: every role of a crowded map goes through
// it fifty times a second.
//
// This test program counts the allocations of the thread that asks for it
// with a replacement of the global operator new (malloc and free beneath, as
// the default ones).
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "roleview/IRoleView.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
// Allocations made on this thread since it began counting; -1: not counting.
// Constant-initialised, so operator new may read it before anything runs.
thread_local long long t_allocations = -1;

void* Allocate(std::size_t n) noexcept {
    if (t_allocations >= 0)
        ++t_allocations;
    return std::malloc(n ? n : 1);
}
} // namespace

// The replacements pair malloc with free throughout, which the compiler cannot
// see across the declarations.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// Counts the allocations of the calling thread for its lifetime.
class AllocationCount {
public:
    AllocationCount() { t_allocations = 0; }
    ~AllocationCount() { t_allocations = -1; }
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    long long Made() const { return t_allocations; }
};

class CFrameRole : public CPlayer {
public:
    using CRole::m_nMouseHit;
};

// A crowded corner of the 12 x 8 test field: NPCs, monsters and players, all
// named, on the open columns left of the wall, some with info effects, one
// walking across the field and one under the mouse.
class FrameAllocation : public ::testing::Test {
protected:
    FrameAllocation() {
        testsupport::EnterSmallFieldStage();
        g_objPlayerSet.DelAllPlayer(0);
        // The hero stands outside the region where other players are hidden.
        g_objHero.SetPos(10, 6);
        g_objHero.SetSyncPos(10, 6);
        for (int i = 0; i < 36; ++i) {
            const bool player = i % 3 == 0;
            const OBJID id = player ? 1000000u + i : (i % 2 ? 400001u : 1u) + i;
            auto* role = new CFrameRole;
            EXPECT_TRUE(role->CreateAt(1001, 1, id, nullptr));
            char name[16];
            std::snprintf(name, sizeof name, "Role %d", i);
            role->SetName(name);
            // The walker starts on the free bottom row; the others crowd the
            // rows above it and mark their cells.
            const bool walker = i == 10;
            const POINT cell = walker ? POINT{0, 7} : POINT{i % 6, i / 6};
            role->SetRoleKind(walker ? 0 : player ? 11 : 1 + i % 7);
            role->SetPos(cell.x, cell.y);
            role->SetSyncPos(cell.x, cell.y);
            if (i % 4 == 0)
                role->AddInfoEffect("halo");
            EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
            if (i == 7) {
                // Under the mouse: its body covers the screen.
                plat::roleview::SetMouseBox(role->GetView(), -100000, -100000, 100000, 100000);
                plat::roleview::SetHitBox(role->GetView(), -100000, -100000, 100000, 100000);
                role->m_nMouseHit = 1;
            }
            if (walker)
                m_walker = role;
        }
        SetMousePick(200, 150, 0);
        QueryDefaultGamemap()->SetMousePos(200, 150);
    }
    ~FrameAllocation() override {
        g_objPlayerSet.DelAllPlayer(0);
        g_objWorldScene.GetStringInfoViewSet().Clear();
        g_objHero.SetPos(0, 0);
        g_objHero.SetSyncPos(0, 0);
        testsupport::LeaveSmallFieldStage();
    }

    // The walker sets off along the bottom row, through the gap in the wall.
    void SendWalker() {
        CCommand walk;
        walk.iType = _COMMAND_WALK;
        walk.posCell = POINT{11, 7};
        m_walker->SetCommand(&walk);
    }

    // One frame of the roles, as the main loop runs it.
    static void Frame() {
        IGamemap* map = QueryDefaultGamemap();
        g_objPlayerSet.Process();
        map->Process();
        g_objPlayerSet.Show();
        map->Show();
        g_objWorldScene.GetStringInfoViewSet().Show();
    }

    testsupport::ManualClock m_clock;
    CFrameRole* m_walker = nullptr;
};

TEST_F(FrameAllocation, AFrameOfTheRolesAllocatesNothingWhileNoJournalRecords) {
    const plat::ScopedRecording asTheProgramRuns(false);
    SendWalker();
    // The first frames start every action, plan the walk and grow the lists
    // and queues to their working size.
    for (int i = 0; i < 3; ++i) {
        Frame();
        m_clock.Advance(20);
    }
    ASSERT_NE(g_objPlayerSet.GetFocusRole(0), nullptr) << "a role is under the mouse";
    const POINT start = m_walker->m_Info.posWorld;

    AllocationCount count;
    for (int i = 0; i < 20; ++i) {
        Frame();
        m_clock.Advance(20);
    }
    EXPECT_EQ(count.Made(), 0);
    EXPECT_NE(m_walker->m_Info.posWorld, start) << "the walker moved meanwhile";
}

TEST_F(FrameAllocation, TheSameFrameRecordingIsCounted) {
    // What the stand-ins record while a test reads them is allocated, and the
    // count sees it: the zero above is no blind counter.
    const plat::ScopedRecording recording(true);
    for (int i = 0; i < 3; ++i)
        Frame();
    plat::gfx::Reset();
    AllocationCount count;
    Frame();
    EXPECT_GT(count.Made(), 0);
    const auto texts = plat::gfx::Strings();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Role 1"), texts.end())
        << "the frame draws the names the roles queued";
}

} // namespace
