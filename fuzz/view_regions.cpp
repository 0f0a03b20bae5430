// A map's camera regions come from a file of ours that anyone can edit. Any
// bytes must load within the list's bounds, and pulling the camera by any
// loaded region, at any point of the world, must stay free of overflow and
// keep the focus inside the bounds it is given; a fixed region pins it to its
// own point, wherever that lies.
//
// Input: the region file's bytes.
#include "FuzzInput.h"
#include "shell/ViewRegions.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    const char* path = fuzzsupport::WriteTempInputFile("regions.txt", data, size);
    if (!path)
        return 0;
    const std::vector<SViewRegion> list = LoadViewRegions(path);
    if (list.size() > VIEW_REGIONS_MAX)
        __builtin_trap();
    const POINT lo{-4096, -4096}, hi{1 << 20, 1 << 20};
    for (const SViewRegion& r : list) {
        // The centre, the edges and points just past them, and the far corners.
        const int dx[] = {0, r.size1, -r.size1, r.size1 + 1, VIEW_REGION_VALUE_MAX};
        const int dy[] = {0, r.size2, -r.size2, r.size1 + 1, -VIEW_REGION_VALUE_MAX};
        for (int i = 0; i < 5; ++i) {
            const POINT p{r.x + dx[i], r.y + dy[i]};
            const int found = FindViewRegion(list, p.x, p.y);
            if (found < -1 || found >= static_cast<int>(list.size()))
                __builtin_trap();
            const POINT focus = ApplyViewRegion(list, p, lo, hi);
            if (found < 0)
                continue;
            const SViewRegion& at = list[static_cast<std::size_t>(found)];
            const bool kept = at.fixed != 0 ? focus.x == at.offsetX && focus.y == at.offsetY
                                            : focus.x >= lo.x && focus.x <= hi.x &&
                                                  focus.y >= lo.y && focus.y <= hi.y;
            if (!kept)
                __builtin_trap();
        }
    }
    return 0;
}
