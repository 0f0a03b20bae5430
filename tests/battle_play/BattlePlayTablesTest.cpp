// What the battle's playback reads as it plays a blow or a skill, loaded
// through the real role data loader: the shipped lines of the demo's battle
// (its fighters' blows, its magic's effect sets and chain, the dust of its
// map's ground; the default flight speeds: MagicEffectTest), and, for the
// tables the
// demo's battle never reaches, lines of a file of the test's own.
#include "BattleFixture.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/Parse.h"
#include "battle/parse/ParseAttack.h"
#include "battle/parse/ParseParam.h"
#include "roledata/BattlePlayTables.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace playtest;

// The demo's fighters as its server sends them (data/demo/world.ini): its
// Phantling's type, the monsters' type; and its magic.
constexpr std::uint32_t kDemoPhantlingType = 1101;
constexpr std::uint32_t kDemoMonsterType = 1201;
constexpr std::uint32_t kDemoMagicId = 126;

// Command codes of the playback.
constexpr int CMD_SHAKE = 9;
constexpr int CMD_MAP_EFFECT = 40;
constexpr int CMD_NAMED = 44;
constexpr int CMD_DEL_NAMED = 45;
constexpr int CMD_MAGIC = 50;
constexpr int CMD_SCREEN_BLOCK = 79;
constexpr int CMD_VIEW = 80;

class BattlePlayTablesTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::filesystem::copy(testsupport::RepoDir() / "data" / "demo" / "run", m_cwd.Path(),
                              std::filesystem::copy_options::recursive);
        LoadShippedBattleData();
        for (const char* pszFile : {"phantlings.txt", "battleplay.txt"})
            ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData(pszFile).string()), 0);
        battle->LoadMap(kDemoBattleMap);
        battle->SetActive(true);
    }
    // A fighter made from the record the server sends, as the demo's are.
    CFighter* Sent(OBJID id, int nType, std::uint32_t idKind, int nCamp, std::uint16_t usPlace) {
        FighterRecord r;
        r.id = id;
        r.nType = nType;
        r.idKind = idKind;
        r.nCamp = nCamp;
        r.usPlace = usPlace;
        r.ucLevel = 12;
        r.nLife = r.nMaxLife = 400;
        IFighterInfo* p = battle->AddFighter(&r);
        return p != nullptr ? p->GetFighter() : nullptr;
    }
    // Lines of the test's own, read by the program's loader.
    void LoadLines(const std::string& lines) {
        m_cwd.Write("lines.txt", lines);
        ASSERT_GT(LoadRoleDataFile((m_cwd.Path() / "lines.txt").string()), 0);
    }
    // The names and delays of the commands of a code.
    template <class Commands> static std::vector<std::string> Named(const Commands& v, int nCode) {
        std::vector<std::string> names;
        for (const BattleCommandInfo& c : v)
            if (c.nCommand == nCode)
                names.push_back(c.strName + " @" + std::to_string(c.nDelay));
        return names;
    }
    testsupport::TempCwd m_cwd;
};

// Each of the demo's fighters strikes with its look's timing and hit effect:
// the blow lands (the life change) when the look says, and the struck one
// shows the look's effect.
TEST_F(BattlePlayTablesTest, TheDemoFightersBlowsLandAtTheirLooksTime) {
    CFighter* hero = Sent(kHeroId, FIGHTER_PLAYER, kDemoHeroLook, 1, 101);
    CFighter* pip = Sent(3000001, FIGHTER_PHANTLING, kDemoPhantlingType, 1, 102);
    CFighter* gloom = Sent(4000001, FIGHTER_MONSTER, kDemoMonsterType, 2, 201);
    ASSERT_TRUE(hero != nullptr && pip != nullptr && gloom != nullptr);
    const struct {
        CFighter* attacker;
        CFighter* target;
        const char* pszHit;
        int nLands; // the first blow's, motion 402
    } cases[] = {{gloom, hero, "Fx_Hit_Claw", 360},
                 {hero, gloom, "Fx_Hit_Fist", 300},
                 {pip, gloom, "Fx_Hit_Bite", 260}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszHit);
        battle->GetStreamManager()->Reset();
        BattleActionInfo a;
        Aim(a, 1, c.attacker->GetType(), c.attacker->GetID(), c.target->GetType(),
            c.target->GetID());
        a.bClosed = 1;
        a.AddEntry(Entry(c.target->GetType(), c.target->GetID(), 22, -12));
        CParseAttack parse;
        parse.Run(a, nullptr);
        parse.ParseAttack(&a, battle->GetStreamManager()->GetDefaultStream());
        int nHit = 0, nLanded = 0;
        for (const BattleCommandInfo& c2 : All()) {
            if (c2.nCommand == CMD_NAMED && c2.strName == c.pszHit &&
                c2.idFighter == c.target->GetID())
                ++nHit;
            if (c2.idFighter == c.target->GetID() && c2.nLifeChange == -12 && c2.nDelay == c.nLands)
                ++nLanded;
        }
        EXPECT_EQ(nHit, 1);
        EXPECT_EQ(nLanded, 1);
    }
}

// The demo's magic plays its shipped effect sets (a shake with the
// approach, a flash with the cast, a view on the hit) and sends its chain's
// spark ahead of the hit.
TEST_F(BattlePlayTablesTest, TheDemoMagicPlaysItsEffectSetsAndChain) {
    Fighter(FIGHTER_PLAYER, kHeroId, 1, {0, 200});
    Fighter(FIGHTER_MONSTER, 4000001, 2, {0, -200});
    BattleActionInfo a;
    HeroMagic(a, kDemoMagicId, 4000001, FIGHTER_MONSTER);
    a.AddEntry(Entry(FIGHTER_MONSTER, 4000001, 22, -30));
    RunSkill(a);
    const std::vector<BattleCommandInfo> v = All();
    std::vector<int> shakes;
    int nFlash = 0;
    for (const BattleCommandInfo& c : v) {
        if (c.nCommand == CMD_SHAKE)
            shakes.push_back(c.nDelay);
        nFlash += c.nCommand == CMD_SCREEN_BLOCK && c.nParam1 != 0 ? 1 : 0;
    }
    // Set 1 shakes with the approach, set 2 100 ms into the cast, set 3
    // with the spark's arrival and with the hit; only set 2 flashes.
    ASSERT_EQ(shakes.size(), 4u);
    EXPECT_EQ(shakes[0], 0);
    EXPECT_EQ(shakes[1], 100);
    EXPECT_EQ(nFlash, 1);
    // The spark: shown on the hero for its 200 ms, then flown as kind 1000
    // at 240.
    std::vector<const BattleCommandInfo*> bolts;
    for (const BattleCommandInfo& c : v)
        if (c.nCommand == CMD_MAGIC && c.strName == "Fx_Demo_Bolt")
            bolts.push_back(&c);
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(bolts[0]->nParam1, 1000);
    EXPECT_EQ(bolts[0]->nParam2, 240);
    EXPECT_NE(std::find_if(v.begin(), v.end(),
                           [](const BattleCommandInfo& c) {
                               return c.nCommand == CMD_NAMED && c.strName == "Fx_Demo_Bolt";
                           }),
              v.end());
    // Set 3's view, on the spark's arrival and on the hit.
    int nViews = 0;
    for (const BattleCommandInfo& c : v)
        nViews += c.nCommand == CMD_VIEW && c.strName == "Fx_View_Demo_Hit" ? 1 : 0;
    EXPECT_EQ(nViews, 2);
}

// A knock-back reads its distance for the damage's share, and the dust it
// raises is the one the demo map's ground names.
TEST_F(BattlePlayTablesTest, AKnockBackRaisesTheDustOfTheGround) {
    LoadLines("knockback 25 2.5\n");
    CFighter* p = Fighter(FIGHTER_MONSTER, 4000001, 2);
    POINT cell = *p->GetHomeCell();
    ASSERT_EQ(battle->GetBattleMap()->GetCellAttr(&cell), 0) << "the demo map's plain ground";
    CParse parse;
    CBattleCommandSequence seq;
    parse.KnockBack(&seq, p, -25, 0); // a quarter of its life
    EXPECT_EQ(Named(seq.m_setBattleCommandInfo, CMD_MAP_EFFECT),
              (std::vector<std::string>{"Fx_Battle_Dust @400", "Fx_Battle_Dust @500",
                                        "Fx_Battle_Dust @600"}));
}

// A skill's steps, one line each in the order of the file: each step's
// effect on the actor, its flight to the target, then the screen effects of
// the skill that closes it.
TEST_F(BattlePlayTablesTest, ASkillPlaysItsStepsInTheOrderOfTheirLines) {
    LoadLines("magicstep 9100 Fx_Step_Rise 200 1001 7 9200\n"
              "magicscreen 9200 0 2 5 40 100 0 0 0 0 - 0\n"
              "magicstep 9100 Fx_Step_Fall 150 1002 8 0\n");
    CFighter* actor = Fighter(FIGHTER_PLAYER, kHeroId, 1, {0, 200});
    CFighter* target = Fighter(FIGHTER_MONSTER, 4000001, 2, {0, -200});
    actor->SetPos(BattlePoint{0, 200});
    target->SetPos(BattlePoint{0, -200});
    BattleActionInfo a;
    HeroMagic(a, 910000, 4000001, FIGHTER_MONSTER);
    CBattleCommandSequence seq;
    battle->PlaySkillSteps(&a, &seq, actor, target, 9100, 0);
    const auto& v = seq.m_setBattleCommandInfo;
    const int d = battle->GetTravelTime(actor, target) + 200 + 300;
    EXPECT_EQ(Named(v, CMD_NAMED),
              (std::vector<std::string>{"Fx_Step_Rise @0", "Fx_Step_Fall @500"}));
    EXPECT_EQ(Named(v, CMD_DEL_NAMED),
              (std::vector<std::string>{"Fx_Step_Rise @200", "Fx_Step_Fall @650"}));
    for (const BattleCommandInfo& c : v)
        if (c.nCommand == CMD_NAMED)
            EXPECT_EQ(c.nParam2, 1) << c.strName << ": kept on the actor";
    EXPECT_EQ(Named(v, CMD_MAGIC),
              (std::vector<std::string>{"Fx_Step_Rise @200", "Fx_Step_Fall @650"}));
    std::vector<int> screen;
    for (const BattleCommandInfo& c : v)
        if (c.nCommand == CMD_SHAKE || c.nCommand == CMD_SCREEN_BLOCK)
            screen.push_back(c.nDelay);
    EXPECT_EQ(screen, (std::vector<int>{d, d + 40, d + 140})) << "the first step's closing skill";
}

// A summoned healer takes its monster type's look; a fighter of a look
// stands beside another by its look's offset; a weapon shoots its
// projectile.
TEST_F(BattlePlayTablesTest, MonsterLooksSideOffsetsAndProjectilesComeFromTheirLines) {
    LoadLines("monsterlook 7003 2050\n"
              "sideoffset 101 40 -20\n"
              "projectile 430001 Fx_Arrow_Demo\n");
    CFighter* healed = Fighter(FIGHTER_MONSTER, 4000001, 2);
    CParse parse;
    const BattleTargetEntry cure = Entry(FIGHTER_MONSTER, 4000001, 501, 45, 7003);
    parse.HandleSummonCure(&cure);
    const CFighter* healer = battle->GetFighter(2, 100);
    ASSERT_NE(healer, nullptr);
    EXPECT_EQ(healer->GetLook(), 2050);
    EXPECT_EQ(healer->GetOwnerId(), healed->GetID());

    CFighter* pip = Sent(3000001, FIGHTER_PHANTLING, kDemoPhantlingType, 1, 102);
    ASSERT_NE(pip, nullptr);
    ASSERT_EQ(pip->GetLook(), 101);
    POINT at{500, 500};
    battle->GetSideOffset(pip, &at);
    const int s = pip->GetSide() == 2 ? 1 : -1;
    EXPECT_EQ(at.x, 500 + s * 40);
    EXPECT_EQ(at.y, 500 - s * 20);

    battle->GetStreamManager()->Reset();
    CFighter* archer = Fighter(FIGHTER_PLAYER, kHeroId, 1, {0, 200});
    archer->SetRWeapon(430001);
    BattleActionInfo a;
    Aim(a, 1, FIGHTER_PLAYER, kHeroId, FIGHTER_MONSTER, 4000001);
    a.bClosed = 1;
    a.AddEntry(Entry(FIGHTER_MONSTER, 4000001, 22, -20));
    CParseAttack attack;
    attack.Run(a, nullptr);
    attack.ParseAttack(&a, battle->GetStreamManager()->GetDefaultStream());
    int nShots = 0;
    for (const BattleCommandInfo& c : All())
        nShots += c.nCommand == CMD_MAGIC && c.strName == "Fx_Arrow_Demo" ? 1 : 0;
    EXPECT_GT(nShots, 0);
}

} // namespace
