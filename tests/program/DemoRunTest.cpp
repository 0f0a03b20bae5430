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
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using demorun::DemoRun;
using demorun::InOrder;
using demorun::RunClient;

TEST_F(DemoRun, TheDemoAccountVisitsTheMapAndTheClientEndsWithZero) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    // The server's time of day, fixed so the status bar's reading is known.
    server.SetServerTime(demorun::SaturdayNoon());
    auto run = StartServer(server);
    // The whole trace, the commands run included.
    EXPECT_EQ(RunDemoAccount({}, {"--trace=all"}), 0);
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
                          "received 2030 70", "received 1014 164", "sent 1012 32", "state 1100",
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
                                  "command 1124 UICMD_HIDE_WORLD_MAP", "received 2030 70"}));
    // The NPC's page shows the talk box; its task's step grew, which opens
    // the task panel on it; the panel asks for the tasks and is answered.
    EXPECT_TRUE(InOrder(Trace(), {"received 2032 30", "received 1134 28", "show 173 CDlgNpcTalk",
                                  "sent 1134 28", "show 550 CDlgTaskPanel for task 3105",
                                  "received 1134 28"}));
    // The page carries the smith's face, whose portrait the shipped role
    // data gives.
    EXPECT_TRUE(InOrder(Trace(), {"show 173 CDlgNpcTalk", "npc talk 173 shows face 2001"}));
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
    server.EnableBattle(BackFromBattle());
    auto run = StartServer(server);
    // The scripted player of the headless run commands the second round.
    EXPECT_EQ(RunDemoAccount({}, {demorun::ShippedInput()}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The hero's two Phantlings are known before the battle; in the second
    // round the player opens the line-up from the hero's bar and calls the
    // second one out, and the first defends from its bar: two commands
    // leave, and the round is played.
    EXPECT_TRUE(InOrder(
        Trace(), {"received 1126 238", "received 1126 239", "received 1040 44", "battle ui 1103"}));
    // Before that the pointer rests on the wild Phantling: the client asks
    // for its details once, and the target panel shows the server's values
    // with the shipped texts, in the command time of the second round (the
    // first the server plays by itself).
    EXPECT_TRUE(
        InOrder(Trace(), {"battle ui 1098", "input: point Wisp", "sent 2071 32", "received 2071 32",
                          "target 505 shows Wisp | Level 14 | Loyalty 36 | Attack 85 | "
                          "Defence 60 | Speed 42 | Hit 12.50 | Life 420 | Stars 3",
                          "input: click 1587 on 292"}));
    EXPECT_TRUE(
        InOrder(Trace(), {"battle ui 1098", "input: click 1587 on 292", "input: click 3404 on 452",
                          "input: click 3321 on 452", "sent 1041 44", "input: click 1547 on 298",
                          "sent 1041 44", "received 1045 68", "battle parse CParseAttack",
                          "battle state 5", "sent 1040 44"}));
    // Entry, the fighters, the scene, the entry show and its report.
    EXPECT_TRUE(
        InOrder(Trace(), {"state 1010", "received 1040 44", "sent 1010 36", "received 1048 628",
                          "received 1040 44", "battle ui 1103", "battle state 1", "battle ui 1102",
                          "battle state 4", "battle state 5", "battle ui 1100", "sent 1040 44"}));
    // One round the server plays by itself, without command input: the
    // round's records, its play and report.
    EXPECT_TRUE(InOrder(
        Trace(),
        {"battle ui 1100", "sent 1040 44", "received 1061 36", "received 1318 68",
         "received 1319 28", "received 1049 28", "received 1045 68", "received 1042 52",
         "battle ui 1102", "battle state 4", "battle state 5", "battle ui 1100", "sent 1040 44",
         // The second round: the monsters' batch of attacks, the hero's
         // countered blow, its magic, a thrown medicine and a result batch;
         // the trace names each parse class.
         "battle ui 1098", "battle state 3", "received 1045 68", "received 1042 52",
         "battle state 4", "battle parse CParseAttack", "battle parse CParseAttack",
         "battle parse CParseSkillNormal", "battle parse CParseUseMedicine",
         "battle parse CParseSkill", "battle state 5", "battle ui 1100", "sent 1040 44"}));
    // The second round shows what its records carry: the
    // magic's effects and sounds (each sound through the sound stand-in), the
    // wild Phantling's capture rate, and the monster's magic that fells the
    // Phantling, whose death skill plays in its place. Nobody asked for a
    // capture: none plays.
    // The text plays as soon as the queue runs it, which may be before the
    // capture rate arrives.
    // The first round's text closes its records and plays before the
    // second round's commands.
    EXPECT_TRUE(InOrder(Trace(), {"received 1045 68", "received 1042 52", "received 1044 28",
                                  "battle parse CParseText", "battle ui 1098"}));
    EXPECT_TRUE(
        InOrder(Trace(), {"battle parse CParseSkillNormal", "battle effect Skill_Demo_Glow",
                          "battle effect Fx_Demo_Approach", "battle sound demo_approach.wav",
                          "sound play sound/demo_approach.wav", "battle effect Fx_Demo_Cast",
                          "battle effect Fx_Demo_Origin", "battle sound demo_cast.wav",
                          "sound play sound/demo_cast.wav", "battle effect Fx_Demo_Hit",
                          "battle sound demo_hit.wav", "battle effect Fx_Demo_Return"}));
    // The monsters' blows show their look's hit effect; the magic sends its
    // chain's spark ahead of its hit.
    EXPECT_TRUE(InOrder(
        Trace(), {"battle state 4", "battle parse CParseAttack", "battle effect Fx_Hit_Claw"}));
    EXPECT_TRUE(InOrder(Trace(), {"battle parse CParseSkillNormal", "battle effect Fx_Demo_Bolt",
                                  "battle magic Fx_Demo_Bolt"}));
    EXPECT_TRUE(InOrder(Trace(), {"battle parse CParseSkillNormal",
                                  "battle effect Phl_Skill_61101601_start", "battle state 5"}));
    EXPECT_EQ(Trace().find("battle parse CParseCatch"), std::string::npos);
    // The small cage stands beside the battle and asks its page once; it
    // stays empty.
    EXPECT_TRUE(InOrder(
        Trace(), {"battle ui 1103", "sent 2068 40", "show 472 CDlgCageSmall", "received 2068 20"}));
    EXPECT_EQ(Trace().find("cage 472 shows 1 catches"), std::string::npos);
    const std::string trace = Trace();
    const std::size_t nFirstShow = trace.find("show 472 CDlgCageSmall");
    EXPECT_NE(nFirstShow, std::string::npos);
    EXPECT_EQ(trace.find("show 472 CDlgCageSmall", nFirstShow + 1), std::string::npos)
        << "shown once";
    // The client's records agree with the server's: no part lands on a
    // record of another action.
    {
        std::string log;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(m_cwd.Path() / "debug", ec))
            log += testsupport::ReadFile(entry.path());
        EXPECT_EQ(log.find("Action error!"), std::string::npos) << log;
    }
    // Each command is echoed and marks its fighter; the call-out brings the
    // second Phantling in.
    EXPECT_TRUE(InOrder(Trace(), {"sent 1041 44", "received 1041 44"}));
    EXPECT_TRUE(InOrder(Trace(), {"battle ui 1098", "sent 1041 44", "battle parse CParseReplace"}));
    // The end: the tally shown, next round, leave, the scene off, the world
    // again, the close.
    EXPECT_TRUE(
        InOrder(Trace(), {"battle ui 1100", "received 1043 276", "battle ui 1364", "battle ui 1099",
                          "battle state 6", "battle ui 1101", "battle state 7", "state 1100"}));
}

// The player flees the second round: Escape on the hero's bar and OK in its
// question, the Phantling defends. The server plays the escape, the hero
// leaves the field and the battle ends for it without a tally.
TEST_F(DemoRun, AnEscapeIsAnsweredAndTheBattleEndsForTheHero) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.EnableBattle(BackFromBattle());
    auto run = StartServer(server);
    EXPECT_EQ(RunDemoAccount("bar 292 click 1576\nclick 158 1665\nbar 298 click 1547\n"), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    ExpectNoPressAstray();
    EXPECT_TRUE(InOrder(Trace(), {"battle ui 1098", "input: click 1576 on 292",
                                  "box 158 asks kind 151: Escape from the battle?",
                                  "input: click 1665 on 158", "sent 1041 44",
                                  "input: click 1547 on 298", "sent 1041 44", "battle state 4",
                                  "battle parse CParseEscape", "battle ui 1100", "sent 1040 44",
                                  "received 1040 44", "battle ui 1101", "battle state 7"}));
    EXPECT_EQ(Trace().find("received 1043"), std::string::npos) << "no tally for a flight";
    const std::string hero = std::to_string(m_world.heroId);
    EXPECT_TRUE(InOrder(ServerLog(), {"game server: battle command 6 of " + hero + " on 0",
                                      "game server: round 2 played with 2 commands",
                                      "game server: the hero escapes",
                                      "game server: fighter " + hero + " leaves the battle",
                                      "game server: the hero escaped from the battle"}));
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
        EXPECT_EQ(RunDemoAccount(std::string("wait sent 1012\n") + c.click +
                                 "wait sent 1005\nclick 130 1007\n"
                                 "wait bag 288 shows 2 items\nrclick 288 3398 1\n"),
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

TEST_F(DemoRun, AnInputScriptItCannotReadIsRefusedBeforeTheRun) {
    EXPECT_EQ(RunDemoAccount("wait sent 1012\npress 130 1007\n"), 1);
}

TEST_F(DemoRun, AWrongPasswordShowsText100401AndEndsWithOne) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    auto run = StartServer(server);
    EXPECT_EQ(RunClient({"vornstart", m_world.account, "not-the-password", "Demo"}), 1);
    EXPECT_EQ(run.get(), peer::DemoResult::Refused);
    EXPECT_TRUE(InOrder(Trace(), {"sent 1091 136", "received 1055 20", "state 1100",
                                  "login text: The account name or the password is wrong."}));
    EXPECT_EQ(Trace().find("state 1010"), std::string::npos);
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
    peer::ConfigureDemoVisit(server, false, BackFromBattle());
    // As the run command has it: the server waits for the player's log-out.
    server.WaitForClientLeave(peer::kClientStartGuardMs);
    auto run = StartServer(server);
    EXPECT_EQ(RunDemoAccount({}, {demorun::ShippedInput()}), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // The potion gives the whole 60 life its tip names, and the hero's
    // maximum stays what it is through the battle.
    EXPECT_TRUE(InOrder(Trace(), {"hero life 360 of 420", "input: rclick 3398 on 288",
                                  "sent 1009 32", "hero life 420 of 420"}));
    const std::string lifeTrace = Trace();
    for (std::size_t at = lifeTrace.find("hero life "); at != std::string::npos;
         at = lifeTrace.find("hero life ", at + 1)) {
        const std::string line = lifeTrace.substr(at, lifeTrace.find('\n', at) - at);
        EXPECT_NE(line.find(" of 420"), std::string::npos) << line;
    }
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
                                  "received 1161 16",
                                  "input: click 1605 on 376",
                                  "input: click 1008 on 130",
                                  "input: click 1841 on 331",
                                  "input: click 4149 on 542",
                                  "state 1000",
                                  "logged out"}))
        << Trace();
    // The hero's reserve refills are answered whatever the server waits for.
    EXPECT_EQ(ServerLog().find("passed over record 1314"), std::string::npos) << ServerLog();
    // The visit ended as the player ended it: no lost link is told.
    EXPECT_EQ(Trace().find("state 1100"), std::string::npos) << Trace();
    EXPECT_EQ(Trace().find("The connection to the server was lost."), std::string::npos);
    ExpectNoPressAstray();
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
                              "game server: waiting for the client to leave",
                              "game server: the client left; the visit is over"}))
        << log;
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
    server.Enable(peer::DemoPlay::PlayExam);
    auto run = StartServer(server, 20000);
    EXPECT_EQ(RunDemoAccount("click 401 2992\n"
                             "wait exam 413 shows 1:Which element puts out fire?\n"
                             "click 413 3185\nwait hide 413 CDlgExamA\nclick 102 3186\n"
                             "wait exam 413 shows 1:Which element puts out fire?\n"
                             "click 413 2997\nclick 413 2996\nwait exam 413 answer\n"
                             "click 413 1605\nwait hide 413 CDlgExamA\n",
                             {"--trace=all"}),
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
                  "hide 413 CDlgExamA", "input: click 3186 on 102",
                  "exam 413 shows 1:Which element puts out fire?", "input: click 2996 on 413",
                  "sent 1163 39", bRight ? "exam 413 answer right" : "exam 413 answer wrong",
                  "input: click 1605 on 413", "sent 1163 39", "hide 413 CDlgExamA"}))
        << Trace();
    // The minimise hides the window at once and posts the floating layer's
    // button, whose command may run before or after the frame that traces
    // the hide: each comes between the two clicks.
    EXPECT_TRUE(InOrder(Trace(), {"input: click 3185 on 413", "command 172 UICMD_EXAM_BUTTON",
                                  "input: click 3186 on 102"}))
        << Trace();
    EXPECT_EQ(Trace().find("practice 404"), std::string::npos) << "no practice began";
    ExpectNoPressAstray();
}

// Beaten, Gloom leaves the square for good: the hero who wins the battle,
// then visits the training ground and comes back through its teleport
// window, finds the square as he left it, without Gloom. The client's own
// count of the roles in view says so, and the server never had him clicked
// again.
TEST_F(DemoRun, ABeatenGloomStaysAwayWhenTheHeroComesBackFromTheGround) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.Enable(peer::DemoPlay::StayUntilClientLeaves);
    server.Enable(peer::DemoPlay::PlayTrainingGround);
    server.LeaveNpcsQuiet();
    server.EnableBattle(BackFromBattle());
    auto run = StartServer(server);
    // The offers the Phantlings bring open a few seconds after entry over
    // the square, where a press meant for Gloom would land on them: Gloom
    // is pressed once they are answered.
    EXPECT_EQ(RunDemoAccount("always click 500 3860\nalways click 516 3976\n"
                             "wait state 1010\nwait roles in view\n"
                             "wait show 516\ngone 516\n"
                             "role Gloom\nwait battle ui 1103\n"
                             "bar 292 attack Gloom\nbar 298 click 1547\n"
                             "wait battle state 7\n"
                             "role Drillmaster\nwait received 2084\n"
                             "clickat 503 384 312\nshown 549\nclick 549 4282\n"
                             "wait training 543 shows\nclick 543 4164\n"
                             "wait settlement 547 shows\nclick 547 4276\nshown 548\n"
                             "click 548 4270\nwait state 1010\nwait roles in view\n"
                             "click 130 1008\nshown 331\nclick 331 1841\nshown 542\n"
                             "click 542 4149\n"),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    const std::string log = ServerLog();
    ASSERT_TRUE(InOrder(log, {"game server: Gloom attacks", "game server: the hero left the battle",
                              "game server: Gloom leaves the square",
                              "game server: the hero leaves the training ground",
                              "roles of the square in view again"}))
        << log;
    EXPECT_EQ(log.find("game server: Gloom has fled"), std::string::npos) << log;
    EXPECT_EQ(testsupport::CountOf(log, "game server: Gloom attacks"), 1u) << log;
    // The roles in view the trace counted: once back from the battle (Gloom
    // gone), and last, back from the ground: the same number.
    const std::string trace = Trace();
    const std::size_t nBack = trace.find("battle state 7");
    ASSERT_NE(nBack, std::string::npos) << trace;
    auto countAfter = [&](std::size_t from, std::size_t to) {
        int n = -1;
        for (std::size_t at = trace.find("roles in view ", from); at < to;
             at = trace.find("roles in view ", at + 1))
            n = std::atoi(trace.c_str() + at + 14);
        return n;
    };
    const std::size_t nToGround = trace.find("input: role Drillmaster", nBack);
    ASSERT_NE(nToGround, std::string::npos) << trace;
    const int nBefore = countAfter(nBack, nToGround);
    const int nBefore0 = countAfter(0, trace.find("input: role Gloom"));
    ASSERT_GT(nBefore0, 0) << trace;
    EXPECT_EQ(nBefore, nBefore0 - 1) << "Gloom left the view after the battle:\n" << trace;
    // Back from the ground the square fills again, Gloom last of all had
    // he come: the count reaches the one before the ground and goes no
    // higher, up to the log-out.
    const std::size_t nLeave = trace.find("input: click 4270 on 548");
    const std::size_t nOpts = trace.find("input: click 1008 on 130", nLeave);
    ASSERT_NE(nOpts, std::string::npos) << trace;
    EXPECT_EQ(countAfter(nLeave, nOpts), nBefore) << trace;
    for (std::size_t at = trace.find("roles in view ", nLeave); at < nOpts;
         at = trace.find("roles in view ", at + 1))
        EXPECT_LE(std::atoi(trace.c_str() + at + 14), nBefore) << trace.substr(at, 40);
}

} // namespace
