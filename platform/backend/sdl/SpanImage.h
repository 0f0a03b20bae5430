#pragma once
// A picture with an alpha of its own (a line of text, a body) laid over the
// back buffer by us instead of the renderer. The software renderer looks at
// every pixel's alpha as it blends, one pixel at a time, and on antialiased
// text it guesses wrong at every other pixel. Here each row is cut once,
// when the picture is made, into runs: long clear runs are skipped, long
// opaque ones copied, and the rest goes four pixels at once with no
// guessing: each pixel blended with the renderer's own arithmetic, a clear
// one keeping the screen's pixel and an opaque one the picture's, as the
// renderer does. So the pixels are the renderer's to the last bit.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat::backend::sdl {

// Lays `n` pixels of `src` (0xAARRGGBB) over `dst` as the renderer blends
// them.
void BlendOver(std::uint32_t* dst, const std::uint32_t* src, int n);

class SpanImage {
public:
    // Takes the picture, `w` x `h` pixels of 0xAARRGGBB, rows `pitch`
    // pixels apart; false (and empty) when it is too large to cut.
    bool Make(const std::uint32_t* pixels, int w, int h, int pitch);
    bool Empty() const { return m_w == 0; }
    void Clear();
    // Lays the picture over `dst` (32 bits a pixel, 0xAARRGGBB) with its
    // top-left corner at (x, y), cut to the surface.
    void Over(SDL_Surface* dst, int x, int y) const;

private:
    struct Run {
        std::uint16_t x = 0;
        std::uint16_t n = 0;
        bool copy = false;
    };
    int m_w = 0;
    int m_h = 0;
    std::vector<std::uint32_t> m_pixels;
    std::vector<Run> m_runs;
    // Row y's runs are m_runs[m_rowStart[y]] up to m_runs[m_rowStart[y + 1]].
    std::vector<std::uint32_t> m_rowStart;
};

} // namespace plat::backend::sdl
