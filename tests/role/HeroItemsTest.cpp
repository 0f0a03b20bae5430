// The hero's item containers: the bag's limit, a record for a held id, the
// stack merge a new consumable asks for, the lookups, and the treasure that
// fills several sub-slots yet is owned (and deleted) once.
#include "HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgItem.h"
#include "role/Hero.h"
#include "role/WeaponSkill.h"
#include "roledata/RoleData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr std::uint32_t kPotion = 1000000; // a consumable
constexpr std::uint32_t kBlade = 410001;

std::unique_ptr<CItem> Stack(OBJID id, int nAmount, int nLargest, std::uint32_t idType = kPotion) {
    auto p = std::make_unique<CItem>(id, idType);
    p->m_nAmount = nAmount;
    p->m_ucCount = static_cast<std::uint8_t>(nLargest);
    return p;
}

class HeroItemsTest : public roletest::HeroPeerTest {};

TEST_F(HeroItemsTest, TheBagRefusesItsFortyFirstItem) {
    for (OBJID id = 1; id <= CHero::BAG_ITEM_LIMIT; ++id)
        ASSERT_TRUE(g_objHero.AddBagItem(std::make_unique<CItem>(id, kBlade)));
    EXPECT_FALSE(g_objHero.AddBagItem(std::make_unique<CItem>(41, kBlade)));
    EXPECT_EQ(g_objHero.GetItemAmount(), CHero::BAG_ITEM_LIMIT);
    EXPECT_EQ(g_objHero.FindBagItem(41), nullptr);
    EXPECT_FALSE(g_objHero.AddBagItem(nullptr));
    // A newer record of a held item needs no place: the full bag takes it.
    auto fresh = std::make_unique<CItem>(40, kBlade);
    fresh->m_usDurability = 21;
    EXPECT_FALSE(g_objHero.AddBagItem(std::move(fresh)));
    EXPECT_EQ(g_objHero.GetItemAmount(), CHero::BAG_ITEM_LIMIT);
    EXPECT_EQ(g_objHero.FindBagItem(40)->m_usDurability, 21);
}

TEST_F(HeroItemsTest, ARecordForAHeldIdUpdatesTheHeldItemInItsPlace) {
    g_objHero.AddBagItem(std::make_unique<CItem>(7, kBlade));
    g_objHero.AddBagItem(std::make_unique<CItem>(8, kBlade));
    CItem* pHeld = g_objHero.FindBagItem(7);
    auto fresh = std::make_unique<CItem>(7, kBlade);
    fresh->m_usDurability = 33;
    fresh->m_usMaxDurability = 90;
    fresh->m_ucGem[1] = 255;
    fresh->m_nExtra = 12;
    EXPECT_FALSE(g_objHero.AddBagItem(std::move(fresh)));
    EXPECT_EQ(g_objHero.GetItemAmount(), 2);
    EXPECT_EQ(g_objHero.GetItemByIndex(0), pHeld);
    EXPECT_EQ(pHeld->m_usDurability, 33);
    EXPECT_EQ(pHeld->m_usMaxDurability, 90);
    EXPECT_EQ(pHeld->m_ucGem[1], 255);
    EXPECT_EQ(pHeld->m_nExtra, 12);
}

TEST_F(HeroItemsTest, ANewStackAsksToMergeOntoTheSmallestStackItFits) {
    struct Case {
        const char* what;
        int held[3];    // amounts of three held stacks (0: none), largest 10
        int nNew;       // the new stack's amount
        OBJID idTarget; // 0: no merge asked
    };
    for (const Case& c : {
             Case{"the smallest that fits", {6, 2, 4}, 3, 102},
             Case{"equals: the first in bag order", {2, 5, 2}, 3, 101},
             Case{"none has room", {9, 8, 8}, 3, 0},
             Case{"a full new stack stays as it is", {1, 1, 1}, 10, 0},
         }) {
        SCOPED_TRACE(c.what);
        g_objHero.ClearItems();
        for (int i = 0; i < 3; ++i)
            if (c.held[i] > 0)
                g_objHero.AddBagItem(Stack(101 + static_cast<OBJID>(i), c.held[i], 10));
        Sent();
        EXPECT_TRUE(g_objHero.AddBagItem(Stack(200, c.nNew, 10)));
        EXPECT_EQ(g_objHero.GetItemByIndex(g_objHero.GetItemAmount() - 1)->GetID(), 200u);
        const std::vector<peer::Record> sent = Sent();
        if (c.idTarget == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 200u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(16), c.idTarget);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_MERGE);
    }
}

TEST_F(HeroItemsTest, LookupsByTypeIdAndAmount) {
    g_objHero.AddBagItem(Stack(5, 3, 10));
    g_objHero.AddBagItem(Stack(6, 0, 0, kBlade));
    g_objHero.SetEquipment(4, std::make_unique<CItem>(9, 562001));
    g_objHero.SetActiveWeaponPos(4);
    EXPECT_EQ(g_objHero.GetItemByType(kBlade)->GetID(), 6u);
    EXPECT_EQ(g_objHero.GetItemByType(123), nullptr);
    EXPECT_EQ(g_objHero.GetItem(9, true), nullptr);
    EXPECT_EQ(g_objHero.GetItem(9, false)->GetID(), 9u);
    EXPECT_EQ(g_objHero.GetEquipmentById(0), nullptr);
    EXPECT_TRUE(g_objHero.HasItemAmount(5, 3));
    EXPECT_FALSE(g_objHero.HasItemAmount(5, 4));
    EXPECT_FALSE(g_objHero.HasItemAmount(6, 3)); // unstacked: one piece
    EXPECT_FALSE(g_objHero.HasItemAmount(5, 0));
    EXPECT_TRUE(g_objHero.IsMiningToolWorn());
    g_objHero.SetActiveWeaponPos(5);
    EXPECT_FALSE(g_objHero.IsMiningToolWorn());
}

// Putting on armour applies the rebirth look again over it: a second rebirth
// shows its body effect after the armour changed.
TEST_F(HeroItemsTest, NewArmourKeepsTheSecondRebirthLook) {
    for (std::uint32_t rebirth : {2u, 1u}) {
        SCOPED_TRACE(rebirth);
        g_objHero.SetRebirth(rebirth);
        g_objHero.ClearEffects();
        g_objHero.SetEquipment(3, std::make_unique<CItem>(31, 130001));
        EXPECT_EQ(g_objHero.TestEffect("2NDMetempsychosis") != 0, rebirth == 2);
        g_objHero.SetEquipment(3, nullptr);
    }
    g_objHero.SetRebirth(0);
    g_objHero.ClearEffects();
}

TEST_F(HeroItemsTest, ATreasureInTwoSubSlotsIsOwnedOnce) {
    g_objHero.SetSubSlotItems(0b0110, std::make_unique<CItem>(31, 900001));
    CItem* pBoth = g_objHero.GetSubSlotItem(1);
    ASSERT_NE(pBoth, nullptr);
    EXPECT_EQ(g_objHero.GetSubSlotItem(2), pBoth);
    // Pushed out of one sub-slot it stays in the other.
    g_objHero.SetSubSlotItem(1, std::make_unique<CItem>(32, 900001));
    EXPECT_EQ(g_objHero.GetSubSlotItem(2), pBoth);
    EXPECT_EQ(g_objHero.GetEquipmentById(31), pBoth);
    // Taken off, it leaves every sub-slot it filled.
    g_objHero.SetSubSlotItem(1, nullptr);
    g_objHero.SetSubSlotItems(0b1001, std::make_unique<CItem>(33, 900001));
    std::unique_ptr<CItem> pTaken = g_objHero.TakeSubSlotItem(31);
    ASSERT_EQ(pTaken.get(), pBoth);
    EXPECT_EQ(g_objHero.GetSubSlotItem(2), nullptr);
    EXPECT_EQ(g_objHero.TakeSubSlotItem(31), nullptr);
    // The sanitizer sees a treasure in two sub-slots deleted twice.
    g_objHero.ClearItems();
    EXPECT_EQ(g_objHero.GetSubSlotItem(0), nullptr);
    EXPECT_EQ(g_objHero.GetSubSlotItem(3), nullptr);
}

TEST_F(HeroItemsTest, TheSecondListUpdatesAHeldIdAndKeepsNoCopy) {
    EXPECT_TRUE(g_objHero.AddItem2(Stack(50, 2, 10)));
    auto fresh = Stack(50, 7, 10);
    EXPECT_FALSE(g_objHero.AddItem2(std::move(fresh)));
    ASSERT_EQ(g_objHero.GetItem2Amount(), 1);
    EXPECT_EQ(g_objHero.FindItem2(50)->m_nAmount, 7);
    EXPECT_FALSE(g_objHero.AddItem2(nullptr));
}

} // namespace

namespace {

// An item used on a role the player picks next: the use keeps it and asks
// for the pick, sending nothing; the pick's role gets it (NPC event 10 with
// the item and the role).
TEST_F(HeroItemsTest, AnItemKeptForARoleGoesToTheRolePickedNext) {
    constexpr OBJID kKept = 4401;
    constexpr OBJID kRole = 800123;
    g_objHero.AddBagItem(std::make_unique<CItem>(kKept, 3000000));
    Sent();
    Commands();
    EXPECT_TRUE(g_objHero.UseItem(kKept, true, 0));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(CountCommand(Commands(), UICMD_PICK_MODE_25), 1);
    EXPECT_EQ(g_objHero.GetKeptItem(), kKept);
    g_objHero.UseKeptItemOnRole(0);
    EXPECT_TRUE(Sent().empty()) << "no role picked";
    g_objHero.UseKeptItemOnRole(kRole);
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2031);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kKept);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kRole);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), 10);
}

// Using a proficiency book asks whether to raise its weapon kind with it
// (UI 4010 with the book), unless the hero may not use the kind or its
// proficiency stands at the top level already; the plain use goes out in
// every case.
TEST_F(HeroItemsTest, AProficiencyBookAsksToRaiseItsKindUnlessItCannot) {
    constexpr OBJID kBook = 4402;
    constexpr int kKind = 410;
    GameDataSetQuery()->SetStr(160212, "not your weapon");
    GameDataSetQuery()->SetStr(160213, "at the top");
    RoleDataExQuery()->SetRecord(ROLETABLE_WEAPON_LEVEL_TOP, 0, CRoleRecord().PutU32(0, 30));
    struct Case {
        std::uint32_t idType;
        std::uint8_t ucProfessions; // who may use the kind: two group digits, 0 any
        int nLevel;                 // the hero's proficiency level, 0 for none
        bool bAsks;
        const char* pszLine; // the red line instead, or nullptr
    } cases[] = {
        {8002410, 0, 0, true, nullptr},             // the larger book, no record yet
        {8001410, 0, 29, true, nullptr},            // the smaller book, below the top
        {8002410, 0, 30, false, "at the top"},      // the top level
        {8002410, 23, 5, false, "not your weapon"}, // groups 2 and 3; the hero is of group 1
        {8000410, 0, 5, false, nullptr},            // position 80 but no proficiency book
    };
    g_objHero.SetProfession(15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idType);
        CRoleRecord kind(64);
        kind.PutU8(ItemTypeLayout::REQ_PROFESSION, c.ucProfessions);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kKind * 1000, kind);
        g_objHero.InitWeaponSkills();
        g_objHero.RemoveWeaponSkill(kKind);
        if (c.nLevel > 0)
            g_objHero.UpdateWeaponSkill(SWeaponSkill{static_cast<std::uint16_t>(kKind),
                                                     static_cast<std::uint16_t>(c.nLevel), 0});
        g_objHero.AddBagItem(std::make_unique<CItem>(kBook, c.idType));
        g_objChatMsgList.Clear();
        Sent();
        Commands();
        g_objHero.UseItem(kBook, true, 0);
        const auto posted = Commands();
        EXPECT_EQ(CountCommand(posted, UICMD_ITEM_EXPIRE_ASK), c.bAsks ? 1 : 0);
        const SChatReport* pLine = g_objChatMsgList.GetLast();
        if (c.pszLine != nullptr) {
            ASSERT_NE(pLine, nullptr);
            EXPECT_EQ(pLine->text, c.pszLine);
        } else {
            EXPECT_EQ(pLine, nullptr);
        }
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << "the plain use";
        EXPECT_EQ(sent[0].type, 1009);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kBook);
        g_objHero.TakeBagItem(kBook);
    }
    g_objHero.SetProfession(0);
    g_objHero.RemoveWeaponSkill(kKind);
    RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
    RoleDataExQuery()->ClearTable(ROLETABLE_WEAPON_LEVEL_TOP);
    g_objChatMsgList.Clear();
}

} // namespace

namespace {

// The secondary button mines with a mining tool in hand: the mining command
// and its action (99) go out once; without the tool nothing goes.
TEST_F(HeroItemsTest, MiningStartsOnceAndOnlyWithTheToolInHand) {
    g_objHero.SetActiveWeaponPos(4);
    Sent();
    g_objHero.StartMining();
    EXPECT_TRUE(Sent().empty()) << "no tool";
    g_objHero.SetEquipment(4, std::make_unique<CItem>(7701, 4562001));
    ASSERT_TRUE(g_objHero.IsMiningToolWorn());
    Sent(); // what wearing the tool asked
    g_objHero.StartMining();
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), g_objHero.GetID());
    EXPECT_EQ(sent[0].Get<std::uint16_t>(32), 99);
    EXPECT_EQ(g_objHero.GetCommandType(), _COMMAND_MINE);
    g_objHero.StartMining();
    EXPECT_TRUE(Sent().empty()) << "already mining";
    g_objHero.SetEquipment(4, nullptr);
    g_objHero.SetActiveWeaponPos(0);
    g_objHero.ResetCommand();
}

} // namespace
