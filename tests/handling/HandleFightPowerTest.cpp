// The server's combat power answers: an item's value, and an item changed.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroPowerTestSupport.h"

namespace {

using namespace roletest;

class HandleFightPower : public HeroPowerTest {};

TEST_F(HandleFightPower, MissingExtraInfoIsAskedAtMostOnceASecondAndTheAnswerIsKept) {
    g_objHero.SetEquipment(1, Item(11, 100));
    g_objHero.SetEquipment(2, Item(12, 100));
    EXPECT_EQ(g_objHero.GetEquipRankPower(), 0);
    EXPECT_EQ(g_objHero.GetEquipRankPower(), 0);
    auto sent = SentOf(_MSG_FIGHTPOWER);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 20);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), FIGHTPOWER_ITEM_EXTINFO);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 11u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 0u);

    m_clock.Advance(999);
    g_objHero.CalcBattlePower();
    EXPECT_TRUE(SentOf(_MSG_FIGHTPOWER).empty());
    m_clock.Advance(1);
    g_objHero.CalcBattlePower();
    sent = SentOf(_MSG_FIGHTPOWER);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 11u) << "the first missing item again";

    // The server's answer: the byte at 16 is the item's value.
    peer::Bytes payload(16, 0);
    payload[0] = FIGHTPOWER_ITEM_EXTINFO;
    peer::Put<std::uint32_t>(payload, 4, 11);
    payload[12] = 3;
    std::uint32_t value = 0;
    ASSERT_TRUE(Receive(_MSG_FIGHTPOWER, payload,
                        [&] { return g_objHero.QueryItemExtInfo(11, &value) == 1; }));
    EXPECT_EQ(value, 3u);
    EXPECT_EQ(CountCommand(Commands(), UICMD_EQUIP_POWER_CHANGED), 1);
    m_clock.Advance(1000);
    EXPECT_EQ(g_objHero.GetEquipRankPower(), 5);
    sent = SentOf(_MSG_FIGHTPOWER);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 12u);
    EXPECT_EQ(g_objHero.QueryItemExtInfo(0, &value), 0);

    // An item changed: the server is asked for its value again.
    payload[0] = FIGHTPOWER_ITEM_CHANGED;
    peer::Put<std::uint32_t>(payload, 4, 12);
    ASSERT_TRUE(Receive(_MSG_FIGHTPOWER, payload, [&] {
        plat::window::PumpMessages();
        return CountCommand(m_commands, UICMD_ALCHEMY_FUSION) == 1;
    }));
    sent = SentOf(_MSG_FIGHTPOWER);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), FIGHTPOWER_ITEM_EXTINFO);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 12u);
}

// Actions 2 and 3 announce the hero's two combat-power values: UI 3006 and
// 3007 with the value at 12, whose rows give them to the hero.
TEST_F(HandleFightPower, TheTwoAnnouncedValuesReachTheHero) {
    struct Case {
        int action;
        std::uint32_t value;
        int command;
        int index;
    };
    for (const Case c :
         {Case{2, 4321, UICMD_HERO_POWER_VALUE_A, 0}, Case{3, 8765, UICMD_HERO_POWER_VALUE_B, 1}}) {
        SCOPED_TRACE(c.action);
        peer::Bytes payload(16, 0);
        payload[0] = static_cast<std::uint8_t>(c.action);
        peer::Put<std::uint32_t>(payload, 4, 99);
        peer::Put<std::uint32_t>(payload, 8, c.value);
        ASSERT_TRUE(Receive(_MSG_FIGHTPOWER, payload, [&] {
            plat::window::PumpMessages();
            return CountCommand(m_commands, c.command) == 1;
        }));
        for (const auto& cmd : m_commands)
            if (cmd.first == c.command) {
                EXPECT_EQ(cmd.second, static_cast<int>(c.value));
            }
        m_commands.clear();
    }
}

// Action 5 answers a qi alchemy step: the item, its stage (byte 16) and its
// target (value at 12) are kept once for the alchemy window and the hero's
// getters, and UI 3005 refreshes the window.
TEST_F(HandleFightPower, TheQiAnswerIsKeptOnceForTheWindowAndTheHero) {
    peer::Bytes payload(16, 0);
    payload[0] = FIGHTPOWER_QI_STATUS;
    peer::Put<std::uint32_t>(payload, 4, 9003);
    peer::Put<std::uint32_t>(payload, 8, 1200);
    payload[12] = 2;
    ASSERT_TRUE(Receive(_MSG_FIGHTPOWER, payload, [&] {
        plat::window::PumpMessages();
        return CountCommand(m_commands, UICMD_ALCHEMY_REFRESH) == 1;
    }));
    int a = 0, b = 0, c = 0;
    g_objHero.GetQiValues(&a, &b, &c);
    EXPECT_EQ(a, 9003);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 1200);
    EXPECT_EQ(g_objHero.GetQiStatus().idItem, 9003u);
    EXPECT_EQ(g_objHero.GetQiStatus().nStage, 2);
    EXPECT_EQ(g_objHero.GetQiStatus().dwTarget, 1200u);
}

} // namespace
