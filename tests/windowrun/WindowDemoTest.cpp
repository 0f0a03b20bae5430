// A person plays the demo in a real window: the sanitized client on a
// virtual display against the demo server's visit for a person at the
// window, driven by the demo's scripted person (data/demo/window-input.txt)
// through the window's own queue, each step waiting for what the program
// shows, where it matters at points of the screen as a person's hand gives
// them. The hero walks four cells and arrives, wears the blade by a right
// click and by a drag (press, move, release), trades with Mira (picked on
// the middle of her tile; both agree), visits the training ground and finds
// the square full on its return; every family's main window is opened from
// its trigger and closed, the emoney shop sells an amount typed into its
// field; the security number and a bid are typed into their fields and
// reach the server, not the chat; the guard's approach asks once; three
// pieces of gold are taken on the reward stage; a first battle is fled and
// a second fought with a skill from each bar's list, and the person leaves
// through the quit question's Leave: the client ends itself with the
// game's quit code, 18, without a report of the sanitizers.
#include "XvfbDisplay.h"
#include "peer/DemoServer.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::SpawnedProgram;

// The first of the texts that does not stand in the trace after the one
// before it (each anywhere in a line); empty when all do.
std::string FirstMissingPieceInOrder(const std::string& text,
                                     const std::vector<std::string>& pieces) {
    std::size_t at = 0;
    for (const std::string& piece : pieces) {
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos)
            return piece;
        at = found + piece.size();
    }
    return {};
}

// A step of the visit under the sanitizers on a busy machine may take long;
// each wait ends on its event, this only guards against a hang.
constexpr std::chrono::minutes kStepGuard{5};

TEST(WindowDemo, APersonWalksEquipsTradesTrainsFightsAndLeaves) {
    if (screentest::XvfbDisplay::FindServer().empty())
        GTEST_SKIP() << "no Xvfb program: install the xvfb package (scripts/install-deps.sh) to "
                        "play the demo in a window";
    screentest::XvfbDisplay display;
    std::string why;
    ASSERT_TRUE(display.Start(why)) << why;
    testsupport::TempCwd cwd;
    const fs::path repo = testsupport::RepoDir();
    fs::copy(repo / "data" / "demo" / "run", cwd.Path(), fs::copy_options::recursive);
    peer::DemoWorld world;
    ASSERT_TRUE(peer::LoadDemoWorld((repo / "data" / "demo" / "world.ini").string(), world, why))
        << why;
    peer::DemoServer server(world);
    ASSERT_TRUE(server.IsListening());
    peer::ConfigureDemoVisit(server, true, [&server] {
        server.ServeFor(3000);
        return true;
    });
    std::string list = testsupport::ReadFile(repo / "data" / "demo" / "server.dat.in");
    list.replace(list.find("@PORT@"), 6, std::to_string(server.AccountPort()));
    cwd.Write("server.dat", list);
    const fs::path log = cwd.Path() / "demo-server.log";
    std::FILE* out = std::fopen(log.string().c_str(), "w");
    ASSERT_NE(out, nullptr);
    auto run = std::async(std::launch::async, [&] { return server.Run(out); });

    testsupport::SpawnOptions options;
    options.withDisplay = true;
    const std::string input = "--input=" + (repo / "data" / "demo" / "window-input.txt").string();
    SpawnedProgram client(BRISEL_PROGRAM,
                          {"--window", "vornstart", world.account, world.password, "Demo", input},
                          options);
    // The milestones of the visit, each waited for as it comes.
    for (const char* pszStep :
         {"state 1010", "hero at cell (4, 7)", "hero wears weapon 410001",
          "input: dialog 331 is gone", "input: dialog 379 is gone", "input: dialog 512 is gone",
          "trade text: The trade is done.", "settlement 547 shows", "input: dialog 376 is gone",
          "input: dialog 540 is gone", "reward stage ended", "battle ui 1103", "battle state 7",
          "input: click 4151 on 542"})
        ASSERT_TRUE(testsupport::WaitUntil(
            [&] { return client.Out().find(pszStep) != std::string::npos; }, kStepGuard))
            << pszStep << "\n"
            << client.Out() << client.Err();
    // The person leaves: after the countdown the client ends itself with the
    // game's quit code, as the README says.
    EXPECT_EQ(client.Wait(), 18) << client.Err();
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    std::fclose(out);

    const std::string trace = client.Out();
    const std::string err = client.Err();
    for (const char* pszReport : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                  "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer"})
        EXPECT_EQ(err.find(pszReport), std::string::npos) << err;
    EXPECT_EQ(err.find("running headless"), std::string::npos) << err;
    // Every press reached the control it was meant for: none landed on
    // another window over it, and no control was missing.
    for (const char* pszAstray : {"lands on dialog", "input: no control", "input: no fighter"})
        EXPECT_EQ(trace.find(pszAstray), std::string::npos) << pszAstray << "\n" << trace;
    // The walk: successive steps to a free cell four cells away. The blade:
    // worn by a right click in the bag, taken off by one on its slot, worn
    // again by a drag from the bag onto the slot. The hero's life is full
    // by the potion or by the game's refill, whichever comes first.
    EXPECT_NE(trace.find("hero life 420 of 420"), std::string::npos) << trace;
    EXPECT_EQ(testsupport::FirstMissingInOrder(
                  trace,
                  {"sent 2070 48", "hero at cell (4, 4)", "sent 2070 48", "sent 2070 48",
                   "sent 2070 48", "hero at cell (4, 7)", "input: rclick 3398 on 288",
                   "hero wears weapon 410001", "input: rclick 3231 on 453", "hero wears weapon 0"}),
              "")
        << trace;
    // Worn again by a drag: pressed on the bag, carried, let go on the slot.
    EXPECT_EQ(FirstMissingPieceInOrder(trace, {"hero wears weapon 0\n", "input: drag from (",
                                               ") on 288 to (", ") on 453\n", "sent 1009 ",
                                               "hero wears weapon 410001\n"}),
              "")
        << trace;
    // The trade through Alt+X: both sides on the table, then the hero's
    // agreement and the partner's complete it. The training ground: back
    // on the square every role of it is in view again.
    EXPECT_EQ(testsupport::FirstMissingInOrder(
                  trace, {"input: key alt+x", "show 137 CDlgTrade", "trade 137 offers 1 entries",
                          "input: click 1139 on 137", "trade text: The trade is done.",
                          "input: role Drillmaster", " s, Lv1 25.00%  ->  Lv1 47.50%",
                          "input: click 4270 on 548", "roles in view 18", "input: role Gloom"}),
              "")
        << trace;
    // Every family's main window, opened from its trigger and closed.
    EXPECT_EQ(testsupport::FirstMissingInOrder(
                  trace, {"input: dialog 288 is gone", "input: dialog 331 shows",
                          "input: dialog 331 is gone", "input: click 1507 on 130",
                          "input: dialog 550 is gone", "input: key alt+q",
                          "input: dialog 550 shows",   "input: dialog 550 is gone",
                          "input: key alt+f",          "input: dialog 160 shows",
                          "input: dialog 160 is gone", "input: key alt+p",
                          "input: dialog 379 shows",   "input: dialog 379 is gone",
                          "input: role Merchant",      "input: dialog 512 shows",
                          "input: click 3894 on 512",  "input: dialog 512 is gone",
                          "show 137 CDlgTrade",        "input: dialog 137 is gone",
                          "input: role Gloom",         "battle ui 1103"}),
              "")
        << trace;
    // The first battle the person flees: the escape goes out from the hero's
    // bar once its question is answered, the server plays it and the battle
    // ends for the hero; Gloom stays, and the second battle is fought.
    EXPECT_EQ(testsupport::FirstMissingInOrder(
                  trace, {"input: role Gloom", "battle ui 1103", "input: click 1576 on 292",
                          "box 158 asks kind 151: Escape from the battle?",
                          "input: click 1665 on 158", "sent 1041 44", "input: click 1547 on 298",
                          "sent 1041 44", "battle parse CParseEscape", "battle ui 1101",
                          "battle state 7", "input: role Gloom", "battle ui 1103"}),
              "")
        << trace;
    // In the battle both bars cast a skill chosen from their lists.
    EXPECT_EQ(testsupport::FirstMissingInOrder(
                  trace, {"input: click 1574 on 292", "input: click 1818 on 327", "sent 1041 44",
                          "input: click 1577 on 298", "input: click 1818 on 327", "sent 1041 44",
                          "battle state 7"}),
              "")
        << trace;
    // Keys typed into a window's field stay there: the security number, the
    // bid and the amount reach the server in their records (below), and
    // no chat line leaves while the prompt is open.
    const std::size_t nWarden = trace.find("input: role Warden");
    ASSERT_NE(nWarden, std::string::npos) << trace;
    const std::size_t nPromptGone = trace.find("input: dialog 376 is gone", nWarden);
    ASSERT_NE(nPromptGone, std::string::npos) << trace;
    EXPECT_EQ(trace.substr(nWarden, nPromptGone - nWarden).find("sent 1004 "), std::string::npos)
        << trace.substr(nWarden, nPromptGone - nWarden);
    EXPECT_EQ(
        FirstMissingPieceInOrder(trace, {"input: dialog 376 shows\n", "input: clickat (",
                                         ") on 376\n", "input: key enter\n", "sent 1161 ",
                                         "input: dialog 376 is gone\n", "input: role Auctioneer\n",
                                         "input: dialog 536 shows\n", "input: clickat (",
                                         ") on 536\n", "input: click 4163 on 536\n", "sent 1175 "}),
        "")
        << trace;
    // Arrived at the guard, the hero asks once: no request every step.
    const std::size_t nBoothAsks = testsupport::CountOf(trace, "sent 1132 ");
    EXPECT_GE(nBoothAsks, 1u) << trace;
    EXPECT_LE(nBoothAsks, 2u) << trace;
    // The trade partner picked by a press on the middle of her tile.
    EXPECT_EQ(FirstMissingPieceInOrder(
                  trace, {"input: key alt+x\n", "input: role Mira at (", "show 137 CDlgTrade\n"}),
              "")
        << trace;
    const std::string served = testsupport::ReadFile(log);
    EXPECT_EQ(
        FirstMissingPieceInOrder(
            served, {"game server: the hero buys 3 of type ", "game server: security prompt sent",
                     "game server: the security number matches",
                     "game server: a bid of 30000 on the auction item",
                     "game server: the reward stage starts", "game server: the hero takes gold",
                     "game server: the hero takes gold", "game server: the hero takes gold",
                     "game server: the reward stage ends"}),
        "")
        << served;
    const std::string hero = std::to_string(world.heroId);
    const std::string pet = std::to_string(world.phantlingId);
    EXPECT_EQ(
        testsupport::FirstMissingInOrder(
            served,
            {"game server: the team's leader steps in direction 0",
             "game server: item 5000002 used up", "game server: the hero's life is 420",
             "game server: the hero wears item 5000001 at slot 4",
             "game server: the hero takes off item 5000001 at slot 4",
             "game server: the hero wears item 5000001 at slot 4",
             "game server: talk on channel 2000 echoed", "game server: the emoney shop opened",
             "game server: the hero accepted the trade with Mira",
             "game server: the hero agrees to the trade",
             "game server: Mira agreed too; trade completed",
             "game server: a second trade with Mira declined",
             "game server: the hero leaves the training ground",
             "game server: 17 roles of the square in view again", "game server: Gloom attacks",
             "game server: round 2 played with 2 commands",
             "game server: the Phantling casts skill 127", "game server: the hero leaves the game",
             "game server: the client left"}),
        "")
        << served;
    EXPECT_EQ(
        testsupport::FirstMissingInOrder(
            served,
            {"game server: Gloom attacks", "game server: battle command 6 of " + hero + " on 0",
             "game server: the hero escapes", "game server: fighter " + hero + " leaves the battle",
             "game server: the hero escaped from the battle",
             "game server: Gloom stays on the square", "game server: Gloom attacks",
             "game server: the Phantling casts skill 127"}),
        "")
        << served;
    EXPECT_NE(served.find("battle command 99 of " + hero + " on"), std::string::npos) << served;
    EXPECT_NE(served.find("battle command 99 of " + pet + " on"), std::string::npos) << served;
    EXPECT_NE(served.find("with skill 126"), std::string::npos) << served;
    // Nothing of the server's own opened a window at entry: the offers the
    // person closed first came from the hero's Phantlings.
    EXPECT_EQ(served.find("asked open"), std::string::npos) << served;
    // Every role data line a step of the visit could not act without shipped.
    std::string notes = err;
    if (fs::is_directory(cwd.Path() / "debug"))
        for (const auto& entry : fs::directory_iterator(cwd.Path() / "debug"))
            notes += testsupport::ReadFile(entry.path());
    const std::size_t miss = notes.find("role data: no ");
    EXPECT_EQ(miss, std::string::npos) << notes.substr(miss == std::string::npos ? 0 : miss, 2000);
    // No text on the screen was the name of an effect, an action or a 3D
    // object: the screen checks each text it shows and logs any.
    for (const auto& file : fs::directory_iterator(cwd.Path() / "debug")) {
        const std::string text = testsupport::ReadFile(file.path());
        const std::size_t named = text.find("name drawn as text");
        EXPECT_EQ(named, std::string::npos) << text.substr(named == std::string::npos ? 0 : named);
    }
}

} // namespace
