#include "shell/GameHooks.h"

#include "battle/parse/ParseDispatch.h"
#include "network/NetworkHost.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "shell/GameState.h"
#include "shell/SayHelloBoard.h"
#include "shell/ShellTrace.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/StatusIcon.h"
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
    void OnRecordSent(std::uint16_t nType, int nSize) override {
        ShellTrace("sent %u %d", static_cast<unsigned>(nType), nSize);
    }
    void OnRecordReceived(std::uint16_t nType, int nSize) override {
        ShellTrace("received %u %d", static_cast<unsigned>(nType), nSize);
    }
};

CGameNetworkHost g_objNetworkHost;

// The hero's values the message box reads; what the hero does not keep yet
// reads as the box's defaults.
class CGameMsgBoxHost : public IMsgBoxHost {
public:
    std::uint64_t GetHeroMoney() override { return g_objHero.GetMoney(); }
    std::int64_t GetBusinessIncome() override { return g_objHero.GetBusinessIncome(); }
    std::int64_t GetBusinessIncome2() override { return g_objHero.GetBusinessIncome2(); }
    std::uint32_t GetBusinessId() override { return g_objHero.GetBusinessId(); }
    std::int64_t GetBusinessFunds() override { return g_objHero.GetBusinessFunds(); }
    std::int64_t GetBusinessFundsInEmoney() override {
        return g_objHero.GetBusinessFundsInEmoney();
    }
    std::string GetBusinessName() override { return g_objHero.GetBusinessName(); }
    std::int32_t GetBusinessValue() override { return g_objHero.GetBusinessValue(); }
    std::int32_t GetBusinessValue2() override { return g_objHero.GetBusinessValue2(); }
    int GetHeroLevel() override { return static_cast<int>(g_objHero.GetLevel()); }
    std::uint32_t GetHeroStatusWord0() override { return g_objHero.GetStatus(0); }
    bool IsInTrainingMap() override { return g_objHero.IsInTrainingMap(); }
    void ReleaseExpItem() override { g_objHero.SetCursorItem(0); }
};

CGameMsgBoxHost g_objMsgBoxHost;

// The hero's values the status icons read; the rest reads as none.
class CGameStatusIconHost : public IStatusIconHost {
public:
    int GetHeroLevel() override { return static_cast<int>(g_objHero.GetLevel()); }
    std::uint32_t GetHeroId() override { return g_objHero.GetID(); }
    std::uint32_t GetSyndicateRank() override { return g_objHero.GetSyndicateRank(); }
};

CGameStatusIconHost g_objStatusIconHost;

// The trace names the parse class of every battle record played.
void TraceBattleParse(const char* pszClass) {
    ShellTrace("battle parse %s", pszClass);
}

} // namespace

void InstallGameHooks() {
    SetGameStateOwner(&GameStateMachine());
    SetNetworkHost(&g_objNetworkHost);
    InstallSayHelloSink(true);
    InstallMsgBoxHost(&g_objMsgBoxHost);
    InstallStatusIconHost(&g_objStatusIconHost);
    SetParseTrace(&TraceBattleParse);
}

void RemoveGameHooks() {
    SetGameStateOwner(nullptr);
    SetNetworkHost(nullptr);
    InstallSayHelloSink(false);
    InstallMsgBoxHost(nullptr);
    InstallStatusIconHost(nullptr);
    SetParseTrace(nullptr);
    SayHelloBoard().Reset();
}
