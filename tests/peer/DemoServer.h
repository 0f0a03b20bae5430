#pragma once
// The demo server: the account server and the game server of one login, on
// 127.0.0.1 only, grown out of the scripted test server. It plays one client
// through the whole login into a small map and then closes the link:
//
//   account server: sends the key seed (1059), takes the login request
//   (1091, 1051 or 1060), deciphers and checks the password, and answers with
//   1055 naming the game server's port (or refusal code 1);
//   game server: takes the connect request (1052), answers "ANSWER_OK" on
//   talk channel 2101, sends the hero's data (1006), answers the start-up
//   queries it knows (task list, nobility rank, spouse name), enters the map
//   (1010 action 74), answers the request chain, makes the hero jump and
//   change map (actions 133 and 86), puts the world's NPCs and players
//   in view, sends the bag, the money and the legion summary (1106), the
//   game clock (2063), a server tick (1012), waits for its answer, sends the
//   hero's Phantling, a team with the first player and that player's trade
//   request, and closes. The first player greets the hero once it is in
//   view, and every talk line the client sends is echoed on its channel.
//
// What it plays comes from a world file of ours (data/demo/world.ini).
#include "peer/GamePeer.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace peer {

struct DemoRole {
    std::uint32_t id = 0;
    std::uint32_t look = 0;
    int kind = 0; // NPCs: the role kind
    int x = 0;
    int y = 0;
    std::string name;
};

// An item of the hero's bag (1008, kind 1 at position 0).
struct DemoItem {
    std::uint32_t id = 0;
    std::uint32_t type = 0;
    int durability = 0;
    // Plus level x 10000 + the progress to the next (the composition's).
    std::uint32_t addition = 0;
};

struct DemoWorld {
    // The folder of the world file: the shipped data lies beside it.
    std::string folder;
    std::string account;
    std::string password;
    std::uint32_t accountId = 0;
    std::uint32_t check = 0;
    std::uint32_t seed = 1;

    std::uint32_t heroId = 0;
    std::string heroName;
    std::uint32_t heroLook = 0;
    int heroLevel = 1;
    int heroLife = 0;
    // Below it the hero's life leaves room for the bag's potion.
    int heroMaxLife = 0;
    int heroMana = 0;
    // The spouse name the server answers the hero's name query with.
    std::string heroMate;
    // Sent at entry as an attribute update (2044, code 12), with the bag.
    std::uint64_t heroMoney = 0;
    std::vector<DemoItem> bag;

    std::uint32_t mapId = 0;
    int x = 0;
    int y = 0;
    int dir = 0;

    std::vector<DemoRole> npcs;    // 2030
    std::vector<DemoRole> npcsEx;  // 1109: NPCs that keep their role kind
    std::vector<DemoRole> players; // 1014

    // The scripted battle after the map entry ([Battle]; none while its map
    // is 0): the hero, its Phantling and two monsters on a battle map of ours.
    std::uint32_t battleMap = 0;
    std::uint32_t phantlingId = 0;
    std::uint32_t phantlingLook = 0;
    // A second Phantling of the hero, waiting in the line-up's first
    // follower group, ready to be called out (0: none).
    std::uint32_t reserveId = 0;
    std::uint32_t reserveLook = 0;
    // A herb gatherer whose backpack the server answers.
    std::uint32_t herbId = 0;
    std::vector<std::uint32_t> herbCodes;
    std::uint32_t monsterLook = 0;
    std::uint32_t monsterIds[2] = {};
    // A wild Phantling beside the monsters, whose capture rate the hero is
    // shown (0: none).
    std::uint32_t wildId = 0;
    std::uint32_t wildLook = 0;
    // The second round's command time: it waits for the client's two
    // commands (hero and Phantling) at most this long.
    int commandSeconds = 1;
    // The hero's magic and thrown item in the second round (role data of
    // the client's data/roledata.txt).
    std::uint32_t magicId = 0;
    std::uint32_t itemKind = 0;
    // The eight values the server answers the client's fighter detail
    // query (2071) with, for any fighter ([Battle] Detail1 to Detail8).
    std::uint16_t fighterDetail[8] = {};

    // The security prompt ([Security] Prompt=1): the game server asks for
    // the account's security number (1161 sub-type 2) before it closes.
    bool securityPrompt = false;
    // The number the account's answer must carry ([Security] Number); the
    // server says whether it does, never the number.
    std::uint32_t securityNumber = 0;
};

// The legion the demo hero belongs to (its summary, 1106, follows the bag).
inline constexpr std::uint32_t kDemoLegionId = 1;
inline constexpr std::uint16_t kDemoLegionRank = 1000;
// The demo legion's name and its other members' lines (name, rank, level,
// online flag, number, term end, flag word, id), as the member page asks.
inline constexpr const char* kDemoLegionName = "Wardens";
inline constexpr int kDemoLegionMembers = 3;
// The forger at whom the hero upgrades its equipment, and what the bag
// gains for it: a steel blade and a forge stone.
inline constexpr std::uint32_t kDemoForgerId = 10705;
inline constexpr std::uint32_t kDemoForgerLook = 1003;
inline constexpr std::uint32_t kDemoUpgradeBladeId = 5000003;
inline constexpr std::uint32_t kDemoUpgradeBladeType = 410020;
inline constexpr std::uint32_t kDemoUpgradeStoneId = 5000004;
inline constexpr std::uint32_t kDemoUpgradeStoneType = 8003010;
// The hero's weapon proficiency the demo sends (1025 action 1): blades
// (data/roledata/items.txt) at level 1, half-way, and the tokens a raise
// needs.
inline constexpr std::uint16_t kDemoBladeKind = 410;
inline constexpr std::uint64_t kDemoBladeExp = 50;
inline constexpr std::uint64_t kDemoTokens = 1000;
// The ids of the items the hero buys at the window, one after another.
inline constexpr std::uint32_t kDemoBoughtItemFirst = 5100001;
// The new auction's demo item: a jade sold in money for an hour.
inline constexpr std::uint32_t kDemoAuctionType = 1050000;
inline constexpr std::uint64_t kDemoAuctionPrice = 20000;
inline constexpr std::uint64_t kDemoAuctionMinBid = 30000;
inline constexpr std::uint32_t kDemoAuctionSeconds = 3600;
// The first bid on the demo's item, the other bidder's, when its bidding opens.
inline constexpr const char* kDemoAuctionBidder = "Ferret";
// The client's countdown to the item (action 3) and how long after the last
// bid the item goes: the client's call-out ends with "Sold!" at 14 s.
inline constexpr int kAuctionCountdownMs = 30000;
inline constexpr int kAuctionCallMs = 15000;
inline constexpr std::uint64_t kDemoDepotMoney = 100000;
inline constexpr std::uint32_t kDemoFamilyId = 7;
inline constexpr const char* kDemoFamilyName = "Oaks";
// The game clock (2063) the demo sends with it: seconds to nightfall.
inline constexpr std::uint16_t kDemoClockToNight = 3600;
// The hero's second currency when the server plays the publishing board:
// enough for one urgent-urgent move (15) and one urgent-5 move (5).
inline constexpr std::uint64_t kDemoHeroEmoney = 20;
// A friend of the demo hero, listed (1019 action 16) and then online (13).
inline constexpr std::uint32_t kDemoFriendId = 1000990;
inline constexpr char kDemoFriendName[] = "Wren";
// Her look (face 2) and what the friend detail window shows of her:
// level, legion rank (a member of the hero's legion), combat power and
// family.
inline constexpr std::uint32_t kDemoFriendLook = 22005;
inline constexpr std::uint8_t kDemoFriendLevel = 18;
inline constexpr std::uint32_t kDemoFriendRank = 200;
inline constexpr std::uint32_t kDemoFriendPower = 2140;
inline constexpr char kDemoFriendFamily[] = "Oaks";
// The word the friend left for the hero, sent after the friend list.
inline constexpr char kDemoLeftWord[] = "Meet me at the well at dusk.";
// The NPC dialog (2032) the demo sends after the friend, and again when the
// player clicks an NPC (2031): a text line with the smith's face, two
// answers and the end line.
// The first answer brings the second page.
inline constexpr char kDemoNpcGreeting[] = "Welcome~to the square";
inline constexpr char kDemoNpcSecondPage[] = "The~guard~by~the~well~knows~more.";
inline constexpr std::uint8_t kDemoAnswerMore = 1;
// The face the smith's pages show (a portrait of data/roledata/windows.txt).
inline constexpr std::uint16_t kDemoSmithFace = 2001;
inline constexpr std::uint8_t kDemoAnswerBye = 2;
// The task the hero tracks (data/roledata.txt): listed at step 0 with the
// start-up queries, then updated to step 1 after the NPC's page, which
// opens the task panel on it.
inline constexpr std::uint32_t kDemoTaskId = 3105;
// The training ground: its map (a map of ours whose document is the
// ground's), the hero's cell there, the drillmaster who leads there from the
// demo map and the training NPC in the ground, both in the role data's guard
// look. The hero's trainable skills (data/roledata/skilltree.txt) come at
// level 1 with some experience.
inline constexpr std::uint32_t kDemoTrainingMap = 9999;
inline constexpr int kDemoGroundX = 4;
inline constexpr int kDemoGroundY = 3;
inline constexpr std::uint32_t kDemoTrainSkills[2] = {700001, 700002};
inline constexpr std::uint32_t kDemoTrainSkillExp = 250;
// The mender: a shop NPC (data/roledata/shops.txt) beside the hero whose
// shop repairs, and the worn blade (in the bag) and cap (on the head) the
// hero brings him.
inline constexpr std::uint32_t kDemoMenderLook = 1034;
inline constexpr std::uint32_t kDemoWornBladeId = 5000010;
inline constexpr std::uint32_t kDemoWornCapId = 5000011;
// The NPCs a person at the window clicks for the windows the server opens
// (StayUntilClientLeaves), in view from the entry on: the forger (upgrade
// and composition in turn) and the furnace keeper, the
// merchant (the emoney shop), the auctioneer (the next auction item), the
// breeder (the fusion), the examiner (the grade grid), the steward (the
// reward stage), the warden (the security prompt) and Gloom, a monster whose
// click starts the battle.
inline constexpr std::uint32_t kDemoKeeperId = 1043;
// An NPC of the demo: its id, its cell and its name.
struct DemoSpot {
    std::uint32_t id = 0;
    int x = 0;
    int y = 0;
    const char* name = "";
};
// The NPCs that stand where the demo map puts them, whatever the hero's
// cell: those of the windows, the drillmaster (who leads to the training
// ground) and the training NPC in the ground, the mender, the composer,
// the herb patch and the cart. On the small square each stands apart from
// the others and from the players: two roles on one of the screen's
// columns (x - y equal) stand seven rows (x + y) apart or more, since a
// body is four and a half rows tall with its name under it; so no body
// hides another. Bodies on neighbouring columns touch at their edges only.
inline constexpr DemoSpot kDemoMerchant{2004, 8, 0, "Merchant"};
inline constexpr DemoSpot kDemoAuctioneer{2005, 9, 0, "Auctioneer"};
inline constexpr DemoSpot kDemoBreeder{2006, 5, 0, "Breeder"};
inline constexpr DemoSpot kDemoExaminer{2007, 0, 7, "Examiner"};
inline constexpr DemoSpot kDemoSteward{2008, 3, 6, "Steward"};
inline constexpr DemoSpot kDemoWarden{2009, 7, 0, "Warden"};
inline constexpr DemoSpot kDemoGloom{2010, 9, 7, "Gloom"};
// The forger and the furnace keeper of a person's visit.
inline constexpr DemoSpot kDemoForgerSpot{kDemoForgerId, 10, 4, "Forger"};
inline constexpr DemoSpot kDemoKeeperSpot{kDemoKeeperId, 5, 7, "Keeper"};
// The composition master the weapon composition must stand near (the
// client closes the window when no role of this id is in sight); he comes
// beside the forger when the forger offers the composition.
inline constexpr DemoSpot kDemoComposerSpot{1006, 11, 4, "Composer"};
inline constexpr DemoSpot kDemoDrillmaster{2011, 0, 2, "Drillmaster"};
inline constexpr DemoSpot kDemoTrainer{2012, 2, 5, "Trainer"};
inline constexpr DemoSpot kDemoMender{2013, 3, 1, "Mender"};
// The herb patch beside the hero (a gathering object) and the cart beyond
// the wall (a carrier), of PlayGathering; their looks, whose records
// data/roledata/gathering.txt and tips.txt give.
inline constexpr DemoSpot kDemoHerbPatch{2014, 5, 2, "Herbs"};
inline constexpr DemoSpot kDemoCart{2015, 11, 1, "Cart"};
inline constexpr std::uint32_t kDemoHerbPatchLook = 1050;
inline constexpr std::uint32_t kDemoCartLook = 1060;

// Reads the world file; false with the reason in `error`.
bool LoadDemoWorld(const std::string& path, DemoWorld& world, std::string& error);

// How a demo login ended.
enum class DemoResult {
    EnteredMap,    // the client went through the login into the map; the link was closed
    Refused,       // the account or password was wrong; refusal code 1 was sent
    ClientFailure, // the client did not send what the login needs in time
};

// What a run plays beyond the plain visit (DemoServer::Enable), each said at
// its value.
enum class DemoPlay {
    // The battle's link is closed once the entry show was reported played,
    // while the client waits for the first round (a link lost in battle).
    CloseDuringBattle,
    // After the NPC's first page the server waits for the player's answer
    // (answering it) before the game goes on, as a player at the window
    // would give it.
    ExpectNpcAnswer,
    // A person at the window: after the entry (the interface and the world,
    // the hero's Phantlings and team) nothing opens by itself. The options
    // below then say what the NPCs in view offer (kDemoMerchant and the
    // others): a click on one opens its window, Gloom's starts the battle,
    // the first player trades when the hero asks; every record is served
    // until the client leaves, and talk lines are echoed.
    StayUntilClientLeaves,
    // The account server waits for its client as long as it takes (a
    // person who comes to the login screen when they like).
    WaitForLoginUnbounded,
    // After the hero's Phantlings and company the server waits (up to the
    // run's time-out) for a change of the line-up (1162), answers it and
    // lets the client take the answer in before the link closes.
    AwaitPhantlingPlace,
    // After the hero's company the server waits (up to the run's time-out)
    // for the legion window's member page (1107 action 13), answers it with
    // the legion's members and lets the client take them in before the link
    // closes.
    AwaitLegionMembers,
    // After the hero's company the server waits (up to the run's time-out)
    // for the ranks of the hero's equipment (1317 code 4), which opening
    // the combat-power window asks, and lets the client go on before the
    // link closes.
    AwaitItemRanks,
    // After the hero's company the forger (NPC 10705) opens the equipment
    // upgrade window (1010 action 126, window 46); the upgrade request
    // (1028 action 3) is answered with a success. Without a stay the server
    // waits for it (up to the run's time-out) and lets the client take the
    // answer in before the link closes.
    PlayUpgrade,
    // After the hero's company the server opens the emoney shop (1010
    // action 126, window 15 with shop 10) and lets the client take it in.
    OpenEmoneyShop,
    // With the emoney shop open the server waits (up to the run's time-out)
    // for a buy (1009 action 53), which it answers: the goods into the bag,
    // their price off the second currency and a system line saying so.
    AwaitEmoneyBuy,
    // After the hero's company the server gives the hero warehouse money and
    // announces the next new-auction item (1175 action 3, the client's
    // 30-second countdown). The client's request for the current item
    // (action 4) is answered with a jade in money (kDemoAuctionType, a
    // minimum bid of kDemoAuctionMinBid) and its bid (action 1) is logged
    // and answered with the item's update naming the hero as the highest
    // bidder; the history (action 5) and depot (action 6) requests get a
    // few rows. Thirty seconds after the announcement the item's bidding
    // opens (its update, whose highest bid the client calls out), and
    // kAuctionCallMs after the last update the item is sold (action 2).
    // A click on the auctioneer announces the next item.
    // Without StayUntilClientLeaves the server waits (up to the run's
    // time-out) for the bid and lets the client take a tick in.
    PlayNewAuction,
    // With the hero's counters the server asks the client to open the hero
    // sheet (1010 action 126, window kind 13 with its flag).
    ShowHeroSheet,
    // After the tick (and the potion, when the server waits for it) the
    // server asks the client to open the exam grade grid (1010 action 126,
    // window kind 22) and waits (up to the run's time-out) for the grade the
    // player picks (1163), which it logs; the battle and the rest follow.
    RequestGradeGrid,
    // The grade the player picks starts the quiz it asks for (1163): a
    // practice (code 1) without time credit, or an exam (code 6); the
    // server then serves its questions, one at a time, judges the answers
    // (the first answer is the right one), stops the practice and takes
    // the exam's hand-in; the rest of the run waits (up to its time-out)
    // until the practice stops or the exam is handed in.
    PlayExam,
    // After the hero's company the server waits (up to the run's time-out)
    // for the title list's request, answers it and lets the client take the
    // titles in before the link closes.
    AwaitTitleList,
    // After the hero's company the server opens the weapon composition
    // with its goods offer (1010 action 126, window code 47) and waits (up
    // to the run's time-out) for the hero to buy one of the offer's goods
    // (1009 action 53); it logs the purchase and lets the client take a
    // tick's answer in before the link closes.
    OfferComposition,
    // The reserve refills (1314) fill what they ask for, as the game does
    // below level 60: a few seconds after entry the hero's life is whole,
    // and the bag's potion is kept (the client keeps a life potion for the
    // wounded). Without it the refills are answered with nothing, and a
    // scripted player's potion finds the hero below its whole life
    // whenever it comes.
    RefillReserves,
    // After the hero's company the server gives the hero two Phantlings of
    // one type, old enough for a fusion by score, opens the fusion window
    // (1010 action 126, window code 34) and waits (up to the run's time-out)
    // for the fusion (1503), which it agrees to; then it lets the client
    // take a tick's answer in before the link closes. With
    // StayUntilClientLeaves it does not wait: the stay answers the fusion.
    PlayFusion,
    // After the hero's company the server sends the hero's blade
    // proficiency (1025 action 1) and tokens to pay for a raise; a raise
    // (1025 action 2) is answered with the level one higher. Without a stay
    // the server waits for the raise (up to the run's time-out) and lets the
    // client take the answer in before the link closes.
    PlayProficiency,
    // With the hero's counters the server sends a page of a Phantling
    // ranking (1151 action 1: kind 110's score ranking, page 1 of 3, seven
    // lines), which opens the client's ranking list.
    SendPhantlingRanking,
    // The same page at the end of a run without a person (after the reward
    // stage), where the list covers no window the scripted player uses.
    SendPhantlingRankingAtEnd,
    // After the hero's company the server waits (up to the run's time-out)
    // for an appointment (2077 action 3) and answers it (answer 4, and the
    // Phantling's appointed position); a civil post's list (action 2) is
    // answered with another player's listed record.
    AwaitAppointment,
    // The server waits for a skill learning (1031) after the visit: the
    // hero gets the skill's level (2084), then the answer (result 1).
    AwaitSkillLearn,
    // The hero holds kDemoHeroEmoney of the second currency (sent with its
    // money), and before the hero's company the server waits (up to the
    // run's time-out) until a notice of the publishing board has been moved
    // up (2050 action 5 or 4) and the board has asked its queue again; the
    // queue lists the moved notice first from then on.
    AwaitPublishBoard,
    // The first player's trade request is played: the hero's acceptance
    // (1056 action 1) opens the trade (answer 3) and the player offers a
    // Ruby (1008 sub-type 2) and 500 money (answer 8); what the hero offers
    // is logged, and the hero's first item or agreement (action 6 or 10) is
    // answered with the player's agreement (answer 10) and the completed
    // trade (answer 4), so the Ruby and the money reach the hero. The hero's cancellation ends it
    // (answer 5). Without StayUntilClientLeaves the server waits after the
    // visit (up to the run's time-out) until the trade has ended.
    PlayTrade,
    // After the tick the hero jumps, alone and then as the team's leader:
    // once the hero may jump the server sends a second tick and waits for
    // the hero's jump (1010 action 133); then it sends the team and waits
    // for the leader's jump (2070 kind 1), which it relays to the team (the
    // first player follows and calls out its companion, 1129 action 7).
    // Each waits up to the run's time-out. Every jump is answered so at any
    // time (AnswerHeroJump).
    PlayHeroJumps,
    // At the end of the visit the server starts the reward stage (2073
    // action 1) and relays a step and a pickup of the first player, the
    // hero's team mate. Headless the stage ends (action 2) once the client
    // has taken them in; with StayUntilClientLeaves it runs until the hero
    // has picked up three pieces of gold or asks to leave, and every pickup
    // of the hero is logged.
    PlayRewardStage,
    // The training ground. After the hero's company a drillmaster stands
    // beside the hero (kDemoDrillmaster); a click on him takes the hero to
    // the ground (map kDemoTrainingMap: 1010 action 86, then the team
    // placement), where the training NPC (role kind 211) stands and the
    // hero's two trainable skills come (2084). A click on the training NPC
    // is answered by the ask for the training selection (1010 action 126,
    // window 50), the next one by the ask for the training hold's pick
    // (window 51), and so on in turn; the training request (2085 action 5) is admitted, a page
    // of the member list (action 7) answered with the ground's players, the
    // end of a training (action 6) with its settlement, and leaving the
    // ground (action 2) takes the hero back to the demo map. Without a stay
    // the server waits (up to the run's time-out) for the training, a member
    // page and the training's end, and lets the client take the settlement
    // in before the link closes.
    PlayTrainingGround,
    // The mender (kDemoMender), a shop NPC, stands beside the hero after
    // its company, and the hero gets a worn blade in the bag and a worn cap
    // on its head. Every repair at the mender (1009 action 58) is answered
    // with the item mended (action 25) and the money less the cost. Without
    // a stay the server waits (up to the run's time-out) for both repairs
    // and lets the client take the answers in.
    PlayRepair,
    // The herb patch (kDemoHerbPatch, role kind 204) stands beside the hero
    // and the cart (kDemoCart, role kind 212) beyond the wall, and the
    // hero's herb gatherer is out of the line-up. A gathering at the patch
    // (2076 action 1) is answered with the gatherer's work (gathering record
    // 1) and herbs taken from the patch's life. Without a stay the server
    // waits (up to the run's time-out) for the gathering and lets the client
    // take the answer in.
    PlayGathering,
};

class DemoServer {
public:
    // Listens for the account server's client on 127.0.0.1:port (0: the
    // system picks one) and for the game server's on a port the system picks.
    DemoServer(DemoWorld world, std::uint16_t accountPort = 0);
    bool IsListening() const { return m_account.IsListening() && m_game.IsListening(); }
    std::uint16_t AccountPort() const { return m_account.Port(); }

    // Plays one login; each step is printed to `out` as one line.
    DemoResult Run(std::FILE* out, int timeoutMs = kDefaultTimeoutMs);

    // The run plays `part` (DemoPlay) too.
    void Enable(DemoPlay part) { m_plays |= std::uint64_t{1} << static_cast<unsigned>(part); }
    bool Plays(DemoPlay part) const { return ((m_plays >> static_cast<unsigned>(part)) & 1u) != 0; }
    // Plays the world's battle after the map entry in later runs. The server
    // keeps the link open after the hero's leave until `clientLeft` returns
    // (false: the client did not come back from the battle).
    void EnableBattle(std::function<bool()> clientLeft) { m_fnClientLeft = std::move(clientLeft); }
    // After the request chain the script plays on the game server's
    // connection in place of the rest of the visit; the link closes after it.
    void SetInGameScript(std::function<void(GamePeer&)> script) { m_fnInGame = std::move(script); }
    // Before it closes the link, the server waits this long for the answer
    // to its security prompt (0, the default: it goes on without one).
    void WaitForSecurityAnswer(int ms) { m_nSecurityWaitMs = ms; }
    // At the end of the visit the server waits this long for the client to
    // leave by itself (a log-out or a quit closes its link) before it closes
    // the link itself (0, the default: it closes at once).
    void WaitForClientLeave(int ms) { m_nLeaveWaitMs = ms; }
    // After the tick the server waits (up to the run's time-out, or `nWaitMs`
    // when given) for the hero to use an item of its bag (1009 action 4) and
    // answers that the item was used up (1009 action 3); the bag shows one
    // item less.
    void AwaitItemUse(int nWaitMs = 0) {
        m_bAwaitItemUse = true;
        m_nItemUseWaitMs = nWaitMs;
    }
    // The item services a person at the window uses: the hero's VIP level
    // in its data (1006; the VIP tab of the hero sheet shows its services),
    // and after the hero's company the furnace keeper (NPC 1043) beside the
    // hero opens the NPC's herbal furnace (1010 action 126, window code 49).
    // The furnace, composition and VIP requests are answered whenever they
    // come (AnswerFurnace, AnswerComposition, AnswerVipService).
    void OfferItemServices(int nVipLevel) {
        m_bOfferItemServices = true;
        m_nHeroVipLevel = nVipLevel;
    }
    // The grade grid asked open (RequestGradeGrid) in its other mode
    // (window kind 23), whose pick asks for an exam (1163 code 6) rather
    // than a practice.
    void RequestExamGradeGrid() {
        Enable(DemoPlay::RequestGradeGrid);
        m_bExamGradeGrid = true;
    }
    // The NPC's page and the task update stay out of the visit: nothing opens
    // over the battle field that follows (a test that looks at the field).
    void LeaveNpcsQuiet() { m_bNpcTalk = false; }
    // After the game clock the server tells its date and time (2063
    // sub-type 5): its own local time, or this one (the tests' fixed time).
    void SetServerTime(const std::tm& when) {
        m_serverTime = when;
        m_bFixedServerTime = true;
    }

    // Serves the client's records (its pings answered at once) for `ms`:
    // the server's pause that keeps the link alive.
    void ServeFor(int ms);

private:
    using Deadline = std::chrono::steady_clock::time_point;
    static Deadline After(int timeoutMs);
    // The next record that is not a ping (each ping is answered at once),
    // before the deadline; none once it passed or the client closed.
    std::optional<Record> NextRecord(GamePeer& peer, Deadline deadline);
    // A refill of the hero's life or mana or of a Phantling's life (1314):
    // refilled to the whole, as the game does below level 60.
    void AnswerReserveRefill(const Record& rec);
    // Any record the visit answers whenever it comes (talk, windows'
    // requests, the security answer); false for one it does not know.
    bool ServeAny(const Record& rec, std::FILE* out);
    bool CheckLogin(const Record& request, std::FILE* out);
    // The visit of a person at the window: what is no window, then every
    // record served until the client leaves.
    DemoResult ServePerson(std::FILE* out);
    // The person's asks: the NPC clicks that open windows (or start the
    // battle), the potion, the grade picked, a ranking page; false for any
    // other record.
    bool ServePersonsAsk(const Record& rec, std::FILE* out);
    // A window request (1010 action 126) from the role, with what the
    // window shows in its first value (0: nothing).
    void SendWindowRequest(std::uint32_t idRole, std::uint32_t dwWindow, std::uint32_t dwFirst = 0);
    // An NPC (1109) at its spot (a cell left of or above the map's edge
    // taken as the edge), in a look and of a role kind.
    // Opens the weapon composition beside its master, who comes into view
    // first: the client closes the window when he is out of sight.
    void OpenComposition();
    void PlaceNpc(const DemoSpot& spot, std::uint32_t look, std::uint16_t kind);
    // An item the hero's bag gains (1008).
    void GiveBagItem(std::uint32_t id, std::uint32_t type, int durability);
    // An item the hero has in the bag as the server keeps it (the world's
    // bag and what was given since), null when it has none of that id.
    DemoItem* HeroBagItem(std::uint32_t id);
    // The item's whole record again, which replaces the one the client has.
    void SendBagItem(const DemoItem& item);
    // The item is gone from the hero's bag (used up, given away).
    void TakeBagItem(std::uint32_t id);
    // Whether the shipped item table has the type.
    bool ItemTypeKnown(std::uint32_t type) const;
    // The addition a material of one plus level gives a weapon of another,
    // as the shipped crafting table has it; 0 when it has none.
    std::uint32_t ComposeGain(std::uint32_t weaponPlus, std::uint32_t materialPlus) const;
    // A line on the hero's system channel (a talk record), as the server
    // tells what it did.
    void SendSystemLine(const std::string& words);
    // One attribute of the hero (2044) with its value.
    void SendHeroAttribute(std::uint8_t ucCode, std::uint64_t u64Value);
    // A buy of the shop's goods (1009 action 53: the type at 8, the amount
    // at 16): the goods in the bag, their price in the second currency off
    // the hero's; false for any other record.
    bool AnswerGoodsBuy(const Record& rec, std::FILE* out);
    // The hero's money as the server keeps it (the world's sum at first).
    std::uint64_t& HeroMoney();
    // The NPCs that offer the visit's windows; how many stand.
    int PlaceOfferNpcs();
    // The roles the map's entry puts in view (NPCs and players); how many.
    int SendMapRoles();
    // The mender, on the square.
    void PlaceMender();
    // Back on the square from the training ground: its roles again.
    void SendSquareAgain(std::FILE* out);
    // The hero's magic (2084), which its battle bar lists.
    void SendHeroSkills(std::FILE* out);
    void SendFriend();
    // The friend detail window's query (1019 action 18) for the demo friend:
    // answered with her detail (2033); true when the record was one.
    bool AnswerFriendState(const Record& rec, std::FILE* out);
    // The team of the hero and the first player; false without players.
    bool SendTeam(std::FILE* out);
    // The hero's team asks (1023): a leave (action 2) takes the hero out, a
    // create (0) makes a team of the hero alone, an invitation (4) of the
    // first player brings her in, another is declined aloud, and the
    // leader's switch (8, 9) is echoed. True when the record was one.
    bool AnswerTeam(const Record& rec, std::FILE* out);
    // A use of a bag item (1009 action 4): answered as used up; false for
    // any other item request.
    bool UseBagItem(const Record& rec, std::FILE* out);
    // Reads records until one of `type` (for 1010: with action `action`)
    // comes; the others are printed and passed over.
    std::optional<Record> WaitFor(GamePeer& peer, std::uint16_t type, int action, std::FILE* out,
                                  int timeoutMs);
    // A tick and its answer: once the client answers, it has taken in what
    // the server sent before; false when no answer came.
    bool AwaitTickAnswer(std::FILE* out, int timeoutMs);
    // Serves what comes until the client closes its link (true) or the time
    // runs out (false).
    bool AwaitClientLeave(std::FILE* out, int timeoutMs);
    // Serves the client's records of `type` with `serve` until `done` (which
    // the visit may have reached already) or the run's time-out, then lets
    // the client take the answer in; logs `waiting` before a wait (when
    // given) and `missed` when `done` never came.
    using Server = bool (DemoServer::*)(const Record&, std::FILE*);
    void ServeUntil(const bool& done, std::uint16_t type, Server serve, const char* waiting,
                    const char* missed, std::FILE* out, int timeoutMs);

    // One battle: entry, fighters, the entry show, one round, the end.
    bool PlayBattle(std::FILE* out, int timeoutMs);
    // The second round: the player's commands answered (an escape, a
    // capture, a withdrawal, or a refusal the player is told of), attacks, a
    // counter, a magic with its effects and sounds, a thrown medicine, the
    // wild Phantling's capture rate, the Phantling's death skill and a
    // result batch.
    bool PlayAttackRound(std::FILE* out, int timeoutMs);
    // Whether the hero fled from the last battle played.
    bool HeroEscaped() const { return m_bHeroEscaped; }
    // Waits for the client's 1040 of sub-type 2 (its round has played).
    bool WaitForRoundPlayed(std::FILE* out, int timeoutMs);
    // Shows what the server sent of the battle (1040 sub-type 2), logs
    // `sent` and waits until the client has played it; false, logging
    // `missed`, when it did not.
    bool ShowRound(const char* sent, const char* missed, std::FILE* out, int timeoutMs);
    // The queries the client sends with its map entry: the task list, the
    // nobility rank and the hero's spouse name are answered, the others
    // passed over; false when the name query (the last) did not come.
    bool AnswerStartUpQueries(std::FILE* out, int timeoutMs);
    // A jump of the hero (1010 action 133), then a map change (86) and the
    // team placement (235) the client asks for after it.
    bool MoveHero(std::FILE* out, int timeoutMs);
    // The hero's Phantling (1126), a team of the hero and the first player
    // (1026) and that player's trade request (1056 action 1).
    void SendHeroPhantling(std::FILE* out);
    void SendHeroCompany(std::FILE* out);
    // The hero's jump alone is logged; a leader's jump is relayed to the
    // team (the first player follows it) and the first player calls out its
    // companion the first time. False for any other record.
    bool AnswerHeroJump(const Record& rec, std::FILE* out);
    // The jumps of PlayHeroJumps; false when one did not come.
    bool AwaitHeroJumps(std::FILE* out, int timeoutMs);
    void SendPhantlingRankingPage(std::FILE* out);
    // The first player greets the hero by a talk line (1004, channel 2000).
    void GreetHero(std::FILE* out);
    // A talk line of the client comes back on its channel from the first
    // player (or "Echo" without players); false for any other record.
    bool EchoTalk(const Record& rec, std::FILE* out);

    // Prints the sub-type of the client's security record (1161), never
    // its number.
    void SaySecurityAnswer(const Record& rec, std::FILE* out);
    // The prompt for the account's security number (1161 sub-type 2).
    void SendSecurityPrompt(std::FILE* out);
    // The grade the player picked in the grade grid (1163), logged.
    static void SayGradePick(const Record& pick, std::FILE* out);
    // The tracked task goes to step 1 (its update opens the task panel).
    void AdvanceTask(std::FILE* out);
    // The next new-auction item is announced (1175 action 3).
    void AnnounceAuctionItem(std::FILE* out);
    // The wait of AwaitItemUse; false when no use came in time.
    bool AnswerItemUse(std::FILE* out, int timeoutMs);
    void AskGradeGrid(std::FILE* out, int timeoutMs);
    // The trade of PlayTrade, for the hero's trade records; false for any
    // other record (or without PlayTrade).
    bool AnswerTrade(const Record& rec, std::FILE* out);
    // The headless end of PlayTrade: records are served until the trade
    // has ended; false when it did not end in time.
    bool AwaitTradeEnd(std::FILE* out, int timeoutMs);
    // The NPC's page 1 or 2 (2032 lines, the last with action 100).
    void SendNpcPage(int nPage);
    // The server's date and time (2063 sub-type 5), logged as "HH:MM:SS".
    void SendServerTime(std::FILE* out);
    // The friend's word left for the hero (1004 on channel 2110), dated
    // with the server's time.
    void SendLeftWord(std::FILE* out);
    // The tracked task (1134) with its step, by action 1 (update) or 3
    // (the list).
    void SendTaskTrack(int nAction);
    // The NPC click, the answers, the task list query, a gathering
    // backpack's list and a look chosen at the look choice, whenever they
    // come: true when the record was one of them.
    bool ServeTalk(const Record& rec, std::FILE* out);
    // A look bought at the look choice: its price taken and the hero's
    // body changed, or refused with a line the player reads.
    void AnswerLookChange(std::uint32_t look, std::FILE* out);
    // The legion record (1107): the legion's name, its member page and its
    // information request; the family's members and its name (1312).
    bool ServeLegion(const Record& rec, std::FILE* out);
    // The family's name as a name record (1015, family kind).
    void SendFamilyName();
    // Notes a rank request of the combat-power window; true when it was one.
    bool NoteItemRanks(const Record& rec, std::FILE* out);
    // An upgrade or improve request (1028 action 3 or 1): answered with its
    // success.
    bool AnswerUpgrade(const Record& rec, std::FILE* out);
    // A herbal furnace request (2086): the state (action 3) is answered
    // with level 1 and 5 points, a synthesis (1) with the first herb given
    // back as what the furnace made, an upgrade (2) with its success.
    bool AnswerFurnace(const Record& rec, std::FILE* out);
    // The weapon composition (1028 action 5): answered with the
    // composition's effect (UI 1840 on the client).
    bool AnswerComposition(const Record& rec, std::FILE* out);
    // The VIP services: the treasure claim (1010 action 234) and a lucky box
    // draw (2031 with 9203 + box) each give the bag an item.
    bool AnswerVipService(const Record& rec, std::FILE* out);
    // A proficiency raise (1025 action 2): answered with the kind one level
    // higher.
    bool AnswerProficiency(const Record& rec, std::FILE* out);
    // The hero's blade proficiency at its present level (1025 action 1 or,
    // for a raise's answer, 2).
    void SendBladeProficiency(std::uint8_t ucAction);
    // The hero's titles (1130 action 4: two titles) and a player's
    // equipment (1164 action 2: the demo player's worn items and combat
    // power).
    bool ServeCharacter(const Record& rec, std::FILE* out);
    bool ServeAppoint(const Record& rec, std::FILE* out);
    // A move or exchange in the hero's Phantling line-up (1162): accepted.
    bool AnswerPhantlingPlace(const Record& rec, std::FILE* out);
    // The client's fighter detail query (2071 kind 0): answered with the
    // world's eight values for that fighter; false for any other record.
    bool AnswerFighterDetail(const Record& rec, std::FILE* out);
    // A page of the capture cage (2068 action 1): the cage's catches, none
    // before the battle's capture.
    bool AnswerCagePage(const Record& rec, std::FILE* out);
    // The new auction's requests (1175): the current item (4) and bids (1).
    bool AnswerNewAuction(const Record& rec, std::FILE* out);
    // The auction item's state as an update (1175 action 4): none once sold.
    void SendAuctionItem();
    // The auction's own clock: the item's bidding opens, or it is sold,
    // when its time came (checked whenever the server waits for a record).
    void RunAuctionClock(std::FILE* out);
    // Until when the server may wait before its auction clock runs.
    Deadline AuctionClockDue(Deadline deadline) const;
    // The reward stage record (2073) of an action for a role.
    void SendRewardStage(int nAction, std::uint32_t idRole, int x, int y, int nDir);
    // The stage's start with the team mate's step and pickup, and its end.
    void StartRewardStage(std::FILE* out);
    void EndRewardStage(std::FILE* out);
    // The client's stage records: the hero's pickups (action 5), logged and
    // counted, and its requests to enter (1) or leave (2), granted. False
    // for any other record.
    bool AnswerRewardStage(const Record& rec, std::FILE* out);
    // The new auction's history page asked for (three items sold today)
    // and the depot (two won items).
    void SendAuctionHistory(const Record& rec, std::FILE* out);
    void SendAuctionDepot(std::FILE* out);
    // A fusion request (1503): agreed with its result, so that the growth
    // dice follow.
    bool AnswerFusion(const Record& rec, std::FILE* out);
    // The two Phantlings of the fusion and the window's opening.
    void OpenFusion(std::FILE* out);
    // A skill tree request (1031 action 1 learn or 2 raise): answered with
    // result 1.
    bool AnswerSkillLearn(const Record& rec, std::FILE* out);
    // The training ground's records of PlayTrainingGround: the clicks on the
    // drillmaster and the training NPC, the team placement after its map
    // changes and the ground's requests (2085); false for any other record.
    bool AnswerTrainingGround(const Record& rec, std::FILE* out);
    // The drillmaster in view; without a stay the ground's visit is waited
    // for.
    void OfferTrainingGround(std::FILE* out, int timeoutMs);
    // The map change into the ground (or back to the demo map) and, once
    // the client asks for its placement, what stands there.
    void ChangeGroundMap(bool bIntoGround, std::FILE* out);
    void PlaceOnGroundMap(std::FILE* out);
    // The settlement of the admitted training (2085 action 6); false when
    // none runs.
    bool SettleGroundTraining(std::FILE* out);
    // The mender and the worn items of PlayRepair (tests/peer/DemoRepair.cpp);
    // without a stay the repairs are waited for.
    void OfferRepair(std::FILE* out, int timeoutMs);
    // A repair at the mender; false for any other record (or without
    // PlayRepair).
    bool AnswerRepair(const Record& rec, std::FILE* out);
    // The herb patch and the cart of PlayGathering
    // (tests/peer/DemoGathering.cpp); without a stay the gathering is
    // waited for.
    void PlaceGathering();
    void OfferGathering(std::FILE* out, int timeoutMs);
    // A gathering at the herb patch; false for any other record (or
    // without PlayGathering).
    bool AnswerGathering(const Record& rec, std::FILE* out);
    // A publishing board request (2050): a queue page (action 1) or the
    // hero's own queued notices (action 2) answered as a list (2051), an
    // urgent request (actions 5 and 4) as done.
    bool AnswerPublishBoard(const Record& rec, std::FILE* out);
    // The wait of AwaitPublishBoard; false when the link ended first.
    bool AwaitNoticeMovedUp(std::FILE* out, int timeoutMs);
    // The quiz that the picked grade asks for begins; false for a pick of
    // neither kind.
    bool StartExam(const Record& pick, std::FILE* out);
    // A quiz request (1163 actions 2, 3, 4, 7, 8, 9) while the quiz plays;
    // false for any other record.
    bool AnswerExam(const Record& rec, std::FILE* out);
    // A step of the hero (1005): logged with its direction; false for any
    // other record.
    static bool SayStep(const Record& rec, std::FILE* out);
    // The player's answer to the tip (2079): logged with its value; false
    // for any other record.
    static bool SayTipAnswer(const Record& rec, std::FILE* out);

    DemoWorld m_world;
    // The DemoPlay parts enabled, a bit each.
    std::uint64_t m_plays = 0;
    // Where the running visit prints its steps.
    std::FILE* m_out = nullptr;
    int m_nSecurityWaitMs = 0;
    int m_nLeaveWaitMs = 0;
    bool m_bSecurityAnswered = false;
    // The published notice the board's first queue request brings along.
    bool m_bPigeonPublished = false;
    // The notice last moved up (0: none), first in the queue lists.
    std::uint32_t m_idMovedNotice = 0;
    // The queue was asked again after that move.
    bool m_bQueueAskedAfterMove = false;
    bool m_bExamGradeGrid = false;
    // The battle's capture has caged the first monster.
    bool m_bCaught = false;
    // What the round's successful capture caught.
    std::uint32_t m_idCaught = 0;
    // The hero fled from the last battle (the monster stays).
    bool m_bHeroEscaped = false;
    std::function<bool()> m_fnClientLeft;
    std::function<void(GamePeer&)> m_fnInGame;
    bool m_bAwaitItemUse = false;
    // The bag's items used up, the pieces the hero wears by their slot, and
    // the hero's life as the potion left it (-1: as the world gives it).
    std::set<std::uint32_t> m_usedItems;
    // The items given to the hero's bag since the entry, by id.
    std::map<std::uint32_t, DemoItem> m_givenItems;
    std::map<std::uint32_t, std::uint32_t> m_worn;
    int m_nHeroLife = -1;
    bool m_bRefillUnansweredTold = false;
    // The second currency as the shops' buys leave it, and the id the next
    // bought item gets.
    std::uint64_t m_u64HeroEmoney = kDemoTokens;
    std::uint32_t m_idNextBought = kDemoBoughtItemFirst;
    bool m_bGoodsBought = false;
    // What the hero put on the trade's table, given when both agree.
    std::vector<std::uint32_t> m_tradeOfferedItems;
    std::uint64_t m_u64TradeOfferedMoney = 0;
    // The hero's money as the server keeps it: the trade, the mender and
    // the shops all change the one sum.
    std::uint64_t m_u64HeroMoney = 0;
    bool m_bHeroMoneyKept = false;
    // The hero's look as the tailor left it (0: as the world gives it).
    std::uint32_t m_dwHeroLook = 0;
    int m_nItemUseWaitMs = 0;
    bool m_bUpgradeAnswered = false;
    unsigned m_nExamQuestions = 0;
    bool m_bTitlesSent = false;
    bool m_bTitleWorn = false;
    bool m_bSkillLearned = false;
    int m_nRepairs = 0;
    bool m_bGathered = false;
    // Where the hero stands as the training ground sees it.
    enum class GroundStage { Outside, Entering, Inside, Leaving };
    GroundStage m_groundStage = GroundStage::Outside;
    // How often the trainer was clicked on the ground.
    int m_nTrainerOffers = 0;
    bool m_bGroundTrainingAdmitted = false;
    bool m_bGroundMembersSent = false;
    bool m_bGroundSettled = false;
    // The training the ground admitted (0: none), for its settlement.
    std::uint32_t m_idGroundTraining = 0;
    std::uint32_t m_dwGroundValue = 0;
    // When the ground admitted it, for the settlement's time.
    std::chrono::steady_clock::time_point m_tGroundTrainingStart{};
    // The demo hero's tree skills and their levels.
    std::map<std::uint32_t, std::uint16_t> m_skillLevels;
    bool m_bAppointed = false;
    bool m_bLegionMembersSent = false;
    bool m_bItemRanksAsked = false;
    bool m_bNewAuctionBid = false;
    // The announced auction item: its highest bid and bidder, whether it
    // went, and when its bidding opens and when it is sold (none pending:
    // the clock's epoch).
    std::uint64_t m_u64AuctionPrice = kDemoAuctionPrice;
    std::string m_strAuctionBidder;
    bool m_bAuctionSold = false;
    Deadline m_tAuctionOpens{};
    Deadline m_tAuctionSold{};
    bool m_bFusionAgreed = false;
    bool m_bOfferItemServices = false;
    int m_nHeroVipLevel = 0;
    // Ids of the items the VIP services give.
    std::uint32_t m_idNextGift = 5000100;
    bool m_bProficiencyRaised = false;
    std::uint16_t m_usBladeLevel = 1;
    // The first player has called out its companion (once a run).
    bool m_bCompanionCalled = false;
    // When the client came to the account server.
    std::chrono::steady_clock::time_point m_tClientCame{};
    enum class TradeStage { None, Open, Ended };
    TradeStage m_tradeStage = TradeStage::None;
    bool m_bNpcTalk = true;
    bool m_bStageRunning = false;
    int m_nStageGold = 0;
    std::tm m_serverTime{};
    bool m_bFixedServerTime = false;
    std::uint16_t m_usTaskStep = 0;
    bool m_bPhantlingSent = false;
    // The person's visit: the grade grid waits for its pick; how often the
    // forger was clicked; the battle was played.
    bool m_bGradeGridOpen = false;
    int m_nForgerOffers = 0;
    bool m_bBattlePlayed = false;
    // The hero's team as the server holds it: the hero in one, the first
    // player in it.
    bool m_bHeroInTeam = false;
    bool m_bMateInTeam = false;
    GamePeer m_account;
    GamePeer m_game;
};

// The login key the client makes from a key seed.
void DemoLoginKey(std::uint32_t seed, unsigned char key[16]);

// The visit the demo program (brisel_demo_server) plays: with `bStay` for a
// person at the window, without it for the headless run's scripted player
// (data/demo/input.txt), whose windows nothing may cover while it clicks.
// `clientLeftBattle` is the battle's end (EnableBattle): how the server
// knows the client is back in the world.
void ConfigureDemoVisit(DemoServer& server, bool bStay, std::function<bool()> clientLeftBattle);

} // namespace peer
