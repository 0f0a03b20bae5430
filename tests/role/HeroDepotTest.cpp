// The second warehouse as the hero opens it: its kind, id and places, and
// the query that goes out for it; the warehouse NPC's money request.
#include "HeroPeerSupport.h"

#include "feature/Item.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HeroDepotTest : public roletest::HeroPeerTest {};

TEST_F(HeroDepotTest, TheSecondWarehouseTakesItsPlacesFromTheBoxOrTheMap) {
    g_objHero.AddBagItem(std::make_shared<CItem>(700101, 1090007));
    // An NPC's warehouse has 60 places, 120 on a big-warehouse map.
    IGamemap* pMap = g_objHero.GetGameMap();
    const int nNpcPlaces = pMap != nullptr && (pMap->GetMapType() & 0x10) != 0 ? 120 : 60;
    struct DepotOpenCase {
        const char* what;
        OBJID id;
        int nKind;
        int nCapacity;
        int nSentKind; // the kind the query names
    };
    for (const DepotOpenCase& c : {
             // No role of that id in view: the kind stays what it was.
             DepotOpenCase{"an NPC out of view", 1000901, 10, nNpcPlaces, 0},
             DepotOpenCase{"an item box", 700101, 30, 7, 30},
             DepotOpenCase{"a box no longer in the bag", 700102, 30, 0, 30},
         }) {
        SCOPED_TRACE(c.what);
        g_objHero.OpenDepot2(c.id, c.nKind);
        EXPECT_EQ(g_objHero.GetDepot2Id(), c.id);
        EXPECT_EQ(g_objHero.GetDepot2Capacity(), c.nCapacity);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 1102);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), c.id);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(8), 3);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(9), c.nSentKind);
    }

    // The money is asked for at the NPC that was kept.
    g_objHero.SetDepotNpc(1000902);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1009);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 1000902u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 9);
    g_objHero.ClearDepotNpc();
    EXPECT_EQ(g_objHero.GetDepotNpc(), 0u);
}

} // namespace
