#pragma once
// The command record that drives everything a role does on the map. A role
// holds exactly one current command (SRoleInfo::cmdProc); the player role and
// the hero queue further ones. A command is a plain value: built zeroed,
// filled, and copied whole.
#include "gamemap/GamemapTypes.h" // POINT

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

// Command types. 12, 25, 29 and any type below 1 or above 37 run as the stand
// command.
enum : int {
    _COMMAND_PICKUP = 1,       // run to posCell, then pick up (action 280)
    _COMMAND_FOLLOW = 2,       // follow idTarget
    _COMMAND_FLANK_A = 3,      // run beside idTarget (its direction + 6)
    _COMMAND_FLANK_B = 4,      // run beside idTarget (its direction + 2)
    _COMMAND_APPROACH = 5,     // go to nParam cells from idTarget
    _COMMAND_REPEAT = 6,       // play nAction in place, over and over
    _COMMAND_STAND = 7,        // stand; the reset value
    _COMMAND_EMOTE = 8,        // play the emote nAction, weapon hidden meanwhile
    _COMMAND_ACTION = 9,       // play nAction once, moving by position mode nParam
    _COMMAND_MINE = 10,        // mine (action 60)
    _COMMAND_SLIDE = 11,       // slide in place or to posCell
    _COMMAND_CHASE = 13,       // run next to idTarget in direction nDir (14 as well)
    _COMMAND_TAKEOFF = 15,     // take off
    _COMMAND_LAND = 16,        // land
    _COMMAND_WALK = 17,        // walk a planned path to posCell
    _COMMAND_AUTOWALK = 18,    // run a planned (or auto-run) path to posCell
    _COMMAND_JUMP = 19,        // jump to posCell
    _COMMAND_STEP = 20,        // walk one cell in direction nDir
    _COMMAND_RUNSTEP = 21,     // run one cell in direction nDir
    _COMMAND_FLY = 22,         // fly to posCell
    _COMMAND_ACTION2 = 23,     // as _COMMAND_ACTION
    _COMMAND_SPECIAL = 24,     // play the next special action in place (26 as well)
    _COMMAND_JUMPTO = 27,      // jump before idTarget, then a special action
    _COMMAND_BUMP = 28,        // run to idTarget and bump into it
    _COMMAND_CAST = 30,        // cast in phases
    _COMMAND_POSE_BEGIN = 31,  // action 142
    _COMMAND_POSE_END = 32,    // action 143
    _COMMAND_LINK_BEGIN = 33,  // a carrier plays its begin action
    _COMMAND_LINK_HOLD = 34,   // a carrier plays its hold action
    _COMMAND_LINK_END = 35,    // a carrier plays its end action
    _COMMAND_LINK_REMOVE = 36, // a carrier removes idTarget from its seat
    _COMMAND_LINK_JOIN = 37,   // go to the carrier idTarget and ask to be seated
};

// The second type number of the chase and special commands.
constexpr int COMMAND_CHASE_B = 14;
constexpr int COMMAND_SPECIAL_B = 26;

// Progress values of CCommand::iStatus (1 to 3 are the running phases, their
// meaning per type).
constexpr int COMMAND_STATUS_GIVEN = 0;
constexpr int COMMAND_STATUS_CLOSING = 5; // the last action plays on, no ground effects
constexpr int COMMAND_STATUS_DONE = 6;

struct CCommand {
    int iType = 0;
    int iStatus = 0;
    // The argument area, 256 bytes, zero unless set.
    OBJID idTarget = 0;    // the role the command refers to
    POINT posCell{0, 0};   // the target cell
    int nDir = 0;          // direction to face or step in
    int nParam = 0;        // per-type parameter
    int nAction = 0;       // action code or variant selector
    int nParam2 = 0;       // per-type flag
    POINT posOffset{0, 0}; // drawing offset while sitting on a map seat
    unsigned char ucReserved[220] = {};
};

static_assert(offsetof(CCommand, idTarget) == 8);
static_assert(offsetof(CCommand, posCell) == 12);
static_assert(offsetof(CCommand, nDir) == 20);
static_assert(offsetof(CCommand, nParam) == 24);
static_assert(offsetof(CCommand, nAction) == 28);
static_assert(offsetof(CCommand, nParam2) == 32);
static_assert(offsetof(CCommand, posOffset) == 36);
static_assert(sizeof(CCommand) == 8 + 256);
