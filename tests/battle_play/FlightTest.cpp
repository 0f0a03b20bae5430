// Fighters thrown off their places on the real battle and the manual clock:
// the knock-away that bounces between the window's edges (command 28), the
// hit flight in an arc (command 49), and the wait of command 34 that a
// recall of the companions ends.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "foundation/uicmd/UiCommandIds.h"

#include "battle/HitFlight.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "window/Window.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace playtest;

constexpr DWORD kStepMs = 20;

// The defaults leave both parameters 0 and the direction -1, so a test names just the values its
// command needs.
SBattleCommand FieldCmd(int nType, int nParam1 = 0, int nParam2 = 0, int nDir = -1) {
    SBattleCommand c;
    c.nType = nType;
    c.nParam1 = nParam1;
    c.nParam2 = nParam2;
    c.nDir = nDir;
    return c;
}

class FlightTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle->SetActive(true);
        // The pointer is taken once and used by all the helpers, so it must stay valid for the
        // whole test.
        map = battle->GetBattleMap();
        ASSERT_NE(map, nullptr);
        LookStraightDown();
    }
    // Looking straight down, the field's diagonals are the screen's.
    void LookStraightDown() {
        const CameraRecord above{0, 0, 0, 0, -3000, 1, 0, 0, 0};
        map->SetCamera(&above, 0);
        // The camera has to be built after it is set and before any helper converts between screen
        // and world.
        map->BuildCamera();
    }
    POINT Screen(const CBattleRole& role) {
        POINT s{0, 0};
        map->WorldToScreen(role.GetPos().x, role.GetPos().y, &s.x, &s.y);
        return s;
    }
    // Puts the role at the world point under a screen point.
    void PlaceAtScreen(CBattleRole& role, int sx, int sy) {
        BattlePoint pos;
        map->ScreenToWorld(sx, sy, &pos.x, &pos.y);
        role.SetPos(pos);
    }
    void Step(CBattleRole& role, int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the role does, so every step sees 20 ms gone by.
            clock.Advance(kStepMs);
            role.Process();
        }
    }
    // Steps until the knock-away leaves its start (stage 0).
    void StepToFlight(CBattleRole& role) {
        // The limit of 200 steps, 4 seconds on the manual clock, keeps a role that never leaves
        // stage 0 from hanging the test.
        for (int i = 0; i < 200 && role.GetCollideStage() == 0; ++i)
            Step(role);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_NE(role.GetCollideStage(), 0);
    }
    std::vector<std::pair<int, int>> Posted() {
        // Messages wait in the window queue until they are pumped, so this has to come before the
        // sent ones are taken.
        plat::window::PumpMessages();
        return TakeSent();
    }
    ITessary* map = nullptr;
};

// ---- The knock-away. ----

TEST_F(FlightTest, AKnockAwayFliesUpLeftForDirection6AndDownRightOtherwise) {
    // Direction 6 starts in stage 1 and the others shown in stage 4. The signs turn both diagonals
    // into positive distances for the checks below.
    const struct {
        int nDir, nStage, nSignX, nSignY;
    } cases[] = {{6, 1, -1, -1}, {2, 4, 1, 1}, {0, 4, 1, 1}};
    for (const auto& c : cases) {
        CFighter* p = Fighter(FIGHTER_PLAYER, 500 + c.nDir, 1);
        // The middle of the window leaves room for the measured steps without touching an edge.
        PlaceAtScreen(*p, 512, 380);
        ASSERT_TRUE(p->AddCommand(FieldCmd(BCMD_KNOCK_FLY, 0, 0, c.nDir)));
        StepToFlight(*p);
        EXPECT_EQ(p->GetCollideStage(), c.nStage) << c.nDir;
        const BattlePoint before = p->GetPos();
        // Two steps are 40 ms, four times 10 ms, and 4 x 22 = 88 units on each axis.
        Step(*p, 2);
        const BattlePoint after = p->GetPos();
        EXPECT_EQ((after.x - before.x) * c.nSignX, 88) << "22 units each 10 ms, " << c.nDir;
        EXPECT_EQ((after.y - before.y) * c.nSignY, 88) << c.nDir;
        EXPECT_EQ(p->GetFrame(), p->GetFrameAmount() / 2) << "the motion holds in its middle";
        EXPECT_TRUE(p->IsActive());
        // Removed so that the next case has the field to itself.
        battle->DelFighter(FIGHTER_PLAYER, 500 + c.nDir);
    }
}

TEST_F(FlightTest, AnEdgeHitBouncesAndCountsOnlyInsideItsRange) {
    // The role starts beyond an edge, so its first step hits it.
    const struct {
        int nDir, sx, sy;
        int nStage;
        int nCounted;
        POINT jolt;
    } cases[] = {
        {6, 10, 400, 2, 1, {-10, 0}},  // left edge, low enough to count
        {6, 10, 100, 2, 0, {-10, 0}},  // left edge in the top corner
        {6, 500, 40, 3, 1, {0, -10}},  // top edge
        {6, 110, 40, 3, 0, {0, -10}},  // top edge in the left corner
        {2, 1010, 400, 3, 1, {10, 0}}, // right edge
        {2, 1010, 750, 3, 0, {10, 0}}, // right edge below the window
        {2, 500, 650, 2, 1, {0, 10}},  // bottom edge
    };
    OBJID id = 600;
    for (const auto& c : cases) {
        // The jolt of the case before is still in the view base and would add to this one.
        battle->SetViewBase(POINT{0, 0});
        CFighter* p = Fighter(FIGHTER_PLAYER, ++id, 1);
        // The role first starts its flight in the middle, away from every edge, and is moved to
        // the edge afterwards, so the one step that follows is the one that bounces.
        PlaceAtScreen(*p, 512, 380);
        ASSERT_TRUE(p->AddCommand(FieldCmd(BCMD_KNOCK_FLY, 0, 0, c.nDir)));
        StepToFlight(*p);
        PlaceAtScreen(*p, c.sx, c.sy);
        Step(*p);
        EXPECT_EQ(p->GetCollideStage(), c.nStage) << c.sx << "," << c.sy;
        // Every case changes the stage and jolts the view, but a hit near a corner or below the
        // window leaves the count at 0.
        EXPECT_EQ(p->GetBounceCount(), c.nCounted) << c.sx << "," << c.sy;
        EXPECT_EQ(battle->GetViewBase().x, c.jolt.x) << c.sx << "," << c.sy;
        EXPECT_EQ(battle->GetViewBase().y, c.jolt.y) << c.sx << "," << c.sy;
        // This picks the left and right edge cases at mid height, where the bounce takes the role
        // clear of the edges.
        if (c.sy == 400) {
            // Away from the edges again, the jolt eases back one unit a step.
            Step(*p);
            // One unit of ten is gone after the step: -10 becomes -9, and 10 becomes 9.
            EXPECT_EQ(battle->GetViewBase().x, c.jolt.x * 9 / 10);
        }
        battle->DelFighter(FIGHTER_PLAYER, id);
    }
}

TEST_F(FlightTest, AfterThreeCountedBouncesTheNextEdgeSendsTheRoleOffTheField) {
    CFighter* p = Fighter(FIGHTER_PHANTLING, 700, 1);
    PlaceAtScreen(*p, 512, 380);
    // The second parameter is 2, and the role has three counted bounces when it leaves.
    ASSERT_TRUE(p->AddCommand(FieldCmd(BCMD_KNOCK_FLY, 0, 2, 6)));
    const auto posted = Posted();
    int nStages = 0;
    int nLast = 0;
    // The number of bounces before the end depends on where the edges are hit, so the loop runs
    // until stage 5, with 5000 steps as its limit.
    for (int i = 0; i < 5000 && p->GetCollideStage() != 5; ++i) {
        Step(*p);
        // Stage changes are counted rather than bounces, so edge hits that do not add to the
        // bounce count show up here too.
        if (p->GetCollideStage() != nLast) {
            ++nStages;
            nLast = p->GetCollideStage();
        }
    }
    ASSERT_EQ(p->GetCollideStage(), 5);
    EXPECT_EQ(p->GetBounceCount(), 3);
    EXPECT_GE(nStages, 5) << "a start and at least three bounces before it left";
    EXPECT_FALSE(p->IsActive());
    EXPECT_GT(p->GetScale(), 100) << "it grows while it flies";
    // Leaving the field and ending the command are two separate steps; at stage 5 the role is
    // already hidden but its command still runs.
    EXPECT_NE(p->GetCommandState(), BCMDSTATE_DONE);
    Step(*p);
    EXPECT_EQ(p->GetCommandState(), BCMDSTATE_DONE) << "the next step ends it";
    EXPECT_EQ(p->GetCommandType(), BCMD_KNOCK_FLY);
}

// ---- The hit flight. ----

class HitFlightTest : public FlightTest {
protected:
    // The fight is on the demo's battle map.
    void SetUp() override {
        FlightTest::SetUp();
        // Loading comes after the base set-up has taken the map pointer, which is used again right
        // below, so the battle must keep the same map object over a load. The camera is set anew
        // for the loaded map.
        battle->LoadMap(kDemoBattleMap);
        LookStraightDown();
    }
    // Planted over the demo battle map's shipped record: round figures that
    // check the flight's arithmetic, and a landing without an effect.
    void SetRecord(int nLow, int nHigh, int nSpeed, float fHeight, int nLanding,
                   const char* pszEffect) {
        using namespace HitFlightLayout;
        CRoleRecord r;
        std::uint32_t bits = 0;
        // The height factor is a float, and its bits go into the record as an integer.
        std::memcpy(&bits, &fHeight, sizeof bits);
        // Speed and height are written to the plain and the flagged fields alike, so the outcome
        // does not depend on which of the two a flight reads.
        r.PutU32(RADIUS_LOW, static_cast<std::uint32_t>(nLow))
            .PutU32(RADIUS_HIGH, static_cast<std::uint32_t>(nHigh))
            .PutU32(SPEED, static_cast<std::uint32_t>(nSpeed))
            .PutU32(SPEED_FLAGGED, static_cast<std::uint32_t>(nSpeed))
            .PutU32(HEIGHT, bits)
            .PutU32(HEIGHT_FLAGGED, bits)
            .PutText(LANDING_EFFECT, pszEffect, LANDING_EFFECT_SIZE)
            .PutU32(LANDING_EFFECT_FLAG, 1)
            .PutU32(LANDING_HEIGHT, static_cast<std::uint32_t>(nLanding));
        // The record is stored under the map's id, so it applies to flights on the demo battle
        // map.
        RoleDataExQuery()->SetRecord(ROLETABLE_HIT_FLIGHT, kDemoBattleMap, r);
    }
    CFighter* Thrown(int nType, OBJID id, BattlePoint at, int nParam2 = 0) {
        CFighter* p = Fighter(nType, id, 1);
        p->SetPos(at);
        // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT.
        EXPECT_TRUE(p->AddCommand(FieldCmd(BCMD_HIT_FLIGHT, 0, nParam2)));
        // The command begins in this step, so the flight's time counts from its end and not from
        // the call to AddCommand.
        Step(*p);
        return p;
    }
    static double Dist(BattlePoint a) { return std::hypot(double(a.x), double(a.y)); }
};

TEST_F(HitFlightTest, WithoutARecordTheArcIs1440Out640PerSecondAndPeaksAtFourTenths) {
    const BattlePoint start{300, 400, 0}; // 500 from the field's centre (0, 0)
    CFighter* p = Thrown(FIGHTER_PLAYER, 800, start);
    const CHitFlight& f = p->GetHitFlight();
    ASSERT_TRUE(f.IsStarted());
    EXPECT_EQ(f.GetDistance(), 500 + 1440);
    // 1940 x 0.4 gives a peak of 776.
    EXPECT_EQ(f.GetHeight(), static_cast<int>(1940 * 0.4f));
    EXPECT_EQ(f.GetSpeed(), 640);
    EXPECT_TRUE(p->IsPetrified());
    EXPECT_FALSE(p->GetLifeBar());
    EXPECT_EQ(p->GetMotion(), 320);
    // Half the way after 1515.625 ms; the arc's rise is a whole number per
    // unit, so it stays below the peak height.
    clock.Advance(1516);
    p->Process();
    // 1.516 s x 640 units a second is 970.24, cut to 970, half of the 1940.
    EXPECT_EQ(f.GetTravel(), 970);
    const double a = -4.0 * f.GetHeight() / (1940.0 * 1940.0);
    // The whole-number division matters: 4 x 776 / 1940 is 1.6 and becomes 1. Half way the sink is
    // therefore -776 + 970 = 194, far below the peak of 776.
    const int b = 4 * f.GetHeight() / 1940;
    EXPECT_EQ(p->GetSink(), std::lround(970.0 * 970.0 * a + 970.0 * b));
    EXPECT_LE(p->GetSink(), f.GetHeight());
    // 970 x sin(0.25) is about 239.98, so the role has moved 240 units on each axis.
    const int v = static_cast<int>(std::lround(970 * std::sin(0.25)));
    EXPECT_EQ(p->GetPos().x, start.x - v) << "away from the field, to the upper left";
    EXPECT_EQ(p->GetPos().y, start.y - v);
    // The other half of the way takes about 1.5 seconds, well within the 4 seconds this loop
    // allows.
    for (int i = 0; i < 200 && f.IsStarted(); ++i)
        Step(*p);
    EXPECT_FALSE(f.IsStarted());
    EXPECT_FALSE(p->IsActive());
    EXPECT_TRUE(p->IsDead());
    EXPECT_TRUE(p->GetLifeBar());
    EXPECT_EQ(p->GetSink(), 0);
    EXPECT_EQ(p->GetCommandState(), BCMDSTATE_DONE);
}

TEST_F(HitFlightTest, WithoutAnAttackerKind2FliesTheRestOfTheRadiusAndOthersPastIt) {
    // The starts lie 1000 and 2000 from the centre. Kinds 0 and 1 add the radius of 1440 to that
    // distance; kind 2 flies what is left of it, 1440 - 1000 = 440, and nothing from 2000.
    const struct {
        int nKind;
        BattlePoint start;
        int nDistance;
        int nSign; // the side it flies to
    } cases[] = {
        {0, {600, 800, 0}, 1000 + 1440, -1},
        {1, {600, 800, 0}, 1000 + 1440, -1},
        {2, {600, 800, 0}, 1440 - 1000, 1},
        {2, {1200, 1600, 0}, 0, 0}, // beyond the radius: lands where it is
    };
    OBJID id = 900;
    for (const auto& c : cases) {
        ++id;
        // The link names an attacker that is not on the field.
        CBattle::LinkRecord link;
        link.idFirst = 4242;
        link.nFirstType = FIGHTER_PLAYER;
        link.idSecond = id;
        link.nSecondType = FIGHTER_PLAYER;
        link.nValue = c.nKind;
        // The link must be in the battle before the throw, because the flight takes its distance
        // and direction in the step inside Thrown.
        ASSERT_NE(battle->AddLink(link), nullptr);
        CFighter* p = Thrown(FIGHTER_PLAYER, id, c.start);
        if (c.nDistance == 0) {
            // A distance of 0 still needs one more step after the start, and that step lands the
            // role.
            Step(*p);
            EXPECT_FALSE(p->GetHitFlight().IsStarted()) << "landed at its first step";
            EXPECT_FALSE(p->IsActive());
            EXPECT_TRUE(p->IsDead());
            EXPECT_EQ(p->GetPos().x, c.start.x);
            continue;
        }
        EXPECT_EQ(p->GetHitFlight().GetDistance(), c.nDistance) << c.nKind;
        Step(*p, 10);
        // Multiplying by the sign makes a move to the expected side positive, whichever side that
        // is.
        EXPECT_EQ((p->GetPos().x - c.start.x) * c.nSign > 0, true) << c.nKind;
    }
}

TEST_F(HitFlightTest, AnAttackerThrowsTheRoleStraightAwayFromItself) {
    CFighter* a = Fighter(FIGHTER_PLAYER, 950, 2);
    // Attacker and role share x = 0, so straight away from the attacker means along y alone, and x
    // must not change.
    a->SetPos(BattlePoint{0, 200, 0});
    const BattlePoint start{0, 400, 0};
    CBattle::LinkRecord link;
    link.idFirst = 950;
    link.nFirstType = FIGHTER_PLAYER;
    link.idSecond = 951;
    link.nSecondType = FIGHTER_PHANTLING;
    battle->AddLink(link);
    CFighter* p = Thrown(FIGHTER_PHANTLING, 951, start);
    const CHitFlight& f = p->GetHitFlight();
    // The first tested point at least 1440 from the origin, in whole steps
    // of i x the cell step from the start.
    const int c = battle->GetCellStepX();
    int nWant = 0;
    // The role starts at y 400, so i x c has to reach 1040. If the cell step were 64, i = 17 would
    // be the first to do so, with a distance of 1088.
    for (int i = 5; i <= 1450; ++i)
        if (start.y + i * c >= 1440) {
            nWant = i * c;
            break;
        }
    ASSERT_GT(nWant, 0);
    EXPECT_EQ(f.GetDistance(), nWant);
    Step(*p, 10);
    EXPECT_EQ(p->GetPos().x, 0);
    EXPECT_GT(p->GetPos().y, start.y);
}

TEST_F(HitFlightTest, ARecordGivesRadiusSpeedAndHeightAndItsLandingEffect) {
    // Equal low and high radii leave no choice of distance: 100 from the centre plus 100 is 200,
    // and half of that is the height of 100.
    SetRecord(100, 100, 1000, 0.5f, 0, "land_dust");
    CFighter* p = Thrown(FIGHTER_PLAYER, 960, BattlePoint{60, 80, 0}); // 100 from the centre
    const CHitFlight& f = p->GetHitFlight();
    EXPECT_EQ(f.GetDistance(), 200);
    EXPECT_EQ(f.GetHeight(), 100);
    EXPECT_EQ(f.GetSpeed(), 1000);
    Step(*p, 9); // 200 ms: 200 units
    // At 1000 units a second a step covers 20 units, so this tenth step after the throw completes
    // the 200 and lands the role.
    Step(*p);
    EXPECT_FALSE(f.IsStarted());
    EXPECT_FALSE(p->IsActive());

    SetRecord(100, 100, 1000, 0.5f, 5, "");
    CFighter* q = Thrown(FIGHTER_PLAYER, 961, BattlePoint{60, 80, 0});
    // The sink is still 0 here, below the landing height of 5, and that is enough to end the
    // flight.
    q->Process(); // no time has passed: the role is still on the ground
    EXPECT_FALSE(q->GetHitFlight().IsStarted()) << "a landing height lands at the first step";
    EXPECT_TRUE(q->IsDead());
}

TEST_F(HitFlightTest, TheDemoMapsShippedRecordSetsTheFlight) {
    LoadShippedBattleData();
    CFighter* p = Thrown(FIGHTER_PLAYER, 962, BattlePoint{60, 80, 0}); // 100 from the centre
    const CHitFlight& f = p->GetHitFlight();
    ASSERT_TRUE(f.IsStarted());
    EXPECT_EQ(f.GetSpeed(), 720);
    // The shipped radii differ, so the distance can be checked just between 100 + 600 and 100 +
    // 1200. The height is then worked out from the distance really flown.
    EXPECT_GE(f.GetDistance(), 100 + 600);
    EXPECT_LE(f.GetDistance(), 100 + 1200);
    EXPECT_EQ(f.GetHeight(), static_cast<int>(static_cast<float>(f.GetDistance()) * 0.45f));
}

TEST_F(HitFlightTest, TheFallIsToldByTheFightersType) {
    // For a player the second parameter decides between the two messages; a wild fighter's fall
    // posts none of the three.
    const struct {
        int nType, nParam2, nCmd;
    } cases[] = {
        {FIGHTER_PHANTLING, 0, UICMD_GRAVE_SOUL_PHANTLING_KNOCKED},
        {FIGHTER_PLAYER, 0, UICMD_GRAVE_SOUL_PLAYER_DOWN},
        {FIGHTER_PLAYER, 1, UICMD_GRAVE_SOUL_PLAYER_MARKED},
        {FIGHTER_WILD, 0, 0},
    };
    OBJID id = 970;
    for (const auto& c : cases) {
        // Empties the queue, so that what the earlier case or the set-up posted is not counted
        // here.
        Posted();
        Thrown(c.nType, ++id, BattlePoint{10, 10, 0}, c.nParam2);
        std::vector<std::pair<int, int>> v;
        for (const auto& x : Posted())
            if (x.first == UICMD_GRAVE_SOUL_PHANTLING_KNOCKED ||
                x.first == UICMD_GRAVE_SOUL_PLAYER_DOWN ||
                x.first == UICMD_GRAVE_SOUL_PLAYER_MARKED)
                v.push_back(x);
        if (c.nCmd == 0) {
            EXPECT_TRUE(v.empty());
            continue;
        }
        ASSERT_EQ(v.size(), 1u) << c.nType;
        EXPECT_EQ(v[0].first, c.nCmd);
        // The message carries the id of the fighter that fell.
        EXPECT_EQ(v[0].second, static_cast<int>(id));
    }
}

TEST_F(HitFlightTest, OutsideAShownBattleTheRoleStands) {
    battle->SetActive(false);
    CFighter* p = Thrown(FIGHTER_PLAYER, 990, BattlePoint{10, 10, 0});
    EXPECT_FALSE(p->GetHitFlight().IsStarted());
    // The command is not kept waiting for the battle to show: the role has gone over to standing
    // and is not left petrified.
    EXPECT_EQ(p->GetCommandType(), BCMD_STAND);
    EXPECT_FALSE(p->IsPetrified());
}

TEST_F(HitFlightTest, TheExecutorThrowsALinkedFighterAndFellsAnyOther) {
    CFighter* a = Fighter(FIGHTER_PLAYER, 980, 2);
    CFighter* linked = Fighter(FIGHTER_PHANTLING, 981, 1);
    CFighter* plain = Fighter(FIGHTER_PHANTLING, 982, 1);
    // The link is the one difference between the two fighters; both get the same command 36 with
    // the same loss of life.
    ASSERT_NE(battle->AddLinkOf(a, linked, 0, 0), nullptr);
    CBattleCommandSequence seq;
    for (CFighter* p : {linked, plain}) {
        BattleCommandInfo info = playtest::Cmd(36, 0, p->GetID(), p->GetType());
        info.nLifeChange = -30;
        EXPECT_TRUE(battle->ExecuteCommand(info, &seq));
        Step(*p);
        // The loss of 30 is taken whether the fighter is thrown or felled, from 100 down to 70.
        EXPECT_EQ(p->GetLife(), 70);
    }
    EXPECT_EQ(linked->GetCommandType(), BCMD_HIT_FLIGHT);
    EXPECT_TRUE(linked->GetHitFlight().IsStarted());
    EXPECT_EQ(plain->GetCommandType(), BCMD_DIE);
}

// ---- The wait for the battle's end flag. ----

TEST_F(FlightTest, ARecallOfTheCompanionsEndsTheWaitOfCommand34) {
    battle->Begin();
    ASSERT_TRUE(battle->GetEndFlag());
    CFighter* p = Fighter(FIGHTER_PLAYER, 1001, 1);
    ASSERT_TRUE(p->AddCommand(FieldCmd(34)));
    // 400 ms pass without ending the wait, so time alone does not end it while the flag is set.
    Step(*p, 20);
    EXPECT_EQ(p->GetCommandType(), 34);
    unsigned char brief[64] = {};
    const std::uint32_t nRecall = 106;
    // The brief is all zero except for the number 106 at byte 24, which makes it a recall. memcpy
    // writes it without asking for any alignment of the buffer.
    std::memcpy(brief + 24, &nRecall, sizeof nRecall);
    battle->AddActionBrief(brief, sizeof brief);
    EXPECT_FALSE(battle->GetEndFlag());
    // The recall acts as soon as it is added and leaves nothing in the action queue.
    EXPECT_EQ(battle->GetActionQueueLength(), 0u);
    Step(*p, 20);
    EXPECT_EQ(p->GetCommandType(), BCMD_STAND);
}

} // namespace
