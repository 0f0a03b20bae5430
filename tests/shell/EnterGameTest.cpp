// Entering the game: the main interface made once per process, the toolbar
// and the stage mini-maps on every entry, and the battle's value changes for
// the hero.
#include "InGameDlgFixture.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "ui/main/MainWindowIds.h"
#include "world/TextQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

class EnterGame : public ::testing::Test {
protected:
    EnterGame() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
    }
    ~EnterGame() override {
        m_pDlg.reset();
        g_objHero.Reset();
        g_objHero.SetID(0);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }

    testsupport::TempCwd m_cwd;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(EnterGame, ASecondEntryAddsNoWindowAndEnablesTheToolbarAgain) {
    COrlentDlg& dlg = *m_pDlg;
    EXPECT_EQ(g_pGameInterface, nullptr);
    dlg.EnterGame();
    ASSERT_TRUE(dlg.IsInterfaceCreated());
    EXPECT_EQ(g_pGameInterface, &dlg.m_dlgGameInterface);
    EXPECT_EQ(g_pMainDlg, &dlg);
    EXPECT_TRUE(dlg.m_dlgGameInterface.IsWindowVisible());
    // The in-game windows: the chat and the status head shown, the battle
    // target panel hidden.
    EXPECT_TRUE(dlg.m_dlgGameInterface.GetWindow(312)->IsWindowVisible());
    EXPECT_TRUE(dlg.m_dlgGameInterface.GetWindow(503)->IsWindowVisible());
    EXPECT_FALSE(dlg.m_dlgGameInterface.GetWindow(505)->IsWindowVisible());
    const std::size_t dialogs = YvGuiMgrQuery()->GetDialogs().size();
    const std::size_t registrations = dlg.m_dlgGameInterface.GetRegistrations().size();

    const unsigned buttons[] = {1007, 1010, 1011, 1024, 1026, 1504, 1506, 1507};
    for (unsigned id : buttons)
        dlg.m_dlgGameInterface.GetCtrl(id)->EnableWindow(false);
    dlg.m_dlgGameInterface.GetStageMiniMap(2).MoveWindow(0, 0, 5, 5);
    dlg.EnterGame();
    EXPECT_EQ(YvGuiMgrQuery()->GetDialogs().size(), dialogs);
    EXPECT_EQ(dlg.m_dlgGameInterface.GetRegistrations().size(), registrations);
    for (unsigned id : buttons)
        EXPECT_TRUE(dlg.m_dlgGameInterface.GetCtrl(id)->IsWindowEnabled()) << id;
    const int lefts[] = {10, 230, 450, 670};
    for (int i = 0; i < 4; ++i) {
        RECT rc{};
        dlg.m_dlgGameInterface.GetStageMiniMap(i).GetWindowRect(rc);
        EXPECT_EQ(rc.left, lefts[i]);
    }
}

TEST_F(EnterGame, TheBattlesValueChangesReachOnlyTheHero) {
    g_objHero.SetID(1000001);
    g_objHero.SetMaxMana(300);
    g_objHero.SetMana(100);
    using V = COrlentDlg::SFighterValue;
    // Code 7: the bonus never takes the maximum below 0.
    const V code7{1000001, 1, 7, -1000000};
    m_pDlg->ApplyFighterValue(&code7);
    EXPECT_EQ(g_objHero.GetBattleManaBonus(), -300);
    // Code 2 stops at the maximum mana.
    const V code2{1000001, 1, 2, 1000000};
    m_pDlg->ApplyFighterValue(&code2);
    EXPECT_EQ(g_objHero.GetMana(), g_objHero.GetMaxMana());
    // Another fighter, a Phantling's code, or no record: nothing.
    const V other{1000002, 1, 6, 5};
    const V phantling{1000001, 2, 6, 5};
    m_pDlg->ApplyFighterValue(&other);
    m_pDlg->ApplyFighterValue(&phantling);
    m_pDlg->ApplyFighterValue(nullptr);
    EXPECT_EQ(g_objHero.GetMana(), g_objHero.GetMaxMana());
}

TEST_F(EnterGame, TheBattlesValueChangesGiveTheHerosPhantlingsTheirBonuses) {
    auto owned = std::make_unique<CPhantling>();
    owned->m_id = 3000001;
    owned->m_anAttr[0] = 200; // its maximum life
    owned->SetLife(150);
    CPhantling* p = owned.get();
    g_objHero.AddPhantling(std::move(owned));
    using V = COrlentDlg::SFighterValue;
    struct Case {
        int nCode;
        int nValue;
        std::int32_t nLifeBonus, nAttackBonus, nAgilityBonus;
        std::uint32_t dwLife;
    };
    // clang-format off
    const Case cases[] = {
        {1, 30, 30, 0, 0, 150},    // maximum life + 30
        {5, 260, 60, 0, 0, 150},   // maximum life becomes 260
        {8, 12, 60, 12, 0, 150},   // attack + 12
        {8, 3, 60, 15, 0, 150},
        {9, 7, 60, 7, 0, 150},     // attack becomes 7
        {10, 9, 60, 7, 9, 150},    // agility + 9
        {11, -2, 60, 7, -2, 150},  // agility becomes -2
        {0, -40, 60, 7, -2, 110},  // life - 40
        {4, 80, 60, 7, -2, 80},    // life becomes 80
        {4, -5, 60, 7, -2, 0},     // a negative life is 0
        {2, 50, 60, 7, -2, 0},     // the hero's mana code: nothing for a Phantling
    };
    // clang-format on
    for (const Case& c : cases) {
        const V value{3000001, 2, c.nCode, c.nValue};
        m_pDlg->ApplyFighterValue(&value);
        EXPECT_EQ(p->m_nBattleLifeBonus, c.nLifeBonus) << c.nCode;
        EXPECT_EQ(p->m_nBattleAttackBonus, c.nAttackBonus) << c.nCode;
        EXPECT_EQ(p->m_nBattleAgilityBonus, c.nAgilityBonus) << c.nCode;
        EXPECT_EQ(p->GetLife(), c.dwLife) << c.nCode;
    }
    EXPECT_EQ(p->m_anAttr[0] + static_cast<std::uint32_t>(p->m_nBattleLifeBonus), 260u);
    // Another player's Phantling changes nothing.
    const V other{3000002, 2, 1, 30};
    m_pDlg->ApplyFighterValue(&other);
    EXPECT_EQ(p->m_nBattleLifeBonus, 60);
    g_objHero.ClearPhantlings();
}

// The game windows as a battle's end brings them back: the chat input with
// the keyboard, the news buttons as the information filter wants them, and
// no mini-map after a game master's battle begun from a player-kill choice.
TEST_F(EnterGame, TheGameWindowsComeBackAsTheBattleBeganThem) {
    COrlentDlg& dlg = *m_pDlg;
    dlg.EnterGame();
    CMyYvDialog* pMiniMap = dlg.m_dlgGameInterface.GetWindow(IDD_CDlgMiniMap);
    ASSERT_NE(pMiniMap, nullptr);
    EXPECT_TRUE(dlg.m_dlgGameInterface.m_CDlgChatInput.IsEditFocused());
    struct Case {
        const char* what;
        const char* name;
        bool bShowNews;
        bool bMiniMap;
    };
    const Case cases[] = {
        {"a player's pick", "Ann", true, true},
        {"a game master's pick", "[QX]Ann", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.SetName(c.name);
        dlg.m_dlgGameInterface.m_CDlgInfoFilter.SetShowFlagValue(c.bShowNews);
        dlg.DispatchCommand(UICMD_PK_CHOOSE, 0);
        ASSERT_TRUE(dlg.IsBattleTarget());
        pMiniMap->ShowDialog(0);
        dlg.m_dlgGameInterface.m_CDlgChatInput.LoseEditFocus();
        const auto posted = testshell::CatchPosted([&] { dlg.RestoreGameWindowsAfterBattle(); });
        EXPECT_EQ(pMiniMap->IsWindowVisible(), c.bMiniMap);
        EXPECT_EQ(dlg.IsBattleTarget(), c.bMiniMap) << "a game master's pick ends";
        EXPECT_EQ(std::count(posted.begin(), posted.end(), std::pair<int, int>{1294, 0}),
                  c.bShowNews ? 1 : 0);
        EXPECT_TRUE(dlg.m_dlgGameInterface.m_CDlgChatInput.IsEditFocused());
        dlg.ResetMouseMode();
    }
}

} // namespace

namespace {

// The dialogs of the GUI library drawn on the screen now, by id.
std::vector<unsigned> ShownDialogs() {
    std::vector<unsigned> shown;
    for (const CYvDialog* d : YvGuiMgrQuery()->GetDialogs())
        if (d->IsWindowVisible())
            shown.push_back(d->GetDialogID());
    return shown;
}

} // namespace

// Back on the login screen, by the player's log-out or by a lost link,
// nothing of the game stays drawn: the login screen is all there is.
TEST_F(EnterGame, BackOnTheLoginScreenNoGameWindowStaysDrawn) {
    COrlentDlg& dlg = *m_pDlg;
    struct {
        const char* how;
        bool bLostLink;
    } const cases[] = {{"log-out", false}, {"lost link", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        dlg.EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        // What a visit leaves open: the chat's tools, a notice, the help.
        dlg.m_dlgGameInterface.GetWindow(IDD_CDlgChatButtons)->ShowDialog(5);
        dlg.m_dlgGameInterface.GetWindow(IDD_CDlgHelpTip)->ShowDialog(5);
        ASSERT_TRUE(dlg.m_dlgGameInterface.GetWindow(312)->IsWindowVisible());
        if (c.bLostLink) {
            g_objLoginTextQueue.AddText("The connection to the server was lost.");
            GameStateMachine().SetGameState(GAMESTATE_BACK_TO_LOGIN);
            dlg.RunGameState();
        } else {
            dlg.DispatchCommand(UICMD_SYSTEM, 3);
        }
        // What the way back posted runs, and the login screen's frames.
        for (int i = 0; i < 3; ++i) {
            while (plat::window::PumpMessages() > 0) {
            }
            dlg.RunGameState();
        }
        EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
        EXPECT_TRUE(dlg.m_wndLogin.IsShown());
        // The title band and the login screen, nothing else.
        EXPECT_EQ(ShownDialogs(), (std::vector<unsigned>{195, 129}));
    }
}
