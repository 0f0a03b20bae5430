// Moving the borderless game by its title bar: the bar stands in the band
// along the window's top; UI 40 starts and stops the 100 ms drag timer of
// the main dialog's window; each tick puts the bar's grab point under the
// desktop's cursor and the frame right below it with the size it had when
// the drag began; the bar's buttons minimise and close.
// Also the main dialog's own end of the second-client link.
#include "InGameDlgFixture.h"

#include "backend/Backend.h"
#include "foundation/uicmd/UiCommand.h"
#include "gui/YvGui.h"
#include "shell/ClientLink.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "ui/main/TitleBarWnd.h"
#include "window/WinMsg.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// A screen with a desktop: the cursor and the window's place there, the
// window's moves, band and minimising.
class CDesktopScreen : public plat::backend::NullBackend {
public:
    bool GetScreenCursorPos(int& x, int& y) override {
        x = cursor.x;
        y = cursor.y;
        return true;
    }
    bool GetWindowPos(int& x, int& y) override {
        x = window.x;
        y = window.y;
        return true;
    }
    void MoveWindowTo(int x, int y) override { window = POINT{x, y}; }
    void MinimiseWindow() override { ++minimised; }
    void SetFrameBand(int top) override { band = top; }

    POINT cursor{};
    POINT window{};
    int minimised = 0;
    int band = 0;
};

class TitleDrag : public testshell::MainDlgInOwnFolder {
protected:
    // The dialog holds the bar: it goes first.
    ~TitleDrag() override { dlg.reset(); }
    void SetUp() override {
        MainDlgInOwnFolder::SetUp();
        if (HasFatalFailure())
            return;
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

    testsupport::ManualClock clock{1000};
    CDesktopScreen screen;
    plat::backend::ScopedBackend installed{screen};
    CYvBaseWindow bar{1};
};

TEST_F(TitleDrag, TheFrameFollowsTheCursorAtTheBarsGrabPointAndKeepsItsSize) {
    const RECT start = dlg->GetFrameRect();
    const int w = start.right - start.left;
    const int h = start.bottom - start.top;
    ASSERT_GT(w, 500);
    screen.window = POINT{100, 50};
    dlg->SetTitleGrab(POINT{30, 5});
    dlg->OnMainCommand(40, 0);
    ASSERT_TRUE(dlg->IsTitleDragging());
    // The frame where the desktop has it: right below the window's band.
    EXPECT_EQ(dlg->GetFrameRect().left, 100);
    EXPECT_EQ(dlg->GetFrameRect().top, 70);

    const struct {
        POINT cursor; // on the desktop
        unsigned ms;
        int windowX, windowY;
    } ticks[] = {
        {{330, 105}, 99, 100, 50}, // the timer has not fired yet
        {{330, 105}, 1, 300, 100},
        {{130, 305}, 100, 100, 300},
    };
    for (const auto& t : ticks) {
        screen.cursor = t.cursor;
        Tick(t.ms);
        EXPECT_EQ(screen.window.x, t.windowX);
        EXPECT_EQ(screen.window.y, t.windowY);
        const RECT& rc = dlg->GetFrameRect();
        EXPECT_EQ(rc.left, t.windowX);
        EXPECT_EQ(rc.top, t.windowY + 20);
        EXPECT_EQ(rc.right - rc.left, w); // wider than the title bar
        EXPECT_EQ(rc.bottom - rc.top, h);
        // The bar itself stays in the window's band, above the game screen.
        EXPECT_EQ(Bar().left, 0);
        EXPECT_EQ(Bar().top, -20);
    }

    // The second UI 40 stops the timer and keeps the final place.
    dlg->OnMainCommand(40, 0);
    EXPECT_FALSE(dlg->IsTitleDragging());
    EXPECT_EQ(dlg->m_rcDragFrame.left, 100);
    EXPECT_EQ(dlg->m_rcDragFrame.top, 320);
    screen.cursor = POINT{600, 600};
    Tick(500);
    EXPECT_EQ(screen.window.x, 100);
    EXPECT_EQ(dlg->GetFrameRect().left, 100);
}

TEST_F(TitleDrag, AMovedFrameKeepsTheTitleBarInItsBandAndShowsIt) {
    bar.ShowWindow(0);
    ::SendMessageA(dlg->GetSafeHwnd(), WM_MOVE, 0, (70 << 16) | 50);
    EXPECT_EQ(Bar().left, 0);
    EXPECT_EQ(Bar().top, -20);
    EXPECT_EQ(Bar().bottom - Bar().top, 20);
    EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(TitleDrag, TheRealBarIsDrawnInTheBandAndItsPressDragsMinimisesAndCloses) {
    // The dialog's own bar, as the start-up placed it.
    CTitleBarWnd& real = dlg->m_titleBar;
    dlg->SetTitleBar(&real);
    EXPECT_EQ(screen.band, 20);
    RECT rc{};
    real.GetWindowRect(rc);
    EXPECT_EQ(rc.top, -20);
    EXPECT_EQ(rc.bottom, 0);
    EXPECT_TRUE(real.IsWindowVisible());

    // A press in the band is the bar's: it grabs it there and starts the
    // drag, which moves the window with the desktop's cursor.
    screen.window = POINT{40, 30};
    ::SendMessageA(dlg->GetSafeHwnd(), WM_LBUTTONDOWN, 1,
                   static_cast<LPARAM>(300 | (static_cast<std::uint16_t>(-10) << 16)));
    plat::window::PumpMessages();
    ASSERT_TRUE(dlg->IsTitleDragging());
    screen.cursor = POINT{540, 240};
    Tick(100);
    EXPECT_EQ(screen.window.x, 240);
    EXPECT_EQ(screen.window.y, 230);
    // A second press ends it.
    ::SendMessageA(dlg->GetSafeHwnd(), WM_LBUTTONDOWN, 1,
                   static_cast<LPARAM>(300 | (static_cast<std::uint16_t>(-10) << 16)));
    plat::window::PumpMessages();
    EXPECT_FALSE(dlg->IsTitleDragging());

    // A press on the close button (its place in the band) is the button's:
    // no drag starts, and the pointer moving on moves nothing.
    // (At its place in the band: this folder has no layout to give it one.)
    CYvCtrl* close = real.GetCtrl(CTitleBarWnd::BTN_CLOSE);
    ASSERT_NE(close, nullptr);
    close->MoveWindow(480, -17, 14, 14);
    RECT rcClose{};
    close->GetWindowRect(rcClose);
    const POINT onClose{(rcClose.left + rcClose.right) / 2, (rcClose.top + rcClose.bottom) / 2};
    const LPARAM closeAt = static_cast<LPARAM>(static_cast<std::uint16_t>(onClose.x) |
                                               (static_cast<std::uint16_t>(onClose.y) << 16));
    screen.window = POINT{40, 30};
    ::SendMessageA(dlg->GetSafeHwnd(), WM_LBUTTONDOWN, 1, closeAt);
    ::SendMessageA(dlg->GetSafeHwnd(), WM_LBUTTONUP, 0, closeAt);
    plat::window::PumpMessages();
    EXPECT_FALSE(dlg->IsTitleDragging()) << "a press on the close button dragged";
    screen.cursor = POINT{700, 500};
    Tick(300);
    EXPECT_EQ(screen.window.x, 40);
    EXPECT_EQ(screen.window.y, 30);
    if (dlg->IsTitleDragging())
        dlg->OnMainCommand(40, 0);

    // Minimise: the window goes to the taskbar and the bar hides; back, the
    // bar shows again.
    real.WindowProc(WM_COMMAND, CTitleBarWnd::BTN_MINIMISE, 0);
    plat::window::PumpMessages();
    EXPECT_EQ(screen.minimised, 1);
    EXPECT_FALSE(real.IsWindowVisible());
    ::SendMessageA(dlg->GetSafeHwnd(), WM_SIZE, 0 /* SIZE_RESTORED */, 0);
    EXPECT_TRUE(real.IsWindowVisible());

    // Close asks the main dialog's Escape handling (UI 0).
    std::vector<std::pair<UINT, WPARAM>> posted;
    HWND hCatch = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM) {
        if (msg == WM_MAINCMD)
            posted.emplace_back(msg, w);
        return LRESULT{0};
    });
    HWND hBefore = g_hMainDlgWnd.load();
    g_hMainDlgWnd = hCatch;
    real.WindowProc(WM_COMMAND, CTitleBarWnd::BTN_CLOSE, 0);
    plat::window::PumpMessages();
    g_hMainDlgWnd = hBefore;
    DestroyWindow(hCatch);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].second, 0u);
}

// A person drags the band: pressed, carried and let go, the window stays
// where the bar was let go and no longer follows the pointer. A click on
// the band carries nothing.
TEST_F(TitleDrag, ABarCarriedAndLetGoPutsTheWindowDownThere) {
    CTitleBarWnd& real = dlg->m_titleBar;
    dlg->SetTitleBar(&real);
    const LPARAM onBar = static_cast<LPARAM>(300 | (static_cast<std::uint16_t>(-10) << 16));
    screen.window = POINT{40, 30};
    screen.cursor = POINT{340, 40};
    ::SendMessageA(dlg->GetSafeHwnd(), WM_LBUTTONDOWN, 1, onBar);
    plat::window::PumpMessages();
    ASSERT_TRUE(dlg->IsTitleDragging());
    screen.cursor = POINT{440, 140};
    Tick(100);
    screen.cursor = POINT{460, 150};
    ::SendMessageA(dlg->GetSafeHwnd(), WM_LBUTTONUP, 0, onBar);
    plat::window::PumpMessages();
    EXPECT_FALSE(dlg->IsTitleDragging());
    EXPECT_EQ(screen.window.x, 160);
    EXPECT_EQ(screen.window.y, 140);
    screen.cursor = POINT{700, 500};
    Tick(300);
    EXPECT_EQ(screen.window.x, 160);
    EXPECT_EQ(screen.window.y, 140);

    // A click: pressed and let go before the press's command came.
    ::SendMessageA(dlg->GetSafeHwnd(), WM_LBUTTONDOWN, 1, onBar);
    ::SendMessageA(dlg->GetSafeHwnd(), WM_LBUTTONUP, 0, onBar);
    plat::window::PumpMessages();
    EXPECT_FALSE(dlg->IsTitleDragging());
    screen.cursor = POINT{100, 100};
    Tick(300);
    EXPECT_EQ(screen.window.x, 160);
    EXPECT_EQ(screen.window.y, 140);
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
