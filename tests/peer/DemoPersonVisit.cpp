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

constexpr std::uint8_t kRankingListPage = 1;
// The window codes of the general action's window request (1010 action
// 126): the upgrade, the composition, the furnace, the emoney shop and the
// exam grade grid.
constexpr std::uint32_t kUpgradeWindow = 46;
constexpr std::uint32_t kCompositionWindow = 47;
constexpr std::uint32_t kFurnaceWindow = 49;
constexpr std::uint32_t kShopWindow = 15;
constexpr std::uint32_t kEmoneyShopId = 10;
constexpr std::uint32_t kGradeGridWindow = 22;
// The attribute codes of the hero's second currency and warehouse money.
constexpr std::uint8_t kAttribEmoney = 14;
constexpr std::uint8_t kAttribDepotMoney = 13;
// The role kind of an NPC a click talks to.
constexpr std::uint16_t kTalkerNpcKind = 4;

} // namespace

// ---- Parts of the entry and of the windows both visits send. ----

void DemoServer::SendWindowRequest(std::uint32_t idRole, std::uint32_t dwWindow,
                                   std::uint32_t dwFirst) {
    Bytes open = ActionPayload(idRole, kActionWindowOpen, dwWindow);
    // Some windows (a shop) carry what they show in the first value.
    if (dwFirst != 0)
        Put<std::uint32_t>(open, 0, dwFirst);
    m_game.SendRecord(_MSG_ACTION, open);
}

void DemoServer::PlaceNpc(std::uint32_t id, int x, int y, const std::string& name) {
    // An NPC that keeps its role kind (1109) at full life: kind 4 talks at
    // a click, without the approach question of the plain NPC record.
    m_game.SendRecord(
        _MSG_NPCINFOEX,
        WithList(NpcExPayload(id, std::max(x, 0), std::max(y, 0),
                              static_cast<std::uint16_t>(kDemoForgerLook), kTalkerNpcKind),
                 {name}));
}

void DemoServer::GiveBagItem(std::uint32_t id, std::uint32_t type, int durability) {
    Bytes p(48, 0);
    Put<std::uint32_t>(p, 0, id);
    Put<std::uint32_t>(p, 4, type);
    Put<std::uint16_t>(p, 8, static_cast<std::uint16_t>(durability));
    Put<std::uint16_t>(p, 10, static_cast<std::uint16_t>(durability));
    Put<std::uint8_t>(p, 12, 1); // the bag
    Put<std::uint8_t>(p, 13, 1); // valid
    Put<std::uint8_t>(p, 24, 1); // one of it (a stack shows its count)
    m_game.SendRecord(_MSG_ITEMINFO, WithList(p, {}));
}

void DemoServer::SendHeroAttribute(std::uint8_t ucCode, std::uint64_t u64Value) {
    Bytes attr(28, 0);
    Put<std::uint32_t>(attr, 0, m_world.heroId);
    Put<std::uint32_t>(attr, 4, 1); // a role
    Put<std::uint8_t>(attr, 8, 1);  // one entry
    Put<std::uint8_t>(attr, 12, ucCode);
    Put<std::uint32_t>(attr, 16, static_cast<std::uint32_t>(u64Value));
    Put<std::uint64_t>(attr, 20, u64Value);
    m_game.SendRecord(_MSG_ATTRIBUPDATE, attr);
}

void DemoServer::SendHeroSkills(std::FILE* out) {
    const DemoWorld& w = m_world;
    if (w.magicId == 0)
        return;
    // The hero's magic of the battle, at level 1 without experience: the
    // hero's bar lists it.
    Bytes skill(32, 0);
    Put<std::uint32_t>(skill, 0, w.heroId);
    Put<std::uint32_t>(skill, 8, w.magicId);
    Put<std::uint16_t>(skill, 16, 1);
    m_game.SendRecord(_MSG_SKILLLIST, skill);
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
        std::uint32_t id;
        int x;
        int y;
        const char* pszName;
    };
    const SOffer offers[] = {
        {Plays(DemoPlay::PlayUpgrade) || Plays(DemoPlay::OfferComposition), kDemoForgerId, w.x + 2,
         w.y - 1, "Forger"},
        {m_bOfferItemServices, kDemoKeeperId, w.x - 2, w.y + 1, "Keeper"},
        {Plays(DemoPlay::OpenEmoneyShop), kDemoMerchantId, kDemoMerchantX, kDemoMerchantY,
         "Merchant"},
        {Plays(DemoPlay::PlayNewAuction), kDemoAuctioneerId, kDemoAuctioneerX, kDemoAuctioneerY,
         "Auctioneer"},
        {Plays(DemoPlay::PlayFusion), kDemoBreederId, kDemoBreederX, kDemoBreederY, "Breeder"},
        {Plays(DemoPlay::RequestGradeGrid), kDemoExaminerId, kDemoExaminerX, kDemoExaminerY,
         "Examiner"},
        {Plays(DemoPlay::PlayRewardStage), kDemoStewardId, kDemoStewardX, kDemoStewardY, "Steward"},
        {m_fnClientLeft && w.battleMap != 0, kDemoGloomId, kDemoGloomX, kDemoGloomY, "Gloom"},
        {w.securityPrompt, kDemoWardenId, kDemoWardenX, kDemoWardenY, "Warden"},
    };
    int nOffers = 0;
    for (const SOffer& offer : offers)
        if (offer.bOffered) {
            PlaceNpc(offer.id, offer.x, offer.y, offer.pszName);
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
        if (out)
            std::fprintf(out, "passed over record %u\n", unsigned(rec->type));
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
        Say(out, "game server: the hero picks the grade of row %s",
            std::to_string(rec.Get<std::uint8_t>(10)) + ", column " +
                std::to_string(rec.Get<std::uint8_t>(11)) + ", code " +
                std::to_string(rec.Get<std::uint8_t>(8)));
        if (Plays(DemoPlay::PlayExam))
            StartExam(rec, out);
        return true;
    }
    if (rec.type == _MSG_RANKING && rec.Get<std::uint8_t>(4) == kRankingListPage) {
        SendPhantlingRankingPage(out);
        return true;
    }
    if (rec.type == _MSG_TASKDIALOG && rec.Get<std::uint8_t>(8) == kTaskDialogAnswer &&
        rec.Get<std::uint8_t>(14) == kDemoAnswerMore && m_usTaskStep == 0) {
        // The smith's news moves the tracked task on: its panel opens.
        ServeTalk(rec, out);
        m_usTaskStep = 1;
        SendTaskTrack(kTaskUpdate);
        Say(out, "game server: task %s at step 1", std::to_string(kDemoTaskId));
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
            SendWindowRequest(kDemoForgerId, kUpgradeWindow);
            Say(out, "game server: the forger opens the upgrade window");
        } else {
            SendWindowRequest(w.heroId, kCompositionWindow);
            Say(out, "game server: the weapon composition opened");
        }
        ++m_nForgerOffers;
        return true;
    case kDemoKeeperId:
        SendWindowRequest(kDemoKeeperId, kFurnaceWindow);
        Say(out, "game server: the furnace keeper opens the herbal furnace");
        return true;
    case kDemoMerchantId:
        SendWindowRequest(w.heroId, kShopWindow, kEmoneyShopId);
        Say(out, "game server: the emoney shop opened");
        return true;
    case kDemoAuctioneerId: {
        Bytes notice(83, 0);
        Put<std::uint8_t>(notice, 0, 3); // action 3 at 4: the next item comes
        m_game.SendRecord(_MSG_NEWAUCTION, notice);
        Say(out, "game server: the next auction item announced");
        return true;
    }
    case kDemoBreederId:
        OpenFusion(out);
        return true;
    case kDemoExaminerId:
        SendWindowRequest(w.heroId, kGradeGridWindow);
        m_bGradeGridOpen = true;
        Say(out, "game server: the exam grade grid asked open");
        return true;
    case kDemoStewardId:
        if (!m_bStageRunning)
            StartRewardStage(out);
        return true;
    case kDemoWardenId: {
        Bytes prompt(kSecurityCodeSize - 4, 0);
        Put<std::uint16_t>(prompt, 0, kSecurityPrompt); // at 4
        m_game.SendRecord(_MSG_SECURITYCODE, prompt);
        Say(out, "game server: security prompt sent");
        return true;
    }
    case kDemoGloomId:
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
