#include "keyboard/Keyboard.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>

namespace plat::keyboard {

namespace {

// The keys as they are now: a backend's thread may set keys while the UI
// thread reads them, and each key stands alone, so plain atomics are enough.
std::atomic<bool> g_keys[SCAN_CODE_COUNT];
std::atomic<bool> g_capsLock{false};

// Scan codes of the letter keys, A to Z by place.
constexpr unsigned char kLetterCodes[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};
// Other keys: the virtual key and its scan code (extended keys 0x80 up).
constexpr struct {
    unsigned vk;
    int code;
} kKeyCodes[] = {
    {0x1B, 0x01}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x20, 0x39}, {0xBD, 0x0C},
    {0xBE, 0x34}, {0x11, 0x1D}, {0x10, 0x2A}, {0x12, 0x38}, {0x7A, 0x57},
    {0x7B, 0x58}, {0x26, 0xC8}, {0x25, 0xCB}, {0x27, 0xCD}, {0x28, 0xD0},
};

struct Change {
    std::uint8_t code;
    bool down;
};

// The state the last poll saw and the changes since, in order.
struct Polled {
    std::mutex mutex;
    bool held[SCAN_CODE_COUNT] = {};
    std::deque<Change> pending;
    unsigned long polls = 0;
};

Polled& P() {
    static Polled p;
    return p;
}

bool InRange(int nScanCode) {
    return nScanCode >= 0 && nScanCode < SCAN_CODE_COUNT;
}

// Shift, Ctrl and Alt, left and right: they go down with the key they
// change.
bool IsModifier(int code) {
    return code == 42 || code == 54 || code == 29 || code == 157 || code == 56 || code == 184;
}

} // namespace

void SetKeyDown(int nScanCode, bool bDown) {
    if (!InRange(nScanCode))
        return;
    g_keys[nScanCode].store(bDown, std::memory_order_relaxed);
    Polled& p = P();
    std::lock_guard lock(p.mutex);
    p.pending.push_back(Change{static_cast<std::uint8_t>(nScanCode), bDown});
    while (p.pending.size() > kMaxPendingChanges) {
        p.held[p.pending.front().code] = p.pending.front().down;
        p.pending.pop_front();
    }
}

bool IsKeyDown(int nScanCode) {
    return InRange(nScanCode) && g_keys[nScanCode].load(std::memory_order_relaxed);
}

int ScanCodeOfVirtualKey(unsigned nVirtualKey) {
    if (nVirtualKey >= 'A' && nVirtualKey <= 'Z')
        return kLetterCodes[nVirtualKey - 'A'];
    if (nVirtualKey >= '1' && nVirtualKey <= '9')
        return 0x02 + static_cast<int>(nVirtualKey - '1');
    if (nVirtualKey == '0')
        return 0x0B;
    // F1 to F10 stand in one row.
    if (nVirtualKey >= 0x70 && nVirtualKey <= 0x79)
        return 0x3B + static_cast<int>(nVirtualKey - 0x70);
    for (const auto& key : kKeyCodes)
        if (key.vk == nVirtualKey)
            return key.code;
    return 0;
}

void Reset() {
    for (auto& key : g_keys)
        key.store(false, std::memory_order_relaxed);
    Polled& p = P();
    std::lock_guard lock(p.mutex);
    std::fill(std::begin(p.held), std::end(p.held), false);
    p.pending.clear();
}

std::size_t GetState(unsigned char* pState, std::size_t size) {
    if (pState == nullptr)
        return 0;
    Polled& p = P();
    std::lock_guard lock(p.mutex);
    ++p.polls;
    bool changed[SCAN_CODE_COUNT] = {};
    bool pressed = false;
    while (!p.pending.empty()) {
        const Change c = p.pending.front();
        if (changed[c.code] || (c.down && pressed && !IsModifier(c.code)))
            break;
        changed[c.code] = true;
        pressed = pressed || (c.down && !IsModifier(c.code));
        p.held[c.code] = c.down;
        p.pending.pop_front();
    }
    const std::size_t n = std::min<std::size_t>(size, SCAN_CODE_COUNT);
    for (std::size_t i = 0; i < n; ++i)
        pState[i] = p.held[i] ? KEY_HELD : 0;
    return n;
}

void DropPending() {
    Polled& p = P();
    std::lock_guard lock(p.mutex);
    for (const Change& c : p.pending)
        p.held[c.code] = c.down;
    p.pending.clear();
}

bool HasPendingChanges() {
    Polled& p = P();
    std::lock_guard lock(p.mutex);
    return !p.pending.empty();
}

unsigned long PollCount() {
    Polled& p = P();
    std::lock_guard lock(p.mutex);
    return p.polls;
}

bool IsCapsLockOn() {
    return g_capsLock.load(std::memory_order_relaxed);
}

void SetCapsLock(bool bOn) {
    g_capsLock.store(bOn, std::memory_order_relaxed);
}

} // namespace plat::keyboard
