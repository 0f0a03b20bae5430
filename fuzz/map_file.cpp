// Map files are untrusted input: the loader must refuse or accept any bytes
// without reading out of bounds, refusing a bad line alone (each refusal
// names its line), and a path search on an accepted map must stay inside it.
#include "FuzzInput.h"
#include "gamemap/MapData.h"
#include "gamemap/PathFinder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    plat::gamemap::CMapData map;
    std::string error;
    plat::gamemap::MapRefusals refusals;
    if (!plat::gamemap::ParseMapData(reinterpret_cast<const char*>(data), size, map, error,
                                     &refusals))
        return 0;
    for (const std::string& line : refusals.lines)
        if (line.rfind("line ", 0) != 0)
            __builtin_trap();
    POINT to{map.columns - 1, map.rows - 1};
    std::vector<PathStep> steps;
    map.AddMark(map.columns / 2, map.rows / 2, true);
    plat::gamemap::SearchPath(map, POINT{0, 0}, to, 500, nullptr, true, steps);
    for (const PathStep& s : steps)
        if (!map.Inside(s.x, s.y) || s.ucDir > 7)
            __builtin_trap();
    return 0;
}
