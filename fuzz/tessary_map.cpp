// Battle-map files are untrusted input: the reader must accept or refuse any
// bytes without reading out of bounds, and the field it builds from them must
// hold together (a cell for every grid position, or none) through a frame.
#include "3DTessary.h"
#include "FuzzInput.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    auto* map = static_cast<C3DTessary*>(C3DTessary::CreateInstance());
    if (!map)
        return 0;
    std::string text(reinterpret_cast<const char*>(data), size);
    text.push_back('\0'); // fmemopen wants a buffer of at least one byte
    if (std::FILE* file = fmemopen(text.data(), size > 0 ? size : 1, "rb")) {
        map->ReadMapStream(file);
        std::fclose(file);
    }
    map->BuildCells();
    SIZE grid{0, 0};
    map->GetMapSize(&grid);
    const long long cells = map->GetCellCount();
    if (cells != 0 && cells != static_cast<long long>(grid.cx) * grid.cy)
        __builtin_trap();
    map->ResetCellHeights(0);
    map->BuildCamera();
    map->Show();
    map->Release();
    return 0;
}
