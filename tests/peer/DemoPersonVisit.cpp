// The visit of a person at the window (DemoPlay::StayUntilClientLeaves):
// after the entry the screen shows the interface and the world, and every
// window the server may open waits for the person to ask for it, by a click
// on the NPC that offers it or a request of the client's own windows. The
// link stays open, every ping answered at once, until the client leaves.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include "network/msg/MsgTalk.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

namespace peer {

using namespace demo;

namespace {

// The ranking list asks for a page (1151 action 1).
constexpr std::uint8_t kRankingListPage = 1;
// The leave question's countdown ends with the training ground record's
// action 1: the hero leaves the game.
constexpr std::uint16_t kGroundLeaveGame = 1;
// More than a bag holds is no buy.
constexpr std::uint32_t kMaxBoughtAmount = 40;

} // namespace

// ---- Parts of the entry and of the windows both visits send. ----

void DemoServer::SendWindowRequest(std::uint32_t idRole, std::uint32_t dwWindow,
                                   std::uint32_t dwFirst) {
    Bytes open = ActionPayload(idRole, actionWindowRequest, dwWindow);
    // Some windows (a shop) carry what they show in the first value.
    if (dwFirst != 0)
        Put<std::uint32_t>(open, 0, dwFirst);
    m_game.SendRecord(_MSG_ACTION, open);
}

void DemoServer::PlaceNpc(const DemoSpot& spot, std::uint32_t look, std::uint16_t kind) {
    // An NPC that keeps its role kind (1109) at full life: kind 4 talks at
    // a click, without the approach question of the plain NPC record.
    m_game.SendRecord(_MSG_NPCINFOEX,
                      WithList(NpcExPayload(spot.id, std::max(spot.x, 0), std::max(spot.y, 0),
                                            static_cast<std::uint16_t>(look), kind),
                               {spot.name}));
}

void DemoServer::OpenComposition() {
    // Sent each time: a map change in between emptied the view.
    PlaceNpc(kDemoComposerSpot, kDemoForgerLook, kTalkerKind);
    SendWindowRequest(kDemoComposerSpot.id, kWindowComposition);
}

void DemoServer::GiveBagItem(std::uint32_t id, std::uint32_t type, int durability) {
    DemoItem& item = m_givenItems[id];
    item = DemoItem{id, type, durability};
    m_usedItems.erase(id);
    SendBagItem(item);
}

void DemoServer::SendBagItem(const DemoItem& item) {
    const auto dur = static_cast<std::uint16_t>(item.durability);
    Bytes p = ItemInfoPayload(item.id, item.type, 1, dur, dur);                 // the bag
    Put<std::uint8_t>(p, 18, static_cast<std::uint8_t>(item.addition / 10000)); // plus level
    Put<std::uint32_t>(p, 20, item.addition % 10000);
    Put<std::uint8_t>(p, 24, 1); // one of it (a stack shows its count)
    m_game.SendRecord(_MSG_ITEMINFO, WithList(p, {}));
}

DemoItem* DemoServer::HeroBagItem(std::uint32_t id) {
    if (id == 0 || m_usedItems.count(id) != 0)
        return nullptr;
    if (auto given = m_givenItems.find(id); given != m_givenItems.end())
        return &given->second;
    for (DemoItem& item : m_world.bag)
        if (item.id == id)
            return &item;
    return nullptr;
}

void DemoServer::TakeBagItem(std::uint32_t id) {
    m_usedItems.insert(id);
    Bytes gone(28, 0);
    Put<std::uint32_t>(gone, 0, id);
    Put<std::uint16_t>(gone, 20, ITEMACT_DROP);
    m_game.SendRecord(_MSG_ITEM, gone);
}

bool DemoServer::ItemTypeKnown(std::uint32_t type) const {
    bool bKnown = false;
    if (std::FILE* f = std::fopen((m_world.folder + "/../roledata/items.txt").c_str(), "r")) {
        char line[512];
        unsigned long id = 0;
        while (!bKnown && std::fgets(line, sizeof line, f))
            bKnown = std::sscanf(line, "type %lu", &id) == 1 && id == type;
        std::fclose(f);
    }
    return bKnown;
}

std::uint32_t DemoServer::ComposeGain(std::uint32_t weaponPlus, std::uint32_t materialPlus) const {
    std::uint32_t gain = 0;
    if (std::FILE* f = std::fopen((m_world.folder + "/../roledata/crafting.txt").c_str(), "r")) {
        char line[512];
        unsigned long w = 0, m = 0, g = 0;
        while (gain == 0 && std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "composegain %lu %lu %lu", &w, &m, &g) == 3 && w == weaponPlus &&
                m == materialPlus)
                gain = static_cast<std::uint32_t>(std::min<unsigned long>(g, 100000));
        std::fclose(f);
    }
    return gain;
}

std::uint64_t& DemoServer::HeroMoney() {
    if (!m_bHeroMoneyKept) {
        m_u64HeroMoney = m_world.heroMoney;
        m_bHeroMoneyKept = true;
    }
    return m_u64HeroMoney;
}

bool DemoServer::AnswerGoodsBuy(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_ITEM || rec.size < 28 || rec.Get<std::uint16_t>(24) != kItemBuyGoods)
        return false;
    const std::uint32_t type = rec.Get<std::uint32_t>(8);
    const std::uint32_t amount = rec.Get<std::uint32_t>(16);
    // The price in the second currency and the name: the item table the
    // client reads ("type <id> <pos> <prof> <level> <sex> <count> <price>
    // <price2> <durability> ... <name> <note>", '_' in a name a space).
    std::uint64_t price = 0;
    int durability = 1;
    bool bKnown = false;
    std::string name;
    if (std::FILE* f = std::fopen((m_world.folder + "/../roledata/items.txt").c_str(), "r")) {
        char line[512];
        while (!bKnown && std::fgets(line, sizeof line, f)) {
            unsigned long id = 0;
            unsigned long fields[8] = {};
            if (std::sscanf(line, "type %lu %lu %lu %lu %lu %lu %lu %lu %lu", &id, &fields[0],
                            &fields[1], &fields[2], &fields[3], &fields[4], &fields[5], &fields[6],
                            &fields[7]) == 9 &&
                id == type) {
                price = fields[6];
                durability = static_cast<int>(std::clamp<unsigned long>(fields[7], 1, 65535));
                bKnown = true;
                // The first word after the numbers is the name.
                std::istringstream words(line);
                std::string word;
                while (words >> word)
                    if (word != "type" &&
                        word.find_first_not_of("0123456789") != std::string::npos) {
                        name = word;
                        break;
                    }
                std::replace(name.begin(), name.end(), '_', ' ');
            }
        }
        std::fclose(f);
    }
    const std::uint64_t cost = price * amount;
    if (!bKnown || amount == 0 || amount > kMaxBoughtAmount || cost > m_u64HeroEmoney) {
        Say(out, "game server: the buy of %s refused",
            std::to_string(amount) + " of type " + std::to_string(type));
        SendSystemLine(bKnown && amount > 0 && amount <= kMaxBoughtAmount
                           ? "You do not have enough emoney for that."
                           : "That cannot be bought here.");
        return true;
    }
    m_u64HeroEmoney -= cost;
    m_bGoodsBought = true;
    for (std::uint32_t i = 0; i < amount; ++i)
        GiveBagItem(m_idNextBought++, type, durability);
    SendHeroAttribute(kAttribEmoney, m_u64HeroEmoney);
    SendSystemLine("You bought " + std::to_string(amount) + " " + name + " for " +
                   std::to_string(cost) + " emoney.");
    Say(out, "game server: the hero buys %s",
        std::to_string(amount) + " of type " + std::to_string(type) + " for " +
            std::to_string(cost));
    return true;
}

void DemoServer::SendSystemLine(const std::string& words) {
    CMsgTalk line;
    if (line.Create("SYSTEM", m_world.heroName.c_str(), words.c_str(), nullptr, 0xFFFF00,
                    kTalkChannelSystem, 0, 0))
        m_game.SendPlain(Bytes(line.GetBuf(), line.GetBuf() + line.GetSize()));
}

int DemoServer::SendMapRoles() {
    const DemoWorld& w = m_world;
    for (const DemoRole& npc : w.npcs)
        m_game.SendRecord(_MSG_NPCINFO, WithList(NpcPayload(npc.id, npc.x, npc.y, npc.look,
                                                            static_cast<std::uint16_t>(npc.kind)),
                                                 {npc.name}));
    for (const DemoRole& npc : w.npcsEx)
        m_game.SendRecord(
            _MSG_NPCINFOEX,
            WithList(NpcExPayload(npc.id, npc.x, npc.y, static_cast<std::uint16_t>(npc.look),
                                  static_cast<std::uint16_t>(npc.kind)),
                     {npc.name}));
    for (const DemoRole& pl : w.players) {
        Bytes p(154, 0);
        Put<std::uint32_t>(p, 0, pl.id);
        Put<std::uint32_t>(p, 4, pl.look);
        Put<std::uint16_t>(p, 86, 10);
        Put<std::uint16_t>(p, 92, static_cast<std::uint16_t>(pl.x));
        Put<std::uint16_t>(p, 94, static_cast<std::uint16_t>(pl.y));
        m_game.SendRecord(_MSG_PLAYER, WithList(p, {pl.name}));
    }
    return static_cast<int>(w.npcs.size() + w.npcsEx.size() + w.players.size());
}

void DemoServer::SendHeroAttribute(std::uint8_t ucCode, std::uint64_t u64Value) {
    Bytes attr = AttribPayload(m_world.heroId, ATTRIBUPDATE_ROLE, ucCode, u64Value);
    Put<std::uint32_t>(attr, 16, static_cast<std::uint32_t>(u64Value));
    m_game.SendRecord(_MSG_ATTRIBUPDATE, attr);
}

void DemoServer::SendHeroSkills(std::FILE* out) {
    const DemoWorld& w = m_world;
    if (w.magicId == 0)
        return;
    // The hero's magic of the battle, at level 1 without experience: the
    // hero's bar lists it.
    m_game.SendRecord(_MSG_SKILLLIST, SkillPayload(w.heroId, w.magicId, 1));
    Say(out, "game server: the hero's skill %s sent", std::to_string(w.magicId));
}

// ---- The person's visit. ----

int DemoServer::PlaceOfferNpcs() {
    const DemoWorld& w = m_world;
    // The NPCs whose clicks open the windows.
    struct SOffer {
        bool bOffered;
        DemoSpot spot;
    };
    const SOffer offers[] = {
        {Plays(DemoPlay::PlayUpgrade) || Plays(DemoPlay::OfferComposition), kDemoForgerSpot},
        {m_bOfferItemServices, kDemoKeeperSpot},
        {Plays(DemoPlay::OpenEmoneyShop), kDemoMerchant},
        {Plays(DemoPlay::PlayNewAuction), kDemoAuctioneer},
        {Plays(DemoPlay::PlayFusion), kDemoBreeder},
        {Plays(DemoPlay::RequestGradeGrid), kDemoExaminer},
        {Plays(DemoPlay::PlayRewardStage), kDemoSteward},
        // Once beaten, Gloom has left the square for good.
        {m_fnClientLeft && w.battleMap != 0 && !m_bBattlePlayed, kDemoGloom},
        {w.securityPrompt, kDemoWarden},
    };
    int nOffers = 0;
    for (const SOffer& offer : offers)
        if (offer.bOffered) {
            PlaceNpc(offer.spot, kDemoForgerLook, kTalkerKind);
            ++nOffers;
        }
    return nOffers;
}

void DemoServer::SendSquareAgain(std::FILE* out) {
    // The hero is back on the square: the map change emptied the client's
    // view, so every role standing there comes into view again.
    const int nRoles = SendMapRoles();
    const int nOffers = PlaceOfferNpcs();
    const bool bMender = Plays(DemoPlay::PlayRepair);
    if (bMender)
        PlaceMender();
    const bool bGathering = Plays(DemoPlay::PlayGathering);
    if (bGathering)
        PlaceGathering();
    Say(out, "game server: %s roles of the square in view again",
        std::to_string(nRoles + nOffers + (bMender ? 1 : 0) + (bGathering ? 2 : 0)));
}

DemoResult DemoServer::ServePerson(std::FILE* out) {
    // What is no window: the friend and the word left, the Phantlings, the
    // team, the second currency for the shops and what the NPCs offer.
    SendFriend();
    SendLeftWord(out);
    SendHeroPhantling(out);
    SendTeam(out);
    // The second currency pays the shops' goods and the proficiency's raise.
    SendHeroAttribute(kAttribEmoney, kDemoTokens);
    // The hand a weapon is worn in: the bag's blade goes there.
    SendHeroAttribute(kAttribWeaponHand, kHeroWeaponHand);
    if (Plays(DemoPlay::PlayUpgrade)) {
        GiveBagItem(kDemoUpgradeBladeId, kDemoUpgradeBladeType, 100);
        GiveBagItem(kDemoUpgradeStoneId, kDemoUpgradeStoneType, 0);
    }
    if (Plays(DemoPlay::PlayProficiency)) {
        SendBladeProficiency(1);
        Say(out, "game server: the hero's blade proficiency sent");
    }
    if (Plays(DemoPlay::PlayNewAuction))
        SendHeroAttribute(kAttribDepotMoney, kDemoDepotMoney);
    const int nOffers = PlaceOfferNpcs();
    if (Plays(DemoPlay::PlayTrainingGround))
        OfferTrainingGround(out, 0);
    if (Plays(DemoPlay::PlayRepair))
        OfferRepair(out, 0);
    if (Plays(DemoPlay::PlayGathering))
        OfferGathering(out, 0);
    Say(out, "game server: %s NPCs offer their windows", std::to_string(nOffers));
    Say(out, "game server: tick answered; the link stays open until the client leaves");
    for (;;) {
        std::optional<Record> rec = NextRecord(m_game, Deadline::max());
        if (!rec)
            break;
        if (ServePersonsAsk(*rec, out) || ServeAny(*rec, out) || ServeAppoint(*rec, out) ||
            AnswerRewardStage(*rec, out))
            continue;
        SayPassedOver(out, *rec);
    }
    Say(out, "game server: the client left");
    m_game.Close();
    return DemoResult::EnteredMap;
}

bool DemoServer::ServePersonsAsk(const Record& rec, std::FILE* out) {
    const DemoWorld& w = m_world;
    if (rec.type == _MSG_ITEM)
        return AnswerGoodsBuy(rec, out) || UseBagItem(rec, out);
    if (rec.type == _MSG_TRAININGGROUND && rec.size >= 36 &&
        rec.Get<std::uint16_t>(4) == kGroundLeaveGame) {
        // The hero leaves: the client ends itself after telling.
        Say(out, "game server: the hero leaves the game");
        return true;
    }
    if (rec.type == _MSG_PHANTLINGSCORE && m_bGradeGridOpen) {
        // The grade picked in the grid: a practice or an exam starts.
        m_bGradeGridOpen = false;
        SayGradePick(rec, out);
        if (Plays(DemoPlay::PlayExam))
            StartExam(rec, out);
        return true;
    }
    if (rec.type == _MSG_RANKING && rec.Get<std::uint8_t>(4) == kRankingListPage) {
        SendPhantlingRankingPage(out);
        return true;
    }
    if (rec.type == _MSG_TASKDIALOG && rec.Get<std::uint8_t>(8) == TASKDIALOG_ANSWER &&
        rec.Get<std::uint8_t>(14) == kDemoAnswerMore && m_usTaskStep == 0) {
        // The smith's news moves the tracked task on: its panel opens.
        ServeTalk(rec, out);
        AdvanceTask(out);
        return true;
    }
    if (rec.type != _MSG_NPC || rec.Get<std::uint16_t>(12) == kTaskAskEvent)
        return false;
    const std::uint32_t idNpc = rec.Get<std::uint32_t>(4);
    switch (idNpc) {
    case kDemoForgerId:
        // The forger offers the upgrade and the composition in turn.
        if (Plays(DemoPlay::PlayUpgrade) &&
            (!Plays(DemoPlay::OfferComposition) || m_nForgerOffers % 2 == 0)) {
            SendWindowRequest(kDemoForgerId, kWindowUpgrade);
            Say(out, "game server: the forger opens the upgrade window");
        } else {
            OpenComposition();
            Say(out, "game server: the weapon composition opened");
        }
        ++m_nForgerOffers;
        return true;
    case kDemoKeeperId:
        SendWindowRequest(kDemoKeeperId, kWindowFurnace);
        Say(out, "game server: the furnace keeper opens the herbal furnace");
        return true;
    case kDemoMerchant.id:
        SendWindowRequest(w.heroId, kWindowShop, kEmoneyShopId);
        Say(out, "game server: the emoney shop opened");
        return true;
    case kDemoAuctioneer.id: {
        AnnounceAuctionItem(out);
        return true;
    }
    case kDemoBreeder.id:
        OpenFusion(out);
        return true;
    case kDemoExaminer.id:
        SendWindowRequest(w.heroId, kWindowGradeGrid);
        m_bGradeGridOpen = true;
        Say(out, "game server: the exam grade grid asked open");
        return true;
    case kDemoSteward.id:
        if (!m_bStageRunning)
            StartRewardStage(out);
        return true;
    case kDemoWarden.id: {
        SendSecurityPrompt(out);
        return true;
    }
    case kDemoGloom.id:
        if (m_bBattlePlayed) {
            // A Gloom the client still shows is gone: it leaves the view,
            // and the player reads why the click started nothing.
            m_game.SendRecord(_MSG_ACTION, ActionPayload(kDemoGloom.id, kActionRoleLeaves, 0,
                                                         kDemoGloom.x, kDemoGloom.y));
            SendSystemLine("Gloom has fled the square.");
            Say(out, "game server: Gloom has fled");
            return true;
        }
        Say(out, "game server: Gloom attacks");
        if (!PlayBattle(out, kDefaultTimeoutMs)) {
            m_bBattlePlayed = true;
            Say(out, "game server: the battle was not played to its end");
            return true;
        }
        if (m_bHeroEscaped) {
            // The hero fled: Gloom stays and may be fought again.
            Say(out, "game server: Gloom stays on the square");
            return true;
        }
        m_bBattlePlayed = true;
        // Beaten, Gloom leaves the square.
        m_game.SendRecord(_MSG_ACTION, ActionPayload(kDemoGloom.id, kActionRoleLeaves, 0,
                                                     kDemoGloom.x, kDemoGloom.y));
        Say(out, "game server: Gloom leaves the square");
        return true;
    default:
        return false;
    }
}

} // namespace peer
