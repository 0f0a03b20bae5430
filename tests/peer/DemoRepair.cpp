// The demo server's mender (PlayRepair): a shop NPC beside the hero whose
// shop repairs, a worn blade in the bag and a worn cap on the hero's head,
// and the server's side of every repair the client asks for.
#include "peer/DemoServer.h"

#include "peer/DemoRecords.h"

#include <cstdio>
#include <iterator>
#include <optional>

namespace peer {

namespace {

// The client's repair (1009 action 58: the item at 4, the NPC at 12) and
// the answer that mends it (action 25: the item at 4, the durability at 16).
constexpr std::uint16_t kActionRepair = 58;
constexpr std::uint16_t kActionDurability = 25;
constexpr std::uint8_t kAttribMoney = 12;
// A shop NPC (role kind 1) keeps its kind as an NPC with life (1109).
constexpr std::uint16_t kShopKind = 1;
constexpr std::uint32_t kMenderLife = 100;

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

void SayRepair(std::FILE* out, const char* fmt, unsigned long long a = 0,
               unsigned long long b = 0) {
    if (out == nullptr)
        return;
    std::fprintf(out, fmt, a, b);
    std::fputc('\n', out);
    std::fflush(out);
}

const SWornItem* WornItem(std::uint32_t id) {
    for (const SWornItem& item : kWornItems)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace

void DemoServer::OfferRepair(std::FILE* out, int timeoutMs) {
    const DemoWorld& w = m_world;
    m_u64RepairMoney = w.heroMoney;
    Bytes mender(22, 0);
    Put<std::uint32_t>(mender, 0, kDemoMenderId);
    Put<std::uint32_t>(mender, 4, kMenderLife);
    Put<std::uint32_t>(mender, 8, kMenderLife);
    Put<std::uint16_t>(mender, 12, static_cast<std::uint16_t>(kDemoMenderX));
    Put<std::uint16_t>(mender, 14, static_cast<std::uint16_t>(kDemoMenderY));
    Put<std::uint16_t>(mender, 16, static_cast<std::uint16_t>(kDemoMenderLook));
    Put<std::uint16_t>(mender, 18, kShopKind);
    m_game.SendRecord(_MSG_NPCINFOEX, WithList(mender, {"Mender"}));
    for (const SWornItem& item : kWornItems) {
        Bytes p(48, 0);
        Put<std::uint32_t>(p, 0, item.id);
        Put<std::uint32_t>(p, 4, item.type);
        Put<std::uint16_t>(p, 8, item.durability);
        Put<std::uint16_t>(p, 10, item.maximum);
        Put<std::uint8_t>(p, 12, 1); // the hero's own item
        Put<std::uint8_t>(p, 13, 1); // valid
        Put<std::uint8_t>(p, 14, item.position);
        m_game.SendRecord(_MSG_ITEMINFO, WithList(p, {}));
    }
    SayRepair(out, "game server: the mender stands beside the hero; a worn blade and cap");
    while (!Plays(DemoPlay::StayUntilClientLeaves) &&
           m_nRepairs < static_cast<int>(std::size(kWornItems))) {
        std::optional<Record> rec = WaitFor(m_game, _MSG_ITEM, -1, out, timeoutMs);
        if (!rec)
            break;
        AnswerRepair(*rec, out);
    }
    if (m_nRepairs >= static_cast<int>(std::size(kWornItems))) {
        // Once the tick is answered the client has taken the mended items.
        m_game.SendRecord(_MSG_TICK, Bytes(28, 0));
        WaitFor(m_game, _MSG_TICK, -1, out, timeoutMs);
    } else if (!Plays(DemoPlay::StayUntilClientLeaves)) {
        SayRepair(out, "game server: nothing was repaired");
    }
}

bool DemoServer::AnswerRepair(const Record& rec, std::FILE* out) {
    if (!Plays(DemoPlay::PlayRepair) || rec.type != _MSG_ITEM || rec.bytes.size() < 28 ||
        rec.Get<std::uint16_t>(24) != kActionRepair)
        return false;
    const std::uint32_t idItem = rec.Get<std::uint32_t>(4);
    const std::uint32_t idNpc = rec.Get<std::uint32_t>(12);
    const SWornItem* pItem = WornItem(idItem);
    if (idNpc != kDemoMenderId || pItem == nullptr) {
        SayRepair(out, "game server: repair of item %llu at NPC %llu refused", idItem, idNpc);
        return true;
    }
    // The mender takes what the client showed: the lost share of the price.
    const std::uint64_t u64Cost = static_cast<std::uint64_t>(pItem->maximum - pItem->durability) *
                                  pItem->price / pItem->maximum;
    m_u64RepairMoney = m_u64RepairMoney > u64Cost ? m_u64RepairMoney - u64Cost : 0;
    Bytes mended(28, 0);
    Put<std::uint32_t>(mended, 0, idItem);
    Put<std::uint32_t>(mended, 12, pItem->maximum);
    Put<std::uint16_t>(mended, 20, kActionDurability);
    m_game.SendRecord(_MSG_ITEM, mended);
    Bytes money(28, 0);
    Put<std::uint32_t>(money, 0, m_world.heroId);
    Put<std::uint32_t>(money, 4, 1); // a role
    Put<std::uint8_t>(money, 8, 1);  // one entry
    Put<std::uint8_t>(money, 12, kAttribMoney);
    Put<std::uint64_t>(money, 20, m_u64RepairMoney);
    m_game.SendRecord(_MSG_ATTRIBUPDATE, money);
    ++m_nRepairs;
    SayRepair(out, "game server: item %llu repaired for %llu money", idItem, u64Cost);
    return true;
}

} // namespace peer
