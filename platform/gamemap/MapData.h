#pragma once
// The contents of one map file and its loader.
//
// Map file format (text, GBK or ASCII; one item per line; lines beginning with
// ';' and blank lines are skipped; tokens are separated by blanks):
//
//   BRISEL-MAP 1                      first line: magic and version
//   size <columns> <rows>             1..1024 each; before any cell data
//   doc <id>                          map data id (default 0)
//   type <flags>                      map-type flags, decimal or 0x hex (default 0)
//   strict <0|1>                      marked cells are forbidden (default 0)
//   rows                              followed by exactly <rows> lines of exactly
//                                     <columns> characters: '.' walkable,
//                                     '#' wall (mask 1), '2'..'9' other wall masks
//   height <x0> <y0> <x1> <y1> <h>    ground height of a rectangle of cells
//                                     (inclusive), -32768..32767 (default 0)
//   terrain <x0> <y0> <x1> <y1> <k>   terrain kind of a rectangle, 0..65535
//   surface <x0> <y0> <x1> <y1> <h>   height of what stands on the cells (a
//                                     bridge, a roof) above their ground,
//                                     -32768..32767 (default 0)
//   passage <x> <y> <code>            a passage to another map, code 0..65535
//   region <kind> <x0> <y0> <x1> <y1> a region of a kind, 0..65535
//   seat <x> <y> <dir> <a1> <a2> <ox> <oy>
//                                     a seat on a cell: direction -1..7 (-1 keeps
//                                     the sitter's), the sit-down and sitting
//                                     actions 0..65535, the drawing offset
//                                     -1024..1024; a later seat on the same cell
//                                     replaces the earlier one
//   steep <x0> <y0> <x1> <y1>         cells too steep to walk onto or off
//   regionmode <n>                    the map's region mode, 0..65535 (default
//                                     0; 100: region triggers apply)
//   trigger <x0> <y0> <x1> <y1> <tx> <ty>
//                                     a region trigger: a hero reported inside
//                                     the rectangle jumps to the cell (tx, ty)
//   object <x> <y> <ox> <oy> [<cursor>]
//                                     a map object on a cell: a walk onto the
//                                     cell goes (ox, oy) cells further,
//                                     -1024..1024, and the mouse over it shows
//                                     the cursor animation named (at most 63
//                                     bytes; none given: the normal cursor); a
//                                     later object on the same cell replaces
//                                     the earlier one
//
// The file is untrusted: it is refused whole, with the line number and the
// reason, when it is larger than 4 MiB, when a line is longer than 4096 bytes,
// when the cell count exceeds the file size, when a number is out of range, a
// rectangle leaves the map, the rows are missing or malformed, or there are
// more than 4096 passages, regions, seats, triggers or objects.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::gamemap {

constexpr int kMaxMapSide = 1024;
constexpr std::size_t kMaxMapFileSize = 4u << 20;
constexpr std::size_t kMaxMapLine = 4096;
constexpr std::size_t kMaxMapEntries = 4096;
constexpr std::size_t kMaxMapObjectCursor = 63;

struct MapCell {
    std::uint8_t mask = 0;
    std::uint16_t terrain = 0;
    std::int16_t height = 0;
    std::int16_t surface = 0; // above the ground height
    bool steep = false;
};

struct MapSeatEntry {
    int x = 0;
    int y = 0;
    int dir = -1;
    int action1 = 0;
    int action2 = 0;
    int offsetX = 0;
    int offsetY = 0;
};

struct MapObjectEntry {
    int x = 0;
    int y = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::string cursor;
};

struct MapPassage {
    int x = 0;
    int y = 0;
    int code = 0;
};

struct MapRegion {
    int kind = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct MapTrigger {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int targetX = 0;
    int targetY = 0;
};

class CMapData {
public:
    int columns = 0;
    int rows = 0;
    int docId = 0;
    int type = 0;
    bool strict = false;
    std::vector<MapCell> cells;
    std::vector<MapPassage> passages;
    std::vector<MapRegion> regions;
    std::vector<MapSeatEntry> seats;
    int regionMode = 0;
    std::vector<MapTrigger> triggers;
    std::vector<MapObjectEntry> objects;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    const MapCell* Cell(int x, int y) const {
        return Inside(x, y) ? &cells[static_cast<std::size_t>(y) * columns + x] : nullptr;
    }

    // Role marks are changed by the user-interface thread while a path search
    // reads them on a worker thread.
    void AllocMarks();
    int Mark(int x, int y) const;
    void AddMark(int x, int y, bool mark) const;

private:
    std::unique_ptr<std::atomic<std::uint16_t>[]> m_marks;
};

// The lines of a map file refused alone ("line <n>: <reason>"), the first
// hundred of them, and how many more there were.
struct MapRefusals {
    std::vector<std::string> lines;
    std::size_t more = 0;
};

// Parses a whole map file held in memory. A line that adds to the grid (its
// heights, passages, regions, ...) and cannot be taken is refused alone, into
// `pRefusals` when given. When the grid itself cannot be read (the header,
// the size, the rows) `out` is unspecified, `error` holds
// "line <n>: <reason>" and the result is false.
bool ParseMapData(const char* data, std::size_t size, CMapData& out, std::string& error,
                  MapRefusals* pRefusals = nullptr);

// Reads and parses a map file (found case-insensitively); logs a refusal.
std::shared_ptr<CMapData> LoadMapFile(const char* path);

} // namespace plat::gamemap
