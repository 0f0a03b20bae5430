// The built client as a person starts it: spawned without a display in a
// temporary folder, its trace read from stdout, ended by a signal.
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

class CSpawnedClient : public testsupport::SpawnedProgram {
public:
    explicit CSpawnedClient(const std::vector<std::string>& args)
        : SpawnedProgram(BRISEL_PROGRAM, args) {}
};

class Program : public ::testing::Test {
protected:
    testsupport::TempCwd m_cwd;
};

TEST_F(Program, AMissingOrUnknownFirstWordIsRefusedBeforeAnyWindow) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"start", "vornstart"}}) {
        CSpawnedClient client(args);
        EXPECT_NE(client.Wait(), 0);
        // The text comes from the data shipped beside the program, whatever
        // the working folder.
        EXPECT_NE(CSpawnedClient::Stderr().find(
                      "error box [Error] text 10047: Please start the game from its launcher.\n"),
                  std::string::npos)
            << CSpawnedClient::Stderr();
        EXPECT_EQ(CSpawnedClient::Stdout().find("show "), std::string::npos);
        EXPECT_EQ(CSpawnedClient::Stdout().find("state "), std::string::npos);
    }
}

TEST_F(Program, TheLauncherTokenShowsTheLoginWindowAndASignalEndsTheRun) {
    for (int sig : {SIGINT, SIGTERM}) {
        CSpawnedClient client({"VornStart", "second", "third"});
        ASSERT_TRUE(client.WaitForOutput("show 129 CDlgLogin\n")) << CSpawnedClient::Stdout();
        EXPECT_EQ(client.Stop(sig), 0) << sig << CSpawnedClient::Stderr();
        const std::string out = CSpawnedClient::Stdout();
        EXPECT_EQ(out.rfind("state 1000\n", 0), 0u) << out;
        EXPECT_EQ(out.find("state 1010"), std::string::npos);
    }
}

TEST_F(Program, TheTestWordEntersTheGameWithoutAServer) {
    CSpawnedClient client({"vorntry"});
    ASSERT_TRUE(client.WaitForOutput("state 1010\n")) << CSpawnedClient::Stdout();
    EXPECT_EQ(client.Stop(SIGTERM), 0);
    EXPECT_EQ(CSpawnedClient::Stdout().find("show 129"), std::string::npos);
}

} // namespace
