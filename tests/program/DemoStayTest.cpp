// The demo server as the run command starts it for a person at the window
// (--stay), spawned as its own program on the real socket, with the built
// client logging in from its command line: a client killed in the game is
// gone, and a client started again logs in on the same port; the server
// stays up as long as a client runs, and after it.
#include "peer/DemoServer.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <signal.h>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::RepoDir;
using testsupport::SpawnedProgram;

TEST(DemoStay, AClientKilledInTheGameIsGoneAndTheNextLogsInOnTheSamePort) {
    testsupport::TempCwd cwd;
    fs::copy(RepoDir() / "data" / "demo" / "run", cwd.Path(), fs::copy_options::recursive);
    peer::DemoWorld world;
    std::string why;
    ASSERT_TRUE(
        peer::LoadDemoWorld((RepoDir() / "data" / "demo" / "world.ini").string(), world, why))
        << why;
    testsupport::SpawnOptions serverOut;
    serverOut.stdoutFile = "server-out.txt";
    serverOut.stderrFile = "server-err.txt";
    SpawnedProgram server(BRISEL_DEMO_SERVER,
                          {"--world", (RepoDir() / "data" / "demo" / "world.ini").string(),
                           "--port-file", (cwd.Path() / "port").string(), "--stay"},
                          serverOut);
    ASSERT_TRUE(server.WaitForOutput("account server on 127.0.0.1 port")) << server.Err();
    std::string list = testsupport::ReadFile(RepoDir() / "data" / "demo" / "server.dat.in");
    std::string port = testsupport::ReadFile(cwd.Path() / "port");
    port.erase(port.find_last_not_of("\r\n") + 1);
    list.replace(list.find("@PORT@"), 6, port);
    cwd.Write("server.dat", list);
    const std::vector<std::string> login = {"--headless", "vornstart", world.account,
                                            world.password, "Demo"};

    // The first client enters the game; the person's window is killed.
    {
        testsupport::SpawnOptions out;
        out.stdoutFile = "client1.txt";
        out.stderrFile = "client1-err.txt";
        SpawnedProgram client(BRISEL_PROGRAM, login, out);
        ASSERT_TRUE(client.WaitForOutput("state 1010")) << client.Out() << client.Err();
        ASSERT_TRUE(server.WaitForOutput("the link stays open until the client leaves"))
            << server.Out();
        EXPECT_EQ(client.Stop(SIGKILL), -1);
    }
    ASSERT_TRUE(server.WaitForOutput("game server: the client left")) << server.Out();

    // Started again, the client logs in on the same port and stays in.
    testsupport::SpawnOptions out;
    out.stdoutFile = "client2.txt";
    out.stderrFile = "client2-err.txt";
    SpawnedProgram again(BRISEL_PROGRAM, login, out);
    ASSERT_TRUE(again.WaitForOutput("state 1010")) << again.Out() << again.Err() << server.Out();
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return testsupport::CountOf(server.Out(), "the link stays open until the client leaves") ==
               2;
    })) << server.Out();
    EXPECT_EQ(testsupport::CountOf(server.Out(),
                                   "account server: login of " + world.account + " accepted"),
              2u);
    EXPECT_EQ(again.Stop(), 0) << again.Err();
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return testsupport::CountOf(server.Out(), "game server: the client left") == 2;
    })) << server.Out();
    // The server is still there for the next login.
    EXPECT_EQ(::kill(server.Pid(), 0), 0) << server.Out();
    EXPECT_EQ(server.Err().find("ERROR:"), std::string::npos) << server.Err();
    EXPECT_EQ(server.Err().find("runtime error"), std::string::npos) << server.Err();
}

} // namespace
