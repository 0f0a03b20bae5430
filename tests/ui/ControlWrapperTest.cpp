/*
 * Feeds edit, static, flashing and button controls with text, layouts, mouse messages and clock
 * steps, then compares the outcome with literal values. The pure text cases read numbers or
 * segments straight back, while the drawing cases call Show and inspect the recorded graphics
 * calls, which are reset where one pass must not count the previous one's. Time moves only through
 * a manual clock that each timed test creates before its controls. Layout entries are registered
 * before the dialog or control that reads them is set up.
 */
#include "UiFixture.h"

#include "dataset/GameDataSet.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

using uitest::UiTest;

namespace {

// A number outside the range comes back as the nearer bound, even when it has far more digits than
// 64 bits can hold. Commas are skipped wherever they stand, so "1,2,3" reads as 123, and text
// without digits gives 5 in the range 5 to 10.
TEST(NumberEdit, ReadsWithinItsRange) {
    struct Case {
        const char* text;
        std::int64_t min, max, expected;
    } cases[] = {
        {"150", 0, 99, 99},
        {"-5", 0, 99, 0},
        {"4,000,000,001", 0, 0, 4000000000LL}, // default range
        {"1,2,3", 0, 0, 123},
        {"99999999999999999999999", 0, 0, 4000000000LL},
        {"-99999999999999999999999", -10, 10, -10},
        {"99999999999999999999999", -10, 10, 10},
        {"abc", 5, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMyYvEdit e;
        // Rows with 0, 0 skip the call and so exercise the range a new edit starts with, 0 to
        // 4000000000.
        if (c.min < c.max)
            e.SetNumberRange(c.min, c.max);
        e.SetWindowTextA(c.text);
        EXPECT_EQ(e.GetNumber(), c.expected);
    }
    CMyYvEdit e;
    e.SetNumberRange(7, 7); // not below: ignored
    EXPECT_EQ(e.GetMin(), 0);
    EXPECT_EQ(e.GetMax(), 4000000000LL);
}

TEST(NumberEdit, MoneyModeShowsThousandsSeparators) {
    CMyYvEdit e;
    std::string s;
    e.SetWindowTextA("1234567");
    EXPECT_EQ(e.FormatNumber(s), "1,234,567");
    // The starting minimum is 0, so the range is widened below it before a negative number is
    // formatted.
    e.SetNumberRange(-5000, 5000);
    e.SetWindowTextA("-1234");
    EXPECT_EQ(e.FormatNumber(s), "-1,234");

    CMyYvEdit money;
    money.OnTextChanged("1234"); // not in money mode: left as typed
    EXPECT_EQ(money.GetWindowText(), "1234");
    money.SetMoneyType(true);
    money.OnTextChanged("1234");
    EXPECT_EQ(money.GetWindowText(), "1,234");
    int a = 0, b = 0;
    // "1,234" has five characters, so 5, 5 is an empty selection behind the last one: the caret
    // stays at the end although a comma was inserted.
    money.GetSel(a, b);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 5);
    // A zero in money mode empties the field instead of showing "0".
    money.OnTextChanged("0");
    EXPECT_EQ(money.GetWindowText(), "");
}

// One expected run of text with a single colour and style. x and y are pixel offsets from the
// control's corner: characters before it on the line times 6, and lines above it times 12.
struct Seg {
    DWORD colour;
    int style;
    int x, y;
    std::string text;
};

// The size is asserted first because the loop indexes got by want's length. A failed ASSERT leaves
// only this helper, so the calling test carries on with its next case.
void ExpectSegments(const std::vector<STextSegment>& got, const std::vector<Seg>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].strText, want[i].text);
        EXPECT_EQ(got[i].dwColor, want[i].colour);
        EXPECT_EQ(got[i].nStyle, want[i].style);
        EXPECT_EQ(got[i].x, want[i].x);
        EXPECT_EQ(got[i].y, want[i].y);
    }
}

// Differs from every colour the tags below set, so a return to the default can be told from a
// colour left over.
constexpr DWORD kDef = 0xABCDEF;

TEST(StaticMarkup, TagsSetColourAndStyle) {
    // Character cell 6 x 12, lines 40 cells wide.
    auto seg = [](const char* t) { return SegmentText(t, 40, kDef, 6, 12, false); };
    ExpectSegments(seg("</#R>red</D>plain"),
                   {{0xFF0000, 0, 0, 0, "red"}, {kDef, 0, 18, 0, "plain"}});
    // A colour tag drops the style, so b has style 0, but a style tag keeps the colour, so c is
    // still red.
    ExpectSegments(seg("</u>a</#R>b</u>c"),
                   {{kDef, 2, 0, 0, "a"}, {0xFF0000, 0, 6, 0, "b"}, {0xFF0000, 2, 12, 0, "c"}});
    // Between two </u> tags </D> is ordinary text, and the second </u> switches the style off. The
    // first run is six characters long, hence c at 6 * 6 = 36.
    ExpectSegments(seg("</u>a</D>b</u>c"), {{kDef, 2, 0, 0, "a</D>b"}, {kDef, 0, 36, 0, "c"}});
    // A single digit after # makes no colour tag, so the characters stay in the text.
    ExpectSegments(seg("x</#1>y"), {{kDef, 0, 0, 0, "x</#1>y"}});
    ExpectSegments(seg("</#12>a</#ff00>b"), {{0x12, 0, 0, 0, "a"}, {0xff00, 0, 6, 0, "b"}});
    ExpectSegments(seg("ab</F>c"), {{kDef, 0, 0, 0, "ab"}, {kDef, 1, 12, 0, "c"}});
    ExpectSegments(seg("plain"), {{kDef, 0, 0, 0, "plain"}});
}

TEST(StaticMarkup, LinesAreCutAtTheWidth) {
    // English: back to the last space.
    ExpectSegments(SegmentText("aa bbbb", 5, kDef, 6, 12, true),
                   {{kDef, 0, 0, 0, "aa "}, {kDef, 0, 0, 12, "bbbb"}});
    // Other languages: exactly at the width.
    ExpectSegments(SegmentText("aa bbbb", 5, kDef, 6, 12, false),
                   {{kDef, 0, 0, 0, "aa bb"}, {kDef, 0, 0, 12, "bb"}});
    // A double-byte character is never split.
    const std::string dbcs = "a\xC4\xE3\xBA\xC3";
    // Two bytes would end the line between C4 and E3. The whole character is taken instead, so the
    // first line is three bytes long.
    const auto got = SegmentText(dbcs, 2, kDef, 6, 12, false);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].strText, "a\xC4\xE3");
    EXPECT_EQ(got[1].strText, "\xBA\xC3");
    // A line feed cuts the line.
    ExpectSegments(SegmentText("ab\ncd", 40, kDef, 6, 12, false),
                   {{kDef, 0, 0, 0, "ab\n"}, {kDef, 0, 0, 12, "cd"}});
}

class StaticControl : public UiTest {};

TEST_F(StaticControl, MultiLineTextIsDrawnSegmentBySegment) {
    CMyYvStatic s;
    s.MoveWindow(100, 50, 240, 40);
    s.SetFont(nullptr, 6, 12);
    s.SetFontColor(kDef);
    s.SetMutiLine(1);
    // Both the two characters \n and the pair /b in the text below turn into line feeds, which
    // gives three lines.
    s.SetLineBreakConvert(true);
    s.SetWindowTextA("</#R>red</D>plain\\nnext/bx");
    ASSERT_EQ(s.GetSegments().size(), 4u);
    s.ShowWindow(1);
    s.Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings[0].text, "red");
    EXPECT_EQ(strings[0].colour, 0xFF0000u);
    // "red" takes 3 * 6 = 18 pixels, so "plain" begins there on the same line.
    EXPECT_EQ(strings[1].x1, 100 + 18);
    EXPECT_EQ(strings[2].text, "next\n");
    EXPECT_EQ(strings[2].y1, 50 + 12);
    EXPECT_EQ(strings[3].text, "x");
    EXPECT_EQ(strings[3].y1, 50 + 24);
}

TEST_F(StaticControl, ALayoutLabelStandsAtTheLeftOfTheValue) {
    SetLayout(410, 7, {{"Rect", "10,20,120,14"}, {"Label", "Life"}, {"FontFormat", "2"}});
    CMyYvStatic s;
    // The entry's rectangle is shifted by the origin passed here: left 10 + 100 = 110, right 110 +
    // 120 = 230.
    s.ApplyLayout(*YvGuiMgrQuery()->GetLayoutEntry(410, 7), POINT{100, 50});
    s.SetFont(nullptr, 6, 12);
    s.ShowWindow(1);
    for (const char* value : {"380/420", ""}) {
        SCOPED_TRACE(value);
        s.SetWindowTextA(value);
        plat::gfx::Reset();
        s.Show();
        const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
        ASSERT_EQ(strings.size(), value[0] != '\0' ? 2u : 0u)
            << "an empty value shows no label either";
        if (strings.empty())
            continue;
        EXPECT_EQ(strings[0].text, "Life");
        EXPECT_EQ(strings[0].x1, 110);
        EXPECT_EQ(strings[1].text, "380/420");
        // The value ends at the right edge: seven characters of 6 pixels put its start at 230 - 42
        // = 188.
        EXPECT_EQ(strings[1].x1, 230 - 7 * 6);
    }
}

TEST_F(StaticControl, FlashCyclesColoursHoldsThenRestores) {
    testsupport::ManualClock clock(10000);
    CMyYvFlashStatic f;
    f.SetWindowTextA("old");
    f.SetFontColor(0x111111);
    f.AddColor(0x222222);
    f.AddColor(0x333333);
    f.ShowWindow(1);
    f.StartFlash("new");
    EXPECT_EQ(f.GetWindowText(), "new");
    f.Show(); // colour (t / 200) % 3 of {white, 0x222222, 0x333333}; t = 10000 -> 50 % 3 = 2
    EXPECT_EQ(f.GetFontColor(), 0x333333u);
    clock.Advance(500);
    f.StartFlash("other"); // restarts the timing, keeps the text
    EXPECT_EQ(f.GetWindowText(), "new");
    // At 13500 the cycle would give 67 % 3 = 1, which is 0x222222, so white shows that the colour
    // is held and no longer cycling.
    clock.Advance(3000);
    f.Show();
    EXPECT_EQ(f.GetFontColor(), 0xffffffffu); // the first colour while held
    // Now 6001 ms after the restart the flash is over. The text from before the first start
    // returns, so the second StartFlash must not replace what was saved.
    clock.Advance(3001);
    f.Show();
    EXPECT_FALSE(f.IsFlashing());
    EXPECT_EQ(f.GetWindowText(), "old");
    EXPECT_EQ(f.GetFontColor(), 0x111111u);
}

class EffectButton : public UiTest {};

// A dialog with one button. Its id 600 and the control id 1 are the keys of the layout entries the
// tests register, which must exist before Create.
class ButtonPanel : public CMyYvDialog {
public:
    ButtonPanel() : CMyYvDialog(600) {}
    void DoDataExchange() override { DDX_Control(1, button); }
    int OnInitDialog() override { return AddCtrl(&button) ? 1 : 0; }
    CMyYvEffectButton button;
};

TEST_F(EffectButton, HoverAndLeaveStepOneFrameATick) {
    testsupport::ManualClock clock(5000);
    SetLayout(0, 600, {{"Rect", "0,0,100,100"}});
    SetLayout(600, 1,
              {{"Rect", "10,10,20,20"},
               {"PlayFlash", "1"},
               {"ClickDownEffect", "down"},
               {"ClickUpEffect", "up"},
               {"Sound", "sound/click.wav"}});
    YvGuiMgrQuery()->SetCursorName(0, "hand");
    ButtonPanel p;
    p.Create();
    p.ShowDialog(5);
    ASSERT_TRUE(p.button.IsPlayFlash());
    // Steps the clock by 10 ms before each drawing and notes the frame the button then has.
    auto frames = [&](int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            clock.Advance(10);
            p.button.Show();
            seen.push_back(p.button.GetFrame());
        }
        return seen;
    };
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(15, 15));
    EXPECT_EQ(p.button.GetCursorTitle(), "hand");
    // Hovering climbs from 4 to 9, passes through 3 for one drawing and rests on 9. Leaving runs
    // back from 8 to 4 and rests on 0.
    EXPECT_EQ(frames(9), (std::vector<int>{4, 5, 6, 7, 8, 9, 3, 9, 9}));
    // No tick between drawings: no step.
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(50, 50));
    p.button.Show();
    p.button.Show();
    EXPECT_EQ(p.button.GetFrame(), 9);
    EXPECT_EQ(frames(7), (std::vector<int>{8, 7, 6, 5, 4, 0, 0}));

    // Checking plays 10..13 then rests on 1, with the click effects swapped.
    p.button.SetChecked(true);
    EXPECT_TRUE(p.button.TestFgEffect("down"));
    EXPECT_EQ(frames(6), (std::vector<int>{10, 11, 12, 13, 1, 1}));
    p.button.SetChecked(false);
    EXPECT_FALSE(p.button.TestFgEffect("down"));
    EXPECT_TRUE(p.button.TestFgEffect("up"));
    EXPECT_EQ(frames(6), (std::vector<int>{13, 12, 11, 10, 0, 0}));

    p.button.PlayClickSound(0, 0);
    EXPECT_EQ(plat::sound::Calls("sound/click.wav").size(), 1u);
}

TEST_F(EffectButton, TheDialogDrawsItsControlsForegroundEffectsOverThem) {
    testsupport::ManualClock clock(5000);
    plat::ScopedRecording journal(true);
    SetLayout(0, 600, {{"Rect", "0,0,100,100"}});
    SetLayout(600, 1, {{"Rect", "10,20,30,30"}, {"ClickDownEffect", "down"}});
    ButtonPanel p;
    p.Create();
    p.ShowDialog(5);
    // Draws the whole dialog afresh and returns the effect names in drawing order, checking that
    // each one sits at the button's top left corner, 10, 20.
    const auto effects = [&] {
        plat::gfx::Reset();
        p.Show();
        std::vector<std::string> names;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Effect)) {
            EXPECT_EQ(call.x1, 10);
            EXPECT_EQ(call.y1, 20);
            names.push_back(call.text);
        }
        return names;
    };
    EXPECT_TRUE(effects().empty());
    p.button.SetChecked(true);
    EXPECT_EQ(effects(), std::vector<std::string>{"down"});
    // One that plays once is gone after its time; a hidden control draws none.
    plat::gui::SetFgEffectTime("once", 300);
    p.button.AddFgEffect("once");
    EXPECT_EQ(effects(), (std::vector<std::string>{"down", "once"}));
    // Exactly 300 ms is already enough to end the effect, while "down" stays as long as the button
    // is checked.
    clock.Advance(300);
    EXPECT_EQ(effects(), std::vector<std::string>{"down"});
    p.button.ShowWindow(0);
    EXPECT_TRUE(effects().empty());
    // The time given to "once" is not held by the button, so it is cleared here for later tests.
    plat::gui::ResetFgEffectTimes();
}

TEST_F(EffectButton, PlayModeTwoCyclesItsOwnFrames) {
    testsupport::ManualClock clock(0);
    CMyYvEffectButton b;
    b.SetPlayMode(2);
    EXPECT_FALSE(b.IsPlayFlash());
    for (int f : {7, 8, 9})
        b.AddFrame(f);
    b.SetFrameInterval(0); // counts as 1 ms
    std::vector<int> seen;
    // The first call shows the first frame without a step. Each further millisecond moves on by
    // one, and after 9 the list starts again at 7.
    for (int i = 0; i < 4; ++i) {
        b.AdjustFrame();
        seen.push_back(b.GetFrame());
        clock.Advance(1);
    }
    EXPECT_EQ(seen, (std::vector<int>{7, 8, 9, 7}));
    b.SetChecked(true); // without the flash: frame 1
    EXPECT_EQ(b.GetFrame(), 1);
}

TEST_F(EffectButton, ImageGroupMovesAndShowsItsWindowsOnlyWithAVisibleOwner) {
    CMyYvDialog owner(601);
    CMyYvImageGroup group;
    CMyYvButton a;
    group.SetOwner(&owner);
    group.MoveWindow(10, 10, 50, 50);
    a.MoveWindow(20, 30, 5, 5);
    // The result is 1 for a window taken in and 0 for one already in the group or for null.
    EXPECT_EQ(group.AddWindow(&a), 1);
    EXPECT_EQ(group.AddWindow(&a), 0);
    EXPECT_EQ(group.AddWindow(nullptr), 0);
    const POINT to{110, 60};
    group.MoveGroup(&to); // owner hidden: nothing
    group.ShowGroup(1);
    EXPECT_FALSE(a.IsWindowVisible());
    owner.ShowDialog(5);
    // The group goes from 10, 10 to 110, 60, and its window shifts by the same 100, 50: from 20,
    // 30 to 120, 80.
    group.MoveGroup(&to);
    group.ShowGroup(1);
    RECT r{};
    a.GetWindowRect(r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 80);
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_TRUE(group.IsWindowVisible());
}

} // namespace
