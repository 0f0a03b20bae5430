#pragma once
// What several message handlers share: the UI commands they post to tell
// the windows of a change, the range of player ids, the kinds of the map's
// objects, and the two small steps many of them take.
#include "foundation/uicmd/UiCommand.h"

#include <cstddef>
#include <cstdint>

class CPlayer;

class CItem;

namespace handlershared {

// Player ids; the rest are NPCs, monsters and map objects.
inline constexpr std::uint32_t ID_FIRST_PLAYER = 1000000;
inline constexpr std::uint32_t ID_LAST_PLAYER = 3999999999u;
inline constexpr int ROLE_KIND_MAP_OBJECT = 13;
// The last equipment position.
inline constexpr int POSITION_LAST = 11;
// A chat line the handlers format.
inline constexpr std::size_t LINE_SIZE = 256;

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

// Makes the item an item of its type. A type the tables do not know still
// names a real item of the player's: it keeps its id and type and takes the
// record's values rather than being lost.
void CreateRecordItem(CItem& item, std::uint32_t id, std::uint32_t idType);

// The soft assertion's log line, naming the file it stands in.
void LogAssertIn(const char* pszFile, const char* pszExpr, int nLine);

} // namespace handlershared
