#include "UiFixture.h"

#include "battle/Battle.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"

#include <vector>

using uitest::UiTest;

namespace {

// A game window with one button, built the way every game window is.
class TestWindow : public CMyYvDialog {
public:
    explicit TestWindow(unsigned id, CYvBaseWindow* owner = nullptr) : CMyYvDialog(id, owner) {}
    void DoDataExchange() override { DDX_Control(7, button); }
    void MessageMap() override {
        PushMsgMap(WM_COMMAND, 7, [this] { ++clicks; });
    }
    int OnInitDialog() override {
        AddCtrl(&button, true);
        return 1;
    }
    CYvButton button;
    int clicks = 0;
};

class DialogBase : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetLayout(0, 300, {{"Rect", "100,100,200,150"}});
        SetLayout(300, 7, {{"Rect", "10,10,50,20"}});
        win = std::make_unique<TestWindow>(300);
        ShowFresh(*win);
    }
    void TearDown() override {
        win.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<TestWindow> win;
};

TEST_F(DialogBase, RightClickClosesUnlessADragOrSpecialModeRuns) {
    // A drag: the right-click drops it (id 37) and the window stays.
    main.dragging = true;
    YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, At(150, 150));
    EXPECT_EQ(main.drops, std::vector<int>{37});
    EXPECT_EQ(main.resets, 0);
    EXPECT_TRUE(win->IsWindowVisible());

    // A special mouse mode: dropped and reset to normal, still open.
    main.mouseMode = 3;
    YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, At(150, 150));
    EXPECT_EQ(main.drops.size(), 2u);
    EXPECT_EQ(main.resets, 1);
    EXPECT_TRUE(win->IsWindowVisible());

    // Nothing running: a right-click, even on the button, closes it.
    YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, At(115, 115));
    EXPECT_FALSE(win->IsWindowVisible());
}

TEST_F(DialogBase, IgnoreRCloseFromTheLayoutKeepsTheWindowOpen) {
    struct Case {
        const char* value;
        bool staysOpen;
    } cases[] = {{"1", true}, {"0", false}, {nullptr, false}, {"word", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        if (c.value)
            SetLayout(0, 301, {{"IgnoreRClose", c.value}, {"Rect", "0,0,50,50"}});
        else
            SetLayout(0, 301, {{"Rect", "0,0,50,50"}});
        TestWindow w(301);
        w.Create();
        w.ShowDialog(5);
        YvGuiMgrQuery()->BringToTop(&w);
        YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, At(5, 5));
        EXPECT_EQ(w.IsWindowVisible(), c.staysOpen);
    }
}

TEST_F(DialogBase, CloseTravelsUpTheOwnerChain) {
    SetLayout(0, 302, {{"Rect", "0,0,40,40"}});
    TestWindow child(302, win.get());
    child.Create();
    child.ShowDialog(5);
    YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, At(5, 5));
    EXPECT_FALSE(child.IsWindowVisible());
    EXPECT_TRUE(win->IsWindowVisible()); // the owner's close waits in its queue
    Pump();
    EXPECT_FALSE(win->IsWindowVisible());
}

TEST_F(DialogBase, EveryShowMoveSizeAndHideReportsToTheMainDialog) {
    win->MoveWindow(120, 100, 200, 150);
    win->MoveWindow(120, 100, 220, 150);
    win->MoveWindow(120, 100, 220, 150); // no change: no message
    win->ShowDialog(0);
    win->ShowDialog(5);
    Pump();
    EXPECT_EQ(CountCommands(1785), 4);
}

TEST_F(DialogBase, ShowAndHideHooksRunOnceEachAfterTheBasePlacedTheWindow) {
    // Each hook notes where the window stood when it ran: placed from its
    // layout entry, and shown or hidden.
    struct Seen {
        bool bShown;
        RECT rc;
    };
    class Hooked : public TestWindow {
    public:
        using TestWindow::TestWindow;
        void OnShown() override { Note(true); }
        void OnHidden() override { Note(false); }
        void Note(bool bShown) {
            RECT rc{};
            GetWindowRect(rc);
            seen.push_back({bShown, rc});
            EXPECT_EQ(IsWindowVisible(), bShown);
        }
        std::vector<Seen> seen;
    } w(305);
    SetLayout(0, 305, {{"Rect", "30,40,60,50"}});
    w.Create();
    w.ShowDialog(5);
    ASSERT_EQ(w.seen.size(), 1u);
    EXPECT_TRUE(w.seen[0].bShown);
    EXPECT_EQ(w.seen[0].rc.left, 30);
    EXPECT_EQ(w.seen[0].rc.top, 40);

    // Other messages, a second show and a click run neither hook.
    w.ShowDialog(5);
    w.MoveWindow(35, 40, 60, 50);
    w.MoveWindow(35, 40, 70, 50);
    w.SendMessageA(WM_COMMAND, 7, 0);
    w.SendMessageA(WM_LBUTTONDOWN, 0, At(40, 45));
    w.SendMessageA(WM_MAINCMD, UICMD_HIDE_TIP, 0);
    Pump();
    EXPECT_EQ(w.seen.size(), 1u);

    w.ShowDialog(0);
    w.ShowDialog(0);
    ASSERT_EQ(w.seen.size(), 2u);
    EXPECT_FALSE(w.seen[1].bShown);
}

TEST_F(DialogBase, HidingAChildSendsHideTipToItsParent) {
    std::vector<WPARAM> seen;
    class Parent : public TestWindow {
    public:
        using TestWindow::TestWindow;
        LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
            if (msg == WM_MAINCMD)
                seen->push_back(w);
            return TestWindow::WindowProc(msg, w, l);
        }
        std::vector<WPARAM>* seen = nullptr;
    } parent(303);
    parent.seen = &seen;
    TestWindow child(304, &parent);
    child.ShowDialog(5);
    child.ShowDialog(0);
    Pump();
    EXPECT_EQ(seen, std::vector<WPARAM>{6});
}

TEST_F(DialogBase, InBattleClicksOnMarkedControlsAreIgnored) {
    CBattle* battle = QueryDefaultBattle();
    struct Case {
        const char* window;
        const char* control;
        bool blocked;
    } cases[] = {
        {nullptr, "-1", true}, {"-1", "1", false},        {"-1", nullptr, true},
        {"-1", "0", true},     {nullptr, nullptr, false}, {"1", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window ? c.window : "-") + "/" + (c.control ? c.control : "-"));
        std::vector<std::pair<std::string, std::string>> own{{"Rect", "100,100,200,150"}};
        if (c.window)
            own.emplace_back("InBattleStatus", c.window);
        SetLayout(0, 300, own);
        std::vector<std::pair<std::string, std::string>> ctrl{{"Rect", "10,10,50,20"}};
        if (c.control)
            ctrl.emplace_back("InBattleStatus", c.control);
        SetLayout(300, 7, ctrl);
        EXPECT_EQ(win->IsInputBlockedInBattle(win->button.GetSafeHwnd()), c.blocked);
        EXPECT_FALSE(win->IsInputBlockedInBattle(win->GetSafeHwnd()));
    }

    // Through the input path: the down is swallowed in battle, the release
    // is not; out of battle the click goes through.
    SetLayout(300, 7, {{"Rect", "10,10,50,20"}, {"InBattleStatus", "-1"}});
    battle->SetActive(true);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, At(115, 115));
    EXPECT_FALSE(win->button.IsActive());
    battle->SetActive(false);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, At(115, 115));
    battle->SetActive(true);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, At(115, 115));
    battle->SetActive(false);
    EXPECT_EQ(win->clicks, 1);
}

TEST_F(DialogBase, AttachedWindowsArePlacedBesideAndMirroredAtTheScreenEdge) {
    const int screenW = CMyBitmap::GetScreenWidth();
    TestWindow a(310), b(311), c(312);
    for (TestWindow* w : {&a, &b, &c}) {
        w->MoveWindow(0, 0, 100, 80);
        w->ShowDialog(5);
    }
    auto attach = [](const char* key, int x, int y, int mode) {
        CRoleRecord r;
        r.PutU32(0, static_cast<std::uint32_t>(x))
            .PutU32(4, static_cast<std::uint32_t>(y))
            .PutU32(8, static_cast<std::uint32_t>(mode));
        RoleDataExQuery()->SetRecordByName(ROLETABLE_WINDOW_ATTACH, key, r);
    };
    attach("300-310", 300, 10, 1);
    attach("300-311", 5, -20, 0);
    attach("300-312", 0, 0, 0);
    win->AttachWindows(&a, &b);
    win->AttachWindow(300, &c); // a third: never placed
    win->AttachWindow(300, nullptr);
    ASSERT_EQ(win->GetAttached().size(), 3u);

    // At the right screen edge: mode 1 mirrors x = 300 to L + W - w - 300.
    const int L = screenW - 200, W = 200, T = 40;
    win->MoveWindow(L, T, W, 150);
    RECT ra{}, rb{}, rc{};
    a.GetWindowRect(ra);
    b.GetWindowRect(rb);
    c.GetWindowRect(rc);
    EXPECT_EQ(ra.left, L + W - 100 - 300);
    EXPECT_EQ(ra.top, T + 10);
    EXPECT_EQ(ra.right - ra.left, 100);
    EXPECT_EQ(rb.left, L + 5);
    EXPECT_EQ(rb.top, T - 20);
    EXPECT_EQ(rc.left, 0);

    // Away from the edge the offset holds as given.
    win->MoveWindow(10, T, W, 150);
    a.GetWindowRect(ra);
    EXPECT_EQ(ra.left, 310);

    // No table record: not attached.
    TestWindow d(313);
    win->AttachWindows(&d, nullptr);
    EXPECT_TRUE(win->GetAttached().empty());
}

TEST_F(DialogBase, ShowingAWindowHidesTheOfficialsBoardExceptForItsCompanions) {
    TestWindow board(496);
    main.board = &board;
    for (unsigned id : {158u, 189u, 472u, 496u, 497u, 501u, 500u, 300u, 159u, 502u}) {
        SCOPED_TRACE(id);
        board.ShowDialog(5);
        TestWindow w(id);
        w.ShowDialog(5);
        const bool kept = id == 158 || id == 189 || id == 472 || (id >= 496 && id <= 501);
        EXPECT_EQ(board.IsWindowVisible(), kept);
    }
}

TEST_F(DialogBase, PassMouseToMainHandsLeftClicksToTheWorld) {
    YvGuiMgrQuery()->SetCursorPos(POINT{33, 44});
    win->PassMouseToMain(1, WM_LBUTTONDOWN);
    win->PassMouseToMain(1, WM_LBUTTONUP);
    win->PassMouseToMain(1, WM_RBUTTONDOWN);
    ASSERT_EQ(main.downs.size(), 1u);
    ASSERT_EQ(main.ups.size(), 1u);
    EXPECT_EQ(main.downs[0], (POINT{33, 44}));
    InstallUiMainDlg(nullptr);
    win->PassMouseToMain(1, WM_LBUTTONDOWN); // no main dialog: nothing
    EXPECT_EQ(main.downs.size(), 1u);
}

TEST_F(DialogBase, CloseCommandClosesTheWindow) {
    win->PostMessageA(WM_MAINCMD, 175, 0);
    Pump();
    EXPECT_FALSE(win->IsWindowVisible());
}

TEST_F(DialogBase, HelpButtonAsksForThisWindowsPageAndCloseButtonHidesIt) {
    // The two buttons nearly every window carries, wired by the base: the
    // help page asked for is the window's own dialog id, whichever it is.
    class WithButtons : public TestWindow {
    public:
        using TestWindow::TestWindow;
        void MessageMap() override {
            TestWindow::MessageMap();
            MapHelpButton(8);
            MapCloseButton(9);
        }
    };
    for (unsigned id : {300u, 412u}) {
        SCOPED_TRACE(id);
        WithButtons w(id);
        ShowFresh(w);
        w.SendMessageA(WM_COMMAND, 8, 0);
        Pump();
        EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{UICMD_HELP, static_cast<int>(id)}}));
        EXPECT_TRUE(w.IsWindowVisible());
        w.SendMessageA(WM_COMMAND, 9, 0);
        EXPECT_FALSE(w.IsWindowVisible());
        EXPECT_EQ(w.clicks, 0);
    }
}

TEST_F(DialogBase, BindEachBindsARangeInOrderAndNeverPastItsEnd) {
    class WithRow : public TestWindow {
    public:
        using TestWindow::TestWindow;
        void DoDataExchange() override {
            BindEach(row, {31u, 32u, 33u});
            // One id more than controls: two arrays of unequal length would
            // not compile, a row whose length is known only at run time stops
            // at the controls' end.
            const std::vector<unsigned> more = {41u, 42u, 43u, 44u};
            BindEach(column, more);
        }
        CYvButton row[4];
        CYvButton column[3];
    };
    WithRow w(300);
    ShowFresh(w);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(w.GetCtrl(31 + k), nullptr); // bound, not added
        EXPECT_EQ(w.row[k].GetDlgCtrlID(), 31u + k);
        EXPECT_EQ(w.column[k].GetDlgCtrlID(), 41u + k);
    }
    EXPECT_EQ(w.row[3].GetDlgCtrlID(), 0u);
}

TEST_F(DialogBase, AFrameBindsItsControlsAndLeavesOutThoseWithoutAnId) {
    // The title, help and close of a window as one part: the buttons act as
    // the base's own do, and a window without a help button gets no control
    // and no handler for it.
    class WithFrame : public TestWindow {
    public:
        WithFrame(unsigned id, unsigned idHelp) : TestWindow(id), m_idHelp(idHelp) {}
        void DoDataExchange() override {
            TestWindow::DoDataExchange();
            BindFrame(frame, 20, m_idHelp, 22);
        }
        int OnInitDialog() override {
            AddShown(button, frame);
            return 1;
        }
        uibase::CWindowFrame frame;
        unsigned m_idHelp;
    };
    for (unsigned idHelp : {21u, 0u}) {
        SCOPED_TRACE(idHelp);
        WithFrame w(300, idHelp);
        ShowFresh(w);
        EXPECT_EQ(w.GetCtrl(20), &w.frame.Title());
        EXPECT_TRUE(w.frame.Title().IsWindowVisible());
        EXPECT_EQ(w.frame.Help().IsWindowVisible(), idHelp != 0);
        w.SendMessageA(WM_COMMAND, 21, 0);
        Pump();
        if (idHelp != 0)
            EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{UICMD_HELP, 300}}));
        else
            EXPECT_TRUE(commands.empty());
        commands.clear();
        EXPECT_TRUE(w.IsWindowVisible());
        w.SendMessageA(WM_COMMAND, 22, 0);
        EXPECT_FALSE(w.IsWindowVisible());
    }
}

} // namespace
