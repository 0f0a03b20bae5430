/*
 * Sets status words on placed roles and checks what the change sets off: queued commands, effects,
 * view variables and commands to the main dialog. The results depend on the word before as well as
 * on the new one, so the order of the SetStatus calls is part of each case. The fixture opens a
 * window and makes it the main dialog, so that posted commands end up in a list. The last tests
 * cover the name tag, protected values, relations to the hero and rebirth.
 */
#include "PlayerWorldTestSupport.h"

#include "foundation/uicmd/UiCommand.h"
#include "window/Window.h"

#include <utility>
#include <vector>

namespace {

using namespace roletest;

class PlayerStatusTest : public PlayerWorldTest {
protected:
    PlayerStatusTest() {
        m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM w, LPARAM) -> LRESULT {
            // Other window messages are dropped, so the list holds only UI commands.
            if (msg == WM_MAINCMD)
                m_commands.push_back(static_cast<int>(w));
            return 0;
        });
        g_hMainDlgWnd = m_hWnd;
    }
    ~PlayerStatusTest() override {
        // The global is cleared before the window goes, so nothing is posted to a handle that no
        // longer exists.
        g_hMainDlgWnd = nullptr;
        DestroyWindow(m_hWnd);
    }
    std::vector<int> Commands() {
        // Posted messages reach the window only when pumped. The exchange then empties the list,
        // so each call returns just what came since the last one.
        plat::window::PumpMessages();
        return std::exchange(m_commands, {});
    }
    // Types (and actions) of the queued commands.
    static std::vector<std::pair<int, int>> Queue(const CPlayer& role) {
        std::vector<std::pair<int, int>> out;
        for (const CCommand& c : role.GetCommandQueue())
            out.push_back({c.iType, c.nAction});
        return out;
    }

    HWND m_hWnd = nullptr;
    std::vector<int> m_commands;
};

TEST_F(PlayerStatusTest, FlyingTakesOffAndLandsOnlyWhenAllItsBitsChange) {
    CTestPlayer role;
    Place(role, 1000001);
    role.SetPos(3, 4);

    // Flying is 0x80000000 and 0x08000000 together. The command also carries the cell the role
    // stands on.
    role.SetStatus(0x88000000);
    ASSERT_EQ(role.GetCommandQueue().size(), 1u);
    EXPECT_EQ(role.GetCommandQueue().back().iType, _COMMAND_TAKEOFF);
    EXPECT_EQ(role.GetCommandQueue().back().posCell.x, 3);
    EXPECT_EQ(role.GetCommandQueue().back().posCell.y, 4);

    // Gaining the "Ko" status, which shares the top bit, changes nothing.
    role.SetStatus(0x88040000);
    EXPECT_EQ(role.GetCommandQueue().size(), 1u);

    // Losing flying while keeping the "Ko" status lands the role.
    role.SetStatus(0x80040000);
    ASSERT_EQ(role.GetCommandQueue().size(), 2u);
    EXPECT_EQ(role.GetCommandQueue().back().iType, _COMMAND_LAND);
    EXPECT_EQ(role.GetStatus(0), 0x80040000u);

    // A word that only shares a bit with flying takes nothing off.
    CTestPlayer other;
    Place(other, 1000002);
    other.SetStatus(0x80040000);
    EXPECT_TRUE(Queue(other).empty()) << "no take-off, no action 460 or 465";
}

TEST_F(PlayerStatusTest, StatusActionsLuckAndKoCount) {
    CTestPlayer role;
    Place(role, 1000001);
    role.SetStatus(0x80080000);
    // The word keeps 0x00080000 and gains 0x00100000, so 460 is not queued a second time and only
    // 465 is added.
    role.SetStatus(0x80180000);
    const auto q = Queue(role);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0], std::make_pair(int(_COMMAND_ACTION), 460));
    EXPECT_EQ(q[1], std::make_pair(int(_COMMAND_ACTION), 465));
    EXPECT_TRUE(role.TestEffect("LuckDiffuse"));
    EXPECT_TRUE(role.TestEffect("LuckAbsorb"));
    role.SetStatus(0);
    EXPECT_FALSE(role.TestEffect("LuckDiffuse"));

    role.SetStatus(0x80800000);
    role.SetKoCount(7);
    // Setting the same word again must keep the count of 7; it goes back to 0 only when the status
    // is lost.
    role.SetStatus(0x80800000);
    EXPECT_EQ(role.GetKoCount(), 7u);
    role.SetStatus(0);
    EXPECT_EQ(role.GetKoCount(), 0u);
}

TEST_F(PlayerStatusTest, SpecialRegionPostsNoticesAndChangesTheBody) {
    CTestPlayer role;
    Place(role, 1000001);
    role.SetSex(1);
    role.SetStatus(0x400);
    EXPECT_EQ(m_world.regionLeft, 1);
    EXPECT_EQ(Commands(), (std::vector<int>{1781, 4009}));
    std::int64_t body = 0;
    // The view records every write, so the loop runs to the end and keeps the last value given to
    // variable 3.
    for (const auto& c : plat::roleview::Calls(ViewOf(role), plat::roleview::ViewOp::SetVariable))
        if (c.ints.at(0) == 3)
            body = c.ints.at(1);
    EXPECT_EQ(body, 98);

    role.SetStatus(0x400);
    EXPECT_TRUE(Commands().empty()) << "only when it becomes set";
}

TEST_F(PlayerStatusTest, StatusEffectTableStartsOnAnySharedBitAndStopsWhenNoneIsLeft) {
    // The record is 132 bytes: the 32-bit mask, then two 64-byte names at 4 and 68. The first
    // names a role effect, the second an info effect.
    RoleDataQuery()->SetRecord(
        ROLETABLE_STATUS_EFFECT, 0,
        CRoleRecord(132).PutU32(0, 0x30).PutText(4, "glow", 64).PutText(68, "halo", 64));
    CTestPlayer role;
    Place(role, 1000001);
    role.SetStatus(0x10);
    EXPECT_TRUE(role.TestEffect("glow"));
    EXPECT_TRUE(role.TestInfoEffect("halo"));
    // The mask is 0x30. Going from 0x30 to 0x10 loses a bit but still shares one, so the effects
    // stay; only 0 ends them.
    role.SetStatus(0x30);
    role.SetStatus(0x10);
    EXPECT_TRUE(role.TestEffect("glow")) << "a bit is still shared";
    role.SetStatus(0x30);
    role.SetStatus(0);
    EXPECT_FALSE(role.TestEffect("glow"));
    EXPECT_FALSE(role.TestInfoEffect("halo"));
}

TEST_F(PlayerStatusTest, BlessIsNotRestartedForARoleThatAlreadyHadIt) {
    CTestPlayer role;
    Place(role, 1000001);
    role.SetStatus2(0x2);
    EXPECT_TRUE(role.TestEffect("bless"));
    EXPECT_TRUE(role.IsBlessed());
    // Taken off by hand, so that a restart by the next call would show.
    role.DelEffect("bless");
    role.SetStatus2(0x2);
    EXPECT_FALSE(role.TestEffect("bless"));
    role.SetStatus2(0x1);
    EXPECT_TRUE(role.TestEffect("curse"));
    EXPECT_FALSE(role.IsBlessed());
}

TEST_F(PlayerStatusTest, GameMasterTagAnywhereInTheName) {
    struct Case {
        const char* name;
        bool gm;
    };
    // The tag must match exactly: a space inside it or small letters do not count.
    for (const Case& c : {Case{"[QX]Ada", true}, Case{"Ad[QX]a", true}, Case{"Ada[QX]", true},
                          Case{"Ada", false}, Case{"[Q X]Ada", false}, Case{"[qx]Ada", false}}) {
        CTestPlayer role;
        role.SetName(c.name);
        EXPECT_EQ(role.IsGameMaster(), c.gm) << c.name;
    }
}

TEST_F(PlayerStatusTest, ProtectedValuesAndHeroRelations) {
    CTestPlayer role;
    role.SetProtectedValue(1, 1234);
    EXPECT_EQ(role.GetAttrib(1), 1234);
    // Both ends of the range are checked: an index below 0 or equal to the amount reads 0.
    EXPECT_EQ(role.GetAttrib(-1), 0);
    EXPECT_EQ(role.GetAttrib(PROTECTED_VALUE_AMOUNT), 0);

    CTestPlayer hero;
    hero.SetMateName("Bex");
    m_world.hero = &hero;
    CTestPlayer mate;
    Place(mate, 1000002);
    mate.SetName("Bex");
    EXPECT_TRUE(mate.IsHeroMate());
    EXPECT_TRUE(mate.IsHeroRelated());
    CTestPlayer npc;
    // Same name as the hero's mate, but an NPC's id: the name alone makes no relation.
    Place(npc, 5000);
    npc.SetName("Bex");
    EXPECT_FALSE(npc.IsHeroRelated()) << "only players";
    CTestPlayer stranger;
    Place(stranger, 1000003);
    EXPECT_FALSE(stranger.IsHeroRelated());
    // Being in the team list by id is enough, with no name in common.
    m_world.team = {1000009, 1000003};
    EXPECT_TRUE(stranger.IsHeroRelated());
}

TEST_F(PlayerStatusTest, ASecondRebirthShowsItsEffectOnce) {
    CTestPlayer role;
    Place(role, 1000001);
    role.SetRebirth(1);
    EXPECT_FALSE(role.TestEffect("2NDMetempsychosis"));
    role.SetRebirth(2);
    EXPECT_EQ(role.GetRebirth(), 2u);
    EXPECT_TRUE(role.TestEffect("2NDMetempsychosis"));
}

} // namespace
