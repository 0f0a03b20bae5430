#pragma once
// The recording backend: nothing is shown; while their journals record
// (trace/Journal.h: JournalKind::Drawing and JournalKind::Window, both off
// until a test switches them on) every drawing call is kept in a per-frame
// journal and the window queue's traffic in a journal of its own, so that
// tests can check what would have been drawn and sent. It is the backend
// installed by default; with its journals off each call returns at once.
//
// Drawing: BeginFrame starts a fresh journal; EndFrame keeps the finished frame
// as the last frame. Calls made outside a frame are recorded into the open
// journal as well, so a test can call a drawing routine directly and look at
// Journal(). The gfx functions in gfx/GfxRecorder.h read these journals.
#include "backend/Backend.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plat::backend {

// One recorded drawing call (see DrawKind for what each field holds; a light's
// values are kept as the text "x y z range").
struct DrawCall : DrawShape {
    std::string text;
    std::string face;
    std::optional<EffectState> effect;
};

// The drawing call as a backend gets it; the view lives as long as `call`.
DrawOp ViewOf(const DrawCall& call);

enum class WindowEvent { Created, Destroyed, Posted, Sent };

// One recorded event of the window queue (msg and values are 0 for Created and
// Destroyed).
struct WindowCall {
    WindowEvent event = WindowEvent::Posted;
    WindowMessage m;
};

class RecordingBackend final : public IBackend {
public:
    bool OpenDevice(void* hWnd, int width, int height) override;
    bool CreateGameFont() override;
    void BeginFrame() override;
    void EndFrame() override;
    void Present() override;
    void Draw(const DrawOp& op) override;
    bool ScreenShot(const char* name, const char* utf8Path, int width, int height) override;
    void SetFrameOffset(int dx, int dy) override;
    // The offset the frame is presented at.
    CMyPos FrameOffset() const;

    // The frame window: the band, the cursor (journalled as a Cursor entry
    // while drawing records) and the window's place, which a move sets.
    void SetFrameBand(int top) override;
    void SetCursor(std::string_view file) override;
    bool GetWindowPos(int& x, int& y) override;
    void MoveWindowTo(int x, int y) override;
    void MinimiseWindow() override;
    int FrameBand() const;
    std::string Cursor() const;
    // How often the window was minimised since ResetDrawing.
    int MinimiseCount() const;

    void WindowCreated(HWND hWnd) override;
    void WindowDestroyed(HWND hWnd) override;
    void MessagePosted(const WindowMessage& m) override;
    void MessageSent(const WindowMessage& m) override;
    void PollInput(IMessageSink&) override {}

    // Calls recorded since the last BeginFrame (or ResetDrawing).
    std::vector<DrawCall> Journal() const;
    // The journal of the last frame closed by EndFrame.
    std::vector<DrawCall> LastFrame() const;
    // Number of Present calls since ResetDrawing.
    int PresentCount() const;
    // Makes OpenDevice or CreateGameFont fail, to test start-up failure paths.
    void SetDeviceAvailable(bool available);
    void SetFontAvailable(bool available);
    // Empties the drawing journals and restores the defaults.
    void ResetDrawing();

    // The window queue's traffic is kept only while its journal records: the
    // same switch as plat::SetRecording(JournalKind::Window, on).
    void RecordWindowTraffic(bool on);
    std::vector<WindowCall> WindowTraffic() const;
    // Empties the window journal and switches its recording off.
    void ResetWindowTraffic();

private:
    void AddWindowCall(WindowEvent event, const WindowMessage& m);

    mutable std::mutex m_mutex;
    std::vector<DrawCall> m_open;
    std::vector<DrawCall> m_last;
    int m_presents = 0;
    CMyPos m_offset{0, 0};
    bool m_deviceAvailable = true;
    bool m_fontAvailable = true;
    int m_band = 0;
    std::string m_cursor;
    CMyPos m_windowPos{0, 0};
    int m_minimised = 0;
    std::vector<WindowCall> m_window;
};

// The process-wide recording backend (the default one).
RecordingBackend& Recorder();

} // namespace plat::backend
