/*
 * Keeps one string behind a mutex; a reader gets its own copy, which later sets leave alone.
 */
#include "window/Clipboard.h"

#include <mutex>

namespace {
std::mutex g_mutex;
std::string g_strText;
} // namespace

namespace plat::window {

void SetClipboardText(const std::string& text) {
    std::lock_guard lock(g_mutex);
    g_strText = text;
}

std::string GetClipboardText() {
    std::lock_guard lock(g_mutex);
    return g_strText;
}

} // namespace plat::window
