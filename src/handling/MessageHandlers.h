#pragma once
// What received records do to the game: one handler per record type, in one
// file per record family, set for their types in the network factory's table
// (network/NetMsg.h) by RegisterMessageHandlers(). The program's start-up
// calls it with InstallGameHooks() (shell/GameHooks.h) before the first frame;
// tests of the handling call it too. A record type without a handler keeps
// the message base's processing (one "Process Msg" log line).
#include "foundation/EncryptData.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgAttribUpdate.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgAwardStage.h"
#include "network/msg/MsgAwayTraining.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgBattleAction.h"
#include "network/msg/MsgBattleInvite.h"
#include "network/msg/MsgBooth.h"
#include "network/msg/MsgBoothRent.h"
#include "network/msg/MsgBrew.h"
#include "network/msg/MsgBulletin.h"
#include "network/msg/MsgCallPhantlingInfo.h"
#include "network/msg/MsgCaptureCage.h"
#include "network/msg/MsgCoach.h"
#include "network/msg/MsgConnect.h"
#include "network/msg/MsgDataRecord.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgExpReturn.h"
#include "network/msg/MsgFamily.h"
#include "network/msg/MsgFightPower.h"
#include "network/msg/MsgFighterDetail.h"
#include "network/msg/MsgFighterInfo.h"
#include "network/msg/MsgFiveElements.h"
#include "network/msg/MsgFlower.h"
#include "network/msg/MsgFollowMove.h"
#include "network/msg/MsgFriend.h"
#include "network/msg/MsgFurnace.h"
#include "network/msg/MsgGameClock.h"
#include "network/msg/MsgHeroProperties.h"
#include "network/msg/MsgHeroState.h"
#include "network/msg/MsgInteract.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgItemInfo.h"
#include "network/msg/MsgItemUpgrade.h"
#include "network/msg/MsgLevelUp.h"
#include "network/msg/MsgLoginAnswer.h"
#include "network/msg/MsgLoginSeed.h"
#include "network/msg/MsgLuaTask.h"
#include "network/msg/MsgMapFighter.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgMapMemberInfo.h"
#include "network/msg/MsgMapMembers.h"
#include "network/msg/MsgMapNotify.h"
#include "network/msg/MsgMapState.h"
#include "network/msg/MsgMine.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgNobility.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgNpcInfo.h"
#include "network/msg/MsgNpcInfoEX.h"
#include "network/msg/MsgObserve.h"
#include "network/msg/MsgOtherItem.h"
#include "network/msg/MsgPackage.h"
#include "network/msg/MsgPendingList.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgPhantlingAppoint.h"
#include "network/msg/MsgPhantlingCare.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "network/msg/MsgPhantlingScore.h"
#include "network/msg/MsgPlayer.h"
#include "network/msg/MsgPointReset.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgRanking.h"
#include "network/msg/MsgReserveRefill.h"
#include "network/msg/MsgRewardTally.h"
#include "network/msg/MsgRideFly.h"
#include "network/msg/MsgRoleLink.h"
#include "network/msg/MsgSecurityCode.h"
#include "network/msg/MsgSkillLearn.h"
#include "network/msg/MsgSkillList.h"
#include "network/msg/MsgSpecialRegion.h"
#include "network/msg/MsgStringNotice.h"
#include "network/msg/MsgSyndicate.h"
#include "network/msg/MsgTalk.h"
#include "network/msg/MsgTaskDialog.h"
#include "network/msg/MsgTaskTrack.h"
#include "network/msg/MsgTeacher.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgTick.h"
#include "network/msg/MsgTip.h"
#include "network/msg/MsgTitle.h"
#include "network/msg/MsgTotem.h"
#include "network/msg/MsgTrade.h"
#include "network/msg/MsgTrainingGround.h"
#include "network/msg/MsgTrainingRole.h"
#include "network/msg/MsgUserCopyInfo.h"
#include "network/msg/MsgUserInfo.h"
#include "network/msg/MsgWalk.h"
#include "network/msg/MsgWeaponMastery.h"
#include "network/msg/MsgWeaponSkill.h"
#include "network/msg/MsgWeather.h"

#include <cstdint>
#include <string>

class CPhantling;

// Sets every handler below for its type. Calling it again changes nothing.
void RegisterMessageHandlers();

// Public standing (HandleStanding.cpp). 1150: a gift line (action 0), the
// flower show or counts by the hero's sex (action 1).
void HandleFlower(const CMsgFlower& msg);
// 1203 (HandleNobility.cpp): the hero's nobility data and the ranks of
// other roles, with the rank effects on the roles in view.
void HandleNobility(const CMsgNobility& msg);
// 2050: the board's answers set the publishing notice text or drop a record.
void HandlePublishBoard(const CMsgPublishBoard& msg);
// 2051: the board's records (the list emptied first unless kept).
void HandlePublishList(const CMsgPublishList& msg);

// Training and crafting (HandleTraining.cpp). 2085: entering a spot (5), the
// settlement (6) and the member list (7) of the training ground.
void HandleTrainingGround(const CMsgTrainingGround& msg);
// 2086: the furnace's lines (1), the request's answer (2), its result (3).
void HandleFurnace(const CMsgFurnace& msg);
// 2078: sub-type 1 replaces the hero's pending list.
void HandlePendingList(const CMsgPendingList& msg);

// Texts for windows (HandleBulletin.cpp). 1111: a list answer fills the
// hero's bulletin.
void HandleBulletin(const CMsgBulletin& msg);
// 2079: value 1 shows the tip box (1845).
void HandleTip(const CMsgTip& msg);

// Map state and hero activity (HandleMapState.cpp). 1031: a done learning
// (1352) or forgetting (1353) with the skill.
void HandleSkillLearn(const CMsgSkillLearn& msg);
// 2084: a level-up of any role (5005); the hero's training skill lists or
// skill list take the level and experience.
void HandleSkillList(const CMsgSkillList& msg);
// 1110: the hero's map takes the document, the hero's cell, the map id and
// the third value; the map light blends again.
void HandleMapState(const CMsgMapState& msg);
// 2043: kind 1 asks the seek window for the destination (1117).
void HandleMapNotify(const CMsgMapNotify& msg);
// 2067: entering (1) and leaving (4) a danger region; 2, 3 the safeguard's
// retry state.
void HandleSpecialRegion(const CMsgSpecialRegion& msg);
// 2073: the reward stage; another member's mark by its slot among the team
// members other than the hero.
void HandleAwardStage(const CMsgAwardStage& msg);

// Kind 1: another player's challenge reaches the hero.
void HandleBattleInvite(const CMsgBattleInvite& msg);
// 1043: the hero's battle result; the flag 1 shows it (UI command 1364).
void HandleRewardTally(const CMsgRewardTally& msg);
// 2065: the Phantlings that fell go to the hero's grave (UI command 1766).
void HandleBattleGrave(const CMsgBattleGrave& msg);
// Action 4 keeps the item's value in the hero's cache (UI command 3004);
// action 1 (UI command 3003) asks the server for the changed item's value
// again.
void HandleFightPower(const CMsgFightPower& msg);
// 1009: the hero's items leave, are worn or taken off, wear down and move
// between the bag and the second list; the ping answer sets g_nPing.
void HandleItem(const CMsgItem& msg);
// 1101: items on the ground and objects shown as roles appear (with the drop
// sound when in sight) and vanish; a role picks an item up; terrain magic
// starts and ends.
void HandleItemInfo(const CMsgItemInfo& msg);
void HandleMapItem(const CMsgMapItem& msg);
void HandlePackage(const CMsgPackage& msg);
// 1108: goods of the booth the hero looks at; the look of a role in view, or
// the hero's worn item, by position.
void HandleOtherItem(const CMsgOtherItem& msg);
// 1128: a role in view levels up (the hero crossing level 60 posts UI 1330);
// a Phantling's level and notices.
void HandleLevelUp(const CMsgLevelUp& msg);
// 1130: the hero's owned titles (a mask); the title a role in view shows.
void HandleTitle(const CMsgTitle& msg);
// 1205: the hero's title record.
void HandleHeroProperties(const CMsgHeroProperties& msg);
// 1127: reset counts and values of the hero and its Phantlings; a reset's
// points.
void HandlePointReset(const CMsgPointReset& msg);
// 2062: the hero's bless starts, is renewed, ends soon or stops.
void HandleHeroState(const CMsgHeroState& msg);
// 2066: the hero's five element values.
void HandleFiveElements(const CMsgFiveElements& msg);
// 1153: a timed flag of the hero starts or ends (kind 1: double experience
// with its effect).
void HandleDoubleExp(const CMsgDoubleExp& msg);
// 2044: changed attributes of a role in view or the hero (money past the
// warning mark, the guide value's end, the weapon position), or of one of
// the hero's Phantlings.
void HandleAttribUpdate(const CMsgAttribUpdate& msg);
// 1022: attacks, charges and reflected hits play on the roles in view with
// damage numbers; a proposal asks the player; an unknown sender is asked for
// once.
void HandleInteract(const CMsgInteract& msg);
// 2100: a carrier in view takes a role in view (or the hero) on its back,
// or puts it down.
void HandleRoleLink(const CMsgRoleLink& msg);
// 2087: the training ground's shown role, or its refusal.
void HandleTrainingRole(const CMsgTrainingRole& msg);
// 1171: a page of zoom-map marks (the first page clears the set); 1172: the
// name and details of a mark.
void HandleMapMembers(const CMsgMapMembers& msg);
void HandleMapMemberInfo(const CMsgMapMemberInfo& msg);
// 1103: the hero's skill list keeps or replaces the entry of the id.
void HandleDataRecord(const CMsgDataRecord& msg);
// 1104: the experience of one weapon proficiency of the hero.
void HandleWeaponSkill(const CMsgWeaponSkill& msg);
// 1028: upgrade and composition results for their windows; an exchange
// names the item.
void HandleItemUpgrade(const CMsgItemUpgrade& msg);
// 1173: fighters on the map appear as roles (a living one posts UI command
// 1825 with its look), lie down in state 2 and leave.
void HandleMapFighter(const CMsgMapFighter& msg);
// The drop sound of an item type.
const char* MapItemDropSound(std::uint32_t idType);
// Action 1: the gatherer in view shows its attendant at the target; action 2:
// its attendant stops. A gatherer out of view changes nothing.
void HandleMine(const CMsgMine& msg);
// 1015: legion and spouse names, names to watch for, effects on roles,
// fighters and cells, sounds inside the sound folder, Phantling names and
// the leave-word and friend answers.
void HandleName(const CMsgName& msg);
// Events 2 and 3 remove and delete the role; event 5 starts the hero's
// placement preview of the data's type, placed on the map for the values 25,
// 26, 102 and 103.
void HandleNpc(const CMsgNpc& msg);
// The hero's own flight: the take-off or landing is confirmed (UI commands
// 1850 and 1776); another player's flight holds or frees its pose.
void HandleRideFly(const CMsgRideFly& msg);
// The server's answers about the account's security code: the prompt, the
// code input modes (UI 1223-1225 with the three bytes as the argument), the
// lock state and the refusals as red system lines.
void HandleSecurityCode(const CMsgSecurityCode& msg);
// 2063: the game world's day and night (with the day and night cards) or
// the server's calendar time; a new server day clears the day's
// experience-return values of the hero and its Phantlings.
void HandleGameClock(const CMsgGameClock& msg);
// 6000: the client update the server announces (HandleStringNotice.cpp): its
// source (at most 255 bytes; a longer or missing one changes nothing) and
// mode are kept and UI 1503 asks the update starter to begin.
void HandleStringNotice(const CMsgStringNotice& msg);
struct SUpdateNotice {
    std::string strSource;
    std::uint32_t dwValue = 0;
    int nMode = 0;
    // Counts the notices taken, so the starter sees which is new.
    unsigned nSerial = 0;
};
// The update the server announced last (process-wide).
SUpdateNotice& UpdateNotice();
// 1312: the hero's family information, members, allied and enemy families,
// invitations and notices; another role's family id.
void HandleFamily(const CMsgFamily& msg);
// 1019: the hero's friends come, go, are added and removed, and ask to be
// friends; 2033: a friend's detail.
void HandleFriend(const CMsgFriend& msg);
void HandleFriendInfo(const CMsgFriendInfo& msg);
// 1131: the hero's teacher and students, and the requests between them.
void HandleTeacher(const CMsgTeacher& msg);
// 2064: the hero's coach, reward and bucket values, greetings, and the paired
// pose of two roles (both leave their mounts for a while).
void HandleCoach(const CMsgCoach& msg);
// 1151: a page of a flower or Phantling ranking (UI 1356, 8100), or the
// hero's own line (the flower windows hear of it once all four arrived).
void HandleRanking(const CMsgRanking& msg);
// 1134: the tracked tasks change (their flags are asked again) or their
// flags arrive (UI 1118); 1314: the reserves' amounts (UI 1331, 1332);
// 1315: brewing lists, recipes and results.
void HandleTaskTrack(const CMsgTaskTrack& msg);
void HandleReserveRefill(const CMsgReserveRefill& msg);
void HandleBrew(const CMsgBrew& msg);
// 2036: the owner's away-training values; 2060: the away-training answer;
// 2061: the experience the hero and its Phantlings gained meanwhile (UI
// 1092 with 1, 0 and 3).
void HandleAwayTrainingList(const CMsgAwayTrainingList& msg);
void HandleAwayTraining(const CMsgAwayTraining& msg);
void HandleAwayTrainingGain(const CMsgAwayTrainingGain& msg);
// 1163: the practice and graded exams' questions, answers and results;
// 2081: the experience-return answers.
void HandleExam(const CMsgPhantlingScore& msg);
// 2032, 3001: the NPC conversation's lines, queued for its box (UI 1017 at
// the end); the script dialog's reward goes to the quest tracking (UI 1373).
void HandleTaskDialog(const CMsgTaskDialog& msg);
void HandleLuaTask(const CMsgLuaTask& msg);
void HandleExpReturn(const CMsgExpReturn& msg);
// 1107: the legion's answers and events fill the hero's legion data, the
// roles' legion fields and the legion name cache; 1106: a role's legion
// summary (the hero's asks for its legion's name).
void HandleSyndicate(const CMsgSyndicate& msg);
void HandleSynInfo(const CMsgSynInfo& msg);
// Kinds 1 to 3 replace the hero's mastery record of the type (UI 1023); kinds
// 2 and 3 also name the type on the hint line (UI 4012).
void HandleWeaponMastery(const CMsgWeaponMastery& msg);
// 1005: a role in view steps (its synchronised cell moves one cell), the
// hero's own step moves its synchronised cell; an unknown id is shown to a
// game master.
void HandleWalk(const CMsgWalk& msg);
// 2072: a role in view that follows the hero runs a step or jumps to a cell
// it does not stand on.
void HandleFollowMove(const CMsgFollowMove& msg);
// The world scene's weather mask becomes the received mask (0 clears every
// kind).
void HandleWeather(const CMsgWeather& msg);

// ---- Login and map entry (HandleLogin.cpp, HandleTalk.cpp, HandleAction.cpp). ----
// The login key a seed gives: the C runtime's generator seeded with it, the
// low byte of each of its first 16 values.
void MakeLoginKey(std::uint32_t dwSeed, unsigned char key[LOGIN_KEY_SIZE]);
// 1059: the connection's login key is made from the seed, and UI command
// 3008 lets the login window send its request.
void HandleLoginSeed(const CMsgLoginSeed& msg);
// 1055: a refusal code queues its text and goes back to the login screen; an
// acceptance moves the link to the game server it names and connects there.
void HandleLoginAnswer(const CMsgLoginAnswer& msg);
// 1052 from the account server: a refusal text queues the text of the first
// phrase it holds; an acceptance moves the link to the game server's port.
void HandleConnect(const CMsgConnect& msg);
// 1006: the hero's own data; the map entry request follows.
void HandleUserInfo(const CMsgUserInfo& msg);
// 1012: answered with the check values; a gap of more than 13 s since the
// last tick shows text 100115.
void HandleTick(const CMsgTick& msg);
// Forgets the last tick's time (a new login).
void ResetServerTick();
// 1004: the login and registration answers go to their text queues; other
// lines to the chat list.
void HandleTalk(const CMsgTalk& msg);
// 1010: the map entry and its request chain, window requests, turns,
// synchronisation, roles leaving; an unknown role is asked for.
void HandleAction(const CMsgAction& msg);

// ---- Roles in view (HandlePlayer.cpp, HandleNpcInfo.cpp). ----
// 1014: another player, made or updated in place.
void HandlePlayer(const CMsgPlayer& msg);
// 2030: an NPC, monster or summoned role (kind 202: a reduced player).
void HandleNpcInfo(const CMsgNpcInfo& msg);
// 1109: an NPC with its life; one in view is replaced.
void HandleNpcInfoEX(const CMsgNpcInfoEX& msg);
// 2074: a Phantling called out as a role; an unknown Phantling type is
// ignored, an id in view refused.
void HandleCallPhantlingInfo(const CMsgCallPhantlingInfo& msg);
// 2075: a copy of a user shown as a role, made or updated in place.
void HandleUserCopyInfo(const CMsgUserCopyInfo& msg);

// ---- The battle (HandleBattle.cpp, HandleBattleFighter.cpp). ----
// 1040: entry, set-up for a watch or a reconnection, rounds, fighters off-line
// or leaving, the end, boss and PK results.
void HandleBattle(const CMsgBattle& msg);
// 1041: the echo of a command marks its fighter; a refused default command
// adds its card.
void HandleBattleCommand(const CMsgBattleCommand& msg);
// 1048: each entry adds its fighter or updates the one the battle holds.
void HandleFighterInfo(const CMsgFighterInfo& msg);
// 1049: attribute pairs of one fighter, or its single values.
void HandleBattleCard(const CMsgBattleCard& msg);
// 1318: statuses of fighters; 1319: tips over one fighter.
void HandleBattleFighterUpdate(const CMsgBattleFighterUpdate& msg);
void HandleBattleFighterState(const CMsgBattleFighterState& msg);
// 2071 (HandleFighterDetail.cpp): the details of a fighter the client asked
// for; the battle keeps them.
void HandleFighterDetail(const CMsgFighterDetail& msg);
// 1045, 1042, 1061: the round's actions and status groups for the intake.
void HandleBattleAction(const CMsgBattleAction& msg);
void HandleBattleActionPart(const CMsgBattleActionPart& msg);
void HandleBattleEntryList(const CMsgBattleEntryList& msg);
// 1044: a text among the round's actions.
void HandleBattleActionText(const CMsgBattleActionText& msg);

// ---- Teams (HandleTeam.cpp). ----
// 1023: teams created, applications, members leaving or kicked, dismissal,
// leader changes, notices and the leader's destination.
void HandleTeam(const CMsgTeam& msg);
// 1026: the hero's member list (kind 1 anew), or the players inviting the
// hero (kind 3: joined at once under auto-join, else listed for the box).
void HandleTeamMember(const CMsgTeamMember& msg);
// 1029: adds to the hero's three team counters.
void HandleTeamCounters(const CMsgTeamCounters& msg);
// 2070: a team's leader stepped (a direction above 7 is dropped) or jumped;
// the members take the new cell.
void HandleTeamPos(const CMsgTeamPos& msg);

// ---- Phantlings (HandlePhantling.cpp). ----
// 1126: a described Phantling goes to the hero's own or away list, the
// auction, the trade offer, the observed list, the grave, a booth view, the
// other-pets cache or the capture cage (state 202: nothing at all).
void HandlePhantlingInfo(const CMsgPhantlingInfo& msg);
// Copies a description into a Phantling (life 0 posts UI 1093).
void FillPhantling(const CMsgPhantlingInfo& msg, CPhantling& phantling);
// 1204 answer: growth g of own Phantlings as g / 10000, g / 100 % 100, g % 100.
void HandlePhantlingGrowth(const CMsgPhantlingGrowth& msg);
// 1308: own Phantlings flagged.
void HandlePhantlingFlags(const CMsgPhantlingFlags& msg);
// 1174: ranking places (-1 to 99 stored plus one, others 0).
void HandlePhantlingRank(const CMsgPhantlingRank& msg);
// 1164: another role's Phantling list, a role's value, an answer for a role.
void HandleObserve(const CMsgObserve& msg);
// 1162: the Phantling window's answers 4 and 5.
void HandlePhantlingQuery(const CMsgPhantlingQuery& msg);
// 1129: the answers to the hero's Phantling actions.
void HandlePhantlingAction(const CMsgPhantlingAction& msg);
// 2055: the experience ball of the hero and its Phantlings.
void HandleExpBall(const CMsgExpBall& msg);
// 2083: the Phantlings' backpacks (more than 20 codes: ignored).
void HandlePhantlingBag(const CMsgPhantlingBag& msg);
// 2068: the capture cage's pages, pending entry and removals.
void HandleCaptureCage(const CMsgCaptureCage& msg);
// 1311: transformation lists (n 1 to 9 only) and the feed state.
void HandlePhantlingFusion(const CMsgPhantlingFusion& msg);
// 1503: refining results (whole lines of numbers only).
void HandlePhantlingRefine(const CMsgPhantlingRefine& msg);
// 1309, 1310: the legion totem's list and records.
void HandleTotem(const CMsgTotem& msg);
// 2077: position holders page by page, position texts, appointments.
void HandlePhantlingAppoint(const CMsgPhantlingAppoint& msg);
void HandleTotemInfo(const CMsgTotemInfo& msg);

// ---- Trade, booths and auctions (HandleTrade.cpp). ----
// 1056: the trade's events go to the hero; every action posts UI 1003.
void HandleTrade(const CMsgTrade& msg);
// 1132: the own booth, the two booth views, sales and timers.
void HandleBooth(const CMsgBooth& msg);
// 1154: rented booth answers; 1155, 1156: the business detail.
void HandleBoothRent(const CMsgBoothRent& msg);
void HandleBusinessInfo(const CMsgBusinessInfo& msg);
void HandleBoothBusiness(const CMsgBoothBusiness& msg);
// 1168, 1169, 1170: auction operations, listings and income.
void HandleAuctionOpt(const CMsgAuctionOpt& msg);
void HandleAuction(const CMsgAuction& msg);
void HandleAuctionIncome(const CMsgAuctionIncome& msg);
// 1175: the new auction's listing, list (times "HH:MM") and depot.
void HandleNewAuction(const CMsgNewAuction& msg);
// 1165: nothing.
void HandleQueryOther(const CMsgQueryOther& msg);
