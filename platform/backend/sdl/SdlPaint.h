#pragma once
// Shapes painted into a buffer of pixels by the screen itself: the map's
// ground and the battle field's cells, which come as many opaque shapes
// over one block and mostly stay as they were from frame to frame. Filling
// them here costs a fraction of the renderer's shapes.
#include "backend/Backend.h"

#include <cstdint>
#include <vector>

namespace plat::backend::sdl {

// A shape of a backdrop, kept to tell whether the next frame's backdrop is
// the same.
struct BackdropShape {
    int pointCount = 0;
    CMyPos points[kMaxPolygonPoints] = {};
    std::uint32_t colour = 0;
    std::uint32_t colour2 = 0;
    int marks = 0;

    bool operator==(const BackdropShape& o) const {
        if (pointCount != o.pointCount || colour != o.colour || colour2 != o.colour2 ||
            marks != o.marks)
            return false;
        for (int i = 0; i < pointCount; ++i)
            if (points[i].x != o.points[i].x || points[i].y != o.points[i].y)
                return false;
        return true;
    }
};

// Where a backdrop's pixel (0, 0) lies in its buffer. A moved view turns
// the buffer round instead of moving every pixel in it, so its rows and its
// columns wrap: the pixel (x, y) is kept at ((x + x0) mod width,
// (y + y0) mod height).
// Also the last move found, tried first the next time: a view that follows
// a walk moves by the same step frame after frame.
struct RingOrigin {
    int x = 0;
    int y = 0;
    int movedX = 0;
    int movedY = 0;
};

// A block of the buffer as it shows: `w` x `h` pixels that go to (x, y),
// starting at `offset` in the buffer, rows `width` apart.
struct RingPiece {
    int x, y, w, h;
    std::size_t offset;
};

// The pieces (one to four) that make up the whole picture of a wrapped
// buffer; `count` of `pieces` are used.
struct RingPieces {
    RingPiece pieces[4];
    int count = 0;
};
RingPieces PiecesOf(int width, int height, RingOrigin origin);

// Fills `pixels` (width x height, 0xAARRGGBB) with the opaque colour, then
// paints the shapes over it in order: their fills (pixels whose centres lie
// inside, a centre on a left or top edge counting as inside, so shapes that
// share an edge neither overlap nor leave a gap), their outlines and the
// crosses they are marked with. False, with nothing painted, when a fill
// or an outline is see-through (neither opaque nor absent).
bool PaintOpaqueShapes(std::vector<std::uint32_t>& pixels, int width, int height,
                       std::uint32_t colour, const std::vector<BackdropShape>& shapes);
// The same backdrop after the view moved: when `now` is `before` (whose
// paint `pixels` hold, wrapped at `origin`) moved by one offset of at most
// `maxShift` pixels each way, as far as either shows, the origin moves by it
// and only the strips that came into view are painted; the picture is then
// the one PaintOpaqueShapes gives for `now`. False, with the pixels and the
// origin untouched, when `now` is no such move.
bool ScrollOpaqueShapes(std::vector<std::uint32_t>& pixels, int width, int height,
                        RingOrigin& origin, std::uint32_t colour,
                        const std::vector<BackdropShape>& before,
                        const std::vector<BackdropShape>& now, int maxShift);

} // namespace plat::backend::sdl
