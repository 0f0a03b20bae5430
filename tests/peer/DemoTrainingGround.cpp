// The demo server's training ground (PlayTrainingGround): its NPCs and
// players, the training offer and the map change into the ground, a
// skill training and its settlement.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include "network/msg/MsgTrainingGround.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <string>

namespace peer {

using namespace demo;

namespace {

// The role kind of the ground's training NPC; the drillmaster only talks.
constexpr std::uint16_t kTrainerKind = 211;
// Both wear the guard's look (data/roledata.txt: npc 101).
constexpr std::uint16_t kGuardLook = 1013;
enum : std::uint16_t {
    kGroundQuit = 2,
    kGroundToArea = 4,
    kGroundToPlayer = 8,
};
constexpr std::int32_t kGroundAdmitted = 1;
// The ground's other players, as the member list names them: id, name,
// combat power and look.
struct SGroundPlayer {
    std::uint32_t id;
    const char* name;
    std::uint32_t power;
    std::uint32_t look;
};
constexpr SGroundPlayer kGroundPlayers[] = {{1000201, "Corin", 980, 2005},
                                            {1000202, "Lark", 760, 1003}};
constexpr std::uint32_t kHeroGroundPower = 1250;
// The settlement of a training: level 1 with a little more experience than
// the skill came with, after as long as the training ran (a second at
// least).
constexpr std::uint32_t kSettleExpGained = 225;

// A training ground record of the server: the action, the ground's id and
// value (16 and 20), the result (28); the list follows at 34.
Bytes GroundPayload(std::uint16_t action, std::uint32_t id = 0, std::uint32_t value = 0,
                    std::int32_t result = 0) {
    Bytes p(30, 0);
    Put<std::uint16_t>(p, 0, action);
    Put<std::uint32_t>(p, 12, id);
    Put<std::uint32_t>(p, 16, value);
    Put<std::int32_t>(p, 24, result);
    return p;
}

} // namespace

void DemoServer::OfferTrainingGround(std::FILE* out, int timeoutMs) {
    PlaceNpc(kDemoDrillmaster, kGuardLook, kTalkerKind);
    Say(out, "game server: the drillmaster stands beside the hero");
    const auto played = [this] {
        return m_bGroundTrainingAdmitted && m_bGroundMembersSent && m_bGroundSettled;
    };
    while (!Plays(DemoPlay::StayUntilClientLeaves) && !played()) {
        std::optional<Record> rec = WaitFor(m_game, _MSG_TRAININGGROUND, -1, out, timeoutMs);
        if (!rec)
            break;
        AnswerTrainingGround(*rec, out);
    }
    if (played()) {
        // Once the tick is answered the client has the settlement.
        AwaitTickAnswer(out, timeoutMs);
    } else if (!Plays(DemoPlay::StayUntilClientLeaves)) {
        Say(out, "game server: no training was played on the ground");
    }
}

void DemoServer::ChangeGroundMap(bool bIntoGround, std::FILE* out) {
    const DemoWorld& w = m_world;
    m_groundStage = bIntoGround ? GroundStage::Entering : GroundStage::Leaving;
    const std::uint32_t idMap = bIntoGround ? kDemoTrainingMap : w.mapId;
    const int x = bIntoGround ? kDemoGroundX : w.x;
    const int y = bIntoGround ? kDemoGroundY : w.y;
    m_game.SendRecord(_MSG_ACTION, ActionPayload(w.heroId, actionChgMapDone, idMap, x, y, w.dir));
    Say(out, bIntoGround ? "game server: the drillmaster takes the hero to the training ground"
                         : "game server: the hero leaves the training ground");
}

void DemoServer::PlaceOnGroundMap(std::FILE* out) {
    const DemoWorld& w = m_world;
    const bool bGround = m_groundStage == GroundStage::Entering;
    const int x = bGround ? kDemoGroundX : w.x;
    const int y = bGround ? kDemoGroundY : w.y;
    m_game.SendRecord(_MSG_ACTION, ActionPayload(w.heroId, kActionTeamPlace, 0, x, y, w.dir));
    if (!bGround) {
        // Back on the demo map the drillmaster waits for the next visit,
        // among the square's roles the map change took out of view.
        m_groundStage = GroundStage::Outside;
        PlaceNpc(kDemoDrillmaster, kGuardLook, kTalkerKind);
        Say(out, "game server: map %s entered again; the drillmaster in view",
            std::to_string(w.mapId));
        SendSquareAgain(out);
        return;
    }
    m_groundStage = GroundStage::Inside;
    PlaceNpc(kDemoTrainer, kGuardLook, kTrainerKind);
    // The skills a skill training trains, as the hero's skill list holds
    // them (2084: the role at 4, the skill at 12, level 20, experience 24).
    for (const std::uint32_t idSkill : kDemoTrainSkills) {
        m_game.SendRecord(_MSG_SKILLLIST, SkillPayload(w.heroId, idSkill, 1, kDemoTrainSkillExp));
    }
    Say(out, "game server: training ground %s entered; the trainer in view",
        std::to_string(kDemoTrainingMap));
}

bool DemoServer::SettleGroundTraining(std::FILE* out) {
    if (m_idGroundTraining == 0)
        return false;
    const auto ran = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - m_tGroundTrainingStart);
    const auto seconds = static_cast<std::uint32_t>(std::max<long long>(1, ran.count()));
    // Level before, experience before, level after, experience after, time.
    const std::string settle = "1 " + std::to_string(kDemoTrainSkillExp) + " 1 " +
                               std::to_string(kDemoTrainSkillExp + kSettleExpGained) + " " +
                               std::to_string(seconds);
    m_game.SendRecord(
        _MSG_TRAININGGROUND,
        WithList(GroundPayload(TRAININGGROUND_SETTLE, m_idGroundTraining, m_dwGroundValue),
                 {settle}));
    Say(out, "game server: training %s settled", std::to_string(m_idGroundTraining));
    Say(out, "game server: the training ran %s s", std::to_string(seconds));
    m_bGroundSettled = true;
    m_idGroundTraining = 0;
    m_dwGroundValue = 0;
    return true;
}

bool DemoServer::AnswerTrainingGround(const Record& rec, std::FILE* out) {
    if (!Plays(DemoPlay::PlayTrainingGround))
        return false;
    const DemoWorld& w = m_world;
    if (rec.type == _MSG_NPC && rec.size >= 8) {
        const std::uint32_t idNpc = rec.Get<std::uint32_t>(4);
        if (idNpc == kDemoDrillmaster.id && m_groundStage == GroundStage::Outside) {
            ChangeGroundMap(true, out);
            return true;
        }
        if (idNpc == kDemoTrainer.id && m_groundStage == GroundStage::Inside) {
            // The trainer offers the hero's skills and the Phantlings' kinds
            // in turn.
            const bool bHold = m_nTrainerOffers++ % 2 == 1;
            SendWindowRequest(kDemoTrainer.id, bHold ? kWindowTrainHold : kWindowTrainSelect);
            Say(out, bHold ? "game server: the trainer asks for the training hold"
                           : "game server: the trainer asks for the training selection");
            return true;
        }
        return false;
    }
    if (rec.type == _MSG_ACTION && rec.size >= 34 &&
        rec.Get<std::uint16_t>(32) == kActionTeamPlace &&
        (m_groundStage == GroundStage::Entering || m_groundStage == GroundStage::Leaving)) {
        PlaceOnGroundMap(out);
        return true;
    }
    if (rec.type == _MSG_ACTION && rec.size >= 34 && rec.Get<std::uint16_t>(32) == actionChgMap &&
        (m_groundStage == GroundStage::Outside || m_groundStage == GroundStage::Inside)) {
        // The demo world has no map beyond the square: a passage leads back
        // to the square's gate, as leaving the ground does, so the client
        // that waits on its loading screen enters a map again.
        Say(out, "game server: the hero takes the passage at %s",
            std::to_string(rec.Get<std::uint16_t>(16)) + ", " +
                std::to_string(rec.Get<std::uint16_t>(18)));
        if (m_groundStage == GroundStage::Inside) {
            ChangeGroundMap(false, out);
            return true;
        }
        m_groundStage = GroundStage::Leaving;
        m_game.SendRecord(_MSG_ACTION,
                          ActionPayload(w.heroId, actionChgMapDone, w.mapId, w.x, w.y, w.dir));
        return true;
    }
    if (rec.type != _MSG_TRAININGGROUND || rec.size < 36)
        return false;
    switch (rec.Get<std::uint16_t>(4)) {
    case TRAININGGROUND_ENTER: {
        const std::uint32_t idNpc = rec.Get<std::uint32_t>(8);
        const std::uint32_t idTraining = rec.Get<std::uint32_t>(16);
        const std::uint32_t dwValue = rec.Get<std::uint32_t>(20);
        Say(out, "game server: training %s asked",
            std::to_string(idTraining) + " value " + std::to_string(dwValue) + " at NPC " +
                std::to_string(idNpc));
        // The training NPC admits what is asked of it; another NPC nothing.
        const std::int32_t result = idNpc == kDemoTrainer.id ? kGroundAdmitted : 0;
        Bytes admit = GroundPayload(TRAININGGROUND_ENTER, idTraining, dwValue, result);
        admit.resize(32, 0); // as long as the client's own record, its list empty
        m_game.SendRecord(_MSG_TRAININGGROUND, admit);
        if (result == kGroundAdmitted) {
            m_bGroundTrainingAdmitted = true;
            m_tGroundTrainingStart = std::chrono::steady_clock::now();
            m_idGroundTraining = idTraining;
            m_dwGroundValue = dwValue;
        }
        return true;
    }
    case TRAININGGROUND_MEMBERS: {
        const unsigned page = rec.Get<std::uint8_t>(33);
        std::vector<std::string> lines;
        lines.push_back(std::to_string(w.heroId) + " " + w.heroName + " " +
                        std::to_string(kHeroGroundPower) + " " + std::to_string(w.heroLook));
        for (const SGroundPlayer& p : kGroundPlayers)
            lines.push_back(std::to_string(p.id) + " " + p.name + " " + std::to_string(p.power) +
                            " " + std::to_string(p.look));
        // One page holds them all: a later page is empty.
        if (page != 0)
            lines.clear();
        Bytes members = GroundPayload(TRAININGGROUND_MEMBERS);
        Put<std::uint8_t>(members, 28, static_cast<std::uint8_t>(1 + std::size(kGroundPlayers)));
        m_game.SendRecord(_MSG_TRAININGGROUND, WithList(members, lines));
        m_bGroundMembersSent = true;
        Say(out, "game server: page %s of the ground's members sent", std::to_string(page));
        return true;
    }
    case TRAININGGROUND_SETTLE:
        if (!SettleGroundTraining(out))
            Say(out, "game server: the hero leaves a training spot");
        return true;
    case kGroundQuit:
        // A training still running ends with the ground.
        SettleGroundTraining(out);
        if (m_groundStage == GroundStage::Inside)
            ChangeGroundMap(false, out);
        return true;
    case kGroundToArea:
        Say(out, "game server: the hero asks for area %s of the ground",
            std::to_string(rec.Get<std::uint32_t>(16)));
        return true;
    case kGroundToPlayer:
        Say(out, "game server: the hero asks to go to player %s",
            std::to_string(rec.Get<std::uint32_t>(12)));
        return true;
    default:
        return false;
    }
}

} // namespace peer
