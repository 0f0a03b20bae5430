// The built client as a person starts it: spawned without a display in a
// temporary folder, its trace read from stdout, ended by a signal.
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

class CSpawnedClient {
public:
    explicit CSpawnedClient(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(BRISEL_PROGRAM));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // A previous run's output must not be taken for this one's.
        unlink("stdout.txt");
        unlink("stderr.txt");
        m_pid = fork();
        if (m_pid == 0) {
            const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            unsetenv("DISPLAY");
            execv(BRISEL_PROGRAM, argv.data());
            _exit(127);
        }
    }
    ~CSpawnedClient() {
        if (m_pid > 0 && !m_bReaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Waits (a generous guard, not a measure) until stdout holds the text.
    bool WaitForOutput(const std::string& text) {
        for (int i = 0; i < 600; ++i) {
            if (Stdout().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    int Stop(int sig) {
        kill(m_pid, sig);
        return Wait();
    }
    // The exit code, or -1 when the program did not exit normally.
    int Wait() {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_bReaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Stdout() { return Read("stdout.txt"); }
    static std::string Stderr() { return Read("stderr.txt"); }

private:
    static std::string Read(const char* name) {
        return testsupport::ReadFile(std::filesystem::current_path() / name);
    }
    pid_t m_pid = -1;
    bool m_bReaped = false;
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
        EXPECT_NE(CSpawnedClient::Stderr().find("error box [Error] text 10047"), std::string::npos);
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
