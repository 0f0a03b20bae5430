// The screen's input: the window's events become the window messages the
// game handles, posted in the order they came, and the polled keyboard
// follows the keys.
#include "backend/sdl/SdlBackendImpl.h"

#include "backend/RecordingBackend.h"
#include "backend/sdl/SdlKeys.h"
#include "backend/sdl/SdlText.h"
#include "keyboard/Keyboard.h"

namespace plat::backend {

namespace {

// Mouse-key flags of the mouse messages' wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;
// A press waits for the keys before it only while their reader polls: one
// that has not polled for this many frames is not waited for. Counted in
// frames, not time: a slow frame is still a frame in which the reader
// polls, so how fast the machine is never lets a press pass the keys.
constexpr unsigned long kReaderQuietFrames = 16;
// The most events that wait behind a press.
constexpr std::size_t kMaxHeldEvents = 4096;

bool IsPress(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
}

} // namespace

// The rectangle of the window where the back buffer shows: scaled to
// fit with its proportions kept, centred.
void SdlBackend::Impl::UpdateShown() {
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
// The band above the game screen gives negative y.
LPARAM SdlBackend::Impl::PointOf(int wx, int wy) const {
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

WPARAM SdlBackend::Impl::KeyFlags() {
    const SDL_Keymod mod = SDL_GetModState();
    WPARAM flags = 0;
    if (mod & KMOD_SHIFT)
        flags |= MK_SHIFT;
    if (mod & KMOD_CTRL)
        flags |= MK_CONTROL;
    return flags;
}

WPARAM SdlBackend::Impl::ButtonFlags(Uint32 state) {
    WPARAM flags = KeyFlags();
    if (state & SDL_BUTTON_LMASK)
        flags |= MK_LBUTTON;
    if (state & SDL_BUTTON_RMASK)
        flags |= MK_RBUTTON;
    if (state & SDL_BUTTON_MMASK)
        flags |= MK_MBUTTON;
    return flags;
}

void SdlBackend::Impl::Quit(const char* why) {
    if (quitCalled)
        return;
    quitCalled = true;
    Trace(why);
    if (quitHook)
        quitHook();
}

void SdlBackend::Impl::Key(int code, bool down) {
    if (code <= 0 || code > 255)
        return;
    keysDown[code] = down;
    plat::keyboard::SetKeyDown(code, down);
}

bool SdlBackend::Impl::IsMinimised() const {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

void SdlBackend::Impl::ReleaseKeys() {
    for (int code = 1; code < 256; ++code)
        if (keysDown[code])
            Key(code, false);
}

// The game hears of the keyboard coming back, and of leaving
// the taskbar, as a window of the system would tell it.
// Repeat count 1, the scan code, the extended bit; a key up
// also has the previous-state and transition bits.
void SdlBackend::Impl::Handle(const SDL_Event& e, IMessageSink& sink) {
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
                 e.window.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED, 0);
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
        // Alt with a letter is a command (Alt+E opens the bag), as the
        // system makes it one and no character: the chat input must not get
        // the letter. The right Alt stays a character key (AltGr).
        if (keysDown[sdl::KeyTableCodeOf(SDL_SCANCODE_LALT)])
            return;
        const std::string bytes = sdl::Utf8ToGameText(e.text.text);
        for (char b : bytes)
            post(WM_CHAR, static_cast<unsigned char>(b), 1);
        return;
    }
    default:
        return;
    }
}

// The polled keyboard and the messages are two ways for the keys: a reader
// that polls (the login fields) takes one press a poll, while a press of the
// mouse reaches the windows at once and may move the keyboard to another
// field. So a press waits, and everything after it, while keys typed before
// it still wait for a reader that polls; the reader takes them where the
// keyboard was, then the press goes on.
void SdlBackend::Impl::NotePolls() {
    const unsigned long polls = plat::keyboard::PollCount();
    if (polls != lastPolls) {
        lastPolls = polls;
        presentsAtPoll = presents;
        readerSeen = true;
    }
}

bool SdlBackend::Impl::MustWait(const SDL_Event& e) const {
    return IsPress(e) && readerSeen && presents - presentsAtPoll < kReaderQuietFrames &&
           plat::keyboard::HasPendingChanges();
}

void SdlBackend::Impl::Wake() {
    if (!started || wakeEvent == 0 || wakePending.exchange(true))
        return;
    SDL_Event e{};
    e.type = wakeEvent;
    if (SDL_PushEvent(&e) != 1)
        wakePending = false;
}

void SdlBackend::SetQuitHook(std::function<void()> hook) {
    m->quitHook = std::move(hook);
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
    m->NotePolls();
    // What waited behind a press goes on as far as it may, before anything
    // newer.
    while (!m->held.empty() && !m->MustWait(m->held.front())) {
        m->Handle(m->held.front(), sink);
        m->held.pop_front();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (m->wakeEvent != 0 && e.type == m->wakeEvent) {
            m->wakePending = false;
            continue;
        }
        // The pointer's label moves with it, and an uncovered window needs
        // its picture: the next frame is shown whatever it draws.
        m->mustPresent = true;
        if (m->held.empty() && !m->MustWait(e)) {
            m->Handle(e, sink);
            continue;
        }
        if (m->held.size() >= kMaxHeldEvents) {
            // Nobody takes the keys: all goes on in its order.
            for (const SDL_Event& h : m->held)
                m->Handle(h, sink);
            m->held.clear();
            m->Handle(e, sink);
            continue;
        }
        m->held.push_back(e);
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

} // namespace plat::backend
