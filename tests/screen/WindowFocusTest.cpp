// The screen's window losing the keyboard or being minimised: the backend
// tells the game as the window system would, and the in-game frame thins
// out (every 5th tick behind another program, every 7th minimised) while
// music and effects fall silent until the window comes back.
#include "ScreenFixture.h"
#include "battle/Battle.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <SDL.h>

#include <memory>

namespace {

using screentest::ScreenTest;

class WindowFocus : public ScreenTest {
protected:
    void SetUp() override {
        if (!StartWithGameHooks())
            return;
        // No server behind the world frame.
        RoleDataQuery()->SetLocalMode(true);
        QueryDefaultBattle()->SetActive(false);
        plat::sound::Reset();
        m_pDlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        m_pDlg->GetCharacterSettings().Values().nSoundVolume = 70;
        m_pDlg->GetCharacterSettings().Values().nMusicVolume = 60;
        // The new window is given the keyboard by the display first; that
        // news is in before the test's own events.
        ASSERT_TRUE(testsupport::WaitUntil([] {
            plat::window::PumpMessages();
            return SDL_GetKeyboardFocus() != nullptr;
        }));
        plat::window::PumpMessages();
    }
    void TearDown() override {
        m_pDlg.reset();
        // The battle this test made has no battle field; a later test's
        // battle must be made afresh with its own.
        if (CBattle* pBattle = PeekDefaultBattle())
            pBattle->Release();
        RoleDataQuery()->SetLocalMode(false);
        plat::sound::Reset();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
        ScreenTest::TearDown();
    }
    // The window system's event, as the screen hears it, and the pump that
    // hands it to the game.
    void WindowEvent(Uint8 nEvent, bool (COrlentDlg::*pfnSeen)() const, bool bSeen) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = nEvent;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            plat::window::PumpMessages();
            return (m_pDlg.get()->*pfnSeen)() == bSeen;
        }));
    }
    // State steps of 35 ticks.
    unsigned StepsOf35Ticks() {
        g_nTickCount = 0;
        const unsigned before = m_pDlg->GetStateStepCount();
        for (int i = 0; i < 35; ++i) {
            m_clock.Advance(20);
            m_pDlg->OnTimer(1);
        }
        return m_pDlg->GetStateStepCount() - before;
    }

    testsupport::ManualClock m_clock{100000};
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(WindowFocus, BehindAnotherProgramEveryFifthTickRunsAndTheSoundIsMuted) {
    EXPECT_EQ(StepsOf35Ticks(), 35u);
    EXPECT_EQ(plat::sound::GetEffectVolume(), 70);
    EXPECT_EQ(plat::sound::GetMusicVolume(), 60);

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, &COrlentDlg::IsFrameForeground, false);
    EXPECT_EQ(StepsOf35Ticks(), 7u);
    EXPECT_EQ(m_pDlg->GetForegroundWnd(), nullptr);
    EXPECT_EQ(plat::sound::GetEffectVolume(), 0);
    EXPECT_EQ(plat::sound::GetMusicVolume(), 0);

    // Back in front: every tick, and the sliders' volumes again (as they
    // stand now, not as they were).
    m_pDlg->GetCharacterSettings().Values().nSoundVolume = 20;
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, &COrlentDlg::IsFrameForeground, true);
    EXPECT_EQ(StepsOf35Ticks(), 35u);
    EXPECT_EQ(plat::sound::GetEffectVolume(), 20);
    EXPECT_EQ(plat::sound::GetMusicVolume(), 60);
}

TEST_F(WindowFocus, MinimisedEverySeventhTickRunsUntilTheWindowComesBack) {
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED, &COrlentDlg::IsFrameMinimised, true);
    EXPECT_EQ(StepsOf35Ticks(), 5u);
    WindowEvent(SDL_WINDOWEVENT_RESTORED, &COrlentDlg::IsFrameMinimised, false);
    EXPECT_EQ(StepsOf35Ticks(), 35u);
}

} // namespace
