#pragma once
// The colour of a map's day-and-night cycle: day, a 90-second blend to dusk,
// another to night, night, and the same two blends back to day after the
// night's end.
#include <cstdint>

struct SMapLightColours {
    std::uint32_t dwNight = 0; // 0x00RRGGBB each
    std::uint32_t dwDawn = 0;
    std::uint32_t dwDay = 0;
    std::uint32_t dwDusk = 0;
};

// Each channel a * (1 - w) + b * w, truncated; alpha 0xFF.
std::uint32_t BlendLight(std::uint32_t a, std::uint32_t b, double w);

// The colour at program time t for a night from nightStart to nightEnd, all
// three on the wrapping program clock and read from base (the clock's base),
// so a wrap changes nothing. bSteady: t lies in plain day or plain night,
// where the blending ends.
std::uint32_t MapLightColour(const SMapLightColours& colours, std::uint32_t base,
                             std::uint32_t nightStart, std::uint32_t nightEnd, std::uint32_t t,
                             bool& bSteady);
