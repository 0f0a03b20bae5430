// The web link gate: which addresses reach the browser, and how the browser
// is started (its own process, the address as its one argument).
#include "browser/Browser.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"
#include "ui/base/WebLinkHelper.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Launching stays off unless a test turns it on, so an accepted address raises the open count
// without starting a process.
class WebLink : public ::testing::Test {
protected:
    void SetUp() override {
        RoleDataQuery()->Clear();
        plat::browser::SetLaunchEnabled(false);
    }
    // The browser settings outlive a test, so they are put back here. Otherwise a later launch
    // would name a script that its test has already removed.
    void TearDown() override {
        RoleDataQuery()->Clear();
        plat::browser::SetLaunchEnabled(true);
        plat::browser::SetBrowser("xdg-open");
    }
    // Key i becomes record i, its text at offset 0. Records past the end of the list are left
    // alone, so a test that needs an empty table clears it first.
    static void SetKeys(const std::vector<std::string>& keys) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            CRoleRecord rec;
            rec.PutText(0, keys[i], LINK_KEY_SIZE);
            RoleDataQuery()->SetRecord(ROLETABLE_LINK_KEY, i, rec);
        }
    }
    // How many opens one address started.
    static int Opens(const char* address) {
        // The count runs on across calls, so only the difference belongs to this address.
        const int before = plat::browser::OpenCount();
        CWebLinkHelper helper;
        helper.OpenWebLink(address);
        return plat::browser::OpenCount() - before;
    }
};

// The keys are the tests' link key lines (none ship), through the role data
// file's reader.
TEST_F(WebLink, OnlyHttpAddressesOnAnAllowedHostOpen) {
    // Without its keys the table would refuse everything and the zero cases would prove nothing,
    // so a failed load ends the test.
    ASSERT_EQ(testsupport::LoadTestRoleData("links.txt"), 3);
    struct Case {
        const char* address;
        int opens;
    } cases[] = {
        {"https://a.example.com/x", 1},
        {"http://EXAMPLE.com:8080/path?q=1", 1},
        {"https://example.com", 1},
        {"https://example.com.evil.net", 0},
        {"https://evil.net/?example.com", 0},
        {"https://badexample.com/", 0},
        {"https://game.example.org/news", 1},
        {"https://example.org/", 0},
        {"https://example.com@evil.net/", 0},
        {"ftp://example.com/x", 0},
        {"example.com", 0},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address ? c.address : "(null)");
        EXPECT_EQ(Opens(c.address), c.opens);
    }
}

// Planted: an empty key and a key under another, as an edited file may
// hold them.
TEST_F(WebLink, KeysOpenOnceAndEmptyKeysAllowNothing) {
    // Two keys cover a.example.com, yet one open is expected. The empty key must not count as an
    // ending that every host has, or other.org would pass.
    SetKeys({"", "example.com", "a.example.com"});
    EXPECT_EQ(Opens("https://a.example.com/"), 1);
    EXPECT_EQ(Opens("https://other.org/"), 0);
    RoleDataQuery()->Clear();
    EXPECT_EQ(Opens("https://a.example.com/"), 0);
}

TEST_F(WebLink, TheBrowserGetsExactlyItsNameAndTheAddress) {
    // A fixture browser that writes its arguments, one per line.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("weblink-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "browser.sh";
    const std::filesystem::path out = dir / "args.txt";
    {
        // The inner scope closes the script before it is run, so its text is written out in full.
        std::ofstream f(script);
        // The script writes to a .tmp file and then renames it, so args.txt only ever appears
        // complete.
        f << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; done > \""
          << out.string() << ".tmp\"\nmv \"" << out.string() << ".tmp\" \"" << out.string()
          << "\"\n";
    }
    ::chmod(script.c_str(), 0755);
    SetKeys({"example.com"});
    plat::browser::SetBrowser(script.string());
    plat::browser::SetLaunchEnabled(true);
    // A shell would split or expand the semicolon, ${IFS}, ampersand and quotes. Getting them back
    // unchanged on one line shows that none read the address.
    const std::string url = "https://a.example.com/x?a=1;touch${IFS}/tmp/no&b='2'";
    CWebLinkHelper helper;
    ASSERT_TRUE(helper.OpenWebLink(url.c_str()));
    // The script writes from another process, so the wait must come before the file is read.
    plat::browser::WaitWorkers();
    std::ifstream in(out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{script.string(), url}));
    std::filesystem::remove_all(dir);
}

TEST(UiCmdText, ATextIsTakenOnceByItsKey) {
    std::vector<int> keys;
    HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
        if (msg == WM_MAINCMD && w == 1295)
            keys.push_back(static_cast<int>(l));
        return LRESULT{0};
    });
    // The post goes to the window held here, so it must be set first.
    g_hMainDlgWnd = hWnd;
    std::string link = "https://example.com/a";
    ASSERT_NE(PostMainDlgCmdText(1295, link), 0);
    // The text taken later must be the one posted, which shows that posting made a copy.
    link = "changed after posting";
    while (plat::window::PumpMessages() > 0) {
    }
    ASSERT_EQ(keys.size(), 1u);
    std::string text;
    EXPECT_TRUE(TakeUiCmdText(keys[0], text));
    EXPECT_EQ(text, "https://example.com/a");
    // The first take removed the entry, so the same key now fails just as an unknown one does.
    EXPECT_FALSE(TakeUiCmdText(keys[0], text));
    EXPECT_FALSE(TakeUiCmdText(keys[0] + 1000, text));
    g_hMainDlgWnd = nullptr;
    DestroyWindow(hWnd);
    // No main window: nothing is posted and the copy is dropped.
    EXPECT_EQ(PostMainDlgCmdText(1295, "https://example.com"), 0);
}

} // namespace
