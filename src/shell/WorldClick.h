#pragma once
// Numbers of the clicks in the game world: the mouse-key flags, the mouse
// modes, the role kinds and the texts and records the clicks use.
#include "shell/MouseModes.h"

#include <cstdint>

// Mouse-key flags of a button message.
constexpr unsigned MK_SHIFT_FLAG = 4;
constexpr unsigned MK_CONTROL_FLAG = 8;

// A walking click is ignored this long after a battle ended.
constexpr std::uint32_t WALK_AFTER_BATTLE_MS = 1000;
// A held button keeps walking toward the cursor after this long.
constexpr std::uint32_t HOLD_TO_WALK_MS = 2000;
// The map flag that forbids jumping.
constexpr int MAPFLAG_NO_JUMP = 0x80000;
// The NPC event a kind-200 role sends, and the ones of mouse modes 15, 25.
constexpr int NPCEVENT_KIND200 = 6;
constexpr int NPCEVENT_MODE15 = 3;
constexpr int NPCEVENT_MODE25 = 10;
// The flower gift request.
constexpr int FLOWER_ACTION_GIFT = 1;
constexpr int FLOWER_SEX = 2;
// The UI command of a refused flower gift or item use on the hero.
constexpr int UICMD_FLOWER_DONE = 1106;
// The drop confirmation box of a precious item.
constexpr int MSGBOX_DROP_PRECIOUS = 16;
// The bag refresh a refused drop asks for.
constexpr int UICMD_BAG_REFRESH = 1003;
// Drag contents: bag items (bag, second list) and skill shortcuts.
constexpr int DRAG_CONTENT_SKILL = 1;
constexpr int DRAG_CONTENT_BAG = 4;
constexpr int DRAG_CONTENT_BAG2 = 5;

// Zoom of the world map: from 256 to 384 in steps of 32.
constexpr int ZOOM_MIN = 256;
constexpr int ZOOM_MAX = 384;
constexpr int ZOOM_STEP = 32;
