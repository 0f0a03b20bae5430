// The hero's jumps in the headless demo run: a Ctrl-click on the ground, alone
// and as the team's leader, reaches the demo server, which relays the
// leader's jump to the team.
#include "DemoRunFixture.h"
#include "peer/DemoServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using demorun::DemoRun;
using demorun::InOrder;

// The hero's jumps reach the demo server: once the hero may jump, a
// Ctrl-click on the ground jumps it alone (1010 action 133 leaves through the
// hero's jump queue in a later frame); once the team is in, the hero leads
// it and the same Ctrl-click sends the team's position (2070), which the
// server relays to the team: Mira, the mate, follows and calls out her Ember
// Fox, whose summon record places its ring behind her (UI 1365).
TEST_F(DemoRun, ACtrlClickJumpAndTheLeadersJumpReachTheServerAndTheMateCallsItsCompanion) {
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    server.Enable(peer::DemoPlay::PlayHeroJumps);
    server.AwaitItemUse();
    auto run = StartServer(server);
    // The second tick is the cue for the jump alone (from the hero's (4, 3)
    // to (5, 5)); the team's record for the leader's (on to (4, 7)). No role
    // stands in front of either cell (a press on a role's body is the
    // role's), and the task panel and the NPC's talk box under it are
    // closed first.
    EXPECT_EQ(RunDemoAccount("wait sent 1012\nclick 550 4268\nclick 173 1180\nwait received 1012\n"
                             "ctrl+cell 5 5\nwait received 1026\nctrl+cell 4 7\n"
                             "wait summon effect\nclick 130 1007\nwait bag 288 shows 2 items\n"
                             "rclick 288 3398 1\n"),
              0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    // Each press leaves its jump in a later frame: the jump alone before the
    // team comes, the team's position after it; the relayed position and
    // the companion's call come back, and the summon ring shows behind Mira.
    const std::string trace = Trace();
    const std::size_t alone = trace.find("input: ctrl+cell 5 5 at (");
    const std::size_t led = trace.find("input: ctrl+cell 4 7 at (");
    const std::size_t ring = trace.find("summon effect Fx_Summon_Ring behind Mira at (");
    ASSERT_NE(alone, std::string::npos) << trace;
    ASSERT_NE(led, std::string::npos) << trace;
    ASSERT_NE(ring, std::string::npos) << trace;
    EXPECT_TRUE(InOrder(trace.substr(alone), {"sent 1010 36", "received 1026 112"}));
    EXPECT_TRUE(InOrder(trace.substr(led), {"sent 2070 48", "received 2070 48", "received 1129 20",
                                            "bag 288 shows 1 items"}));
    EXPECT_LT(led, ring);
    const std::string log = ServerLog();
    EXPECT_TRUE(InOrder(
        log, {"game server: the hero may jump", "game server: the hero jumps alone to 5, 5",
              "game server: a team with Mira sent", "game server: the team's leader jumps to 4, 7",
              "game server: Mira follows and calls out a companion",
              "game server: item 5000002 used up"}))
        << log;
}

} // namespace
