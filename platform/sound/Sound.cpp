#include "sound/Sound.h"

#include <mutex>

namespace plat::sound {
namespace {

std::mutex g_mutex;
std::vector<SoundCall> g_calls;
// A journal that nobody reads must not grow without end.
constexpr std::size_t kMaxCalls = 4096;

} // namespace

void Record(const SoundCall& call) {
    std::lock_guard lock(g_mutex);
    if (g_calls.size() >= kMaxCalls)
        g_calls.erase(g_calls.begin());
    g_calls.push_back(call);
}

std::vector<SoundCall> Calls() {
    std::lock_guard lock(g_mutex);
    return g_calls;
}

std::vector<SoundCall> Calls(const std::string& file) {
    std::lock_guard lock(g_mutex);
    std::vector<SoundCall> out;
    for (const SoundCall& c : g_calls)
        if (c.file == file)
            out.push_back(c);
    return out;
}

void Reset() {
    std::lock_guard lock(g_mutex);
    g_calls.clear();
}

} // namespace plat::sound
