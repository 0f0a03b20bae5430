#pragma once
// Hero state the server keeps current for the status icons and windows: the
// bless end time and icon mode, and the five element values.
//
// User-interface thread only.
#include <cstdint>

// 0 still, 1 new (the icon animates until shown once), 2 seen, 3 ending.
constexpr int BLESS_MODE_STILL = 0;
constexpr int BLESS_MODE_NEW = 1;
constexpr int BLESS_MODE_SEEN = 2;
constexpr int BLESS_MODE_ENDING = 3;

struct SHeroBless {
    std::uint32_t dwEndTime = 0; // calendar seconds
    int nMode = BLESS_MODE_STILL;
    std::uint8_t ucElement[5] = {};

    void Reset() { *this = SHeroBless{}; }
};

extern SHeroBless g_objHeroBless;
