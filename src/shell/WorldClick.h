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
// The NPC event a kind-200 role sends, and the one of mouse mode 15 (mode
// 25's is the hero's use of its kept item).
constexpr int NPCEVENT_KIND200 = 6;
constexpr int NPCEVENT_MODE15 = 3;
// The special-use item's kind that is used on another player.
constexpr int SPECIAL_USE_ON_PLAYER = 1;
// Players in battle carry this status; a PK pick on one watches its battle.
constexpr unsigned ROLESTATUS_IN_BATTLE = 0x20000;
// A coach invitation needs the guide's count and a level this far above.
constexpr int COACH_GUIDE_COUNT = 100;
constexpr unsigned COACH_LEVEL_GAP = 20;
constexpr int COACHACT_INVITE = 4;
constexpr int COACHACT_REQUEST = 5;
// The drop confirmation box of a precious item.
constexpr int MSGBOX_DROP_PRECIOUS = 16;
// Drag contents: bag items (bag, second list) and skill shortcuts.
constexpr int DRAG_CONTENT_SKILL = 1;
constexpr int DRAG_CONTENT_BAG = 4;
constexpr int DRAG_CONTENT_BAG2 = 5;

// Zoom of the world map: from 256 to 384 in steps of 32.
constexpr int ZOOM_MIN = 256;
constexpr int ZOOM_MAX = 384;
constexpr int ZOOM_STEP = 32;

// Gathering objects (role kind 204): their record by the object's look, and
// which of the hero's Phantlings may gather there.
class CPlayer;
class CPhantling;
class CRoleRecord;
constexpr int ROLEKIND_GATHER_OBJECT = 204;
// A carrier whose seats a click asks for.
constexpr int ROLEKIND_CARRIER = 212;
// A stall place for rent, a rented long-term stall and the species-hold NPC.
constexpr int ROLEKIND_RENT_STALL = 110;
constexpr int ROLEKIND_RENTED_STALL = 111;
constexpr int ROLEKIND_SPECIES_HOLD = 211;
// The stall-rent actions of those two kinds.
constexpr int BOOTHRENTACT_MERGE_ASK = 1;
constexpr int BOOTHRENTACT_VIEW = 2;
// The role of that id in view turns to the hero (the shop that opens for it
// asks so); nothing without such a role.
void TurnShopNpcToHero(std::uint32_t idRole);
// The gathering record of a gathering object, or null.
const CRoleRecord* GatherRecordOf(CPlayer& object);
// The Phantling's type suits the object and its score / 100 reaches the
// record's required level.
bool CanGather(const CPhantling& phantling, CPlayer& object, const CRoleRecord& record);
// A Phantling already out with the hero (states 10, 21, 22) gathers at once.
bool IsPhantlingOut(const CPhantling& phantling);
