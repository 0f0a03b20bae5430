// The built client as a person starts it: spawned without a display in a
// temporary folder, its trace read from stdout, ended by a signal.
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using testsupport::SpawnedProgram;

class Program : public ::testing::Test {
protected:
    testsupport::TempCwd m_cwd;
};

TEST_F(Program, AMissingOrUnknownFirstWordIsRefusedBeforeAnyWindow) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"start", "vornstart"}}) {
        SpawnedProgram client(BRISEL_PROGRAM, args);
        EXPECT_NE(client.Wait(), 0);
        // The text comes from the data shipped beside the program, whatever
        // the working folder.
        EXPECT_NE(client.Err().find(
                      "error box [Error] text 10047: Please start the game from its launcher.\n"),
                  std::string::npos)
            << client.Err();
        EXPECT_EQ(client.Out().find("show "), std::string::npos);
        EXPECT_EQ(client.Out().find("state "), std::string::npos);
    }
}

TEST_F(Program, TheLauncherTokenShowsTheLoginWindowAndASignalEndsTheRun) {
    for (int sig : {SIGINT, SIGTERM}) {
        SpawnedProgram client(BRISEL_PROGRAM, {"VornStart", "second", "third"});
        ASSERT_TRUE(client.WaitForOutput("show 129 CDlgLogin\n")) << client.Out();
        EXPECT_EQ(client.Stop(sig), 0) << sig << client.Err();
        const std::string out = client.Out();
        EXPECT_EQ(out.rfind("state 1000\n", 0), 0u) << out;
        EXPECT_EQ(out.find("state 1010"), std::string::npos);
    }
}

TEST_F(Program, TheTestWordEntersTheGameWithoutAServer) {
    SpawnedProgram client(BRISEL_PROGRAM, {"vorntry"});
    ASSERT_TRUE(client.WaitForOutput("state 1010\n")) << client.Out();
    EXPECT_EQ(client.Stop(SIGTERM), 0);
    EXPECT_EQ(client.Out().find("show 129"), std::string::npos);
}

} // namespace
