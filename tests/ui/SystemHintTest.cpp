// System hints in the middle of the screen: repeats blink and live anew, the
// list keeps five, long texts are refused, a click closes the newest hint
// under it, and a hint without its box picture is still seen.
#include "UiFixture.h"

#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "time/TimeSource.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/SystemHintList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SystemHints : public ::testing::Test {
protected:
    void SetUp() override {
        plat::clock::SetManual(true);
        plat::clock::Set(100000);
    }
    void TearDown() override { plat::clock::SetManual(false); }
    CSystemHintList list;
};

TEST_F(SystemHints, ARepeatedTextBlinksThenLivesFiveSecondsFromTheRepeat) {
    list.Add("storm ahead", 0x00ff00, 1);
    plat::clock::Advance(1000);
    list.Add("storm ahead", 0x00ff00, 1);
    ASSERT_EQ(list.GetHints().size(), 1u);
    const SSystemHint& h = list.GetHints()[0];
    EXPECT_TRUE(h.bBlink);
    struct Step {
        DWORD advance;
        DWORD colour;
    } steps[] = {{0, 0xff00ff},   {299, 0xff00ff},  {1, 0x00ff00},
                 {300, 0xff00ff}, {1400, 0xff00ff}, {1, 0x00ff00}};
    DWORD age = 0;
    for (const Step& s : steps) {
        plat::clock::Advance(s.advance);
        age += s.advance;
        SCOPED_TRACE(age);
        list.Update();
        ASSERT_EQ(list.GetHints().size(), 1u);
        EXPECT_EQ(list.GetHints()[0].dwShowColor, s.colour);
    }
    EXPECT_FALSE(list.GetHints()[0].bBlink);
    plat::clock::Advance(4999 - age);
    list.Update();
    EXPECT_EQ(list.GetHints().size(), 1u);
    plat::clock::Advance(1);
    list.Update();
    EXPECT_TRUE(list.GetHints().empty());
}

TEST_F(SystemHints, FiveAtMostAndLongTextsRefused) {
    for (int i = 0; i < 6; ++i)
        list.Add(("hint " + std::to_string(i)).c_str(), 0, 0);
    ASSERT_EQ(list.GetHints().size(), 5u);
    EXPECT_EQ(list.GetHints().front().strText, "hint 1");
    EXPECT_EQ(list.GetHints().back().dwColor, 0x0000ffu);

    CSystemHintList other;
    other.Add(std::string(1024, 'a').c_str(), 0, 0);
    EXPECT_TRUE(other.GetHints().empty());
    other.Add(std::string(1023, 'a').c_str(), 0, 0);
    EXPECT_EQ(other.GetHints().size(), 1u);
    other.Add("", 0, 0);
    other.Add(nullptr, 0, 0);
    EXPECT_EQ(other.GetHints().size(), 1u);
}

TEST_F(SystemHints, AClickRemovesTheNewestHintUnderItAndIsConsumed) {
    list.Add("first", 0, 0);
    list.Add("second", 0, 0);
    const int cx = CMyBitmap::GetScreenWidth() / 2;
    const int cy = CMyBitmap::GetScreenHeight() / 2;
    EXPECT_FALSE(list.OnClick(0, 0, 0));
    EXPECT_EQ(list.GetHints().size(), 2u);
    EXPECT_TRUE(list.OnClick(0, cx, cy));
    ASSERT_EQ(list.GetHints().size(), 1u);
    EXPECT_EQ(list.GetHints()[0].strText, "first");
    EXPECT_TRUE(list.OnClick(0, cx, cy));
    EXPECT_FALSE(list.OnClick(0, cx, cy));
}

TEST_F(SystemHints, WithoutItsBoxPictureAHintShowsItsTextOnAnOpaquePanelWhereAClickTakesIt) {
    // No picture is loaded: the data set lacks the box of the hints.
    plat::gfx::Reset();
    list.Add("Auto team invitation is on.", 0xff0000, 0);
    list.ShowCentered();
    const auto strings = plat::gfx::Strings();
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0], "Auto team invitation is on.");
    const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    ASSERT_FALSE(blocks.empty());
    const auto& box = blocks.front();
    EXPECT_EQ(box.colour >> 24, 0xFFu); // nothing under it shows through
    const auto texts = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GE(texts[0].x1, box.x1);
    EXPECT_GE(texts[0].y1, box.y1);
    EXPECT_TRUE(list.OnClick(0, texts[0].x1, texts[0].y1));
}

class HintOverWindows : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        plat::clock::SetManual(true);
        plat::clock::Set(100000);
    }
    void TearDown() override {
        plat::clock::SetManual(false);
        UiTest::TearDown();
    }
};

class CentreWindow : public CMyYvDialog {
public:
    CentreWindow() : CMyYvDialog(7301) {}
};

// A hint does not stand over the window a person is using (the trade's
// Agree, the quit question's sentence): it moves just above it, and a click
// finds it where it was drawn.
TEST_F(HintOverWindows, AHintStandsOffTheWindowInTheMiddle) {
    const int sw = CMyBitmap::GetScreenWidth();
    const int sh = CMyBitmap::GetScreenHeight();
    const RECT rcWin{sw / 2 - 200, sh / 2 - 60, sw / 2 + 200, sh / 2 + 120};
    SetLayout(0, 7301,
              {{"Rect", std::to_string(rcWin.left) + "," + std::to_string(rcWin.top) + "," +
                            std::to_string(rcWin.right - rcWin.left) + "," +
                            std::to_string(rcWin.bottom - rcWin.top)}});
    CentreWindow win;
    ShowFresh(win);
    CSystemHintList list;
    list.Add("You asked Mira to trade.", 0, 0);
    plat::gfx::Reset();
    list.ShowCentered();
    const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    ASSERT_FALSE(blocks.empty());
    EXPECT_LE(blocks.front().y2, rcWin.top) << "the hint's box over the window";
    const auto texts = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(list.OnClick(0, sw / 2, sh / 2)) << "the window's middle is the window's";
    EXPECT_TRUE(list.OnClick(0, texts[0].x1, texts[0].y1));

    // With the window gone the hint stands in the middle again.
    win.ShowWindow(0);
    list.Add("The wind turns", 0, 0);
    plat::gfx::Reset();
    list.ShowCentered();
    EXPECT_TRUE(list.OnClick(0, sw / 2, sh / 2));
}

} // namespace
