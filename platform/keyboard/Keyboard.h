#pragma once
// The keyboard as the login layer polls it: one held bit per scan code of
// the keyboard's standard data format (256 codes). A window backend feeds it
// from its key events, tests set it directly; the UI thread polls it once a
// frame. Codes from 256 up are never down.
//
// A poll once a frame would lose a key pressed and let go between two polls,
// and of two keys pressed between them the reader takes one: so the changes
// wait in order, and each poll takes them only as far as it can show them
// (see GetState). However fast a person types, every press is seen by one
// poll, in the order it came.
#include <cstddef>

namespace plat::keyboard {

constexpr int SCAN_CODE_COUNT = 256;
// The held bit of a code in a polled state byte.
constexpr unsigned char KEY_HELD = 0x80;

// Marks the key held or released; codes outside 0..255 are ignored.
void SetKeyDown(int nScanCode, bool bDown);
// Whether the key is held now; false for codes outside 0..255.
bool IsKeyDown(int nScanCode);
// Releases every key and forgets the waiting changes (a test's start).
void Reset();
// A poll: copies the state into the buffer, one byte per code with
// KEY_HELD for a held key; at most `size` bytes (up to 256) are written.
// Returns the number of bytes written. The state is the last poll's with
// the waiting changes applied in the order they came, up to the first that
// would hide one from this poll: a second change of one key (a press let
// go again, a key pressed again), or a second key pressed that is not a
// modifier (Shift, Ctrl, Alt). The rest waits for the next poll.
std::size_t GetState(unsigned char* pState, std::size_t size);
// The reader starts afresh (the device taken anew): its next poll sees the
// keys as they are now, with nothing waiting from before.
void DropPending();
// The most changes that wait for a poll; beyond it, the oldest are applied
// unseen (nobody has polled for a long while).
constexpr std::size_t kMaxPendingChanges = 512;
// Whether changes wait for the next poll, and how many polls there were:
// a window backend holds a mouse press back while a reader that polls still
// has keys to take that came before it, so that the keys typed before a
// click land where the keyboard was before the click.
bool HasPendingChanges();
unsigned long PollCount();

// The scan code of the key that gives a virtual key: letters, digits,
// Esc, Tab, Enter, Space, the minus and period keys, the left Ctrl, Shift
// and Alt, F1-F12 and the arrows; 0 for any other.
int ScanCodeOfVirtualKey(unsigned nVirtualKey);

// The Caps Lock toggle as the system keeps it (the exclusive reader flips it
// itself, since the key never reaches the system then).
bool IsCapsLockOn();
void SetCapsLock(bool bOn);

} // namespace plat::keyboard
