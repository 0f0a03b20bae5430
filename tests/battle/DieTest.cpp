// A fighter's fall (the fall and lying motions, the windows told, the fade)
// and its hurt motions.
#include "BattleTestSupport.h"

namespace battletest {
namespace {

// Both lists come from one Play: motions gets one entry per step, while cmds is taken once after
// the last step and so covers the whole fall.
struct Fall {
    std::vector<int> motions; // the motion after each step
    std::vector<UiCommand> cmds;
};

class DieTest : public BattleTest {
protected:
    Fall Play(CBattleRole& role, int nKind, int nMarked = 0) {
        SBattleCommand die;
        die.nType = BCMD_DIE;
        die.nParam1 = nKind;
        die.nParam2 = nMarked;
        die.nDir = 5;
        EXPECT_TRUE(role.AddCommand(die));
        // Empties the command list before the first step, so a count of 1 after the loop means the
        // fall itself told the windows once.
        TakeCommands();
        Fall f;
        // Step one starts the fall, step two finds its motion over and lies down, and the last two
        // show that lying does not end.
        for (int i = 0; i < 4; ++i) {
            role.Process();
            // Long enough for any motion of the view to end.
            m_clock.Advance(5000);
            f.motions.push_back(role.GetMotion());
        }
        f.cmds = TakeCommands();
        return f;
    }
};

TEST_F(DieTest, EachKindFallsAndLiesInItsOwnMotionsAndTellsTheWindowsOnce) {
    // The kind picks the pair of motions and the fighter's type picks the command: a player of
    // kind 3 gets 332, then 333, and tells 1763. The marked player tells 1835 instead, and kinds 0
    // and 7 share 330 and 331.
    const struct {
        int nType, nKind, nMarked, nFall, nLie, nCmd;
    } cases[] = {
        {FIGHTER_PHANTLING, 2, 0, 336, 337, 1760}, {FIGHTER_PLAYER, 3, 0, 332, 333, 1763},
        {FIGHTER_PLAYER, 4, 1, 334, 335, 1835},    {FIGHTER_PHANTLING, 7, 0, 330, 331, 1760},
        {FIGHTER_PLAYER, 0, 0, 330, 331, 1763},
    };
    for (const auto& c : cases) {
        CBattleRole role(1);
        role.SetType(c.nType);
        role.SetID(4242);
        role.SetPos(BattlePoint{100, 50, 0});
        const Fall f = Play(role, c.nKind, c.nMarked);
        EXPECT_EQ(f.motions[0], c.nFall) << c.nKind;
        EXPECT_EQ(f.motions[1], c.nLie) << c.nKind;
        EXPECT_EQ(f.motions[3], c.nLie) << "it stays lying: " << c.nKind;
        ASSERT_EQ(f.cmds.size(), 1u) << c.nKind;
        EXPECT_EQ(f.cmds[0].nCmd, c.nCmd);
        EXPECT_EQ(f.cmds[0].nParam, 4242);
        EXPECT_TRUE(role.IsDead());
        EXPECT_EQ(role.GetDir(), 5);
        EXPECT_EQ(role.GetPos().x, 100) << "a fall does not move";
        EXPECT_EQ(role.GetState(), 100);
        EXPECT_TRUE(role.IsFadingOut());
    }
}

TEST_F(DieTest, AFighterWithStateWord9AndAMonsterStayOnTheField) {
    CBattleRole kept(1);
    kept.SetType(FIGHTER_PLAYER);
    // The word is set before the fall, which would otherwise leave 100 there; the fighter still
    // lies down and still tells the windows.
    kept.SetState(9);
    const Fall f = Play(kept, 2);
    EXPECT_EQ(f.motions[1], 337);
    ASSERT_EQ(f.cmds.size(), 1u);
    EXPECT_EQ(kept.GetState(), 9);
    EXPECT_FALSE(kept.IsFadingOut());

    CBattleRole monster(1);
    monster.SetActive(1); // before its type: an active monster would first strike a pose
    monster.SetType(FIGHTER_MONSTER);
    const Fall m = Play(monster, 2);
    // Kind 2 lays the player above down in 337, but a monster falls and lies in its own pair, 3
    // and 4.
    EXPECT_EQ(m.motions[0], 3);
    EXPECT_EQ(m.motions[1], 4);
    EXPECT_TRUE(m.cmds.empty()) << "only players and Phantlings are told";
    EXPECT_FALSE(monster.IsActive());
    EXPECT_FALSE(monster.IsFadingOut());
}

TEST_F(DieTest, AFallenFighterIsBusyFor1200MsFromItsFall) {
    CBattleRole role(1);
    role.SetType(FIGHTER_PHANTLING);
    SBattleCommand die;
    die.nType = BCMD_DIE;
    ASSERT_TRUE(role.AddCommand(die));
    role.Process();
    EXPECT_EQ(role.GetCommandType(), BCMD_DIE);
    EXPECT_FALSE(role.IsIdle(1));
    // One millisecond short of 1200, then exactly on it. No step runs in between, so IsIdle itself
    // must follow the clock.
    m_clock.Advance(1199);
    EXPECT_FALSE(role.IsIdle(1));
    m_clock.Advance(1);
    EXPECT_TRUE(role.IsIdle(1));
}

TEST_F(DieTest, AHurtPlaysItsMotionInPlaceByKind) {
    const struct {
        int nType, nKind, nMotion;
    } cases[] = {
        {BCMD_HURT, 2, 323}, {BCMD_HURT, 3, 322}, {BCMD_HURT2, 4, 321}, {BCMD_HURT, 9, 320}};
    for (const auto& c : cases) {
        CBattleRole role(1);
        role.SetPos(BattlePoint{40, 20, 0});
        SBattleCommand hurt;
        hurt.nType = c.nType;
        hurt.nParam1 = c.nKind;
        hurt.nDir = 6;
        ASSERT_TRUE(role.AddCommand(hurt));
        role.Process();
        EXPECT_EQ(role.GetMotion(), c.nMotion) << c.nKind;
        EXPECT_EQ(role.GetDir(), 6);
        // Long enough to end the hurt motion, so the next step can drop back to a plain stand.
        m_clock.Advance(5000);
        role.Process();
        EXPECT_EQ(role.GetPos().x, 40) << "a hurt does not move";
        EXPECT_EQ(role.GetCommandType(), BCMD_STAND) << c.nKind;
    }
}

} // namespace
} // namespace battletest
