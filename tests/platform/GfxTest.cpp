/*
 * Drives the drawing calls of CMyBitmap and CMyPicture and reads back what the recorder in
 * plat::gfx kept of them. Calls land in a journal for the current frame, where the tests look up
 * each call's kind, coordinates, colours and text. Device size and journal are shared global
 * state, so the tests depend on a reset between them and on call order within them.
 */
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gfx/MyPicture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using plat::gfx::DrawKind;

class GfxTest : public ::testing::Test {
protected:
    void SetUp() override { plat::gfx::Reset(); }
    void TearDown() override { plat::gfx::Reset(); }
};

TEST_F(GfxTest, DeviceAndFontStartOnlyWithASizeAndInOrder) {
    // The font needs a started device: this call gives 0, and so does a start with zero width,
    // while the same call gives 1 once Init3DEx has succeeded.
    EXPECT_EQ(CMyBitmap::GameFontCreate(), 0) << "no font before the device";
    EXPECT_EQ(CMyBitmap::Init3DEx(nullptr, 0, 600, 1, 1), 0);
    EXPECT_EQ(CMyBitmap::Init3DEx(nullptr, 1024, 768, 1, 1), 1);
    EXPECT_EQ(CMyBitmap::GameFontCreate(), 1);
    int w = 0, h = 0;
    CMyBitmap::GetScreenSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(CMyBitmap::GetScreenWidth(), 1024);
    EXPECT_EQ(CMyBitmap::GetScreenHeight(), 768);

    // Reset drops the 1024 by 768 set above, and the width reads 800 again without a new Init3DEx.
    plat::gfx::Reset();
    EXPECT_EQ(CMyBitmap::GetScreenWidth(), 800);
    plat::gfx::SetDeviceAvailable(false);
    EXPECT_EQ(CMyBitmap::Init3DEx(nullptr, 800, 600, 1, 1), 0);
    // The device comes back before the font is switched off, so the final 0 can only be due to the
    // font.
    plat::gfx::SetDeviceAvailable(true);
    plat::gfx::SetFontAvailable(false);
    EXPECT_EQ(CMyBitmap::Init3DEx(nullptr, 800, 600, 1, 1), 1);
    EXPECT_EQ(CMyBitmap::GameFontCreate(), 0);
}

TEST_F(GfxTest, FontMetricsAreFixedAtSixByTwelvePerByte) {
    EXPECT_EQ(CMyBitmap::GetFontSize(), 12);
    CMySize size{};
    CMyBitmap::GetFontSize(size);
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(size.cy, 12);
    // Byte 0 is 'a', bytes 1 and 2 form one two-byte character, byte 3 is 'z' and byte 4 the
    // terminator. Index 9 lies outside the array, and as no length is passed the function has to
    // find the end itself.
    const char text[] = "a\xb0\xa1z";
    EXPECT_FALSE(CMyBitmap::IsDBCSLeadByte(text, 0));
    EXPECT_TRUE(CMyBitmap::IsDBCSLeadByte(text, 1));
    EXPECT_FALSE(CMyBitmap::IsDBCSLeadByte(text, 3));
    EXPECT_FALSE(CMyBitmap::IsDBCSLeadByte(text, 9)) << "never read past the end";
    EXPECT_FALSE(CMyBitmap::IsDBCSLeadByte(nullptr, 0));
}

TEST_F(GfxTest, EachFrameKeepsItsCallsWithTheirArguments) {
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xff000000);
    CMyPos end{};
    CMyBitmap::ShowString(50, 100, 0x00ff00, "lucky", nullptr, 0, 0, RENDER_TEXT_SIMPLE, 0xff000000,
                          &end);
    CMyBitmap::ShowString(5, 6, 0xff01f546, "exp", "Face", 18, 1);
    // A null text still takes a place in the journal, as an empty string.
    CMyBitmap::ShowString(0, 0, 0xffffffff, nullptr);
    CMyBitmap::ShowBlock(1, 2, 30, 40, 0x557f7f7f);
    CMyBitmap::ShowRect(3, 4, 5, 6, 0xffb80303);
    CMyBitmap::ShowLine(7, 8, 9, 10, 0xffffffff);
    CMyBitmap::SetLight(1, 1.5f, 2.0f, 3.0f, 0x101010, 0x202020, 0.0f);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);

    auto calls = plat::gfx::Journal();
    // Begin3D, End3D and Flip leave no entry: the eight are one clear, three strings, a block, a
    // rect, a line and a light.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].kind, DrawKind::Clear);
    EXPECT_EQ(calls[0].colour, 0xff000000u);
    EXPECT_EQ(calls[1].kind, DrawKind::String);
    EXPECT_EQ(calls[1].text, "lucky");
    EXPECT_EQ(calls[1].x1, 50);
    EXPECT_EQ(calls[1].y1, 100);
    EXPECT_EQ(calls[1].colour, 0x00ff00u);
    EXPECT_EQ(calls[1].colour2, 0xff000000u);
    EXPECT_EQ(calls[1].x2, 50 + 5 * 6) << "the line is its byte length times 6 wide";
    EXPECT_EQ(end.x, 80);
    EXPECT_EQ(calls[2].face, "Face");
    EXPECT_EQ(calls[2].a, 18);
    EXPECT_EQ(calls[2].b, 1);
    EXPECT_EQ(calls[3].text, "");
    EXPECT_EQ(calls[4].kind, DrawKind::Block);
    EXPECT_EQ(calls[4].x2, 30);
    EXPECT_EQ(calls[4].y2, 40);
    EXPECT_EQ(calls[5].kind, DrawKind::Rect);
    EXPECT_EQ(calls[6].kind, DrawKind::Line);
    EXPECT_EQ(calls[7].kind, DrawKind::Light);
    EXPECT_EQ(calls[7].a, 1);
    // The light's three position floats and its last float are kept joined as text, without
    // trailing zeros; its index goes into a.
    EXPECT_EQ(calls[7].text, "1.5 2 3 0");
    EXPECT_EQ(plat::gfx::Strings(), (std::vector<std::string>{"lucky", "exp", ""}));
    EXPECT_EQ(plat::gfx::PresentCount(), 1);

    CMyBitmap::Begin3D();
    EXPECT_TRUE(plat::gfx::Journal().empty()) << "a new frame starts empty";
    EXPECT_EQ(plat::gfx::LastFrame().size(), 8u) << "the finished frame stays readable";
}

TEST_F(GfxTest, PicturesDrawAtTheirSizeOrStretchedWithTheirColour) {
    CMyPicture pic("ani/Control.Ani:Ko:0", 40, 20);
    int w = 0, h = 0;
    pic.GetSize(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    pic.Show(10, 20, 128);
    pic.SetColor(0x80, 0x11, 0x22, 0x33);
    CMyRect src{0, 0, 20, 20};
    pic.ShowEx(5, 6, &src, 100, 50);
    auto pics = plat::gfx::Calls(DrawKind::Picture);
    ASSERT_EQ(pics.size(), 2u);
    EXPECT_EQ(pics[0].text, "ani/Control.Ani:Ko:0");
    // For a picture x2 and y2 hold the drawn size, not the far corner: drawn at x 10 with width
    // 40, x2 is 40 and not 50.
    EXPECT_EQ(pics[0].x2, 40);
    EXPECT_EQ(pics[0].a, 128);
    EXPECT_EQ(pics[0].colour, 0xffffffffu);
    EXPECT_EQ(pics[1].x2, 100);
    EXPECT_EQ(pics[1].y2, 50);
    EXPECT_EQ(pics[1].src.r, 20);
    // SetColor takes alpha first and packs the bytes from high to low; the picture drawn before it
    // keeps plain white.
    EXPECT_EQ(pics[1].colour, 0x80112233u);
}

TEST_F(GfxTest, ScreenShotWritesTheFrameAndRefusesPathsLeavingTheFolder) {
    testsupport::TempCwd cwd;
    testsupport::TraceCapture trace;
    CMyBitmap::ShowString(1, 2, 0xffffffff, "hello");
    EXPECT_EQ(CMyBitmap::ScreenShot("shot.txt"), 1);
    std::string shot = cwd.Read("shot.txt");
    EXPECT_NE(shot.find("screen 800 600"), std::string::npos);
    EXPECT_NE(shot.find("\"hello\""), std::string::npos);
    // Refused are a leading parent step, an absolute path, a path that climbs out midway, an empty
    // name and a backslash.
    for (const char* bad : {"../shot.txt", "/tmp/shot.txt", "a/../../b", "", "a\\b"})
        EXPECT_EQ(CMyBitmap::ScreenShot(bad), 0) << bad;
    EXPECT_EQ(CMyBitmap::ScreenShot(nullptr), 0);
    EXPECT_NE(trace.Text().find("screenshot refused"), std::string::npos);
    // This comes after the trace check, so the refusal found there stems from the paths above. A
    // folder that does not exist gives 0 too.
    EXPECT_EQ(CMyBitmap::ScreenShot("missing_dir/x.txt"), 0);
}

} // namespace
