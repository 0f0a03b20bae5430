/*
 * Turns the text of a map file into a CMapData and keeps the per-cell mark counters that change
 * after loading. LoadMapFile reads the bytes and hands them to ParseMapData, which resets the
 * result and runs a Parser over it. The Parser draws lines from one shared cursor: Run handles the
 * header, the size and the rows, ReadRows takes the grid lines from that same cursor, and Item
 * handles the other keywords. A fault in the grid ends the parse, while a fault in an added line
 * is recorded and parsing goes on. The mark counters are allocated only after a successful parse,
 * because they need the final columns and rows.
 */
#include "gamemap/MapData.h"

#include "dataset/DataPath.h"
#include "trace/DebugOutput.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

namespace plat::gamemap {

// One counter per cell, in the same row-by-row order as `cells`. Calling it again replaces the
// array and loses the marks, so it must not run while another thread reads or changes them.
void CMapData::AllocMarks() {
    std::size_t n = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    m_marks = std::make_unique<std::atomic<std::uint16_t>[]>(n);
    // The counters are stored explicitly so that each cell starts unmarked.
    for (std::size_t i = 0; i < n; ++i)
        m_marks[i].store(0, std::memory_order_relaxed);
}

int CMapData::Mark(int x, int y) const {
    // A cell outside the map, or a map whose counters are not allocated yet, counts as unmarked.
    if (!m_marks || !Inside(x, y))
        return 0;
    // Relaxed order is enough because a counter stands alone: no other data is published through
    // it.
    return m_marks[static_cast<std::size_t>(y) * columns + x].load(std::memory_order_relaxed);
}

// Counts marks rather than setting a flag: with two marks on a cell, removing one leaves 1 and the
// cell stays marked. It can be const because the counters sit behind a pointer, so the map's own
// members do not change.
void CMapData::AddMark(int x, int y, bool mark) const {
    if (!m_marks || !Inside(x, y))
        return;
    auto& m = m_marks[static_cast<std::size_t>(y) * columns + x];
    std::uint16_t cur = m.load(std::memory_order_relaxed);
    std::uint16_t next;
    // When another thread changes the counter in between, the exchange fails and reloads `cur`, so
    // `next` is worked out again from the fresh value and no update is lost. The count stops at 0
    // and at 65535 instead of wrapping; a wrap from 0 would make a free cell look heavily marked.
    do {
        if (mark)
            next = cur == UINT16_MAX ? cur : static_cast<std::uint16_t>(cur + 1);
        else
            next = cur == 0 ? 0 : static_cast<std::uint16_t>(cur - 1);
    } while (!m.compare_exchange_weak(cur, next, std::memory_order_relaxed));
}

namespace {

// A forward-only cursor over the file's bytes. The lines it returns are views into the caller's
// buffer, not copies, so the buffer must outlive them.
class Lines {
public:
    Lines(const char* data, std::size_t size) : m_data(data), m_size(size) {}

    // Next line without its end; false at the end of the data. A line over
    // the length bound comes back empty with `tooLong` set.
    bool Next(std::string_view& line, bool& tooLong) {
        tooLong = false;
        if (m_pos >= m_size)
            return false;
        std::size_t end = m_pos;
        while (end < m_size && m_data[end] != '\n')
            ++end;
        line = std::string_view(m_data + m_pos, end - m_pos);
        // Files with CR LF line ends read the same as those with LF. This matters most for the
        // rows, whose length must match the columns exactly.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Steps over the newline, or stops at the end when the last line has none. A newline that
        // ends the file therefore yields no extra empty line: "a\nb\n" gives two lines, as does
        // "a\nb".
        m_pos = end < m_size ? end + 1 : end;
        ++m_number;
        // The length is checked after the line end is removed, so 4096 bytes pass and 4097 do not.
        // The position has already moved past the line, so the caller can carry on with the next
        // one.
        if (line.size() > kMaxMapLine) {
            tooLong = true;
            line = {};
        }
        return true;
    }
    // Number of the line last returned, counted from 1; it is 0 until the first line is read.
    int Number() const { return m_number; }

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    int m_number = 0;
};

// Splits at runs of spaces and tabs, so the result holds no empty tokens, and a line of blanks
// gives an empty list. The tokens are views into the line.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    // The cap bounds the work on one line and cannot hide surplus tokens: the longest item,
    // `seat`, has 8, so a list cut at 16 still fails the count checks.
    while (i < line.size() && out.size() < 16) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Takes decimal, or hex after 0x, and leaves `out` untouched on failure. The bounds passed in must
// fit an int, since that is what makes the final cast lossless.
bool ToInt(std::string_view tok, long long lo, long long hi, int& out) {
    int base = 10;
    // The size test leaves a bare "0x" to the decimal branch, where parsing stops at the 'x' and
    // the token is refused.
    if (tok.size() > 2 && tok[0] == '0' && (tok[1] == 'x' || tok[1] == 'X')) {
        tok.remove_prefix(2);
        base = 16;
    }
    long long v = 0;
    auto [p, ec] = std::from_chars(tok.data(), tok.data() + tok.size(), v, base);
    // The whole token must be used up, so "12a" is refused although its first digits parse. A
    // number too large for long long is reported through `ec`.
    if (ec != std::errc() || p != tok.data() + tok.size() || v < lo || v > hi)
        return false;
    out = static_cast<int>(v);
    return true;
}

// The refused lines a load reports one by one; the rest are counted.
constexpr std::size_t kMaxRefusalsKept = 100;

// State of one parse. It writes straight into the caller's map and error text, so whatever was
// read before a failure stays in them.
struct Parser {
    CMapData& map;
    std::string& error;
    Lines lines;
    MapRefusals* refusals;

    // Always returns false, so a check can end with `return Fail(...)`. The number is that of the
    // line last read, which for missing rows is the last line of the file.
    bool Fail(const std::string& reason) {
        error = "line " + std::to_string(lines.Number()) + ": " + reason;
        return false;
    }

    // A line that cannot be taken is refused alone: the map's grid stands
    // without it, and the ground it would have marked keeps its defaults.
    void Refuse() {
        if (refusals == nullptr)
            return;
        // Past the limit only the count grows, so a file with thousands of bad lines cannot fill
        // memory with messages.
        if (refusals->lines.size() < kMaxRefusalsKept)
            refusals->lines.push_back(error);
        else
            ++refusals->more;
        // The text now belongs to the refusal list; cleared here, it does not linger as the error
        // of a parse that goes on to succeed.
        error.clear();
    }

    // Reads the `count` numbers after the keyword into `out`, checking each against its own {low,
    // high} pair in `ranges`. `out` and `ranges` must hold at least `count` entries. On failure
    // `out` may be partly filled, so callers must not use it.
    bool Ints(const std::vector<std::string_view>& t, std::size_t count, int* out,
              const long long (*ranges)[2]) {
        if (t.size() != count + 1)
            return Fail(std::string("'")
                            .append(t[0])
                            .append("' takes ")
                            .append(std::to_string(count))
                            .append(" numbers"));
        for (std::size_t i = 0; i < count; ++i)
            if (!ToInt(t[i + 1], ranges[i][0], ranges[i][1], out[i]))
                return Fail("bad number '" + std::string(t[i + 1]) + "'");
        return true;
    }

    // Both corners belong to the rectangle. With the corners in order and both inside the map,
    // every cell between them is inside too, so the fill loops can index `cells` without further
    // checks.
    bool Rect(int x0, int y0, int x1, int y1) {
        if (x0 > x1 || y0 > y1 || !map.Inside(x0, y0) || !map.Inside(x1, y1))
            return Fail("rectangle outside the map");
        return true;
    }

    // Expects the header first, then takes items in the order they come. `size` must precede
    // `rows`, and cell data must follow `size`, but heights and the like may stand before or after
    // the rows.
    bool Run(std::size_t fileSize) {
        std::string_view line;
        bool tooLong = false;
        bool haveHeader = false, haveSize = false, haveRows = false;
        while (lines.Next(line, tooLong)) {
            if (tooLong) {
                // Before the header an overlong line ends the parse, since the first item has to
                // be the header. Later it costs only itself.
                if (!haveHeader)
                    return Fail("line longer than 4096 bytes");
                // Called only to build the message with its line number; Refuse then files it.
                Fail("line longer than 4096 bytes");
                Refuse();
                continue;
            }
            // Only a ';' in the very first column starts a comment. After the header, an indented
            // one reaches Item as an unknown keyword and is refused.
            if (line.empty() || line[0] == ';')
                continue;
            auto t = Tokens(line);
            // A line of nothing but blanks has no tokens, and `t[0]` below needs one.
            if (t.empty())
                continue;
            if (!haveHeader) {
                // The version is compared as text, so "01" or "0x1" does not pass for 1.
                if (t.size() != 2 || t[0] != "BRISEL-MAP" || t[1] != "1")
                    return Fail("not a map file of version 1");
                haveHeader = true;
                continue;
            }
            const std::string_view key = t[0];
            // The grid itself (its size and rows) makes the map; any other
            // line adds to it and is refused alone.
            if (key != "size" && key != "rows") {
                if (!Item(t))
                    Refuse();
                continue;
            }
            int v[7] = {};
            if (key == "size") {
                static const long long r[2][2] = {{1, kMaxMapSide}, {1, kMaxMapSide}};
                // A second size is refused alone and the first one stands; applying it would wipe
                // the cells already filled.
                if (haveSize) {
                    Fail("second 'size'");
                    Refuse();
                    continue;
                }
                if (!Ints(t, 2, v, r))
                    return false;
                // Every cell takes one byte of the rows, so a larger grid
                // cannot be in the file.
                if (static_cast<std::size_t>(v[0]) * static_cast<std::size_t>(v[1]) > fileSize)
                    return Fail("more cells than bytes in the file");
                map.columns = v[0];
                map.rows = v[1];
                // Gives all cells their defaults at once. ReadRows later sets only the mask, so
                // heights or terrain given before the rows survive.
                map.cells.assign(static_cast<std::size_t>(v[0]) * v[1], MapCell{});
                haveSize = true;
            } else {
                if (!haveSize)
                    return Fail("'rows' before 'size'");
                if (haveRows)
                    return Fail("second 'rows'");
                if (t.size() != 1)
                    return Fail("'rows' takes nothing");
                // ReadRows moves the shared cursor past the grid, so this loop resumes at the line
                // after the last row.
                if (!ReadRows())
                    return false;
                haveRows = true;
            }
        }
        if (!haveHeader)
            return Fail("empty file");
        // Also catches a file without `size`, because rows are not accepted before it.
        if (!haveRows)
            return Fail("no 'rows'");
        return true;
    }

    // One line that adds to the grid; false with the error when it cannot.
    bool Item(const std::vector<std::string_view>& t) {
        const std::string_view key = t[0];
        // Seven slots fit the longest item, `seat`; an item with more numbers needs a larger
        // array.
        int v[7] = {};
        {
            if (key == "doc") {
                static const long long r[1][2] = {{0, 0x7fffffff}};
                if (!Ints(t, 1, v, r))
                    return false;
                map.docId = v[0];
            } else if (key == "type") {
                static const long long r[1][2] = {{0, 0x7fffffff}};
                if (!Ints(t, 1, v, r))
                    return false;
                map.type = v[0];
            } else if (key == "strict") {
                static const long long r[1][2] = {{0, 1}};
                if (!Ints(t, 1, v, r))
                    return false;
                map.strict = v[0] != 0;
            } else if (key == "height" || key == "terrain" || key == "surface") {
                // `cells` is empty until `size` is accepted, which makes this the test for a known
                // grid. `doc`, `type`, `strict` and `regionmode` do not depend on the grid and
                // skip it.
                if (map.cells.empty())
                    return Fail("cell data before 'size'");
                // Heights and surfaces are signed 16-bit and terrain is unsigned 16-bit. The flag
                // picks the matching range, so the casts below lose nothing.
                bool height = key == "height" || key == "surface";
                static const long long rh[5][2] = {{0, kMaxMapSide},
                                                   {0, kMaxMapSide},
                                                   {0, kMaxMapSide},
                                                   {0, kMaxMapSide},
                                                   {-32768, 32767}};
                static const long long rt[5][2] = {{0, kMaxMapSide},
                                                   {0, kMaxMapSide},
                                                   {0, kMaxMapSide},
                                                   {0, kMaxMapSide},
                                                   {0, 65535}};
                // The order matters: Rect looks at `v` only once Ints has filled all of it.
                if (!Ints(t, 5, v, height ? rh : rt) || !Rect(v[0], v[1], v[2], v[3]))
                    return false;
                for (int y = v[1]; y <= v[3]; ++y)
                    for (int x = v[0]; x <= v[2]; ++x) {
                        MapCell& c = map.cells[static_cast<std::size_t>(y) * map.columns + x];
                        // `surface` is tested first because `height` is true for both keywords.
                        // Overlapping rectangles are allowed, and the later line wins.
                        if (key == "surface")
                            c.surface = static_cast<std::int16_t>(v[4]);
                        else if (height)
                            c.height = static_cast<std::int16_t>(v[4]);
                        else
                            c.terrain = static_cast<std::uint16_t>(v[4]);
                    }
            } else if (key == "passage") {
                if (map.cells.empty())
                    return Fail("cell data before 'size'");
                static const long long r[3][2] = {{0, kMaxMapSide}, {0, kMaxMapSide}, {0, 65535}};
                if (!Ints(t, 3, v, r))
                    return false;
                if (!map.Inside(v[0], v[1]))
                    return Fail("passage outside the map");
                if (map.passages.size() >= kMaxMapEntries)
                    return Fail("too many passages");
                map.passages.push_back({v[0], v[1], v[2]});
            } else if (key == "region") {
                if (map.cells.empty())
                    return Fail("cell data before 'size'");
                static const long long r[5][2] = {{0, 65535},
                                                  {0, kMaxMapSide},
                                                  {0, kMaxMapSide},
                                                  {0, kMaxMapSide},
                                                  {0, kMaxMapSide}};
                // The kind comes first on a region line, so the rectangle starts at `v[1]`, unlike
                // in the other items.
                if (!Ints(t, 5, v, r) || !Rect(v[1], v[2], v[3], v[4]))
                    return false;
                if (map.regions.size() >= kMaxMapEntries)
                    return Fail("too many regions");
                map.regions.push_back({v[0], v[1], v[2], v[3], v[4]});
            } else if (key == "seat") {
                if (map.cells.empty())
                    return Fail("cell data before 'size'");
                static const long long r[7][2] = {{0, kMaxMapSide}, {0, kMaxMapSide}, {-1, 7},
                                                  {0, 65535},       {0, 65535},       {-1024, 1024},
                                                  {-1024, 1024}};
                if (!Ints(t, 7, v, r))
                    return false;
                if (!map.Inside(v[0], v[1]))
                    return Fail("seat outside the map");
                MapSeatEntry seat{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
                // At most one seat is kept per cell. A replacement does not add an entry, so it
                // works even when the list is full.
                auto same = std::find_if(map.seats.begin(), map.seats.end(), [&](const auto& e) {
                    return e.x == seat.x && e.y == seat.y;
                });
                if (same != map.seats.end()) {
                    *same = seat;
                } else {
                    if (map.seats.size() >= kMaxMapEntries)
                        return Fail("too many seats");
                    map.seats.push_back(seat);
                }
            } else if (key == "regionmode") {
                static const long long r[1][2] = {{0, 65535}};
                if (!Ints(t, 1, v, r))
                    return false;
                map.regionMode = v[0];
            } else if (key == "trigger") {
                if (map.cells.empty())
                    return Fail("cell data before 'size'");
                static const long long r[6][2] = {{0, kMaxMapSide}, {0, kMaxMapSide},
                                                  {0, kMaxMapSide}, {0, kMaxMapSide},
                                                  {0, kMaxMapSide}, {0, kMaxMapSide}};
                if (!Ints(t, 6, v, r) || !Rect(v[0], v[1], v[2], v[3]))
                    return false;
                // The target is checked apart from the rectangle, since it may lie anywhere on the
                // map.
                if (!map.Inside(v[4], v[5]))
                    return Fail("trigger target outside the map");
                if (map.triggers.size() >= kMaxMapEntries)
                    return Fail("too many triggers");
                map.triggers.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
            } else if (key == "object") {
                if (map.cells.empty())
                    return Fail("cell data before 'size'");
                // The cursor's name is optional and not a number.
                std::vector<std::string_view> nums = t;
                std::string cursor;
                // Six tokens mean that a cursor name closes the line: "object 3 4 0 2 door" has
                // one, "object 3 4 0 2" does not. The name is taken off the copy so that Ints sees
                // exactly four numbers.
                if (t.size() == 6) {
                    if (t[5].size() > kMaxMapObjectCursor)
                        return Fail("object cursor longer than 63 bytes");
                    cursor.assign(t[5]);
                    nums.pop_back();
                }
                static const long long r[4][2] = {
                    {0, kMaxMapSide}, {0, kMaxMapSide}, {-1024, 1024}, {-1024, 1024}};
                if (!Ints(nums, 4, v, r))
                    return false;
                if (!map.Inside(v[0], v[1]))
                    return Fail("object outside the map");
                MapObjectEntry object{v[0], v[1], v[2], v[3], std::move(cursor)};
                // Same rule as for seats: an object on an occupied cell takes the old one's place
                // and leaves the list's length as it was.
                auto same =
                    std::find_if(map.objects.begin(), map.objects.end(),
                                 [&](const auto& e) { return e.x == object.x && e.y == object.y; });
                if (same != map.objects.end()) {
                    *same = std::move(object);
                } else {
                    if (map.objects.size() >= kMaxMapEntries)
                        return Fail("too many objects");
                    map.objects.push_back(std::move(object));
                }
            } else if (key == "steep") {
                if (map.cells.empty())
                    return Fail("cell data before 'size'");
                static const long long r[4][2] = {
                    {0, kMaxMapSide}, {0, kMaxMapSide}, {0, kMaxMapSide}, {0, kMaxMapSide}};
                if (!Ints(t, 4, v, r) || !Rect(v[0], v[1], v[2], v[3]))
                    return false;
                // Steepness is only ever switched on here; no keyword clears it again.
                for (int y = v[1]; y <= v[3]; ++y)
                    for (int x = v[0]; x <= v[2]; ++x)
                        map.cells[static_cast<std::size_t>(y) * map.columns + x].steep = true;
            } else {
                // The keyword is cut to 32 bytes because it may be nearly as long as the line
                // itself.
                return Fail("unknown item '" + std::string(key.substr(0, 32)) + "'");
            }
        }
        return true;
    }

    // Reads exactly `rows` lines straight from the cursor, so blank lines and ';' lines are not
    // skipped here: each counts as a row and fails the length or character check.
    bool ReadRows() {
        std::string_view line;
        bool tooLong = false;
        for (int y = 0; y < map.rows; ++y) {
            if (!lines.Next(line, tooLong))
                return Fail("missing rows");
            if (tooLong)
                return Fail("line longer than 4096 bytes");
            // Guards the loop below, which indexes the line by column.
            if (line.size() != static_cast<std::size_t>(map.columns))
                return Fail("row of " + std::to_string(line.size()) + " cells, expected " +
                            std::to_string(map.columns));
            for (int x = 0; x < map.columns; ++x) {
                char ch = line[static_cast<std::size_t>(x)];
                // '.' gives 0, '#' gives 1 and a digit its own value, so '5' gives 5. '0' and '1'
                // are rejected, as those masks already have their own characters.
                std::uint8_t mask;
                if (ch == '.')
                    mask = 0;
                else if (ch == '#')
                    mask = 1;
                else if (ch >= '2' && ch <= '9')
                    mask = static_cast<std::uint8_t>(ch - '0');
                else
                    return Fail("bad cell character");
                map.cells[static_cast<std::size_t>(y) * map.columns + x].mask = mask;
            }
        }
        return true;
    }
};

} // namespace

bool ParseMapData(const char* data, std::size_t size, CMapData& out, std::string& error,
                  MapRefusals* pRefusals) {
    // Clears whatever a reused object held, its marks included, so nothing from an earlier map
    // mixes with this one.
    out = CMapData{};
    if (pRefusals != nullptr)
        *pRefusals = MapRefusals{};
    if (!data && size)
        return false;
    if (size > kMaxMapFileSize) {
        error = "line 0: file larger than 4 MiB";
        return false;
    }
    Parser p{out, error, Lines(data, size), pRefusals};
    if (!p.Run(size))
        return false;
    // The new counters all start at zero. Until this point Mark reports 0 and AddMark does
    // nothing.
    out.AllocMarks();
    return true;
}

namespace {

// A map that does not load leaves the ground empty: the person who started
// the program is told why, not only the debug log.
void TellMapRefused(const char* path, const char* why) {
    char msg[600];
    // The precisions keep the text within the buffer: 400 bytes of path, 150 of reason and 32 of
    // fixed text make 582, plus the terminator. Changing the wording or a precision means checking
    // this sum again.
    std::snprintf(msg, sizeof msg, "gamemap: map file %.400s not loaded: %.150s\n", path, why);
    OutputDebugStringA(msg);
    // Skips the "gamemap: " prefix, so the console line reads "brisel: map file ..." without
    // naming two sources.
    std::fprintf(stderr, "brisel: %s", msg + std::strlen("gamemap: "));
    std::fflush(stderr);
}

} // namespace

// Returns null on any failure. A map with some refused lines still loads, and those refusals go to
// the debug output only.
std::shared_ptr<CMapData> LoadMapFile(const char* path) {
    if (!path || !*path) {
        OutputDebugStringA("gamemap: no map file name\n");
        return nullptr;
    }
    std::string found = plat::data::FindDataFile(path);
    std::ifstream in(found, std::ios::binary);
    if (!in) {
        TellMapRefused(path, "not found");
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    std::streamoff len = in.tellg();
    in.seekg(0, std::ios::beg);
    // The length is checked before the buffer is allocated, so an oversized file costs no memory.
    // A negative length means the position could not be read.
    if (len < 0 || static_cast<unsigned long long>(len) > kMaxMapFileSize) {
        TellMapRefused(path, "larger than 4 MiB");
        return nullptr;
    }
    std::string bytes(static_cast<std::size_t>(len), '\0');
    in.read(bytes.data(), len);
    // A short read is an error; otherwise the unread tail would reach the parser as zero bytes.
    if (in.gcount() != len) {
        TellMapRefused(path, "it could not be read");
        return nullptr;
    }
    auto map = std::make_shared<CMapData>();
    std::string error;
    MapRefusals refusals;
    const bool bParsed = ParseMapData(bytes.data(), bytes.size(), *map, error, &refusals);
    char msg[600];
    // Runs before the result is checked, so lines refused ahead of a fatal error are logged too.
    for (const std::string& line : refusals.lines) {
        std::snprintf(msg, sizeof msg, "gamemap: map file %.400s %.150s: the line is refused\n",
                      path, line.c_str());
        OutputDebugStringA(msg);
    }
    if (refusals.more != 0) {
        std::snprintf(msg, sizeof msg, "gamemap: map file %.400s: %zu more lines refused\n", path,
                      refusals.more);
        OutputDebugStringA(msg);
    }
    if (!bParsed) {
        TellMapRefused(path, error.c_str());
        return nullptr;
    }
    return map;
}

} // namespace plat::gamemap
