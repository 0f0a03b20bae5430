#include "backend/sdl/SdlBackend.h"

#include "backend/RecordingBackend.h"
#include "backend/sdl/SdlFrameWindow.h"
#include "backend/sdl/SdlCellText.h"
#include "backend/sdl/SdlKeys.h"
#include "backend/sdl/SdlPaint.h"
#include "backend/sdl/SdlText.h"
#include "dataset/DataPath.h"
#include "display/Display.h"
#include "keyboard/Keyboard.h"
#include "trace/DebugOutput.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>
#include <X11/Xlib.h>
#ifdef BRISEL_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <strings.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace plat::backend {

namespace {

// The game font's line height; half of it is a byte's cell.
constexpr int kGameFontSize = 12;
constexpr int kLabelFontSize = 10;
// The largest back buffer a screen mode may ask for, and the highest band
// above it.
constexpr int kMaxScreenSide = 8192;
constexpr int kMaxBand = 200;
// Coordinates beyond this are far off any screen; clamping keeps sizes
// computed from them inside int.
constexpr int kFarAway = 1 << 20;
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
constexpr int kMaxFigureSide = 512;
constexpr std::size_t kMaxCachedFigures = 512;

// The CJK fonts of the Debian packages the install script names, the
// smallest first; a Latin font as the last resort (CJK shows as boxes).
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// Mouse-key flags of the mouse messages' wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;

void Trace(const std::string& line) {
    OutputDebugStringA(("screen: " + line + "\n").c_str());
}

int Clamp(int v) {
    return std::clamp(v, -kFarAway, kFarAway);
}

SDL_Color ColourOf(std::uint32_t argb) {
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                     static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

// Set by the display's I/O error exit handler (any thread Xlib runs on);
// read by the pump, which then quits the program its own way.
std::atomic<bool> g_displayLost{false};

// Once the connection is broken, the window library's next calls on it may
// fault (seen now and then when the display died while a frame was drawn),
// so the program ends here, with what it traced so far written out, instead
// of going back into them. Nothing the program keeps is left unwritten: its
// files are written when they change.
// The program's quit steps for a lost display, and the thread they may run
// on (the one that started the screen, where the program's state lives).
std::function<void()> g_lostDisplayHook;
std::thread::id g_screenThread;

[[noreturn]] void EndOnLostDisplay() {
    const bool bFirst = !g_displayLost.exchange(true);
    static const char kLine[] = "screen: the display was lost; the program ends\n";
    [[maybe_unused]] const ssize_t n = ::write(2, kLine, sizeof(kLine) - 1);
    // The quit steps write files and free memory only; nothing of the
    // window library runs again, and no code below this call resumes.
    if (bFirst && g_lostDisplayHook && std::this_thread::get_id() == g_screenThread)
        g_lostDisplayHook();
    std::fflush(nullptr);
    ::_exit(0);
}

void OnDisplayLost(Display*, void*) {
    EndOnLostDisplay();
}

// Called first for a broken connection, SDL's own second one included.
int OnDisplayError(Display*) {
    EndOnLostDisplay();
}

// The system message bus library that SDL loads for the input method and
// the screen saver keeps its blocks until told to shut down, which SDL
// leaves to the program. The screen holds the library loaded from before
// SDL starts until after SDL has closed its connections, then shuts it down.
void* g_messageBus = nullptr;

void HoldMessageBus() {
    if (!g_messageBus)
        g_messageBus = dlopen("libdbus-1.so.3", RTLD_LAZY | RTLD_LOCAL);
}

void ShutDownMessageBus() {
    if (!g_messageBus)
        return;
    if (void* fn = dlsym(g_messageBus, "dbus_shutdown"))
        reinterpret_cast<void (*)()>(fn)();
    dlclose(g_messageBus);
    g_messageBus = nullptr;
}

// The window of a lost display, kept here for the rest of the process.
struct AbandonedScreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
AbandonedScreen g_abandoned;

struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    long lastFrame = 0;
};

// A picture's file as a texture; null when the picture has no file (or it
// could not be read), so the placeholder shows.
struct CachedPicture {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};

// A see-through colour kept as a texture; the renderer lays a texture over
// the screen at a fraction of the cost of blending a filled rectangle.
struct Shade {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
};
constexpr std::size_t kMaxShades = 16;

// Below this many shapes a backdrop is drawn as it comes: a copy of the
// whole screen would cost more than the shapes.
constexpr std::size_t kMinBackdropShapes = 16;
// How far a view may move in one frame and keep what stays in view.
constexpr int kMaxBackdropScroll = 256;

void AppendNumber(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

} // namespace

struct SdlBackend::Impl {
    bool started = false;
    std::thread::id uiThread;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    // The back buffer: the game screen and the band above it.
    int width = 0;
    int height = 0;
    int band = 0;
    sdl::FrameCursor cursor;
    sdl::WindowFrameKeeper windowFrame;
    // Where the back buffer shows in the window, in window coordinates.
    SDL_Rect shown{0, 0, 0, 0};
    // The frame's offset in back-buffer pixels (a shaking view).
    int offsetX = 0;
    int offsetY = 0;
    std::atomic<HWND> inputWnd{nullptr};

    sdl::CellTextRenderer text;
    bool gameFont = false;
    std::unordered_map<std::string, CachedPicture> pictures;
    std::unordered_map<std::string, CachedText> tiles;
    std::unordered_map<std::string, CachedText> figures;
    // Keys are built here, so looking one up allocates nothing once warm.
    std::string key;
    // Filled shapes wait here and go to the renderer together, before the
    // next call that draws anything else.
    std::vector<SDL_Vertex> fills;
    // A backdrop is an opaque block over the whole screen with the unlabelled
    // shapes drawn right after it (the map's ground, the battle field's
    // cells). Shapes cost the software renderer much more than a copy, and
    // the backdrop mostly stays as it was while the view stands still: it
    // is drawn into a texture of its own and shown again from there for as
    // long as the same block and shapes come.
    bool inBackdrop = false;
    std::uint32_t backdropColour = 0;
    std::vector<sdl::BackdropShape> backdrop;
    std::uint32_t cachedBackdropColour = 0;
    std::vector<sdl::BackdropShape> cachedBackdrop;
    SDL_Texture* backdropTexture = nullptr;
    // The backdrop's pixels, painted here; held while they are the cached
    // backdrop's.
    std::vector<std::uint32_t> backdropPixels;
    bool pixelsHeld = false;
    // See-through blocks by colour (ARGB), each as large as the largest
    // drawn in it.
    std::unordered_map<std::uint32_t, Shade> shades;
    // A clear of the picture waits for what comes next: a backdrop covers
    // all it would have cleared.
    bool clearPending = false;
    std::uint32_t clearColour = 0;
    long frame = 0;
    // Between BeginFrame and EndFrame; and whether something was drawn
    // outside a frame since the last present.
    bool inFrame = false;
    bool drawnOutside = false;

    Uint32 wakeEvent = 0;
    std::atomic<bool> wakePending{false};

    std::function<void()> quitHook;
    bool quitCalled = false;
    bool keysDown[256] = {};
    bool resizeTraced = false;

    mutable std::mutex countersMutex;
    Counters counters;

    bool OnUiThread() const { return started && std::this_thread::get_id() == uiThread; }
    bool CanDraw() const { return OnUiThread() && target && !g_displayLost; }

    void SetColour(std::uint32_t argb, bool opaque) {
        const SDL_Color c = ColourOf(argb);
        DrawColour(c.r, c.g, c.b, opaque ? 255 : c.a);
    }

    // The software renderer blends every pixel of a shape drawn in the
    // blending mode, even an opaque one, at several times the cost of
    // writing it: opaque colours draw without blending, alike to the pixel.
    void DrawColour(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
        SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, r, g, b, a);
    }

    void DropTexts() { text.DropLines(); }

    void DropPictures() {
        for (auto& [k, p] : pictures)
            if (p.texture)
                SDL_DestroyTexture(p.texture);
        pictures.clear();
        for (auto& [k, t] : tiles)
            SDL_DestroyTexture(t.texture);
        tiles.clear();
        for (auto& [k, t] : figures)
            SDL_DestroyTexture(t.texture);
        figures.clear();
    }

    void Flush() {
        if (fills.empty())
            return;
        // Shapes of any alpha wait together: they blend.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, fills.data(), static_cast<int>(fills.size()), nullptr,
                           0);
        fills.clear();
    }

    // An opaque block over the whole game screen starts a backdrop.
    bool StartsBackdrop(const DrawOp& op) const {
        return op.kind == DrawKind::Block && (op.colour >> 24) == 0xFF &&
               std::min(op.x1, op.x2) <= 0 && std::min(op.y1, op.y2) <= band &&
               std::max(op.x1, op.x2) >= width && std::max(op.y1, op.y2) >= height;
    }

    void DrawBackdropBlock(std::uint32_t colour) {
        SetColour(colour, true);
        const SDL_Rect all{0, 0, width, height};
        SDL_RenderFillRect(renderer, &all);
    }

    void DrawBackdropShapes(const std::vector<sdl::BackdropShape>& shapes) {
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
    bool PaintBackdrop() {
        return sdl::PaintOpaqueShapes(backdropPixels, width, height, backdropColour, backdrop);
    }

    // Shows the backdrop collected so far: from the cache when it is the
    // one drawn last, else drawn into the cache first. Then what follows
    // draws over it.
    void EndBackdrop() {
        if (!inBackdrop)
            return;
        inBackdrop = false;
        if (backdrop.size() < kMinBackdropShapes) {
            DrawBackdropBlock(backdropColour);
            DrawBackdropShapes(backdrop);
            return;
        }
        const bool same = (pixelsHeld || backdropTexture) &&
                          backdropColour == cachedBackdropColour && backdrop == cachedBackdrop;
        bool scrolled = false;
        if (!same) {
            // A view that moved keeps what stays in view and paints only
            // what came in; otherwise the whole backdrop is painted.
            scrolled = pixelsHeld && backdropColour == cachedBackdropColour &&
                       sdl::ScrollOpaqueShapes(backdropPixels, width, height, backdropColour,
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
        if (pixelsHeld &&
            SDL_UpdateTexture(target, nullptr, backdropPixels.data(), width * 4) != 0) {
            // A renderer that cannot take pixels into its target takes them
            // into a texture of their own.
            if (!backdropTexture)
                backdropTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_STATIC, width, height);
            if (!backdropTexture) {
                DrawBackdropBlock(backdropColour);
                DrawBackdropShapes(cachedBackdrop);
                return;
            }
            SDL_SetTextureBlendMode(backdropTexture, SDL_BLENDMODE_NONE);
            SDL_UpdateTexture(backdropTexture, nullptr, backdropPixels.data(), width * 4);
            SDL_RenderCopy(renderer, backdropTexture, nullptr, nullptr);
        } else if (!pixelsHeld) {
            SDL_RenderCopy(renderer, backdropTexture, nullptr, nullptr);
        }
        std::lock_guard lock(countersMutex);
        ++(same       ? counters.backdropsReused
           : scrolled ? counters.backdropsScrolled
                      : counters.backdropsDrawn);
    }

    // The renderer draws the backdrop's shapes into a texture of its own,
    // to be shown from there while it stays the same; false (and drawn
    // straight into the frame) without such a texture.
    bool DrawBackdropIntoTexture() {
        const std::vector<sdl::BackdropShape>& shapes =
            backdrop.empty() ? cachedBackdrop : backdrop;
        if (!backdropTexture) {
            backdropTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, width, height);
            if (backdropTexture)
                SDL_SetTextureBlendMode(backdropTexture, SDL_BLENDMODE_NONE);
        }
        if (!backdropTexture || SDL_SetRenderTarget(renderer, backdropTexture) != 0) {
            SDL_SetRenderTarget(renderer, target);
            DrawBackdropBlock(backdropColour);
            DrawBackdropShapes(shapes);
            return false;
        }
        DrawBackdropBlock(backdropColour);
        DrawBackdropShapes(shapes);
        SDL_SetRenderTarget(renderer, target);
        return true;
    }

    // A block: opaque ones filled, see-through ones laid over as a texture
    // of their colour without an alpha channel of its own, with the
    // colour's alpha for the texture's.
    void DrawBlock(const SDL_Rect& rc, std::uint32_t argb) {
        const Uint8 alpha = static_cast<Uint8>(argb >> 24);
        SDL_Rect shown{};
        const SDL_Rect all{0, 0, width, height};
        if (alpha == 0 || !SDL_IntersectRect(&rc, &all, &shown))
            return;
        if (alpha == 0xFF) {
            SetColour(argb, true);
            SDL_RenderFillRect(renderer, &shown);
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

    Shade* ShadeOf(std::uint32_t rgb, int w, int h) {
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
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(sw) * sh,
                                                0xFF000000u | rgb);
        SDL_UpdateTexture(texture, nullptr, pixels.data(), sw * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        shade = Shade{texture, sw, sh};
        return &shade;
    }

    void DropShades() {
        for (auto& [rgb, shade] : shades)
            SDL_DestroyTexture(shade.texture);
        shades.clear();
    }

    void ApplyClear() {
        if (!clearPending)
            return;
        clearPending = false;
        SetColour(clearColour, true);
        SDL_RenderClear(renderer);
    }

    // Everything asked so far reaches the back buffer.
    void Settle() {
        ApplyClear();
        EndBackdrop();
        Flush();
    }

    void DropBackdrop() {
        inBackdrop = false;
        pixelsHeld = false;
        cachedBackdrop.clear();
        if (backdropTexture)
            SDL_DestroyTexture(backdropTexture);
        backdropTexture = nullptr;
    }

    void AgeTexts() {
        if (frame % 64 != 0)
            return;
        text.Age(frame, kTextLifeFrames, kMaxCachedTexts);
        for (auto* cache : {&tiles, &figures}) {
            for (auto it = cache->begin(); it != cache->end();) {
                if (frame - it->second.lastFrame > kTextLifeFrames) {
                    SDL_DestroyTexture(it->second.texture);
                    it = cache->erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    // The line's texture, laid out in cells; null when nothing shows.
    sdl::CellTextRenderer::Line* Text(std::string_view gameText, int size, std::uint32_t rgb) {
        bool cached = false;
        sdl::CellTextRenderer::Line* line = text.Get(renderer, gameText, size, rgb, frame, cached);
        if (line) {
            std::lock_guard lock(countersMutex);
            ++(cached ? counters.textsCached : counters.textsRendered);
        }
        return line;
    }

    // A short label centred on x with its top at y; cut to a bound.
    void DrawLabel(std::string_view label, int x, int y, std::uint32_t argb) {
        if (label.empty() || !gameFont)
            return;
        if (label.size() > kMaxLabelBytes)
            label = label.substr(0, sdl::VisibleSpanOf(label, 0, 1, kMaxLabelBytes).count);
        if (y >= height || y + kLabelFontSize * 2 < 0)
            return;
        sdl::CellTextRenderer::Line* t = Text(label, kLabelFontSize, argb);
        if (!t || x - t->w / 2 >= width || x + t->w / 2 < 0)
            return;
        SDL_SetTextureAlphaMod(t->texture, 255);
        const SDL_Rect dst{x - t->w / 2, y, t->w, t->h};
        SDL_RenderCopy(renderer, t->texture, nullptr, &dst);
    }

    bool OffScreen(int left, int top, int right, int bottom) const {
        return right < 0 || bottom < 0 || left >= width || top >= height;
    }

    // Draws a line of game text with its top-left corner at (x, y), cut to
    // the screen; the line's alpha 0 counts as opaque (the game gives
    // plain RGB colours for text).
    void DrawText(std::string_view gameText, int x, int y, int size, std::uint32_t argb) {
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
        if (!t)
            return;
        const Uint8 alpha = (argb >> 24) == 0 ? 255 : static_cast<Uint8>(argb >> 24);
        SDL_SetTextureAlphaMod(t->texture, alpha);
        const SDL_Rect dst{span.x, y, t->w, t->h};
        SDL_RenderCopy(renderer, t->texture, nullptr, &dst);
    }

    static SDL_Rect RectOf(int x1, int y1, int x2, int y2) {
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
    const CachedPicture& PictureOf(std::string_view name) {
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
    CachedText* TileOf(std::string_view name, std::string_view label, int w, int h) {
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
                SDL_DestroyTexture(t.texture);
            tiles.clear();
        }
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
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
            // A label wider than the tile goes on over more lines.
            if (SDL_Surface* lines = text.RenderWrapped(
                    label.substr(0, sdl::VisibleSpanOf(label, 0, 1, kMaxLabelBytes).count),
                    kLabelFontSize, w - 4)) {
                SDL_Rect at{2, 1, lines->w, lines->h};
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

    void DrawPicture(const DrawOp& op) {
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
        if (CachedText* t = TileOf(op.text, label, w, h)) {
            SDL_SetTextureAlphaMod(t->texture, alpha);
            SDL_RenderCopy(renderer, t->texture, nullptr, &tile);
        }
    }

    // An effect: a diamond in a colour of its name where it shows on the
    // screen, its name under it.
    void DrawEffect(const DrawOp& op) {
        const int x = Clamp(op.x2);
        const int y = Clamp(op.y2);
        if (OffScreen(x - 60, y - 12, x + 60, y + 24))
            return;
        const std::uint32_t rgb = sdl::TileColourOf(op.text);
        SetColour(rgb, true);
        const SDL_Point diamond[] = {
            {x, y - 10}, {x + 14, y}, {x, y + 10}, {x - 14, y}, {x, y - 10}};
        SDL_RenderDrawLines(renderer, diamond, 5);
        DrawLabel(op.text, x, y + 11, 0xFF000000u | rgb);
    }

    void DrawPolygon(const DrawOp& op) {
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
                fills.push_back(
                    SDL_Vertex{SDL_FPoint{static_cast<float>(q.x), static_cast<float>(q.y)}, c,
                               SDL_FPoint{0, 0}});
            };
            for (int i = 1; i + 1 < n; ++i) {
                vertex(p[0]);
                vertex(p[i]);
                vertex(p[i + 1]);
            }
        }
        const bool outline = (op.colour2 >> 24) != 0;
        if (!outline && op.text.empty())
            return;
        Flush();
        if (outline) {
            SetColour(op.colour2, false);
            SDL_RenderDrawLines(renderer, p, n + 1);
            if ((op.a & kPolygonCross) != 0 && n == 4) {
                SDL_RenderDrawLine(renderer, p[0].x, p[0].y, p[2].x, p[2].y);
                SDL_RenderDrawLine(renderer, p[1].x, p[1].y, p[3].x, p[3].y);
            }
        }
        DrawLabel(op.text, (left + right) / 2, (top + bottom) / 2 - kLabelFontSize / 2, 0xFFFFFFFF);
    }

    // A role's body: a framed tile in its colour standing on its point, a
    // head a shade lighter, a mark towards where it faces, the action's name
    // over it, a ring while the mouse is on it. The body without its name is
    // drawn once into a texture for each look it shows in (size, colours,
    // facing, ring): a dozen shapes a body are a dozen trips through the
    // renderer, a texture one.
    void DrawFigure(const DrawOp& op) {
        const int w = std::clamp(op.x2, 1, kMaxFigureSide);
        const int h = std::clamp(op.y2, 1, kMaxFigureSide);
        const int x = Clamp(op.x1);
        const int y = Clamp(op.y1);
        if (OffScreen(x - w / 2 - 40, y - h - 20, x + w / 2 + 40, y + 8))
            return;
        Flush();
        const FigureBox box = FigureBoxOf(w, h, op.a, (op.b & kFigureHover) != 0);
        if (CachedText* t = FigureOf(op, w, h, box)) {
            const SDL_Rect dst{x - box.left, y - box.top, t->w, t->h};
            SDL_RenderCopy(renderer, t->texture, nullptr, &dst);
        } else {
            DrawFigureShapes(op, x, y, w, h);
        }
        DrawLabel(op.text, x, y - h - kLabelFontSize - 6, 0xFFFFFFFF);
    }

    // Where a body's texture lies around the point it stands on: `left` and
    // `top` from the point to the texture's top-left corner; just what the
    // body, its shadow, its mark and its ring cover, since every pixel of
    // the texture is laid over the screen.
    struct FigureBox {
        int left, top, w, h;
    };
    static FigureBox FigureBoxOf(int w, int h, int facing, bool ring) {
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
    static void FacingMark(int w, int h, int facing, int x, int y, int& cx, int& cy, int& ex,
                           int& ey) {
        const double rad = static_cast<double>(facing) * 3.14159265358979 / 180.0;
        const double fx = std::sin(rad), fy = std::cos(rad);
        cx = x;
        cy = y - h / 2;
        const int len = std::max(w, h / 2);
        ex = cx + static_cast<int>(std::lround(fx * len));
        ey = cy + static_cast<int>(std::lround(fy * len / 2));
    }

    CachedText* FigureOf(const DrawOp& op, int w, int h, const FigureBox& box) {
        key.assign("figure:");
        for (long long v : {static_cast<long long>(w), static_cast<long long>(h),
                            static_cast<long long>(op.colour), static_cast<long long>(op.colour2),
                            static_cast<long long>(op.a), static_cast<long long>(op.b)}) {
            AppendNumber(key, v);
            key.push_back(',');
        }
        auto it = figures.find(key);
        if (it != figures.end()) {
            it->second.lastFrame = frame;
            return &it->second;
        }
        if (figures.size() >= kMaxCachedFigures) {
            for (auto& [k, t] : figures)
                SDL_DestroyTexture(t.texture);
            figures.clear();
        }
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, box.w, box.h);
        if (!texture)
            return nullptr;
        if (SDL_SetRenderTarget(renderer, texture) != 0) {
            SDL_DestroyTexture(texture);
            SDL_SetRenderTarget(renderer, target);
            return nullptr;
        }
        DrawColour(0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer);
        DrawFigureShapes(op, box.left, box.top, w, h);
        SDL_SetRenderTarget(renderer, target);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        CachedText t;
        t.texture = texture;
        t.w = box.w;
        t.h = box.h;
        t.lastFrame = frame;
        return &figures.emplace(key, t).first->second;
    }

    void DrawFigureShapes(const DrawOp& op, int x, int y, int w, int h) {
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

    bool SizeTo(int newWidth, int newHeight);
    // A rectangle of the back buffer (0xAARRGGBB, row by row).
    bool ReadRect(const SDL_Rect& rc, std::vector<std::uint32_t>& pixels, int& w, int& h);

    // The rectangle of the window where the back buffer shows: scaled to
    // fit with its proportions kept, centred.
    void UpdateShown() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        if (ww <= 0 || wh <= 0 || width <= 0 || height <= 0) {
            shown = SDL_Rect{0, 0, width, height};
            return;
        }
        const double scale =
            std::min(static_cast<double>(ww) / width, static_cast<double>(wh) / height);
        const int sw = std::max(1, static_cast<int>(width * scale));
        const int sh = std::max(1, static_cast<int>(height * scale));
        shown = SDL_Rect{(ww - sw) / 2, (wh - sh) / 2, sw, sh};
    }

    // A window position as a back-buffer position, inside the back buffer.
    LPARAM PointOf(int wx, int wy) const {
        int x = wx, y = wy;
        if (shown.w > 0 && shown.h > 0) {
            x = static_cast<int>((static_cast<long long>(wx) - shown.x) * width / shown.w);
            y = static_cast<int>((static_cast<long long>(wy) - shown.y) * height / shown.h);
        }
        // The band above the game screen gives negative y.
        x = std::clamp(x, 0, std::max(0, width - 1));
        y = std::clamp(y, 0, std::max(0, height - 1)) - band;
        return MAKELPARAM(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
    }

    static WPARAM KeyFlags() {
        const SDL_Keymod mod = SDL_GetModState();
        WPARAM flags = 0;
        if (mod & KMOD_SHIFT)
            flags |= MK_SHIFT;
        if (mod & KMOD_CTRL)
            flags |= MK_CONTROL;
        return flags;
    }

    static WPARAM ButtonFlags(Uint32 state) {
        WPARAM flags = KeyFlags();
        if (state & SDL_BUTTON_LMASK)
            flags |= MK_LBUTTON;
        if (state & SDL_BUTTON_RMASK)
            flags |= MK_RBUTTON;
        if (state & SDL_BUTTON_MMASK)
            flags |= MK_MBUTTON;
        return flags;
    }

    void Quit(const char* why) {
        if (quitCalled)
            return;
        quitCalled = true;
        Trace(why);
        if (quitHook)
            quitHook();
    }

    void Key(int code, bool down) {
        if (code <= 0 || code > 255)
            return;
        keysDown[code] = down;
        plat::keyboard::SetKeyDown(code, down);
    }

    bool IsMinimised() const {
        return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
    }

    void ReleaseKeys() {
        for (int code = 1; code < 256; ++code)
            if (keysDown[code])
                Key(code, false);
    }

    void Handle(const SDL_Event& e, IMessageSink& sink) {
        const HWND hWnd = inputWnd.load();
        auto post = [&](UINT msg, WPARAM wParam, LPARAM lParam) {
            if (hWnd)
                sink.Post(WindowMessage{hWnd, msg, wParam, lParam});
        };
        switch (e.type) {
        case SDL_QUIT:
            Quit("the window was closed; the program ends");
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                Quit("the window was closed; the program ends");
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                // The game hears of the keyboard coming back, and of leaving
                // the taskbar, as a window of the system would tell it.
                post(WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseKeys();
                post(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsMinimised() ? 1 : 0), 0);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                post(WM_SIZE, SIZE_MINIMIZED, 0);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
                post(WM_SIZE,
                     e.window.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED,
                     0);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                UpdateShown();
                if (!resizeTraced) {
                    resizeTraced = true;
                    Trace("the window was resized; the frame is scaled into it");
                }
            }
            return;
        case SDL_MOUSEMOTION:
            post(WM_MOUSEMOVE, ButtonFlags(e.motion.state), PointOf(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const LPARAM at = PointOf(e.button.x, e.button.y);
            const WPARAM flags = ButtonFlags(SDL_GetMouseState(nullptr, nullptr));
            if (e.button.button == SDL_BUTTON_LEFT)
                post(down ? (e.button.clicks % 2 == 0 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                          : WM_LBUTTONUP,
                     flags, at);
            else if (e.button.button == SDL_BUTTON_RIGHT)
                post(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, flags, at);
            else if (e.button.button == SDL_BUTTON_MIDDLE)
                post(down ? WM_MBUTTONDOWN : WM_MBUTTONUP, flags, at);
            return;
        }
        case SDL_MOUSEWHEEL: {
            int steps = e.wheel.y;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                steps = -steps;
            if (steps == 0)
                return;
            const int delta = std::clamp(steps * WHEEL_DELTA, -32768, 32767);
            int mx = 0, my = 0;
            const Uint32 state = SDL_GetMouseState(&mx, &my);
            post(WM_MOUSEWHEEL,
                 MAKEWPARAM(static_cast<std::uint16_t>(ButtonFlags(state)),
                            static_cast<std::uint16_t>(static_cast<std::int16_t>(delta))),
                 PointOf(mx, my));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const int scancode = e.key.keysym.scancode;
            const int code = sdl::KeyTableCodeOf(scancode);
            Key(code, down);
            plat::keyboard::SetCapsLock((e.key.keysym.mod & KMOD_CAPS) != 0);
            const unsigned vk = sdl::VirtualKeyOf(e.key.keysym.sym, scancode);
            if (vk != 0) {
                // Repeat count 1, the scan code, the extended bit; a key up
                // also has the previous-state and transition bits.
                std::uint32_t bits = 1u | (static_cast<std::uint32_t>(code & 0x7F) << 16);
                if (sdl::IsExtendedKey(scancode))
                    bits |= 1u << 24;
                if (!down || e.key.repeat)
                    bits |= 1u << 30;
                if (!down)
                    bits |= 1u << 31;
                post(down ? WM_KEYDOWN : WM_KEYUP, vk, static_cast<LPARAM>(bits));
            }
            if (down) {
                const unsigned ch =
                    sdl::ControlCharOf(e.key.keysym.sym, (e.key.keysym.mod & KMOD_CTRL) != 0);
                if (ch != 0)
                    post(WM_CHAR, ch, 1);
            }
            return;
        }
        case SDL_TEXTINPUT: {
            const std::string bytes = sdl::Utf8ToGameText(e.text.text);
            for (char b : bytes)
                post(WM_CHAR, static_cast<unsigned char>(b), 1);
            return;
        }
        default:
            return;
        }
    }

    void Wake() {
        if (!started || wakeEvent == 0 || wakePending.exchange(true))
            return;
        SDL_Event e{};
        e.type = wakeEvent;
        if (SDL_PushEvent(&e) != 1)
            wakePending = false;
    }
};

SdlBackend::SdlBackend() : m(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
    if (!m->started)
        return;
    m->DropTexts();
    m->DropPictures();
    m->cursor.Drop();
#ifdef BRISEL_HAVE_SDL_IMAGE
    IMG_Quit();
#endif
    m->text.Close();
    TTF_Quit();
    m->DropBackdrop();
    m->DropShades();
    if (m->target)
        SDL_DestroyTexture(m->target);
    if (g_displayLost) {
        // Taking the window down waits for the display's answer, which never
        // comes: the window stays with the process, which is ending.
        g_abandoned = AbandonedScreen{m->window, m->renderer};
        return;
    }
    if (m->renderer)
        SDL_DestroyRenderer(m->renderer);
    if (m->window)
        SDL_DestroyWindow(m->window);
    SDL_Quit();
    ShutDownMessageBus();
}

bool SdlBackend::Start(std::string& why) {
    if (m->started)
        return true;
    HoldMessageBus();
    // The software renderer draws the same on every display and needs no
    // graphics driver; SDL_RENDER_DRIVER in the environment still chooses.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        SDL_Quit();
        ShutDownMessageBus();
        return false;
    }
    // Only a window system is a display a person looks at; SDL would also
    // settle for drawing off-screen or straight to a console.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name != "x11" && name != "wayland") {
        why = "no window system (SDL video driver \"" + name + "\")";
        SDL_Quit();
        ShutDownMessageBus();
        return false;
    }
    // The desktop the game screen must fit (the screen mode's check reads it).
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
        plat::display::SetDesktopSize(desktop.w, desktop.h);
    else
        Trace(std::string("the desktop's size is unknown: ") + SDL_GetError());
#ifdef BRISEL_HAVE_SDL_IMAGE
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        Trace(std::string("PNG pictures cannot be read: ") + IMG_GetError());
#endif
    if (TTF_Init() != 0) {
        why = std::string("the font library did not start: ") + TTF_GetError();
        SDL_Quit();
        ShutDownMessageBus();
        return false;
    }
    for (const char* file : kFontFiles) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) {
            m->text.SetFontFile(file);
            break;
        }
    }
    if (!m->text.HasFontFile())
        Trace("no font found (install fonts-wqy-microhei); texts are not shown");
    m->wakeEvent = SDL_RegisterEvents(1);
    if (m->wakeEvent == static_cast<Uint32>(-1))
        m->wakeEvent = 0;
    m->uiThread = std::this_thread::get_id();
    g_screenThread = m->uiThread;
    m->started = true;
    return true;
}

void SdlBackend::SetQuitHook(std::function<void()> hook) {
    m->quitHook = std::move(hook);
}

void SdlBackend::SetLostDisplayHook(std::function<void()> hook) {
    g_lostDisplayHook = std::move(hook);
}

bool SdlBackend::OpenDevice(void* hWnd, int width, int height) {
    Recorder().OpenDevice(hWnd, width, height);
    if (!m->OnUiThread() || g_displayLost || width <= 0 || height <= 0 || width > kMaxScreenSide ||
        height > kMaxScreenSide)
        return false;
    // The band above the game screen is part of the window.
    height += m->band;
    if (!m->window) {
        m->window = SDL_CreateWindow("Brisel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, SDL_WINDOW_SHOWN);
        if (!m->window) {
            Trace(std::string("the window could not be made: ") + SDL_GetError());
            return false;
        }
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(m->window, &info) && info.subsystem == SDL_SYSWM_X11) {
            XSetIOErrorHandler(OnDisplayError);
            XSetIOErrorExitHandler(info.info.x11.display, OnDisplayLost, nullptr);
        }
        m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!m->renderer)
            m->renderer = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
        if (!m->renderer) {
            Trace(std::string("no renderer for the window: ") + SDL_GetError());
            SDL_DestroyWindow(m->window);
            m->window = nullptr;
            return false;
        }
    }
    if (!m->SizeTo(width, height))
        return false;
    m->inputWnd = static_cast<HWND>(hWnd);
    return true;
}

// The window and the back buffer at this size (the band included); false
// when no back buffer could be made.
bool SdlBackend::Impl::SizeTo(int newWidth, int newHeight) {
    if (newWidth != width || newHeight != height)
        SDL_SetWindowSize(window, newWidth, newHeight);
    if (!target || newWidth != width || newHeight != height) {
        DropBackdrop();
        DropShades();
        if (target)
            SDL_DestroyTexture(target);
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   newWidth, newHeight);
        if (!target) {
            Trace(std::string("no back buffer: ") + SDL_GetError());
            return false;
        }
    }
    width = newWidth;
    height = newHeight;
    UpdateShown();
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return true;
}

bool SdlBackend::CreateGameFont() {
    Recorder().CreateGameFont();
    if (!m->CanDraw())
        return false;
    m->gameFont = m->text.CanShow(kGameFontSize);
    return m->gameFont;
}

void SdlBackend::BeginFrame() {
    Recorder().BeginFrame();
    m->inFrame = true;
    if (m->CanDraw())
        SDL_SetRenderTarget(m->renderer, m->target);
}

void SdlBackend::EndFrame() {
    Recorder().EndFrame();
    m->inFrame = false;
    if (m->CanDraw())
        m->Settle();
}

void SdlBackend::SetFrameOffset(int dx, int dy) {
    Recorder().SetFrameOffset(dx, dy);
    m->offsetX = dx;
    m->offsetY = dy;
}

void SdlBackend::Present() {
    Recorder().Present();
    if (!m->CanDraw())
        return;
    m->drawnOutside = false;
    m->Settle();
    SDL_SetRenderTarget(m->renderer, nullptr);
    SDL_SetRenderDrawColor(m->renderer, 0, 0, 0, 255);
    SDL_RenderClear(m->renderer);
    // The renderer's output may count pixels differently from the window.
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(m->renderer, &ow, &oh);
    SDL_GetWindowSize(m->window, &ww, &wh);
    SDL_Rect dst = m->shown;
    if (m->width > 0 && m->height > 0) {
        dst.x += m->offsetX * dst.w / m->width;
        dst.y += m->offsetY * dst.h / m->height;
    }
    if (ww > 0 && wh > 0 && (ow != ww || oh != wh)) {
        dst.x = dst.x * ow / ww;
        dst.w = dst.w * ow / ww;
        dst.y = dst.y * oh / wh;
        dst.h = dst.h * oh / wh;
    }
    SDL_RenderCopy(m->renderer, m->target, nullptr, &dst);
    m->cursor.Draw(m->window, m->renderer, m->gameFont ? m->text.FaceAt(kLabelFontSize) : nullptr,
                   ww > 0 ? static_cast<double>(ow) / ww : 1.0,
                   wh > 0 ? static_cast<double>(oh) / wh : 1.0);
    m->windowFrame.Take(m->renderer, ow, oh);
    SDL_RenderPresent(m->renderer);
    SDL_SetRenderTarget(m->renderer, m->target);
    ++m->frame;
    m->AgeTexts();
    std::lock_guard lock(m->countersMutex);
    ++m->counters.frames;
}

void SdlBackend::Draw(const DrawOp& call) {
    Recorder().Draw(call);
    if (!m->CanDraw())
        return;
    // The game's coordinates start below the band.
    const DrawOp op = m->band != 0 ? sdl::MovedDown(call, m->band) : call;
    if (!m->inFrame)
        m->drawnOutside = true;
    SDL_Renderer* r = m->renderer;
    if (m->inBackdrop && op.kind == DrawKind::Polygon && op.text.empty()) {
        sdl::BackdropShape shape;
        shape.pointCount = std::clamp(op.pointCount, 0, kMaxPolygonPoints);
        std::copy(op.points, op.points + shape.pointCount, shape.points);
        shape.colour = op.colour;
        shape.colour2 = op.colour2;
        shape.marks = op.a;
        m->backdrop.push_back(shape);
        return;
    }
    if (m->StartsBackdrop(op)) {
        m->clearPending = false;
        m->Settle();
        m->inBackdrop = true;
        m->backdropColour = op.colour;
        m->backdrop.clear();
        return;
    }
    m->EndBackdrop();
    if (op.kind != DrawKind::Clear)
        m->ApplyClear();
    if (op.kind == DrawKind::Polygon) {
        m->DrawPolygon(op);
        return;
    }
    if (op.kind == DrawKind::Clear)
        m->fills.clear();
    else
        m->Flush();
    switch (op.kind) {
    case DrawKind::Polygon:
        return;
    case DrawKind::Figure:
        m->DrawFigure(op);
        return;
    case DrawKind::Clear:
        if (op.a != 0) {
            m->clearPending = true;
            m->clearColour = op.colour;
        }
        return;
    case DrawKind::String:
        if (m->gameFont)
            m->DrawText(op.text, op.x1, op.y1, op.a > 0 ? op.a : kGameFontSize, op.colour);
        return;
    case DrawKind::Block:
        m->DrawBlock(Impl::RectOf(op.x1, op.y1, op.x2, op.y2), op.colour);
        return;
    case DrawKind::Rect: {
        const SDL_Rect rc = Impl::RectOf(op.x1, op.y1, op.x2, op.y2);
        m->SetColour(op.colour, false);
        SDL_RenderDrawRect(r, &rc);
        return;
    }
    case DrawKind::Line:
        m->SetColour(op.colour, false);
        SDL_RenderDrawLine(r, Clamp(op.x1), Clamp(op.y1), Clamp(op.x2), Clamp(op.y2));
        return;
    case DrawKind::Picture:
        m->DrawPicture(op);
        return;
    case DrawKind::Effect:
        m->DrawEffect(op);
        return;
    case DrawKind::Light:
    case DrawKind::ScreenShot:
    case DrawKind::Cursor:
        return;
    }
}

bool SdlBackend::Impl::ReadRect(const SDL_Rect& rc, std::vector<std::uint32_t>& pixels, int& w,
                                int& h) {
    if (!CanDraw() || rc.w <= 0 || rc.h <= 0)
        return false;
    pixels.assign(static_cast<std::size_t>(rc.w) * rc.h, 0);
    Settle();
    SDL_SetRenderTarget(renderer, target);
    if (SDL_RenderReadPixels(renderer, &rc, SDL_PIXELFORMAT_ARGB8888, pixels.data(), rc.w * 4) != 0)
        return false;
    w = rc.w;
    h = rc.h;
    return true;
}

bool SdlBackend::ReadBackBuffer(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    return m->ReadRect(SDL_Rect{0, m->band, m->width, m->height - m->band}, pixels, width, height);
}

bool SdlBackend::ReadBand(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    return m->ReadRect(SDL_Rect{0, 0, m->width, m->band}, pixels, width, height);
}

void SdlBackend::KeepWindowFrames(bool bKeep) {
    m->windowFrame.Keep(bKeep);
}

bool SdlBackend::ReadWindowFrame(std::vector<std::uint32_t>& pixels, int& width,
                                 int& height) const {
    return m->windowFrame.Read(pixels, width, height);
}

void SdlBackend::SetFrameBand(int top) {
    Recorder().SetFrameBand(top);
    top = std::clamp(top, 0, kMaxBand);
    if (top == m->band)
        return;
    const int gameHeight = m->height - m->band;
    m->band = top;
    if (m->CanDraw() && m->window)
        m->SizeTo(m->width, gameHeight + top);
}

void SdlBackend::SetCursor(std::string_view file) {
    Recorder().SetCursor(file);
    if (!m->OnUiThread())
        return;
    m->cursor.Set(file);
    // The game shows its cursors from now on, the system's arrow never.
    SDL_ShowCursor(SDL_DISABLE);
}

bool SdlBackend::GetScreenCursorPos(int& x, int& y) {
    if (!m->OnUiThread() || g_displayLost)
        return false;
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

bool SdlBackend::GetWindowPos(int& x, int& y) {
    if (!m->OnUiThread() || g_displayLost || !m->window)
        return Recorder().GetWindowPos(x, y);
    SDL_GetWindowPosition(m->window, &x, &y);
    return true;
}

void SdlBackend::MoveWindowTo(int x, int y) {
    Recorder().MoveWindowTo(x, y);
    if (m->OnUiThread() && !g_displayLost && m->window)
        SDL_SetWindowPosition(m->window, x, y);
}

void SdlBackend::MinimiseWindow() {
    Recorder().MinimiseWindow();
    if (m->OnUiThread() && !g_displayLost && m->window)
        SDL_MinimizeWindow(m->window);
}

bool SdlBackend::ScreenShot(const char* name, const char* utf8Path, int, int) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (!utf8Path || !ReadBackBuffer(pixels, w, h))
        return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    // The file's ending chooses its kind where pictures can be written; a
    // bitmap otherwise.
    const std::string path = utf8Path;
    const auto endsWith = [&](const char* tail) {
        const std::size_t n = std::strlen(tail);
        return path.size() >= n && strcasecmp(path.c_str() + path.size() - n, tail) == 0;
    };
    bool ok = false;
#ifdef BRISEL_HAVE_SDL_IMAGE
    if (endsWith(".png"))
        ok = IMG_SavePNG(surface, utf8Path) == 0;
    else if (endsWith(".jpg") || endsWith(".jpeg"))
        ok = IMG_SaveJPG(surface, utf8Path, 90) == 0;
    else
#endif
        ok = SDL_SaveBMP(surface, utf8Path) == 0;
    (void)name;
    (void)endsWith;
    SDL_FreeSurface(surface);
    return ok;
}

void SdlBackend::BackBufferToWindow(int x, int y, int& wx, int& wy) const {
    const SDL_Rect s = m->shown;
    if (s.w <= 0 || s.h <= 0 || m->width <= 0 || m->height <= 0) {
        wx = x;
        wy = y;
        return;
    }
    wx = s.x + static_cast<int>(static_cast<long long>(x) * s.w / m->width);
    wy = s.y + static_cast<int>(static_cast<long long>(y + m->band) * s.h / m->height);
}

void SdlBackend::WindowCreated(HWND hWnd) {
    Recorder().WindowCreated(hWnd);
}

void SdlBackend::WindowDestroyed(HWND hWnd) {
    Recorder().WindowDestroyed(hWnd);
    HWND expected = hWnd;
    m->inputWnd.compare_exchange_strong(expected, nullptr);
}

void SdlBackend::MessagePosted(const WindowMessage& msg) {
    Recorder().MessagePosted(msg);
    if (!m->OnUiThread())
        m->Wake();
}

void SdlBackend::MessageSent(const WindowMessage& msg) {
    Recorder().MessageSent(msg);
    if (!m->OnUiThread())
        m->Wake();
}

void SdlBackend::PollInput(IMessageSink& sink) {
    if (!m->OnUiThread())
        return;
    if (g_displayLost) {
        m->Quit("the display was lost; the program ends");
        return;
    }
    // What was drawn outside a frame since the last present (the windows
    // the shell draws between its scenes) shows now, once.
    if (m->drawnOutside && !m->inFrame)
        Present();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m->wakeEvent != 0 && e.type == m->wakeEvent) {
            m->wakePending = false;
            continue;
        }
        m->Handle(e, sink);
    }
    if (g_displayLost)
        m->Quit("the display was lost; the program ends");
}

IBackend::InputWait SdlBackend::WaitInput(unsigned timeoutMs) {
    if (!m->OnUiThread())
        return InputWait::Unsupported;
    if (g_displayLost)
        return InputWait::Arrived; // the pump ends the program
    const int ms = static_cast<int>(std::min<unsigned>(timeoutMs, 1u << 30));
    // A null event leaves what arrived in the queue for the pump.
    return SDL_WaitEventTimeout(nullptr, ms) ? InputWait::Arrived : InputWait::TimedOut;
}

SdlBackend::Counters SdlBackend::GetCounters() const {
    std::lock_guard lock(m->countersMutex);
    return m->counters;
}

} // namespace plat::backend
