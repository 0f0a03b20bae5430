#pragma once
// The one seam between the stand-ins that show things and whatever shows them.
// Drawing (CMyBitmap, CMyPicture and the stand-ins that draw through them) and
// the window queue make their calls here, and the installed backend carries
// them out. The GUI stand-in needs nothing of its own: it draws its dialogs and
// controls with the same drawing calls and takes its input from the window
// queue. The default backend is the recording one (RecordingBackend.h), which
// keeps a journal of what it was asked; a real screen is another backend that
// the program installs at start-up, and no game code changes for it.
//
// Calls arrive on the thread that made them: drawing on the user-interface
// thread, window traffic from any thread, so a backend guards its own state.
// Texts are views into the caller's memory, valid for the call only; nothing on
// the way to the backend allocates.
#include "window/WinMsg.h"

#include <cstdint>
#include <string_view>

// The graphics library's plain geometry, shared by the drawing calls and the
// game code that calls them.
struct CMySize {
    int cx;
    int cy;
};

struct CMyPos {
    int x;
    int y;
};

struct CMyRect {
    int l;
    int t;
    int r;
    int b;
};

namespace plat::backend {

enum class DrawKind {
    Clear,      // a = target flag, b = z flag, colour; x2, y2 = the screen size
    String,     // x1, y1 top-left, x2, y2 = bottom-right of the line, colour, colour2,
                // text, face, a = font size, b = font flag, c = style
    Block,      // x1, y1, x2, y2, colour
    Rect,       // x1, y1, x2, y2, colour
    Line,       // x1, y1, x2, y2, colour
    Picture,    // x1, y1 top-left, x2, y2 = drawn width, height; text = picture name;
                // colour = picture colour, a = alpha, b = show way, src = source region,
                // c = kPictureOwnLabel: face = the placeholder's label
    Effect,     // a 3D effect: x1, y1 position, x2, y2 = where it lands on the screen,
                // text = name, a = direction; a part of an effect set adds b = its
                // handle, c = the set, colour = its colour, colour2 = the set's, and
                // its state (effect)
    Light,      // a = index, colour = ambient, colour2 = diffuse, values = x y z range
    ScreenShot, // text = file name (a journal entry only; backends get ScreenShot)
    Polygon,    // points (3 or 4, screen), colour = fill (alpha 0: none), colour2 =
                // outline (alpha 0: none), a = marks (kPolygonCross: both diagonals
                // drawn in the outline colour), text = the object's name (never
                // shown: it names a picture)
    Figure,     // the body of a role: x1, y1 = where it stands (screen), x2, y2 =
                // width, height, colour = body colour (ARGB), colour2 = frame colour,
                // a = facing in degrees (0 down the screen, 90 right, -90 left),
                // b = marks (kFigureHover), text = the action's name (never
                // shown: it names the body's pictures)
    Cursor,     // text = the cursor file the window shows from now on, empty for none
                // (a journal entry only; backends get SetCursor)
};

// A Picture's c: where the picture has no file, its placeholder tile shows
// `face` as its label (none when empty) instead of the picture's section.
constexpr int kPictureOwnLabel = 1;

// Marks of a Polygon and a Figure.
constexpr int kPolygonCross = 1;
constexpr int kFigureHover = 1;
constexpr int kMaxPolygonPoints = 4;

// The state a part of a 3D effect set is drawn with: the set-up mode, then the
// part's and the whole set's transforms.
struct EffectState {
    struct Vec3 {
        float x = 0, y = 0, z = 0;
        bool operator==(const Vec3&) const = default;
    };
    struct Transform {
        Vec3 scale{1, 1, 1};
        Vec3 rotate;
        Vec3 translate;
        Vec3 offset;
        bool operator==(const Transform&) const = default;
    };
    int mode = 0;
    Transform part;
    Transform set;
    bool operator==(const EffectState&) const = default;
};

// What a drawing call says apart from its texts, values and effect: the
// same for a call on its way to the backend and a recorded one.
struct DrawShape {
    DrawKind kind = DrawKind::String;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::uint32_t colour = 0;
    std::uint32_t colour2 = 0;
    int a = 0, b = 0, c = 0;
    CMyRect src{};
    // Polygon only: the corners, in order round the shape.
    CMyPos points[kMaxPolygonPoints] = {};
    int pointCount = 0;
};

// One drawing call on its way to the backend.
struct DrawOp : DrawShape {
    float values[4] = {};
    std::string_view text;
    std::string_view face;
    // A part of an effect set (Effect only; null otherwise): valid for the call.
    const EffectState* effect = nullptr;
};

// A message of the window queue: the window and the message with its two
// values.
struct WindowMessage {
    HWND hWnd = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Where a backend hands the input it received: each message is posted to the
// window queue as if the platform had posted it.
class IMessageSink {
public:
    // Nonzero when the message was queued (see PostMessageA).
    virtual int Post(const WindowMessage& m) = 0;

protected:
    ~IMessageSink() = default;
};

class IBackend {
public:
    virtual ~IBackend() = default;

    // ---- drawing (user-interface thread) ----
    // Starts the device on a window at the given back-buffer size (both
    // positive); false when there is no device.
    virtual bool OpenDevice(void* hWnd, int width, int height) = 0;
    // Creates the game font on the open device; false when it cannot.
    virtual bool CreateGameFont() = 0;
    // One frame's drawing lies between BeginFrame and EndFrame; Present shows
    // the finished frame.
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void Present() = 0;
    virtual void Draw(const DrawOp& op) = 0;
    // Where the presented frame stands, in back-buffer pixels from its place
    // (a shaking battle view moves it while the window stays); (0, 0) until
    // set.
    virtual void SetFrameOffset(int dx, int dy) {
        (void)dx;
        (void)dy;
    }
    // Writes the current frame to a file: `name` as the game gave it,
    // `utf8Path` the same name for the file system (checked to stay inside the
    // program's folder), the screen size of the frame. False when it was not
    // written.
    virtual bool ScreenShot(const char* name, const char* utf8Path, int width, int height) = 0;

    // ---- the frame window (user-interface thread) ----
    // The window shows `top` pixels above the game screen, the band where
    // the title bar stands: drawing at y from -top to 0 lands there and the
    // mouse over it gives those negative y. 0 until set.
    virtual void SetFrameBand(int top) { (void)top; }
    // The window's cursor, by the cursor file it came from; empty: none (the
    // game draws its own then). The backend shows it over the frame at the
    // mouse.
    virtual void SetCursor(std::string_view file) { (void)file; }
    // The mouse and the window's top-left corner on the desktop; false when
    // the backend cannot tell.
    virtual bool GetScreenCursorPos(int& x, int& y) {
        (void)x;
        (void)y;
        return false;
    }
    virtual bool GetWindowPos(int& x, int& y) {
        (void)x;
        (void)y;
        return false;
    }
    // Moves the window's top-left corner to a desktop point; minimises it.
    virtual void MoveWindowTo(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void MinimiseWindow() {}

    // ---- the window queue (any thread) ----
    virtual void WindowCreated(HWND hWnd) = 0;
    virtual void WindowDestroyed(HWND hWnd) = 0;
    // A message was queued for a window (PostMessageA), or is being sent to it
    // (SendMessageA, before its procedure runs).
    virtual void MessagePosted(const WindowMessage& m) = 0;
    virtual void MessageSent(const WindowMessage& m) = 0;
    // The pump asks for the input that arrived since its last call (mouse,
    // keys, the window being closed): the backend posts it through `sink` as
    // window messages. Called on the pumping thread before it takes its queue.
    virtual void PollInput(IMessageSink& sink) = 0;

    // A backend whose input arrives outside the window queue (a real screen)
    // lets the pumping thread sleep on that input too: WaitMessage calls this
    // instead of sleeping on the queue alone. It returns Arrived when input
    // (or a wake-up for a message posted from another thread) waits for the
    // next pump, TimedOut after `timeoutMs`, and Unsupported when the calling
    // thread is not one it serves or it has no input of its own.
    enum class InputWait { Unsupported, Arrived, TimedOut };
    virtual InputWait WaitInput(unsigned timeoutMs) { return InputWait::Unsupported; }
};

// A backend that shows nothing and records nothing: every call returns at once.
// The device and the font always start. Tests derive from it to see only the
// calls they care about.
class NullBackend : public IBackend {
public:
    bool OpenDevice(void*, int, int) override { return true; }
    bool CreateGameFont() override { return true; }
    void BeginFrame() override {}
    void EndFrame() override {}
    void Present() override {}
    void Draw(const DrawOp&) override {}
    bool ScreenShot(const char*, const char*, int, int) override { return false; }
    void WindowCreated(HWND) override {}
    void WindowDestroyed(HWND) override {}
    void MessagePosted(const WindowMessage&) override {}
    void MessageSent(const WindowMessage&) override {}
    void PollInput(IMessageSink&) override {}
};

// The installed backend; the recording backend until another is installed.
IBackend& Current();

// Installs a backend (null puts the recording backend back) and returns the
// one it replaces. The caller keeps the backend alive while it is installed.
IBackend* Install(IBackend* backend);

// Installs a backend for the life of the object, then puts back the previous.
class ScopedBackend {
public:
    explicit ScopedBackend(IBackend& backend) : m_previous(Install(&backend)) {}
    ~ScopedBackend() { Install(m_previous); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    IBackend* m_previous;
};

} // namespace plat::backend
