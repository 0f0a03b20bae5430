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

// Where a backdrop's pixel (0, 0) lies in its buffer. The buffer's rows are
// `margin` columns longer than the view's on either side (`PitchOf`), and a
// moved view slides its left edge along them instead of moving every pixel:
// the pixel (x, y) is kept at column x + x0 of row (y + y0) mod height. Only
// a move that would leave the rows moves what stays in view back to their
// middle (x0 = margin), once, so every row of the view stays in one piece
// whichever way it moves; the rows themselves wrap.
// Also the last move found, tried first the next time: a view that follows
// a walk moves by the same step frame after frame.
struct RingOrigin {
    int x = 0;
    int y = 0;
    int movedX = 0;
    int movedY = 0;
    int margin = 0;
};
// The length of a buffer's rows for a view `width` pixels wide.
int PitchOf(int width, const RingOrigin& origin);

// A block of the buffer as it shows: `w` x `h` pixels that go to (x, y),
// starting at `offset` in the buffer, rows `pitch` apart.
struct RingPiece {
    int x, y, w, h;
    std::size_t offset;
};

// The pieces (one or two, the rows wrapping) that make up the whole picture
// of a buffer; `count` of `pieces` are used, each of whole rows.
struct RingPieces {
    RingPiece pieces[2];
    int count = 0;
    int pitch = 0;
};
RingPieces PiecesOf(int width, int height, RingOrigin origin);

// Fills `pixels` (PitchOf(width) x height, 0xAARRGGBB) with the opaque
// colour, then paints the shapes over it in order: their fills (pixels whose
// centres lie inside, a centre on a left or top edge counting as inside, so
// shapes that share an edge neither overlap nor leave a gap), their
// outlines and the crosses they are marked with; `origin` (keeping its
// margin) places the view in the middle of the rows. False, with nothing
// painted, when a fill or an outline is see-through (neither opaque nor
// absent).
bool PaintOpaqueShapes(std::vector<std::uint32_t>& pixels, int width, int height,
                       RingOrigin& origin, std::uint32_t colour,
                       const std::vector<BackdropShape>& shapes);
// The same backdrop after the view moved: when `now` is `before` (whose
// paint `pixels` hold, placed at `origin`) moved by one offset of at most
// `maxShift` pixels each way, as far as either shows, the origin moves by it
// and only the strips that came into view are painted; the picture is then
// the one PaintOpaqueShapes gives for `now`. False, with the pixels and the
// origin untouched, when `now` is no such move.
bool ScrollOpaqueShapes(std::vector<std::uint32_t>& pixels, int width, int height,
                        RingOrigin& origin, std::uint32_t colour,
                        const std::vector<BackdropShape>& before,
                        const std::vector<BackdropShape>& now, int maxShift);

} // namespace plat::backend::sdl
