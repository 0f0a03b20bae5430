// The login and map-entry records: what the client builds byte for byte, and
// how received records are read within their own size.
#include "foundation/NetStringList.h"
#include "network/msg/MsgConnect.h"
#include "network/msg/MsgLoginAnswer.h"
#include "network/msg/MsgPlayer.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTalk.h"
#include "network/msg/MsgTick.h"
#include "peer/GamePeer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using peer::Bytes;

// The factory's object for a record, or null.
template <class T> std::unique_ptr<T> Received(const Bytes& rec) {
    CNetMsg* msg =
        CreateMsg(reinterpret_cast<const char*>(rec.data()), static_cast<unsigned>(rec.size()));
    return std::unique_ptr<T>(dynamic_cast<T*>(msg));
}

template <class T> T Field(const CNetMsg& msg, std::size_t offset) {
    T v{};
    std::memcpy(&v, msg.GetBuf() + offset, sizeof v);
    return v;
}

TEST(ConnectRecord, TheThreeFormsLayTheirFieldsWhereTheServerReadsThem) {
    CMsgConnect a;
    ASSERT_TRUE(a.Create(7, 9, "res.dat"));
    EXPECT_EQ(a.GetSize(), 28);
    EXPECT_EQ(a.GetType(), 1052);
    EXPECT_EQ(Field<std::uint32_t>(a, 4), 7u);
    EXPECT_EQ(Field<std::uint32_t>(a, 8), 9u);
    EXPECT_STREQ(a.GetBuf() + 12, "res.dat");

    // Form A keeps its terminator: a text of 16 to 31 bytes is cut to 15,
    // one of 32 is refused.
    ASSERT_TRUE(a.Create(7, 0, std::string(31, 'w').c_str()));
    EXPECT_EQ(std::string(a.GetBuf() + 12), std::string(15, 'w'));
    EXPECT_FALSE(a.Create(7, 0, std::string(32, 'w').c_str()));
    EXPECT_FALSE(a.Create(7, 0, nullptr));

    const std::uint8_t adapter[6] = {1, 2, 3, 4, 5, 6};
    CMsgConnect b;
    ASSERT_TRUE(b.Create(7, 0xABCD, CONNECT_VERSION_B, "en", adapter, 4242));
    EXPECT_EQ(Field<std::uint16_t>(b, 12), 100);
    EXPECT_EQ(std::string(b.GetBuf() + 14, 2), "en");
    EXPECT_EQ(std::memcmp(b.GetBuf() + 16, adapter, 6), 0);
    EXPECT_EQ(Field<std::uint16_t>(b, 22), 0);
    EXPECT_EQ(Field<std::uint32_t>(b, 24), 4242u);

    CMsgConnect c;
    ASSERT_TRUE(c.Create(7, 0xABCD, CONNECT_VERSION_C));
    EXPECT_EQ(Field<std::uint32_t>(c, 8), 0xABCDu);
    EXPECT_EQ(Field<std::uint16_t>(c, 12), 172);
    EXPECT_EQ(Field<std::uint32_t>(c, 24), 0u);
}

TEST(LoginAnswerRecord, TheTextIsReadWithinTheRecordAndCutTo255Bytes) {
    Bytes rec = peer::MakeRecord(1055, Bytes(16 + 600, 'x'));
    auto msg = Received<CMsgLoginAnswer>(rec);
    ASSERT_NE(msg, nullptr);
    char text[1024];
    msg->GetText(text, sizeof text);
    EXPECT_EQ(std::strlen(text), 255u);

    // Without a terminator the text ends with the record: the bytes behind
    // it in the object's buffer are never read.
    Bytes shortRec = peer::MakeRecord(1055, Bytes(16, 0));
    shortRec.insert(shortRec.end(), {'1', '2', '7'});
    peer::Put<std::uint16_t>(shortRec, 0, static_cast<std::uint16_t>(shortRec.size()));
    msg = Received<CMsgLoginAnswer>(shortRec);
    ASSERT_NE(msg, nullptr);
    msg->GetText(text, sizeof text);
    EXPECT_STREQ(text, "127");
}

TEST(ConnectRecord, AReceivedAnswerShorterThanItsIdAndCheckIsDropped) {
    EXPECT_EQ(Received<CMsgConnect>(peer::MakeRecord(1052, Bytes(7, 0))), nullptr);
    auto msg = Received<CMsgConnect>(peer::MakeRecord(1052, Bytes(8, 0)));
    ASSERT_NE(msg, nullptr);
    char text[64] = "junk";
    msg->GetText(text, sizeof text);
    EXPECT_STREQ(text, "");
}

TEST(StringListReading, StringsAreReadWithinTheListAndTheRecord) {
    // A list string of 255 bytes is stored; one of 256 is refused.
    char area[600];
    CNetStringList list;
    list.Bind(area, sizeof area);
    EXPECT_TRUE(list.Append(std::string(255, 'a').c_str()));
    EXPECT_FALSE(list.Append(std::string(256, 'b').c_str()));
    ASSERT_TRUE(list.Append("two"));
    ASSERT_TRUE(list.Append("three"));

    Bytes rec(4, 0);
    rec.insert(rec.end(), area, area + list.GetSize());
    peer::Put<std::uint16_t>(rec, 0, static_cast<std::uint16_t>(rec.size()));
    const CNetRecordReader reader(rec.data(), rec.size());
    char out[256];
    EXPECT_TRUE(ReadNetListString(reader, 4, 0, out, sizeof out));
    EXPECT_EQ(std::string(out), std::string(255, 'a'));
    EXPECT_TRUE(ReadNetListString(reader, 4, 2, out, sizeof out));
    EXPECT_STREQ(out, "three");
    // Past the count, or a string that does not fit the buffer: empty.
    EXPECT_FALSE(ReadNetListString(reader, 4, 3, out, sizeof out));
    EXPECT_STREQ(out, "");
    char small[32];
    EXPECT_FALSE(ReadNetListString(reader, 4, 0, small, sizeof small));
    EXPECT_STREQ(small, "");

    // The record ends inside the last string: only the whole ones count.
    const CNetRecordReader cut(rec.data(), rec.size() - 2);
    EXPECT_EQ(CountNetListStrings(cut, 4), 2);
    EXPECT_FALSE(ReadNetListString(cut, 4, 2, out, sizeof out));
    // A count that claims more strings than are there.
    rec[4] = 200;
    const CNetRecordReader liar(rec.data(), rec.size());
    EXPECT_EQ(CountNetListStrings(liar, 4), 3);
    EXPECT_FALSE(ReadNetListString(liar, 4, 3, out, sizeof out));
}

TEST(PlayerRecord, TheTeamCountReadsAtMostTheFiveIdsBeforeTheTitleRecord) {
    Bytes rec = peer::MakeRecord(1014, Bytes(PLAYER_LIST_OFFSET - 4 + 1, 0));
    peer::Put<std::uint8_t>(rec, PlayerInfo::TEAM_COUNT, 255);
    for (int i = 0; i < 5; ++i)
        peer::Put<std::uint32_t>(rec, PlayerInfo::TEAM_IDS + 4 * i, 1000001u + i);
    // The title record that follows the ids is not read as a sixth id.
    peer::Put<std::uint32_t>(rec, PlayerInfo::TITLE_RECORD, 0xDEADBEEF);
    auto msg = Received<CMsgPlayer>(rec);
    ASSERT_NE(msg, nullptr);
    ASSERT_EQ(msg->GetTeamIdAmount(), PLAYER_MAX_TEAM_IDS);
    EXPECT_EQ(msg->GetTeamId(4), 1000005u);
    EXPECT_EQ(msg->GetTeamId(5), 0u);
    EXPECT_EQ(msg->GetTeamId(-1), 0u);

    peer::Put<std::uint8_t>(rec, PlayerInfo::TEAM_COUNT, 2);
    msg = Received<CMsgPlayer>(rec);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetTeamIdAmount(), 2);
}

TEST(TalkRecord, AReceivedLineGivesItsChannelAndStrings) {
    CMsgTalk built;
    ASSERT_TRUE(built.Create("SYSTEM", "ALLUSERS", "ANSWER_OK", nullptr, 0xFFFFFF,
                             TALK_CHANNEL_LOGIN, 0, 0));
    const Bytes rec(built.GetBuf(), built.GetBuf() + built.GetSize());
    auto msg = Received<CMsgTalk>(rec);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetChannel(), TALK_CHANNEL_LOGIN);
    char words[256];
    msg->GetString(TALK_STRING_WORDS, words, sizeof words);
    EXPECT_STREQ(words, "ANSWER_OK");
    msg->GetString(TALK_STRING_SENDER, words, sizeof words);
    EXPECT_STREQ(words, "SYSTEM");
}

TEST(TickRecord, TheAnswerKeepsTheServersFieldsAndFillsTheChecks) {
    Bytes rec = peer::MakeRecord(1012, Bytes(28, 0));
    peer::Put<std::uint32_t>(rec, 4, 0x12345678);
    auto msg = Received<CMsgTick>(rec);
    ASSERT_NE(msg, nullptr);
    const std::uint32_t filler[4] = {1, 2, 3, 4};
    CMsgTick answer;
    ASSERT_TRUE(answer.CreateAnswer(*msg, 0xAA, filler, TickNameCheck("Hero")));
    EXPECT_EQ(answer.GetSize(), 32);
    EXPECT_EQ(Field<std::uint32_t>(answer, 4), 0x12345678u);
    EXPECT_EQ(Field<std::uint32_t>(answer, 8), 0xAAu);
    EXPECT_EQ(Field<std::uint32_t>(answer, 24), 4u);
    EXPECT_EQ(Field<std::uint32_t>(answer, 28), TickNameCheck("Hero"));
    // Names under four bytes share one fixed value; longer ones differ by
    // their first four.
    EXPECT_EQ(TickNameCheck("abc"), TickNameCheck(""));
    EXPECT_EQ(TickNameCheck("abc"), TickNameCheck(nullptr));
    EXPECT_NE(TickNameCheck("abcd"), TickNameCheck("abce"));
}

} // namespace
