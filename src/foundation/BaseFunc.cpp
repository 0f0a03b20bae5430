// Small helpers of the foundation: rounding, the program's random numbers,
// the text hash, double-byte text probes, local time and the last mouse pick.
#include "foundation/BaseFunc.h"

#include "crt/CrtRand.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

constexpr std::size_t kReplaceLimit = 1024;

// Written and read on the user-interface thread only. States: -1 no pick
// point, 0 the pointer moved there, 1 a button was pressed there. Until the
// first mouse event there is no point, so nothing counts as under the mouse.
struct MousePick {
    int x = 0;
    int y = 0;
    int state = -1;
} g_mousePick;

} // namespace

int RoundToInt(double x) {
    double r = std::floor(x + 0.5);
    // Converting a value outside int is undefined; saturate instead, and a
    // NaN (a broken computation upstream) becomes 0.
    if (std::isnan(r))
        return 0;
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

unsigned RandomBelow(unsigned range, bool reseed) {
    if (range == 0)
        return 0;
    if (reseed)
        CrtSrand(timeGetTime());
    return static_cast<unsigned>(CrtRand()) % range;
}

int HashString33(const char* text) {
    if (!text)
        return 0;
    std::uint32_t h = 0;
    for (const char* p = text; *p; ++p) {
        // Each byte counts as a signed char, as the stored hashes were made.
        auto byte = static_cast<std::int32_t>(static_cast<signed char>(*p));
        h = h * 33u + static_cast<std::uint32_t>(byte);
    }
    return static_cast<int>(h);
}

bool IsDbcsLeadAt(const char* text, int pos) {
    if (!text || pos < 0)
        return false;
    // A byte is a lead byte only when the byte before it did not start a
    // character, so the answer needs a scan from the start.
    bool prevLead = false;
    for (int i = 0;; ++i) {
        if (text[i] == '\0')
            return false; // the position lies at or beyond the end
        bool lead = !prevLead && IsDBCSLeadByte(text[i]);
        if (i == pos)
            return lead;
        prevLead = lead;
    }
}

std::size_t DbcsFitLength(const char* text, std::size_t len, std::size_t max) {
    std::size_t n = 0;
    while (n < len) {
        const std::size_t step = IsDBCSLeadByte(text[n]) && n + 1 < len ? 2 : 1;
        if (n + step > max)
            break;
        n += step;
    }
    return n;
}

int ReplaceChar(char* text, char from, char to) {
    if (!text)
        return 0;
    std::size_t len = strnlen(text, kReplaceLimit + 1);
    if (len > kReplaceLimit)
        return 0;
    for (std::size_t i = 0; i < len; ++i) {
        if (text[i] == from)
            text[i] = to;
    }
    return static_cast<int>(len);
}

int GetClockHhmm() {
    std::tm now = plat::clock::LocalTime();
    return now.tm_hour * 100 + now.tm_min;
}

int GetDayOfMonth() {
    return plat::clock::LocalTime().tm_mday;
}

int SetMousePick(int x, int y, int state) {
    g_mousePick = {x, y, state};
    return state;
}

int GetMousePick(int* x, int* y) {
    if (x)
        *x = g_mousePick.x;
    if (y)
        *y = g_mousePick.y;
    return g_mousePick.state;
}
