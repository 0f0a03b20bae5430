// The account-safety popup: its shape from its picture, the blinking, the
// cursor pulls, and the one-popup-at-a-time lock, also across processes.
#include "dataset/GameDataSet.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "monitor/Monitor.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "ui/login/DlgAccountWarning.h"
#include "ui/login/DlgLogin.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Set only for the second process. Without it the child test skips itself, so an ordinary run of
// the whole program is not ended by its _Exit.
constexpr const char* kChildEnv = "BRISEL_WARNING_CHILD";

// A 24-bit bottom-up bitmap; `rows` top row first, 'x' for a shape pixel
// and '.' for magenta.
std::string Bitmap(const std::vector<std::string>& rows) {
    // The width is taken from the first row, so there must be at least one row and the others must
    // be just as long.
    const int w = static_cast<int>(rows[0].size());
    const int h = static_cast<int>(rows.size());
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and gets 12, a
    // width of 10 needs 30 and gets 32.
    const int stride = (w * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header. Filling with zeros also settles
    // the row padding and the header fields not set below, such as "no compression".
    std::string b(54 + static_cast<std::size_t>(stride * h), '\0');
    // Writes the low byte first, as the bitmap format wants, whatever the byte order of the
    // machine.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    // A positive height marks the rows as stored bottom-up, which the pixel offset below has to
    // match.
    put32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The top row goes last: with two rows of 12 bytes, row 0 starts at 54 + 12 = 66 and
            // row 1 at 54.
            const std::size_t at = 54 + static_cast<std::size_t>((h - 1 - y) * stride + x * 3);
            const bool shape = rows[y][x] == 'x';
            // Bytes are stored blue, green, red, so 255, 0, 255 is magenta and 10, 10, 10 a
            // near-black that can't be taken for it.
            b[at] = static_cast<char>(shape ? 10 : 255);
            b[at + 1] = static_cast<char>(shape ? 10 : 0);
            b[at + 2] = static_cast<char>(shape ? 10 : 255);
        }
    return b;
}

class AccountWarning : public ::testing::Test {
protected:
    // Members are built before this body runs, so the temporary folder exists by now. Using it as
    // the runtime folder keeps a test apart from the user's real session.
    AccountWarning() {
        ::setenv("XDG_RUNTIME_DIR", m_cwd.Path().c_str(), 1);
        // A 4 by 2 picture with a gap in each row. Several tests below count on its size and on
        // its three runs of shape pixels.
        m_cwd.Write(std::string(ACCOUNT_WARNING_FOLDER) + "warning2-2.bmp",
                    Bitmap({"..xx", "xx.x"}));
    }
    ~AccountWarning() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{1000};
};

// Run by the test below in a second process: exit 0 when its popup showed.
TEST(AccountWarningChild, ShowsWhenTheLockIsFree) {
    if (std::getenv(kChildEnv) == nullptr)
        GTEST_SKIP() << "run only as the second process";
    // This is a plain TEST without the fixture, because the fixture would point the runtime folder
    // somewhere new and the two processes would no longer compete for one lock.
    CDlgAccountWarning popup;
    popup.Create();
    // Leaves at once, without destructors or the test framework's own result, so the exit code is
    // purely the popup's answer. 3 stands for refused, distinct from the 1 the framework gives for
    // a failed test.
    std::_Exit(popup.ShowWarning("", 1) ? 0 : 3);
}

int RunChild() {
    testsupport::SecondTestProcess child("AccountWarningChild.*", {std::string(kChildEnv) + "=1"});
    return child.Wait();
}

TEST_F(AccountWarning, TheShapeComesFromThePictureAndSizesThePopup) {
    CDlgAccountWarning popup;
    popup.Create();
    // A run is row, first column, column after the last: "..xx" gives {0, 2, 4}, and the gap in
    // "xx.x" splits row 1 into {1, 0, 2} and {1, 3, 4}.
    EXPECT_EQ(popup.GetRegion(), (std::vector<SRegionRun>{{0, 2, 4}, {1, 0, 2}, {1, 3, 4}}));
    RECT rc;
    popup.GetWindowRect(rc);
    EXPECT_EQ(rc.right - rc.left, 4);
    EXPECT_EQ(rc.bottom - rc.top, 2);

    // A broken picture gives no shape.
    int w = 0, h = 0;
    std::vector<SRegionRun> runs;
    std::string cut = Bitmap({"xxxx", "xxxx"});
    // The whole file would be 54 + 2 * 12 = 78 bytes. Cutting at 60 keeps the headers intact and
    // leaves 6 bytes of pixels, so the size looks fine and only the data runs out.
    cut.resize(60);
    m_cwd.Write("cut.bmp", cut);
    EXPECT_FALSE(ReadBitmapRegion("cut.bmp", w, h, runs));
    EXPECT_FALSE(ReadBitmapRegion("missing.bmp", w, h, runs));
}

TEST_F(AccountWarning, ThePopupDrawsItsLooksPictureInItsShapeAndItsButton) {
    plat::ScopedRecording journal(true);
    CYvLayoutEntry dialog;
    dialog.SetSetting("Rect", "200,100,10,3");
    YvGuiMgrQuery()->SetLayoutEntry(0, DLG_ACCOUNT_WARNING, dialog);
    CDlgAccountWarning popup;
    popup.Create();
    ASSERT_TRUE(popup.ShowWarning("", 2));
    RECT rc{};
    // Read after ShowWarning, which moves the popup to the centre. The recorded calls are in
    // screen coordinates and are compared relative to this corner.
    popup.GetWindowRect(rc);
    // Without the look's picture, the shape's runs are filled in the look's
    // colour and nothing else of the window is.
    plat::gfx::Reset();
    popup.Show();
    std::vector<std::array<int, 4>> blocks;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Block))
        if (call.colour == 0xFFD03030u)
            blocks.push_back(
                {call.x1 - rc.left, call.y1 - rc.top, call.x2 - rc.left, call.y2 - rc.top});
    // Each run becomes a block one pixel high: {0, 2, 4} turns into {2, 0, 4, 1}, with the right
    // and bottom edges exclusive.
    EXPECT_EQ(blocks, (std::vector<std::array<int, 4>>{{2, 0, 4, 1}, {0, 1, 2, 2}, {3, 1, 4, 2}}));
    // With it, the picture's rows of the shape.
    GameDataSetQuery()->SetAni("data2/interface/AccountWarning", "warning2-1.bmp", {{4, 2}});
    // Drops the calls of the first drawing, so that only the second Show is judged.
    plat::gfx::Reset();
    popup.Show();
    std::vector<std::array<int, 3>> rows;
    // The shape is drawn in strips whose source is one row high, which sets them apart from other
    // pictures drawn whole.
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        if (call.src.t + 1 == call.src.b)
            rows.push_back({call.x1 - rc.left, call.y1 - rc.top, call.x2});
    // For these picture calls the third number is a width, not a right edge: the runs 2 to 4, 0 to
    // 2 and 3 to 4 give 2, 2 and 1.
    EXPECT_EQ(rows, (std::vector<std::array<int, 3>>{{2, 0, 2}, {0, 1, 2}, {3, 1, 1}}));
    popup.OnOK();
    // The data set and the layouts are shared by the whole process, so they are emptied here
    // before another test makes a popup.
    GameDataSetQuery()->Clear();
    YvGuiMgrQuery()->ClearLayouts();
}

TEST_F(AccountWarning, OnePopupAtATimeAcrossProcesses) {
    CDlgAccountWarning popup;
    popup.Create();
    ASSERT_TRUE(popup.ShowWarning("", 2));
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_EQ(popup.GetBackground(), "warning2-1.bmp");

    // A second popup, here or in another process, finds the lock taken.
    CDlgAccountWarning second;
    second.Create();
    EXPECT_FALSE(second.ShowWarning("", 1));
    EXPECT_FALSE(second.IsWindowVisible());
    EXPECT_EQ(RunChild(), 3);

    popup.OnOK();
    EXPECT_FALSE(popup.HoldsLock());
    // The child leaves without closing its popup, so the next line also shows that the end of a
    // process gives the lock back.
    EXPECT_EQ(RunChild(), 0);
    EXPECT_TRUE(second.ShowWarning("", 1));
}

TEST_F(AccountWarning, ItBlinksEveryHalfSecondAndPullsTheCursorTwice) {
    CDlgAccountWarning popup;
    popup.Create();
    popup.MoveWindow(100, 100, 4, 2);
    YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
    ASSERT_TRUE(popup.ShowWarning("", 1));
    std::vector<std::string> seen;
    // Four steps of 250 ms take the clock from 1000 to 2000, two samples per phase, so a blink
    // tied to the number of ticks instead of the time would show.
    for (int i = 0; i < 4; ++i) {
        m_clock.Advance(250);
        plat::window::PumpMessages();
        seen.push_back(popup.GetBackground() + "/" + popup.GetButtonPicture());
    }
    // 1250, 1500, 1750, 2000 ms: the phase flips every 500 ms of the clock.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"warning1-1.bmp/Iknow1.bmp", "warning1-2.bmp/Iknow2.bmp",
                                        "warning1-2.bmp/Iknow2.bmp", "warning1-1.bmp/Iknow1.bmp"}));
    for (int i = 0; i < 3; ++i) {
        // The cursor goes back to the corner each round, so its place after the last round tells
        // whether that round moved it.
        YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
        m_clock.Advance(2500);
        plat::window::PumpMessages();
    }
    EXPECT_EQ(popup.GetPullCount(), 2);
    EXPECT_EQ(YvGuiMgrQuery()->GetCursorPos().x, 0); // the third tick leaves it
}

TEST_F(AccountWarning, EachWarningCentresThePopupWithItsButton) {
    CDlgAccountWarning popup;
    popup.Create();
    CYvCtrl* pButton = popup.GetCtrl(ACCOUNT_WARNING_OK);
    ASSERT_NE(pButton, nullptr);
    // Two starting places, so that a popup that merely stayed where it was could not pass as
    // centred.
    for (POINT left : {POINT{0, 0}, POINT{700, 500}}) {
        popup.MoveWindow(left.x, left.y, 4, 2);
        RECT rcButtonBefore{};
        pButton->GetWindowRect(rcButtonBefore);
        ASSERT_TRUE(popup.ShowWarning("", 1));
        RECT rc{};
        popup.GetWindowRect(rc);
        EXPECT_EQ(rc.left, (CMyBitmap::GetScreenWidth() - 4) / 2);
        EXPECT_EQ(rc.top, (CMyBitmap::GetScreenHeight() - 2) / 2);
        EXPECT_EQ(rc.right - rc.left, 4);
        RECT rcButton{};
        pButton->GetWindowRect(rcButton);
        // The button has to move along with the popup: its offset from the popup's corner must be
        // the same after centring as it was before.
        EXPECT_EQ(rcButton.left - rc.left, rcButtonBefore.left - left.x);
        EXPECT_EQ(rcButton.top - rc.top, rcButtonBefore.top - left.y);
        // Closing frees the lock; otherwise ShowWarning would be refused in the second round.
        popup.OnOK();
    }
}

TEST_F(AccountWarning, TheButtonTakesItsLayoutPlaceAndPictureSizeAndShowsItsPress) {
    // The pictures come from the program's folder, wherever the game runs.
    CDlgAccountWarning::SetProgramFolder(m_cwd.Path().string() + "/program/");
    const std::string folder = std::string("program/") + ACCOUNT_WARNING_FOLDER;
    // Same file name as the fixture's 4 by 2 picture but 10 by 3, so the popup's width tells which
    // folder was read.
    m_cwd.Write(folder + "warning2-2.bmp", Bitmap({"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx"}));
    m_cwd.Write(folder + "Iknow1.bmp", Bitmap({"xxx", "xxx"}));
    CYvLayoutEntry dialog;
    dialog.SetSetting("Rect", "200,100,10,3");
    CYvLayoutEntry button;
    // The 20 by 20 here differs on purpose from the 3 by 2 button picture: the checks below expect
    // the place from the layout and the size from the picture.
    button.SetSetting("Rect", "5,1,20,20");
    YvGuiMgrQuery()->SetLayoutEntry(0, DLG_ACCOUNT_WARNING, dialog);
    YvGuiMgrQuery()->SetLayoutEntry(DLG_ACCOUNT_WARNING, ACCOUNT_WARNING_OK, button);
    CDlgAccountWarning popup;
    popup.Create();
    // The folder is shared by the whole class, so it is reset as soon as Create has used it.
    CDlgAccountWarning::SetProgramFolder("");
    RECT rc{};
    popup.GetWindowRect(rc);
    EXPECT_EQ(rc.right - rc.left, 10); // the program folder's shape
    CYvCtrl* pButton = popup.GetCtrl(ACCOUNT_WARNING_OK);
    ASSERT_NE(pButton, nullptr);
    RECT rcButton{};
    pButton->GetWindowRect(rcButton);
    EXPECT_EQ(rcButton.left - rc.left, 5);
    EXPECT_EQ(rcButton.top - rc.top, 1);
    EXPECT_EQ(rcButton.right - rcButton.left, 3);
    EXPECT_EQ(rcButton.bottom - rcButton.top, 2);

    ASSERT_TRUE(popup.ShowWarning("", 1));
    pButton->GetWindowRect(rcButton); // the popup came up centred
    // One pixel inside the button, in screen coordinates, with x in the low word and y in the high
    // word.
    const LPARAM on = MAKELPARAM(rcButton.left + 1, rcButton.top + 1);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, on);
    // The clock has not moved since the start, so the blinking can't have changed the picture; the
    // press did.
    EXPECT_EQ(popup.GetButtonPicture(), "Iknow2.bmp");
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, on);
    // The release is the click: the popup goes and frees the lock.
    EXPECT_EQ(popup.GetButtonPicture(), "Iknow1.bmp");
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_FALSE(popup.HoldsLock());
    YvGuiMgrQuery()->ClearLayouts();
}

} // namespace

namespace {

TEST_F(AccountWarning, TheLoginWindowMakesThePopupOnTheFirstWarning) {
    CDlgLogin login;
    login.Create();
    EXPECT_EQ(login.ReportAccounts(), 0); // the monitor is off
    login.OnMonitorWarning(7, 3);         // an unknown kind: made, not shown
    ASSERT_NE(login.GetWarningPopup(), nullptr);
    EXPECT_FALSE(login.GetWarningPopup()->IsWindowVisible());
    login.OnMonitorWarning(7, 2);
    EXPECT_TRUE(login.GetWarningPopup()->IsWindowVisible());
    EXPECT_EQ(login.GetWarningPopup()->GetLook(), 2);
}

// With the monitor on, the game entry reports the remembered accounts and
// the current one; the stand-in's warning reaches the popup through the sink.
TEST_F(AccountWarning, TheMonitorHearsTheAccountsAndItsWarningShowsThePopup) {
    m_cwd.Write("ini/common.ini", "[OpenMirrin]\nState=1\n");
    {
        // The inner block ends the login window's life before the last check, which looks at what
        // its destruction leaves behind.
        CDlgLogin login;
        login.Create();
        plat::monitor::SetWarnKind(0);
        EXPECT_EQ(login.ReportAccounts(), 0);
        // No account remembered yet: the current (empty) one alone.
        EXPECT_EQ(plat::monitor::LastAccounts(), (std::vector<std::string>{""}));
        // Reporting alone makes no popup; it takes a warning, which the kind 0 set above does not
        // produce.
        EXPECT_EQ(login.GetWarningPopup(), nullptr);
        plat::monitor::SetWarnKind(1);
        EXPECT_EQ(login.ReportAccounts(), 1);
        ASSERT_NE(login.GetWarningPopup(), nullptr);
        EXPECT_TRUE(login.GetWarningPopup()->IsWindowVisible());
        EXPECT_EQ(login.GetWarningPopup()->GetLook(), 1);
    }
    plat::monitor::SetWarnKind(0);
    EXPECT_EQ(QueryMonitorManager(), nullptr); // released with the window
}

} // namespace
