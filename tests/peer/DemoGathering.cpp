// The demo server's herb patch and cart (PlayGathering): a gathering object
// beside the hero, which the hero's herb gatherer, out of the line-up, works
// at a click; and a carrier, over which the pointer shows the cursor its
// look names.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include <cstdio>
#include <optional>
#include <string>

namespace peer {

using namespace demo;

namespace {

// Both keep their role kind as NPCs with life (1109): a gathering object
// and a carrier.
constexpr std::uint16_t kGatherKind = 204;
constexpr std::uint16_t kCarrierKind = 212;
// The gathering (2076): action 1 gathers; the client names the object at 12
// and its Phantling at 16, the server's answer the gathering record (whose
// attendant look data/roledata/gathering.txt gives) and the herbs taken
// from the object's life.
constexpr std::uint8_t kMineGather = 1;
constexpr std::uint32_t kHerbWorkRecord = 1;
constexpr std::uint32_t kHerbsTaken = 30;

} // namespace

void DemoServer::PlaceGathering() {
    PlaceNpc(kDemoHerbPatch, kDemoHerbPatchLook, kGatherKind);
    PlaceNpc(kDemoCart, kDemoCartLook, kCarrierKind);
}

void DemoServer::OfferGathering(std::FILE* out, int timeoutMs) {
    // The herb gatherer comes out of the line-up with the hero's
    // Phantlings, unless they came already.
    SendHeroPhantling(out);
    PlaceGathering();
    Say(out, "game server: a herb patch beside the hero, a cart beyond the wall");
    if (!Plays(DemoPlay::StayUntilClientLeaves))
        ServeUntil(m_bGathered, _MSG_MINE, &DemoServer::AnswerGathering,
                   "game server: waiting for a gathering", "game server: nothing was gathered", out,
                   timeoutMs);
}

bool DemoServer::AnswerGathering(const Record& rec, std::FILE* out) {
    if (!Plays(DemoPlay::PlayGathering) || rec.type != _MSG_MINE || rec.bytes.size() < 24 ||
        rec.Get<std::uint8_t>(4) != kMineGather)
        return false;
    const std::uint32_t idGatherer = rec.Get<std::uint32_t>(8);
    const std::uint32_t idObject = rec.Get<std::uint32_t>(12);
    const std::uint32_t idPhantling = rec.Get<std::uint32_t>(16);
    if (idGatherer != m_world.heroId || idObject != kDemoHerbPatch.id ||
        idPhantling != m_world.herbId) {
        Say(out, "game server: gathering at %s with Phantling %lld refused",
            std::to_string(idObject), static_cast<long long>(idPhantling));
        return true;
    }
    Bytes work(20, 0);
    Put<std::uint8_t>(work, 0, kMineGather);
    Put<std::uint32_t>(work, 4, idGatherer);
    Put<std::uint32_t>(work, 8, idObject);
    Put<std::uint32_t>(work, 12, kHerbWorkRecord);
    Put<std::uint32_t>(work, 16, kHerbsTaken);
    m_game.SendRecord(_MSG_MINE, work);
    m_bGathered = true;
    Say(out, "game server: Phantling %s gathers at the herb patch; %lld herbs taken",
        std::to_string(idPhantling), static_cast<long long>(kHerbsTaken));
    return true;
}

} // namespace peer
