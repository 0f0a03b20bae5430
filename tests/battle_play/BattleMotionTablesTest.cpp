// The fighters' look and motion tables as the real loader takes them: the
// shipped lines of data/roledata/battlemotion.txt on the demo's battle (map
// 9001, its hero, Phantlings and monsters), and lines of a file of the
// test's own for the tables the demo's battle never fills.
#include "BattleFixture.h"

#include "battle/BattleClockWarp.h"
#include "battle/FighterKinds.h"
#include "effect3d/IMy3DEffect.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <filesystem>
#include <string>

namespace {

using namespace playtest;

// The demo's monsters by the look its server sends (data/demo/world.ini).
constexpr std::uint32_t kDemoMonsterLook = 1201;
constexpr int kHeroBattleLook = kDemoHeroLook % 1000;
constexpr int kMonsterBattleLook = kDemoMonsterLook % 1000;

class BattleMotionTablesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::filesystem::copy(testsupport::RepoDir() / "data" / "demo" / "run", m_cwd.Path(),
                              std::filesystem::copy_options::recursive);
        LoadShippedBattleData();
        ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("battlemotion.txt").string()), 0);
        battle->LoadMap(kDemoBattleMap);
        battle->SetActive(true);
    }
    void TearDown() override {
        plat::roleview::Reset();
        BattleFixture::TearDown();
    }
    // A fighter as the demo's server sends it.
    CFighter* Add(int nType, OBJID id, std::uint32_t idKind, int nCamp, int nPlace,
                  std::uint8_t ucLevel = 1, std::uint16_t usDetail = 0) {
        FighterRecord r;
        r.id = id;
        r.nType = nType;
        r.idKind = idKind;
        r.nCamp = nCamp;
        r.usPlace = static_cast<std::uint16_t>(nPlace);
        r.ucLevel = ucLevel;
        r.nLife = r.nMaxLife = 100;
        r.ausEffect[2] = usDetail;
        r.strName = "f" + std::to_string(id);
        IFighterInfo* p = battle->AddFighter(&r);
        return p != nullptr ? p->GetFighter() : nullptr;
    }
    // Loads lines of the test's own through the loader: how many it took.
    int LoadLines(const std::string& lines) {
        m_cwd.Write("lines.txt", lines);
        return LoadRoleDataFile((m_cwd.Path() / "lines.txt").string());
    }
    static int BodyHeight(const CFighter* p) {
        POINT body{0, 0};
        p->GetBodyOffset(&body);
        return body.y;
    }
    testsupport::TempCwd m_cwd;
};

TEST_F(BattleMotionTablesTest, TheDemoMonstersAreDrawnLargerAndEveryBodyStandsAboveItsFoot) {
    CFighter* hero = Add(FIGHTER_PLAYER, kHeroId, kDemoHeroLook, 1, 101);
    CFighter* monster = Add(FIGHTER_MONSTER, 4000001, kDemoMonsterLook, 2, 201);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(monster, nullptr);
    ASSERT_EQ(hero->GetLook(), kHeroBattleLook);
    ASSERT_EQ(monster->GetLook(), kMonsterBattleLook);
    // The monsters' look is drawn a fifth larger; the hero's as it is.
    EXPECT_EQ(monster->GetScale(), 120);
    EXPECT_EQ(hero->GetScale(), 100);
    plat::roleview::ClearJournal();
    monster->Process();
    monster->Show();
    const auto placed = plat::roleview::Calls(plat::roleview::SerialOf(monster->GetView()),
                                              plat::roleview::ViewOp::SetPos);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed[0].floats[3], 1.2 * 0.9 * 1.33, 1e-4);
    // Their bodies stand above their feet, the monsters' the highest; the
    // hero's alternate form stands taller on a line of its own.
    const int nHero = BodyHeight(hero);
    EXPECT_GT(nHero, 0);
    // (The height is drawn at the look's scale, as its body is.)
    EXPECT_GT(BodyHeight(monster) * monster->GetScale(), nHero * hero->GetScale());
    hero->SetAltForm(1);
    ASSERT_TRUE(hero->IsPlayerAltForm());
    EXPECT_GT(BodyHeight(hero), nHero);
}

TEST_F(BattleMotionTablesTest, ABlowOnTheDemoHeroSlowsTheOtherFightersClock) {
    CFighter* hero = Add(FIGHTER_PLAYER, kHeroId, kDemoHeroLook, 1, 101);
    ASSERT_NE(hero, nullptr);
    plat::roleview::SetFrameAmount(320, 1000);
    SBattleCommand hit;
    hit.nType = 15;
    hit.nParam1 = 320;
    hit.nDir = -1;
    hero->AddCommand(hit);
    hero->Process();
    ASSERT_EQ(hero->GetMotion(), 320);
    const DWORD t0 = timeGetTime();
    // The plain blow's warp, as the attack steps start it.
    CBattleClockWarp* pWarp = battle->CreateClockWarp();
    ASSERT_NE(pWarp, nullptr);
    pWarp->SetFighter(hero->GetID(), hero->GetType());
    pWarp->SetAction(320);
    pWarp->SetTableKey(1);
    battle->UpdateMotionClock();
    EXPECT_EQ(GetMotionTime(), t0);
    // Its first 150 ms run over 300: half speed, then the clock runs on
    // 150 ms behind.
    const struct { DWORD dwAfter, dwClock; } steps[] = {{100, 50}, {300, 150}, {400, 250}};
    for (const auto& s : steps) {
        clock.Advance(s.dwAfter - (timeGetTime() - t0));
        battle->UpdateMotionClock();
        EXPECT_EQ(GetMotionTime() - t0, s.dwClock) << s.dwAfter;
    }
    DestroyMotionClock();
}

TEST_F(BattleMotionTablesTest, AFighterJoiningTheBattleWalksInFromItsCampsStartCell) {
    CFighter* p = Add(FIGHTER_PLAYER, 1000002, kDemoHeroLook, 2, 10000 + 203);
    ASSERT_NE(p, nullptr);
    POINT want{-8, 3};
    battle->MirrorCell(&want, &want);
    int cx = 0, cy = 0;
    p->GetCell(&cx, &cy);
    EXPECT_EQ(cx, want.x);
    EXPECT_EQ(cy, want.y);
    EXPECT_EQ(p->GetDir(), battle->MirrorDir(2));
    EXPECT_TRUE(p->IsActive());
}

TEST_F(BattleMotionTablesTest, ADetailValueStartsItsEffect) {
    ASSERT_EQ(LoadLines("detaileffect 7 Fx_Detail_Seven\n"), 1);
    CFighter* marked = Add(FIGHTER_PHANTLING, 3000001, 1101, 1, 102, 1, 7);
    CFighter* plain = Add(FIGHTER_PHANTLING, 3000002, 1102, 1, 103, 1, 8);
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(marked->TestEffect("Fx_Detail_Seven"));
    EXPECT_FALSE(plain->TestEffect("Fx_Detail_Seven"));
}

TEST_F(BattleMotionTablesTest, AStatusGivesItsValueByItsKindBeforeItsFamily) {
    ASSERT_EQ(LoadLines("statusdata 1201 5\nstatusdata 12 9\nstatusdata 13 4\n"), 3);
    CFighter* p = Add(FIGHTER_PHANTLING, 3000001, 1101, 1, 102);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CheckStatusData(), 0);
    p->AddStatus(130102, 2, 0); // only its family (id / 10000) has a value
    EXPECT_EQ(p->CheckStatusData(), 4);
    p->DelStatus(130102, 1);
    p->AddStatus(120101, 3, 0); // its kind (id / 100) before its family
    EXPECT_EQ(p->CheckStatusData(), 5);
}

TEST_F(BattleMotionTablesTest, AMountRaisesTheBodyAndSideOneAddsItsOwnOffset) {
    ASSERT_EQ(LoadLines("mountbodyoffset 7 0 25\n"
                        "bodyoffset 10000 0 0 -10\n"
                        "bodyoffset 10003 0 0 -4\n"),
              3);
    CFighter* hero = Add(FIGHTER_PLAYER, kHeroId, kDemoHeroLook, 1, 101);
    ASSERT_NE(hero, nullptr);
    const CRoleRecord* pLine =
        RoleDataExQuery()->GetRecord(ROLETABLE_BODY_OFFSET, RoleKey(kHeroBattleLook, 0));
    ASSERT_NE(pLine, nullptr);
    const int nOwn = pLine->I32(BattleMotionLayout::OFFSET_Y);
    const int nSide = hero->GetSide() == 1 ? -4 : 0;
    EXPECT_EQ(BodyHeight(hero), nOwn + nSide);
    hero->SetMount(7);
    EXPECT_EQ(BodyHeight(hero), nOwn + 25 + nSide);
}

TEST_F(BattleMotionTablesTest, ASpecialMonsterTakesItsMapEffectAwayWhenItGoes) {
    ASSERT_EQ(LoadLines("specialmonster 501224 3 Fx_Special_Ring 1\n"
                        "specialmonster 501224 4 Fx_Special_Mark 0\n"),
              2);
    ITessary* pMap = battle->GetBattleMap();
    ASSERT_NE(pMap, nullptr);
    const struct {
        OBJID id;
        std::uint8_t ucValueB;
        const char* pszEffect;
        int nLeft; // the map's effects that stay
    } cases[] = {{4000010, 3, "Fx_Special_Ring", 0}, {4000011, 4, "Fx_Special_Mark", 1}};
    for (const auto& c : cases) {
        CFighter* p = Add(FIGHTER_MONSTER, c.id, 501224, 2, 201, c.ucValueB);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->IsSpecialMonster());
        const POINT at{p->GetPos().x, p->GetPos().y};
        const int nBefore = plat::effect3d::LiveSets();
        ASSERT_NE(pMap->AddEffect(&at, c.pszEffect, 0, -1), nullptr);
        ASSERT_EQ(plat::effect3d::LiveSets(), nBefore + 1);
        p->SetActive(1);
        p->SetActive(0);
        EXPECT_EQ(plat::effect3d::LiveSets(), nBefore + c.nLeft) << c.pszEffect;
        pMap->DelEffect(c.pszEffect, nullptr);
        // The playback's command 40 puts it among the battle's map effects.
        BattleCommandInfo mark;
        mark.nCommand = 40;
        mark.posTarget = at;
        mark.strName = c.pszEffect;
        ASSERT_TRUE(battle->ExecuteCommand(mark, nullptr));
        ASSERT_TRUE(battle->FindGroundMark(c.pszEffect, &at));
        p->SetActive(1);
        p->SetActive(0);
        EXPECT_EQ(battle->FindGroundMark(c.pszEffect, &at) != 0, c.nLeft == 1) << c.pszEffect;
        battle->DelGroundMark(c.pszEffect);
    }
}

TEST_F(BattleMotionTablesTest, AnAttackerStandsWhereItsLooksOffsetPutsIt) {
    ASSERT_EQ(LoadLines("placeoffset 3 60 0\n"), 1);
    CFighter* hero = Add(FIGHTER_PLAYER, kHeroId, kDemoHeroLook, 1, 101);
    CFighter* pet = Add(FIGHTER_PHANTLING, 3000001, 1101, 1, 102);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(pet, nullptr);
    // Facing 1 (the angle two eighths of a turn), the offset turns from x
    // into y, two thirds of it on the ground.
    hero->SetDir(1);
    const BattlePoint entry = pet->GetPlacePoint(-1, 1, false);
    POINT at{0, 0};
    ASSERT_TRUE(battle->GetApproachPos(hero, pet, &at));
    // (The turn is taken in floating point and truncated: a unit either way.)
    EXPECT_NEAR(at.x, entry.x, 1);
    EXPECT_NEAR(at.y, entry.y + 40, 1);
}

TEST_F(BattleMotionTablesTest, AnAnchoredLookStandsOnTheGroundUnderItsScreenPoint) {
    CFighter* monster = Add(FIGHTER_MONSTER, 4000001, kDemoMonsterLook, 2, 201);
    ASSERT_NE(monster, nullptr);
    ITessary* pMap = battle->GetBattleMap();
    BattlePoint lifted = monster->GetPos();
    lifted.z = 80;
    monster->SetPos(lifted);
    monster->Process();
    const auto placedAt = [&] {
        plat::roleview::ClearJournal();
        monster->Show();
        const auto placed = plat::roleview::Calls(plat::roleview::SerialOf(monster->GetView()),
                                                  plat::roleview::ViewOp::SetPos);
        return placed.empty() ? POINT{-99999, -99999}
                              : POINT{static_cast<int>(placed[0].floats[0]),
                                      static_cast<int>(placed[0].floats[1])};
    };
    const POINT plain = placedAt();
    ASSERT_EQ(LoadLines("lookanchor 201 1\n"), 1);
    int sx = 0, sy = 0;
    pMap->WorldToScreen3D(lifted.x + monster->GetMapOffsetX(), lifted.y + monster->GetMapOffsetY(),
                          lifted.z, &sx, &sy);
    POINT want{0, 0};
    pMap->ScreenToWorld(sx, sy, &want.x, &want.y);
    const POINT anchored = placedAt();
    EXPECT_EQ(anchored.x, want.x);
    EXPECT_EQ(anchored.y, want.y);
    EXPECT_NE(anchored.y, plain.y) << "a lifted body's screen point lies over another ground point";
}

TEST_F(BattleMotionTablesTest, ASpeedCurveShapesAMotionAndMayHideTheRole) {
    // Every view of the stand-in answers 0 for its curve value: one curve
    // point at the motion's end, the distance whole, the scale doubled, and
    // the role hidden while the motion plays.
    ASSERT_EQ(LoadLines("speedcurve 0 1 100 0 0 0 0 0 0 0 100 0 0 0 0 0 0 0 200 0 0 0 0 0 0 0 0\n"),
              1);
    plat::roleview::SetDefaultFrameAmount(4);
    CBattleRole role(1);
    role.StartMotion();
    EXPECT_FALSE(role.IsShown());
    // The scale grows with the motion towards double; the role shows again
    // once the motion is over.
    float fLast = 1.0f;
    int nSteps = 0;
    for (; nSteps < 20 && !role.AdvanceFrame(); ++nSteps) {
        EXPECT_GE(role.GetCurveScale(), fLast) << nSteps;
        fLast = role.GetCurveScale();
        clock.Advance(40);
    }
    EXPECT_GT(fLast, 1.25f);
    EXPECT_LE(fLast, 2.0f);
    EXPECT_LT(nSteps, 20);
    EXPECT_TRUE(role.IsShown());
}

} // namespace
