#include "support/SpawnedProgram.h"

#include "support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

SpawnedProgram::SpawnedProgram(const char* program, const std::vector<std::string>& args,
                               bool withDisplay) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    unlink("stdout.txt");
    unlink("stderr.txt");
    m_pid = fork();
    if (m_pid == 0) {
        const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        if (!withDisplay)
            unsetenv("DISPLAY");
        execv(program, argv.data());
        _exit(127);
    }
}

SpawnedProgram::~SpawnedProgram() {
    if (m_pid > 0 && !m_bReaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool SpawnedProgram::WaitForOutput(const std::string& text) const {
    return WaitUntil([&] { return Stdout().find(text) != std::string::npos; });
}

int SpawnedProgram::Wait() {
    if (m_pid <= 0 || m_bReaped)
        return -1;
    int status = 0;
    // A child that hangs fails its test after the guard instead of holding
    // the test program forever. A whole run may take a while under the
    // sanitizers on a busy machine: the guard is several times the usual.
    const auto deadline = std::chrono::steady_clock::now() + 3 * kWaitGuard;
    bool ended = false;
    while (!(ended = waitpid(m_pid, &status, WNOHANG) == m_pid) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!ended) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        m_bReaped = true;
        return -1;
    }
    m_bReaped = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int SpawnedProgram::Stop(int sig) {
    if (m_pid > 0 && !m_bReaped)
        kill(m_pid, sig);
    return Wait();
}

std::string SpawnedProgram::Stdout() {
    return ReadFile(std::filesystem::current_path() / "stdout.txt");
}

std::string SpawnedProgram::Stderr() {
    return ReadFile(std::filesystem::current_path() / "stderr.txt");
}

int RunProgram(const char* program, const std::vector<std::string>& args) {
    SpawnedProgram child(program, args);
    return child.Wait();
}

} // namespace testsupport
