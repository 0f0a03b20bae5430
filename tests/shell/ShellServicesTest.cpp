// The update starter and the memo tool on real files: the update fetches only
// from the allowed host (a local HTTP server on the loopback stands in for
// it) into "Download/" under one safe name, asks first in mode 1, and refuses
// foreign hosts, other schemes and oversized bodies without writing
// anything; the memo tool gets its arguments intact whatever its path holds.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "registry/Registry.h"
#include "shell/GameHooks.h"
#include "shell/GameKeys.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/ShellServices.h"
#include "support/TestSupport.h"
#include "window/KeyFilter.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using plat::download::Result;

namespace {

// One-request-at-a-time HTTP server on 127.0.0.1 that answers every GET with
// the same body and counts the requests it saw.
class LoopbackHttp {
public:
    // Setup runs in a fixed order: bind, read the port back, listen, then start the thread. Once
    // the constructor returns, Url() has a real port and the socket already queues connections.
    explicit LoopbackHttp(std::string body) : m_body(std::move(body)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zero initialisation leaves sin_port at 0, so bind takes a free port and parallel
        // test runs do not collide. getsockname below finds out which port it was.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        ::listen(m_fd, 8);
        // The thread comes last because Serve() uses m_fd and m_body at once and accept needs a
        // listening socket.
        m_thread = std::thread([this] { Serve(); });
    }
    // The flag is set first, then shutdown wakes a thread blocked in accept, which returns an
    // error and ends Serve(). Without the wake-up, join would wait forever.
    ~LoopbackHttp() {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    // The host is the caller's choice while the port is the real one. A URL with "localhost"
    // therefore points at this server too, and a fetch that should have been refused would show up
    // in Requests().
    std::string Url(const std::string& host, const std::string& path) const {
        return "http://" + host + ":" + std::to_string(m_port) + path;
    }
    int Requests() const { return m_requests; }

private:
    void Serve() {
        while (!m_stop) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            std::string req;
            char buf[1024];
            // The blank line ends the request headers, and they may arrive in several pieces, so
            // the pieces are collected until it is found. A client that closes early ends the loop
            // too and is still counted.
            while (req.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                req.append(buf, static_cast<std::size_t>(n));
            }
            // Counted before the answer goes out, so a client that has received the whole body
            // finds its request already included in Requests().
            ++m_requests;
            // Content-Length states the true size of the body. "Connection: close" matches the
            // close after the answer, so a second fetch means a new connection and a new count.
            const std::string head =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_body.size()) +
                "\r\nConnection: close\r\n\r\n";
            const std::string out = head + m_body;
            std::size_t sent = 0;
            while (sent < out.size()) {
                // A client may hang up in the middle of the body, for example when it is over its
                // size limit. MSG_NOSIGNAL turns that into an error return instead of a SIGPIPE,
                // which would end the test program.
                const ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                // send may take just a part of the data, so the loop goes on from the first byte
                // not yet sent.
                sent += static_cast<std::size_t>(n);
            }
            ::close(c);
        }
    }

    // Set before the thread starts and not changed afterwards, so Serve() reads it without a lock.
    std::string m_body;
    int m_fd = -1;
    int m_port = 0;
    // This flag and the counter below are shared between the test's thread and the server's
    // thread, hence atomic.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

// A missing folder gives the same empty list as an empty one, so a test can ask for "no files"
// without caring whether the folder was made. The order of the names is unspecified.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
    return names;
}

// Reads bytes unchanged. A file that cannot be opened gives an empty string, so a comparison with
// the expected text fails instead of the read.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every test here gets its own temporary working folder, where relative names such as
// "ini/GameSetup.ini" and "screenshot/..." end up.
class ShellServices : public ::testing::Test {
protected:
    // The server's update notice lives as long as the process: a later
    // test's new dialog would take this test's notice for one it has not
    // seen yet.
    ~ShellServices() override { UpdateNotice() = SUpdateNotice{}; }
    // The closing slash matters: the download folder is the program folder with "Download/" put
    // behind it, so "/opt/game/" becomes "/opt/game/Download/".
    std::string Folder() const { return cwd.Path().string() + "/"; }
    fs::path Downloads() const { return cwd.Path() / "Download"; }

    testsupport::TempCwd cwd;
};

TEST_F(ShellServices, UpdateFetchesOnlyTheAllowedHostIntoDownloadUnderOneSafeName) {
    // The body is 100 bytes long: well under the limit of 1000 used by most cases and one byte
    // over the limit of 99 in the "/big.zip" case.
    LoopbackHttp http(std::string(100, 'u'));
    struct Case {
        std::string source;
        std::string allowed;
        // The largest body accepted, in bytes.
        std::uint64_t cap;
        Result want;
        std::string file; // the name that lands, or empty
    };
    // The saved name is the last part of the path without its query, so "/pkg/update-2.zip?x=1"
    // gives "update-2.zip". Percent signs are replaced by underscores and not decoded, so
    // "%2e%2e%2f" stays "_2e_2e_2f" and produces no slash. A URL ending in "/" has no name to save
    // under and is refused.
    const std::vector<Case> cases = {
        {http.Url("127.0.0.1", "/pkg/update-2.zip?x=1"), "127.0.0.1", 1000, Result::Saved,
         "update-2.zip"},
        // The name cannot climb out of the folder or hide itself.
        {http.Url("127.0.0.1", "/pkg/%2e%2e%2f..passwd"), "127.0.0.1", 1000, Result::Saved,
         "_2e_2e_2f..passwd"},
        {http.Url("localhost", "/a.zip"), "127.0.0.1", 1000, Result::Refused, ""},
        {http.Url("127.0.0.1.evil.net", "/a.zip"), "127.0.0.1", 1000, Result::Refused, ""},
        {"file:///etc/passwd", "127.0.0.1", 1000, Result::Refused, ""},
        {"http://u:p@127.0.0.1:1/a.zip", "127.0.0.1", 1000, Result::Refused, ""},
        // Plain http only on the loopback.
        {"http://updates.example.net/a.zip", "example.net", 1000, Result::Refused, ""},
        {http.Url("127.0.0.1", "/"), "127.0.0.1", 1000, Result::Refused, ""},
        {http.Url("127.0.0.1", "/big.zip"), "127.0.0.1", 99, Result::TooLarge, ""},
        {http.Url("127.0.0.1", "/a.zip"), "", 1000, Result::NoAllowedHost, ""},
        {"", "127.0.0.1", 1000, Result::Refused, ""},
    };
    // A running total, because one server stands behind the whole table. It ends at 3: two saved
    // files and one body that was too large.
    int expectedRequests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // An emptied folder per case, so a file left by the case before cannot be taken for this
        // one's result.
        fs::remove_all(Downloads());
        CUpdateStarter starter;
        starter.SetProgramFolder(Folder());
        starter.SetAllowedHost(c.allowed);
        starter.SetMaxBytes(c.cap);
        starter.SetAnnouncement(c.source.c_str(), 0);
        starter.Start(nullptr);
        // Wait() comes before the checks below, since the request count and the folder are settled
        // once the fetch has ended.
        EXPECT_EQ(starter.Wait(), c.want);
        // A body that is too large is found out by asking the server, so it costs a request. The
        // refused cases and the one without an allowed host must be decided before any connection
        // is made.
        if (c.want == Result::Saved || c.want == Result::TooLarge)
            ++expectedRequests;
        EXPECT_EQ(http.Requests(), expectedRequests);
        if (c.file.empty()) {
            EXPECT_TRUE(FilesIn(Downloads()).empty()) << "nothing, not even a temporary file";
        } else {
            // Comparing the whole list also shows that no temporary file stays beside the finished
            // one.
            EXPECT_EQ(FilesIn(Downloads()), std::vector<std::string>{c.file});
            EXPECT_EQ(ReadFile(Downloads() / c.file), std::string(100, 'u'));
        }
    }
    // Nothing was written outside the folder either.
    EXPECT_FALSE(fs::exists(cwd.Path() / "passwd"));
}

TEST_F(ShellServices, SettingsNameTheHostAndAnEmptySettingFetchesNothing) {
    CUpdateStarter starter;
    starter.LoadSettings(UPDATE_SETTINGS_FILE);
    // The temporary folder has no settings file yet, and the host comes out empty. The table above
    // shows what an empty host leads to: Result::NoAllowedHost and no request.
    EXPECT_EQ(starter.GetOptions().allowedHost, "");
    cwd.Write("ini/GameSetup.ini", "[Update]\nHost=updates.example.net\n");
    starter.LoadSettings(UPDATE_SETTINGS_FILE);
    EXPECT_EQ(starter.GetOptions().allowedHost, "updates.example.net");
    starter.SetProgramFolder("/opt/game/");
    EXPECT_EQ(starter.GetDownloadFolder(), "/opt/game/Download/");
}

// Command 1503 and the box's OK through the game's own wiring.
TEST_F(ShellServices, ModeOneAsksFirstAndFetchesOnlyAfterOk) {
    InstallGameHooks();
    GameDataSetQuery()->SetStr(TEXT_UPDATE_ASK, "A new version is ready");
    auto dlg = std::make_unique<COrlentDlg>();
    ASSERT_TRUE(dlg->Create(nullptr));
    LoopbackHttp http("new client");

    // The dialog's own starter, so the OK button of its message box acts on this very object. The
    // reference must not be used after dlg.reset().
    CUpdateStarter& starter = dlg->m_updateStarter;
    EXPECT_EQ(starter.GetOptions().allowedHost, "") << "no host until the user names one";
    starter.SetProgramFolder(Folder());
    starter.SetAllowedHost("127.0.0.1");
    starter.SetAnnouncement(http.Url("127.0.0.1", "/client.pkg").c_str(), UPDATE_MODE_ASK);
    dlg->DispatchCommand(1503, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), MSGBOX_CLIENT_UPDATE);
    EXPECT_TRUE(dlg->m_dlgMsgBox.IsWindowVisible());
    EXPECT_EQ(dlg->m_dlgMsgBox.Text().GetWindowText(), "A new version is ready");
    EXPECT_FALSE(starter.IsStarted());
    // With no fetch started, Wait() returns at once with Failed instead of blocking, so Failed
    // alone does not prove that a fetch was tried.
    EXPECT_EQ(starter.Wait(), Result::Failed) << "no worker ran";
    EXPECT_EQ(http.Requests(), 0);

    dlg->m_dlgMsgBox.OnOK();
    EXPECT_TRUE(starter.IsStarted());
    EXPECT_EQ(starter.Wait(), Result::Saved);
    EXPECT_EQ(http.Requests(), 1);
    EXPECT_EQ(ReadFile(Downloads() / "client.pkg"), "new client");

    // Mode 2 starts at once.
    fs::remove_all(Downloads());
    // A starter that has finished takes a new announcement and runs again. No OnOK() is called
    // this time, yet the request count goes from 1 to 2.
    starter.SetAnnouncement(http.Url("127.0.0.1", "/client.pkg").c_str(), 2);
    dlg->DispatchCommand(1503, 0);
    EXPECT_EQ(starter.Wait(), Result::Saved);
    EXPECT_EQ(http.Requests(), 2);

    // The dialog goes first, while the texts, the GUI manager and the hooks it was created with
    // still exist. These are shared by the whole process and would otherwise carry over into the
    // next test.
    dlg.reset();
    GameDataSetQuery()->Clear();
    YvGuiMgrQuery()->Reset();
    RemoveGameHooks();
}

// The server's update notice (message 6000) on a real link: the starter
// takes its source and mode, so mode 1 asks first; a notice without a
// readable source changes nothing.
TEST_F(ShellServices, TheServersUpdateNoticeReachesTheStarter) {
    InstallGameHooks();
    RegisterMessageHandlers();
    GameDataSetQuery()->SetStr(TEXT_UPDATE_ASK, "A new version is ready");
    auto dlg = std::make_unique<COrlentDlg>();
    ASSERT_TRUE(dlg->Create(nullptr));
    LoopbackHttp http("new client");
    CUpdateStarter& starter = dlg->m_updateStarter;
    starter.SetProgramFolder(Folder());
    starter.SetAllowedHost("127.0.0.1");
    peer::GamePeer peer;
    g_objNetwork.Destroy();
    // A fatal failure inside the helper just returns from the helper; this wrapper stops the test
    // as well, so it does not go on without a link.
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    // Builds the record by hand: four bytes that are read back as dwValue 7, lowest byte first,
    // then the mode in the next four, a byte 1, the claimed length of the source and the source
    // itself. The claimed length is a separate argument so that it can disagree with the real one.
    auto notice = [](std::uint8_t mode, const std::string& source, std::uint8_t claimed) {
        peer::Bytes payload = {7, 0, 0, 0, mode, 0, 0, 0, 1, claimed};
        payload.insert(payload.end(), source.begin(), source.end());
        return payload;
    };
    // Runs the network and the window messages until the notice's serial differs from the given
    // one. The serial has to be read before sending, or a quick arrival would be missed.
    auto arrived = [&](unsigned serial) {
        return testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            plat::window::PumpMessages();
            return UpdateNotice().nSerial != serial;
        });
    };

    // A source running past the record is no notice.
    const unsigned serial = UpdateNotice().nSerial;
    ASSERT_TRUE(peer.SendRecord(6000, notice(1, "https://x", 200)));
    const std::string url = http.Url("127.0.0.1", "/client.pkg");
    ASSERT_TRUE(peer.SendRecord(6000, notice(1, url, static_cast<std::uint8_t>(url.size()))));
    ASSERT_TRUE(arrived(serial));
    // Two records were sent and the serial rose by one, so the malformed one did not count as a
    // notice.
    EXPECT_EQ(UpdateNotice().nSerial, serial + 1);
    plat::window::PumpMessages();
    EXPECT_EQ(UpdateNotice().strSource, url);
    EXPECT_EQ(UpdateNotice().dwValue, 7u);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), MSGBOX_CLIENT_UPDATE);
    EXPECT_TRUE(dlg->m_dlgMsgBox.IsWindowVisible());
    EXPECT_FALSE(starter.IsStarted());
    EXPECT_EQ(http.Requests(), 0);
    dlg->m_dlgMsgBox.OnOK();
    EXPECT_EQ(starter.Wait(), Result::Saved);
    EXPECT_EQ(ReadFile(Downloads() / "client.pkg"), "new client");

    g_objNetwork.Destroy();
    dlg.reset();
    GameDataSetQuery()->Clear();
    YvGuiMgrQuery()->Reset();
    RemoveGameHooks();
}

TEST_F(ShellServices, ProgramPathSplitsIntoFolderAndFile) {
    // The split is at the last slash, which stays with the folder. Without a slash the whole text
    // is given as both folder and file, and an empty path returns false with both left empty.
    struct Case {
        const char* path;
        bool ok;
        const char* folder;
        const char* file;
    } cases[] = {
        {"/opt/game/client", true, "/opt/game/", "client"},
        {"/client", true, "/", "client"},
        {"client", true, "client", "client"},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        std::string folder, file;
        EXPECT_EQ(SplitProgramPath(c.path, folder, file), c.ok) << c.path;
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(file, c.file) << c.path;
    }
}

TEST_F(ShellServices, ScreenshotNamesStayOneFileInTheScreenshotFolder) {
    // The number stands in for a missing or empty name and is not used when there is a name, as
    // "boss" shows. 4294967295 is the largest 32-bit value and must not come out as -1.
    EXPECT_EQ(ScreenshotFileName(nullptr, 1234), "screenshot/1234.jpg");
    EXPECT_EQ(ScreenshotFileName("", 4294967295u), "screenshot/4294967295.jpg");
    EXPECT_EQ(ScreenshotFileName("boss", 1), "screenshot/boss.jpg");
    for (const char* name : {"../x", "a/../../b", "..", "/etc/passwd", "a\\b", "x\n"}) {
        const std::string file = ScreenshotFileName(name, 1);
        SCOPED_TRACE(name);
        EXPECT_EQ(file.rfind("screenshot/", 0), 0u);
        // "screenshot/" is 11 characters long, so the search starts right behind its slash and any
        // further slash would mean a subfolder.
        EXPECT_EQ(file.find('/', 11), std::string::npos);
        EXPECT_EQ(file.find('\\'), std::string::npos);
        EXPECT_EQ(file.find(".."), std::string::npos);
    }
}

TEST_F(ShellServices, MemoToolGetsPictureAndTextAsThreeIntactArguments) {
    // Points the registry at a file in the temporary folder, so the tool entry written below stays
    // out of other tests. The empty path at the end undoes it.
    plat::registry::SetStoreFile(cwd.Path() / "registry.ini");
    {
        CMemoToolLauncher none;
        EXPECT_FALSE(none.IsAvailable());
        EXPECT_EQ(none.Launch("x.jpg"), -1);
    }
    // A tool whose path holds spaces and a quote; it writes each argument on
    // a line of its own and then renames the list into place.
    const fs::path toolDir = cwd.Path() / "memo tool \"dir\"";
    fs::create_directories(toolDir);
    const fs::path tool = toolDir / "my tool.sh";
    const fs::path out = cwd.Path() / "args.txt";
    {
        // The inner block closes the script before it is started: its text must be on disk, and
        // Linux refuses to run a file that is still open for writing.
        std::ofstream f(tool);
        // "$0" is listed too, so the tool's own path is checked along with its two arguments.
        // Renaming the finished list matters because the wait below looks just for the file's
        // existence and could otherwise read half of it.
        f << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
          << ".tmp'\nmv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(tool, fs::perms::owner_all);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, MEMO_TOOL_KEY, &hKey), ERROR_SUCCESS);
    const std::string value = tool.string();
    // The size includes the terminating zero, as a REG_SZ value expects.
    ASSERT_EQ(RegSetValueExA(hKey, MEMO_TOOL_VALUE, 0, REG_SZ,
                             reinterpret_cast<const unsigned char*>(value.c_str()),
                             static_cast<std::uint32_t>(value.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
    GameDataSetQuery()->SetStr(TEXT_MEMO_TOOL_ARG, "Brisel notes");

    CMemoToolLauncher memo;
    ASSERT_TRUE(memo.IsAvailable());
    EXPECT_EQ(memo.GetToolPath(), value);
    // The space, the quote and the semicolon would break this name apart if it were pasted into a
    // shell command line. It has to arrive as one argument.
    const std::string picture = Folder() + "screenshot/a b\"; touch pwned.jpg";
    // Positive means started, against -1 above where no tool was registered. The call does not
    // wait for the tool to finish, hence the polling that follows.
    EXPECT_GT(memo.Launch(picture.c_str()), 0);
    // Generous guard only: the tool's own rename marks it done.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(out), value + "\n" + picture + "\nBrisel notes\n");
    EXPECT_FALSE(fs::exists(cwd.Path() / "pwned"));

    GameDataSetQuery()->Clear();
    plat::registry::SetStoreFile({});
}

} // namespace

namespace {

TEST_F(ShellServices, ScreenshotsLandInTheFolderAndReachTheMemoTool) {
    plat::registry::SetStoreFile(cwd.Path() / "registry.ini");
    const fs::path tool = cwd.Path() / "tools" / "memo.sh";
    const fs::path out = cwd.Path() / "args.txt";
    fs::create_directories(tool.parent_path());
    {
        std::ofstream f(tool);
        // This tool records just its first argument, the picture's path.
        f << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << out.string() << ".tmp'\nmv '" << out.string()
          << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(tool, fs::perms::owner_all);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, MEMO_TOOL_KEY, &hKey), ERROR_SUCCESS);
    const std::string value = tool.string();
    RegSetValueExA(hKey, MEMO_TOOL_VALUE, 0, REG_SZ,
                   reinterpret_cast<const unsigned char*>(value.c_str()),
                   static_cast<std::uint32_t>(value.size() + 1));
    RegCloseKey(hKey);

    InstallGameHooks();
    // The clock is set by hand to 777, which makes the name of the PrintScreen picture below
    // predictable.
    testsupport::ManualClock clock(777);
    GameDataSetQuery()->SetStr(10067, "Screenshot saved");
    auto dlg = std::make_unique<COrlentDlg>();
    ASSERT_TRUE(dlg->Create(nullptr));
    EXPECT_FALSE(dlg->m_strProgramFolder.empty());
    EXPECT_EQ(dlg->m_strProgramFolder.back(), '/');
    EXPECT_EQ(dlg->m_strProgramFile, "test_shell");

    // A typed name cannot leave the folder.
    EXPECT_EQ(dlg->SaveScreenshot("../x"), ScreenshotFileName("../x", 0));
    // "screenshot/../x.jpg" would be this file, one level above the screenshot folder.
    EXPECT_FALSE(fs::exists(cwd.Path() / "x.jpg"));
    EXPECT_TRUE(fs::exists(cwd.Path() / ScreenshotFileName("../x", 0)));
    for (int i = 0; i < 1000 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The tool receives the full path, while SaveScreenshot() returned the name relative to the
    // working folder.
    EXPECT_EQ(ReadFile(out), (cwd.Path() / ScreenshotFileName("../x", 0)).string() + "\n");

    // PrintScreen: the clock names the picture, the chat tells.
    fs::remove(out);
    dlg->OnPrintScreen();
    EXPECT_TRUE(fs::exists(cwd.Path() / "screenshot" / "777.jpg"));
    EXPECT_EQ(testshell::LastChatLine(), (std::pair<std::string, int>{"Screenshot saved", 2005}));
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->colour, 0xff0000u);

    for (int i = 0; i < 1000 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(out), (cwd.Path() / "screenshot" / "777.jpg").string() + "\n");

    dlg.reset();
    g_objChatMsgList.Clear();
    GameDataSetQuery()->Clear();
    YvGuiMgrQuery()->Reset();
    RemoveGameHooks();
    plat::registry::SetStoreFile({});
}

TEST_F(ShellServices, PrintScreenSavesAndTellsTheChat) {
    testshell::StartKeyboardAtLogin();
    testsupport::ManualClock clock(4242);
    GameDataSetQuery()->SetStr(10067, "Screenshot saved");
    auto dlg = std::make_unique<COrlentDlg>();
    ASSERT_TRUE(dlg->Create(nullptr));
    dlg->EnterGame();
    GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
    // Handles what entering the game has posted, so that the key is the message under test further
    // down.
    plat::window::PumpMessages();
    int through = 0;
    // A plain window that counts the key presses reaching its procedure. The key is posted to it
    // and not to the dialog, so a picture with a count of 0 shows that the key was taken on the
    // way, before any window procedure saw it.
    HWND hKeys = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM, LPARAM) {
        through += msg == WM_KEYDOWN;
        return LRESULT{0};
    });
    PostMessageA(hKeys, WM_KEYDOWN, VK_SNAPSHOT, 0);
    plat::window::PumpMessages();
    EXPECT_EQ(through, 0) << "the key is consumed";
    EXPECT_TRUE(fs::exists(cwd.Path() / "screenshot" / "4242.jpg"));
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "Screenshot saved");

    // The window's procedure refers to the local counter, so the window must be gone before the
    // test returns.
    DestroyWindow(hKeys);
    dlg.reset();
    // Key state, chat lines, texts and game state belong to the process, not to the dialog, so
    // they are put back one by one for the next test.
    plat::window::ResetVirtualKeys();
    g_objChatMsgList.Clear();
    GameDataSetQuery()->Clear();
    YvGuiMgrQuery()->Reset();
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    RemoveGameHooks();
}

} // namespace
