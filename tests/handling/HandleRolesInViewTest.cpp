// Players, NPCs and monsters appearing in view (1014, 2030, 1109).
#include "role/HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "network/msg/MsgCallPhantlingInfo.h"
#include "network/msg/MsgNpcInfo.h"
#include "network/msg/MsgNpcInfoEX.h"
#include "network/msg/MsgPlayer.h"
#include "network/msg/MsgUserCopyInfo.h"
#include "roledata/RoleData.h"
#include "world/RoleDataFile.h"

#include <string>

namespace {

using namespace roletest;
using peer::Bytes;

class RolesInView : public HeroPeerTest {
protected:
    ~RolesInView() override {
        RoleDataQuery()->Clear();
        GameDataSetQuery()->Clear();
    }

    // A 1014 payload with its name.
    static Bytes Player(OBJID id, const std::string& name, int x = 4, int y = 5) {
        Bytes p(PLAYER_LIST_OFFSET - 4, 0);
        peer::Put<std::uint32_t>(p, PlayerInfo::ID - 4, id);
        peer::Put<std::uint32_t>(p, PlayerInfo::LOOK - 4, 1003);
        peer::Put<std::uint16_t>(p, PlayerInfo::CELL_X - 4, static_cast<std::uint16_t>(x));
        peer::Put<std::uint16_t>(p, PlayerInfo::CELL_Y - 4, static_cast<std::uint16_t>(y));
        p.push_back(1);
        p.push_back(static_cast<std::uint8_t>(name.size()));
        p.insert(p.end(), name.begin(), name.end());
        return p;
    }
    static Bytes Npc(OBJID id, int kind, std::uint32_t look, OBJID owner = 0) {
        Bytes p(NPCINFO_LIST_OFFSET - 4 + 1, 0);
        peer::Put<std::uint32_t>(p, NpcInfo::ID - 4, id);
        peer::Put<std::uint16_t>(p, NpcInfo::CELL_X - 4, 6);
        peer::Put<std::uint16_t>(p, NpcInfo::CELL_Y - 4, 7);
        peer::Put<std::uint32_t>(p, NpcInfo::LOOK - 4, look);
        peer::Put<std::uint16_t>(p, NpcInfo::KIND - 4, static_cast<std::uint16_t>(kind));
        peer::Put<std::uint32_t>(p, NpcInfo::OWNER - 4, owner);
        return p;
    }
    // Sends a record and runs frames until the client has answered the turn
    // of an unknown role sent after it: the record before has then run.
    void Run(std::uint16_t type, const Bytes& payload) {
        ASSERT_TRUE(m_peer.SendRecord(type, payload));
        Bytes turn(32, 0);
        peer::Put<std::uint32_t>(turn, 4, 4242);
        peer::Put<std::uint16_t>(turn, 28, 79);
        ASSERT_TRUE(m_peer.SendRecord(1010, turn));
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            return !m_peer.ReadSentRecords().empty();
        }));
    }
};

TEST_F(RolesInView, APlayerIsMadeOnceAndUpdatedInPlace) {
    Run(1014, Player(1000555, "Mira", 4, 5));
    CPlayer* pRole = g_objPlayerSet.GetPlayer(1000555, 0);
    ASSERT_NE(pRole, nullptr);
    EXPECT_STREQ(pRole->GetName(), "Mira");
    const int amount = g_objPlayerSet.GetPlayerAmount();
    Run(1014, Player(1000555, "Mira", 8, 9));
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), amount);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(1000555, 0), pRole);
    EXPECT_EQ(pRole->GetSyncX(), 8);
    EXPECT_EQ(pRole->GetSyncY(), 9);
}

TEST_F(RolesInView, ARecordWithTheHerosIdIsLoggedAndIgnored) {
    const int amount = g_objPlayerSet.GetPlayerAmount();
    Run(1014, Player(kHeroId, "Hero"));
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), amount);
    bool logged = false;
    for (const auto& line : testsupport::DebugLogLines())
        logged |=
            line.find("Got a player with hero id! " + std::to_string(kHeroId)) != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(RolesInView, ALegionGuardOfRank990TakesItsLifeInHundreds) {
    RoleDataQuery()->SetRecord(ROLETABLE_GUARD, 990,
                               CRoleRecord(8).PutU32(0, 90000).PutU32(4, 130));
    Bytes p = Player(150001, "Guard");
    peer::Put<std::uint16_t>(p, PlayerInfo::SYN_RANK - 4, 990);
    peer::Put<std::uint16_t>(p, PlayerInfo::LIFE - 4, 321);
    Run(1014, p);
    CPlayer* pRole = g_objPlayerSet.GetPlayer(150001, 0);
    ASSERT_NE(pRole, nullptr);
    EXPECT_EQ(pRole->GetRoleKind(), 9);
    EXPECT_EQ(pRole->GetLife(), 32100);
    EXPECT_EQ(pRole->GetMaxLife(), 90000);
    EXPECT_EQ(pRole->GetScale(), 130);
}

TEST_F(RolesInView, AnNpcTakesItsRecordsNameAndAListNameReplacesIt) {
    RoleDataQuery()->SetRecord(ROLETABLE_NPC_TYPE, 100,
                               CRoleRecord(68).PutText(NPCTYPE_NAME, "Smith", 32));
    Run(2030, Npc(2001, 4, 1003));
    CPlayer* pRole = g_objPlayerSet.GetPlayer(2001, 0);
    ASSERT_NE(pRole, nullptr);
    EXPECT_STREQ(pRole->GetName(), "Smith");
    EXPECT_EQ(pRole->GetDir(), 3);
    // Without its record the NPC is not added.
    Run(2030, Npc(2002, 4, 5553));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(2002, 0), nullptr);
}

TEST_F(RolesInView, TheHerosOwnSummonInViewIsLeftAsItIs) {
    // A summon of an unknown Phantling type is not made.
    Run(2030, Npc(700001, 201, 1003, kHeroId));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(700001, 0), nullptr);
    RoleDataQuery()->SetRecord(ROLETABLE_PHANTLING_LOOK, 1003,
                               CRoleRecord(8).PutU32(PHANTLINGTYPE_LOOK, 1001));
    Run(2030, Npc(700001, 201, 1003, kHeroId));
    CPlayer* pRole = g_objPlayerSet.GetPlayer(700001, 0);
    ASSERT_NE(pRole, nullptr);
    pRole->SetName("Kept");
    Bytes again = Npc(700001, 201, 1003, kHeroId);
    peer::Put<std::uint16_t>(again, NpcInfo::CELL_X - 4, 20);
    Run(2030, again);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(700001, 0), pRole);
    EXPECT_STREQ(pRole->GetName(), "Kept");
    EXPECT_EQ(pRole->GetSyncX(), 6);
}

TEST_F(RolesInView, ABossWithoutAPositiveScaleTextGetsScale120) {
    RoleDataQuery()->SetRecord(ROLETABLE_NPC_TYPE, 100,
                               CRoleRecord(68).PutText(NPCTYPE_NAME, "Boss", 32));
    for (const char* text : {"", "0 is no size", "-5"}) {
        SCOPED_TRACE(text);
        GameDataSetQuery()->SetStr(180000, text);
        Run(2030, Npc(3001, 210, 1003));
        CPlayer* pRole = g_objPlayerSet.GetPlayer(3001, 0);
        ASSERT_NE(pRole, nullptr);
        EXPECT_EQ(pRole->GetScale(), 120);
    }
    GameDataSetQuery()->SetStr(180000, "150 the boss comes");
    Run(2030, Npc(3001, 210, 1003));
    ASSERT_NE(g_objPlayerSet.GetPlayer(3001, 0), nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(3001, 0)->GetScale(), 150);
}

TEST_F(RolesInView, An1109ForAnIdInViewReplacesTheRole) {
    RoleDataQuery()->SetRecord(ROLETABLE_NPC_TYPE, 100,
                               CRoleRecord(68).PutText(NPCTYPE_NAME, "Keeper", 32));
    auto npcEx = [](std::uint32_t life) {
        Bytes p(NPCINFOEX_LIST_OFFSET - 4 + 1, 0);
        peer::Put<std::uint32_t>(p, 0, 4001);
        peer::Put<std::uint32_t>(p, 4, 1000);
        peer::Put<std::uint32_t>(p, 8, life);
        peer::Put<std::uint16_t>(p, 12, 3);
        peer::Put<std::uint16_t>(p, 14, 4);
        peer::Put<std::uint16_t>(p, 16, 1002);
        peer::Put<std::uint16_t>(p, 18, 7);
        return p;
    };
    Run(1109, npcEx(900));
    CPlayer* pFirst = g_objPlayerSet.GetPlayer(4001, 0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetLife(), 900);
    EXPECT_STREQ(pFirst->GetName(), "Keeper");
    const int amount = g_objPlayerSet.GetPlayerAmount();
    Run(1109, npcEx(500));
    CPlayer* pSecond = g_objPlayerSet.GetPlayer(4001, 0);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->GetLife(), 500);
    EXPECT_EQ(pSecond->GetMaxLife(), 1000);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), amount);
}

TEST_F(RolesInView, ACalledPhantlingNeedsItsTypeAndAUserCopyIsUpdatedInPlace) {
    auto called = [](std::uint32_t type) {
        Bytes p(CALLPHANTLING_LIST_OFFSET - 4, 0);
        peer::Put<std::uint32_t>(p, 0, 710001);
        peer::Put<std::uint32_t>(p, 4, type);
        peer::Put<std::uint32_t>(p, 8, kHeroId);
        peer::Put<std::uint16_t>(p, 24, 3);
        peer::Put<std::uint16_t>(p, 26, 4);
        p.insert(p.end(), {1, 3, 'P', 'i', 'p'});
        return p;
    };
    Run(2074, called(8888));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(710001, 0), nullptr);
    RoleDataQuery()->SetRecord(ROLETABLE_PHANTLING_LOOK, 8888,
                               CRoleRecord(8).PutU32(PHANTLINGTYPE_LOOK, 1001));
    Run(2074, called(8888));
    ASSERT_NE(g_objPlayerSet.GetPlayer(710001, 0), nullptr);
    EXPECT_STREQ(g_objPlayerSet.GetPlayer(710001, 0)->GetName(), "Pip");
    EXPECT_EQ(g_objPlayerSet.GetPlayer(710001, 0)->GetRoleKind(), 201);

    auto copy = [](int x) {
        Bytes p(USERCOPY_LIST_OFFSET - 4, 0);
        peer::Put<std::uint32_t>(p, UserCopy::ID - 4, 1000777 + 5);
        peer::Put<std::uint32_t>(p, UserCopy::LOOK - 4, 1003);
        peer::Put<std::uint16_t>(p, UserCopy::CELL_X - 4, static_cast<std::uint16_t>(x));
        p.insert(p.end(), {1, 4, 'E', 'c', 'h', 'o'});
        return p;
    };
    Run(2075, copy(3));
    CPlayer* pCopy = g_objPlayerSet.GetPlayer(1000777 + 5, 0);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_STREQ(pCopy->GetName(), "Echo");
    const int amount = g_objPlayerSet.GetPlayerAmount();
    Run(2075, copy(7));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(1000777 + 5, 0), pCopy);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), amount);
    POINT cell{};
    pCopy->GetCellPos(&cell);
    EXPECT_EQ(cell.x, 7);
}

} // namespace
