/*
 * Hands text to the installed sink or to stderr under one non-recursive mutex, so a sink must not
 * trace or call SetSink itself.
 */
#include "trace/DebugOutput.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex g_mutex;
plat::trace::Sink g_sink;
} // namespace

void OutputDebugStringA(const char* text) {
    if (!text)
        return;
    std::lock_guard lock(g_mutex);
    if (g_sink)
        g_sink(text);
    else
        std::fputs(text, stderr);
}

namespace plat::trace {
Sink SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}
} // namespace plat::trace
