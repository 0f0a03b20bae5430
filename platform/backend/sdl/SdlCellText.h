#pragma once
// Lines of game text as the screen shows them, laid out the way the game
// measures them: every byte of a line takes one cell of half the font's
// size, a two-byte character two, whatever its glyph's own width. The game
// places carets, centres labels and cuts lines by that count, so a caret
// after the fifth character stands after the fifth glyph, also after a row
// of asterisks. A one-byte glyph comes from a smaller size of the face, one
// whose glyphs fit their cell; all glyphs stand on one baseline.
//
// Lines are kept as textures while drawn (the caller ages them); glyphs are
// kept as coverage masks. User-interface thread only.
#include <SDL.h>
#include <SDL_ttf.h>

#include "backend/sdl/SpanImage.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat::backend::sdl {

// The smallest rectangle within `within` that holds every pixel whose
// alpha (`alphaAt(x, y)`) is not 0; empty when there is none.
template <class AlphaAt> SDL_Rect InkWithin(const SDL_Rect& within, AlphaAt alphaAt) {
    int left = within.x + within.w, top = within.y + within.h, right = -1, bottom = -1;
    for (int y = within.y; y < within.y + within.h; ++y)
        for (int x = within.x; x < within.x + within.w; ++x)
            if (alphaAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

class CellTextRenderer {
public:
    CellTextRenderer() = default;
    ~CellTextRenderer();
    CellTextRenderer(const CellTextRenderer&) = delete;
    CellTextRenderer& operator=(const CellTextRenderer&) = delete;

    // The font file; its fixed-width face is taken where it has one.
    void SetFontFile(const std::string& path) { m_path = path; }
    bool HasFontFile() const { return !m_path.empty(); }
    // Whether the face opens at that size (pixels of a line).
    bool CanShow(int size) { return Face(size) != nullptr; }
    // The face at a size, for text that is not laid out in cells (the
    // cursor's label); null when it does not open.
    TTF_Font* FaceAt(int size) { return Face(size); }

    // A line is `w` x `h` as laid out; its texture holds only the part
    // with ink in it, `ink` within the line (empty, without a texture, for
    // a line of blanks): the software renderer blends every pixel it is
    // given, the clear ones too.
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0;
        int h = 0;
        long lastFrame = 0;
        SDL_Rect ink{0, 0, 0, 0};
        // The texture's pixels, for the screen to lay over itself.
        SpanImage spans;

        // Where the texture goes for the line's top-left corner at (x, y).
        SDL_Rect InkAt(int x, int y) const { return SDL_Rect{x + ink.x, y + ink.y, ink.w, ink.h}; }
    };
    // The line of game text in a colour (0xRRGGBB) at a size, as a texture
    // for the renderer; null when nothing shows. `cached` tells whether it
    // was drawn before.
    Line* Get(SDL_Renderer* renderer, std::string_view gameText, int size, std::uint32_t rgb,
              long frame, bool& cached);
    // The text in white on a transparent surface at a size, cut into lines
    // of at most `width` pixels (after a space where one is near); null when
    // nothing shows. The caller frees it.
    SDL_Surface* RenderWrapped(std::string_view gameText, int size, int width, int maxLines = 8);

    // Whether lines keep only their ink (on by default); lines kept so far
    // are let go.
    void CutToInk(bool on) {
        DropLines();
        m_cutToInk = on;
    }
    // Lets go of lines not drawn for `lifeFrames` frames; of all of them
    // past `maxLines`.
    void Age(long frame, long lifeFrames, std::size_t maxLines);
    void DropLines();
    // Closes the faces and forgets everything.
    void Close();

private:
    struct Glyph {
        int w = 0;
        int h = 0;
        std::vector<std::uint8_t> alpha;
    };
    TTF_Font* Face(int size);
    // The size whose one-byte glyphs fit a cell of the line's size.
    int NarrowSize(int size);
    const Glyph* GlyphOf(int size, std::uint32_t codepoint);
    // The text's coverage, cells laid out; false when nothing shows.
    bool Compose(std::string_view gameText, int size, int& w, int& h,
                 std::vector<std::uint8_t>& alpha);

    std::string m_path;
    bool m_cutToInk = true;
    std::map<int, TTF_Font*> m_faces;
    std::map<int, int> m_narrow;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    std::unordered_map<std::string, Line> m_lines;
    std::string m_key;
    std::vector<std::uint8_t> m_alpha;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace plat::backend::sdl
