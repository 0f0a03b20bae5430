/*
 * Turns game text into pixels on a grid of equal cells. Compose asks for a mask per character and
 * lays the masks side by side into one coverage buffer; Get colours that buffer and keeps it as a
 * texture, while RenderWrapped stacks several such buffers on a white surface. Faces, narrow
 * sizes, glyph masks and lines each have a cache keyed by size, not by font file, so Close has to
 * run before another file shows at sizes already opened. Close must also run while SDL_ttf and the
 * renderer still exist.
 */
#include "backend/sdl/SdlCellText.h"

#include "backend/sdl/SdlText.h"
#include "trace/DebugOutput.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace plat::backend::sdl {

namespace {

constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 48;
// Glyph masks kept; past it the cache starts over.
constexpr std::size_t kMaxGlyphs = 4096;

void Trace(const std::string& line) {
    OutputDebugStringA(("screen: " + line + "\n").c_str());
}

// 24 bytes hold the longest long long, 20 characters with its sign, so the result needs no error
// check. to_chars writes no terminator, hence the append by length.
void AppendNumber(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

} // namespace

CellTextRenderer::~CellTextRenderer() {
    Close();
}

void CellTextRenderer::Close() {
    DropLines();
    // Sizes that failed to open are kept as null entries.
    for (auto& [size, face] : m_faces)
        if (face)
            TTF_CloseFont(face);
    m_faces.clear();
    m_narrow.clear();
    m_glyphs.clear();
}

void CellTextRenderer::DropLines() {
    // A Line does not free its texture when destroyed, so the textures go before the map is
    // cleared. Pointers handed out by Get dangle afterwards.
    for (auto& [k, line] : m_lines)
        if (line.texture)
            SDL_DestroyTexture(line.texture);
    m_lines.clear();
}

TTF_Font* CellTextRenderer::Face(int size) {
    // Clamping before the lookup lets out-of-range sizes share an entry: 60 uses the face of 48.
    size = std::clamp(size, kMinFontSize, kMaxFontSize);
    auto it = m_faces.find(size);
    if (it != m_faces.end())
        return it->second;
    TTF_Font* face = nullptr;
    if (!m_path.empty()) {
        // A collection's second face is its fixed-width one where it has
        // one ("... Mono"): its one-byte glyphs are half its two-byte ones,
        // as the cells are.
        face = TTF_OpenFontIndex(m_path.c_str(), size, 1);
        const char* family = face ? TTF_FontFaceFamilyName(face) : nullptr;
        // A second face without "Mono" in its family name, or without a name, is given up for the
        // file's first face. A file with a single face ends there too, as opening index 1 fails.
        if (face && (family == nullptr || std::strstr(family, "Mono") == nullptr)) {
            TTF_CloseFont(face);
            face = nullptr;
        }
        if (!face)
            face = TTF_OpenFont(m_path.c_str(), size);
        if (!face)
            Trace("font " + m_path + " at " + std::to_string(size) +
                  " px could not be opened: " + TTF_GetError());
    }
    m_faces[size] = face; // a failure is not retried every frame
    return face;
}

int CellTextRenderer::NarrowSize(int size) {
    size = std::clamp(size, kMinFontSize, kMaxFontSize);
    auto it = m_narrow.find(size);
    if (it != m_narrow.end())
        return it->second;
    // Walks down from the line's size to the first one where 'M' advances no more than a cell: at
    // size 16 the cell is 8 pixels, so 16, 15, 14 and so on are tried. In a fixed-width face 'M'
    // stands for every one-byte glyph. If none fits, the minimum size is used unmeasured. Each
    // size tried stays open in m_faces.
    const int cell = std::max(1, size / 2);
    int narrow = kMinFontSize;
    for (int s = size; s > kMinFontSize; --s) {
        TTF_Font* face = Face(s);
        int advance = 0;
        if (face &&
            TTF_GlyphMetrics32(face, 'M', nullptr, nullptr, nullptr, nullptr, &advance) == 0 &&
            advance <= cell) {
            narrow = s;
            break;
        }
    }
    m_narrow[size] = narrow;
    return narrow;
}

const CellTextRenderer::Glyph* CellTextRenderer::GlyphOf(int size, std::uint32_t codepoint) {
    // The size fills the upper 32 bits and the codepoint the lower: 'A' at size 12 is
    // 0x0000000C00000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(size) << 32) | codepoint;
    auto it = m_glyphs.find(key);
    if (it != m_glyphs.end())
        return &it->second;
    TTF_Font* face = Face(size);
    if (!face)
        return nullptr;
    // This invalidates glyph pointers returned earlier, so a caller must finish with one glyph
    // before asking for the next, as Compose does.
    if (m_glyphs.size() >= kMaxGlyphs)
        m_glyphs.clear();
    Glyph glyph;
    // A space keeps an empty mask, which Compose steps over. A glyph that fails to render is
    // cached the same way and is not tried again.
    if (codepoint != ' ') {
        // Drawn in white because only the alpha is kept; one mask then serves every text colour.
        SDL_Surface* s = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
        SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (argb && SDL_LockSurface(argb) == 0) {
            glyph.w = argb->w;
            glyph.h = argb->h;
            glyph.alpha.resize(static_cast<std::size_t>(glyph.w) * glyph.h);
            for (int y = 0; y < glyph.h; ++y) {
                // Rows are found by the pitch, in bytes, which may be larger than four times the
                // width.
                const auto* row = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < glyph.w; ++x)
                    glyph.alpha[static_cast<std::size_t>(y) * glyph.w + x] =
                        static_cast<std::uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
    }
    return &m_glyphs.emplace(key, std::move(glyph)).first->second;
}

bool CellTextRenderer::Compose(std::string_view gameText, int size, int& w, int& h,
                               std::vector<std::uint8_t>& alpha) {
    size = std::clamp(size, kMinFontSize, kMaxFontSize);
    TTF_Font* wide = Face(size);
    if (!wide)
        return false;
    const int narrowSize = NarrowSize(size);
    TTF_Font* narrow = Face(narrowSize);
    const int cell = std::max(1, size / 2);
    const std::vector<CellChar> chars = CellCharsOf(gameText);
    int cells = 0;
    for (const CellChar& c : chars)
        cells += c.cells;
    w = cells * cell;
    h = TTF_FontHeight(wide);
    if (w <= 0 || h <= 0)
        return false;
    alpha.assign(static_cast<std::size_t>(w) * h, 0);
    const int ascent = TTF_FontAscent(wide);
    int x = 0;
    for (const CellChar& c : chars) {
        const bool one = c.cells == 1;
        // Without a narrow face, one-cell characters fall back to the full size and need no shift.
        const Glyph* g = GlyphOf(one && narrow ? narrowSize : size, c.codepoint);
        // Moves the smaller glyph down onto the common baseline: with ascents of 14 and 11 it
        // starts 3 rows lower.
        const int top = one && narrow ? ascent - TTF_FontAscent(narrow) : 0;
        if (g != nullptr && g->w > 0) {
            // Centres the glyph in its cells. In an 8-pixel cell a glyph 6 wide starts 1 pixel in;
            // one 11 wide starts 1 pixel before the cell, so it can reach into its neighbours, and
            // the checks below cut it at the line's edges.
            const int left = x + (c.cells * cell - g->w) / 2;
            for (int gy = 0; gy < g->h; ++gy) {
                const int y = top + gy;
                if (y < 0 || y >= h)
                    continue;
                for (int gx = 0; gx < g->w; ++gx) {
                    const int px = left + gx;
                    if (px < 0 || px >= w)
                        continue;
                    std::uint8_t& dst = alpha[static_cast<std::size_t>(y) * w + px];
                    // Taking the larger coverage keeps a neighbour's pixels where glyphs overlap;
                    // a plain copy would erase them with clear ones.
                    dst = std::max(dst, g->alpha[static_cast<std::size_t>(gy) * g->w + gx]);
                }
            }
        }
        x += c.cells * cell;
    }
    return true;
}

CellTextRenderer::Line* CellTextRenderer::Get(SDL_Renderer* renderer, std::string_view gameText,
                                              int size, std::uint32_t rgb, long frame,
                                              bool& cached) {
    m_key.assign(gameText);
    // The zero byte keeps digits at the text's end apart from the size: "Lv1" at 2 and "Lv" at 12
    // would otherwise share a key.
    m_key.push_back('\0');
    AppendNumber(m_key, size);
    m_key.push_back(':');
    // The top byte is left out, so a text in 0xFF112233 and in 0x112233 is one cached line; its
    // alpha is for the caller to apply when drawing.
    AppendNumber(m_key, rgb & 0xFFFFFF);
    auto it = m_lines.find(m_key);
    if (it != m_lines.end()) {
        it->second.lastFrame = frame;
        cached = true;
        return &it->second;
    }
    cached = false;
    int w = 0, h = 0;
    // Nothing is stored on failure, so the same text is composed again on the next call.
    if (!Compose(gameText, size, w, h, m_alpha))
        return nullptr;
    const SDL_Rect whole{0, 0, w, h};
    Line line{nullptr,
              w,
              h,
              frame,
              m_cutToInk ? InkWithin(whole,
                                     [&](int x, int y) {
                                         return m_alpha[static_cast<std::size_t>(y) * w + x];
                                     })
                         : whole,
              {}};
    const SDL_Rect& ink = line.ink;
    // A line of blanks cut to its ink has no texture but is still cached with its size, so callers
    // must check the texture as well as the pointer.
    if (ink.w > 0) {
        m_pixels.resize(static_cast<std::size_t>(ink.w) * ink.h);
        const std::uint32_t colour = rgb & 0xFFFFFF;
        // Reads the mask at the ink's offset and puts coverage above the colour: coverage 0x80 in
        // 0xFF0000 gives 0x80FF0000.
        for (int y = 0; y < ink.h; ++y)
            for (int x = 0; x < ink.w; ++x)
                m_pixels[static_cast<std::size_t>(y) * ink.w + x] =
                    (static_cast<std::uint32_t>(
                         m_alpha[static_cast<std::size_t>(ink.y + y) * w + ink.x + x])
                     << 24) |
                    colour;
        line.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, ink.w, ink.h);
        if (!line.texture)
            return nullptr;
        SDL_UpdateTexture(line.texture, nullptr, m_pixels.data(), ink.w * 4);
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
        line.spans.Make(m_pixels.data(), ink.w, ink.h, ink.w);
    }
    // The pointer stays good while other lines are added, until this line is aged out or the lines
    // are dropped.
    return &m_lines.emplace(m_key, std::move(line)).first->second;
}

SDL_Surface* CellTextRenderer::RenderWrapped(std::string_view gameText, int size, int width,
                                             int maxLines) {
    const int cell = std::max(1, std::clamp(size, kMinFontSize, kMaxFontSize) / 2);
    // One byte takes one cell, so the width converts straight into bytes: 100 pixels at size 12
    // give 16 bytes a line.
    const std::size_t perLine = static_cast<std::size_t>(std::max(1, width / cell));
    // Whole characters, cut after the last space that leaves a line at
    // least half full.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Text beyond the last allowed line is left out.
    const std::size_t nMaxLines = static_cast<std::size_t>(std::clamp(maxLines, 1, 8));
    while (start < gameText.size() && lines.size() < nMaxLines) {
        std::size_t end = start, lastSpace = std::string_view::npos;
        while (end < gameText.size()) {
            const auto c = static_cast<unsigned char>(gameText[end]);
            // A byte from 0x81 to 0xFE takes the following byte with it, so a cut does not fall
            // inside a pair; as the last byte of the text it counts alone.
            const std::size_t len = c >= 0x81 && c <= 0xFE && end + 1 < gameText.size() ? 2 : 1;
            if (end + len - start > perLine)
                break;
            if (c == ' ')
                lastSpace = end;
            end += len;
        }
        // With 12 bytes a line, "Potion of mana" fits up to "Potion of ma"; the last space, at 9,
        // is past the half, so the line ends after it and "mana" starts the next. A space before
        // offset 6 would be ignored and the word cut.
        if (end < gameText.size() && lastSpace != std::string_view::npos &&
            lastSpace - start >= perLine / 2)
            end = lastSpace + 1;
        // When not even one character fits, one byte is taken so that the loop moves on.
        if (end == start)
            end = start + 1;
        lines.push_back(gameText.substr(start, end - start));
        start = end;
    }
    int w = 0, lineH = 0;
    std::vector<std::vector<std::uint8_t>> masks;
    std::vector<int> widths;
    for (std::string_view line : lines) {
        int lw = 0, lh = 0;
        std::vector<std::uint8_t> mask;
        // A line that shows nothing is skipped and leaves no gap; masks and widths stay in step.
        if (!Compose(line, size, lw, lh, mask))
            continue;
        w = std::max(w, lw);
        lineH = std::max(lineH, lh);
        masks.push_back(std::move(mask));
        widths.push_back(lw);
    }
    if (masks.empty() || w <= 0 || lineH <= 0)
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, w, lineH * static_cast<int>(masks.size()), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface || SDL_LockSurface(surface) != 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_memset(surface->pixels, 0, static_cast<std::size_t>(surface->pitch) * surface->h);
    for (std::size_t k = 0; k < masks.size(); ++k) {
        const int lw = widths[k];
        // The mask holds width times height bytes, so its height is found by dividing.
        const int lh = static_cast<int>(masks[k].size()) / std::max(1, lw);
        for (int y = 0; y < lh; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(
                static_cast<std::uint8_t*>(surface->pixels) +
                (static_cast<int>(k) * lineH + y) * surface->pitch);
            // Lines start at the left edge; what a shorter one leaves at the right stays
            // transparent.
            for (int x = 0; x < lw; ++x)
                row[x] = (static_cast<std::uint32_t>(masks[k][static_cast<std::size_t>(y) * lw + x])
                          << 24) |
                         0xFFFFFFu;
        }
    }
    SDL_UnlockSurface(surface);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return surface;
}

void CellTextRenderer::Age(long frame, long lifeFrames, std::size_t maxLines) {
    // Past the bound even lines drawn in this frame go, so no pointer from Get may be held across
    // this call.
    if (m_lines.size() > maxLines) {
        DropLines();
        return;
    }
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        // With a life of 120, a line last drawn in frame 100 survives frame 220 and goes at 221.
        if (frame - it->second.lastFrame > lifeFrames) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = m_lines.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace plat::backend::sdl
