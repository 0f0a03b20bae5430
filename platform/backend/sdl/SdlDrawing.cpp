// The screen's drawing: each call the game makes goes into the back buffer,
// at once or, for filled shapes and backdrops, gathered and drawn together.
#include "backend/sdl/SdlBackendImpl.h"

#include "backend/RecordingBackend.h"
#include "backend/sdl/SdlText.h"
#include "dataset/DataPath.h"

#ifdef BRISEL_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <cmath>
#include <cstring>
#include <optional>

namespace plat::backend {

namespace {

// Rendered lines not drawn for this many frames are let go; the cache is
// emptied whole should it grow past its bound within that time.
constexpr long kTextLifeFrames = 120;
constexpr std::size_t kMaxCachedTexts = 4096;
// Pictures read from files, and the placeholder tiles of pictures without
// one, are kept while drawn; past these bounds the caches start over.
constexpr std::size_t kMaxCachedPictures = 1024;
constexpr std::size_t kMaxCachedTiles = 1024;
// A label (a tile's, an effect's, a body's action) shows at most this much.
constexpr std::size_t kMaxLabelBytes = 48;
// A placeholder tile this high or lower is a cell of goods: the game writes
// the amount in its top band.
constexpr int kSmallTile = 48;
constexpr int kCountBand = 14;
constexpr int kMaxFigureSide = 512;
constexpr std::size_t kMaxCachedFigures = 512;
constexpr std::size_t kMaxShades = 16;
// Below this many shapes a backdrop is drawn as it comes: a copy of the
// whole screen would cost more than the shapes.
constexpr std::size_t kMinBackdropShapes = 16;
// How far a view may move in one frame and keep what stays in view.
constexpr int kMaxBackdropScroll = 256;
// The columns the ground's rows keep either side of the view: a view that
// walks one way shifts them back once every this many pixels. Rows much
// longer than the view cost the copy to the back buffer more (measured: 40%
// more with 256, the same as rows of the view's length with 32).
constexpr int kBackdropMargin = 32;

} // namespace

void SdlBackend::Impl::SetColour(std::uint32_t argb, bool opaque) {
    const SDL_Color c = ColourOf(argb);
    DrawColour(c.r, c.g, c.b, opaque ? 255 : c.a);
}

// The software renderer blends every pixel of a shape drawn in the
// blending mode, even an opaque one, at several times the cost of
// writing it: opaque colours draw without blending, alike to the pixel.
void SdlBackend::Impl::DrawColour(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

void SdlBackend::Impl::DropPictures() {
    for (auto& [k, p] : pictures)
        if (p.texture)
            SDL_DestroyTexture(p.texture);
    pictures.clear();
    for (auto& [k, t] : tiles)
        t.Free();
    tiles.clear();
    for (auto& [k, t] : figures)
        t.Free();
    figures.clear();
}

// Shapes of any alpha wait together: they blend.
void SdlBackend::Impl::Flush() {
    if (fills.empty())
        return;
    // Shapes of any alpha wait together: they blend.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, fills.data(), static_cast<int>(fills.size()), nullptr, 0);
    fills.clear();
}

// An opaque block over the whole game screen starts a backdrop.
bool SdlBackend::Impl::StartsBackdrop(const DrawOp& op) const {
    return op.kind == DrawKind::Block && (op.colour >> 24) == 0xFF && std::min(op.x1, op.x2) <= 0 &&
           std::min(op.y1, op.y2) <= band && std::max(op.x1, op.x2) >= width &&
           std::max(op.y1, op.y2) >= height;
}

void SdlBackend::Impl::DrawBackdropBlock(std::uint32_t colour) {
    SetColour(colour, true);
    const SDL_Rect all{0, 0, width, height};
    SDL_RenderFillRect(renderer, &all);
}

void SdlBackend::Impl::DrawBackdropShapes(const std::vector<sdl::BackdropShape>& shapes) {
    DrawOp op;
    op.kind = DrawKind::Polygon;
    for (const sdl::BackdropShape& shape : shapes) {
        op.pointCount = shape.pointCount;
        std::copy(std::begin(shape.points), std::end(shape.points), op.points);
        op.colour = shape.colour;
        op.colour2 = shape.colour2;
        op.a = shape.marks;
        DrawPolygon(op);
    }
    Flush();
}

// Paints the backdrop into its pixels, many times faster than the
// renderer fills shapes; false, with nothing painted, when a shape is
// see-through.
bool SdlBackend::Impl::PaintBackdrop() {
    backdropOrigin.margin = kBackdropMargin;
    return sdl::PaintOpaqueShapes(backdropPixels, width, height, backdropOrigin, backdropColour,
                                  backdrop);
}

// The painted pixels into the back buffer, row by row.
void SdlBackend::Impl::UploadBackdrop() {
    const sdl::RingPieces ring = sdl::PiecesOf(width, height, backdropOrigin);
    auto* out = static_cast<std::uint8_t*>(back->pixels);
    for (int i = 0; i < ring.count; ++i) {
        const sdl::RingPiece& p = ring.pieces[i];
        for (int y = 0; y < p.h; ++y)
            std::memcpy(out + static_cast<std::size_t>(p.y + y) * back->pitch +
                            static_cast<std::size_t>(p.x) * 4,
                        backdropPixels.data() + p.offset + static_cast<std::size_t>(y) * ring.pitch,
                        static_cast<std::size_t>(p.w) * 4);
    }
}

// Shows the backdrop collected so far: from the cache when it is the
// one drawn last, else drawn into the cache first. Then what follows
// draws over it.
// A view that moved keeps what stays in view and paints only
// what came in; otherwise the whole backdrop is painted.
// Painted pixels go into the back buffer at once; shapes the
// renderer drew are copied from their texture.
void SdlBackend::Impl::EndBackdrop() {
    if (!inBackdrop)
        return;
    inBackdrop = false;
    if (backdrop.size() < kMinBackdropShapes) {
        DrawBackdropBlock(backdropColour);
        DrawBackdropShapes(backdrop);
        return;
    }
    const bool same = shortcuts && (pixelsHeld || backdropTexture) &&
                      backdropColour == cachedBackdropColour && backdrop == cachedBackdrop;
    bool scrolled = false;
    if (!same) {
        // A view that moved keeps what stays in view and paints only
        // what came in; otherwise the whole backdrop is painted.
        scrolled =
            shortcuts && pixelsHeld && backdropColour == cachedBackdropColour &&
            sdl::ScrollOpaqueShapes(backdropPixels, width, height, backdropOrigin, backdropColour,
                                    cachedBackdrop, backdrop, kMaxBackdropScroll);
        pixelsHeld = scrolled || PaintBackdrop();
        if (!pixelsHeld && !DrawBackdropIntoTexture())
            return;
        cachedBackdropColour = backdropColour;
        cachedBackdrop.swap(backdrop);
    }
    // Painted pixels go into the back buffer at once; shapes the
    // renderer drew are copied from their texture.
    SDL_RenderFlush(renderer);
    if (pixelsHeld)
        UploadBackdrop();
    else
        SDL_RenderCopy(renderer, backdropTexture, nullptr, nullptr);
    std::lock_guard lock(countersMutex);
    ++(same       ? counters.backdropsReused
       : scrolled ? counters.backdropsScrolled
                  : counters.backdropsDrawn);
}

// The renderer draws the backdrop's shapes into a texture of its own,
// to be shown from there while it stays the same; false (and drawn
// straight into the frame) without such a texture.
bool SdlBackend::Impl::DrawBackdropIntoTexture() {
    const std::vector<sdl::BackdropShape>& shapes = backdrop.empty() ? cachedBackdrop : backdrop;
    if (!backdropTexture) {
        backdropTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
        if (backdropTexture)
            SDL_SetTextureBlendMode(backdropTexture, SDL_BLENDMODE_NONE);
    }
    if (!backdropTexture || SDL_SetRenderTarget(renderer, backdropTexture) != 0) {
        SDL_SetRenderTarget(renderer, nullptr);
        DrawBackdropBlock(backdropColour);
        DrawBackdropShapes(shapes);
        return false;
    }
    DrawBackdropBlock(backdropColour);
    DrawBackdropShapes(shapes);
    SDL_SetRenderTarget(renderer, nullptr);
    return true;
}

// A block: opaque ones filled, see-through ones laid over as a texture
// of their colour without an alpha channel of its own, with the
// colour's alpha for the texture's. The renderer fills past the cache,
// and what comes next over a window (its texts) reads those pixels back:
// an opaque block is filled here, with the same pixels.
void SdlBackend::Impl::DrawBlock(const SDL_Rect& rc, std::uint32_t argb) {
    const Uint8 alpha = static_cast<Uint8>(argb >> 24);
    SDL_Rect shown{};
    const SDL_Rect all{0, 0, back->w, back->h};
    if (alpha == 0 || !SDL_IntersectRect(&rc, &all, &shown))
        return;
    if (alpha == 0xFF) {
        SDL_RenderFlush(renderer);
        auto* rows = static_cast<std::uint8_t*>(back->pixels);
        for (int y = shown.y; y < shown.y + shown.h; ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) *
                                                                    back->pitch) +
                            shown.x,
                        shown.w, argb);
        return;
    }
    Shade* shade = ShadeOf(argb & 0xFFFFFFu, shown.w, shown.h);
    if (!shade) {
        SetColour(argb, false);
        SDL_RenderFillRect(renderer, &shown);
        return;
    }
    SDL_SetTextureAlphaMod(shade->texture, alpha);
    const SDL_Rect src{0, 0, shown.w, shown.h};
    SDL_RenderCopy(renderer, shade->texture, &src, &shown);
}

Shade* SdlBackend::Impl::ShadeOf(std::uint32_t rgb, int w, int h) {
    auto it = shades.find(rgb);
    if (it != shades.end() && it->second.w >= w && it->second.h >= h)
        return &it->second;
    if (it == shades.end() && shades.size() >= kMaxShades)
        DropShades();
    Shade& shade = shades[rgb];
    const int sw = std::min(width, std::max({shade.w, w, 64}));
    const int sh = std::min(height, std::max({shade.h, h, 64}));
    if (shade.texture)
        SDL_DestroyTexture(shade.texture);
    shade = Shade{};
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, sw, sh);
    if (!texture) {
        shades.erase(rgb);
        return nullptr;
    }
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(sw) * sh, 0xFF000000u | rgb);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), sw * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    shade = Shade{texture, sw, sh};
    return &shade;
}

void SdlBackend::Impl::DropShades() {
    for (auto& [rgb, shade] : shades)
        SDL_DestroyTexture(shade.texture);
    shades.clear();
}

void SdlBackend::Impl::ApplyClear() {
    if (!clearPending)
        return;
    clearPending = false;
    SetColour(clearColour, true);
    SDL_RenderClear(renderer);
}

// Everything asked so far reaches the back buffer.
void SdlBackend::Impl::Settle() {
    ApplyClear();
    EndBackdrop();
    Flush();
}

void SdlBackend::Impl::DropBackdrop() {
    inBackdrop = false;
    pixelsHeld = false;
    cachedBackdrop.clear();
    if (backdropTexture)
        SDL_DestroyTexture(backdropTexture);
    backdropTexture = nullptr;
}

void SdlBackend::Impl::AgeTexts() {
    if (frame % 64 != 0)
        return;
    text.Age(frame, kTextLifeFrames, kMaxCachedTexts);
    const auto age = [&](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame - it->second.lastFrame > kTextLifeFrames) {
                it->second.Free();
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    age(tiles);
    age(figures);
}

// The line's texture, laid out in cells; null when nothing shows.
sdl::CellTextRenderer::Line* SdlBackend::Impl::Text(std::string_view gameText, int size,
                                                    std::uint32_t rgb) {
    bool cached = false;
    sdl::CellTextRenderer::Line* line = text.Get(renderer, gameText, size, rgb, frame, cached);
    if (line) {
        std::lock_guard lock(countersMutex);
        ++(cached ? counters.textsCached : counters.textsRendered);
    }
    return line;
}

// An opaque line is laid over by the screen itself (the same pixels); a
// see-through one goes through the renderer, which fades it.
void SdlBackend::Impl::ShowLine(const sdl::CellTextRenderer::Line& line, const SDL_Rect& dst,
                                Uint8 alpha) {
    if (alpha == 255 && !line.spans.Empty()) {
        SDL_RenderFlush(renderer);
        line.spans.Over(back, dst.x, dst.y);
        return;
    }
    SDL_SetTextureAlphaMod(line.texture, alpha);
    SDL_RenderCopy(renderer, line.texture, nullptr, &dst);
}

bool SdlBackend::Impl::OffScreen(int left, int top, int right, int bottom) const {
    return right < 0 || bottom < 0 || left >= width || top >= height;
}

// Draws a line of game text with its top-left corner at (x, y), cut to
// the screen; the line's alpha 0 counts as opaque (the game gives
// plain RGB colours for text).
void SdlBackend::Impl::DrawText(std::string_view gameText, int x, int y, int size,
                                std::uint32_t argb) {
    if (y >= height || y + size * 2 < 0)
        return;
    const sdl::VisibleSpan span = sdl::VisibleSpanOf(gameText, x, size / 2, width);
    if (span.count == 0)
        return;
    if (span.count < gameText.size()) {
        std::lock_guard lock(countersMutex);
        ++counters.linesCut;
    }
    sdl::CellTextRenderer::Line* t = Text(gameText.substr(span.first, span.count), size, argb);
    if (!t || !t->texture)
        return;
    const Uint8 alpha = (argb >> 24) == 0 ? 255 : static_cast<Uint8>(argb >> 24);
    ShowLine(*t, t->InkAt(span.x, y), alpha);
}

SDL_Rect SdlBackend::Impl::RectOf(int x1, int y1, int x2, int y2) {
    x1 = Clamp(x1);
    y1 = Clamp(y1);
    x2 = Clamp(x2);
    y2 = Clamp(y2);
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    return SDL_Rect{x1, y1, x2 - x1, y2 - y1};
}

// The picture's file, read on first use; null texture when it has none.
const CachedPicture& SdlBackend::Impl::PictureOf(std::string_view name) {
    key.assign(name);
    auto it = pictures.find(key);
    if (it != pictures.end())
        return it->second;
    if (pictures.size() >= kMaxCachedPictures)
        DropPictures();
    CachedPicture p;
#ifdef BRISEL_HAVE_SDL_IMAGE
    const std::string path = plat::data::PictureFile(name);
    if (!path.empty()) {
        if (SDL_Surface* surface = IMG_Load(path.c_str())) {
            p.texture = SDL_CreateTextureFromSurface(renderer, surface);
            p.w = surface->w;
            p.h = surface->h;
            SDL_FreeSurface(surface);
            if (p.texture)
                SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        } else {
            Trace("picture file " + path + " could not be read: " + IMG_GetError());
        }
    }
#endif
    return pictures.emplace(std::string(name), p).first->second;
}

// The placeholder of a picture without a file, at the size it is drawn:
// a tile in a colour of its section, framed, with its label (the
// section's name unless the caller gave one).
// The frame: a light edge, so neighbouring tiles stay apart.
// A label wider than the tile goes on over more lines.
CachedText* SdlBackend::Impl::TileOf(std::string_view name, std::string_view label, int w, int h) {
    const std::string_view section = sdl::SectionOf(name);
    key.assign(section);
    key.push_back('\0');
    key.append(label);
    key.push_back('\0');
    AppendNumber(key, w);
    key.push_back('x');
    AppendNumber(key, h);
    auto it = tiles.find(key);
    if (it != tiles.end()) {
        it->second.lastFrame = frame;
        return &it->second;
    }
    if (tiles.size() >= kMaxCachedTiles) {
        for (auto& [k, t] : tiles)
            t.Free();
        tiles.clear();
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    const std::uint32_t rgb = sdl::TileColourOf(name);
    SDL_FillRect(surface, nullptr, 0xFF000000u | rgb);
    // The frame: a light edge, so neighbouring tiles stay apart.
    const Uint32 edge = 0xFFF0F0F0u;
    const SDL_Rect sides[] = {{0, 0, w, 1}, {0, h - 1, w, 1}, {0, 0, 1, h}, {w - 1, 0, 1, h}};
    for (const SDL_Rect& r : sides)
        SDL_FillRect(surface, &r, edge);
    if (h >= kLabelFontSize + 2 && w >= 8 && gameFont && !label.empty()) {
        // A label wider than the tile goes on over more lines, at the
        // tile's bottom: a small tile (a cell of goods) keeps its top for
        // the amount or plus level the game writes there.
        const int band = h <= kSmallTile ? kCountBand : 0;
        const int maxLines = std::max(1, (h - 2 - band) / (kLabelFontSize + 2));
        if (SDL_Surface* lines = text.RenderWrapped(
                label.substr(0, sdl::VisibleSpanOf(label, 0, 1, kMaxLabelBytes).count),
                kLabelFontSize, w - 4, maxLines)) {
            SDL_Rect at{2, std::max(1, h - 1 - lines->h), lines->w, lines->h};
            SDL_BlitSurface(lines, nullptr, surface, &at);
            SDL_FreeSurface(lines);
        }
    }
    CachedText t;
    t.texture = SDL_CreateTextureFromSurface(renderer, surface);
    t.w = w;
    t.h = h;
    t.lastFrame = frame;
    SDL_FreeSurface(surface);
    if (!t.texture)
        return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return &tiles.emplace(key, t).first->second;
}

// The source region, inside the picture; the whole one when empty.
// Tiles larger than the screen are not worth a texture of their own.
void SdlBackend::Impl::DrawPicture(const DrawOp& op) {
    const int w = std::min(std::max(op.x2, 0), kMaxScreenSide);
    const int h = std::min(std::max(op.y2, 0), kMaxScreenSide);
    if (w == 0 || h == 0)
        return;
    const SDL_Rect tile{Clamp(op.x1), Clamp(op.y1), w, h};
    if (OffScreen(tile.x, tile.y, tile.x + w, tile.y + h))
        return;
    const Uint8 alpha = static_cast<Uint8>(std::clamp(op.a, 0, 255));
    const CachedPicture& file = PictureOf(op.text);
    if (file.texture) {
        // The source region, inside the picture; the whole one when empty.
        SDL_Rect src{op.src.l, op.src.t, op.src.r - op.src.l, op.src.b - op.src.t};
        const SDL_Rect whole{0, 0, file.w, file.h};
        if (src.w <= 0 || src.h <= 0 || !SDL_IntersectRect(&src, &whole, &src))
            src = whole;
        const SDL_Color tint = ColourOf(op.colour);
        SDL_SetTextureColorMod(file.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(file.texture, alpha);
        SDL_RenderCopy(renderer, file.texture, &src, &tile);
        return;
    }
    // Tiles larger than the screen are not worth a texture of their own.
    if (w > width * 2 || h > height * 2) {
        const std::uint32_t rgb = sdl::TileColourOf(op.text);
        DrawColour(static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                   static_cast<Uint8>(rgb), alpha);
        SDL_RenderFillRect(renderer, &tile);
        return;
    }
    const std::string_view label =
        (op.c & kPictureOwnLabel) != 0 ? op.face : sdl::SectionOf(op.text);
    shownNames.CheckText(label);
    if (CachedText* t = TileOf(op.text, label, w, h)) {
        SDL_SetTextureAlphaMod(t->texture, alpha);
        SDL_RenderCopy(renderer, t->texture, nullptr, &tile);
    }
}

// An effect: its picture where one is shipped (a digit, a word, a coin);
// otherwise a diamond in a colour of its name where it shows on the screen.
// The name finds the picture; a person cannot read anything in it.
void SdlBackend::Impl::DrawEffect(const DrawOp& op) {
    shownNames.NoteName(op.text, ShownNames::Kind::Effect);
    if (DrawEffectPicture(op))
        return;
    const int x = Clamp(op.x2);
    const int y = Clamp(op.y2);
    if (OffScreen(x - 60, y - 12, x + 60, y + 24))
        return;
    const std::uint32_t rgb = sdl::TileColourOf(op.text);
    SetColour(rgb, true);
    const SDL_Point diamond[] = {{x, y - 10}, {x + 14, y}, {x, y + 10}, {x - 14, y}, {x, y - 10}};
    SDL_RenderDrawLines(renderer, diamond, 5);
}

// A part of a 3D effect set stands centred where it lands, moved along by
// its own translation (a row of digits) and sized by its and its set's
// scale, in its colour; a window's effect (no set) lies with its top-left
// corner on the control's.
bool SdlBackend::Impl::DrawEffectPicture(const DrawOp& op) {
    const CachedPicture& file = PictureOf(plat::data::EffectPicture(op.text));
    if (!file.texture)
        return false;
    float scale = 1.0f;
    int x = op.x2, y = op.y2;
    if (op.effect != nullptr) {
        scale = std::clamp(op.effect->part.scale.x * op.effect->set.scale.x, 0.05f, 8.0f);
        x += static_cast<int>(op.effect->part.translate.x);
    }
    const int w = std::max(1, static_cast<int>(static_cast<float>(file.w) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(file.h) * scale));
    if (op.effect != nullptr) {
        x -= w / 2;
        y -= h / 2;
    }
    const SDL_Rect at{Clamp(x), Clamp(y), w, h};
    if (OffScreen(at.x, at.y, at.x + w, at.y + h))
        return true;
    const SDL_Color tint = ColourOf(op.colour);
    SDL_SetTextureColorMod(file.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(file.texture, tint.a);
    SDL_RenderCopy(renderer, file.texture, nullptr, &at);
    return true;
}

// A polygon's text names the object it stands for: kept, never shown.
void SdlBackend::Impl::DrawPolygon(const DrawOp& op) {
    shownNames.NoteName(op.text, ShownNames::Kind::Object);
    const int n = std::clamp(op.pointCount, 0, kMaxPolygonPoints);
    if (n < 2)
        return;
    SDL_Point p[kMaxPolygonPoints + 1];
    int left = kFarAway, top = kFarAway, right = -kFarAway, bottom = -kFarAway;
    for (int i = 0; i < n; ++i) {
        p[i] = SDL_Point{Clamp(op.points[i].x), Clamp(op.points[i].y)};
        left = std::min(left, p[i].x);
        right = std::max(right, p[i].x);
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
    }
    p[n] = p[0];
    if (OffScreen(left, top, right, bottom))
        return;
    if ((op.colour >> 24) != 0 && n >= 3) {
        const SDL_Color c = ColourOf(op.colour);
        auto vertex = [&](const SDL_Point& q) {
            fills.push_back(SDL_Vertex{SDL_FPoint{static_cast<float>(q.x), static_cast<float>(q.y)},
                                       c, SDL_FPoint{0, 0}});
        };
        for (int i = 1; i + 1 < n; ++i) {
            vertex(p[0]);
            vertex(p[i]);
            vertex(p[i + 1]);
        }
    }
    if ((op.colour2 >> 24) == 0)
        return;
    Flush();
    SetColour(op.colour2, false);
    SDL_RenderDrawLines(renderer, p, n + 1);
    if ((op.a & kPolygonCross) != 0 && n == 4) {
        SDL_RenderDrawLine(renderer, p[0].x, p[0].y, p[2].x, p[2].y);
        SDL_RenderDrawLine(renderer, p[1].x, p[1].y, p[3].x, p[3].y);
    }
}

// A role's body: a framed tile in its colour standing on its point, a
// head a shade lighter, a mark towards where it faces, a ring while the
// mouse is on it. The action's name only picks the body's pictures: it
// is not shown. The body without its name is
// drawn once into a texture for each look it shows in (size, colours,
// facing, ring): a dozen shapes a body are a dozen trips through the
// renderer, a texture one.
void SdlBackend::Impl::DrawFigure(const DrawOp& op) {
    shownNames.NoteName(op.text, ShownNames::Kind::Action);
    const int w = std::clamp(op.x2, 1, kMaxFigureSide);
    const int h = std::clamp(op.y2, 1, kMaxFigureSide);
    const int x = Clamp(op.x1);
    const int y = Clamp(op.y1);
    if (OffScreen(x - w / 2 - 40, y - h - 20, x + w / 2 + 40, y + 8))
        return;
    Flush();
    if (const CachedText* t = FigureOf(op, w, h))
        ShowFigure(*t, x - t->left, y - t->top);
    else
        DrawFigureShapes(op, x, y, w, h);
}

SdlBackend::Impl::FigureBox SdlBackend::Impl::FigureBoxOf(int w, int h, int facing, bool ring) {
    int cx = 0, cy = 0, ex = 0, ey = 0;
    FacingMark(w, h, facing, 0, 0, cx, cy, ex, ey);
    const int edge = ring ? 4 : 0;
    const int l = std::min({-w / 2 - 2, -w / 2 - edge, std::min(cx, ex) - 3});
    const int r = std::max({w - w / 2 + 2, w - w / 2 + edge, std::max(cx, ex) + 4});
    const int t = std::min(-h - edge, std::min(cy, ey) - 3);
    const int b = std::max({3, edge, std::max(cy, ey) + 4});
    return FigureBox{-l, -t, r - l, b - t};
}

// The facing mark of a body standing on (x, y): from its middle towards
// where it faces (0 degrees down the screen, 90 right).
void SdlBackend::Impl::FacingMark(int w, int h, int facing, int x, int y, int& cx, int& cy, int& ex,
                                  int& ey) {
    const double rad = static_cast<double>(facing) * 3.14159265358979 / 180.0;
    const double fx = std::sin(rad), fy = std::cos(rad);
    cx = x;
    cy = y - h / 2;
    const int len = std::max(w, h / 2);
    ex = cx + static_cast<int>(std::lround(fx * len));
    ey = cy + static_cast<int>(std::lround(fy * len / 2));
}

// The body's texture for its look, made on first use; null when the
// renderer makes none.
CachedText* SdlBackend::Impl::FigureOf(const DrawOp& op, int w, int h) {
    const sdl::FigureLook look{w, h, op.colour, op.colour2, op.a, op.b};
    auto it = figures.find(look);
    if (it != figures.end()) {
        it->second.lastFrame = frame;
        return &it->second;
    }
    if (figures.size() >= kMaxCachedFigures) {
        for (auto& [k, t] : figures)
            t.Free();
        figures.clear();
    }
    const FigureBox box = FigureBoxOf(w, h, op.a, (op.b & kFigureHover) != 0);
    CachedText t;
    t.texture = FigureTexture(op, w, h, box);
    if (!t.texture)
        return nullptr;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    figurePixels.resize(static_cast<std::size_t>(box.w) * box.h);
    const bool read = SDL_SetRenderTarget(renderer, t.texture) == 0 &&
                      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           figurePixels.data(), box.w * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    if (read)
        t.spans.Make(figurePixels.data(), box.w, box.h, box.w);
    t.w = box.w;
    t.h = box.h;
    t.left = box.left;
    t.top = box.top;
    t.lastFrame = frame;
    return &figures.emplace(look, t).first->second;
}

// The body drawn into a texture of its box, transparent around it; null
// when the renderer makes none.
SDL_Texture* SdlBackend::Impl::FigureTexture(const DrawOp& op, int w, int h, const FigureBox& box) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, box.w, box.h);
    if (!texture)
        return nullptr;
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        SDL_SetRenderTarget(renderer, nullptr);
        return nullptr;
    }
    DrawColour(0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    DrawFigureShapes(op, box.left, box.top, w, h);
    SDL_SetRenderTarget(renderer, nullptr);
    return texture;
}

// The body's texture laid over with its top-left corner at (left, top).
void SdlBackend::Impl::ShowFigure(const CachedText& t, int left, int top) {
    if (!t.spans.Empty()) {
        SDL_RenderFlush(renderer);
        t.spans.Over(back, left, top);
        return;
    }
    const SDL_Rect dst{left, top, t.w, t.h};
    SDL_RenderCopy(renderer, t.texture, nullptr, &dst);
}

void SdlBackend::Impl::DrawFigureShapes(const DrawOp& op, int x, int y, int w, int h) {
    const SDL_Rect body{x - w / 2, y - h, w, h};
    const Uint8 alpha = static_cast<Uint8>(op.colour >> 24);
    const SDL_Color c = ColourOf(op.colour);
    DrawColour(0, 0, 0, static_cast<Uint8>(alpha / 3));
    const SDL_Rect shadow{x - w / 2 - 2, y - 3, w + 4, 6};
    SDL_RenderFillRect(renderer, &shadow);
    DrawColour(c.r, c.g, c.b, alpha);
    SDL_RenderFillRect(renderer, &body);
    const SDL_Rect head{body.x + w / 4, body.y + 2, w - w / 2, std::max(2, h / 4)};
    DrawColour(static_cast<Uint8>(std::min(255, c.r + 60)),
               static_cast<Uint8>(std::min(255, c.g + 60)),
               static_cast<Uint8>(std::min(255, c.b + 60)), alpha);
    SDL_RenderFillRect(renderer, &head);
    SetColour(op.colour2, true);
    SDL_RenderDrawRect(renderer, &body);
    int cx = 0, cy = 0, ex = 0, ey = 0;
    FacingMark(w, h, op.a, x, y, cx, cy, ex, ey);
    DrawColour(0xFF, 0xE0, 0x40, 0xFF);
    for (int d = -1; d <= 1; ++d) {
        SDL_RenderDrawLine(renderer, cx + d, cy, ex + d, ey);
        SDL_RenderDrawLine(renderer, cx, cy + d, ex, ey + d);
    }
    const SDL_Rect tip{ex - 3, ey - 3, 7, 7};
    SDL_RenderFillRect(renderer, &tip);
    if ((op.b & kFigureHover) != 0) {
        DrawColour(0xFF, 0xFF, 0x60, 0xFF);
        for (int r = 3; r <= 4; ++r) {
            const SDL_Rect ring{body.x - r, body.y - r, w + 2 * r, h + 2 * r};
            SDL_RenderDrawRect(renderer, &ring);
        }
    }
}

void SdlBackend::UseShortcuts(bool on) {
    m->shortcuts = on;
    m->text.CutToInk(on);
    for (auto& [k, t] : m->figures)
        t.Free();
    m->figures.clear();
}

void SdlBackend::Draw(const DrawOp& call) {
    Recorder().Draw(call);
    if (!m->CanDraw())
        return;
    if (!m->inFrame) {
        m->drawnOutside = true;
        m->mustPresent = true;
        m->CatchUp();
    } else {
        m->frameCalls.Add(call);
        if (m->matching) {
            const std::size_t i = m->frameCalls.Size() - 1;
            if (i < m->shownCalls.Size() && m->frameCalls.SameCall(i, m->shownCalls))
                return;
            m->CatchUp();
            return;
        }
    }
    m->DrawNow(call);
}

void SdlBackend::Impl::CatchUp() {
    if (!matching)
        return;
    matching = false;
    for (std::size_t i = 0; i < frameCalls.Size(); ++i)
        DrawNow(frameCalls.At(i));
}

void SdlBackend::Impl::DrawNow(const DrawOp& call) {
    // The game's coordinates start below the band. A backdrop's shapes,
    // a thousand a frame, are kept without a copy of the call.
    if (inBackdrop && call.kind == DrawKind::Polygon && call.text.empty()) {
        sdl::BackdropShape& shape = backdrop.emplace_back();
        shape.pointCount = std::clamp(call.pointCount, 0, kMaxPolygonPoints);
        for (int i = 0; i < shape.pointCount; ++i)
            shape.points[i] = CMyPos{call.points[i].x, call.points[i].y + band};
        shape.colour = call.colour;
        shape.colour2 = call.colour2;
        shape.marks = call.a;
        return;
    }
    std::optional<DrawOp> moved;
    if (band != 0)
        moved.emplace(sdl::MovedDown(call, band));
    const DrawOp& op = moved ? *moved : call;
    SDL_Renderer* r = renderer;
    if (StartsBackdrop(op)) {
        clearPending = false;
        Settle();
        inBackdrop = true;
        backdropColour = op.colour;
        backdrop.clear();
        return;
    }
    EndBackdrop();
    if (op.kind != DrawKind::Clear)
        ApplyClear();
    if (op.kind == DrawKind::Polygon) {
        DrawPolygon(op);
        return;
    }
    if (op.kind == DrawKind::Clear)
        fills.clear();
    else
        Flush();
    switch (op.kind) {
    case DrawKind::Polygon:
        return;
    case DrawKind::Figure:
        DrawFigure(op);
        return;
    case DrawKind::Clear:
        if (op.a != 0) {
            clearPending = true;
            clearColour = op.colour;
        }
        return;
    case DrawKind::String:
        shownNames.CheckText(op.text);
        if (gameFont)
            DrawText(op.text, op.x1, op.y1, op.a > 0 ? op.a : kGameFontSize, op.colour);
        return;
    case DrawKind::Block:
        DrawBlock(RectOf(op.x1, op.y1, op.x2, op.y2), op.colour);
        return;
    case DrawKind::Rect: {
        const SDL_Rect rc = RectOf(op.x1, op.y1, op.x2, op.y2);
        SetColour(op.colour, false);
        SDL_RenderDrawRect(r, &rc);
        return;
    }
    case DrawKind::Line:
        SetColour(op.colour, false);
        SDL_RenderDrawLine(r, Clamp(op.x1), Clamp(op.y1), Clamp(op.x2), Clamp(op.y2));
        return;
    case DrawKind::Picture:
        DrawPicture(op);
        return;
    case DrawKind::Effect:
        DrawEffect(op);
        return;
    case DrawKind::Light:
    case DrawKind::ScreenShot:
    case DrawKind::Cursor:
        return;
    }
}

} // namespace plat::backend
