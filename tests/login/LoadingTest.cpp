// The loading screen's meeting with its movie at 50, and its end at the
// first 200 ms tick after the hero entered the map.
#include "movie/ShockwaveFlash.h"
#include "support/TestSupport.h"
#include "ui/login/DlgLoading.h"
#include "window/Window.h"

#include <gtest/gtest.h>

namespace {

bool g_bMapEntered = false;

class LoadingScreen : public ::testing::Test {
protected:
    LoadingScreen() {
        g_bMapEntered = false;
        plat::movie::SetHeadlessScripts(false);
        m_dlg.Create();
        m_dlg.SetMapEnteredSource([] { return g_bMapEntered; });
        m_dlg.ShowDialog(5);
    }
    ~LoadingScreen() override { plat::movie::SetHeadlessScripts(false); }
    void Movie(const char* cmd, const char* args) {
        m_dlg.GetMovie()->RaiseCommand(cmd, args);
        plat::window::PumpMessages();
    }
    int Plays() { return m_dlg.GetMovie()->GetPlayCount(); }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{200000};
    CDlgLoading m_dlg;
};

TEST_F(LoadingScreen, TheMovieReachingFiftyFirstPlaysOnAtTheSecondResume) {
    ASSERT_NE(m_dlg.GetMovie(), nullptr);
    EXPECT_EQ(Plays(), 0); // showing loads the movie but does not play it
    m_dlg.Resume();
    EXPECT_EQ(Plays(), 1);
    Movie("CMD_PROGRESS", "50");
    EXPECT_EQ(Plays(), 1);
    m_dlg.Resume();
    EXPECT_EQ(Plays(), 2);
}

TEST_F(LoadingScreen, TheGameReadyFirstLetsTheMoviesFiftyPlayOn) {
    m_dlg.Resume();
    m_dlg.Resume();
    EXPECT_EQ(Plays(), 1);
    Movie("CMD_PROGRESS", "50");
    EXPECT_EQ(Plays(), 2);
}

TEST_F(LoadingScreen, AHundredBeforeTheMapEntryHidesAtTheFirstTickAfterIt) {
    m_dlg.Resume();
    Movie("CMD_PROGRESS", "100");
    EXPECT_TRUE(m_dlg.IsWaitingForMap());
    for (int i = 0; i < 3; ++i) {
        m_clock.Advance(200);
        plat::window::PumpMessages();
        EXPECT_TRUE(m_dlg.IsWindowVisible());
    }
    g_bMapEntered = true;
    m_clock.Advance(199);
    plat::window::PumpMessages();
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    m_clock.Advance(1);
    plat::window::PumpMessages();
    EXPECT_FALSE(m_dlg.IsWindowVisible());
    EXPECT_FALSE(m_dlg.IsWaitingForMap());
    // Showing again starts over with a new movie.
    m_dlg.ShowDialog(5);
    EXPECT_EQ(Plays(), 0);
    EXPECT_FALSE(m_dlg.IsStarted());
}

TEST_F(LoadingScreen, TheHeadlessScriptAnswersEachPlay) {
    plat::movie::SetHeadlessScripts(true);
    m_dlg.ShowDialog(0);
    m_dlg.ShowDialog(5);
    m_dlg.Resume(); // plays: the movie answers 50
    plat::window::PumpMessages();
    m_dlg.Resume(); // the second party: plays on, the movie answers 100
    plat::window::PumpMessages();
    EXPECT_EQ(Plays(), 2);
    EXPECT_TRUE(m_dlg.IsWaitingForMap());
}

} // namespace
