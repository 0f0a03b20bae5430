// The world's and the roles' table lines the program ships
// (data/roledata/world.txt), loaded through the role data file's reader and
// acting where the received records land: a named NPC's and a legion
// guard's body (1014), the hero's record title and title 255 (1205), the
// points of the hero's level, an NPC's relation, a status's effects (1014),
// what a jump leaves on the ground (1010), a called companion's look and
// effects (1129, 1014) and the calendar's words (2063).
#include "RecordDeliverySupport.h"

#include "feature/GameClock.h"
#include "gfx/GfxRecorder.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgGameClock.h"
#include "network/msg/MsgHeroProperties.h"
#include "network/msg/MsgNpcInfoEX.h"
#include "network/msg/MsgPhantlingAction.h"
#include "network/msg/MsgPlayer.h"
#include "peer/GamePeer.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using peer::Bytes;

class WorldTableLines : public RecordDeliveryTest {
protected:
    WorldTableLines() {
        const auto path = testsupport::ShippedRoleData("world.txt");
        m_nLoaded = LoadRoleDataFile(path.string());
    }
    ~WorldTableLines() override {
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }
    // A 1014 payload of a role with its name and legion rank.
    static Bytes Player(OBJID id, const std::string& name, std::uint16_t rank = 0,
                        std::uint32_t dwStatus = 0) {
        Bytes p(PLAYER_LIST_OFFSET - 4, 0);
        peer::Put<std::uint32_t>(p, PlayerInfo::ID - 4, id);
        peer::Put<std::uint32_t>(p, PlayerInfo::LOOK - 4, 1003);
        peer::Put<std::uint16_t>(p, PlayerInfo::CELL_X - 4, 4);
        peer::Put<std::uint16_t>(p, PlayerInfo::CELL_Y - 4, 5);
        peer::Put<std::uint16_t>(p, PlayerInfo::SYN_RANK - 4, rank);
        peer::Put<std::uint16_t>(p, PlayerInfo::LIFE - 4, 12);
        peer::Put<std::uint32_t>(p, PlayerInfo::STATUS0 - 4, dwStatus);
        p.push_back(1);
        p.push_back(static_cast<std::uint8_t>(name.size()));
        p.insert(p.end(), name.begin(), name.end());
        return p;
    }
    int m_nLoaded = 0;
};

TEST_F(WorldTableLines, EveryShippedLineLoads) {
    const auto path = testsupport::ShippedRoleData("world.txt");
    int nLines = 0;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        nLines += !line.empty() && line[0] != ';' ? 1 : 0;
    EXPECT_GT(nLines, 20);
    EXPECT_EQ(m_nLoaded, nLines);
}

// The square's guard and the battle's monster, as 1014 brings them into
// view, take life and scale from their names' lines; a legion guard of rank
// 1000 from its rank's line.
TEST_F(WorldTableLines, RolesInViewTakeTheirBodyFromTheirNameAndRankLines) {
    struct Case {
        OBJID id;
        const char* name;
        std::uint16_t rank;
        int life;
        int scale;
    } const kCases[] = {
        {150001, "Guard", 0, 2400, 110},
        {150002, "Gloom", 0, 650, 120},
        {150003, "Sentry", 1000, 6000, 130},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Deliver(1014, Player(c.id, c.name, c.rank));
        CPlayer* pRole = g_objPlayerSet.GetPlayer(c.id, 0);
        ASSERT_NE(pRole, nullptr);
        EXPECT_EQ(pRole->GetMaxLife(), c.life);
        EXPECT_EQ(pRole->GetScale(), c.scale);
    }
}

// The hero's title records (1205) earn the record title of their category;
// wearing title 255 shows its name.
TEST_F(WorldTableLines, TheHerosTitleRecordsEarnANamedRecordTitle) {
    SMsgHeroProperties props{};
    props.usValue[2] = 240; // category 3 only: record title 3
    Deliver(_MSG_HEROPROPERTIES, props);
    EXPECT_EQ(g_objHero.GetRecordTitleId(), 3u);
    EXPECT_STREQ(g_objHero.GetRecordTitle(), "Fighter");
    g_objHero.SetTitle(TITLE_FROM_RECORD);
    EXPECT_STREQ(g_objHero.GetTitleName(), "Fighter");
}

// The equipment points window reads the hero's level record: level 12 of
// profession 0, as the demo hero.
TEST_F(WorldTableLines, TheHerosLevelRecordGivesPointsAndShares) {
    g_objHero.SetLevel(12);
    g_objHero.SetProfession(0);
    std::uint16_t usGain = 0;
    ASSERT_EQ(g_objHero.GetLevelValue(1, &usGain), 1);
    EXPECT_EQ(usGain, 5);
    std::uint32_t dwShare = 0;
    ASSERT_EQ(g_objHero.GetLevelValue32(2, &dwShare), 1);
    float fShare = 0;
    std::memcpy(&fShare, &dwShare, sizeof fShare);
    EXPECT_FLOAT_EQ(fShare, 0.5f);
}

// An NPC of the relation range answers the relation its lines give to a
// player who carries the relation key.
TEST_F(WorldTableLines, AnNpcsRelationComesFromItsNameAndRelationLines) {
    m_cwd.Write("relations.txt", "npcname Elder 458755 1000 100 0 0 0 0 0 0 - -\n"
                                 "relation 458755 5\n");
    ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "relations.txt").string()), 2);
    Deliver(1014, Player(1000555, "Pilgrim"));
    Deliver(1014, Player(400007, "Elder"));
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(1000555, 0);
    CPlayer* pNpc = g_objPlayerSet.GetPlayer(400007, 0);
    ASSERT_NE(pPlayer, nullptr);
    ASSERT_NE(pNpc, nullptr);
    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(pPlayer, pNpc), 1) << "no relation key yet";
    pPlayer->SetRelationKey(0, 3); // 458755 = 7 << 16 | 3
    EXPECT_EQ(g_objPlayerSet.GetNpcRelation(pPlayer, pNpc), 5);
}

// A status the server gives a role shows the effects its line binds to the
// status's bits, and they go when no bit is left. The demo ships none (its
// roles have no status), so the line comes from a file of its own.
TEST_F(WorldTableLines, AStatusShowsTheEffectsItsLineBindsToItsBits) {
    m_cwd.Write("statuses.txt", "statuseffect 12288 Fx_Status_Body Fx_Status_Head\n");
    ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "statuses.txt").string()), 1);
    constexpr OBJID kRole = 1000561;
    Deliver(1014, Player(kRole, "Pilgrim", 0, 0x1000)); // one bit of 0x3000
    CPlayer* pRole = g_objPlayerSet.GetPlayer(kRole, 0);
    ASSERT_NE(pRole, nullptr);
    EXPECT_TRUE(pRole->TestEffect("Fx_Status_Body"));
    EXPECT_TRUE(pRole->TestInfoEffect("Fx_Status_Head"));
    // They stop once the role had every bit of the mask and then none.
    Deliver(1014, Player(kRole, "Pilgrim", 0, 0x3000));
    Deliver(1014, Player(kRole, "Pilgrim", 0, 0));
    EXPECT_FALSE(pRole->TestEffect("Fx_Status_Body"));
    EXPECT_FALSE(pRole->TestInfoEffect("Fx_Status_Head"));
}

// A role the server makes jump (1010 action 133) on plain ground, as the
// demo's square is, leaves the shipped take-off effect where it stood, and
// the landing effect where the jump ends.
TEST_F(WorldTableLines, AJumpOnPlainGroundLeavesTheShippedEffects) {
    constexpr OBJID kRole = 1000562;
    g_objHero.SetPos(6, 6); // off the test map's corner that hides other players
    Deliver(1014, Player(kRole, "Pilgrim"));
    CPlayer* pRole = g_objPlayerSet.GetPlayer(kRole, 0);
    ASSERT_NE(pRole, nullptr);
    const auto Drawn = [] {
        plat::gfx::Reset();
        QueryDefaultGamemap()->Show();
        std::vector<std::string> names;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Effect))
            names.push_back(c.text);
        return names;
    };
    const auto Count = [](const std::vector<std::string>& names, const char* name) {
        return std::count(names.begin(), names.end(), name);
    };
    SMsgAction jump{};
    jump.idUser = kRole;
    jump.dwData = 8u | (6u << 16);
    jump.usAction = 133;
    Deliver(_MSG_ACTION, jump);
    auto names = Drawn();
    EXPECT_EQ(Count(names, "Fx_Dust_Jump"), 1);
    EXPECT_EQ(Count(names, "Fx_Dust_Land"), 0);
    pRole->ResetJumps(); // the jump's action ends
    names = Drawn();
    EXPECT_EQ(Count(names, "Fx_Dust_Land"), 1);
    plat::gfx::Reset();
}

// The demo's mate calls out the Ember Fox (1129 action 7, value 0): it comes
// with the look its companion line gives and the effects of look index 1; a
// role in view whose companion value is 1 (1014) shows those of index 2.
TEST_F(WorldTableLines, ACalledCompanionTakesItsLookAndEffectsFromItsLines) {
    constexpr OBJID kRole = 1000563;
    Deliver(1014, Player(kRole, "Mate"));
    CPlayer* pRole = g_objPlayerSet.GetPlayer(kRole, 0);
    ASSERT_NE(pRole, nullptr);
    Bytes call(sizeof(SMsgPhantlingAction) - 4, 0);
    peer::Put<std::uint32_t>(call, 0, 1101);
    peer::Put<std::uint32_t>(call, 4, kRole);
    peer::Put<std::uint16_t>(call, 8, 7);
    Deliver(_MSG_PHANTLINGACTION, call);
    ASSERT_EQ(pRole->GetCompanionLook(), 1);
    pRole->Process(); // the companion comes at once
    CPlayer* pCompanion = pRole->GetCompanion();
    ASSERT_NE(pCompanion, nullptr);
    EXPECT_EQ(pCompanion->m_Info.nLook, 1001);
    EXPECT_TRUE(pCompanion->TestEffect("Fx_Companion_Spark"));
    EXPECT_FALSE(pCompanion->TestEffect("Fx_Companion_Trail"));

    Bytes again = Player(kRole, "Mate");
    peer::Put<std::uint32_t>(again, PlayerInfo::COMPANION - 4, 1101);
    peer::Put<std::uint16_t>(again, PlayerInfo::COMPANION_LEVEL - 4, 1);
    const auto cmds = Deliver(1014, again);
    EXPECT_NE(std::find(cmds.begin(), cmds.end(), std::make_pair(7003, int(kRole))), cmds.end());
    EXPECT_EQ(pRole->PlayCompanionEffects(), 2); // what 7003 runs
    EXPECT_TRUE(pCompanion->TestEffect("Fx_Companion_Trail"));
}

// The demo's clock (2063 kind 1) carries the season in its second calendar
// byte; the mini-map puts the season's word before the clock, and an
// operation without a word leaves the text alone.
TEST_F(WorldTableLines, TheCalendarGivesTheSeasonOfTheClockAndNothingElse) {
    struct Case {
        std::uint8_t season;
        const char* text;
    } const kCases[] = {{0, "Spring 00:05"}, {3, "Winter 00:05"}, {9, "00:05"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        Bytes clock(sizeof(SMsgGameClock) - 4, 0);
        peer::Put<std::uint16_t>(clock, offsetof(SMsgGameClock, usType) - 4, 1);
        clock[offsetof(SMsgGameClock, ucCalendar2) - 4] = c.season;
        Deliver(_MSG_GAMECLOCK, clock);
        const CGameClock& gc = g_objHero.GetGameClock();
        ASSERT_EQ(gc.GetCalendar(1), c.season);
        const std::string when = CalendarText(
            111, gc.GetCalendar(0),
            CalendarText(112, gc.GetCalendar(1), CalendarText(113, gc.GetCalendar(2), "00:05")));
        EXPECT_EQ(when, c.text);
    }
    EXPECT_EQ(CalendarText(115, 0), "");
    EXPECT_EQ(CalendarText(116, 0), "");
}

// A map object an NPC record with its life places takes its name from its
// own line, not from the NPC line of the same type; one without a line comes
// nameless.
TEST_F(WorldTableLines, AMapObjectTakesItsNameFromItsOwnLine) {
    m_cwd.Write("objects.txt", "npc 123 Smith\n"
                               "mapobject 123 Well\n");
    ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "objects.txt").string()), 2);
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
    struct Case {
        std::uint16_t kind;
        std::uint16_t type;
        const char* name;
    };
    const Case cases[] = {{25, 1234, "Well"},  {26, 1232, "Well"}, {102, 1231, "Well"},
                          {103, 1230, "Well"}, {5, 1234, "Smith"}, {25, 9990, ""}};
    OBJID id = 6500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SCOPED_TRACE(c.type);
        Deliver(1109, npcEx(++id, c.kind, c.type));
        const CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
        ASSERT_NE(pRole, nullptr);
        EXPECT_STREQ(pRole->GetName(), c.name);
    }
}

} // namespace
