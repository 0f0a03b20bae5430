#pragma once
// Camera regions of a map: circles and rectangles in world pixels inside
// which the camera is pulled towards an offset (fully at the centre, not at
// all at the edge) or pinned to a fixed point. They come from files of ours,
// one per map ("data/regions/<map id>.txt"), which are untrusted input: each
// line is "x y kind size1 size2 fixed offsetX offsetY"; '#' starts a comment.
#include "gamemap/GamemapTypes.h" // POINT

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SViewRegion {
    std::int32_t x = 0, y = 0;
    std::int32_t kind = 0;  // 0 circle, 1 rectangle with vertical, 2 with horizontal fall-off
    std::int32_t size1 = 0; // radius, or width
    std::int32_t size2 = 0; // height of a rectangle
    std::int32_t fixed = 0;
    std::int32_t offsetX = 0, offsetY = 0;
    std::int32_t reserved = 0;
};

constexpr std::size_t VIEW_REGION_FILE_MAX = 64 * 1024;
constexpr std::size_t VIEW_REGIONS_MAX = 256;
// Coordinates, sizes and offsets beyond this are refused.
constexpr std::int32_t VIEW_REGION_VALUE_MAX = 1 << 20;

// Reads a region file; a missing file gives an empty list, an oversized one
// or a bad line is logged and skipped (the lines before and after stay).
std::vector<SViewRegion> LoadViewRegions(const std::string& strFile);
// "data/regions/<id>.txt" under the program folder.
std::string ViewRegionFile(std::uint32_t idMap);

bool ViewRegionContains(const SViewRegion& r, std::int64_t px, std::int64_t py);
// The first region, in list order, that holds the point; -1 when none.
int FindViewRegion(const std::vector<SViewRegion>& list, int x, int y);
// Moves the hero's position to the camera's focus point: pinned by a fixed
// region, else pulled by the offset times (1 - fall-off), then kept inside
// [lo, hi] so the hero stays on the screen. Unchanged outside every region.
POINT ApplyViewRegion(const std::vector<SViewRegion>& list, POINT p, POINT lo, POINT hi);
