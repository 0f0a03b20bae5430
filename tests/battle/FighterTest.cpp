// Fighters: life and its notices, statuses, sides and places, the kinds.
#include "BattleTestSupport.h"

#include "foundation/uicmd/UiCommandIds.h"

#include <functional>
#include <memory>

namespace battletest {
namespace {

// These tests do not insert their fighters into the battle, so each test owns what it made and
// frees it when the pointer leaves scope.
struct FighterDeleter {
    void operator()(CFighter* p) const { delete p; }
};
using FighterPtr = std::unique_ptr<CFighter, FighterDeleter>;

class FighterTest : public BattleTest {
protected:
    // Goes through the battle's own factory, so the type and the kind decide which class and view
    // come back. The fighter gets its id but is not inserted, so a test must not expect to look it
    // up in the battle.
    FighterPtr Make(int nType, OBJID id, std::uint32_t idKind = 0) {
        FighterPtr p(m_pBattle->CreateFighter(nType, idKind));
        p->SetID(id);
        return p;
    }
    // Reads a variable of the fighter's view, so it must not be used on a special monster, whose
    // view is null.
    static std::int64_t Var(CFighter& f, int n) { return f.GetView()->GetVariable(n); }
};

TEST_F(FighterTest, LifeStaysWithinTheMaximum) {
    FighterPtr f = Make(FIGHTER_PLAYER, 1000001);
    f->SetMaxLife(100);
    f->SetLife(150);
    EXPECT_EQ(f->GetLife(), 100);
    f->SetLife(-5);
    EXPECT_EQ(f->GetLife(), 0);

    // The change is passed by reference and comes back as what was really applied. Here 100 - 200
    // would give -100, so the maximum stays at 100 and nDelta becomes 0.
    int nDelta = -200;
    f->AddMaxLife(nDelta);
    EXPECT_EQ(nDelta, 0) << "a maximum below 0 is refused and reported as no change";
    EXPECT_EQ(f->GetMaxLife(), 100);
    nDelta = 30;
    f->SetLife(90);
    // 90 + 30 would be 120; the life stops at 100 and nDelta is written back as the 10 that
    // fitted.
    f->AddLife(nDelta, false, 0);
    EXPECT_EQ(nDelta, 10) << "cut at the maximum";
    EXPECT_EQ(f->GetLife(), 100);
}

TEST_F(FighterTest, EveryValueChangeIsSentToTheMainWindow) {
    FighterPtr f = Make(FIGHTER_PHANTLING, 77);
    f->SetMaxLife(100);
    // Drops the notice that setting the maximum has just sent, so each row below counts its own
    // notice alone.
    TakeCommands();
    int d = 5;
    // Each row pairs a notice code with the change that must cause it. The rows share one fighter
    // and run in order, so the life of 40 is set while the maximum is still 100.
    const struct {
        int nCode;
        std::function<void()> change;
    } cases[] = {
        {4, [&] { f->SetLife(40); }},       {2, [&] { f->ShowLifeChange(d, false); }},
        {3, [&] { f->ShowManaChange(d); }}, {6, [&] { f->NotifyValue6(12); }},
        {5, [&] { f->SetMaxLife(120); }},   {1, [&] { f->AddMaxLife(d); }},
    };
    for (const auto& c : cases) {
        Call(c.change);
        const std::vector<UiCommand> cmds = TakeCommands();
        ASSERT_EQ(cmds.size(), 1u) << c.nCode;
        EXPECT_EQ(cmds[0].nCmd, UICMD_FIGHTER_VALUES);
        EXPECT_TRUE(cmds[0].bSent) << "sent, not posted: " << c.nCode;
        EXPECT_EQ(cmds[0].notice.nCode, c.nCode);
        EXPECT_EQ(cmds[0].notice.id, 77u);
        EXPECT_EQ(cmds[0].notice.nType, FIGHTER_PHANTLING);
    }
}

TEST_F(FighterTest, ANormalMonsterShowsItsDamageInTheLastDigitOfItsLook) {
    FighterPtr f = Make(FIGHTER_MONSTER, 5, 3705);
    f->SetMonsterType(3705);
    // The full number goes to view variable 0 and its tenth becomes the look: 37050 / 10 = 3705.
    f->SetLook(37050);
    EXPECT_EQ(f->GetLook(), 3705);
    EXPECT_EQ(Var(*f, 0), 37050);
    f->SetMaxLife(100);
    // At 40 of 100 the number shown ends in 1 instead of 0, and the look is again its tenth: 7051
    // / 10 = 705 in whole numbers.
    f->SetLife(40);
    EXPECT_EQ(Var(*f, 0), 7051);
    EXPECT_EQ(f->GetLook(), 705);

    f->SetLook(37051);
    EXPECT_EQ(f->GetLook(), 3705) << "a tenth is kept";
    EXPECT_EQ(Var(*f, 0), 37051) << "the full number is shown";
}

TEST_F(FighterTest, PetrificationSetsTheStoneMaterialAndTakesItBack) {
    FighterPtr f = Make(FIGHTER_PLAYER, 1000001);
    // A full status id is its key times 100 plus two low digits: 300027 * 100 + 1 = 30002701.
    // IsPetrified goes by the status, and the view variables 38 to 40 carry the material.
    f->AddStatus(300027 * 100 + 1, 2, 0);
    EXPECT_TRUE(f->IsPetrified());
    EXPECT_EQ(Var(*f, 38), 1000000002);
    EXPECT_EQ(Var(*f, 39), 15);
    EXPECT_EQ(f->GetView()->GetVariableText(40), "Stone");
    f->DelStatus(300027 * 100 + 1, 0);
    EXPECT_FALSE(f->IsPetrified());
    // Taking the status away must also undo the view, or the fighter would go on looking like
    // stone: 38 returns to 0 and 39 to 4.
    EXPECT_EQ(Var(*f, 38), 0);
    EXPECT_EQ(Var(*f, 39), 4);
    EXPECT_EQ(f->GetView()->GetVariableText(40), "");
}

TEST_F(FighterTest, StatusesAreFoundByKeyAndByFullIdAndKeptOnce) {
    FighterPtr f = Make(FIGHTER_PLAYER, 1000001);
    const std::uint32_t id = 501224u * 100 + 7;
    f->AddStatus(id, 3, 0);
    // A second add of the same id makes no second entry and does not replace the number held:
    // FindStatus still gives the 3 of the first add, not 5.
    f->AddStatus(id, 5, 0);
    EXPECT_EQ(f->GetStatusCount(), 1);
    // The bare key matches because 50122407 / 100 = 501224; the full id finds the same entry.
    EXPECT_TRUE(f->HasStatus(501224));
    EXPECT_TRUE(f->HasStatus(id));
    EXPECT_FALSE(f->HasStatus(300027));
    EXPECT_EQ(f->FindStatus(id), 3);
    EXPECT_EQ(f->GetStatusId(0), id);
    // An index past the end or below 0 gives 0 instead of reading outside the list.
    EXPECT_EQ(f->GetStatusId(1), 0u);
    EXPECT_EQ(f->GetStatusId(-1), 0u);
    f->DelStatus(12345, 0); // absent: nothing
    EXPECT_EQ(f->GetStatusCount(), 1);
}

TEST_F(FighterTest, SideFollowsTheHeroCamp) {
    FighterPtr a = Make(FIGHTER_PLAYER, 1);
    FighterPtr b = Make(FIGHTER_PLAYER, 2);
    a->SetCamp(1);
    b->SetCamp(2);
    // The hero's camp comes out as side 2. With hero camp 1 the sides swap, camp 1 giving 2 and
    // camp 2 giving 1; with hero camp 0 or 2 each side equals its camp.
    const struct { int nHeroCamp, nSideA, nSideB; } cases[] = {{0, 1, 2}, {2, 1, 2}, {1, 2, 1}};
    for (const auto& c : cases) {
        // The camps are set once before the loop, so a side must be worked out from the battle's
        // current hero camp when it is asked for.
        m_pBattle->SetHeroCamp(c.nHeroCamp);
        EXPECT_EQ(a->GetSide(), c.nSideA) << c.nHeroCamp;
        EXPECT_EQ(b->GetSide(), c.nSideB) << c.nHeroCamp;
    }
}

TEST_F(FighterTest, AShiftedPlaceIsLoweredWithoutAMove) {
    SetPlace(0, 1, 105, POINT{2, 3});
    FighterPtr f = Make(FIGHTER_PLAYER, 1000001);
    BattlePoint pos;
    // A position that is no cell corner of the place, so an unwanted move home would show.
    pos.x = 555;
    pos.y = 666;
    f->SetPos(pos);
    // 1105 is place 105 shifted by 1000. The update stores 105 and takes the home cell from that
    // place's record, but leaves the position alone.
    f->SetCampAndPlace(1, 1105);
    f->UpdateHomePos(1);
    EXPECT_EQ(f->GetPosIndex(), 105);
    EXPECT_EQ(f->GetPos().x, 555);
    EXPECT_EQ(f->GetPos().y, 666);
    EXPECT_EQ(f->GetHomeCell()->x, 2);
    EXPECT_EQ(f->GetHomeDir(), 3);

    f->SetPosIndex(105, 1); // a normal place moves home
    // A cell is 80 units wide, so the home cell (2, 3) lies at (160, 240).
    EXPECT_EQ(f->GetPos().x, 2 * 80);
    EXPECT_EQ(f->GetPos().y, 3 * 80);
}

TEST_F(FighterTest, AMissingPlaceRecordIsLogged) {
    FighterPtr f = Make(FIGHTER_PLAYER, 7);
    f->SetCampAndPlace(1, 3);
    // No record was planted for place 3 of camp 1, so the lookup fails and writes the line
    // searched for below.
    f->UpdateHomePos(1);
    bool bFound = false;
    for (const std::string& line : testsupport::DebugLogLines())
        bFound |= line.find("FighterPos Error! mapid=0,id=7,uCamp=1,m_uCamp=1,index=3") !=
                  std::string::npos;
    EXPECT_TRUE(bFound);
}

TEST_F(FighterTest, KindsByTypeWithTheirViews) {
    FighterPtr special = Make(FIGHTER_MONSTER, 9, MONSTER_SPECIAL_A);
    special->SetMonsterType(MONSTER_SPECIAL_A);
    EXPECT_NE(dynamic_cast<CSpecialMonsterFighter*>(special.get()), nullptr);
    // This kind has no view, so callers must check for null before using it.
    EXPECT_EQ(special->GetView(), nullptr);
    EXPECT_EQ(special->GetFrameInterval(100), 33);
    EXPECT_FALSE(special->IsActive());
    EXPECT_TRUE(special->IsSpecialMonster());

    const struct {
        int nType;
        // Type 64 has no named constant here and still gets the plain view kind 1; only monsters
        // and conjured fighters differ.
        int nViewKind;
    } kinds[] = {{FIGHTER_PLAYER, 1},
                 {FIGHTER_PHANTLING, 1},
                 {FIGHTER_WILD, 1},
                 {FIGHTER_CARRIER, 1},
                 {FIGHTER_MONSTER, 12},
                 {FIGHTER_CONJURED, 14},
                 {64, 1}};
    for (const auto& k : kinds) {
        FighterPtr f = Make(k.nType, 10);
        ASSERT_NE(f->GetView(), nullptr) << k.nType;
        EXPECT_EQ(plat::roleview::KindOf(f->GetView()), k.nViewKind) << k.nType;
        EXPECT_EQ(f->GetType(), k.nType);
        EXPECT_EQ(f->GetObjType(), CBattleRole::OBJTYPE_FIGHTER);
    }
    EXPECT_GT(CFighter::GetClassHeap().GetAllocCount(), 0) << "fighters come from the class heap";
}

TEST_F(FighterTest, TheShadowLightFlickersOnlyUnderADimFieldColour) {
    ITessary* pMap = m_pBattle->GetBattleMap();
    ASSERT_NE(pMap, nullptr);
    FighterPtr f = Make(FIGHTER_PLAYER, 12);
    ASSERT_NE(f->GetView(), nullptr);
    const int nView = plat::roleview::SerialOf(f->GetView());
    // The field's colour is 0xAARRGGBB: its three low bytes decide, its alpha
    // does not.
    const struct {
        DWORD dwColor;
        bool bFlickers;
    } cases[] = {
        {0xFFFFFF20, true}, // blue dim
        {0xFF20FFFF, true}, // red dim
        {0x10FFFFFF, false},
        {0xFFCCCCCC, false},
    };
    for (const auto& c : cases) {
        pMap->SetColor(c.dwColor);
        // Starts the journal afresh, so that only the light calls made under this colour are
        // counted.
        plat::roleview::ClearJournal();
        // Two calls in forty flicker: four hundred calls all steady would
        // happen about once in a billion runs.
        for (int i = 0; i < 400; ++i)
            f->UpdateGroundShadow();
        int nMoved = 0;
        // The steady light is (300, -300, -1000). These whole numbers are exact as floats, so any
        // inequality means that the light was moved.
        for (const auto& call : plat::roleview::Calls(nView, plat::roleview::ViewOp::SetLight))
            if (call.floats.at(0) != 300.0f || call.floats.at(1) != -300.0f ||
                call.floats.at(2) != -1000.0f)
                ++nMoved;
        EXPECT_EQ(nMoved > 0, c.bFlickers) << std::hex << c.dwColor;
    }
}

TEST_F(FighterTest, TheGroundLightFollowsTheAverageOfTheFieldsColourChannels) {
    ITessary* pMap = m_pBattle->GetBattleMap();
    ASSERT_NE(pMap, nullptr);
    FighterPtr f = Make(FIGHTER_PLAYER, 13);
    // The border lies at 204: (204 + 204 + 203) / 3 gives 203 and is lit, while 204 is not. One
    // fighter goes through the rows, so the light must also go out and come back.
    const struct {
        DWORD dwColor;
        bool bLight;
    } cases[] = {
        {0xFFC0C0C0, true},                      // average 192
        {0x00E0E0E0, false},                     // average 224, whatever the alpha
        {0xFFCCCCCB, true},                      // average 203
        {0xFFCCCCCC, false}, {0xFF9090A8, true}, // the demo battle map's day light
    };
    for (const auto& c : cases) {
        pMap->SetColor(c.dwColor);
        f->Process();
        EXPECT_EQ(f->TestEffect("ground_light") != 0, c.bLight) << std::hex << c.dwColor;
    }
}

TEST_F(FighterTest, AWildPhantlingIsCapturableOnlyWithAValueAndWithoutStone) {
    FighterPtr f = Make(FIGHTER_WILD, 11);
    IFighterInfo* info = f->GetInfo();
    EXPECT_TRUE(info->IsCapturable()) << "1 after construction";
    f->SetCaptureValue(0);
    EXPECT_FALSE(info->IsCapturable());
    // Restores a good value first, so that only the stone status can be the reason for the
    // refusal.
    f->SetCaptureValue(3);
    f->AddStatus(300027 * 100, 1, 0);
    EXPECT_FALSE(info->IsCapturable());
}

TEST_F(FighterTest, AGrowthSkillGrowsThePhantlingTo130AndBack) {
    for (const std::uint32_t idStatus : {61101001u, 62101001u}) {
        FighterPtr f = Make(FIGHTER_PHANTLING, 500);
        f->SetType(FIGHTER_PHANTLING);
        f->AddStatus(idStatus, 3, 0);
        // The grow command is queued behind the motion; play until it ends.
        const auto PlayOut = [&] {
            // Both conditions are needed, because the grow command may still be waiting or already
            // be running. The limit of 400 steps, 8000 ms, keeps a growth that does not end from
            // hanging the test.
            for (int i = 0;
                 i < 400 && (f->GetQueuedCommands() > 0 || f->GetCommandType() != BCMD_STAND);
                 ++i) {
                m_clock.Advance(20);
                f->Process();
            }
        };
        PlayOut();
        EXPECT_FLOAT_EQ(f->GetSizeScale(), 1.3f) << idStatus;
        f->DelStatus(idStatus, 0);
        PlayOut();
        EXPECT_FLOAT_EQ(f->GetSizeScale(), 1.0f) << idStatus;
    }
}

TEST_F(FighterTest, TheDeityWeaponGlowsWithoutHoldingTheFighter) {
    FighterPtr f = Make(FIGHTER_PLAYER, 1000001);
    SBattleCommand glow;
    glow.nType = 38;
    ASSERT_TRUE(f->AddCommand(glow));
    f->Process();
    EXPECT_TRUE(f->TestEffect("weapon_deity"));
    // The glow runs as an effect but does not count as playing, so whoever waits on
    // IsEffectPlaying is not held up by it.
    EXPECT_FALSE(f->IsEffectPlaying());
}

TEST_F(FighterTest, ASinkingFighterShowsItsGroundsEffectOnItsBody) {
    // The terrain of the fighter's cell (attribute 0 on a fresh field): its
    // rise at 4, its sink at 68, its body effect at 132.
    CRoleRecord terrain(196);
    // Key 0 and three names of 64 bytes: 4 + 3 * 64 = 196, the size of the record.
    terrain.PutU32(0, 0)
        .PutText(4, "sand_rise", 64)
        .PutText(68, "sand_sink", 64)
        .PutText(132, "sand_body", 64);
    RoleDataQuery()->SetRecord(ROLETABLE_TERRAIN_EFFECT, 0, terrain);
    FighterPtr f = Make(FIGHTER_PLAYER, 1000001);
    f->SetPos(BattlePoint{0, 0, 0});
    SBattleCommand sink;
    sink.nType = 36;
    sink.posTarget.x = 0;
    sink.posTarget.y = 0;
    ASSERT_TRUE(f->AddCommand(sink));
    bool bBody = false;
    // Gives the effect up to 1000 ms to appear and stops at the first sight of it, so it need not
    // last.
    for (int i = 0; i < 50 && !bBody; ++i) {
        m_clock.Advance(20);
        f->Process();
        bBody = f->ViewEffects().Test("sand_body");
    }
    EXPECT_TRUE(bBody);
}

} // namespace
} // namespace battletest
