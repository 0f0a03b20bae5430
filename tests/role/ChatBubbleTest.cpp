/*
 * Checks the speech bubble over a role's head by running it on a manual clock and reading back the
 * pictures and texts it drew. Adding a line only stores and measures it; Show() does the rest: it
 * drops old lines, moves the gliding ones, and draws frame and text. Tests therefore advance the
 * clock first and call Show() after. The draw recorder and the data set are global, so the fixture
 * clears both around each test, and a test resets the recorder again when it wants the calls of
 * one Show() alone.
 */
#include "role/ChatBubble.h"

#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ChatBubbleTest : public ::testing::Test {
protected:
    ChatBubbleTest() {
        plat::gfx::Reset();
        GameDataSetQuery()->Clear();
        // Nine 20 x 20 frames for the line picture.
        GameDataSetQuery()->SetAni(CHATBUBBLE_FRAME_FILE, CHATBUBBLE_LINE_PICTURE,
                                   std::vector<CMySize>(9, CMySize{20, 20}));
    }
    ~ChatBubbleTest() override {
        GameDataSetQuery()->Clear();
        plat::gfx::Reset();
    }
    static std::vector<plat::gfx::DrawCall> Pictures() {
        return plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    }
    static std::vector<plat::gfx::DrawCall> Texts() {
        return plat::gfx::Calls(plat::gfx::DrawKind::String);
    }

    // Declared before the bubble, so manual time is already in force when the bubble is built.
    testsupport::ManualClock m_clock{1000};
    CChatBubble m_bubble;
};

TEST_F(ChatBubbleTest, KeepsTheLastFourLinesAndSetTextReplacesThem) {
    for (const char* text : {"one", "two", "three", "four", "five"})
        m_bubble.AddText(text);
    ASSERT_EQ(m_bubble.GetLineAmount(), CHATBUBBLE_MAX_LINES);
    // Index 0 is the oldest line: the fifth text pushed out "one" and the rest moved down.
    EXPECT_STREQ(m_bubble.GetLine(0)->strText, "two");
    EXPECT_STREQ(m_bubble.GetLine(3)->strText, "five");
    // Every line but the newest glides once a newer one came.
    EXPECT_EQ(m_bubble.GetLine(0)->bSliding, 1);
    EXPECT_EQ(m_bubble.GetLine(3)->bSliding, 0);
    EXPECT_EQ(m_bubble.GetLine(3)->nWidth, 24);  // measured at 6 pixels a character
    EXPECT_EQ(m_bubble.GetLine(3)->nHeight, 12); // to the bottom of the text

    m_bubble.SetText(nullptr);
    m_bubble.AddText(nullptr);
    // A null text is ignored by both calls; SetText does not clear the lines for it.
    EXPECT_EQ(m_bubble.GetLineAmount(), 4);
    m_bubble.SetText("only");
    ASSERT_EQ(m_bubble.GetLineAmount(), 1);
    EXPECT_STREQ(m_bubble.GetLine(0)->strText, "only");
    EXPECT_STREQ(m_bubble.GetFrameName(), "Chat_Hubble-Bubble20");
}

TEST_F(ChatBubbleTest, EachLineLivesTenSeconds) {
    m_bubble.AddText("first");
    m_clock.Advance(4000);
    m_bubble.AddText("second");
    // The clock now stands 9999 ms after "first" was added, the last moment it is still kept. One
    // more millisecond makes 10000 and removes it.
    m_clock.Advance(5999);
    m_bubble.Show(400, 300, 1);
    EXPECT_EQ(m_bubble.GetLineAmount(), 2);
    m_clock.Advance(1);
    m_bubble.Show(400, 300, 1);
    ASSERT_EQ(m_bubble.GetLineAmount(), 1);
    EXPECT_STREQ(m_bubble.GetLine(0)->strText, "second");
    // "second" came 4000 ms later, so its own ten seconds end here.
    m_clock.Advance(4000);
    m_bubble.Show(400, 300, 1);
    EXPECT_TRUE(m_bubble.IsEmpty());
}

TEST_F(ChatBubbleTest, AShortLineGetsTheMinimumFrameCentredOnTheAnchor) {
    m_bubble.AddText("hi"); // 12 x 12 pixels
    m_bubble.Show(400, 300, 5);
    const auto pics = Pictures();
    ASSERT_EQ(pics.size(), 9u);
    // The frame is 42 x 42, centred on x; it ends 105 pixels above the anchor.
    const int left = 400 - 6 - 5 - (42 - 22) / 2;
    const int top = 300 - 42 - 100 - 5;
    // With these numbers the frame runs from 379 to 421 across and from 153 to 195 down. For a
    // picture, x2 and y2 are its width and height, so position plus size gives the far edge.
    EXPECT_EQ(pics[0].x1, left);
    EXPECT_EQ(pics[0].y1, top);
    EXPECT_EQ(pics[8].x1 + pics[8].x2, left + 42);
    EXPECT_EQ(pics[8].y1 + pics[8].y2, top + 42);
    EXPECT_EQ(pics[4].x2, 2); // the centre piece is stretched to w - 40
    EXPECT_EQ(pics[4].src.r, 20);
    // The text is centred in the frame.
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "hi");
    // Half of the 12 pixel text lies left of the anchor: 400 - 6.
    EXPECT_EQ(texts[0].x1, 394);
    EXPECT_EQ(texts[0].y1, 300 - 42 - 100 + (42 - 22) / 2 - 2);
    EXPECT_EQ(texts[0].colour, 0xffffff00u);
}

// Over a head, as in the chat, an emotion code is its picture.
TEST_F(ChatBubbleTest, EmotionCodesOverTheHeadAreTheirPictures) {
    m_bubble.AddText("hi#05");
    m_bubble.Show(400, 300, 5);
    std::vector<std::string> texts;
    for (const auto& call : Texts())
        texts.push_back(call.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"hi"}));
    // The frame's own pieces are pictures too, so the emotion is picked out by its name: "#05"
    // becomes ICON5, frame 0.
    int nEmotions = 0;
    for (const auto& call : Pictures())
        if (call.text == std::string(CHAT_EMOTION_FILE) + ":ICON5:0")
            ++nEmotions;
    EXPECT_EQ(nEmotions, 1);
}

TEST_F(ChatBubbleTest, OlderLinesGlideUpAtAHundredPixelsASecond) {
    m_bubble.AddText("old");
    m_bubble.Show(400, 300, 1); // settles 42 pixels above the anchor
    EXPECT_EQ(m_bubble.GetLine(0)->nOffset, 42);

    m_bubble.AddText("new");
    // Forgets the first Show(), so index 0 below is the older line of this drawing.
    plat::gfx::Reset();
    m_bubble.Show(400, 300, 1); // the glide starts where the line stood
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    const int settledTop = 300 - 42 - 100 + 10 - 2;
    EXPECT_EQ(texts[0].y1, settledTop);

    m_clock.Advance(200); // 20 pixels up
    plat::gfx::Reset();
    m_bubble.Show(400, 300, 1);
    texts = Texts();
    EXPECT_EQ(texts[0].y1, settledTop - 20);
    EXPECT_EQ(m_bubble.GetLine(0)->bSliding, 1);

    // 500 ms in all would make 50 pixels, but the line has only 42 to go, the height of the newer
    // line's frame, and is held there.
    m_clock.Advance(300); // past its place: it stops at 84 above the anchor
    plat::gfx::Reset();
    m_bubble.Show(400, 300, 1);
    texts = Texts();
    EXPECT_EQ(texts[0].y1, settledTop - 42);
    EXPECT_EQ(m_bubble.GetLine(0)->bSliding, 0);
    EXPECT_EQ(m_bubble.GetLine(0)->nOffset, 84);
    EXPECT_EQ(m_bubble.GetLineOffset(0), 84);
    EXPECT_EQ(m_bubble.GetLineOffset(1), 42);
}

TEST_F(ChatBubbleTest, ALineAboveTheScreenIsDroppedAndAMissingPictureDrawsNoFrame) {
    m_bubble.AddText("a");
    // The line would stand at 20 - 42 = -22. The Show() that settles it still keeps it; the next
    // one drops it.
    m_bubble.Show(400, 20, 1); // settles at 42 above an anchor 20 from the top
    EXPECT_EQ(m_bubble.GetLineAmount(), 1);
    m_bubble.Show(400, 20, 1);
    EXPECT_TRUE(m_bubble.IsEmpty());

    // Without the picture's frames in the data set the text is still drawn, only bare.
    GameDataSetQuery()->Clear();
    plat::gfx::Reset();
    m_bubble.AddText("b");
    m_bubble.Show(400, 300, 1);
    EXPECT_TRUE(Pictures().empty());
    EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(ChatBubbleTest, FrameNeedsNinePicturesAndRaisesItsSize) {
    CBubbleFrame frame(nullptr);
    int w = 10, h = 10;
    frame.Draw(0, 0, w, h);
    EXPECT_EQ(w, 10); // no name: nothing
    frame.SetPicture(CHATBUBBLE_LINE_PICTURE);
    frame.Draw(0, 0, w, h);
    // Draw() changes the caller's width and height: 10 is raised to 42, which is two 20 pixel
    // borders and a 2 pixel centre.
    EXPECT_EQ(w, 42);
    EXPECT_EQ(h, 42);
    EXPECT_EQ(Pictures().size(), 9u);
    CMySize min{};
    frame.GetMinSize(min);
    EXPECT_EQ(min.cx, 42);

    GameDataSetQuery()->SetAni(CHATBUBBLE_FRAME_FILE, "Few", std::vector<CMySize>(8, {20, 20}));
    plat::gfx::Reset();
    CBubbleFrame few("Few");
    // The size is above the minimum, so the missing ninth picture alone keeps the frame from being
    // drawn.
    w = 50, h = 50;
    few.Draw(0, 0, w, h);
    EXPECT_TRUE(Pictures().empty());
}

} // namespace
