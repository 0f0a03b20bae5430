#pragma once
// What the demo server speaks: the fields of the records it reads and
// writes (the record types are the client's own, network/msg/MsgTypes.h),
// and the small builders its parts share.
#include "peer/ActionRecord.h"
#include "peer/GamePeer.h"

#include "network/msg/MsgAction.h"
#include "network/msg/MsgAttribUpdate.h"
#include "network/msg/MsgCaptureCage.h"
#include "network/msg/MsgFightPower.h"
#include "network/msg/MsgGameClock.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgNobility.h"
#include "network/msg/MsgTaskDialog.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace peer::demo {

// The window codes of the general action's window request
// (actionWindowRequest, the code in its data): the emoney shop (its shop id
// in the first value), the exam grade grid in its practice and exam modes,
// the fusion, the equipment upgrade, the weapon composition, the herbal
// furnace, the training selection ('2') and the training hold in its pick
// mode ('3'), and the hero sheet (kind 13 with its flag in the
// ten-thousands).
inline constexpr std::uint32_t kWindowShop = 15;
inline constexpr std::uint32_t kEmoneyShopId = 10;
inline constexpr std::uint32_t kWindowGradeGrid = 22;
inline constexpr std::uint32_t kWindowExamGradeGrid = 23;
inline constexpr std::uint32_t kWindowFusion = 34;
inline constexpr std::uint32_t kWindowUpgrade = 46;
inline constexpr std::uint32_t kWindowComposition = 47;
inline constexpr std::uint32_t kWindowFurnace = 49;
inline constexpr std::uint32_t kWindowTrainSelect = 50;
inline constexpr std::uint32_t kWindowTrainHold = 51;
inline constexpr std::uint32_t kWindowHeroSheet = 10013;
// The attribute codes (2044) of the hero's look, money, warehouse money and
// second currency.
inline constexpr std::uint8_t kAttribLook = 5;
inline constexpr std::uint8_t kAttribMoney = 12;
inline constexpr std::uint8_t kAttribDepotMoney = 13;
inline constexpr std::uint8_t kAttribEmoney = 14;
// The hero's capture cage capacity (2044 code 70).
inline constexpr std::uint8_t kAttribCageCapacity = 70;
inline constexpr std::uint32_t kDemoCageCapacity = 5;
inline constexpr std::uint8_t kAttribLife = 34;
inline constexpr std::uint8_t kAttribMana = 35;
// A Phantling's life (2044 of a Phantling, code 8): the demo's Phantlings
// are at their whole life, which their starting attribute gives, until a
// battle takes some.
inline constexpr std::uint8_t kPhantlingAttribLife = 8;
inline constexpr std::uint32_t kDemoPhantlingLife = 100;
// The hand the hero holds its weapon in (4 or 5; 0 none).
inline constexpr std::uint8_t kAttribWeaponHand = 71;
inline constexpr std::uint32_t kHeroWeaponHand = 4;
// The places the hero wears things at (1 to 11), and the kind of the things
// that are used up (an item type's hundred-thousands).
inline constexpr std::uint32_t kEquipSlots = 11;
inline constexpr std::uint32_t kItemKindConsumable = 10;
// The bag's life potion (data/roledata/items.txt) and the life it gives.
inline constexpr std::uint32_t kDemoLifePotionType = 1000000;
inline constexpr int kDemoLifePotionLife = 60;
// The role kind of an NPC a click talks to. Of the two such kinds this one
// stands on its own cell (kind 4 keeps the three by three cells around it
// from the walkers), so that the square's many NPCs leave its ground free
// to walk on.
inline constexpr std::uint16_t kTalkerKind = 31;
// The hero buys goods of a shop beside a window (1009 action 53).
inline constexpr int kItemBuyGoods = 53;

inline constexpr std::uint16_t kTalkChannelPublic = 2000;
// The system's lines to the hero (what the server did for it).
inline constexpr std::uint16_t kTalkChannelSystem = 2005;
// The general action that asks the client to open a window (the window's
// code in its data).
// A look bought at the look choice (1010 action 142, the look in its data).
inline constexpr std::uint16_t kActionLookChange = 142;
// The client's answer to a left word (1010).
inline constexpr std::uint16_t kActionLeftWordTaken = 141;
// The channel of the words players leave for each other.
inline constexpr std::uint16_t kTalkChannelLeftWord = 2110;
inline constexpr std::uint32_t kNpcExLife = 100;
// The game clock record's kind that carries the server's date and time.
inline constexpr int kTaskUpdate = 1;
// The task windows' asks ride the NPC click (2031) with this event.
inline constexpr std::uint16_t kTaskAskEvent = 20;
// The backpack of a gathering Phantling: the list request and answer, the
// herb gatherers' type, and how many codes the demo world names at most.
inline constexpr std::uint8_t kPhantlingBagList = 0;
inline constexpr std::uint32_t kHerbGathererType = 201200;
inline constexpr int kHerbCodeLimit = 20;
// A Phantling's place in the hero's line-up: the leader, the first follower
// group; and the state from which a called-out Phantling takes the turn.
inline constexpr std::uint16_t kLineupLeader = 10;
inline constexpr std::uint16_t kLineupFollowers = 40;
inline constexpr std::uint8_t kReadyState = 30;
// A Phantling out of the line-up, beside its hero.
inline constexpr std::uint8_t kOutState = 10;
// A change of the hero's line-up, and the answer that accepts it.
inline constexpr std::uint16_t kPhantlingPlaceAccepted = 4;
inline constexpr std::uint16_t kSecurityPrompt = 2;
inline constexpr std::size_t kSecurityCodeSize = 16;
// The item record and its ping, which the server answers with the record.
// A bag item's use, and the answer that takes it out of the bag.
// The start-up queries the client sends with its map entry, the last first.
inline constexpr int kTaskList = 3;
// The ranks of the hero's items, asked by the combat-power window.
// The map moves after the request chain: a jump, then a map change whose
// team placement the client asks for.
inline constexpr int kActionTeamPlace = 235;
inline constexpr int kJumpCells = 2;
// The hero's own jumps: a jump alone (1010 action 133, the target cell at 16
// and 18 of the record) and a team leader's (2070 kind 1, the target cell at
// 16 and 20, the members from 28), which the server relays to the team.
// A role calls out its companion Phantling (1129 action 7, the Phantling
// type at 4, the role at 8).
inline constexpr int kPhantlingShowCompanion = 7;
// The companion the first player calls out when it follows the hero's jump:
// the Ember Fox, whose summon record (data/roledata/phantlings.txt) places
// its ring behind the player.
inline constexpr std::uint32_t kDemoCompanionType = 1101;
// The client's hero may jump 3 s after the program made it (before it came
// to the account server): the server lets this much pass from that moment
// before it asks for the jumps.
inline constexpr int kHeroJumpReadyMs = 3500;
inline constexpr int kFighterEntrySize = 124;
inline constexpr int kActionStatusSwitch = 160;
inline constexpr int kEffectStatus = 50;
// The round of attacks, magic, item and captures.
inline constexpr int kActionAttack = 1;
inline constexpr int kActionCapture = 3;
inline constexpr int kActionItem = 4;
inline constexpr int kActionMagic = 99;
// The other commands of a round (1041): an escape, which the server plays
// as the escape record of code 9 (effect 2, the fighter gets away, then
// 1040 sub-type 15 for each fighter that left and 4 for a hero that fled);
// the withdrawals of the Phantling's and the hero's command (accepted with
// 1 at offset 36 of the echo); and those the demo's round cannot carry
// out, which it refuses with the battle's text 1000 (1044).
inline constexpr int kActionEscape = 6;
inline constexpr int kActionEscapeAway = 9;
inline constexpr int kEffectEscape = 2;
inline constexpr int kBattleFighterLeaves = 15;
inline constexpr int kActionLinked = 0;
inline constexpr int kActionLeaveWatch = 8;
inline constexpr int kActionLeaveTeam = 10;
inline constexpr int kActionSwapRows = 13;
inline constexpr std::uint32_t kCommandWithdrawPhantling = 161;
inline constexpr std::uint32_t kCommandWithdrawHero = 162;
inline constexpr int kTextNotNow = 1000;
inline constexpr int kTextCannotCatch = 1102;
// The battle's text shows this long in the middle of the screen; the next
// round's commands wait for it to go.
inline constexpr int kBattleTextMs = 5500;
// The hero calls a Phantling out (1041 code 11); the server plays it as a
// replacement (1045 code 11, effect 3 the one that comes in, 4 the one
// that goes out).
inline constexpr int kActionCallOut = 11;
inline constexpr int kEffectComesIn = 3;
inline constexpr int kEffectGoesOut = 4;
// A role leaves the view (1010 action 132).
inline constexpr int kActionRoleLeaves = 132;
inline constexpr int kActionResults = 101;
inline constexpr int kEffectCatch = 1;
// The capture cage: its page request and answer, and the catch that waits
// for the capture to play; the caught Phantling's type (data/roledata.txt).
inline constexpr std::uint32_t kDemoCaughtType = 7101;
inline constexpr int kEffectCounter = 5;
inline constexpr int kEffectLife = 22;
inline constexpr int kEffectThrow = 101;
// The Phantling's death skill: the skill entry names it, the revival entry
// gives the life it keeps.
inline constexpr int kEffectSkill = 522;
inline constexpr int kEffectRevival = 109;
inline constexpr std::uint32_t kDeathSkill = 611016;
inline constexpr std::uint32_t kDemoStatus = 7;
// The wild Phantling's grade: a red one.
inline constexpr std::uint8_t kDemoWildGrade = 2;
// The Phantling's statuses (level 1 of key 1201, level 2 of key 1301 in
// data/roledata/statuses.txt), and the rounds value that means "got now".
inline constexpr std::uint32_t kDemoGoodStatus = 120101;
inline constexpr std::uint32_t kDemoBadStatus = 130102;
inline constexpr std::uint32_t kStatusGotNow = 255;
inline constexpr std::uint32_t kRefusedWrongPassword = 1;
inline constexpr int kMaxRoles = 64;

// An NPC (2030) at a cell, with its look and role kind; its name follows
// as a list.
Bytes NpcPayload(std::uint32_t id, int x, int y, std::uint32_t look, std::uint16_t kind);
// An NPC that keeps its role kind (1109), at full life; its name follows as
// a list.
Bytes NpcExPayload(std::uint32_t id, int x, int y, std::uint16_t look, std::uint16_t kind);
// A hero's or Phantling's attribute update (2044) of one entry: the role
// and its kind (ATTRIBUPDATE_ROLE or _PHANTLING), the code and its 64-bit
// value.
Bytes AttribPayload(std::uint32_t idRole, std::uint32_t roleKind, std::uint8_t code,
                    std::uint64_t value);
// An item (1008) of a kind (1 the hero's own, 2 the trade partner's side,
// 4 a player's worn item shown): valid, with its durability now and at most
// and its position.
Bytes ItemInfoPayload(std::uint32_t id, std::uint32_t type, std::uint8_t kind,
                      std::uint16_t durability = 0, std::uint16_t maximum = 0,
                      std::uint8_t position = 0);
// A role's skill (2084): the role at 4, the skill at 12, its level at 20 and
// its experience at 24.
Bytes SkillPayload(std::uint32_t idRole, std::uint32_t idSkill, std::uint16_t level,
                   std::uint32_t experience = 0);
// A Phantling of the hero (1126) described in full: its owner, look or
// type, level, state and place in the line-up; its names follow as a list.
Bytes PhantlingPayload(std::uint32_t id, std::uint32_t idOwner, std::uint32_t look,
                       std::uint8_t level, std::uint8_t state, std::uint16_t position);
// A text field of `width` bytes at `at`: the text's first bytes, the rest
// left as it is.
void PutText(Bytes& p, std::size_t at, const std::string& text, std::size_t width);
// One line of the server's log: `fmt` takes the text, then the number.
void Say(std::FILE* out, const char* fmt, const std::string& a = {}, long long n = 0);
// The log's line for a record the server does not answer.
void SayPassedOver(std::FILE* out, const Record& rec);
// The hero's ping: an item record whose action word stands at 24 (as the
// bag item's use); the word at 12 is the hero's id, so a test there missed
// every ping and a long wait left the client counting its link lost.
bool IsPing(const Record& rec);

} // namespace peer::demo
