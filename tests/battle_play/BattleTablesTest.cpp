// The battle's role-data tables as the program ships them: each step reads
// the records the real loader took from data/roledata*, keyed by what the
// demo's battle has (its map 9001, its wild Phantling, its magic, item and
// statuses).
#include "BattleFixture.h"

#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseDispatch.h"
#include "battle/parse/ParseSkill.h"
#include "effect3d/IMy3DEffect.h"
#include "model3d/ISimple3DObj.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace playtest;

// The demo's wild Phantling: the item id its server sends it by.
constexpr std::uint32_t kDemoWild = 1102;
// The demo's magic, the medicine its hero throws and the statuses its
// battle gives (data/demo/world.ini, tests/peer/DemoRecords.h).
constexpr std::uint32_t kDemoMagic = 126;
constexpr std::uint32_t kDemoItem = 1099;
constexpr std::uint32_t kDemoGoodStatus = 120101;
constexpr std::uint32_t kDemoBadStatus = 130102;

class BattleTablesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The demo's battle map file, in the folder the program runs in.
        std::filesystem::copy(testsupport::RepoDir() / "data" / "demo" / "run", m_cwd.Path(),
                              std::filesystem::copy_options::recursive);
        LoadShippedBattleData();
        for (const char* pszFile : {"statuses.txt", "phantlings.txt"})
            ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData(pszFile).string()), 0);
        battle->LoadMap(kDemoBattleMap);
        battle->SetActive(true);
    }
    void TearDown() override {
        plat::model3d::ClearJournal();
        BattleFixture::TearDown();
    }
    CFighter* Wild() {
        FighterRecord r;
        r.id = 4000003;
        r.nType = FIGHTER_WILD;
        r.idKind = kDemoWild;
        r.nCamp = 2;
        r.usPlace = 203;
        r.nLife = r.nMaxLife = 100;
        r.strName = "wild";
        IFighterInfo* p = battle->AddFighter(&r);
        return p != nullptr ? p->GetFighter() : nullptr;
    }
    // The commands a sequence holds: code and name.
    static std::vector<std::string> Commands(const CBattleCommandSequence* s) {
        std::vector<std::string> v;
        if (s != nullptr)
            for (const BattleCommandInfo& c : s->m_setBattleCommandInfo)
                v.push_back(std::to_string(c.nCommand) + " " + c.strName + " @" +
                            std::to_string(c.nDelay));
        return v;
    }
    testsupport::TempCwd m_cwd;
};

TEST_F(BattleTablesTest, TheWildPhantlingTakesItsTypesLookAndItsItemsName) {
    CFighter* p = Wild();
    ASSERT_NE(p, nullptr);
    // The item's name replaces the one the server sent; the capture card
    // and the target panel name it so too.
    EXPECT_STREQ(p->GetName(), "Wisp");
    ASSERT_NE(battle->GetItemPhantlingName(p), nullptr);
    EXPECT_STREQ(battle->GetItemPhantlingName(p), "Wisp");
    // The look is the item's Phantling type's, not the stand-in 100.
    const CRoleRecord* pType = RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TYPE, kDemoWild);
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(p->GetLook(), (pType->I32(0) + pType->I32(4) * 1000) % 1000);
}

TEST_F(BattleTablesTest, AWildPhantlingShowsItsGradesEffect) {
    const struct {
        int nGrade;
        const char* pszEffect;
    } cases[] = {{1, "Fx_Wild_Grade_Baby"},
                 {2, "Fx_Wild_Grade_Red"},
                 {4, "Fx_Wild_Grade_Green"},
                 {8, "Fx_Wild_Grade_Blue"}};
    CFighter* p = Wild();
    ASSERT_NE(p, nullptr);
    for (const auto& c : cases) {
        EXPECT_FALSE(p->TestEffect(c.pszEffect)) << c.nGrade;
        p->SetValueC(c.nGrade);
        EXPECT_TRUE(p->TestEffect(c.pszEffect)) << c.nGrade;
    }
}

// A grade's effect is a body effect: it stands at the offset its line gives
// above the fighter's body.
TEST_F(BattleTablesTest, AGradesEffectStandsAtItsBodyOffset) {
    CFighter* p = Wild();
    ASSERT_NE(p, nullptr);
    p->SetValueC(4);
    ASSERT_TRUE(p->TestEffect("Fx_Wild_Grade_Green"));
    p->Effects1().Place(100, 100);
    POINT body{0, 0};
    p->GetBodyOffset(&body);
    bool bDrawn = false;
    for (const plat::effect3d::EffectDraw& d : plat::effect3d::Draws())
        if (d.name == "Fx_Wild_Grade_Green") {
            bDrawn = true;
            EXPECT_EQ(d.offset.x, static_cast<float>(body.x));
            EXPECT_EQ(d.offset.y, static_cast<float>(body.y - 20));
        }
    EXPECT_TRUE(bDrawn);
}

// Gloom, the demo's monster (type 1201: look band 201), takes its band's
// name and a look with its life digit, and stands in the line of fire.
TEST_F(BattleTablesTest, GloomTakesItsBandsNameAndLookAndBlocksTheLineOfFire) {
    Fighter(FIGHTER_PLAYER, kHeroId, 1);
    FighterRecord r;
    r.id = 4000001;
    r.nType = FIGHTER_MONSTER;
    r.idKind = 1201;
    r.nCamp = 2;
    r.ucLevel = 10;
    r.nLife = r.nMaxLife = 100;
    r.strName = "sent";
    r.cellHome = POINT{-4, 0};
    IFighterInfo* pInfo = battle->AddFighter(&r);
    ASSERT_NE(pInfo, nullptr);
    CFighter* p = pInfo->GetFighter();
    EXPECT_STREQ(p->GetName(), "Gloom");
    // The band's record took it: a monster keeps its band as its look (the
    // life digit goes to its view).
    EXPECT_EQ(p->GetLook(), 201);
    POINT cell{0, 0};
    ITessary* pMap = battle->GetBattleMap();
    POINT world{0, 0};
    pMap->CellToWorld(3, 5, &world.x, &world.y);
    p->SetPos(BattlePoint{world.x, world.y, 0});
    pMap->WorldToCell(world.x, world.y, &cell.x, &cell.y);
    EXPECT_TRUE(battle->FindBlocker(cell, nullptr));
    EXPECT_FALSE(battle->FindBlocker(POINT{cell.x + 1, cell.y}, nullptr));
}

TEST_F(BattleTablesTest, TheCameraReloadDivesToTheShippedCameraAndLiftsTheHero) {
    ITessary* pMap = battle->GetBattleMap();
    // The map starts with the data's camera: the one the field always had.
    EXPECT_FLOAT_EQ(pMap->GetCamera()->fEyeZ, -1600.0f);
    EXPECT_FLOAT_EQ(pMap->GetCamera()->fAngleY, -5.18f);
    CFighter* hero = Fighter(FIGHTER_PLAYER, kHeroId, 1);
    const std::size_t nBefore = hero->GetQueuedCommands();
    EXPECT_EQ(battle->ReloadCamera(1), 0);
    EXPECT_EQ(hero->GetQueuedCommands(), nBefore + 1) << "the hero's lift";
    // The dive takes its 1.5 seconds.
    clock.Advance(1500);
    pMap->BuildCamera();
    pMap->BuildCamera();
    EXPECT_FLOAT_EQ(pMap->GetCamera()->fEyeZ, -1100.0f);
    EXPECT_FLOAT_EQ(pMap->GetCamera()->fAngleX, -0.45f);
}

TEST_F(BattleTablesTest, TheBattleEntersAlongItsPathAndEndsOnTheBattleView) {
    ITessary* pMap = battle->GetBattleMap();
    auto screen = [pMap](int x, int y) {
        pMap->BuildCamera();
        POINT s{0, 0};
        pMap->WorldToScreen(x, y, &s.x, &s.y);
        return s;
    };
    const POINT a0 = screen(0, 0);
    const POINT b0 = screen(320, 160);
    ASSERT_NE(pMap->StartMapEffect("EnterBattle"), 0);
    // Half way the camera is still further back: the field looks smaller.
    clock.Advance(600);
    const POINT b1 = screen(320, 160);
    const POINT a1 = screen(0, 0);
    EXPECT_LT(std::abs(b1.x - a1.x) + std::abs(b1.y - a1.y),
              std::abs(b0.x - a0.x) + std::abs(b0.y - a0.y));
    // At its end the field is seen as the battle camera sees it.
    clock.Advance(700);
    screen(0, 0);
    const POINT a2 = screen(0, 0);
    const POINT b2 = screen(320, 160);
    EXPECT_NEAR(a2.x, a0.x, 2);
    EXPECT_NEAR(a2.y, a0.y, 2);
    EXPECT_NEAR(b2.x, b0.x, 2);
    EXPECT_NEAR(b2.y, b0.y, 2);
}

TEST_F(BattleTablesTest, TheDemoMapsBackgroundStandsAtItsHeight) {
    ITessary* pMap = battle->GetBattleMap();
    pMap->BuildCamera();
    plat::model3d::ClearJournal();
    pMap->Show();
    // The map file's two background objects (2 and 4) come first.
    const auto draws = plat::model3d::Draws();
    ASSERT_GE(draws.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(draws[i].id, i == 0 ? 2u : 4u);
        EXPECT_EQ(draws[i].y, -40);
    }
}

TEST_F(BattleTablesTest, TheDemoMagicsGlowPlaysAsItsList) {
    CFighter* p = Fighter(FIGHTER_PLAYER, kHeroId, 1);
    CBattleCommandSequence* s = battle->NewCommandSequence();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->AddNamedCommand(p, "Skill_Demo_Glow", FALSE, 0, 0.0f));
    // A name without a list stays one command.
    ASSERT_TRUE(s->AddNamedCommand(p, "Fx_Demo_Cast", FALSE, 50, 0.0f));
    EXPECT_EQ(Commands(s),
              (std::vector<std::string>{"44 Skill_Demo_Glow @0", "44 Fx_Demo_Glow_Spark @300",
                                        "44 Fx_Demo_Cast @50"}));
    delete s;
}

// The demo's magic as the hero casts it shows its approach first; the
// monster that casts it approaches by its own record, which has none.
TEST_F(BattleTablesTest, TheDemoMagicsApproachIsTheHerosAndNoMonsters) {
    constexpr OBJID kMonster = 4000001;
    constexpr OBJID kPhantling = 3000001;
    const struct {
        const char* who;
        std::uint32_t nActorType;
        OBJID idActor;
        std::uint32_t nTargetType;
        OBJID idTarget;
        bool bApproach;
    } cases[] = {
        {"the hero", FIGHTER_PLAYER, kHeroId, FIGHTER_MONSTER, kMonster, true},
        {"the monster", FIGHTER_MONSTER, kMonster, FIGHTER_PHANTLING, kPhantling, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        battle->GetStreamManager()->Clear();
        Fighter(FIGHTER_PLAYER, kHeroId, 1);
        Fighter(FIGHTER_PHANTLING, kPhantling, 1);
        Fighter(FIGHTER_MONSTER, kMonster, 2);
        BattleActionInfo a;
        Cast(a, kDemoMagic, c.nActorType, c.idActor, c.nTargetType, c.idTarget);
        a.AddEntry(Entry(c.nTargetType, c.idTarget, 22, -30));
        std::unique_ptr<CParseSkill> parse(CreateSkillParse(&a));
        ASSERT_NE(parse, nullptr);
        parse->m_pStream = battle->GetStreamManager()->GetDefaultStream();
        parse->Run(a, parse->m_pStream);
        bool bApproachEffect = false;
        bool bApproachSound = false;
        bool bCast = false;
        for (const CSequenceStream* pStream : battle->GetStreamManager()->m_setStream)
            for (const CBattleCommandSequence* q : pStream->m_setSequence)
                for (const BattleCommandInfo& cmd : q->m_setBattleCommandInfo) {
                    bApproachEffect = bApproachEffect || cmd.strName == "Fx_Demo_Approach";
                    bApproachSound = bApproachSound || cmd.strName == "demo_approach.wav";
                    bCast = bCast || cmd.strName == "Fx_Demo_Cast";
                }
        EXPECT_EQ(bApproachEffect, c.bApproach);
        EXPECT_EQ(bApproachSound, c.bApproach);
        EXPECT_TRUE(bCast) << "both cast by the player's record";
        battle->DelFighter(FIGHTER_PLAYER, kHeroId);
        battle->DelFighter(FIGHTER_PHANTLING, kPhantling);
        battle->DelFighter(FIGHTER_MONSTER, kMonster);
    }
}

TEST_F(BattleTablesTest, TheDemoStatusesShowTheirEffectsTipsAndRoundEnd) {
    const CRoleRecord* M =
        RoleDataQuery()->GetRecord(ParseLayout::TABLE_MAGIC, RoleKey(kDemoMagic, 1));
    ASSERT_NE(M, nullptr);
    CFighter* actor = Fighter(FIGHTER_PLAYER, kHeroId, 1);
    CFighter* f = Fighter(FIGHTER_PHANTLING, 81, 2);
    // Got in a fight: the status's own effect on the fighter.
    f->AddStatus(kDemoGoodStatus, 3, 0);
    EXPECT_TRUE(f->TestEffect("Fx_Status_Guard"));
    // Put on by a magic: the effect, its "bufftip" mark and the magic's
    // hit.
    CParseSkill parse;
    parse.m_pActor = actor;
    BattleTargetEntry e = Entry(2, 81, 50, 1, kDemoBadStatus);
    auto run = [&]() {
        CBattleCommandSequence* s = nullptr;
        parse.m_pEntry = &e;
        parse.m_pFighter = f;
        EXPECT_TRUE(parse.AddStatusEffect(&s, M, 30));
        std::vector<std::string> v = Commands(s);
        delete s;
        return v;
    };
    EXPECT_EQ(run(), (std::vector<std::string>{"44 Fx_Status_Poison @30", "44 bufftip_130102 @30",
                                               "44 Fx_Demo_Hit @30"}));
    // At the round's end the poison's effect plays with its life change.
    battle->SetState(4);
    auto* p = new BattleActionInfo;
    p->nAction = 101;
    p->bClosed = 1;
    p->idMagic = kDemoBadStatus;
    p->AddEntry(Entry(2, 81, 22, 0));
    battle->QueueAction(p, 0, TRUE);
    p->nPhase = 0;
    battle->DispatchAction(p);
    const std::vector<BattleCommandInfo> v = All();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nCommand, 44);
    EXPECT_EQ(v[0].strName, "Fx_Status_Poison");
}

TEST_F(BattleTablesTest, TheThrownMedicineIsHeard) {
    Fighter(FIGHTER_PLAYER, kHeroId, 1);
    Fighter(FIGHTER_PHANTLING, 81, 1);
    plat::sound::Reset();
    BattleActionInfo a;
    Aim(a, 4, FIGHTER_PLAYER, kHeroId, FIGHTER_PHANTLING, 81).idMagic = kDemoItem;
    a.AddEntry(Entry(FIGHTER_PLAYER, kHeroId, 101));
    a.AddEntry(Entry(FIGHTER_PHANTLING, 81, 6, 25));
    FindParseRunner(4)(a);
    std::vector<std::string> played;
    for (const plat::sound::SoundCall& c : plat::sound::Calls())
        if (c.op == "play")
            played.push_back(c.file);
    EXPECT_EQ(played, (std::vector<std::string>{"herb_throw.wav"}));
}

} // namespace
