/*
 * Checks how a CStreamSocket frames, scrambles, queues and logs records, with a GamePeer in the
 * same process playing the server. Most tests connect the two, then push records one way or the
 * other and compare bytes. Outgoing records wait in a queue until Flush, or until a Send that
 * finds no room; incoming bytes are held until a whole record can be given out. Failure tests look
 * at the return value, at whether the link is still open and at the queue length, and the
 * StreamSocketLog tests also count lines in the debug log.
 */
#include "network/Socket.h"
#include "peer/GamePeer.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>

namespace {

using peer::Bytes;
using peer::GamePeer;

// Heap-held: the socket object carries its 64 KB ring.
std::unique_ptr<CStreamSocket> ConnectTo(GamePeer& server) {
    auto sock = std::make_unique<CStreamSocket>();
    // The connect completes against the listening port before Accept runs, so one thread can do
    // both in this order. EXPECT is used because an ASSERT cannot return from a function that has
    // a result.
    EXPECT_TRUE(sock->Connect(GamePeer::kAddress, server.Port(), false));
    EXPECT_TRUE(server.Accept()) << server.LastError();
    return sock;
}

// The next record the socket gives out, received until one comes or the wait
// guard runs out (loopback is quick); empty when none came.
Bytes NextRecordSoon(CStreamSocket& sock) {
    char out[MAX_NETMSG_SIZE];
    int len = 0;
    // The wait stops at the first Receive that succeeds, so exactly one record is taken and later
    // ones stay in the socket for the next call.
    if (!testsupport::WaitUntil([&] { return sock.Receive(out, len); }))
        return {};
    return Bytes(out, out + len);
}

TEST(StreamSocket, KnownRecordCrossesTheWireScrambledBothWays) {
    GamePeer server;
    auto sock = ConnectTo(server);
    // Little-endian header: 0c 00 is the size, 12, which counts the header itself, and f2 03 is
    // the type, 0x03f2 = 1010. Eight payload bytes follow.
    const Bytes record = {0x0c, 0x00, 0xf2, 0x03, 0x01, 0x02, 0x03, 0x04, 0xaa, 0xbb, 0xcc, 0xdd};
    const Bytes wire = {0xf3, 0x16, 0xf7, 0x87, 0x42, 0x68, 0x2a, 0x3c, 0xad, 0x85, 0x41, 0x31};

    ASSERT_TRUE(sock->Send(record.data(), static_cast<int>(record.size())));
    EXPECT_EQ(server.PendingBytes(), 0u) << "nothing leaves before the flush";
    ASSERT_TRUE(sock->Flush());
    peer::Record got;
    ASSERT_TRUE(server.ExpectRecord(1010, &got)) << server.LastError();
    EXPECT_EQ(got.wire, wire);
    EXPECT_EQ(got.bytes, record);

    // The server's first bytes are scrambled with the same table entries.
    ASSERT_TRUE(server.SendWire(wire));
    // Both directions start at the same point of the scrambling, so the bytes the client sent
    // first also decode as the first bytes it receives.
    EXPECT_EQ(NextRecordSoon(*sock), record);
}

TEST(StreamSocket, ConnectRefusesWhatIsNotADottedAddressOrHasNoListener) {
    GamePeer server;
    // The port passed with these does have a listener, so a refusal comes from the address text
    // and not from a dead port.
    const char* refused[] = {"localhost",
                             "127.1",
                             "::1",
                             "",
                             "127.0.0.1 ",
                             "127.000.000.0001",
                             "1234567890123456789012345678901234567890"};
    for (const char* address : refused) {
        CStreamSocket sock;
        EXPECT_FALSE(sock.Connect(address, server.Port(), false)) << address;
        EXPECT_FALSE(sock.IsOpen()) << address;
    }
    CStreamSocket sock;
    EXPECT_FALSE(sock.Connect(nullptr, server.Port(), false));

    // A port nobody listens on.
    const testsupport::ClosedPort deadPort;
    // The same object was just refused for a null address; here the address is good and only the
    // listener is absent.
    EXPECT_FALSE(sock.Connect(GamePeer::kAddress, deadPort.Port(), false));
    EXPECT_FALSE(sock.IsOpen());
}

TEST(StreamSocket, FullSizeRecordsPassBothWays) {
    GamePeer server;
    auto sock = ConnectTo(server);
    // 1024 is the largest length Send accepts, so this is the upper edge in both directions.
    const Bytes out = peer::MakePatternRecord(1004, 1024, 3);
    ASSERT_TRUE(sock->Send(out.data(), 1024));
    ASSERT_TRUE(sock->Flush());
    peer::Record got;
    ASSERT_TRUE(server.ExpectRecord(1004, &got)) << server.LastError();
    EXPECT_EQ(got.bytes, out);

    const Bytes in = peer::MakePatternRecord(1014, 1024, 200);
    ASSERT_TRUE(server.SendPlain(in));
    EXPECT_EQ(NextRecordSoon(*sock), in);
}

TEST(StreamSocket, RecordsArrivingTogetherOrInPiecesComeOutWhole) {
    GamePeer server;
    auto sock = ConnectTo(server);
    const Bytes a = peer::MakePatternRecord(2000, 10, 1);
    const Bytes b = peer::MakePatternRecord(2001, 700, 2);
    // Both records go out in one write of 710 bytes, so reading the first brings in the second as
    // well.
    ASSERT_TRUE(server.SendPlain(peer::Join({a, b})));
    ASSERT_EQ(NextRecordSoon(*sock), a);
    char buf[MAX_NETMSG_SIZE];
    int len = 0;
    // No wait here: the record must come from what the socket holds. The next call finds nothing
    // and returns false.
    ASSERT_TRUE(sock->Receive(buf, len)); // already held
    EXPECT_EQ(Bytes(buf, buf + len), b);
    EXPECT_FALSE(sock->Receive(buf, len));

    // A record in two pieces is returned once its last byte is there.
    const Bytes c = peer::MakePatternRecord(2002, 1000, 3);
    // One byte is not even the whole two-byte size field, so the record's length is still unknown.
    ASSERT_TRUE(server.SendPlain(Bytes(c.begin(), c.begin() + 1)));
    // The pause gives the piece time to arrive; otherwise the false below could just mean that
    // nothing had come yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(sock->Receive(buf, len));
    // Now 600 of 1000 bytes are there: the size is known but 400 bytes are missing, so Receive
    // must hold back.
    ASSERT_TRUE(server.SendPlain(Bytes(c.begin() + 1, c.begin() + 600)));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(sock->Receive(buf, len));
    ASSERT_TRUE(server.SendPlain(Bytes(c.begin() + 600, c.end())));
    EXPECT_EQ(NextRecordSoon(*sock), c);
    EXPECT_TRUE(sock->IsOpen());
}

TEST(StreamSocket, QueueOverflowFlushesFirstAndClosesWhenThePeerTakesNothing) {
    GamePeer server;
    auto sock = ConnectTo(server);
    const Bytes rec = peer::MakePatternRecord(1004, 1000, 0);
    // Eight records fill the queue; the ninth flushes it first.
    for (int k = 0; k < 8; ++k)
        ASSERT_TRUE(sock->Send(rec.data(), 1000));
    EXPECT_EQ(sock->GetQueuedLength(), 8000);
    ASSERT_TRUE(sock->Send(rec.data(), 1000));
    // The 8000 queued bytes have left and only the ninth record waits; without the flush the
    // length would be 9000.
    EXPECT_EQ(sock->GetQueuedLength(), 1000);

    // The server reads nothing: once the stack's buffers are full the
    // record that does not fit closes the connection.
    bool refused = false;
    // The bound of 200000 records, about 200 MB, ends the loop even if no Send is ever refused.
    for (int k = 0; k < 200000 && !refused; ++k)
        refused = !sock->Send(rec.data(), 1000);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(sock->IsOpen());
    EXPECT_EQ(sock->GetQueuedLength(), 0);
}

TEST(StreamSocket, RecordIsRefusedWhenTheFlushMakingRoomForItFails) {
    GamePeer server;
    auto sock = ConnectTo(server);
    // The descriptor is fetched before the server closes, so that the client's end can be polled
    // directly later.
    const int clientEnd = server.ClientSocket();
    ASSERT_GE(clientEnd, 0);
    server.Close();
    // The first bytes after the peer's close draw its reset; once it is in,
    // the client's end reports an error.
    const Bytes rec = peer::MakePatternRecord(1004, 1000, 0);
    ASSERT_TRUE(sock->Send(rec.data(), 1000));
    ASSERT_TRUE(sock->Flush());
    // Polling the descriptor leaves the CStreamSocket unaware of the reset. Asking IsAlive instead
    // would close it, and the eight sends below would fail too early.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        // No events are requested because poll reports POLLERR regardless.
        pollfd p{clientEnd, 0, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & POLLERR) != 0;
    }));
    // These succeed on a dead connection because Send only queues while there is room: 8 x 1000
    // bytes fit.
    for (int k = 0; k < 8; ++k)
        ASSERT_TRUE(sock->Send(rec.data(), 1000));
    // The ninth needs a flush, which fails and closes the link.
    EXPECT_FALSE(sock->Send(rec.data(), 1000));
    EXPECT_FALSE(sock->IsOpen());
    EXPECT_EQ(sock->GetQueuedLength(), 0);
}

TEST(StreamSocket, PeerCloseIsSeenByIsAliveAndReceive) {
    GamePeer server;
    auto sock = ConnectTo(server);
    EXPECT_TRUE(sock->IsAlive());
    server.Close();
    // The close takes a moment to arrive, hence the wait. IsAlive itself closes the socket on
    // noticing it, which the IsOpen check relies on.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !sock->IsAlive(); }));
    EXPECT_FALSE(sock->IsOpen());
    char buf[MAX_NETMSG_SIZE];
    int len = 0;
    EXPECT_FALSE(sock->Receive(buf, len));
    const Bytes rec = peer::MakeRecord(1004);
    EXPECT_FALSE(sock->Send(rec.data(), 4));
}

// The debug log goes to a temporary folder, on a fixed day.
class StreamSocketLog : public ::testing::Test {
protected:
    StreamSocketLog() { plat::clock::SetWallTime(1700000000); }
    ~StreamSocketLog() override { plat::clock::ClearWallTime(); }
    // Log lines that begin with `text` and hold nothing else but the time.
    int LinesSaying(const std::string& text) {
        // The separator after the text keeps a longer message with the same beginning from being
        // counted.
        return static_cast<int>(testsupport::DebugLogLinesStarting(text + " -- ").size());
    }
    // Built before the constructor body and removed after the destructor body. Each test gets its
    // own fixture object, so line counts start from zero.
    testsupport::TempCwd m_cwd;
};

TEST_F(StreamSocketLog, BadReceivedSizeIsLoggedAndClosesTheLinkWithoutReadingOn) {
    // 0 and 1 are smaller than the size field itself, 1025 is one past the limit, and 65535 is the
    // most the field can hold.
    for (std::uint16_t size :
         {std::uint16_t(0), std::uint16_t(1), std::uint16_t(1025), std::uint16_t(0xFFFF)}) {
        SCOPED_TRACE(size);
        GamePeer server;
        auto sock = ConnectTo(server);
        const Bytes before = peer::MakePatternRecord(1004, 8, 1);
        Bytes bad = peer::MakePatternRecord(1004, 8, 2);
        // Only the size field changes; the record still occupies 8 bytes, so a reader that skipped
        // it could find the good one behind.
        peer::Put<std::uint16_t>(bad, 0, size);
        ASSERT_TRUE(
            server.SendPlain(peer::Join({before, bad, peer::MakePatternRecord(1004, 8, 3)})));
        ASSERT_EQ(NextRecordSoon(*sock), before);
        char buf[MAX_NETMSG_SIZE];
        int len = 0;

        // Nothing behind the bad size comes out; the link closes.
        bool gotMore = false;
        // The wait's result is not needed: the IsOpen check after it fails if the link never
        // closed.
        testsupport::WaitUntil([&] {
            if (sock->Receive(buf, len))
                gotMore = true;
            return !sock->IsOpen();
        });
        EXPECT_FALSE(gotMore);
        EXPECT_FALSE(sock->IsOpen());
        EXPECT_FALSE(sock->Receive(buf, len));
        EXPECT_TRUE(server.WaitForClientClose()) << server.LastError();
        EXPECT_EQ(LinesSaying("Network: bad record size " + std::to_string(size) +
                              " from server, link closed"),
                  1);
    }
}

TEST_F(StreamSocketLog, MalformedRecordsAreRefusedAndTheStreamStaysInStep) {
    GamePeer server;
    auto sock = ConnectTo(server);
    Bytes mismatch = peer::MakePatternRecord(1004, 12, 0);
    peer::Put<std::uint16_t>(mismatch, 0, 10);
    // Built at the limit, then grown by one byte. Its size field differs from 1025 too, yet the
    // expected line names the length, so the length is checked first.
    Bytes oversized = peer::MakePatternRecord(1004, 1024, 0);
    oversized.resize(1025);
    const Bytes one = {0x01};
    struct Case {
        // Borrowed from the byte vectors above, which must outlive the cases.
        const std::uint8_t* record;
        int length;
        std::string line;
    } cases[] = {
        {mismatch.data(), 12, "Network: send refused, size field 10 differs from record length 12"},
        {oversized.data(), 1025, "Network: send refused, record length 1025 outside 1 to 1024"},
        {mismatch.data(), 0, "Network: send refused, record length 0 outside 1 to 1024"},
        {one.data(), 1, "Network: send refused, a record of 1 byte has no room for its size field"},
        {nullptr, 12, "Network: send refused, no record given"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(sock->Send(c.record, c.length)) << c.line;
        EXPECT_EQ(LinesSaying(c.line), 1) << c.line;
        EXPECT_TRUE(sock->IsOpen()) << c.line;
        // A refused record leaves nothing in the queue; a partial one would shift the record
        // boundaries for the server.
        EXPECT_EQ(sock->GetQueuedLength(), 0) << c.line;
    }
    int len = 0;
    EXPECT_FALSE(sock->Receive(nullptr, len));
    EXPECT_EQ(LinesSaying("Network: receive refused, no buffer given"), 1);

    // The first record on the wire is the next good one, scrambled from the
    // start of the stream.
    const Bytes good = peer::MakePatternRecord(1004, 12, 0);
    ASSERT_TRUE(sock->Send(good.data(), 12));
    ASSERT_TRUE(sock->Flush());
    peer::Record got;
    ASSERT_TRUE(server.ExpectRecord(1004, &got)) << server.LastError();
    // Index 0 shows that no refused record reached the server ahead of this one.
    EXPECT_EQ(got.index, 0);
    EXPECT_EQ(got.bytes, good);
    EXPECT_EQ(server.PendingBytes(20), 0u);
}

TEST_F(StreamSocketLog, ConnectRefusalsSayWhy) {
    CStreamSocket sock;
    EXPECT_FALSE(sock.Connect(nullptr, 4000, false));
    // 16 characters, one more than the longest dotted address such as 255.255.255.255.
    EXPECT_FALSE(sock.Connect("127.000.000.0001", 4000, false));
    EXPECT_EQ(LinesSaying("Network: connect refused, address missing or longer than 15 characters"),
              1); // the same text twice in a row is logged once
    // One past the 16-bit range: cut to 16 bits it would become port 0, so it has to be refused as
    // given.
    EXPECT_FALSE(sock.Connect(GamePeer::kAddress, 65536, false));
    EXPECT_EQ(LinesSaying("Network: connect refused, port 65536 outside 0 to 65535"), 1);
}

} // namespace
