#include "shell/ShellTrace.h"

#include "foundation/BaseFunc.h"
#include "text/CodePage.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {
std::atomic<bool> g_bTrace{false};
std::atomic<bool> g_bTraceAll{false};
ShellTraceObserver g_fnObserver = nullptr;
} // namespace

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
    if (g_fnObserver != nullptr)
        g_fnObserver(line);
}

void SetShellTraceObserver(ShellTraceObserver fn) {
    g_fnObserver = fn;
}

void SetShellTraceAll(bool bAll) {
    g_bTraceAll = bAll;
}

bool IsShellTraceAll() {
    return g_bTraceAll;
}

void ShellTraceDetail(const char* fmt, ...) {
    if (!g_bTrace || fmt == nullptr)
        return;
    char line[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    if (g_fnObserver != nullptr)
        g_fnObserver(line);
    if (!g_bTraceAll) {
        LogMsg("%s", line);
        return;
    }
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

void ShellErrorBox(unsigned nTextId, const char* pszText, const char* pszCaption) {
    const char* text = pszText ? pszText : "";
    const char* caption = pszCaption ? pszCaption : "";
    std::fprintf(stderr, "error box [%s] text %u: %s\n", plat::text::ToUtf8(caption).c_str(),
                 nTextId, plat::text::ToUtf8(text).c_str());
    std::fflush(stderr);
    LogMsg("error box [%s] text %u: %s", caption, nTextId, text);
}
