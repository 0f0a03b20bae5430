// The training ground's windows over the tables the program ships, loaded as
// the start-up loads them: the toolbar's species hold lists the shipped
// species, and a training reads the shipped curves.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/TrainSkillList.h"
#include "feature/TrainingGround.h"
#include "gfx/GfxRecorder.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "shell/ProgramPath.h"
#include "trace/Journal.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/quest/DlgSpeciesHold.h"
#include "ui/quest/DlgTrainProgress.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// The tip of a shipped species names its training, experience and both
// levels' descriptions, wrapped in half a box: every piece of every line
// lies inside the box drawn under it.
TEST_F(TrainingShippedData, TheSpeciesTipHoldsEveryLineInItsBox) {
    const plat::ScopedRecording recording{true};
    const auto text = [](std::uint32_t id, const std::string& value) {
        std::string s = GameDataSetQuery()->GetStr(id);
        const std::size_t at = s.find("%s");
        return at == std::string::npos ? s : s.replace(at, 2, value);
    };
    const struct {
        unsigned nButton;
        std::uint32_t idTraining, idNow, idNext;
        const char *pszNow, *pszNext;
    } holds[] = {
        {CDlgSpeciesHold::IDC_HOLD_ATTACK, 170054, 170055, 170056, "Attack +2% in battle",
         "Attack +4% in battle"},
        {CDlgSpeciesHold::IDC_HOLD_RECOVERY, 170019, 170023, 170024,
         "Recovers 2% more life after a battle", "Recovers 4% more life after a battle"},
    };
    Gi().BringWindowToTop();
    Click(*Gi().GetToolbarButton(1014));
    ASSERT_TRUE(Hold().IsWindowVisible());
    // At the screen's left, so the tip stands on its right.
    RECT rcHold{};
    Hold().GetWindowRect(rcHold);
    Hold().MoveWindow(0, rcHold.top, rcHold.right - rcHold.left, rcHold.bottom - rcHold.top);
    Hold().GetWindowRect(rcHold);
    for (const auto& h : holds) {
        SCOPED_TRACE(h.nButton);
        Hold().BringWindowToTop();
        Click(*Hold().GetCtrl(h.nButton));
        // The mouse rests on the Tide Crab, first of the untrained row.
        CMyYvGrid& grid = Hold().GetGrid(CDlgSpeciesHold::ROWS - 1);
        ASSERT_EQ(Cells(grid).front(), 100001);
        const POINT cell = grid.GetGridPnt(POINT{0, 0});
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0,
                                         MAKELPARAM(static_cast<std::uint16_t>(cell.x + 5),
                                                    static_cast<std::uint16_t>(cell.y + 5)));
        Pump();
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();

        const std::vector<std::string> lines = {"Tide Crab", text(h.idTraining, "Tide Crab"),
                                                "Experience 0 / 600", text(h.idNow, h.pszNow),
                                                text(h.idNext, h.pszNext)};
        // The tip's box stands right of the hold, level with the row.
        RECT rcGrid{};
        grid.GetWindowRect(rcGrid);
        const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
        const auto box = std::find_if(blocks.begin(), blocks.end(), [&](const auto& c) {
            return c.x1 == rcHold.right + 10 && c.y1 == rcGrid.top;
        });
        ASSERT_NE(box, blocks.end());
        EXPECT_GE(box->y2 - box->y1, 140);
        std::vector<std::string> inside;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String)) {
            if (c.x1 < box->x1 || c.x1 >= box->x2 || c.text.empty())
                continue;
            const bool bTips = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(c.text) != std::string::npos;
            });
            if (!bTips)
                continue;
            EXPECT_GE(c.y1, box->y1) << c.text;
            EXPECT_LE(c.y2, box->y2) << c.text;
            EXPECT_LE(c.x2, box->x2) << c.text;
            inside.push_back(c.text);
        }
        // Each line was drawn, in one piece or wrapped.
        for (const std::string& line : lines) {
            std::string joined;
            for (const std::string& piece : inside)
                if (line.find(piece) != std::string::npos)
                    joined += piece;
            EXPECT_NE(joined.find(line.substr(line.size() - 6)), std::string::npos) << line;
        }
    }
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
