// The warehouse lists (type 1102) through the network into the hero's two
// warehouses.
#include "RecordDeliverySupport.h"

#include "network/msg/MsgItem.h"
#include "network/msg/MsgPackage.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <vector>

namespace {

using namespace roletest;

class HandlePackage : public RecordDeliveryTest {
protected:
    ~HandlePackage() override { RoleDataExQuery()->Clear(); }
    // The head, then `entries` entries with ids 100, 101, ...
    static peer::Bytes Payload(int action, std::uint32_t data, int entries) {
        peer::Bytes p(sizeof(SMsgPackageHead) - 4 + entries * sizeof(SMsgPackageEntry), 0);
        peer::Put<std::uint8_t>(p, offsetof(SMsgPackageHead, ucAction) - 4,
                                static_cast<std::uint8_t>(action));
        peer::Put<std::uint32_t>(p, offsetof(SMsgPackageHead, dwData) - 4, data);
        for (int i = 0; i < entries; ++i) {
            const std::size_t at = sizeof(SMsgPackageHead) - 4 + i * sizeof(SMsgPackageEntry);
            peer::Put<std::uint32_t>(p, at + offsetof(SMsgPackageEntry, id), 100u + i);
            peer::Put<std::uint32_t>(p, at + offsetof(SMsgPackageEntry, idType), 410000u + i);
            peer::Put<std::uint32_t>(p, at + offsetof(SMsgPackageEntry, dwAddition), 30025u);
            peer::Put<std::uint16_t>(p, at + offsetof(SMsgPackageEntry, usDurability), 77);
            peer::Put<std::uint8_t>(p, at + offsetof(SMsgPackageEntry, ucByteValue),
                                    static_cast<std::uint8_t>(12 + i));
        }
        return p;
    }

    // Sends the record, then a warehouse-money record as a marker, and runs
    // frames until the marker is handled. Returns the UI commands posted.
    std::vector<std::pair<int, int>> Deliver(int action, std::uint32_t data, int entries) {
        std::vector<std::pair<int, int>> out;
        for (const auto& c : DeliverWithMarker(_MSG_PACKAGE, Payload(action, data, entries)))
            if (c.first == 1015 || c.first == 1350)
                out.push_back(c);
        return out;
    }
};

TEST_F(HandlePackage, ListsFillEmptyAndShrinkEachWarehouse) {
    struct Case {
        const char* name;
        int action;
        std::uint32_t data; // the entry count, or the item id
        int entries;        // entries the record holds
        int depot;
        int amountAfter; // the warehouse held items 100 and 101 before
        int uiCmd;       // 0: none
    };
    const Case cases[] = {
        {"query lists afresh", PACKAGE_QUERY, 3, 3, 0, 3, 1015},
        {"a count past the record is clamped", PACKAGE_QUERY, 200, 1, 0, 1, 1015},
        {"add appends after what is there", PACKAGE_ADD, 3, 3, 0, 5, 1015},
        {"deposit adds the first entry only", PACKAGE_DEPOSIT, 3, 3, 0, 3, 1015},
        {"a deposit with no entry changes nothing", PACKAGE_DEPOSIT, 0, 1, 0, 2, 0},
        {"withdraw takes the item", PACKAGE_WITHDRAW, 101, 1, 0, 1, 1015},
        {"second query", PACKAGE_QUERY2, 1, 1, 1, 1, 1350},
        {"second add", PACKAGE_ADD2_MORE, 4, 4, 1, 6, 1350},
        {"second deposit with no entry", PACKAGE_DEPOSIT2, 0, 1, 1, 2, 0},
        {"second withdraw", PACKAGE_WITHDRAW2, 100, 1, 1, 1, 1350},
    };
    for (std::uint32_t t = 410000; t < 410004; ++t)
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, t, CRoleRecord(80));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int d = 0; d < 2; ++d) {
            g_objHero.ClearDepot(d);
            g_objHero.AddDepotItem(d, Item(100, 1));
            g_objHero.AddDepotItem(d, Item(101, 1));
        }
        const auto cmds = Deliver(c.action, c.data, c.entries);
        EXPECT_EQ(g_objHero.GetDepotAmount(c.depot), c.amountAfter);
        EXPECT_EQ(g_objHero.GetDepotAmount(1 - c.depot), 2);
        if (c.uiCmd) {
            ASSERT_EQ(cmds.size(), 1u);
            EXPECT_EQ(cmds[0].first, c.uiCmd);
        } else {
            EXPECT_TRUE(cmds.empty());
        }
    }
    // An entry fills the item with its full addition value and durability.
    Deliver(PACKAGE_QUERY, 1, 1);
    CItem* p = g_objHero.FindDepotItem(0, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetType(), 410000u);
    EXPECT_EQ(p->m_dwAddition, 30025u);
    EXPECT_EQ(p->m_usDurability, 77);
    EXPECT_EQ(p->m_nAmount, 12); // the stack's pieces

    // An entry whose type has no record is stored all the same, with its id
    // and type, so it can still be taken out.
    RoleDataExQuery()->Clear();
    for (std::uint32_t t : {410000u, 410002u})
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, t, CRoleRecord(80));
    Deliver(PACKAGE_QUERY, 3, 3);
    EXPECT_EQ(g_objHero.GetDepotAmount(0), 3);
    CItem* pUnknown = g_objHero.FindDepotItem(0, 101);
    ASSERT_NE(pUnknown, nullptr);
    EXPECT_EQ(pUnknown->GetType(), 410001u);
    EXPECT_EQ(pUnknown->m_usDurability, 77);
    RoleDataExQuery()->Clear();
}

} // namespace
