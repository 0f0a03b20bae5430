#pragma once
// A program a test starts as a child process: the built client as a person
// starts it, the test program itself running one of its tests in a second
// process, or a small system program. Its stdout and stderr are kept in files
// of the current folder ("stdout.txt" and "stderr.txt" unless the options
// name others). A child still running when the object goes is killed and
// reaped, so no test leaves a process behind.
#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct SpawnOptions {
    // Keeps the test's DISPLAY; without it the child runs headless whatever
    // the test's environment holds.
    bool withDisplay = false;
    // "NAME=value" entries set in the child's environment over the test's.
    std::vector<std::string> env;
    // The output files, relative to the current folder at the start.
    std::string stdoutFile = "stdout.txt";
    std::string stderrFile = "stderr.txt";
};

class SpawnedProgram {
public:
    // Starts `program` (a bare name is looked up on PATH) with `args`. A previous run's output
    // files are removed first, so they are never taken for this one's. A program that cannot start
    // leaves the reason in its stderr file and waits as -1.
    SpawnedProgram(const std::string& program, const std::vector<std::string>& args,
                   const SpawnOptions& options = {});
    ~SpawnedProgram();
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    pid_t Pid() const { return m_pid; }
    // Waits (a guard, not a measure) until stdout holds the text.
    bool WaitForOutput(const std::string& text) const;
    // The exit code once the child ended, or -1 when it did not exit normally
    // or was still running after the guard (it is killed then).
    int Wait();
    int Stop(int sig = SIGTERM);

    // What the child wrote so far.
    std::string Out() const;
    std::string Err() const;
    // How the child ended, for a failing test's message: "exit 0",
    // "signal 9", "not started", "killed after the guard" or "running".
    std::string How() const { return m_how; }

private:
    pid_t m_pid = -1;
    bool m_bReaped = false;
    std::string m_stdout;
    std::string m_stderr;
    std::string m_how = "running";
};

// Runs the program to its end; its exit code, or -1.
int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const SpawnOptions& options = {});

// This test program again, in a second process that runs only the tests
// `filter` names, with `env` set; its output goes to "second-stdout.txt" and
// "second-stderr.txt". Its scratch folders go under the current folder, so
// the test's own folder takes them away even when the second process ends
// without cleaning up.
class SecondTestProcess : public SpawnedProgram {
public:
    SecondTestProcess(const std::string& filter, const std::vector<std::string>& env);
};

// The running program's own file.
std::string OwnProgram();

} // namespace testsupport
