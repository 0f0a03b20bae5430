// The hero's two packages: their places by map and box, what each request
// sends, the local refusals, and the package itself.
#include "HeroPeerSupport.h"

#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Package.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

class HeroDepotTest : public roletest::HeroPeerTest {
protected:
    ~HeroDepotTest() override { RoleDataExQuery()->Clear(); }
    // Loads a 4 x 4 map whose flag word is nFlags as the default map.
    static void LoadMapWithFlags(int nFlags) {
        {
            std::ofstream f("flags.DMap");
            f << "BRISEL-MAP 1\nsize 4 4\ntype " << nFlags << "\nrows\n";
            for (int y = 0; y < 4; ++y)
                f << "....\n";
        }
        ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap("flags.DMap"));
    }
    static void TypeRecord(std::uint32_t idType, std::uint8_t ucRestrict) {
        CRoleRecord r(80);
        r.PutText(ItemTypeLayout::NAME, "Thing", ItemTypeLayout::NAME_SIZE);
        r.PutU8(ItemTypeLayout::RESTRICT, ucRestrict);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, idType, r);
    }
};

TEST_F(HeroDepotTest, PlacesFollowTheMapFlagAndTheBoxType) {
    g_objHero.AddBagItem(std::make_unique<CItem>(700101, 1100006));
    struct OpenCase {
        const char* what;
        int nMapFlags;
        int nDepot;
        OBJID id;
        int nKind;
        int nCapacity;
        int nQueryAction;
    };
    for (const OpenCase& c : {
             OpenCase{"first at an NPC", 0, 0, 1000901, 10, 40, 0},
             OpenCase{"first at an NPC, big map", 0x10, 0, 1000901, 10, 80, 0},
             OpenCase{"second at an NPC", 0, 1, 1000901, 10, 60, 3},
             OpenCase{"second at an NPC, big map", 0x11, 1, 1000901, 10, 120, 3},
             OpenCase{"an item box", 0x10, 0, 700101, 30, 6, 0},
             OpenCase{"a box no longer in the bag", 0, 0, 700102, 30, 0, 0},
         }) {
        SCOPED_TRACE(c.what);
        LoadMapWithFlags(c.nMapFlags);
        g_objHero.AddDepotItem(c.nDepot, std::make_unique<CItem>(5, 6));
        if (c.nDepot == 0)
            g_objHero.OpenDepot(c.id, c.nKind);
        else
            g_objHero.OpenDepot2(c.id, c.nKind);
        const CPackage& pkg = g_objHero.GetPackage(c.nDepot);
        EXPECT_EQ(pkg.GetId(), c.id);
        EXPECT_EQ(pkg.GetCapacity(), c.nCapacity);
        EXPECT_EQ(pkg.GetAmount(), 0) << "opening empties the package";
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 1102);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), c.id);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(8), c.nQueryAction);
    }
    // The NPC was never in view: the kind stays what the box made it.
    EXPECT_EQ(g_objHero.GetPackage(0).GetKind(), 30);
}

TEST_F(HeroDepotTest, StorageRequestsAndTheirLocalRefusals) {
    TypeRecord(410001, 0);
    TypeRecord(410002, 0x01); // bound: stays out of warehouses
    TypeRecord(410003, 0x02);
    for (std::uint32_t t : {410001u, 410002u, 410003u})
        g_objHero.AddBagItem(std::make_unique<CItem>(t - 410000u + 800u, t));
    g_objHero.OpenDepot(1000901, 10);
    Sent();
    Commands();

    // Restriction bit 0 or 1: nothing sent, nothing posted.
    for (OBJID id : {802u, 803u, 999u}) {
        g_objHero.DepositItem(0, id);
        EXPECT_TRUE(Sent().empty()) << id;
        EXPECT_TRUE(Commands().empty()) << id;
    }
    // A free item goes to either warehouse; the change is posted before
    // any answer.
    struct PutCase {
        int nDepot;
        int nAction;
        int nCmd;
    };
    for (const PutCase& c : {PutCase{0, 1, 1015}, PutCase{1, 4, 1350}}) {
        g_objHero.DepositItem(c.nDepot, 801);
        auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(8), c.nAction);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 801u);
        EXPECT_EQ(CountCommand(Commands(), c.nCmd), 1);
    }
    // Taking out an id the package lacks: false, nothing sent.
    EXPECT_FALSE(g_objHero.WithdrawItem(0, 42));
    EXPECT_TRUE(Sent().empty());
    g_objHero.AddDepotItem(0, std::make_unique<CItem>(42, 410001));
    EXPECT_TRUE(g_objHero.WithdrawItem(0, 42));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(8), 2);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 42u);

    // Money: putting in needs the hero's money; each move asks again.
    g_objHero.SetDepotNpc(1000902);
    Sent();
    g_objHero.SetMoney(500);
    EXPECT_FALSE(g_objHero.DepositDepotMoney(501));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(g_objHero.DepositDepotMoney(500));
    EXPECT_TRUE(g_objHero.WithdrawDepotMoney(7000));
    // An amount the 32-bit field would cut is refused.
    EXPECT_FALSE(g_objHero.WithdrawDepotMoney(0x100000000ull));
    sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    const int actions[] = {10, 9, 11, 9};
    const std::uint32_t data[] = {500, 0, 7000, 0};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].type, 1009);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(4), 1000902u);
        EXPECT_EQ(sent[i].Get<std::uint16_t>(24), actions[i]);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(16), data[i]);
    }
    // The server's answer sets the money and tells the windows.
    g_objHero.SetDepotMoney(5, 1);
    EXPECT_EQ(g_objHero.GetDepotMoney(), 0x100000005ull);
    EXPECT_EQ(CountCommand(Commands(), 1016), 1);
}

TEST(Package, FindsTheLastOfOneIdAndDeletesByIndexSafely) {
    CPackage pkg;
    auto a = std::make_shared<CItem>(7, 100);
    auto b = std::make_shared<CItem>(7, 200);
    pkg.AddItem(a);
    pkg.AddItem(nullptr);
    pkg.AddItem(b);
    EXPECT_EQ(pkg.GetAmount(), 2);
    EXPECT_EQ(pkg.FindItem(7), b.get());
    EXPECT_EQ(pkg.GetItemByIndex(2), nullptr);
    EXPECT_EQ(pkg.GetItemByIndex(-1), nullptr);
    EXPECT_TRUE(pkg.DelItem(7));
    EXPECT_EQ(pkg.FindItem(7), a.get());
    EXPECT_FALSE(pkg.DelItem(8));
}

} // namespace
