/*
 * Checks a queue that holds request records back and lets one go per Process call, once the clock
 * has moved on from the moment of queuing. The tests add counted records, step a manual clock and
 * run frames, then compare three things: how many requests wait, how many record objects are
 * alive, and what bytes reached the peer. Connect has to run before a test expects bytes at the
 * peer.
 */
#include "role/JumpMessage.h"

#include "foundation/GameStateLink.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

namespace {

// A request record that counts its living objects.
class CMsgCounted : public CNetMsg {
public:
    explicit CMsgCounted(std::uint16_t type, std::uint8_t seed = 0) {
        ++s_alive;
        const peer::Bytes rec = peer::MakePatternRecord(type, 10, seed);
        Create(reinterpret_cast<const char*>(rec.data()), static_cast<unsigned>(rec.size()));
    }
    ~CMsgCounted() override { --s_alive; }
    static int s_alive;
};
int CMsgCounted::s_alive = 0;

class JumpMessageTest : public ::testing::Test {
protected:
    JumpMessageTest() {
        plat::clock::SetWallTime(1700000000);
        // The network object is global, so each test starts from a closed connection and leaves
        // one behind.
        g_objNetwork.Destroy();
        RequestGameState(GAMESTATE_IN_GAME);
        g_objHero.SetNetworkGuard(true);
        // The counter is static and outlives a test; without the reset, objects left over from one
        // test would shift the counts of the next.
        CMsgCounted::s_alive = 0;
    }
    ~JumpMessageTest() override {
        g_objNetwork.Destroy();
        g_objHero.SetNetworkGuard(false);
        plat::clock::ClearWallTime();
    }

    void Connect() { peer::ConnectNetwork(m_peer); }

    // One frame of the main dialog: the queue, then the network, whose flush
    // sends what was queued; then a millisecond passes.
    void Frame() {
        m_queue.Process();
        g_objNetwork.ProcessNetMsg();
        m_clock.Advance(1);
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{300000};
    peer::GamePeer m_peer;
    CJumpMessage m_queue;
};

TEST_F(JumpMessageTest, ThreeQueuedRequestsLeaveOnePerFrameInOrder) {
    Connect();
    m_queue.Add(new CMsgCounted(2070, 1));
    m_queue.Add(new CMsgCounted(9101, 2));
    m_queue.Add(new CMsgCounted(2070, 3));
    EXPECT_EQ(m_queue.GetCount(), 3);

    // The frame in which they were queued sends nothing.
    Frame();
    EXPECT_EQ(m_queue.GetCount(), 3);
    EXPECT_EQ(m_peer.PendingBytes(50), 0u);

    // The seeds 1, 2 and 3 tell the two 2070 records apart, so a swap of the first and third would
    // show in the bytes although the types match.
    const std::uint16_t types[] = {2070, 9101, 2070};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        Frame();
        EXPECT_EQ(m_queue.GetCount(), 2 - k);
        EXPECT_EQ(CMsgCounted::s_alive, 2 - k) << "a sent request is deleted";
        auto rec = m_peer.ReadRecord();
        ASSERT_TRUE(rec) << m_peer.LastError();
        EXPECT_EQ(rec->type, types[k]);
        EXPECT_EQ(rec->bytes,
                  peer::MakePatternRecord(types[k], 10, static_cast<std::uint8_t>(k + 1)));
        EXPECT_EQ(m_peer.PendingBytes(20), 0u) << "one request per frame";
    }
    Frame();
    EXPECT_EQ(m_peer.PendingBytes(20), 0u);
}

TEST_F(JumpMessageTest, RequestStaysQueuedWithinTheMillisecondItWasQueued) {
    Connect();
    m_queue.Add(new CMsgCounted(2070));
    m_queue.Process();
    // A second call at the same clock reading shows that elapsed time releases a request, not the
    // number of calls.
    m_queue.Process();
    EXPECT_EQ(m_queue.GetCount(), 1);
    m_clock.Advance(1);
    m_queue.Process();
    EXPECT_EQ(m_queue.GetCount(), 0);
    g_objNetwork.ProcessNetMsg();
    EXPECT_TRUE(m_peer.ExpectRecord(2070)) << m_peer.LastError();
}

TEST_F(JumpMessageTest, RequestQueuedJustBeforeTheClockWrapsStillLeaves) {
    // In unsigned 32-bit arithmetic 0 - 0xFFFFFFFF is 1, so one millisecond has passed. A plain
    // test for "now greater than queued" would hold the request back here.
    m_clock.Set(0xFFFFFFFFu);
    m_queue.Add(new CMsgCounted(2070));
    m_clock.Set(0);    // one millisecond later
    m_queue.Process(); // unconnected: the send fails, the request goes all the same
    EXPECT_EQ(m_queue.GetCount(), 0);
    EXPECT_EQ(CMsgCounted::s_alive, 0);
}

TEST_F(JumpMessageTest, ClearAndDestructionDropWithoutSending) {
    Connect();
    m_queue.Add(new CMsgCounted(2070));
    m_queue.Add(new CMsgCounted(2070));
    m_queue.Clear();
    EXPECT_EQ(m_queue.GetCount(), 0);
    EXPECT_EQ(CMsgCounted::s_alive, 0);
    {
        // The queue goes out of scope with one request still waiting, so its destructor has to
        // delete that request for the count to return to 0.
        CJumpMessage local;
        local.Add(new CMsgCounted(9101));
        local.Add(nullptr); // refused
        EXPECT_EQ(local.GetCount(), 1);
    }
    EXPECT_EQ(CMsgCounted::s_alive, 0);
    // Five milliseconds make any request that survived Clear due, so the silence that follows
    // means something.
    m_clock.Advance(5);
    Frame();
    Frame();
    EXPECT_EQ(m_peer.PendingBytes(50), 0u);
}

} // namespace
