#pragma once
// Bottom of the foundation: the debug log every subsystem writes to, the two
// soft-assertion forms, the debugger trace, the ini reader and small helpers.
#include <cstddef>

#if defined(__GNUC__)
#define BRISEL_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define BRISEL_PRINTF(fmtIndex, firstArg)
#endif

constexpr std::size_t LOG_TEXT_SIZE = 1024;

// Writes one "%s -- %s" line (text, then the local ctime text) to
// "./debug/<year>_<month>_<day>.log". A text equal to one of the last eight
// written is dropped. Returns 0 when nothing was written.
int LogMsg(const char* fmt, ...) BRISEL_PRINTF(1, 2);
// Formats into a 1024-byte text first, then logs it.
int LogText(const char* fmt, ...) BRISEL_PRINTF(1, 2);
// Formats into 1024 bytes, appends a line feed and hands it to the debugger output.
void DebugTrace(const char* fmt, ...) BRISEL_PRINTF(1, 2);

// Forgets the texts of the drop-repeats ring (tests start from a clean ring).
void ResetLogRing();

// The star that frames soft-assertion texts: "★" in the game's code page,
// so a log line stays in one encoding next to the game texts it carries.
#define BRISEL_LOG_STAR "\xa1\xef"

// Soft assertions: a failed check is logged and execution goes on. The
// expression's source text goes in as an argument, never as part of the
// format, so an expression holding '%' cannot be read as a conversion.
#define ASSERT(expr)                                                                               \
    do {                                                                                           \
        if (!(expr))                                                                               \
            LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, #expr, __LINE__, \
                   __FILE__);                                                                      \
    } while (0)

// Conditional check: IF_NOT(p) return; logs and takes the failure branch.
#define IF_NOT(expr)                                                                               \
    if (!(expr) && (LogMsg(BRISEL_LOG_STAR "IF_NOT(%s)" BRISEL_LOG_STAR " in %s, %d", #expr,       \
                           __FILE__, __LINE__),                                                    \
                    true))

// Ini reader over whitespace-separated tokens. The value must fit `outSize`
// bytes with its terminator; a longer value (or a file token over 1023 bytes,
// or an integer outside int) is refused whole: the output is left alone, the
// result is false and "Error: [%s] %s has a bad value in %s." is reported
// where the missing-key text would go.
bool IniGetString(const char* path, const char* section, const char* key, char* out,
                  std::size_t outSize, bool logMissing);
bool IniGetInt(const char* path, const char* section, const char* key, int* out, bool logMissing);

int RoundToInt(double x);
unsigned RandomBelow(unsigned range, bool reseed);
int HashString33(const char* text);
bool IsDbcsLeadAt(const char* text, int pos);
// Bytes of the longest head of `text` (`len` bytes) that fits `max` bytes
// without splitting a double-byte character; a lead byte in the last place
// counts as a character of its own.
std::size_t DbcsFitLength(const char* text, std::size_t len, std::size_t max);
int ReplaceChar(char* text, char from, char to);
int GetClockHhmm();
int GetDayOfMonth();
int SetMousePick(int x, int y, int state);
int GetMousePick(int* x, int* y);
