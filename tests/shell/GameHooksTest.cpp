// The shell's hooks: the game state owner and the network host answered by
// the hero, its team and the login text queue.
#include "shell/GameHooks.h"

#include "dataset/GameDataSet.h"
#include "foundation/GameStateLink.h"
#include "network/Network.h"
#include "network/NetworkHost.h"
#include "network/msg/MsgLoginAccount.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "shell/GameState.h"
#include "shell/ShellTrace.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"
#include "world/TextQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks that, once the hooks are installed, game state requests from the lower layers land in the
// state machine and the network host's questions are answered from the global hero and the current
// player world. The fixture installs the hooks before each test and afterwards resets the global
// network, text queue, hero and data set the tests share. The roster world gives the team test a
// member list it can change. The last two tests run the network itself, one without a link and one
// against a local peer.
class CRosterWorld : public IPlayerWorld {
public:
    int GetTeamMemberAmount() override { return static_cast<int>(team.size()); }
    // A negative index turns into a huge unsigned one, so at() throws for it just as for one past
    // the end.
    OBJID GetTeamMemberId(int n) override { return team.at(static_cast<std::size_t>(n)); }
    std::vector<OBJID> team;
};

class GameHooks : public ::testing::Test {
protected:
    GameHooks() {
        plat::clock::SetWallTime(1700000000);
        InstallGameHooks();
        // The machine outlives each test, so every test starts from the login state whatever the
        // one before left.
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }
    ~GameHooks() override {
        g_objNetwork.Destroy();
        g_objLoginTextQueue.Clear();
        g_objHero.SetID(0);
        g_objHero.SetCountdownValue(0);
        g_objHero.SetNetworkGuard(false);
        GameDataSetQuery()->Clear();
        RemoveGameHooks();
        plat::clock::ClearWallTime();
    }

    testsupport::TempCwd m_cwd;
};

TEST_F(GameHooks, TheMachineOwnsTheStateTheLowerLayersAskFor) {
    RequestGameState(GAMESTATE_IN_GAME);
    EXPECT_EQ(GameStateMachine().GetGameState(), GAMESTATE_IN_GAME);
    GameStateMachine().SetGameState(GAMESTATE_ENTERING_MAP);
    EXPECT_EQ(GameState(), GAMESTATE_ENTERING_MAP);

    // Without the owner the layers keep their own word; installed again, the
    // machine answers with its own.
    RemoveGameHooks();
    RequestGameState(GAMESTATE_BACK_TO_LOGIN);
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_EQ(GameStateMachine().GetGameState(), GAMESTATE_ENTERING_MAP);
    InstallGameHooks();
    // The second install checks that repeating it is harmless: the machine's state still answers,
    // not the one requested while the hooks were out.
    InstallGameHooks();
    EXPECT_EQ(GameState(), GAMESTATE_ENTERING_MAP);
}

TEST_F(GameHooks, TheNetworkAsksTheHeroAndItsTeam) {
    g_objHero.SetID(1000555);
    g_objHero.SetCountdownValue(0x1234);
    g_objHero.SetNetworkGuard(true);
    EXPECT_EQ(NetworkHost().GetHeroId(), 1000555u);
    EXPECT_EQ(NetworkHost().GetCountdownValue(), 0x1234u);
    EXPECT_TRUE(NetworkHost().IsNetworkGuardSet());

    CRosterWorld world;
    world.team = {1, 2, 3, 4, 5, 6, 7};
    IPlayerWorld* before = &PlayerWorld();
    // The world lives on this test's stack, so the previous one must be put back before the test
    // returns.
    SetPlayerWorld(&world);
    std::uint32_t ids[8] = {};
    // Seven members against a limit of five: five ids are written, the last being 5, and ids[5]
    // keeps its initial zero.
    EXPECT_EQ(NetworkHost().GetHeroTeam(ids, 5), 5);
    EXPECT_EQ(ids[4], 5u);
    EXPECT_EQ(ids[5], 0u) << "no more than asked for";
    world.team.clear();
    EXPECT_EQ(NetworkHost().GetHeroTeam(ids, 5), 0);
    SetPlayerWorld(before);
}

TEST_F(GameHooks, ALostLinkSendsThePlayerBackWithOnlyItsTextInTheLoginQueue) {
    GameDataSetQuery()->SetStr(NETTEXT_LINK_LOST, "link lost");
    // Queued first, so that reading "link lost" and then null proves the older text was dropped,
    // not merely placed behind.
    g_objLoginTextQueue.AddText("an older text");
    g_objNetwork.ProcessNetMsg(); // never connected: the link is dead
    EXPECT_EQ(GameStateMachine().GetGameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "link lost");
    EXPECT_EQ(g_objLoginTextQueue.GetNextText(), nullptr);
}

TEST_F(GameHooks, TheTraceTellsTypeAndSizeOfRecordsButNeverTheirBytes) {
    peer::GamePeer server;
    peer::ConnectNetwork(server);
    SetShellTrace(true);
    g_objHero.SetNetworkGuard(true);

    CMsgLoginAccount login;
    ASSERT_TRUE(login.Create("traced_account", "Secret#Pass77", "srv"));
    // The trace goes to stdout; each turn processes what has come so far.
    testing::internal::CaptureStdout();
    const bool bSent = login.Send();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(bSent);
    ASSERT_TRUE(server.SendRecord(1016, {0x01, 0x00, 0x00, 0x00}));
    // Up to 600 turns with 20 ms pauses, about twelve seconds, give the record time to arrive; the
    // loop ends at the first "received " line.
    for (int i = 0; i < 600 && out.find("received ") == std::string::npos; ++i) {
        testing::internal::CaptureStdout();
        g_objNetwork.ProcessNetMsg();
        out += testing::internal::GetCapturedStdout();
        if (out.find("received ") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    SetShellTrace(false);
    EXPECT_TRUE(server.ExpectRecord(NETMSG_LOGIN_ACCOUNT)) << server.LastError();

    EXPECT_NE(out.find("sent 1060 148\n"), std::string::npos) << out;
    // The traced size is 8 for a payload of four bytes, so it counts four bytes beyond the
    // payload.
    EXPECT_NE(out.find("received 1016 8\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Secret#Pass77"), std::string::npos) << out;
    EXPECT_EQ(out.find("traced_account"), std::string::npos) << out;
    // The four payload bytes written as hex, which would show up if the trace dumped record
    // contents.
    EXPECT_EQ(out.find("01000000"), std::string::npos) << out;
}

} // namespace
