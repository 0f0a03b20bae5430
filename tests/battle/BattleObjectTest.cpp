// The one battle object: made once with its battle map, reset to idle,
// released and made again.
#include "BattleTestSupport.h"

#include "support/TestRoleData.h"

#include <climits>
#include <cstring>

namespace battletest {
namespace {

// Checks the one battle object through its public calls: its start values, its reset, its release
// and remaking, and the rules that place fighters on the field. Each test gets a fresh battle from
// the fixture, which clears the role data, sets the map counter to 0 and releases an older battle
// before it queries a new one. Tests that need table lines therefore load the role data
// themselves, before the call that looks a line up. Hero camp, fighter side and map centre work
// together here: the camp decides the side and whether positions are mirrored about the centre.
TEST_F(BattleTest, OneObjectWithItsMapAndStartValues) {
    EXPECT_EQ(QueryDefaultBattle(), m_pBattle);
    EXPECT_EQ(QueryDefaultBattle(), m_pBattle);
    EXPECT_EQ(g_nMapsMade, 1) << "the map is made with the object, once";
    ASSERT_NE(m_pBattle->GetBattleMap(), nullptr);
    EXPECT_EQ(m_pBattle->GetMap(), m_pBattle->GetBattleMap());
    EXPECT_EQ(&RoleBattleView(), static_cast<IRoleBattleView*>(m_pBattle));

    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_IDLE);
    EXPECT_EQ(m_pBattle->GetSerial(), 100001);
    EXPECT_EQ(m_pBattle->GetParamB(), 256);
    EXPECT_EQ(m_pBattle->GetBattleSetting(), 15);
    EXPECT_EQ(m_pBattle->GetParamA(), 160);
    EXPECT_EQ(m_pBattle->GetPhantlingRow(), 1);
    EXPECT_TRUE(m_pBattle->GetShowAllNames());
    EXPECT_FALSE(m_pBattle->IsActive());

    // The two constant records: the view centre, and the position (0, 0)
    // followed by the value 0.1.
    EXPECT_EQ(m_pBattle->GetScreenCentre()->x, 512);
    EXPECT_EQ(m_pBattle->GetScreenCentre()->y, 327);
    // The table is handed out as untyped memory, so both values are copied out byte by byte. The
    // double sits directly behind the POINT, with no padding between them.
    const auto* pTable = static_cast<const unsigned char*>(m_pBattle->GetDefaultTable());
    ASSERT_NE(pTable, nullptr);
    // Starts at -1 so that the zeros checked below can only have come from the table.
    POINT pos{-1, -1};
    double dValue = 0.0;
    std::memcpy(&pos, pTable, sizeof pos);
    std::memcpy(&dValue, pTable + sizeof pos, sizeof dValue);
    EXPECT_EQ(pos.x, 0);
    EXPECT_EQ(pos.y, 0);
    EXPECT_DOUBLE_EQ(dValue, 0.1);
}

TEST_F(BattleTest, ResetReturnsToIdleAndEmptiesTheFighters) {
    m_pBattle->Begin();
    m_pBattle->SetRound(4);
    m_pBattle->SetHeroCamp(2);
    m_pBattle->SetWatchMode(1);
    m_pBattle->SetCampFormation(1, 7);
    const FighterRecord r = Record(FIGHTER_PLAYER, 1000001);
    ASSERT_NE(m_pBattle->AddFighter(&r), nullptr);
    // Two pairs of attribute and value: 5 with 9 ends up in dwRate, 12 with 40 in nFinal.
    const int pairs[] = {5, 9, 12, 40};
    m_pBattle->UpdateFighterAttribs(1000001, 2, pairs, 3);
    ASSERT_NE(m_pBattle->GetFighterAttr(1000001), nullptr);
    EXPECT_EQ(m_pBattle->GetFighterAttr(1000001)->dwRate, 9u);
    EXPECT_EQ(m_pBattle->GetFighterAttr(1000001)->nFinal, 40);
    EXPECT_EQ(m_pBattle->GetFighterAttr(1000001)->bSecond, 1);

    // Everything set above differs from its start value, so a field that Reset missed would show
    // in the checks that follow.
    m_pBattle->Reset();
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_IDLE);
    EXPECT_EQ(m_pBattle->GetRound(), 0);
    EXPECT_EQ(m_pBattle->GetHeroCamp(), 0);
    EXPECT_EQ(m_pBattle->GetWatchMode(), 0);
    EXPECT_EQ(m_pBattle->GetCampFormation(1), 0);
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 0);
    EXPECT_EQ(m_pBattle->GetFighterAttr(1000001), nullptr);
    EXPECT_EQ(m_pBattle->GetParamA(), 160);
    EXPECT_FALSE(m_pBattle->IsActive());
    EXPECT_EQ(g_nMapsMade, 1) << "the map outlives a reset";
}

TEST_F(BattleTest, ReleaseForgetsTheObjectAndTheNextQueryMakesAFreshOne) {
    // Any value other than the start value 15 will do: it tells a fresh object from the old one,
    // which an address could not, since memory may be reused.
    m_pBattle->SetBattleSetting(20);
    EXPECT_EQ(m_pBattle->Release(), 0);
    EXPECT_EQ(PeekDefaultBattle(), nullptr);
    EXPECT_NE(&RoleBattleView(), static_cast<IRoleBattleView*>(m_pBattle));
    CBattle* pNew = QueryDefaultBattle();
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetBattleSetting(), 15);
    // One map for the fixture's battle and one for the new battle: a map is not carried over a
    // release.
    EXPECT_EQ(g_nMapsMade, 2);
}

TEST_F(BattleTest, WithoutAMapFactoryTheBattleStandsWithoutAMap) {
    // The release has to come first. The fixture's battle already has its map, and the factory
    // matters only when the next query makes a new object.
    m_pBattle->Release();
    SetBattleMapFactory(nullptr);
    CBattle* pNew = QueryDefaultBattle();
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(pNew->GetBattleMap(), nullptr);
    pNew->LoadMap(3); // nothing to load into, nothing breaks
    const FighterRecord r = Record(FIGHTER_PLAYER, 1000001);
    EXPECT_NE(pNew->AddFighter(&r), nullptr);
    EXPECT_EQ(pNew->GetFighterAmount(), 1);
}

TEST_F(BattleTest, FightersComeAndGoTwelveCellsOutOnTheirSide) {
    FighterRecord near = Record(FIGHTER_PLAYER, 1000001);
    FighterRecord far = Record(FIGHTER_PLAYER, 1000002);
    far.nCamp = 2;
    ASSERT_NE(m_pBattle->AddFighter(&near), nullptr);
    ASSERT_NE(m_pBattle->AddFighter(&far), nullptr);
    // With hero camp 2 the sides equal the camps, so the fighter of camp 2 is on side 2 and the
    // one of camp 1 on side 1.
    m_pBattle->SetHeroCamp(2);
    const CFighter* pNear = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000001);
    const CFighter* pFar = m_pBattle->GetFighter(FIGHTER_PLAYER, 1000002);
    ASSERT_EQ(pFar->GetSide(), 2);
    ASSERT_EQ(pNear->GetSide(), 1);
    POINT up{}, down{};
    m_pBattle->GetBattleMap()->CellToWorld(0, -12, &up.x, &up.y);
    m_pBattle->GetBattleMap()->CellToWorld(0, 12, &down.x, &down.y);
    // If both cells fell on the same world point, the checks below would pass whichever side was
    // chosen.
    ASSERT_NE(up, down);
    POINT at{};
    EXPECT_TRUE(m_pBattle->GetSideExitPoint(pFar, &at));
    EXPECT_EQ(at, up);
    EXPECT_TRUE(m_pBattle->GetSideExitPoint(pNear, &at));
    EXPECT_EQ(at, down);
    EXPECT_FALSE(m_pBattle->GetSideExitPoint(nullptr, &at));
}

// The battle map's centre comes from its line (map 0's, which stands in
// for every map without one), through the role data file's reader.
TEST_F(BattleTest, MirroringFollowsTheHeroCamp) {
    // Must come before LoadMap, which takes the centre cell from this data; the fixture has left
    // the tables empty.
    ASSERT_EQ(testsupport::LoadTestRoleData("battlefield.txt"), 3);
    m_pBattle->LoadMap(0);
    ASSERT_EQ(m_pBattle->GetCentreCell()->x, 10);

    const POINT src{3, 5};
    POINT dst{};
    // Camps 0 and 2 both see the field as it is; only camp 1 of the three tried here turns it
    // round.
    for (int camp : {0, 2}) {
        m_pBattle->SetHeroCamp(camp);
        m_pBattle->MirrorPos(&src, &dst);
        EXPECT_EQ(dst, src) << camp;
        EXPECT_EQ(m_pBattle->MirrorDir(1), 1) << camp;
    }
    m_pBattle->SetHeroCamp(1);
    m_pBattle->MirrorPos(&src, &dst);
    // Each coordinate becomes twice the centre minus itself. With the centre at (10, 8), x is 20 -
    // 3 = 17 and y is 16 - 5 = 11.
    EXPECT_EQ(dst, (POINT{17, 11}));
    // Directions turn by half of eight: 1 becomes 5, and 6 becomes 10, which wraps to 2. The
    // negative direction -1 is passed through unchanged.
    EXPECT_EQ(m_pBattle->MirrorDir(1), 5);
    EXPECT_EQ(m_pBattle->MirrorDir(6), 2);
    EXPECT_EQ(m_pBattle->MirrorDir(-1), -1);

    // Coordinates from outside stop at int's edges instead of wrapping.
    const POINT far{INT_MIN, INT_MAX};
    m_pBattle->MirrorPos(&far, &dst);
    // For x, 20 - INT_MIN is too large for an int and stops at INT_MAX. For y, 16 - INT_MAX still
    // fits and comes out exact.
    EXPECT_EQ(dst, (POINT{INT_MAX, 16 - INT_MAX}));
    EXPECT_EQ(m_pBattle->MirrorX(INT_MIN), INT_MAX);
    // The smallest overflow: 20 - (-INT_MAX + 19) is INT_MAX + 1, just one past the edge.
    EXPECT_EQ(m_pBattle->MirrorX(-INT_MAX + 19), INT_MAX);
    EXPECT_TRUE(CBattle::IsFieldCell(POINT{-511, 511}));
    // INT_MIN has no positive counterpart in an int, so a range check built on the absolute value
    // would itself overflow here.
    EXPECT_FALSE(CBattle::IsFieldCell(POINT{INT_MIN, 0}));
    EXPECT_FALSE(CBattle::IsFieldCell(POINT{0, 1 << 20}));
    // Far points part of the way stay between them.
    const POINT from{INT_MIN, 0};
    const POINT to{INT_MAX, 0};
    // The distance from INT_MIN to INT_MAX does not fit in an int, so the step between the points
    // needs wider arithmetic.
    m_pBattle->GetPointPartWay(&from, &to, &dst);
    EXPECT_EQ(dst.y, 0);
}

} // namespace
} // namespace battletest

namespace battletest {
namespace {

TEST_F(BattleTest, WaitingPlaysTheRoundAndTakesAwayTheWaitingMarks) {
    const POINT centre{512, 327};
    m_pBattle->GetWorldEffects().Add(&centre, "waiting", 1);
    m_pBattle->GetWorldEffects().Add(&centre, "other", 1);
    ASSERT_EQ(m_pBattle->GetWorldEffects().GetAmount(), 2);
    m_pBattle->SetWaiting();
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_PLAYING);
    EXPECT_EQ(m_pBattle->GetWorldEffects().GetAmount(), 1);

    // The battle is already playing after the first part, so it goes back to idle before the
    // second way into SetWaiting is tried.
    m_pBattle->Reset();
    m_pBattle->FinishBattle(1);
    m_pBattle->SetWaiting(); // in state 1 the entry show starts
    EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_PLAYING);
    EXPECT_EQ(m_pBattle->GetWorldEffects().GetAmount(), 0) << "emptied by the reset";
}

TEST_F(BattleTest, FormationsOfTheTwoCampsOnly) {
    m_pBattle->SetCampFormation(1, 4);
    m_pBattle->SetCampFormation(2, 6);
    // Camp 3 is ignored and reads as 0. It is written last, so a write that spilled into a
    // neighbour would show in the checks of camps 1 and 2.
    m_pBattle->SetCampFormation(3, 9);
    EXPECT_EQ(m_pBattle->GetCampFormation(1), 4);
    EXPECT_EQ(m_pBattle->GetCampFormation(2), 6);
    EXPECT_EQ(m_pBattle->GetCampFormation(3), 0);
}

// A watched battle puts a fighter on the cell its camp's and place's line
// names, a Phantling two rows nearer its own side; a place without a line
// has none.
TEST_F(BattleTest, AWatchPlaceComesFromItsLine) {
    ASSERT_EQ(testsupport::LoadTestRoleData("battlefield.txt"), 3);
    m_pBattle->SetHeroCamp(2);
    WatchPlaceRecord place{};
    // Without a fighter the cell is taken from the line unchanged, and success returns the
    // caller's own record.
    ASSERT_EQ(m_pBattle->GetWatchPlaceRecord(nullptr, 1, 3, &place), &place);
    EXPECT_EQ(place.cell, (POINT{14, 6}));
    FighterRecord r = Record(FIGHTER_PHANTLING, 31);
    IFighterInfo* pInfo = m_pBattle->AddFighter(&r);
    ASSERT_NE(pInfo, nullptr);
    ASSERT_EQ(pInfo->GetFighter()->GetSide(), 1);
    ASSERT_NE(m_pBattle->GetWatchPlaceRecord(pInfo->GetFighter(), 1, 3, &place), nullptr);
    // Side 1 lies towards the higher rows, so two rows nearer to it turns row 6 into 8. The column
    // stays at 14.
    EXPECT_EQ(place.cell, (POINT{14, 8}));
    EXPECT_EQ(m_pBattle->GetWatchPlaceRecord(nullptr, 2, 3, &place), nullptr);
}

// A player fighter rides what its mount type's line names; a mount type
// without a line rides nothing.
TEST_F(BattleTest, APlayerFighterRidesWhatItsMountLineNames) {
    ASSERT_EQ(testsupport::LoadTestRoleData("battlefield.txt"), 3);
    struct Case {
        OBJID id;
        // Type 7 has a line, 8 has none and 0 is a record with no mount type; the last two must
        // both give mount 0.
        int nMountType;
        int nMount;
    } const kCases[] = {{1000011, 7, 3044}, {1000012, 8, 0}, {1000013, 0, 0}};
    // Has to exist before the first AddFighter, or a message written while a mount is looked up
    // would be lost.
    testsupport::TraceCapture trace;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nMountType);
        FighterRecord r = Record(FIGHTER_PLAYER, c.id);
        r.nMountType = c.nMountType;
        IFighterInfo* pInfo = m_pBattle->AddFighter(&r);
        ASSERT_NE(pInfo, nullptr);
        EXPECT_EQ(pInfo->GetFighter()->GetMount(), c.nMount);
    }
    // Most fighters ride nothing: a mount type without its line is no miss.
    EXPECT_EQ(trace.Text().find("battlemount"), std::string::npos) << trace.Text();
}

} // namespace
} // namespace battletest
