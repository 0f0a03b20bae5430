#pragma once
// The keyboard as the login layer polls it: one held bit per scan code of
// the keyboard's standard data format (256 codes). A window backend feeds it
// from its key events, tests set it directly; the UI thread polls it once a
// frame. Codes from 256 up are never down.
#include <cstddef>

namespace plat::keyboard {

constexpr int SCAN_CODE_COUNT = 256;
// The held bit of a code in a polled state byte.
constexpr unsigned char KEY_HELD = 0x80;

// Marks the key held or released; codes outside 0..255 are ignored.
void SetKeyDown(int nScanCode, bool bDown);
// Whether the key is held now; false for codes outside 0..255.
bool IsKeyDown(int nScanCode);
// Releases every key (focus lost, a test's start).
void Reset();
// Copies the state of all codes into the buffer, one byte per code with
// KEY_HELD for a held key; at most `size` bytes (up to 256) are written.
// Returns the number of bytes written.
std::size_t GetState(unsigned char* pState, std::size_t size);

// The scan code of the key that gives a virtual key: letters, digits,
// Esc, Tab, Enter, Space, the minus and period keys, the left Ctrl, Shift
// and Alt, F1-F12 and the arrows; 0 for any other.
int ScanCodeOfVirtualKey(unsigned nVirtualKey);

// The Caps Lock toggle as the system keeps it (the exclusive reader flips it
// itself, since the key never reaches the system then).
bool IsCapsLockOn();
void SetCapsLock(bool bOn);

} // namespace plat::keyboard
