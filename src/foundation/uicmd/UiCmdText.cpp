/*
 * Lets a UI command carry a text or a pair of numbers over a bus whose argument is a single int.
 * The data waits in a table under a key, the key travels as the argument, and the receiver takes
 * the entry out by that key. One mutex guards the table and the key counter, since posting and
 * taking may happen on different threads.
 */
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

// Keeps a copy of the text under a new key.
int KeepText(const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    const int key = g_nNextKey;
    // Keys run from 1 to 0x7FFFFFFF and then start again at 1, which avoids signed overflow and
    // never hands out 0 or a negative key.
    g_nNextKey = g_nNextKey == 0x7FFFFFFF ? 1 : g_nNextKey + 1;
    g_texts.emplace_back(key, text);
    while (g_texts.size() > kMaxTexts)
        g_texts.pop_front();
    return key;
}

} // namespace

int PostMainDlgCmdText(int nCmd, const std::string& text) {
    const int key = KeepText(text);
    const int posted = PostMainDlgCmd(nCmd, key);
    // The key reached no queue, so nobody else would take the entry.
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

namespace {

// Low byte first whatever the machine's byte order: a first value of 0x01020304 is stored as 04 03
// 02 01.
std::string PairBytes(std::uint32_t first, std::uint32_t second) {
    std::string bytes(8, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((first >> (8 * i)) & 0xFF);
        bytes[4 + i] = static_cast<char>((second >> (8 * i)) & 0xFF);
    }
    return bytes;
}

} // namespace

int PostMainDlgCmdPair(int nCmd, std::uint32_t first, std::uint32_t second) {
    return PostMainDlgCmdText(nCmd, PairBytes(first, second));
}

int SendMainDlgCmdPair(int nCmd, std::uint32_t first, std::uint32_t second) {
    const int key = KeepText(PairBytes(first, second));
    // KeepText has released the mutex by now, so the handler can take the pair during this call.
    const int result = SendMainDlgCmd(nCmd, key);
    // Whatever the row left is dropped: no window stored, or it did not take it.
    std::string left;
    TakeUiCmdText(key, left);
    return result;
}

bool TakeUiCmdPair(int nKey, std::uint32_t& first, std::uint32_t& second) {
    std::string bytes;
    // An entry of the wrong size is already out of the table when this fails; first and second
    // then stay untouched.
    if (!TakeUiCmdText(nKey, bytes) || bytes.size() != 8)
        return false;
    first = 0;
    second = 0;
    for (int i = 0; i < 4; ++i) {
        // The step through unsigned char stops a byte such as 0xFF from being sign-extended over
        // the higher bits.
        first |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        second |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4 + i])) << (8 * i);
    }
    return true;
}

void ReleaseUiCmdData(int nKey) {
    std::string dropped;
    TakeUiCmdText(nKey, dropped);
}
