#include "foundation/DebugLog.h"
#include "foundation/BaseFunc.h"

#include "text/CodePage.h"
#include "time/TimeSource.h"
#include "trace/DebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>

namespace {

constexpr int kRingSize = 8;
char g_ring[kRingSize][LOG_TEXT_SIZE];
int g_ringNext = 0;

// The budget of the current stretch of work on this thread, if any. Thread
// local, so lines from a helper thread never spend the frame's budget.
thread_local CLogLineBudget* t_budget = nullptr;

std::size_t g_fileCap = LOG_FILE_CAP;
long long g_droppedAtCap = 0;

// The last line of a full file. Its count (a fixed-width field) is rewritten
// in place for every line dropped after it.
constexpr const char* kFullPrefix = "Debug log full at ";
constexpr const char* kFullMarker = " bytes; later lines of this day dropped: ";
constexpr int kCountWidth = 10;
constexpr long long kCountMax = 9999999999LL;
// Room kept free at the end of a file for that line (text, " -- ", ctime).
constexpr std::size_t kNoticeRoom = 160;
constexpr std::size_t kSmallestCap = 2 * kNoticeRoom;

bool SeenRecently(const char* text) {
    for (const auto& slot : g_ring) {
        if (std::strcmp(slot, text) == 0)
            return true;
    }
    return false;
}

// The offset of the drop count in the file's last line when that line is the
// full notice; -1 otherwise. `f` is open for reading, `size` its length.
long FindDropCount(std::FILE* f, long size, long long* count) {
    char tail[kNoticeRoom + 1];
    const long start = size > static_cast<long>(kNoticeRoom) ? size - long(kNoticeRoom) : 0;
    if (std::fseek(f, start, SEEK_SET) != 0)
        return -1;
    const std::size_t n = std::fread(tail, 1, static_cast<std::size_t>(size - start), f);
    if (n == 0 || tail[n - 1] != '\n')
        return -1;
    tail[n - 1] = '\0';
    const char* last = std::strrchr(tail, '\n');
    last = last ? last + 1 : tail;
    // A line cut off by the tail window's start is not a notice.
    if (last == tail && start > 0)
        return -1;
    if (std::strncmp(last, kFullPrefix, std::strlen(kFullPrefix)) != 0)
        return -1;
    const char* marker = std::strstr(last, kFullMarker);
    if (!marker)
        return -1;
    const char* digits = marker + std::strlen(kFullMarker);
    long long v = 0;
    for (int k = 0; k < kCountWidth; ++k) {
        if (digits[k] < '0' || digits[k] > '9')
            return -1;
        v = v * 10 + (digits[k] - '0');
    }
    if (std::strncmp(digits + kCountWidth, " -- ", 4) != 0)
        return -1;
    *count = v;
    return start + static_cast<long>(digits - tail);
}

// A line that does not fit the day's file: the first one writes the full
// notice (when it fits), later ones raise its count. The line itself is lost.
void DropAtCap(std::FILE* f, const char* path, long size, const char* stamp) {
    ++g_droppedAtCap;
    long long count = 0;
    const long at = FindDropCount(f, size, &count);
    std::fclose(f);
    if (at < 0) {
        char notice[kNoticeRoom + 64];
        const int len = std::snprintf(notice, sizeof notice, "%s%zu%s%0*d -- %s", kFullPrefix,
                                      g_fileCap, kFullMarker, kCountWidth, 1, stamp);
        if (len < 0 || static_cast<std::size_t>(size) + static_cast<std::size_t>(len) > g_fileCap)
            return; // someone else filled the room kept for it
        if (std::FILE* out = std::fopen(path, "a")) {
            std::fputs(notice, out);
            std::fclose(out);
        }
        return;
    }
    if (count >= kCountMax)
        return;
    // Rewritten in place: the field keeps its width, the file its size.
    if (std::FILE* out = std::fopen(path, "r+")) {
        if (std::fseek(out, at, SEEK_SET) == 0)
            std::fprintf(out, "%0*lld", kCountWidth, count + 1);
        std::fclose(out);
    }
}

int WriteLine(const char* text) {
    if (SeenRecently(text))
        return 0;
    if (t_budget && !t_budget->Admit())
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
    // The file keeps its first lines: one that would eat into the room kept
    // for the full notice is dropped.
    const long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (size < 0) {
        std::fclose(f);
        return 0;
    }
    // Game text inside, UTF-8 in the file: a person reads it with any tool.
    const std::string utf8 = plat::text::ToUtf8(text);
    const std::size_t lineLen = utf8.size() + 4 + std::strlen(stamp);
    if (static_cast<std::size_t>(size) + lineLen + kNoticeRoom > g_fileCap) {
        DropAtCap(f, path, size, stamp);
        return 0;
    }
    bool written = std::fprintf(f, "%s -- %s", utf8.c_str(), stamp) >= 0;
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

CLogLineBudget::CLogLineBudget(const char* source, int maxLines)
    : m_source(source ? source : "?"), m_max(maxLines < 0 ? 0 : maxLines), m_outer(t_budget) {
    t_budget = this;
}

CLogLineBudget::~CLogLineBudget() {
    t_budget = m_outer;
    if (m_dropped > 0)
        LogMsg("%s: %lld log lines dropped over a budget of %d", m_source, m_dropped, m_max);
}

bool CLogLineBudget::Admit() {
    if (m_written < m_max) {
        ++m_written;
        return true;
    }
    ++m_dropped;
    return false;
}

long long LogLinesDroppedAtCap() {
    return g_droppedAtCap;
}

std::size_t SetLogFileCap(std::size_t bytes) {
    const std::size_t old = g_fileCap;
    g_fileCap = bytes < kSmallestCap ? kSmallestCap : bytes;
    return old;
}
