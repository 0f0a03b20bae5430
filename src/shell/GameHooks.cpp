#include "shell/GameHooks.h"

#include "network/NetworkHost.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "shell/GameState.h"
#include "world/TextQueue.h"

#include <algorithm>

namespace {

class CGameNetworkHost : public INetworkHost {
public:
    std::uint32_t GetHeroId() override { return g_objHero.GetID(); }
    std::uint32_t GetCountdownValue() override { return g_objHero.GetCountdownValue(); }
    bool IsNetworkGuardSet() override { return g_objHero.IsNetworkGuardSet(); }
    int GetHeroTeam(std::uint32_t* ids, int nMax) override {
        if (ids == nullptr || nMax <= 0)
            return 0;
        const int nAmount = std::clamp(PlayerWorld().GetTeamMemberAmount(), 0, nMax);
        for (int i = 0; i < nAmount; ++i)
            ids[i] = PlayerWorld().GetTeamMemberId(i);
        return nAmount;
    }
    void ShowLoginText(const char* pszText) override {
        g_objLoginTextQueue.Clear();
        g_objLoginTextQueue.AddText(pszText);
    }
};

CGameNetworkHost g_objNetworkHost;

} // namespace

void InstallGameHooks() {
    SetGameStateOwner(&GameStateMachine());
    SetNetworkHost(&g_objNetworkHost);
}

void RemoveGameHooks() {
    SetGameStateOwner(nullptr);
    SetNetworkHost(nullptr);
}
