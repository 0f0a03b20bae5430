// The screen mode and the graphics quality of the setup file, read and
// written on real files in a temporary folder, against desktops of several
// sizes.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "display/Display.h"
#include "gfx/CMyBitmap.h"
#include "profile/Profile.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "world/GameMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds the main dialog again and again over a setup file in a temporary folder and a chosen
// desktop size, then compares the dialog's state, the screen globals and the file with what each
// case expects. The fixture puts the game in its login state and supplies the error text before a
// dialog exists. A case must have its setup file and desktop in place before it calls Start, since
// the checks read what that start left behind.
class ScreenMode : public ::testing::Test {
protected:
    ScreenMode() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        // The text holds a backslash and an n as two characters; the box check below expects a
        // real line break in their place.
        GameDataSetQuery()->SetStr(10113, "The desktop is too small.\\nThe game uses 800 x 600.");
    }
    ~ScreenMode() override {
        // The dialog goes first, while the data set and the hooks it was started with are still
        // there.
        m_pDlg.reset();
        plat::display::ResetDesktopSize();
        GameDataSetQuery()->Clear();
        RemoveGameHooks();
    }
    COrlentDlg& Start() { return testshell::RemakeMainDlg(m_pDlg); }
    static std::string StoredMode() {
        char sz[32] = {};
        // The default is empty, so a missing file or key gives "", which matches no expected value
        // and fails the case.
        GetPrivateProfileStringA("ScreenMode", "ScreenModeRecord", "", sz, sizeof sz,
                                 "ini/GameSetup.Ini");
        return sz;
    }

    testsupport::TempCwd m_cwd;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(ScreenMode, TheStoredModeIsCheckedAgainstTheDesktopAndWrittenBack) {
    struct Case {
        const char* stored; // null: no setup file
        int desktopW, desktopH;
        int mode, width, height;
        const char* written;
        bool bBox;
    };
    // A desktop of exactly 1024 x 738 still fits mode 2, while 1024 x 700 is 38 rows short and
    // drops to 800 x 600. Mode 4 needs 1804 columns, so 1600 x 1200 fails on width alone.
    const Case cases[] = {
        {"3", 1920, 1080, 2, 1024, 738, "2", false},
        {nullptr, 1920, 1080, 2, 1024, 738, "2", false},
        {"2", 1024, 738, 2, 1024, 738, "2", false},
        {"4", 1920, 1080, 4, 1804, 738, "4", false},
        // The mode read stays the dialog's; only the screen falls back.
        {"4", 1600, 1200, 4, 800, 600, "4", true},
        {"2", 1024, 700, 2, 800, 600, "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " on " +
                     std::to_string(c.desktopW) + " x " + std::to_string(c.desktopH));
        // Each start writes the mode back, so without this the case with no file would read the
        // value of the case before.
        std::filesystem::remove_all(m_cwd.Path() / "ini");
        if (c.stored != nullptr)
            m_cwd.Write("ini/GameSetup.Ini",
                        std::string("[ScreenMode]\nScreenModeRecord=") + c.stored + "\n");
        plat::display::SetDesktopSize(c.desktopW, c.desktopH);
        testing::internal::CaptureStderr();
        COrlentDlg& dlg = Start();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(dlg.GetScreenMode(), c.mode);
        EXPECT_EQ(g_nScreenWidth, c.width);
        EXPECT_EQ(g_nScreenHeight, c.height);
        EXPECT_EQ(StoredMode(), c.written);
        // Compared with bBox both ways: the box must appear when the screen falls back and must be
        // absent otherwise.
        EXPECT_EQ(err.find("error box [Error] text 10113: The desktop is too small.\n"
                           "The game uses 800 x 600.\n") != std::string::npos,
                  c.bBox)
            << err;
        if (!c.bBox) {
            EXPECT_EQ(dlg.GetEffectAnchor()->x, c.width / 2);
            EXPECT_EQ(dlg.GetEffectAnchor()->y, c.height / 2);
            EXPECT_EQ(dlg.GetFrameRect().right, c.width);
            EXPECT_EQ(dlg.GetFrameRect().bottom, c.height);
        }
    }
}

TEST_F(ScreenMode, OnlyTheNormalModeFitsTheCreationScreenToTheGraphicsScreen) {
    for (int mode : {2, 4}) {
        SCOPED_TRACE(mode);
        m_cwd.Write("ini/GameSetup.Ini",
                    "[ScreenMode]\nScreenModeRecord=" + std::to_string(mode) + "\n");
        COrlentDlg& dlg = Start();
        RECT rc{};
        dlg.m_roleCreate.GetWindowRect(rc);
        const bool bFitted = rc.left == 0 && rc.top == 0 &&
                             rc.right == CMyBitmap::GetScreenWidth() &&
                             rc.bottom == CMyBitmap::GetScreenHeight();
        // Mode 2 must match on all four edges; for mode 4 one differing edge is enough.
        EXPECT_EQ(bFitted, mode == 2);
    }
}

TEST_F(ScreenMode, TheQualityOutsideZeroToTwoCountsAsZero) {
    const std::pair<const char*, int> cases[] = {{"5", 0}, {"-1", 0}, {"2", 2},
                                                 {"1", 1}, {"x", 0},  {nullptr, 0}};
    for (const auto& [stored, level] : cases) {
        SCOPED_TRACE(stored ? stored : "(none)");
        std::filesystem::remove_all(m_cwd.Path() / "ini");
        // 7 is no expected level, so a start that leaves the detail alone fails, even where the
        // case before also ended at 0.
        CMyBitmap::HintGraphicDetail(7);
        if (stored != nullptr)
            m_cwd.Write("ini/GameSetUp.ini", std::string("[Quality]\nQuality=") + stored + "\n");
        COrlentDlg& dlg = Start();
        EXPECT_EQ(ReadGraphicQuality(), level);
        EXPECT_EQ(dlg.GetQuality(), level);
        EXPECT_EQ(CMyBitmap::GetGraphicDetail(), level);
    }
}

} // namespace
