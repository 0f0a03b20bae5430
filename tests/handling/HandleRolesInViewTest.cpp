// Players, NPCs and monsters appearing in view (1014, 2030, 1109).
#include "role/HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "network/msg/MsgCallPhantlingInfo.h"
#include "network/msg/MsgNpcInfo.h"
#include "network/msg/MsgNpcInfoEX.h"
#include "network/msg/MsgPlayer.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgUserCopyInfo.h"
#include "peer/ActionRecord.h"
#include "role/ChatBubble.h"
#include "role/Command.h"
#include "role/SayHelloMgr.h"
#include "roledata/RoleData.h"
#include "support/SentRecords.h"
#include "support/TestRoleData.h"
#include "world/RoleDataFile.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace roletest;
using peer::Bytes;

class RolesInView : public HeroPeerTest {
protected:
    ~RolesInView() override {
        g_objHero.GetSayHelloMgr()->Reset();
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        g_objHero.SetWatchName(0, "");
        g_objHero.SetWatchName(1, "");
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
    // The command the role was given last: queued behind the one it runs,
    // or the one it runs.
    static CCommand LastCommand(const CPlayer& role) {
        const auto& queue = role.GetCommandQueue();
        return queue.empty() ? role.GetCommand() : queue.back();
    }
    // The role's auto-join and team-open flags (the record's codes 113 and
    // 114, read by the team suggestions) and its code-115 value.
    static std::vector<std::int64_t> Codes113To115(const CPlayer& role) {
        return {role.GetFlag113(), role.GetShowTeam(), role.GetCodeValue(115)};
    }
    // Sends a record and runs frames until the client has answered the turn
    // of an unknown role sent after it: the record before has then run.
    void Run(std::uint16_t type, const Bytes& payload) {
        ASSERT_TRUE(m_peer.SendRecord(type, payload));
        ASSERT_TRUE(m_peer.SendRecord(1010, peer::ActionPayload(4242, 79)));
        ASSERT_TRUE(
            testsupport::NetworkFramesUntil([&] { return !m_peer.ReadSentRecords().empty(); }));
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
    // The boss's monster type 1003 shows Phantling type 8801's look.
    ASSERT_EQ(testsupport::LoadTestRoleData("npcviews.txt"), 5);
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
    // The role takes the record's kind, by which a click on it acts (5: the
    // look choice); so do the kinds with a view of their own.
    for (const std::uint16_t kind : {std::uint16_t{5}, std::uint16_t{10}, std::uint16_t{14}}) {
        Bytes p = npcEx(900);
        peer::Put<std::uint16_t>(p, 18, kind);
        Run(1109, p);
        ASSERT_NE(g_objPlayerSet.GetPlayer(4001, 0), nullptr) << kind;
        EXPECT_EQ(g_objPlayerSet.GetPlayer(4001, 0)->GetRoleKind(), kind);
    }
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

TEST_F(RolesInView, APlayerTakesItsMountTitleValuesAndPoseFromTheRecord) {
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 7001,
                                 CRoleRecord().PutU32(handlershared::PHANTLING_TYPE_MOUNT, 5555));
    RoleDataQuery()->SetRecord(ROLETABLE_MAP_LOOK,
                               static_cast<std::uint64_t>(QueryDefaultGamemap()->GetMapDocId()),
                               CRoleRecord().PutU32(MAPLOOK_MOUNT, 0).PutU32(MAPLOOK_SCALE, 140));
    Bytes p = Player(1000555, "Mira");
    peer::Put<std::uint32_t>(p, PlayerInfo::LOOK - 4, 2021003); // sex 1, face 202? face = v/10000
    peer::Put<std::uint32_t>(p, PlayerInfo::RIDE_TYPE - 4, 7001);
    peer::Put<std::uint32_t>(p, PlayerInfo::STATUS0 - 4, 0x20); // lies on the ground
    peer::Put<std::uint8_t>(p, PlayerInfo::VALUE52 - 4, 52);
    peer::Put<std::uint8_t>(p, PlayerInfo::NOBILITY - 4, 2);
    peer::Put<std::uint16_t>(p, PlayerInfo::LEVEL - 4, 80);
    peer::Put<std::uint16_t>(p, PlayerInfo::VALUE92 - 4, 92);
    peer::Put<std::uint16_t>(p, PlayerInfo::VALUE94 - 4, 94);
    peer::Put<std::uint8_t>(p, PlayerInfo::TITLE - 4, 4);
    peer::Put<std::uint8_t>(p, PlayerInfo::DIR - 4, 6);
    peer::Put<std::uint16_t>(p, PlayerInfo::VALUE106 - 4, 106);
    peer::Put<std::uint16_t>(p, PlayerInfo::VALUE108 - 4, 108);
    peer::Put<std::uint8_t>(p, PlayerInfo::FLAG113 - 4, 1);
    peer::Put<std::uint8_t>(p, PlayerInfo::FLAG114 - 4, 1);
    peer::Put<std::uint8_t>(p, PlayerInfo::TEAM_COUNT - 4, 3);
    peer::Put<std::uint16_t>(p, PlayerInfo::VALUE114 - 4, 114);
    Commands();
    Run(1014, p);
    CPlayer* pRole = g_objPlayerSet.GetPlayer(1000555, 0);
    ASSERT_NE(pRole, nullptr);
    EXPECT_EQ(pRole->GetMount(), 5555);
    EXPECT_EQ(pRole->GetScale(), 140);
    EXPECT_EQ(pRole->GetTitle(), 4u);
    EXPECT_EQ(pRole->GetFace(), 202);
    EXPECT_EQ(pRole->GetNobilityRank(), 2);
    for (int offset : {52, 92, 94, 106, 108, 114})
        EXPECT_EQ(pRole->GetRecordValue(offset), offset) << offset;
    EXPECT_EQ(Codes113To115(*pRole), (std::vector<std::int64_t>{1, 1, 3}));
    // Status bit 0x20: it lies on the ground (action 331 over and over).
    EXPECT_EQ(LastCommand(*pRole).iType, _COMMAND_REPEAT);
    EXPECT_EQ(LastCommand(*pRole).nAction, 331);
    EXPECT_EQ(pRole->GetDir(), 6);
    // A rank shows its effect as the role comes into view.
    EXPECT_EQ(CountCommand(Commands(), 1370), 1);

    // Without a ridden Phantling the riding flag holds the riding pose; a
    // player below level 70 keeps no value at 108.
    Bytes q = Player(1000556, "Tobin");
    peer::Put<std::uint32_t>(q, PlayerInfo::RIDE_FLAG - 4, 1);
    peer::Put<std::uint16_t>(q, PlayerInfo::LEVEL - 4, 69);
    peer::Put<std::uint16_t>(q, PlayerInfo::VALUE108 - 4, 108);
    Run(1014, q);
    CPlayer* pRider = g_objPlayerSet.GetPlayer(1000556, 0);
    ASSERT_NE(pRider, nullptr);
    EXPECT_TRUE(pRider->IsPoseHeld());
    EXPECT_EQ(pRider->GetRecordValue(108), 0);
    EXPECT_EQ(LastCommand(*pRider).iType, _COMMAND_STAND);
    EXPECT_EQ(LastCommand(*pRider).nAction, 100);
}

TEST_F(RolesInView, AWatchedNameAsksOnlyWhenItsPlayerFirstComesIntoView) {
    g_objHero.SetWatchName(1, "Mira");
    auto sent = [&](const Bytes& payload) {
        std::vector<int> got;
        EXPECT_TRUE(m_peer.SendRecord(1014, payload));
        EXPECT_TRUE(m_peer.SendRecord(1010, peer::ActionPayload(4242, 79)));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            for (const auto& r : m_peer.ReadSentRecords())
                got.push_back(r.type == 1015 ? 10150 + r.Get<std::uint8_t>(12) : r.type);
            return !got.empty() && got.back() == 1010;
        }));
        return got;
    };
    EXPECT_EQ(sent(Player(1000555, "Mira")), (std::vector<int>{10164, 1010}));
    EXPECT_EQ(sent(Player(1000555, "Mira", 6, 6)), (std::vector<int>{1010}));
    EXPECT_EQ(sent(Player(1000557, "Other")), (std::vector<int>{1010}));
}

TEST_F(RolesInView, TeamsLineUpBehindTheirLeaderOnceWhollyInView) {
    // The hero leads a team of itself and Mira: Mira walks behind the hero.
    g_objHero.AddTeamMember(kHeroId);
    g_objHero.AddTeamMember(1000555);
    Run(1014, Player(1000555, "Mira", 9, 9));
    CPlayer* pMira = g_objPlayerSet.GetPlayer(1000555, 0);
    ASSERT_NE(pMira, nullptr);
    EXPECT_EQ(pMira->GetLeader(), &g_objHero);
    POINT cell{};
    pMira->GetCellPos(&cell);
    EXPECT_LE(std::abs(cell.x - 2) + std::abs(cell.y - 2), 2) << cell.x << "," << cell.y;

    // Another team: its member first, then its leader naming it.
    Run(1014, Player(1000601, "Ivo", 12, 12));
    Bytes leader = Player(1000600, "Kai", 5, 5);
    peer::Put<std::uint32_t>(leader, PlayerInfo::STATUS0 - 4, 0x40);
    peer::Put<std::uint8_t>(leader, PlayerInfo::TEAM_COUNT - 4, 1);
    peer::Put<std::uint32_t>(leader, PlayerInfo::TEAM_IDS - 4, 1000601);
    Run(1014, leader);
    EXPECT_EQ(g_objPlayerSet.GetTeamLeaderId(1000601), 1000600u);
    CPlayer* pIvo = g_objPlayerSet.GetPlayer(1000601, 0);
    CPlayer* pKai = g_objPlayerSet.GetPlayer(1000600, 0);
    ASSERT_NE(pIvo, nullptr);
    EXPECT_EQ(pIvo->GetLeader(), pKai);
    pIvo->GetCellPos(&cell);
    EXPECT_LE(std::abs(cell.x - 5) + std::abs(cell.y - 5), 2) << cell.x << "," << cell.y;
}

TEST_F(RolesInView, AUserCopyTakesItsMountFlagsAndPose) {
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 7002,
                                 CRoleRecord().PutU32(handlershared::PHANTLING_TYPE_MOUNT, 6666));
    Bytes p(USERCOPY_LIST_OFFSET - 4, 0);
    peer::Put<std::uint32_t>(p, UserCopy::ID - 4, 1000900);
    peer::Put<std::uint32_t>(p, UserCopy::LOOK - 4, 1003);
    peer::Put<std::uint32_t>(p, UserCopy::RIDE_TYPE - 4, 7002);
    peer::Put<std::uint8_t>(p, UserCopy::FLAG113 - 4, 1);
    peer::Put<std::uint8_t>(p, UserCopy::FLAG114 - 4, 0);
    peer::Put<std::uint8_t>(p, UserCopy::VALUE115 - 4, 9);
    peer::Put<std::uint8_t>(p, UserCopy::DIR - 4, 3);
    p.insert(p.end(), {1, 4, 'E', 'c', 'h', 'o'});
    Run(2075, p);
    CPlayer* pCopy = g_objPlayerSet.GetPlayer(1000900, 0);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetMount(), 6666);
    EXPECT_EQ(Codes113To115(*pCopy), (std::vector<std::int64_t>{1, 0, 9}));
    EXPECT_EQ(LastCommand(*pCopy).iType, _COMMAND_EMOTE);
    EXPECT_EQ(LastCommand(*pCopy).nAction, 100);
    EXPECT_EQ(pCopy->GetDir(), 3);
}

// A reduced player (2030, role kind 202) is made once and updated in place
// like a user copy: mount, flags 113-115, status words and their stand or
// lying command, name checks, the gear of players, and the team chain.
TEST_F(RolesInView, AReducedPlayerIsUpdatedInPlaceWithItsMountAndFlags) {
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 7003,
                                 CRoleRecord().PutU32(handlershared::PHANTLING_TYPE_MOUNT, 7777));
    g_objHero.SetWatchName(0, "Rook");
    auto reduced = [](OBJID id, const char* name, int x, std::uint32_t status0) {
        Bytes p = Npc(id, 202, 2051003); // face 205, sex 1, look 3
        peer::Put<std::uint16_t>(p, NpcInfo::CELL_X - 4, static_cast<std::uint16_t>(x));
        peer::Put<std::uint32_t>(p, NpcInfo::RIDE_TYPE - 4, 7003);
        peer::Put<std::uint32_t>(p, NpcInfo::STATUS0 - 4, status0);
        peer::Put<std::uint32_t>(p, NpcInfo::ARMOR - 4, 130001);
        peer::Put<std::uint16_t>(p, NpcInfo::HAIR - 4, 2005);
        peer::Put<std::uint8_t>(p, NpcInfo::DIR - 4, 5);
        peer::Put<std::uint8_t>(p, NpcInfo::FLAG113 - 4, 1);
        peer::Put<std::uint8_t>(p, NpcInfo::FLAG114 - 4, 1);
        peer::Put<std::uint8_t>(p, NpcInfo::VALUE115 - 4, 4);
        p.back() = 1; // the list: one name
        p.push_back(static_cast<std::uint8_t>(std::strlen(name)));
        p.insert(p.end(), name, name + std::strlen(name));
        return p;
    };
    // The hero watches the name: its first record asks about it once.
    ASSERT_TRUE(m_peer.SendRecord(2030, reduced(1000700, "Rook", 3, 0)));
    std::vector<int> asked;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        for (const auto& r : m_peer.ReadSentRecords())
            if (r.type == 1015)
                asked.push_back(r.Get<std::uint8_t>(12));
        return !asked.empty();
    }));
    EXPECT_EQ(asked, std::vector<int>{13});
    CPlayer* pRook = g_objPlayerSet.GetPlayer(1000700, 0);
    ASSERT_NE(pRook, nullptr);
    EXPECT_EQ(pRook->GetRoleKind(), 11);
    EXPECT_EQ(pRook->GetMount(), 7777);
    EXPECT_EQ(pRook->GetFace(), 205);
    EXPECT_EQ(pRook->m_Info.nArmor, 130001);
    EXPECT_EQ(Codes113To115(*pRook), (std::vector<std::int64_t>{1, 1, 4}));
    EXPECT_EQ(pRook->GetDir(), 5);
    EXPECT_EQ(pRook->GetSyncX(), 3);
    EXPECT_EQ(LastCommand(*pRook).iType, _COMMAND_EMOTE);

    // The same id again: the role in view is updated, not replaced; lying
    // on the ground (status 0x20) repeats action 331.
    const int nAmount = g_objPlayerSet.GetPlayerAmount();
    Run(2030, reduced(1000700, "Rook", 8, 0x20));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(1000700, 0), pRook);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), nAmount);
    EXPECT_EQ(pRook->GetSyncX(), 8);
    EXPECT_EQ(LastCommand(*pRook).iType, _COMMAND_REPEAT);
    EXPECT_EQ(LastCommand(*pRook).nAction, 331);

    // A member of the hero's team comes as a reduced player: once the team
    // is wholly in view it walks behind the hero.
    g_objHero.AddTeamMember(kHeroId);
    g_objHero.AddTeamMember(1000701);
    Run(2030, reduced(1000701, "Mira", 9, 0));
    CPlayer* pMira = g_objPlayerSet.GetPlayer(1000701, 0);
    ASSERT_NE(pMira, nullptr);
    EXPECT_EQ(pMira->GetLeader(), &g_objHero);
}

// The kinds whose look comes from a record: a kind-203 NPC's body record, a
// boss's monster type and its Phantling type (missing ones drop the role
// with their soft assertion); the boss says text 180000; a carrier keeps
// its two extra looks and its seats. The lines come through the role data
// file's reader (the demo sends no such role).
TEST_F(RolesInView, LooksComeFromTheirRecordsAndTheBossSpeaks) {
    struct Case {
        const char* what;
        int kind;
        bool records;
        int look;            // the view's look; 0: not made
        const char* assert_; // the soft assertion logged without records
    };
    const Case cases[] = {{"a body without its record", 203, false, 0, "pNpcBody"},
                          {"a body", 203, true, 2042, nullptr},
                          {"a boss without its monster type", 210, false, 0, "pMonsterType"},
                          {"a boss", 210, true, 1001, nullptr}};
    GameDataSetQuery()->SetStr(180000, "130 Tremble!");
    OBJID id = 5101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(testsupport::LoadTestRoleData("npcviews.txt"), 5);
        if (!c.records) {
            RoleDataQuery()->ClearTable(ROLETABLE_NPC_BODY);
            RoleDataExQuery()->ClearTable(ROLETABLE_MONSTER_TYPE);
            RoleDataQuery()->ClearTable(ROLETABLE_PHANTLING_LOOK);
        }
        Run(2030, Npc(++id, c.kind, 1003));
        CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
        if (c.look == 0) {
            EXPECT_EQ(pRole, nullptr);
            EXPECT_FALSE(LogLinesWith(std::string("ASSERT(") + c.assert_ + ")").empty());
            continue;
        }
        ASSERT_NE(pRole, nullptr);
        EXPECT_EQ(pRole->GetLookValue(), c.look);
        EXPECT_STREQ(pRole->GetName(), "Keeper");
        if (c.kind == 210) {
            EXPECT_EQ(pRole->GetScale(), 130);
            // Said through the greeting manager, which draws it over the head.
            const CChatBubble* pBubble = g_objHero.GetSayHelloMgr()->GetBubble(id);
            ASSERT_NE(pBubble, nullptr);
            ASSERT_EQ(pBubble->GetLineAmount(), 1);
            EXPECT_STREQ(static_cast<const char*>(pBubble->GetLine(0)->strText), "130 Tremble!");
        }
    }

    // A carrier: look / 10, the two extra looks when not 0, and its seats
    // from its carrier line.
    Bytes p = Npc(5201, 212, 1003);
    peer::Put<std::uint32_t>(p, NpcInfo::EXTRA_LOOK - 4, 0);
    peer::Put<std::uint32_t>(p, NpcInfo::EXTRA_LOOK - 4 + 4, 456);
    Run(2030, p);
    CPlayer* pCarrier = g_objPlayerSet.GetPlayer(5201, 0);
    ASSERT_NE(pCarrier, nullptr);
    EXPECT_EQ(pCarrier->GetLookValue(), 100);
    EXPECT_EQ(pCarrier->GetExtraValue(0), 0u);
    EXPECT_EQ(pCarrier->GetExtraValue(1), 456u);
    EXPECT_EQ(pCarrier->GetSeatAmount(), 2);
}

// Roles made from records keep the number of what they stand for: 4 a
// life-bar NPC and 2 a kind-26 object (1109), 3 a map object shown as a
// role (1101), 5 a map fighter (1173); a 1109 NPC without its record comes
// all the same.
TEST_F(RolesInView, RolesMadeFromRecordsKeepTheirMarkerValue) {
    auto npcEx = [](OBJID id, std::uint16_t kind, std::uint16_t type) {
        Bytes p(NPCINFOEX_LIST_OFFSET - 4 + 1, 0);
        peer::Put<std::uint32_t>(p, 0, id);
        peer::Put<std::uint32_t>(p, 4, 100);
        peer::Put<std::uint32_t>(p, 8, 90);
        peer::Put<std::uint16_t>(p, 12, 3);
        peer::Put<std::uint16_t>(p, 14, 4);
        peer::Put<std::uint16_t>(p, 16, type);
        peer::Put<std::uint16_t>(p, 18, kind);
        return p;
    };
    Bytes mapObject(24, 0);
    peer::Put<std::uint32_t>(mapObject, 0, 6301);
    peer::Put<std::uint32_t>(mapObject, 4, 2);
    peer::Put<std::uint32_t>(mapObject, 8, 1003);
    peer::Put<std::uint16_t>(mapObject, 12, 5);
    peer::Put<std::uint16_t>(mapObject, 14, 5);
    mapObject[16] = 1;
    Bytes fighter(28, 0);
    fighter[0] = 1;
    peer::Put<std::uint32_t>(fighter, 4, 6401);
    peer::Put<std::uint32_t>(fighter, 8, 1);
    peer::Put<std::uint16_t>(fighter, 12, 6);
    peer::Put<std::uint16_t>(fighter, 14, 6);
    struct Case {
        const char* what;
        std::uint16_t type;
        Bytes record;
        OBJID id;
        int marker;
    };
    const Case cases[] = {
        {"a life-bar NPC without its record", 1109, npcEx(6101, 10, 5553), 6101, 4},
        {"a kind-26 object", 1109, npcEx(6102, 26, 1003), 6102, 2},
        {"a plain NPC", 1109, npcEx(6103, 5, 1003), 6103, 0},
        {"a map object", 1101, mapObject, 6301, 3},
        {"a map fighter", 1173, fighter, 6401, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(c.type, c.record);
        CPlayer* pRole = g_objPlayerSet.GetPlayer(c.id, 0);
        ASSERT_NE(pRole, nullptr);
        EXPECT_EQ(pRole->GetMarkerValue(), c.marker);
    }
}

// A role that an NPC record deletes takes every follow link to it along.
// The hero leads a team with Pia, who walks with her companion (the shipped
// companion type 1101) and leads a team of her own whose one member has the
// companions' id: after the chain is rebuilt, the companion and that member
// both follow Pia. The NPC record of Pia's id deletes her; the member's next
// record rebuilds the chain it walks in, reaching the link it kept.
TEST_F(RolesInView, AnNpcRecordDeletingALeaderLeavesNoFollowerPointingAtIt) {
    ASSERT_GT(
        LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata" / "world.txt").string()), 0);
    constexpr OBJID kPia = 1000560;
    constexpr OBJID kTwin = ID_COMPANION;
    Run(1014, Player(kTwin, "Twin", 8, 8));
    Bytes pia = Player(kPia, "Pia", 5, 5);
    peer::Put<std::uint32_t>(pia, PlayerInfo::STATUS0 - 4, 0x40);
    peer::Put<std::uint8_t>(pia, PlayerInfo::TEAM_COUNT - 4, 1);
    peer::Put<std::uint32_t>(pia, PlayerInfo::TEAM_IDS - 4, kTwin);
    peer::Put<std::uint32_t>(pia, PlayerInfo::COMPANION - 4, 1101);
    Run(1014, pia);
    // The hero's team: the hero, then Pia.
    Bytes team(4, 0);
    team[0] = TEAMMEMBER_NEW_LIST;
    team[1] = 2;
    for (const auto& [name, id] : {std::pair<std::string, OBJID>{"Hero", kHeroId}, {"Pia", kPia}}) {
        Bytes e(sizeof(SMsgTeamMemberEntry), 0);
        std::memcpy(e.data(), name.data(), name.size());
        peer::Put<std::uint32_t>(e, offsetof(SMsgTeamMemberEntry, id), id);
        team.insert(team.end(), e.begin(), e.end());
    }
    Run(_MSG_TEAMMEMBER, team);
    Run(1014, Player(kTwin, "Twin", 8, 8));
    CPlayer* pPia = g_objPlayerSet.GetPlayer(kPia, 0);
    CPlayer* pTwin = g_objPlayerSet.GetPlayer(kTwin, 0);
    ASSERT_NE(pPia, nullptr);
    ASSERT_NE(pTwin, nullptr);
    ASSERT_NE(pPia->GetCompanion(), nullptr);
    ASSERT_EQ(pPia->GetCompanion()->GetLeader(), pPia);
    ASSERT_EQ(pTwin->GetLeader(), pPia);

    Run(2030, Npc(kPia, 4, 1003));
    const CPlayer* pNow = g_objPlayerSet.GetPlayer(kPia, 0);
    EXPECT_TRUE(pNow == nullptr || pNow->GetCompanion() == nullptr)
        << "Pia went with her companion";
    EXPECT_EQ(pTwin->GetLeader(), nullptr);
    Run(1014, Player(kTwin, "Twin", 8, 8));
    EXPECT_EQ(pTwin->GetLeader(), nullptr);
}

} // namespace
