#pragma once
// The mouse modes that the cursor choice names, what the mouse was last
// over (the hover kind), and the cursor tables of the modes.

constexpr int MOUSE_MODE_NORMAL = 1;
// The mode a mode action leaves behind until the left button is released.
constexpr int MOUSE_MODE_AFTER_ACTION = 2;
constexpr int MOUSE_MODE_PICK_SKILL_TARGET = 4;
constexpr int MOUSE_MODE_FRIEND_PICK = 5;
constexpr int MOUSE_MODE_TEAM_APPLY = 6;
constexpr int MOUSE_MODE_TEAM_INVITE = 7;
// The legion's player picks: apply to a legion, invite, ask an alliance,
// declare an enemy.
constexpr int MOUSE_MODE_SYN_APPLY = 8;
constexpr int MOUSE_MODE_SYN_INVITE = 9;
constexpr int MOUSE_MODE_SYN_ALLY = 10;
constexpr int MOUSE_MODE_SYN_ENEMY = 11;
// The family's player picks: apply to a family leader, invite, ask an
// alliance.
constexpr int MOUSE_MODE_FAMILY_APPLY = 30;
constexpr int MOUSE_MODE_FAMILY_INVITE = 31;
constexpr int MOUSE_MODE_FAMILY_ALLY = 32;
constexpr int MOUSE_MODE_TRADE = 12;
constexpr int MOUSE_MODE_PLACE = 13;
constexpr int MOUSE_MODE_COURT = 14;
constexpr int MOUSE_MODE_VIEW_LOOK = 16;
constexpr int MOUSE_MODE_NPC_EVENT3 = 15;
constexpr int MOUSE_MODE_FLOWER = 17;
constexpr int MOUSE_MODE_FORBID = 20;
constexpr int MOUSE_MODE_EAT_ITEM = 22;     // an item waits on the cursor for the hero
constexpr int MOUSE_MODE_FEED_ITEM = 23;    // for a Phantling
constexpr int MOUSE_MODE_ITEM_CURSOR = 45;  // the special-use item's cursor file
constexpr int MOUSE_MODE_NAMED_CURSOR = 46; // a cursor file given by name
constexpr int MOUSE_MODE_NPC_EVENT10 = 25;
constexpr int MOUSE_MODE_PK_TARGET = 26;
// The modes whose click picks another player.
constexpr bool IsPlayerPickMode(int nMode) {
    return nMode == MOUSE_MODE_TEAM_APPLY || nMode == MOUSE_MODE_TEAM_INVITE ||
           nMode == MOUSE_MODE_TRADE || nMode == MOUSE_MODE_PK_TARGET;
}
constexpr int MOUSE_MODE_COACH_INVITE = 28;
constexpr int MOUSE_MODE_COACH_REQUEST = 29;
constexpr int MOUSE_MODE_TEAM_REQUEST = 36;
constexpr int MOUSE_MODE_NPC_ALWAYS = 27;
// The relations window's player picks: a master, a student.
constexpr int MOUSE_MODE_MASTER_PICK = 33;
constexpr int MOUSE_MODE_STUDENT_PICK = 34;

constexpr int HOVER_NOTHING = 0;
constexpr int HOVER_HERO = 1;
constexpr int HOVER_PLAYER = 2;
constexpr int HOVER_NPC = 3; // an NPC or a monster
constexpr int HOVER_TEAM_OPEN_PLAYER = 5;
constexpr int HOVER_TEAM_MEMBER = 6;

// The cursor file of a mode, or null when the mode has none.
const char* CursorFileOfMode(int nMode);
// The animated cursor's name of a mode, or null.
const char* AnimatedCursorOfMode(int nMode);

class CPlayer;
// The hover kind of a role under the mouse (null: none; then whether the
// hero is under the mouse). The companion role is the caller's to skip.
int HoverKindOf(CPlayer* pRole, bool bHeroUnderMouse);

// The battle camera's turn for a right-drag move: about the axis of the
// larger delta only; a move down pitches by -0.03, up by +0.03, a move right
// turns by +0.01 per pixel, left by -0.01 per pixel.
void CameraTurnOf(int dx, int dy, float* pPitch, float* pYaw);

// What the per-frame scan found under the cursor.
struct SCursorOver {
    bool bTalk = false;        // a role to talk to
    bool bKind13 = false;      // a role of kind 13
    bool bKind14Or111 = false; // a role of kind 14 or 111
    bool bMapItem = false;
    bool bToolKind1 = false; // a gathering object of tool kind 1
    bool bToolKind2 = false;
    bool bOwnCursor = false; // an object with its own cursor file
    bool bChatLink = false;  // a chat link
    bool operator==(const SCursorOver&) const = default;
};
