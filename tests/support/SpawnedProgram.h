#pragma once
// The built client as a person starts it: a child process in the current
// folder, its stdout and stderr kept in "stdout.txt" and "stderr.txt" there.
// A child still running when the object goes is killed and reaped.
#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

class SpawnedProgram {
public:
    // Starts `program` with `args`; without `withDisplay` the child runs
    // headless whatever the test's environment holds. A previous run's
    // output files are removed first, so they are never taken for this one's.
    SpawnedProgram(const char* program, const std::vector<std::string>& args,
                   bool withDisplay = false);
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

    static std::string Stdout();
    static std::string Stderr();

private:
    pid_t m_pid = -1;
    bool m_bReaped = false;
};

// Runs the program to its end; its exit code, or -1.
int RunProgram(const char* program, const std::vector<std::string>& args);

} // namespace testsupport
