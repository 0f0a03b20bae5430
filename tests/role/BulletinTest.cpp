/*
 * Drives a bulletin board store from both sides: string lists and notes are handed to it as
 * answers, and its queries are read back as raw records from a test peer. The getters show what
 * the store kept, and a command window collects what it told the interface. Collected commands are
 * emptied when read, so a test drains them before the step it wants to judge. The network is one
 * global object, and it is connected only while a query is being captured.
 */
#include "role/Bulletin.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/Network.h"
#include "network/msg/MsgBulletin.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "support/CommandWindow.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// A bound string list as a received record would carry it.
struct ListBuffer {
    // The list is bound to this array and not to storage of its own, so both sit in one object and
    // live equally long.
    unsigned char bytes[BULLETIN_LIST_CAPACITY] = {};
    CNetStringList list;
    explicit ListBuffer(const std::vector<std::string>& strings) {
        list.Bind(bytes, sizeof bytes);
        for (const auto& s : strings)
            EXPECT_TRUE(list.Append(s.c_str()));
    }
};

class Bulletin : public ::testing::Test {
protected:
    Bulletin() {
        // The network outlives a single test, so it is shut down here as well as at the end; no
        // test begins with a connection left by another.
        g_objNetwork.Destroy();
        m_hWnd = testsupport::OpenCommandWindow(m_commands);
    }
    ~Bulletin() override {
        g_objNetwork.Destroy();
        // The window was opened on m_commands, so it is closed in the destructor body, while that
        // vector still exists.
        testsupport::CloseCommandWindow(m_hWnd);
    }

    std::vector<std::pair<int, int>> Commands() {
        // Commands reach the vector only when messages are pumped. The exchange then leaves it
        // empty, so a second call without new commands returns nothing.
        plat::window::PumpMessages();
        return std::exchange(m_commands, {});
    }

    // Connects the network to the peer, runs `send`, then closes the
    // connection so everything queued is flushed; returns what arrived.
    std::vector<peer::Record> SentBy(const std::function<void()>& send) {
        peer::ConnectNetwork(m_peer);
        send();
        g_objNetwork.Destroy();
        std::vector<peer::Record> records =
            m_peer.ReadRecords(peer::kDefaultTimeoutMs); // ends at the close
        m_peer.Close();
        return records;
    }

    testsupport::TempCwd m_cwd;
    peer::GamePeer m_peer;
    HWND m_hWnd = nullptr;
    std::vector<std::pair<int, int>> m_commands;
};

TEST_F(Bulletin, ListAnswerBecomesEntriesInThreesWithRewrittenDates) {
    // The double-byte character takes bytes 62 and 63, so a plain cut at 63 bytes would keep only
    // its first half.
    const std::string longText = std::string(62, 'a') + "\xb0\xa1" + "tail";
    ListBuffer answer({"First", "Hello", "202401021530",                 //
                       std::string(32, 'T'), longText, "19991231235959", //
                       "left over"});
    CBulletin bulletin;
    bulletin.SetList(70001, 9, answer.list);
    ASSERT_EQ(bulletin.GetItemCount(), 2) << "the seventh string is ignored";
    // The page is kept in 16 bits: 70001 - 65536 = 4465.
    EXPECT_EQ(bulletin.GetPage(), 70001 & 0xffff);
    EXPECT_EQ(bulletin.GetParam(), 9);

    const SBulletinItem* first = bulletin.GetItem(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->szTitle, "First");
    EXPECT_STREQ(first->szText, "Hello");
    EXPECT_STREQ(first->szDate, "2024-01-02-15-30");

    const SBulletinItem* second = bulletin.GetItem(1);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->szTitle, "") << "a title too long for its field reads as empty";
    // Cut to 63 bytes without splitting the double-byte character at 62.
    EXPECT_EQ(std::string(second->szText), std::string(62, 'a'));
    // Fourteen digits came in; the seconds at the end are dropped.
    EXPECT_STREQ(second->szDate, "1999-12-31-23-59");
    EXPECT_EQ(bulletin.GetItem(2), nullptr);
    EXPECT_EQ(bulletin.GetItem(-1), nullptr);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{1064, 0}}));

    // The next list replaces the entries.
    ListBuffer shortList({"only", "two"});
    // Two strings do not fill a group of three, so no entry is made, and the two earlier ones are
    // gone.
    bulletin.SetList(1, 2, shortList.list);
    EXPECT_EQ(bulletin.GetItemCount(), 0);
}

// Twelve or more characters are rewritten from the first twelve, as the sixteen-digit case shows.
// Shorter texts pass through unchanged, the empty one included.
TEST_F(Bulletin, DatesThatAreNotTwelveCharactersLongAreKeptAsTheyCame) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"202401021530", "2024-01-02-15-30"},
        {"2024010215301234", "2024-01-02-15-30"},
        {"2024-01-02", "2024-01-02"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        char out[32];
        FormatBulletinDate(c.in, out, sizeof out);
        EXPECT_STREQ(out, c.out);
    }
    char small[8];
    FormatBulletinDate("202401021530", small, sizeof small);
    // Eight bytes hold seven characters and the terminator, so the date is cut and still ends
    // properly.
    EXPECT_STREQ(small, "2024-01");
}

TEST_F(Bulletin, ListQueryGoesToTheServerAsAction2WithoutText) {
    CBulletin bulletin;
    ListBuffer answer({"a", "b", "202401021530"});
    bulletin.SetList(1, 1, answer.list);
    // Drops the 1064 raised by SetList, so the one expected at the end belongs to the query.
    Commands();

    auto records = SentBy([&] { bulletin.QueryList(3, 70007); });
    ASSERT_EQ(records.size(), 1u);
    const auto& rec = records[0];
    EXPECT_EQ(rec.type, 1111);
    EXPECT_EQ(rec.size, 10) << "9 bytes and an empty string list";
    EXPECT_EQ(rec.Get<std::uint16_t>(4), 3);
    EXPECT_EQ(rec.Get<std::uint16_t>(6), 70007 & 0xffff);
    EXPECT_EQ(rec.Get<std::uint8_t>(8), 2);
    EXPECT_EQ(rec.Get<std::uint8_t>(9), 0);
    // The query itself empties the entries and takes over the asked page and parameter, before any
    // answer has come.
    EXPECT_EQ(bulletin.GetItemCount(), 0);
    EXPECT_EQ(bulletin.GetPage(), 3);
    EXPECT_EQ(bulletin.GetParam(), 70007 & 0xffff);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{1064, 0}}));
}

TEST_F(Bulletin, NoteQueryCarriesTheNameAndANoteArrivesByText) {
    CBulletin bulletin;
    ASSERT_EQ(bulletin.SetNote("old note"), 1);
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{1065, 0}}));

    auto records = SentBy([&] {
        bulletin.QueryNote("notice", 5);
        bulletin.QueryNote(std::string(256, 'n').c_str(), 6); // does not fit: not sent
    });
    ASSERT_EQ(records.size(), 1u);
    const auto& rec = records[0];
    EXPECT_EQ(rec.type, 1111);
    // Nine fixed bytes, one for the number of strings, one for the length and six for the name
    // make 17.
    EXPECT_EQ(rec.size, 9 + 1 + 1 + 6);
    EXPECT_EQ(rec.Get<std::uint16_t>(4), 0);
    EXPECT_EQ(rec.Get<std::uint16_t>(6), 5);
    EXPECT_EQ(rec.Get<std::uint8_t>(8), 4);
    EXPECT_EQ(rec.Get<std::uint8_t>(9), 1);
    EXPECT_EQ(rec.Get<std::uint8_t>(10), 6);
    EXPECT_EQ(std::string(rec.bytes.begin() + 11, rec.bytes.end()), "notice");
    EXPECT_STREQ(bulletin.GetNote(), "");
    // The second query was not sent, as 256 does not fit the one-byte length, yet its parameter
    // was stored.
    EXPECT_EQ(bulletin.GetParam(), 6);
    EXPECT_TRUE(Commands().empty());

    EXPECT_EQ(bulletin.SetNote(nullptr), 0);
    // The longest note is 511 bytes. One of 512 is refused whole, not cut, and raises no command.
    EXPECT_EQ(bulletin.SetNote(std::string(512, 'x').c_str()), 0);
    EXPECT_STREQ(bulletin.GetNote(), "");
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(bulletin.SetNote(std::string(511, 'x').c_str()), 1);
    EXPECT_EQ(std::string(bulletin.GetNote()), std::string(511, 'x'));
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{1065, 0}}));
}

} // namespace
