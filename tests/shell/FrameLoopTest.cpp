// The frame loop: the application's pacing, the main dialog's frame tick
// with its battle steps and background throttle, and the crash guard of a
// frame, on the manual clock.
#include "battle/Battle.h"
#include "feature/CardManager.h"
#include "foundation/BaseFunc.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/App.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"
#include "ui/battle/BattleUI.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class CCountingTarget : public IFrameTarget {
public:
    void OnTimer(std::uintptr_t nId) override {
        ids.push_back(nId);
        if (bThrow)
            throw std::runtime_error("frame failed");
    }
    std::vector<std::uintptr_t> ids;
    bool bThrow = false;
};

class FrameLoop : public ::testing::Test {
protected:
    FrameLoop() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_dwLastFrameTime = 0;
        g_nTickCount = 0;
        g_dwLastBattleStep = 0;
        g_nBattleFps = 0;
        m_app.SetFrameTarget(&m_target);
        m_app.SetWait([this](unsigned ms) { m_waits.push_back(ms); });
    }
    ~FrameLoop() override {
        QueryDefaultBattle()->SetActive(false);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_dwLastFrameTime = 0;
        g_dwLastBattleStep = 0;
        RemoveGameHooks();
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
    CCountingTarget m_target;
    COrlentApp m_app;
    std::vector<unsigned> m_waits;
};

TEST_F(FrameLoop, AtMostOneFramePerIntervalAndTheRestIsWaited) {
    m_app.OnIdle(0);
    ASSERT_EQ(m_target.ids.size(), 1u);
    EXPECT_EQ(m_target.ids[0], 1u);
    EXPECT_TRUE(m_waits.empty());

    // 5 ms later: no frame, the rest of the interval is waited.
    m_clock.Advance(5);
    m_app.OnIdle(1);
    EXPECT_EQ(m_target.ids.size(), 1u);
    EXPECT_EQ(m_waits, std::vector<unsigned>{15});

    // Once the interval is over the next idle call runs the frame.
    m_clock.Advance(15);
    m_app.OnIdle(2);
    EXPECT_EQ(m_target.ids.size(), 2u);

    // A frame that took 35 ms is followed at once, without catching up.
    m_clock.Advance(35);
    m_app.OnIdle(3);
    m_app.OnIdle(4);
    EXPECT_EQ(m_target.ids.size(), 3u);
    EXPECT_EQ(m_waits.back(), 20u);
}

TEST_F(FrameLoop, AWrappedClockNeverWaitsLongerThanOneInterval) {
    g_dwLastFrameTime = 0xFFFFFFF0u;
    m_clock.Set(4); // 20 ms after the last frame, across the wrap
    m_app.OnIdle(0);
    EXPECT_EQ(m_target.ids.size(), 1u);
    m_clock.Set(0x80000000u); // the clock jumped back far: no long sleep
    g_dwLastFrameTime = 0x80000010u;
    m_app.OnIdle(1);
    for (unsigned ms : m_waits)
        EXPECT_LE(ms, FRAME_INTERVAL_MS);
}

TEST_F(FrameLoop, AThrowingFrameIsLoggedAndTheLoopGoesOn) {
    m_target.bThrow = true;
    m_app.OnIdle(0);
    m_clock.Advance(20);
    m_target.bThrow = false;
    m_app.OnIdle(1);
    EXPECT_EQ(m_target.ids.size(), 2u);

    bool bFound = false;
    for (const std::string& line : testsupport::DebugLogLinesWith("CATCH(...): *** "))
        bFound = bFound || line.find("{COrlentApp::OnIdle} crash! ") != std::string::npos;
    EXPECT_TRUE(bFound);
}

class FrameTick : public FrameLoop {
protected:
    // The local test mode: the in-game frame has no server to lose.
    // The battle interface is one object for the whole program: a battle
    // end another test left pending would end this battle after its first
    // frame.
    FrameTick() {
        CBattleUI::Instance().Reset();
        RoleDataQuery()->SetLocalMode(true);
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        QueryDefaultBattle()->SetActive(true);
    }
    ~FrameTick() override {
        CBattleUI::Instance().Reset();
        RoleDataQuery()->SetLocalMode(false);
    }
    COrlentDlg m_dlg; // no window: the tick alone
};

TEST_F(FrameTick, BattleStepsCatchUpAtMostTenPerTick) {
    struct Case {
        unsigned sinceLast;
        unsigned steps;
    };
    // The first batch only takes the time; then 20 ms a step, at least one
    // and at most ten.
    const Case cases[] = {{0, 0}, {250, 10}, {60, 3}, {0, 1}, {10, 1}, {1000, 10}};
    unsigned before = 0;
    for (const Case& c : cases) {
        m_clock.Advance(c.sinceLast);
        m_dlg.OnTimer(1000 + 1); // an id other than 1: no state step
        EXPECT_EQ(m_dlg.GetBattleStepCount() - before, c.steps) << "after " << c.sinceLast;
        before = m_dlg.GetBattleStepCount();
    }
    EXPECT_EQ(m_dlg.GetStateStepCount(), 0u);
}

TEST_F(FrameTick, TheFirstBattleTickRunsOnlyTheFrameBodysStep) {
    m_dlg.OnTimer(1);
    EXPECT_EQ(m_dlg.GetBattleStepCount(), 1u);
    EXPECT_EQ(g_dwLastBattleStep, timeGetTime());
    EXPECT_EQ(m_dlg.GetGameFrameCount(), 1u);
}

TEST_F(FrameTick, EveryFrameAgesTheHintCards) {
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    pCards->AddCard(10001);
    m_dlg.OnTimer(1);
    EXPECT_EQ(pCards->GetNewAmount(), 1);
    m_clock.Advance(GetCardTimes().dwShown);
    m_dlg.OnTimer(1);
    EXPECT_EQ(pCards->GetNewAmount(), 0);
    EXPECT_EQ(pCards->GetFlyingAmount(), 1);
    pCards->Clear();
}

TEST_F(FrameTick, TheBackgroundThrottleLetsEveryFifthOrSeventhTickThrough) {
    struct Case {
        bool minimised;
        bool foreground;
        unsigned every;
    };
    for (const Case& c : {Case{false, true, 1}, Case{false, false, 5}, Case{true, false, 7}}) {
        m_dlg.SetFrameState(c.minimised, c.foreground);
        g_nTickCount = 0;
        const unsigned stepsBefore = m_dlg.GetStateStepCount();
        const unsigned battleBefore = m_dlg.GetBattleStepCount();
        for (int i = 0; i < 35; ++i) {
            m_clock.Advance(20);
            m_dlg.OnTimer(1);
        }
        EXPECT_EQ(m_dlg.GetStateStepCount() - stepsBefore, 35 / c.every) << c.every;
        EXPECT_EQ(GameState(), GAMESTATE_IN_GAME);
        // The battle steps run on every tick all the same.
        EXPECT_GE(m_dlg.GetBattleStepCount() - battleBefore, 34u);
    }
}

} // namespace

namespace {

// A view that a map may hold at its edge: x never goes beyond `maxX`.
class CEdgeCamera : public IViewCamera {
public:
    POINT GetView() override { return view; }
    void SetView(const POINT& pt) override {
        ++sets;
        view = {std::min(pt.x, maxX), pt.y};
        if (sets > 10000)
            throw std::runtime_error("the follow does not stop");
    }
    POINT view{0, 0};
    int maxX = 1 << 30;
    int sets = 0;
};

TEST(CameraFollow, StepsFartherWhenFarAndStopsWithinReach) {
    struct Case {
        POINT target;
        int step;
        int steps;   // steps taken in one frame
        POINT after; // where the view ends in that frame
    };
    const Case cases[] = {
        {{0, 0}, 2, 0, {0, 0}},         // already there
        {{100, 0}, 2, 1, {4, 0}},       // within reach: one step of 2 x 2 (beyond 80)
        {{3, -1}, 8, 1, {3, -1}},       // within one step: the rest at once
        {{1000, 0}, 2, 62, {620, 0}},   // 10 a step while 400 or more away, then one more
        {{0, 500}, 2, 22, {0, 220}},    // y: 10 a step while 300 or more away
        {{-1000, 0}, 8, 17, {-680, 0}}, // jumping: 40 a step, to the left
    };
    for (const Case& c : cases) {
        CEdgeCamera camera;
        EXPECT_EQ(FollowView(camera, c.target, c.step), c.steps) << c.target.x << "," << c.target.y;
        EXPECT_EQ(camera.view.x, c.after.x);
        EXPECT_EQ(camera.view.y, c.after.y);
    }
}

TEST(CameraFollow, AViewHeldAtTheMapEdgeEndsTheFollow) {
    CEdgeCamera camera;
    camera.maxX = 50;
    EXPECT_NO_THROW(FollowView(camera, {5000, 0}, 2));
    EXPECT_EQ(camera.view.x, 50);
    EXPECT_LE(camera.sets, 10);
}

} // namespace
