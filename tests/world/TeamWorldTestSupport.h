#pragma once
// The hero's team as the player roles' world tells it to the player set, and
// a guard that installs a world for a scope.
#include "role/PlayerWorld.h"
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

// Puts the world before back at the end of the scope (or at Restore), so a
// failed assertion cannot leave the roles asking a world that is gone.
class ScopedPlayerWorld {
public:
    explicit ScopedPlayerWorld(IPlayerWorld* pWorld) : m_pBefore(&PlayerWorld()) {
        SetPlayerWorld(pWorld);
    }
    ~ScopedPlayerWorld() { Restore(); }
    ScopedPlayerWorld(const ScopedPlayerWorld&) = delete;
    ScopedPlayerWorld& operator=(const ScopedPlayerWorld&) = delete;

    void Restore() {
        if (m_pBefore)
            SetPlayerWorld(m_pBefore);
        m_pBefore = nullptr;
    }

private:
    IPlayerWorld* m_pBefore;
};

} // namespace worldtest
