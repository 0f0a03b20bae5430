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

void PrintTraceLine(const char* line) {
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

// One trace line while tracing is on. A plain line is printed before the
// observer sees it; a detail line goes to the observer first, then to the
// log, or printed while every line is traced.
void TraceV(bool bDetail, const char* fmt, va_list args) BRISEL_PRINTF(2, 0);
void TraceV(bool bDetail, const char* fmt, va_list args) {
    if (!g_bTrace || fmt == nullptr)
        return;
    char line[512];
    std::vsnprintf(line, sizeof line, fmt, args);
    if (!bDetail)
        PrintTraceLine(line);
    if (g_fnObserver != nullptr)
        g_fnObserver(line);
    if (!bDetail)
        return;
    if (g_bTraceAll)
        PrintTraceLine(line);
    else
        LogMsg("%s", line);
}
} // namespace

void SetShellTrace(bool bOn) {
    g_bTrace = bOn;
}

bool IsShellTraceOn() {
    return g_bTrace;
}

void ShellTrace(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    TraceV(false, fmt, args);
    va_end(args);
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
    va_list args;
    va_start(args, fmt);
    TraceV(true, fmt, args);
    va_end(args);
}

void ShellErrorBox(unsigned nTextId, const char* pszText, const char* pszCaption) {
    const char* text = pszText ? pszText : "";
    const char* caption = pszCaption ? pszCaption : "";
    std::fprintf(stderr, "error box [%s] text %u: %s\n", plat::text::ToUtf8(caption).c_str(),
                 nTextId, plat::text::ToUtf8(text).c_str());
    std::fflush(stderr);
    LogMsg("error box [%s] text %u: %s", caption, nTextId, text);
}
