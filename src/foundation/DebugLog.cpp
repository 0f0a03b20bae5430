#include "foundation/BaseFunc.h"

#include "time/TimeSource.h"
#include "trace/DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace {

constexpr int kRingSize = 8;
char g_ring[kRingSize][LOG_TEXT_SIZE];
int g_ringNext = 0;

bool SeenRecently(const char* text) {
    for (const auto& slot : g_ring) {
        if (std::strcmp(slot, text) == 0)
            return true;
    }
    return false;
}

int WriteLine(const char* text) {
    if (SeenRecently(text))
        return 0;
    std::snprintf(g_ring[g_ringNext], LOG_TEXT_SIZE, "%s", text);
    g_ringNext = (g_ringNext + 1) % kRingSize;

    ::mkdir("debug", 0755);
    std::tm now = plat::clock::LocalTime();
    char path[64];
    std::snprintf(path, sizeof path, "./debug/%u_%u_%u.log", unsigned(now.tm_year + 1900),
                  unsigned(now.tm_mon + 1), unsigned(now.tm_mday));
    std::FILE* f = std::fopen(path, "a+");
    if (!f)
        return 0;
    char stamp[64];
    std::time_t t = plat::clock::WallTime();
    if (!ctime_r(&t, stamp))
        std::snprintf(stamp, sizeof stamp, "?\n");
    std::fprintf(f, "%s -- %s", text, stamp);
    std::fclose(f);
    return 1;
}

// Formats into a fixed text; a longer result is cut at the buffer's end.
void FormatInto(char (&buf)[LOG_TEXT_SIZE], const char* fmt, va_list args) {
    int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    if (n < 0)
        buf[0] = '\0';
}

} // namespace

int LogMsg(const char* fmt, ...) {
    if (!fmt)
        return 0;
    char text[LOG_TEXT_SIZE];
    va_list args;
    va_start(args, fmt);
    FormatInto(text, fmt, args);
    va_end(args);
    return WriteLine(text);
}

int LogText(const char* fmt, ...) {
    if (!fmt)
        return 0;
    char text[LOG_TEXT_SIZE];
    va_list args;
    va_start(args, fmt);
    FormatInto(text, fmt, args);
    va_end(args);
    return LogMsg("%s", text);
}

void DebugTrace(const char* fmt, ...) {
    if (!fmt)
        return;
    char text[LOG_TEXT_SIZE + 1];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(text, LOG_TEXT_SIZE, fmt, args);
    va_end(args);
    if (n < 0)
        text[0] = '\0';
    std::size_t len = std::strlen(text);
    text[len] = '\n';
    text[len + 1] = '\0';
    OutputDebugStringA(text);
}

void ResetLogRing() {
    for (auto& slot : g_ring)
        slot[0] = '\0';
    g_ringNext = 0;
}
