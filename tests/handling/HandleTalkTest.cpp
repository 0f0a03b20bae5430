// Talk lines from the server (type 1004) routed by channel: server texts on
// channels of their own, chat lines with their bubbles, and the advert check
// of the public channel.
#include "role/HeroPeerSupport.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/LeaveWordList.h"
#include "feature/ScreenNotice.h"
#include "foundation/uicmd/UiCmdText.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgTalk.h"
#include "role/Bulletin.h"
#include "role/ChatBubble.h"
#include "role/SayHelloMgr.h"
#include "support/SentRecords.h"
#include "trace/Journal.h"

#include <string>

namespace {

using namespace roletest;

class HandleTalk : public HeroPeerTest {
protected:
    HandleTalk() { g_objChatMsgList.Clear(); }
    ~HandleTalk() override {
        g_objHero.GetSayHelloMgr()->Reset();
        g_objChatMsgList.Clear();
        g_objChatMsgList.SetChannelShown(2007, true);
        g_objHero.GetLeaveWordList().Clear();
        g_objHero.GetFriendList().Reset();
    }

    // Sends a line, then a billboard line as a marker, and runs frames until
    // the marker is handled. Returns the UI commands both posted.
    std::vector<std::pair<int, int>> Deliver(const char* sender, const char* words,
                                             std::uint16_t channel, std::uint32_t data = 0,
                                             const char* receiver = "ALL") {
        CMsgTalk line;
        EXPECT_TRUE(line.Create(sender, receiver, words, nullptr, 0xffffff, channel, 0, data));
        EXPECT_TRUE(m_peer.SendPlain(peer::Bytes(line.GetBuf(), line.GetBuf() + line.GetSize())));
        const std::string marker = "mark" + std::to_string(++m_nMarker);
        CMsgTalk mark;
        EXPECT_TRUE(mark.Create("SYSTEM", "ALL", marker.c_str(), nullptr, 0, 2111, 0, 0));
        EXPECT_TRUE(m_peer.SendPlain(peer::Bytes(mark.GetBuf(), mark.GetBuf() + mark.GetSize())));
        EXPECT_TRUE(
            testsupport::NetworkFramesUntil([&] { return marker == g_objHero.GetSynBillboard(); }));
        return Commands();
    }
    // The talk records the client sent back.
    std::vector<peer::Record> SentTalk() {
        std::vector<peer::Record> out;
        for (auto& r : Sent())
            if (r.type == _MSG_TALK)
                out.push_back(std::move(r));
        return out;
    }

    // The lines of the bubble the hero's greeting manager draws over a role.
    static int BubbleLines(OBJID idRole) {
        const CChatBubble* pBubble = g_objHero.GetSayHelloMgr()->GetBubble(idRole);
        return pBubble ? pBubble->GetLineAmount() : 0;
    }

    int m_nMarker = 0;
};

TEST_F(HandleTalk, ChatLinesKeepTheWholeWordsAndBubbleTheShownOnes) {
    CTestPlayer* pSpeaker = AddRole(1000801, 1, 4, 4, "Speaker");
    Deliver("Speaker", "\x03\x02\x01hello", 2000);
    const SChatReport* pLine = g_objChatMsgList.GetLast();
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->channel, 2007) << "the old world channel is the world channel";
    EXPECT_EQ(pLine->text, "\x03\x02\x01hello");
    ASSERT_EQ(BubbleLines(pSpeaker->GetID()), 1);
    EXPECT_STREQ(g_objHero.GetSayHelloMgr()->GetBubble(pSpeaker->GetID())->GetLine(0)->strText,
                 "hello");

    // A channel the filter hides leaves neither line nor bubble.
    g_objChatMsgList.SetChannelShown(2007, false);
    g_objChatMsgList.Clear();
    Deliver("Speaker", "quiet", 2000);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(BubbleLines(pSpeaker->GetID()), 1);
    // Channels with a task of their own run whatever the filter says.
    Deliver("SYSTEM", "on screen", 2011);
    const std::string notice = g_objHero.GetScreenNotice().GetText();
    EXPECT_TRUE(notice.ends_with("on screen")) << notice;
}

TEST_F(HandleTalk, ServerChannelsReachTheirTargets) {
    CTestPlayer* pRole = AddRole(1000802, 1, 5, 5, "Crier");
    Deliver("SYSTEM", "over the head", 2019, 1000802);
    EXPECT_EQ(BubbleLines(pRole->GetID()), 1);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);

    const int nCards = g_objHero.GetCardManager()->GetCardAmount();
    Deliver("SYSTEM", "  -120x", 2020);
    ASSERT_EQ(g_objHero.GetCardManager()->GetCardAmount(), nCards + 1);
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardType(nCards), -120);

    Deliver("Crier", "cheap swords", 2104);
    EXPECT_STREQ(pRole->GetBoothCry(), "cheap swords");
    Deliver("Hero", "my cry", 2104);
    EXPECT_STREQ(g_objHero.GetBoothCry(), "my cry");

    auto cmds = Deliver("SYSTEM", "first", 2109);
    Deliver("SYSTEM", "second", 2109);
    EXPECT_EQ(CountCommand(cmds, 1059), 1);
    EXPECT_EQ(g_objHero.GetScreenInfoAmount(), 2);
    Deliver("SYSTEM", "alone", 2108);
    ASSERT_EQ(g_objHero.GetScreenInfoAmount(), 1);
    EXPECT_STREQ(g_objHero.GetScreenInfo(0), "alone");

    // A link goes to the web-link gate as an owned copy named by its key
    // (the gate decides whether it opens); no line is left.
    cmds = Deliver("SYSTEM", "http://example.invalid/", 2105);
    EXPECT_EQ(CountCommand(cmds, 1087), 0);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    ASSERT_EQ(CountCommand(cmds, 1295), 1);
    std::string link;
    for (const auto& c : cmds)
        if (c.first == 1295) {
            EXPECT_TRUE(TakeUiCmdText(c.second, link));
        }
    EXPECT_EQ(link, "http://example.invalid/");
}

TEST_F(HandleTalk, PublishingBulletinAndPigeonChannels) {
    auto cmds = Deliver("SYSTEM", "publish this?", 2112);
    EXPECT_STREQ(g_objHero.GetChannel2112Text(), "publish this?");
    EXPECT_EQ(CountCommand(cmds, 1116), 1);

    for (std::uint16_t channel : {2201, 2205}) {
        SCOPED_TRACE(channel);
        const std::string note = "note " + std::to_string(channel);
        cmds = Deliver("SYSTEM", note.c_str(), channel);
        EXPECT_EQ(g_objHero.GetBulletin().GetNote(), note);
        EXPECT_EQ(CountCommand(cmds, 1065), 1);
    }
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);

    cmds = Deliver("Friend", "coo", 2500);
    // The published notice joins the list the publishing board shows.
    ASSERT_EQ(g_objHero.GetPublishCount(), 1);
    EXPECT_STREQ(g_objHero.GetPublishTitle(0), "Friend");
    EXPECT_STREQ(g_objHero.GetPublishContent(0), "coo");
    EXPECT_EQ(CountCommand(cmds, 1130), 1);
}

TEST_F(HandleTalk, LeaveWordsAreStoredCountedAndAcknowledged) {
    auto cmds = Deliver("Stranger", "hi", 2110, 0, "Hero");
    ASSERT_EQ(CountCommand(cmds, 1347), 1);
    for (const auto& c : cmds) {
        if (c.first == 1347) {
            EXPECT_EQ(c.second, 0) << "one stored word, minus 1";
        }
    }
    cmds = Deliver("Stranger", "again", 2110, 0, "Hero");
    for (const auto& c : cmds) {
        if (c.first == 1347) {
            EXPECT_EQ(c.second, 1);
        }
    }
    ASSERT_EQ(g_objHero.GetLeaveWordList().GetAmount(), 2);
    EXPECT_EQ(g_objHero.GetLeaveWordList().GetEntry(1)->strWords, "again");
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 2u);
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2110);
    int nAcks = 0;
    for (const auto& r : Sent())
        nAcks += r.type == _MSG_ACTION && r.Get<std::uint32_t>(8) == kHeroId ? 1 : 0;
    EXPECT_EQ(nAcks, 2);

    ASSERT_TRUE(g_objHero.GetFriendList().AddFriend(4001, "Pal"));
    cmds = Deliver("Pal", "yo", 2110, 0, "Hero");
    EXPECT_EQ(CountCommand(cmds, 1346), 1);
    EXPECT_EQ(CountCommand(cmds, 1347), 0);
}

TEST_F(HandleTalk, PublicLinesNamingAnAddressAreReported) {
    // GBK full-width capitals C, O, M.
    const std::string fullCom = "\xa3\xc3\xa3\xcf\xa3\xcd";
    struct Case {
        std::string words;
        bool reported;
    };
    const Case cases[] = {
        {"visit shop" + fullCom, true},
        {"go to x.NeT now", true},
        {"half c\xa3\xee here", true}, // c then full-width small n
        {"plain words", false},
        {"shop" + fullCom + std::string(50 - 4 - fullCom.size(), '.'), false},
        {"@news=12 @url=a.com", false},
        // A news link anywhere in the line is no advert either.
        {"see @news=12 @url=a.com", false},
        {"see @url=a.com", true},
        {"\x03\x02\x01 shown.cn", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        Sent();
        Deliver("Speaker", c.words.c_str(), 2001, 0, "ALL");
        auto sent = SentTalk();
        ASSERT_EQ(sent.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_EQ(sent[0].Get<std::uint32_t>(20), TALK_DATA_REPORTED);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 2001);
        }
    }
    // The same words on another channel are not checked.
    Deliver("Speaker", "visit x.com", 2003, 0, "ALL");
    EXPECT_TRUE(SentTalk().empty());
}

// The public channels reach the chat extension with the words shown; a news
// link shows as the news notice there.
TEST_F(HandleTalk, PublicLinesReachTheChatExtension) {
    const bool bWas = plat::SetRecording(plat::JournalKind::ChatExt, true);
    GameDataSetQuery()->SetStr(200951, "news is out");
    struct Case {
        std::string words;
        std::uint16_t channel;
        const char* shown; // null: the extension hears nothing
        int nFlag;
    };
    const Case cases[] = {
        {"hello all", 2001, "hello all", 0},
        {"\x03\x02\x01"
         "after the marker",
         2003, "after the marker", 1},
        {"@news=12 @url=a.com", 2001, "news is out", 0},
        {"@url=a.com @news=12", 2003, "@url=a.com @news=12", 1},
        {"on the world channel", 2007, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        plat::chatext::Reset();
        Deliver("Speaker", c.words.c_str(), c.channel, 0, "ALL");
        std::vector<plat::chatext::ChatExtCall> lines;
        for (const auto& call : plat::chatext::Calls())
            if (call.op == "line")
                lines.push_back(call);
        if (c.shown == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].card.strName, "Speaker");
        EXPECT_EQ(lines[0].card.strText[0], "ALL");
        EXPECT_EQ(lines[0].text, c.shown);
        EXPECT_EQ(lines[0].nFlag, c.nFlag);
    }
    plat::chatext::Reset();
    plat::SetRecording(plat::JournalKind::ChatExt, bWas);
    GameDataSetQuery()->Clear();
}

} // namespace
