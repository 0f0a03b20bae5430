/*
 * Checks how a text becomes a row of effect pictures, how that row is zoomed in, and how a plain
 * string view is drawn. SetText() takes one picture name for each character and makes the handles,
 * and Show() then places every picture by the row's public fields. Results are read from the
 * graphics and effect records, which are cleared between frames so that each check sees one frame
 * only. The zoom object holds such a row and decides whether a new text may replace it.
 */
#include "DisplayTestSupport.h"
#include "role/StringInfoView.h"
#include "role/ZoomInImgString.h"

#include <memory>

namespace {

using worldtest::DisplayFixture;

// Prefixes each character separately, so "12" with "Num" gives "Num1" and "Num2". A shorter or
// longer text passed here yields the mismatched name lists used below.
std::vector<std::string> NamesFor(const std::string& text, const std::string& prefix) {
    std::vector<std::string> names;
    for (char ch : text)
        names.push_back(prefix + ch);
    return names;
}

class ImgString : public DisplayFixture {
protected:
    ImgString() {
        // An origin away from zero makes a mistake in the conversion from screen to effect
        // position visible; with a zero origin it could go unnoticed.
        POINT origin{1000, 500};
        m_pMap->SetViewOrigin(&origin);
    }
};

TEST_F(ImgString, SetTextTakesOnlyTextsOfAtMost31CharactersWithOneNamePerCharacter) {
    // Named strings, not temporaries, because the case table keeps only their c_str() pointers and
    // these must stay valid through the loop.
    const std::string text31(31, '7');
    const std::string text32(32, '7');
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> names;
        std::size_t drawn;
    } cases[] = {
        {"32 characters", text32.c_str(), NamesFor(text32, "Num"), 0},
        {"31 characters", text31.c_str(), NamesFor(text31, "Num"), 31},
        {"a name short", "123", NamesFor("12", "Num"), 0},
        {"a name over", "12", NamesFor("123", "Num"), 0},
        {"null text", nullptr, {}, 0},
        {"empty text, no names", "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        plat::gfx::Reset();
        CImgString img(m_pMap);
        img.SetText(c.text, c.names);
        img.Show();
        EXPECT_EQ(plat::effect3d::Draws().size(), c.drawn);
        EXPECT_EQ(img.GetHandles().size(), c.drawn);
        // A refused text leaves the row empty; it is not cut to 31 characters or to the number of
        // names.
        if (c.drawn == 0) {
            EXPECT_STREQ(img.szText, "");
        }
    }
}

TEST_F(ImgString, TheSameTextKeepsItsPicturesAndHandles) {
    CImgString img(m_pMap);
    img.SetText("12", {"A1", "A2"});
    const std::vector<int> handles = img.GetHandles();
    ASSERT_EQ(handles, (std::vector<int>{0, 1}));
    // Only the text decides whether anything is rebuilt: with "12" unchanged the new names are
    // ignored, and A1 and A2 are drawn.
    img.SetText("12", {"B1", "B2"});
    EXPECT_EQ(img.GetHandles(), handles);
    img.Show();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"A1", "A2"}));

    // A new text replaces every picture; an empty name holds its character's place.
    plat::gfx::Reset();
    img.SetText("3-4", {"C3", "", "C4"});
    EXPECT_EQ(img.GetHandles(), (std::vector<int>{0, 1, 2}));
    img.Show();
    auto draws = plat::effect3d::Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].name, "C3");
    EXPECT_EQ(draws[1].name, "C4");
    // The '-' keeps handle 1 without a picture, so the second draw is the third character with
    // handle 2.
    EXPECT_EQ(draws[1].handle, 2);
}

TEST_F(ImgString, ShowLaysOutEachPictureWithTheRowsScaleAnglesAndColour) {
    CImgString img(m_pMap);
    img.SetText("305", {"N3", "N0", "N5"});
    img.x = 120;
    img.y = 340;
    img.dwColor = 0x80112233;
    img.fScaleX = 0.5f;
    img.fScaleZ = 0.25f;
    img.nAngleA = 90;
    img.nAngleB = 45;
    img.nAngleC = 180;
    img.nAdvance = 64;
    img.Show();

    const POINT at = EffectPos(120, 340);
    auto draws = plat::effect3d::Draws();
    ASSERT_EQ(draws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& d = draws[i];
        EXPECT_EQ(d.handle, i);
        EXPECT_EQ(d.x, at.x);
        EXPECT_EQ(d.y, at.y);
        EXPECT_EQ(d.dir, -1);
        EXPECT_EQ(d.mode, 0);
        EXPECT_EQ(d.colour, 0x80112233u);
        EXPECT_FLOAT_EQ(d.scale.x, 0.5f);
        // Only fScaleX and fScaleZ were set; the middle axis keeps scale 1.
        EXPECT_FLOAT_EQ(d.scale.y, 1.0f);
        EXPECT_FLOAT_EQ(d.scale.z, 0.25f);
        // Angles a, c, b in that order, in radians.
        EXPECT_NEAR(d.rotate.x, 1.5707964f, 1e-6);
        EXPECT_NEAR(d.rotate.y, 3.1415927f, 1e-6);
        EXPECT_NEAR(d.rotate.z, 0.7853982f, 1e-6);
        // The spacing shrinks with the row: 64 * 0.5 = 32, so the pictures stand at 0, 32 and 64.
        EXPECT_FLOAT_EQ(d.translate.x, i * 64 * 0.5f);
        EXPECT_FLOAT_EQ(d.setTranslate.y, -200.0f);
    }

    // The next frame starts from the reset state: a changed row shows changed.
    plat::gfx::Reset();
    img.fScaleX = 1.0f;
    img.Show();
    draws = plat::effect3d::Draws();
    ASSERT_EQ(draws.size(), 3u);
    // At full scale the third picture stands at 2 * 64 = 128. A leftover scale or move from the
    // first frame would shift it.
    EXPECT_FLOAT_EQ(draws[2].translate.x, 128.0f);
}

TEST_F(ImgString, WithoutAMapOrAnEffectSetNothingIsDrawn) {
    CImgString noMap(nullptr);
    noMap.SetText("1", {"N1"});
    noMap.Show();
    EXPECT_TRUE(plat::effect3d::Draws().empty());

    // Effect sets can no longer be made from here on. SetText() still takes the text but gets no
    // handles, and Show() must cope with that.
    plat::effect3d::SetCreateAvailable(false);
    CImgString noSet(m_pMap);
    noSet.SetText("1", {"N1"});
    EXPECT_STREQ(noSet.szText, "1");
    EXPECT_TRUE(noSet.GetHandles().empty());
    noSet.Show();
    EXPECT_TRUE(plat::effect3d::Draws().empty());
}

TEST_F(ImgString, ZoomInMakesDigitPicturesOfItsFamilyOnly) {
    CZoomInImgString zoom;
    // A null text does not even create the picture string, so GetImgString() stays null and the
    // zoom is not active.
    zoom.Start(m_pMap, nullptr);
    EXPECT_EQ(zoom.GetImgString(), nullptr);
    EXPECT_EQ(zoom.IsActive(), 0);

    m_clock.Set(345678);
    zoom.Start(m_pMap, "12");
    CImgString* img = zoom.GetImgString();
    ASSERT_NE(img, nullptr);
    EXPECT_STREQ(img->szText, "12");
    EXPECT_EQ(img->nAdvance, 58);
    EXPECT_EQ(img->dwColor, 0xffffffffu);
    EXPECT_EQ(zoom.IsActive(), 1);
    EXPECT_EQ(zoom.GetStartTime(), 345678u);
    img->Show();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"CountB1", "CountB2"}));

    // Not all digits: the picture string stays as it was, but the zoom restarts.
    m_clock.Advance(10);
    // The start time becomes 345678 + 10 = 345688 although the text is refused: a restart and a
    // change of text are separate steps.
    zoom.Start(m_pMap, "1x2");
    EXPECT_EQ(zoom.GetImgString(), img);
    EXPECT_STREQ(img->szText, "12");
    EXPECT_EQ(zoom.GetStartTime(), 345688u);

    zoom.SetFamily("CountT");
    // The new family needs a different text to show: with "12" again, SetText() would keep the
    // pictures it already has.
    zoom.Start(m_pMap, "30");
    plat::gfx::Reset();
    img->Show();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"CountT3", "CountT0"}));
}

TEST_F(ImgString, StringViewCopiesItsTextAndDrawsWithTheGameFont) {
    // A text and a point are both required; the factory answers null if either is missing, so
    // callers have to check the result.
    EXPECT_EQ(CreateStringInfoView(nullptr, nullptr, 0), nullptr);
    POINT at{15, 25};
    EXPECT_EQ(CreateStringInfoView(nullptr, &at, 0xffffffff), nullptr);
    EXPECT_EQ(CreateStringInfoView("no point", nullptr, 0xffffffff), nullptr);

    // A writable array, so the source can be changed after the call. The two bytes above 0x7f must
    // reach the draw call unchanged.
    char text[] = "Lord of \xb0\xa1";
    std::unique_ptr<CStringInfoView> view(CreateStringInfoView(text, &at, 0xff00ff00));
    ASSERT_NE(view, nullptr);
    text[0] = 'X'; // the view holds its own copy
    at.x = 0;
    // Ownership moves to a pointer of the base type, so both Show() and the deletion go through
    // CInfoView.
    std::unique_ptr<CInfoView> base(view.release());
    base->Show();
    auto calls = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Lord of \xb0\xa1");
    EXPECT_EQ(calls[0].x1, 15);
    EXPECT_EQ(calls[0].y1, 25);
    EXPECT_EQ(calls[0].colour, 0xff00ff00u);
    EXPECT_EQ(calls[0].colour2, 0xff000000u);
    EXPECT_EQ(calls[0].face, "");
    EXPECT_EQ(calls[0].a, 0);
    EXPECT_EQ(calls[0].c, 0);

    // Unlike null, an empty text is accepted: it gives a view that still makes its draw call, with
    // an empty string.
    std::unique_ptr<CStringInfoView> empty(CreateStringInfoView("", &at, 0));
    ASSERT_NE(empty, nullptr);
    empty->Show();
    EXPECT_EQ(plat::gfx::Strings().back(), "");
}

} // namespace
