/*
 * Exercises the chat store from the incoming text to the drawn line. Texts go in through AddMsg,
 * AddMsgF or AddTalk and are refused, filtered by channel, shown as a hint, merged with a visible
 * repeat or stored as a line. Show then draws the visible lines and works out what lies under the
 * cursor or the click point. The tests read the stored lines, the recorded drawing calls and the
 * UI commands, of which posted ones arrive only after the window messages are pumped.
 */
#include "feature/ChatMsgList.h"

#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/GfxRecorder.h"
#include "support/CommandWindow.h"
#include "time/TimeSource.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A plain function, because the name source is set as a function pointer.
const char* StoreHeroName() {
    return "Hero";
}

// A chat area with the main dialog's window recording the UI commands the
// store posts and sends; the hero is "Hero".
class ChatStore : public ::testing::Test {
protected:
    // The strings are in place before any talk is added, since the store puts some of them into
    // its lines. The window is opened before the area is set, and the final pump discards whatever
    // the setup caused, so the tests start with an empty command list.
    void SetUp() override {
        plat::gfx::Reset();
        plat::clock::SetManual(true);
        plat::clock::Set(1000);
        GameDataSetQuery()->Clear();
        GameDataSetQuery()->SetStr(100026, "everybody");
        GameDataSetQuery()->SetStr(100160, "never tell your password");
        GameDataSetQuery()->SetStr(150141, "[system]");
        GameDataSetQuery()->SetStr(200450, "NEWS");
        GameDataSetQuery()->SetStr(201254, "at the top");
        GameDataSetQuery()->SetStr(100006, "System");
        GameDataSetQuery()->SetStr(100012, "Public");
        SetChatHeroNameSource(&StoreHeroName);
        m_hWnd = testsupport::OpenCommandWindow(commands);
        // 100 pixels wide, 10 rows of 13 pixels.
        list.SetRect(0, 0, 0, 0, 600, 130);
        Pump();
    }
    // The pump after closing uses up queued messages so they do not reach the next test. The name
    // source, the strings, the clock and the drawing recorder are shared by all tests and are put
    // back by hand.
    void TearDown() override {
        testsupport::CloseCommandWindow(m_hWnd);
        plat::window::PumpMessages();
        SetChatHeroNameSource(nullptr);
        GameDataSetQuery()->Clear();
        plat::clock::Reset();
        plat::gfx::Reset();
    }
    // Delivers what is queued and then forgets it, which marks the point from which a later Count
    // starts.
    void Pump() {
        plat::window::PumpMessages();
        commands.clear();
    }
    // Counts without clearing, so repeated calls see the same commands again and the list can
    // still be searched afterwards. Call Pump to start afresh.
    int Count(int cmd) {
        plat::window::PumpMessages();
        return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                              [cmd](const auto& c) { return c.first == cmd; }));
    }

    CChatMsgList list;
    std::vector<std::pair<int, int>> commands;
    HWND m_hWnd = nullptr;
};

TEST_F(ChatStore, SystemLinesHintsAndTheirLimits) {
    // A system text may hold at most 255 bytes, so 256 is the shortest one that is refused.
    const std::string long256(256, 'x');
    EXPECT_EQ(list.AddMsg(long256.c_str(), CHAT_CHANNEL_SYSTEM), 0);
    EXPECT_EQ(list.AddMsg("", CHAT_CHANNEL_SYSTEM), 0);
    EXPECT_EQ(list.AddMsg(nullptr, CHAT_CHANNEL_SYSTEM), 0);
    EXPECT_EQ(list.GetLineCount(), 0);

    // The hint is handed over at once, whatever its length, and never kept.
    EXPECT_EQ(list.AddMsg(long256.c_str(), CHAT_CHANNEL_HINT_SECOND, 0x00ff00), 1);
    EXPECT_EQ(commands.size(), 1u); // sent: handled before AddMsg returns
    // Read without a pump: the hint command must already be in the list.
    EXPECT_EQ(commands[0].first, UICMD_SHOW_SYSTEM_HINT);
    EXPECT_EQ(list.GetHintText(), long256);
    EXPECT_EQ(list.GetHintColour(), 0x00ff00u);
    EXPECT_EQ(list.GetHintFlag(), 0);
    EXPECT_EQ(list.GetLineCount(), 0);
    EXPECT_EQ(Count(UICMD_CHAT_REFRESH), 0);

    EXPECT_EQ(list.AddMsg("a system line", CHAT_CHANNEL_SYSTEM), 1);
    EXPECT_EQ(list.GetLineCount(), 1);
    EXPECT_EQ(list.GetChatLine(0)->GetText(), "a system line");
    // AddMsg supplies the hearer itself, and red when no colour is given.
    EXPECT_EQ(list.GetChatLine(0)->m_strHearer, "ALLUSERS");
    EXPECT_EQ(list.GetChatLine(0)->m_dwColour, CHAT_COLOUR_RED);
    EXPECT_EQ(Count(UICMD_CHAT_REFRESH), 1);
    // The report journal keeps what the store was asked, hint and refused
    // texts included.
    ASSERT_EQ(list.GetAmount(), 4u);
    EXPECT_EQ(list.GetLine(2)->channel, CHAT_CHANNEL_HINT_SECOND);
    EXPECT_EQ(list.GetLast()->text, "a system line");
}

TEST_F(ChatStore, TheHundredAndFirstLineDeletesTheOldest) {
    for (int i = 0; i < 101; ++i)
        list.AddMsg(("line " + std::to_string(i)).c_str(), CHAT_CHANNEL_SYSTEM);
    ASSERT_EQ(list.GetLineCount(), 100);
    EXPECT_EQ(list.GetChatLine(0)->m_strText, "line 1");
    EXPECT_EQ(list.GetChatLine(99)->m_strText, "line 100");
    // Following the newest: ten one-row lines fill the ten rows.
    EXPECT_EQ(list.GetFirstLine(), 90);
    EXPECT_EQ(list.GetVisibleCount(), 10);
    // One refresh for each line added, the one that pushed out the oldest included.
    EXPECT_EQ(Count(UICMD_CHAT_REFRESH), 101);

    // Without auto-scroll the first line keeps its number.
    list.SetAutoScroll(false);
    list.SetFirstLine(10);
    list.AddMsg("newer", CHAT_CHANNEL_SYSTEM);
    EXPECT_EQ(list.GetFirstLine(), 10);
    EXPECT_EQ(list.GetChatLine(10)->m_strText, "line 12");
}

TEST_F(ChatStore, ARepeatedVisibleTextBlinksInsteadOfAddingALine) {
    list.AddMsg("same", CHAT_CHANNEL_SYSTEM);
    EXPECT_EQ(list.AddMsg("same", CHAT_CHANNEL_SYSTEM), 1);
    ASSERT_EQ(list.GetLineCount(), 1);
    // The repeat is accepted with 1, and instead of a second line the pieces of the first one
    // change their kind.
    for (const STextPiece& piece : list.GetChatLine(0)->GetPieces())
        EXPECT_EQ(piece.nKind, TEXTPIECE_KIND_F);

    // Scrolled out above the first line, the text counts as new.
    for (int i = 0; i < 12; ++i)
        list.AddMsg(("other " + std::to_string(i)).c_str(), CHAT_CHANNEL_SYSTEM);
    // Thirteen lines in ten rows put "same", at index 0, above the first visible line, so the
    // repeat check no longer finds it and the next add makes 14.
    ASSERT_GT(list.GetFirstLine(), 0);
    list.AddMsg("same", CHAT_CHANNEL_SYSTEM);
    EXPECT_EQ(list.GetLineCount(), 14);

    // A public talk line is repeated by the same speaker: its hearer was
    // stored as text 100026 and no longer equals "ALLUSERS".
    list.AddTalk("Cato", "ALLUSERS", nullptr, "hi", 0xffffff, 0, 2000, 1200);
    list.AddTalk("Cato", "ALLUSERS", nullptr, "hi", 0xffffff, 0, 2000, 1200);
    EXPECT_EQ(list.GetLineCount(), 16);
    EXPECT_EQ(list.GetChatLine(15)->m_strHearer, "everybody");
}

// One channel with its expected treatment. bit counts only when hasBit is set; slot means the line
// gets the fixed slot colour instead of the one passed in.
struct ChannelCase {
    int channel;
    bool hasBit;
    int bit;
    bool slot;
    const char* button; // null: none
    const char* name;
};

TEST_F(ChatStore, ChannelTableDecidesFilterColourButtonAndName) {
    GameDataSetQuery()->SetStr(160486, "World");
    GameDataSetQuery()->SetStr(100013, "Thirteen");
    for (const char* section : {"ChatChannelPublic", "Chat_worldButton", "ChatChannelSystem"})
        GameDataSetQuery()->SetAni("ani/Control.Ani", section, {CMySize{20, 12}});
    const ChannelCase cases[] = {
        {2000, true, 15, true, "ChatChannelPublic", "Public"},
        {2210, true, 17, false, "Chat_worldButton", "World"},
        {2008, true, 7, false, nullptr, "Thirteen"},
        {4321, false, 0, false, "ChatChannelSystem", "System"}, // unknown: as 2005
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(c.channel);
        std::uint32_t mask = 0xffffffffu;
        CChatMsgList::SetChannelInMask(mask, c.channel, false);
        // Starting from a full mask, hiding 2000 clears bit 15 and gives 0xffff7fff. A channel
        // without a bit leaves the mask as it was.
        EXPECT_EQ(mask, c.hasBit ? ~(1u << c.bit) : 0xffffffffu);

        // The same words are used in each case, so earlier lines are cleared first and the new one
        // is at index 0. The recorder is reset so that only this line's drawing is counted.
        list.ClearLines();
        plat::gfx::Reset();
        list.AddTalk("Cato", "ALLUSERS", nullptr, "words", 0x123456, 0, c.channel, 1200);
        ASSERT_EQ(list.GetLineCount(), 1);
        CChatLine* line = list.GetChatLine(0);
        EXPECT_EQ(line->m_dwColour, c.slot ? CHAT_SLOT_COLOUR : 0x123456u);
        list.Show(true, 0);
        const auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
        const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
        ASSERT_FALSE(strings.empty());
        if (c.button != nullptr) {
            ASSERT_EQ(pictures.size(), 1u);
            EXPECT_NE(pictures[0].text.find(c.button), std::string::npos);
            // The text starts right of the button, or at 0 when the channel has none.
            EXPECT_EQ(strings[0].x1, CHATLINE_BUTTON_WIDTH);
        } else {
            EXPECT_TRUE(pictures.empty());
            EXPECT_EQ(strings[0].x1, 0);
        }
        EXPECT_STREQ(line->GetChannelName(), c.name);
    }

    // A hidden channel takes nothing and answers 1; channels without a bit
    // always pass.
    list.ClearLines();
    list.SetChannelShown(2000, false);
    // 1 means the text was dealt with, not that it was stored; the line count below tells the two
    // apart.
    EXPECT_EQ(list.AddMsg("hidden", 2000), 1);
    EXPECT_EQ(list.AddMsg("kept", 4321), 1);
    EXPECT_EQ(list.GetLineCount(), 1);
    // What could never make a line is refused on a hidden channel too.
    const std::string name32(32, 'n');
    const std::string words256(256, 'w');
    EXPECT_EQ(list.AddMsg("", 2000), 0);
    // The lengths are checked before the channel filter: a text that fits answers 1 on a hidden
    // channel, an overlong name, extra or text answers 0.
    EXPECT_EQ(list.AddTalk("Cato", "ALLUSERS", nullptr, "fits", 0, 0, 2000, 0), 1);
    EXPECT_EQ(list.AddTalk(name32.c_str(), "ALLUSERS", nullptr, "x", 0, 0, 2000, 0), 0);
    EXPECT_EQ(list.AddTalk("Cato", "ALLUSERS", nullptr, words256.c_str(), 0, 0, 2000, 0), 0);
    EXPECT_EQ(list.AddTalk("Cato", "ALLUSERS", name32.c_str(), "x", 0, 0, 2000, 0), 0);
    EXPECT_EQ(list.GetLineCount(), 1);
    list.SetChannelShown(2000, true);
}

TEST_F(ChatStore, PasswordTalkWarnsThreeTimesForOtherPlayersOnly) {
    // The same two double-byte characters written together, with one space, with two spaces, and
    // with the pair A1 A1 between them. All four must be recognised.
    const char* const forms[] = {"my \xC3\xDC\xC2\xEB is", "\xC3\xDC \xC2\xEB",
                                 "\xC3\xDC  \xC2\xEB", "\xC3\xDC\xA1\xA1\xC2\xEB"};
    // Counts the stored hint lines; each comparison adds 0 or 1.
    auto warnings = [&] {
        int n = 0;
        for (int i = 0; i < list.GetLineCount(); ++i)
            n += list.GetChatLine(i)->m_nChannel == CHAT_CHANNEL_HINT;
        return n;
    };
    list.AddTalk("Hero", "Cato", nullptr, forms[0], 0xffffff, 0, 2001, 1200);
    list.AddTalk("Cato", "ALLUSERS", nullptr, forms[0], 0xffffff, 0, CHAT_CHANNEL_SYSTEM, 1200);
    // Neither the hero's own talk nor a talk on the system channel warns.
    EXPECT_EQ(warnings(), 0);
    // Bytes that only look like the word across a character edge do not warn.
    list.AddTalk("Cato", "ALLUSERS", nullptr, "\xB0\xC3\xDC\xC2\xEB", 0xffffff, 0, 2000, 1200);
    // Read in pairs from the left, the bytes are B0 C3, DC C2 and a single EB. The searched
    // sequence starts at the second byte, across the pairs, so a plain byte search would warn
    // wrongly.
    EXPECT_EQ(warnings(), 0);

    for (const char* words : forms)
        list.AddTalk("Cato", "ALLUSERS", nullptr, words, 0xffffff, 0, 2000, 1200);
    EXPECT_EQ(warnings(), 1); // the same warning text repeats as a blink
    // Four talks matched but the counter stops at three.
    EXPECT_EQ(list.GetPasswordWarnings(), 3);
    const CChatLine* warning = nullptr;
    for (int i = 0; i < list.GetLineCount(); ++i)
        if (list.GetChatLine(i)->m_nChannel == CHAT_CHANNEL_HINT)
            warning = list.GetChatLine(i);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->m_strText, "never tell your password");
    EXPECT_EQ(warning->m_dwColour, CHAT_COLOUR_RED);
}

TEST_F(ChatStore, TalkLinesRefuseOverlongFieldsAndFillTemplates) {
    const std::string name32(32, 'n');
    const std::string words256(256, 'w');
    // Names and the extra text may hold 31 bytes and the words 255, so these are one byte too
    // long. A refused talk answers 0 and leaves no line.
    EXPECT_EQ(list.AddTalk(name32.c_str(), "ALLUSERS", nullptr, "x", 0, 0, 2000, 0), 0);
    EXPECT_EQ(list.AddTalk("Cato", name32.c_str(), nullptr, "x", 0, 0, 2000, 0), 0);
    EXPECT_EQ(list.AddTalk("Cato", "ALLUSERS", name32.c_str(), "x", 0, 0, 2000, 0), 0);
    EXPECT_EQ(list.AddTalk("Cato", "ALLUSERS", nullptr, words256.c_str(), 0, 0, 2000, 0), 0);
    EXPECT_EQ(list.AddTalk(nullptr, "ALLUSERS", nullptr, "x", 0, 0, 2000, 0), 0);
    EXPECT_EQ(list.GetLineCount(), 0);

    // Channel 2002: the first two %s name speaker and hearer; nothing else
    // in the words is a conversion.
    list.AddTalk("SYSTEM", "Cato", nullptr, "%s greets %s with %d%%", 0, 0, 2002, 0);
    ASSERT_EQ(list.GetLineCount(), 1);
    // The template gets the speaker as passed in, "SYSTEM", while the stored speaker is replaced
    // by text 150141. The words come from outside, so "%d%%" must be kept as it is and not handed
    // to a formatter.
    EXPECT_EQ(list.GetChatLine(0)->m_strText, "SYSTEM greets Cato with %d%%");
    EXPECT_EQ(list.GetChatLine(0)->m_strSpeaker, "[system]");

    // A talk hint is posted, with its flag.
    Pump();
    list.AddTalk("Cato", "ALLUSERS", nullptr, "look up", 0x00ff00, 0, CHAT_CHANNEL_HINT_SECOND, 0);
    EXPECT_EQ(list.GetHintFlag(), 1);
    // Unlike the hint from AddMsg, this one is posted, so it shows up only after the pump inside
    // Count.
    EXPECT_EQ(Count(UICMD_SHOW_SYSTEM_HINT), 1);
}

TEST_F(ChatStore, LinkRecordsAtTheStartOfATextBecomeLinks) {
    list.AddTalk("Cato", "ALLUSERS", nullptr, "@news=Big sale @url=https://example.org/x", 0xffffff,
                 0, 2000, 0);
    list.AddTalk("Cato", "ALLUSERS", nullptr, "@news=no address", 0xffffff, 0, 2000, 0);
    list.AddTalk("Cato", "ALLUSERS", nullptr,
                 "\x01\x02\x03Type=1 ID=77 Name=Sword Color=255\x03\x02\x01see Sword here",
                 0xffffff, 0, 2000, 0);
    list.AddTalk("Cato", "ALLUSERS", nullptr, "\x01\x02\x03Type=3 ID=1\x03\x02\x01text", 0xffffff,
                 0, 2000, 0);
    list.AddTalk("Cato", "ALLUSERS", nullptr, "\x01\x02\x03Type=1 ID=9 Name=cut", 0xffffff, 0, 2000,
                 0);
    const std::string longName(40, 'k');
    list.AddTalk("Cato", "ALLUSERS", nullptr,
                 ("\x01\x02\x03Type=4 Item=gem Name=" + longName + "\x03\x02\x01two").c_str(),
                 0xffffff, 0, 2000, 0);
    // Every one of the six texts makes a line, even where its link record is incomplete.
    ASSERT_EQ(list.GetLineCount(), 6);

    const CChatLine* news = list.GetChatLine(0);
    EXPECT_EQ(news->m_nLinkType, CHATLINE_LINK_NEWS);
    // The title is joined to text 200450 with a space; the address leaves the visible text and is
    // kept for the click.
    EXPECT_EQ(news->m_strText, "NEWS Big sale");
    EXPECT_EQ(news->m_strLinkAddress, "https://example.org/x");
    // Without an address there is no link, and the text stays whole, mark included.
    EXPECT_EQ(list.GetChatLine(1)->m_nLinkType, CHATLINE_LINK_NONE);
    EXPECT_EQ(list.GetChatLine(1)->m_strText, "@news=no address");

    const CChatLine* item = list.GetChatLine(2);
    // The record between the markers is taken apart into fields and cut from the text. The name
    // appears again in the words, where it is the part that can be clicked.
    EXPECT_EQ(item->m_nLinkType, CHATLINE_LINK_ITEM);
    EXPECT_EQ(item->m_idLink, 77u);
    EXPECT_EQ(item->m_strLinkName, "Sword");
    EXPECT_EQ(item->m_dwLinkColour, 255u);
    EXPECT_EQ(item->m_strText, "see Sword here");

    EXPECT_EQ(list.GetChatLine(3)->m_strText, ""); // a type without a reading
    // No end marker: no link, the text without the start marker.
    EXPECT_EQ(list.GetChatLine(4)->m_nLinkType, CHATLINE_LINK_NONE);
    EXPECT_EQ(list.GetChatLine(4)->m_strText, "Type=1 ID=9 Name=cut");
    // A talk line's two-word name holds 31 bytes.
    EXPECT_EQ(list.GetChatLine(5)->m_strLinkItem, "gem");
    // The 40 letters are cut to 31, not refused.
    EXPECT_EQ(list.GetChatLine(5)->m_strLinkWord, std::string(31, 'k'));
}

TEST_F(ChatStore, ClickingALinkPostsItsValuesOnce) {
    list.AddTalk("Cato", "ALLUSERS", nullptr,
                 "\x01\x02\x03Type=1 ID=77 Name=Sword Color=255\x03\x02\x01Sword!", 0xffffff, 0,
                 2000, 0);
    list.AddTalk("Cato", "ALLUSERS", nullptr, "@news=sale @url=https://example.org/x", 0xffffff, 0,
                 2000, 0);
    Pump();
    list.Show(false, 0);
    // The item name follows the button and "[Cato]" (27 + 6 x 6 pixels).
    const int nameX = CHATLINE_BUTTON_WIDTH + 6 * 6;
    list.SetCursorPoint(nameX + 3, 5);
    list.SetClickPoint(nameX + 3, 5);
    list.Show(true, 0);
    EXPECT_TRUE(list.IsLinkHovered());
    // Show acts on the click while drawing and then drops it. Without that, each frame would open
    // the link again.
    EXPECT_FALSE(list.HasClickPoint());
    list.Show(true, 0); // consumed: no second post
    plat::window::PumpMessages();
    // One command after two calls of Show.
    ASSERT_EQ(Count(UICMD_SHOW_ITEM_LINK), 1);
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [](const auto& c) { return c.first == UICMD_SHOW_ITEM_LINK; });
    // {link id, the line's tick}: the item as it stood when the line came.
    std::uint32_t id = 0, tick = 1;
    // The command carries a single int, through which the two values are fetched.
    ASSERT_TRUE(TakeUiCmdPair(it->second, id, tick));
    EXPECT_EQ(id, 77u);
    EXPECT_EQ(tick, list.GetChatLine(0)->m_dwTick);

    // The news mark of the second line (one row down) opens its address.
    Pump();
    // The second row covers y 13 to 25, so 18 lies inside it. The pump above emptied the command
    // list, so the iterator found earlier must not be used any more.
    list.SetClickPoint(nameX + 3, 13 + 5);
    list.Show(true, 0);
    ASSERT_EQ(Count(UICMD_OPEN_WEB_LINK), 1);
    // The command can be looked up here because Count leaves the list filled.
    const auto web = std::find_if(commands.begin(), commands.end(),
                                  [](const auto& c) { return c.first == UICMD_OPEN_WEB_LINK; });
    std::string address;
    ASSERT_TRUE(TakeUiCmdText(web->second, address));
    EXPECT_EQ(address, "https://example.org/x");
}

TEST_F(ChatStore, ShowNamesTheSpeakerUnderTheCursorButNeverTheHero) {
    list.AddTalk("Cato", "ALLUSERS", nullptr, "one", 0xffffff, 0, 2000, 0);
    list.AddTalk("Hero", "ALLUSERS", nullptr, "two", 0xffffff, 0, 2000, 0);
    list.SetCursorPoint(50, 5);
    list.Show(true, 0);
    // x 50 lies within "[Cato]", which runs from 27 to 63 in the first row.
    EXPECT_STREQ(list.GetHoveredName(), "Cato");
    list.SetCursorPoint(50, 13 + 5);
    list.Show(true, 0);
    // The cursor now lies on the second line, whose speaker is the hero, so the name is empty and
    // not left over from the call before.
    EXPECT_STREQ(list.GetHoveredName(), "");
    list.Show(false, 0);
    // Drawing with false names nobody.
    EXPECT_STREQ(list.GetHoveredName(), "");
}

TEST_F(ChatStore, ScrollingStopsAtTheEndsWithAHintAndASound) {
    for (int i = 0; i < 20; ++i)
        list.AddMsg(("line " + std::to_string(i)).c_str(), CHAT_CHANNEL_SYSTEM);
    // Twenty lines in ten rows: following the newest, the first visible line is 10.
    const int first = list.GetFirstLine();
    Pump();
    list.ScrollDown();
    // Scrolling down may go past the position that fills the rows, here to 11.
    EXPECT_EQ(list.GetFirstLine(), first + 1);
    EXPECT_EQ(Count(UICMD_CHAT_REFRESH), 1);
    list.SetFirstLine(0);
    Pump();
    list.ScrollUp();
    EXPECT_EQ(list.GetFirstLine(), 0);
    // At the top the position stays, and text 201254 is shown as a hint along with one sound.
    EXPECT_EQ(list.GetHintText(), "at the top");
    EXPECT_EQ(Count(UICMD_CHAT_SOUND), 1);
    // Line numbers run from 0 to 19, so 20 is refused. The answer is the visible count, and the
    // position does not change.
    EXPECT_EQ(list.SetFirstLine(20), list.GetVisibleCount()); // outside: ignored
    EXPECT_EQ(list.GetFirstLine(), 0);
}

TEST_F(ChatStore, NameFilterListKeepsOneCopyOfEachName) {
    list.AddNameFilter("Cato");
    list.AddNameFilter("Cato");
    list.AddNameFilter("");
    list.AddNameFilter(nullptr);
    list.AddNameFilter("Livia");
    // The second "Cato", the empty name and the null add nothing.
    EXPECT_EQ(list.GetNameFilterAmount(), 2);
    // An index outside 0 to 1 gives null, so a caller can test the result instead of the range.
    EXPECT_EQ(list.GetNameFilter(-1), nullptr);
    EXPECT_EQ(list.GetNameFilter(2), nullptr);
    list.DelNameFilter(5);
    // The index 5 above removes nothing. Removing 0 moves "Livia" down to that index, so stored
    // indices are stale after a removal.
    list.DelNameFilter(0);
    ASSERT_EQ(list.GetNameFilterAmount(), 1);
    EXPECT_STREQ(list.GetNameFilter(0), "Livia");
}

// Runs without the fixture: no window, hero name source or area is set up, so storing lines must
// not depend on them.
TEST(ChatStoreFormat, FormattedLinesAreRedAndAMismatchedFormatStandsAsItIs) {
    CChatMsgList list;
    list.AddMsgF(CHAT_CHANNEL_SYSTEM, "%s gained %d", "Hero", 12);
    // A single number is passed where the format wants a string and a number. Given to printf as
    // it is, the 12 would be read as a pointer, so the format is checked against the arguments
    // first and stored unfilled.
    list.AddMsgF(CHAT_CHANNEL_SYSTEM, "%s gained %d", 12);
    ASSERT_EQ(list.GetLineCount(), 2);
    EXPECT_EQ(list.GetChatLine(0)->m_strText, "Hero gained 12");
    EXPECT_EQ(list.GetChatLine(0)->m_dwColour, CHAT_COLOUR_RED);
    EXPECT_EQ(list.GetChatLine(1)->m_strText, "%s gained %d");
}

} // namespace
