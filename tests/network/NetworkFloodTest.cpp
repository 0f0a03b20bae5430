// A server that sends more than a frame takes: each frame runs at most
// NET_RECORDS_PER_FRAME records, in order, and carries the rest to the next;
// what arrived before the server closed still runs before the lost-link exit.
// Everything here counts records; no wait measures the machine's speed.
#include "NetTestSupport.h"

#include <atomic>
#include <thread>

namespace {

using namespace nettest;
using peer::Bytes;

class NetworkFlood : public NetFixture {
protected:
    // A probe record carrying its sequence number at offset 4.
    static Bytes Numbered(std::uint32_t seq) {
        Bytes rec = peer::MakePatternRecord(kProbeType, 12);
        peer::Put<std::uint32_t>(rec, 4, seq);
        return rec;
    }
    static std::uint32_t SeqOf(const Processed& p) {
        std::uint32_t seq = 0;
        std::memcpy(&seq, p.bytes.data() + 4, sizeof seq);
        return seq;
    }

    // Runs one frame and checks what it ran: at most the bound, each record
    // the one after the last. Returns how many it ran.
    std::size_t Frame() {
        const std::size_t before = Probes().processed.size();
        g_objNetwork.ProcessNetMsg();
        const std::size_t ran = Probes().processed.size() - before;
        EXPECT_LE(ran, static_cast<std::size_t>(NET_RECORDS_PER_FRAME)) << "frame " << m_frames;
        for (std::size_t k = before; k < Probes().processed.size(); ++k)
            EXPECT_EQ(SeqOf(Probes().processed[k]), k) << "frame " << m_frames;
        ++m_frames;
        return ran;
    }

    int m_frames = 0;
};

TEST_F(NetworkFlood, RecordsHeldWhenTheServerClosesRunOverSeveralFramesBeforeTheExit) {
    ConnectNetwork();
    constexpr std::uint32_t kRecords = 4 * NET_RECORDS_PER_FRAME + 17;
    Bytes burst;
    for (std::uint32_t seq = 0; seq < kRecords; ++seq) {
        const Bytes rec = Numbered(seq);
        burst.insert(burst.end(), rec.begin(), rec.end());
    }
    ASSERT_TRUE(m_peer.SendPlain(burst)) << m_peer.LastError();
    m_peer.Close();

    int framesWithRecords = 0;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        const std::size_t done = Probes().processed.size();
        if (Frame() > 0)
            ++framesWithRecords;
        if (GameState() != GAMESTATE_BACK_TO_LOGIN)
            return false;
        // The exit comes only once every record that arrived has run.
        EXPECT_EQ(done, kRecords);
        return true;
    }));
    ASSERT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_EQ(Probes().processed.size(), kRecords);
    EXPECT_GE(framesWithRecords, 5);
    EXPECT_EQ(LoginTexts(), std::vector<std::string>{kLinkLostText});
    EXPECT_FALSE(g_objNetwork.IsConnected());
    EXPECT_EQ(Probes().alive, 0);
}

TEST_F(NetworkFlood, AServerThatNeverStopsSendingGetsABoundedShareOfEachFrame) {
    ConnectNetwork();
    // The server sends numbered records in pieces of 64 until the test ends
    // the connection; when the client takes less than it sends, it waits for
    // room.
    constexpr std::uint32_t kPiece = 64;
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::thread server([&] {
        std::uint32_t seq = 0;
        while (!stop) {
            Bytes piece;
            for (std::uint32_t k = 0; k < kPiece; ++k) {
                const Bytes rec = Numbered(seq + k);
                piece.insert(piece.end(), rec.begin(), rec.end());
            }
            if (!m_peer.SendPlain(piece, 30000))
                break;
            seq += kPiece;
        }
        done = true;
    });

    // Frames while the flood goes on: each one ends within the bound, and
    // the records come in order.
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        Frame();
        return Probes().processed.size() >= 8u * NET_RECORDS_PER_FRAME;
    }));
    EXPECT_FALSE(done) << "the server was still sending";
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_TRUE(g_objNetwork.IsConnected());

    // The client ends the connection; the server's next send fails.
    stop = true;
    g_objNetwork.Destroy();
    server.join();
    EXPECT_EQ(Probes().alive, 0);
}

} // namespace
