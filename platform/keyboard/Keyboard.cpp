#include "keyboard/Keyboard.h"

#include <algorithm>
#include <atomic>

namespace plat::keyboard {

namespace {

// One flag per code: a backend's thread may set keys while the UI thread
// polls, and each key stands alone, so plain atomics are enough.
std::atomic<bool> g_keys[SCAN_CODE_COUNT];
std::atomic<bool> g_capsLock{false};

bool InRange(int nScanCode) {
    return nScanCode >= 0 && nScanCode < SCAN_CODE_COUNT;
}

} // namespace

void SetKeyDown(int nScanCode, bool bDown) {
    if (InRange(nScanCode))
        g_keys[nScanCode].store(bDown, std::memory_order_relaxed);
}

bool IsKeyDown(int nScanCode) {
    return InRange(nScanCode) && g_keys[nScanCode].load(std::memory_order_relaxed);
}

void Reset() {
    for (auto& key : g_keys)
        key.store(false, std::memory_order_relaxed);
}

std::size_t GetState(unsigned char* pState, std::size_t size) {
    if (pState == nullptr)
        return 0;
    const std::size_t n = std::min<std::size_t>(size, SCAN_CODE_COUNT);
    for (std::size_t i = 0; i < n; ++i)
        pState[i] = g_keys[i].load(std::memory_order_relaxed) ? KEY_HELD : 0;
    return n;
}

bool IsCapsLockOn() {
    return g_capsLock.load(std::memory_order_relaxed);
}

void SetCapsLock(bool bOn) {
    g_capsLock.store(bOn, std::memory_order_relaxed);
}

} // namespace plat::keyboard
