/*
 * Connects the layers below the shell to the hero, the main dialog and the default battle through
 * small adapter objects and plain functions. The adapters keep no data of their own: they read the
 * globals at the moment of the call, so a main dialog that appears later needs no new install.
 * InstallGameHooks hands their addresses out, and RemoveGameHooks sets the same slots to null
 * before it clears the storage faults and the bubbles. Speech comes in through SayHelloToHero, is
 * kept by the hero's bubble manager, and is drawn by ShowGreetingBubbles.
 */
#include "shell/GameHooks.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "battle/parse/ParseDispatch.h"
#include "feature/ChatText.h"
#include "feature/Shop.h"
#include "foundation/StorageFault.h"
#include "network/NetworkHost.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "role/SayHelloMgr.h"
#include "roledata/RoleData.h"
#include "shell/GameHost.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/ProgramPath.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "text/CodePage.h"
#include "ui/chat/GmCommandSink.h"
#include "world/RoleDataFile.h"
#include "world/TextQueue.h"

#include <algorithm>

namespace {

class CGameNetworkHost : public INetworkHost {
public:
    std::uint32_t GetHeroId() override { return g_objHero.GetID(); }
    std::uint32_t GetCountdownValue() override { return g_objHero.GetCountdownValue(); }
    // Once the game was entered no slow run of records sends the player back
    // to the login screen, whatever state the frame is in (a map change
    // waits in state 1008 as long as the server takes).
    bool IsNetworkGuardSet() override { return g_bGameEntered || g_objHero.IsNetworkGuardSet(); }
    int GetHeroTeam(std::uint32_t* ids, int nMax) override {
        if (ids == nullptr || nMax <= 0)
            return 0;
        // The early return leaves nMax at 1 or more, which std::clamp needs, as its low bound must
        // not exceed its high one. With nMax 5, a team of 7 gives 5 ids and a team of 3 gives 3;
        // the caller's array must have room for nMax.
        const int nAmount = std::clamp(PlayerWorld().GetTeamMemberAmount(), 0, nMax);
        for (int i = 0; i < nAmount; ++i)
            ids[i] = PlayerWorld().GetTeamMemberId(i);
        return nAmount;
    }
    void ShowLoginText(const char* pszText) override {
        // Clearing first makes the new text replace the earlier ones instead of queueing behind
        // them.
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

// The main dialog's slash commands, while there is one.
class CMainDlgGmCommands final : public IGmCommandSink {
public:
    void LinkClient(bool bLink) override {
        if (g_pMainDlg != nullptr)
            g_pMainDlg->LinkClient(bLink);
    }
    void CycleLightMode() override {
        if (g_pMainDlg != nullptr)
            g_pMainDlg->CycleLightMode();
    }
    void SetLightColour(bool bSet, std::uint32_t dwColour) override {
        if (g_pMainDlg != nullptr)
            g_pMainDlg->SetLightOverride(bSet, dwColour);
    }
    void ToggleRegionEditor() override {
        if (g_pMainDlg != nullptr)
            g_pMainDlg->ToggleRegionEditor();
    }
    void ReloadRoleData() override {
        // The mode has to be read before RoleDataDestroy(), so that it can be set again on the
        // role data queried afterwards, ahead of the table load.
        const bool bLocal = RoleDataQuery()->IsLocalMode() != 0;
        RoleDataDestroy();
        RoleDataQuery()->SetLocalMode(bLocal);
        // Every shipped table comes back, not only those of the main file.
        LoadProgramRoleData(ProgramFolder());
    }
};

CMainDlgGmCommands g_objMainDlgGmCommands;

// The trace names the parse class of every battle record played.
void TraceBattleParse(const char* pszClass) {
    ShellTrace("battle parse %s", pszClass);
}

// And each effect, sound and magic its commands play.
void TraceBattlePlay(const char* pszKind, const char* pszName) {
    // The converted string is a temporary that lives until the end of this statement, so its
    // c_str() stays valid for the whole trace call.
    ShellTrace("battle %s %s", pszKind, plat::text::ToUtf8(pszName).c_str());
}

// What a role or a fighter says goes to the hero's bubbles.
void SayHelloToHero(OBJID idRole, int nKind, const char* pszText, int nMode) {
    if (CSayHelloMgr* pBubbles = g_objHero.GetSayHelloMgr())
        pBubbles->SayHello(idRole, nKind, pszText, nMode);
}

class CBattleBubbleView final : public ISayHelloBattleView {
public:
    bool IsBattleRunning() const override { return QueryDefaultBattle()->IsActive(); }
    bool GetFighterAnchor(OBJID idFighter, int& x, int& y, int& nMode, int& nHeight,
                          int& nRaise) const override {
        // The fighter is looked up anew on each call, so no pointer outlives its fighter here.
        // When the id is not found the result is false and the output arguments stay untouched.
        CFighter* pFighter = QueryDefaultBattle()->FindFighter(idFighter);
        if (pFighter == nullptr)
            return false;
        POINT screen{};
        pFighter->GetInfo()->GetShowInfo(&screen, &nMode, &nHeight, &nRaise);
        x = screen.x;
        y = screen.y;
        return true;
    }
};

const CBattleBubbleView s_battleBubbleView;

} // namespace

void ShowGreetingBubbles() {
    if (CSayHelloMgr* pBubbles = g_objHero.GetSayHelloMgr())
        pBubbles->Show();
}

// The chat treats the hero's own lines apart.
static const char* ChatHeroNameOfHero() {
    return g_objHero.GetName();
}

void InstallGameHooks() {
    // A function is passed rather than the name itself, so the name is read when the chat asks for
    // it, not at install time.
    SetChatHeroNameSource(&ChatHeroNameOfHero);
    SetGameStateOwner(&GameStateMachine());
    SetNetworkHost(&g_objNetworkHost);
    SetGreetingSink(&SayHelloToHero);
    SetSayHelloBattleView(&s_battleBubbleView);
    InstallGameHosts();
    SetParseTrace(&TraceBattleParse);
    CBattle::SetPlayTrace(&TraceBattlePlay);
    SetGmCommandSink(&g_objMainDlgGmCommands);
    // The lambda captures nothing, so it depends on no object's lifetime while it is installed.
    plat::profile::SetWriteFailureObserver(
        [](const char* pszFile, int nError) { ReportStorageFault(pszFile, nError); });
    CShop::SetFacingHook(&TurnShopNpcToHero);
}

void RemoveGameHooks() {
    SetGameStateOwner(nullptr);
    SetNetworkHost(nullptr);
    SetGreetingSink(nullptr);
    SetSayHelloBattleView(nullptr);
    RemoveGameHosts();
    SetChatHeroNameSource(nullptr);
    SetParseTrace(nullptr);
    CBattle::SetPlayTrace(nullptr);
    SetGmCommandSink(nullptr);
    plat::profile::SetWriteFailureObserver(nullptr);
    ResetStorageFaults();
    CShop::SetFacingHook(nullptr);
    // The greeting sink is already null here, so no speech can refill the bubbles through it after
    // the reset.
    if (CSayHelloMgr* pBubbles = g_objHero.GetSayHelloMgr())
        pBubbles->Reset();
}
