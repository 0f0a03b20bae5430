#include "feature/ChatMsgList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ChatMsgList, KeepsLinesInOrderWithTheirChannelAndColour) {
    CChatMsgList list;
    list.AddMsg("first", CHAT_CHANNEL_SYSTEM);
    list.AddMsg(nullptr, CHAT_CHANNEL_HINT, 0x00ff00, 1, 7);
    list.AddTalk("Hero", "ALL", "", "hello", 0xffffff, 0, 2000, 1234);

    ASSERT_EQ(list.GetAmount(), 3u);
    EXPECT_EQ(list.GetLine(0)->text, "first");
    EXPECT_EQ(list.GetLine(0)->colour, CHAT_COLOUR_RED);
    EXPECT_EQ(list.GetLine(1)->text, "");
    EXPECT_EQ(list.GetLine(1)->channel, CHAT_CHANNEL_HINT);
    EXPECT_EQ(list.GetLine(1)->data, 7u);
    const SChatLine* talk = list.GetLast();
    ASSERT_NE(talk, nullptr);
    EXPECT_TRUE(talk->talk);
    EXPECT_EQ(talk->speaker, "Hero");
    EXPECT_EQ(talk->receiver, "ALL");
    EXPECT_EQ(talk->time, 1234);
    EXPECT_EQ(list.GetLine(3), nullptr);
}

TEST(ChatMsgList, FormattedLinesAreRedAndAMismatchedFormatStandsAsItIs) {
    CChatMsgList list;
    list.AddMsgF(CHAT_CHANNEL_SYSTEM, "%s gained %d", "Hero", 12);
    list.AddMsgF(CHAT_CHANNEL_SYSTEM, "%s gained %d", 12);
    ASSERT_EQ(list.GetAmount(), 2u);
    EXPECT_EQ(list.GetLine(0)->text, "Hero gained 12");
    EXPECT_EQ(list.GetLine(0)->colour, CHAT_COLOUR_RED);
    EXPECT_EQ(list.GetLine(1)->text, "%s gained %d");
}

TEST(ChatMsgList, FormattedLinesStopAtTheirBufferAndOldLinesGo) {
    CChatMsgList list;
    const std::string longText(3000, 'x');
    list.AddMsgF(CHAT_CHANNEL_SYSTEM, "%s", longText.c_str());
    EXPECT_EQ(list.GetLast()->text.size(), CHAT_MSG_FORMAT_SIZE - 1);

    for (std::size_t i = 0; i < CHAT_MSG_MAX_LINES + 5; ++i)
        list.AddMsg(std::to_string(i).c_str(), CHAT_CHANNEL_SYSTEM);
    EXPECT_EQ(list.GetAmount(), CHAT_MSG_MAX_LINES);
    EXPECT_EQ(list.GetLine(0)->text, "5");
    EXPECT_EQ(list.GetLast()->text, std::to_string(CHAT_MSG_MAX_LINES + 4));
}

} // namespace
