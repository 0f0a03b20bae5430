/*
 * Shifts a point on a map by the region it lies in. LoadViewRegions reads a text file with one
 * region of eight integers per line, dropping lines that do not parse; ApplyViewRegion then takes
 * the first region holding the point and moves the point by the region's offset, which fades from
 * the centre outwards, or puts it at a fixed place. List order is file order, so it decides
 * between overlapping regions.
 */
#include "shell/ViewRegions.h"

#include "foundation/BaseFunc.h"
#include "profile/AtomicSave.h"
#include "shell/ProgramPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool ParseValue(std::istringstream& in, std::int32_t& out) {
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    // The whole word has to be a number: "12a" stops at the 'a' and is refused, and out keeps its
    // old value.
    if (end == word.c_str() || *end != '\0' || v > VIEW_REGION_VALUE_MAX ||
        v < -VIEW_REGION_VALUE_MAX)
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// d / s^2 for s > 0; a zero size holds only its centre (or, for a
// rectangle, nothing), where the full offset applies.
double Ratio(std::int64_t d, std::int64_t s) {
    if (s == 0)
        return 0.0;
    return static_cast<double>(d) / static_cast<double>(s * s);
}

int Truncate(double v) {
    if (!std::isfinite(v))
        return 0;
    // Casting a double outside int's range is undefined, so it is clamped first; the cast then
    // cuts towards zero, 3.9 to 3 and -3.9 to -3.
    v = std::clamp(v, -2147483648.0, 2147483647.0);
    return static_cast<int>(v);
}

} // namespace

std::vector<SViewRegion> LoadViewRegions(const std::string& strFile) {
    std::vector<SViewRegion> list;
    // The editor's saves are atomic: one killed mid-way left a temporary file.
    plat::profile::RemoveLeftoverTemps(strFile);
    std::ifstream in(strFile, std::ios::binary);
    if (!in)
        return list;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::size_t>(size) > VIEW_REGION_FILE_MAX) {
        LogMsg("view regions: %s is too large; no regions", strFile.c_str());
        return list;
    }
    in.seekg(0);
    std::string line;
    int nLine = 0;
    while (std::getline(in, line)) {
        ++nLine;
        // The comment is cut before the blank test, so a line holding only a comment is skipped
        // without a log line, yet still counts in nLine.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (list.size() >= VIEW_REGIONS_MAX) {
            LogMsg("view regions: %s holds more than %zu regions; the rest is skipped",
                   strFile.c_str(), VIEW_REGIONS_MAX);
            break;
        }
        std::istringstream fields(line);
        SViewRegion r;
        std::string rest;
        // The && chain reads the fields in file order and stops at the first bad one; a ninth word
        // also refuses the line.
        const bool ok = ParseValue(fields, r.x) && ParseValue(fields, r.y) &&
                        ParseValue(fields, r.kind) && ParseValue(fields, r.size1) &&
                        ParseValue(fields, r.size2) && ParseValue(fields, r.fixed) &&
                        ParseValue(fields, r.offsetX) && ParseValue(fields, r.offsetY) &&
                        !(fields >> rest) && r.kind >= 0 && r.kind <= 2 && r.size1 >= 0 &&
                        r.size2 >= 0;
        if (!ok) {
            LogMsg("view regions: line %d of %s is not a region; skipped", nLine, strFile.c_str());
            continue;
        }
        list.push_back(r);
    }
    return list;
}

std::string ViewRegionFile(std::uint32_t idMap) {
    return ProgramFile(("data/regions/" + std::to_string(idMap) + ".txt").c_str());
}

bool ViewRegionContains(const SViewRegion& r, std::int64_t px, std::int64_t py) {
    const std::int64_t dx = px - r.x, dy = py - r.y;
    if (r.kind != 0) {
        // Half sizes are whole numbers and the far edge is left out: size 10 holds offsets -5 to
        // 4, and size 0 or 1 holds nothing.
        const std::int64_t hw = r.size1 / 2, hh = r.size2 / 2;
        return -hw <= dx && dx < hw && -hh <= dy && dy < hh;
    }
    // For a circle size1 is the radius, its edge included; the 64-bit values keep the squares from
    // overflowing int.
    const std::int64_t s = r.size1;
    return dx * dx + dy * dy <= s * s;
}

int FindViewRegion(const std::vector<SViewRegion>& list, int x, int y) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (ViewRegionContains(list[i], x, y))
            return static_cast<int>(i);
    return -1;
}

POINT ApplyViewRegion(const std::vector<SViewRegion>& list, POINT p, POINT lo, POINT hi) {
    const int i = FindViewRegion(list, p.x, p.y);
    if (i < 0)
        return p;
    const SViewRegion& e = list[static_cast<std::size_t>(i)];
    const std::int64_t dx = static_cast<std::int64_t>(p.x) - e.x;
    const std::int64_t dy = static_cast<std::int64_t>(p.y) - e.y;
    double d = 0.0;
    if (e.kind == 0)
        d = Ratio(dx * dx + dy * dy, e.size1);
    else if (e.kind == 1)
        d = Ratio(dy * dy, e.size2 / 2);
    else
        d = Ratio(dx * dx, e.size1 / 2);
    // The weight is 1 at the centre and 0 at the edge. For a circle of radius 10 with offsetX 40,
    // a point 5 away has d = 25/100, so f = 0.75 and x moves by 30. Kind 1 fades along y only,
    // kind 2 along x only.
    const double f = 1.0 - d;
    // Here the offsets are the resulting position itself, returned without the lo and hi limits.
    if (e.fixed != 0)
        return POINT{e.offsetX, e.offsetY};
    POINT out{Truncate(e.offsetX * f + p.x), Truncate(e.offsetY * f + p.y)};
    // The lower limit is applied last, so lo wins if it is ever above hi.
    out.x = std::max<int>(std::min<int>(out.x, hi.x), lo.x);
    out.y = std::max<int>(std::min<int>(out.y, hi.y), lo.y);
    return out;
}
