#pragma once
// The hero's team as the player roles' world tells it to the player set.
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <vector>

namespace worldtest {

class CTeamWorld : public CPlayerSetWorld {
public:
    int GetTeamMemberAmount() override { return static_cast<int>(team.size()); }
    OBJID GetTeamMemberId(int n) override {
        return n >= 0 && n < static_cast<int>(team.size()) ? team[static_cast<std::size_t>(n)] : 0;
    }
    bool IsTeamMember(OBJID id) override {
        return std::find(team.begin(), team.end(), id) != team.end();
    }
    std::vector<OBJID> team;
};

} // namespace worldtest
