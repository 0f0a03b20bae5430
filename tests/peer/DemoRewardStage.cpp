// The demo server's reward stage: the stage map with its gold, a mate who
// steps and takes gold, and the end of the stage.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include "network/msg/MsgAwardStage.h"

#include <string>

namespace peer {

using namespace demo;

namespace {
// The hero's pickups after which a window run's stage ends.
constexpr int kStageGoldToEnd = 3;
} // namespace

void DemoServer::SendRewardStage(int nAction, std::uint32_t idRole, int x, int y, int nDir) {
    // Action at 4, the role at 8, the time at 12, the cell at 16 and 20, the
    // direction at 24.
    Bytes stage(24, 0);
    Put<std::uint8_t>(stage, 0, static_cast<std::uint8_t>(nAction));
    Put<std::uint32_t>(stage, 4, idRole);
    Put<std::uint32_t>(stage, 12, static_cast<std::uint32_t>(x));
    Put<std::uint32_t>(stage, 16, static_cast<std::uint32_t>(y));
    Put<std::uint8_t>(stage, 20, static_cast<std::uint8_t>(nDir));
    m_game.SendRecord(_MSG_AWARDSTAGE, stage);
}

void DemoServer::StartRewardStage(std::FILE* out) {
    const DemoWorld& w = m_world;
    SendRewardStage(AWARDSTAGE_ENTER, w.heroId, 0, 0, 0);
    m_bStageRunning = true;
    m_nStageGold = 0;
    Say(out, "game server: the reward stage starts");
    if (w.players.empty())
        return;
    // The team mate steps north-east and takes the first gold.
    const std::uint32_t idMate = w.players.front().id;
    SendRewardStage(AWARDSTAGE_MOVE, idMate, 0, 0, 5);
    SendRewardStage(AWARDSTAGE_PICKUP, idMate, 24, 94, 0);
    Say(out, "game server: %s steps and takes gold on the stage", w.players.front().name);
}

void DemoServer::EndRewardStage(std::FILE* out) {
    SendRewardStage(AWARDSTAGE_LEAVE, m_world.heroId, 0, 0, 0);
    m_bStageRunning = false;
    Say(out, "game server: the reward stage ends");
}

bool DemoServer::AnswerRewardStage(const Record& rec, std::FILE* out) {
    if (rec.type != _MSG_AWARDSTAGE || rec.bytes.size() < 28)
        return false;
    const int action = rec.Get<std::uint8_t>(4);
    if (action == AWARDSTAGE_PICKUP && m_bStageRunning) {
        ++m_nStageGold;
        Say(out, "game server: the hero takes gold at %s",
            std::to_string(rec.Get<std::uint32_t>(16)) + " " +
                std::to_string(rec.Get<std::uint32_t>(20)));
        if (m_nStageGold >= kStageGoldToEnd) {
            EndRewardStage(out);
        }
    } else if (action == AWARDSTAGE_ENTER && !m_bStageRunning) {
        StartRewardStage(out);
    } else if (action == AWARDSTAGE_LEAVE && m_bStageRunning) {
        EndRewardStage(out);
    } else {
        Say(out, "game server: reward stage request %s", std::to_string(action));
    }
    return true;
}

} // namespace peer
