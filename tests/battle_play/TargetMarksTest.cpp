// Marks on the field while a target is picked, and the default targets.
#include "BattleFixture.h"

#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "support/TestRoleData.h"
#include "tessary/ITessary.h"

#include <cmath>
#include <string>

namespace {

using namespace playtest;

class TargetMarksTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle->SetHeroCamp(1);
        map = battle->GetBattleMap();
        ASSERT_NE(map, nullptr);
    }
    POINT World(int cx, int cy) {
        POINT p{0, 0};
        map->CellToWorld(cx, cy, &p.x, &p.y);
        return p;
    }
    // A fighter standing at a cell (its home there too).
    CFighter* At(int nType, OBJID id, int nCamp, int cx, int cy) {
        const POINT w = World(cx, cy);
        CFighter* p = Fighter(nType, id, nCamp, w);
        p->SetPos(BattlePoint{w.x, w.y, 0});
        return p;
    }
    // Look 7's size on the field, one cell: its line, through the role data
    // file's reader.
    static void OneCellLook() { ASSERT_EQ(testsupport::LoadTestRoleData("battlemarks.txt"), 1); }
    std::vector<POINT> Marks(const char* pszName) {
        std::vector<POINT> v;
        for (const CBattle::TimedEffect& e : battle->GetTimedEffects())
            if (e.strName == pszName)
                v.push_back(e.pos);
        return v;
    }
    static double Dist(POINT a, POINT b) {
        return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
    }
    ITessary* map = nullptr;
};

TEST_F(TargetMarksTest, ABlockerOnTheLineEndsTheRedMarksAndGetsOneRedGrid) {
    CFighter* attacker = At(1, kHeroId, 1, 4, 2);
    CFighter* target = At(1, 20, 2, 4, 12);
    CFighter* blocker = At(1, 21, 2, 4, 7);
    blocker->SetLook(7);
    OneCellLook();
    battle->ShowGroundMarks(attacker->GetInfo(), target->GetInfo());
    EXPECT_EQ(battle->GetMarkedFighterInfo(), blocker->GetInfo());
    const POINT start = World(4, 2);
    const POINT stop = World(4, 7);
    const std::vector<POINT> red = Marks("RedExpBall");
    ASSERT_FALSE(red.empty());
    EXPECT_TRUE(Marks("expball").empty());
    for (std::size_t i = 0; i < red.size(); ++i) {
        EXPECT_NEAR(Dist(start, red[i]), 40.0 * static_cast<double>(i + 1), 2.0) << i;
        EXPECT_LT(Dist(start, red[i]), Dist(start, stop));
    }
    EXPECT_LE(Dist(red.back(), stop), 80.0);
    EXPECT_TRUE(battle->FindGroundMark("RedGrid", &stop));
    // Shown again: no second mark at any point, still one grid.
    const std::size_t nMarks = battle->GetTimedEffects().size();
    battle->ShowGroundMarks(attacker->GetInfo(), target->GetInfo());
    EXPECT_EQ(battle->GetTimedEffects().size(), nMarks);
    EXPECT_EQ(battle->GetWorldEffects().GetAmount(), 1);
    // Clearing takes every mark and the grid.
    battle->ClearGroundMarks();
    EXPECT_TRUE(battle->GetTimedEffects().empty());
    EXPECT_FALSE(battle->FindGroundMark("RedGrid", nullptr));
    EXPECT_EQ(battle->GetMarkedFighterInfo(), nullptr);
}

TEST_F(TargetMarksTest, RangedWeaponsAndShortLinesAreNeverBlocked) {
    CFighter* target = At(1, 20, 2, 4, 12);
    CFighter* blocker = At(1, 21, 2, 4, 7);
    blocker->SetLook(7);
    OneCellLook();
    for (int nWeapon : {430000, 500000}) {
        battle->DelFighter(1, kHeroId);
        CFighter* attacker = At(1, kHeroId, 1, 4, 2);
        attacker->SetRWeapon(nWeapon);
        battle->ShowGroundMarks(attacker->GetInfo(), target->GetInfo());
        EXPECT_EQ(battle->GetMarkedFighterInfo(), nullptr) << nWeapon;
        EXPECT_TRUE(Marks("RedExpBall").empty());
        EXPECT_FALSE(Marks("expball").empty());
        EXPECT_FALSE(battle->FindGroundMark("RedGrid", nullptr));
        battle->ClearGroundMarks();
    }
    // Attacker and target on one point: no walk, no marks.
    CFighter* near = At(1, 22, 2, 4, 2);
    battle->ShowGroundMarks(battle->GetFighter(1, kHeroId)->GetInfo(), near->GetInfo());
    EXPECT_TRUE(battle->GetTimedEffects().empty());
}

TEST_F(TargetMarksTest, PitchMarksOfThreeByOneTakeTheCentreRowOnly) {
    struct Case {
        int dx, dy;
        bool bMarked;
    };
    battle->SetHeroCamp(2); // cells as the records give them, not mirrored
    const POINT centre{6, 6};
    OBJID id = 30;
    std::vector<std::pair<CFighter*, bool>> fighters;
    for (const Case c : {Case{0, 0, true}, Case{-1, 0, true}, Case{1, 0, true}, Case{2, 0, false},
                         Case{0, 1, false}, Case{0, -1, false}}) {
        const int nPlace = static_cast<int>(id) - 29;
        CRoleRecord rec;
        rec.PutU32(8, static_cast<std::uint32_t>(centre.x + c.dx))
            .PutU32(12, static_cast<std::uint32_t>(centre.y + c.dy));
        RoleDataQuery()->SetRecordByName(
            ROLETABLE_BATTLE_PLACE,
            std::to_string(battle->GetMapId()) + "_1_" + std::to_string(nPlace) + "_0", rec);
        CFighter* p = Fighter(1, id++, 1);
        p->SetPosIndex(nPlace, 0);
        p->UpdateHomePos(0);
        p->SetActive(1);
        fighters.emplace_back(p, c.bMarked);
    }
    const SIZE size{3, 1};
    battle->ShowPitchMarks(TRUE, &centre, &size, 0, 0);
    for (const auto& [p, bMarked] : fighters) {
        EXPECT_EQ(p->GetHighlight(), bMarked) << p->GetID();
        EXPECT_EQ(p->TestEffect("PitchOn_red"), bMarked) << p->GetID();
    }
    battle->ShowPitchMarks(FALSE, nullptr, nullptr, 0, 0);
    for (const auto& f : fighters) {
        EXPECT_FALSE(f.first->GetHighlight());
        EXPECT_FALSE(f.first->TestEffect("PitchOn_red"));
    }
}

TEST_F(TargetMarksTest, TheDefaultTargetSkipsCoveredBackRowsAndColouredGrades) {
    CFighter* attacker = At(1, kHeroId, 1, 4, 2);
    CFighter* back = At(1, 40, 2, 4, 12);
    back->SetPosIndex(101, 0);
    CFighter* coloured = At(1, 41, 2, 5, 12);
    coloured->SetPosIndex(1, 0);
    coloured->SetValueC(4);
    CFighter* plain = At(1, 42, 2, 6, 12);
    plain->SetPosIndex(2, 0);
    EXPECT_EQ(battle->GetAutoTarget(0, attacker->GetInfo()), plain->GetInfo());
    // The line-of-fire test leaves no marks behind.
    EXPECT_TRUE(battle->GetTimedEffects().empty());
    // Without it the first pass finds nothing; the second one does not ask
    // for a free front place but still refuses coloured grades.
    battle->DelFighter(1, 42);
    EXPECT_EQ(battle->GetAutoTarget(0, attacker->GetInfo()), back->GetInfo());
    // Without an attacker any fighter that can be commanded.
    EXPECT_EQ(battle->GetAutoTarget(0, nullptr), back->GetInfo());
    // Side 1: the first fighter of the hero's camp that can be commanded.
    EXPECT_EQ(battle->GetAutoTarget(1, nullptr), attacker->GetInfo());
    EXPECT_EQ(battle->GetAutoTarget(2, attacker->GetInfo()), nullptr);
}

TEST_F(TargetMarksTest, TheAreaMarksTakeTheBattleMapsOwnNames) {
    battle->SetHeroCamp(1);
    LoadShippedBattleData();
    CFighter* friendly = Fighter(1, 31, 1);
    CFighter* enemy = Fighter(4, 32, 2);
    // Before a map is loaded the field has no document, so no names of its
    // own; the demo's battle map names its own marks in the shipped data.
    const struct {
        int idMap;
        const char* pszBlue;
        const char* pszRed;
    } cases[] = {{0, "PitchOn_blue", "PitchOn_red"},
                 {kDemoBattleMap, "PitchOn_blue_Field", "PitchOn_red_Field"}};
    for (const auto& c : cases) {
        if (c.idMap != 0)
            battle->LoadMap(c.idMap);
        EXPECT_EQ(map->GetDocId(), c.idMap);
        EXPECT_EQ(battle->GetMapId(), c.idMap);
        for (CFighter* p : {friendly, enemy}) {
            p->SetActive(1);
            p->SetHomePos(POINT{0, 0});
        }
        const POINT centre = *friendly->GetHomeCell();
        const SIZE size{99, 99};
        battle->ShowPitchMarks(TRUE, &centre, &size, 0, 0);
        EXPECT_TRUE(friendly->TestEffect(c.pszBlue)) << c.pszBlue;
        EXPECT_TRUE(enemy->TestEffect(c.pszRed)) << c.pszRed;
        // Switched off, no mark of either name stays.
        battle->ShowPitchMarks(FALSE, nullptr, nullptr, 0, 0);
        EXPECT_FALSE(friendly->TestEffect(c.pszBlue));
        EXPECT_FALSE(enemy->TestEffect(c.pszRed));
    }
}

} // namespace
