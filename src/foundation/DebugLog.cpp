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
    bool written = std::fprintf(f, "%s -- %s", text, stamp) >= 0;
    written = std::fclose(f) == 0 && written;
    return written ? 1 : 0;
}

// Formats into `size` bytes; a longer result is cut at the buffer's end, and
// a cut that would leave half of a double-byte character drops that half.
void FormatInto(char* buf, std::size_t size, const char* fmt, va_list args) {
    int n = std::vsnprintf(buf, size, fmt, args);
    if (n < 0) {
        buf[0] = '\0';
        return;
    }
    if (static_cast<std::size_t>(n) >= size && size >= 2) {
        int last = static_cast<int>(size) - 2;
        if (IsDbcsLeadAt(buf, last))
            buf[last] = '\0';
    }
}

} // namespace

namespace {
int VLogMsg(const char* fmt, va_list args) {
    if (!fmt)
        return 0;
    char text[LOG_TEXT_SIZE];
    FormatInto(text, sizeof text, fmt, args);
    return WriteLine(text);
}
} // namespace

int LogMsg(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int written = VLogMsg(fmt, args);
    va_end(args);
    return written;
}

// The same line as LogMsg: the text is formatted into 1024 bytes before it is logged.
int LogText(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int written = VLogMsg(fmt, args);
    va_end(args);
    return written;
}

void DebugTrace(const char* fmt, ...) {
    if (!fmt)
        return;
    char text[LOG_TEXT_SIZE + 1];
    va_list args;
    va_start(args, fmt);
    FormatInto(text, LOG_TEXT_SIZE, fmt, args);
    va_end(args);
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
