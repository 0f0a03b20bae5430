// The demo server's mender (PlayRepair): a shop NPC beside the hero whose
// shop repairs, a worn blade in the bag and a worn cap on the hero's head,
// and the server's side of every repair the client asks for.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

namespace peer {

using namespace demo;

namespace {

// The client's repair (1009 action 58: the item at 4, the NPC at 12) is
// answered by the action that mends it (25: the item at 4, the durability at
// 16).

// A shop NPC (role kind 1) keeps its kind as an NPC with life (1109).
constexpr std::uint16_t kShopKind = 1;

// What the mender mends: the item, its type (data/roledata/items.txt), its
// durability now and at most, its price, and where it is (0 the bag, 1 the
// head).
struct SWornItem {
    std::uint32_t id;
    std::uint32_t type;
    std::uint16_t durability;
    std::uint16_t maximum;
    std::uint32_t price;
    std::uint8_t position;
};
constexpr SWornItem kWornItems[] = {
    {kDemoWornBladeId, 410010, 30, 100, 120, 0}, // Bronze_Blade in the bag
    {kDemoWornCapId, 111001, 20, 60, 60, 1},     // Leather_Cap on the head
};

const SWornItem* WornItem(std::uint32_t id) {
    for (const SWornItem& item : kWornItems)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace

void DemoServer::PlaceMender() {
    PlaceNpc(kDemoMender, kDemoMenderLook, kShopKind);
}

void DemoServer::OfferRepair(std::FILE* out, int timeoutMs) {
    PlaceMender();
    for (const SWornItem& item : kWornItems) {
        // Kind 1: the hero's own item.
        m_game.SendRecord(_MSG_ITEMINFO,
                          WithList(ItemInfoPayload(item.id, item.type, 1, item.durability,
                                                   item.maximum, item.position),
                                   {}));
    }
    Say(out, "game server: the mender stands beside the hero; a worn blade and cap");
    while (!Plays(DemoPlay::StayUntilClientLeaves) &&
           m_nRepairs < static_cast<int>(std::size(kWornItems))) {
        std::optional<Record> rec = WaitFor(m_game, _MSG_ITEM, -1, out, timeoutMs);
        if (!rec)
            break;
        AnswerRepair(*rec, out);
    }
    if (m_nRepairs >= static_cast<int>(std::size(kWornItems))) {
        // Once the tick is answered the client has taken the mended items.
        AwaitTickAnswer(out, timeoutMs);
    } else if (!Plays(DemoPlay::StayUntilClientLeaves)) {
        Say(out, "game server: nothing was repaired");
    }
}

bool DemoServer::AnswerRepair(const Record& rec, std::FILE* out) {
    if (!Plays(DemoPlay::PlayRepair) || rec.type != _MSG_ITEM || rec.bytes.size() < 28 ||
        rec.Get<std::uint16_t>(24) != ITEMACT_REPAIR)
        return false;
    const std::uint32_t idItem = rec.Get<std::uint32_t>(4);
    const std::uint32_t idNpc = rec.Get<std::uint32_t>(12);
    const SWornItem* pItem = WornItem(idItem);
    if (idNpc != kDemoMender.id || pItem == nullptr) {
        Say(out, "game server: repair of item %s at NPC %lld refused", std::to_string(idItem),
            idNpc);
        return true;
    }
    // The mender takes what the client showed: the lost share of the price.
    const std::uint64_t u64Cost = static_cast<std::uint64_t>(pItem->maximum - pItem->durability) *
                                  pItem->price / pItem->maximum;
    std::uint64_t& money = HeroMoney();
    money = money > u64Cost ? money - u64Cost : 0;
    Bytes mended(28, 0);
    Put<std::uint32_t>(mended, 0, idItem);
    Put<std::uint32_t>(mended, 12, pItem->maximum);
    Put<std::uint16_t>(mended, 20, ITEMACT_SET_DURABILITY);
    m_game.SendRecord(_MSG_ITEM, mended);
    m_game.SendRecord(_MSG_ATTRIBUPDATE,
                      AttribPayload(m_world.heroId, ATTRIBUPDATE_ROLE, kAttribMoney, money));
    ++m_nRepairs;
    Say(out, "game server: item %s repaired for %lld money", std::to_string(idItem),
        static_cast<long long>(u64Cost));
    return true;
}

} // namespace peer
