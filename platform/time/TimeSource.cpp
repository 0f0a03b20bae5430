/*
 * Answers a tick request from the steady clock or from a hand-set counter, and a date request from
 * the system time or a stored value, with one atomic flag choosing each source.
 */
#include "time/TimeSource.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<bool> g_manual{false};
std::atomic<DWORD> g_manualTick{0};
std::atomic<bool> g_fixedWall{false};
std::atomic<std::time_t> g_wall{0};

DWORD SteadyTick() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // The cast keeps the low 32 bits: 4294967297 ms reads as 1.
    return static_cast<DWORD>(static_cast<std::uint64_t>(ms));
}

} // namespace

DWORD timeGetTime() {
    return g_manual.load(std::memory_order_acquire) ? g_manualTick.load() : SteadyTick();
}

DWORD GetTickCount() { return timeGetTime(); }

namespace plat::clock {

void SetManual(bool manual) {
    // Entering manual mode starts from the current tick, so time does not jump; repeating the call
    // keeps the value Set or Advance reached.
    if (manual && !g_manual.load())
        g_manualTick.store(SteadyTick());
    g_manual.store(manual, std::memory_order_release);
}

bool IsManual() { return g_manual.load(); }

void Set(DWORD ms) { g_manualTick.store(ms); }

void Advance(DWORD ms) { g_manualTick.fetch_add(ms); }

std::time_t WallTime() { return g_fixedWall.load() ? g_wall.load() : std::time(nullptr); }

void SetWallTime(std::time_t t) {
    g_wall.store(t);
    g_fixedWall.store(true);
}

void ClearWallTime() { g_fixedWall.store(false); }

std::tm LocalTime() {
    std::time_t t = WallTime();
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void Reset() {
    g_manual.store(false);
    g_fixedWall.store(false);
}

} // namespace plat::clock
