// The world as the running program answers the roles: the production player
// world under the hero (origin names, a special region left, sounds at a
// world point, the auto-run), the chat bubbles that roles' talk puts over
// their heads, and the auto-run's found path that the main dialog turns into
// the hero's walk. Everything goes through the main dialog, its frame and its
// window queue, with the hooks the program installs.
#include "battle/Battle.h"
#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "feature/Safeguard.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/GfxRecorder.h"
#include "role/ChatBubble.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "role/SayHelloMgr.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "window/Window.h"
#include "world/AutoRun.h"
#include "world/GameMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr OBJID kAnswerHeroId = 1000777;

// The program in the game world without a server (the local test mode), on
// the small fixture map.
class WorldAnswers : public ::testing::Test {
protected:
    WorldAnswers() {
        InstallGameHooks();
        RoleDataQuery()->SetLocalMode(true);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_bInGameStateStep = false;
        QueryDefaultBattle()->SetActive(false);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->OnTimer(1); // the login screen enters the game at once
        EXPECT_EQ(GameState(), GAMESTATE_IN_GAME);
        static const std::string map =
            std::filesystem::absolute(testsupport::DataDir() / "maps" / "small.DMap").string();
        EXPECT_TRUE(QueryDefaultGamemap()->LoadDataMap(map.c_str()));
        g_objHero.SetID(kAnswerHeroId);
        g_objHero.SetStatus(0, 0);
        g_objHero.SetPos(1, 1);
        QueryAutoRun().Reset();
        QueryAutoRun().SetSearchMode(1);
        plat::sound::Reset();
    }
    ~WorldAnswers() override {
        QueryAutoRun().Reset();
        m_pDlg.reset();
        g_objHero.Reset();
        g_objHero.SetPos(0, 0);
        g_objHero.SetID(0);
        RoleDataQuery()->SetLocalMode(false);
        QueryDefaultBattle()->SetHeroId(0);
        QueryDefaultBattle()->SetActive(false);
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
        plat::sound::Reset();
    }

    testsupport::TempCwd m_cwd;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(WorldAnswers, TheWorldUnderTheHeroAnswersOriginsRegionsAndSounds) {
    IPlayerWorld& world = PlayerWorld();
    // Origin names come from the hero's name cache; an unknown one is asked
    // of the server and shows nothing yet.
    g_objHero.SetRoleName(7, "Eastvale");
    ASSERT_NE(world.GetOriginName(7), nullptr);
    EXPECT_STREQ(world.GetOriginName(7), "Eastvale");
    EXPECT_EQ(world.GetOriginName(8), nullptr);

    // A role that gains the special-region status tells the hero's region
    // guard that the region was left.
    ASSERT_NE(g_objHero.GetSafeguard(), nullptr);
    g_objHero.GetSafeguard()->EnterRegion(42);
    CPlayer role;
    role.SetStatus(ROLESTATUS_SPECIAL_REGION);
    EXPECT_EQ(g_objHero.GetSafeguard()->GetRegion(), 0u);

    // A sound at a world point reaches the sound services as asked.
    world.PlaySound("sound/levelup.wav", 320, 240, 2000, 0, 1);
    const auto calls = plat::sound::Calls("sound/levelup.wav");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "play3d");
    EXPECT_EQ(calls[0].x, 320);
    EXPECT_EQ(calls[0].range, 2000);
    EXPECT_EQ(calls[0].flag, 1);
}

TEST_F(WorldAnswers, AFoundPathReachesTheMainDialogAndTheHeroWalks) {
    CrtSrand(1);
    QueryAutoRun().RunTo(3, 4, "Well");
    EXPECT_TRUE(PlayerWorld().IsAutoRunning());
    EXPECT_FALSE(QueryAutoRun().IsWalking());

    // The search's report comes through the main dialog's window queue, as
    // the program's loop hands it on.
    const bool bWalking = testsupport::WaitUntil([] {
        plat::window::WaitMessage(20);
        plat::window::PumpMessages();
        return QueryAutoRun().IsWalking() != 0;
    });
    ASSERT_TRUE(bWalking);
    EXPECT_EQ(g_objHero.m_Info.cmdProc.iType, _COMMAND_AUTOWALK);
    EXPECT_EQ(g_objHero.m_Info.cmdProc.posCell, QueryAutoRun().GetTarget());

    // A stop asked through the bus ends the run.
    SendMessageA(m_pDlg->GetSafeHwnd(), WM_MAINCMD, UICMD_AUTORUN_EVENT, AUTORUN_EVENT_STOP);
    plat::window::PumpMessages();
    EXPECT_FALSE(PlayerWorld().IsAutoRunning());
}

TEST_F(WorldAnswers, TalkOverAHeadShowsAsABubbleUntilItsLinesExpire) {
    testsupport::ManualClock clock{500000};
    g_objHero.SayHello("Fine weather today", 0);
    g_objHero.SayHello("for a walk", 1);
    ASSERT_EQ(g_objHero.GetSayHelloMgr()->GetEntryAmount(), 1);
    ASSERT_NE(g_objHero.GetSayHelloMgr()->GetBubble(kAnswerHeroId), nullptr);
    EXPECT_EQ(g_objHero.GetSayHelloMgr()->GetBubble(kAnswerHeroId)->GetLineAmount(), 2);
    g_objHero.SayHello("Hello", 0);
    EXPECT_EQ(g_objHero.GetSayHelloMgr()->GetBubble(kAnswerHeroId)->GetLineAmount(), 1);

    // A fighter's line outside a battle is no bubble.
    g_objHero.GetSayHelloMgr()->SayHello(55, SAYHELLO_KIND_FIGHTER, "charge", 1);
    EXPECT_EQ(g_objHero.GetSayHelloMgr()->GetBubble(55), nullptr);

    // The view at normal scale with the hero well inside the screen, what
    // earlier frames of the process left behind notwithstanding.
    QueryDefaultGamemap()->SetViewScale(100);
    const POINT view{0, -300};
    QueryDefaultGamemap()->SetViewOrigin(&view);
    g_objHero.SetPos(1, 1); // its screen point under this view
    plat::gfx::Reset();
    m_pDlg->OnTimer(1); // a world frame
    bool bDrawn = false;
    for (const plat::gfx::DrawCall& call : plat::gfx::LastFrame())
        bDrawn = bDrawn || call.text.find("Hello") != std::string::npos;
    EXPECT_TRUE(bDrawn) << "the bubble's line is drawn in the frame";

    // Ten seconds on the line is gone; the frame after that drops the
    // bubble.
    clock.Advance(CHATBUBBLE_LINE_LIFE_MS + 1);
    m_pDlg->OnTimer(1);
    m_pDlg->OnTimer(1);
    EXPECT_EQ(g_objHero.GetSayHelloMgr()->GetEntryAmount(), 0);
}

} // namespace
