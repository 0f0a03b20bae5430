// The command rows of the reward stage and its members' mini maps.
#include "CommandRowFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

TEST_F(BattleStageRows, TheRewardStageGivesEachOtherMemberAMiniMap) {
    for (OBJID id : {1000901u, kBattleStageHero, 1000902u})
        ASSERT_NE(g_objHero.AddTeamMember(id), nullptr);
    Window(348).ShowDialog(5);
    m_pDlg->DispatchCommand(1790, 0);
    const CAwardStage& stage = CAwardStage::GetInstance();
    EXPECT_TRUE(stage.IsActive());
    EXPECT_EQ(stage.GetTime(), 2250);
    EXPECT_EQ(stage.GetPickups().size(), 14u);
    EXPECT_FALSE(Window(348).IsWindowVisible());
    auto& maps = m_pDlg->m_dlgGameInterface.m_CDlgStageMiniMap;
    const OBJID members[2] = {1000901, 1000902};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(maps[i].IsWindowVisible());
        EXPECT_EQ(maps[i].GetMember(), members[i]);
        EXPECT_EQ(maps[i].GetPickups(), stage.GetPickups());
        EXPECT_EQ(std::make_pair(maps[i].GetMarkX(), maps[i].GetMarkY()), std::make_pair(22, 98));
    }
    EXPECT_FALSE(maps[2].IsWindowVisible());
    EXPECT_EQ(maps[2].GetMember(), 0u);

    // Marks step by direction, a direction above 7 is refused; positions and
    // taken pickups come packed in two words.
    struct StageStepCase {
        std::uint32_t nCmd;
        int nArg;
        int x;
        int y;
    };
    for (const StageStepCase& c :
         {StageStepCase{1792, 0, 22, 99}, StageStepCase{1792, 3, 21, 98},
          StageStepCase{1792, 6, 22, 98}, StageStepCase{1792, 8, 22, 98},
          StageStepCase{1792, -1, 22, 98}, StageStepCase{1796, (60 << 16) | 40, 40, 60},
          StageStepCase{1792, 7, 41, 61}}) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(std::make_pair(maps[0].GetMarkX(), maps[0].GetMarkY()), std::make_pair(c.x, c.y))
            << c.nCmd << " " << c.nArg;
    }
    m_pDlg->DispatchCommand(1793, 5);
    EXPECT_EQ(std::make_pair(maps[1].GetMarkX(), maps[1].GetMarkY()), std::make_pair(23, 97));
    m_pDlg->DispatchCommand(1801, (90 << 16) | 1); // nothing there
    m_pDlg->DispatchCommand(1801, (29 << 16) | 90);
    EXPECT_EQ(maps[1].GetPickups().size(), 13u);
    EXPECT_EQ(maps[0].GetPickups().size(), 14u);

    // A member who left: his map goes.
    g_objHero.DeleteTeamMembers();
    ASSERT_NE(g_objHero.AddTeamMember(1000902), nullptr);
    m_pDlg->DispatchCommand(1804, 0);
    EXPECT_FALSE(maps[0].IsWindowVisible());
    EXPECT_TRUE(maps[1].IsWindowVisible());

    m_pDlg->DispatchCommand(1791, 0);
    EXPECT_FALSE(stage.IsActive());
    EXPECT_TRUE(Window(348).IsWindowVisible());
    EXPECT_FALSE(maps[1].IsWindowVisible());
}

} // namespace
