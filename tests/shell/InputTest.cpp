// Keys and the mouse as the message loop hands them to the main dialog:
// the key filter, the hot-keys, the world keys, the press and move routing,
// the cursor choice and the cursor cache.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "shell/CursorCache.h"
#include "shell/GameHooks.h"
#include "shell/GameKeys.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/MapCellTrigger.h"
#include "shell/MouseModes.h"
#include "shell/SetupIni.h"
#include "support/SentRecords.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/WindowUtils.h"
#include "ui/battle/BattleUI.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/AwardStage.h"
#include "window/Clipboard.h"
#include "window/Cursor.h"
#include "window/KeyFilter.h"
#include "window/Window.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class GameInput : public ::testing::Test {
protected:
    GameInput() {
        testshell::StartKeyboardAtLogin();
        g_bShowAllNames = false;
        std::memset(g_anHotKey, 0xFF, sizeof g_anHotKey); // all -1
        // A new-message icon an earlier test left would take the presses, as
        // would a battle it left running or a hero it left busy.
        VentickSink().ClearAll();
        QueryDefaultBattle()->SetActive(false);
        CBattleUI::Instance().Reset();
        g_objHero.Reset();
        g_objChatMsgList.Clear();
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        plat::window::PumpMessages();
        // A window of the test's own that records the keys that went on.
        m_hKeys = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM wParam, LPARAM) {
            if (msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP)
                m_keysThrough.push_back(static_cast<int>(wParam));
            return 0;
        });
    }
    ~GameInput() override {
        DestroyWindow(m_hKeys);
        m_pDlg.reset();
        plat::window::ResetVirtualKeys();
        plat::window::SetFocusClass("");
        g_bShowAllNames = false;
        std::memset(g_anHotKey, 0, sizeof g_anHotKey);
        g_objChatMsgList.Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    // Posts the key message and runs the loop once; true when the key went
    // on to its window.
    bool Key(UINT msg, int vk) {
        const std::size_t before = m_keysThrough.size();
        PostMessageA(m_hKeys, msg, static_cast<WPARAM>(vk), 0);
        plat::window::PumpMessages();
        return m_keysThrough.size() > before;
    }
    bool Press(int vk) { return Key(WM_KEYDOWN, vk); }
    bool Release(int vk) { return Key(WM_KEYUP, vk); }
    // Holds the modifiers without passing through the filter.
    void Hold(std::initializer_list<int> keys) {
        for (int vk : keys)
            plat::window::SetVirtualKeyDown(vk, true);
    }
    void Later(DWORD ms) { m_clock.Advance(ms); }
    CMyYvDialog* Window(unsigned id) { return m_pDlg->m_dlgGameInterface.GetWindow(id); }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
    std::unique_ptr<COrlentDlg> m_pDlg;
    HWND m_hKeys = nullptr;
    std::vector<int> m_keysThrough;
};

TEST_F(GameInput, TheFilterLetsTypingAndUnknownKeysGoOn) {
    ASSERT_TRUE(m_pDlg->HasKeyboardHook());
    struct Case {
        std::initializer_list<int> held;
        int vk;
        bool through;
    };
    const Case cases[] = {
        {{}, 'A', true},              // typing
        {{}, '7', true},              // typing
        {{}, 0x20, true},             // space: no group
        {{}, 0x2E, true},             // Delete: no group
        {{VK_SHIFT}, '5', false},     // always swallowed
        {{VK_MENU}, 'K', true},       // Alt letter without a rule
        {{VK_MENU}, 'E', false},      // Alt+E: the bag
        {{VK_CONTROL}, VK_UP, false}, // the chat channel
        {{}, VK_UP, true},            // an arrow alone
        {{}, VK_F1 + 9, false},       // F10
    };
    for (const Case& c : cases) {
        plat::window::ResetVirtualKeys();
        Hold(c.held);
        g_nLastKey = 0;
        EXPECT_EQ(Press(c.vk), c.through) << c.vk;
    }
    // The hot-key window shown: its keys reach it untouched.
    Window(231)->ShowDialog(5);
    plat::window::ResetVirtualKeys();
    g_nLastKey = 0;
    EXPECT_TRUE(Press(VK_F1 + 9));
    EXPECT_TRUE(g_bShowAllNames); // only the earlier F10
    // Nor does the hook act while the character creation is up.
    Window(231)->ShowDialog(0);
    m_pDlg->m_dlgRoleCreate.ShowDialog(true);
    g_nLastKey = 0;
    EXPECT_TRUE(Press(VK_F1 + 9));
    EXPECT_TRUE(g_bShowAllNames);
}

TEST_F(GameInput, F10TogglesOncePerPressWithinTheGuardTime) {
    // Pressed and released within 200 ms: once.
    EXPECT_FALSE(Press(VK_F1 + 9));
    Later(150);
    EXPECT_TRUE(Release(VK_F1 + 9)); // the guard lets the release go on
    EXPECT_TRUE(g_bShowAllNames);
    // Held longer: the release toggles again.
    Later(400);
    EXPECT_FALSE(Press(VK_F1 + 9));
    EXPECT_FALSE(g_bShowAllNames);
    Later(250);
    EXPECT_FALSE(Release(VK_F1 + 9));
    EXPECT_TRUE(g_bShowAllNames);
}

TEST_F(GameInput, TheChatInputTakesTheFocusUnlessAnEditControlHasIt) {
    struct Case {
        const char* focus;
        bool chat;
    };
    for (const Case& c : {Case{"RICHEDIT", false}, Case{"Edit", false}, Case{"edit", true},
                          Case{"RichEdit", true}, Case{"", true}}) {
        plat::window::SetFocusClass(c.focus);
        Press(0x20);
        EXPECT_EQ(m_pDlg->IsChatEditFocused(), c.chat) << c.focus;
    }
}

TEST_F(GameInput, AltDigitsPoseAndTabCyclesTheWorldMap) {
    const int poses[10] = {1, 225, 151, 160, 170, 180, 220, 230, 270, 190};
    Hold({VK_MENU});
    for (int d = 0; d < 10; ++d) {
        EXPECT_FALSE(Press('0' + d));
        EXPECT_EQ(g_objHero.GetCommand().nAction, poses[d]) << d;
    }
    plat::window::ResetVirtualKeys();
    // The whole map opens only on a map with its picture.
    const int idMapBefore = QueryDefaultGamemap()->GetMapId();
    QueryDefaultGamemap()->SetMapId(1000);
    GameDataSetQuery()->SetAni("ani/MiniMap.ani", "1000", {{400, 200}});
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        Later(300);
        EXPECT_FALSE(Press(VK_TAB));
        steps.push_back(Window(328)->IsWindowVisible() ? m_pDlg->GetWorldMapAlpha() : -1);
    }
    EXPECT_EQ(steps, (std::vector<int>{255, 170, -1, 255}));
    // With a modifier Tab does nothing; outside the game it goes on.
    Later(300);
    Hold({VK_CONTROL});
    EXPECT_FALSE(Press(VK_TAB));
    EXPECT_EQ(m_pDlg->GetWorldMapAlpha(), 255);
    plat::window::ResetVirtualKeys();
    QueryDefaultGamemap()->SetMapId(idMapBefore);
    GameStateMachine().SetGameState(GAMESTATE_BACK_TO_LOGIN);
    Later(300);
    EXPECT_TRUE(Press(VK_TAB));
}

// The world map Tab opens stands over a window opened before it (the
// friends window, moved over the screen's centre) and takes the press
// there; the friends window opened after it stands over it in turn.
TEST_F(GameInput, TabOpensTheWorldMapOverTheWindowsAlreadyShown) {
    const int idMapBefore = QueryDefaultGamemap()->GetMapId();
    QueryDefaultGamemap()->SetMapId(1000);
    GameDataSetQuery()->SetAni("ani/MiniMap.ani", "1000", {{400, 200}});
    CMyYvDialog* pFriends = Window(160);
    CMyYvDialog* pMap = Window(328);
    ASSERT_NE(pFriends, nullptr);
    ASSERT_NE(pMap, nullptr);
    const POINT centre{CMyBitmap::GetScreenWidth() / 2, CMyBitmap::GetScreenHeight() / 2};
    for (bool bFriendsFirst : {true, false}) {
        SCOPED_TRACE(bFriendsFirst ? "friends first" : "map first");
        pFriends->ShowDialog(0);
        pMap->ShowDialog(0);
        const auto openFriends = [&] {
            Later(300);
            Hold({VK_MENU});
            Press('F');
            plat::window::ResetVirtualKeys();
            ASSERT_TRUE(pFriends->IsWindowVisible());
            // A size of its own: the test's windows have no layout.
            pFriends->MoveWindow(centre.x - 150, centre.y - 150, 300, 300);
        };
        const auto openMap = [&] {
            Later(300);
            EXPECT_FALSE(Press(VK_TAB));
            ASSERT_TRUE(pMap->IsWindowVisible());
        };
        if (bFriendsFirst) {
            openFriends();
            openMap();
        } else {
            openMap();
            openFriends();
        }
        CYvDialog* pLast = bFriendsFirst ? static_cast<CYvDialog*>(pMap) : pFriends;
        ASSERT_NE(TopDialogAt(centre), nullptr);
        EXPECT_EQ(TopDialogAt(centre)->GetDialogID(), pLast->GetDialogID());
        // The press the mouse makes there goes to it and keeps it on top.
        const LPARAM at = testsupport::MouseAt(centre.x, centre.y);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 1, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        EXPECT_EQ(TopDialogAt(centre)->GetDialogID(), pLast->GetDialogID());
    }
    pFriends->ShowDialog(0);
    pMap->ShowDialog(0);
    QueryDefaultGamemap()->SetMapId(idMapBefore);
}

TEST_F(GameInput, CtrlUpAndDownStepTheChatInputsChannel) {
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    ASSERT_EQ(input.GetChannel(), CHATCODE_PUBLIC);
    Hold({VK_CONTROL});
    EXPECT_FALSE(Press(VK_DOWN));
    EXPECT_EQ(input.GetChannel(), CHATCODE_PRIVATE);
    Later(300);
    EXPECT_FALSE(Press(VK_UP));
    Later(300);
    EXPECT_FALSE(Press(VK_UP));
    EXPECT_EQ(input.GetChannel(), CHATCODE_SPOUSE);
    EXPECT_EQ(input.GetChannelPicture(), "ChatChannelFereBtn");
}

TEST_F(GameInput, HotKeysFindTheFirstEntryAndRunSevenActions) {
    // Ctrl+Shift+A is 365, Alt+1 is 449.
    g_anHotKey[3][4] = 365; // 44: the bag
    g_anHotKey[5][3] = 449; // 63: clear the chat
    g_anHotKey[1][0] = 366; // 20: not the main dialog's
    g_anHotKey[4][0] = 366; // 50: a later duplicate, never reached
    g_anHotKey[4][1] = 365; // a later row, though an earlier column: not it
    Hold({VK_CONTROL, VK_SHIFT});
    EXPECT_FALSE(Press('A'));
    EXPECT_TRUE(m_pDlg->m_dlgHeroBag.IsShown());
    Later(300);
    EXPECT_TRUE(Press('B')); // bound to 20: the key goes on
    plat::window::ResetVirtualKeys();
    Hold({VK_MENU});
    g_objChatMsgList.AddMsg("line", 2005);
    EXPECT_FALSE(Press('1'));
    EXPECT_EQ(g_objChatMsgList.GetLineCount(), 0);
    // A bare key never matches, whatever the table holds.
    plat::window::ResetVirtualKeys();
    g_anHotKey[3][4] = 65;
    EXPECT_EQ(m_pDlg->HandleHotKey('A'), 0);

    // The seven actions by their entries.
    struct Case {
        int row;
        int column;
    };
    Hold({VK_MENU});
    for (const Case& c :
         {Case{2, 0}, Case{2, 1}, Case{3, 1}, Case{3, 2}, Case{3, 4}, Case{3, 5}, Case{5, 3}}) {
        std::memset(g_anHotKey, 0xFF, sizeof g_anHotKey);
        g_anHotKey[c.row][c.column] = 400 + 'Z';
        EXPECT_EQ(m_pDlg->HandleHotKey('Z'), 1) << c.row << c.column;
    }
    EXPECT_EQ(m_pDlg->GetMouseMode(), 5); // by action 31
    std::memset(g_anHotKey, 0xFF, sizeof g_anHotKey);
    g_anHotKey[2][2] = 400 + 'Z';
    EXPECT_EQ(m_pDlg->HandleHotKey('Z'), 0);
}

TEST_F(GameInput, CursorTablesAndTheRefusedTargets) {
    struct Case {
        int mode;
        const char* file;     // null: none
        const char* animated; // null: none
    };
    const Case cases[] = {
        {1, "Data2/Cursor/Normal.ani", nullptr},
        {7, "Data2/Cursor/Invite.ani", nullptr},
        {11, "Data2/Cursor/Faction.ani", nullptr},
        {21, "Data2/Cursor/Button.cur", nullptr},
        {40, "Data2/Cursor/Fix.ani", nullptr},
        {41, "Data2/Cursor/Button.ani", nullptr},
        {35, nullptr, "NightAttack"},
        {37, nullptr, "mine"},
        {38, nullptr, "Tree"},
        {2, nullptr, nullptr},
        {47, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* file = CursorFileOfMode(c.mode);
        const char* animated = AnimatedCursorOfMode(c.mode);
        EXPECT_EQ(file ? std::string(file) : "-", c.file ? c.file : "-") << c.mode;
        EXPECT_EQ(animated ? std::string(animated) : "-", c.animated ? c.animated : "-") << c.mode;
    }

    // Mode 7 over the ground is refused.
    fs::create_directories("Data2/Cursor");
    for (const char* f : {"Forbid.ani", "Invite.ani", "Npc.ani", "pickup.ani"})
        std::ofstream(std::string("Data2/Cursor/") + f) << "cursor";
    m_pDlg->SetMouseMode(7, 1, nullptr);
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), "Data2/Cursor/Forbid.ani");
    m_pDlg->OnMouseMove(0, POINT{10, 10}); // nothing under the mouse: kind 0
    EXPECT_EQ(m_pDlg->GetHoverKind(), HOVER_NOTHING);
    m_pDlg->SetHoverKind(HOVER_PLAYER); // over a player it invites
    m_pDlg->ApplyCursor(nullptr);
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), "Data2/Cursor/Invite.ani");
    m_pDlg->SetHoverKind(HOVER_TEAM_MEMBER); // a team member is no player to kick
    m_pDlg->ApplyCursor(nullptr);
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), "Data2/Cursor/Forbid.ani");
    // The fall-back order in mode 1: dragging before the sale and so on.
    m_pDlg->SetMouseMode(1, 1, nullptr);
    m_pDlg->m_cursorOver.bTalk = true;
    m_pDlg->ApplyCursor(nullptr);
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), "Data2/Cursor/Npc.ani");
    m_pDlg->m_cursorOver.bToolKind1 = true;
    m_pDlg->ApplyCursor(nullptr);
    EXPECT_EQ(m_pDlg->GetAnimatedCursor(), "mine");
    m_pDlg->m_cursorOver.bMapItem = true;
    m_pDlg->m_cursorOver.bKind13 = true; // 3 before the tool kinds
    m_pDlg->ApplyCursor(nullptr);
    EXPECT_EQ(m_pDlg->GetAnimatedCursor(), "");
    // Attack.ani is missing: its placeholder shows.
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), "Data2/Cursor/Attack.ani");
}

TEST_F(GameInput, APressDuringAnAutoRunOnlyStopsIt) {
    CAutoRun* pRun = g_objHero.GetAutoRun();
    ASSERT_NE(pRun, nullptr);
    GameDataSetQuery()->SetStr(150031, "stop?");
    pRun->RunTo(40, 40, "somewhere");
    ASSERT_TRUE(pRun->IsRunning());
    m_pDlg->OnLButtonDown(0, POINT{100, 100});
    EXPECT_FALSE(pRun->IsRunning());
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(39));
    std::string text;
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetText(text), "stop?");
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 0u);
    m_pDlg->m_dlgMsgBox.CloseKind(39);
    m_pDlg->OnLButtonDown(0, POINT{100, 100});
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 1u);
}

TEST_F(GameInput, PressesGoToTheRewardStageOrTheWorld) {
    std::filesystem::create_directories(m_cwd.Path() / "map/map");
    std::filesystem::copy_file(testsupport::RepoDir() / "data/demo/run/map/map/2250.DMap",
                               m_cwd.Path() / "map/map/2250.DMap");
    ASSERT_TRUE(CAwardStage::GetInstance().Start(2250, 22, 98));
    m_pDlg->OnLButtonDown(0, POINT{5, 5});
    EXPECT_TRUE(m_pDlg->m_bLeftHeld);
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 0u);
    CAwardStage::GetInstance().End();
    // Through the window procedure: a press no window takes.
    SendMessageA(m_pDlg->GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(300, 200));
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 1u);
    // Entering a map: no press reaches the world.
    GameStateMachine().SetGameState(GAMESTATE_ENTERING_MAP);
    m_pDlg->OnLButtonDown(0, POINT{5, 5});
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 1u);
}

TEST_F(GameInput, AltLettersToggleTheirWindowsAndEscClosesTheAutoBattle) {
    struct Case {
        int vk;
        unsigned dialog;
    };
    Hold({VK_MENU});
    for (const Case& c : {Case{'B', 390}, Case{'D', 140}, Case{'F', 160}, Case{'P', 379},
                          Case{'Q', 550}, Case{'S', 331}, Case{'W', 453}}) {
        CMyYvDialog* pDlg = Window(c.dialog);
        const bool before = pDlg != nullptr && pDlg->IsWindowVisible();
        Later(300);
        EXPECT_FALSE(Press(c.vk)) << static_cast<char>(c.vk);
        if (pDlg != nullptr) {
            EXPECT_NE(pDlg->IsWindowVisible(), before) << static_cast<char>(c.vk);
        }
    }
    Later(300);
    EXPECT_FALSE(Press('E'));
    EXPECT_TRUE(m_pDlg->m_dlgHeroBag.IsShown());
    Later(300);
    EXPECT_FALSE(Press('A')); // taken, nothing done
    // In a battle Alt+W is not the world's: the battle's quick command
    // takes it and the equipment window stays as it was.
    const bool bEquipment = Window(453)->IsWindowVisible();
    QueryDefaultBattle()->SetActive(true);
    Later(300);
    EXPECT_FALSE(Press('W'));
    EXPECT_EQ(Window(453)->IsWindowVisible(), bEquipment);
    CBattleUI::Instance().Reset();
    plat::window::ResetVirtualKeys();

    // F9 hides the characters and drops the "hidechar" effect.
    const int pos[2] = {0, 0};
    m_pDlg->m_effectSet.AddEffect(pos, "hidechar", true);
    QueryDefaultBattle()->SetActive(false);
    EXPECT_FALSE(Press(VK_F1 + 8));
    EXPECT_TRUE(m_pDlg->IsHidingCharacters());
    EXPECT_FALSE(m_pDlg->m_effectSet.HasEffect("hidechar"));

    // Esc takes the hover tip away and goes on unless the auto-battle
    // window is up, which it closes.
    m_pDlg->m_bTipShown = true;
    Later(300);
    EXPECT_TRUE(Press(VK_ESCAPE));
    EXPECT_FALSE(m_pDlg->m_bTipShown);
    Window(307)->ShowDialog(5);
    Later(300);
    EXPECT_FALSE(Press(VK_ESCAPE));
    EXPECT_FALSE(Window(307)->IsWindowVisible());
}

// Esc reaching the game's window is its cancel: a trade partner's pick is
// left first, then the bag closes, and with nothing left the quit question
// comes.
TEST_F(GameInput, EscLeavesThePickClosesTheBagAndThenAsksToQuit) {
    auto esc = [this] {
        Later(300);
        PostMessageA(m_pDlg->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        plat::window::PumpMessages();
    };
    m_pDlg->DispatchCommand(21, 0); // the trade's pick of a player
    ASSERT_EQ(m_pDlg->GetMouseMode(), 12);
    m_pDlg->m_dlgHeroBag.ShowDialog(true);
    ASSERT_TRUE(m_pDlg->m_dlgHeroBag.IsShown());
    CMyYvDialog* pConfirm = Window(IDD_CDlgTimedConfirm);
    ASSERT_NE(pConfirm, nullptr);
    esc();
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
    EXPECT_TRUE(m_pDlg->m_dlgHeroBag.IsShown());
    esc();
    EXPECT_FALSE(m_pDlg->m_dlgHeroBag.IsShown());
    EXPECT_FALSE(pConfirm->IsWindowVisible());
    esc();
    EXPECT_TRUE(pConfirm->IsWindowVisible());
}

TEST_F(GameInput, TheHerosStatusAndTheMapEntryHoldPressesBack) {
    struct Case {
        DWORD status;
        int mode;
        int state;
        bool world;
        int modeAfter;
    };
    const Case cases[] = {
        {0x20, 1, GAMESTATE_IN_GAME, false, 1},         // busy
        {0x20 | 0x400, 1, GAMESTATE_IN_GAME, false, 1}, // placing: not the world
        {0x800000, 26, GAMESTATE_IN_GAME, false, 1},    // ends the PK pick
        {0x800000, 5, GAMESTATE_IN_GAME, false, 5},     // other modes stay
        {0, 1, GAMESTATE_ENTERING_MAP, false, 1},       {0, 1, GAMESTATE_IN_GAME, true, 1},
    };
    for (const Case& c : cases) {
        g_objHero.SetStatus(c.status, 0);
        m_pDlg->SetMouseMode(c.mode, 1, nullptr);
        GameStateMachine().SetGameState(c.state);
        const unsigned before = m_pDlg->GetWorldPresses();
        m_pDlg->OnLButtonDown(0, POINT{50, 60});
        EXPECT_EQ(m_pDlg->GetWorldPresses() > before, c.world) << c.status << " " << c.state;
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.modeAfter) << c.status;
    }
    g_objHero.SetStatus(0, 0);
}

TEST(MouseRules, ARightDragTurnsAboutTheLargerDelta) {
    struct Case {
        int dx;
        int dy;
        float pitch;
        float yaw;
    };
    const Case cases[] = {
        {0, 5, -0.03f, 0.0f},  {2, -9, 0.03f, 0.0f}, {12, 3, 0.0f, 0.12f},
        {-7, 7, 0.0f, -0.07f}, {0, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        float pitch = 1.0f;
        float yaw = 1.0f;
        CameraTurnOf(c.dx, c.dy, &pitch, &yaw);
        EXPECT_FLOAT_EQ(pitch, c.pitch) << c.dx << "," << c.dy;
        EXPECT_FLOAT_EQ(yaw, c.yaw) << c.dx << "," << c.dy;
    }
}

// A world whose team holds one player.
class CTeamWorld : public IPlayerWorld {
public:
    bool IsTeamMember(OBJID id) override { return id == 1000007; }
};

TEST(MouseRules, TheHoverKindOfWhatLiesUnderTheMouse) {
    IPlayerWorld& before = PlayerWorld();
    CTeamWorld world;
    SetPlayerWorld(&world);
    CPlayer npc;
    npc.m_Info.id = 999999;
    CPlayer player;
    player.m_Info.id = 1000000;
    CPlayer open;
    open.m_Info.id = 1000001;
    open.SetStatus(0x40, 0);
    CPlayer member;
    member.m_Info.id = 1000007;
    member.SetStatus(0x40, 0);
    EXPECT_EQ(HoverKindOf(nullptr, false), HOVER_NOTHING);
    EXPECT_EQ(HoverKindOf(nullptr, true), HOVER_HERO);
    EXPECT_EQ(HoverKindOf(&player, false), HOVER_PLAYER);
    EXPECT_EQ(HoverKindOf(&npc, false), HOVER_NPC);
    EXPECT_EQ(HoverKindOf(&open, false), HOVER_TEAM_OPEN_PLAYER);
    EXPECT_EQ(HoverKindOf(&member, true), HOVER_TEAM_MEMBER);
    SetPlayerWorld(&before);
}

TEST_F(GameInput, TheBattleCameraTurnsOnlyAfter200Ms) {
    CBattle* pBattle = QueryDefaultBattle();
    pBattle->SetActive(true);
    m_pDlg->m_bRightHeld = true;
    m_pDlg->m_dwRightDownTick = timeGetTime();
    m_pDlg->OnMouseMove(0, POINT{100, 100});
    Later(199);
    m_pDlg->OnMouseMove(0, POINT{130, 100});
    EXPECT_EQ(m_pDlg->GetCameraTurns(), 0u);
    Later(1);
    m_pDlg->OnMouseMove(0, POINT{160, 100});
    EXPECT_EQ(m_pDlg->GetCameraTurns(), 1u);
    m_pDlg->m_bRightHeld = false;
    m_pDlg->OnMouseMove(0, POINT{190, 100});
    EXPECT_EQ(m_pDlg->GetCameraTurns(), 1u);
    pBattle->SetActive(false);
}

TEST(BattleKeys, F9WritesTheNineCameraRealsEyeFirst) {
    CameraRecord camera{};
    camera.fLookX = 1.0f;
    camera.fLookY = 2.0f;
    camera.fLookZ = 3.0f;
    camera.fEyeX = -4.5f;
    camera.fEyeY = 5.25f;
    camera.fEyeZ = 600.0f;
    camera.fAngleX = 0.5f;
    camera.fAngleY = -0.125f;
    camera.fAngleZ = 0.0f;
    EXPECT_EQ(BattleCameraText(camera), "-4.500000 5.250000 600.000000 1.000000 2.000000 "
                                        "3.000000 0.500000 -0.125000 0.000000 ");
}

TEST(CursorCacheTest, LoadsEachFileOnceAndFallsBackToTheDefault) {
    testsupport::TempCwd cwd;
    fs::create_directories("Data2/Cursor");
    std::ofstream("Data2/Cursor/Normal.ani") << "n";
    std::ofstream("Data2/Cursor/Attack.ani") << "a";
    const unsigned loads = plat::window::CursorLoadCount();
    CCursorCache cache;
    ASSERT_EQ(cache.GetCount(), 1u);
    HCURSOR hDefault = cache.GetCursorAt(0);
    EXPECT_EQ(plat::window::CursorFile(hDefault), "Data2/Cursor/Normal.ani");

    // A name that loads nothing: the default each time, nothing kept.
    EXPECT_EQ(cache.GetCursor(""), hDefault);
    EXPECT_EQ(cache.GetCursor(""), hDefault);
    EXPECT_EQ(cache.GetCount(), 1u);
    EXPECT_EQ(cache.GetCursor(nullptr), hDefault);
    // Twice the same name: one load.
    HCURSOR hAttack = cache.GetCursor("Data2/Cursor/Attack.ani");
    EXPECT_EQ(cache.GetCursor("Data2/Cursor/Attack.ani"), hAttack);
    EXPECT_EQ(plat::window::CursorLoadCount(), loads + 2); // Normal and Attack
    // The default file written in lower case is another name: a new entry.
    HCURSOR hLower = cache.GetCursor("data2/cursor/normal.ani");
    EXPECT_NE(hLower, hDefault);
    EXPECT_EQ(cache.GetCount(), 3u);
    EXPECT_EQ(cache.GetCursorAt(2), hLower);
    // A missing file is a placeholder cursor of its name, kept once.
    HCURSOR hNone = cache.GetCursor("Data2/Cursor/None.ani");
    EXPECT_EQ(plat::window::CursorFile(hNone), "Data2/Cursor/None.ani");
    EXPECT_EQ(cache.GetCursor("Data2/Cursor/None.ani"), hNone);
    EXPECT_EQ(cache.GetCount(), 4u);
    // Outside the entries: the default.
    EXPECT_EQ(cache.GetCursorAt(-1), hDefault);
    EXPECT_EQ(cache.GetCursorAt(static_cast<int>(cache.GetCount())), hDefault);
}

// A skill of the hero whose type gives its kind ((type % 10000) / 1000).
void GiveSkill(int idSkill, std::uint32_t nType) {
    CRoleRecord record;
    record.PutU32(MAGICTYPE_ID, static_cast<std::uint32_t>(idSkill));
    record.PutU32(MAGICTYPE_LEVEL, 1);
    record.PutU32(MAGICTYPE_TYPE, nType);
    record.PutU32(MAGICTYPE_TARGET_TYPE, 1); // an enemy: the skill waits for its target
    RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE,
                               RoleKey(static_cast<std::uint32_t>(idSkill), 1), record);
    ASSERT_NE(g_objHero.GetMagicSet().AddMagic(idSkill, 1, 0), nullptr);
}

TEST_F(GameInput, BattleKeysPickSkillsByKindAndRunTheQuickCommands) {
    CBattle* pBattle = QueryDefaultBattle();
    pBattle->Reset();
    g_objHero.SetID(1000555);
    pBattle->SetHeroId(g_objHero.GetID());
    FighterRecord hero{};
    hero.nType = FIGHTER_PLAYER;
    hero.id = g_objHero.GetID();
    hero.nCamp = 1;
    hero.usPlace = 1;
    hero.nLife = hero.nMaxLife = 100;
    IFighterInfo* pHero = pBattle->AddFighter(&hero);
    ASSERT_NE(pHero, nullptr);
    pBattle->SetActive(true);
    CBattleUI& ui = CBattleUI::Instance();
    ui.Reset();
    ui.BeginCommandInput(30); // the command input
    GiveSkill(2101, 1001);    // battle only
    GiveSkill(2102, 12002);   // the world's only
    GiveSkill(2103, 3003);    // both
    // The skill bar's cells: 3 stays empty, 4 holds a skill no longer the
    // hero's.
    CMyYvGrid& cells = m_pDlg->m_dlgGameInterface.m_CDlgSkillShortcut.Grid();
    cells.RemoveGridItem(0, 0, true);
    for (const auto& [nCell, idSkill] :
         {std::pair{0, 2101}, std::pair{1, 2102}, std::pair{2, 2103}, std::pair{4, 9999}})
        cells.AddGridItem(nCell, 0, idSkill, 0, GRIDCONTENT_MAGIC, 0, false);
    struct Case {
        int vk;
        bool through;
        int selected; // the pending skill after the key (0: none)
    };
    const Case cases[] = {
        {VK_F1, false, 2101},  {VK_F1 + 1, true, 0},  {VK_F1 + 2, false, 2103},
        {VK_F1 + 3, false, 0}, {VK_F1 + 4, false, 0}, {VK_F1 + 7, false, 0},
        {VK_F1 + 9, true, 0}, // F10 is the world's
    };
    for (const Case& c : cases) {
        ui.Reset();
        ui.BeginCommandInput(30);
        Later(300);
        EXPECT_EQ(Press(c.vk), c.through) << c.vk;
        EXPECT_EQ(ui.GetPendingSkill(), c.selected) << c.vk;
    }
    // The Alt letters: the seven quick commands (Alt+D defends the hero),
    // Alt+S the marked skill.
    Hold({VK_MENU});
    ui.Reset();
    ui.BeginCommandInput(30);
    for (int vk : {'A', 'E', 'G', 'Q', 'T', 'W'}) {
        Later(300);
        EXPECT_FALSE(Press(vk)) << static_cast<char>(vk);
        ui.SetInputMode(BATTLEINPUT_NONE);
    }
    Later(300);
    EXPECT_FALSE(Press('D'));
    EXPECT_NE(pHero->GetCommandReady(), 0);
    Later(300);
    EXPECT_TRUE(Press('K'));
    pHero->SetCommandReady(0);
    ui.Reset();
    ui.BeginCommandInput(30);
    m_pDlg->SetMarkedSkill(2103);
    Later(300);
    EXPECT_FALSE(Press('S'));
    EXPECT_EQ(ui.GetPendingSkill(), 2103);
    // A quick letter without Alt goes on.
    plat::window::ResetVirtualKeys();
    Hold({VK_SHIFT});
    Later(300);
    EXPECT_TRUE(Press('Q'));
    plat::window::ResetVirtualKeys();
    pBattle->SetActive(false);
    pBattle->Reset();
    g_objHero.SetID(0);
    ui.Reset();
    g_objHero.GetMagicSet().Clear();
    RoleDataQuery()->Clear();
}

TEST_F(GameInput, CtrlArrowsTakeARecentTargetAndTheKeypadZoomsTheZoomMap) {
    // Two lines sent make two recent targets.
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    for (const auto& [nCode, pszName] :
         {std::pair{CHATCODE_PRIVATE, "Alba"}, std::pair{CHATCODE_FRIEND, "Team"}}) {
        Later(600);
        input.SetChannel(nCode);
        input.SetTargetText(pszName);
        input.SetLineText("hello");
        input.OnSend();
    }
    ASSERT_EQ(input.GetRecentCount(), 2);
    input.SetTargetText("");
    Hold({VK_CONTROL});
    EXPECT_FALSE(Press(VK_LEFT));
    EXPECT_EQ(input.GetChannel(), CHATCODE_FRIEND);
    EXPECT_EQ(input.GetTargetText(), "Team");
    Later(300);
    EXPECT_FALSE(Press(VK_RIGHT));
    EXPECT_EQ(input.GetChannel(), CHATCODE_PRIVATE);
    EXPECT_EQ(input.GetTargetText(), "Alba");
    plat::window::ResetVirtualKeys();
    Later(300);
    EXPECT_TRUE(Press(VK_LEFT)); // an arrow alone goes on

    // Keypad + and -: only while the zoom map is shown.
    EXPECT_TRUE(Press(VK_ADD));
    EXPECT_FLOAT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgZoomMap.GetZoom(), 1.0f);
    Window(480)->ShowDialog(5);
    struct Case {
        int vk;
        float zoom;
    };
    for (const Case& c : {Case{VK_ADD, 1.1f}, Case{VK_ADD, 1.2f}, Case{VK_SUBTRACT, 1.1f}}) {
        Later(300);
        EXPECT_FALSE(Press(c.vk));
        EXPECT_NEAR(m_pDlg->m_dlgGameInterface.m_CDlgZoomMap.GetZoom(), c.zoom, 1e-5f);
    }
}

TEST_F(GameInput, AltTTogglesTheTeamWindowOfTheHerosTeam) {
    Hold({VK_MENU});
    EXPECT_FALSE(Press('T'));
    EXPECT_TRUE(Window(426)->IsWindowVisible()); // no team: the creation window
    Later(300);
    EXPECT_FALSE(Press('T'));
    EXPECT_FALSE(Window(426)->IsWindowVisible());
}

TEST_F(GameInput, InModeTwentyTwoAltPAndAltWUseTheWaitingItemOnTheWire) {
    peer::GamePeer peer;
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    g_objHero.SetID(1000555);
    g_objHero.SetDeployedPhantling(4000777);
    struct Case {
        int vk;
        std::uint32_t target;
    };
    Hold({VK_MENU});
    for (const Case& c : {Case{'W', 1000555}, Case{'P', 4000777}}) {
        SCOPED_TRACE(static_cast<char>(c.vk));
        g_objHero.SetCursorItem(30123);
        m_pDlg->SetMouseMode(22, 0, nullptr);
        Later(300);
        EXPECT_FALSE(Press(c.vk));
        g_objNetwork.ProcessNetMsg();
        peer::Record rec;
        ASSERT_TRUE(peer.ExpectRecord(1009, &rec));
        EXPECT_EQ(rec.Get<std::uint32_t>(4), 30123u); // the item
        EXPECT_EQ(rec.Get<std::uint32_t>(8), 2u);
        EXPECT_EQ(rec.Get<std::uint32_t>(12), c.target);
        EXPECT_EQ(rec.Get<std::uint16_t>(24), 4u); // use on a target
        EXPECT_EQ(g_objHero.GetCursorItem(), 0u);
        EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
    }
    // Outside mode 22 the keys open their windows and send nothing.
    Later(300);
    EXPECT_FALSE(Press('W'));
    EXPECT_TRUE(Window(453)->IsWindowVisible());
    g_objNetwork.ProcessNetMsg();
    EXPECT_TRUE(peer.ReadSentRecords().empty());
    g_objNetwork.Destroy();
    g_objHero.ResetPhantlingRecords();
    g_objHero.SetID(0);
}

// Presses on the small test field, with the server on the other end.
class PressOnTheField : public GameInput {
protected:
    PressOnTheField() {
        testsupport::EnterSmallFieldStage();
        g_objHero.SetID(kHero);
        g_objHero.SetStatus(0, 0);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        // A press during an auto-run only stops it: none may be left
        // running by a test before.
        if (CAutoRun* pRun = g_objHero.GetAutoRun(); pRun != nullptr && pRun->IsRunning())
            pRun->Stop();
        peer::ConnectNetwork(m_peer);
    }
    ~PressOnTheField() override {
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objNetwork.Destroy();
        g_objHero.Reset();
        g_objHero.SetPos(0, 0);
        g_objHero.SetID(0);
        GameDataSetQuery()->Clear();
        RoleDataQuery()->Clear();
        testsupport::LeaveSmallFieldStage();
    }
    static POINT CellPoint(int x, int y) { return testshell::CellScreenPoint(x, y); }
    class CHitRole : public CPlayer {
    public:
        using CRole::m_nMouseHit;
    };
    // A player at cell (4, 4) that lies under every point of the screen.
    static CPlayer* AddPlayerUnderMouse(OBJID id, const char* pszName, DWORD dwStatus = 0) {
        auto* pRole = new CHitRole;
        pRole->m_nMouseHit = 1;
        EXPECT_TRUE(pRole->CreateAt(1001, 1, id, nullptr));
        pRole->SetName(pszName);
        pRole->SetPos(4, 4);
        pRole->SetSyncPos(4, 4);
        pRole->SetStatus(dwStatus, 0);
        plat::roleview::SetHitBox(pRole->GetView(), -1000, -1000, 2000, 2000);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        g_objPlayerSet.Process();
        return pRole;
    }
    std::vector<peer::Record> Sent() { return testsupport::SentRecords(m_peer); }

    static constexpr OBJID kHero = 1000777;
    peer::GamePeer m_peer;
};

TEST_F(PressOnTheField, ASpeakerNameUnderTheCursorGoesToTheChatInputFirst) {
    // The chat drew Alba's line under the cursor.
    g_objChatMsgList.SetRect(0, 0, 0, 0, 600, 130);
    g_objChatMsgList.AddTalk("Alba", "ALLUSERS", nullptr, "hello", 0xffffff, 0, 2000, 1200);
    m_pDlg->OnMouseMove(0, POINT{40, 5});
    g_objChatMsgList.Show(true, 0);
    m_pDlg->OnLButtonDown(0, CellPoint(2, 2));
    EXPECT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.GetTargetText(), "Alba");
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 0u);

    // Off the line the press walks.
    m_pDlg->OnMouseMove(0, POINT{40, 300});
    g_objChatMsgList.Show(true, 0);
    m_pDlg->OnLButtonDown(0, CellPoint(2, 2));
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 1u);
    g_objChatMsgList.Clear();
    g_objChatMsgList.SetRect(0, 0, 0, 0, 0, 0);
}

TEST_F(PressOnTheField, WhilePlacingAPressPicksATeamPlayerOrActsOnTheCell) {
    GameDataSetQuery()->SetStr(251180, "not now");
    g_objHero.SetStatus(0x400, 0);
    // No player under the mouse: the hero goes to the pressed cell.
    m_pDlg->OnLButtonDown(0, CellPoint(3, 2));
    EXPECT_EQ(g_objHero.GetCommand().posCell.x, 3);
    EXPECT_EQ(g_objHero.GetCommand().posCell.y, 2);
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 0u);

    AddPlayerUnderMouse(1000888, "Rosa");
    struct Case {
        int mode;
        int teamAction;   // the team request sent (0: none)
        const char* line; // the last chat line afterwards
    };
    const Case cases[] = {
        // The team requests reach their checks: a hero in a special region
        // cannot apply, and one without a team invites nobody.
        {6, 0, "text 251003"},
        {7, 0, "text 100097"},
        {28, 0, "not now"}, // a coach pick: refused while placing
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        g_objChatMsgList.Clear();
        m_pDlg->SetMouseMode(c.mode, 0, nullptr);
        m_pDlg->OnLButtonDown(0, CellPoint(4, 4));
        std::vector<int> team;
        for (const peer::Record& r : Sent())
            if (r.type == 1023) {
                team.push_back(r.Get<std::uint16_t>(4));
                EXPECT_EQ(r.Get<std::uint32_t>(8), 1000888u);
            }
        EXPECT_EQ(team, c.teamAction != 0 ? std::vector<int>{c.teamAction} : std::vector<int>{});
        const SChatReport* pLast = g_objChatMsgList.GetLast();
        EXPECT_EQ(pLast != nullptr ? pLast->text : std::string(), c.line);
    }
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 0u);
}

TEST_F(PressOnTheField, ModeSixteenShowsTheUnselectablePlayerUnderTheMouse) {
    GameDataSetQuery()->SetStr(250376, "Viewing %s");
    // Status 0x20 keeps the player out of the ordinary focus (mode 4).
    AddPlayerUnderMouse(1000999, "Cato", 0x20);
    ASSERT_EQ(g_objPlayerSet.GetFocusRole(4), nullptr);
    m_pDlg->SetMouseMode(16, 0, nullptr);
    m_pDlg->OnLButtonDown(0, CellPoint(4, 4));
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_AFTER_ACTION);
    EXPECT_EQ(m_pDlg->GetEquipViewPlayer(), 1000999u);
    EXPECT_TRUE(m_pDlg->m_dlgEquipView.IsShown());
    EXPECT_EQ(testshell::LastChatLine(), (std::pair<std::string, int>{"Viewing Cato", 2005}));
    EXPECT_EQ(m_pDlg->GetWorldPresses(), 0u);
}

TEST_F(PressOnTheField, TheCellTriggerFiresByEventAndCoolDown) {
    const int nType = QueryDefaultGamemap()->GetTerrain(2, 2);
    auto entry = [nType](int nEvent, std::uint32_t dwCoolDown, const char* pszEffect) {
        CRoleRecord r;
        r.PutU32(0, static_cast<std::uint32_t>(nType))
            .PutU32(4, static_cast<std::uint32_t>(nEvent));
        r.PutU32(8, dwCoolDown).PutText(12, pszEffect, 32);
        return r;
    };
    RoleDataQuery()->SetRecord(ROLETABLE_CELL_TRIGGER, 1, entry(CELL_TRIGGER_HOVER, 3000, "leaf"));
    RoleDataQuery()->SetRecord(ROLETABLE_CELL_TRIGGER, 2, entry(CELL_TRIGGER_CLICK, 99999, "dust"));
    RoleDataQuery()->SetRecord(ROLETABLE_CELL_TRIGGER, 3, entry(CELL_TRIGGER_HOLD, 500, ""));
    RoleDataQuery()->SetRecord(ROLETABLE_CELL_TRIGGER, 4, entry(CELL_TRIGGER_HOVER, 10, "late"));
    CMapCellTrigger trigger;
    const POINT pt = CellPoint(2, 2);
    // Hover: once per 3000 ms however often it is asked; the first hover
    // record of the type wins.
    struct Step {
        DWORD later;
        int event;
        bool fired;
    };
    const Step steps[] = {
        {3000, CELL_TRIGGER_HOVER, true},
        {0, CELL_TRIGGER_HOVER, false},
        {2999, CELL_TRIGGER_HOVER, false},
        {1, CELL_TRIGGER_HOVER, true},
        {0, CELL_TRIGGER_CLICK, true},
        {0, CELL_TRIGGER_CLICK, true}, // no cool-down
        {0, CELL_TRIGGER_HOLD, false}, // an empty name shows nothing
        {0, 3, false},                 // no such event
    };
    for (const Step& st : steps) {
        Later(st.later);
        EXPECT_EQ(trigger.Fire(st.event, pt), st.fired) << st.later << " " << st.event;
    }
    EXPECT_EQ(trigger.GetFireCount(), 4u);
    // The press on the world fires its click; the move its hover.
    const unsigned before = m_pDlg->m_cellTrigger.GetFireCount();
    m_pDlg->OnLButtonDown(0, pt);
    m_pDlg->OnMouseMove(0, pt);
    EXPECT_EQ(m_pDlg->m_cellTrigger.GetFireCount(), before + 2);
}

// The square's spring (the demo map's terrain 4096 at cells 3-4, 3-4)
// reacts to a click with the shipped trigger; its plain ground does not.
TEST_F(PressOnTheField, TheSquaresSpringReactsWithTheShippedTriggers) {
    // The shipped tables go with the test, whatever it finds.
    struct SClearRoleData {
        ~SClearRoleData() {
            RoleDataQuery()->Clear();
            RoleDataExQuery()->Clear();
        }
    } clearAtEnd;
    RoleDataQuery()->ClearTable(ROLETABLE_CELL_TRIGGER);
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("windows.txt").string()), 0);
    IGamemap* map = QueryDefaultGamemap();
    const std::string square =
        (testsupport::RepoDir() / "data" / "demo" / "run" / "map" / "map" / "1001.DMap").string();
    ASSERT_TRUE(map->LoadDataMap(square.c_str()));
    const POINT origin{0, 0};
    map->SetViewOrigin(&origin);
    CMapCellTrigger trigger;
    const CRoleRecord* pSpring = trigger.FindEntry(*map, POINT{3, 3}, CELL_TRIGGER_CLICK);
    ASSERT_NE(pSpring, nullptr);
    EXPECT_EQ(pSpring->Text(12, 32), "Fx_Spring_Splash");
    ASSERT_NE(trigger.FindEntry(*map, POINT{4, 4}, CELL_TRIGGER_HOVER), nullptr);
    EXPECT_EQ(trigger.FindEntry(*map, POINT{1, 1}, CELL_TRIGGER_CLICK), nullptr);
    EXPECT_TRUE(trigger.Fire(CELL_TRIGGER_CLICK, CellPoint(3, 3)));
    EXPECT_FALSE(trigger.Fire(CELL_TRIGGER_CLICK, CellPoint(1, 1)));
    EXPECT_EQ(trigger.GetFireCount(), 1u);
}

TEST_F(GameInput, TheGuiGameCursorAndTheSpecialUseItemsCursorFile) {
    fs::create_directories("Data2/Cursor");
    for (const char* f : {"Forbid.ani", "Seed.ani", "Own.ani"})
        std::ofstream(std::string("Data2/Cursor/") + f) << "cursor";
    // The GUI draws its own cursor while shown: the window cursor stays.
    CYvGameCursor gameCursor;
    IYvGuiMgr* pGui = m_pDlg->GetGuiMgr();
    pGui->SetGameCursor(&gameCursor);
    gameCursor.SetCursor("Sword");
    const std::string before = plat::window::CursorFile(GetCursor());
    m_pDlg->SetMouseMode(20, 0, nullptr);
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), before);
    // A move resets it once the GUI knows its "Normal" cursor.
    m_pDlg->OnMouseMove(0, POINT{1, 1});
    EXPECT_TRUE(gameCursor.IsCursorShow());
    const std::string nameBefore = pGui->GetCursorName(0);
    pGui->SetCursorName(0, "Normal");
    m_pDlg->OnMouseMove(0, POINT{2, 2});
    EXPECT_FALSE(gameCursor.IsCursorShow());
    m_pDlg->ApplyCursor(nullptr);
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), "Data2/Cursor/Forbid.ani");
    // The GUI outlives the test: it forgets "Normal" again.
    pGui->SetCursorName(0, nameBefore);
    pGui->SetGameCursor(nullptr);

    // Mode 45: the cursor file of the special-use item's type, or the name.
    CRoleRecord type;
    type.PutText(ItemTypeLayout::NAME, "Seed", ItemTypeLayout::NAME_SIZE);
    type.PutText(ItemTypeLayout::CURSOR, "Data2/Cursor/Seed.ani", ItemTypeLayout::CURSOR_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 1234560, type);
    g_objHero.AddBagItem(std::make_unique<CItem>(30555, 1234560));
    g_objHero.SetSpecialUseItem(30555);
    m_pDlg->SetMouseMode(45, 1, nullptr);
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), "Data2/Cursor/Seed.ani");
    EXPECT_EQ(m_pDlg->GetNamedCursor(), "Data2/Cursor/Seed.ani");
    m_pDlg->SetCursorByMode(45, "Data2/Cursor/Own.ani");
    EXPECT_EQ(plat::window::CursorFile(GetCursor()), "Data2/Cursor/Own.ani");
    // Leaving the mode clears the item and the name.
    m_pDlg->SetMouseMode(1, 1, nullptr);
    EXPECT_EQ(g_objHero.GetSpecialUseItem(), 0u);
    EXPECT_EQ(m_pDlg->GetNamedCursor(), "");
    g_objHero.TakeBagItem(30555);
    RoleDataExQuery()->Clear();
}

// The title bar stands outside the game screen: the plain cursor over it
// whatever the mouse mode, and a running battle is told the frame window
// again when the bar lets the mouse go.
TEST_F(GameInput, TheTitleBarKeepsThePlainCursorAndGivesTheBattleTheFrame) {
    fs::create_directories("Data2/Cursor");
    for (const char* f : {"Normal.ani", "Forbid.ani"})
        std::ofstream(std::string("Data2/Cursor/") + f) << "cursor";
    m_pDlg.reset();
    m_pDlg = std::make_unique<COrlentDlg>();
    ASSERT_TRUE(m_pDlg->Create(nullptr));
    m_pDlg->EnterGame();
    const auto setCursorOver = [this](HWND hWnd) {
        m_pDlg->WindowProc(WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd),
                           MAKELPARAM(1, WM_MOUSEMOVE));
        return plat::window::CursorFile(GetCursor());
    };
    m_pDlg->SetMouseMode(20, 0, nullptr); // a target mode with nothing to pick
    EXPECT_EQ(setCursorOver(m_pDlg->GetSafeHwnd()), "Data2/Cursor/Forbid.ani");
    EXPECT_EQ(setCursorOver(m_pDlg->m_titleBar.GetSafeHwnd()), "Data2/Cursor/Normal.ani");
    m_pDlg->SetMouseMode(1, 1, nullptr);

    CBattle* pBattle = QueryDefaultBattle();
    pBattle->SetHwnd(nullptr);
    m_pDlg->m_titleBar.OnLButtonUp(0, POINT{5, -10});
    EXPECT_EQ(pBattle->GetHwnd(), nullptr) << "no battle runs";
    pBattle->SetActive(true);
    m_pDlg->m_titleBar.OnLButtonUp(0, POINT{5, -10});
    EXPECT_EQ(pBattle->GetHwnd(), m_pDlg->FrameWnd());
    pBattle->SetActive(false);
    pBattle->SetHwnd(nullptr);
}

TEST_F(GameInput, ShiftCopiesTheLinkOfTheItemUnderTheMouseInAShownItemWindow) {
    GameDataSetQuery()->SetStr(160003, "Fine ");
    CRoleRecord weapon;
    weapon.PutU8(ItemTypeLayout::POSITION, 4);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 410303, weapon);
    auto blade = std::make_unique<CItem>(30777, 410303); // equipment, quality 3
    blade->m_bEquipment = 1;
    std::snprintf(blade->m_szName, sizeof blade->m_szName, "Blade");
    auto herb = std::make_unique<CItem>(30778, 1000000);
    std::snprintf(herb->m_szName, sizeof herb->m_szName, "Herb");
    g_objHero.AddBagItem(std::move(blade));
    g_objHero.AddBagItem(std::move(herb));
    auto& bag = m_pDlg->m_dlgGameInterface.m_CDlgHeroBag;
    auto& depot = m_pDlg->m_dlgGameInterface.m_CDlgDepot;
    struct Case {
        const char* what;
        bool bagShown;
        std::uint32_t bagHover;
        bool depotShown;
        std::uint32_t depotHover;
        const char* link; // null: the key goes on, the clipboard stays
    };
    const Case cases[] = {
        {"equipment in the bag", true, 30777, false, 0, "Fine Blade"},
        {"a plain item", true, 30778, false, 0, "Herb"},
        {"the bag is hidden", false, 30777, false, 0, nullptr},
        {"the first shown window with one", true, 0, true, 30778, "Herb"},
        {"not the hero's item", true, 55555, false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::window::SetClipboardText("before");
        bag.ShowDialog(c.bagShown ? 5 : 0);
        bag.SetHoverItem(c.bagHover);
        depot.ShowDialog(c.depotShown ? 5 : 0);
        depot.SetHoverItem(c.depotHover);
        Later(300);
        EXPECT_EQ(Press(VK_SHIFT), c.link == nullptr);
        EXPECT_EQ(plat::window::GetClipboardText(), c.link != nullptr ? c.link : "before");
    }
    g_objHero.TakeBagItem(30777);
    g_objHero.TakeBagItem(30778);
    RoleDataExQuery()->Clear();
    GameDataSetQuery()->Clear();
}

TEST_F(GameInput, LeavingTheItemCursorDropsItsPutInMarkInTheBag) {
    CMyYvItemGrid& grid = m_pDlg->m_dlgGameInterface.m_CDlgHeroBag.ItemGrid();
    grid.AddPutInItem(30123);
    grid.AddPutInItem(30124);
    g_objHero.SetCursorItem(30123);
    m_pDlg->SetMouseMode(22, 0, nullptr);
    m_pDlg->SetMouseMode(1, 1, nullptr);
    EXPECT_EQ(grid.GetPutInItems(), std::vector<int>{30124});
    EXPECT_EQ(g_objHero.GetCursorItem(), 0u);
}

} // namespace
