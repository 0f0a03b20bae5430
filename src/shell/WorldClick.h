#pragma once
// Numbers of the clicks in the game world: the mouse-key flags, the mouse
// modes, the role kinds and the texts and records the clicks use.
#include <cstdint>

// Mouse-key flags of a button message.
constexpr unsigned MK_SHIFT_FLAG = 4;
constexpr unsigned MK_CONTROL_FLAG = 8;

// Mouse modes: the normal mode, and the mode a mode action leaves behind
// until the left button is released.
constexpr int MOUSEMODE_NORMAL = 1;
constexpr int MOUSEMODE_AFTER_ACTION = 2;
constexpr int MOUSEMODE_PICK_SKILL_TARGET = 4;
constexpr int MOUSEMODE_TRADE = 12;
constexpr int MOUSEMODE_PLACE = 13;
constexpr int MOUSEMODE_NPC_EVENT3 = 15;
constexpr int MOUSEMODE_FLOWER = 17;
constexpr int MOUSEMODE_EXP_BALL = 22;
constexpr int MOUSEMODE_PHANTLING_ITEM = 23;
constexpr int MOUSEMODE_NPC_EVENT10 = 25;
constexpr int MOUSEMODE_NPC_ALWAYS = 27;

// What the mouse move found under the cursor.
constexpr int HOVER_NOTHING = 0;
constexpr int HOVER_HERO = 1;
constexpr int HOVER_PLAYER = 2;
constexpr int HOVER_NPC = 3;
constexpr int HOVER_MARKED_PLAYER = 5;
constexpr int HOVER_TEAM_MEMBER = 6;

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
