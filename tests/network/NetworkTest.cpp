/*
 * Drives the process-wide g_objNetwork against a peer on loopback: bytes go in through m_peer, a
 * call of ProcessNetMsg runs one frame, and the tests then read what the frame did from the probe
 * log, the debug log, the game state and the login texts. Records sent by the client wait in a
 * queue until the frame ends, so a test runs a frame before it expects them at the peer. The game
 * state, probe log and login texts outlive a connection, so tests that loop over cases reset them
 * at the top of each pass.
 */
#include "NetTestSupport.h"

#include "foundation/ErrorReport.h"
#include "support/ReportServer.h"
#include "support/SentRecords.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>
#include <tuple>

namespace {

using namespace nettest;
using peer::Bytes;

// The length goes in separately from the size field inside the record, which lets a test send a
// record whose two sizes disagree.
bool Send(const Bytes& rec) {
    return g_objNetwork.SendMsg(reinterpret_cast<const char*>(rec.data()),
                                static_cast<int>(rec.size()));
}

class Network : public NetFixture {
protected:
    // Runs frames until `done` holds (within the wait guard; loopback data
    // is normally there at once).
    template <class Pred> bool FramesUntil(Pred done) {
        // The result tells whether `done` came true within the guard, so callers check it before
        // they look at what the frames left behind.
        return testsupport::NetworkFramesUntil(done);
    }
};

TEST_F(Network, WithNoConnectionTheFrameSendsThePlayerBackWithTheLinkText) {
    // There was no ConnectNetwork before this, so the frame has to notice the missing link by
    // itself and not from a failed read.
    g_objNetwork.ProcessNetMsg();
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_EQ(LoginTexts(), std::vector<std::string>{kLinkLostText});
    EXPECT_FALSE(Send(peer::MakeRecord(1004)));
}

TEST_F(Network, LostLinkEndsTheConnectionWithTheLinkText) {
    ConnectNetwork();
    // The exit must clear this text: the check below wants the link text alone, not a list of two.
    m_host.loginTexts = {"older text"};
    // A frame on a quiet, open link changes nothing, so the exit seen later comes from the peer's
    // close.
    g_objNetwork.ProcessNetMsg();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    m_peer.Close();
    ASSERT_TRUE(FramesUntil([] { return GameState() == GAMESTATE_BACK_TO_LOGIN; }));
    EXPECT_EQ(LoginTexts(), std::vector<std::string>{kLinkLostText});
    EXPECT_FALSE(g_objNetwork.IsConnected());
    EXPECT_EQ(g_objNetwork.GetSocket(), nullptr);
}

TEST_F(Network, SlowRecordOutsideTheGameWorldTakesTheTwentySecondExit) {
    // The limit itself counts as late: 20000 ms takes the exit and 19999 ms does not. With the
    // guard set even 25000 ms is let through.
    struct Case {
        bool inGameWorld;
        unsigned delayMs;
        bool exits;
    } cases[] = {
        {false, 25000, true}, {false, 20000, true}, {false, 19999, false}, {true, 25000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delayMs);
        SCOPED_TRACE(c.inGameWorld);
        // A case that took the exit leaves the state at GAMESTATE_BACK_TO_LOGIN. Without this
        // reset the wait of the next case would end on its first check.
        RequestGameState(GAMESTATE_LOGIN);
        m_host.loginTexts.clear();
        m_host.guard = c.inGameWorld;
        Probes().Reset();
        ConnectNetwork();
        // The first record's handling blocks for the delay; a second one waits.
        Probes().onProcess = [&](const CNetMsg&) {
            // This needs the probe to log a record before it calls the hook: the first record then
            // sees a size of 1 and moves the clock, and the second sees 2 and leaves it alone.
            if (Probes().processed.size() == 1)
                m_clock.Advance(c.delayMs);
        };
        // Both records travel in one send, so the second is normally already waiting while the
        // first holds up the frame.
        ASSERT_TRUE(m_peer.SendPlain(peer::Join(
            {peer::MakePatternRecord(kProbeType, 8), peer::MakePatternRecord(kProbeType, 9)})));
        // The wait ends on either outcome, so a wrong one fails in the checks below at once and
        // does not run into the wait guard.
        ASSERT_TRUE(FramesUntil([] {
            return GameState() == GAMESTATE_BACK_TO_LOGIN || Probes().processed.size() == 2;
        }));
        if (c.exits) {
            EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
            EXPECT_EQ(LoginTexts(), std::vector<std::string>{kTimedOutText});
            // The second record is dropped with the connection; it does not run after the exit.
            EXPECT_EQ(Probes().processed.size(), 1u);
            EXPECT_FALSE(g_objNetwork.IsConnected());
        } else {
            EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
            EXPECT_TRUE(LoginTexts().empty());
            EXPECT_TRUE(g_objNetwork.IsConnected());
        }
        // Cases that did not exit still hold an open connection, which is ended here so that each
        // pass connects afresh.
        g_objNetwork.Destroy();
    }
}

TEST_F(Network, ThreeRecordsInOneReadRunInOrderInOneFrameWithOneFlush) {
    ConnectNetwork();
    std::vector<std::size_t> seenAtPeer;
    Probes().onProcess = [&](const CNetMsg& msg) {
        // Replies queue; nothing has left while the frame is still running.
        seenAtPeer.push_back(m_peer.PendingBytes());
        // The reply's type is 2000 plus the size of the record that caused it, so sizes 10, 20 and
        // 30 give 2010, 2020 and 2030, and the peer can tell which record made which reply.
        Bytes reply = peer::MakeRecord(2000 + msg.GetSize(), {1, 2});
        EXPECT_TRUE(Send(reply));
    };
    ASSERT_TRUE(m_peer.SendPlain(peer::Join({peer::MakePatternRecord(kProbeType, 10, 1),
                                             peer::MakePatternRecord(kProbeType, 20, 2),
                                             peer::MakePatternRecord(kProbeType, 30, 3)})));
    // One call and no wait loop: all three records have to run in this single frame.
    g_objNetwork.ProcessNetMsg();
    ASSERT_EQ(Probes().processed.size(), 3u);
    EXPECT_EQ(Probes().processed[0].size, 10);
    EXPECT_EQ(Probes().processed[1].size, 20);
    EXPECT_EQ(Probes().processed[2].size, 30);
    EXPECT_EQ(Probes().processed[2].bytes, peer::MakePatternRecord(kProbeType, 30, 3));
    EXPECT_EQ(seenAtPeer, (std::vector<std::size_t>{0, 0, 0}));
    // An empty queue after the frame shows that its end flushed the replies, which the hook had
    // seen stay behind while records were running.
    EXPECT_EQ(g_objNetwork.GetSocket()->GetQueuedLength(), 0);
    for (int expected : {2010, 2020, 2030})
        EXPECT_TRUE(m_peer.ExpectRecord(static_cast<std::uint16_t>(expected)))
            << m_peer.LastError();
    EXPECT_EQ(Probes().alive, 0);
}

TEST_F(Network, RecordSplitAcrossReadsIsReassembled) {
    ConnectNetwork();
    const Bytes rec = peer::MakePatternRecord(kProbeType, 1024, 9);
    // The cut falls inside the 4-byte header: three bytes hold the whole size field but only half
    // of the type. The next pieces are 697 and 324 bytes, which makes 1024.
    ASSERT_TRUE(m_peer.SendPlain(Bytes(rec.begin(), rec.begin() + 3)));
    // Gives the piece time to arrive by itself. If it comes late the pieces merge into one read,
    // and the checks still hold, but the split is no longer exercised.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    g_objNetwork.ProcessNetMsg();
    ASSERT_TRUE(m_peer.SendPlain(Bytes(rec.begin() + 3, rec.begin() + 700)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    g_objNetwork.ProcessNetMsg();
    // 700 of 1024 bytes are there by now, and a part of a record must not be processed.
    EXPECT_TRUE(Probes().processed.empty());
    ASSERT_TRUE(m_peer.SendPlain(Bytes(rec.begin() + 700, rec.end())));
    ASSERT_TRUE(FramesUntil([] { return !Probes().processed.empty(); }));
    EXPECT_EQ(Probes().processed[0].bytes, rec);
}

TEST_F(Network, FullSizeRecordsPassBothWays) {
    ConnectNetwork();
    const Bytes out = peer::MakePatternRecord(1004, 1024, 5);
    ASSERT_TRUE(Send(out));
    g_objNetwork.ProcessNetMsg(); // the frame's end flushes
    peer::Record got;
    ASSERT_TRUE(m_peer.ExpectRecord(1004, &got)) << m_peer.LastError();
    EXPECT_EQ(got.bytes, out);

    // The pattern starts at another value than the outgoing record's, so the two directions cannot
    // be mistaken for each other.
    const Bytes in = peer::MakePatternRecord(kProbeType, 1024, 77);
    ASSERT_TRUE(m_peer.SendPlain(in));
    ASSERT_TRUE(FramesUntil([] { return !Probes().processed.empty(); }));
    EXPECT_EQ(Probes().processed[0].bytes, in);
}

// An action record (1010) of 36 bytes and an item record (1009) of 24.
Bytes ActionRecord(std::uint16_t action, std::uint32_t field12) {
    // Offset 12 holds the value whose low half gets stamped and offset 22 the action that decides
    // whether it is. The checks rely on the rest of the pattern staying as it is here.
    Bytes rec = peer::MakePatternRecord(_MSG_ACTION, 36, 0);
    peer::Put<std::uint32_t>(rec, 12, field12);
    peer::Put<std::uint16_t>(rec, 22, action);
    return rec;
}
// The code at 12 decides whether the value at 16 is replaced by the clock's time. 0x11223344 is a
// marker that shows whether that happened.
Bytes ItemRecord(std::uint16_t code) {
    Bytes rec = peer::MakePatternRecord(_MSG_ITEM, 24, 0);
    peer::Put<std::uint16_t>(rec, 12, code);
    peer::Put<std::uint32_t>(rec, 16, 0x11223344);
    return rec;
}

TEST_F(Network, ActionAndItemRecordsAreStampedAsTheyLeave) {
    m_host.heroId = 1000123;
    m_host.countdown = 0x1234;
    ConnectNetwork();
    // Connecting alone makes no table; it exists only after BuildStampTable.
    EXPECT_EQ(g_objNetwork.GetStampTable(), nullptr);

    // Before the hero's data has arrived: the action record leaves as built.
    const Bytes early = ActionRecord(100, 0xABCD1111);
    ASSERT_TRUE(Send(early));

    g_objNetwork.BuildStampTable();
    const std::int32_t* table = g_objNetwork.GetStampTable();
    ASSERT_NE(table, nullptr);
    // 0x34 is the low byte of the countdown 0x1234 set above, and it picks the entry used as the
    // stamp.
    const std::uint32_t stamp = static_cast<std::uint32_t>(table[0x34]);
    // The stamp has to fit 16 bits, because it replaces only the low half of the value at 12:
    // 0xABCD1111 becomes 0xABCD0000 with the stamp in its lower half.
    ASSERT_LT(stamp, 65536u);

    Bytes action100 = ActionRecord(100, 0xABCD1111);
    // Kept for two checks: that sending leaves the caller's bytes alone, and that the record at
    // the peer differs in nothing but the stamp.
    const Bytes action100Copy = action100;
    ASSERT_TRUE(Send(action100));
    EXPECT_EQ(action100, action100Copy) << "the caller's record stays as built";
    // Same record with action 99: it must arrive unstamped although the table now exists.
    ASSERT_TRUE(Send(ActionRecord(99, 0xABCD1111)));
    Bytes shortAction = ActionRecord(100, 0xABCD1111);
    shortAction.resize(20); // the action field lies outside the record
    // The size field has to follow the cut to 20 bytes, or the send would be refused for a size
    // mismatch. The action at 22 and 23 is then out of reach, so the record must leave unstamped.
    peer::Put<std::uint16_t>(shortAction, 0, 20);
    ASSERT_TRUE(Send(shortAction));
    // A clock value unlike the marker in ItemRecord, so the time at 16 can be recognised when code
    // 27 arrives. Code 26 keeps its marker.
    m_clock.Set(765432);
    ASSERT_TRUE(Send(ItemRecord(27)));
    ASSERT_TRUE(Send(ItemRecord(26)));
    g_objNetwork.ProcessNetMsg();

    // The peer hands the records out in the order they were sent: the early one, action 100,
    // action 99, the short one, then items 27 and 26.
    peer::Record r;
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_ACTION, &r));
    EXPECT_EQ(r.bytes, early);
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_ACTION, &r));
    EXPECT_EQ(r.Get<std::uint32_t>(12), 0xABCD0000u | stamp);
    Bytes rest(r.bytes);
    // Putting the old value back undoes the stamp, so one comparison covers all the other bytes.
    peer::Put<std::uint32_t>(rest, 12, 0xABCD1111);
    EXPECT_EQ(rest, action100Copy) << "only the stamp changes";
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_ACTION, &r));
    EXPECT_EQ(r.bytes, ActionRecord(99, 0xABCD1111));
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_ACTION, &r));
    EXPECT_EQ(r.bytes, shortAction);
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_ITEM, &r));
    EXPECT_EQ(r.Get<std::uint32_t>(16), 765432u);
    ASSERT_TRUE(m_peer.ExpectRecord(_MSG_ITEM, &r));
    EXPECT_EQ(r.bytes, ItemRecord(26));
}

TEST_F(Network, StampTableFollowsTheHeroAndGoesWithTheConnection) {
    ConnectNetwork();
    m_host.heroId = 1000001;
    g_objNetwork.BuildStampTable();
    // Copied out, because the table is built again below and has to be compared with this first
    // state.
    std::vector<std::int32_t> first(g_objNetwork.GetStampTable(),
                                    g_objNetwork.GetStampTable() + CNetwork::STAMP_TABLE_SIZE);
    g_objNetwork.BuildStampTable();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), g_objNetwork.GetStampTable()));
    // A hero id that differs by one must already give another table, while the rebuild before it
    // with the same id gave equal values.
    m_host.heroId = 1000002;
    g_objNetwork.BuildStampTable();
    EXPECT_FALSE(std::equal(first.begin(), first.end(), g_objNetwork.GetStampTable()));
    // Entries stay within 16 bits, since the stamp fills only the low half of a field.
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [](std::int32_t v) { return v >= 0 && v < 65536; }));
    // Opening a new connection drops the table, so records leave unstamped again until it is
    // rebuilt.
    ConnectNetwork();
    EXPECT_EQ(g_objNetwork.GetStampTable(), nullptr);
}

// The crash line of a record: stack entries first, then the guard's text with
// the record's type and the payload dump, ending the line; the time follows on
// the next line (LogCatch ends its text with a line feed).
std::vector<std::string> RecordCrashLines() {
    const auto lines = testsupport::DebugLogLines();
    std::vector<std::string> found;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].find("CNetwork::ProcessNetMsg crash!") == std::string::npos)
            continue;
        found.push_back(lines[k]);
        // The bound is tested first, so a crash line at the very end of the log fails the check
        // without reading past the list.
        EXPECT_TRUE(k + 1 < lines.size() && lines[k + 1].rfind(" -- ", 0) == 0) << lines[k];
    }
    return found;
}

// Matches one to seven stack entries and then the guard's text, as in "(test_network 0x1f:0)
// CATCH(...): *** Network.cpp,12,9002 CNetwork::ProcessNetMsg crash!7f ". `tail` goes into the
// pattern as it is, so callers escape brackets in it, and an empty tail means that nothing follows
// the exclamation mark.
std::regex RecordCrashShape(unsigned type, const std::string& tail) {
    const std::string entry = R"(\((\S+ )?0x[0-9a-f]+:[0-6]\) )";
    return std::regex("^(" + entry + R"(){1,7}CATCH\(\.\.\.\): \*\*\* \S*Network\.cpp,\d+,)" +
                      std::to_string(type) + " CNetwork::ProcessNetMsg crash!" + tail + "$");
}

TEST_F(Network, ThrowingRecordIsLoggedWithItsPayloadAndTheNextOneRuns) {
    ConnectNetwork();
    // The dump prints hex without padding and a space after each byte, so 01 ab ff 00 10 reads "1
    // ab ff 0 10 ".
    Bytes bad = peer::MakeRecord(kThrowType, {0x01, 0xab, 0xff, 0x00, 0x10});
    Bytes fault = peer::MakeRecord(kFaultType, {0x7f});
    Bytes bare = peer::MakeRecord(kThrowType);
    ASSERT_TRUE(m_peer.SendPlain(peer::Join({bad, peer::MakePatternRecord(kProbeType, 8), fault,
                                             bare, peer::MakePatternRecord(kProbeType, 1024, 0)})));
    // The last record in the stream is a probe. Once two probes have run, the three failing
    // records before it have been handled too, and their log lines can be counted.
    ASSERT_TRUE(FramesUntil([] { return Probes().processed.size() == 2; }));
    EXPECT_EQ(Probes().alive, 0);
    const auto lines = RecordCrashLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(lines[0], RecordCrashShape(kThrowType, "1 ab ff 0 10 ")))
        << lines[0];
    // A fault record is reported with the stack of the fault, in this program.
    EXPECT_TRUE(std::regex_match(lines[1], RecordCrashShape(kFaultType, "7f "))) << lines[1];
    EXPECT_EQ(lines[1].rfind("(test_network 0x", 0), 0u) << lines[1];
    EXPECT_TRUE(std::regex_match(lines[2], RecordCrashShape(kThrowType, ""))) << lines[2];
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_TRUE(g_objNetwork.IsConnected());
}

TEST_F(Network, CrashLineShowsAtMost256PayloadBytes) {
    ConnectNetwork();
    // Payload bytes 0 to f over and over: one hex digit each, so the whole
    // dump fits the log line.
    Bytes payload(1020);
    // 1020 payload bytes and the 4-byte header make 1024, the largest record, so the dump's own
    // limit is what cuts it.
    for (std::size_t k = 0; k < payload.size(); ++k)
        payload[k] = static_cast<std::uint8_t>(k & 0x0F);
    ASSERT_TRUE(m_peer.SendPlain(peer::MakeRecord(kThrowType, payload)));
    ASSERT_TRUE(FramesUntil([] { return !RecordCrashLines().empty(); }));
    std::string dump;
    // The expected dump has 256 bytes of two characters each. The pattern is anchored at its end,
    // so one byte more in the log would fail the match.
    for (int k = 0; k < 256; ++k)
        dump += "0123456789abcdef"[k & 0x0F] + std::string(" ");
    const std::string line = RecordCrashLines()[0];
    EXPECT_TRUE(std::regex_match(line, RecordCrashShape(kThrowType, dump))) << line;
}

TEST_F(Network, LoginRecordsNeverShowTheirBytesInACrashLine) {
    ConnectNetwork();
    // Account and password bytes of each login record kind.
    const Bytes secret = {'a', 'c', 'c', 't', 0, 'p', 'w', '4', '2'};
    struct Case {
        std::uint16_t type;
        std::uint16_t size;
    } cases[] = {{NETMSG_LOGIN_ACCOUNT_SEEDED, 52},
                 {NETMSG_LOGIN_ACCOUNT, 148},
                 {NETMSG_LOGIN_ACCOUNT_EX, 136}};
    for (const auto& c : cases) {
        // The filler keeps the record at its full size; the account and password bytes then
        // overwrite it just behind the 4-byte header.
        Bytes rec = peer::MakePatternRecord(c.type, c.size, 0x30);
        std::copy(secret.begin(), secret.end(), rec.begin() + 4);
        ASSERT_TRUE(m_peer.SendPlain(rec));
    }
    // The probe marks the end of the stream: when it has run, the three login records have already
    // thrown.
    ASSERT_TRUE(m_peer.SendPlain(peer::MakePatternRecord(kProbeType, 8)));
    ASSERT_TRUE(FramesUntil([] { return Probes().processed.size() == 1; }));
    const auto lines = RecordCrashLines();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        // The text with the record's size stands in place of the dump. The backslashes are for the
        // pattern; the log reads "[login record, 52 bytes]" for the first case.
        const std::string tail = "\\[login record, " + std::to_string(cases[k].size) + " bytes\\]";
        EXPECT_TRUE(std::regex_match(lines[k], RecordCrashShape(cases[k].type, tail))) << lines[k];
    }
    // 61 63 63 74 is "acct" as the dump would print it. The whole log is searched, not only the
    // crash lines.
    for (const auto& line : testsupport::DebugLogLines())
        EXPECT_EQ(line.find("61 63 63 74"), std::string::npos) << line;
}

TEST_F(Network, TheErrorReportOfARecordCrashCarriesItsTypeAndSizeButNeverItsBytes) {
    testsupport::ReportServer server;
    // Written before the crash, so that the reports go to the local server on the port it was
    // given.
    m_cwd.Write("ini/GameSetup.ini", "[DumpError]\nEnable=1\nServer=127.0.0.1:" +
                                         std::to_string(server.Port()) + "\nAction=/report\n");
    ConnectNetwork();
    const Bytes bad = peer::MakeRecord(kThrowType, {0xde, 0xad, 0xbe, 0xef, 0x42});
    Bytes login = peer::MakePatternRecord(NETMSG_LOGIN_ACCOUNT, 148, 0x30);
    const Bytes secret = {'a', 'c', 'c', 't', 0, 'p', 'w', '4', '2'};
    std::copy(secret.begin(), secret.end(), login.begin() + 4);
    ASSERT_TRUE(m_peer.SendPlain(peer::Join({bad, login, peer::MakePatternRecord(kProbeType, 8)})));
    ASSERT_TRUE(FramesUntil([] { return Probes().processed.size() == 1; }));
    // Processing ends before the reports have gone out, so the requests can be counted only after
    // this wait.
    WaitErrorReports();

    // The debug log, which stays on this machine, keeps the payload.
    const auto lines = RecordCrashLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], RecordCrashShape(kThrowType, "de ad be ef 42 ")))
        << lines[0];
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // Each report goes out on its own thread: they arrive in either order.
    std::vector<std::string> reports;
    for (const auto& r : requests) {
        const std::string report = testsupport::FormDecode(r.body.substr(4));
        // The payload is looked for as hex and the account both as text and as hex, so neither
        // form may reach the report.
        EXPECT_EQ(report.find("de ad"), std::string::npos) << report;
        EXPECT_EQ(report.find("acct"), std::string::npos) << report;
        EXPECT_EQ(report.find("61 63 63 74"), std::string::npos) << report;
        // The stack text ends at the guard's text, which ends the report.
        reports.push_back(report.substr(report.find("CATCH(...)")));
    }
    // Sorting gives a fixed order: after the common guard text the type decides, and 1060 sorts as
    // text before 9002.
    std::sort(reports.begin(), reports.end());
    ASSERT_EQ(reports.size(), 2u);
    // The sizes are those of whole records: 148 for the login record, and 4 header bytes plus 5
    // payload bytes, 9 in all, for the other.
    for (const auto& [report, type, size] :
         {std::tuple{reports[0], unsigned(NETMSG_LOGIN_ACCOUNT), 148},
          std::tuple{reports[1], unsigned(kThrowType), 9}}) {
        char tail[96];
        std::snprintf(tail, sizeof tail, ",%u CNetwork::ProcessNetMsg crash![record, %d bytes]\n",
                      type, size);
        // Checked first, because the subtraction below is unsigned and would wrap on a report
        // shorter than the tail.
        ASSERT_GE(report.size(), std::strlen(tail)) << report;
        EXPECT_EQ(report.substr(report.size() - std::strlen(tail)), tail) << report;
    }
}

TEST_F(Network, BaseProcessingAndShortRecordsInTheStream) {
    ConnectNetwork();
    // A 3-byte record: framed, but too short to carry a type. The bytes
    // behind it are the next record, which still runs.
    const Bytes three = {0x03, 0x00, 0x51};
    // The short record must take exactly its 3 bytes out of the stream. One byte more or less
    // would shift the framing of the two records behind it.
    ASSERT_TRUE(m_peer.SendPlain(peer::Join({three, peer::MakePatternRecord(kPlainType, 6, 0),
                                             peer::MakePatternRecord(kProbeType, 5)})));
    ASSERT_TRUE(FramesUntil([] { return Probes().processed.size() == 1; }));
    EXPECT_EQ(LogLinesWith("Net msg of 3 bytes dropped").size(), 1u);
    // The class that keeps the base processing only shows in the log, with its type and size.
    EXPECT_EQ(LogLinesWith("Process Msg:9003, Size:6").size(), 1u);
    EXPECT_EQ(Probes().processed[0].size, 5);
}

TEST_F(Network, OpenReplacesTheConnectionAndDeletesSocketH) {
    m_cwd.Write("Socket.h", "left over");
    ConnectNetwork();
    EXPECT_FALSE(std::filesystem::exists("Socket.h"));
    EXPECT_TRUE(g_objNetwork.IsConnected());

    // A null address or a negative port is turned down before the old connection is touched.
    EXPECT_FALSE(g_objNetwork.Open(nullptr, m_peer.Port()));
    EXPECT_FALSE(g_objNetwork.Open(peer::GamePeer::kAddress, -1));
    EXPECT_TRUE(g_objNetwork.IsConnected()) << "refused arguments change nothing";

    // An address too long for the connect buffer fails the connect; the
    // process goes on.
    EXPECT_FALSE(g_objNetwork.Open("127.000.000.00001", m_peer.Port()));
    // This address got past the argument checks, so the old connection was already given up when
    // the connect failed.
    EXPECT_FALSE(g_objNetwork.IsConnected());
    EXPECT_FALSE(Send(peer::MakeRecord(1004)));
}

TEST_F(Network, BadRecordSizeClosesTheLinkAndTheNextFrameGoesBackToLogin) {
    // 0 and 1 are smaller than the 2-byte size field itself, and 1025 is one more than the largest
    // record.
    for (std::uint16_t size : {std::uint16_t(0), std::uint16_t(1), std::uint16_t(1025)}) {
        SCOPED_TRACE(size);
        RequestGameState(GAMESTATE_LOGIN);
        m_host.loginTexts.clear();
        Probes().Reset();
        ConnectNetwork();
        // A good record, the bad size, and records behind it that must never
        // be typed: a probe and one that would throw.
        Bytes bad = peer::MakePatternRecord(kProbeType, 8, 2);
        // Only the size field is spoiled; type and payload stay those of a good probe, so the size
        // alone must cause the refusal.
        peer::Put<std::uint16_t>(bad, 0, size);
        ASSERT_TRUE(m_peer.SendPlain(peer::Join({peer::MakePatternRecord(kProbeType, 8, 1), bad,
                                                 peer::MakePatternRecord(kProbeType, 12, 3),
                                                 peer::MakeRecord(kThrowType, {1, 2})})));
        const std::string said =
            "Network: bad record size " + std::to_string(size) + " from server, link closed";
        // The log is kept across the passes, but the text names the size, so each pass waits for
        // its own line.
        ASSERT_TRUE(FramesUntil([&] { return !LogLinesWith(said).empty(); }));
        // The frame that met the bad size ends; the next one takes the
        // lost-link exit.
        EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
        g_objNetwork.ProcessNetMsg();
        EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
        EXPECT_EQ(LoginTexts(), std::vector<std::string>{kLinkLostText});
        EXPECT_FALSE(g_objNetwork.IsConnected());
        EXPECT_EQ(g_objNetwork.GetSocket(), nullptr);
        ASSERT_EQ(Probes().processed.size(), 1u);
        EXPECT_EQ(Probes().processed[0].bytes, peer::MakePatternRecord(kProbeType, 8, 1));
        // One object in all: neither the bad record nor the ones behind it got as far as having an
        // object made.
        EXPECT_EQ(Probes().created, 1);
        EXPECT_TRUE(RecordCrashLines().empty());
        ASSERT_EQ(LogLinesWith(said).size(), 1u);
        EXPECT_EQ(LogLinesWith(said)[0].rfind(said + " -- ", 0), 0u);
        EXPECT_TRUE(m_peer.WaitForClientClose()) << m_peer.LastError();
    }
}

TEST_F(Network, MalformedRecordsAreRefusedOnTheSendSideAndTheLinkStaysUp) {
    ConnectNetwork();
    // The added byte makes the length 1025 while the size field still says 1024. The log names the
    // length, so that is checked before the two are compared.
    Bytes oversized = peer::MakePatternRecord(1004, 1024);
    oversized.push_back(0);
    // 12 bytes are handed over but the field says 10.
    Bytes mismatch = peer::MakePatternRecord(1004, 12);
    peer::Put<std::uint16_t>(mismatch, 0, 10);
    EXPECT_FALSE(Send(oversized));
    EXPECT_FALSE(Send(mismatch));
    EXPECT_FALSE(g_objNetwork.SendMsg(nullptr, 12));
    EXPECT_FALSE(g_objNetwork.SendMsg(reinterpret_cast<const char*>(mismatch.data()), -4));
    for (const char* said : {"Network: send refused, record length 1025 outside 1 to 1024",
                             "Network: send refused, size field 10 differs from record length 12",
                             "Network: send refused, no record given",
                             "Network: send refused, record length -4 outside 1 to 1024"})
        EXPECT_EQ(LogLinesWith(said).size(), 1u) << said;
    EXPECT_TRUE(g_objNetwork.IsConnected());
    // Refused records must not be queued, or a later flush would still send them.
    EXPECT_EQ(g_objNetwork.GetSocket()->GetQueuedLength(), 0);

    // A good record still goes through after the four refusals, and it is the first one the peer
    // gets.
    ASSERT_TRUE(Send(peer::MakeRecord(1004, {9})));
    g_objNetwork.ProcessNetMsg();
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    peer::Record r;
    ASSERT_TRUE(m_peer.ExpectRecord(1004, &r)) << m_peer.LastError();
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(r.bytes, peer::MakeRecord(1004, {9}));
}

} // namespace
