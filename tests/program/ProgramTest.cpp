// The built client as a person starts it: spawned without a display in a
// temporary folder, its trace read from stdout, ended by a signal.
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testsupport::SpawnedProgram;

class Program : public ::testing::Test {
protected:
    testsupport::TempCwd m_cwd;
};

// The run's debug log (one file a day).
std::string ReadDebugLog() {
    std::string all;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("debug", ec))
        all += testsupport::ReadFile(entry.path());
    return all;
}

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

// What a person who starts the program by hand sees: the exit code and the
// first lines on stderr.
TEST_F(Program, CommandLinesThatCannotStartSayWhyAndEndWithOne) {
    const std::string refused = "error box [Error] text 10047: Please start the game from its "
                                "launcher.\nusage: brisel vornstart [account password server] | "
                                "brisel vorntry  [--window | --headless] [--trace=all]\n";
    const std::string list = "[Header]\nGroupAmount=1\nGroup1=Local\n[Group1]\nServerAmount=1\n"
                             "Server1=Demo\nServerName1=Demo\nIp1=127.0.0.1\nPort1=1\n";
    const std::string cannot = "brisel: the login of the command line cannot start: ";
    struct Case {
        std::vector<std::string> args;
        const char* serverList; // the working folder's server.dat, or none
        int code;
        std::string stderrStart;
    };
    const Case cases[] = {
        {{"--help"}, nullptr, 1, refused},
        {{}, nullptr, 1, refused},
        {{"vornstrat", "--headless"}, nullptr, 1, refused},
        {{"--window", "vorntryy"}, nullptr, 1, refused},
        {{"vornstart", "acc", "pw", "Nowhere"},
         list.c_str(),
         1,
         cannot + "the server Nowhere is not in the server list ./server.dat\n"},
        {{"vornstart", "acc", "pw", "Demo"},
         nullptr,
         1,
         cannot + "there is no server list ./server.dat\n"},
        {{"vornstart", "acc", "pw", "Demo"},
         "[Header]\nGroupAmount=0\n",
         1,
         cannot + "the server list ./server.dat holds no server group\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? std::string("(no word)") : c.args[0]);
        std::remove("server.dat");
        if (c.serverList != nullptr)
            m_cwd.Write("server.dat", c.serverList);
        SpawnedProgram client(BRISEL_PROGRAM, c.args);
        EXPECT_EQ(client.Wait(), c.code) << client.How();
        const std::string err = client.Err();
        EXPECT_EQ(err.substr(0, c.stderrStart.size()), c.stderrStart) << err;
        EXPECT_EQ(client.Out().find("state 1003"), std::string::npos);
    }
}

// The program beside a data folder of its own: the shipped data, but the
// texts file as given (none when empty).
std::filesystem::path ProgramWithTexts(const std::string& texts) {
    namespace fs = std::filesystem;
    fs::remove_all("beside");
    fs::create_directories("beside/data");
    std::error_code ec;
    fs::create_hard_link(BRISEL_PROGRAM, "beside/brisel", ec);
    if (ec)
        fs::copy_file(BRISEL_PROGRAM, "beside/brisel");
    for (const auto& entry : fs::directory_iterator(testsupport::RepoDir() / "data"))
        if (entry.path().filename() != "texts.txt")
            fs::create_symlink(entry.path(), fs::path("beside/data") / entry.path().filename());
    if (!texts.empty())
        std::ofstream("beside/data/texts.txt", std::ios::binary) << texts;
    return fs::absolute("beside/brisel");
}

// One bad line of the shipped texts costs that text alone: the person reads
// it once on stderr, the debug log names the line, and the text shown in its
// place is a gap the demo runs' check finds. A missing file is told the same.
TEST_F(Program, ABadOrMissingTextsFileIsToldOnceAndItsGapsLogged) {
    const std::string shipped =
        testsupport::ReadFile(testsupport::RepoDir() / "data" / "texts.txt");
    const std::size_t at = shipped.find("\n10047=");
    ASSERT_NE(at, std::string::npos);
    const std::size_t lineNo =
        static_cast<std::size_t>(std::count(shipped.begin(), shipped.begin() + at + 1, '\n')) + 1;
    std::string broken = shipped;
    broken[at + 6] = ' '; // "10047 Please start ..." has no '='
    const std::string line = "line " + std::to_string(lineNo) + ": not <id>=<text>";
    const struct {
        std::string texts;
        std::string told;
    } cases[] = {
        {broken, "texts.txt 1 line(s) refused, the first " + line},
        {"", "texts.txt cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        std::filesystem::remove_all("debug");
        SpawnedProgram client(ProgramWithTexts(c.texts).string(), {});
        EXPECT_EQ(client.Wait(), 1) << client.How() << "\n" << client.Err();
        const std::string err = client.Err();
        EXPECT_EQ(testsupport::CountOf(err, "dataset: the text file "), 1u) << err;
        EXPECT_NE(err.find(c.told), std::string::npos) << err;
        EXPECT_NE(err.find("error box [Error] text 10047: text 10047\n"), std::string::npos) << err;
        const std::string log = ReadDebugLog();
        EXPECT_NE(log.find("dataset: no text 10047"), std::string::npos) << log;
        if (!c.texts.empty()) {
            EXPECT_NE(log.find(line), std::string::npos) << log;
        }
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
    // No server list is asked for, and the start map comes with the program.
    EXPECT_EQ(client.Err(), "");
    const std::string log = ReadDebugLog();
    EXPECT_EQ(log.find("Serverdata"), std::string::npos) << log;
    EXPECT_EQ(log.find("ASSERT"), std::string::npos) << log;
}

TEST_F(Program, AFaultInTheGameLeavesItsCrashLineInTheDebugLog) {
    // The signal lands wherever the program happens to be; one that lands
    // inside the allocator may stall the handler until its alarm ends the
    // process without the line, so a few runs are allowed.
    std::string log;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SpawnedProgram client(BRISEL_PROGRAM, {"vorntry"});
        ASSERT_TRUE(client.WaitForOutput("state 1010\n")) << client.Out();
        // Ended by the fault's signal, not by an exit code.
        EXPECT_EQ(client.Stop(SIGSEGV), -1);
        log = ReadDebugLog();
        if (log.find("{FatalSignal SIGSEGV} crash! ***") != std::string::npos)
            break;
    }
    EXPECT_NE(log.find("{FatalSignal SIGSEGV} crash! ***"), std::string::npos) << log;
}

TEST_F(Program, TheTraceKeepsItsDetailForTheDebugLogUnlessAskedFor) {
    for (const bool bAll : {false, true}) {
        SCOPED_TRACE(bAll);
        std::filesystem::remove_all("debug");
        std::vector<std::string> args{"vorntry"};
        if (bAll)
            args.push_back("--trace=all");
        SpawnedProgram client(BRISEL_PROGRAM, args);
        ASSERT_TRUE(client.WaitForOutput("state 1010\n"));
        // The interface's first command is the sign that commands ran.
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            return (bAll ? client.Out() : ReadDebugLog()).find("command 6 ") != std::string::npos;
        }));
        EXPECT_EQ(client.Stop(SIGTERM), 0);
        const std::string out = client.Out();
        const std::string err = client.Err();
        EXPECT_EQ(out.find("command ") != std::string::npos, bAll) << out;
        EXPECT_EQ(err.find("GUI: no layout entry") != std::string::npos, bAll) << err;
        const std::string log = ReadDebugLog();
        EXPECT_EQ(log.find("GUI: no layout entry") != std::string::npos, !bAll);
    }
}

} // namespace
