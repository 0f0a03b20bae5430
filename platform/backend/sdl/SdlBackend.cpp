// The screen backend: the display and the window, the back buffer and its
// presents, reading it back, the cursor and the window's place. Drawing is
// in SdlDrawing.cpp, input in SdlInput.cpp.
#include "backend/sdl/SdlBackendImpl.h"

#include "backend/RecordingBackend.h"
#include "display/Display.h"

#include <SDL_syswm.h>
#include <SDL_ttf.h>
#include <X11/Xlib.h>
#ifdef BRISEL_HAVE_SDL_IMAGE
#include <SDL_image.h>
#endif

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <strings.h>
#include <unistd.h>

namespace plat::backend {

namespace sdl {

std::atomic<bool> g_displayLost{false};

} // namespace sdl

namespace {

// Pixels past the end of each row of the back buffer, never shown: rows a
// whole number of pages long put a column of every row in the same cache
// set, and whatever is drawn upright over many rows misses the cache.
constexpr int kRowPad = 16;

// The highest band above the game screen.
constexpr int kMaxBand = 200;

// The CJK fonts of the Debian packages the install script names, the
// smallest first; a Latin font as the last resort (CJK shows as boxes).
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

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

} // namespace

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
    m->DropBackBuffer();
    if (g_displayLost) {
        // Taking the window down waits for the display's answer, which never
        // comes: the window stays with the process, which is ending.
        g_abandoned = AbandonedScreen{m->window, m->screen};
        return;
    }
    if (m->screen)
        SDL_DestroyRenderer(m->screen);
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
        m->screen = SDL_CreateRenderer(m->window, -1, 0);
        if (!m->screen)
            m->screen = SDL_CreateRenderer(m->window, -1, SDL_RENDERER_SOFTWARE);
        if (!m->screen) {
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
    if (!renderer || newWidth != width || newHeight != height) {
        DropBackBuffer();
        if (!MakeBackBuffer(newWidth, newHeight)) {
            Trace(std::string("no back buffer: ") + SDL_GetError());
            DropBackBuffer();
            return false;
        }
    }
    width = newWidth;
    height = newHeight;
    UpdateShown();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    return true;
}

bool SdlBackend::Impl::MakeBackBuffer(int w, int h) {
    // The back buffer is drawn as ARGB, every pixel opaque; shown, it is the
    // same bytes read without their alpha, the window's own layout on the
    // usual displays, so a present copies rows instead of converting and
    // blending each pixel over what the window showed.
    target = SDL_CreateTexture(screen, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               w + kRowPad, h);
    if (!target)
        return false;
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    // The software renderer hands out the texture's own pixels, and they
    // stay where they are for the texture's life.
    SDL_RendererInfo info{};
    void* pixels = nullptr;
    int pitch = 0;
    backIsTarget = SDL_GetRendererInfo(screen, &info) == 0 && info.name &&
                   std::strcmp(info.name, "software") == 0 &&
                   SDL_LockTexture(target, nullptr, &pixels, &pitch) == 0;
    if (backIsTarget) {
        SDL_UnlockTexture(target);
        back =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    } else {
        back = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    }
    renderer = back ? SDL_CreateSoftwareRenderer(back) : nullptr;
    return renderer != nullptr;
}

// Every texture the drawing made goes with its renderer.
void SdlBackend::Impl::DropBackBuffer() {
    // A new back buffer holds nothing of the shown frame.
    shownCalls.Clear();
    matching = false;
    mustPresent = true;
    DropTexts();
    DropPictures();
    DropBackdrop();
    DropShades();
    fills.clear();
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (back)
        SDL_FreeSurface(back);
    if (target)
        SDL_DestroyTexture(target);
    renderer = nullptr;
    back = nullptr;
    target = nullptr;
    backIsTarget = false;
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
    m->frameCalls.Clear();
    // The back buffer holds the shown frame's calls, all drawn: a frame
    // making the same calls need not draw them again.
    m->matching = m->shortcuts && !m->mustPresent && m->shownCalls.Size() > 0;
    if (m->CanDraw())
        SDL_SetRenderTarget(m->renderer, nullptr);
}

void SdlBackend::EndFrame() {
    Recorder().EndFrame();
    m->inFrame = false;
    if (!m->CanDraw())
        return;
    // Fewer calls than the shown frame: the picture differs after all.
    if (m->matching && m->frameCalls.Size() != m->shownCalls.Size())
        m->CatchUp();
    m->Settle();
}

void SdlBackend::SetFrameOffset(int dx, int dy) {
    Recorder().SetFrameOffset(dx, dy);
    if (dx != m->offsetX || dy != m->offsetY)
        m->mustPresent = true;
    m->offsetX = dx;
    m->offsetY = dy;
}

void SdlBackend::Present() {
    Recorder().Present();
    if (m->OnUiThread())
        ++m->presents;
    if (!m->CanDraw())
        return;
    // A frame that drew nothing new leaves the window as it is.
    if (m->matching && !m->inFrame && !m->mustPresent && !m->drawnOutside &&
        !m->windowFrame.Keeping()) {
        m->matching = false;
        std::lock_guard lock(m->countersMutex);
        ++m->counters.frames;
        ++m->counters.stillFrames;
        return;
    }
    m->CatchUp();
    // The calls of a whole frame are the next one's measure; a present of
    // what was drawn outside a frame gives none.
    if (!m->inFrame && !m->drawnOutside && m->frameCalls.Size() > 0)
        std::swap(m->shownCalls, m->frameCalls);
    else
        m->shownCalls.Clear();
    m->frameCalls.Clear();
    m->mustPresent = false;
    m->drawnOutside = false;
    m->Settle();
    SDL_RenderFlush(m->renderer);
    if (!m->backIsTarget) {
        const SDL_Rect all{0, 0, m->width, m->height};
        SDL_UpdateTexture(m->target, &all, m->back->pixels, m->back->pitch);
    }
    SDL_Renderer* screen = m->screen;
    // The renderer's output may count pixels differently from the window.
    int ow = 0, oh = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(screen, &ow, &oh);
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
    // Only what the back buffer leaves uncovered (a shaking view, a window
    // larger than the screen) is cleared: clearing the whole output first
    // costs as much again as the copy over it.
    if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < ow || dst.y + dst.h < oh) {
        SDL_SetRenderDrawColor(screen, 0, 0, 0, 255);
        SDL_RenderClear(screen);
    }
    const SDL_Rect all{0, 0, m->width, m->height};
    SDL_RenderCopy(screen, m->target, &all, &dst);
    m->cursor.Draw(m->window, screen, m->gameFont ? m->text.FaceAt(kLabelFontSize) : nullptr,
                   ww > 0 ? static_cast<double>(ow) / ww : 1.0,
                   wh > 0 ? static_cast<double>(oh) / wh : 1.0);
    m->windowFrame.Take(screen, ow, oh);
    SDL_RenderPresent(screen);
    ++m->frame;
    m->AgeTexts();
    std::lock_guard lock(m->countersMutex);
    ++m->counters.frames;
}

bool SdlBackend::Impl::ReadRect(const SDL_Rect& rc, std::vector<std::uint32_t>& pixels, int& w,
                                int& h) {
    if (!CanDraw() || rc.w <= 0 || rc.h <= 0)
        return false;
    // Read within a frame, the picture is what the frame drew so far.
    if (inFrame)
        CatchUp();
    pixels.assign(static_cast<std::size_t>(rc.w) * rc.h, 0);
    Settle();
    SDL_SetRenderTarget(renderer, nullptr);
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
    m->mustPresent = true;
    const int gameHeight = m->height - m->band;
    m->band = top;
    if (m->CanDraw() && m->window)
        m->SizeTo(m->width, gameHeight + top);
}

void SdlBackend::SetCursor(std::string_view file) {
    Recorder().SetCursor(file);
    if (!m->OnUiThread())
        return;
    if (file != m->cursorFile) {
        m->cursorFile = file;
        m->mustPresent = true;
    }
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

SdlBackend::Counters SdlBackend::GetCounters() const {
    Counters counters;
    {
        std::lock_guard lock(m->countersMutex);
        counters = m->counters;
    }
    counters.namesShown = m->shownNames.Count();
    return counters;
}

} // namespace plat::backend
