#pragma once
// The keyboard as the window code sees it: the held state of the 256
// virtual keys, the class of the window that holds the keyboard focus, and
// one key filter per thread that the message pump asks before it hands a key
// message to its window (a thread-local keyboard hook).
#include "window/WinMsg.h"

#include <functional>

constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12; // Alt
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C; // PrintScreen
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F12 = 0x7B;
// The held bit of a key's state byte.
constexpr unsigned char VK_HELD = 0x80;

// The filter: the key message and its parameters (wParam the virtual key);
// true takes the key, so its window never sees it.
using KeyFilterFn = std::function<bool(UINT msg, WPARAM vk, LPARAM lParam)>;

// Copies the held state of the 256 virtual keys (VK_HELD when held).
int GetKeyboardState(unsigned char* pState);

namespace plat::window {

// Marks a virtual key held or released (the pump does it for every key
// message it hands out; tests may too). Codes outside 0..255 are ignored.
void SetVirtualKeyDown(int vk, bool bDown);
bool IsVirtualKeyDown(int vk);
void ResetVirtualKeys();

// The class name of the window with the keyboard focus ("" for none): a
// native edit control says "Edit" or "RICHEDIT".
void SetFocusClass(const char* pszClass);
const char* GetFocusClass();
// The GUI's controls take the keyboard as native controls would: the query
// gives the class of the control that has it now, or null while none does
// (then the class set above holds). One query a process; null removes it.
using FocusClassQuery = const char* (*)();
void SetFocusClassQuery(FocusClassQuery fn);

// Installs the calling thread's key filter (an empty one removes it).
void SetKeyFilter(KeyFilterFn fn);
bool HasKeyFilter();
// What the pump does with a key message before its window: keeps the held
// state, then asks the filter. True when the filter took the key.
bool FilterKeyMessage(UINT msg, WPARAM wParam, LPARAM lParam);

} // namespace plat::window
