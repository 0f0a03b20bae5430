#pragma once
// Bounds on the lists the server's records fill. A server that names ever new
// entries (friends, Phantlings, ranking rows, queued actions ...) must not
// grow the client without end: each such list keeps at most a number of
// entries far above what the game ever holds, and refuses the next ones.
#include <cstddef>

// The bound of a list whose entries are things the hero owns or knows
// (Phantlings, friends, members, records of a window).
constexpr std::size_t SERVER_LIST_CAP = 1000;
// The bound of what one role shows at a time on the server's word (rising
// texts and numbers, picture animations, queued jumps): each goes by itself
// after a while, so the bound only stops a flood.
constexpr std::size_t ROLE_SHOW_CAP = 64;

// True when a list of `nSize` entries may take one more (nSize below nCap).
// A full list writes one debug-log line naming `pszList`; the log drops its
// recent repeats, so a flood of refused entries writes few lines.
bool ListHasRoom(std::size_t nSize, std::size_t nCap, const char* pszList);
inline bool ListHasRoom(std::size_t nSize, const char* pszList) {
    return ListHasRoom(nSize, SERVER_LIST_CAP, pszList);
}
