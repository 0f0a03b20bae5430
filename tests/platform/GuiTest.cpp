#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::MouseAt;

class Panel : public CYvDialog {
public:
    Panel() : CYvDialog(40) {}
    void DoDataExchange() override {
        DDX_Control(1, ok);
        DDX_Control(2, check);
        DDX_Control(3, label);
    }
    void MessageMap() override {
        PushMsgMap(WM_COMMAND, 1, [this] { commands.push_back(1); });
        PushMsgMap(WM_COMMAND, 2, [this] { commands.push_back(2); });
    }
    int OnInitDialog() override {
        AddCtrl(&ok);
        AddCtrl(&check);
        AddCtrl(&label);
        return 1;
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_COMMAND)
            notifications.push_back(HIWORD(w));
        return CYvDialog::WindowProc(msg, w, l);
    }
    CYvButton ok;
    CYvCheck check;
    CYvStatic label;
    std::vector<int> commands;
    std::vector<int> notifications;
};

class Gui : public ::testing::Test {
protected:
    void SetUp() override {
        YvGuiMgrQuery()->Reset();
        plat::gfx::Reset();
        cwd.Write("data/ui/test.ini", "; panel\n"
                                      "[0-40]\n"
                                      "Rect = 100,50,200,100\n"
                                      "[40-1]\n"
                                      "Rect=10,10,40,20\n"
                                      "Text=OK\n"
                                      "[40-2]\n"
                                      "Rect=60,10,20,20\n"
                                      "[40-3]\n"
                                      "Rect=10,40,100,20\n"
                                      "Text=hello\n"
                                      "col2=150\n");
        ASSERT_TRUE(YvGuiMgrQuery()->LoadLayoutFile("data/ui/test.ini"));
    }
    void TearDown() override { YvGuiMgrQuery()->Reset(); }
    testsupport::TempCwd cwd;
};

TEST_F(Gui, LayoutPlacesTheDialogAndItsControls) {
    Panel p;
    p.Create();
    RECT rc{};
    p.ok.GetWindowRect(rc);
    EXPECT_EQ(rc.left, 110);
    EXPECT_EQ(rc.top, 60);
    EXPECT_EQ(rc.right, 150);
    EXPECT_EQ(p.ok.GetWindowText(), "OK");
    long long v = 0;
    const CYvLayoutEntry* e = YvGuiMgrQuery()->GetLayoutEntry(40, 3);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->GetNumber("col2", v));
    EXPECT_EQ(v, 150);
    // Moving the dialog carries its controls.
    p.MoveWindow(0, 0, 200, 100);
    p.ok.GetWindowRect(rc);
    EXPECT_EQ(rc.left, 10);
}

TEST_F(Gui, AClickOnAControlReachesItsDialogAsCommand) {
    Panel p;
    p.Create();
    p.ShowWindow(1);
    IYvGuiMgr* mgr = YvGuiMgrQuery();
    mgr->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(115, 65));
    mgr->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(115, 65));
    // Pressed on the button, let go beside it: no click.
    mgr->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(115, 65));
    mgr->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(290, 140));
    mgr->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(115, 65));
    // The check toggles on its click.
    mgr->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(165, 65));
    mgr->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(165, 65));
    EXPECT_EQ(p.commands, (std::vector<int>{1, 2}));
    EXPECT_EQ(p.notifications, (std::vector<int>{BN_CLICKED, BN_CLICKED}));
    EXPECT_TRUE(p.check.IsChecked());
    // A hidden dialog takes nothing.
    p.ShowWindow(0);
    EXPECT_EQ(mgr->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(115, 65)), 0);
}

TEST_F(Gui, DialogsDrawTheirControlsThroughTheBackend) {
    Panel p;
    p.Create();
    p.ShowWindow(1);
    p.label.ShowWindow(0);
    YvGuiMgrQuery()->Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "OK");
    EXPECT_EQ(strings[0].x1, 110);
    EXPECT_EQ(strings[0].y1, 60);
}

// A caption stands in a band along the dialog's top, drawn before the
// controls so that they lie over it; a dialog without one draws no band.
TEST_F(Gui, ACaptionStandsInABandAlongTheDialogsTop) {
    Panel p;
    p.Create();
    p.ShowWindow(1);
    p.label.ShowWindow(0);
    p.SetCaption("Tools");
    YvGuiMgrQuery()->Show();
    const auto calls = plat::gfx::Journal();
    const auto caption = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.kind == plat::gfx::DrawKind::String && c.text == "Tools";
    });
    ASSERT_NE(caption, calls.end());
    EXPECT_GE(caption->x1, 100);
    EXPECT_GE(caption->y1, 50);
    EXPECT_LT(caption->y1, 50 + CYvDialog::kCaptionHeight);
    const auto ok = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.kind == plat::gfx::DrawKind::String && c.text == "OK";
    });
    EXPECT_LT(caption - calls.begin(), ok - calls.begin());

    plat::gfx::Reset();
    p.SetCaption("");
    YvGuiMgrQuery()->Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "OK");
}

TEST_F(Gui, MissingEntriesLogOnceAndBadLinesAreRefusedAlone) {
    testsupport::TraceCapture trace;
    EXPECT_EQ(YvGuiMgrQuery()->GetLayoutEntry(40, 99), nullptr);
    EXPECT_EQ(YvGuiMgrQuery()->GetLayoutEntry(40, 99), nullptr);
    EXPECT_EQ(trace.Text(), "GUI: no layout entry for window 99 of 40; defaults\n");

    // Each file holds a good entry and one bad line: the bad line is refused
    // with its number, the good entry is kept. A rectangle must be four
    // numbers whose edges an int holds wherever a dialog puts it.
    struct Case {
        std::string text;
        int line;
    };
    const Case bad[] = {{"Text=outside\n[41-1]\nText=x\n", 1},
                        {"[41-1]\nText=x\n[40-2\nText=lost\n", 3},
                        {"[41-1]\nText=x\n[40-x]\n", 3},
                        {"[41-1]\nText=x\nno equals sign\n", 3},
                        {"[41-1]\nText=x\nRect=2147483647,2147483647,2147483647,2147483647\n", 3},
                        {"[41-1]\nText=x\nRect=0,0,65536,10\n", 3},
                        {"[41-1]\nText=x\nRect=-65536,0,10,10\n", 3},
                        {"[41-1]\nText=x\nRect=0,0,-1,10\n", 3},
                        {"[41-1]\nText=x\nRect=99999999999999999999,0,1,1\n", 3},
                        {"[41-1]\nText=x\nRect=1,2,3\n", 3},
                        {"[41-1]\nText=x\nRect=1,2,3,4,5\n", 3},
                        {"[41-1]\nRect=1,2,3,4x\nText=x\n", 2},
                        {"[41-1]\nText=x\nBig=" + std::string(2000, 'a') + "\n", 3}};
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text.substr(0, 80));
        YvGuiMgrQuery()->ClearLayouts();
        cwd.Write("data/ui/bad.ini", c.text);
        trace.Clear();
        EXPECT_TRUE(YvGuiMgrQuery()->LoadLayoutFile("data/ui/bad.ini"));
        EXPECT_NE(trace.Text().find("refused line " + std::to_string(c.line) + ":"),
                  std::string::npos)
            << trace.Text();
        const CYvLayoutEntry* pEntry = YvGuiMgrQuery()->GetLayoutEntry(41, 1);
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->Settings().at("Text"), "x");
        EXPECT_EQ(pEntry->Settings().count("Rect"), 0u);
        EXPECT_EQ(YvGuiMgrQuery()->GetLayoutEntry(40, 2), nullptr);
    }

    // One window's bad rectangle: that window at its default place, the
    // others where the file puts them.
    YvGuiMgrQuery()->ClearLayouts();
    cwd.Write("data/ui/one-bad.ini", "[0-42]\nRect=10,20,110,70\n"
                                     "[0-43]\nRect=10,20,99999999999,70\n"
                                     "[0-44]\nRect=30,40,80,90\n");
    EXPECT_TRUE(YvGuiMgrQuery()->LoadLayoutFile("data/ui/one-bad.ini"));
    CYvDialog first(42), broken(43), last(44), plain(45);
    for (CYvDialog* p : {&first, &broken, &last, &plain})
        p->Create();
    auto rectOf = [](CYvDialog& dlg) {
        RECT rc{};
        dlg.GetWindowRect(rc);
        return rc;
    };
    EXPECT_EQ(rectOf(first).left, 10);
    EXPECT_EQ(rectOf(first).top, 20);
    EXPECT_EQ(rectOf(last).left, 30);
    EXPECT_EQ(rectOf(last).top, 40);
    const RECT rcDefault = rectOf(plain);
    const RECT rcBroken = rectOf(broken);
    EXPECT_EQ(rcBroken.left, rcDefault.left);
    EXPECT_EQ(rcBroken.top, rcDefault.top);
    EXPECT_EQ(rcBroken.right, rcDefault.right);
    EXPECT_EQ(rcBroken.bottom, rcDefault.bottom);

    // The widest rectangle a layout may give still places its window.
    cwd.Write("data/ui/wide.ini", "[0-41]\nRect=-65535, -65535 ,65535,65535\n");
    EXPECT_TRUE(YvGuiMgrQuery()->LoadLayoutFile("data/ui/wide.ini"));
    CYvDialog wide(41);
    wide.Create();
    RECT rc{};
    wide.GetWindowRect(rc);
    EXPECT_EQ(rc.left, -65535);
    EXPECT_EQ(rc.bottom, 0);
    EXPECT_FALSE(YvGuiMgrQuery()->LoadLayoutFile("data/ui/none.ini"));
}

// The program reads its one layout file each time it builds its windows;
// a file read again is the same windows and the same refusals, and a file
// rewritten in place is read anew.
TEST_F(Gui, ALayoutFileReadAgainGivesWhatItHoldsNow) {
    testsupport::TraceCapture trace;
    IYvGuiMgr* mgr = YvGuiMgrQuery();
    auto textOf = [mgr](int id) {
        const CYvLayoutEntry* e = mgr->GetLayoutEntry(41, id);
        return e && e->GetSetting("Text") ? std::string(e->GetSetting("Text")) : std::string();
    };
    for (int round = 0; round < 2; ++round) {
        mgr->ClearLayouts();
        cwd.Write("data/ui/again.ini", "[41-1]\nText=aaa\nnone\n");
        trace.Clear();
        EXPECT_TRUE(mgr->LoadLayoutFile("data/ui/again.ini"));
        EXPECT_NE(trace.Text().find("again.ini refused line 3:"), std::string::npos) << round;
        EXPECT_EQ(textOf(1), "aaa");
    }
    // Loaded over what is there, a file adds to its entries.
    EXPECT_TRUE(mgr->LoadLayoutFile("data/ui/test.ini"));
    cwd.Write("data/ui/again.ini", "[41-1]\nText=bbb\n[41-2]\nText=c\n");
    EXPECT_TRUE(mgr->LoadLayoutFile("data/ui/again.ini"));
    EXPECT_EQ(textOf(1), "bbb");
    EXPECT_EQ(textOf(2), "c");
    EXPECT_EQ(mgr->GetLayoutEntry(40, 3)->GetSetting("Text"), std::string("hello"));
    // The same bytes under another name are that file's, in its own words.
    cwd.Write("data/ui/other.ini", "[41-1]\nText=bbb\n[41-2]\nText=c\n");
    cwd.Write("data/ui/again.ini", "[41-1]\nText=bbb\n[41-2]\nText=c\nx\n");
    trace.Clear();
    EXPECT_TRUE(mgr->LoadLayoutFile("data/ui/again.ini"));
    EXPECT_TRUE(mgr->LoadLayoutFile("data/ui/other.ini"));
    EXPECT_EQ(trace.Text().find("other.ini refused"), std::string::npos) << trace.Text();
    EXPECT_NE(trace.Text().find("again.ini refused line 5:"), std::string::npos) << trace.Text();
}

TEST_F(Gui, MouseMovesTellControlsWhenTheMouseComesAndGoes) {
    struct Hover : CYvButton {
        void OnMouseMoveIn() override { ++in; }
        void OnMouseMoveOut() override { ++out; }
        int in = 0, out = 0;
    };
    class HoverPanel : public CYvDialog {
    public:
        HoverPanel() : CYvDialog(40) {}
        void DoDataExchange() override { DDX_Control(1, b); }
        int OnInitDialog() override { return AddCtrl(&b) ? 1 : 0; }
        Hover b;
    } p;
    p.Create();
    p.ShowWindow(1);
    IYvGuiMgr* mgr = YvGuiMgrQuery();
    mgr->DispatchMessage(WM_MOUSEMOVE, 0, MouseAt(115, 65));
    mgr->DispatchMessage(WM_MOUSEMOVE, 0, MouseAt(116, 66));
    mgr->DispatchMessage(WM_MOUSEMOVE, 0, MouseAt(5, 5));
    EXPECT_EQ(p.b.in, 1);
    EXPECT_EQ(p.b.out, 1);
    EXPECT_EQ(mgr->GetCursorPos(), (POINT{5, 5}));
}

TEST_F(Gui, ADialogThatAsksRunsItsInitialisationAgainAfterEachShowNotice) {
    // What the dialog saw, in order: "show", "hide" and "init".
    class Refilled : public CYvDialog {
    public:
        Refilled() : CYvDialog(40) {}
        int OnInitDialog() override {
            steps.push_back("init");
            return 1;
        }
        LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
            if (msg == WM_SHOWWINDOW)
                steps.push_back(w != 0 ? "show" : "hide");
            return CYvDialog::WindowProc(msg, w, l);
        }
        std::vector<std::string> steps;
    };
    Refilled plain;
    plain.Create();
    plain.ShowWindow(1);
    EXPECT_EQ(plain.steps, (std::vector<std::string>{"init", "show"}));

    Refilled asked;
    asked.SetInitOnShow(true);
    asked.Create();
    asked.ShowWindow(1);
    asked.ShowWindow(1); // already shown: no notice, no initialisation
    asked.ShowWindow(0);
    asked.ShowWindow(1);
    EXPECT_EQ(asked.steps,
              (std::vector<std::string>{"init", "show", "init", "hide", "show", "init"}));
}

} // namespace

namespace {

// The layouts the program ships stay readable.
// A dialog's edit goes before the dialog does: the keys it had go with it,
// and a window given the same handle later does not take them.
TEST_F(Gui, TheKeysLeaveWithADestroyedDialogsEdit) {
    class Form : public CYvDialog {
    public:
        Form() : CYvDialog(40) {}
        void DoDataExchange() override { DDX_Control(1, field); }
        int OnInitDialog() override {
            AddCtrl(&field);
            return 1;
        }
        CYvEdit field;
    };
    auto form = std::make_unique<Form>();
    ASSERT_TRUE(form->Create(0));
    form->ShowWindow(1);
    form->field.SetFocus();
    ASSERT_EQ(YvGuiMgrQuery()->GetFocusWnd(), form->field.GetSafeHwnd());
    form.reset();
    EXPECT_EQ(YvGuiMgrQuery()->GetFocusWnd(), nullptr);
}

TEST(GuiShippedLayouts, EveryFileUnderDataUiLoads) {
    YvGuiMgrQuery()->Reset();
    const auto folder = testsupport::DataDir().parent_path().parent_path() / "data" / "ui";
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(f.path().string());
        EXPECT_TRUE(YvGuiMgrQuery()->LoadLayoutFile(f.path().string()));
        ++files;
    }
    EXPECT_GT(files, 0);
    long long v = 0;
    const CYvLayoutEntry* box = YvGuiMgrQuery()->GetLayoutEntry(0, 158);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetNumber("IgnoreRClose", v));
    YvGuiMgrQuery()->Reset();
}

} // namespace

namespace {

// A child lands after its parent's last descendant, whatever the order the
// items came in; handles stay what they were.
TEST(GuiTree, ChildrenFollowTheirParentAndBadHandlesAreRefused) {
    CYvTree tree;
    const CYvTree::HTREEITEM a = tree.InsertItem("A");
    const CYvTree::HTREEITEM b = tree.InsertItem("B");
    const CYvTree::HTREEITEM a1 = tree.InsertItem("A1", a);
    const CYvTree::HTREEITEM b1 = tree.InsertItem("B1", b);
    const CYvTree::HTREEITEM a2 = tree.InsertItem("A2", a);
    const CYvTree::HTREEITEM a1x = tree.InsertItem("A1x", a1);
    EXPECT_EQ(tree.GetRows(), (std::vector<CYvTree::HTREEITEM>{a, a1, a1x, a2, b, b1}));
    EXPECT_EQ(tree.GetParentItem(a1x), a1);
    EXPECT_EQ(tree.InsertItem("orphan", 99), 0);
    EXPECT_TRUE(tree.SetItemData(a2, 7));
    EXPECT_FALSE(tree.SetItemData(0, 7));
    EXPECT_EQ(tree.GetItemData(a2), 7u);
    EXPECT_EQ(tree.GetItemData(99), 0u);
    tree.SelectItem(b1);
    tree.SelectItem(99); // refused: the selection stays
    EXPECT_EQ(tree.GetSelectedItem(), b1);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetSelectedItem(), 0);
    EXPECT_TRUE(tree.GetRows().empty());
}

} // namespace

namespace {

// An effect with a playing time ends on the game clock; one without runs
// until it is deleted; adding a running effect does not restart it, adding
// one that ended does.
TEST(GuiFgEffect, EffectsWithAPlayingTimeEndOnTheClock) {
    testsupport::ManualClock clock(5000);
    plat::gui::SetFgEffectTime("burst", 300);
    CYvButton button;
    button.AddFgEffect("burst");
    button.AddFgEffect("mark");
    clock.Advance(200);
    button.AddFgEffect("burst");
    clock.Advance(99);
    EXPECT_TRUE(button.TestFgEffect("burst"));
    clock.Advance(1);
    EXPECT_FALSE(button.TestFgEffect("burst"));
    EXPECT_EQ(button.GetFgEffects(), std::vector<std::string>{"mark"});
    button.AddFgEffect("burst");
    EXPECT_TRUE(button.TestFgEffect("burst"));
    clock.Advance(100000);
    EXPECT_TRUE(button.TestFgEffect("mark"));
    button.DeleteFgEffect("mark");
    EXPECT_FALSE(button.TestFgEffect("mark"));
    // The effects the windows play once come with their times.
    plat::gui::ResetFgEffectTimes();
    EXPECT_EQ(plat::gui::GetFgEffectTime("burst"), 0u);
    EXPECT_EQ(plat::gui::GetFgEffectTime("compose01"), 1500u);
    EXPECT_EQ(plat::gui::GetFgEffectTime(nullptr), 0u);
}

} // namespace
