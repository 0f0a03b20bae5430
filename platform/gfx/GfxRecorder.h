#pragma once
// The journal behind CMyBitmap, kept by the recording backend
// (backend/RecordingBackend.h) while it is the installed one and the drawing
// journal records (trace/Journal.h, JournalKind::Drawing): what each frame was
// asked to draw. Begin3D starts a fresh journal; End3D keeps the finished
// frame as the last frame. Calls made outside a Begin3D/End3D pair are recorded
// into the open journal as well, so a test can call a drawing routine directly
// and look at Journal().
#include "backend/RecordingBackend.h"
#include "gfx/CMyBitmap.h"

#include <string>
#include <vector>

namespace plat::gfx {

using DrawKind = plat::backend::DrawKind;
using DrawCall = plat::backend::DrawCall;

// Calls recorded since the last Begin3D (or Reset).
std::vector<DrawCall> Journal();
// The journal of the last frame closed by End3D.
std::vector<DrawCall> LastFrame();
// The calls of one kind in the open journal, in order.
std::vector<DrawCall> Calls(DrawKind kind);
// Texts drawn with ShowString in the open journal, in order.
std::vector<std::string> Strings();

// Number of Flip calls since Reset.
int PresentCount();

// One Flip as asked: into which window (null: the device's own) and with
// which rectangles.
struct PresentCall {
    const void* hWnd = nullptr;
    bool bSrc = false;
    CMyRect src{};
    bool bDst = false;
    CMyRect dst{};
};
// The Flip calls since Reset, kept while the drawing journal records.
std::vector<PresentCall> Presents();

// The device's lost state that IfDeviceLost reports (0, 1 or 2) and whether
// ResetDevice then succeeds (it brings the state back to 0); Reset: 0, true.
void SetDeviceLost(int nState, bool bResettable = true);
// Number of ResetDevice calls since Reset.
int DeviceResetCount();
// Makes Begin3D report failure (the frame is still started on the backend).
void SetBeginFails(bool bFails);

// Draws one call as given, through the installed backend (the other stand-ins
// that draw, such as the game map's effects, draw here).
void Record(const DrawCall& call);

// Back-buffer size used until the next Init3DEx (800 x 600 after Reset).
void SetScreenSize(int width, int height);
// Makes Init3DEx or GameFontCreate fail on the recording backend, to test
// start-up failure paths.
void SetDeviceAvailable(bool available);
void SetFontAvailable(bool available);

// Empties the journals and restores the defaults.
void Reset();

} // namespace plat::gfx
