#pragma once
// How the screen's keys reach the game: the Windows virtual-key codes of the
// key messages, and the keyboard scan codes of the polled key table (the
// PC set-1 codes, with 0x80 added for the extended keys: arrows, the
// navigation block, right Ctrl and Alt, the keypad's Enter and slash).
// The arguments are SDL's key and scan codes.
#include <cstdint>

namespace plat::backend::sdl {

// Virtual-key code of a key (0 for a key the game's messages do not know).
// Letters and digits follow the key's meaning in the keyboard layout; the
// other keys follow their place.
unsigned VirtualKeyOf(std::int32_t keycode, int scancode);

// Scan code of the polled key table, 1 .. 255; 0 for a key without one.
int KeyTableCodeOf(int scancode);

// Whether the key counts as extended in a key message's lParam.
bool IsExtendedKey(int scancode);

// Control character that a key with Ctrl or alone types where no text input
// reports it (Enter 13, Backspace 8, Tab 9, Esc 27, Ctrl+A .. Ctrl+Z 1 .. 26);
// 0 for none.
unsigned ControlCharOf(std::int32_t keycode, bool ctrl);

} // namespace plat::backend::sdl
