// The headless run's scripted input against the main dialog in game: a step
// that names the floating button layer presses the layer's own button, as a
// mouse would, and waits while that button is hidden.
#include "InGameDlgFixture.h"

#include "keyboard/Keyboard.h"
#include "shell/GameKeys.h"
#include "shell/InputScript.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"
#include "window/KeyFilter.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SPosted {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class InputScriptLayer : public testshell::InGameDlg {
protected:
    InputScriptLayer() : InGameDlg(1000779, 90000, true) {
        Layer().ShowInGameButtons();
        m_script.SetLayerFinder(
            [](void* pOwner, unsigned nDialog) -> CYvDialog* {
                auto* pDlg = static_cast<COrlentDlg*>(pOwner);
                return nDialog == CDlgMainButtons::IDD ? &pDlg->m_dlgMainButtons : nullptr;
            },
            m_pDlg.get());
    }
    CDlgMainButtons& Layer() { return m_pDlg->m_dlgMainButtons; }
    CMyYvDialog& Board() { return m_pDlg->m_dlgGameInterface.m_CDlgPublishBoard; }

    // One frame of the script; what it posted is handed to the main dialog
    // as the program's message loop does (its pre-translation first).
    std::vector<SPosted> Frame() {
        std::vector<SPosted> posted;
        HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
            posted.push_back({msg, w, l});
            return LRESULT{0};
        });
        m_script.Step(hWnd);
        while (plat::window::PumpMessages() > 0) {
        }
        DestroyWindow(hWnd);
        for (const SPosted& p : posted)
            m_pDlg->PreTranslateMessage(p.msg, p.wParam, p.lParam);
        return posted;
    }

    CInputScript m_script;
};

TEST_F(InputScriptLayer, APressOnTheLayerWaitsForItsButtonAndThenTogglesTheBoard) {
    std::string why;
    ASSERT_TRUE(m_script.Parse("click 102 1898\nclick 102 1898\n", why)) << why;
    Layer().ShowButton(MAINBTN_PIGEON_QUERY, false);
    EXPECT_TRUE(Frame().empty()) << "a hidden button is not pressed";
    EXPECT_FALSE(m_script.IsDone());

    Layer().ShowButton(MAINBTN_PIGEON_QUERY, true);
    const std::vector<SPosted> press = Frame();
    ASSERT_EQ(press.size(), 3u);
    const RECT rc = Layer().GetButtonRect(MAINBTN_PIGEON_QUERY);
    EXPECT_EQ(press[1].msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(press[2].msg, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(LOWORD(press[1].lParam), (rc.left + rc.right) / 2);
    EXPECT_EQ(HIWORD(press[1].lParam), (rc.top + rc.bottom) / 2);
    EXPECT_TRUE(Board().IsWindowVisible());

    // One press a frame: the second closes the board again.
    EXPECT_EQ(Frame().size(), 3u);
    EXPECT_FALSE(Board().IsWindowVisible());
    EXPECT_TRUE(m_script.IsDone());
}

// The steps of a person's keys and of the world's roles, and the waits on
// a window: each acts through the window's queue (and the keyboard's state,
// which the login form polls), one frame at a time.
TEST_F(InputScriptLayer, KeysTextRolesAndWindowWaitsActAsAPersonWould) {
    std::string why;
    struct {
        const char* pszLine;
        bool bValid;
    } const kLines[] = {
        {"key alt+q", true},      {"key Enter", true},   {"key f12", true},
        {"key alt+", false},      {"key meta+q", false}, {"key q w", false},
        {"type demo-pass", true}, {"type", false},       {"type a\tb", false},
        {"role Merchant", true},  {"role", false},       {"shown 550", true},
        {"gone x", false},        {"shown", false},
    };
    for (const auto& c : kLines)
        EXPECT_EQ(m_script.Parse(std::string(c.pszLine) + "\n", why), c.bValid) << c.pszLine;

    // alt+q: a tap, its messages down and up in one frame (a release that
    // came 200 ms after the press would act again, as a held key's), no
    // character; the keyboard's state stays down until the next frame. The
    // game's key filter stays out of the way: the window sees every key.
    plat::window::SetKeyFilter({});
    ASSERT_TRUE(m_script.Parse("key alt+q\nkey enter\ntype a-\n", why)) << why;
    std::vector<SPosted> frame = Frame();
    ASSERT_EQ(frame.size(), 4u);
    const std::pair<UINT, WPARAM> kTap[] = {
        {WM_KEYDOWN, VK_MENU}, {WM_KEYDOWN, 'Q'}, {WM_KEYUP, 'Q'}, {WM_KEYUP, VK_MENU}};
    for (std::size_t i = 0; i < frame.size(); ++i) {
        EXPECT_EQ(frame[i].msg, kTap[i].first) << i;
        EXPECT_EQ(frame[i].wParam, kTap[i].second) << i;
    }
    EXPECT_TRUE(plat::keyboard::IsKeyDown(plat::keyboard::ScanCodeOfVirtualKey('Q')));
    EXPECT_TRUE(Frame().empty());
    EXPECT_FALSE(plat::keyboard::IsKeyDown(plat::keyboard::ScanCodeOfVirtualKey('Q')));
    EXPECT_FALSE(plat::keyboard::IsKeyDown(plat::keyboard::ScanCodeOfVirtualKey(VK_MENU)));
    // Enter types its character as the screen's key does.
    frame = Frame();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[1].msg, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(frame[1].wParam, static_cast<WPARAM>('\r'));
    Frame();
    // A typed text: each character's key down, its character, the key up.
    std::string typed;
    while (!m_script.IsDone())
        for (const SPosted& p : Frame())
            if (p.msg == WM_CHAR)
                typed += static_cast<char>(p.wParam);
    EXPECT_EQ(typed, "a-");

    // The waits on a window and a press on a role, found by its feet.
    ASSERT_TRUE(m_script.Parse("shown 550\ngone 550\nrole Wren\n", why)) << why;
    CMyYvDialog* pPanel = m_pDlg->m_dlgGameInterface.GetWindow(550);
    ASSERT_NE(pPanel, nullptr);
    pPanel->ShowDialog(0);
    EXPECT_TRUE(Frame().empty());
    pPanel->ShowDialog(5);
    Frame();
    pPanel->ShowDialog(0);
    Frame();
    static int s_nHoveredAt = 0;
    static int s_nPointerY = 0;
    m_script.SetRoleFinder(
        [](void*, const std::string& name, POINT* pFeet) {
            *pFeet = POINT{300, 400};
            return name == "Wren";
        },
        [](void*, const std::string&) { return s_nPointerY == s_nHoveredAt; }, nullptr);
    // The body is found where the drawing says, a point at a time.
    s_nHoveredAt = 376;
    POINT pressed{};
    for (int i = 0; i < 40 && !m_script.IsDone(); ++i)
        for (const SPosted& p : Frame()) {
            if (p.msg == WM_MOUSEMOVE)
                s_nPointerY = HIWORD(p.lParam);
            if (p.msg == WM_LBUTTONDOWN)
                pressed = POINT{LOWORD(p.lParam), HIWORD(p.lParam)};
        }
    EXPECT_TRUE(m_script.IsDone());
    EXPECT_EQ(pressed.x, 300);
    EXPECT_EQ(pressed.y, 376);
}

// A standing rule closes a window that opens by itself (here the task panel)
// whenever it comes, between the steps and after them, and never presses
// while another window covers its control.
TEST_F(InputScriptLayer, AStandingRuleClosesAWindowWheneverItComes) {
    std::string why;
    for (const char* pszBad : {"always click 550\n", "always rclick 550 4268\n", "always\n",
                               "always click 550 4268 2\n"})
        EXPECT_FALSE(m_script.Parse(pszBad, why)) << pszBad;
    ASSERT_TRUE(m_script.Parse("always click 550 4268\nshown 288\n", why)) << why;
    CMyYvDialog* pTaskPanel = m_pDlg->m_dlgGameInterface.GetWindow(550);
    CMyYvDialog* pBag = m_pDlg->m_dlgGameInterface.GetWindow(288);
    ASSERT_NE(pTaskPanel, nullptr);
    ASSERT_NE(pBag, nullptr);
    pBag->ShowDialog(0);
    EXPECT_TRUE(Frame().empty());

    // The press lands on the close's centre; the game's own dispatch would
    // hide the panel then, which this fixture leaves to the test.
    RECT rc{};
    const auto Pressed = [&](const std::vector<SPosted>& frame) {
        pTaskPanel->GetCtrl(4268)->GetWindowRect(rc);
        return frame.size() == 3u && frame[1].msg == static_cast<UINT>(WM_LBUTTONDOWN) &&
               LOWORD(frame[1].lParam) == (rc.left + rc.right) / 2 &&
               HIWORD(frame[1].lParam) == (rc.top + rc.bottom) / 2;
    };
    pTaskPanel->ShowDialog(5);
    EXPECT_TRUE(Pressed(Frame()));
    pTaskPanel->ShowDialog(0);
    EXPECT_FALSE(m_script.IsDone());
    pBag->ShowDialog(5);
    Frame();
    EXPECT_TRUE(m_script.IsDone());

    // Covered: the bag over the task panel's close takes no press.
    pTaskPanel->ShowDialog(5);
    pTaskPanel->GetCtrl(4268)->GetWindowRect(rc);
    pBag->MoveWindow(rc.left - 10, rc.top - 10, 200, 200);
    pBag->BringWindowToTop();
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(pTaskPanel->IsWindowVisible());
    // Uncovered again, after the steps: it closes.
    pBag->ShowDialog(0);
    EXPECT_TRUE(Pressed(Frame()));
    pTaskPanel->ShowDialog(0);

    // A role the window may cover is looked for on and on: the rule's press
    // still comes between the looks.
    m_script.SetRoleFinder(
        [](void*, const std::string&, POINT* pFeet) {
            *pFeet = POINT{300, 400};
            return true;
        },
        [](void*, const std::string&) { return false; }, nullptr);
    ASSERT_TRUE(m_script.Parse("always click 550 4268\nrole Wren\n", why)) << why;
    for (int i = 0; i < 4; ++i)
        Frame();
    pTaskPanel->ShowDialog(5);
    bool bPressed = false;
    for (int i = 0; i < 4 && !bPressed; ++i)
        bPressed = Pressed(Frame());
    EXPECT_TRUE(bPressed);
    EXPECT_FALSE(m_script.IsDone());
    pTaskPanel->ShowDialog(0);

    // Keys typed into a field just clicked go on first: a press elsewhere
    // would take the keys from the field. The rule presses after them.
    pBag->ShowDialog(5);
    ASSERT_TRUE(m_script.Parse("always click 550 4268\nclickat 288 20 20\ntype ab\nkey enter\n"
                               "wait never\n",
                               why))
        << why;
    Frame(); // the pointer rests
    Frame(); // the press on the field
    pTaskPanel->ShowDialog(5);
    for (int i = 0; i < 6; ++i) {
        const std::vector<SPosted> frame = Frame();
        EXPECT_FALSE(Pressed(frame)) << i;
        for (const SPosted& p : frame)
            EXPECT_NE(p.msg, static_cast<UINT>(WM_LBUTTONDOWN)) << i;
    }
    EXPECT_TRUE(Pressed(Frame()));
    pTaskPanel->ShowDialog(0);
    pBag->ShowDialog(0);
}

// A hot key tapped by the script opens its window and leaves it open, even
// when the next frame comes late: the release is in the press's frame, so the
// game's key filter never takes it for a held key's second act.
TEST_F(InputScriptLayer, AHotKeyTapOpensItsWindowAndASlowFrameLeavesItOpen) {
    ASSERT_TRUE(m_pDlg->HasKeyboardHook());
    CMyYvDialog* pPhantlings = m_pDlg->m_dlgGameInterface.GetWindow(379);
    ASSERT_NE(pPhantlings, nullptr);
    pPhantlings->ShowDialog(0);
    std::string why;
    ASSERT_TRUE(m_script.Parse("key alt+p\nshown 379\nkey alt+p\ngone 379\n", why)) << why;
    g_nLastKey = 0;
    for (int nFrame = 0; nFrame < 8 && !m_script.IsDone(); ++nFrame) {
        Frame();
        // A busy machine: every frame a quarter of a second.
        m_clock.Advance(250);
        if (nFrame == 1) {
            EXPECT_TRUE(pPhantlings->IsWindowVisible());
        }
    }
    EXPECT_TRUE(m_script.IsDone());
    EXPECT_FALSE(pPhantlings->IsWindowVisible());
}

// A Ctrl-click at a point of a window or at a map cell (the ground's jump):
// the pointer rests there a frame, then Ctrl goes down, the button is
// pressed and released with the Ctrl flag and Ctrl comes up, all in one
// frame; the keyboard's state keeps Ctrl down until the next frame, as a key
// step's tap does. A cell is pressed where the map shows it at the press.
TEST_F(InputScriptLayer, ACtrlClickAtAPointOrACellHoldsCtrlThroughThePressInOneFrame) {
    std::string why;
    for (const auto& [pszLine, bValid] :
         {std::pair{"ctrl+clickat 550 40 50", true}, std::pair{"ctrl+clickat 550 40", false},
          std::pair{"ctrl+clickat 550 40 50 1", false}, std::pair{"alt+clickat 550 40 50", false},
          std::pair{"ctrl+cell 5 5", true}, std::pair{"cell 5 5", true},
          std::pair{"ctrl+cell 5", false}, std::pair{"ctrl+cell -1 5", false}})
        EXPECT_EQ(m_script.Parse(std::string(pszLine) + "\n", why), bValid) << pszLine;

    plat::window::SetKeyFilter({});
    CMyYvDialog* pPanel = m_pDlg->m_dlgGameInterface.GetWindow(550);
    ASSERT_NE(pPanel, nullptr);
    pPanel->ShowDialog(5);
    RECT rc{};
    pPanel->GetWindowRect(rc);
    // The map's view moves by 7 pixels between the pointer's rest and the
    // press.
    static int s_nViewShift = 0;
    m_script.SetCellFinder(
        [](void*, int x, int y, POINT* pScreen) {
            *pScreen = POINT{100 * x + s_nViewShift, 10 * y};
            return true;
        },
        nullptr);
    const struct {
        const char* pszStep;
        POINT at;
    } kCases[] = {
        {"ctrl+clickat 550 40 50", POINT{rc.left + 40, rc.top + 50}},
        {"ctrl+cell 3 4", POINT{307, 40}},
    };
    const struct {
        UINT msg;
        WPARAM wParam;
    } kPress[] = {{WM_KEYDOWN, VK_CONTROL},
                  {WM_MOUSEMOVE, 0x0008},
                  {WM_LBUTTONDOWN, 0x0009},
                  {WM_LBUTTONUP, 0x0008},
                  {WM_KEYUP, VK_CONTROL}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszStep);
        s_nViewShift = 0;
        ASSERT_TRUE(m_script.Parse(std::string(c.pszStep) + "\n", why)) << why;
        std::vector<SPosted> frame = Frame();
        ASSERT_EQ(frame.size(), 1u) << "the pointer rests first";
        EXPECT_EQ(frame[0].msg, static_cast<UINT>(WM_MOUSEMOVE));
        s_nViewShift = 7;
        frame = Frame();
        ASSERT_EQ(frame.size(), std::size(kPress));
        for (std::size_t i = 0; i < frame.size(); ++i) {
            EXPECT_EQ(frame[i].msg, kPress[i].msg) << i;
            EXPECT_EQ(frame[i].wParam, kPress[i].wParam) << i;
        }
        EXPECT_EQ(LOWORD(frame[2].lParam), c.at.x);
        EXPECT_EQ(HIWORD(frame[2].lParam), c.at.y);
        EXPECT_TRUE(m_script.IsDone());
        EXPECT_TRUE(plat::keyboard::IsKeyDown(plat::keyboard::ScanCodeOfVirtualKey(VK_CONTROL)));
        Frame();
        EXPECT_FALSE(plat::keyboard::IsKeyDown(plat::keyboard::ScanCodeOfVirtualKey(VK_CONTROL)));
    }
    pPanel->ShowDialog(0);
}

// A drag as a person's hand makes it: the pointer comes to the first point,
// the button goes down there, the pointer travels with the button held, and
// the button comes up on the second point; a role point presses the middle
// of the role's tile a frame after the pointer came.
TEST_F(InputScriptLayer, ADragPressesMovesHeldAndReleasesOverFramesAndARolePointPressesItsTile) {
    std::string why;
    for (const auto& [pszLine, bValid] :
         {std::pair{"drag 550 10 20 550 30 40", true}, std::pair{"drag 550 10 20 550 30", false},
          std::pair{"drag 550 10 20 550 30 40 5", false}, std::pair{"roleat Mira 36", true},
          std::pair{"roleat Mira", false}, std::pair{"roleat Mira -3", false},
          std::pair{"hold right", true}, std::pair{"release right", true}, std::pair{"hold", false},
          std::pair{"hold alt+x", false}})
        EXPECT_EQ(m_script.Parse(std::string(pszLine) + "\n", why), bValid) << pszLine;

    plat::window::SetKeyFilter({});
    CMyYvDialog* pPanel = m_pDlg->m_dlgGameInterface.GetWindow(550);
    ASSERT_NE(pPanel, nullptr);
    pPanel->ShowDialog(5);
    RECT rc{};
    pPanel->GetWindowRect(rc);
    // A window that comes while the button is held (an offer) waits for its
    // standing rule until the drag is let go.
    CMyYvDialog* pBag = m_pDlg->m_dlgGameInterface.GetWindow(288);
    ASSERT_NE(pBag, nullptr);
    pBag->ShowDialog(0);
    ASSERT_TRUE(m_script.Parse("always click 288 3408\ndrag 550 10 20 550 90 60\n", why)) << why;
    std::vector<SPosted> all;
    for (int i = 0; i < 20 && !m_script.IsDone(); ++i) {
        const std::vector<SPosted> frame = Frame();
        EXPECT_LE(frame.size(), 1u) << "one message a frame";
        all.insert(all.end(), frame.begin(), frame.end());
        if (!frame.empty() && frame[0].msg == static_cast<UINT>(WM_LBUTTONDOWN))
            pBag->ShowDialog(5);
    }
    ASSERT_TRUE(m_script.IsDone());
    EXPECT_EQ(Frame().size(), 3u) << "the rule presses once the button is up";
    pBag->ShowDialog(0);
    ASSERT_GE(all.size(), 4u);
    const auto x = [](const SPosted& p) { return static_cast<int>(LOWORD(p.lParam)); };
    const auto y = [](const SPosted& p) { return static_cast<int>(HIWORD(p.lParam)); };
    EXPECT_EQ(all.front().msg, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(all[1].msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(std::make_pair(x(all[1]), y(all[1])), std::make_pair(rc.left + 10, rc.top + 20));
    for (std::size_t i = 2; i + 1 < all.size(); ++i) {
        EXPECT_EQ(all[i].msg, static_cast<UINT>(WM_MOUSEMOVE)) << i;
        EXPECT_EQ(all[i].wParam, 0x0001u) << "the button is held " << i;
        EXPECT_GT(x(all[i]), x(all[i - 1])) << "on its way " << i;
    }
    EXPECT_EQ(all.back().msg, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(std::make_pair(x(all.back()), y(all.back())),
              std::make_pair(rc.left + 90, rc.top + 60));
    pPanel->ShowDialog(0);

    m_script.SetRoleFinder(
        [](void*, const std::string& name, POINT* pFeet) {
            *pFeet = POINT{300, 400};
            return name == "Mira";
        },
        [](void*, const std::string&) { return false; }, nullptr);
    ASSERT_TRUE(m_script.Parse("roleat Mira 36\n", why)) << why;
    std::vector<SPosted> frame = Frame();
    ASSERT_EQ(frame.size(), 1u) << "the pointer rests first";
    frame = Frame();
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[1].msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(std::make_pair(x(frame[1]), y(frame[1])), std::make_pair(300, 364));
    EXPECT_TRUE(m_script.IsDone());

    // A held key stays down in the keyboard's state until its release.
    ASSERT_TRUE(m_script.Parse("hold right\nwait never\n", why)) << why;
    frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].msg, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(frame[0].wParam, static_cast<WPARAM>(VK_RIGHT));
    Frame();
    EXPECT_TRUE(plat::keyboard::IsKeyDown(plat::keyboard::ScanCodeOfVirtualKey(VK_RIGHT)));
    ASSERT_TRUE(m_script.Parse("release right\n", why)) << why;
    frame = Frame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].msg, static_cast<UINT>(WM_KEYUP));
    EXPECT_FALSE(plat::keyboard::IsKeyDown(plat::keyboard::ScanCodeOfVirtualKey(VK_RIGHT)));
}

} // namespace
