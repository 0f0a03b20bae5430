/*
 * Runs a private X server as a child process for as long as the object lives, or adopts the
 * display named in BRISEL_TEST_DISPLAY. Start forks the server and reads its display number from a
 * pipe before it points DISPLAY there, so X clients must be opened after Start. m_pid is set only
 * on the fork path, which is why Stop, also called by the destructor, leaves an adopted display
 * running.
 */
#include "XvfbDisplay.h"

#include "support/TestSupport.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace screentest {

XvfbDisplay::~XvfbDisplay() {
    Stop();
}

std::string XvfbDisplay::FindServer() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry in PATH stands for the current directory, as it does in the shell.
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/Xvfb";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

bool XvfbDisplay::Start(std::string& why) {
    // A display the developer keeps running (BRISEL_TEST_DISPLAY=:71) is
    // used as it is: no server of the test's own.
    if (const char* pszGiven = std::getenv("BRISEL_TEST_DISPLAY");
        pszGiven != nullptr && *pszGiven != '\0') {
        m_name = pszGiven;
        setenv("DISPLAY", m_name.c_str(), 1);
        return true;
    }
    const std::string server = FindServer();
    if (server.empty()) {
        why = "no Xvfb on PATH";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return false;
    }
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execl(server.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
              "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        // _exit ends the child without running the exit handlers it copied from the test program.
        _exit(127);
    }
    // The parent must give up its write end, or read would never report end of file when the
    // server dies early.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        why = "fork failed";
        return false;
    }
    // The server writes its display number once it accepts clients.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kWaitGuard;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // The short wait of 100 ms lets the loop look at its deadline again while the server is
        // silent.
        if (poll(&p, 1, 100) <= 0)
            continue;
        char ch;
        const ssize_t n = read(fds[0], &ch, 1);
        if (n <= 0 || ch == '\n')
            break;
        number.push_back(ch);
    }
    close(fds[0]);
    if (number.empty()) {
        why = "Xvfb did not report a display";
        Stop();
        return false;
    }
    m_name = ":" + number;
    setenv("DISPLAY", m_name.c_str(), 1);
    return true;
}

void XvfbDisplay::Stop() {
    // Also covers a server that never started and a second call, since m_pid is -1 in both.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

} // namespace screentest
