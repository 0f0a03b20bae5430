// Whole item records (type 1008) through the network into the hero's bag,
// second item list and equipment.
#include "role/HeroPowerTestSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgItemInfo.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace roletest;

constexpr std::uint32_t kTextWornOut = 200611;

class HandleItemInfo : public HeroPowerTest {
protected:
    HandleItemInfo() {
        GameDataSetQuery()->SetStr(kTextWornOut, "%s worn out");
        g_objChatMsgList.Clear();
    }
    ~HandleItemInfo() override {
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
        return p;
    }

    // Sends the record, then a warehouse-money record as a marker, and runs
    // frames until the marker is handled. Returns the UI commands posted.
    std::vector<std::pair<int, int>> Deliver(const Rec& r) {
        EXPECT_TRUE(m_peer.SendRecord(_MSG_ITEMINFO, Payload(r)));
        const std::uint32_t marker = ++m_nMarker;
        peer::Bytes money(sizeof(SMsgItem) - 4, 0);
        peer::Put<std::uint32_t>(money, offsetof(SMsgItem, dwData) - 4, marker);
        peer::Put<std::uint16_t>(money, offsetof(SMsgItem, usAction) - 4,
                                 static_cast<std::uint16_t>(ITEMACT_DEPOT_MONEY));
        EXPECT_TRUE(Receive(_MSG_ITEM, money, [&] { return g_objHero.GetDepotMoney() == marker; }));
        return Commands();
    }
    static bool Posted(const std::vector<std::pair<int, int>>& cmds, int nCmd) {
        return std::any_of(cmds.begin(), cmds.end(),
                           [&](const auto& c) { return c.first == nCmd; });
    }

    std::uint32_t m_nMarker = 0;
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
        {"bag", 0, 410002, 0, 0, 1003},
        {"second list replaces its own older record", 10, 0, 410002, 0, 1003},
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
        const auto cmds = Deliver({51, 410002, 90, ITEMINFO_HERO, c.position, 3, 25, 17});
        CItem* pBag = g_objHero.FindBagItem(51);
        CItem* pList2 = g_objHero.FindItem2(51);
        EXPECT_EQ(pBag ? pBag->GetType() : 0u, c.bagType);
        EXPECT_EQ(pList2 ? pList2->GetType() : 0u, c.list2Type);
        CItem* pNew = c.equipAt               ? g_objHero.GetEquipment(c.equipAt)
                      : c.bagType == 410002   ? pBag
                      : c.list2Type == 410002 ? pList2
                                              : nullptr;
        if (c.position != 196) {
            ASSERT_NE(pNew, nullptr);
            EXPECT_EQ(pNew->GetType(), 410002u);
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

TEST_F(HandleItemInfo, UpdatesWarnWhenAWornItemWearsOutAndRefuseStrangePositions) {
    auto worn = Item(61, 410010, 0, 0, 0, 40);
    std::snprintf(worn->m_szName, sizeof worn->m_szName, "Blade");
    g_objHero.SetEquipment(4, worn);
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

} // namespace
