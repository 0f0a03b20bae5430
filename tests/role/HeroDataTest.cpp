// The hero's data for the windows: the publishing rules, titles from the
// server's mask, the name cache's throttled question, the repeated-talk
// guard, the reserve, double experience and the business record.
#include "PlayerWorldTestSupport.h"

#include "feature/ChatMsgList.h"
#include "network/Network.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgTitle.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "time/TimeSource.h"

#include <limits>
#include <string>

namespace hero_data_test {

namespace {

using namespace roletest;

// The constructor gives the hero this id, and the title and name requests must carry it: at offset
// 4 in the title request, at offset 8 in the name request of kind 6.
constexpr OBJID kHeroId = 1000401;

// The hero, the message list, the network and the wall clock are globals, so the constructor and
// the destructor both reset them and no test inherits another's state. The constructor leaves the
// network unconnected; a test that reads sent records must call Connect() first.
class HeroDataTest : public PlayerWorldTest {
protected:
    HeroDataTest() {
        // Double experience is counted against this fixed second, so a test moves time by setting
        // a later one: 1700000030 is 30 seconds on.
        plat::clock::SetWallTime(1700000000);
        g_objChatMsgList.Clear();
        g_objHero.SetID(kHeroId);
        g_objHero.ResetWindowData();
        g_objHero.ResetTalkGuard();
        g_objHero.SetPos(3, 3);
        // Planted wording lets the publishing test tell from the message text alone which of the
        // two refusals it got.
        GameDataSetQuery()->SetStr(250195, "too few points");
        GameDataSetQuery()->SetStr(250196, "too long");
    }
    // The body runs before m_peer is destroyed, so the network is torn down while the peer it
    // talks to still exists.
    ~HeroDataTest() override {
        g_objNetwork.Destroy();
        g_objHero.SetEmoney(0);
        g_objHero.SetPublishText("");
        g_objHero.ResetWindowData();
        g_objHero.ResetTalkGuard();
        g_objHero.SetLevel(0);
        g_objHero.SetPos(0, 0);
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        plat::clock::ClearWallTime();
    }
    void Connect() { peer::ConnectNetwork(m_peer); }
    // The next record the client sent, after one network frame.
    std::optional<peer::Record> Sent(int timeoutMs = peer::kDefaultTimeoutMs) {
        // Records come back in the order they were sent, one per call. An empty result after the
        // timeout is how the tests show that nothing was sent, and they pass a short 200 for that.
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadRecord(timeoutMs);
    }
    // Reads the titles by position, so comparing the result checks their order as well as their
    // number.
    static std::vector<std::uint32_t> Titles() {
        std::vector<std::uint32_t> out;
        for (int i = 0; i < g_objHero.GetTitleAmount(); ++i)
            out.push_back(g_objHero.GetTitleByIndex(i));
        return out;
    }

    peer::GamePeer m_peer;
};

TEST_F(HeroDataTest, PublishingNeedsFivePointsAndAtMostFortyBytes) {
    Connect();
    struct Case {
        std::uint64_t points;
        std::size_t length;
        const char* refusal; // null: sent
        int channel;
    };
    // Each refused case breaks one rule and keeps the other: 4 points with a short text, then 5
    // points with 41 bytes. The last case sits on both limits and must pass.
    const Case cases[] = {
        {4, 10, "too few points", CHAT_CHANNEL_SYSTEM},
        {5, 41, "too long", CHAT_CHANNEL_HINT_SECOND},
        {5, 40, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // Without this, a refusal left by the previous case would satisfy GetLast() or spoil the
        // zero count expected of the case that is sent.
        g_objChatMsgList.Clear();
        g_objHero.SetEmoney(c.points);
        const std::string text(c.length, 'n');
        g_objHero.SetPublishText(text.c_str());
        g_objHero.SetPublishText(nullptr); // ignored
        EXPECT_EQ(g_objHero.GetPublishText(), text);
        g_objHero.SubmitPublishText();
        if (c.refusal) {
            ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
            EXPECT_EQ(g_objChatMsgList.GetLast()->text, c.refusal);
            EXPECT_EQ(g_objChatMsgList.GetLast()->channel, c.channel);
            EXPECT_EQ(g_objChatMsgList.GetLast()->colour, CHAT_COLOUR_RED);
            // The refusal is local: the message appears and no record leaves the client.
            EXPECT_FALSE(Sent(200).has_value());
            continue;
        }
        EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
        auto rec = Sent();
        ASSERT_TRUE(rec.has_value()) << m_peer.LastError();
        EXPECT_EQ(rec->type, _MSG_PUBLISHBOARD);
        EXPECT_EQ(rec->Get<std::uint8_t>(4), 3);
        EXPECT_EQ(rec->Get<std::uint32_t>(8), 0u);
        EXPECT_EQ(rec->Get<std::uint8_t>(12), 1);  // one string
        EXPECT_EQ(rec->Get<std::uint8_t>(13), 40); // of 40 bytes
        // The string block starts at 12 with the count, then the length at 13, so the 40 bytes of
        // text fill offsets 14 to 53.
        EXPECT_EQ(std::string(rec->bytes.begin() + 14, rec->bytes.begin() + 54), text);
        EXPECT_EQ(rec->size, 15 + 1 + 41);
    }
}

TEST_F(HeroDataTest, PublishRecordsAndNoticesKeepTheirOrder) {
    for (std::uint32_t id : {11u, 12u, 13u}) {
        auto rec = std::make_unique<CHero::SPublishRecord>();
        rec->dwValue[0] = id;
        rec->strText[0] = "title";
        g_objHero.AddPublishRecord(std::move(rec));
    }
    // A null record is dropped and the unknown id 99 below removes nothing, so three added less
    // the one with id 12 leaves 2.
    g_objHero.AddPublishRecord(nullptr);
    g_objHero.RemovePublishRecord(12);
    g_objHero.RemovePublishRecord(99);
    ASSERT_EQ(g_objHero.GetPublishIdAmount(), 2);
    // Records are found by dwValue[0], and taking out the middle one moves 13 down to index 1
    // without reordering.
    EXPECT_EQ(g_objHero.GetPublishId(0)->dwValue[0], 11u);
    EXPECT_EQ(g_objHero.GetPublishId(1)->dwValue[0], 13u);
    EXPECT_EQ(g_objHero.GetPublishId(2), nullptr);
    EXPECT_EQ(g_objHero.GetPublishId(-1), nullptr);

    g_objHero.AddPublishNotice("a", "first");
    // A null title drops the whole notice. Had it been stored, removing the last of three would
    // leave 2 instead of the 1 expected below.
    g_objHero.AddPublishNotice(nullptr, "lost");
    g_objHero.AddPublishNotice("b", "second");
    g_objHero.RemoveLastPublishNotice();
    ASSERT_EQ(g_objHero.GetPublishCount(), 1);
    EXPECT_STREQ(g_objHero.GetPublishTitle(0), "a");
    EXPECT_STREQ(g_objHero.GetPublishContent(0), "first");
    EXPECT_EQ(g_objHero.GetPublishTitle(1), nullptr);

    // 255 characters is the longest text accepted. One more is refused whole, not cut, so the
    // earlier text stays.
    g_objHero.SetChannel2112Text(std::string(255, 'x').c_str());
    g_objHero.SetChannel2112Text(std::string(256, 'y').c_str()); // too long
    EXPECT_EQ(std::string(g_objHero.GetChannel2112Text()), std::string(255, 'x'));

    g_objHero.ResetWindowData();
    EXPECT_EQ(g_objHero.GetPublishIdAmount(), 0);
    EXPECT_EQ(g_objHero.GetPublishCount(), 0);
}

TEST_F(HeroDataTest, TitlesComeFromTheMaskAndAreAskedForOnce) {
    struct Case {
        std::uint32_t mask;
        std::vector<std::uint32_t> titles;
    };
    // Bit n of the mask stands for title n: 0x5 has bits 0 and 2 set. 0x80000000 covers the
    // highest bit, title 31. The list for the full mask is left empty because that case checks the
    // count alone.
    const Case cases[] = {
        {0, {}},
        {0x80000000u, {31}},
        {0x5, {0, 2}},
        {0xffffffffu, {}},
    };
    for (const Case& c : cases) {
        // A new mask replaces the old set: after title 31, the mask 0x5 must give 0 and 2 with no
        // 31 left over.
        g_objHero.SetTitles(c.mask, 15);
        if (c.mask == 0xffffffffu) {
            EXPECT_EQ(g_objHero.GetTitleAmount(), 32);
            continue;
        }
        EXPECT_EQ(Titles(), c.titles);
    }
    g_objHero.SetTitles(0x5, 15);
    // GetTitleValue takes a title number, GetTitleByIndex a position. Title 1 is not held and has
    // value 0. Position 2 is past the end and also gives 0, which is a real title number too, so
    // callers need GetTitleAmount() to tell them apart.
    EXPECT_EQ(g_objHero.GetTitleValue(2), 15u);
    EXPECT_EQ(g_objHero.GetTitleValue(1), 0u);
    EXPECT_EQ(g_objHero.GetTitleByIndex(2), 0u);
    g_objHero.DecreaseTitleValues(10);
    EXPECT_EQ(g_objHero.GetTitleValue(0), 5u);
    // 7 less 10 stops at 0; an unsigned value that wrapped would become huge.
    g_objHero.SetTitles(0x1, 7);
    g_objHero.DecreaseTitleValues(10);
    EXPECT_EQ(g_objHero.GetTitleValue(0), 0u);

    Connect();
    g_objHero.QueryTitleList();
    g_objHero.QueryTitleList();
    auto rec = Sent();
    ASSERT_TRUE(rec.has_value()) << m_peer.LastError();
    EXPECT_EQ(rec->type, _MSG_TITLE);
    EXPECT_EQ(rec->size, 20);
    EXPECT_EQ(rec->Get<std::uint32_t>(4), kHeroId);
    EXPECT_EQ(rec->Get<std::uint32_t>(8), 0u);
    EXPECT_EQ(rec->Get<std::uint16_t>(12), 4);
    EXPECT_FALSE(Sent(200).has_value()); // once per connection
    // Clearing the titles allows the question again on the same connection.
    g_objHero.ClearTitles();
    g_objHero.QueryTitleList();
    EXPECT_TRUE(Sent().has_value());
}

TEST_F(HeroDataTest, AnUnknownNameIsAskedAtMostEveryFiveSeconds) {
    Connect();
    char name[8] = "stale";
    EXPECT_FALSE(g_objHero.GetRoleName(77, name, sizeof name));
    // The failed lookup itself sends the question, with the wanted id at offset 8.
    auto rec = Sent();
    ASSERT_TRUE(rec.has_value()) << m_peer.LastError();
    EXPECT_EQ(rec->type, _MSG_NAME);
    EXPECT_EQ(rec->size, 16);
    EXPECT_EQ(rec->Get<std::uint8_t>(12), 105);
    EXPECT_EQ(rec->Get<std::uint32_t>(8), 77u);
    EXPECT_EQ(rec->Get<std::uint32_t>(4), 0u);

    // The wait must be exceeded, not just reached: at 5000 the question is still held back, at
    // 5001 it goes out. The refused lookup of 78 does not restart the wait, or the one a
    // millisecond later would fail too.
    m_clock.Advance(5000);
    EXPECT_FALSE(g_objHero.GetRoleName(78, name, sizeof name)); // another id: still throttled
    EXPECT_FALSE(Sent(200).has_value());
    m_clock.Advance(1);
    EXPECT_FALSE(g_objHero.GetRoleName(77, name, sizeof name));
    EXPECT_TRUE(Sent().has_value());

    // The other two name requests.
    g_objHero.RequestName6();
    g_objHero.SendName30("Owl");
    // A null name sends nothing; a third record would turn up in the last check of this test.
    g_objHero.SendName30(nullptr);
    auto six = Sent();
    ASSERT_TRUE(six.has_value());
    EXPECT_EQ(six->Get<std::uint8_t>(12), 6);
    EXPECT_EQ(six->Get<std::uint32_t>(8), kHeroId);
    auto card = Sent();
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->Get<std::uint8_t>(12), 30);
    EXPECT_EQ(card->size, 15 + 1 + 4);
    EXPECT_EQ(card->Get<std::uint8_t>(14), 3); // the name's length
    EXPECT_EQ(std::string(card->bytes.begin() + 15, card->bytes.begin() + 18), "Owl");

    // Once the name is stored, the lookup succeeds. The 8-byte buffer holds 7 characters and the
    // terminator, so the 9 letters of "Northwind" lose two.
    g_objHero.SetRoleName(77, "Northwind");
    g_objHero.SetRoleName(78, nullptr); // ignored
    ASSERT_TRUE(g_objHero.GetRoleName(77, name, sizeof name));
    EXPECT_STREQ(name, "Northwi"); // cut to the buffer
    EXPECT_FALSE(Sent(200).has_value());
}

TEST_F(HeroDataTest, TalkGuardTriggersOnFiveEqualLongLinesAndALongStay) {
    // 80 characters is the shortest line that counts here; the 79-character lines further down do
    // not.
    const std::string line(80, 'z');
    const auto say = [&line](const char* to) { g_objHero.RecordTalk(line.c_str(), to); };

    // Four receivers only: the line flag stays clear even after a long stay.
    for (const char* to : {"r0", "r1", "r2", "r3", "r0"})
        say(to);
    m_clock.Advance(900000);
    say("r1");
    EXPECT_FALSE(g_objHero.IsTalkGuardOn());

    // A fifth receiver: both flags are set, the guard is on.
    say("r4");
    EXPECT_TRUE(g_objHero.IsTalkGuardOn());

    // One step away clears both flags.
    g_objHero.SetPos(4, 3);
    say("r0");
    EXPECT_FALSE(g_objHero.IsTalkGuardOn());

    // Short lines never set the line flag.
    g_objHero.ResetTalkGuard();
    for (const char* to : {"r0", "r1", "r2", "r3", "r4"})
        g_objHero.RecordTalk(std::string(79, 'z').c_str(), to);
    m_clock.Advance(900000);
    g_objHero.RecordTalk(std::string(79, 'z').c_str(), "r5");
    EXPECT_FALSE(g_objHero.IsTalkGuardOn());

    g_objHero.RecordTalk(nullptr, "r0");
    g_objHero.RecordTalk("", "r0");
    // The valid flags are 0 and 1, so 2 is the first value out of range. The assertion is logged
    // and the run goes on, which lets the test look it up in the log.
    g_objHero.SetTalkFlag(2);
    const auto asserted = LogLinesWith("ASSERT(nType >=0 && nType<TF_MAX)");
    ASSERT_FALSE(asserted.empty());
    EXPECT_NE(asserted.back().find(" line of 3DRole/Hero"), std::string::npos) << asserted.back();
}

// Five receivers and the long stay are both in place before the battle, so one more line would
// turn the guard on. The line said during the battle discards that progress, and r6 afterwards
// counts as a first receiver.
TEST_F(HeroDataTest, TalkInABattleStartsTheGuardAfresh) {
    const std::string line(80, 'z');
    for (const char* to : {"r0", "r1", "r2", "r3", "r4"})
        g_objHero.RecordTalk(line.c_str(), to);
    m_clock.Advance(900000);
    QueryDefaultBattle()->SetActive(true);
    g_objHero.RecordTalk(line.c_str(), "r5");
    QueryDefaultBattle()->SetActive(false);
    g_objHero.RecordTalk(line.c_str(), "r6");
    EXPECT_FALSE(g_objHero.IsTalkGuardOn());
}

TEST_F(HeroDataTest, ReserveDoubleExperienceAndBusiness) {
    g_objHero.SetLevel(50);
    EXPECT_EQ(g_objHero.GetReserveType(), 0);
    EXPECT_EQ(g_objHero.GetReserveLimit(), 5000);
    // Even at 100 a level, which is what 5000 for level 50 comes to, this level would need
    // 3000000000, more than an int holds. The limit stops at the largest int instead of turning
    // negative.
    g_objHero.SetLevel(30000000); // a server's level beyond any table
    EXPECT_EQ(g_objHero.GetReserveLimit(), std::numeric_limits<int>::max());
    // As a signed number this level would be -1, yet it must still give the largest limit.
    g_objHero.SetLevel(0xFFFFFFFFu);
    EXPECT_EQ(g_objHero.GetReserveLimit(), std::numeric_limits<int>::max());
    g_objHero.SetLevel(50);
    EXPECT_EQ(CHero::GetReserveTypeTextId(0), 160352u);
    EXPECT_EQ(CHero::GetReserveTypeTextId(2), 160354u);
    // Types 0 and 2 map to the first id plus the type; 9 is out of range and falls back to the
    // text of type 0.
    EXPECT_EQ(CHero::GetReserveTypeTextId(9), 160352u);

    // The end is stored as the current second plus 100, so 30 seconds later 70 remain.
    g_objHero.SetDblExpEnd(4, 100);
    EXPECT_TRUE(g_objHero.HasDblExp(4));
    plat::clock::SetWallTime(1700000030);
    EXPECT_EQ(g_objHero.GetDblExpRemain(4), 70);
    // Setting a running entry again replaces its end, now 1700000040, and does not add to the 70
    // left. At 1700000050 the end is 10 seconds past and the remainder is 0, not -10.
    g_objHero.SetDblExpEnd(4, 10); // only the end moves
    EXPECT_EQ(g_objHero.GetDblExpRemain(4), 10);
    plat::clock::SetWallTime(1700000050);
    EXPECT_EQ(g_objHero.GetDblExpRemain(4), 0);
    EXPECT_EQ(g_objHero.GetDblExpRemain(5), 0);
    g_objHero.RemoveDblExp(4);
    EXPECT_FALSE(g_objHero.HasDblExp(4));

    // The funds need more than 32 bits: cut to 32, they would read 0x10. The kind 0x8001 has the
    // top bit of a 16-bit word set and must not come back negative. A null name reads back as an
    // empty string.
    g_objHero.SetBusinessInfo(9, 1, 2, 0x100000010ULL, 5, 7, 3, 0x8001, nullptr);
    g_objHero.SetBusinessIncome(1, 2);
    EXPECT_EQ(g_objHero.GetBusinessFunds(), 0x100000010LL);
    EXPECT_EQ(g_objHero.GetBusinessKind(), 0x8001);
    EXPECT_STREQ(g_objHero.GetBusinessName(), "");
    // The record is cleared in two parts. This call resets the id, the funds and the first amount;
    // the deposit stays until ClearBusinessIncome().
    g_objHero.ClearBusinessInfo();
    EXPECT_EQ(g_objHero.GetBusinessId(), 0u);
    EXPECT_EQ(g_objHero.GetBusinessFunds(), 0);
    EXPECT_EQ(g_objHero.GetBusinessAmount(), 0);
    EXPECT_EQ(g_objHero.GetBusinessAmount2(), 7); // kept
    EXPECT_EQ(g_objHero.GetBusinessDeposit(), 2); // kept
    g_objHero.ClearBusinessIncome();
    EXPECT_EQ(g_objHero.GetBusinessDeposit(), 0);
}

} // namespace

} // namespace hero_data_test
