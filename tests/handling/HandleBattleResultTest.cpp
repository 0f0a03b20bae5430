// The end of a battle from the server: the reward tally, the battle grave,
// and the invitation kinds the server never passes on.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroPeerSupport.h"

#include "feature/BattleGrave.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgBattleInvite.h"
#include "network/msg/MsgRewardTally.h"
#include "role/HeroBattle.h"

namespace {

using namespace roletest;

constexpr int kShowResult = 1364;
constexpr int kShowGrave = 1766;

// A tally payload (the record after its header): kind, gains, flag and the
// entries given.
peer::Bytes Tally(int nKind, int nShow, const std::vector<std::pair<std::uint32_t, int>>& rewards,
                  const std::vector<std::pair<std::uint32_t, std::uint16_t>>& extras = {},
                  int nRewardCount = -1) {
    peer::Bytes p(272, 0);
    p[0] = static_cast<std::uint8_t>(nKind);
    peer::Put<std::uint64_t>(p, 4, 0x100000002ull);
    peer::Put<std::uint64_t>(p, 12, 7);
    peer::Put<std::uint64_t>(p, 20, 9);
    p[28] = static_cast<std::uint8_t>(nRewardCount >= 0 ? nRewardCount
                                                        : static_cast<int>(rewards.size()));
    p[29] = static_cast<std::uint8_t>(extras.size());
    p[30] = static_cast<std::uint8_t>(nShow);
    for (std::size_t i = 0; i < rewards.size() && i < 20; ++i) {
        peer::Put<std::uint32_t>(p, 32 + i * 8, rewards[i].first);
        p[32 + i * 8 + 4] = static_cast<std::uint8_t>(rewards[i].second);
    }
    for (std::size_t i = 0; i < extras.size() && i < 10; ++i) {
        peer::Put<std::uint32_t>(p, 192 + i * 8, extras[i].first);
        peer::Put<std::uint16_t>(p, 192 + i * 8 + 4, extras[i].second);
    }
    return p;
}

class HandleBattleResult : public HeroPeerTest {
protected:
    // Runs a shown tally after whatever was sent before it, so that the
    // earlier records have been handled when this returns.
    bool Settle() {
        return Receive(_MSG_REWARDTALLY, Tally(9, 1, {}),
                       [] { return g_objHero.GetBattleResult().ucKind == 9; });
    }
};

TEST_F(HandleBattleResult, TheTallyFillsTheResultAndShowsItOnlyWithItsFlag) {
    const auto& r = g_objHero.GetBattleResult();
    ASSERT_TRUE(Receive(_MSG_REWARDTALLY,
                        Tally(3, 0, {{30002, 1}, {500, 1}, {77, 0}, {88, 5}}, {{41, 6}, {42, 7}}),
                        [&] { return r.ucKind == 3; }));
    EXPECT_EQ(r.ucResult, 0);
    EXPECT_EQ(r.vecUnit, (std::vector<std::uint32_t>{300, 300}));
    EXPECT_EQ(r.vecItem, (std::vector<std::uint32_t>{77}));
    EXPECT_EQ(r.vecId, (std::vector<std::uint32_t>{41, 42}));
    EXPECT_EQ(r.vecValue, (std::vector<std::uint32_t>{6, 7}));
    EXPECT_EQ(r.dwValue[0], 2u);
    EXPECT_EQ(r.dwValue[1], 1u);
    EXPECT_EQ(r.dwValue[4], 9u);
    EXPECT_EQ(CountCommand(Commands(), kShowResult), 0);

    // The next tally starts from an empty record; 123 gives 1 23 times; a
    // count above 20 reads 20 entries.
    std::vector<std::pair<std::uint32_t, int>> many(20, {101, 1});
    many[0] = {123, 1};
    ASSERT_TRUE(
        Receive(_MSG_REWARDTALLY, Tally(4, 1, many, {}, 200), [&] { return r.ucKind == 4; }));
    EXPECT_EQ(r.vecUnit.size(), 23u + 19u);
    EXPECT_TRUE(r.vecItem.empty());
    EXPECT_EQ(r.ucResult, 1);
    const auto cmds = Commands();
    ASSERT_EQ(CountCommand(cmds, kShowResult), 1);
}

TEST_F(HandleBattleResult, AShortTallyIsDroppedWithOneLine) {
    const std::size_t nBefore = LogLinesWith("1043").size();
    peer::Bytes shortTally(100, 0);
    shortTally[0] = 5;
    ASSERT_TRUE(m_peer.SendRecord(_MSG_REWARDTALLY, shortTally));
    ASSERT_TRUE(Settle());
    EXPECT_NE(g_objHero.GetBattleResult().ucKind, 5);
    EXPECT_EQ(LogLinesWith("1043").size(), nBefore + 1);
}

TEST_F(HandleBattleResult, TheGraveTakesItsEntriesAndAsksForEachPhantling) {
    CBattleGrave* pGrave = g_objHero.GetBattleGrave();
    ASSERT_NE(pGrave, nullptr);
    QueryDefaultBattle()->SetHeroCamp(2);
    // Count 0: nothing.
    ASSERT_TRUE(m_peer.SendRecord(_MSG_BATTLEGRAVE, peer::Bytes(16, 0)));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CountCommand(Commands(), kShowGrave), 0);
    EXPECT_EQ(pGrave->GetLeftAmount() + pGrave->GetRightAmount(), 0);
    // A count larger than the record holds is cut to the entries there.
    peer::Bytes p(4 + 24, 0);
    p[0] = 255;
    peer::Put<std::uint32_t>(p, 4, 501);
    peer::Put<std::uint32_t>(p, 8, 1000920);
    p[12] = 2;
    peer::Put<std::uint32_t>(p, 16, 502);
    peer::Put<std::uint32_t>(p, 20, 1000921);
    p[24] = 1;
    ASSERT_TRUE(Receive(_MSG_BATTLEGRAVE, p,
                        [&] { return pGrave->GetLeftAmount() + pGrave->GetRightAmount() == 2; }));
    EXPECT_EQ(pGrave->GetLeft(0).id, 501u);
    EXPECT_EQ(pGrave->GetRight(0).id, 502u);
    const auto cmds = Commands();
    ASSERT_EQ(CountCommand(cmds, kShowGrave), 1);
    for (const auto& c : cmds)
        if (c.first == kShowGrave) {
            EXPECT_EQ(c.second, 2);
        }
    // One observe request per Phantling: its owner, action 3, the Phantling.
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    const std::uint32_t kPhantling[] = {501, 502};
    const std::uint32_t kOwner[] = {1000920, 1000921};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(sent[i].type, _MSG_OBSERVE);
        EXPECT_EQ(sent[i].Get<std::uint16_t>(0), 64u);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(4), kOwner[i]);
        EXPECT_EQ(sent[i].Get<std::uint8_t>(8), 3u);
        EXPECT_EQ(sent[i].Get<std::uint32_t>(12), kPhantling[i]);
    }
    // A list that names a Phantling twice lists it twice; the fall of a
    // listed one adds nothing.
    ASSERT_TRUE(Receive(_MSG_BATTLEGRAVE, p, [&] { return pGrave->GetLeftAmount() == 2; }));
    pGrave->AddPhantling(501, true, 0, 1000920);
    EXPECT_EQ(pGrave->GetLeftAmount(), 2);
    pGrave->Clear();
    EXPECT_FALSE(pGrave->IsListed(501));
    QueryDefaultBattle()->SetHeroCamp(0);
}

TEST_F(HandleBattleResult, OnlyAChallengeFromTheServerIsKept) {
    AddRole(1000920, 0, 4, 4, "Challenger");
    CHeroBattle& battle = g_objHero.GetHeroBattle();
    const OBJID idBefore = battle.GetInviter();
    const int nModeBefore = battle.GetInviteMode();
    for (std::uint8_t ucKind : {2, 3, 4}) {
        peer::Bytes payload(16, 0);
        payload[0] = ucKind;
        peer::Put<std::uint32_t>(payload, 4, 4);
        peer::Put<std::uint32_t>(payload, 8, 1000920);
        ASSERT_TRUE(m_peer.SendRecord(_MSG_BATTLEINVITE, payload));
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(battle.GetInviter(), idBefore);
    EXPECT_EQ(battle.GetInviteMode(), nModeBefore);
    EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_INVITE), 0);
    // The inviter is the sender; the other id names the hero.
    peer::Bytes payload(16, 0);
    payload[0] = 1;
    peer::Put<std::uint32_t>(payload, 4, nModeBefore + 1);
    peer::Put<std::uint32_t>(payload, 8, 1000920);
    peer::Put<std::uint32_t>(payload, 12, kHeroId);
    ASSERT_TRUE(Receive(_MSG_BATTLEINVITE, payload,
                        [&] { return battle.GetInviteMode() == nModeBefore + 1; }));
    EXPECT_EQ(battle.GetInviter(), 1000920u);
    EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_INVITE), 1);
}

} // namespace
