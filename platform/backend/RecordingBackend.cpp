/*
 * Stores drawing calls and window events in memory in place of showing them. Draw turns a DrawOp,
 * which only borrows its strings and effect, into an owning DrawCall and appends it to m_open;
 * BeginFrame empties that list and EndFrame copies it to m_last. Window events go through
 * AddWindowCall into m_window. Plain state such as the cursor, the band and the window position is
 * updated whether or not a journal records. One mutex guards the members; it is not recursive, so
 * code here must not hold it while calling another method that locks.
 */
#include "backend/RecordingBackend.h"

#include "trace/Journal.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

namespace plat::backend {

namespace {

const char* KindName(DrawKind kind) {
    switch (kind) {
    case DrawKind::Clear:
        return "clear";
    case DrawKind::String:
        return "string";
    case DrawKind::Block:
        return "block";
    case DrawKind::Rect:
        return "rect";
    case DrawKind::Line:
        return "line";
    case DrawKind::Picture:
        return "picture";
    case DrawKind::Effect:
        return "effect";
    case DrawKind::Light:
        return "light";
    case DrawKind::ScreenShot:
        return "screenshot";
    case DrawKind::Polygon:
        return "polygon";
    case DrawKind::Figure:
        return "figure";
    case DrawKind::Cursor:
        return "cursor";
    }
    // Reached only by a value outside the listed kinds, so the listing still gets a printable
    // word.
    return "?";
}

DrawCall CallOf(const DrawOp& op) {
    DrawCall c;
    static_cast<DrawShape&>(c) = op;
    // The record keeps the corners the call has, and no others.
    c.pointCount = std::clamp(op.pointCount, 0, kMaxPolygonPoints);
    // The shape copy above brought the whole points array along, so the slots past the count are
    // reset. With a pointCount of -1 the clamp gives 0 and the whole array is cleared.
    std::fill(c.points + c.pointCount, std::end(c.points), CMyPos{});
    c.text = op.text;
    c.face = op.face;
    // Copied by value, so the record stays valid after the caller's effect state is gone.
    if (op.effect)
        c.effect = *op.effect;
    // DrawCall has no field for the four values, so a light without a text of its own carries them
    // there: 1, 2.5, 0 and 10 become "1 2.5 0 10".
    if (op.kind == DrawKind::Light && op.text.empty()) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%g %g %g %g", op.values[0], op.values[1], op.values[2],
                      op.values[3]);
        c.text = buf;
    }
    return c;
}

} // namespace

// Text, face and effect point into the call and are not copied. A light's numbers are not parsed
// back into values; they stay in the text.
DrawOp ViewOf(const DrawCall& call) {
    DrawOp op;
    static_cast<DrawShape&>(op) = call;
    op.text = call.text;
    op.face = call.face;
    op.effect = call.effect ? &*call.effect : nullptr;
    return op;
}

bool RecordingBackend::OpenDevice(void*, int, int) {
    std::lock_guard lock(m_mutex);
    return m_deviceAvailable;
}

bool RecordingBackend::CreateGameFont() {
    std::lock_guard lock(m_mutex);
    return m_fontAvailable;
}

void RecordingBackend::BeginFrame() {
    std::lock_guard lock(m_mutex);
    m_open.clear();
}

void RecordingBackend::EndFrame() {
    std::lock_guard lock(m_mutex);
    // A copy, not a move: Journal() still returns the finished frame until the next BeginFrame,
    // and calls recorded in between do not reach m_last.
    m_last = m_open;
}

void RecordingBackend::Present() {
    std::lock_guard lock(m_mutex);
    ++m_presents;
}

void RecordingBackend::Draw(const DrawOp& op) {
    if (!IsRecording(JournalKind::Drawing))
        return;
    // The strings are copied before the lock is taken, so other threads wait only for the append.
    DrawCall call = CallOf(op);
    std::lock_guard lock(m_mutex);
    JournalAppend(m_open, std::move(call));
}

// Works on a snapshot, because Journal() takes the mutex itself and the file is then written
// without holding it. The screenshot's own entry is appended after the listing, so it shows up
// only in later listings. If the file cannot be opened, no entry is made.
bool RecordingBackend::ScreenShot(const char* name, const char* utf8Path, int width, int height) {
    // The frame as a text listing: there are no pixels here.
    std::vector<DrawCall> calls = Journal();
    std::FILE* f = std::fopen(utf8Path, "wb");
    if (!f)
        return false;
    std::fprintf(f, "screen %d %d\n", width, height);
    for (const auto& c : calls)
        std::fprintf(f, "%s %d %d %d %d %08x %08x %d %d %d \"%s\" \"%s\"\n", KindName(c.kind), c.x1,
                     c.y1, c.x2, c.y2, static_cast<unsigned>(c.colour),
                     static_cast<unsigned>(c.colour2), c.a, c.b, c.c, c.text.c_str(),
                     c.face.c_str());
    // Buffered output may reach the disk only here, so a failed close counts as a failed
    // screenshot. The entry below is recorded in either case.
    const bool ok = std::fclose(f) == 0;
    if (!IsRecording(JournalKind::Drawing))
        return ok;
    DrawCall shot;
    shot.kind = DrawKind::ScreenShot;
    shot.text = name;
    std::lock_guard lock(m_mutex);
    JournalAppend(m_open, std::move(shot));
    return ok;
}

void RecordingBackend::SetFrameBand(int top) {
    std::lock_guard lock(m_mutex);
    m_band = top;
}

void RecordingBackend::SetCursor(std::string_view file) {
    {
        std::lock_guard lock(m_mutex);
        // Setting the same file again adds no entry. As m_cursor also changes while drawing is not
        // recorded, a test that starts recording later sees an entry only once the file differs.
        if (m_cursor == file)
            return;
        m_cursor = file;
    }
    if (!IsRecording(JournalKind::Drawing))
        return;
    DrawCall call;
    call.kind = DrawKind::Cursor;
    call.text = file;
    std::lock_guard lock(m_mutex);
    JournalAppend(m_open, std::move(call));
}

// Succeeds without a real window: gives the place last set by MoveWindowTo, or 0, 0 before that
// and after ResetDrawing.
bool RecordingBackend::GetWindowPos(int& x, int& y) {
    std::lock_guard lock(m_mutex);
    x = m_windowPos.x;
    y = m_windowPos.y;
    return true;
}

void RecordingBackend::MoveWindowTo(int x, int y) {
    std::lock_guard lock(m_mutex);
    m_windowPos = CMyPos{x, y};
}

void RecordingBackend::MinimiseWindow() {
    std::lock_guard lock(m_mutex);
    ++m_minimised;
}

int RecordingBackend::FrameBand() const {
    std::lock_guard lock(m_mutex);
    return m_band;
}

std::string RecordingBackend::Cursor() const {
    std::lock_guard lock(m_mutex);
    return m_cursor;
}

int RecordingBackend::MinimiseCount() const {
    std::lock_guard lock(m_mutex);
    return m_minimised;
}

void RecordingBackend::WindowCreated(HWND hWnd) {
    AddWindowCall(WindowEvent::Created, WindowMessage{hWnd, 0, 0, 0});
}

void RecordingBackend::WindowDestroyed(HWND hWnd) {
    AddWindowCall(WindowEvent::Destroyed, WindowMessage{hWnd, 0, 0, 0});
}

void RecordingBackend::MessagePosted(const WindowMessage& m) {
    AddWindowCall(WindowEvent::Posted, m);
}

void RecordingBackend::MessageSent(const WindowMessage& m) {
    AddWindowCall(WindowEvent::Sent, m);
}

void RecordingBackend::AddWindowCall(WindowEvent event, const WindowMessage& m) {
    if (!IsRecording(JournalKind::Window))
        return;
    std::lock_guard lock(m_mutex);
    JournalAppend(m_window, WindowCall{event, m});
}

void RecordingBackend::SetFrameOffset(int dx, int dy) {
    std::lock_guard lock(m_mutex);
    m_offset = CMyPos{dx, dy};
}

CMyPos RecordingBackend::FrameOffset() const {
    std::lock_guard lock(m_mutex);
    return m_offset;
}

// Returns a copy, since a reference would be read outside the lock while another thread may be
// appending.
std::vector<DrawCall> RecordingBackend::Journal() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

std::vector<DrawCall> RecordingBackend::LastFrame() const {
    std::lock_guard lock(m_mutex);
    return m_last;
}

int RecordingBackend::PresentCount() const {
    std::lock_guard lock(m_mutex);
    return m_presents;
}

void RecordingBackend::SetDeviceAvailable(bool available) {
    std::lock_guard lock(m_mutex);
    m_deviceAvailable = available;
}

void RecordingBackend::SetFontAvailable(bool available) {
    std::lock_guard lock(m_mutex);
    m_fontAvailable = available;
}

// Leaves the window journal and both recording switches as they are.
void RecordingBackend::ResetDrawing() {
    std::lock_guard lock(m_mutex);
    m_open.clear();
    m_last.clear();
    m_presents = 0;
    m_offset = CMyPos{0, 0};
    m_deviceAvailable = true;
    m_fontAvailable = true;
    m_band = 0;
    m_cursor.clear();
    m_windowPos = CMyPos{0, 0};
    m_minimised = 0;
}

void RecordingBackend::RecordWindowTraffic(bool on) {
    SetRecording(JournalKind::Window, on);
}

std::vector<WindowCall> RecordingBackend::WindowTraffic() const {
    std::lock_guard lock(m_mutex);
    return m_window;
}

void RecordingBackend::ResetWindowTraffic() {
    // Switched off before the clearing, so that events starting from here on do not refill the
    // emptied journal.
    SetRecording(JournalKind::Window, false);
    std::lock_guard lock(m_mutex);
    m_window.clear();
}

// The first call creates the object; the language runs this initialisation once even when several
// threads arrive together.
RecordingBackend& Recorder() {
    // Never destroyed: a worker thread may still post a window message while
    // the process's static objects are being torn down.
    static RecordingBackend* const recorder = new RecordingBackend;
    return *recorder;
}

} // namespace plat::backend
