#include "ReferenceLoop.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstring>

namespace {
// Storage of its own, so that the measured code's data does not move it.
alignas(64) char g_referenceBytes[kReferenceBytes];
} // namespace

__attribute__((noinline)) void ReferencePass() {
    typedef std::uint8_t Block __attribute__((vector_size(16)));
    const Block key = Block{} + std::uint8_t(0x5A);
    for (std::size_t at = 0; at < sizeof g_referenceBytes; at += 64) {
        Block b0, b1, b2, b3;
        std::memcpy(&b0, g_referenceBytes + at, 16);
        std::memcpy(&b1, g_referenceBytes + at + 16, 16);
        std::memcpy(&b2, g_referenceBytes + at + 32, 16);
        std::memcpy(&b3, g_referenceBytes + at + 48, 16);
        b0 ^= key;
        b1 ^= key;
        b2 ^= key;
        b3 ^= key;
        std::memcpy(g_referenceBytes + at, &b0, 16);
        std::memcpy(g_referenceBytes + at + 16, &b1, 16);
        std::memcpy(g_referenceBytes + at + 32, &b2, 16);
        std::memcpy(g_referenceBytes + at + 48, &b3, 16);
    }
    benchmark::ClobberMemory();
}

double TimeReferencePass() {
    // Timed with its bytes in the cache, where they would not be after the
    // measured work.
    ReferencePass();
    const auto start = std::chrono::steady_clock::now();
    ReferencePass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
