#pragma once
// The Windows message vocabulary that the game's window code is written in:
// the handle and parameter types and the message numbers. This is the one
// place that defines them; every window, dialog and UI command uses these.
#include <cstdint>

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A window handle: an opaque token handed out by the window stand-in. It is
// never dereferenced; a stale handle is simply unknown to the stand-in.
struct HWND__;
using HWND = HWND__*;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_SETCURSOR = 0x0020;
// A press on a window's frame; with HTCAPTION the window is dragged.
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1; // 161
constexpr WPARAM HTCAPTION = 2;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111; // 273; the notification code rides in the high word of wParam
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
// A slider moved: lParam is the slider's handle.
constexpr UINT WM_HSCROLL = 0x0114; // 276
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_USER = 0x0400;
// The private message that carries a UI command to the main dialog:
// wParam is the command id, lParam its 32-bit argument.
constexpr UINT WM_MAINCMD = WM_USER + 100; // 1124
// The chat windows' panel messages to the main dialog: wParam the code
// (100 to 111), lParam its argument.
constexpr UINT WM_CHATPANEL = WM_USER + 101; // 1125
// A message between two running clients (type 0 to 4, argument).
constexpr UINT WM_CLIENTLINK = WM_USER + 102; // 1126

// WM_ACTIVATE: the low word of wParam says whether the window system gave
// the window the keyboard (active) or took it away (inactive); the high word
// is non-zero while the window is minimised.
constexpr std::uint16_t WA_INACTIVE = 0;
constexpr std::uint16_t WA_ACTIVE = 1;
constexpr std::uint16_t WA_CLICKACTIVE = 2;
// WM_SIZE: wParam says how the window was sized, lParam its client size.
constexpr std::uintptr_t SIZE_RESTORED = 0;
constexpr std::uintptr_t SIZE_MINIMIZED = 1;
constexpr std::uintptr_t SIZE_MAXIMIZED = 2;

constexpr std::uint16_t LOWORD(std::uintptr_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
constexpr std::uint16_t HIWORD(std::uintptr_t v) {
    return static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
}
// A mouse message's point: each half of lParam is a signed client coordinate,
// so a point left of or above the window comes out negative.
constexpr int GET_X_LPARAM(LPARAM lParam) {
    return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
}
constexpr int GET_Y_LPARAM(LPARAM lParam) {
    return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
}
constexpr WPARAM MAKEWPARAM(std::uint16_t low, std::uint16_t high) {
    return static_cast<WPARAM>(static_cast<std::uint32_t>(low) |
                               (static_cast<std::uint32_t>(high) << 16));
}
constexpr LPARAM MAKELPARAM(std::uint16_t low, std::uint16_t high) {
    return static_cast<LPARAM>(static_cast<std::int32_t>(static_cast<std::uint32_t>(low) |
                                                         (static_cast<std::uint32_t>(high) << 16)));
}
