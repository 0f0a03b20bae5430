#pragma once
// One member of the hero's team as the team records describe it; member 0 of
// the hero's list is the leader.
#include <cstdint>

struct CTeamMember {
    char szName[32] = {}; // GBK, terminated
    std::uint32_t id = 0;
    std::uint32_t dwLook = 0;
    std::uint32_t dwProfession = 0;
    std::uint32_t dwLevel = 0;
    std::uint32_t dwMaxLife = 0;
    std::uint32_t dwLife = 0;
    // The member's role is in view (always 1 for the hero itself).
    std::uint8_t bPresent = 0;
    std::uint32_t dwWord[2] = {};
};
