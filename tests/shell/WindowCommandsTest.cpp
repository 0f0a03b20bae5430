// The window rows of the main dialog's command table: team answers and
// questions, the player pick, the per-character settings' removal and the
// link opener behind the web-link gate.
#include "battle/Battle.h"
#include "browser/Browser.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/Trade.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sends numbered commands to the main dialog through DispatchCommand and checks what follows:
// mouse modes, question boxes, windows, chat lines, files, opened links and records arriving at
// the test peer. WindowCommands needs just the dialog, while HeroRows also enters the game on the
// small field and connects to the peer. Hero, network, chat list, map and data tables are global,
// so both fixtures undo their changes, and the dialog is destroyed before the game hooks are
// removed. Several tables run their cases on one dialog, so a row may depend on the rows before
// it.
class WindowCommands : public ::testing::Test {
protected:
    WindowCommands() { InstallGameHooks(); }
    ~WindowCommands() override {
        // The dialog goes first, while the interface manager and the hooks it was created with
        // still exist.
        dlg.reset();
        RoleDataQuery()->Clear();
        plat::browser::SetLaunchEnabled(true);
        SetCurrentServerName(nullptr);
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->m_wndLogin.ShowDialog(false);
        // No real browser starts, but OpenCount still counts the openings that pass the gate.
        plat::browser::SetLaunchEnabled(false);
    }
    // The key of a posted link text, as the talk message posts it.
    int LinkKey(const std::string& link) {
        std::vector<int> keys;
        // A temporary window takes the place of the main dialog, so the key can be read from the
        // message without the command running and using it up.
        HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
            if (msg == WM_MAINCMD && w == 1087)
                keys.push_back(static_cast<int>(l));
            return LRESULT{0};
        });
        // The handle is global, so it is kept here and put back before the temporary window goes.
        HWND hBefore = g_hMainDlgWnd.load();
        g_hMainDlgWnd = hWnd;
        PostMainDlgCmdText(1087, link);
        // The message is only queued by the post. It has to be delivered while the temporary
        // window still exists.
        while (plat::window::PumpMessages() > 0) {
        }
        g_hMainDlgWnd = hBefore;
        DestroyWindow(hWnd);
        // -1 means that no link message arrived.
        return keys.empty() ? -1 : keys[0];
    }

    // As a member it exists before the constructor body and outlasts the destructor body, so the
    // dialog lives entirely inside the temporary folder.
    testsupport::TempCwd cwd;
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(WindowCommands, ALinkOpensOnceAndOnlyThroughTheGate) {
    CRoleRecord rec;
    rec.PutText(0, "example.com", LINK_KEY_SIZE);
    RoleDataQuery()->SetRecord(ROLETABLE_LINK_KEY, 0, rec);
    // The counter is not reset between tests, so the checks use the difference.
    const int before = plat::browser::OpenCount();
    const int key = LinkKey("https://www.example.com/news");
    ASSERT_GE(key, 0);
    dlg->DispatchCommand(1087, key);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
    // The key was taken: a second command with it opens nothing.
    dlg->DispatchCommand(1087, key);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
    // A host outside the allowed keys, and a made-up key.
    dlg->DispatchCommand(1087, LinkKey("https://evil.net/?example.com"));
    dlg->DispatchCommand(1087, 424242);
    EXPECT_EQ(plat::browser::OpenCount() - before, 1);
}

TEST_F(WindowCommands, TheSettingsFileGoesAndNamesCannotLeaveTheLogFolder) {
    g_objHero.Reset();
    // Server and hero name form the folder, here Log/Srv/Hero.
    g_objHero.SetName("Hero");
    SetCurrentServerName("Srv");
    fs::create_directories("Log/Srv/Hero");
    cwd.Write("Log/Srv/Hero/Setup.ini", "[x]\n");
    // The settings under the name's hash go too.
    char szHash[SETTINGS_PATH_SIZE];
    CharacterSettingsPath(szHash, "Srv", "Hero");
    fs::create_directories(fs::path(szHash).parent_path());
    cwd.Write(szHash, "[x]\n");
    dlg->DispatchCommand(75, 3);
    EXPECT_FALSE(fs::exists("Log/Srv/Hero/Setup.ini"));
    EXPECT_FALSE(fs::exists(szHash));
    EXPECT_TRUE(fs::exists(fs::path(szHash).parent_path())) << "only the file goes";

    // A server name that climbs: the file outside the log folder stays.
    SetCurrentServerName("../..");
    // Both files lie outside Log and would be lost if the server name were joined to the path as
    // it stands.
    cwd.Write("Setup.ini", "[keep]\n");
    fs::create_directories("Hero");
    cwd.Write("Hero/Setup.ini", "[keep]\n");
    dlg->DispatchCommand(75, 3);
    EXPECT_TRUE(fs::exists("Setup.ini"));
    EXPECT_TRUE(fs::exists("Hero/Setup.ini"));
    // Searching backwards from position 0 can match at the very start only, so this tests the
    // prefix.
    EXPECT_EQ(CharacterSetupPath("Hero").rfind("Log/", 0), 0u);
    // This fixture's destructor does not touch the hero, so the name is cleared here.
    g_objHero.Reset();
}

TEST_F(WindowCommands, TeamQuestionsShowTheBoxAndThePlayerPickToggles) {
    dlg->DispatchCommand(1021, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), 2);
    dlg->DispatchCommand(1022, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), 1);

    // Mode 1 is the resting mode. The first 58 starts the pick with 16 and the second returns to
    // 1.
    EXPECT_EQ(dlg->GetMouseMode(), 1);
    dlg->DispatchCommand(58, 0);
    EXPECT_EQ(dlg->GetMouseMode(), 16);
    dlg->DispatchCommand(58, 0);
    EXPECT_EQ(dlg->GetMouseMode(), 1);
}

// The hero's window rows in the game, on the small field, with the test peer
// as the server.
class HeroRows : public ::testing::Test {
protected:
    static constexpr OBJID kHeroId = 1000777;
    // Small enough to fit an int, which is what DispatchCommand takes as its argument.
    static constexpr OBJID kPhantlingId = 70000011;

    HeroRows() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        m_pDlg = std::make_unique<COrlentDlg>();
        // EXPECT is used because gtest's fatal checks cannot stand in a constructor.
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        // The dialog is created in the login state and enters the game before the state changes,
        // as in a real login.
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        // Clears what an earlier test left before the id and the cell are set.
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        PlaceHero(1, 1);
        g_objChatMsgList.Clear();
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        // Open comes first: the peer takes up the connection that is already waiting, all on one
        // thread.
        EXPECT_TRUE(m_peer.Accept());
    }
    ~HeroRows() override {
        // Players added by a test are removed here, so the tests do not delete them.
        g_objPlayerSet.DelAllPlayer(0);
        m_pDlg.reset();
        g_objNetwork.Destroy();
        g_objHero.ClearPhantlings();
        g_objHero.Reset();
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        RoleDataExQuery()->Clear();
        testsupport::LeaveSmallFieldStage();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    static void PlaceHero(int x, int y) {
        // Both positions are set, so the hero stands still on one cell rather than being on the
        // way to it.
        g_objHero.SetPos(x, y);
        g_objHero.SetSyncPos(x, y);
    }
    std::vector<peer::Record> Sent() {
        // Lets the network do its pending work first, so records just queued reach the peer.
        // Reading takes them away, so a second call returns just what came since.
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    // The last chat line's text and channel, or empty.
    static std::pair<std::string, int> LastLine() {
        const std::size_t n = g_objChatMsgList.GetAmount();
        // Without this check n - 1 would wrap round to a huge index.
        if (n == 0)
            return {};
        const SChatLine* line = g_objChatMsgList.GetLine(n - 1);
        return {line->text, line->channel};
    }
    CPhantling& OwnPhantling() {
        auto p = std::make_unique<CPhantling>();
        p->m_id = kPhantlingId;
        // The reference is taken before the pointer is moved. The object itself stays where it is,
        // and the hero owns it from then on.
        CPhantling& ref = *p;
        g_objHero.AddPhantling(std::move(p));
        return ref;
    }
    void Drag(int nSrcKind, int nSlot) {
        SDragInfo info{};
        // In these tests 3 is a drag out of the bag and 29 a drag of a Phantling.
        info.nSrcKind = nSrcKind;
        info.nSlot = nSlot;
        m_pDlg->m_dragMgr.StartDrag(1, &info);
    }

    testsupport::TempCwd m_cwd;
    // No test here advances this clock, so nothing times out between a command and its check.
    testsupport::ManualClock m_clock{500000};
    peer::GamePeer m_peer;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(HeroRows, PicksQuestionsAndWindowSwitchesAsATable) {
    struct Pick {
        std::uint32_t nCmd;
        int nMode;
    };
    // The modes all differ, so a command that does nothing leaves the mode of the row before and
    // fails.
    for (const Pick& c :
         {Pick{26, 6}, Pick{27, 7}, Pick{33, 9}, Pick{34, 8}, Pick{37, 5}, Pick{141, 30},
          Pick{154, 10}, Pick{170, 34}, Pick{1069, 13}, Pick{1119, 25}, Pick{21, 12}}) {
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.nMode) << c.nCmd;
    }
    GameDataSetQuery()->SetStr(10008, "Clear the chat?");
    struct Ask {
        std::uint32_t nCmd;
        int nKind;
    };
    // All the questions share one box, and each replaces the one before without an answer.
    for (const Ask& c : {Ask{24, 7}, Ask{35, 8}, Ask{81, 44}, Ask{94, 50}, Ask{104, 38},
                         Ask{126, 70}, Ask{174, 37}, Ask{1052, 23}}) {
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << c.nCmd;
    }
    struct Switch {
        std::uint32_t nCmd;
        int nArg;
        unsigned nDialog;
        bool bShown;
    };
    // The order matters: 1140 and 1153 open with a nonzero argument and close with 0. The last
    // three rows open 328 and 329 together, so that 1124 has both to hide.
    for (const Switch& c :
         {Switch{1140, 1, 329, true}, Switch{1140, 0, 329, false}, Switch{1153, 7, 289, true},
          Switch{1153, 0, 289, false}, Switch{76, 0, 328, true}, Switch{1140, 1, 329, true},
          Switch{1124, 0, 328, false}}) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(m_pDlg->m_dlgGameInterface.GetWindow(c.nDialog)->IsWindowVisible(), c.bShown)
            << c.nCmd << " " << c.nArg;
    }
    EXPECT_FALSE(m_pDlg->m_dlgGameInterface.GetWindow(329)->IsWindowVisible())
        << "1124 hides the place search too";
}

TEST_F(HeroRows, PlacingBesideTheHeroObeysTheMapAndTakesOnlyFreeCells) {
    GameDataSetQuery()->SetStr(160143, "nothing may be placed here");
    OwnPhantling();
    // Command 176 below passes 0, so the id found in its record comes from what is set up here.
    m_pDlg->DispatchCommand(69, static_cast<int>(kPhantlingId));
    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.GetWindow(373)->IsWindowVisible());

    // A map that refuses placing: one red line, nothing sent.
    std::string map = testsupport::ReadFile(testsupport::DataDir() / "maps" / "small.DMap");
    // 0x410 is the old 0x10 with bit 0x400 added, written in decimal as 1040. If the text were not
    // in the file, replace would throw and the test would fail.
    map.replace(map.find("type 0x10"), 9, "type " + std::to_string(0x410));
    m_cwd.Write("noplace.DMap", map);
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap((m_cwd.Path() / "noplace.DMap").c_str()));
    // Empties the peer's list, so the later check for nothing sent covers the refused command
    // alone.
    Sent();
    m_pDlg->DispatchCommand(176, 0);
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"nothing may be placed here", 2017}));
    EXPECT_TRUE(Sent().empty());

    // In the walled pen the hero's own cell is the only free one.
    testsupport::EnterSmallFieldStage();
    // The field was loaded again just before, which puts back the map that allows placing.
    PlaceHero(9, 2);
    m_pDlg->DispatchCommand(176, 0);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1101);
    // The record holds the id at offset 4 and the chosen cell as two 16-bit values at 16 and 18.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kPhantlingId);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 9);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 2);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(20), 4);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(22), 2);

    // Out in the field a player on a cell keeps the object off it.
    PlaceHero(2, 2);
    // Handed to the player set, which the fixture empties at the end.
    auto* other = new CPlayer;
    other->m_Info.id = 1000999;
    // The player shares the hero's cell. In the pen that cell was chosen with the hero alone on
    // it, so the player is what rules it out now.
    other->SetPos(2, 2);
    other->SetSyncPos(2, 2);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(other));
    // Any of the eight neighbours is a right answer, so a single placing would prove little.
    // Twenty give a wrong choice more chances to show.
    for (int i = 0; i < 20; ++i)
        m_pDlg->DispatchCommand(176, 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 20u);
    for (const peer::Record& rec : sent) {
        const int x = rec.Get<std::uint16_t>(16);
        const int y = rec.Get<std::uint16_t>(18);
        EXPECT_FALSE(x == 2 && y == 2);
        EXPECT_LE(std::abs(x - 2), 1);
        EXPECT_LE(std::abs(y - 2), 1);
    }
}

TEST_F(HeroRows, TheStallTakesOnlyWhatMaySell) {
    GameDataSetQuery()->SetStr(251052, "that Phantling is not for sale");
    GameDataSetQuery()->SetStr(250184, "that Phantling is busy");
    GameDataSetQuery()->SetStr(251440, "that item is not for sale");
    GameDataSetQuery()->SetStr(160385, "sell the card %s?");
    // Kind 101 gets a name and 102 does not, which is the difference between the two card cases.
    RoleDataExQuery()->SetRecord(94, 101, CRoleRecord().PutText(0, "Moon", 32));
    CPhantling& phantling = OwnPhantling();
    struct Case {
        const char* what;
        std::uint16_t usFlag;
        std::uint8_t ucState;
        std::uint16_t usKind;
        const char* line; // the red line, or null
        int nKind;        // the box asked, or -1
    };
    // Flag 8 and state 10 each give a line and no box. A known card asks with box 2007, an unknown
    // one gives neither line nor box, and flag 1 does not stop the plain sale, which asks with box
    // 37.
    const Case cases[] = {
        {"not for sale", 8, 0, 0, "that Phantling is not for sale", -1},
        {"busy", 0, 10, 0, "that Phantling is busy", -1},
        {"a card", 0, 0, 101, nullptr, 2007},
        {"an unknown card", 0, 0, 102, nullptr, -1},
        {"plain", 1, 0, 0, nullptr, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objChatMsgList.Clear();
        // Hidden before each case, so a box from the previous one cannot pass for this one's.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        phantling.m_usFlag = c.usFlag;
        phantling.m_ucState = c.ucState;
        phantling.m_usState392 = c.usKind;
        Drag(29, 0);
        m_pDlg->DispatchCommand(44, 500);
        EXPECT_EQ(LastLine().first, c.line ? c.line : "");
        // Both kinds are tested each time, so the wrong box fails as well as a missing one. An
        // nKind of -1 matches neither.
        for (int nKind : {37, 2007})
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(nKind), nKind == c.nKind) << nKind;
    }
    // A bag item: a missing one is refused on the system line.
    g_objChatMsgList.Clear();
    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    Drag(3, 0);
    m_pDlg->DispatchCommand(44, 500);
    EXPECT_EQ(LastLine(), (std::pair<std::string, int>{"that item is not for sale", 2005}));
    g_objHero.AddBagItem(std::make_shared<CItem>(501, 1000010));
    // No new drag is started, so this also needs the refused one to be still in place.
    m_pDlg->DispatchCommand(44, 500);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(10));
}

TEST_F(HeroRows, PaidBoardRequestsNeedTheirPointsAndTheCodeGoesAtLogOut) {
    GameDataSetQuery()->SetStr(250205, "not enough points");
    struct Case {
        std::uint32_t nCmd;
        std::uint64_t u64Points;
        bool bSent;
        std::uint8_t ucAction;
    };
    // Each command is tried one point below its price and exactly at it: 5 points for 101 and 15
    // for 103.
    for (const Case& c : {Case{101, 4, false, 0}, Case{101, 5, true, 5}, Case{103, 14, false, 0},
                          Case{103, 15, true, 4}}) {
        g_objChatMsgList.Clear();
        g_objHero.SetEmoney(c.u64Points);
        m_pDlg->DispatchCommand(c.nCmd, 3);
        const auto sent = Sent();
        // Fatal, because the lines below read sent[0].
        ASSERT_EQ(sent.size(), c.bSent ? 1u : 0u) << c.nCmd << " " << c.u64Points;
        if (c.bSent) {
            EXPECT_EQ(sent[0].type, 2050);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(4), c.ucAction);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 3u);
            EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
        } else {
            EXPECT_EQ(LastLine().first, "not enough points");
        }
    }

    // The code checked last is sent with a new one, but not after a log-out.
    m_pDlg->DispatchCommand(127, 4242);
    m_pDlg->DispatchCommand(133, 0);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // Command 127 leaves the code 4242 in the 32-bit value at offset 8 of its record.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 4242u);
    EXPECT_EQ(sent[1].type, 1161);
    EXPECT_EQ(sent[1].Get<std::uint16_t>(4), 1);
    // The log-out closes the connection; the next login opens a new one.
    m_pDlg->DispatchCommand(65, 3);
    EXPECT_FALSE(g_objNetwork.IsConnected());
    ASSERT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
    ASSERT_TRUE(m_peer.Accept());
    // Without the log-out, offset 8 would hold 4242 again. The lowest byte of the new code, 1, is
    // found at offset 12.
    m_pDlg->DispatchCommand(128, 0x030201);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 3);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 0u) << "wiped at log-out";
    EXPECT_EQ(sent[0].Get<std::uint8_t>(12), 1);
}

TEST_F(HeroRows, ServiceAndStallWindowsFollowTheirRows) {
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    auto shown = [&](unsigned nId) { return ui.GetWindow(nId)->IsWindowVisible() != 0; };
    struct Case {
        std::uint32_t nCmd;
        int nArg;
        unsigned nDialog;
        bool bShown;
        int nMark; // the current-window mark afterwards; -2: not checked
        bool bBag; // the hero bag afterwards
    };
    // The rows build on each other: 1090 with 0 closes its window but leaves the bag open, and 22
    // then closes the bag and sets the mark to -1.
    const Case cases[] = {
        {1133, 1, 346, true, 34, false}, {1133, 0, 346, false, -2, false},
        {1134, 5, 347, true, 35, false}, {1134, 0, 347, false, -2, false},
        {1088, 1, 278, true, 24, true},  {1089, 0, 278, false, -2, false},
        {1090, 1, 161, true, 10, true},  {1090, 0, 161, false, -2, true},
        {22, 0, 161, false, -1, false},  {77, 0, 336, true, -2, false},
        {88, 0, 341, true, -2, false},   {51, 0, 235, true, -2, false},
        {53, 0, 239, true, -2, false},   {57, 0, 255, false, -2, false},
    };
    for (const Case& c : cases) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(shown(c.nDialog), c.bShown) << c.nCmd << " " << c.nArg;
        if (c.nMark != -2) {
            EXPECT_EQ(ui.GetNpcDlgMode(), c.nMark) << c.nCmd << " " << c.nArg;
        }
        EXPECT_EQ(m_pDlg->m_dlgHeroBag.IsShown(), c.bBag) << c.nCmd << " " << c.nArg;
    }
    // Checked after the loop, which works because 57 is its last row.
    EXPECT_EQ(m_pDlg->GetMouseMode(), 15) << "57 picks the item's place";

    // Closing the bag ends the sale and a drag out of it, not another drag.
    for (int nSrc : {3, 29}) {
        m_pDlg->m_dlgHeroBag.ShowDialog(true);
        m_pDlg->SetSellMode(true);
        Drag(nSrc, 0);
        m_pDlg->DispatchCommand(19, 0);
        EXPECT_FALSE(m_pDlg->m_dlgHeroBag.IsShown());
        EXPECT_FALSE(m_pDlg->m_bSellMode);
        // With source 3 the drag began in the bag and ends with it. With 29 it goes on.
        EXPECT_EQ(m_pDlg->m_dragMgr.IsDragging(), nSrc != 3) << nSrc;
        // Ends the drag that survived, so it does not reach the next round.
        m_pDlg->m_dragMgr.Reset();
    }

    // Closing the booth windows: 1 keeps the hero's stall windows but still
    // takes the bag and a viewed stall; 0 closes them all.
    for (int nHow : {1, 0}) {
        // All four windows are shown again for each round, because the round before closed some of
        // them.
        for (unsigned nId : {233u, 334u, 234u, 235u})
            ui.GetWindow(nId)->ShowDialog(5);
        m_pDlg->m_dlgHeroBag.ShowDialog(true);
        m_pDlg->DispatchCommand(43, nHow);
        EXPECT_EQ(shown(233), nHow == 1) << nHow;
        EXPECT_EQ(shown(334), nHow == 1) << nHow;
        EXPECT_FALSE(shown(234)) << nHow;
        EXPECT_FALSE(shown(235)) << nHow;
        EXPECT_FALSE(m_pDlg->m_dlgHeroBag.IsShown()) << nHow;
        EXPECT_EQ(ui.GetNpcDlgMode(), -1) << nHow;
    }
}

TEST_F(HeroRows, QuestionsAboutPlayersAndDoubleExperience) {
    GameDataSetQuery()->SetStr(250101, "not during a battle");
    auto* other = new CPlayer;
    other->m_Info.id = 1000999;
    other->SetName("Kestrel");
    other->SetPos(3, 3);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(other));
    // The player set holds no such id, so no question can be asked about it.
    m_pDlg->DispatchCommand(1114, 1000998); // not in view
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(36));
    m_pDlg->DispatchCommand(1114, 1000999);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(36));

    QueryDefaultBattle()->SetActive(true);
    m_pDlg->DispatchCommand(1121, 3600);
    // The battle is global, so it is switched off before the checks.
    QueryDefaultBattle()->SetActive(false);
    EXPECT_EQ(LastLine().first, "not during a battle");
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(40));
    m_pDlg->DispatchCommand(1121, 3600);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(40));
}

TEST_F(HeroRows, TheTradeWindowOpensBesideTheBagAndClosesWithALine) {
    GameDataSetQuery()->SetStr(10109, "the trade was cancelled");
    GameDataSetQuery()->SetStr(10108, "the other side locked the trade");
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    auto shown = [&](unsigned nId) { return ui.GetWindow(nId)->IsWindowVisible() != 0; };
    // Opened beforehand to show that the trade window closes it.
    ui.GetWindow(277)->ShowDialog(5);
    m_pDlg->DispatchCommand(1005, 0);
    EXPECT_TRUE(shown(137));
    EXPECT_TRUE(shown(363));
    EXPECT_FALSE(shown(277));
    EXPECT_FALSE(shown(521));
    EXPECT_TRUE(m_pDlg->m_dlgHeroBag.IsShown());
    EXPECT_EQ(ui.GetNpcDlgMode(), 7);

    // In a battle the Phantling backpack stands beside it instead.
    m_pDlg->DispatchCommand(1006, 0);
    // Closed in between, so that the second opening is seen to show the window itself.
    EXPECT_FALSE(shown(137));
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->DispatchCommand(1005, 0);
    QueryDefaultBattle()->SetActive(false);
    EXPECT_TRUE(shown(137));
    EXPECT_TRUE(shown(521));

    // Closed while the hero still trades: the line says so.
    g_objHero.GetTrade().SetOpen(true);
    // The line depends on the hero's trade being open, not on the window having been visible.
    m_pDlg->DispatchCommand(1007, 0);
    // With the trade reset, the second 1007 finds nothing to cancel and adds no line.
    g_objHero.GetTrade().Reset();
    EXPECT_FALSE(shown(137));
    EXPECT_FALSE(shown(521));
    EXPECT_EQ(LastLine().first, "the trade was cancelled");
    g_objChatMsgList.Clear();
    m_pDlg->DispatchCommand(1007, 0);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    m_pDlg->DispatchCommand(1013, 0);
    EXPECT_EQ(LastLine().first, "the other side locked the trade");
}

// Logging out leaves nothing of the game behind: the connection closes, the
// hero's Phantlings and the chat lines go, and the login screen comes back.
TEST_F(HeroRows, LoggingOutReturnsToTheLoginScreenWithTheGameCleared) {
    auto p = std::make_unique<CPhantling>();
    p->m_id = kPhantlingId + 5;
    g_objHero.AddPhantling(std::move(p));
    g_objChatMsgList.AddMsg("a line", CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    // Makes sure the game was entered, so the false after the log-out is a real change.
    ASSERT_TRUE(m_pDlg->HasEnteredGame());

    // The argument 3 is the same log-out that the test of the checked code uses.
    m_pDlg->DispatchCommand(65, 3);
    EXPECT_FALSE(m_pDlg->HasEnteredGame());
    EXPECT_FALSE(g_objNetwork.IsConnected());
    EXPECT_EQ(GameStateMachine().GetGameState(), GAMESTATE_LOGIN);
    EXPECT_EQ(g_objHero.GetPhantling(kPhantlingId + 5), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    // Back to the resting mode, so a pick begun in the game does not carry over to the login
    // screen.
    EXPECT_EQ(m_pDlg->GetMouseMode(), 1);
}

} // namespace
