#include "shell/ShellTrace.h"

#include "foundation/BaseFunc.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {
std::atomic<bool> g_bTrace{false};
}

void SetShellTrace(bool bOn) {
    g_bTrace = bOn;
}

bool IsShellTraceOn() {
    return g_bTrace;
}

void ShellTrace(const char* fmt, ...) {
    if (!g_bTrace || fmt == nullptr)
        return;
    char line[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

void ShellErrorBox(unsigned nTextId, const char* pszText, const char* pszCaption) {
    const char* text = pszText ? pszText : "";
    const char* caption = pszCaption ? pszCaption : "";
    std::fprintf(stderr, "error box [%s] text %u: %s\n", caption, nTextId, text);
    std::fflush(stderr);
    LogMsg("error box [%s] text %u: %s", caption, nTextId, text);
}
