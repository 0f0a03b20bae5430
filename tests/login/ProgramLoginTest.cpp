// The built program's command-line login against the scripted server: it
// connects to the server the list names, and the password shows nowhere:
// not in the process's command line, its output or its debug log.
#include "peer/GamePeer.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(ProgramLogin, TheCommandLineLoginConnectsAndKeepsThePasswordOutOfSight) {
    testsupport::TempCwd cwd;
    peer::GamePeer server;
    cwd.Write("server.dat", "[Header]\nGroupAmount=1\nGroup1=Local\n[Group1]\nServerAmount=1\n"
                            "Server1=Demo\nServerName1=Demo\nIp1=127.0.0.1\nPort1=" +
                                std::to_string(server.Port()) + "\n");
    cwd.Write("ini/GameSetup.Ini", "[LoginServer]\nLoginDelay=0\n");
    const std::string password = "S3cretPw";
    testsupport::SpawnedProgram client(BRISEL_PROGRAM, {"vornstart", "Acc", password, "Demo"});
    ASSERT_TRUE(server.Accept()) << client.Out() << client.Err();
    ASSERT_TRUE(client.WaitForOutput("show 492 CDlgLoading\n")) << client.Out();

    const std::string cmdline =
        testsupport::ReadFile("/proc/" + std::to_string(client.Pid()) + "/cmdline");
    EXPECT_NE(cmdline.find("Acc"), std::string::npos);
    EXPECT_EQ(cmdline.find(password), std::string::npos);
    EXPECT_EQ(client.Stop(), 0);

    const std::string out = client.Out();
    EXPECT_NE(out.find("state 1003\n"), std::string::npos) << out;
    EXPECT_EQ(out.find(password), std::string::npos);
    EXPECT_EQ(client.Err().find(password), std::string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cwd.Path()))
        if (entry.is_regular_file()) {
            EXPECT_EQ(testsupport::ReadFile(entry.path()).find(password), std::string::npos)
                << entry.path();
        }
}

} // namespace
