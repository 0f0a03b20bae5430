#pragma once
// The inside of the screen backend (SdlBackend.h), shared by its three
// files: SdlBackend.cpp starts the screen, opens the window and presents
// the frames; SdlDrawing.cpp draws the calls into the back buffer;
// SdlInput.cpp turns the window's events into window messages. Nothing
// outside this folder includes it.
#include "backend/sdl/SdlBackend.h"

#include "backend/ShownNames.h"
#include "backend/sdl/FrameCalls.h"
#include "backend/sdl/SdlCellText.h"
#include "backend/sdl/SdlFrameWindow.h"
#include "backend/sdl/SdlPaint.h"
#include "backend/sdl/SpanImage.h"
#include "trace/DebugOutput.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace plat::backend::sdl {

// The game font's line height; half of it is a byte's cell.
constexpr int kGameFontSize = 12;
constexpr int kLabelFontSize = 10;
// The largest back buffer a screen mode may ask for.
constexpr int kMaxScreenSide = 8192;
// Coordinates beyond this are far off any screen; clamping keeps sizes
// computed from them inside int.
constexpr int kFarAway = 1 << 20;

inline void Trace(const std::string& line) {
    OutputDebugStringA(("screen: " + line + "\n").c_str());
}

inline int Clamp(int v) {
    return std::clamp(v, -kFarAway, kFarAway);
}

inline SDL_Color ColourOf(std::uint32_t argb) {
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                     static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24)};
}

inline void AppendNumber(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Set by the display's I/O error exit handler (any thread Xlib runs on);
// read by the pump, which then quits the program its own way, and by every
// call that would go into the window library.
extern std::atomic<bool> g_displayLost;

struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    long lastFrame = 0;
    // A body's pixels, laid over by the screen itself; empty where they
    // could not be read, and the texture shows instead.
    sdl::SpanImage spans;
    // A body's: from the point it stands on to the texture's top-left corner.
    int left = 0;
    int top = 0;

    void Free() {
        if (texture)
            SDL_DestroyTexture(texture);
        texture = nullptr;
        spans.Clear();
    }
};

// What a body's texture is drawn from: one texture for each look.
struct FigureLook {
    int w = 0;
    int h = 0;
    std::uint32_t colour = 0;
    std::uint32_t colour2 = 0;
    int facing = 0;
    int marks = 0;
    bool operator==(const FigureLook&) const = default;
};

struct FigureLookHash {
    std::size_t operator()(const FigureLook& k) const {
        std::size_t h = 0;
        for (const std::uint64_t v :
             {static_cast<std::uint64_t>(static_cast<unsigned>(k.w)) << 32 |
                  static_cast<unsigned>(k.h),
              static_cast<std::uint64_t>(k.colour) << 32 | k.colour2,
              static_cast<std::uint64_t>(static_cast<unsigned>(k.facing)) << 32 |
                  static_cast<unsigned>(k.marks)})
            h = (h ^ std::hash<std::uint64_t>{}(v)) * 0x9E3779B97F4A7C15ull;
        return h;
    }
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

} // namespace plat::backend::sdl

namespace plat::backend {

using sdl::AppendNumber;
using sdl::CachedPicture;
using sdl::CachedText;
using sdl::Clamp;
using sdl::ColourOf;
using sdl::g_displayLost;
using sdl::kFarAway;
using sdl::kGameFontSize;
using sdl::kLabelFontSize;
using sdl::kMaxScreenSide;
using sdl::Shade;
using sdl::Trace;

struct SdlBackend::Impl {
    bool started = false;
    std::thread::id uiThread;
    SDL_Window* window = nullptr;
    // The window's renderer: it only shows the back buffer and the cursor.
    SDL_Renderer* screen = nullptr;
    // The back buffer is pixels of our own, `back`, drawn into by a software
    // renderer of its own (`renderer`, which owns every texture the drawing
    // makes) and by direct copies; `target` shows it in the window. Where
    // the window's renderer keeps the texture's pixels in memory we can
    // write, `back` is those pixels and a present copies nothing more.
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* back = nullptr;
    SDL_Texture* target = nullptr;
    bool backIsTarget = false;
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
    std::unordered_map<sdl::FigureLook, CachedText, sdl::FigureLookHash> figures;
    // Keys are built here, so looking one up allocates nothing once warm.
    std::string key;
    // Filled shapes wait here and go to the renderer together, before the
    // next call that draws anything else.
    std::vector<SDL_Vertex> fills;
    // A body's pixels read back once, to lay them over without the renderer.
    std::vector<std::uint32_t> figurePixels;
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
    // backdrop's. A moving view turns them round at the origin, so only the
    // strips that come into view are written, and the whole goes once to
    // the back buffer.
    std::vector<std::uint32_t> backdropPixels;
    sdl::RingOrigin backdropOrigin;
    bool pixelsHeld = false;
    // Off: no ground kept or moved, no body's part copied, no line cut to
    // its ink (SdlBackend::UseShortcuts).
    bool shortcuts = true;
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
    // A still screen costs next to nothing: the calls of the frame on the
    // screen and of the frame under way. While every call so far is the
    // shown frame's (`matching`), nothing is drawn; a frame that ends the
    // same is not presented again. Anything that changes the window but
    // not the calls (input and the window's own events, the cursor, the
    // band, the offset, a draw outside a frame) asks for the next present.
    sdl::FrameCalls shownCalls;
    sdl::FrameCalls frameCalls;
    bool matching = false;
    bool mustPresent = true;
    std::string cursorFile;

    Uint32 wakeEvent = 0;
    std::atomic<bool> wakePending{false};

    std::function<void()> quitHook;
    bool quitCalled = false;
    bool keysDown[256] = {};
    bool resizeTraced = false;
    // Events held behind a mouse press until the keys typed before it were
    // polled (MustWait); the keyboard's poll count when last seen, and the
    // frames presented, then and now.
    std::deque<SDL_Event> held;
    unsigned long lastPolls = 0;
    unsigned long presents = 0;
    unsigned long presentsAtPoll = 0;
    bool readerSeen = false;

    mutable std::mutex countersMutex;
    Counters counters;
    // The names given for pictures, against which every shown text is
    // checked (its own lock).
    ShownNames shownNames;

    bool OnUiThread() const { return started && std::this_thread::get_id() == uiThread; }
    bool CanDraw() const { return OnUiThread() && renderer && !g_displayLost; }

    void DropTexts() { text.DropLines(); }

    bool SizeTo(int newWidth, int newHeight);
    bool MakeBackBuffer(int w, int h);
    void DropBackBuffer();
    // A rectangle of the back buffer (0xAARRGGBB, row by row).
    bool ReadRect(const SDL_Rect& rc, std::vector<std::uint32_t>& pixels, int& w, int& h);

    // Where a body's texture lies around the point it stands on: `left` and
    // `top` from the point to the texture's top-left corner; just what the
    // body, its shadow, its mark and its ring cover, since every pixel of
    // the texture is laid over the screen.
    struct FigureBox {
        int left, top, w, h;
    };

    // ---- Drawing (SdlDrawing.cpp). ----
    // Draws one call into the back buffer.
    void DrawNow(const DrawOp& call);
    // The calls of this frame kept undrawn are drawn now: the frame no
    // longer matches the one on the screen.
    void CatchUp();
    void SetColour(std::uint32_t argb, bool opaque);
    void DrawColour(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    void DropPictures();
    void Flush();
    bool StartsBackdrop(const DrawOp& op) const;
    void DrawBackdropBlock(std::uint32_t colour);
    void DrawBackdropShapes(const std::vector<sdl::BackdropShape>& shapes);
    bool PaintBackdrop();
    void UploadBackdrop();
    void EndBackdrop();
    bool DrawBackdropIntoTexture();
    void DrawBlock(const SDL_Rect& rc, std::uint32_t argb);
    Shade* ShadeOf(std::uint32_t rgb, int w, int h);
    void DropShades();
    void ApplyClear();
    void Settle();
    void DropBackdrop();
    void AgeTexts();
    sdl::CellTextRenderer::Line* Text(std::string_view gameText, int size, std::uint32_t rgb);
    bool OffScreen(int left, int top, int right, int bottom) const;
    void DrawText(std::string_view gameText, int x, int y, int size, std::uint32_t argb);
    static SDL_Rect RectOf(int x1, int y1, int x2, int y2);
    const CachedPicture& PictureOf(std::string_view name);
    CachedText* TileOf(std::string_view name, std::string_view label, int w, int h);
    void DrawPicture(const DrawOp& op);
    void DrawEffect(const DrawOp& op);
    bool DrawEffectPicture(const DrawOp& op);
    void DrawPolygon(const DrawOp& op);
    void DrawFigure(const DrawOp& op);
    static FigureBox FigureBoxOf(int w, int h, int facing, bool ring);
    static void FacingMark(int w, int h, int facing, int x, int y, int& cx, int& cy, int& ex,
                           int& ey);
    CachedText* FigureOf(const DrawOp& op, int w, int h);
    SDL_Texture* FigureTexture(const DrawOp& op, int w, int h, const FigureBox& box);
    void ShowLine(const sdl::CellTextRenderer::Line& line, const SDL_Rect& dst, Uint8 alpha);
    void ShowFigure(const CachedText& t, int left, int top);
    void DrawFigureShapes(const DrawOp& op, int x, int y, int w, int h);

    // ---- Input (SdlInput.cpp). ----
    void UpdateShown();
    LPARAM PointOf(int wx, int wy) const;
    static WPARAM KeyFlags();
    static WPARAM ButtonFlags(Uint32 state);
    void Quit(const char* why);
    void Key(int code, bool down);
    bool IsMinimised() const;
    void ReleaseKeys();
    void Handle(const SDL_Event& e, IMessageSink& sink);
    void NotePolls();
    bool MustWait(const SDL_Event& e) const;
    void Wake();
};

} // namespace plat::backend
