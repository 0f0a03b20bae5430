/*
 * Supplies what the frame window adds around the game's picture: draw calls shifted below the
 * band, a cursor at the mouse, and a copy of the finished output. The cursor texture comes from a
 * picture file if one loads, else from an arrow painted pixel by pixel with an optional label.
 * FrameCursor caches that texture and builds it again only after its file changes or it is
 * dropped. WindowFrameKeeper holds one frame of pixels, and only while keeping is switched on.
 */
#include "backend/sdl/SdlFrameWindow.h"

#include "backend/sdl/SdlText.h"
#include "dataset/DataPath.h"

#ifdef BRISEL_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <algorithm>

namespace plat::backend::sdl {

namespace {

// The arrow: rows of the shape, 'X' its outline, '.' its body.
constexpr const char* kArrow[] = {
    "X",        "XX",       "X.X",       "X..X",       "X...X",       "X....X",
    "X.....X",  "X......X", "X.......X", "X........X", "X.....XXXXX", "X..X..X",
    "X.X X..X", "XX  X..X", "X    X..X", "     X..X",  "      XX",
};
constexpr int kArrowRows = static_cast<int>(sizeof kArrow / sizeof kArrow[0]);
// Must be at least the longest arrow row, 11 characters, because the paint loop runs to each row's
// end without checking the width.
constexpr int kArrowWidth = 12;
constexpr std::size_t kMaxCursorLabel = 24;
constexpr Uint32 kOutline = 0xFF000000u;
constexpr Uint32 kBody = 0xFFFFFFFFu;
constexpr Uint32 kLabelBack = 0xC0202020u;

// Null sends the caller on to the drawn arrow, whether the build has no SDL_image, no path is
// found or loading fails. The caller owns a returned texture.
SDL_Texture* PictureCursor(SDL_Renderer* renderer, std::string_view file, int& w, int& h) {
#ifdef BRISEL_HAVE_SDL_IMAGE
    const std::string path = plat::data::PictureFile(file, "cursor", 0);
    if (path.empty())
        return nullptr;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    return texture;
#else
    (void)renderer;
    (void)file;
    (void)w;
    (void)h;
    return nullptr;
#endif
}

} // namespace

DrawOp MovedDown(const DrawOp& op, int dy) {
    DrawOp moved = op;
    switch (op.kind) {
    case DrawKind::String:
    case DrawKind::Block:
    case DrawKind::Rect:
    case DrawKind::Line:
        moved.y1 += dy;
        moved.y2 += dy;
        break;
    case DrawKind::Picture:
    case DrawKind::Figure:
        moved.y1 += dy;
        break;
    // An effect carries its screen position in y2, so y1 stays as it is.
    case DrawKind::Effect:
        moved.y2 += dy;
        break;
    case DrawKind::Polygon:
        // The clamp keeps a bad point count from running past the points array.
        for (int i = 0; i < std::clamp(op.pointCount, 0, kMaxPolygonPoints); ++i)
            moved.points[i].y += dy;
        break;
    case DrawKind::Clear:
    case DrawKind::Light:
    case DrawKind::ScreenShot:
    case DrawKind::Cursor:
        break;
    }
    return moved;
}

std::string CursorLabelOf(std::string_view file) {
    const std::size_t slash = file.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    // Only the last ending goes, and a dot in first place is kept, so ".ani" stays whole.
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    // Setting bit 0x20 folds ASCII case, so "NORMAL.ani" also gives an empty label. The size test
    // comes first because std::equal reads six characters of the literal.
    if (name.size() == 6 && std::equal(name.begin(), name.end(), "Normal",
                                       [](char a, char b) { return (a | 0x20) == (b | 0x20); }))
        return {};
    return std::string(name.substr(0, std::min(name.size(), kMaxCursorLabel)));
}

SDL_Texture* MakeCursorTexture(SDL_Renderer* renderer, TTF_Font* font, std::string_view file,
                               int& w, int& h) {
    if (SDL_Texture* picture = PictureCursor(renderer, file, w, h))
        return picture;
    const std::string label = CursorLabelOf(file);
    SDL_Surface* text = nullptr;
    if (font != nullptr && !label.empty()) {
        const std::string utf8 = GameTextToUtf8(label);
        text = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    }
    // The name stands right of the arrow's tip, on a dark box.
    const int textW = text ? text->w + 4 : 0;
    const int textH = text ? text->h + 2 : 0;
    w = kArrowWidth + textW;
    // The label starts 8 rows down: text 20 high gives textH 22 and a height of 30, while without
    // text the arrow's 17 rows decide.
    h = std::max(kArrowRows, 8 + textH);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        if (text)
            SDL_FreeSurface(text);
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // The pitch is in bytes and may include padding, so rows are stepped by it in pixels, not by
    // w.
    const int pitch = surface->pitch / 4;
    for (int y = 0; y < kArrowRows; ++y)
        for (int x = 0; kArrow[y][x] != '\0'; ++x) {
            if (kArrow[y][x] == 'X')
                pixels[y * pitch + x] = kOutline;
            else if (kArrow[y][x] == '.')
                pixels[y * pitch + x] = kBody;
        }
    if (text) {
        SDL_Rect back{kArrowWidth, 8, textW, textH};
        SDL_FillRect(surface, &back, kLabelBack);
        SDL_Rect at{kArrowWidth + 2, 9, text->w, text->h};
        SDL_BlitSurface(text, nullptr, surface, &at);
        SDL_FreeSurface(text);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void FrameCursor::Draw(SDL_Window* window, SDL_Renderer* renderer, TTF_Font* font, double sx,
                       double sy) {
    if (m_file.empty() || SDL_GetMouseFocus() != window)
        return;
    // m_madeFor is set even when no texture could be made, so a failure is not tried again every
    // frame.
    if (m_madeFor != m_file) {
        Drop();
        m_texture = MakeCursorTexture(renderer, font, m_file, m_w, m_h);
        m_madeFor = m_file;
    }
    if (!m_texture)
        return;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    // Only the position is scaled: mouse x 100 with sx 1.5 lands at 150, while the cursor keeps
    // its size in output pixels.
    const SDL_Rect dst{static_cast<int>(mx * sx), static_cast<int>(my * sy), m_w, m_h};
    SDL_RenderCopy(renderer, m_texture, nullptr, &dst);
}

// Leaves m_file set, so the next Draw can build the texture again. Call it before the renderer is
// destroyed, which frees its textures too.
void FrameCursor::Drop() {
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_madeFor.clear();
}

void WindowFrameKeeper::Take(SDL_Renderer* renderer, int w, int h) {
    if (!m_keep || w <= 0 || h <= 0)
        return;
    m_pixels.assign(static_cast<std::size_t>(w) * h, 0);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_pixels.data(), w * 4) !=
        0) {
        // Emptying the buffer makes Read report failure instead of handing out a blank frame.
        m_pixels.clear();
        return;
    }
    m_w = w;
    m_h = h;
}

bool WindowFrameKeeper::Read(std::vector<std::uint32_t>& pixels, int& w, int& h) const {
    if (m_pixels.empty())
        return false;
    pixels = m_pixels;
    w = m_w;
    h = m_h;
    return true;
}

} // namespace plat::backend::sdl
