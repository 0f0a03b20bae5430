// The server's item records (type 1009) through the network to the hero's
// item lists, equipment, warehouse money and ping.
#include "role/HeroPowerTestSupport.h"
#include "support/BoothStand.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "network/msg/MsgItem.h"
#include "role/ImgNumCounter.h"
#include "sound/Sound.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace roletest;

// The first two texts take an item's name as "%s", the two after them a count as "%u"; the
// handler's arguments must match these formats.
constexpr std::uint32_t kTextBroken = 100105;
constexpr std::uint32_t kTextWearing = 100106;
constexpr std::uint32_t kTextKoBeaten = 10473;
constexpr std::uint32_t kTextKoHeld = 10474;

// Sends type 1009 records and waits until they are handled. One record layout serves all actions,
// so what the id and data fields mean depends on the action: data may be a position, a price, a
// booth id, a count or a durability.
class HandleItem : public HeroPowerTest {
protected:
    // Each id gets a different wording, so a chat check also shows which string was chosen.
    HandleItem() {
        GameDataSetQuery()->SetStr(kTextBroken, "%s broke");
        GameDataSetQuery()->SetStr(kTextWearing, "%s wears");
        GameDataSetQuery()->SetStr(kTextKoBeaten, "beaten by %u");
        GameDataSetQuery()->SetStr(kTextKoHeld, "held at %u");
        g_objChatMsgList.Clear();
    }
    ~HandleItem() override {
        GameDataSetQuery()->SetStr(kTextBroken, "");
        GameDataSetQuery()->SetStr(kTextWearing, "");
        GameDataSetQuery()->SetStr(kTextKoBeaten, "");
        GameDataSetQuery()->SetStr(kTextKoHeld, "");
        g_objChatMsgList.Clear();
    }

    // Lays the record out as bytes, zero where nothing is put. The payload leaves out the struct's
    // first 4 bytes, hence the "- 4" on the size and on each offset. A negative value is passed as
    // its unsigned bit pattern and read back by the handler.
    static peer::Bytes Payload(OBJID id, std::uint32_t data, int action, std::uint32_t dataHigh = 0,
                               std::uint32_t check = 0) {
        peer::Bytes p(sizeof(SMsgItem) - 4, 0);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItem, id) - 4, id);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItem, dwData) - 4, data);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItem, dwDataHigh) - 4, dataHigh);
        peer::Put<std::uint16_t>(p, offsetof(SMsgItem, usAction) - 4,
                                 static_cast<std::uint16_t>(action));
        peer::Put<std::uint32_t>(p, offsetof(SMsgItem, dwCheck) - 4, check);
        return p;
    }

    // Sends the record, then a warehouse-money record as a marker, and runs
    // frames until the marker is handled: the record before it is done too.
    // Returns the UI commands posted by both.
    std::vector<std::pair<int, int>> Deliver(const peer::Bytes& payload) {
        EXPECT_TRUE(m_peer.SendRecord(_MSG_ITEM, payload));
        // Counting up gives each marker a value of its own, so the wait cannot end on the money an
        // earlier marker left. The third marker, for example, waits for 0x700000003, with 7 as the
        // high half.
        const std::uint32_t marker = ++m_nMarker;
        EXPECT_TRUE(Receive(_MSG_ITEM, Payload(0, marker, ITEMACT_DEPOT_MONEY, 7), [&] {
            return g_objHero.GetDepotMoney() == ((std::uint64_t{7} << 32) | marker);
        }));
        // The marker posts a 1003 of its own, so tests that count 1003 expect one more than their
        // record causes. It also overwrites the warehouse money, which therefore cannot be checked
        // after this call.
        return Commands();
    }

    // Type and name follow from the id: 21 gives type 410021 and "Item21", the name the chat
    // checks look for. The flags are bits, one for each sub-slot of the suit position.
    static std::unique_ptr<CItem> Named(OBJID id, std::uint16_t durability,
                                        std::uint8_t flags = 0) {
        auto item = Item(id, 410000 + id, 0, 0, 0, durability);
        std::snprintf(item->m_szName, sizeof item->m_szName, "Item%u", id);
        item->SetStateFlags(flags);
        return item;
    }

    // Hands back text and channel of each line and empties the list, so a second call sees only
    // newer lines. Called for its effect alone, it discards what came before.
    static std::vector<std::pair<std::string, int>> Chat() {
        std::vector<std::pair<std::string, int>> out;
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
            out.emplace_back(g_objChatMsgList.GetLine(i)->text,
                             g_objChatMsgList.GetLine(i)->channel);
        g_objChatMsgList.Clear();
        return out;
    }

    // Last marker value sent; the first one is 1, since it is raised before use.
    std::uint32_t m_nMarker = 0;
};

TEST_F(HandleItem, DurabilityOfAWornItemWarnsWhenItFallsToAHundredAndBreaksAtZero) {
    ASSERT_TRUE(HasNetMsgHandler(_MSG_ITEM));
    using Lines = std::vector<std::pair<std::string, int>>;
    struct Case {
        std::uint16_t before;
        std::int32_t after;
        Lines chat;
        bool kept;
    };
    // The warning needs a fall from above 100 to 100 or less: 150 to 100 warns, on two channels,
    // but 150 to 101 does not, nor does 100 to 100, which was there already. At 0 the item breaks
    // with one line and is gone. The -3 must break it too, which holds only if the data is read as
    // signed.
    const Case cases[] = {
        {150, 100, {{"Item21 wears", 2017}, {"Item21 wears", 2005}}, true},
        {150, 101, {}, true},
        {50, 60, {}, true},
        {100, 100, {}, true},
        {150, 0, {{"Item21 broke", 2017}}, false},
        {150, -3, {{"Item21 broke", 2017}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Put on anew for each case, because the breaking cases remove it and the others change
        // its durability.
        g_objHero.SetEquipment(3, Named(21, c.before));
        // For this action the id field holds the position, here 3, and the data holds the new
        // durability.
        auto cmds = Deliver(Payload(3, static_cast<std::uint32_t>(c.after), ITEMACT_DURABILITY));
        EXPECT_EQ(Chat(), c.chat);
        // The windows are told once in every case, with or without a chat line.
        EXPECT_EQ(CountCommand(cmds, 1019), 1);
        CItem* pItem = g_objHero.GetEquipment(3);
        ASSERT_EQ(pItem != nullptr, c.kept);
        if (pItem) {
            EXPECT_EQ(pItem->m_usDurability, static_cast<std::uint16_t>(c.after));
        }
    }
    // A position outside 1 to 11 changes nothing.
    auto cmds = Deliver(Payload(12, 0, ITEMACT_DURABILITY));
    // The durability sent was 0, which at a valid position would break an item.
    EXPECT_EQ(CountCommand(cmds, 1019), 0);
}

TEST_F(HandleItem, EquipSwapsTheWornItemBackIntoTheBag) {
    g_objHero.AddBagItem(Named(31, 100));
    g_objHero.SetEquipment(2, Named(32, 100));
    // Here the id names the item and the data the position.
    auto cmds = Deliver(Payload(31, 2, ITEMACT_EQUIP));
    ASSERT_NE(g_objHero.GetEquipment(2), nullptr);
    EXPECT_EQ(g_objHero.GetEquipment(2)->GetID(), 31u);
    EXPECT_EQ(g_objHero.FindBagItem(31), nullptr);
    EXPECT_NE(g_objHero.FindBagItem(32), nullptr);
    for (int cmd : {1019, 1093, 1850})
        EXPECT_EQ(CountCommand(cmds, cmd), 1) << cmd;
    EXPECT_EQ(CountCommand(cmds, 1003), 2) << "the equip's and the marker's";

    // Taking it off: the bag holds it again and the position is empty.
    cmds = Deliver(Payload(31, 2, ITEMACT_UNEQUIP));
    EXPECT_EQ(g_objHero.GetEquipment(2), nullptr);
    EXPECT_NE(g_objHero.FindBagItem(31), nullptr);
    // Both items are in the bag now: 32 since the swap and 31 since it was taken off.
    EXPECT_EQ(g_objHero.GetItemAmount(), 2);
    EXPECT_EQ(CountCommand(cmds, 1019), 1);

    // An item of the second list is worn the same way.
    g_objHero.AddItem2(Named(33, 100));
    cmds = Deliver(Payload(33, 2, ITEMACT_EQUIP));
    ASSERT_NE(g_objHero.GetEquipment(2), nullptr);
    EXPECT_EQ(g_objHero.GetEquipment(2)->GetID(), 33u);
    EXPECT_EQ(g_objHero.GetItem2Amount(), 0);
    // Unlike the equip from the bag above, wearing an item of the second list posts no 1850.
    EXPECT_EQ(CountCommand(cmds, 1850), 0);
}

// Equipping and taking off tell the team window of the hero's own member
// record, by its index, only while the hero is in a team.
TEST_F(HandleItem, WearingChangesRefreshTheHerosOwnTeamRecord) {
    // An id other than the hero's, to put the hero second in a team.
    constexpr OBJID kLeader = 1000901;
    struct Case {
        const char* what;
        std::vector<OBJID> team;
        int nIndex; // -1: no command
    };
    const Case cases[] = {
        {"no team", {}, -1},
        {"the hero leads", {kHeroId, 1000902}, 0},
        {"the hero is the second member", {kLeader, kHeroId}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.ClearTeam();
        for (OBJID id : c.team)
            g_objHero.AddTeamMember(id);
        // Throws away what changing the team posted, so that the counts below belong to the
        // record.
        Commands();
        g_objHero.AddBagItem(Named(34, 100));
        for (int action : {ITEMACT_EQUIP, ITEMACT_UNEQUIP}) {
            const auto cmds = Deliver(Payload(34, 3, action));
            // The count is required first: without it, the loop below would pass unseen if no 1202
            // came at all.
            ASSERT_EQ(CountCommand(cmds, 1202), c.nIndex < 0 ? 0 : 1) << action;
            for (const auto& cmd : cmds)
                if (cmd.first == 1202) {
                    EXPECT_EQ(cmd.second, c.nIndex) << action;
                }
        }
        // Taking it off put the item back into the bag; it is removed so that the next case does
        // not add a second item 34.
        g_objHero.TakeBagItem(34);
    }
    g_objHero.ClearTeam();
}

// Action 28: the counter shows the count the server sends; the item's own
// count picks the pictures and the line.
TEST_F(HandleItem, AKoCountComparesWithTheItemsCount) {
    struct Case {
        const char* what;
        bool bInBag;
        std::uint32_t dwItemCount;
        std::uint32_t dwCount;
        const char* pszFamily; // null: the counter is left alone
        const char* pszLine;
    };
    // Only a count strictly above the item's beats it: 7 against 5 gives "CountB", while 7 against
    // 7 is merely held and gives "CountK", like 3 against 9.
    const Case cases[] = {
        {"a count above the item's", true, 5, 7, "CountB", "beaten by 7"},
        {"a count at the item's", true, 7, 7, "CountK", "held at 7"},
        {"a count below the item's", true, 9, 3, "CountK", "held at 3"},
        {"no such item in the bag", false, 0, 7, nullptr, nullptr},
    };
    CKoCounter* pCounter = g_objHero.GetKoCounter();
    ASSERT_NE(pCounter, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the counter back to hidden and to its "CountB" pictures, which the case without
        // an item relies on.
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        ASSERT_FALSE(g_objHero.IsKoCounterShown());
        if (c.bInBag) {
            auto item = Named(35, 100);
            // The item's own count is kept in its second special value.
            item->m_dwSpecial[1] = c.dwItemCount;
            g_objHero.AddBagItem(std::move(item));
        }
        // Sounds and chat lines are emptied just before the record, since exactly one of each is
        // expected from it.
        plat::sound::Reset();
        Chat();
        Deliver(Payload(35, c.dwCount, ITEMACT_KO_COUNT));
        // The counter is shown even when the bag lacks the item; the sound and the chat line do
        // depend on finding it.
        EXPECT_TRUE(g_objHero.IsKoCounterShown());
        const auto sounds = plat::sound::Calls(KOCOUNTER_MILESTONE_SOUND);
        const auto chat = Chat();
        if (!c.pszFamily) {
            EXPECT_TRUE(sounds.empty());
            EXPECT_TRUE(chat.empty());
            // "CountB" is also what a beaten count shows, so it is the missing sound and line
            // above that tell this case apart.
            EXPECT_STREQ(pCounter->GetFamily(), "CountB") << "the reset's";
            continue;
        }
        EXPECT_STREQ(pCounter->GetFamily(), c.pszFamily);
        EXPECT_EQ(pCounter->GetNumber(), std::to_string(c.dwCount));
        EXPECT_EQ(sounds.size(), 1u);
        ASSERT_EQ(chat.size(), 1u);
        EXPECT_EQ(chat[0].first, c.pszLine);
        EXPECT_EQ(chat[0].second, CHAT_CHANNEL_SYSTEM);
    }
}

TEST_F(HandleItem, TheSuitPositionFollowsTheSubSlotRule) {
    // Bit i of a flags value stands for sub-slot i, so 0b0110 fills sub-slots 1 and 2.
    struct Case {
        const char* name;
        std::uint8_t oldFlags; // the worn item 41
        std::uint8_t newFlags; // item 42 from the bag
        bool oldBackInBag;
        int slotOf41;               // a sub-slot still holding 41, or -1
        std::uint8_t slotsOf42 = 0; // where 42 lands, when not its own flags
    };
    // Sub-slots 1 and 2 act as a pair: when a lone item sits in one and the new item asks for the
    // same one, the new item goes to the other and both stay, so 0b0010 on 0b0010 lands in 0b0100.
    // Otherwise an overlap sends the old item to the bag, as 0b0001 against 0b1001 does in
    // sub-slot 0. Without an overlap both stay.
    const Case cases[] = {
        {"two-slot item replaced by one in slot 1", 0b0110, 0b0010, true, -1},
        {"one in slot 1 alone stays and the new one takes slot 2", 0b0010, 0b0010, false, 1,
         0b0100},
        {"one in slot 2 alone stays and the new one takes slot 1", 0b0100, 0b0100, false, 2,
         0b0010},
        {"a one-slot item for the other of the pair", 0b0010, 0b0100, false, 1},
        {"slot 0 item replaced by a two-slot item", 0b0001, 0b1001, true, -1},
        {"a different sub-slot leaves the worn item", 0b0001, 0b0100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetSubSlotItems(c.oldFlags, Named(41, 100, c.oldFlags));
        g_objHero.AddBagItem(Named(42, 100, c.newFlags));
        Deliver(Payload(42, 9, ITEMACT_EQUIP));
        for (int i = 0; i < 4; ++i) {
            CItem* p = g_objHero.GetSubSlotItem(i);
            // A zero slotsOf42 means that item 42 lands where its own flags say. An item with two
            // flags must be found in both sub-slots.
            if ((c.slotsOf42 ? c.slotsOf42 : c.newFlags) & (1 << i)) {
                ASSERT_NE(p, nullptr) << i;
                EXPECT_EQ(p->GetID(), 42u) << i;
            } else if (i == c.slotOf41) {
                ASSERT_NE(p, nullptr) << i;
                EXPECT_EQ(p->GetID(), 41u);
            } else {
                EXPECT_EQ(p, nullptr) << i;
            }
        }
        // The worn item is never lost: it is worn or back in the bag.
        EXPECT_NE(g_objHero.FindItem(41), nullptr);
        // Found on the hero but not in the bag means still worn, so this and the check above
        // together place item 41.
        EXPECT_EQ(g_objHero.FindBagItem(41) != nullptr, c.oldBackInBag);
        EXPECT_EQ(g_objHero.FindBagItem(42), nullptr);
    }
    // Taking the suit item off clears every sub-slot it fills, and only those.
    Deliver(Payload(42, 9, ITEMACT_UNEQUIP));
    // This goes on from the last case, which left 41 in sub-slot 0 and 42 in sub-slot 2. Only
    // sub-slot 0 may still be filled; a case added after that one would change what is expected
    // here.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(g_objHero.GetSubSlotItem(i) != nullptr, i == 0) << i;
    EXPECT_NE(g_objHero.FindBagItem(42), nullptr);
}

TEST_F(HandleItem, ItemsLeaveMoveBetweenListsAndChangeDurability) {
    g_objHero.AddBagItem(Named(51, 100));
    g_objHero.AddBagItem(Named(52, 100));

    auto cmds = Deliver(Payload(51, 0, ITEMACT_TO_LIST2));
    EXPECT_EQ(g_objHero.FindBagItem(51), nullptr);
    EXPECT_NE(g_objHero.FindItem2(51), nullptr);
    EXPECT_EQ(CountCommand(cmds, 1003), 2) << "the move and the marker";

    Deliver(Payload(51, 0, ITEMACT_FROM_LIST2));
    EXPECT_NE(g_objHero.FindBagItem(51), nullptr);
    EXPECT_EQ(g_objHero.GetItem2Amount(), 0);
    // Moving an item the list does not hold adds nothing.
    Deliver(Payload(99, 0, ITEMACT_FROM_LIST2));
    EXPECT_EQ(g_objHero.GetItemAmount(), 2);

    // Durability of an item anywhere: the low half of the data.
    Deliver(Payload(52, 0x10037, ITEMACT_SET_DURABILITY));
    // 0x10037 does not fit 16 bits; its low half, 0x37, is kept and the 1 above it is dropped.
    EXPECT_EQ(g_objHero.FindBagItem(52)->m_usDurability, 0x37);

    cmds = Deliver(Payload(51, 0, ITEMACT_DROP));
    // FindItem is used, not FindBagItem, so the dropped item must not have moved to some other
    // place on the hero.
    EXPECT_EQ(g_objHero.FindItem(51), nullptr);
    EXPECT_EQ(g_objHero.GetItemAmount(), 1);
    EXPECT_EQ(CountCommand(cmds, 1118), 1);
    ASSERT_EQ(CountCommand(cmds, 4049), 1);
    // The 4049 carries the id of the dropped item, so its window can tell which one left.
    for (const auto& c : cmds) {
        if (c.first == 4049) {
            EXPECT_EQ(c.second, 51);
        }
    }

    // The item worn at a position leaves; a different id only logs.
    g_objHero.SetEquipment(5, Named(53, 100));
    // The position in the data decides: 53 leaves position 5 although the record names 54.
    Deliver(Payload(54, 5, ITEMACT_EQUIP_GONE));
    EXPECT_EQ(g_objHero.GetEquipment(5), nullptr);
}

TEST_F(HandleItem, WarehouseMoneyPingAndOwnBooth) {
    // The high half 0x12 and the low half 0x89abcdef make 0x1289abcdef. The low half has its top
    // bit set, so widening it as a signed number would spoil the high half and be noticed.
    Deliver(Payload(0, 0x89abcdef, ITEMACT_DEPOT_MONEY, 0x12));
    // The marker replaced it; check the 64-bit assembly on a record alone.
    ASSERT_TRUE(Receive(_MSG_ITEM, Payload(0, 0x89abcdef, ITEMACT_DEPOT_MONEY, 0x12),
                        [] { return g_objHero.GetDepotMoney() == 0x1289abcdefULL; }));

    // The time sent is 28 ms back, and the ping is the clock minus that time: now - (now - 28) =
    // 28. The exact match needs the clock to read the same when the record is handled.
    const DWORD now = timeGetTime();
    Deliver(Payload(kHeroId, 0, ITEMACT_PING, 0, now - 28));
    EXPECT_EQ(g_nPing, 28);

    // The goods leave the bag for the booth and come back when taken down.
    testsupport::OpenHeroBoothAt(77, 0);
    g_objHero.AddBagItem(std::make_unique<CItem>(61, 410011));
    g_objHero.AddBagItem(std::make_unique<CItem>(62, 410011));
    // The data is the price here, and the action decides where it goes: the first add fills price,
    // the second price2.
    Deliver(Payload(61, 500, ITEMACT_BOOTH_ADD));
    Deliver(Payload(62, 600, ITEMACT_BOOTH_ADD2));
    const CBooth& booth = g_objHero.GetBooth();
    ASSERT_EQ(booth.GetEntryAmount(), 2);
    EXPECT_EQ(booth.GetEntry(0)->price, 500u);
    EXPECT_EQ(booth.GetEntry(1)->price2, 600u);
    EXPECT_EQ(g_objHero.FindBagItem(61), nullptr);
    // For taking down, the data is the booth's id: 78 is not the hero's booth 77, so nothing
    // moves.
    Deliver(Payload(61, 78, ITEMACT_BOOTH_DEL));
    EXPECT_EQ(booth.GetEntryAmount(), 2) << "another booth";
    Deliver(Payload(61, 77, ITEMACT_BOOTH_DEL));
    EXPECT_EQ(booth.GetEntryAmount(), 1);
    EXPECT_NE(g_objHero.FindBagItem(61), nullptr);
    // Closing the booth gives back what is still on it, so 62 returns to the bag without a record
    // of its own.
    g_objHero.GetBooth().Close();
    EXPECT_NE(g_objHero.FindBagItem(62), nullptr);
}

TEST_F(HandleItem, ItemsLeaveTheViewedBoothOnlyWhenItIsTheOneNamed) {
    CBoothView& view = g_objHero.GetBoothView(0);
    view.Open(1000300, 0);
    // Three items, so that after one removal by each action the untouched 73 shows that nothing
    // else went.
    for (OBJID id : {71u, 72u, 73u})
        view.AddItem(std::make_unique<CItem>(id, 410001));
    Deliver(Payload(71, 1000301, ITEMACT_BOOTH_VIEW_DEL));
    EXPECT_EQ(view.GetEntryAmount(), 3) << "another booth";
    Deliver(Payload(71, 1000300, ITEMACT_BOOTH_VIEW_DEL));
    // The action that takes goods off the hero's own booth also works on a viewed one when the
    // data names it.
    Deliver(Payload(72, 1000300, ITEMACT_BOOTH_DEL));
    EXPECT_EQ(view.GetEntryAmount(), 1);
    EXPECT_NE(view.FindItem(73), nullptr);
    // The view is part of the global hero, and the items put into it would otherwise stay there
    // after the test.
    view.Clear();
}

} // namespace
