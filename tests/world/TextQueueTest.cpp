/*
 * Checks a queue that holds at most 32 texts and a read position that moves over them. Reading
 * hands out the next text but leaves it stored, and adding to a full queue pushes out the oldest.
 * The tests fill, read and clear queues of their own, then use the two global ones.
 */
#include "world/TextQueue.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TextQueue, ReadTextsStayUntilPushedOutAndTheReadPositionFollows) {
    CTextQueue queue;
    for (int k = 0; k < 32; ++k)
        ASSERT_TRUE(queue.AddText(std::string("text ").append(std::to_string(k)).c_str()));
    for (int k = 0; k < 5; ++k)
        ASSERT_NE(queue.GetNextText(), nullptr);
    // The 33rd text pushes the oldest out; the next read is the same text as
    // before the push.
    ASSERT_TRUE(queue.AddText("text 32"));
    EXPECT_EQ(queue.GetCount(), 32);
    EXPECT_STREQ(queue.GetNextText(), "text 5");
    int left = 0;
    const char* last = nullptr;
    // Text 5 was just read, so 6 to 32 remain, which is 27 reads before the null.
    while (const char* t = queue.GetNextText()) {
        last = t;
        ++left;
    }
    EXPECT_EQ(left, 27);
    EXPECT_STREQ(last, "text 32");
    EXPECT_EQ(queue.GetNextText(), nullptr);
}

TEST(TextQueue, PushingOutAnUnreadTextKeepsReadingFromTheOldest) {
    CTextQueue queue;
    for (int k = 0; k < 40; ++k)
        queue.AddText(std::string("t").append(std::to_string(k)).c_str());
    // Forty texts into 32 places push out t0 to t7, all unread, so t8 is next.
    EXPECT_STREQ(queue.GetNextText(), "t8");
}

TEST(TextQueue, ClearStartsOverAndLongTextsAreRefused) {
    CTextQueue queue;
    queue.AddText("first");
    EXPECT_STREQ(queue.GetNextText(), "first");
    queue.Clear();
    EXPECT_EQ(queue.GetNextText(), nullptr);
    EXPECT_TRUE(queue.AddText("second"));
    EXPECT_STREQ(queue.GetNextText(), "second");

    EXPECT_FALSE(queue.AddText(nullptr));
    // The limit is 255 characters: 256 are refused whole, not cut.
    EXPECT_FALSE(queue.AddText(std::string(256, 'x').c_str()));
    const std::string longest(255, 'y');
    EXPECT_TRUE(queue.AddText(longest.c_str()));
    EXPECT_EQ(queue.GetNextText(), longest);
    EXPECT_TRUE(queue.AddText(""));
    EXPECT_STREQ(queue.GetNextText(), "");
}

TEST(TextQueue, TheTwoProcessQueuesAreSeparate) {
    g_objLoginTextQueue.Clear();
    g_objRegisterTextQueue.Clear();
    g_objLoginTextQueue.AddText("ANSWER_OK");
    EXPECT_EQ(g_objRegisterTextQueue.GetNextText(), nullptr);
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "ANSWER_OK");
    g_objLoginTextQueue.Clear();
}

} // namespace
