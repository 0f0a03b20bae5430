#pragma once
// Small fixtures shared by every test program: a temporary working folder,
// the manual clock, a capture of the debugger trace, and waits for what other
// threads and the kernel do.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// How long a test waits for another thread, a socket or a child process
// before it gives up. It guards against a hang and is never what a test
// measures, so it is generous: sanitized code on a busy two-core machine
// must finish well inside it.
inline constexpr std::chrono::seconds kWaitGuard{60};
// The guard for a wait that lives through the client's own real-time play
// (a whole battle with its animations): sanitized frames on a loaded machine
// stretch that play to several times the half minute it takes alone.
inline constexpr std::chrono::seconds kPlayGuard{300};

// Calls `done` until it returns true, with a short pause between calls, for
// at most `guard`; returns whether it did. `done` may do the work of one
// round itself (run a frame, pump the window queue).
template <class Pred> bool WaitUntil(Pred done, std::chrono::seconds guard = kWaitGuard) {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A loopback port that refuses connections for the object's lifetime. A
// socket bound to it without listening holds it, so no server of this or
// another test program can be given the port meanwhile (a port merely taken
// from a server that has gone may already listen again elsewhere).
class ClosedPort {
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    std::uint16_t Port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

// Creates a fresh folder under the system temp folder and makes it the
// current directory for the object's lifetime (the program writes its logs
// and settings relative to the current folder).
class TempCwd {
public:
    TempCwd();
    ~TempCwd();
    TempCwd(const TempCwd&) = delete;
    TempCwd& operator=(const TempCwd&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    // Writes a file relative to the folder, creating parent folders.
    void Write(const std::string& rel, const std::string& contents) const;
    std::string Read(const std::string& rel) const;

private:
    std::filesystem::path m_path;
    std::filesystem::path m_old;
};

// Switches the program clock to manual at a given tick; restores it after.
class ManualClock {
public:
    explicit ManualClock(unsigned start = 100000);
    ~ManualClock();
    void Advance(unsigned ms);
    void Set(unsigned ms);
};

// Captures everything written to the debugger output.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    const std::string& Text() const { return *m_text; }
    void Clear() { m_text->clear(); }

private:
    std::shared_ptr<std::string> m_text;
};

// Reads every line of today's debug log in the current folder, back in the
// game's code page (the file holds UTF-8).
std::vector<std::string> DebugLogLines();
std::string ReadFile(const std::filesystem::path& path);

// The first of `lines` not found, as a whole line, after the ones before it
// in `text` (others may stand between them); empty when all are in order.
std::string FirstMissingInOrder(const std::string& text, const std::vector<std::string>& lines);
// How often `what` stands in the text (overlaps counted).
std::size_t CountOf(const std::string& text, const std::string& what);

// Folder with the committed test fixtures (tests/data).
std::filesystem::path DataDir();

// The source tree's root (two folders above the fixtures).
std::filesystem::path RepoDir();

// A shipped role-data file (data/roledata/<name>) and the number of its
// rows: the lines that are neither empty nor a ';' comment.
std::filesystem::path ShippedRoleData(const char* name);
int CountRoleDataRows(const std::filesystem::path& path);

// Map text of a 1024 x 1024 open field whose cell (1021, 1020) is walled in:
// a search toward it expands its whole limit before it gives up.
std::string BigFieldWithPen();

} // namespace testsupport
