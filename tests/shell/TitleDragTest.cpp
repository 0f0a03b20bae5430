// Moving the borderless game by its title bar: UI 40 starts and stops the
// 100 ms drag timer of the main dialog's window; each tick puts the title
// bar under the cursor and the frame right below it with the size it had
// when the drag began; a move of the main window takes the title bar along.
// Also the main dialog's own end of the second-client link.
#include "gui/YvGui.h"
#include "shell/ClientLink.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class TitleDrag : public ::testing::Test {
protected:
    TitleDrag() {
        ::setenv("XDG_RUNTIME_DIR", cwd.Path().c_str(), 1);
        InstallGameHooks();
    }
    ~TitleDrag() override {
        dlg.reset();
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    void SetUp() override {
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->SetTitleBar(&bar);
        bar.MoveWindow(0, -20, 500, 20);
    }
    // One pass of the message pump after the clock moved on.
    void Tick(unsigned ms) {
        clock.Advance(ms);
        plat::window::PumpMessages();
    }
    RECT Bar() const {
        RECT rc{};
        bar.GetWindowRect(rc);
        return rc;
    }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{1000};
    CYvBaseWindow bar{1};
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(TitleDrag, TheFrameFollowsTheTitleBarAndKeepsItsSize) {
    const RECT start = dlg->GetFrameRect();
    const int w = start.right - start.left;
    const int h = start.bottom - start.top;
    ASSERT_GT(w, 500);
    dlg->SetTitleGrab(POINT{30, 5});
    dlg->OnMainCommand(40, 0);
    ASSERT_TRUE(dlg->IsTitleDragging());

    const struct {
        POINT cursor;
        unsigned ms;
        int barX, barY;
    } ticks[] = {
        {{330, 105}, 99, 0, -20}, // the timer has not fired yet
        {{330, 105}, 1, 300, 100},
        {{130, 305}, 100, 100, 300},
    };
    for (const auto& t : ticks) {
        YvGuiMgrQuery()->SetCursorPos(t.cursor);
        Tick(t.ms);
        EXPECT_EQ(Bar().left, t.barX);
        EXPECT_EQ(Bar().top, t.barY);
        EXPECT_EQ(Bar().right - Bar().left, 500);
        if (t.barY != -20) {
            const RECT& rc = dlg->GetFrameRect();
            EXPECT_EQ(rc.left, t.barX);
            EXPECT_EQ(rc.top, t.barY + 20);
            EXPECT_EQ(rc.right - rc.left, w); // wider than the title bar
            EXPECT_EQ(rc.bottom - rc.top, h);
        }
    }

    // The second UI 40 stops the timer and keeps the final place.
    dlg->OnMainCommand(40, 0);
    EXPECT_FALSE(dlg->IsTitleDragging());
    EXPECT_EQ(dlg->m_rcDragFrame.left, 100);
    EXPECT_EQ(dlg->m_rcDragFrame.top, 320);
    YvGuiMgrQuery()->SetCursorPos(POINT{600, 600});
    Tick(500);
    EXPECT_EQ(Bar().left, 100);
    EXPECT_EQ(dlg->GetFrameRect().left, 100);
}

TEST_F(TitleDrag, AMovedMainWindowTakesTheTitleBarAlong) {
    bar.ShowWindow(0);
    ::SendMessageA(dlg->GetSafeHwnd(), WM_MOVE, 0, (70 << 16) | 50);
    EXPECT_EQ(Bar().left, 50);
    EXPECT_EQ(Bar().top, 50);
    EXPECT_EQ(Bar().bottom - Bar().top, 20);
    EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(TitleDrag, TheMainDialogListensForTheOtherClientWhileItLives) {
    const std::string sock =
        (cwd.Path() / "brisel" / ("link-" + std::to_string(::getpid()) + ".sock")).string();
    EXPECT_TRUE(dlg->ClientLink().IsOpen());
    EXPECT_TRUE(std::filesystem::exists(sock));
    // Shown in another client, its own title bar hides until it is back.
    bar.ShowWindow(5);
    dlg->ShowOwnWindowsForLink(false);
    EXPECT_TRUE(dlg->IsHiddenByLink());
    EXPECT_FALSE(bar.IsWindowVisible());
    dlg->ShowOwnWindowsForLink(true);
    EXPECT_TRUE(bar.IsWindowVisible());
    dlg.reset();
    EXPECT_FALSE(std::filesystem::exists(sock));
}

} // namespace
