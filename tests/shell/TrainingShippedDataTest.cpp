// The training ground's windows over the tables the program ships, loaded as
// the start-up loads them: the toolbar's species hold lists the shipped
// species, and a training reads the shipped curves.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/TrainSkillList.h"
#include "feature/TrainingGround.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "shell/ProgramPath.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/quest/DlgSpeciesHold.h"
#include "ui/quest/DlgTrainProgress.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TrainingShippedData : public testshell::InGameDlg {
protected:
    TrainingShippedData() : InGameDlg(1000545, 60000, true) {
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string());
        LoadProgramRoleData(testsupport::RepoDir().string() + "/");
    }
    ~TrainingShippedData() override {
        Progress().StopTimer();
        Hold().ShowDialog(0);
        // The hero's entries point into the role data.
        g_objHero.GetMagicSet().Clear();
        g_objHero.GetTrainSkillList().Clear();
        g_objHero.GetTrainingGround().Reset();
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgSpeciesHold& Hold() { return Gi().m_CDlgSpeciesHold; }
    CDlgTrainProgress& Progress() { return Gi().m_CDlgTrainProgress; }

    static void Pump() { testshell::PumpAll(); }
    static void Click(CYvBaseWindow& wnd) {
        testshell::MoveAndClickAt(testshell::CentreOf(wnd));
        Pump();
    }
    static std::vector<int> Cells(CMyYvGrid& grid) { return testshell::GridItemIds(grid); }
};

TEST_F(TrainingShippedData, TheToolbarsHoldListsTheShippedSpeciesByFamily) {
    CMyYvButton* pToolbar = Gi().GetToolbarButton(1014);
    ASSERT_NE(pToolbar, nullptr);
    Gi().BringWindowToTop();
    Click(*pToolbar);
    ASSERT_TRUE(Hold().IsWindowVisible());
    // Nothing trained yet: every species stands at level 1, in the bottom
    // row, in the order of the file.
    const std::vector<int> all = Cells(Hold().GetGrid(CDlgSpeciesHold::ROWS - 1));
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all.front(), 100001);
    EXPECT_EQ(all.back(), 400003);
    for (int nRow = 0; nRow + 1 < CDlgSpeciesHold::ROWS; ++nRow)
        EXPECT_TRUE(Cells(Hold().GetGrid(nRow)).empty()) << nRow;
    EXPECT_EQ(Hold().GetCtrl(CDlgSpeciesHold::FILTER_IDS[0])->GetTip(),
              "All Phantlings of the recovery hold");

    // A trained species climbs to its band; the ocean filter keeps the
    // ocean's three.
    g_objHero.GetTrainSkillList().SetSkill(2, 25, 0, 100002);
    Hold().BringWindowToTop();
    Click(*Hold().GetCtrl(CDlgSpeciesHold::FILTER_IDS[1]));
    EXPECT_EQ(Hold().GetFilter(), 1);
    EXPECT_EQ(Cells(Hold().GetGrid(CDlgSpeciesHold::ROWS - 1)), (std::vector<int>{100001, 100003}));
    EXPECT_EQ(Cells(Hold().GetGrid(CDlgSpeciesHold::ROWS - 2)), (std::vector<int>{100002}));
}

TEST_F(TrainingShippedData, TrainingsReadTheShippedCurves) {
    // Fortune at level 1 with 100 points: one hour on (9100) stands in
    // level 4, which starts at 6000 and spans 4000.
    ASSERT_NE(g_objHero.GetMagicSet().AddMagic(700001, 1, 100), nullptr);
    g_objHero.GetTrainingGround().OnEnter(700001, 0, 1);
    Pump();
    ASSERT_TRUE(Progress().IsWindowVisible());
    EXPECT_EQ(Progress().GetSpan(), 1000u);
    EXPECT_EQ(Progress().GetPercentText(), "10.00%");
    EXPECT_EQ(Progress().GetCtrl(TRAINPROGRESS_IDC_NAME)->GetWindowText(), "Fortune Lv1");
    EXPECT_EQ(Progress().GetCtrl(TRAINPROGRESS_IDC_PREDICT)->GetWindowText(),
              "In one hour: Lv4 77.50%");
    Progress().StopTimer();
    g_objHero.GetTrainingGround().Reset();

    // A species of the attack hold at its last level: no prediction past it.
    g_objHero.GetTrainSkillList().SetSkill(1, 10, 30000, 400001);
    g_objHero.GetTrainingGround().OnEnter(1, 400001, 1);
    Pump();
    ASSERT_TRUE(Progress().IsWindowVisible());
    EXPECT_EQ(Progress().GetCtrl(TRAINPROGRESS_IDC_NAME)->GetWindowText(),
              "Moon Fox (attack) Lv10");
    EXPECT_EQ(Progress().GetSpan(), 0u);
    EXPECT_EQ(Progress().GetCtrl(TRAINPROGRESS_IDC_PREDICT)->GetWindowText(),
              GameDataSetQuery()->GetStr(170030));
}

} // namespace
