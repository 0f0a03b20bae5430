#include "feature/Item.h"

#include "feature/ItemTypeLayout.h"
#include "roledata/RoleData.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

namespace IL = ItemTypeLayout;

class ItemObject : public ::testing::Test {
protected:
    ItemObject() { RoleDataExQuery()->Clear(); }
    ~ItemObject() override { RoleDataExQuery()->Clear(); }

    // Planted: the shipped types have no gem slot, restriction or slot code.
    static void TypeRecord(std::uint32_t idType, std::uint32_t dwPrice, std::uint16_t usMaxDur,
                           std::uint32_t dwSlotCode = 0) {
        CRoleRecord r;
        r.PutText(IL::NAME, "Thing", IL::NAME_SIZE)
            .PutU32(IL::PRICE, dwPrice)
            .PutU16(IL::MAX_DURABILITY, usMaxDur)
            .PutU8(IL::GEM1, 255)
            .PutU8(IL::RESTRICT, 0x40)
            .PutU32(IL::SLOT_CODE, dwSlotCode);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, idType, r);
    }
};

TEST(ItemTypeDigits, ThePositionQualityAndKindComeFromTheTypeId) {
    struct Case {
        std::uint32_t idType;
        int nPosition;
        int nQuality;
        int nWeaponKind;
        int nBaseType;
    };
    const Case cases[] = {
        {120004, 2, 4, 0, -1},  // kind 1, sub-kind 12, quality 4
        {110001, 1, 1, 0, -1},  // helmet
        {140001, -1, 0, 0, -1}, // kind 1, sub-kind 14: nothing worn
        {180003, 8, 3, 0, -1},  // sub-kind 18 is worn in slot 7
        {210005, 9, 0, 0, -1},  // dress; digit 5 is no quality
        {410013, 5, 3, 410, 10000}, {510010, 4, 0, 510, 10000},
        {900121, 7, 1, 0, -1},   // treasure
        {1000013, 10, 0, 0, 0},  // consumable
        {2010001, 20, 0, 0, -1}, // kind 20 with 201
        {2000013, -1, 0, 0, -1}, // kind 20 without it
        {3000000, 30, 0, 0, -1},    {8001001, 80, 0, 0, -1},
        {1200001, -1, 0, 0, -1}, // kind 12 is no equipment
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idType);
        EXPECT_EQ(GetItemPosition(c.idType), c.nPosition);
        EXPECT_EQ(IsEquipmentType(c.idType), c.nPosition >= 1 && c.nPosition <= 9);
        EXPECT_EQ(GetQualityOf(c.idType), c.nQuality);
        EXPECT_EQ(GetWeaponKindOf(c.idType), c.nWeaponKind);
        EXPECT_EQ(GetItemBaseType(c.idType), c.nBaseType);
    }
    EXPECT_TRUE(IsGearType(120004));
    EXPECT_FALSE(IsGearType(900121));
    EXPECT_FALSE(IsGearType(210005));
    EXPECT_EQ(GetItemColorGrade(210005), 5);
    EXPECT_TRUE(IsGemType(8001000));
    EXPECT_TRUE(IsGemType(8001255));
    EXPECT_FALSE(IsGemType(8001256));
}

TEST_F(ItemObject, CreateTakesTheTypeRecordAndRefusesWhatNamesNoItem) {
    TypeRecord(120004, 50, 100);
    CItem item;
    EXPECT_FALSE(item.Create(0, 120004));
    EXPECT_FALSE(item.Create(7, 0));
    EXPECT_FALSE(item.Create(7, 120003)); // no record
    EXPECT_EQ(item.GetID(), 0u);
    EXPECT_EQ(item.GetType(), 0u);
    item.m_dwSpecial[2] = 9;
    item.m_dwStoredExp = 5;
    ASSERT_TRUE(item.Create(7, 120004));
    EXPECT_EQ(item.GetID(), 7u);
    EXPECT_STREQ(item.m_szName, "Thing");
    EXPECT_EQ(item.m_usDurability, 100);
    EXPECT_EQ(item.m_ucGem[0], ITEM_GEM_OPEN);
    EXPECT_EQ(item.m_ucRestrict, 0x40);
    EXPECT_EQ(item.m_dwSpecial[2], 0u);
    EXPECT_EQ(item.m_dwStoredExp, 0u);
    // Position 2, quality 4, one gem slot: 18000 + 1200 grade points.
    EXPECT_EQ(item.GetPosition(), 2);
    EXPECT_EQ(item.GetQuality(), 4);
    EXPECT_EQ(item.GetGradePoints(), 18000 + 1200);
    item.m_ucGem[0] = 0;
    EXPECT_EQ(item.GetGradePoints(), 18000);
    item.m_dwAddition = 3 * 10000 + 4567;
    item.m_ucGem[0] = item.m_ucGem[1] = ITEM_GEM_OPEN;
    EXPECT_EQ(item.GetGradePoints(), 18000 + 300 + 12000);
    EXPECT_EQ(item.GetGemSlotAmount(), 2);
    EXPECT_EQ(item.GetGemAmount(), 0);

    // Made from its type alone (a shop's goods), an item has the addition
    // the type is made with: its plus level.
    // Planted: no shipped type is made with an addition.
    CRoleRecord plus;
    plus.PutText(IL::NAME, "Plussed", IL::NAME_SIZE).PutU32(IL::PLUS_VALUE, 3 * 10000);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 120014, plus);
    CItem goods;
    ASSERT_TRUE(goods.Create(8, 120014));
    EXPECT_EQ(goods.GetPlusLevel(), 3);
    ASSERT_TRUE(item.Create(7, 120004));
    EXPECT_EQ(item.GetPlusLevel(), 0) << "a type without one resets it";
}

TEST_F(ItemObject, PricesAndWearFollowDurability) {
    struct Case {
        std::uint32_t dwPrice;
        std::uint16_t usDur;
        std::uint16_t usMax;
        std::uint32_t dwSell;
        int nRepair;
        int nWear;
    };
    const Case cases[] = {
        {50, 0, 100, 1, 100, 3}, // broken: doubled repair, at least 1 to sell
        {50, 100, 100, 16, 0, 0},
        {50, 0, 0, 0, 0, 0}, // no maximum: sells for 0
        {90, 9, 100, 2, 81, 2},
        {90, 10, 100, 3, 81, 1},
        {90, 20, 100, 6, 72, 0},
        // Dear items: the products pass 32 bits, the results do not.
        {4000000000u, 65535, 65535, 1333333333, 0, 0},
        {4000000000u, 60000, 65535, 1220721751, 337834744, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dwPrice << " " << c.usDur << "/" << c.usMax);
        CItem item(1, 120004);
        item.m_dwPrice = c.dwPrice;
        item.m_usDurability = c.usDur;
        item.m_usMaxDurability = c.usMax;
        EXPECT_EQ(item.GetSellPrice(), c.dwSell);
        EXPECT_EQ(item.GetRepairCost(), c.nRepair);
        EXPECT_EQ(item.GetWearLevel(), c.nWear);
    }
    // Durability of 1000 and more never counts as worn.
    CItem tough(1, 120004);
    tough.m_usDurability = 1000;
    tough.m_usMaxDurability = 60000;
    EXPECT_EQ(tough.GetWearLevel(), 0);
    // An item that is no equipment has no repair cost and no wear.
    CItem herb(2, 1000013);
    herb.m_usMaxDurability = 100;
    EXPECT_EQ(herb.GetRepairCost(), -1);
    EXPECT_EQ(herb.GetWearLevel(), 0);
}

TEST_F(ItemObject, TreasureSlotCodesGiveTheSubSlotFlags) {
    struct Case {
        std::uint32_t idType;
        std::uint32_t dwCode;
        int nFlags[4];
        int nCount;
    };
    const Case cases[] = {
        {900121, 121, {1, 1, 1, 1}, 4}, {900010, 10, {0, 1, 0, 0}, 1},
        {900020, 20, {0, 1, 1, 0}, 2},  {900101, 101, {1, 0, 0, 1}, 2},
        {120004, 121, {0, 0, 0, 0}, 0}, // not a treasure
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dwCode);
        TypeRecord(c.idType, 10, 10, c.dwCode);
        CItem item;
        ASSERT_TRUE(item.Create(3, c.idType));
        int nFlags[ITEM_STATE_FLAG_AMOUNT] = {};
        EXPECT_EQ(item.GetStateFlags(nFlags), c.nCount);
        for (int i = 0; i < ITEM_STATE_FLAG_AMOUNT; ++i)
            EXPECT_EQ(nFlags[i], c.nFlags[i]) << i;
    }
}

TEST_F(ItemObject, AdditionsGradesAndThePreciousTest) {
    // Planted: the shipped additions leave most bonuses 0, which could not
    // show that each one lands in its own place.
    CRoleRecord add;
    for (std::size_t i = 0; i < 12; ++i)
        add.PutU32(4 * i, static_cast<std::uint32_t>(i + 1));
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_ADDITION, RoleKey(120000, 2), add);
    CItem item(1, 120004);
    item.m_dwAddition = 2 * 10000;
    ASSERT_TRUE(item.LoadAddition());
    EXPECT_EQ(item.m_addition[11], 12u);
    // A plus level without a record keeps the bonuses it had.
    item.m_dwAddition = 3 * 10000;
    EXPECT_FALSE(item.LoadAddition());
    EXPECT_EQ(item.m_addition[2], 3u);

    CItem crystal(2, ITEMTYPE_EXP_CRYSTAL);
    const std::pair<std::uint32_t, int> grades[] = {
        {100, 0}, {101, 1}, {301, 2}, {15000, 3}, {15001, 4}};
    for (const auto& [dwExp, nGrade] : grades) {
        crystal.m_dwStoredExp = dwExp;
        EXPECT_EQ(GetItemGrade(crystal), nGrade) << dwExp;
    }
    crystal.m_bValid = 0;
    EXPECT_EQ(GetItemGrade(crystal), 0);

    struct Case {
        std::uint32_t idType;
        std::uint32_t dwAddition;
        std::uint8_t ucGem;
        bool bPrecious;
    };
    const Case cases[] = {
        {120001, 0, 0, false},
        {120003, 0, 0, true},              // quality 3
        {120001, 10000, 0, true},          // a plus level
        {120001, 0, ITEM_GEM_OPEN, false}, // an open slot is no gem
        {120001, 0, 7, true},              // a gem
        {700102, 0, 0, false},             // the 700000-700100 range ends
        {700052, 0, 0, true},
        {2010001, 0, 0, true}, // position 20
        {1100006, 0, 0, true},
        {1000013, 0, 0, false},
    };
    for (const Case& c : cases) {
        CItem it(3, c.idType);
        it.m_dwAddition = c.dwAddition;
        it.m_ucGem[0] = c.ucGem;
        EXPECT_EQ(it.IsPrecious(), c.bPrecious) << c.idType;
    }
}

} // namespace
