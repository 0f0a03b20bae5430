// The demo server against the client's receiving side, in one process: the
// login requests leave through the game layer's login calls as the login
// window makes them, and the main dialog's state machine runs the frames
// from the account answer into the map and back to the login screen.
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/GameClock.h"
#include "feature/TaskDialogList.h"
#include "foundation/EncryptData.h"
#include "foundation/GameStateLink.h"
#include "foundation/uicmd/UiCommand.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "network/msg/MsgItem.h"
#include "peer/DemoServer.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/Quit.h"
#include "support/LoginUndo.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"
#include "ui/login/DlgSecurityPrompt.h"
#include "ui/quest/DlgNpcTalk.h"
#include "ui/quest/DlgTaskPanel.h"
#include "ui/trade/DlgEmoneyShop.h"
#include "window/KeyFilter.h"
#include "window/Window.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"
#include "world/LoginSession.h"
#include "world/RoleDataFile.h"
#include "world/TextQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::RepoDir;

std::unique_ptr<CEncryptData> Secret(const std::string& text) {
    auto data = std::make_unique<CEncryptData>();
    data->SetString(text.c_str());
    return data;
}

class DemoLogin : public ::testing::Test {
protected:
    DemoLogin() {
        InstallGameHooks();
        RegisterMessageHandlers();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_objLoginTextQueue.Clear();
        // The chat lines outlive a test: a greeting a test before received
        // would pass for this test's own before its server sent it.
        g_objChatMsgList.Clear();
        // The run folder the run command makes: the demo's settings and map.
        fs::copy(RepoDir() / "data" / "demo" / "run", m_cwd.Path(), fs::copy_options::recursive);
        GameDataSetQuery()->LoadStrFile((RepoDir() / "data" / "texts.txt").string());
        LoadRoleDataFile((RepoDir() / "data" / "roledata.txt").string());
        // The item types, as the program loads them at start: the bag's
        // items are made of them.
        LoadItemTables((RepoDir() / "data" / "roledata" / "items.txt").string());
        std::string error;
        EXPECT_TRUE(peer::LoadDemoWorld((RepoDir() / "data" / "demo" / "world.ini").string(),
                                        m_world, error))
            << error;
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
    }
    ~DemoLogin() override {
        // A failed run says where each side stood: the demo server's trace
        // and the client's own log lines.
        if (HasFailure())
            DumpTraces();
        if (m_serverLog)
            std::fclose(m_serverLog);
        m_pDlg.reset();
        testsupport::UndoLogin();
        GameDataSetQuery()->Clear();
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        g_objChatMsgList.Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }

    // Connects to the demo's account server and, once its key seed has
    // come, sends the login request as the login window does on UI 3008.
    void Login(std::uint16_t port, const char* password) {
        CGameLogin login;
        ASSERT_EQ(login.ConnectServer(peer::GamePeer::kAddress, port), 0);
        ASSERT_TRUE(testsupport::WaitUntil([] {
            g_objNetwork.ProcessNetMsg();
            return HasLoginSeed();
        }));
        auto account = Secret(m_world.account);
        auto secret = Secret(password);
        ASSERT_EQ(login.GameLoginServerEx(5, account.get(), secret.get(), "Demo"), 0);
        m_pDlg->m_dlgLogin.SetLoginUnderWay(true);
    }
    // Runs the demo server on a thread of its own and logs in to it (with the
    // world's password where none is given); the run ends with the server.
    auto RunAndLogin(peer::DemoServer& server, const char* password = nullptr) {
        auto run = std::async(std::launch::async,
                              [this, pServer = &server] { return pServer->Run(m_serverLog); });
        Login(server.AccountPort(), password != nullptr ? password : m_world.password.c_str());
        return run;
    }
    // Runs the network until the state leaves the login screen.
    static bool RunUntilAnswered() {
        return testsupport::WaitUntil([] {
            g_objNetwork.ProcessNetMsg();
            return GameState() != GAMESTATE_LOGIN;
        });
    }

    void DumpTraces() const {
        if (m_serverLog) {
            std::fflush(m_serverLog);
            std::rewind(m_serverLog);
            std::string trace;
            char buf[4096];
            while (std::size_t n = std::fread(buf, 1, sizeof buf, m_serverLog))
                trace.append(buf, n);
            std::fprintf(stderr, "---- demo server trace ----\n%s", trace.c_str());
        }
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(m_cwd.Path(), ec)) {
            if (entry.path().extension() != ".log")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::fprintf(stderr, "---- %s ----\n%s", entry.path().filename().c_str(),
                         text.str().c_str());
        }
    }

    testsupport::TempCwd m_cwd;
    // The server's trace lines, read back only when a test failed.
    std::FILE* m_serverLog = std::tmpfile();
    // The demo world's NPCs (both records) and players.
    int RolesInView() const {
        return static_cast<int>(m_world.npcs.size() + m_world.npcsEx.size() +
                                m_world.players.size());
    }
    peer::DemoWorld m_world;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(DemoLogin, TheDemoAccountEntersTheMapAndSeesItsRolesUntilTheLinkCloses) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    auto run = RunAndLogin(server);
    int runEnd = -1;
    m_pDlg->SetRunEndListener([&](int code) { runEnd = code; });
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(GameState(), GAMESTATE_ACCOUNT_ANSWER);

    // The state machine's frames: the answer, the map entry, the world.
    bool inGame = false;
    bool bagAndMoney = false;
    bool legionAndClock = false;
    bool friendOnline = false;
    bool npcGreeting = false;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        plat::window::PumpMessages();
        inGame |=
            GameState() == GAMESTATE_IN_GAME && g_objPlayerSet.GetPlayerAmount() == RolesInView();
        // The bag and the money the server sends at entry.
        bagAndMoney |= !m_world.bag.empty() && g_objHero.FindBagItem(m_world.bag[0].id) &&
                       g_objHero.FindBagItem(m_world.bag.back().id) &&
                       g_objHero.GetMoney() == m_world.heroMoney;
        legionAndClock |= g_objHero.GetSyndicateId() == peer::kDemoLegionId &&
                          g_objHero.GetSyndicateRank() == peer::kDemoLegionRank &&
                          g_objHero.GetGameClock().IsReceived();
        const SFriendInfo* pFriend = g_objHero.GetFriendList().GetFriend(peer::kDemoFriendId);
        friendOnline |= pFriend != nullptr && pFriend->ucOnline != 0;
        const STaskDialogLine* pLine = g_objHero.GetTaskDialogOption(0);
        npcGreeting |= pLine != nullptr && std::string(pLine->szText) == "Welcome to the square";
        return runEnd >= 0;
    }));
    EXPECT_TRUE(inGame);
    EXPECT_TRUE(bagAndMoney);
    EXPECT_TRUE(legionAndClock);
    EXPECT_TRUE(friendOnline);
    EXPECT_TRUE(npcGreeting);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_EQ(runEnd, 0);
    EXPECT_EQ(g_objHero.GetID(), m_world.heroId);
    EXPECT_STREQ(g_objHero.GetName(), "Arden");
    // The hero has a face: the status head shows no portrait for face 0.
    EXPECT_NE(g_objHero.GetFace(), 0);
    EXPECT_TRUE(m_pDlg->IsInterfaceCreated());
    EXPECT_EQ(m_pDlg->m_dlgLogin.GetLoginError(), GameDataSetQuery()->GetStr(100116));
}

// A player at the window: the demo player greets the hero, the keys typed
// into the chat input go out as a talk line and the demo server echoes it;
// the link stays open until the client leaves.
TEST_F(DemoLogin, ATypedChatLineComesBackFromTheDemoServer) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.Enable(peer::DemoPlay::StayUntilClientLeaves);
    auto run = RunAndLogin(server);
    ASSERT_TRUE(RunUntilAnswered());
    ASSERT_FALSE(m_world.players.empty());
    const std::string speaker = m_world.players.front().name;
    auto spoke = [&](const std::string& words) {
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i) {
            const SChatReport* p = g_objChatMsgList.GetLine(i);
            if (p->talk && p->speaker == speaker && p->text.find(words) != std::string::npos)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        return GameState() == GAMESTATE_IN_GAME && spoke("Type a line and press Enter.");
    }));

    // The keys as the window hands them to the main dialog.
    const HWND hMain = m_pDlg->GetSafeHwnd();
    for (char c : std::string("hello demo"))
        PostMessageA(hMain, WM_CHAR, static_cast<unsigned char>(c), 0);
    PostMessageA(hMain, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(hMain, WM_KEYUP, VK_RETURN, 0);
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        plat::window::PumpMessages();
        m_pDlg->RunGameState();
        return spoke("hello demo");
    }));
    EXPECT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.GetLineText(), "");
    EXPECT_EQ(GameState(), GAMESTATE_IN_GAME) << "the link is still open";

    // The player logs out: the server sees the client leave.
    SendMainDlgCmd(UICMD_SYSTEM, 3);
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
}

// The hero's ping is answered while the player waits: a battle round whose
// command time passes unused lasts three pings, and unanswered they left the
// client counting its link lost in the middle of the round's play.
TEST_F(DemoLogin, TheHerosPingIsAnsweredSoALongWaitKeepsTheLink) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.Enable(peer::DemoPlay::StayUntilClientLeaves);
    auto run = RunAndLogin(server);
    ASSERT_TRUE(RunUntilAnswered());
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        // The first player's greeting comes once the server waits for the
        // client, answering its pings.
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
            if (g_objChatMsgList.GetLine(i)->talk)
                return GameState() == GAMESTATE_IN_GAME;
        return false;
    }));

    // The ping as the hero's tick sends it; its answer sets the measured
    // time, which no ping sent here can leave at -1.
    const int nPingBefore = g_nPing;
    g_nPing = -1;
    CMsgItem ping;
    ASSERT_TRUE(ping.Create(g_objHero.GetID(), 0, ITEMACT_PING));
    ASSERT_TRUE(ping.Send());
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        return g_nPing != -1;
    }));
    EXPECT_EQ(GameState(), GAMESTATE_IN_GAME) << "the link is still open";
    g_nPing = nPingBefore;

    SendMainDlgCmd(UICMD_SYSTEM, 3);
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    // The logout may come before the server's start-up is through: only the
    // ping's answer is looked at here.
    run.wait();
}

// While the server waits for the potion the hero's pings are answered at
// once, and the wait still ends on time however many pings come: the
// visit goes on without the potion and closes the link.
TEST_F(DemoLogin, PingsAreAnsweredWhileTheServerWaitsAndTheWaitEndsOnTime) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.LeaveNpcsQuiet();
    server.AwaitItemUse(2000);
    auto run = RunAndLogin(server);
    ASSERT_TRUE(RunUntilAnswered());
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        return GameState() == GAMESTATE_IN_GAME;
    }));
    const int nPingBefore = g_nPing;
    int nAnswered = 0;
    // A ping each time the last one came back, until the server moves on.
    const bool bEnded = testsupport::WaitUntil([&] {
        g_nPing = -1;
        CMsgItem ping;
        if (!ping.Create(g_objHero.GetID(), 0, ITEMACT_PING) || !ping.Send())
            return true; // the link is gone: the server went on
        const bool bBack = testsupport::WaitUntil([&] {
            m_pDlg->RunGameState();
            return g_nPing != -1 || GameState() != GAMESTATE_IN_GAME;
        });
        nAnswered += g_nPing != -1 ? 1 : 0;
        return !bBack || GameState() != GAMESTATE_IN_GAME ||
               run.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    g_nPing = nPingBefore;
    EXPECT_TRUE(bEnded) << "the wait ran on while the pings came";
    EXPECT_GT(nAnswered, 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    std::fflush(m_serverLog);
    std::rewind(m_serverLog);
    std::string trace(1 << 16, '\0');
    trace.resize(std::fread(trace.data(), 1, trace.size(), m_serverLog));
    EXPECT_NE(trace.find("game server: no item of the bag was used"), std::string::npos) << trace;
}

// A person at the window: the entry brings the interface and the NPCs and
// opens none of the windows they offer; a click on the merchant opens its
// shop, and the server waits for the person until the hero logs out.
TEST_F(DemoLogin, AtTheWindowAWindowOpensOnlyWhenThePersonAsks) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    peer::ConfigureDemoVisit(server, true, [] { return true; });
    auto run = RunAndLogin(server);
    ASSERT_TRUE(RunUntilAnswered());
    // The merchant is the last of the entry to come.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        return GameState() == GAMESTATE_IN_GAME &&
               PlayerWorld().FindPlayer(peer::kDemoMerchant.id, false) != nullptr;
    }));
    // Every dialog of the GUI (the message box among them) that shows.
    auto shownDialogs = [] {
        std::vector<unsigned> shown;
        for (const CYvDialog* p : YvGuiMgrQuery()->GetDialogs())
            if (p != nullptr && p->IsWindowVisible())
                shown.push_back(p->GetDialogID());
        return shown;
    };
    for (int i = 0; i < 20; ++i) {
        plat::window::PumpMessages();
        m_pDlg->RunGameState();
    }
    const std::vector<unsigned> atEntry = shownDialogs();
    for (const unsigned nDialog : {CDlgEmoneyShop::IDD, DLG_MESSAGE_BOX})
        EXPECT_EQ(std::count(atEntry.begin(), atEntry.end(), nDialog), 0)
            << "dialog " << nDialog << " open before it was asked for";

    g_objHero.ClickNpc(peer::kDemoMerchant.id, 0, 0);
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        plat::window::PumpMessages();
        m_pDlg->RunGameState();
        return m_pDlg->m_dlgGameInterface.m_CDlgEmoneyShop.IsWindowVisible();
    }));
    EXPECT_EQ(GameState(), GAMESTATE_IN_GAME) << "the link is still open";

    // The demo's friend has a face, in the friend list and on the word she
    // left; the friend detail window's query for her state is answered with
    // her detail, which the window shows.
    CFriendList& friends = g_objHero.GetFriendList();
    ASSERT_NE(friends.GetFriend(peer::kDemoFriendId), nullptr);
    EXPECT_EQ(friends.GetFriend(peer::kDemoFriendId)->dwLook, peer::kDemoFriendLook);
    ASSERT_NE(g_objHero.GetLeaveWordList().GetEntry(0), nullptr);
    EXPECT_EQ(g_objHero.GetLeaveWordList().GetEntry(0)->dwLook, peer::kDemoFriendLook);
    friends.QueryFriendState(peer::kDemoFriendId);
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        return friends.GetDetail().id == peer::kDemoFriendId;
    }));
    const SFriendDetail& detail = friends.GetDetail();
    EXPECT_EQ(detail.ucType, peer::kDemoFriendLevel);
    EXPECT_EQ(detail.dwValue[0], peer::kDemoFriendRank);
    EXPECT_EQ(detail.dwValue[1], peer::kDemoFriendPower);
    EXPECT_STREQ(detail.szName2, peer::kDemoLegionName);
    EXPECT_STREQ(detail.szText, peer::kDemoFriendFamily);

    SendMainDlgCmd(UICMD_SYSTEM, 3);
    EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    std::fflush(m_serverLog);
    std::rewind(m_serverLog);
    std::string trace(1 << 16, '\0');
    trace.resize(std::fread(trace.data(), 1, trace.size(), m_serverLog));
    EXPECT_TRUE(testsupport::FirstMissingInOrder(trace, {"NPCs offer their windows",
                                                         "game server: the emoney shop opened",
                                                         "game server: the client left"})
                    .empty())
        << trace;
    EXPECT_EQ(trace.find("asked open"), std::string::npos) << trace;
}

// A person at the window sees every role of the square: the bodies drawn in
// a frame of the map, each after those that stand farther back, leave at
// least three quarters of every body clear (the herb patch stood behind the
// mender and Tobin behind the cart, each hidden but for its head).
TEST_F(DemoLogin, AtTheWindowNoBodyOnTheSquareHidesAnother) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    peer::ConfigureDemoVisit(server, true, [] { return true; });
    auto run = RunAndLogin(server);
    ASSERT_TRUE(RunUntilAnswered());
    const std::uint32_t kLastToCome[] = {peer::kDemoMerchant.id, peer::kDemoMender.id,
                                         peer::kDemoHerbPatch.id, peer::kDemoCart.id};
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        plat::window::PumpMessages();
        m_pDlg->RunGameState();
        return GameState() == GAMESTATE_IN_GAME &&
               std::all_of(std::begin(kLastToCome), std::end(kLastToCome), [](std::uint32_t id) {
                   return PlayerWorld().FindPlayer(id, false) != nullptr;
               });
    }));
    for (int i = 0; i < 5; ++i)
        m_pDlg->RunGameState();
    std::vector<plat::gfx::DrawCall> bodies;
    {
        const plat::ScopedRecording recording{true};
        plat::gfx::Reset();
        m_pDlg->OnTimer(1); // a frame of the map
        for (const plat::gfx::DrawCall& call : plat::gfx::LastFrame())
            if (call.kind == plat::gfx::DrawKind::Figure)
                bodies.push_back(call);
    }
    // Each body's name, by the role standing at its feet.
    IGamemap* map = QueryDefaultGamemap();
    const auto nameAt = [map](const plat::gfx::DrawCall& body) {
        std::string name = "?";
        long best = 12 * 12;
        ForEachPlayer(PlayerWorld(), [&](CPlayer& role) {
            POINT w{0, 0};
            role.GetWorldPos(&w);
            int sx = 0, sy = 0;
            map->WorldToScreen(w.x, w.y, &sx, &sy);
            map->AdjustScreenPos(&sx, &sy);
            const long d = static_cast<long>(sx - body.x1) * (sx - body.x1) +
                           static_cast<long>(sy - body.y1) * (sy - body.y1);
            if (d <= best) {
                best = d;
                name = role.GetName();
            }
            return true;
        });
        return name;
    };
    // The square's roles, the hero and its Phantlings at least.
    ASSERT_GE(bodies.size(), static_cast<std::size_t>(RolesInView()) + 4u);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const plat::gfx::DrawCall& body = bodies[i];
        const int left = body.x1 - body.x2 / 2, top = body.y1 - body.y2;
        int covered = 0;
        for (int y = top; y < body.y1; ++y)
            for (int x = left; x < left + body.x2; ++x)
                covered += std::any_of(bodies.begin() + static_cast<long>(i) + 1, bodies.end(),
                                       [x, y](const plat::gfx::DrawCall& c) {
                                           return x >= c.x1 - c.x2 / 2 &&
                                                  x < c.x1 - c.x2 / 2 + c.x2 && y >= c.y1 - c.y2 &&
                                                  y < c.y1;
                                       });
        EXPECT_LE(covered * 4, body.x2 * body.y2)
            << nameAt(body) << " at (" << body.x1 << ", " << body.y1 << ") is hidden by " << covered
            << " of its " << body.x2 * body.y2 << " pixels";
    }
    SendMainDlgCmd(UICMD_SYSTEM, 3);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
}

// The demo's NPC page shows the talk box and its task update opens the task
// panel, over the talk box like any window that opens; a click on the first
// answer brings the NPC's second page.
TEST_F(DemoLogin, TheNpcsAnswerBringsItsSecondPageAndTheTaskPanelOpensOverIt) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.Enable(peer::DemoPlay::ExpectNpcAnswer);
    auto run = RunAndLogin(server);
    int runEnd = -1;
    m_pDlg->SetRunEndListener([&](int code) { runEnd = code; });
    ASSERT_TRUE(RunUntilAnswered());
    bool answered = false;
    bool secondPage = false;
    bool panelOnTask = false;
    bool panelSeen = false;
    bool panelOver = false;
    bool talkUnder = false;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        plat::window::PumpMessages();
        CDlgNpcTalk& box = m_pDlg->m_dlgNpcTalk;
        // The panel opens over the talk box that stood before it: above it
        // in the windows' order (the top last).
        const CDlgTaskPanel& panel = m_pDlg->m_dlgGameInterface.m_CDlgTaskPanel;
        if (!panelSeen && panel.IsWindowVisible()) {
            panelSeen = true;
            const std::vector<CYvDialog*>& order = YvGuiMgrQuery()->GetDialogs();
            const auto at = [&order](const CYvDialog* p) {
                return std::find(order.begin(), order.end(), p) - order.begin();
            };
            talkUnder = box.IsWindowVisible();
            panelOver = at(&panel) > at(&box);
        }
        if (box.IsWindowVisible() && !answered && box.GetNpcText() == "Welcome to the square" &&
            !box.GetAnswers().empty()) {
            RECT rcBox{};
            box.GetWindowRect(rcBox);
            const RECT& rc = box.GetAnswers()[0].rc;
            const LPARAM at =
                MAKELPARAM(static_cast<std::uint16_t>(rcBox.left + (rc.left + rc.right) / 2),
                           static_cast<std::uint16_t>(rcBox.top + (rc.top + rc.bottom) / 2));
            YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
            answered = !box.IsWindowVisible();
        }
        secondPage |=
            box.IsWindowVisible() && box.GetNpcText() == "The guard by the well knows more.";
        panelOnTask |= panel.IsWindowVisible() && panel.GetSelectedTask() == peer::kDemoTaskId;
        return runEnd >= 0;
    }));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(secondPage);
    EXPECT_TRUE(panelOnTask);
    EXPECT_TRUE(talkUnder);
    EXPECT_TRUE(panelOver);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
}

// Logging out from the game and logging in again in the same run: the
// second login reaches the map with nothing of the first left behind.
TEST_F(DemoLogin, ASecondLoginAfterLoggingOutFindsNothingOfTheFirst) {
    auto playUntilInGame = [this] {
        return testsupport::WaitUntil([this] {
            m_pDlg->RunGameState();
            return GameState() == GAMESTATE_IN_GAME &&
                   g_objPlayerSet.GetPlayerAmount() == RolesInView();
        });
    };
    // What stands when the map is entered (state 1010).
    struct SAtEntry {
        int nPlayers = -1;
        bool bBagShown = true;
        bool bFriendsShown = true;
        bool bBoxShown = true;
        std::size_t nChatLines = 999;
    };
    std::vector<SAtEntry> entries;
    // The demo's map change (1008, then 1010 again) is no new entry.
    GameStateMachine().SetChangeListener([&](int nOld, int nNew) {
        if (nNew != GAMESTATE_IN_GAME || nOld == GAMESTATE_ENTERING_MAP)
            return;
        SAtEntry at;
        at.nPlayers = g_objPlayerSet.GetPlayerAmount();
        at.bBagShown = m_pDlg->m_dlgHeroBag.IsShown();
        at.bFriendsShown = m_pDlg->m_dlgGameInterface.m_CDlgFriend.IsWindowVisible();
        at.bBoxShown = m_pDlg->m_dlgMsgBox.IsWindowVisible();
        at.nChatLines = g_objChatMsgList.GetAmount();
        entries.push_back(at);
    });

    {
        peer::DemoServer first(m_world);
        ASSERT_TRUE(first.IsListening());
        auto run = std::async(std::launch::async, [&] { return first.Run(m_serverLog); });
        Login(first.AccountPort(), m_world.password.c_str());
        ASSERT_TRUE(RunUntilAnswered());
        ASSERT_TRUE(playUntilInGame());
        // The player opened windows and has chat lines.
        m_pDlg->m_dlgHeroBag.ShowDialog(true);
        m_pDlg->m_dlgGameInterface.m_CDlgFriend.ShowDialog(5);
        SMsgBoxParam box;
        box.nKind = 1;
        box.pszText = "a question of the first login";
        m_pDlg->m_dlgMsgBox.ShowMsgBox(box);
        g_objChatMsgList.AddMsg("a line of the first login", 2005);
        ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsWindowVisible());

        SendMainDlgCmd(UICMD_SYSTEM, 3); // the system window's log-out
        EXPECT_EQ(GameState(), GAMESTATE_LOGIN);
        EXPECT_FALSE(g_objNetwork.IsConnected());
        EXPECT_FALSE(m_pDlg->HasEnteredGame());
        EXPECT_FALSE(g_bGameEntered);
        EXPECT_TRUE(m_pDlg->m_wndLogin.IsShown());
        EXPECT_FALSE(m_pDlg->m_dlgHeroBag.IsShown());
        EXPECT_FALSE(m_pDlg->m_dlgGameInterface.m_CDlgFriend.IsWindowVisible());
        EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
        EXPECT_FALSE(m_pDlg->m_wndGameInterface.IsShown());
        EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
        // The first server sees its client go.
        run.get();
    }
    m_pDlg->RunGameState(); // a frame of the login screen

    peer::DemoServer second(m_world);
    ASSERT_TRUE(second.IsListening());
    auto run = std::async(std::launch::async, [&] { return second.Run(m_serverLog); });
    ResetLoginSeed();
    Login(second.AccountPort(), m_world.password.c_str());
    ASSERT_TRUE(RunUntilAnswered());
    ASSERT_TRUE(playUntilInGame());
    g_objNetwork.Destroy();
    run.get();
    GameStateMachine().SetChangeListener(nullptr);

    ASSERT_EQ(entries.size(), 2u);
    const SAtEntry& again = entries[1];
    EXPECT_EQ(again.nPlayers, 0);
    EXPECT_FALSE(again.bBagShown);
    EXPECT_FALSE(again.bFriendsShown);
    EXPECT_FALSE(again.bBoxShown);
    EXPECT_EQ(again.nChatLines, 0u);
    // The interface came back with the second entry.
    EXPECT_TRUE(m_pDlg->m_wndGameInterface.IsShown());
    EXPECT_EQ(g_objHero.GetID(), m_world.heroId);
}

// The demo's security prompt shows window 376; the player's keys and click
// answer it, and the server's log names only the answer's sub-type.
TEST_F(DemoLogin, TheSecurityPromptIsAnsweredWithTheKeysAndOnlyItsSubTypeIsLogged) {
    ASSERT_TRUE(m_world.securityPrompt);
    // The windows take their places from the shipped layout, so that the
    // click lands on the submit button.
    ASSERT_TRUE(YvGuiMgrQuery()->LoadLayoutFile((RepoDir() / "data/ui/layout.ini").string()));
    struct LayoutGuard {
        ~LayoutGuard() { YvGuiMgrQuery()->ClearLayouts(); }
    } layoutGuard;
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.WaitForSecurityAnswer(peer::kDefaultTimeoutMs);
    const fs::path logPath = m_cwd.Path() / "demo-server.log";
    std::FILE* log = std::fopen(logPath.string().c_str(), "w");
    ASSERT_NE(log, nullptr);
    auto run = std::async(std::launch::async, [&] { return server.Run(log); });
    Login(server.AccountPort(), m_world.password.c_str());
    int runEnd = -1;
    m_pDlg->SetRunEndListener([&](int code) { runEnd = code; });
    ASSERT_TRUE(RunUntilAnswered());
    CDlgSecurityPrompt& prompt = m_pDlg->m_dlgGameInterface.m_CDlgSecurityPrompt;
    bool answered = false;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        m_pDlg->RunGameState();
        // The prompt comes as a UI command to the main dialog's window.
        plat::window::PumpMessages();
        if (!answered && prompt.IsWindowVisible()) {
            // The keys go to the prompt on top; the number shows masked.
            for (const char* p = "4711"; *p; ++p)
                YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<WPARAM>(*p), 0);
            EXPECT_EQ(prompt.GetFieldText(), "****");
            RECT rc{};
            prompt.GetCtrl(SECURITY_IDC_SUBMIT)->GetWindowRect(rc);
            const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                         static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
            answered = true;
        }
        return runEnd >= 0;
    }));
    EXPECT_TRUE(answered);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    std::fclose(log);
    const std::string text = testsupport::ReadFile(logPath);
    EXPECT_NE(text.find("game server: security prompt sent"), std::string::npos) << text;
    EXPECT_NE(text.find("game server: security answer, sub-type 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("4711"), std::string::npos) << text;
}

TEST_F(DemoLogin, AWrongPasswordIsRefusedWithText100401) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    auto run = RunAndLogin(server, "not-the-password");
    ASSERT_TRUE(RunUntilAnswered());
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), GameDataSetQuery()->GetStr(100401));
    // The program ends here (exit code 1), which closes the link.
    g_objNetwork.Destroy();
    EXPECT_EQ(run.get(), peer::DemoResult::Refused);
    EXPECT_FALSE(m_pDlg->IsInterfaceCreated());
}

} // namespace
