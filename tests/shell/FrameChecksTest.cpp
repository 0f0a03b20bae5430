// The in-game frame's watchers on a real link: worn equipment warns in the
// chat at a tenth of its maximum durability, at most 500; the reserves refill
// the hero's life and mana with record 1314 every three seconds, from level 60
// only while the reserve holds something.
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "network/msg/MsgReserveRefill.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class FrameChecks : public ::testing::Test {
protected:
    FrameChecks() { InstallGameHooks(); }
    ~FrameChecks() override {
        g_objNetwork.Destroy();
        dlg.reset();
        g_objHero.Reset();
        g_objChatMsgList.Clear();
        GameDataSetQuery()->Clear();
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        g_objHero.Reset();
        g_objChatMsgList.Clear();
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
    }
    // The refill actions the peer received.
    std::vector<int> Refills(peer::GamePeer& peer) {
        g_objNetwork.ProcessNetMsg();
        std::vector<int> actions;
        for (const auto& r : peer.ReadSentRecords())
            if (r.type == _MSG_RESERVEREFILL)
                actions.push_back(r.Get<std::uint16_t>(4));
        return actions;
    }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{1000};
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(FrameChecks, WornEquipmentWarnsBelowATenthAtMostFiveHundred) {
    GameDataSetQuery()->SetStr(200612, "%s is worn");
    const struct {
        int pos;
        const char* name;
        int durability, maximum;
        bool warned;
    } cases[] = {
        {1, "helm", 499, 8000, true}, {2, "mail", 500, 8000, false}, {3, "ring", 89, 900, true},
        {4, "blade", 90, 900, false}, {6, "boots", 0, 900, false},
    };
    for (const auto& c : cases) {
        auto item = std::make_unique<CItem>(100 + c.pos, 110000 + c.pos);
        item->m_usDurability = static_cast<std::uint16_t>(c.durability);
        item->m_usMaxDurability = static_cast<std::uint16_t>(c.maximum);
        std::snprintf(item->m_szName, sizeof item->m_szName, "%s", c.name);
        g_objHero.SetEquipment(c.pos, std::move(item));
    }
    clock.Advance(299999 - 1000);
    dlg->CheckEquipDurability(); // five minutes not yet past
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    clock.Advance(1);
    dlg->CheckEquipDurability();
    dlg->CheckEquipDurability();
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
        lines.push_back(g_objChatMsgList.GetLine(i)->text);
    EXPECT_EQ(lines, (std::vector<std::string>{"helm is worn", "ring is worn"}));
}

TEST_F(FrameChecks, RefillsComeEveryThreeSecondsFromWhatTheReservesAllow) {
    peer::GamePeer peer;
    g_objNetwork.Destroy();
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    g_objHero.SetLevel(59);
    g_objHero.SetMaxLife(100);
    g_objHero.SetLife(50);
    g_objHero.SetMaxMana(100);
    g_objHero.SetMana(40);
    g_objHero.SetReserveAmounts(0, 0);
    dlg->AutoSupply(false); // the first call only takes the time
    clock.Advance(2999);
    dlg->AutoSupply(false);
    EXPECT_TRUE(Refills(peer).empty());
    clock.Advance(1);
    dlg->AutoSupply(false);
    EXPECT_EQ(Refills(peer), (std::vector<int>{0, 1}));
    // Level 60: an empty life reserve refills nothing; mana has some left.
    g_objHero.SetLevel(60);
    g_objHero.SetReserveAmounts(0, 30);
    dlg->AutoSupply(true);
    EXPECT_EQ(Refills(peer), (std::vector<int>{1}));
    // Full mana: nothing to refill.
    g_objHero.SetMana(100);
    dlg->AutoSupply(true);
    EXPECT_TRUE(Refills(peer).empty());
}

// The line-up's Phantlings draw on the hero's life reserve too, in the
// line-up's order; Phantlings outside it and those at full life do not.
TEST_F(FrameChecks, LineUpPhantlingsBelowFullLifeAreRefilled) {
    peer::GamePeer peer;
    g_objNetwork.Destroy();
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    constexpr std::uint32_t kGrowingType = 5050;
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kGrowingType,
                                 CRoleRecord().PutU32(PhantlingTypeLayout::GROWTH, 3));
    const struct {
        std::uint32_t id;
        std::uint16_t position; // 0: not in the line-up
        std::uint32_t type, life;
    } phantlings[] = {
        // 100 + 3 x 10 + 3 x (6 + 6) / 6 = 136 at full life.
        {81, 10, kGrowingType, 136}, {82, 40, kGrowingType, 135},
        {83, 40, kGrowingType, 1},                    // the same group: its next place
        {84, 0, kGrowingType, 1},    {85, 21, 0, 99}, // no type record: its initial life is all
    };
    for (const auto& c : phantlings) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = c.id;
        p->m_idType = c.type;
        p->SetInitAttr(1, 100, true);
        p->SetPoints(1, 10, true);
        p->SetPoints(2, 6, true);
        p->SetPoints(7, 6, true);
        p->SetLife(c.life);
        p->SetPosition(c.position);
        g_objHero.AddPhantling(std::move(p));
        dlg->DispatchCommand(1250, static_cast<int>(c.id));
    }
    // Each refill: action 2 with the Phantling's id.
    auto phantlingRefills = [&] {
        g_objNetwork.ProcessNetMsg();
        std::vector<std::uint32_t> ids;
        for (const auto& r : peer.ReadSentRecords())
            if (r.type == _MSG_RESERVEREFILL && r.Get<std::uint16_t>(4) == 2)
                ids.push_back(r.Get<std::uint32_t>(8));
        return ids;
    };
    g_objHero.SetMaxLife(100);
    g_objHero.SetLife(100);
    g_objHero.SetMaxMana(100);
    g_objHero.SetMana(100);
    const struct {
        unsigned level;
        int lifeReserve;
        std::vector<std::uint32_t> want;
    } steps[] = {
        {59, 0, {85, 82, 83}}, // the deputy comes before the followers
        {60, 0, {}},
        {60, 1, {85, 82, 83}},
    };
    for (const auto& step : steps) {
        g_objHero.SetLevel(step.level);
        g_objHero.SetReserveAmounts(step.lifeReserve, 0);
        dlg->AutoSupply(true);
        EXPECT_EQ(phantlingRefills(), step.want) << "level " << step.level;
    }
    g_objHero.ClearPhantlings();
    RoleDataExQuery()->Clear();
}

} // namespace

namespace {

// The status regions of the map (kind 20 in the role data): entering plays
// "StatusRegion" on its picture, leaving "LeaveRegion"; not after a battle
// inside, and not when the hero left by changing maps.
TEST_F(FrameChecks, StatusRegionsWelcomeOnceAndSayGoodbyeOnTheirOwnMap) {
    namespace L = RoleDataLayout;
    CRoleRecord region;
    region.PutU32(L::REGION_MAP, 1001)
        .PutU32(L::REGION_X, 10)
        .PutU32(L::REGION_Y, 10)
        .PutU32(L::REGION_KIND, 20)
        .PutU32(L::REGION_WIDTH, 5)
        .PutU32(L::REGION_HEIGHT, 5);
    RoleDataExQuery()->SetRecord(ROLETABLE_REGION, 0, region);
    QueryDefaultGamemap()->SetMapId(1001);
    CYvBaseWindow& pic = dlg->m_picStatusRegion;
    auto effects = [&] {
        std::string out;
        for (const auto& e : pic.GetFgEffects())
            out += e + " ";
        return out + (pic.IsWindowVisible() ? "shown" : "hidden");
    };
    const struct {
        int x, y, map;
        bool silence; // a battle has just ended
        bool effectEnds;
        const char* want;
    } steps[] = {
        {2, 2, 1001, false, false, "hidden"},
        {11, 11, 1001, false, false, "StatusRegion shown"},
        {12, 11, 1001, false, true, "hidden"}, // the effect ended
        {3, 3, 1001, false, false, "LeaveRegion shown"},
        {11, 11, 1001, false, true, "StatusRegion shown"},
        // A battle ended inside: silenced until the hero has been outside.
        {3, 3, 1001, false, true, "LeaveRegion shown"},
        {11, 11, 1001, true, true, "shown"},
        {12, 12, 1001, false, false, "shown"},
        {3, 3, 1001, false, false, "hidden"},
        {11, 11, 1001, false, false, "StatusRegion shown"},
        // Gone to another map: no goodbye.
        {11, 11, 1002, false, true, "hidden"},
    };
    for (const auto& s : steps) {
        QueryDefaultGamemap()->SetMapId(s.map);
        g_objHero.SetPos(s.x, s.y);
        if (s.silence)
            dlg->SilenceStatusRegion();
        if (s.effectEnds) {
            pic.DeleteFgEffect("StatusRegion");
            pic.DeleteFgEffect("LeaveRegion");
        }
        dlg->UpdateStatusRegion();
        EXPECT_EQ(effects(), s.want) << "at " << s.x << "," << s.y << " map " << s.map;
    }
    RoleDataExQuery()->Clear();
}

} // namespace
