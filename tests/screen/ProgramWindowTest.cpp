// The built client with and without a window: the display switches, the
// login window in a window on a virtual display, and a lost display ending
// the run as the program's own quit.
#include "ScreenFixture.h"
#include "peer/DemoServer.h"
#include "shell/App.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

using screentest::XvfbDisplay;

TEST(DisplaySwitch, TheSwitchesLeaveTheCommandLineAndTheLastOneWins) {
    struct Case {
        std::vector<std::string> args;
        DisplayMode mode;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {{"vornstart"}, DisplayMode::Auto, {"vornstart"}},
        {{"vornstart", "--window"}, DisplayMode::Window, {"vornstart"}},
        {{"--headless", "vorntry", "x"}, DisplayMode::Headless, {"vorntry", "x"}},
        {{"--window", "vornstart", "--headless"}, DisplayMode::Headless, {"vornstart"}},
        {{"vornstart", "--Window"}, DisplayMode::Auto, {"vornstart", "--Window"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        EXPECT_EQ(TakeDisplaySwitch(args), c.mode) << c.args.size();
        EXPECT_EQ(args, c.rest);
    }
    // The launch word is still the first word once the switch is gone.
    std::vector<std::string> args{"--window", "vornstart"};
    TakeDisplaySwitch(args);
    EXPECT_EQ(ParseLaunchWord(args), LaunchMode::Launcher);
}

// The client is spawned in the test's folder, its output in files there.
using testsupport::SpawnedProgram;
testsupport::SpawnOptions OnTheDisplay() {
    testsupport::SpawnOptions options;
    options.withDisplay = true;
    return options;
}

class ProgramWindow : public ::testing::Test {
protected:
    void SetUp() override { screentest::StartDisplayOrSkip(m_display); }
    testsupport::TempCwd m_cwd;
    XvfbDisplay m_display;
};

TEST_F(ProgramWindow, TheLoginWindowOpensInAWindowAndALostDisplayEndsTheRun) {
    SpawnedProgram client(BRISEL_PROGRAM, {"vornstart", "--window"}, OnTheDisplay());
    ASSERT_TRUE(client.WaitForOutput("show 129 CDlgLogin\n")) << client.Out() << client.Err();
    m_display.Stop();
    EXPECT_EQ(client.Wait(), 0) << client.Err();
    EXPECT_NE(client.Err().find("screen: the display was lost; the program ends\n"),
              std::string::npos)
        << client.Err();
    EXPECT_EQ(client.Err().find("running headless"), std::string::npos);
    // The run ended through the quit steps: the settings were saved.
    EXPECT_EQ(testsupport::FirstMissingInOrder(client.Out(), {"quit settings", "quit end loop"}),
              "")
        << client.Out();
}

TEST_F(ProgramWindow, TheDesktopsOwnSizeDecidesWhetherTheWideScreenFits) {
    // The virtual display is 1280 x 800: the wide mode's 1804 does not fit.
    m_cwd.Write("ini/GameSetup.ini", "[ScreenMode]\nScreenModeRecord=4\n");
    SpawnedProgram client(BRISEL_PROGRAM, {"vornstart", "--window"}, OnTheDisplay());
    ASSERT_TRUE(client.WaitForOutput("show 129 CDlgLogin\n")) << client.Out() << client.Err();
    EXPECT_EQ(client.Stop(), 0);
    EXPECT_NE(client.Err().find("error box [Error] text 10113: "), std::string::npos)
        << client.Err();
}

TEST_F(ProgramWindow, WithADisplayTheWindowOpensUnlessTheRunIsHeadless) {
    {
        SpawnedProgram client(BRISEL_PROGRAM, {"vornstart"}, OnTheDisplay());
        ASSERT_TRUE(client.WaitForOutput("show 129 CDlgLogin\n")) << client.Err();
        EXPECT_EQ(client.Stop(), 0) << client.Err();
    }
    {
        SpawnedProgram client(BRISEL_PROGRAM, {"--headless", "vornstart"}, OnTheDisplay());
        ASSERT_TRUE(client.WaitForOutput("show 129 CDlgLogin\n")) << client.Err();
        // A headless run never connects: the display's end is nothing to it.
        m_display.Stop();
        EXPECT_EQ(client.Stop(), 0) << client.Err();
        EXPECT_EQ(client.Err().find("screen:"), std::string::npos) << client.Err();
    }
}

// The demo run in a window: the login, the map and the battle pass as in
// the headless run (the same steps in the trace), and the window was there.
TEST_F(ProgramWindow, TheDemoBattleInAWindowGoesAsHeadless) {
    namespace fs = std::filesystem;
    const fs::path repo = testsupport::DataDir().parent_path().parent_path();
    fs::copy(repo / "data" / "demo" / "run", m_cwd.Path(), fs::copy_options::recursive);
    peer::DemoWorld world;
    std::string error;
    ASSERT_TRUE(peer::LoadDemoWorld((repo / "data" / "demo" / "world.ini").string(), world, error))
        << error;
    // Nobody commands the battle: its second round is played after a second.
    world.commandSeconds = 1;
    peer::DemoServer server(world);
    ASSERT_TRUE(server.IsListening());
    server.EnableBattle([&] {
        return testsupport::WaitUntil([&] {
            // Other commands (a window shown by the tally) may run between.
            return testsupport::FirstMissingInOrder(m_cwd.Read("stdout.txt"),
                                                    {"battle ui 1101", "battle state 7"})
                .empty();
        });
    });
    std::string list = testsupport::ReadFile(repo / "data" / "demo" / "server.dat.in");
    list.replace(list.find("@PORT@"), 6, std::to_string(server.AccountPort()));
    m_cwd.Write("server.dat", list);
    auto run = std::async(std::launch::async, [&] { return server.Run(nullptr); });
    SpawnedProgram client(BRISEL_PROGRAM,
                          {"--window", "vornstart", world.account, world.password, "Demo"},
                          OnTheDisplay());
    // The server's close leaves the login screen up with its text: a person
    // could log in again. The window's close ends the run.
    EXPECT_TRUE(client.WaitForOutput("login text: The connection to the server was lost.\n"))
        << client.Out() << client.Err();
    EXPECT_EQ(client.Stop(), 0) << client.Err();
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_EQ(testsupport::FirstMissingInOrder(
                  client.Out(),
                  {"state 1003", "account answer: ANSWER_OK", "state 1010", "roles in view 5",
                   "battle ui 1103", "battle state 1", "battle ui 1102", "battle state 4",
                   "battle state 5", "battle ui 1098", "battle state 3", "battle ui 1099",
                   "battle state 6", "battle ui 1101", "battle state 7", "state 1100"}),
              "")
        << client.Out();
    EXPECT_EQ(client.Err().find("running headless"), std::string::npos) << client.Err();
}

TEST(ProgramWithoutDisplay, TheWindowSwitchWithoutADisplaySaysWhyAndEndsWithOne) {
    testsupport::TempCwd cwd;
    // No login screen first: nobody could reach it.
    SpawnedProgram client(BRISEL_PROGRAM, {"--window", "vornstart"});
    EXPECT_EQ(client.Wait(), 1) << client.Err();
    EXPECT_NE(client.Err().find("brisel: --window needs a display ("), std::string::npos)
        << client.Err();
    EXPECT_EQ(client.Out().find("show 129 CDlgLogin"), std::string::npos) << client.Out();
}

} // namespace
