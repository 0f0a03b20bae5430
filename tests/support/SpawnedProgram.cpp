#include "support/SpawnedProgram.h"

#include "support/TestSupport.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {

// The test's environment with the options' changes. Built before the child
// starts: a test program has threads, so the child may run nothing but exec.
std::vector<std::string> ChildEnvironment(const SpawnOptions& options) {
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = nameOf(entry);
        if (name == "DISPLAY" && !options.withDisplay)
            continue;
        // A test run as one share of its program's tests must not make the
        // child (often the same program, told which test to run) run a share.
        if (name == "GTEST_TOTAL_SHARDS" || name == "GTEST_SHARD_INDEX" ||
            name == "GTEST_SHARD_STATUS_FILE")
            continue;
        bool bReplaced = false;
        for (const std::string& set : options.env)
            bReplaced = bReplaced || nameOf(set) == name;
        if (!bReplaced)
            env.push_back(entry);
    }
    env.insert(env.end(), options.env.begin(), options.env.end());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

SpawnedProgram::SpawnedProgram(const std::string& program, const std::vector<std::string>& args,
                               const SpawnOptions& options)
    : m_stdout(std::filesystem::absolute(options.stdoutFile).string()),
      m_stderr(std::filesystem::absolute(options.stderrFile).string()) {
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<std::string> envStrings = ChildEnvironment(options);
    std::vector<char*> envp = Pointers(envStrings);
    unlink(m_stdout.c_str());
    unlink(m_stderr.c_str());

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, m_stdout.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, m_stderr.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // A bare name is looked up on PATH, as a shell would.
    const auto spawn = program.find('/') == std::string::npos ? posix_spawnp : posix_spawn;
    const int error = spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        m_pid = -1;
        m_how = "not started";
        std::ofstream(m_stderr, std::ios::app)
            << "cannot start " << program << ": " << std::strerror(error) << "\n";
    }
}

SpawnedProgram::~SpawnedProgram() {
    if (m_pid > 0 && !m_bReaped) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool SpawnedProgram::WaitForOutput(const std::string& text) const {
    // What a test waits for is often a whole run's end (a login, a battle
    // played in real time, the link closed), which under the sanitizers on a
    // busy machine takes a few times the usual guard, as Wait allows.
    return WaitUntil([&] { return Out().find(text) != std::string::npos; }, 3 * kWaitGuard);
}

int SpawnedProgram::Wait() {
    if (m_pid <= 0 || m_bReaped)
        return -1;
    int status = 0;
    // A child that hangs fails its test after the guard instead of holding
    // the test program forever. A whole run may take a while under the
    // sanitizers on a busy machine: the guard is several times the usual.
    const auto deadline = std::chrono::steady_clock::now() + 3 * kWaitGuard;
    pid_t got = 0;
    while ((got = waitpid(m_pid, &status, WNOHANG)) != m_pid &&
           std::chrono::steady_clock::now() < deadline) {
        if (got < 0 && errno != EINTR)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (got != m_pid) {
        kill(m_pid, SIGKILL);
        do
            got = waitpid(m_pid, &status, 0);
        while (got < 0 && errno == EINTR);
        m_bReaped = true;
        m_how = "killed after the guard";
        return -1;
    }
    m_bReaped = true;
    if (WIFSIGNALED(status))
        m_how = "signal " + std::to_string(WTERMSIG(status));
    else
        m_how = "exit " + std::to_string(WEXITSTATUS(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int SpawnedProgram::Stop(int sig) {
    if (m_pid > 0 && !m_bReaped)
        kill(m_pid, sig);
    return Wait();
}

std::string SpawnedProgram::Out() const {
    return ReadFile(m_stdout);
}

std::string SpawnedProgram::Err() const {
    return ReadFile(m_stderr);
}

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const SpawnOptions& options) {
    SpawnedProgram child(program, args, options);
    return child.Wait();
}

std::string OwnProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

namespace {

SpawnOptions SecondProcessOptions(const std::vector<std::string>& env) {
    SpawnOptions options;
    options.env = env;
    options.env.push_back("TMPDIR=" + std::filesystem::current_path().string());
    options.stdoutFile = "second-stdout.txt";
    options.stderrFile = "second-stderr.txt";
    return options;
}

} // namespace

SecondTestProcess::SecondTestProcess(const std::string& filter, const std::vector<std::string>& env)
    : SpawnedProgram(OwnProgram(), {"--gtest_filter=" + filter}, SecondProcessOptions(env)) {}

} // namespace testsupport
