// Terrain effect files are untrusted input: the reader must take any bytes
// without reading past them, keep no more records than the bytes hold, and
// hand out names that never run past their 128-byte field.
#include "FuzzInput.h"
#include "world/TerrainEffectManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    bool bShort = false;
    const std::vector<TerrainEffectInfo> infos = ParseTerrainEffectData(data, size, &bShort);
    if (size >= 4 && infos.size() > (size - 4) / sizeof(TerrainEffectInfo))
        __builtin_trap();
    for (const TerrainEffectInfo& info : infos) {
        const std::string name = info.GetName();
        if (name.size() > TERRAIN_EFFECT_NAME_SIZE || name.find('\0') != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
