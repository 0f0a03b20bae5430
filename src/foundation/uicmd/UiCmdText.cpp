#include "foundation/uicmd/UiCmdText.h"

#include "foundation/uicmd/UiCommand.h"

#include <deque>
#include <mutex>
#include <utility>

namespace {

// Texts nobody took are dropped oldest first beyond this many.
constexpr std::size_t kMaxTexts = 64;

std::mutex g_mutex;
std::deque<std::pair<int, std::string>> g_texts;
int g_nNextKey = 1;

} // namespace

int PostMainDlgCmdText(int nCmd, const std::string& text) {
    int key = 0;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        key = g_nNextKey;
        g_nNextKey = g_nNextKey == 0x7FFFFFFF ? 1 : g_nNextKey + 1;
        g_texts.emplace_back(key, text);
        while (g_texts.size() > kMaxTexts)
            g_texts.pop_front();
    }
    const int posted = PostMainDlgCmd(nCmd, key);
    if (!posted) {
        std::string dropped;
        TakeUiCmdText(key, dropped);
    }
    return posted;
}

bool TakeUiCmdText(int nKey, std::string& out) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto it = g_texts.begin(); it != g_texts.end(); ++it) {
        if (it->first == nKey) {
            out = std::move(it->second);
            g_texts.erase(it);
            return true;
        }
    }
    return false;
}
