// The hero drops a bag item near a screen point: on the cell towards the
// point when it is free, else on the first free cell of its own and the
// eight around it; the map, the bag and a crowded place refuse with a text.
#include "HeroMoveTestSupport.h"

#include "feature/Item.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace hero_item_drop_test {

namespace roletest {
namespace {

constexpr OBJID kItem = 7001;

class HeroItemDropTest : public HeroMoveTest {
protected:
    HeroItemDropTest() {
        SetText(100146, "No dropping here");
        SetText(100044, "No such item");
        SetText(150045, "No room to drop it");
    }
    POINT CellPoint(int x, int y) const {
        POINT pt{};
        Map()->CellToScreen(x, y, &pt.x, &pt.y);
        return pt;
    }
    // The cell of the one drop sent, or (-1, -1) when none went out.
    std::pair<int, int> DroppedCell() {
        const auto sent = Sent();
        if (sent.empty())
            return {-1, -1};
        EXPECT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kItem);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_DROP);
        return {sent[0].Get<std::uint16_t>(16), sent[0].Get<std::uint16_t>(18)};
    }
};

TEST_F(HeroItemDropTest, TheCellTowardsThePointOrTheFirstFreeOfTheNine) {
    struct Case {
        const char* what;
        std::set<std::pair<int, int>> items; // cells holding a map item
        std::set<std::pair<int, int>> roles; // cells holding another role
        std::pair<int, int> expected;
    };
    const std::set<std::pair<int, int>> nine = {{5, 5}, {6, 6}, {4, 4}, {5, 6}, {6, 5},
                                                {6, 4}, {4, 6}, {4, 5}, {5, 4}};
    std::set<std::pair<int, int>> allButLast = nine;
    allButLast.erase({5, 4});
    const Case cases[] = {
        {"free towards the point", {}, {}, {6, 5}},
        {"an item there: the hero's own cell", {{6, 5}}, {}, {5, 5}},
        {"and a role on it: the next of the nine", {{6, 5}}, {{5, 5}}, {6, 6}},
        {"only the last of the nine is free", allButLast, {}, {5, 4}},
        {"none free", nine, {}, {-1, -1}},
    };
    UseMap(12, 12, "", 5, 5);
    Connect();
    m_hero.AddBagItem(std::make_unique<CItem>(kItem, 1000001));
    OBJID idRole = 1000100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_world.mapItems = c.items;
        for (auto [x, y] : c.roles)
            AddRole(idRole++, x, y);
        const POINT pt = CellPoint(8, 5);
        EXPECT_EQ(m_hero.DropItem(kItem, pt.x, pt.y), c.expected.first >= 0);
        EXPECT_EQ(DroppedCell(), c.expected);
        const auto lines = Chat();
        if (c.expected.first < 0) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].text, "No room to drop it");
        } else {
            EXPECT_TRUE(lines.empty());
        }
        g_objPlayerSet.DelAllPlayer(0);
    }
    m_world.mapItems.clear();
}

TEST_F(HeroItemDropTest, TheMapAndTheBagRefuseWithTheirText) {
    UseMap(12, 12, "type 1024\n", 5, 5);
    Connect();
    m_hero.AddBagItem(std::make_unique<CItem>(kItem, 1000001));
    const POINT pt = CellPoint(8, 5);
    EXPECT_FALSE(m_hero.DropItem(kItem, pt.x, pt.y));
    EXPECT_EQ(Chat().at(0).text, "No dropping here");
    UseMap(12, 12, "", 5, 5);
    EXPECT_FALSE(m_hero.DropItem(kItem + 1, pt.x, pt.y));
    EXPECT_EQ(Chat().at(0).text, "No such item");
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace roletest

} // namespace hero_item_drop_test
