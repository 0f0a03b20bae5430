// The hero picks up the item on its cell: the map-item request leaves once
// the pick-up pose starts, unless the bag is full.
#include "HeroMoveTestSupport.h"

#include "feature/Item.h"
#include "network/msg/MsgMapItem.h"
#include "role/Command.h"

#include <gtest/gtest.h>

#include <memory>

namespace roletest {
namespace {

constexpr OBJID kItemId = 5001;
constexpr int kBagCapacity = 40;

class HeroPickUpTest : public HeroMoveTest {
protected:
    // The command names cell 3, 3, the cell given to UseMap, so no walk comes before the pose. One
    // ProcessCommand call is enough for the request to be found by Sent(). A failing ASSERT_TRUE
    // leaves this helper only, and the test body goes on.
    void PickUpHere() {
        CCommand cmd;
        cmd.iType = _COMMAND_PICKUP;
        cmd.posCell = POINT{3, 3};
        cmd.idTarget = kItemId;
        cmd.nParam = 1;
        ASSERT_TRUE(m_hero.SetCommand(&cmd));
        m_hero.ProcessCommand();
    }
};

TEST_F(HeroPickUpTest, ThePickUpPoseSendsTheMapItemRequestOrSaysTheBagIsFull) {
    UseMap(10, 10, "", 3, 3);
    Connect();
    SetText(160408, "Your bag is full");

    PickUpHere();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_MAPITEM);
    // The fields are read by byte offset with explicit widths, so this also pins the record's
    // layout.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(offsetof(SMsgMapItem, id)), kItemId);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(offsetof(SMsgMapItem, usPosX)), 3);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(offsetof(SMsgMapItem, usPosY)), 3);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(offsetof(SMsgMapItem, ucAction)), MAPITEM_PICKUP);
    EXPECT_TRUE(Chat().empty());

    // Ids 100 to 139 fill all 40 places and stay clear of kItemId. The same command must then end
    // in one hint line and no request.
    for (int i = 0; i < kBagCapacity; ++i)
        m_hero.AddBagItem(std::make_unique<CItem>(static_cast<std::uint32_t>(100 + i), 1u));
    PickUpHere();
    EXPECT_TRUE(Sent().empty());
    const auto lines = Chat();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Your bag is full");
    EXPECT_EQ(lines[0].channel, CHAT_CHANNEL_HINT_SECOND);
}

} // namespace
} // namespace roletest
