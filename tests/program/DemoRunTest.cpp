// The run command's scenario with the built client: the demo server in this
// process, the client spawned headless in a run folder with the demo account
// on its command line; its trace and exit code are what a person sees.
#include "DemoRunFixture.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "peer/DemoServer.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using demorun::DemoRun;
using demorun::InOrder;
using demorun::RunClient;
using testsupport::RepoDir;

TEST_F(DemoRun, TheDemoAccountVisitsTheMapAndTheClientEndsWithZero) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    // The server's time of day, fixed so the status bar's reading is known.
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 3;
    when.tm_hour = 12;
    when.tm_min = 34;
    server.SetServerTime(when);
    auto run = StartServer(server);
    // The whole trace, the commands run included.
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The login; the answer may come in the same frame as the hero's data or
    // before it.
    EXPECT_TRUE(
        InOrder(Trace(), {"state 1003", "received 1059 8", "sent 1091 136", "received 1055 30",
                          "sent 1052 28", "received 1004 55", "account answer: ANSWER_OK",
                          "show 130 CDlgGameInterface", "state 1010"}));
    // The map entry, the request chain, the roles, the tick and the close.
    EXPECT_TRUE(
        InOrder(Trace(), {"received 1006 148", "sent 1010 36", "received 1010 36", "state 1010",
                          "received 2030 75", "received 1014 164", "sent 1012 32", "state 1100",
                          "login text: The connection to the server was lost."}));
    // The start-up queries leave with the map entry, in their order; the
    // server answers the task list, the nobility rank and the spouse name.
    EXPECT_TRUE(InOrder(Trace(), {"received 1006 148", "sent 1010 36", "sent 1134 28",
                                  "sent 1168 31", "sent 1132 47", "sent 2064 24", "sent 2064 24",
                                  "sent 1203 32", "sent 1015 16", "received 1134 28",
                                  "received 1203 33", "received 1015 18"}));
    // After the request chain the hero jumps, then changes map: state 1008,
    // its team placement asked for, back in the game.
    EXPECT_TRUE(InOrder(Trace(), {"command 1294 UICMD_RESET_MAIN_BUTTONS", "received 1010 36",
                                  "received 1010 36", "sent 1010 36", "state 1008", "state 1010",
                                  "command 1124 UICMD_HIDE_WORLD_MAP", "received 2030 75"}));
    // The NPC's page shows the talk box; its task's step grew, which opens
    // the task panel on it; the panel asks for the tasks and is answered.
    EXPECT_TRUE(InOrder(Trace(), {"received 2032 30", "received 1134 28", "show 173 CDlgNpcTalk",
                                  "sent 1134 28", "show 550 CDlgTaskPanel for task 3105",
                                  "received 1134 28"}));
    // The three NPCs (the tailor's record with its role kind, 1109) and two
    // players were in view together.
    EXPECT_NE(Trace().find("received 1109 34\n"), std::string::npos);
    EXPECT_NE(Trace().find("roles in view 5\n"), std::string::npos);
    // The server's time (2063, sub-type 5) follows the game clock; the
    // status bar reads it from then on.
    EXPECT_TRUE(
        InOrder(Trace(), {"received 2063 18", "received 2063 18", "status bar clock 12:34"}));
    // The friend's left word is kept and taken: the client tells the server
    // (1010 action 141) and, the sender being a friend, refreshes the
    // friends' word viewer.
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: Wren left a word for the hero",
                                      "game server: the hero took the left word"}));
    EXPECT_NE(Trace().find("command 1346 UICMD_LEAVE_WORD_VIEW"), std::string::npos);
    // After the tick: the hero's Phantling, its team and a trade request.
    EXPECT_TRUE(InOrder(
        Trace(), {"sent 1012 32", "received 1126 238", "received 1026 112", "received 1056 24"}));
    // Records are traced by type and size only: no password, no name.
    EXPECT_EQ(Trace().find(m_world.password), std::string::npos);
    // The hero's settings were read on the map and written on the way back,
    // in the folder named by the server and the hash of the hero's name.
    EXPECT_TRUE(InOrder(Trace(), {"command 1025 UICMD_SETTINGS_LOAD", "state 1100"}));
    const std::string folder =
        std::to_string(static_cast<unsigned>(HashString33(m_world.heroName.c_str())));
    const fs::path setup = m_cwd.Path() / "Log" / "Demo" / folder / "Setup.ini";
    EXPECT_NE(testsupport::ReadFile(setup).find("RecordAmount=1"), std::string::npos) << setup;
    EXPECT_NE(testsupport::ReadFile(setup).find("NewsChannelX=1"), std::string::npos) << setup;
}

// The client runs with its stand-ins' journals on (BRISEL_JOURNAL), as the
// tests have them: the trace then names every sound the sound stand-in was
// asked to play.
class JournalOn {
public:
    JournalOn() { setenv("BRISEL_JOURNAL", "1", 1); }
    ~JournalOn() { unsetenv("BRISEL_JOURNAL"); }
    JournalOn(const JournalOn&) = delete;
    JournalOn& operator=(const JournalOn&) = delete;
};

TEST_F(DemoRun, TheDemoBattlePlaysTwoRoundsAndTheClientStillEndsWithZero) {
    JournalOn journal;
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    // The server closes the link once the client is back from the battle.
    server.EnableBattle([&] {
        return testsupport::WaitUntil(
            // Other commands (a window shown by the tally) may run between.
            [&] {
                return testsupport::FirstMissingInOrder(Trace(),
                                                        {"battle ui 1101", "battle state 7"})
                    .empty();
            });
    });
    WriteServerList(server.AccountPort());
    auto run = std::async(std::launch::async, [&] { return server.Run(nullptr); });
    // The scripted player of the headless run commands the second round.
    const std::string input = "--input=" + (RepoDir() / "data/demo/input.txt").string();
    EXPECT_EQ(RunClient({input, "vornstart", m_world.account, m_world.password, "Demo"}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The hero's two Phantlings are known before the battle; in the second
    // round the player opens the line-up from the hero's bar and calls the
    // second one out, and the first defends from its bar: two commands
    // leave, and the round is played.
    EXPECT_TRUE(InOrder(
        Trace(), {"received 1126 238", "received 1126 239", "received 1040 44", "battle ui 1103"}));
    // Before that the pointer rests on the wild Phantling: the client asks
    // for its details once, and the target panel shows the server's values
    // with the shipped texts.
    EXPECT_TRUE(InOrder(Trace(), {"battle ui 1098", "battle ui 1098", "input: point Wisp",
                                  "sent 2071 32", "received 2071 32",
                                  "target 505 shows Wisp | Level 14 | Loyalty 36 | Attack 85 | "
                                  "Defence 60 | Speed 42 | Hit 12.50 | Life 420 | Stars 3",
                                  "input: click 1587 on 292"}));
    EXPECT_TRUE(
        InOrder(Trace(), {"battle ui 1098", "battle ui 1098", "input: click 1587 on 292",
                          "input: click 3404 on 452", "input: click 3321 on 452", "sent 1041 44",
                          "input: click 1547 on 298", "sent 1041 44", "received 1045 68",
                          "battle parse CParseAttack", "battle state 5", "sent 1040 44"}));
    // Entry, the fighters, the scene, the entry show and its report.
    EXPECT_TRUE(
        InOrder(Trace(), {"state 1010", "received 1040 44", "sent 1010 36", "received 1048 628",
                          "received 1040 44", "battle ui 1103", "battle state 1", "battle ui 1102",
                          "battle state 4", "battle state 5", "battle ui 1100", "sent 1040 44"}));
    // One round: command input, the round's records, its play and report.
    EXPECT_TRUE(InOrder(
        Trace(),
        {"battle ui 1098", "battle state 3", "received 1061 36", "received 1318 68",
         "received 1319 28", "received 1049 28", "received 1045 68", "received 1042 52",
         "battle ui 1102", "battle state 4", "battle state 5", "battle ui 1100", "sent 1040 44",
         // The second round: the monsters' batch of attacks, the hero's
         // countered blow, its magic, a thrown medicine, two captures and
         // a result batch; the trace names each parse class.
         "battle ui 1098", "battle state 3", "received 1045 68", "received 1042 52",
         "battle state 4", "battle parse CParseAttack", "battle parse CParseAttack",
         "battle parse CParseSkillNormal", "battle parse CParseUseMedicine",
         "battle parse CParseCatchAlone", "battle parse CParseCatchAlone",
         "battle parse CParseSkill", "battle state 5", "battle ui 1100", "sent 1040 44"}));
    // The second round shows what its records carry: the round's text, the
    // magic's effects and sounds (each sound through the sound stand-in), the
    // wild Phantling's capture rate, the captures, and the monster's magic
    // that fells the Phantling, whose death skill plays in its place.
    // The text plays as soon as the queue runs it, which may be before the
    // capture rate arrives.
    EXPECT_TRUE(InOrder(Trace(), {"battle ui 1098", "battle state 3", "received 1044 28",
                                  "battle parse CParseText", "battle parse CParseAttack"}));
    EXPECT_TRUE(InOrder(Trace(), {"received 1044 28", "received 1049 36", "received 1045 68",
                                  "battle parse CParseAttack"}));
    EXPECT_TRUE(
        InOrder(Trace(), {"battle parse CParseSkillNormal", "battle effect Skill_Demo_Glow",
                          "battle effect Fx_Demo_Approach", "battle sound demo_approach.wav",
                          "sound play sound/demo_approach.wav", "battle effect Fx_Demo_Cast",
                          "battle effect Fx_Demo_Origin", "battle sound demo_cast.wav",
                          "sound play sound/demo_cast.wav", "battle effect Fx_Demo_Hit",
                          "battle sound demo_hit.wav", "battle effect Fx_Demo_Return"}));
    EXPECT_TRUE(InOrder(Trace(), {"battle parse CParseCatchAlone", "battle parse CParseCatchAlone",
                                  "battle parse CParseSkillNormal",
                                  "battle effect Phl_Skill_61101601_start", "battle state 5"}));
    // The small cage stands beside the battle and asks its page once; the
    // capture that succeeds commits the waiting catch, the cage asks again
    // and shows it.
    EXPECT_TRUE(
        InOrder(Trace(), {"battle ui 1103", "sent 2068 40", "show 472 CDlgCageSmall",
                          "received 2068 20", "received 2068 36", "battle parse CParseCatchAlone",
                          "sent 2068 40", "cage 472 shows 1 catches", "received 2068 36"}));
    const std::string trace = Trace();
    const std::size_t nFirstShow = trace.find("show 472 CDlgCageSmall");
    EXPECT_NE(nFirstShow, std::string::npos);
    EXPECT_EQ(trace.find("show 472 CDlgCageSmall", nFirstShow + 1), std::string::npos)
        << "shown once";
    // The end: the tally shown, next round, leave, the scene off, the world
    // again, the close.
    EXPECT_TRUE(
        InOrder(Trace(), {"battle ui 1100", "received 1043 276", "battle ui 1364", "battle ui 1099",
                          "battle state 6", "battle ui 1101", "battle state 7", "state 1100"}));
}

// The bars' commands reach the round as the player gives them. The
// fighters stand at their places on the battle field, apart: a click on a
// monster's body is a click on that monster, and the hero attacks it while
// the Phantling defends. The bars' skill lists: the hero casts its magic
// and the Phantling its spark on the wild Phantling (the monsters are no
// skill's target), each chosen from its list; the round plays both (the
// offers the hero's Phantlings bring, should they come before the battle,
// are closed first).
TEST_F(DemoRun, TheBarsCommandsReachTheRoundAsTheyWereGiven) {
    const std::string hero = std::to_string(m_world.heroId);
    const std::string pet = std::to_string(m_world.phantlingId);
    const std::string wild = std::to_string(m_world.wildId);
    struct {
        const char* pszScript;
        std::vector<std::string> trace;
        std::vector<std::string> log;
    } const kCases[] = {
        {"bar 292 attack Gloom\nbar 298 click 1547\n",
         {"battle ui 1098", "battle ui 1098", "input: attack Gloom", "sent 1041 44",
          "input: click 1547 on 298", "sent 1041 44", "received 1045 68"},
         {"battle command 1 of " + hero + " on " + std::to_string(m_world.monsterIds[0]),
          "battle command 2 of " + pet + " on 0", "round 2 played with 2 commands"}},
        {"click 516 3976\nclick 500 3860\nbar 292 click 1574\nbar 327 click 1818\n"
         "bar 292 attack Wisp\nbar 298 click 1577\nbar 327 click 1818\nbar 298 attack Wisp\n",
         {"input: click 1574 on 292", "input: click 1818 on 327", "input: attack Wisp",
          "sent 1041 44", "input: click 1577 on 298", "input: click 1818 on 327",
          "input: attack Wisp", "sent 1041 44", "battle parse CParseSkillNormal"},
         {"battle command 99 of " + hero + " on " + wild + " with skill 126",
          "battle command 99 of " + pet + " on " + wild + " with skill 127",
          "round 2 played with 2 commands", "the Phantling casts skill 127"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszScript);
        peer::DemoServer server(m_world);
        ASSERT_TRUE(server.IsListening());
        server.EnableBattle([&] {
            return testsupport::WaitUntil([&] {
                return testsupport::FirstMissingInOrder(Trace(),
                                                        {"battle ui 1101", "battle state 7"})
                    .empty();
            });
        });
        auto run = StartServer(server);
        m_cwd.Write("bars.txt", c.pszScript);
        EXPECT_EQ(
            RunClient({"--input=bars.txt", "vornstart", m_world.account, m_world.password, "Demo"}),
            0);
        EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
        EXPECT_TRUE(InOrder(Trace(), c.trace));
        EXPECT_TRUE(InOrder(ServerLog(), c.log));
    }
}

TEST_F(DemoRun, TheScriptedInputOpensTheBagAndUsesThePotion) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitItemUse();
    auto run = StartServer(server);
    const std::string input = "--input=" + (RepoDir() / "data" / "demo" / "input.txt").string();
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", input}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The bag's two items have records of the shipped item table: the
    // toolbar's button shows both, the potion's use goes out, and the
    // server's answer takes it out of the grid.
    EXPECT_TRUE(InOrder(Trace(), {"received 1008 53", "received 1008 53", "sent 1012 32",
                                  "bag 288 shows 2 items", "sent 1009 32", "received 1009 32",
                                  "bag 288 shows 1 items", "state 1100"}));
    // Before the potion: a click on the tailor (role kind 5) opens the look
    // choice with the shipped counts (eight looks: six, then two); the
    // first look of page 2 is bought. The bag's gathering button opens the
    // herb gatherer's backpack, which the server fills.
    EXPECT_TRUE(InOrder(
        Trace(), {"sent 1012 32", "looks 212 shows 6 looks", "looks 212 shows 2 looks",
                  "bag 288 shows 2 items", "sent 2083 24", "received 2083 28",
                  "gathering 519 shows 2 entries", "sent 1009 32", "bag 288 shows 1 items"}));
    const std::string log = ServerLog();
    EXPECT_TRUE(InOrder(log, {"game server: look 7 asked",
                              "game server: backpack of " + std::to_string(m_world.herbId) +
                                  " answered with 2 entries",
                              "game server: item 5000002 used up"}))
        << log;
}

// The demo map ships its picture: the mini-map's full-view button opens the
// world map on it, with no soft assertion about a missing picture.
TEST_F(DemoRun, TheMiniMapsFullViewButtonOpensTheWorldMapOfTheDemoMap) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitItemUse(); // the link stays until the script has used the potion
    WriteServerList(server.AccountPort());
    auto run = std::async(std::launch::async, [&] { return server.Run(nullptr); });
    m_cwd.Write("map.txt", "wait sent 1012\nclick 348 1959\nclick 130 1007\n"
                           "wait bag 288 shows 2 items\nrclick 288 3398 1\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=map.txt"}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"sent 1012 32", "show 328 CDlgMipMap", "bag 288 shows 1 items"}));
    EXPECT_EQ(Trace().find("line of Orlent/DlgMipMap"), std::string::npos);
}

// A click on the demo map's picture walks the hero to the cell under it: the
// world map's picture point (80, 64) and the mini-map panel's (49, 86), the
// hero's view there, both show cell (2, 5), west of the wall from the hero's
// (4, 3). The hero's steps (1005) go out, the first one toward that cell; the
// potion then ends the visit.
TEST_F(DemoRun, AClickOnTheWorldMapOrTheMiniMapWalksTheHeroThere) {
    const struct {
        const char* what;
        const char* click;
    } cases[] = {
        {"world map", "click 348 1959\nwait show 328 CDlgMipMap\nclickat 328 80 64\n"},
        {"mini-map", "clickat 348 49 86\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        peer::DemoServer server(m_world);
        ASSERT_TRUE(server.IsListening());
        server.AwaitItemUse();
        auto run = StartServer(server);
        m_cwd.Write("walk.txt", std::string("wait sent 1012\n") + c.click +
                                    "wait sent 1005\nclick 130 1007\n"
                                    "wait bag 288 shows 2 items\nrclick 288 3398 1\n");
        EXPECT_EQ(
            RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=walk.txt"}),
            0);
        EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
        EXPECT_TRUE(InOrder(Trace(), {"sent 1012 32", "sent 1005 12", "bag 288 shows 1 items"}));
        // Its first step is role direction 1, the map's (-1, +1): toward (2, 5).
        const std::string log = ServerLog();
        const std::string step = "game server: the hero steps in direction ";
        const std::size_t first = log.find(step);
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(log.substr(first + step.size(), 2), "1\n");
    }
}

// The demo server's tip at entry opens the tip box; its OK answers the
// server (2079 with value 2), which logs the answer.
TEST_F(DemoRun, TheTipBoxsOkAnswersTheDemoServersTip) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitItemUse();
    auto run = StartServer(server);
    m_cwd.Write("tip.txt", "wait sent 1012\nclick 495 1610\nwait sent 2079\nclick 130 1007\n"
                           "wait bag 288 shows 2 items\nrclick 288 3398 1\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=tip.txt"}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"received 2079 6", "sent 2079 6"}));
    EXPECT_TRUE(InOrder(ServerLog(),
                        {"game server: a tip sent", "game server: the tip was answered with 2"}));
}

TEST_F(DemoRun, AnInputScriptItCannotReadIsRefusedBeforeTheRun) {
    m_cwd.Write("bad-input.txt", "wait sent 1012\npress 130 1007\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo",
                         "--input=bad-input.txt"}),
              1);
}

TEST_F(DemoRun, AWrongPasswordShowsText100401AndEndsWithOne) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    WriteServerList(server.AccountPort());
    auto run = std::async(std::launch::async, [&] { return server.Run(nullptr); });
    EXPECT_EQ(RunClient({"vornstart", m_world.account, "not-the-password", "Demo"}), 1);
    EXPECT_EQ(run.get(), peer::DemoResult::Refused);
    EXPECT_TRUE(InOrder(Trace(), {"sent 1091 136", "received 1055 20", "state 1100",
                                  "login text: The account name or the password is wrong."}));
    EXPECT_EQ(Trace().find("state 1010"), std::string::npos);
}

// The line-up window in the headless run: the player opens the Phantling
// host from the toolbar and moves the second Phantling (Moss, a follower)
// to the leader's place.
TEST_F(DemoRun, MovingTheFollowerToTheLeaderPlaceAsksTheServerAndTakesItsAnswer) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitPhantlingPlace();
    WriteServerList(server.AccountPort());
    auto run = std::async(std::launch::async, [&] { return server.Run(nullptr, 30000); });
    // Once the team (which comes after both Phantlings) is in, the toolbar's
    // Phantling button opens the host; Moss, the first of the followers,
    // stands in the grid's first cell and is pressed onto the leader.
    m_cwd.Write("lineup.txt",
                "wait received 1026\nclick 130 1012\nclick 379 2873\nclick 379 2665\n");
    EXPECT_EQ(
        testsupport::RunProgram(BRISEL_PROGRAM, {"vornstart", m_world.account, m_world.password,
                                                 "Demo", "--input=lineup.txt", "--trace=all"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The exchange (action 2) goes out once, the server's answer (action 4)
    // comes back, and the line-up window takes it.
    EXPECT_TRUE(InOrder(Trace(), {"input: click 1012 on 130", "input: click 2873 on 379",
                                  "input: click 2665 on 379", "sent 1162 16", "received 1162 16",
                                  "command 1253 UICMD_PHANTLING_MAIN_QUERY"}));
}

// The demo player's trade, played headless: the request box's OK accepts it,
// the demo server opens the trade and offers a Ruby and money, the player
// carries the bag's blade onto the own grid with two clicks, and the server
// takes it and completes the trade: the text shows and the Ruby is in the
// bag.
TEST_F(DemoRun, TheDemoPlayersTradeIsAcceptedFilledAndCompleted) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayTrade();
    auto run = StartServer(server, 20000);
    m_cwd.Write("trade.txt", "wait received 1056\nclick 158 1665\nwait show 137 CDlgTrade\n"
                             "click 288 3398 0\nclick 137 1141 0\n"
                             "wait trade text\nclick 130 1007\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=trade.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // Accepted, then the blade offered: the player takes it and the trade
    // is done; the Ruby is in the bag in the blade's place. The text and the
    // bag's refresh may fall in one frame or two, in either order.
    EXPECT_TRUE(InOrder(Trace(), {"received 1056 24", "sent 1056 24", "show 137 CDlgTrade",
                                  "bag 288 shows 2 items", "sent 1056 24", "bag 288 shows 1 items",
                                  "bag 288 shows 2 items"}));
    EXPECT_TRUE(InOrder(Trace(), {"bag 288 shows 1 items", "trade text: The trade is done."}));
    EXPECT_TRUE(InOrder(Trace(), {"show 137 CDlgTrade", "trade 137 offers 1 entries",
                                  "trade text: The trade is done."}));
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the hero accepted the trade with Mira",
                                      "game server: Mira offers a Ruby and 500 money",
                                      "game server: the hero offers item 5000001",
                                      "game server: Mira agreed too; trade completed"}));
}

// The demo hero's legion: the toolbar's chooser opens the legion window on
// its base page, and the member tab asks the first page, which the demo
// server answers with its three members.
TEST_F(DemoRun, TheLegionWindowsMemberPageListsTheDemoLegion) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitLegionMembers();
    auto run = StartServer(server, 20000);
    m_cwd.Write("legion.txt", "wait status bar clock\nclick 130 1024\n"
                              "wait show 390 CDlgFamilyCorpsSwitch\nclick 390 2895\n"
                              "wait show 349 CDlgCorps on page 0\nclick 349 1627\n"
                              "wait legion members 360 lists 3 rows\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=legion.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"received 1106 148", "show 390 CDlgFamilyCorpsSwitch",
                                  "show 349 CDlgCorps on page 0",
                                  "legion base 350 shows leader Arden, size 3 members, level Level "
                                  "3, funds 1,250,000, position Leader",
                                  "sent 1107 32", "legion members 360 lists 3 rows"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: legion members from 0 sent"}));
}

TEST_F(DemoRun, TheCombatPowerBarShownAtEntryOpensTheCombatPowerWindow) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitItemRanks();
    auto run = StartServer(server, 20000);
    // The bar is there from entry on; the click waits for the hero's bag,
    // whose blade's rank the window asks.
    m_cwd.Write("power.txt", "wait show 502 CDlgBattlePowerBar\nwait status bar clock\n"
                             "click 502 3869\nwait show 463 CDlgBattlePower\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=power.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(
        Trace(), {"show 502 CDlgBattlePowerBar", "sent 1317 20", "show 463 CDlgBattlePower"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the rank of item 5000001 asked"}));
}

// The demo's equipment upgrade, played headless: the forger opens the
// upgrade window, the player drags the bag's steel blade and forge stone
// into it and presses the action; the server's success plays the success
// effect and its line follows; a stone bought from the shop beside ends the
// visit.
TEST_F(DemoRun, TheForgerUpgradesTheDemoBlade) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayUpgrade();
    auto run = StartServer(server, 20000);
    // The server sends the blade and the stone before the window request, so
    // they are in the bag once the window shows.
    m_cwd.Write("upgrade.txt", "wait show 487 CDlgEquipUpgrade\n"
                               "click 288 3398 2\nclick 487 3682\n"
                               "click 288 3398 3\nclick 487 3683\nclick 487 3684\n"
                               "wait upgrade 487 says\nclick 489 3708\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=upgrade.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"received 1010 36", "show 487 CDlgEquipUpgrade", "sent 1028 16",
                                  "received 1028 16", "upgrade 487 plays its success effect",
                                  "upgrade 487 says Steel_Blade is upgraded to Ordinary quality.",
                                  "sent 1009 32"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the forger opens the upgrade window",
                                      "game server: item 5000003 upgraded",
                                      "game server: the hero buys material 8003010"}));
}

// The demo server opens the emoney shop: the client shows it beside the bag
// with the goods of the shipped shop table, all categories on the first page.
TEST_F(DemoRun, TheServerOpensTheEmoneyShopWithTheShippedGoods) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.OpenEmoneyShop();
    auto run = StartServer(server, 20000);
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo"}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"received 1010 36",
                                  "show 512 CDlgEmoneyShop page 1: 1000000 8001001 410013 "
                                  "2000013 410010"}))
        << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the emoney shop opened"}));
}

TEST_F(DemoRun, TheNewAuctionCountsDownAndTakesABidByItsButtons) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayNewAuction();
    auto run = StartServer(server, 20000);
    m_cwd.Write("auction.txt",
                "wait countdown 540 shows The next auction item comes in 30 seconds.\n"
                "wait countdown 540 shows The next auction item comes in 29 seconds.\n"
                "click 540 4261\n"
                "wait auction 536 asks at least 30,000\n"
                "click 536 4162\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=auction.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"countdown 540 shows The next auction item comes in 30 seconds.",
                                  "countdown 540 shows The next auction item comes in 29 seconds.",
                                  "sent 1175 87", "show 536 CDlgAuctionCurrent",
                                  "auction 536 asks at least 30,000", "sent 1175 87"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the next auction item announced",
                                      "game server: the current auction item sent",
                                      "game server: a bid of 30000 on the auction item"}))
        << ServerLog();
}

// The hero sheet opens at entry on the server's window request; its title
// button opens the title window, which asks for the hero's titles, and the
// demo server's two titles fill its first page.
TEST_F(DemoRun, TheHeroSheetOpensAtEntryAndListsTheDemoTitles) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.ShowHeroSheet();
    server.AwaitTitleList();
    // The NPC's page would stand over the sheet's title button.
    server.LeaveNpcsQuiet();
    auto run = StartServer(server, 20000);
    // The offers the hero's Phantlings bring and Mira's trade question come
    // after the sheet and may stand over its title button: they are
    // answered first.
    m_cwd.Write("titles.txt", "wait show 289 CDlgHeroAttribute\nclick 516 3976\nclick 500 3860\n"
                              "click 158 1664\nclick 289 3347\nwait titles 317 lists 2 rows\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=titles.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"received 1010 36", "show 289 CDlgHeroAttribute", "sent 1130 20",
                                  "received 1130 20", "titles 317 lists 2 rows"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the hero sheet asked open",
                                      "game server: the hero's 2 titles sent"}));
}

// The demo server opens the weapon composition with its goods offer; the
// player asks the amount of the offer's second stone and buys one.
TEST_F(DemoRun, TheGoodsOfferBesideTheCompositionBuysAStone) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.OfferComposition();
    auto run = StartServer(server, 20000);
    m_cwd.Write("offer.txt", "wait show 494 CDlgWeaponCompose with the goods offer 522\n"
                             "click 522 4028\nwait amount 342 asks for type 2010031\n"
                             "click 342 1610\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=offer.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"show 494 CDlgWeaponCompose with the goods offer 522",
                                  "amount 342 asks for type 2010031", "sent 1009 32"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the hero buys 1 of type 2010031"}));
}

// The demo server plays a short reward stage at the end of the visit: the
// client leaves the world for the stage, shows the team mate's stage mini
// map with the mate's step and pickup, and comes back when it ends.
TEST_F(DemoRun, AShortRewardStageShowsTheMatesMiniMapUntilItEnds) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayRewardStage();
    auto run = StartServer(server, 20000);
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo"}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"received 2073 28", "reward stage on map 2250 with 14 gold",
                                  "show 481 CDlgStageMiniMap for 1 members",
                                  "stage mini map 481 0 shows 13 gold",
                                  "hide 481 CDlgStageMiniMap for 1 members", "reward stage ended"}))
        << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the reward stage starts",
                                      "game server: Mira steps and takes gold on the stage",
                                      "game server: the reward stage ends"}))
        << ServerLog();
}

// The demo battle ends with a reward tally: the deployed list shows the
// hero's line-up for two seconds, and is gone before the battle's end.
TEST_F(DemoRun, TheDemoBattlesTallyShowsTheDeployedLineupUntilTheBattleEnds) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.EnableBattle([&] {
        return testsupport::WaitUntil([&] {
            return testsupport::FirstMissingInOrder(Trace(), {"battle ui 1101", "battle state 7"})
                .empty();
        });
    });
    WriteServerList(server.AccountPort());
    auto run = std::async(std::launch::async, [&] { return server.Run(nullptr); });
    const std::string input = "--input=" + (RepoDir() / "data/demo/input.txt").string();
    EXPECT_EQ(RunClient({input, "vornstart", m_world.account, m_world.password, "Demo"}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The line-up: the leader and the follower; the battle's end (state 7)
    // comes after the list is gone.
    EXPECT_TRUE(
        InOrder(Trace(), {"received 1043 276", "battle ui 1364", "deployed 508 shows Pip, Moss",
                          "hide 508 CDlgDeployedPets", "battle state 7"}))
        << Trace();
}

// After the tick the demo server asks for the exam grade grid; the player's
// pick goes back as the exam request and the grid closes.
TEST_F(DemoRun, TheServersGradeGridRequestTakesThePlayersPick) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.RequestGradeGrid();
    auto run = StartServer(server, 20000);
    m_cwd.Write("grade.txt", "click 401 2992\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=grade.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(
        InOrder(Trace(), {"sent 1012 32", "received 1010 36", "show 401 CDlgGradeGrid mode 1",
                          "sent 1163 39", "hide 401 CDlgGradeGrid"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(
        InOrder(ServerLog(), {"game server: the exam grade grid asked open",
                              "game server: the hero picks the grade of row 3, column 1, code 1"}));
}

// The new auction's frame, opened by the countdown's view button, turns to
// its schedule page (the rest of the demo's Saturday from our table) and to
// today's history, which the demo server answers, then back to the current
// item, which takes the bid.
TEST_F(DemoRun, TheNewAuctionShowsItsScheduleAndHistoryByItsTabs) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayNewAuction();
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 3; // a Saturday
    when.tm_hour = 12;
    when.tm_min = 34;
    server.SetServerTime(when);
    auto run = StartServer(server, 20000);
    m_cwd.Write("schedule.txt",
                "wait countdown 540 shows The next auction item comes in 30 seconds.\n"
                "click 540 4261\n"
                "wait auction 536 asks at least 30,000\n"
                "click 536 4145\n"
                "wait schedule 537 shows page 1/2 from 13:00\n"
                "click 537 4198\n"
                "wait schedule 537 shows page 2/2 from 22:00\n"
                "click 537 4167\n"
                "wait history 539 shows page 1/1 with 3 items\n"
                "click 539 4226\n"
                "wait auction 536 asks at least 30,000\n"
                "click 536 4162\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=schedule.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(
        InOrder(Trace(), {"show 536 CDlgAuctionCurrent", "schedule 537 shows page 1/2 from 13:00",
                          "schedule 537 shows page 2/2 from 22:00", "sent 1175 87",
                          "history 539 shows page 1/1 with 3 items",
                          "auction 536 asks at least 30,000", "sent 1175 87"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the current auction item sent",
                                      "game server: the auction history page 1 sent",
                                      "game server: a bid of 30000 on the auction item"}))
        << ServerLog();
}

// The demo server gives the hero two Phantlings of one type and opens the
// fusion window; the player picks the score mode, drags the older one onto
// the main area and the younger onto the second, and presses OK. The server
// agrees, and once "compose01" has played the growth dice show the result;
// closing them leaves the line-up window to the player.
TEST_F(DemoRun, AFusionByScoreEndsInTheGrowthDice) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayFusion();
    // The player closes the dice and moves Moss onto the leader's place:
    // the link stays until that change.
    server.AwaitPhantlingPlace();
    server.LeaveNpcsQuiet();
    auto run = StartServer(server, 20000);
    m_cwd.Write("fusion.txt", "wait show 475 CDlgPetFusion\nclick 475 3593\n"
                              "wait fusion 475 in mode 1 main 0 second 0\n"
                              "click 379 2882\nclick 475 3581\n"
                              "wait fusion 475 in mode 1 main 3000021 second 0\n"
                              "click 379 2883\nclick 475 1959\n"
                              "wait fusion 475 in mode 1 main 3000021 second 3000022\n"
                              "click 475 1465\nwait dice 476 shows Score +0, experience score +0.\n"
                              "click 476 3592\nclick 379 2873\nclick 379 2665\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=fusion.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(
        InOrder(Trace(), {"show 475 CDlgPetFusion",
                          "fusion 475 in mode 1 main 3000021 second 3000022", "sent 1503 19",
                          "received 1503 85", "dice 476 shows Score +0, experience score +0."}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the fusion window opened; waiting for a fusion",
                                      "game server: the fusion of Phantling 3000021 agreed"}))
        << ServerLog();
}

// The demo server sends a page of a Phantling ranking at entry: the ranking
// list opens on it, the own entry's row above the page's seven.
TEST_F(DemoRun, APhantlingRankingPageOpensTheRankingList) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.SendPhantlingRanking();
    auto run = StartServer(server, 20000);
    m_cwd.Write("ranking.txt", "wait phantling ranking 529 lists 8 rows\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=ranking.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"received 1151 271", "phantling ranking 529 lists 8 rows"}))
        << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: a Phantling ranking page sent"}));
}

// The player opens the officials board from the toolbar and the candidate
// list of its first civil post: the list asks the server (2077 action 2),
// which names another player's holder, and the hero's Phantling in the
// list's second row is appointed (action 3), which the server grants (the
// Phantling's post, which the board names, then answer 4 and UI 4030).
TEST_F(DemoRun, TheBoardsCivilListAppointsTheDemoPhantling) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitAppointment();
    // The NPC's page would stand over the board.
    server.LeaveNpcsQuiet();
    auto run = StartServer(server, 20000);
    m_cwd.Write("board.txt", "wait sent 1012\nclick 130 1013\n"
                             "wait show 496 CDlgPetOfficialBoard\nclick 496 3687\n"
                             "wait candidates 497 lists 3 for position 6\nclick 497 3791\n"
                             "wait board 496 holders 6 Pip\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=board.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(
        InOrder(Trace(), {"show 496 CDlgPetOfficialBoard", "sent 2077 76", "received 2077 72",
                          "candidates 497 lists 3 for position 6", "sent 2077 76",
                          "received 2077 20", "command 4030 UICMD_APPOINT_DONE"}))
        << Trace();
    // The post and the answer come in one frame; the board names the holder
    // when it is drawn next.
    EXPECT_TRUE(InOrder(Trace(), {"candidates 497 lists 3 for position 6", "received 2044 32",
                                  "board 496 holders 6 Pip"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the list of post 6 sent",
                                      "game server: Phantling 3000001 appointed to post 6"}))
        << ServerLog();
}

// The demo sends the hero's blade proficiency; the player closes what
// stands over the equipment window (the trade question, the NPC's talk box
// and the Phantling appointment windows), opens it from the toolbar, presses its weapon button and
// raises the blade: box 2004's OK sends the raise (1025 action 2) and the server's answer brings
// the next level.
TEST_F(DemoRun, TheEquipmentsWeaponButtonRaisesTheDemoBlade) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayProficiency();
    auto run = StartServer(server, 20000);
    m_cwd.Write("arms.txt", "wait received 1025\nclick 158 1664\nclick 173 1180\n"
                            "wait show 516\nclick 516 3976\nclick 500 3860\n"
                            "click 130 1509\nclick 453 3254\nwait show 485\n"
                            "click 485 3670\nclick 158 1665\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=arms.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(
        Trace(), {"received 1025 23", "input: click 1509 on 130", "input: click 3254 on 453",
                  "show 485 CDlgWeaponMastery, first row at level 1", "input: click 3670 on 485",
                  "command 4011 UICMD_SKILL_EXPIRE_ASK", "input: click 1665 on 158", "sent 1025 23",
                  "received 1025 23", "command 1023 UICMD_WEAPON_MASTERY_CHANGED",
                  "show 485 CDlgWeaponMastery, first row at level 2"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the hero's blade proficiency sent",
                                      "game server: blade proficiency raised to level 2"}))
        << ServerLog();
}

// The grade picked in the grid starts the practice the demo server plays:
// its first question shows in the practice window (404), the answer picked
// there goes back and is judged, and the stop button ends the practice.
TEST_F(DemoRun, ThePickedGradeStartsAPracticeThatThePlayerAnswersAndStops) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.RequestGradeGrid();
    server.PlayExam();
    auto run = StartServer(server, 20000);
    m_cwd.Write("practice.txt", "click 401 2992\n"
                                "wait practice 404 shows 1:Which element puts out fire?\n"
                                "click 404 2997\nclick 404 2996\n"
                                "wait practice 404 answer\n"
                                "click 404 1604\n"
                                "wait hide 404 CDlgExamB\n");
    EXPECT_EQ(
        RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--input=practice.txt"}),
        0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(
        InOrder(Trace(),
                {"show 401 CDlgGradeGrid mode 1", "sent 1163 39",
                 "practice 404 shows 1:Which element puts out fire?", "input: click 2996 on 404",
                 "sent 1163 39", "input: click 1604 on 404", "sent 1163 39", "hide 404 CDlgExamB"}))
        << Trace();
    // The answers are shown shuffled: the one at A may be right or wrong.
    EXPECT_NE(Trace().find("\npractice 404 answer "), std::string::npos) << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    const std::string log = ServerLog();
    EXPECT_TRUE(
        InOrder(log, {"game server: the practice begins", "game server: practice question 1 sent",
                      "game server: the practice stopped"}))
        << log;
    EXPECT_NE(log.find("game server: question 101 answered "), std::string::npos) << log;
}

// The player opens the skill tree from the toolbar, picks the first skill of
// its first page and learns it in the learning dialog: the learn goes out
// (1031), the server accepts it, and the tree says so and plays the learn on
// the slot.
TEST_F(DemoRun, TheToolbarsSkillTreeLearnsTheFirstSkill) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitSkillLearn();
    auto run = StartServer(server, 20000);
    m_cwd.Write("learn.txt", "click 158 1664\nclick 173 1180\n"
                             "wait show 516\nclick 516 3976\nclick 500 3860\n"
                             "click 130 1510\nwait show 456\nclick 456 3453\n"
                             "wait show 457\nclick 457 3425\n"
                             "wait skill tree 456 slot\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=learn.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"input: click 1510 on 130", "show 456 CDlgSkillTree",
                                  "skill tree 456 page 1 shows 3 skills, 0 learned",
                                  "input: click 3453 on 456",
                                  "show 457 CDlgInfoLines mode 2: Learn Swift Strike level 1?",
                                  "input: click 3425 on 457", "sent 1031 16", "received 1031 16",
                                  "skill tree 456 says You learned Swift Strike.",
                                  "skill tree 456 slot 32 plays magictree_learn"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: skill 100101 learned"})) << ServerLog();
}

// The run command's headless run as it ships: the demo program's own visit
// with the shipped world and scripted player. The script plays through to
// its last step (looks, potion, grade, the battle's line-up and defence, the
// blade raise), the reward stage follows, the ranking list opens filled
// after it, and the client ends with 0. Only how the server knows the client
// is back from the battle is the test's: the trace, not a pause.
TEST_F(DemoRun, TheHeadlessDemoRunPlaysTheWholeScriptAndShowsTheRankingAtTheEnd) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    peer::ConfigureDemoVisit(server, false, [&] {
        return testsupport::WaitUntil([&] {
            return testsupport::FirstMissingInOrder(Trace(), {"battle ui 1101", "battle state 7"})
                .empty();
        });
    });
    auto run = StartServer(server);
    const std::string input = "--input=" + (RepoDir() / "data" / "demo" / "input.txt").string();
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", input}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"looks 212 shows 6 looks",
                                  "looks 212 shows 2 looks",
                                  "bag 288 shows 2 items",
                                  "gathering 519 shows 2 entries",
                                  "input: rclick 3398 on 288",
                                  "sent 1009 32",
                                  "bag 288 shows 1 items",
                                  "show 401 CDlgGradeGrid mode 1",
                                  "input: click 2992 on 401",
                                  "sent 1163 39",
                                  "hide 401 CDlgGradeGrid",
                                  "input: point Wisp",
                                  "input: click 1587 on 292",
                                  "input: click 3404 on 452",
                                  "input: click 3321 on 452",
                                  "sent 1041 44",
                                  "input: click 1547 on 298",
                                  "sent 1041 44",
                                  "battle state 7",
                                  "received 1025 23",
                                  "input: click 1509 on 130",
                                  "show 485 CDlgWeaponMastery, first row at level 1",
                                  "input: click 3670 on 485",
                                  "input: click 1665 on 158",
                                  "sent 1025 23",
                                  "show 485 CDlgWeaponMastery, first row at level 2",
                                  "reward stage on map 2250 with 14 gold",
                                  "reward stage ended",
                                  "received 1151 271",
                                  "phantling ranking 529 lists 8 rows",
                                  "state 1100"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    // Nothing the script waits for is shown over by the list: it opens once,
    // at the end.
    const std::string trace = Trace();
    const std::size_t nRanking = trace.find("phantling ranking 529");
    EXPECT_EQ(trace.find("phantling ranking 529", nRanking + 1), std::string::npos) << trace;
    const std::string log = ServerLog();
    EXPECT_TRUE(InOrder(log, {"game server: item 5000002 used up",
                              "game server: the hero picks the grade of row 3, column 1, code 1",
                              "game server: round 2 played with 2 commands",
                              "game server: blade proficiency raised to level 2",
                              "game server: the reward stage ends",
                              "game server: a Phantling ranking page sent",
                              "game server: tick answered; closing the link"}))
        << log;
}

// The player opens the publishing board with the floating layer's pigeon
// button: the board asks the queue's first page (2050 action 1), the server
// lists three notices, the first and the third the hero's, and a notice
// published meanwhile (talk channel 2500) makes the board ask again and show
// it below. The player moves the hero's second notice up (urgent 5,
// confirmed in the box): the request reaches the server, whose answer brings
// the board back to its overview, where that notice now stands first.
TEST_F(DemoRun, TheFloatingPigeonButtonOpensTheBoardWhereANoticeMovesUp) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitPublishBoard();
    auto run = StartServer(server, 20000);
    const std::string hero = m_world.heroName;
    const std::string board = "publishing board 343 view 4: ";
    const std::string before = board + "1 " + hero + " 2 Wren 3 " + hero + " 1 Wren";
    const std::string moved = board + "1 " + hero + " 2 " + hero + " 3 Wren 1 Wren";
    // 1916 is the urgent-5 button of the third row.
    m_cwd.Write("pigeon.txt", "wait sent 1012\nclick 102 1898\nwait " + before +
                                  "\nclick 343 1916\nclick 158 1665\nwait " + moved + "\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=pigeon.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The board's request, the list and the published notice, the request
    // it makes the board send, the list again; then the move and its answer
    // (which also shows in the notice box), and the overview asked again.
    EXPECT_TRUE(
        InOrder(Trace(), {"input: click 1898 on 102", "sent 2050 15", "received 2051 396", before,
                          "input: click 1916 on 343", "command 100 UICMD_PUBLISH_ASK_A",
                          "input: click 1665 on 158", "command 101 UICMD_PUBLISH_A", "sent 2050 15",
                          "received 2050 15", "sent 2050 15", "received 2051 396", moved}))
        << Trace();
    EXPECT_TRUE(InOrder(Trace(), {"received 2051 396", "received 1004 64",
                                  "command 1130 UICMD_PIGEON_NOTICE", "sent 2050 15",
                                  "received 2051 396", before}))
        << Trace();
    EXPECT_NE(Trace().find("command 1116 UICMD_PUBLISH_ASK\n"), std::string::npos) << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the hero's second currency sent",
                                      "game server: publishing queue page 0 sent",
                                      "game server: notice 503 moved up",
                                      "game server: publishing queue page 0 sent"}))
        << ServerLog();
}

// The server opens the grade grid in its other mode, whose pick asks for an
// exam: the exam window (413) opens on the server's first question. The
// player minimises it and brings it back with the floating layer's exam
// button (3186), answers the question, the answer goes back and is judged,
// and the player hands the exam in, which closes the window.
TEST_F(DemoRun, ThePickedGradeStartsAnExamThatThePlayerAnswersAndHandsIn) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.RequestExamGradeGrid();
    server.PlayExam();
    auto run = StartServer(server, 20000);
    m_cwd.Write("exam.txt", "click 401 2992\n"
                            "wait exam 413 shows 1:Which element puts out fire?\n"
                            "click 413 3185\nwait hide 413 CDlgExamA\nclick 102 3186\n"
                            "wait exam 413 shows 1:Which element puts out fire?\n"
                            "click 413 2997\nclick 413 2996\n"
                            "wait exam 413 answer\n"
                            "click 413 1605\n"
                            "wait hide 413 CDlgExamA\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=exam.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The answers are shown shuffled: the one at A may be right or wrong,
    // and the window shows what the server judged.
    const std::string log = ServerLog();
    const bool bRight = log.find("game server: question 201 answered right\n") != std::string::npos;
    EXPECT_TRUE(InOrder(
        log, {"game server: the hero picks the grade of row 3, column 1, code 6",
              "game server: the exam begins", "game server: exam question 1 sent",
              std::string("game server: question 201 answered ") + (bRight ? "right" : "wrong"),
              "game server: the exam handed in"}))
        << log;
    EXPECT_TRUE(InOrder(
        Trace(), {"show 401 CDlgGradeGrid mode 0", "sent 1163 39",
                  "exam 413 shows 1:Which element puts out fire?", "input: click 3185 on 413",
                  "command 172 UICMD_EXAM_BUTTON", "hide 413 CDlgExamA", "input: click 3186 on 102",
                  "exam 413 shows 1:Which element puts out fire?", "input: click 2996 on 413",
                  "sent 1163 39", bRight ? "exam 413 answer right" : "exam 413 answer wrong",
                  "input: click 1605 on 413", "sent 1163 39", "hide 413 CDlgExamA"}))
        << Trace();
    EXPECT_EQ(Trace().find("practice 404"), std::string::npos) << "no practice began";
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
}

// The player opens the species hold from the toolbar: it lists the species
// the program ships, all untrained, and the ocean filter keeps that
// family's. The potion's use then ends the run.
TEST_F(DemoRun, TheToolbarsSpeciesHoldListsTheShippedSpecies) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.AwaitItemUse();
    auto run = StartServer(server, 20000);
    // What stands over the toolbar and the hold goes first: the NPC's talk
    // box and the appointment windows.
    m_cwd.Write("hold.txt", "wait show 516\nclick 516 3976\nclick 500 3860\nclick 173 1180\n"
                            "click 130 1014\nwait species hold 545\nclick 545 4209\n"
                            "wait species hold 545 hold 2 filter 1\n"
                            "click 130 1014\nclick 130 1007\nwait bag 288 shows 2 items\n"
                            "rclick 288 3398 1\nwait bag 288 shows 1 items\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=hold.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(
        Trace(), {"input: click 1014 on 130", "species hold 545 hold 2 filter 0 shows 12 species",
                  "input: click 4209 on 545", "species hold 545 hold 2 filter 1 shows 3 species",
                  "input: click 1014 on 130", "sent 1009 32"}))
        << Trace() << ServerLog();
}

// The drillmaster beside the hero leads to the training ground, where the
// trainer asks for the training selection: the player picks the first
// skill, the hero walks to the trainer and asks for the training (2085 with
// the trainer, the skill and its value), the progress panel starts on the
// ground's admission, the minimap's members button lists the ground's
// players, and the panel's end button brings the training's settlement.
TEST_F(DemoRun, TheTrainersSelectionStartsASkillTrainingOnTheGround) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayTrainingGround();
    // No task panel over the training windows.
    server.LeaveNpcsQuiet();
    auto run = StartServer(server, 20000);
    m_cwd.Write("ground.txt", "wait received 1109 39\nclick 158 1664\n"
                              "wait show 516\nclick 516 3976\nclick 500 3860\n"
                              "clickat 503 416 232\n"
                              "wait received 2084\nclickat 503 384 312\n"
                              "wait show 549 CDlgTrainSelect\nclick 549 4282\n"
                              "wait training 543 shows\nclick 348 1965\n"
                              "wait members 544 shows\nclick 543 4164\n"
                              "wait settlement 547 shows\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=ground.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The trainer's click brings the selection; the pick sends the hero's
    // training request once it stands at the trainer, and its admission
    // starts the progress panel on the skill's level and experience.
    EXPECT_TRUE(InOrder(Trace(), {"sent 2031 16", "state 1008", "state 1010", "received 2084 36",
                                  "sent 2031 16", "show 549 CDlgTrainSelect",
                                  "input: click 4282 on 549", "sent 2085 36", "received 2085 36",
                                  "training 543 shows Fortune Lv1, 25.00%",
                                  "input: click 1965 on 348", "sent 2085 36", "received 2085 104",
                                  "members 544 shows 3 rows, Players: 3, page 1/1",
                                  "input: click 4164 on 543", "sent 2085 36",
                                  "settlement 547 shows Fortune, Training time: 1 min 30 s, Lv1 "
                                  "25.00%  ->  Lv1 47.50%"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    // The server read the request's trainer (8), skill (16) and value (20).
    EXPECT_TRUE(
        InOrder(ServerLog(), {"game server: the drillmaster takes the hero to the training ground",
                              "game server: training ground 9999 entered; the trainer in view",
                              "game server: the trainer asks for the training selection",
                              "game server: training 700001 value 0 at NPC 2012 asked",
                              "game server: page 0 of the ground's members sent",
                              "game server: training 700001 settled"}))
        << ServerLog();
}

// The trainer's second click asks for the training hold's pick: a kind
// picked in its bottom row (untrained, so at level 1) walks the hero to the
// trainer, whose admission of the kind's training starts the progress panel.
TEST_F(DemoRun, TheTrainersSecondOfferPicksAKindInTheTrainingHold) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayTrainingGround();
    server.LeaveNpcsQuiet();
    auto run = StartServer(server, 20000);
    m_cwd.Write("hold.txt", "wait received 1109 39\nclick 158 1664\n"
                            "wait show 516\nclick 516 3976\nclick 500 3860\n"
                            "clickat 503 416 232\n"
                            "wait received 2084\nclickat 503 384 312\n"
                            "wait show 549 CDlgTrainSelect\nclick 549 4281\n"
                            "wait hide 549 CDlgTrainSelect\nclickat 503 384 312\n"
                            "wait species hold 545\nclick 545 3403 0\n"
                            "wait training 543 shows\nclick 348 1965\n"
                            "wait members 544 shows\nclick 543 4164\n"
                            "wait settlement 547 shows\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=hold.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(
        Trace(), {"show 549 CDlgTrainSelect", "hide 549 CDlgTrainSelect",
                  "species hold 545 hold 2 filter 0 shows 12 species", "input: click 3403 on 545",
                  "sent 2085 36", "received 2085 36",
                  "training 543 shows Tide Crab (recovery) Lv1, 0.00%", "input: click 4164 on 543",
                  "settlement 547 shows Recovery training: Tide Crab, Training time: 1 min 30 s, "
                  "Lv1 41.67%  ->  Lv1 79.17%"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: the trainer asks for the training selection",
                                      "game server: the trainer asks for the training hold",
                                      "game server: training 2 value 100001 at NPC 2012 asked",
                                      "game server: training 2 settled"}))
        << ServerLog();
}

// The mender beside the hero: a click opens his shop, its repair button
// arms the repair, a press on the worn blade in the bag and on the worn cap
// in the equipment window sends the repairs, and the server's answers mend
// both.
TEST_F(DemoRun, TheMenderRepairsTheWornBladeInTheBagAndTheWornCap) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.PlayRepair();
    server.LeaveNpcsQuiet();
    auto run = StartServer(server, 20000);
    // The mender stands two cells right of the hero.
    m_cwd.Write("repair.txt", "wait worn-out items 2\nclick 158 1664\n"
                              "wait show 516\nclick 516 3976\nclick 500 3860\n"
                              "clickat 503 576 344\n"
                              "wait show 152 CDlgShopSell of 2013\nclick 152 1105\n"
                              "wait repair armed at 2013\nclick 288 3398 2\n"
                              "click 130 1509\nclick 453 3229\n"
                              "wait worn-out items 0\n");
    EXPECT_EQ(RunClient({"vornstart", m_world.account, m_world.password, "Demo", "--trace=all",
                         "--input=repair.txt"}),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    EXPECT_TRUE(InOrder(Trace(), {"worn-out items 2", "show 152 CDlgShopSell of 2013",
                                  "repair armed at 2013", "input: click 3398 on 288",
                                  "sent 1009 32", "input: click 3229 on 453", "sent 1009 32",
                                  "received 1009 32", "worn-out items 0"}))
        << Trace();
    EXPECT_EQ(Trace().find("lands on dialog"), std::string::npos) << "no press went astray:\n"
                                                                  << Trace();
    EXPECT_TRUE(InOrder(ServerLog(),
                        {"game server: the mender stands beside the hero; a worn blade and cap",
                         "game server: item 5000010 repaired for 84 money",
                         "game server: item 5000011 repaired for 40 money"}))
        << ServerLog();
}

} // namespace
