// The second-client link between two real processes of this test program,
// over their sockets in a private temporary folder: a client of another
// program is never found nor heard, a client outside the game ignores being
// shown, a client that did not announce itself is refused, and the swap of
// places carries the switch window's corner in two 16-bit halves.
#include "shell/ClientLink.h"
#include "InGameDlgFixture.h"
#include "support/LogLines.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kChildFolderEnv = "BRISEL_LINK_CHILD_FOLDER";
constexpr const char* kChildStateEnv = "BRISEL_LINK_CHILD_STATE";

std::string OwnProgramFile() {
    return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

// A client's windows as the link leaves them, with every change as a line.
class CTestHost final : public IClientLinkHost {
public:
    bool IsInGame() override { return bInGame; }
    void ShowOwnWindows(bool bShow) override {
        bHidden = !bShow;
        Note(bShow ? "shown" : "hidden");
    }
    void ShowSwitchWindow(bool bShow, int x, int y) override {
        bSwitchShown = bShow;
        if (bShow) {
            switchX = x;
            switchY = y;
        }
        Note(bShow ? "switch " + std::to_string(x) + " " + std::to_string(y) : "switch hidden");
    }
    void GetSwitchCorner(int& x, int& y) override {
        x = switchX;
        y = switchY;
    }
    void GetFrameRect(int (&rc)[4]) override {
        for (int i = 0; i < 4; ++i)
            rc[i] = frame[i];
    }
    void MoveFrame(const int (&rc)[4]) override {
        for (int i = 0; i < 4; ++i)
            frame[i] = rc[i];
        Note("frame " + std::to_string(rc[0]) + " " + std::to_string(rc[1]));
    }
    void ShowLinkedFrame(int w, int h) override {
        ++frames;
        frameW = w;
        frameH = h;
    }
    void Note(const std::string& line) {
        if (log.is_open())
            log << line << std::endl;
    }

    bool bInGame = true;
    bool bHidden = false;
    bool bSwitchShown = false;
    int switchX = 0, switchY = 0;
    int frame[4] = {100, 50, 1124, 818};
    int frames = 0, frameW = 0, frameH = 0;
    std::ofstream log;
};

// The second client: runs only when the test below starts it, until the
// folder holds "stop". Shown in the other client, it sends a frame each turn.
TEST(ClientLinkChild, RunsUntilTold) {
    const char* folder = std::getenv(kChildFolderEnv);
    if (folder == nullptr)
        GTEST_SKIP() << "run only as the second process";
    CTestHost host;
    const char* state = std::getenv(kChildStateEnv);
    host.bInGame = state != nullptr && std::string(state) == "game";
    host.frame[0] = 700;
    host.log.open(std::string(folder) + "/child.log", std::ios::app);
    CClientLink link(host);
    if (!link.Open(OwnProgramFile(), folder))
        std::_Exit(2);
    unsigned refused = 0;
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kWaitGuard;
    while (!std::filesystem::exists(std::string(folder) + "/stop") &&
           std::chrono::steady_clock::now() < deadline) {
        link.Pump();
        if (link.GetRefused() != refused) {
            refused = link.GetRefused();
            host.Note("refused " + std::to_string(refused));
        }
        link.PresentFrame(640, 480);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    link.Close();
    std::_Exit(0);
}

class ClientLink : public ::testing::Test {
protected:
    ~ClientLink() override {
        if (m_pChild) {
            std::ofstream(Folder() + "/stop").put('\n');
            m_pChild->Wait();
        }
    }
    std::string Folder() const { return (cwd.Path() / "link").string(); }
    // Starts the second client and waits until it listens.
    pid_t StartChild(const char* state) {
        std::filesystem::create_directories(Folder());
        m_pChild = std::make_unique<testsupport::SecondTestProcess>(
            "ClientLinkChild.*",
            std::vector<std::string>{std::string(kChildFolderEnv) + "=" + Folder(),
                                     std::string(kChildStateEnv) + "=" + state});
        const pid_t pid = m_pChild->Pid();
        const std::string sock = Folder() + "/link-" + std::to_string(pid) + ".sock";
        if (pid <= 0 || !testsupport::WaitUntil([&] { return std::filesystem::exists(sock); }))
            return 0;
        return pid;
    }
    std::string ChildLog() const { return cwd.Read("link/child.log"); }
    bool ChildSaid(const std::string& line) {
        return testsupport::WaitUntil(
            [&] { return ChildLog().find(line + "\n") != std::string::npos; });
    }

    testsupport::TempCwd cwd;
    std::unique_ptr<testsupport::SecondTestProcess> m_pChild;
};

TEST(ClientLinkCorner, TwoSixteenBitHalves) {
    const struct {
        int x, y, backX, backY;
    } cases[] = {
        {100, 200, 100, 200}, {-5, 10, 65531, 10}, {-1, -1, 65535, 65535}, {-32768, 0, 32768, 0}};
    for (const auto& c : cases) {
        int x = 0, y = 0;
        UnpackLinkCorner(PackLinkCorner(c.x, c.y), x, y);
        EXPECT_EQ(x, c.backX) << c.x;
        EXPECT_EQ(y, c.backY) << c.y;
    }
}

TEST_F(ClientLink, OnlyAClientOfTheSameProgramIsFoundOrHeard) {
    const pid_t child = StartChild("game");
    ASSERT_NE(child, 0);
    CTestHost host;
    CClientLink link(host);
    // Under another program's name the child is never found.
    ASSERT_TRUE(link.Open("brisel", Folder()));
    EXPECT_EQ(link.FindOtherClient(), 0);
    EXPECT_FALSE(link.Link());
    EXPECT_FALSE(host.bSwitchShown);

    // A process of another program listening in the folder is skipped, and
    // a socket whose listener is not the process it names hears nothing.
    testsupport::SpawnedProgram sleeper("/bin/sleep", {"60"});
    ASSERT_GT(sleeper.Pid(), 0) << sleeper.Err();
    const int fake = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string fakePath = Folder() + "/link-" + std::to_string(sleeper.Pid()) + ".sock";
    fakePath.copy(addr.sun_path, sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(fake, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fake, 4), 0);
    // A client that ended without closing its socket leaves it behind.
    testsupport::SpawnedProgram gone("/bin/true", {});
    ASSERT_EQ(gone.Wait(), 0) << gone.Err();
    const std::string stale = Folder() + "/link-" + std::to_string(gone.Pid()) + ".sock";
    std::ofstream(stale).put('\n');
    ASSERT_TRUE(link.Open(OwnProgramFile(), Folder()));
    EXPECT_EQ(link.FindOtherClient(), child);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(link.Send(sleeper.Pid(), LINK_ANNOUNCE, 0));
    ::close(fake);
    sleeper.Stop(SIGKILL);

    // A show request from a client that did not announce itself is refused.
    ASSERT_TRUE(link.Send(child, LINK_SHOW_IN_OTHER, 0));
    EXPECT_TRUE(ChildSaid("refused 1"));
    EXPECT_EQ(ChildLog().find("hidden"), std::string::npos);

    // Linked: the child hides and its frames arrive for the switch window.
    ASSERT_TRUE(link.Link(8, 9));
    EXPECT_EQ(link.GetLinked(), child);
    EXPECT_TRUE(host.bSwitchShown);
    EXPECT_TRUE(ChildSaid("hidden"));
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        link.Pump();
        return host.frames > 0;
    }));
    EXPECT_EQ(host.frameW, 640);
    EXPECT_EQ(host.frameH, 480);

    // The swap: the child takes this client's frame and shows it at the
    // switch window's corner, a negative x read back from its 16 bits.
    host.switchX = -5;
    host.switchY = 10;
    link.HandOver();
    EXPECT_FALSE(host.bSwitchShown);
    EXPECT_EQ(link.GetLinked(), 0);
    EXPECT_TRUE(ChildSaid("shown"));
    EXPECT_TRUE(ChildSaid("frame 100 50"));
    EXPECT_TRUE(ChildSaid("switch 65531 10"));
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        link.Pump();
        return host.bHidden;
    }));
    EXPECT_EQ(link.GetShownIn(), child);
    EXPECT_TRUE(link.IsShownInOther());
    EXPECT_EQ(link.GetRefused(), 0u);
}

// A sender held up between its connect and its write (a busy machine) is
// waited for over later frames: its record is neither dropped nor refused.
TEST_F(ClientLink, ARecordWrittenFramesAfterItsConnectIsStillRead) {
    CTestHost host;
    CClientLink link(host);
    ASSERT_TRUE(link.Open(OwnProgramFile(), Folder()));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = Folder() + "/link-" + std::to_string(::getpid()) + ".sock";
    path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    int connected[2], go[2];
    ASSERT_EQ(::pipe(connected), 0);
    ASSERT_EQ(::pipe(go), 0);
    // The writer is a fork of this program: the same user and program file.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        auto sendOne = [&](std::int32_t nType, bool bWait) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
                std::_Exit(1);
            char c = 1;
            if (bWait && (::write(connected[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1))
                std::_Exit(1);
            const std::int32_t rec[7] = {0x4B4E4C42, nType, 0, 0, 0, 0, 0};
            if (::write(fd, rec, sizeof rec) != static_cast<ssize_t>(sizeof rec))
                std::_Exit(1);
            ::close(fd);
        };
        sendOne(LINK_ANNOUNCE, true);
        sendOne(LINK_SHOW_IN_OTHER, false);
        // A sender is checked while it runs: stay until the test is done.
        char c = 0;
        std::_Exit(::read(go[0], &c, 1) == 1 ? 0 : 1);
    }
    char c = 0;
    ASSERT_EQ(::read(connected[0], &c, 1), 1);
    // The connection waits in the backlog: taken, nothing to read yet.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(link.Pump(), 0);
    EXPECT_EQ(link.GetRefused(), 0u);
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    // The announcement is read first, so the show request that follows is
    // the partner's and is taken.
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        link.Pump();
        return host.bHidden;
    }));
    EXPECT_EQ(link.GetRefused(), 0u);
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    int status = -1;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {connected[0], connected[1], go[0], go[1]})
        ::close(fd);
}

TEST_F(ClientLink, AClientOutsideTheGameStaysAndRefusesTheLink) {
    const pid_t child = StartChild("login");
    ASSERT_NE(child, 0);
    CTestHost host;
    CClientLink link(host);
    ASSERT_TRUE(link.Open(OwnProgramFile(), Folder()));
    ASSERT_TRUE(link.Link());
    EXPECT_EQ(link.GetLinked(), child);
    // The child answers the announcement with a refusal, and this client
    // ends its link; being shown was ignored without a refusal.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        link.Pump();
        return link.GetLinked() == 0;
    }));
    EXPECT_FALSE(host.bSwitchShown);
    std::ofstream(cwd.Path() / "link" / "stop").put('\n');
    EXPECT_EQ(m_pChild->Wait(), 0) << m_pChild->Err();
    m_pChild.reset();
    EXPECT_EQ(ChildLog().find("hidden"), std::string::npos);
    EXPECT_EQ(ChildLog().find("refused"), std::string::npos);
}

// The game master's "pip" line starts and ends the main dialog's link.
class ClientLinkLines : public testshell::InGameDlg {
protected:
    ClientLinkLines() : InGameDlg(1000110, 600000) { g_objHero.SetName("[QX]Keeper"); }
};

TEST_F(ClientLinkLines, PipLinksWithANumberAndUnlinksWithZero) {
    // A folder of its own, under a program name no other client runs.
    CClientLink& link = m_pDlg->ClientLink();
    link.Close();
    const std::string folder = (m_cwd.Path() / "pip").string();
    ASSERT_TRUE(link.Open("brisel-pip-nobody", folder));

    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/pip"))
        << "no number: taken, nothing linked";
    EXPECT_EQ(link.GetLinked(), 0);
    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/pip 1"));
    EXPECT_EQ(link.GetLinked(), 0) << "nobody to link to";
    EXPECT_FALSE(testsupport::DebugLogLinesWith("no other client").empty());
    EXPECT_EQ(link.GetFolder(), folder) << "the open link was kept";
    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/PIP 0"));
    EXPECT_EQ(link.GetLinked(), 0);
    g_objHero.SetName("Keeper");
    EXPECT_FALSE(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/pip 1"));
}

} // namespace
