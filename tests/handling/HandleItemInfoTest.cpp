// Whole item records (type 1008) through the network into the hero's bag,
// second item list and equipment.
#include "RecordDeliverySupport.h"

#include "dataset/GameDataSet.h"
#include "feature/Auction.h"
#include "feature/BoothView.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/ItemTypeLayout.h"
#include "feature/OtherItem.h"
#include "foundation/uicmd/UiCmdText.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgItemInfo.h"
#include "role/Dummy.h"
#include "roledata/RoleData.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/TipWnd.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace roletest;

constexpr std::uint32_t kTextWornOut = 200611;

class HandleItemInfo : public RecordDeliveryTest {
protected:
    HandleItemInfo() {
        GameDataSetQuery()->SetStr(kTextWornOut, "%s worn out");
        g_objChatMsgList.Clear();
        // The item types the program ships: an item is made from its type.
        LoadItemTables((testsupport::RepoDir() / "data/roledata/items.txt").string());
    }
    ~HandleItemInfo() override {
        RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
        GameDataSetQuery()->SetStr(kTextWornOut, "");
        g_objChatMsgList.Clear();
    }

    struct Rec {
        OBJID id = 0;
        std::uint32_t type = 0;
        std::uint16_t durability = 0;
        int kind = ITEMINFO_HERO;
        int position = 0;
        std::uint8_t plus = 0;
        std::uint32_t remainder = 0;
        std::uint8_t amount = 0;
        std::uint32_t counter = 0;
        std::uint16_t inscriptions[4] = {};
        std::uint8_t value16 = 0;
        std::vector<std::string> texts = {};
    };
    static peer::Bytes Payload(const Rec& r) {
        peer::Bytes p(sizeof(SMsgItemInfo) - 4, 0);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItemInfo, id) - 4, r.id);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItemInfo, idType) - 4, r.type);
        peer::Put<std::uint16_t>(p, offsetof(SMsgItemInfo, usDurability) - 4, r.durability);
        peer::Put<std::uint8_t>(p, offsetof(SMsgItemInfo, ucKind) - 4,
                                static_cast<std::uint8_t>(r.kind));
        peer::Put<std::uint8_t>(p, offsetof(SMsgItemInfo, ucPosition) - 4,
                                static_cast<std::uint8_t>(r.position));
        peer::Put<std::uint8_t>(p, offsetof(SMsgItemInfo, ucPlus) - 4, r.plus);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItemInfo, dwAdditionRemainder) - 4, r.remainder);
        peer::Put<std::uint8_t>(p, offsetof(SMsgItemInfo, ucByteValue) - 4, r.amount);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItemInfo, dwPoint) - 4, r.counter);
        peer::Put<std::uint8_t>(p, offsetof(SMsgItemInfo, ucValue16) - 4, r.value16);
        for (std::size_t i = 0; i < 4; ++i)
            peer::Put<std::uint16_t>(p, offsetof(SMsgItemInfo, usInscription) - 4 + 2 * i,
                                     r.inscriptions[i]);
        if (!r.texts.empty()) {
            p.push_back(static_cast<std::uint8_t>(r.texts.size()));
            for (const std::string& t : r.texts) {
                p.push_back(static_cast<std::uint8_t>(t.size()));
                p.insert(p.end(), t.begin(), t.end());
            }
        }
        return p;
    }

    // Sends the record, then a warehouse-money record as a marker, and runs
    // frames until the marker is handled. Returns the UI commands posted.
    std::vector<std::pair<int, int>> Deliver(const Rec& r) {
        return DeliverWithMarker(_MSG_ITEMINFO, Payload(r));
    }
    static bool Posted(const std::vector<std::pair<int, int>>& cmds, int nCmd) {
        return std::any_of(cmds.begin(), cmds.end(),
                           [&](const auto& c) { return c.first == nCmd; });
    }
};

TEST_F(HandleItemInfo, TheHeroItemGoesWhereItsPositionSays) {
    struct Case {
        const char* name;
        int position;
        std::uint32_t bagType, list2Type; // the type each list holds, 0: none
        int equipAt;                      // 0: not worn
        int uiCmd;                        // posted besides 1118, or 0
    };
    const Case cases[] = {
        {"bag", 0, 410020, 0, 0, 1003},
        {"second list replaces its own older record", 10, 0, 410020, 0, 1003},
        {"worn", 4, 410001, 410001, 4, 1850},
        {"stored nowhere", 196, 410001, 410001, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        // The hero held an older record of the item in both lists.
        g_objHero.AddBagItem(Item(51, 410001));
        g_objHero.AddItem2(Item(51, 410001));
        const auto cmds = Deliver({51, 410020, 90, ITEMINFO_HERO, c.position, 3, 25, 17});
        CItem* pBag = g_objHero.FindBagItem(51);
        CItem* pList2 = g_objHero.FindItem2(51);
        EXPECT_EQ(pBag ? pBag->GetType() : 0u, c.bagType);
        EXPECT_EQ(pList2 ? pList2->GetType() : 0u, c.list2Type);
        CItem* pNew = c.equipAt               ? g_objHero.GetEquipment(c.equipAt)
                      : c.bagType == 410020   ? pBag
                      : c.list2Type == 410020 ? pList2
                                              : nullptr;
        if (c.position != 196) {
            ASSERT_NE(pNew, nullptr);
            EXPECT_EQ(pNew->GetType(), 410020u);
            EXPECT_EQ(pNew->m_dwAddition, 30025u);
            EXPECT_EQ(pNew->m_usDurability, 90);
            EXPECT_EQ(pNew->m_nAmount, 17);
        }
        EXPECT_TRUE(Posted(cmds, 1118));
        if (c.uiCmd) {
            EXPECT_TRUE(Posted(cmds, c.uiCmd));
        }
        // The marker posts 1003 once itself.
        EXPECT_EQ(
            std::count_if(cmds.begin(), cmds.end(), [](const auto& p) { return p.first == 1003; }),
            c.uiCmd == 1003 ? 2 : 1);
    }
}

TEST_F(HandleItemInfo, ACounterThatMovesAddsItsCardAndTheBagStopsAtForty) {
    g_objHero.Reset();
    g_objHero.SetID(kHeroId);
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    Rec r;
    r.id = 61;
    r.type = 410001;
    r.counter = 5;
    Deliver(r); // new: no card
    r.counter = 7;
    Deliver(r);
    r.counter = 2;
    Deliver(r);
    Deliver(r); // unchanged: no card
    ASSERT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_EQ(pCards->GetCardType(0), 10023);
    EXPECT_EQ(pCards->GetCardType(1), 10024);
    pCards->Clear();
    // An id or type of 0 names no item; an item of a type the tables lack
    // cannot be made, and its record changes nothing.
    const int nBefore = g_objHero.GetItemAmount();
    Deliver(Rec{0, 410001});
    Deliver(Rec{62, 0});
    const auto cmds = Deliver(Rec{64, 410099});
    EXPECT_EQ(g_objHero.GetItemAmount(), nBefore);
    EXPECT_EQ(g_objHero.FindItem(64), nullptr);
    EXPECT_FALSE(Posted(cmds, 1118));
    // The bag holds 40; a 41st record is not taken.
    for (OBJID id = 100; g_objHero.GetItemAmount() < CHero::BAG_ITEM_LIMIT; ++id)
        ASSERT_TRUE(g_objHero.AddBagItem(Item(id, 410001)));
    Deliver(Rec{99, 410001});
    EXPECT_EQ(g_objHero.GetItemAmount(), CHero::BAG_ITEM_LIMIT);
    EXPECT_EQ(g_objHero.FindBagItem(99), nullptr);
    g_objHero.Reset();
}

TEST_F(HandleItemInfo, UpdatesWarnWhenAWornItemWearsOutAndRefuseStrangePositions) {
    auto owned = Item(61, 410010, 0, 0, 0, 40);
    CItem* worn = owned.get();
    std::snprintf(worn->m_szName, sizeof worn->m_szName, "Blade");
    g_objHero.SetEquipment(4, std::move(owned));
    auto cmds = Deliver({61, 410010, 0, ITEMINFO_UPDATE, 4});
    EXPECT_EQ(worn->m_usDurability, 0);
    EXPECT_TRUE(Posted(cmds, 1019));
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    EXPECT_STREQ(g_objChatMsgList.GetLine(0)->text.c_str(), "Blade worn out");
    // Already worn out: no second warning.
    g_objChatMsgList.Clear();
    Deliver({61, 410010, 0, ITEMINFO_UPDATE, 4});
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    // An update for an item the hero does not have changes nothing.
    cmds = Deliver({62, 410010, 5, ITEMINFO_UPDATE, 4});
    EXPECT_FALSE(Posted(cmds, 1019));
    // A hero item at a position past the equipment is refused.
    cmds = Deliver({63, 410011, 5, ITEMINFO_HERO, 12});
    EXPECT_EQ(g_objHero.FindItem(63), nullptr);
    EXPECT_FALSE(Posted(cmds, 1118));
}

TEST_F(HandleItemInfo, EachRecordKindKeepsItsItemWhereItBelongs) {
    struct Case {
        const char* name;
        int kind;
        int position;
        int uiCmd; // posted for it, 0: none
        std::function<const CItem*()> find;
    };
    const Case cases[] = {
        {"trade partner's offer", ITEMINFO_TRADE, 0, 1010,
         [] {
             const BoothEntry* pEntry = g_objHero.GetOtherTradeEntry(0);
             return pEntry != nullptr ? pEntry->pItem.get() : nullptr;
         }},
        {"equipment view", ITEMINFO_EQUIP_VIEW, 3, 1074,
         [] { return g_objHero.GetDummy(0).GetEquipment(3, 0); }},
        {"viewed booth", ITEMINFO_BOOTH, 0, 0,
         [] { return g_objHero.GetBoothView(0).FindItem(71); }},
        {"long-term booth", ITEMINFO_LONG_BOOTH, 0, 0,
         [] { return g_objHero.GetBoothView(1).FindItem(71); }},
        {"item cache", ITEMINFO_CACHE, 0, 1710,
         [] { return g_objHero.GetOtherItem()->GetItem(71); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cmds = Deliver({71, 410021, 55, c.kind, c.position, 2, 7});
        const CItem* pItem = c.find();
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetType(), 410021u);
        EXPECT_EQ(pItem->m_dwAddition, 20007u);
        EXPECT_EQ(pItem->m_usDurability, 55);
        if (c.uiCmd != 0) {
            EXPECT_TRUE(Posted(cmds, c.uiCmd));
        }
        // The item tip's command carries the time and the item id.
        for (const auto& [nCmd, nKey] : cmds) {
            if (nCmd != 1710)
                continue;
            std::uint32_t dwTime = 0, idItem = 0;
            ASSERT_TRUE(TakeUiCmdPair(nKey, dwTime, idItem));
            EXPECT_EQ(idItem, 71u);
            EXPECT_EQ(dwTime, g_objHero.GetOtherItem()->GetItemTime(71));
        }
        // None of these changes the hero's own lists.
        EXPECT_EQ(g_objHero.FindBagItem(71), nullptr);
    }
    // The cache holds the item for the tip window's look-up.
    EXPECT_NE(g_objHero.GetOtherItem()->FindRecord(71), nullptr);
    // The equipment view takes nothing without a position.
    Deliver({72, 410021, 55, ITEMINFO_EQUIP_VIEW, 0});
    EXPECT_EQ(g_objHero.GetDummy(0).GetEquipment(3, 0)->GetID(), 71u);

    // Position 11 of the hero's items is the auction list.
    const auto cmds = Deliver({73, 410013, 9, ITEMINFO_HERO, 11});
    EXPECT_TRUE(Posted(cmds, 1704));
    ASSERT_NE(g_objHero.GetAuction(), nullptr);
    ASSERT_EQ(g_objHero.GetAuction()->GetItemAmount(), 1);
    EXPECT_EQ(g_objHero.GetAuction()->GetItem(0)->GetID(), 73u);
    EXPECT_EQ(g_objHero.GetAuction()->GetItem(0)->GetType(), 410013u);
    EXPECT_EQ(g_objHero.FindBagItem(73), nullptr);
}

// The record's four inscription ids, its 16-bit value and its two texts
// reach the item, and the item tips show them: a treasure lists its
// inscriptions and the second text, equipment shows the second text as its
// description.
TEST_F(HandleItemInfo, InscriptionsAndTextsReachTheItemAndItsTips) {
    namespace IL = ItemTypeLayout;
    IGameDataSet* ds = GameDataSetQuery();
    ds->SetStr(201350, "Inscribed: %s");
    ds->SetStr(201352, "Inscriptions: %d");
    ds->SetStr(201353, "Inscription %d");
    ds->SetStr(160036, "Description: %s");
    for (const auto& [type, name] : {std::pair{900101u, "Charm"}, std::pair{111001u, "Helm"}}) {
        CRoleRecord r;
        r.PutText(IL::NAME, name, IL::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, type, r);
    }
    auto linesOf = [](const CTipWnd& tip) {
        std::vector<std::string> out;
        for (const auto& box : tip.GetBoxes())
            for (const auto& t : box.vecText)
                out.push_back(t.strText);
        return out;
    };
    auto has = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };

    Rec charm;
    charm.id = 81;
    charm.type = 900101;
    charm.durability = 20;
    charm.inscriptions[0] = 5;
    charm.inscriptions[2] = 7;
    charm.value16 = 9;
    charm.texts = {"forged", "by the sea"};
    Deliver(charm);
    const CItem* pCharm = g_objHero.FindBagItem(81);
    ASSERT_NE(pCharm, nullptr);
    EXPECT_EQ(pCharm->m_usSlotEntry[0], 5);
    EXPECT_EQ(pCharm->m_usSlotEntry[1], 0);
    EXPECT_EQ(pCharm->m_usSlotEntry[2], 7);
    EXPECT_EQ(pCharm->m_usValue16, 9);
    EXPECT_EQ(pCharm->m_strText1, "forged");
    EXPECT_EQ(pCharm->m_strDesc, "by the sea");
    CItemTipBuilder builder;
    CTipWnd tip;
    builder.BuildPosition7ItemTip(pCharm, 0, 0, &tip);
    const auto lines = linesOf(tip);
    for (const char* want :
         {"Inscriptions: 2", "Inscription 1", "Inscription 3", "Inscribed: by the sea"})
        EXPECT_TRUE(has(lines, want)) << want;
    EXPECT_FALSE(has(lines, "Inscription 2"));

    Rec helm;
    helm.id = 82;
    helm.type = 111001;
    helm.durability = 20;
    helm.texts = {"", "worn by kings"};
    Deliver(helm);
    ASSERT_NE(g_objHero.FindBagItem(82), nullptr);
    EXPECT_EQ(g_objHero.FindBagItem(82)->m_strText1, "");
    EXPECT_EQ(g_objHero.FindBagItem(82)->m_strDesc, "worn by kings");
    // A record without texts leaves an update's texts as they were.
    helm.kind = ITEMINFO_UPDATE;
    helm.texts.clear();
    Deliver(helm);
    EXPECT_EQ(g_objHero.FindBagItem(82)->m_strDesc, "worn by kings");
    RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
    for (std::uint32_t id : {201350u, 201352u, 201353u, 160036u})
        ds->SetStr(id, "");
}

// An update (kind 3) that names another type makes the item anew from that
// type: its name and requirements change with it. A type the tables do not
// know leaves the item as it was.
TEST_F(HandleItemInfo, AnUpdateOfAnotherTypeMakesTheItemAnew) {
    namespace IL = ItemTypeLayout;
    struct TypeDef {
        std::uint32_t type;
        const char* name;
        std::uint8_t level;
    };
    for (const TypeDef& t :
         {TypeDef{410020, "Short Blade", 10}, TypeDef{410021, "Long Blade", 30}}) {
        CRoleRecord r;
        r.PutText(IL::NAME, t.name, IL::NAME_SIZE);
        r.PutU8(IL::REQ_LEVEL, t.level);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, t.type, r);
    }
    auto pItem = std::make_unique<CItem>();
    ASSERT_TRUE(pItem->Create(91, 410020));
    CItem* pHeld = pItem.get();
    g_objHero.AddBagItem(std::move(pItem));
    struct Case {
        const char* what;
        std::uint32_t type;
        std::uint32_t typeAfter;
        const char* name;
        int level;
    };
    const Case cases[] = {{"a known type", 410021, 410021, "Long Blade", 30},
                          {"a type the tables do not know", 410099, 410021, "Long Blade", 30},
                          {"back again", 410020, 410020, "Short Blade", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rec r;
        r.id = 91;
        r.type = c.type;
        r.durability = 30;
        r.kind = ITEMINFO_UPDATE;
        Deliver(r);
        ASSERT_EQ(g_objHero.FindBagItem(91), pHeld) << "updated in place";
        EXPECT_EQ(pHeld->GetType(), c.typeAfter);
        EXPECT_STREQ(pHeld->m_szName, c.name);
        EXPECT_EQ(pHeld->m_ucReqLevel, c.level);
    }
    RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
}

} // namespace

namespace {

// Worn treasures the server reports (position 9) stand in the sub-slots
// their type's slot code names: hundreds sub-slot 0, units sub-slot 3, tens
// 1 the first free of sub-slots 1 and 2, tens 2 both; a newer record of a
// worn treasure takes its place.
TEST_F(HandleItemInfo, AWornTreasureStandsInTheSubSlotsItsTypeNames) {
    constexpr int kSuitPosition = 9;
    struct Treasure {
        std::uint32_t type;
        std::uint32_t slotCode;
    };
    constexpr Treasure kFirst{900101, 100}, kLast{900102, 1}, kRing{900103, 10}, kPair{900104, 20};
    std::string lines;
    for (const Treasure& t : {kFirst, kLast, kRing, kPair}) {
        lines += "type " + std::to_string(t.type) +
                 " 7 0 1 0 1 10 0 100 0 0 0 0 0 0 0 0 0 0 0 0 Charm\n";
        lines += "typeflags " + std::to_string(t.type) + " 0 0 0 0 " + std::to_string(t.slotCode) +
                 " 0\n";
    }
    m_cwd.Write("treasures.txt", lines);
    ASSERT_EQ(LoadItemTables((m_cwd.Path() / "treasures.txt").string()), 8);
    auto worn = [](int nSub) {
        const CItem* p = g_objHero.GetEquipment(kSuitPosition, nSub);
        return p != nullptr ? p->GetID() : 0u;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<OBJID, std::uint32_t>> records; // id, type, in order
        OBJID subSlots[4];
    };
    const Case cases[] = {
        {"hundreds and units", {{61, kFirst.type}, {62, kLast.type}}, {61, 0, 0, 62}},
        {"two rings fill the pair", {{63, kRing.type}, {64, kRing.type}}, {0, 63, 64, 0}},
        {"a third ring finds no room",
         {{63, kRing.type}, {64, kRing.type}, {65, kRing.type}},
         {0, 63, 64, 0}},
        {"tens 2 takes both", {{66, kPair.type}}, {0, 66, 66, 0}},
        {"a newer record replaces the worn one",
         {{63, kRing.type}, {64, kRing.type}, {63, kRing.type}},
         {0, 63, 64, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        for (const auto& [id, type] : c.records)
            Deliver({id, type, 50, ITEMINFO_HERO, kSuitPosition});
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(worn(i), c.subSlots[i]) << "sub-slot " << i;
    }
    g_objHero.Reset();
}

} // namespace
