// The built program's command-line login against the scripted server: it
// connects to the server the list names, and the password shows nowhere:
// not in the process's command line, its output or its debug log.
#include "peer/GamePeer.h"
#include "support/TestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

class CClientProcess {
public:
    explicit CClientProcess(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(BRISEL_PROGRAM));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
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
    ~CClientProcess() {
        if (m_pid > 0 && !m_bReaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t Pid() const { return m_pid; }
    bool WaitForOutput(const std::string& text) {
        return testsupport::WaitUntil([&] { return Stdout().find(text) != std::string::npos; });
    }
    int Stop() {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_bReaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Stdout() { return Read("stdout.txt"); }
    static std::string Stderr() { return Read("stderr.txt"); }
    static std::string Read(const std::string& name) {
        return testsupport::ReadFile(std::filesystem::current_path() / name);
    }

private:
    pid_t m_pid = -1;
    bool m_bReaped = false;
};

TEST(ProgramLogin, TheCommandLineLoginConnectsAndKeepsThePasswordOutOfSight) {
    testsupport::TempCwd cwd;
    peer::GamePeer server;
    cwd.Write("server.dat", "[Header]\nGroupAmount=1\nGroup1=Local\n[Group1]\nServerAmount=1\n"
                            "Server1=Demo\nServerName1=Demo\nIp1=127.0.0.1\nPort1=" +
                                std::to_string(server.Port()) + "\n");
    cwd.Write("ini/GameSetup.Ini", "[LoginServer]\nLoginDelay=0\n");
    const std::string password = "S3cretPw";
    CClientProcess client({"vornstart", "Acc", password, "Demo"});
    ASSERT_TRUE(server.Accept()) << CClientProcess::Stdout() << CClientProcess::Stderr();
    ASSERT_TRUE(client.WaitForOutput("show 492 CDlgLoading\n")) << CClientProcess::Stdout();

    const std::string cmdline =
        testsupport::ReadFile("/proc/" + std::to_string(client.Pid()) + "/cmdline");
    EXPECT_NE(cmdline.find("Acc"), std::string::npos);
    EXPECT_EQ(cmdline.find(password), std::string::npos);
    EXPECT_EQ(client.Stop(), 0);

    const std::string out = CClientProcess::Stdout();
    EXPECT_NE(out.find("state 1003\n"), std::string::npos) << out;
    EXPECT_EQ(out.find(password), std::string::npos);
    EXPECT_EQ(CClientProcess::Stderr().find(password), std::string::npos);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(cwd.Path()))
        if (entry.is_regular_file())
            EXPECT_EQ(testsupport::ReadFile(entry.path()).find(password), std::string::npos)
                << entry.path();
}

} // namespace
