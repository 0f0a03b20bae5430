// The demo visits a player plays by a script, as data: each case names what
// the demo server plays, the player's steps, and what the client's trace and
// the server's log must show. Each case runs the built client headless
// against its own demo server, and passes or fails on its own.
#include "DemoRunFixture.h"
#include "peer/DemoServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using demorun::InOrder;

// One scripted visit. Texts in the script and the expectations may name the
// demo world's values: @hero@ (the hero's name), @heroId@, @petId@ (the
// hero's Phantling), @wildId@, @monsterId@ (the first monster) and @herbId@.
struct ScriptedVisit {
    const char* name = "";
    // What the demo server plays beyond the plain visit.
    void (*setUp)(peer::DemoServer&) = nullptr;
    // The player's steps; none when empty.
    std::string script = {};
    // Each list in this order in the client's trace, others between allowed.
    std::vector<std::vector<std::string>> trace = {};
    // Each list in this order in the demo server's log.
    std::vector<std::vector<std::string>> log = {};
    // Texts the trace must not hold.
    std::vector<std::string> notInTrace = {};
    // Texts the trace and the log must each hold somewhere, also within a
    // line.
    std::vector<std::string> partsInTrace = {};
    std::vector<std::string> partsInLog = {};
    // Trace lines (whole) and how often each comes in the whole run.
    std::vector<std::pair<std::string, std::size_t>> countsInTrace = {};
    int timeoutMs = 20000;
    bool traceAll = false;
    // No scripted press may land on a window it was not meant for.
    bool pressesChecked = true;
    // The server plays the battle and keeps the link until the client is back.
    bool battle = false;
    // The shipped player's steps instead of `script`.
    bool shippedScript = false;
    // Steps that act only should their window come before the link closes:
    // the script need not run out.
    bool stepsMayWait = false;
};

// A case reads as its name in the test runner's lists.
void PrintTo(const ScriptedVisit& visit, std::ostream* os) {
    *os << visit.name;
}

// The offers the hero's Phantlings bring (516, 500) open by themselves a
// few seconds after entry, when the machine's speed says, and stand over
// the toolbar and the windows it opens: every scripted visit closes them
// whenever they come, as a person would. The line-up notice (516) lies
// within the post's offer (500): the offer's close, clear of the notice,
// goes first.
const std::string kOfferRules = "always click 500 3860\nalways click 516 3976\n";
// The drillmaster's way to the training ground and the trainer's first offer.
const std::string kToTheTrainer = "wait received 1109 39\nclick 158 1664\n"
                                  "clickat 503 416 232\nwait received 2084\n"
                                  "clickat 503 384 312\nwait show 549 CDlgTrainSelect\n";
// From the progress panel: the members list, then the end of the training.
const std::string kTrainToTheEnd = "wait training 543 shows\nclick 348 1965\n"
                                   "wait members 544 shows\nclick 543 4164\n"
                                   "wait settlement 547 shows\n";

const ScriptedVisit kVisits[] = {
    // The bars' commands reach the round as the player gives them. The
    // fighters stand at their places on the battle field, apart: a click on
    // a monster's body is a click on that monster, and the hero attacks it
    // while the Phantling defends.
    {.name = "TheBarsCommandsReachTheRoundAsTheyWereGiven_AttackAndDefend",
     .script = "bar 292 attack Gloom\nbar 298 click 1547\n",
     .trace = {{"battle ui 1098", "input: attack Gloom", "sent 1041 44", "input: click 1547 on 298",
                "sent 1041 44", "received 1045 68"}},
     .log = {{"battle command 1 of @heroId@ on @monsterId@", "battle command 2 of @petId@ on 0",
              "round 2 played with 2 commands"}},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .pressesChecked = false,
     .battle = true},
    // The bars' skill lists: the hero casts its magic and the Phantling its
    // spark on the wild Phantling (the monsters are no skill's target), each
    // chosen from its list; the round plays both (the offers the hero's
    // Phantlings bring, should they come before the battle, are closed
    // first).
    {.name = "TheBarsCommandsReachTheRoundAsTheyWereGiven_SkillsFromTheLists",
     .script = "bar 292 click 1574\nbar 327 click 1818\n"
               "bar 292 attack Wisp\nbar 298 click 1577\nbar 327 click 1818\nbar 298 attack Wisp\n",
     .trace = {{"input: click 1574 on 292", "input: click 1818 on 327", "input: attack Wisp",
                "sent 1041 44", "input: click 1577 on 298", "input: click 1818 on 327",
                "input: attack Wisp", "sent 1041 44", "battle parse CParseSkillNormal"}},
     .log = {{"battle command 99 of @heroId@ on @wildId@ with skill 126",
              "battle command 99 of @petId@ on @wildId@ with skill 127",
              "round 2 played with 2 commands", "the Phantling casts skill 127"}},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .pressesChecked = false,
     .battle = true,
     .stepsMayWait = true},
    // A command the round cannot carry out is answered: the swap of rows
    // (beside the round's command) is refused with the battle's own line,
    // which plays at once; the hero and the Phantling then give the
    // round's two commands.
    {.name = "ASwapOfRowsIsRefusedWithTheBattlesLineAndTheRoundGoesOn",
     .script = "bar 292 click 1578\nbar 292 attack Gloom\nbar 298 click 1547\n",
     .trace = {{"input: click 1578 on 292", "sent 1041 44", "received 1044 13",
                "battle parse CParseText"},
               {"input: click 1578 on 292", "input: attack Gloom", "sent 1041 44",
                "input: click 1547 on 298", "sent 1041 44", "received 1045 68"}},
     .log = {{"battle command 13 of @heroId@ on 0 refused",
              "battle command 1 of @heroId@ on @monsterId@", "battle command 2 of @petId@ on 0",
              "round 2 played with 2 commands"}},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .pressesChecked = false,
     .battle = true},
    // The bag's two items have records of the shipped item table: the
    // toolbar's button shows both, the potion's use goes out, and the
    // server's answer takes it out of the grid. Before the potion: a click on
    // the tailor (role kind 5) opens the look choice with the shipped counts
    // (eight looks: six, then two); the first look of page 2 is bought. The
    // bag's gathering button opens the herb gatherer's backpack, which the
    // server fills.
    {.name = "TheScriptedInputOpensTheBagAndUsesThePotion",
     .setUp = [](peer::DemoServer& s) { s.AwaitItemUse(); },
     .trace = {{"received 1008 53", "received 1008 53", "sent 1012 32", "bag 288 shows 2 items",
                "sent 1009 32", "received 1009 32", "bag 288 shows 1 items", "state 1100"},
               {"sent 1012 32", "looks 212 shows 6 looks", "looks 212 shows 2 looks",
                "bag 288 shows 2 items", "sent 2083 24", "received 2083 28",
                "gathering 519 shows 2 entries", "sent 1009 32", "bag 288 shows 1 items"}},
     .log = {{"game server: look 7 asked",
              "game server: the hero wears look 11007 and has 12000 money",
              "game server: backpack of @herbId@ answered with 2 entries",
              "game server: item 5000002 used up"}},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .pressesChecked = false,
     .shippedScript = true},
    // The smith is an NPC that talks: a click on him asks for his page,
    // which opens the talk box (the server sends no page by itself here).
    {.name = "AClickOnTheSmithOpensHisTalkBox",
     .setUp =
         [](peer::DemoServer& s) {
             s.LeaveNpcsQuiet();
             s.AwaitItemUse();
         },
     .script = "wait sent 1012\nrole Smith\nwait show 173 CDlgNpcTalk\nclick 130 1007\n"
               "wait bag 288 shows 2 items\nrclick 288 3398 1\n",
     .trace = {{"sent 1012 32", "sent 2031 16", "show 173 CDlgNpcTalk", "bag 288 shows 1 items"}},
     .log = {{"game server: NPC 2001 clicked; its first page sent"}},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .pressesChecked = false},
    // The hero enters below its whole life: a few seconds on, the frame's
    // refill asks for it (1314), the server fills it, and the client asks no
    // more; the bag's potion is then kept for when it helps (nothing goes
    // out for it), and the blade's use ends the server's wait.
    {.name = "TheRefillFillsTheHerosLifeOnceAndThePotionIsKept",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::RefillReserves);
             s.LeaveNpcsQuiet();
             s.AwaitItemUse();
         },
     .script = "wait hero life 420 of 420\nclick 130 1007\nwait bag 288 shows 2 items\n"
               "rclick 288 3398 1\nrclick 288 3398 0\n",
     .trace = {{"hero life 360 of 420", "sent 1314 16", "received 2044 32", "hero life 420 of 420",
                "input: rclick 3398 on 288", "input: rclick 3398 on 288", "sent 1009 32"}},
     .log = {{"game server: the hero's life refilled to 420"}},
     .countsInTrace = {{"sent 1314 16", 1}},
     .pressesChecked = false},
    // The team window's Leave asks first; its OK sends the leave (1023
    // action 2), and the server's answer takes the hero out of the team
    // (while the trade the server waits for stands open; it ends after).
    {.name = "TheTeamWindowsLeaveTakesTheHeroOutOfTheTeam",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::PlayTrade); },
     .script = "wait received 1056\nclick 158 1665\nwait show 137 CDlgTrade\nkey alt+t\n"
               "shown 427\nclick 427 1959\nshown 158\nclick 158 1665\nwait received 1023\n"
               "click 137 1139\nwait trade text\n",
     .trace = {{"input: click 1959 on 427", "input: click 1665 on 158", "sent 1023 16",
                "received 1023 16"}},
     .log = {{"game server: the hero left the team"}},
     .pressesChecked = false},
    // Out of the team, the hero makes one again from the team window's
    // create button, and its invite button, then a click on Mira, brings
    // her in: each ask is answered, the new list and her joining follow;
    // the person then logs out.
    {.name = "AHeroOutOfTheTeamCreatesANewOneAndInvitesMira",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::StayUntilClientLeaves);
             s.LeaveNpcsQuiet();
         },
     .script = "wait state 1010\nwait roles in view\nkey alt+t\nshown 427\nclick 427 1959\n"
               "shown 158\nclick 158 1665\nwait received 1023\nshown 426\nclick 426 3162\n"
               "wait received 1023\nshown 427\nclick 427 1961\nrole Mira\nwait received 1026\n"
               "click 130 1008\nshown 331\nclick 331 1841\nshown 542\nclick 542 4149\n",
     .trace = {{"input: click 1665 on 158", "sent 1023 16", "received 1023 16",
                "input: click 3162 on 426", "sent 1023 16", "received 1023 16",
                "input: click 1961 on 427", "input: role Mira", "sent 1023 16", "received 1026 112",
                "received 1023 16"}},
     .log = {{"game server: the hero left the team", "game server: the hero created a team",
              "game server: Mira joined the hero's team"}},
     .pressesChecked = false,
     // The log-out's press ends the game's frames: the script cannot tell
     // it is done.
     .stepsMayWait = true},
    // The guard comes as the square's plain NPC record (2030), whose roles the
    // client takes as ones to walk over to: a click on him asks so in the
    // box, and its OK walks the hero to the cell beside him (10, 5).
    {.name = "AClickOnTheGuardAsksToWalkOverAndItsOkTakesTheHeroThere",
     .setUp =
         [](peer::DemoServer& s) {
             s.LeaveNpcsQuiet();
             s.AwaitItemUse();
         },
     .script = "wait sent 1012\nrole Guard\n"
               "shown 158\nclick 158 1665\nwait hero at cell (10, 5)\n"
               "click 130 1007\nwait bag 288 shows 2 items\nrclick 288 3398 1\n",
     .trace = {{"sent 1012 32", "input: role Guard", "input: dialog 158 shows",
                "input: click 1665 on 158", "command 45 UICMD_APPROACH_PLAYER", "sent 1005 12",
                "hero at cell (10, 5)", "bag 288 shows 1 items"}},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .traceAll = true,
     .pressesChecked = false},
    // The demo map ships its picture: the mini-map's full-view button opens
    // the world map on it, with no soft assertion about a missing picture.
    // The link stays until the script has used the potion.
    {.name = "TheMiniMapsFullViewButtonOpensTheWorldMapOfTheDemoMap",
     .setUp = [](peer::DemoServer& s) { s.AwaitItemUse(); },
     .script = "wait sent 1012\nclick 348 1959\nclick 130 1007\n"
               "wait bag 288 shows 2 items\nrclick 288 3398 1\n",
     .trace = {{"sent 1012 32", "show 328 CDlgMipMap", "bag 288 shows 1 items"}},
     .notInTrace = {"line of Orlent/DlgMipMap"},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .pressesChecked = false},
    // The demo server's tip at entry opens the tip box; its OK answers the
    // server (2079 with value 2), which logs the answer.
    {.name = "TheTipBoxsOkAnswersTheDemoServersTip",
     .setUp = [](peer::DemoServer& s) { s.AwaitItemUse(); },
     .script = "wait sent 1012\nclick 495 1610\nwait sent 2079\nclick 130 1007\n"
               "wait bag 288 shows 2 items\nrclick 288 3398 1\n",
     .trace = {{"received 2079 6", "sent 2079 6"}},
     .log = {{"game server: a tip sent", "game server: the tip was answered with 2"}},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .pressesChecked = false},
    // The line-up window: once the team (which comes after both Phantlings)
    // is in, the toolbar's Phantling button opens the host; Moss, the first
    // of the followers, stands in the grid's first cell and is pressed onto
    // the leader's place. The exchange (action 2) goes out once, the
    // server's answer (action 4) comes back, and the line-up window takes it.
    {.name = "MovingTheFollowerToTheLeaderPlaceAsksTheServerAndTakesItsAnswer",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::AwaitPhantlingPlace); },
     .script = "wait received 1026\nclick 130 1012\nclick 379 2873\nclick 379 2665\n",
     .trace = {{"input: click 1012 on 130", "input: click 2873 on 379", "input: click 2665 on 379",
                "sent 1162 16", "received 1162 16", "command 1253 UICMD_PHANTLING_MAIN_QUERY"}},
     .timeoutMs = 30000,
     .traceAll = true,
     .pressesChecked = false},
    // The demo player's trade: the request box's OK accepts it, the demo
    // server opens the trade and offers a Ruby and money, the player carries
    // the bag's blade onto the own grid with two clicks and agrees, and the
    // server's player agrees after him and completes the trade: the text
    // shows and the Ruby is in the bag in the blade's place. The text and the bag's refresh may
    // fall in one
    // frame or two, in either order.
    {.name = "TheDemoPlayersTradeIsAcceptedFilledAndCompleted",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::PlayTrade); },
     .script = "wait received 1056\nclick 158 1665\nwait show 137 CDlgTrade\n"
               "click 288 3398 0\nclick 137 1141 0\nwait trade 137 offers 1 entries\n"
               "click 137 1139\nwait trade text\nclick 130 1007\n",
     .trace = {{"received 1056 24", "sent 1056 24", "show 137 CDlgTrade", "bag 288 shows 2 items",
                "sent 1056 24", "bag 288 shows 1 items", "bag 288 shows 2 items"},
               {"bag 288 shows 1 items", "trade text: The trade is done."},
               {"show 137 CDlgTrade", "trade 137 offers 1 entries",
                "trade text: The trade is done."}},
     .log = {{"game server: the hero accepted the trade with Mira",
              "game server: Mira offers a Ruby and 500 money",
              "game server: the hero offers item 5000001",
              "game server: the hero agrees to the trade",
              "game server: Mira agreed too; trade completed"}}},
    // The demo hero's legion: the toolbar's chooser opens the legion window
    // on its base page, and the member tab asks the first page, which the
    // demo server answers with its three members.
    {.name = "TheLegionWindowsMemberPageListsTheDemoLegion",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::AwaitLegionMembers); },
     .script = "wait status bar clock\nclick 130 1024\n"
               "wait show 390 CDlgFamilyCorpsSwitch\nclick 390 2895\n"
               "wait show 349 CDlgCorps on page 0\nclick 349 1627\n"
               "wait legion members 360 lists 3 rows\n",
     .trace = {{"received 1106 148", "show 390 CDlgFamilyCorpsSwitch",
                "show 349 CDlgCorps on page 0",
                "legion base 350 shows leader Arden, size 3 members, level Level 3, funds "
                "1,250,000, position Leader",
                "sent 1107 32", "legion members 360 lists 3 rows"}},
     .log = {{"game server: legion members from 0 sent"}}},
    // The combat power bar is there from entry on and opens its window; the
    // click waits for the hero's bag, whose blade's rank the window asks.
    {.name = "TheCombatPowerBarShownAtEntryOpensTheCombatPowerWindow",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::AwaitItemRanks); },
     .script = "wait show 502 CDlgBattlePowerBar\nwait status bar clock\n"
               "click 502 3869\nwait show 463 CDlgBattlePower\n",
     .trace = {{"show 502 CDlgBattlePowerBar", "sent 1317 20", "show 463 CDlgBattlePower"}},
     .log = {{"game server: the rank of item 5000001 asked"}}},
    // The demo's equipment upgrade: the forger opens the upgrade window (the
    // server sends the blade and the stone before the window request, so
    // they are in the bag once it shows), the player drags the bag's steel
    // blade and forge stone into it and presses the action; the server's
    // success makes the blade its next grade (the preview's Tempered Blade)
    // and uses the stone up, the success effect plays and its line names
    // the new grade; a stone bought from the shop beside ends the visit.
    {.name = "TheForgerUpgradesTheDemoBlade",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::PlayUpgrade); },
     .script = "wait show 487 CDlgEquipUpgrade\nclick 288 3398 2\nclick 487 3682\n"
               "click 288 3398 3\nclick 487 3683\nclick 487 3684\n"
               "wait upgrade 487 says\nclick 489 3708\n",
     .trace = {{"received 1010 36", "show 487 CDlgEquipUpgrade", "sent 1028 16", "received 1008 53",
                "received 1009 32", "received 1028 16", "upgrade 487 plays its success effect",
                "upgrade 487 says Tempered Blade is upgraded to Good quality.", "sent 1009 32"}},
     .log = {{"game server: the forger opens the upgrade window",
              "game server: item 5000003 upgraded to type 410021",
              "game server: the hero buys material 8003010"}}},
    // The demo server opens the emoney shop: the client shows it beside the
    // bag with the goods of the shipped shop table, all categories on the
    // first page.
    {.name = "TheServerOpensTheEmoneyShopWithTheShippedGoods",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::OpenEmoneyShop); },
     .trace = {{"received 1010 36",
                "show 512 CDlgEmoneyShop page 1: 1000000 8001001 410013 2000013 410010"}},
     .log = {{"game server: the emoney shop opened"}},
     .pressesChecked = false},
    // A right click on the shop's first goods asks how many at its price;
    // OK buys one, and the server answers as the game server does: the
    // potion comes into the bag, its price goes off the emoney, and a
    // system line says so.
    {.name = "TheEmoneyShopsAmountWindowBuysAPotion",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::OpenEmoneyShop);
             s.Enable(peer::DemoPlay::AwaitEmoneyBuy);
         },
     .script = "wait show 512 CDlgEmoneyShop page 1\nrclick 512 1959 0\nwait amount 342 asks for "
               "type 1000000\nclick 342 1610\n",
     .trace = {{"show 512 CDlgEmoneyShop page 1: 1000000 8001001 410013 2000013 410010",
                "amount 342 asks for type 1000000", "sent 1009 32", "received 1008 53"}},
     .log = {{"game server: the emoney shop opened",
              "game server: the hero buys 1 of type 1000000 for 5"}},
     .pressesChecked = false,
     .stepsMayWait = true},
    // The new auction counts down and takes a bid by its buttons.
    {.name = "TheNewAuctionCountsDownAndTakesABidByItsButtons",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::PlayNewAuction); },
     .script = "wait countdown 540 shows The next auction item comes in 30 seconds.\n"
               "wait countdown 540 shows The next auction item comes in 29 seconds.\n"
               "click 540 4261\nwait auction 536 asks at least 30,000\nclick 536 4162\n",
     .trace = {{"countdown 540 shows The next auction item comes in 30 seconds.",
                "countdown 540 shows The next auction item comes in 29 seconds.", "sent 1175 87",
                "show 536 CDlgAuctionCurrent", "auction 536 asks at least 30,000", "sent 1175 87"}},
     .log = {{"game server: the next auction item announced",
              "game server: the current auction item sent",
              "game server: a bid of 30000 on the auction item"}}},
    // The hero's bid is the highest: the server's update names the hero,
    // the countdown window calls the bid out, and when no higher bid comes
    // the server ends the item (action 2), which hides the countdown window.
    {.name = "TheHerosBidIsCalledOutAndTheSoldItemClosesTheCountdown",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::PlayNewAuction); },
     .script = "wait countdown 540 shows The next auction item comes in 30 seconds.\n"
               "click 540 4261\nwait auction 536 asks at least 30,000\nclick 536 4162\n",
     .trace = {{"countdown 540 shows The next auction item comes in 30 seconds.",
                "auction 536 asks at least 30,000", "sent 1175 87", "received 1175 88",
                "countdown 540 shows 30,000 money, going once!", "received 1175 87",
                "hide 540 CDlgAuctionCountdown"}},
     .log = {{"game server: a bid of 30000 on the auction item",
              "game server: the auction item sold to @hero@ for 30000"}},
     .timeoutMs = peer::kDefaultTimeoutMs},
    // The hero sheet opens at entry on the server's window request; its
    // title button opens the title window, which asks for the hero's titles,
    // and the hero's record title (its counters earn title 89) and the demo
    // server's two titles fill its first page; the player picks the first of
    // the two and its wear button puts it on the hero, as the demo server
    // answers. The NPC's page
    // would stand over the sheet's title button; the offers the hero's
    // Phantlings bring and Mira's trade question come after the sheet and
    // may stand over it: they are answered first.
    {.name = "TheHeroSheetOpensAtEntryAndListsTheDemoTitles",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::ShowHeroSheet);
             s.Enable(peer::DemoPlay::AwaitTitleList);
             s.LeaveNpcsQuiet();
         },
     .script = "wait show 289 CDlgHeroAttribute\n"
               "click 158 1664\nclick 289 3347\nwait titles 317 lists 3 rows\n"
               "clickat 317 60 54\nclick 317 1663\n",
     .trace = {{"received 1010 36", "show 289 CDlgHeroAttribute", "sent 1130 20",
                "received 1130 20", "titles 317 lists 3 rows", "sent 1130 20", "received 1130 20"}},
     .log = {{"game server: the hero sheet asked open", "game server: the hero's 2 titles sent",
              "game server: the hero wears title 2"}}},
    // The demo server opens the weapon composition with its goods offer; the
    // player asks the amount of the offer's second stone and buys one.
    {.name = "TheGoodsOfferBesideTheCompositionBuysAStone",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::OfferComposition); },
     .script = "wait show 494 CDlgWeaponCompose with the goods offer 522\n"
               "click 522 4028\nwait amount 342 asks for type 2010031\nclick 342 1610\n",
     .trace = {{"show 494 CDlgWeaponCompose with the goods offer 522",
                "amount 342 asks for type 2010031", "sent 1009 32"}},
     .log = {{"game server: the hero buys 1 of type 2010031"}}},
    // After the upgrade the composition opens beside its master: the steel
    // blade takes the iron blade as its material, which the shipped gain
    // table accepts, and the composition leaves while the master is in
    // sight. The server's answer gives the blade the gain (plus 0 at
    // 25.0%) and takes the iron blade: the window's result and its bar say
    // the same.
    {.name = "TheCompositionComposesTheSteelBladeBesideItsMaster",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::PlayUpgrade);
             s.Enable(peer::DemoPlay::OfferComposition);
         },
     .script = "wait show 487 CDlgEquipUpgrade\nclick 489 3708\n"
               "wait show 494 CDlgWeaponCompose with the goods offer 522\n"
               "click 288 3398 2\nclick 494 3680\nclick 288 3398 0\nclick 494 3681\n"
               "click 494 3684\nwait received 1028 16\nwait composition 494 says\n"
               "click 522 4028\nwait amount 342 asks for type 2010031\nclick 342 1610\n",
     .trace = {{"show 494 CDlgWeaponCompose with the goods offer 522", "sent 1028 16",
                "received 1008 53", "received 1009 32", "received 1028 16",
                "composition 494 says The composition added 2500. The weapon is now +0. at 25.0%"}},
     .log = {{"game server: the weapon composition opened; waiting for a purchase",
              "game server: item 5000003 composed to addition 2500"}}},
    // The demo server plays a short reward stage at the end of the visit:
    // the client leaves the world for the stage, shows the team mate's stage
    // mini map with the mate's step and pickup, and comes back when it ends.
    {.name = "AShortRewardStageShowsTheMatesMiniMapUntilItEnds",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::PlayRewardStage); },
     .trace = {{"received 2073 28", "reward stage on map 2250 with 14 gold",
                "show 481 CDlgStageMiniMap for 1 members", "stage mini map 481 0 shows 13 gold",
                "hide 481 CDlgStageMiniMap for 1 members", "reward stage ended"}},
     .log = {{"game server: the reward stage starts",
              "game server: Mira steps and takes gold on the stage",
              "game server: the reward stage ends"}},
     .pressesChecked = false},
    // The demo battle ends with a reward tally: the deployed list shows the
    // hero's line-up (the leader and the follower) for two seconds, and is
    // gone before the battle's end (state 7).
    {.name = "TheDemoBattlesTallyShowsTheDeployedLineupUntilTheBattleEnds",
     .trace = {{"received 1043 276", "battle ui 1364", "deployed 508 shows Pip, Moss",
                "hide 508 CDlgDeployedPets", "battle state 7"}},
     .timeoutMs = peer::kDefaultTimeoutMs,
     .pressesChecked = false,
     .battle = true,
     .shippedScript = true},
    // After the tick the demo server asks for the exam grade grid; the
    // player's pick goes back as the exam request and the grid closes.
    {.name = "TheServersGradeGridRequestTakesThePlayersPick",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::RequestGradeGrid); },
     .script = "click 401 2992\n",
     .trace = {{"sent 1012 32", "received 1010 36", "show 401 CDlgGradeGrid mode 1", "sent 1163 39",
                "hide 401 CDlgGradeGrid"}},
     .log = {{"game server: the exam grade grid asked open",
              "game server: the hero picks the grade of row 3, column 1, code 1"}}},
    // The new auction's frame, opened by the countdown's view button, turns
    // to its schedule page (the rest of the demo's Saturday from our table)
    // and to today's history, which the demo server answers, then back to
    // the current item, which takes the bid.
    {.name = "TheNewAuctionShowsItsScheduleAndHistoryByItsTabs",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::PlayNewAuction);
             s.SetServerTime(demorun::SaturdayNoon());
         },
     .script = "wait countdown 540 shows The next auction item comes in 30 seconds.\n"
               "click 540 4261\nwait auction 536 asks at least 30,000\nclick 536 4145\n"
               "wait schedule 537 shows page 1/2 from 13:00\nclick 537 4198\n"
               "wait schedule 537 shows page 2/2 from 22:00\nclick 537 4167\n"
               "wait history 539 shows page 1/1 with 3 items\nclick 539 4226\n"
               "wait auction 536 asks at least 30,000\nclick 536 4162\n",
     .trace = {{"show 536 CDlgAuctionCurrent", "schedule 537 shows page 1/2 from 13:00",
                "schedule 537 shows page 2/2 from 22:00", "sent 1175 87",
                "history 539 shows page 1/1 with 3 items", "auction 536 asks at least 30,000",
                "sent 1175 87"}},
     .log = {{"game server: the current auction item sent",
              "game server: the auction history page 1 sent",
              "game server: a bid of 30000 on the auction item"}}},
    // The demo server gives the hero two Phantlings of one type and opens
    // the fusion window. A few seconds after entry the offer of a post and
    // the line-up notice come by themselves over the line-up window: the
    // player closes both first (the offer's close stands clear of the
    // notice), so that they never open under a later press, however slowly
    // the visit goes. Mira's trade question came at entry, under the fusion
    // window that opened after it; while it waits the box refuses every
    // other question, so the player lets it hide by itself. The player picks
    // the score mode, drags the older one onto the main area and the younger
    // onto the second: the younger is among the hero's best, and the box
    // asks, over every window, whether to give it up; its OK takes it, and
    // the fusion's OK goes out. The server agrees, and once "compose01" has
    // played the growth dice show the result; closing them leaves the
    // line-up window to the player, who moves Moss onto the leader's place:
    // the link stays until that change.
    {.name = "AFusionByScoreEndsInTheGrowthDice",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::PlayFusion);
             s.Enable(peer::DemoPlay::AwaitPhantlingPlace);
             s.LeaveNpcsQuiet();
         },
     .script = "wait box 158 asks kind 0\ngone 158\nclick 475 3593\n"
               "wait fusion 475 in mode 1 main 0 second 0\nclick 379 2882\nclick 475 3581\n"
               "wait fusion 475 in mode 1 main 3000021 second 0\nclick 379 2883\n"
               "click 475 1959\nwait box 158 asks kind 2000\nclick 158 1665\n"
               "wait fusion 475 in mode 1 main 3000021 second 3000022\n"
               "click 475 1465\nwait dice 476 shows Score +0, experience score +0.\n"
               "click 476 3592\nclick 379 2873\nclick 379 2665\n",
     .trace = {{"show 475 CDlgPetFusion",
                "box 158 asks kind 2000: This is one of your best Phantlings (3 stars). Give it "
                "up all the same?",
                "input: click 1665 on 158", "fusion 475 in mode 1 main 3000021 second 3000022",
                "sent 1503 19", "received 1503 85",
                "dice 476 shows Score +0, experience score +0."}},
     .log = {{"game server: the fusion window opened; waiting for a fusion",
              "game server: the fusion of Phantling 3000021 agreed",
              "game server: Phantling placement of 3000002 accepted (action 2)"}}},
    // The demo server sends a page of a Phantling ranking at entry: the
    // ranking list opens on it, the own entry's row above the page's seven.
    {.name = "APhantlingRankingPageOpensTheRankingList",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::SendPhantlingRanking); },
     .script = "wait phantling ranking 529 lists 8 rows\n",
     .trace = {{"received 1151 271", "phantling ranking 529 lists 8 rows"}},
     .log = {{"game server: a Phantling ranking page sent"}},
     .pressesChecked = false},
    // The player opens the officials board from the toolbar and the
    // candidate list of its first civil post: the list asks the server (2077
    // action 2), which names another player's holder, and the hero's
    // Phantling in the list's second row is appointed (action 3), which the
    // server grants (the Phantling's post, which the board names, then
    // answer 4 and UI 4030). The list runs by score: Pip (538), Moss (218),
    // the other player's (150), so the second row is Moss. The NPC's page
    // would stand over the board. The post and the answer come in one frame;
    // the board names the holder when it is drawn next.
    {.name = "TheBoardsCivilListAppointsTheDemoPhantling",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::AwaitAppointment);
             s.LeaveNpcsQuiet();
         },
     .script = "wait sent 1012\nclick 130 1013\nwait show 496 CDlgPetOfficialBoard\n"
               "click 496 3687\nwait candidates 497 lists 3 for position 6\nclick 497 3791\n"
               "wait board 496 holders 6 Moss\n",
     .trace = {{"show 496 CDlgPetOfficialBoard", "sent 2077 76", "received 2077 72",
                "candidates 497 lists 3 for position 6", "sent 2077 76", "received 2077 20",
                "command 4030 UICMD_APPOINT_DONE"},
               {"candidates 497 lists 3 for position 6", "received 2044 32",
                "board 496 holders 6 Moss"}},
     .log = {{"game server: the list of post 6 sent",
              "game server: Phantling 3000002 appointed to post 6"}},
     .traceAll = true},
    // The demo sends the hero's blade proficiency; the player closes what
    // stands over the equipment window (the trade question, the task panel,
    // the NPC's talk box and the Phantling appointment windows), opens it from the toolbar,
    // presses its weapon button and raises the blade: box 2004's OK sends
    // the raise (1025 action 2) and the server's answer brings the next
    // level.
    {.name = "TheEquipmentsWeaponButtonRaisesTheDemoBlade",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::PlayProficiency); },
     .script = "wait received 1025\nclick 158 1664\nclick 550 4268\nclick 173 1180\n"
               "click 130 1509\nclick 453 3254\nwait show 485\nclick 485 3670\nclick 158 1665\n",
     .trace = {{"received 1025 23", "input: click 1509 on 130", "input: click 3254 on 453",
                "show 485 CDlgWeaponMastery, first row at level 1", "input: click 3670 on 485",
                "command 4011 UICMD_SKILL_EXPIRE_ASK", "input: click 1665 on 158", "sent 1025 23",
                "received 1025 23", "command 1023 UICMD_WEAPON_MASTERY_CHANGED",
                "show 485 CDlgWeaponMastery, first row at level 2"}},
     .log = {{"game server: the hero's blade proficiency sent",
              "game server: blade proficiency raised to level 2"}},
     .traceAll = true},
    // The grade picked in the grid starts the practice the demo server
    // plays: its first question shows in the practice window (404), the
    // answer picked there goes back and is judged, and the stop button ends
    // the practice. The answers are shown shuffled: the one at A may be
    // right or wrong.
    {.name = "ThePickedGradeStartsAPracticeThatThePlayerAnswersAndStops",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::RequestGradeGrid);
             s.Enable(peer::DemoPlay::PlayExam);
         },
     .script = "click 401 2992\nwait practice 404 shows 1:Which element puts out fire?\n"
               "click 404 2997\nclick 404 2996\nwait practice 404 answer\nclick 404 1604\n"
               "wait hide 404 CDlgExamB\n",
     .trace = {{"show 401 CDlgGradeGrid mode 1", "sent 1163 39",
                "practice 404 shows 1:Which element puts out fire?", "input: click 2996 on 404",
                "sent 1163 39", "input: click 1604 on 404", "sent 1163 39", "hide 404 CDlgExamB"}},
     .log = {{"game server: the practice begins", "game server: practice question 1 sent",
              "game server: the practice stopped"}},
     .partsInTrace = {"\npractice 404 answer "},
     .partsInLog = {"game server: question 101 answered "}},
    // The player opens the skill tree from the toolbar, picks the first
    // skill of its first page and learns it in the learning dialog: the
    // learn goes out (1031), the server accepts it, and the tree says so and
    // plays the learn on the slot.
    {.name = "TheToolbarsSkillTreeLearnsTheFirstSkill",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::AwaitSkillLearn); },
     .script = "click 158 1664\nclick 550 4268\nclick 173 1180\n"
               "click 130 1510\nwait show 456\nclick 456 3453\nwait show 457\nclick 457 3425\n"
               "wait skill tree 456 slot\n",
     .trace = {{"input: click 1510 on 130", "show 456 CDlgSkillTree",
                "skill tree 456 page 1 shows 3 skills, 0 learned", "input: click 3453 on 456",
                "show 457 CDlgInfoLines mode 2: Learn Swift Strike level 1?",
                "input: click 3425 on 457", "sent 1031 16", "received 1031 16",
                "skill tree 456 says You learned Swift Strike.",
                "skill tree 456 slot 32 plays magictree_learn"}},
     .log = {{"game server: skill 100101 learned"}},
     .traceAll = true},
    // The player opens the publishing board with the floating layer's
    // pigeon button: the board asks the queue's first page (2050 action 1),
    // the server lists three notices, the first and the third the hero's,
    // and a notice published meanwhile (talk channel 2500) makes the board
    // ask again and show it below. The player moves the hero's second notice
    // up (urgent 5 by the third row's button 1916, confirmed in the box): the
    // request reaches the server, whose answer brings the board back to its
    // overview, where that notice now stands first. The move's answer also
    // shows in the notice box.
    {.name = "TheFloatingPigeonButtonOpensTheBoardWhereANoticeMovesUp",
     .setUp = [](peer::DemoServer& s) { s.Enable(peer::DemoPlay::AwaitPublishBoard); },
     .script = "wait sent 1012\nclick 102 1898\n"
               "wait publishing board 343 view 4: 1 @hero@ 2 Wren 3 @hero@ 1 Wren\n"
               "click 343 1916\nclick 158 1665\n"
               "wait publishing board 343 view 4: 1 @hero@ 2 @hero@ 3 Wren 1 Wren\n",
     .trace = {{"input: click 1898 on 102", "sent 2050 15", "received 2051 396",
                "publishing board 343 view 4: 1 @hero@ 2 Wren 3 @hero@ 1 Wren",
                "input: click 1916 on 343", "command 100 UICMD_PUBLISH_ASK_A",
                "input: click 1665 on 158", "command 101 UICMD_PUBLISH_A", "sent 2050 15",
                "received 2050 15", "sent 2050 15", "received 2051 396",
                "publishing board 343 view 4: 1 @hero@ 2 @hero@ 3 Wren 1 Wren"},
               {"received 2051 396", "received 1004 64", "command 1130 UICMD_PIGEON_NOTICE",
                "sent 2050 15", "received 2051 396"},
               // The published notice shows once it has come, whether the
               // board's second answer has come by then or not.
               {"command 1130 UICMD_PIGEON_NOTICE",
                "publishing board 343 view 4: 1 @hero@ 2 Wren 3 @hero@ 1 Wren"}},
     .log = {{"game server: the hero's second currency sent",
              "game server: publishing queue page 0 sent", "game server: notice 503 moved up",
              "game server: publishing queue page 0 sent"}},
     .partsInTrace = {"command 1116 UICMD_PUBLISH_ASK\n"},
     .traceAll = true},
    // The player opens the species hold from the toolbar: it lists the
    // species the program ships, all untrained, and the ocean filter keeps
    // that family's. What stands over the toolbar and the hold goes first
    // (the task panel, the NPC's talk box and the appointment windows); the potion's use
    // then ends the run.
    {.name = "TheToolbarsSpeciesHoldListsTheShippedSpecies",
     .setUp = [](peer::DemoServer& s) { s.AwaitItemUse(); },
     .script = "click 550 4268\nclick 173 1180\nclick 130 1014\nwait species hold 545\n"
               "click 545 4209\nwait species hold 545 hold 2 filter 1\n"
               "click 130 1014\nclick 130 1007\nwait bag 288 shows 2 items\n"
               "rclick 288 3398 1\nwait bag 288 shows 1 items\n",
     .trace = {{"input: click 1014 on 130", "species hold 545 hold 2 filter 0 shows 12 species",
                "input: click 4209 on 545", "species hold 545 hold 2 filter 1 shows 3 species",
                "input: click 1014 on 130", "sent 1009 32"}},
     .traceAll = true,
     .pressesChecked = false},
    // The drillmaster beside the hero leads to the training ground, where
    // the trainer asks for the training selection: the player picks the
    // first skill, the hero walks to the trainer and asks for the training
    // (2085 with the trainer, the skill and its value), the progress panel
    // starts on the ground's admission on the skill's level and experience,
    // the minimap's members button lists the ground's players, and the
    // panel's end button brings the training's settlement. The server read
    // the request's trainer (8), skill (16) and value (20). No task panel
    // stands over the training windows.
    {.name = "TheTrainersSelectionStartsASkillTrainingOnTheGround",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::PlayTrainingGround);
             s.LeaveNpcsQuiet();
         },
     .script = kToTheTrainer + "click 549 4282\n" + kTrainToTheEnd,
     .trace = {{"sent 2031 16", "state 1008", "state 1010", "received 2084 36", "sent 2031 16",
                "show 549 CDlgTrainSelect", "input: click 4282 on 549", "sent 2085 36",
                "received 2085 36", "training 543 shows Fortune Lv1, 25.00%",
                "input: click 1965 on 348", "sent 2085 36", "received 2085 105",
                "members 544 shows 3 rows, Players: 3, page 1/1", "input: click 4164 on 543",
                "sent 2085 36",
                // As long as the training ran, which the machine decides.
                " s, Lv1 25.00%  ->  Lv1 47.50%"}},
     .log = {{"game server: the drillmaster takes the hero to the training ground",
              "game server: training ground 9999 entered; the trainer in view",
              "game server: the trainer asks for the training selection",
              "game server: training 700001 value 0 at NPC 2012 asked",
              "game server: page 0 of the ground's members sent",
              "game server: training 700001 settled"}},
     .traceAll = true},
    // The trainer's second click asks for the training hold's pick: a kind
    // picked in its bottom row (untrained, so at level 1) walks the hero to
    // the trainer, whose admission of the kind's training starts the
    // progress panel.
    {.name = "TheTrainersSecondOfferPicksAKindInTheTrainingHold",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::PlayTrainingGround);
             s.LeaveNpcsQuiet();
         },
     .script = kToTheTrainer +
               "click 549 4281\nwait hide 549 CDlgTrainSelect\n"
               "clickat 503 384 312\nwait species hold 545\n"
               "click 545 3403 0\n" +
               kTrainToTheEnd,
     .trace = {{"show 549 CDlgTrainSelect", "hide 549 CDlgTrainSelect",
                "species hold 545 hold 2 filter 0 shows 12 species", "input: click 3403 on 545",
                "sent 2085 36", "received 2085 36",
                "training 543 shows Tide Crab (recovery) Lv1, 0.00%", "input: click 4164 on 543",
                " s, Lv1 41.67%  ->  Lv1 79.17%"}},
     .log = {{"game server: the trainer asks for the training selection",
              "game server: the trainer asks for the training hold",
              "game server: training 2 value 100001 at NPC 2012 asked",
              "game server: training 2 settled"}},
     .traceAll = true},
    // The square's passage in its east corner (11, 7): the hero who walks
    // onto it asks for the map change and waits on the loading screen; the
    // server takes him back to the square's gate, and the square is in view
    // again.
    {.name = "ThePassageOfTheSquareLeadsBackToItsGate",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::PlayTrainingGround);
             s.LeaveNpcsQuiet();
         },
     .script = "wait sent 1012\ncell 11 7\nwait state 1008\nwait state 1010\n",
     .trace = {{"sent 1012 32", "hero at cell (11, 7)", "sent 1010 36", "state 1008", "state 1010",
                "hero at cell (4, 3)"}},
     .log = {{"game server: the hero takes the passage at 11, 7",
              "game server: map 1001 entered again; the drillmaster in view",
              "roles of the square in view again"}}},
    // The mender beside the hero (just behind it on the screen): a click on
    // him opens his shop, its repair button arms the repair, a press on the worn blade in
    // the bag and on the worn cap in the equipment window sends the repairs,
    // and the server's answers mend both.
    {.name = "TheMenderRepairsTheWornBladeInTheBagAndTheWornCap",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::PlayRepair);
             s.LeaveNpcsQuiet();
         },
     .script = "wait worn-out items 2\nclick 158 1664\n"
               "role Mender\n"
               "wait show 152 CDlgShopSell of 2013\nclick 152 1105\n"
               "wait repair armed at 2013\nclick 288 3398 2\nclick 130 1509\nclick 453 3229\n"
               "wait worn-out items 0\n",
     .trace = {{"worn-out items 2", "show 152 CDlgShopSell of 2013", "repair armed at 2013",
                "input: click 3398 on 288", "sent 1009 32", "input: click 3229 on 453",
                "sent 1009 32", "received 1009 32", "worn-out items 0"}},
     .log = {{"game server: the mender stands beside the hero; a worn blade and cap",
              "game server: item 5000010 repaired for 84 money",
              "game server: item 5000011 repaired for 40 money"}},
     .traceAll = true},
    // The herb patch beside the hero (a gathering object of the shipped
    // gathering table): once the trade question and the offers are closed, a
    // click on it sends the herb gatherer, which is out and suits the patch,
    // to work it (2076 with the patch and Sage), and the server's answer
    // (its gathering record) comes back.
    {.name = "AClickOnTheHerbPatchSendsTheHerbGathererToWorkIt",
     .setUp =
         [](peer::DemoServer& s) {
             s.Enable(peer::DemoPlay::PlayGathering);
             s.LeaveNpcsQuiet();
         },
     .script = "wait received 1056\nclick 158 1664\nrole Herbs\n",
     .trace = {{"input: role Herbs", "sent 2076 24", "received 2076 24"}},
     .log = {{"game server: a herb patch beside the hero, a cart beyond the wall",
              "game server: Phantling @herbId@ gathers at the herb patch; 30 herbs taken"}},
     .pressesChecked = false},
};

class DemoScripted : public demorun::DemoRun, public ::testing::WithParamInterface<ScriptedVisit> {
protected:
    static bool HasInputSteps(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.rfind("bar ", 0) != 0)
                return true;
        return false;
    }
    // The text with the demo world's values in place of their names.
    std::string Expand(std::string text) const {
        const std::pair<const char*, std::string> values[] = {
            {"@hero@", m_world.heroName},
            {"@heroId@", std::to_string(m_world.heroId)},
            {"@petId@", std::to_string(m_world.phantlingId)},
            {"@wildId@", std::to_string(m_world.wildId)},
            {"@monsterId@", std::to_string(m_world.monsterIds[0])},
            {"@herbId@", std::to_string(m_world.herbId)},
        };
        for (const auto& [name, value] : values)
            for (std::size_t at = text.find(name); at != std::string::npos;
                 at = text.find(name, at + value.size()))
                text.replace(at, std::string(name).size(), value);
        return text;
    }
    std::vector<std::string> Expand(const std::vector<std::string>& lines) const {
        std::vector<std::string> out;
        for (const std::string& line : lines)
            out.push_back(Expand(line));
        return out;
    }
};

TEST_P(DemoScripted, Plays) {
    const ScriptedVisit& visit = GetParam();
    peer::DemoServer server(m_world);
    ASSERT_TRUE(server.IsListening());
    if (visit.setUp)
        visit.setUp(server);
    if (visit.battle)
        server.EnableBattle(BackFromBattle());
    auto run = StartServer(server, visit.timeoutMs);
    std::vector<std::string> extra;
    if (visit.traceAll)
        extra.push_back("--trace=all");
    if (visit.shippedScript)
        extra.push_back(demorun::ShippedInput());
    std::string script = visit.script;
    if (!visit.shippedScript && !script.empty())
        script = kOfferRules + script;
    EXPECT_EQ(RunDemoAccount(Expand(script), extra), 0);
    EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
    for (const auto& lines : visit.trace)
        EXPECT_TRUE(InOrder(Trace(), Expand(lines)));
    for (const std::string& text : visit.notInTrace)
        EXPECT_EQ(Trace().find(text), std::string::npos) << text;
    for (const std::string& text : visit.partsInTrace)
        EXPECT_NE(Trace().find(text), std::string::npos) << text << " in:\n" << Trace();
    for (const auto& [line, count] : visit.countsInTrace)
        EXPECT_EQ(testsupport::CountOf(Trace(), line + "\n"), count) << line << " in:\n" << Trace();
    for (const std::string& text : visit.partsInLog)
        EXPECT_NE(ServerLog().find(text), std::string::npos) << text << " in:\n" << ServerLog();
    if (visit.pressesChecked)
        ExpectNoPressAstray();
    // A visit whose link closed before its own script ran out would pass on
    // the steps it never reached (the shipped script plays the whole demo,
    // and the battle's steps are the battle's own player's).
    if (!visit.shippedScript && !visit.stepsMayWait && HasInputSteps(visit.script))
        EXPECT_NE(Trace().find("input: the script is done"), std::string::npos) << Trace();
    for (const auto& lines : visit.log)
        EXPECT_TRUE(InOrder(ServerLog(), Expand(lines)));
}

INSTANTIATE_TEST_SUITE_P(DemoRun, DemoScripted, ::testing::ValuesIn(kVisits),
                         [](const ::testing::TestParamInfo<ScriptedVisit>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
