#include "backend/sdl/SdlPaint.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace plat::backend::sdl {

namespace {

// The longest line walked from its own ends.
constexpr int kLongestWalkedLine = 4096;

bool IsWalked(CMyPos a, CMyPos b) {
    return std::abs(static_cast<long long>(b.x) - a.x) <= kLongestWalkedLine &&
           std::abs(static_cast<long long>(b.y) - a.y) <= kLongestWalkedLine;
}

struct Canvas {
    std::vector<std::uint32_t>& pixels;
    int width;
    int height;
    int pitch;
    // Only pixels inside [x0, x1) x [y0, y1) are written: the same pixels a
    // paint of the whole buffer writes there.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    RingOrigin origin{};

    // The view's pixel (0, y).
    std::uint32_t* Row(int y) {
        const int at = y + origin.y < height ? y + origin.y : y + origin.y - height;
        return pixels.data() + static_cast<std::ptrdiff_t>(at) * pitch + origin.x;
    }

    // Pixels [xa, xb) of row y.
    void Span(int y, int xa, int xb, std::uint32_t argb) {
        std::uint32_t* row = Row(y);
        std::fill(row + xa, row + xb, argb);
    }

    void Convex(const CMyPos* p, int n, std::uint32_t argb) {
        // The edges that are not flat, once: a row meets only those.
        struct Edge {
            CMyPos a, b;
        };
        Edge edges[kMaxPolygonPoints];
        int count = 0;
        double top = p[0].y, bottom = p[0].y;
        for (int i = 0; i < n; ++i) {
            const CMyPos a = p[i], b = p[i + 1 < n ? i + 1 : 0];
            top = std::min<double>(top, a.y);
            bottom = std::max<double>(bottom, a.y);
            if (a.y != b.y)
                edges[count++] = Edge{a, b};
        }
        int ya = std::max(y0, static_cast<int>(std::ceil(top - 0.5)));
        int yb = std::min(y1, static_cast<int>(std::ceil(bottom - 0.5)));
        if (ya >= yb || !RowsMeetingColumns(p, n, ya, yb))
            return;
        for (int y = ya; y < yb; ++y) {
            const double yc = y + 0.5;
            double left = 0, right = 0;
            bool any = false;
            for (int i = 0; i < count; ++i) {
                const CMyPos a = edges[i].a, b = edges[i].b;
                if (yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y))
                    continue;
                const double x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
                left = any ? std::min(left, x) : x;
                right = any ? std::max(right, x) : x;
                any = true;
            }
            if (!any)
                continue;
            const int xa = std::max(x0, static_cast<int>(std::ceil(left - 0.5)));
            const int xb = std::min(x1, static_cast<int>(std::ceil(right - 0.5)));
            if (xa < xb)
                Span(y, xa, xb, argb);
        }
    }

    // Narrows the rows [ya, yb) of a convex shape to those that can put a
    // pixel in the columns [x0, x1): a narrow strip of a moved ground meets
    // only a part of the shapes it crosses. A row's span reaches into the
    // columns only where the shape has a point within half a pixel of them,
    // so the rows the shape spans within a column of margin either side
    // (and one row more each way) hold them all. False when no row does.
    // A shape that is not convex keeps all its rows.
    bool RowsMeetingColumns(const CMyPos* p, int n, int& ya, int& yb) const {
        int left = p[0].x, right = p[0].x;
        for (int i = 1; i < n; ++i) {
            left = std::min(left, p[i].x);
            right = std::max(right, p[i].x);
        }
        const double xl = x0 - 1.0, xr = x1 + 1.0;
        if ((left >= xl && right <= xr) || !IsConvex(p, n))
            return true;
        double top = 0, bottom = 0;
        bool any = false;
        const auto take = [&](double y) {
            top = any ? std::min(top, y) : y;
            bottom = any ? std::max(bottom, y) : y;
            any = true;
        };
        for (int i = 0; i < n; ++i) {
            const CMyPos a = p[i], b = p[i + 1 < n ? i + 1 : 0];
            if (a.x >= xl && a.x <= xr)
                take(a.y);
            if (a.x == b.x)
                continue;
            for (const double x : {xl, xr})
                if (x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x))
                    take(a.y + (x - a.x) * (static_cast<double>(b.y) - a.y) /
                                   (static_cast<double>(b.x) - a.x));
        }
        if (!any)
            return false;
        ya = std::max(ya, static_cast<int>(std::floor(top)) - 1);
        yb = std::min(yb, static_cast<int>(std::ceil(bottom)) + 1);
        return ya < yb;
    }

    // Whether the points turn one way only (a convex shape, or a flat one).
    static bool IsConvex(const CMyPos* p, int n) {
        int sign = 0;
        for (int i = 0; i < n; ++i) {
            const CMyPos a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
            const long long cross =
                (static_cast<long long>(b.x) - a.x) * (static_cast<long long>(c.y) - b.y) -
                (static_cast<long long>(b.y) - a.y) * (static_cast<long long>(c.x) - b.x);
            const int turn = cross > 0 ? 1 : cross < 0 ? -1 : 0;
            if (turn != 0 && sign != 0 && turn != sign)
                return false;
            if (turn != 0)
                sign = turn;
        }
        return true;
    }

    // A line between two points, both ends drawn. A line of a sensible
    // length is walked from its own ends, so that it puts the same pixels
    // wherever the view stands (a moved ground keeps its pixels); a longer
    // one is cut to the buffer first.
    void Line(CMyPos a, CMyPos b, std::uint32_t argb) {
        int x = a.x, y = a.y, xe = b.x, ye = b.y;
        if (std::max(x, xe) < x0 || std::min(x, xe) >= x1 || std::max(y, ye) < y0 ||
            std::min(y, ye) >= y1)
            return;
        if (!IsWalked(a, b)) {
            const SDL_Rect all{0, 0, width, height};
            if (!SDL_IntersectRectAndLine(&all, &x, &y, &xe, &ye))
                return;
        }
        const int dx = std::abs(xe - x), dy = -std::abs(ye - y);
        const int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            if (x >= x0 && y >= y0 && x < x1 && y < y1)
                Row(y)[x] = argb;
            if (x == xe && y == ye)
                return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }

    void Shape(const BackdropShape& shape) {
        const int n = std::clamp(shape.pointCount, 0, kMaxPolygonPoints);
        if (n < 2)
            return;
        if ((shape.colour >> 24) != 0 && n >= 3)
            Convex(shape.points, n, shape.colour);
        if ((shape.colour2 >> 24) == 0)
            return;
        for (int i = 0; i < n; ++i)
            Line(shape.points[i], shape.points[(i + 1) % n], shape.colour2);
        if ((shape.marks & kPolygonCross) != 0 && n == 4) {
            Line(shape.points[0], shape.points[2], shape.colour2);
            Line(shape.points[1], shape.points[3], shape.colour2);
        }
    }
};

bool AllOpaque(const std::vector<BackdropShape>& shapes) {
    for (const BackdropShape& shape : shapes) {
        const std::uint32_t fill = shape.colour >> 24, edge = shape.colour2 >> 24;
        if ((fill != 0 && fill != 0xFF) || (edge != 0 && edge != 0xFF))
            return false;
    }
    return true;
}

// Whether every outline of the shapes is walked from its own ends: only
// then does a moved paint give the pixels of a whole one.
bool AllWalked(const std::vector<BackdropShape>& shapes) {
    for (const BackdropShape& shape : shapes) {
        if ((shape.colour2 >> 24) == 0)
            continue;
        const int n = std::clamp(shape.pointCount, 0, kMaxPolygonPoints);
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (!IsWalked(shape.points[i], shape.points[j]))
                    return false;
    }
    return true;
}

struct Box {
    int l, t, r, b; // inclusive
};

Box BoxOf(const BackdropShape& s) {
    const int n = std::clamp(s.pointCount, 1, kMaxPolygonPoints);
    Box box{s.points[0].x, s.points[0].y, s.points[0].x, s.points[0].y};
    for (int i = 1; i < n; ++i) {
        box.l = std::min(box.l, s.points[i].x);
        box.r = std::max(box.r, s.points[i].x);
        box.t = std::min(box.t, s.points[i].y);
        box.b = std::max(box.b, s.points[i].y);
    }
    return box;
}

// Whether the shape, moved by (dx, dy), may put a pixel in [0, w) x [0, h):
// its fill only covers pixels whose centres lie inside it, its outline the
// pixels its corners stand on, so a box that ends on the buffer's edge may.
// A list may leave out a shape that touches no pixel: none past the edge
// is asked for.
bool Touches(const BackdropShape& s, int dx, int dy, int w, int h) {
    const Box box = BoxOf(s);
    return box.r + dx >= 0 && box.l + dx < w && box.b + dy >= 0 && box.t + dy < h;
}

BackdropShape Moved(BackdropShape s, int dx, int dy) {
    for (int i = 0; i < std::clamp(s.pointCount, 0, kMaxPolygonPoints); ++i) {
        s.points[i].x += dx;
        s.points[i].y += dy;
    }
    return s;
}

std::size_t HashOf(const BackdropShape& s, bool relative) {
    std::size_t h = static_cast<std::size_t>(s.pointCount) * 1000003u ^ s.colour ^
                    (static_cast<std::size_t>(s.colour2) << 7) ^ static_cast<std::size_t>(s.marks);
    const int n = std::clamp(s.pointCount, 0, kMaxPolygonPoints);
    for (int i = 0; i < n; ++i) {
        const int x = relative ? s.points[i].x - s.points[0].x : s.points[i].x;
        const int y = relative ? s.points[i].y - s.points[0].y : s.points[i].y;
        h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(x) * 2654435761u);
        h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(y));
    }
    return h;
}

// The shapes by their whole geometry, to find one's place in a list.
class ShapeIndex {
public:
    explicit ShapeIndex(const std::vector<BackdropShape>& shapes) : m_shapes(shapes) {
        m_index.reserve(shapes.size());
        for (std::size_t i = 0; i < shapes.size(); ++i)
            m_index.emplace(HashOf(shapes[i], false), i);
    }
    // The position of an equal shape; -1 for none.
    std::ptrdiff_t Find(const BackdropShape& s) const {
        auto [first, last] = m_index.equal_range(HashOf(s, false));
        for (auto it = first; it != last; ++it)
            if (m_shapes[it->second] == s)
                return static_cast<std::ptrdiff_t>(it->second);
        return -1;
    }

private:
    const std::vector<BackdropShape>& m_shapes;
    std::unordered_multimap<std::size_t, std::size_t> m_index;
};

// Whether `now` is `before` moved by (dx, dy), as far as either shows on a
// w x h buffer: every shape that shows in both places is in both lists, in
// the same order.
bool IsMovedBy(const std::vector<BackdropShape>& before, const ShapeIndex& beforeIndex,
               const std::vector<BackdropShape>& now, const ShapeIndex& nowIndex, int dx, int dy,
               int w, int h) {
    std::ptrdiff_t last = -1;
    for (const BackdropShape& s : now) {
        if (!Touches(s, -dx, -dy, w, h))
            continue;
        const std::ptrdiff_t at = beforeIndex.Find(Moved(s, -dx, -dy));
        if (at <= last)
            return false;
        last = at;
    }
    for (const BackdropShape& s : before)
        if (Touches(s, dx, dy, w, h) && nowIndex.Find(Moved(s, dx, dy)) < 0)
            return false;
    return true;
}

// Whether `to` is `from` moved by (dx, dy).
bool IsMovedShape(const BackdropShape& from, const BackdropShape& to, int dx, int dy) {
    if (from.pointCount != to.pointCount || from.colour != to.colour ||
        from.colour2 != to.colour2 || from.marks != to.marks)
        return false;
    for (int i = 0; i < std::clamp(from.pointCount, 0, kMaxPolygonPoints); ++i)
        if (from.points[i].x + dx != to.points[i].x || from.points[i].y + dy != to.points[i].y)
            return false;
    return true;
}

// IsMovedBy without an index, for the move tried first: walks both lists
// once, in order. Every shape of `now` that showed before must be the next
// of `before` moved, and no shape of `before` passed over on the way may
// show both before and now (one that shows only now is painted from `now`
// where it comes into view, and leaves alone what stays in view). It may
// say false where IsMovedBy would not (a shape past the edge passed over),
// which only costs the search.
bool IsMovedInOrder(const std::vector<BackdropShape>& before, const std::vector<BackdropShape>& now,
                    int dx, int dy, int w, int h) {
    const auto showsInBoth = [&](const BackdropShape& s) {
        return Touches(s, 0, 0, w, h) && Touches(s, dx, dy, w, h);
    };
    std::size_t j = 0;
    for (const BackdropShape& s : now) {
        if (!Touches(s, -dx, -dy, w, h))
            continue;
        for (;; ++j) {
            if (j == before.size())
                return false;
            if (IsMovedShape(before[j], s, dx, dy))
                break;
            if (showsInBoth(before[j]))
                return false;
        }
        ++j;
    }
    for (; j < before.size(); ++j)
        if (showsInBoth(before[j]))
            return false;
    return true;
}

// Slides the view along the rows and turns them round by the move, and
// paints the strips that came in.
void MoveBy(std::vector<std::uint32_t>& pixels, int width, int height, RingOrigin& origin,
            std::uint32_t colour, const std::vector<BackdropShape>& now, int dx, int dy) {
    const int pitch = PitchOf(width, origin);
    origin.movedX = dx;
    origin.movedY = dy;
    // The pixels that stay on the screen stay where they are: the origin
    // moves with the view...
    int x = origin.x - dx;
    if (x < 0 || x > 2 * origin.margin) {
        // ... unless the view would leave the rows: then what stays in view
        // goes back to their middle, giving room for moves either way.
        const int keepFrom = std::max(0, dx), keepTo = std::min(width, width + dx);
        for (int row = 0; row < height && keepFrom < keepTo; ++row) {
            std::uint32_t* at = pixels.data() + static_cast<std::ptrdiff_t>(row) * pitch;
            std::memmove(at + origin.margin + keepFrom, at + x + keepFrom,
                         static_cast<std::size_t>(keepTo - keepFrom) * sizeof(std::uint32_t));
        }
        x = origin.margin;
    }
    origin.x = x;
    origin.y = ((origin.y - dy) % height + height) % height;
    // ... and the strips that came into view are painted.
    const Box strips[] = {
        {dx > 0 ? 0 : width + dx, 0, dx > 0 ? dx : width, height},
        {0, dy > 0 ? 0 : height + dy, width, dy > 0 ? dy : height},
    };
    for (const Box& strip : strips) {
        if (strip.l >= strip.r || strip.t >= strip.b)
            continue;
        Canvas canvas{pixels, width, height, pitch, strip.l, strip.t, strip.r, strip.b, origin};
        for (int y = strip.t; y < strip.b; ++y)
            canvas.Span(y, strip.l, strip.r, 0xFF000000u | colour);
        for (const BackdropShape& shape : now) {
            const Box box = BoxOf(shape);
            if (box.r >= strip.l - 1 && box.l <= strip.r && box.b >= strip.t - 1 &&
                box.t <= strip.b)
                canvas.Shape(shape);
        }
    }
}

} // namespace

int PitchOf(int width, const RingOrigin& origin) {
    return width + 2 * std::max(0, origin.margin);
}

RingPieces PiecesOf(int width, int height, RingOrigin origin) {
    RingPieces out;
    out.pitch = PitchOf(width, origin);
    const int ox = std::clamp(origin.x, 0, out.pitch - width);
    const int oy = std::clamp(origin.y, 0, std::max(0, height - 1));
    // Rows [oy, height) show first, from the top, then [0, oy):
    // {first in the buffer, count, where it shows}
    struct Run {
        int from, count, to;
    };
    const Run rows[] = {{oy, height - oy, 0}, {0, oy, height - oy}};
    for (const Run& r : rows)
        if (r.count > 0 && width > 0)
            out.pieces[out.count++] =
                RingPiece{0, r.to, width, r.count,
                          static_cast<std::size_t>(r.from) * static_cast<std::size_t>(out.pitch) +
                              static_cast<std::size_t>(ox)};
    return out;
}

bool PaintOpaqueShapes(std::vector<std::uint32_t>& pixels, int width, int height,
                       RingOrigin& origin, std::uint32_t colour,
                       const std::vector<BackdropShape>& shapes) {
    if (!AllOpaque(shapes) || width <= 0 || height <= 0)
        return false;
    const int margin = std::max(0, origin.margin);
    origin = RingOrigin{margin, 0, 0, 0, margin};
    const int pitch = PitchOf(width, origin);
    // Only the view's columns are filled: the rest shows nowhere.
    pixels.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height));
    Canvas canvas{pixels, width, height, pitch, 0, 0, width, height, origin};
    for (int y = 0; y < height; ++y)
        canvas.Span(y, 0, width, 0xFF000000u | colour);
    for (const BackdropShape& shape : shapes)
        canvas.Shape(shape);
    return true;
}

bool ScrollOpaqueShapes(std::vector<std::uint32_t>& pixels, int width, int height,
                        RingOrigin& origin, std::uint32_t colour,
                        const std::vector<BackdropShape>& before,
                        const std::vector<BackdropShape>& now, int maxShift) {
    if (before.empty() || now.empty() || width <= 0 || height <= 0 || origin.margin < 0 ||
        origin.x < 0 || origin.x > PitchOf(width, origin) - width || origin.y < 0 ||
        origin.y >= height ||
        pixels.size() != static_cast<std::size_t>(PitchOf(width, origin)) * height ||
        !AllOpaque(now))
        return false;
    // The same list is no move (a ground of a repeating pattern would
    // match itself moved by its period).
    if (before == now || !AllWalked(before) || !AllWalked(now))
        return false;
    const int lastX = origin.movedX, lastY = origin.movedY;
    if ((lastX != 0 || lastY != 0) && std::abs(lastX) <= maxShift && std::abs(lastY) <= maxShift &&
        std::abs(lastX) < width && std::abs(lastY) < height &&
        IsMovedInOrder(before, now, lastX, lastY, width, height)) {
        MoveBy(pixels, width, height, origin, colour, now, lastX, lastY);
        return true;
    }
    // Where the shapes may have come from: shapes of the same form and
    // colours not too far away. The rarest forms of the new list are asked
    // (a wall among plain ground has few lookalikes), the nearest places
    // tried first.
    std::unordered_map<std::size_t, std::vector<std::size_t>> byForm;
    byForm.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        byForm[HashOf(before[i], true)].push_back(i);
    std::vector<std::pair<std::size_t, std::size_t>> anchors; // lookalikes, shape
    anchors.reserve(now.size());
    for (std::size_t i = 0; i < now.size(); ++i)
        if (auto it = byForm.find(HashOf(now[i], true)); it != byForm.end())
            anchors.emplace_back(it->second.size(), i);
    constexpr std::size_t kAnchors = 3;
    const std::size_t nAnchors = std::min(anchors.size(), kAnchors);
    std::partial_sort(anchors.begin(), anchors.begin() + static_cast<std::ptrdiff_t>(nAnchors),
                      anchors.end());
    std::vector<std::pair<int, int>> offsets;
    for (std::size_t a = 0; a < nAnchors; ++a) {
        const BackdropShape& anchor = now[anchors[a].second];
        for (std::size_t i : byForm[HashOf(anchor, true)]) {
            const BackdropShape& s = before[i];
            const int dx = anchor.points[0].x - s.points[0].x;
            const int dy = anchor.points[0].y - s.points[0].y;
            if ((dx != 0 || dy != 0) && std::abs(dx) <= maxShift && std::abs(dy) <= maxShift &&
                std::abs(dx) < width && std::abs(dy) < height && Moved(s, dx, dy) == anchor)
                offsets.emplace_back(dx, dy);
        }
    }
    if (offsets.empty())
        return false;
    std::sort(offsets.begin(), offsets.end(), [](auto a, auto b) {
        const int da = std::abs(a.first) + std::abs(a.second);
        const int db = std::abs(b.first) + std::abs(b.second);
        return da != db ? da < db : a < b;
    });
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    const ShapeIndex beforeIndex(before), nowIndex(now);
    constexpr std::size_t kMostTries = 32;
    for (std::size_t k = 0; k < std::min(offsets.size(), kMostTries); ++k) {
        const auto [dx, dy] = offsets[k];
        if (!IsMovedBy(before, beforeIndex, now, nowIndex, dx, dy, width, height))
            continue;
        MoveBy(pixels, width, height, origin, colour, now, dx, dy);
        return true;
    }
    return false;
}

} // namespace plat::backend::sdl
