/*
 * Gives tests a controlled surrounding and ways to read what the program left in it. The classes
 * change state of the whole process (current folder, clock, trace sink) or hold a port, and their
 * destructors let go of it, so their lifetimes should sit inside the test. The functions read
 * files, search text and locate or build test data. DebugLogLines depends on both the current
 * folder and the platform clock, so it must run while those that applied to the logging are still
 * in force.
 */
#include "support/TestSupport.h"

#include "foundation/BaseFunc.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"
#include "trace/DebugOutput.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport {

// The port is bound but never listened on, so connections to it are refused, while the binding
// keeps other programs from taking it.
ClosedPort::ClosedPort() {
    // SOCK_CLOEXEC keeps a program started by the test from inheriting the socket and holding the
    // port beyond this object's life.
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        throw std::runtime_error("ClosedPort: no socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(m_fd);
        throw std::runtime_error("ClosedPort: no port to hold");
    }
    m_port = ntohs(addr.sin_port);
}

ClosedPort::~ClosedPort() {
    ::close(m_fd);
}

TempCwd::TempCwd() {
    std::string pattern = (fs::temp_directory_path() / "brisel-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
    m_old = fs::current_path();
    fs::current_path(m_path);
    ResetLogRing();
}

TempCwd::~TempCwd() {
    std::error_code ec;
    // The old folder comes back before the scratch one is removed, so the process is not left in a
    // deleted folder. The error_code overloads report failures without throwing from the
    // destructor.
    fs::current_path(m_old, ec);
    fs::remove_all(m_path, ec);
    ResetLogRing();
}

void TempCwd::Write(const std::string& rel, const std::string& contents) const {
    fs::path p = m_path / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << contents;
}

std::string TempCwd::Read(const std::string& rel) const {
    return ReadFile(m_path / rel);
}

ManualClock::ManualClock(unsigned start) {
    plat::clock::SetManual(true);
    plat::clock::Set(start);
}
ManualClock::~ManualClock() {
    plat::clock::SetManual(false);
}
void ManualClock::Advance(unsigned ms) {
    plat::clock::Advance(ms);
}
void ManualClock::Set(unsigned ms) {
    plat::clock::Set(ms);
}

TraceCapture::TraceCapture() : m_text(std::make_shared<std::string>()) {
    // The sink owns a share of the text, so the string lives as long as either the capture or the
    // sink holds it.
    auto text = m_text;
    plat::trace::SetSink([text](const char* s) { text->append(s); });
}
TraceCapture::~TraceCapture() {
    // This clears the sink instead of putting an earlier one back, so captures must not be nested.
    plat::trace::SetSink({});
}

// A file that is missing or cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> DebugLogLines() {
    std::tm now = plat::clock::LocalTime();
    char name[64];
    // The date has no zero padding: 5 March 2024 gives "debug/2024_3_5.log". With no such file the
    // result is empty.
    std::snprintf(name, sizeof name, "debug/%d_%d_%d.log", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday);
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(name));
    for (std::string line; std::getline(in, line);)
        lines.push_back(plat::text::FromUtf8(line));
    return lines;
}

std::size_t CountOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Stepping by one character counts overlapping matches: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string FirstMissingInOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        // The added newline ties the match to a line's end but not to its beginning, so an
        // expected line may be just the tail of a longer one.
        const std::size_t found = text.find(line + "\n", at);
        if (found == std::string::npos)
            return line;
        at = found + line.size();
    }
    // An empty result means that all were found in order.
    return {};
}

fs::path DataDir() {
    if (const char* env = std::getenv("BRISEL_TEST_DATA"))
        return env;
    return BRISEL_TEST_DATA_DIR;
}

fs::path RepoDir() {
    // Two levels up from the data folder, so a folder set through the environment needs the same
    // depth: "/x/tests/data" gives "/x".
    return DataDir().parent_path().parent_path();
}

fs::path ShippedRoleData(const char* name) {
    return RepoDir() / "data" / "roledata" / name;
}

int CountRoleDataRows(const fs::path& path) {
    std::ifstream in(path);
    int nRows = 0;
    // Only empty lines and those with ';' as first character are left out; a line of blanks counts
    // as a row.
    for (std::string line; std::getline(in, line);)
        nRows += !line.empty() && line[0] != ';' ? 1 : 0;
    return nRows;
}

// The pen is a ring of eight '#' cells, columns 1020 to 1022 and rows 1019 to 1021, around a
// single '.' at column 1021, row 1020.
std::string BigFieldWithPen() {
    std::string text = "BRISEL-MAP 1\nsize 1024 1024\nrows\n";
    const std::string open(1024, '.');
    std::string pen = open;
    pen[1020] = pen[1021] = pen[1022] = '#';
    std::string penMid = open;
    penMid[1020] = penMid[1022] = '#';
    for (int y = 0; y < 1024; ++y)
        text += (y == 1019 || y == 1021 ? pen : y == 1020 ? penMid : open) + "\n";
    return text;
}

} // namespace testsupport
