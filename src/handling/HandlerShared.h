#pragma once
// What several message handlers share: the UI commands they post to tell
// the windows of a change, the kinds of the map's objects, and the two small
// steps many of them take.
#include "foundation/uicmd/UiCommand.h"
#include "gamemap/GamemapTypes.h"

#include <cstddef>
#include <cstdint>

class CPlayer;

namespace handlershared {

inline constexpr int ROLE_KIND_MAP_OBJECT = 13;
// The last equipment position.
inline constexpr int POSITION_LAST = 11;
// How far a sound a record plays at a world point carries.
inline constexpr int SOUND_RANGE = 2000;
// A chat line the handlers format.
inline constexpr std::size_t LINE_SIZE = 256;

// Every string of a record's list, in order; a string that is missing or
// does not fit in LINE_SIZE bytes comes as an empty line.
template <class Msg, class Fn> void ForEachLine(const Msg& msg, Fn fn) {
    char szLine[LINE_SIZE];
    const int nCount = msg.GetStringCount();
    for (int i = 0; i < nCount; ++i) {
        msg.GetString(i, szLine, sizeof szLine);
        fn(static_cast<const char*>(szLine));
    }
}

// The NPC kinds that stand as map objects.
inline bool IsMapObjectKind(int nKind) {
    return nKind == 25 || nKind == 26 || nKind == 102 || nKind == 103;
}

inline void Post(int nCmd, int nArg = 0) {
    PostCmdToMainWnd(nCmd, nArg);
}

// Adds a card of that kind to the hero's cards.
void AddCard(int nCard);

// The hero's own team record follows the hero: its face stands in the
// record's look, with the hero's level and profession; the team window is
// told (UI 1202 with the record's index). Nothing without a team.
void UpdateOwnTeamRecord();

// Of the nobility rank marks only the one of the rank stays on the role.
void SetRoleRankMark(CPlayer& role, int nRank);

// The Phantling type record (the extended role data): its mount at 108.
inline constexpr std::size_t PHANTLING_TYPE_MOUNT = 108;
// The mount a ridden Phantling type gives; 0 without the type's record.
int PhantlingTypeMount(std::uint32_t idType);

// The coaching pair's poses: other roles take no command for them.
constexpr int POSE_COACHED = 481;
constexpr int POSE_COACH = 482;
// The view variables the records set beside the look.
constexpr int VIEW_PART_LEVEL = 10;
constexpr int VIEW_PART_DIR = 20;
// Sets a variable of the role's view; nothing without a view.
void SetViewPart(CPlayer& role, int nPart, std::int64_t nValue);

// A player shown from a reduced record: the copy of a user (type 2075) or
// the reduced player of an NPC record (type 2030, role kind 202).
struct SReducedPlayer {
    std::uint32_t id = 0;
    std::uint32_t dwLook = 0; // packed: look, sex, face, transform
    std::uint32_t idRideType = 0;
    std::uint32_t dwStatus0 = 0;
    std::uint32_t dwStatus1 = 0;
    int nDir = 0;
    std::uint16_t usHair = 0; // packed: hair, head look
    std::uint32_t dwDress = 0;
    std::uint32_t dwArmor = 0;
    std::uint32_t dwRWeapon = 0;
    std::uint8_t ucFlag113 = 0;
    std::uint8_t ucFlag114 = 0;
    std::uint8_t ucValue115 = 0;
    int x = 0;
    int y = 0;
    // The NPC record's form: the face is set, only players, the companion
    // and legion guards take the gear, and the cell is also the
    // synchronised cell.
    bool bNpcRecord = false;
};
// Where a record holds the reduced player's fields (byte offsets).
struct SReducedPlayerAt {
    std::size_t look, rideType, status0, status1, dir, hair, dress, armor, rweapon, flag113,
        flag114, value115, cellX, cellY;
};
// Reads the reduced player's fields from a record; the id and the form are
// the caller's.
template <class Msg>
void ReadReducedPlayer(const Msg& msg, const SReducedPlayerAt& at, SReducedPlayer& rec) {
    rec.dwLook = msg.template Get<std::uint32_t>(at.look);
    rec.idRideType = msg.template Get<std::uint32_t>(at.rideType);
    rec.dwStatus0 = msg.template Get<std::uint32_t>(at.status0);
    rec.dwStatus1 = msg.template Get<std::uint32_t>(at.status1);
    rec.nDir = msg.template Get<std::uint8_t>(at.dir);
    rec.usHair = msg.template Get<std::uint16_t>(at.hair);
    rec.dwDress = msg.template Get<std::uint32_t>(at.dress);
    rec.dwArmor = msg.template Get<std::uint32_t>(at.armor);
    rec.dwRWeapon = msg.template Get<std::uint32_t>(at.rweapon);
    rec.ucFlag113 = msg.template Get<std::uint8_t>(at.flag113);
    rec.ucFlag114 = msg.template Get<std::uint8_t>(at.flag114);
    rec.ucValue115 = msg.template Get<std::uint8_t>(at.value115);
    rec.x = msg.template Get<std::uint16_t>(at.cellX);
    rec.y = msg.template Get<std::uint16_t>(at.cellY);
}
// Makes the role when its id is not in view (role kind 11, view kind 1, the
// hero's watched names asked about), then fills it, gives it its stand or
// lying command and lines up its team once the team is in view.
void ApplyReducedPlayer(const SReducedPlayer& rec, const char* pszName);

// The level from which the hero takes part in coaching, and the hero's
// coaching request (1, the coaching level; 2, a legion leader's) with the
// hero's id.
inline constexpr std::uint32_t COACH_LEVEL = 70;
inline constexpr int COACH_LEVEL_REACHED = 1;
inline constexpr int COACH_LEGION_LEADER = 2;
void SendHeroCoach(int nAction);

// A legion's second name as the player set keeps it: longer than six bytes
// it shows as "...".
const char* LegionShownName(const char* pszText);

// The cells a record may place a role on: those a 16-bit cell field of the
// records can name. Every cell of every map lies inside, and distances,
// steps and world points between such cells stay far from overflow.
inline constexpr int CELL_MIN = 0;
inline constexpr int CELL_MAX = 0xFFFF;
// True for a cell in that range; otherwise logs "<record>: cell (x, y)
// refused" and false. Takes the wide type so a caller may pass a sum.
bool CellInRange(const char* pszRecord, long long x, long long y);
// The cell one step in direction nDir (0 to 7) from (x, y); false, logged
// as CellInRange does, when the step leaves that range.
bool StepCell(const char* pszRecord, int x, int y, int nDir, POINT& cell);
// A number a record gives, held within [nMin, nMax]: a value outside logs
// "<record>: <what> <value> held at <bound>" and comes back as the bound.
long long HeldInRange(const char* pszRecord, const char* pszWhat, long long nValue, long long nMin,
                      long long nMax);

// The soft assertion's log line, naming the file it stands in.
void LogAssertIn(const char* pszFile, const char* pszExpr, int nLine);

// A number a record gives that the client keeps and counts with: true when
// it lies in [nMin, nMax]; otherwise logs "<record>: <what> <value> refused
// (outside <min> to <max>)" and false, and the caller keeps what it had.
// Takes the wide type so a caller passes the wire's value unconverted.
bool ValueInRange(const char* pszRecord, const char* pszWhat, long long nValue, long long nMin,
                  long long nMax);

} // namespace handlershared
