#include "UiFixture.h"

#include "dataset/GameDataSet.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/TipLayer.h"
#include "ui/base/TipWnd.h"

#include <functional>

using uitest::UiTest;

namespace {

class TipWnd : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        plat::gfx::Reset(); // 800 x 600
    }
    void TearDown() override {
        GameDataSetQuery()->Clear();
        UiTest::TearDown();
    }
    // The filled block of the first box (background mode 0).
    static plat::gfx::DrawCall Block() {
        const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
        EXPECT_FALSE(blocks.empty());
        return blocks.empty() ? plat::gfx::DrawCall{} : blocks[0];
    }
};

// A tip shown while the windows draw lies over the windows drawn after it:
// inside a tip layer its drawing comes when the layer ends, whole; outside
// one it comes at once.
TEST_F(TipWnd, ATipInALayerIsDrawnOverWhatFollowsIt) {
    const auto show = [] {
        CTipWnd tip;
        tip.m_nBackMode = 0;
        tip.AddBox(100, 100, 0x80000000, 0, 0, 1);
        tip.AddText("Pip", 0xffffff);
        tip.Show();
        // A window drawn later over the same place.
        CMyBitmap::ShowBlock(90, 90, 300, 300, 0xFF203040);
    };
    // The order of the later window's ground and the tip's text.
    const auto order = [] {
        std::vector<std::string> out;
        for (const auto& call : plat::gfx::Journal())
            if (call.kind == plat::gfx::DrawKind::String)
                out.push_back(call.text);
            else if (call.kind == plat::gfx::DrawKind::Block && call.colour == 0xFF203040)
                out.push_back("window");
        return out;
    };
    show();
    EXPECT_EQ(order(), (std::vector<std::string>{"Pip", "window"}));
    plat::gfx::Reset();
    {
        const uibase::CTipLayer layer;
        {
            const uibase::CTipLayer inner; // leaves the tips to the outer one
            show();
        }
        EXPECT_EQ(order(), (std::vector<std::string>{"window"}));
    }
    EXPECT_EQ(order(), (std::vector<std::string>{"window", "Pip"}));
    const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[1].colour, 0x80000000u) << "the tip's box comes with its text";
}

TEST_F(TipWnd, OneLineTipGrowsItsMarginToFortyTwoPixels) {
    CTipWnd tip;
    tip.m_nBackMode = 0;
    tip.AddBox(100, 100, 0x80000000, 0, 0, 1);
    tip.AddText("abc", 0xffffff);
    tip.Show();
    const auto b = Block();
    EXPECT_EQ(b.y2 - b.y1, 42);
    EXPECT_EQ(b.colour, 0x80000000u);
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "abc");
    EXPECT_EQ(strings[0].x1, 100 + tip.m_nMargin);
    EXPECT_EQ(strings[0].y1, 100 + tip.m_nMargin);
}

TEST_F(TipWnd, LineBreakEscapesEndALine) {
    // The girl-flower tip joins its lines with the two characters "\b";
    // "\n" and "/b" break too, and a double-byte character whose second
    // byte is '\' does not.
    CTipWnd tip;
    tip.m_nBackMode = 0;
    tip.AddBox(100, 100, 0x80000000, 200, 0, 1);
    tip.AddTextWrap("one\\btwo\\nthree/bfour\x81\\b", 0xffffff);
    tip.Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings[0].text, "one");
    EXPECT_EQ(strings[1].text, "two");
    EXPECT_EQ(strings[2].text, "three");
    EXPECT_EQ(strings[3].text, "four\x81\\b");
    EXPECT_EQ(strings[0].x1, strings[3].x1);
    EXPECT_LT(strings[0].y1, strings[1].y1);
    EXPECT_LT(strings[2].y1, strings[3].y1);
}

TEST_F(TipWnd, EmptyTipsAndMissingBoxesDoNothing) {
    CTipWnd tip;
    tip.Show();
    tip.AddText("x", 0xffffff);
    tip.AddText(nullptr, 0xffffff);
    tip.AddPicture(0, 0, "Pic");
    tip.NextColumn();
    EXPECT_TRUE(tip.GetBoxes().empty());
    EXPECT_TRUE(plat::gfx::Journal().empty());

    tip.AddBox(0, 0, 0x80000000, 0, 0, 1);
    EXPECT_EQ(tip.AddTextWrap("long text", 0xffffff), 0); // no width yet
    tip.AddText(nullptr, 0xffffff);
    tip.NextColumn();
    EXPECT_EQ(tip.GetBoxes()[0].nCurColumn, 0);
    EXPECT_TRUE(tip.GetBoxes()[0].vecText.empty());
    int w = 0, h = 0;
    EXPECT_FALSE(tip.GetBoxSize(0, w, h));
    EXPECT_FALSE(tip.GetBoxSize(1, w, h));
}

TEST_F(TipWnd, WrappedPiecesDoNotWidenAnAutoSizedBox) {
    CTipWnd tip;
    tip.AddBox(0, 0, 0x80000000, 0, 0, 2);
    tip.AddText("0123456789", 0xffffff); // 10 cells of 7 pixels
    int w = 0, h = 0;
    ASSERT_TRUE(tip.GetBoxSize(0, w, h));
    EXPECT_EQ(w, 70 + 16);
    const int lines = tip.AddTextWrap(std::string(40, 'x').c_str(), 0xffffff);
    EXPECT_EQ(lines, 4); // 70 pixels a line
    ASSERT_TRUE(tip.GetBoxSize(0, w, h));
    EXPECT_EQ(w, 86);
    EXPECT_EQ(h, 5 * 12 + 4 * 8 + 16);
    // A second column restarts at the top: the tallest column counts.
    tip.NextColumn();
    tip.AddText("a", 0xffffff);
    ASSERT_TRUE(tip.GetBoxSize(0, w, h));
    EXPECT_EQ(h, 5 * 12 + 4 * 8 + 16);
}

// A wrapped text breaks between words: a word that does not fit moves to
// the next line whole (the space stays, unseen, at the end of the line
// before); a word longer than a line still breaks inside.
TEST_F(TipWnd, WrappedTextKeepsItsWordsWhole) {
    auto lines = [](const std::string& text, int nWidth) {
        std::vector<std::string> out;
        for (const auto& line : LayoutTipText(text, 0xffffffff, 14, nWidth, true).lines) {
            std::string joined;
            for (const auto& piece : line)
                joined += piece.second;
            out.push_back(joined);
        }
        return out;
    };
    // 7 pixels a character: 25 characters a line.
    EXPECT_EQ(lines("It grows at the training ground, not in the skill tree.", 175),
              (std::vector<std::string>{"It grows at the training ", "ground, not in the skill ",
                                        "tree."}));
    EXPECT_EQ(lines("abcdefghij klm", 70), (std::vector<std::string>{"abcdefghij ", "klm"}));
    EXPECT_EQ(lines("abcdefgh klm", 70), (std::vector<std::string>{"abcdefgh ", "klm"}));
    EXPECT_EQ(lines("abcdefghijkl", 70), (std::vector<std::string>{"abcdefghij", "kl"}));
}

TEST_F(TipWnd, FittedLinesWidenAFixedBox) {
    CTipWnd tip;
    tip.AddBox(0, 0, 0x80000000, 50, 0, 1);
    tip.m_nIndent = 10;
    tip.AddText("0123456789", 0xffffff); // 10 + 16 + 70
    EXPECT_EQ(tip.GetBoxes()[0].nWidth, 96);
    tip.AddText("ab", 0xffffff, 0, 14, false);
    EXPECT_EQ(tip.GetBoxes()[0].nWidth, 96);
}

TEST_F(TipWnd, AnchorCandidatesInOrder) {
    // The tip is 100 x 42 (margin grown); the screen 800 x 600.
    struct Case {
        const char* name;
        POINT at;
        RECT anchor;
        POINT expected;
    } cases[] = {
        {"fits where it is", {10, 10}, {300, 300, 400, 400}, {10, 10}},
        {"below", {750, 10}, {300, 300, 400, 400}, {300, 410}},
        {"above", {750, 10}, {300, 540, 400, 580}, {300, 488}},
        {"left, bottoms level", {750, 10}, {750, 0, 790, 590}, {640, 548}},
        {"right, bottoms level", {750, 10}, {-50, 0, 20, 590}, {30, 548}},
        {"none fits", {750, 10}, {-200, -100, 900, 650}, {750, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CYvBaseWindow anchor;
        anchor.MoveWindow(c.anchor);
        CTipWnd tip;
        tip.m_nBackMode = 0;
        tip.m_pAnchorWnd = &anchor;
        tip.m_pAnchorParent = &anchor;
        tip.AddBox(c.at.x, c.at.y, 0x80000000, 100, 0, 1);
        tip.AddText("a", 0xffffff);
        plat::gfx::Reset();
        tip.Show();
        const auto b = Block();
        EXPECT_EQ(b.x1, c.expected.x);
        EXPECT_EQ(b.y1, c.expected.y);
    }
}

TEST_F(TipWnd, OffsetsApplyButBottomRightAlignmentIgnoresThemAndTheAnchor) {
    CYvBaseWindow anchor;
    anchor.MoveWindow(RECT{300, 300, 400, 400});
    for (bool bottomRight : {false, true}) {
        SCOPED_TRACE(bottomRight);
        CTipWnd tip;
        tip.m_nBackMode = 0;
        tip.m_nOffsetX = -30;
        tip.m_nOffsetY = 5;
        tip.m_bAlignBottomRight = bottomRight;
        tip.AddBox(200, 200, 0x80000000, 100, 0, 1);
        tip.AddText("a", 0xffffff);
        plat::gfx::Reset();
        tip.Show();
        const auto b = Block();
        EXPECT_EQ(b.x1, bottomRight ? 100 : 170);
        EXPECT_EQ(b.y1, bottomRight ? 158 : 205);
    }
}

TEST_F(TipWnd, NinePieceFrameAndPictures) {
    std::vector<CMySize> frames(9, CMySize{28, 28}); // corners 16 x 16
    GameDataSetQuery()->SetAni(kControlAni, "Pack_OrdinaryItemTipsBG", frames);
    GameDataSetQuery()->SetAni("ani/ItemMinIcon.Ani", "Item5", {{40, 40}});
    CTipWnd tip;
    tip.AddBox(10, 20, 0x80000000, 200, 0, 1);
    tip.AddPicture(4, 4, "Item5", 0, 0, "ani/ItemMinIcon.Ani");
    tip.AddPicture(4, 50, "Missing");
    tip.Show();
    const auto pics = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pics.size(), 10u);
    // Corners at the box's corners, edges between them; the box is 200 x 60
    // (the picture reaches 44, then the margins).
    EXPECT_EQ(pics[0].x1, 10);
    EXPECT_EQ(pics[0].x2, 16);
    EXPECT_EQ(pics[1].x1, 26);
    EXPECT_EQ(pics[1].x2, 168);
    EXPECT_EQ(pics[8].x1, 10 + 200 - 16);
    EXPECT_EQ(pics[8].y1, 20 + 60 - 16);
    EXPECT_EQ(pics[9].text, "ani/ItemMinIcon.Ani:Item5:0");
    EXPECT_EQ(pics[9].x1, 14);
    EXPECT_EQ(pics[9].y1, 24);
}

// A background picture the data set lacks (the frame of an item tip, the
// single picture of a Phantling's) leaves the tip its box in the box
// colour made opaque, as the picture is: its texts never lie bare over the
// windows under it, and those windows do not show through.
TEST_F(TipWnd, ATipWithoutItsBackgroundPictureFillsItsBox) {
    for (int nMode : {1, 2}) {
        SCOPED_TRACE(nMode);
        plat::gfx::Reset();
        CTipWnd tip;
        tip.m_nBackMode = nMode;
        tip.m_strBackAni = "MissingTipsBG";
        tip.AddBox(100, 100, 0x80000000, 0, 0, 1);
        tip.AddText("abc", 0xffffff);
        tip.Show();
        const auto b = Block();
        EXPECT_EQ(b.x1, 100);
        EXPECT_EQ(b.y1, 100);
        EXPECT_EQ(b.y2 - b.y1, 42);
        EXPECT_EQ(b.colour, 0xFF000000u);
    }
}

// A window at (0, 0) with a button at (50, 60) and a static at (100, 60),
// each 40 x 30.
class TipControlsWindow : public CMyYvDialog {
public:
    TipControlsWindow() : CMyYvDialog(411) {}
    void DoDataExchange() override {
        DDX_Control(2, button);
        DDX_Control(3, label);
    }
    int OnInitDialog() override {
        AddCtrl(&button, true);
        AddCtrl(&label, true);
        return 1;
    }
    CMyYvButton button;
    CMyYvStatic label;
};

class ControlTip : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        SetLayout(0, 411, {{"Rect", "0,0,300,200"}});
        SetLayout(411, 2, {{"Rect", "50,60,40,30"}});
        SetLayout(411, 3, {{"Rect", "100,60,40,30"}});
        win.Create();
        win.ShowDialog(5);
        win.SetIgnoreRClose(true);
        Pump();
    }
    void TearDown() override {
        win.ShowWindow(0);
        UiTest::TearDown();
    }
    // Moves the mouse there, runs `between`, and draws what the interface
    // pass draws last.
    std::vector<plat::gfx::DrawCall> HoverAndDraw(int x, int y, UINT msg = WM_MOUSEMOVE,
                                                  const std::function<void()>& between = {}) {
        YvGuiMgrQuery()->DispatchMessage(msg, 0, At(x, y));
        Pump();
        if (between)
            between();
        plat::gfx::Reset();
        drawn = ShowControlTip();
        return plat::gfx::Calls(plat::gfx::DrawKind::String);
    }
    TipControlsWindow win;
    bool drawn = false;
};

TEST_F(ControlTip, TheHoveredControlsTipIsDrawnBelowRightOfTheCursorLineByLine) {
    win.button.SetTipShow("Combat power\nin detail", 0x00FFFFFF, 7);
    EXPECT_EQ(win.button.GetTipExtra(), 7);
    const auto strings = HoverAndDraw(60, 70);
    EXPECT_TRUE(drawn);
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].text, "Combat power");
    EXPECT_EQ(strings[1].text, "in detail");
    EXPECT_EQ(strings[0].colour, 0x00FFFFFFu);
    EXPECT_EQ(strings[0].x1, 60 + 12 + 8);
    EXPECT_GT(strings[0].y1, 70 + 20);
    EXPECT_GT(strings[1].y1, strings[0].y1);

    // Near the screen's corner the tip moves beside the control instead of
    // running off the screen.
    win.MoveWindow(700, 500, 100, 100);
    const auto cornered = HoverAndDraw(760, 570);
    ASSERT_EQ(cornered.size(), 2u);
    EXPECT_LT(cornered[0].x1, 760);
    EXPECT_LT(cornered[0].y1, 570);
}

TEST_F(ControlTip, NothingIsDrawnWithoutATipOrAHoveredShownControl) {
    struct Case {
        const char* name;
        int x, y;
        UINT msg;
        std::function<void()> between;
    } cases[] = {
        {"a control without a tip", 110, 70, WM_MOUSEMOVE, {}},
        {"the dialog's body", 20, 20, WM_MOUSEMOVE, {}},
        {"outside every window", 400, 400, WM_MOUSEMOVE, {}},
        {"the button held down", 60, 70, WM_LBUTTONDOWN, {}},
        {"the tip emptied", 60, 70, WM_MOUSEMOVE, [this] { win.button.SetTipShow(""); }},
        {"the window hidden", 60, 70, WM_MOUSEMOVE, [this] { win.ShowWindow(0); }},
        {"the button hidden", 60, 70, WM_MOUSEMOVE, [this] { win.button.ShowWindow(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win.ShowWindow(1);
        win.button.ShowWindow(1);
        win.button.SetTipShow("Open");
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, At(1, 1));
        EXPECT_TRUE(HoverAndDraw(c.x, c.y, c.msg, c.between).empty());
        EXPECT_FALSE(drawn);
    }
    // The same button, hovered plainly, does show it.
    win.ShowWindow(1);
    win.button.ShowWindow(1);
    win.button.SetTipShow("Open");
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, At(1, 1));
    EXPECT_EQ(HoverAndDraw(61, 70).size(), 1u);
}

} // namespace
