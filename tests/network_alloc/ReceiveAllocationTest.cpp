// Records through the receive path cost no heap allocation: the ring is part
// of the socket, a record is read in place, and its message object lives in a
// block the factory reuses. Counted with a global operator new, not timed.
#include "dataset/GameDataSet.h"
#include "foundation/GameStateLink.h"
#include "network/NetMsg.h"
#include "network/Network.h"
#include "network/Socket.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "support/CountingNew.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

namespace {

constexpr std::uint16_t kCountedType = 9101;

// Runs without allocating: it only counts and reads a field.
class CMsgCounted : public CNetMsg {
public:
    void Process(void*) override {
        ++s_processed;
        s_sum += GetReader().Get<std::uint32_t>(4);
    }
    static inline long long s_processed = 0;
    static inline std::uint64_t s_sum = 0;
};
const CNetMsgRegistrar<CMsgCounted> s_counted(kCountedType, 8);

peer::Bytes Records(int count, std::uint16_t size) {
    peer::Bytes stream;
    for (int k = 0; k < count; ++k) {
        const peer::Bytes rec = peer::MakePatternRecord(kCountedType, size, std::uint8_t(k));
        stream.insert(stream.end(), rec.begin(), rec.end());
    }
    return stream;
}

TEST(ReceiveAllocation, RecordsThroughTheRingAndTheFactoryAllocateNothing) {
    const testsupport::TempCwd cwd;
    for (std::uint16_t size : {std::uint16_t(16), std::uint16_t(1024)}) {
        SCOPED_TRACE(size);
        const int count = 60000 / size;
        peer::Bytes stream = Records(count, size);
        SStreamScrambler server, client;
        InitStreamScrambler(server);
        InitStreamScrambler(client);
        ApplyStreamScrambler(server, stream.data(), static_cast<int>(stream.size()), true);
        static CRecvRing ring;
        ring.Clear();
        std::size_t at = 0;
        auto source = [&](char* dst, int room) -> int {
            if (at >= stream.size())
                return -1;
            const std::size_t n = std::min<std::size_t>(stream.size() - at, room);
            std::memcpy(dst, stream.data() + at, n);
            at += n;
            return static_cast<int>(n);
        };
        char spill[MAX_NETMSG_SIZE];
        CMsgCounted::s_processed = 0;

        const long long before = AllocationCount();
        int len = 0;
        ring.Fill(source, client);
        while (ring.PeekFrame(&len) == CRecvRing::Frame::Ready)
            ProcessNetRecord(ring.TakeInPlace(len, spill), len);
        const long long allocations = AllocationCount() - before;

        EXPECT_EQ(CMsgCounted::s_processed, count);
        EXPECT_EQ(allocations, 0);
    }
}

// A thread keeps the block its last message object lived in for its next
// one; a thread that ends gives it back.
TEST(ReceiveAllocation, BlocksKeptByEndedThreadsServeOthers) {
    const peer::Bytes rec = peer::MakePatternRecord(kCountedType, 16, 1);
    const auto* bytes = reinterpret_cast<const char*>(rec.data());
    constexpr int kThreads = 4;
    std::latch allKeep(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            delete CreateMsg(bytes, 16);
            allKeep.arrive_and_wait();
        });
    for (std::thread& t : threads)
        t.join();

    // As many objects alive at once as there are blocks take no heap.
    CNetMsg* held[kThreads] = {};
    const long long before = AllocationCount();
    for (CNetMsg*& msg : held)
        msg = CreateMsg(bytes, 16);
    const long long allocations = AllocationCount() - before;
    for (CNetMsg* msg : held) {
        EXPECT_NE(msg, nullptr);
        delete msg;
    }
    EXPECT_EQ(allocations, 0);
}

TEST(ReceiveAllocation, FramesOverALoopbackConnectionAllocateNothingPerRecord) {
    const testsupport::TempCwd cwd;
    const testsupport::ManualClock clock;
    GameDataSetQuery()->SetStr(NETTEXT_LINK_LOST, "link lost");
    RequestGameState(GAMESTATE_LOGIN);
    peer::GamePeer gamePeer;
    peer::ConnectNetwork(gamePeer);
    // The first frame and record make what lives as long as the program.
    ASSERT_TRUE(gamePeer.SendPlain(Records(1, 16)));
    CMsgCounted::s_processed = 0;
    ASSERT_TRUE(testsupport::WaitUntil([] {
        g_objNetwork.ProcessNetMsg();
        return CMsgCounted::s_processed == 1;
    }));

    // Full-size and small records in frames of their own; only the frames are
    // counted, not the waits between them.
    constexpr int kRecords = 200;
    ASSERT_TRUE(gamePeer.SendPlain(Records(kRecords / 2, 1024)));
    ASSERT_TRUE(gamePeer.SendPlain(Records(kRecords / 2, 16)));
    CMsgCounted::s_processed = 0;
    long long allocations = 0;
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        const long long before = AllocationCount();
        g_objNetwork.ProcessNetMsg();
        allocations += AllocationCount() - before;
        return CMsgCounted::s_processed >= kRecords;
    }));
    EXPECT_EQ(CMsgCounted::s_processed, kRecords);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    g_objNetwork.Destroy();
    GameDataSetQuery()->Clear();
}

} // namespace
