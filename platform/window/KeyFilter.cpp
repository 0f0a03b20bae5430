/*
 * Tracks which keys are held and which window class has the focus, and offers key messages to a
 * per-thread filter. FilterKeyMessage updates the shared key table, then asks the calling thread's
 * filter. Key bytes are separate atomics, so GetKeyboardState copies them one by one and not as a
 * single snapshot.
 */
#include "window/KeyFilter.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::array<std::atomic<unsigned char>, 256> g_keys{};
std::mutex g_focusMutex;
std::string g_strFocusClass;
std::atomic<plat::window::FocusClassQuery> g_focusQuery{nullptr};
thread_local KeyFilterFn t_filter;
// The focus class handed out stays valid until the next change.
thread_local std::string t_focusCopy;

bool IsKeyMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
}

} // namespace

int GetKeyboardState(unsigned char* pState) {
    if (pState == nullptr)
        return 0;
    for (std::size_t i = 0; i < g_keys.size(); ++i)
        pState[i] = g_keys[i].load();
    return 1;
}

namespace plat::window {

void SetVirtualKeyDown(int vk, bool bDown) {
    if (vk < 0 || vk >= static_cast<int>(g_keys.size()))
        return;
    g_keys[static_cast<std::size_t>(vk)] = bDown ? VK_HELD : 0;
}

bool IsVirtualKeyDown(int vk) {
    if (vk < 0 || vk >= static_cast<int>(g_keys.size()))
        return false;
    return (g_keys[static_cast<std::size_t>(vk)].load() & VK_HELD) != 0;
}

void ResetVirtualKeys() {
    for (auto& key : g_keys)
        key = 0;
}

void SetFocusClass(const char* pszClass) {
    std::lock_guard lock(g_focusMutex);
    g_strFocusClass = pszClass != nullptr ? pszClass : "";
}

void SetFocusClassQuery(FocusClassQuery fn) {
    g_focusQuery = fn;
}

const char* GetFocusClass() {
    // Asked live: a control that was hidden or disabled with the keyboard
    // has given it up without telling anyone.
    const char* pszControl = nullptr;
    // The query runs before the lock is taken, so it may call SetFocusClass without deadlocking.
    if (const FocusClassQuery query = g_focusQuery.load())
        pszControl = query();
    std::lock_guard lock(g_focusMutex);
    // The per-thread copy keeps a SetFocusClass on another thread from touching the returned text;
    // this thread's next call overwrites it.
    t_focusCopy = pszControl != nullptr ? pszControl : g_strFocusClass;
    return t_focusCopy.c_str();
}

void SetKeyFilter(KeyFilterFn fn) {
    t_filter = std::move(fn);
}

bool HasKeyFilter() {
    return static_cast<bool>(t_filter);
}

bool FilterKeyMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!IsKeyMessage(msg))
        return false;
    // The low byte indexes the 256-entry table: 0x141 becomes 0x41.
    const int vk = static_cast<int>(wParam & 0xFF);
    // Recorded before the filter is asked, so a key the filter takes still counts as held.
    SetVirtualKeyDown(vk, msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN);
    if (!t_filter)
        return false;
    // A copy: the filter may replace itself.
    const KeyFilterFn fn = t_filter;
    return fn(msg, wParam, lParam);
}

} // namespace plat::window
