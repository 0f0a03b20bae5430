/*
 * Checks what becomes of a line the hero says: the record that reaches the server, the entry in
 * the own chat list and the words shown over the hero or his battle fighter. A test speaks through
 * Say or the hero's talk methods inside a callback, while TalksSentBy connects a peer, closes the
 * connection and parses what arrived. The three outcomes are checked apart because a line may be
 * kept locally without being sent or shown. Hero, chat list, texts and battle are global, so the
 * test class resets them before and after each test.
 */
#include "RoleTestSupport.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/SendMsgInformation.h"
#include "network/Network.h"
#include "network/msg/MsgMapMembers.h"
#include "network/msg/MsgTalk.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using roletest::RoleTest;

// A talk record as it reached the server.
struct Talk {
    std::uint16_t channel = 0;
    std::uint32_t colour = 0;
    std::uint32_t data = 0;
    std::vector<std::string> strings; // sender, receiver, emotion, words
    // Uses at(), so a record with fewer than four strings throws instead of reading past the list.
    const std::string& Words() const { return strings.at(3); }
};

// Colour, channel and data stand at fixed offsets. The strings follow from TALK_LIST_OFFSET on as
// a count byte, then one length byte before each string.
Talk ParseTalk(const peer::Record& rec) {
    Talk t;
    t.colour = rec.Get<std::uint32_t>(4);
    t.channel = rec.Get<std::uint16_t>(8);
    t.data = rec.Get<std::uint32_t>(20);
    std::size_t pos = TALK_LIST_OFFSET;
    const int count = rec.Get<std::uint8_t>(pos++);
    for (int i = 0; i < count && pos < rec.bytes.size(); ++i) {
        // A length of 0 gives an empty string, as for a line without an emotion, so the words keep
        // index 3.
        const std::size_t len = rec.bytes[pos++];
        t.strings.emplace_back(rec.bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                               rec.bytes.begin() + static_cast<std::ptrdiff_t>(pos + len));
        pos += len;
    }
    // The two offsets cancel out: the record must end TALK_FIXED_EXTRA bytes after the last
    // string, which catches a wrong size or leftover bytes.
    EXPECT_EQ(rec.size, TALK_LIST_OFFSET + TALK_FIXED_EXTRA + pos - TALK_LIST_OFFSET);
    return t;
}

// Id and words of each line shown over a role. It is a global because the sink lambda captures
// nothing.
std::vector<std::pair<OBJID, std::string>> g_greetings;

class HeroTalkTest : public RoleTest {
protected:
    HeroTalkTest() {
        g_objHero.Reset();
        g_objHero.SetID(1000001);
        g_objHero.SetName("Hero");
        g_objHero.SetPos(3, 3);
        g_objChatMsgList.Clear();
        GameDataSetQuery()->Clear();
        // The texts the tests look for: the refusal in a special region, the default receiver, and
        // the mark before a news title.
        GameDataSetQuery()->SetStr(100025, "not here");
        GameDataSetQuery()->SetStr(100026, "ALL");
        GameDataSetQuery()->SetStr(200450, "[News]");
        QueryDefaultBattle()->SetActive(false);
        QueryDefaultBattle()->ClearTalks();
        g_greetings.clear();
        SetGreetingSink(
            [](OBJID id, int, const char* text, int) { g_greetings.emplace_back(id, text); });
    }
    ~HeroTalkTest() override {
        // The sink goes first, so nothing done by the clean-up below is recorded as a greeting.
        SetGreetingSink(nullptr);
        g_objNetwork.Destroy();
        g_objHero.CRole::SetStatus(0, 0);
        g_objHero.Reset();
        g_objHero.SetName("");
        g_objChatMsgList.Clear();
        GameDataSetQuery()->Clear();
        QueryDefaultBattle()->SetActive(false);
        QueryDefaultBattle()->ClearTalks();
    }

    // Connects to the peer, runs `talk`, closes so everything queued is
    // flushed; returns the records that arrived.
    std::vector<peer::Record> SentBy(const std::function<void()>& talk) {
        peer::GamePeer server;
        peer::ConnectNetwork(server);
        talk();
        // The close has to come before the read, which otherwise would wait for more records until
        // its timeout.
        g_objNetwork.Destroy();
        return server.ReadRecords(peer::kDefaultTimeoutMs); // ends at the close
    }
    // Only for callbacks that send nothing but talk. A test that expects other records as well
    // uses SentBy.
    std::vector<Talk> TalksSentBy(const std::function<void()>& talk) {
        std::vector<Talk> talks;
        for (const peer::Record& rec : SentBy(talk)) {
            EXPECT_EQ(rec.type, _MSG_TALK);
            talks.push_back(ParseTalk(rec));
        }
        return talks;
    }
    // An ordinary line: no emotion, white, and not marked as news.
    static void Say(const char* text, DWORD channel, const char* receiver = "Friend") {
        g_objHero.Talk(receiver, text, nullptr, 0xffffff, channel, 0, false);
    }
    // The link belongs to the hero and lasts from one talk to the next, so fields a test does not
    // set again keep their values.
    static CSendMsgInformation& Link() { return *g_objHero.GetSendMsgInformation(); }
};

TEST_F(HeroTalkTest, ChannelsMapToWhatTheServerGets) {
    const auto talks = TalksSentBy([] {
        Say("hello world", 2000);
        Say("a b  c", 2014);
        Say("only mine", 2002);
        Say("to you", 2001);
    });
    ASSERT_EQ(talks.size(), 3u);
    EXPECT_EQ(talks[0].channel, 2000);
    EXPECT_EQ(talks[0].strings, (std::vector<std::string>{"Hero", "Friend", "", "hello world"}));
    EXPECT_EQ(talks[0].colour, 0xffffffu);
    EXPECT_EQ(talks[1].channel, 2014);
    // Each blank becomes one underscore, so the double blank gives two.
    EXPECT_EQ(talks[1].Words(), "a_b__c");
    EXPECT_EQ(talks[2].channel, 2001);
    EXPECT_EQ(talks[2].data, 0u);

    // The own chat list has every line, 2014 with its blanks.
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 4u);
    EXPECT_EQ(g_objChatMsgList.GetLine(1)->text, "a b  c");
    EXPECT_EQ(g_objChatMsgList.GetLine(2)->text, "only mine");
    EXPECT_EQ(g_objChatMsgList.GetLine(2)->channel, 2002);
    EXPECT_TRUE(g_objChatMsgList.GetLine(2)->talk);
    // Lines on 2001 and 2002 do not show over the hero.
    ASSERT_EQ(g_greetings.size(), 2u);
    EXPECT_EQ(g_greetings[0], (std::pair<OBJID, std::string>{1000001, "hello world"}));
}

TEST_F(HeroTalkTest, InASpecialRegionPublicTalkMovesToTheRegionChannel) {
    // Set through the base class, so that only the bit is there when the lines are spoken.
    g_objHero.CRole::SetStatus(ROLESTATUS_SPECIAL_REGION, 0);
    const auto talks = TalksSentBy([] {
        Say("public", 2000);
        Say("allowed", 2003);
        Say("/addcopy", 2001); // refused before the game-master commands
    });
    // Channel 2000 is changed to 2013 and 2003 passes as it is. The line on 2001 is not sent and
    // leaves a red system line in the chat list instead.
    ASSERT_EQ(talks.size(), 2u);
    EXPECT_EQ(talks[0].channel, 2013);
    EXPECT_EQ(talks[1].channel, 2003);
    const SChatReport* last = g_objChatMsgList.GetLast();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->talk);
    EXPECT_EQ(last->text, "not here");
    EXPECT_EQ(last->channel, CHAT_CHANNEL_SYSTEM);
    EXPECT_EQ(last->colour, CHAT_COLOUR_RED);
}

TEST_F(HeroTalkTest, AnArmedLinkGoesInFrontOfTheLineAndIsDisarmedAfterEachTalk) {
    const auto talks = TalksSentBy([] {
        Link().m_bArmed = 1;
        Link().m_nKind = SENDMSG_KIND_ITEM;
        Link().m_id = 4001;
        Link().m_strName = "Sword";
        Link().m_dwColor = 255;
        Say("see [Sword]", 2000);
        Say("again [Sword]", 2000); // disarmed: plain

        // The colour is not set again, so the 255 of the sword shows up in this link too.
        Link().m_bArmed = 1;
        Link().m_nKind = SENDMSG_KIND_PHANTLING;
        Link().m_id = 77;
        Link().m_strName = "Pip";
        Say("my Pip", 2000);

        Link().m_bArmed = 1;
        Say("no name here", 2000); // not attached, disarmed all the same
        // The name Pip is still set and occurs in the text, so the kind alone keeps the link off.
        Link().m_bArmed = 1;
        Link().m_nKind = 3;
        Say("odd Pip", 2000); // a kind without link form
    });
    ASSERT_EQ(talks.size(), 5u);
    // The link stands between the bytes 1 2 3 and 3 2 1, ahead of the words, which keep the name
    // as typed.
    EXPECT_EQ(talks[0].Words(), std::string("\x01\x02\x03") +
                                    "Type=1 ID=4001 Name=Sword Color=255" + "\x03\x02\x01" +
                                    "see [Sword]");
    EXPECT_EQ(talks[1].Words(), "again [Sword]");
    EXPECT_EQ(talks[2].Words(),
              std::string("\x01\x02\x03") + "Type=2 ID=77 Name=Pip Color=255\x03\x02\x01my Pip");
    EXPECT_EQ(talks[3].Words(), "no name here");
    EXPECT_EQ(talks[4].Words(), "odd Pip");
    EXPECT_EQ(Link().m_bArmed, 0);
    // The chat line carries the link as sent; the words over the hero do not.
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->text, talks[0].Words());
    EXPECT_EQ(g_greetings[0].second, "see [Sword]");
}

// The marker bytes are taken out of typed text and the rest stays, so what looks like a link
// arrives as plain words.
TEST_F(HeroTalkTest, TypedTextCannotForgeALink) {
    const auto talks =
        TalksSentBy([] { Say("\x01\x02\x03Type=1 ID=1 Name=Gold Color=1\x03\x02\x01hi", 2000); });
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].Words(), "Type=1 ID=1 Name=Gold Color=1hi");
}

TEST_F(HeroTalkTest, AnOverlongLineIsCutBeforeACharacterThatDoesNotFitWhole) {
    // 1022 bytes, then a two-byte character across the end of the buffer.
    const std::string typed = std::string(1022, 'a') + "\xB0\xA1" + "b";
    // The text has 1025 bytes. A cut after 1023 would leave the lead byte \xB0 without its second
    // byte, so the line ends after 1022. Channel 2002 needs no connection.
    Say(typed.c_str(), 2002);
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, std::string(1022, 'a'));
}

TEST_F(HeroTalkTest, SquareBracketsBecomeQuestionMarksInTheChineseDataSet) {
    const auto talks = TalksSentBy([] {
        Say("[a]\xb0[", 2000); // the '[' after a lead byte belongs to its character
        // Changed between two equal lines, to show that the language is looked at for each talk.
        // Both brackets turn into question marks, but the '[' that is the second byte of a
        // character stays.
        GameDataSetQuery()->SetLanguageName("\xd6\xd0\xce\xc4");
        Say("[a]\xb0[", 2000);
        Say("[b]", 2000);
    });
    ASSERT_EQ(talks.size(), 3u);
    EXPECT_EQ(talks[0].Words(), "[a]\xb0[");
    EXPECT_EQ(talks[1].Words(), "?a?\xb0[");
    EXPECT_EQ(talks[2].Words(), "?b?");
}

// Five long lines go to five different receivers, the last four after fifteen minutes on one cell.
// The fifth turns the guard on and is still sent, marked as reported. After that 2000 and 2110
// stay local while 2014 goes out, which makes six records from eight lines.
TEST_F(HeroTalkTest, TheLineThatTurnsTheGuardOnIsReportedAndLaterLinesStayLocal) {
    const std::string spam(90, 'x');
    const auto talks = TalksSentBy([&] {
        Say(spam.c_str(), 2001, "R1");
        m_clock.Advance(900000); // fifteen minutes on the same cell
        for (const char* r : {"R2", "R3", "R4", "R5"})
            Say(spam.c_str(), 2001, r);
        Say("later", 2000);
        Say("later", 2110);
        Say("kept apart", 2014);
    });
    ASSERT_EQ(talks.size(), 6u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(talks[static_cast<std::size_t>(i)].data, 0u) << i;
    EXPECT_EQ(talks[4].data, TALK_DATA_REPORTED);
    EXPECT_EQ(talks[4].strings[1], "R5");
    EXPECT_EQ(talks[5].channel, 2014);
    EXPECT_TRUE(g_objHero.IsTalkGuardOn());
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 8u); // every line is kept locally
}

// The title is what stands between "@news=" and " @url=". Without a link, or without the blank
// before it, nothing is shown over the hero, so three lines give one greeting.
TEST_F(HeroTalkTest, NewsLinesShowTheirTitleOverTheHero) {
    g_objHero.Talk("ALL", "@news=Big day @url=http://example.com", nullptr, 0, 2000, 0, true);
    g_objHero.Talk("ALL", "@news=No link", nullptr, 0, 2000, 0, true);
    g_objHero.Talk("ALL", "@news=Glued@url=http://example.com", nullptr, 0, 2000, 0, true);
    ASSERT_EQ(g_greetings.size(), 1u);
    EXPECT_EQ(g_greetings[0].second, "[News] Big day");
}

TEST_F(HeroTalkTest, InBattleTheWordsShowOverTheHerosFighter) {
    QueryDefaultBattle()->ClearTalks();
    QueryDefaultBattle()->SetActive(true);
    const struct {
        const char* pszText;
        std::uint16_t usChannel;
        bool bNews;
        bool bShown; // over the fighter, as said
    } cases[] = {
        {"charge", 2000, false, true},
        {"a word left", 2110, false, false},
        // A news line shown over the hero shows over its fighter too.
        {"@news=Big day @url=http://example.com", 2000, true, true},
        {"@news=No link", 2000, true, false},
    };
    // The battle's talk list grows over the cases, so the expected size is a running count: 1, 1,
    // 2, 2.
    std::size_t nShown = 0;
    for (const auto& c : cases) {
        g_objHero.Talk("ALL", c.pszText, nullptr, 0, c.usChannel, 0, c.bNews);
        const auto& talks = QueryDefaultBattle()->GetTalks();
        nShown += c.bShown ? 1 : 0;
        // The size is asserted before back() is used, so an empty list ends the test first.
        ASSERT_EQ(talks.size(), nShown) << c.pszText;
        if (c.bShown) {
            // The fighter's list gets the full text as said, even for news, where the hero's own
            // greeting has just the title.
            EXPECT_EQ(talks.back(), (std::pair<unsigned, std::string>{1000001, c.pszText}));
        }
    }
    QueryDefaultBattle()->SetActive(false);
}

// Without a role the receiver is the text 100026, here "ALL"; with one it is the role's name. A
// null text adds no line, so three calls leave two.
TEST_F(HeroTalkTest, TalkToNamesTheRoleOrTheDefaultReceiver) {
    g_objHero.TalkTo(nullptr, "hi all", nullptr, 0, 2000, 0);
    g_objHero.TalkTo(&g_objHero, "hi me", nullptr, 0, 2000, 0);
    g_objHero.TalkTo(nullptr, nullptr, nullptr, 0, 2000, 0);
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 2u);
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->receiver, "ALL");
    EXPECT_EQ(g_objChatMsgList.GetLine(1)->receiver, "Hero");
}

TEST_F(HeroTalkTest, AGameMastersSlashLineRunsTheCommandAndIsStillSent) {
    // The name is all this test changes before speaking.
    g_objHero.SetName("[QX]Keeper");
    const auto records = SentBy([] { Say("/addcopy", 2000); });
    // The command's record leaves before the talk record, so the order is checked along with the
    // contents.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, _MSG_MAPMEMBERS);
    EXPECT_EQ(records[0].size, 36);
    EXPECT_EQ(records[0].Get<std::uint8_t>(12), 1);
    EXPECT_EQ(records[0].Get<std::uint32_t>(16), 0u);
    ASSERT_EQ(records[1].type, _MSG_TALK);
    EXPECT_EQ(ParseTalk(records[1]).Words(), "/addcopy");
}

// A string's length is sent in one byte, so 256 bytes of words are refused and 255 pass. A
// receiver or an emotion of 32 bytes also stops the record. All four lines stay in the chat list.
TEST_F(HeroTalkTest, ALineTheRecordCannotHoldIsNotSentButStaysInTheChatList) {
    const std::string words(256, 'w');
    const std::string longName(32, 'n');
    const auto talks = TalksSentBy([&] {
        Say(words.c_str(), 2000);
        Say("hi", 2000, longName.c_str());
        g_objHero.Talk("Friend", "hi", std::string(32, 'e').c_str(), 0, 2000, 0, false);
        Say(words.substr(1).c_str(), 2000); // 255 bytes fit
    });
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].Words().size(), 255u);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 4u);
}

} // namespace
