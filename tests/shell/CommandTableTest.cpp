// The main dialog's one dispatcher: which ids reach a row, the family
// handler, data carried by key, and the rows of the login and battle paths.
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "role/MagicSet.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainCommands.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"
#include "ui/battle/BattleUI.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using peer::GamePeer;

TEST(CommandNames, EveryListedIdHasItsNameAndNoOtherIdHasOne) {
    struct Case {
        std::uint32_t id;
        const char* name; // null: no row
    };
    const Case cases[] = {
        {0, "UICMD_ESCAPE"},
        {5, nullptr},
        {36, nullptr},
        {175, nullptr},
        {178, "UICMD_IMPROVE_SHOP_REFRESH"},
        {1025, "UICMD_SETTINGS_LOAD"},
        {1096, nullptr},
        {1100, "UICMD_BATTLE_ACTIONS_DONE"},
        {1212, "UICMD_TOTEM_REGISTER_MODE"},
        {1259, nullptr},
        {1260, nullptr},
        {1280, nullptr},
        {1281, "UICMD_EXAM_B_START"},
        {1794, "UICMD_STAGE_MEMBER_STEP"},
        {3008, "UICMD_LOGIN_SEED_READY"},
        {8200, "UICMD_CONTACT_REQUEST"},
        {8201, nullptr},
        {0xFFFFFFFFu, nullptr},
    };
    for (const Case& c : cases) {
        const char* name = MainCommandName(c.id);
        if (c.name == nullptr)
            EXPECT_EQ(name, nullptr) << c.id;
        else
            EXPECT_STREQ(name, c.name) << c.id;
    }
    // 166 rows below 179 (13 ids there have none) and 382 above.
    EXPECT_EQ(MainCommandCount(), 548u);
}

class CommandTable : public ::testing::Test {
protected:
    CommandTable() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
    }
    ~CommandTable() override {
        m_pDlg.reset();
        g_objNetwork.Destroy();
        QueryDefaultBattle()->SetWatchMode(0);
        QueryDefaultBattle()->Reset();
        CBattleUI::Instance().Reset();
        g_objHero.SetID(0);
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    void Connect() {
        m_pPeer = std::make_unique<GamePeer>();
        ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(*m_pPeer));
    }
    COrlentDlg& Dlg() { return *m_pDlg; }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
    std::unique_ptr<GamePeer> m_pPeer;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

// Every listed id has its row.
TEST_F(CommandTable, EveryListedIdHasARowButThoseWaitingForTheirData) {
    const std::vector<std::uint32_t> expected;
    std::vector<std::uint32_t> without;
    for (std::uint32_t id = 0; id <= 9000; ++id)
        if (MainCommandName(id) != nullptr && !Dlg().HasCommand(id))
            without.push_back(id);
    EXPECT_EQ(without, expected);
}

TEST_F(CommandTable, FamilyIdsGoToTheFamilyHandlerAndUnlistedIdsDoNothing) {
    std::vector<std::uint32_t> family;
    std::vector<std::uint32_t> rows;
    for (std::uint32_t id = 1255; id <= 1290; ++id) {
        Dlg().SetCommand(id, [&rows, id](int) { rows.push_back(id); });
        Dlg().SetFamilyCommand(id, [&family, id](int) { family.push_back(id); });
    }
    // Rows for ids the table does not list are refused.
    Dlg().SetCommand(5, [&rows](int) { rows.push_back(5); });
    Dlg().SetCommand(9000, [&rows](int) { rows.push_back(9000); });

    for (std::uint32_t id = 1255; id <= 1290; ++id)
        SendMainDlgCmd(static_cast<int>(id), 0);
    for (int id : {5, 36, 1096, 8201, 9000, -1})
        SendMainDlgCmd(id, 0);

    std::vector<std::uint32_t> wantFamily;
    for (std::uint32_t id = 1260; id <= 1280; ++id)
        wantFamily.push_back(id);
    EXPECT_EQ(family, wantFamily);
    EXPECT_EQ(Dlg().GetFamilyCommandsRun(), 21u);
    // 1255-1259 have no row either; 1281 and up do.
    EXPECT_EQ(rows,
              (std::vector<std::uint32_t>{1281, 1282, 1283, 1284, 1285, 1286, 1287, 1288, 1290}));
    EXPECT_EQ(Dlg().GetCommandsRun(), 9u);
}

TEST_F(CommandTable, DataCarriedByKeyIsReleasedWhetherOrNotTheRowTookIt) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> taken;
    std::vector<int> keys;
    // 1711 looks its pair up; 1712 finds nothing to do and leaves it.
    Dlg().SetCommand(1711, [&](int key) {
        std::uint32_t owner = 0;
        std::uint32_t item = 0;
        if (TakeUiCmdPair(key, owner, item))
            taken.emplace_back(owner, item);
    });
    Dlg().SetCommand(1712, [&](int key) { keys.push_back(key); });
    ASSERT_TRUE(PostMainDlgCmdPair(1711, 1000001, 4000000002u));
    ASSERT_TRUE(PostMainDlgCmdPair(1712, 7, 8));
    ASSERT_TRUE(PostMainDlgCmdText(1087, "http://example.org/"));
    plat::window::PumpMessages();

    EXPECT_EQ(taken,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1000001, 4000000002u}}));
    ASSERT_EQ(keys.size(), 1u);
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    EXPECT_FALSE(TakeUiCmdPair(keys[0], a, b)); // released after the row
    // 1087 has no row here: its text is dropped all the same.
    std::string text;
    EXPECT_FALSE(TakeUiCmdText(keys[0] + 1, text));
    // A key that names nothing (a made-up argument) reads nothing.
    EXPECT_FALSE(TakeUiCmdPair(123456, a, b));
}

TEST_F(CommandTable, LogOutPostsTheSystemCommandThatRunsAfterIt) {
    std::vector<std::string> seen;
    Dlg().SetCommand(65, [&](int n) { seen.push_back("65:" + std::to_string(n)); });
    Dlg().SetCommand(1156, [&](int n) { seen.push_back("1156:" + std::to_string(n)); });
    PostMainDlgCmd(130, 0);
    PostMainDlgCmd(1156, 4);
    plat::window::PumpMessages();
    plat::window::PumpMessages();
    EXPECT_EQ(seen, (std::vector<std::string>{"1156:4", "65:3"}));
}

TEST_F(CommandTable, RoundsAreReportedOnlyOutsideAWatchedBattle) {
    Connect();
    g_objHero.SetID(1000123);
    CBattle* pBattle = QueryDefaultBattle();
    // Watched round 5 sends nothing; round 6 is the first record to arrive.
    pBattle->SetRound(5);
    pBattle->SetWatchMode(2);
    SendMainDlgCmd(1100, 0);
    pBattle->SetRound(6);
    pBattle->SetWatchMode(0);
    SendMainDlgCmd(1100, 0);
    g_objNetwork.ProcessNetMsg(); // writes what was queued
    peer::Record rec;
    ASSERT_TRUE(m_pPeer->ExpectRecord(1040, &rec));
    EXPECT_EQ(rec.Get<std::uint8_t>(4), 2u);        // sub-type: round shown
    EXPECT_EQ(rec.Get<std::uint32_t>(8), 1000123u); // the hero
    EXPECT_EQ(rec.Get<std::uint8_t>(12), 1u);       // a player
    EXPECT_EQ(rec.Get<std::uint32_t>(16), 6u);      // the round
}

TEST_F(CommandTable, ARoundNoticeOfZeroStartsTheRoundWithoutACountdown) {
    SendMainDlgCmd(1098, 0);
    EXPECT_EQ(CBattleUI::Instance().GetInputSeconds(), 0);
    EXPECT_EQ(QueryDefaultBattle()->GetState(), 3); // command input
    SendMainDlgCmd(1098, 30);
    EXPECT_EQ(CBattleUI::Instance().GetInputSeconds(), 30);
    SendMainDlgCmd(1156, 9);
    EXPECT_EQ(QueryDefaultBattle()->GetRound(), 9);
}

TEST_F(CommandTable, EscapeWaitsForTheExitConfirmationAndGoesToTheLoginScreenFirst) {
    // The login window is up before the game: Esc goes to its movie.
    ASSERT_TRUE(Dlg().m_wndLogin.IsShown());
    SendMainDlgCmd(0, 0);
    EXPECT_EQ(Dlg().GetExitRequest(), -1);
    // While the exit confirmation is up nothing happens, even when forced.
    Dlg().SetExitConfirmReady(true);
    SendMainDlgCmd(0, 1);
    EXPECT_EQ(Dlg().GetExitRequest(), -1);
    SendMainDlgCmd(66, 0);
    EXPECT_FALSE(Dlg().IsExitConfirmReady());
    // A non-zero argument skips the login screens and saves first; the
    // request (0: the rule decides) then quits at once, as the login window
    // is up, and the quit saves once more.
    const unsigned saves = Dlg().GetSettingsSaveCount();
    SendMainDlgCmd(0, 1);
    EXPECT_EQ(Dlg().GetExitRequest(), 0);
    EXPECT_TRUE(Dlg().HasQuit());
    EXPECT_EQ(Dlg().GetSettingsSaveCount(), saves + 2);
}

// A world with one player in view, the inviter.
class CInviterWorld : public IPlayerWorld {
public:
    CInviterWorld() {
        m_player.m_Info.id = 1000042;
        m_player.SetName("Rival%s");
    }
    CPlayer* FindPlayer(OBJID id, bool) override { return id == 1000042 ? &m_player : nullptr; }
    CPlayer m_player;
};

TEST_F(CommandTable, ABattleInvitationAsksByItsKindWithTheNameAsAnArgument) {
    IPlayerWorld& before = PlayerWorld();
    CInviterWorld world;
    SetPlayerWorld(&world);
    GameDataSetQuery()->SetStr(150125, "%s wants to fight");
    GameDataSetQuery()->SetStr(150127, "%s asks for a duel");
    Dlg().EnterGame(); // the box exists from here on
    struct Case {
        int kind;
        const char* text; // null: not asked
    };
    for (const Case& c : {Case{5, "Rival%s wants to fight"}, Case{3, "Rival%s asks for a duel"},
                          Case{2, nullptr}, Case{7, nullptr}}) {
        Dlg().m_dlgMsgBox.CloseKind(1001);
        ASSERT_EQ(g_objHero.GetHeroBattle().OnInvite(c.kind, 1000042), 1);
        SendMainDlgCmd(1505, 0);
        if (c.text == nullptr) {
            EXPECT_FALSE(Dlg().m_dlgMsgBox.IsShowingKind(1001)) << c.kind;
            continue;
        }
        ASSERT_TRUE(Dlg().m_dlgMsgBox.IsShowingKind(1001)) << c.kind;
        std::string shown;
        EXPECT_EQ(Dlg().m_dlgMsgBox.Text().GetText(shown), c.text);
    }
    SetPlayerWorld(&before);
}

TEST_F(CommandTable, TheAnswerToABattleInvitationReachesTheOneWhoAsked) {
    IPlayerWorld& before = PlayerWorld();
    CInviterWorld world;
    SetPlayerWorld(&world);
    GameDataSetQuery()->SetStr(150125, "%s wants to fight");
    Dlg().EnterGame(); // the box exists from here on
    Connect();
    g_objHero.SetID(1000123);
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        Dlg().m_dlgMsgBox.CloseKind(1001);
        ASSERT_EQ(g_objHero.GetHeroBattle().OnInvite(5, 1000042), 1);
        SendMainDlgCmd(1505, 0);
        ASSERT_TRUE(Dlg().m_dlgMsgBox.IsShowingKind(1001));
        // The box's OK (1) or Cancel (2), as a press of the player.
        Dlg().m_dlgMsgBox.SendMessageA(WM_COMMAND, accept ? 1 : 2, 0);
        g_objNetwork.ProcessNetMsg(); // writes what was queued
        peer::Record rec;
        ASSERT_TRUE(m_pPeer->ExpectRecord(1158, &rec));
        EXPECT_EQ(rec.Get<std::uint8_t>(4), accept ? 2u : 3u); // accept or refuse
        EXPECT_EQ(rec.Get<std::uint32_t>(8), 5u);              // the kind asked for
        EXPECT_EQ(rec.Get<std::uint32_t>(12), 1000123u);       // the hero
        EXPECT_EQ(rec.Get<std::uint32_t>(16), 1000042u);       // the one who asked
    }
    SetPlayerWorld(&before);
}

TEST_F(CommandTable, APickedFallenFighterTakesThePendingSkillOnTheWire) {
    Connect();
    SetBattleMapFactory(&CreateNewTessary);
    g_objHero.SetID(1000321);
    CRoleRecord skill;
    // A skill on anyone: it waits for its fallen fighter.
    skill.PutU32(MAGICTYPE_ID, 200032).PutU32(MAGICTYPE_LEVEL, 4).PutU32(MAGICTYPE_TYPE, 1002);
    skill.PutU32(MAGICTYPE_TARGET_TYPE, 3);
    RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(200032, 4), skill);
    ASSERT_NE(g_objHero.GetMagicSet().AddMagic(200032, 4, 0), nullptr);
    CBattle* pBattle = QueryDefaultBattle();
    pBattle->SetHeroId(1000321);
    FighterRecord hero{};
    hero.nType = FIGHTER_PLAYER;
    hero.id = 1000321;
    hero.nCamp = 1;
    hero.usPlace = 1;
    hero.nLife = hero.nMaxLife = 100;
    ASSERT_NE(pBattle->AddFighter(&hero), nullptr);
    pBattle->SetRound(7);
    CBattleUI& ui = CBattleUI::Instance();
    // Outside the command input no skill is chosen, and a pick sends nothing.
    EXPECT_FALSE(ui.SelectSkill(200032));
    SendMainDlgCmd(1769, 1000999);
    SendMainDlgCmd(1098, 30); // the round's command input
    EXPECT_FALSE(ui.SelectSkill(0));
    EXPECT_FALSE(ui.SelectSkill(4242)); // not the hero's

    struct Case {
        std::uint32_t cmd;
        std::uint32_t target;
        std::uint32_t type;
    };
    for (const Case& c : {Case{1768, 4000123, 2}, Case{1769, 1000999, 1}}) {
        SCOPED_TRACE(c.cmd);
        // Each case is a round of its own: the hero commands again.
        pBattle->GetFighterInfo(FIGHTER_PLAYER, 1000321)->SetCommandReady(0);
        SendMainDlgCmd(1098, 30);
        ASSERT_TRUE(ui.SelectSkill(200032));
        SendMainDlgCmd(static_cast<int>(c.cmd), static_cast<int>(c.target));
        g_objNetwork.ProcessNetMsg();
        peer::Record rec;
        ASSERT_TRUE(m_pPeer->ExpectRecord(1041, &rec));
        EXPECT_EQ(rec.Get<std::uint32_t>(4), 99u);       // magic on a fighter
        EXPECT_EQ(rec.Get<std::uint8_t>(8), 7u);         // the round
        EXPECT_EQ(rec.Get<std::uint32_t>(12), 1000321u); // the hero acts
        EXPECT_EQ(rec.Get<std::uint32_t>(16), 1u);
        EXPECT_EQ(rec.Get<std::uint32_t>(20), c.target);
        EXPECT_EQ(rec.Get<std::uint32_t>(28), c.type);
        EXPECT_EQ(rec.Get<std::uint32_t>(32), 200032u);
        EXPECT_EQ(rec.Get<std::uint32_t>(36), 4u); // the skill's level
        EXPECT_EQ(rec.Get<std::uint32_t>(40), 1u);
        EXPECT_EQ(ui.GetPendingSkill(), 0);
        EXPECT_EQ(ui.GetCommandFighter(), nullptr); // the hero has its command
    }
    // Nothing waits any more: a further pick sends nothing.
    SendMainDlgCmd(1768, 4000123);
    g_objNetwork.ProcessNetMsg();
    EXPECT_FALSE(m_pPeer->ExpectRecord(1041, nullptr, 200));
    g_objHero.GetMagicSet().Clear();
    SetBattleMapFactory(nullptr);
}

TEST_F(CommandTable, TheBattleBarRowsAndTheResultWindow) {
    CDlgBattleCmdHero& bar = Dlg().m_dlgGameInterface.m_CDlgBattleCmdHero;
    CBattleUI& ui = CBattleUI::Instance();
    // 5001: a million or more arrives a hundred times too large.
    struct Notice {
        int value;
        int stored;
    };
    for (const Notice& n : {Notice{0, 0}, Notice{999999, 999999}, Notice{1000000, 10000},
                            Notice{123456789, 1234567}}) {
        SendMainDlgCmd(5001, n.value);
        EXPECT_EQ(ui.GetQuickMagic(), n.value);
        EXPECT_EQ(bar.GetPendingQuickMagic(), n.stored) << n.value;
    }
    // 1501: the battle's hero row, not the argument, names the picture.
    QueryDefaultBattle()->Reset(); // row 1 after a reset
    SendMainDlgCmd(1501, 0);
    EXPECT_EQ(bar.GetFrontPicture(), "MenuBattle_PetFront");
    // 1362 refreshes; 1502 goes on only while a bar is up.
    const unsigned refreshes = bar.GetRefreshCount();
    SendMainDlgCmd(1362, 0);
    EXPECT_EQ(bar.GetRefreshCount(), refreshes + 1);
    SendMainDlgCmd(1502, 0);
    EXPECT_FALSE(bar.IsWindowVisible());
    // 1364 shows the result window in the battle's next frame.
    CMyYvDialog* pResult = Dlg().m_dlgGameInterface.GetWindow(479);
    ASSERT_NE(pResult, nullptr);
    EXPECT_FALSE(pResult->IsWindowVisible());
    SendMainDlgCmd(1364, 0);
    ui.ProcessResult();
    EXPECT_TRUE(pResult->IsWindowVisible());
    // 23: the PK pick with its cursor mode and the battle-target flag.
    SendMainDlgCmd(23, 0);
    EXPECT_EQ(Dlg().GetMouseMode(), 26);
    EXPECT_TRUE(ui.IsPickingTarget());
    // 1: minimised, unless the exit confirmation is up.
    Dlg().SetExitConfirmReady(true);
    SendMainDlgCmd(1, 0);
    EXPECT_FALSE(Dlg().IsFrameMinimised());
    Dlg().SetExitConfirmReady(false);
    SendMainDlgCmd(1, 0);
    EXPECT_TRUE(Dlg().IsFrameMinimised());
}

} // namespace
