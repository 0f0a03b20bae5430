// The skill classes with bodies of their own beyond the normal skill: the
// combo and the auto-shot.
#include "MagicRecordFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"

#include <memory>
#include <vector>

namespace {

using namespace playtest;

// Runs skill classes on planted magic records and reads the resulting commands by code, fighter
// and delay. A record changed after NewMagic counts only once Save has been called, so the tests
// set all its fields first.
class SkillBodiesTest : public MagicRecordFixture {
protected:
    CRoleRecord& Magic(std::uint32_t id, int nType = 1205) { return NewMagic(id, nType); }
    // Fixes the actor as type 1 and the target as type 4, the types the tests give to Fighter.
    static void Skill(BattleActionInfo& a, std::uint32_t idMagic, OBJID idActor, OBJID idTarget) {
        Cast(a, idMagic, 1, idActor, 4, idTarget);
    }
    // Delays come back in the order of the commands, not sorted, so an expected list also checks
    // the order in which the blows were added.
    static std::vector<int> DelaysOf(const std::vector<BattleCommandInfo>& v, int nCommand,
                                     OBJID idFighter) {
        std::vector<int> d;
        for (const BattleCommandInfo& c : v)
            if (c.nCommand == nCommand && c.idFighter == idFighter)
                d.push_back(c.nDelay);
        return d;
    }
};

// Four blows 150 apart start at 100, and the loss of 100 is shared as 25 each. The blows before
// the last lift, drop and hurt the target; the last one lifts it and ends in the pose.
TEST_F(SkillBodiesTest, AComboSplitsTheLifeChangeOverItsBlows) {
    Magic(501003).PutU32(MagicLayout::HIT_COUNT, 4).PutU32(MagicLayout::HIT_INTERVAL, 150);
    Save();
    Fighter(1, 80, 1, {0, 200});
    CFighter* t = Fighter(4, 81, 2, {0, -200});
    t->SetPos(BattlePoint{0, -200});
    BattleActionInfo a;
    Skill(a, 501003, 80, 81);
    a.AddEntry(Entry(4, 81, 22, -100));
    RunSkill(a);
    const std::vector<BattleCommandInfo> v = All();
    EXPECT_EQ(DelaysOf(v, 52, 81), (std::vector<int>{100, 250, 400, 550})) << "the lifts";
    std::vector<int> lifts, drops;
    for (const BattleCommandInfo& c : v) {
        // Command 33 moves the target up and down around its place at y -200: a lift goes to -190
        // and a drop to -215. Nothing else is accepted.
        if (c.nCommand != 33 || c.idFighter != 81)
            continue;
        (c.posTarget.y == -190 ? lifts : drops).push_back(c.nDelay);
        EXPECT_TRUE(c.posTarget.y == -190 || c.posTarget.y == -215) << c.posTarget.y;
    }
    EXPECT_EQ(lifts, (std::vector<int>{100, 250, 400, 550}));
    // A drop follows its lift by 10. The lift at 550 has none, because the last blow goes over
    // into the pose.
    EXPECT_EQ(drops, (std::vector<int>{110, 260, 410}));
    EXPECT_EQ(DelaysOf(v, 9, 0), (std::vector<int>{100, 250, 400, 550})) << "the window shakes";
    // The hurt comes 20 after its blow, and there are only three: the fourth share of the life
    // change is carried by command 83 at 570.
    EXPECT_EQ(DelaysOf(v, 18, 81), (std::vector<int>{120, 270, 420}));
    for (const BattleCommandInfo& c : v)
        if (c.nCommand == 18 || c.nCommand == 83) {
            EXPECT_EQ(c.nLifeChange, -25);
        }
    EXPECT_EQ(DelaysOf(v, 83, 81), (std::vector<int>{570})) << "the pose of the last blow";
    EXPECT_EQ(DelaysOf(v, 26, 81).size(), 1u) << "motion 61 after the blows";
}

// A missing hit count is read as 0 and must still give one blow, which carries the whole -100.
// Being the last blow as well, it goes straight to the pose at 120.
TEST_F(SkillBodiesTest, AComboOfNoCountIsOneBlowAndAPoweredFighterTakesNone) {
    Magic(501003).PutU32(MagicLayout::HIT_INTERVAL, 150);
    Save();
    Fighter(1, 80, 1, {0, 200});
    Fighter(4, 81, 2, {0, -200});
    Fighter(4, 82, 2, {160, -200});
    BattleActionInfo a;
    Skill(a, 501003, 80, 81);
    a.AddEntry(Entry(4, 81, 22, -100));
    a.AddEntry(Entry(4, 82, 520));
    RunSkill(a);
    const std::vector<BattleCommandInfo> v = All();
    EXPECT_EQ(DelaysOf(v, 52, 81), (std::vector<int>{100}));
    EXPECT_TRUE(DelaysOf(v, 18, 81).empty()) << "no drop, no hurt before the pose";
    ASSERT_EQ(DelaysOf(v, 83, 81), (std::vector<int>{120}));
    for (const BattleCommandInfo& c : v)
        if (c.nCommand == 83) {
            EXPECT_EQ(c.nLifeChange, -100);
        }
    // The fighter that showed its power gets no blows and no motion 61.
    EXPECT_TRUE(DelaysOf(v, 52, 82).empty());
    EXPECT_TRUE(DelaysOf(v, 26, 82).empty());
}

// The shot's name is looked up in table 81 under the shooter's weapon id, 500000, so the weapon
// and the record have to agree. Each life entry whose fighter is in the battle gets its own shot,
// all three at 500; entry 84 adds none.
TEST_F(SkillBodiesTest, TheAutoShotStepsOutShootsEveryLifeEntryAndWalksBack) {
    Magic(500011);
    Save();
    CRoleRecord shot;
    shot.PutText(0, "arrow", 64);
    RoleDataExQuery()->SetRecord(81, 500000, shot);
    CFighter* shooter = Fighter(1, 80, 1, {0, 200});
    shooter->SetValueC(50);
    shooter->SetRWeapon(500000);
    ASSERT_TRUE(CBattle::CanAutoShoot(shooter));
    for (OBJID id : {81u, 82u, 83u})
        Fighter(4, id, 2, {static_cast<int>(id) * 10, -200});
    BattleActionInfo a;
    Skill(a, 500011, 80, 81);
    for (OBJID id : {81u, 82u, 83u})
        a.AddEntry(Entry(4, id, 22, -5));
    a.AddEntry(Entry(4, 84, 22, -5)); // not in the battle
    std::unique_ptr<CParseSkill> p(CreateSkillParse(&a));
    ASSERT_NE(p, nullptr);
    // The cast proves which class the factory chose and gives access to the sequence, which has to
    // be set by hand because ParseAction is called without Run.
    auto* shoot = dynamic_cast<CParseSkillAutoShoot*>(p.get());
    ASSERT_NE(shoot, nullptr);
    EXPECT_FALSE(shoot->ParseAction(a)) << "without its sequence it builds nothing";
    CBattleCommandSequence seq;
    shoot->m_pSequence = &seq;
    EXPECT_TRUE(shoot->ParseAction(a));
    std::vector<BattleCommandInfo> v(seq.m_setBattleCommandInfo.begin(),
                                     seq.m_setBattleCommandInfo.end());
    EXPECT_EQ(DelaysOf(v, 92, 80), (std::vector<int>{20}));
    EXPECT_EQ(v[1].nExtraC, 415);
    EXPECT_EQ(DelaysOf(v, 50, 80), (std::vector<int>{500, 500, 500}));
    EXPECT_EQ(DelaysOf(v, 6, 80), (std::vector<int>{810}));
    EXPECT_EQ(DelaysOf(v, 52, 80), (std::vector<int>{10, 800}));
    for (const BattleCommandInfo& c : v)
        if (c.nCommand == 50) {
            EXPECT_EQ(c.strName, "arrow");
            EXPECT_EQ(c.nParam1, 1001);
            EXPECT_EQ(c.nLifeChange, -5);
        }
    // Without a shot record: the line for each entry (the debug log keeps a
    // line repeated at once only once), nothing built.
    RoleDataExQuery()->Clear();
    // A new sequence is needed, since the first one still holds the commands of the successful
    // run.
    CBattleCommandSequence none;
    shoot->m_pSequence = &none;
    // Counted before and after, because the log may already hold this line from earlier.
    const int nBefore = CountLogLines("in 63 line of battle/Parse/ParseSkillAutoShoot");
    shoot->ParseAction(a);
    EXPECT_EQ(CountLogLines("in 63 line of battle/Parse/ParseSkillAutoShoot"), nBefore + 1);
    EXPECT_TRUE(none.m_setBattleCommandInfo.empty());
}

} // namespace
