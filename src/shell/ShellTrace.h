#pragma once
// The headless trace: with no display the program tells on stdout what a
// person would have seen or what went over the wire, one short line each:
// state changes, windows shown or hidden, records sent and received. It
// never carries record bytes or typed secrets. Off unless switched on.
#include "foundation/BaseFunc.h" // BRISEL_PRINTF

void SetShellTrace(bool bOn);
bool IsShellTraceOn();
// One line on stdout, flushed at once so a watching process sees it.
void ShellTrace(const char* fmt, ...) BRISEL_PRINTF(1, 2);
// The detail of the trace (each UI command run): on stdout like the rest
// only when asked for (--trace=all), else a line of the debug log.
void SetShellTraceAll(bool bAll);
bool IsShellTraceAll();
void ShellTraceDetail(const char* fmt, ...) BRISEL_PRINTF(1, 2);
// Who else reads the trace's lines as they are made (the scripted input of
// a headless run), the detail's included; null: nobody. Main thread only.
using ShellTraceObserver = void (*)(const char* pszLine);
void SetShellTraceObserver(ShellTraceObserver fn);

// A traced value tells its change once: true when `now` differs from what
// was traced last, which `traced` then holds.
template <class T, class U> bool TracedChange(T& traced, const U& now) {
    if (traced == now)
        return false;
    traced = now;
    return true;
}

// The error box of the shell: no owner window exists yet when it is shown,
// so it goes to stderr and the debug log as
// "error box [caption] text <id>: <text>".
void ShellErrorBox(unsigned nTextId, const char* pszText, const char* pszCaption);
