#pragma once
// The demo run tests' fixture: the demo server in the test's process, the
// built client spawned headless in a run folder of its own with the demo
// account on its command line; its trace and exit code are what a person
// sees.
#include "peer/DemoServer.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace demorun {

// Runs the client to its end (the demo server's close or refusal ends it);
// its stdout is kept in the run folder. The exit code, or -1.
inline int RunClient(const std::vector<std::string>& args) {
    return testsupport::RunProgram(BRISEL_PROGRAM, args);
}

// The lines in this order, others between them allowed.
inline ::testing::AssertionResult InOrder(const std::string& text,
                                          const std::vector<std::string>& lines) {
    const std::string missing = testsupport::FirstMissingInOrder(text, lines);
    if (missing.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << missing << "\" in its place in:\n" << text;
}

// A known reading of the server's clock: Saturday 3 January 2026, 12:34.
inline std::tm SaturdayNoon() {
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 3;
    when.tm_hour = 12;
    when.tm_min = 34;
    return when;
}

// The shipped player's steps (data/demo/input.txt) as the client's switch.
inline std::string ShippedInput() {
    return "--input=" + (testsupport::RepoDir() / "data" / "demo" / "input.txt").string();
}

// The demo server playing one login on a thread of its own; the log it writes
// is closed once the run has ended, so it can be read whole.
class ServerRun {
public:
    ServerRun(peer::DemoServer& server, std::FILE* log, int timeoutMs)
        : m_log(log, &std::fclose), m_run(std::async(std::launch::async, [&server, log, timeoutMs] {
              return server.Run(log, timeoutMs);
          })) {}
    // Waits for the run's end.
    peer::DemoResult get() {
        const peer::DemoResult result = m_run.get();
        m_log.reset();
        return result;
    }

private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_log;
    std::future<peer::DemoResult> m_run; // after m_log: the run ends before its log closes
};

class DemoRun : public ::testing::Test {
protected:
    DemoRun() {
        std::filesystem::copy(testsupport::RepoDir() / "data" / "demo" / "run", m_cwd.Path(),
                              std::filesystem::copy_options::recursive);
        std::string error;
        EXPECT_TRUE(peer::LoadDemoWorld(
            (testsupport::RepoDir() / "data" / "demo" / "world.ini").string(), m_world, error))
            << error;
    }
    // The server list of the run folder, naming the demo server's port.
    void WriteServerList(std::uint16_t port) {
        std::string list =
            testsupport::ReadFile(testsupport::RepoDir() / "data" / "demo" / "server.dat.in");
        list.replace(list.find("@PORT@"), 6, std::to_string(port));
        m_cwd.Write("server.dat", list);
    }
    // Names the server in the run folder's server list and starts its run,
    // its log in the run folder's demo-server.log.
    ServerRun StartServer(peer::DemoServer& server, int timeoutMs = peer::kDefaultTimeoutMs) {
        WriteServerList(server.AccountPort());
        std::FILE* log = std::fopen(ServerLogPath().string().c_str(), "w");
        EXPECT_NE(log, nullptr) << ServerLogPath();
        return ServerRun(server, log, timeoutMs);
    }
    std::filesystem::path ServerLogPath() const { return m_cwd.Path() / "demo-server.log"; }
    // What the demo server's run wrote to its log.
    std::string ServerLog() const { return testsupport::ReadFile(ServerLogPath()); }
    std::string Trace() { return testsupport::ReadFile(m_cwd.Path() / "stdout.txt"); }
    // The demo account's headless run to its end, with the `extra` switches;
    // a `script` that is not empty is the player's steps, given as the
    // run folder's input script. The exit code, or -1.
    int RunDemoAccount(const std::string& script = {}, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"vornstart", m_world.account, m_world.password, "Demo"};
        if (!script.empty()) {
            m_cwd.Write("script.txt", script);
            args.push_back("--input=script.txt");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        return RunClient(args);
    }
    // How the battle's server knows the client is back in the world
    // (EnableBattle): the trace, not a pause. Other commands (a window shown
    // by the tally) may run between.
    std::function<bool()> BackFromBattle() {
        return [this] {
            return testsupport::WaitUntil([this] {
                return testsupport::FirstMissingInOrder(Trace(),
                                                        {"battle ui 1101", "battle state 7"})
                    .empty();
            });
        };
    }
    // Every scripted press landed on what it was meant for.
    void ExpectNoPressAstray() {
        const std::string trace = Trace();
        EXPECT_EQ(trace.find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                    << trace;
    }
    // Every text a run shows is shipped: the data set notes each id the
    // texts file lacks in the debug log, or on stderr with the whole trace.
    // So is every role data line a step of the visit cannot act without.
    void TearDown() override {
        std::string notes;
        if (std::filesystem::exists(m_cwd.Path() / "stderr.txt"))
            notes = testsupport::ReadFile(m_cwd.Path() / "stderr.txt");
        if (std::filesystem::is_directory(m_cwd.Path() / "debug"))
            for (const auto& entry : std::filesystem::directory_iterator(m_cwd.Path() / "debug"))
                notes += testsupport::ReadFile(entry.path());
        const std::size_t gap = notes.find("dataset: no text");
        EXPECT_EQ(gap, std::string::npos) << notes.substr(gap == std::string::npos ? 0 : gap, 300);
        const std::size_t miss = notes.find("role data: no ");
        EXPECT_EQ(miss, std::string::npos)
            << notes.substr(miss == std::string::npos ? 0 : miss, 2000);
    }

    testsupport::TempCwd m_cwd;
    peer::DemoWorld m_world;
};

} // namespace demorun
