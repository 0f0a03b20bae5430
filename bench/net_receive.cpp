// Records per second through the receive path: bytes as they arrive are
// unscrambled into the ring, framed, built by the factory, created, run and
// deleted, for full-size and for small records. Every heap allocation is
// counted, so the figure shows that a record costs one (its message object).
#include "network/NetMsg.h"
#include "network/Network.h"
#include "network/Socket.h"

#include "support/CountingNew.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr std::uint16_t kBenchType = 9001;

class CMsgBench : public CNetMsg {
public:
    void Process(void*) override {
        std::uint32_t v = 0;
        GetReader().Read(4, v);
        benchmark::DoNotOptimize(v);
    }
};
const CNetMsgRegistrar<CMsgBench> s_bench(kBenchType, 8);

// One scrambler period of records (65536 bytes), scrambled as the server
// sends them: the client's receive state comes back to the same place after
// each batch, so the batch can be fed again and again.
std::vector<char> MakeBatch(int recordSize) {
    std::vector<char> batch(65536);
    for (std::size_t at = 0; at < batch.size(); at += recordSize) {
        const std::uint16_t size = static_cast<std::uint16_t>(recordSize);
        std::memcpy(&batch[at], &size, 2);
        std::memcpy(&batch[at + 2], &kBenchType, 2);
        for (int k = 4; k < recordSize; ++k)
            batch[at + k] = static_cast<char>(k);
    }
    SStreamScrambler server;
    InitStreamScrambler(server);
    ApplyStreamScrambler(server, batch.data(), static_cast<int>(batch.size()), true);
    return batch;
}

void ReceivePath(benchmark::State& state) {
    const int recordSize = static_cast<int>(state.range(0));
    const std::vector<char> batch = MakeBatch(recordSize);
    const int perBatch = 65536 / recordSize;
    static CRecvRing ring;
    ring.Clear();
    SStreamScrambler client;
    InitStreamScrambler(client);
    char record[MAX_NETMSG_SIZE];
    long long records = 0;
    const long long allocBefore = AllocationCount();

    for (auto _ : state) {
        // The socket hands over what the stack holds in pieces of 16 KB.
        std::size_t at = 0;
        auto source = [&](char* dst, int room) -> int {
            if (at >= batch.size())
                return -1;
            std::size_t n =
                std::min<std::size_t>({batch.size() - at, 16384u, static_cast<std::size_t>(room)});
            std::memcpy(dst, batch.data() + at, n);
            at += n;
            return static_cast<int>(n);
        };
        int size = 0;
        while (at < batch.size() || ring.PeekFrame(&size) == CRecvRing::Frame::Ready) {
            ring.Fill(source, client);
            while (ring.PeekFrame(&size) == CRecvRing::Frame::Ready) {
                ring.Take(record, size);
                ProcessNetRecord(record, size);
                ++records;
            }
        }
        benchmark::DoNotOptimize(record);
    }
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(records * recordSize);
    state.counters["allocs_per_record"] =
        records ? double(AllocationCount() - allocBefore) / double(records) : 0.0;
    state.counters["records_per_batch"] = perBatch;
}

} // namespace

BENCHMARK(ReceivePath)->Arg(1024)->Arg(16);
