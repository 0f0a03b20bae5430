// The window rows of the main dialog's command table: team answers and
// questions, the player pick, the per-character settings' removal and the
// link opener behind the web-link gate.
#include "browser/Browser.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "ui/login/LoginLinks.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

class WindowCommands : public ::testing::Test {
protected:
    WindowCommands() { InstallGameHooks(); }
    ~WindowCommands() override {
        dlg.reset();
        RoleDataQuery()->Clear();
        plat::browser::SetLaunchEnabled(true);
        SetCurrentServerName(nullptr);
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->m_wndLogin.ShowDialog(false);
        plat::browser::SetLaunchEnabled(false);
    }
    // The key of a posted link text, as the talk message posts it.
    int LinkKey(const std::string& link) {
        std::vector<int> keys;
        HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
            if (msg == WM_MAINCMD && w == 1087)
                keys.push_back(static_cast<int>(l));
            return LRESULT{0};
        });
        HWND hBefore = g_hMainDlgWnd.load();
        g_hMainDlgWnd = hWnd;
        PostMainDlgCmdText(1087, link);
        while (plat::window::PumpMessages() > 0) {
        }
        g_hMainDlgWnd = hBefore;
        DestroyWindow(hWnd);
        return keys.empty() ? -1 : keys[0];
    }

    testsupport::TempCwd cwd;
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(WindowCommands, ALinkOpensOnceAndOnlyThroughTheGate) {
    CRoleRecord rec;
    rec.PutText(0, "example.com", LINK_KEY_SIZE);
    RoleDataQuery()->SetRecord(ROLETABLE_LINK_KEY, 0, rec);
    const int before = plat::browser::OpenCount();
    const int key = LinkKey("https://www.example.com/news");
    ASSERT_GE(key, 0);
    dlg->DispatchCommand(1087, key);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
    // The key was taken: a second command with it opens nothing.
    dlg->DispatchCommand(1087, key);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
    // A host outside the allowed keys, and a made-up key.
    dlg->DispatchCommand(1087, LinkKey("https://evil.net/?example.com"));
    dlg->DispatchCommand(1087, 424242);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
}

TEST_F(WindowCommands, TheSettingsFileGoesAndNamesCannotLeaveTheLogFolder) {
    g_objHero.Reset();
    g_objHero.SetName("Hero");
    SetCurrentServerName("Srv");
    fs::create_directories("Log/Srv/Hero");
    cwd.Write("Log/Srv/Hero/Setup.ini", "[x]\n");
    dlg->DispatchCommand(75, 3);
    EXPECT_FALSE(fs::exists("Log/Srv/Hero/Setup.ini"));

    // A server name that climbs: the file outside the log folder stays.
    SetCurrentServerName("../..");
    cwd.Write("Setup.ini", "[keep]\n");
    fs::create_directories("Hero");
    cwd.Write("Hero/Setup.ini", "[keep]\n");
    dlg->DispatchCommand(75, 3);
    EXPECT_TRUE(fs::exists("Setup.ini"));
    EXPECT_TRUE(fs::exists("Hero/Setup.ini"));
    EXPECT_EQ(CharacterSetupPath("Hero").rfind("Log/", 0), 0u);
    g_objHero.Reset();
}

TEST_F(WindowCommands, TeamQuestionsShowTheBoxAndThePlayerPickToggles) {
    dlg->DispatchCommand(1021, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), 2);
    dlg->DispatchCommand(1022, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), 1);

    EXPECT_EQ(dlg->GetMouseMode(), 1);
    dlg->DispatchCommand(58, 0);
    EXPECT_EQ(dlg->GetMouseMode(), 16);
    dlg->DispatchCommand(58, 0);
    EXPECT_EQ(dlg->GetMouseMode(), 1);
}

} // namespace
