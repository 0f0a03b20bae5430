// The visit of a person at the window (DemoPlay::StayUntilClientLeaves):
// after the entry the screen shows the interface and the world, and every
// window the server may open waits for the person to ask for it, by a click
// on the NPC that offers it or a request of the client's own windows. The
// link stays open, every ping answered at once, until the client leaves.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include <algorithm>
#include <string>

namespace peer {

using namespace demo;

namespace {

// The ranking list asks for a page (1151 action 1).
constexpr std::uint8_t kRankingListPage = 1;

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

void DemoServer::GiveBagItem(std::uint32_t id, std::uint32_t type, int durability) {
    const auto dur = static_cast<std::uint16_t>(durability);
    Bytes p = ItemInfoPayload(id, type, 1, dur, dur); // the bag
    Put<std::uint8_t>(p, 24, 1);                      // one of it (a stack shows its count)
    m_game.SendRecord(_MSG_ITEMINFO, WithList(p, {}));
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

DemoResult DemoServer::ServePerson(std::FILE* out) {
    const DemoWorld& w = m_world;
    // What is no window: the friend and the word left, the Phantlings, the
    // team, the second currency for the shops and what the NPCs offer.
    SendFriend();
    SendLeftWord(out);
    SendHeroPhantling(out);
    SendTeam(out);
    // The second currency pays the shops' goods and the proficiency's raise.
    SendHeroAttribute(kAttribEmoney, kDemoTokens);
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
    // The NPCs whose clicks open the windows.
    struct SOffer {
        bool bOffered;
        DemoSpot spot;
    };
    const SOffer offers[] = {
        {Plays(DemoPlay::PlayUpgrade) || Plays(DemoPlay::OfferComposition),
         {kDemoForgerId, w.x + 2, w.y - 1, "Forger"}},
        {m_bOfferItemServices, {kDemoKeeperId, w.x - 2, w.y + 1, "Keeper"}},
        {Plays(DemoPlay::OpenEmoneyShop), kDemoMerchant},
        {Plays(DemoPlay::PlayNewAuction), kDemoAuctioneer},
        {Plays(DemoPlay::PlayFusion), kDemoBreeder},
        {Plays(DemoPlay::RequestGradeGrid), kDemoExaminer},
        {Plays(DemoPlay::PlayRewardStage), kDemoSteward},
        {m_fnClientLeft && w.battleMap != 0, kDemoGloom},
        {w.securityPrompt, kDemoWarden},
    };
    int nOffers = 0;
    for (const SOffer& offer : offers)
        if (offer.bOffered) {
            PlaceNpc(offer.spot, kDemoForgerLook, kTalkerKind);
            ++nOffers;
        }
    if (Plays(DemoPlay::PlayTrainingGround))
        OfferTrainingGround(out, 0);
    if (Plays(DemoPlay::PlayRepair))
        OfferRepair(out, 0);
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
        return UseBagItem(rec, out);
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
            SendWindowRequest(w.heroId, kWindowComposition);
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
            Say(out, "game server: Gloom has fled");
            return true;
        }
        m_bBattlePlayed = true;
        Say(out, "game server: Gloom attacks");
        if (!PlayBattle(out, kDefaultTimeoutMs))
            Say(out, "game server: the battle was not played to its end");
        return true;
    default:
        return false;
    }
}

} // namespace peer
