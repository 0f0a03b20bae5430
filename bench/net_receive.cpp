// Records per second through the receive path: bytes as they arrive are
// unscrambled into the ring, framed, read in place, built by the factory, run
// and deleted, for full-size and for small records.
//
// The baseline runs in the same iterations: one in-place XOR pass over as
// many bytes as the path takes in (65536), written so that the compiler makes
// its fastest form of it (a slower baseline would flatter the ratio). The
// reported time is the path's alone. On a busy machine single iterations of
// either are slowed at random, so the ratio is taken from the fastest
// iteration of each:
//   xor_ns        the baseline
//   path_ns       the receive path
//   ratio_to_xor  path_ns / xor_ns
//   ratio_mean    the same from the totals of all iterations
//   recv_copy_ns  of the path, what stands in for the socket's receive: the
//                 stack's bytes copied into the ring in pieces of 16 KB
//   allocs_per_record  heap allocations per record
#include "network/NetMsg.h"
#include "network/Network.h"
#include "network/Socket.h"

#include "support/CountingNew.h"
#include "support/ReferenceLoop.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint16_t kBenchType = 9001;
constexpr std::size_t kBatchBytes = 65536;
static_assert(kBatchBytes == kReferenceBytes, "the baseline passes over as many bytes");
constexpr std::size_t kPieceBytes = 16384;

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
    std::vector<char> batch(kBatchBytes);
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

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void ReceivePath(benchmark::State& state) {
    const int recordSize = static_cast<int>(state.range(0));
    const std::vector<char> batch = MakeBatch(recordSize);
    static CRecvRing ring;
    static char copied[kBatchBytes];
    ring.Clear();
    SStreamScrambler client;
    InitStreamScrambler(client);
    char spill[MAX_NETMSG_SIZE];
    long long records = 0;
    double pathTotal = 0, xorTotal = 0;
    double pathBest = 1e9, xorBest = 1e9, copyBest = 1e9;
    const long long allocBefore = AllocationCount();

    for (auto _ : state) {
        const auto xorStart = Clock::now();
        ReferencePass();
        const auto copyStart = Clock::now();
        for (std::size_t at = 0; at < kBatchBytes; at += kPieceBytes)
            std::memcpy(copied + at, batch.data() + at, kPieceBytes);
        // Seen from outside, or the copies into it would be left out.
        char* seen = copied;
        benchmark::DoNotOptimize(seen);
        benchmark::ClobberMemory();
        const auto start = Clock::now();

        // The socket hands over what the stack holds in pieces of 16 KB.
        std::size_t at = 0;
        auto source = [&](char* dst, int room) -> int {
            if (at >= batch.size())
                return -1;
            const std::size_t n =
                std::min({batch.size() - at, kPieceBytes, static_cast<std::size_t>(room)});
            std::memcpy(dst, batch.data() + at, n);
            at += n;
            return static_cast<int>(n);
        };
        // As the socket does: the ring is filled when no whole record is
        // held, and each record is framed once and read in place.
        int size = 0;
        for (;;) {
            if (ring.PeekFrame(&size) != CRecvRing::Frame::Ready) {
                if (at >= batch.size())
                    break;
                ring.Fill(source, client);
                continue;
            }
            ProcessNetRecord(ring.TakeInPlace(size, spill), size);
            ++records;
        }
        const auto end = Clock::now();

        const double path = Seconds(start, end);
        const double xorPass = Seconds(xorStart, copyStart);
        pathTotal += path;
        xorTotal += xorPass;
        pathBest = std::min(pathBest, path);
        xorBest = std::min(xorBest, xorPass);
        copyBest = std::min(copyBest, Seconds(copyStart, start));
        state.SetIterationTime(path);
    }
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(records * recordSize);
    state.counters["allocs_per_record"] =
        records ? double(AllocationCount() - allocBefore) / double(records) : 0.0;
    state.counters["records_per_batch"] = double(kBatchBytes / recordSize);
    state.counters["xor_ns"] = xorBest * 1e9;
    state.counters["path_ns"] = pathBest * 1e9;
    state.counters["recv_copy_ns"] = copyBest * 1e9;
    state.counters["ratio_to_xor"] = pathBest / xorBest;
    state.counters["ratio_mean"] = xorTotal > 0 ? pathTotal / xorTotal : 0.0;
}

} // namespace

BENCHMARK(ReceivePath)->Arg(1024)->Arg(16)->UseManualTime();
