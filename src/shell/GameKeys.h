#pragma once
// The keys of the game: the hot-key look-up, the repeat guard of the
// keyboard hook and the fixed steps its key tables take.
#include "time/TimeSource.h"

#include <array>
#include <cstdint>
#include <string>

// The modifiers held now: 1 Shift + 2 Ctrl + 4 Alt.
int HotKeyModifier();
// The action bound to a key code ((row + 1) x 10 + column of the first
// entry, row by row), or 0 when no entry holds it.
int HotKeyAction(int nCode);

// The repeat guard: the last key the hook let through and when.
extern int g_nLastKey;
extern DWORD g_dwLastKeyTime;
constexpr DWORD KEY_REPEAT_GUARD_MS = 200;

// The chat link text of one of the hero's items: the quality text of an
// equipment item, then the item's name; empty for an item it does not hold.
std::string ItemLinkText(std::uint32_t idItem);

// The pose of Alt+0 to Alt+9.
constexpr int ALT_DIGIT_POSE[10] = {1, 225, 151, 160, 170, 180, 220, 230, 270, 190};
// Tab's world map steps: hidden, shown opaque, shown see-through.
constexpr int WORLD_MAP_ALPHA_OPAQUE = 255;
constexpr int WORLD_MAP_ALPHA_SEE_THROUGH = 170;

struct CameraRecord;
// The battle camera as F9 copies it: eye, look-at point and the three
// angles, each "%f " in that order.
std::string BattleCameraText(const CameraRecord& camera);

// The zoom map's step for the keypad's + and -.
constexpr float ZOOM_MAP_KEY_STEP = 0.1f;
// The skill shortcut bar's cells that F1 to F8 use.
constexpr int SKILL_KEY_CELLS = 8;
