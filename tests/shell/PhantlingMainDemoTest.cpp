// The line-up window in the demo's headless run: the built client, the demo
// server in this process, and a player's clicks from an input script. The
// player opens the Phantling host from the toolbar and moves the second
// Phantling (Moss, a follower) to the leader's place.
#include "peer/DemoServer.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::RepoDir;

::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& lines) {
    const std::string missing = testsupport::FirstMissingInOrder(text, lines);
    if (missing.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << missing << "\" in its place in:\n" << text;
}

class PhantlingMainDemo : public ::testing::Test {
protected:
    PhantlingMainDemo() {
        fs::copy(RepoDir() / "data" / "demo" / "run", m_cwd.Path(), fs::copy_options::recursive);
        std::string error;
        EXPECT_TRUE(peer::LoadDemoWorld((RepoDir() / "data" / "demo" / "world.ini").string(),
                                        m_world, error))
            << error;
    }
    void WriteServerList(std::uint16_t port) {
        std::string list = testsupport::ReadFile(RepoDir() / "data" / "demo" / "server.dat.in");
        list.replace(list.find("@PORT@"), 6, std::to_string(port));
        m_cwd.Write("server.dat", list);
    }
    std::string Trace() { return testsupport::ReadFile(m_cwd.Path() / "stdout.txt"); }

    testsupport::TempCwd m_cwd;
    peer::DemoWorld m_world;
};

TEST_F(PhantlingMainDemo, MovingTheFollowerToTheLeaderPlaceAsksTheServerAndTakesItsAnswer) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitPhantlingPlace();
    WriteServerList(server.AccountPort());
    auto run = std::async(std::launch::async, [&] { return server.Run(nullptr, 30000); });
    // Once the team (which comes after both Phantlings) is in, the toolbar's
    // Phantling button opens the host; Moss, the first of the followers,
    // stands in the grid's first cell and is pressed onto the leader.
    m_cwd.Write("lineup.txt",
                "wait received 1026\nclick 130 1012\nclick 379 2873\nclick 379 2665\n");
    EXPECT_EQ(
        testsupport::RunProgram(BRISEL_PROGRAM, {"vornstart", m_world.account, m_world.password,
                                                 "Demo", "--input=lineup.txt", "--trace=all"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The exchange (action 2) goes out once, the server's answer (action 4)
    // comes back, and the line-up window takes it.
    EXPECT_TRUE(InOrder(Trace(), {"input: click 1012 on 130", "input: click 2873 on 379",
                                  "input: click 2665 on 379", "sent 1162 16", "received 1162 16",
                                  "command 1253 UICMD_PHANTLING_MAIN_QUERY"}));
}

} // namespace
