#pragma once
// The journal behind CMyBitmap: what each frame was asked to draw. Begin3D
// starts a fresh journal; End3D keeps the finished frame as the last frame.
// Calls made outside a Begin3D/End3D pair are recorded into the open journal
// as well, so a test can call a drawing routine directly and look at Journal().
#include "gfx/CMyBitmap.h"

#include <string>
#include <vector>

namespace plat::gfx {

enum class DrawKind {
    Clear,      // a = target flag, b = z flag, colour
    String,     // x1, y1, colour, colour2, text, face, a = font size, b = font flag, c = style
    Block,      // x1, y1, x2, y2, colour
    Rect,       // x1, y1, x2, y2, colour
    Line,       // x1, y1, x2, y2, colour
    Picture,    // x1, y1 top-left, x2, y2 = drawn width, height; text = picture name;
                // colour = picture colour, a = alpha, b = show way, src = source region
    Effect,     // a 3D effect placed by a map: x1, y1 position, text = name, a = direction
    Light,      // a = index, colour, colour2, text = "x y z range"
    ScreenShot, // text = file name
};

struct DrawCall {
    DrawKind kind = DrawKind::String;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    DWORD colour = 0;
    DWORD colour2 = 0;
    int a = 0, b = 0, c = 0;
    CMyRect src{};
    std::string text;
    std::string face;
};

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

// Adds one call to the open journal (the other stand-ins that draw, such as
// the game map's effects, record here too).
void Record(DrawCall call);

// Back-buffer size used until the next Init3DEx (800 x 600 after Reset).
void SetScreenSize(int width, int height);
// Makes Init3DEx or GameFontCreate fail, to test start-up failure paths.
void SetDeviceAvailable(bool available);
void SetFontAvailable(bool available);

// Empties the journals and restores the defaults.
void Reset();

} // namespace plat::gfx
