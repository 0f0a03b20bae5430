// The task list: its tree holds the page's tasks under their categories, a
// selection fills the details and sets the buttons, the buttons send the
// task requests, and the recommended tasks come as buttons a second after
// showing.
#include "TaskWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/TaskTrack.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/quest/DlgTaskList.h"
#include "ui/quest/DlgTaskPanel.h"
#include "ui/quest/DlgTaskRecommend.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr OBJID kListHero = 1000509;
constexpr std::uint32_t kTextRemaining = 201710;
constexpr std::uint32_t kTextAbandon = 201715;

// The list's own fields of a task, in the order the tests give them.
struct SListTask {
    std::uint32_t id;
    int nType;
    const char* pszName;
    int nMin = 1;
    int nMax = 99;
    int nRank = 0;
    int nStars = 0;
    const char* pszReward = "";
    std::uint32_t nOrder = 0;
};

void PutListTask(const SListTask& t) {
    testshell::STaskDef def{t.id, t.nType, t.pszName, t.nMin, t.nMax, t.nRank};
    def.pszReward = t.pszReward;
    def.nOrder = t.nOrder;
    def.nStars = t.nStars;
    testshell::PutTask(def);
}

class TaskList : public testshell::TaskWindows {
protected:
    TaskList() : TaskWindows(kListHero) {
        for (std::uint32_t id : {kTextRemaining, kTextAbandon}) {
            const char* psz = GameDataSetQuery()->GetStr(id);
            m_savedTexts.emplace_back(id, psz != nullptr ? psz : "");
        }
        GameDataSetQuery()->SetStr(kTextRemaining, "%d more");
        GameDataSetQuery()->SetStr(kTextAbandon, "Abandon %s?");
        // The shipped categories: 1 "Main Tasks", 2 "Errands", 3 "Patrols".
        EXPECT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("windows.txt").string()), 0);
        // Nothing opens the list in game: the test creates it as the
        // interface would.
        List().Create(0);
    }
    ~TaskList() override {
        List().ShowDialog(0);
        testshell::SetTexts(m_savedTexts);
    }

    CDlgTaskList& List() { return m_pDlg->m_dlgGameInterface.m_CDlgTaskList; }
    void ClickOn(unsigned nCtrlId) {
        testshell::ClickAt(testshell::CentreOf(*List().GetCtrl(nCtrlId)));
    }
    void ClickRow(int nRow) {
        RECT rc{};
        List().GetTree().GetWindowRect(rc);
        const int h = List().GetTree().GetItemHeight();
        ClickAt(POINT{rc.left + 40, rc.top + nRow * h + h / 2});
    }
    // The tree as text: categories as they are, tasks indented.
    std::vector<std::string> Rows() {
        CMyYvTree& tree = List().GetTree();
        std::vector<std::string> out;
        for (CYvTree::HTREEITEM h : tree.GetRows())
            out.push_back((tree.GetParentItem(h) != 0 ? "  " : "") + tree.GetItemText(h) + "#" +
                          std::to_string(tree.GetItemData(h)));
        return out;
    }
    bool Shown(unsigned nCtrlId) { return List().GetCtrl(nCtrlId)->IsWindowVisible(); }
    bool Enabled(unsigned nCtrlId) { return List().GetCtrl(nCtrlId)->IsWindowEnabled(); }
    // The task asks sent since the last look: the numbers they carry.
    using TaskWindows::Asks;
    std::vector<std::uint32_t> Asks() { return Asks(Sent()); }

    std::vector<std::pair<std::uint32_t, std::string>> m_savedTexts;
};

TEST_F(TaskList, TheTreeHoldsEachPagesTasksUnderTheirCategories) {
    PutListTask({101, 1, "Find the mill", 10, 20});
    PutListTask({102, 2, "Feed the geese"});
    PutListTask({103, 2, "Done already"});
    PutListTask({201, 1, "Meet the mayor"});
    PutListTask({202, 1, "Too high", 50, 60});
    PutListTask({203, 2, "Sweep the yard"});
    CTaskTrack& track = g_objHero.GetTaskTrack();
    track.UpdateTask(testshell::Tracked(102, 0));
    track.UpdateTask(testshell::Tracked(101, 0));
    track.UpdateTask(testshell::Tracked(103, 1));
    List().ShowDialog(5);
    // Showing asks the server for a fresh tracking list.
    const std::vector<peer::Record> sent = Sent();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const peer::Record& r) {
        return r.type == 1134 && r.Get<std::uint16_t>(4) == 3;
    }));
    // Current: tracked and not accomplished, in tracking order; an empty
    // category stays.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Main Tasks#1", "  Find the mill#101", "Errands#2",
                                                "  Feed the geese#102", "Patrols#3"}));
    EXPECT_EQ(List().GetCtrlText(TASKLIST_IDC_REMAINING), "17 more");
    // Acceptable: in role-data order, neither tracked nor out of level.
    ClickOn(TASKLIST_IDC_TAB_ACCEPTABLE);
    EXPECT_EQ(List().GetPage(), CDlgTaskList::PAGE_ACCEPTABLE);
    EXPECT_TRUE(List().GetButton(TASKLIST_IDC_TAB_ACCEPTABLE).IsChecked());
    EXPECT_FALSE(List().GetButton(TASKLIST_IDC_TAB_CURRENT).IsChecked());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Main Tasks#1", "  Meet the mayor#201", "Errands#2",
                                                "  Sweep the yard#203", "Patrols#3"}));
}

TEST_F(TaskList, TheRemainingCountIsTwentyLessTheTrackedTasks) {
    struct Case {
        int nTracked;
        const char* pszText;
    };
    for (const Case& c : {Case{0, "20 more"}, Case{18, "2 more"}, Case{20, "0 more"}}) {
        SCOPED_TRACE(c.nTracked);
        g_objHero.GetTaskTrack().Reset();
        for (int i = 0; i < c.nTracked; ++i)
            g_objHero.GetTaskTrack().UpdateTask(
                testshell::Tracked(static_cast<std::uint32_t>(500 + i), 0));
        List().ShowDialog(0);
        List().ShowDialog(5);
        EXPECT_EQ(List().GetCtrlText(TASKLIST_IDC_REMAINING), c.pszText);
    }
}

TEST_F(TaskList, ASelectionFillsTheDetailsAndSetsTheButtons) {
    PutListTask({101, 1, "Find the mill", 10, 20, 0, 2, "Gold [money 300] for you"});
    g_objHero.GetTaskTrack().UpdateTask(testshell::Tracked(101, 0));
    List().ShowDialog(5);
    ASSERT_EQ(Rows().size(), 4u);
    // A category is no selection.
    ClickRow(0);
    EXPECT_EQ(List().GetSelectedTask(), 0u);
    EXPECT_FALSE(Enabled(TASKLIST_IDC_ACCEPT));
    EXPECT_FALSE(Shown(TASKLIST_IDC_ABANDON));
    EXPECT_FALSE(Shown(TASKLIST_IDC_CLAIM));
    EXPECT_EQ(List().GetCtrlText(TASKLIST_IDC_NAME), "");
    // The tracked task: its details; abandon, not accept.
    ClickRow(1);
    ASSERT_EQ(List().GetSelectedTask(), 101u);
    EXPECT_EQ(List().GetCtrlText(TASKLIST_IDC_NAME), "Find the mill");
    EXPECT_EQ(List().GetCtrlText(TASKLIST_IDC_LEVELS), "10 - 20");
    EXPECT_NE(List().GetText(2).GetShownText().find("Gold"), std::string::npos);
    EXPECT_FALSE(Shown(TASKLIST_IDC_ACCEPT));
    EXPECT_TRUE(Shown(TASKLIST_IDC_ABANDON));
    EXPECT_FALSE(Shown(TASKLIST_IDC_CLAIM));
    // Two stars from the left of their place, 22 pixels apart.
    GameDataSetQuery()->SetAni("ani/Control.Ani", "Mission_Star", {{20, 20}});
    const plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    List().Show();
    RECT rcStars{};
    List().GetCtrl(TASKLIST_IDC_STARS)->GetWindowRect(rcStars);
    std::vector<int> stars;
    for (const auto& call : plat::gfx::Journal())
        if (call.kind == plat::gfx::DrawKind::Picture &&
            call.text.find("Mission_Star") != std::string::npos && call.y1 == rcStars.top)
            stars.push_back(call.x1 - rcStars.left);
    EXPECT_EQ(stars, (std::vector<int>{0, 22}));
    // Accomplished meanwhile: a new selection offers the reward.
    g_objHero.GetTaskTrack().UpdateTask(testshell::Tracked(101, 1));
    ClickRow(0);
    ClickRow(1);
    EXPECT_TRUE(Shown(TASKLIST_IDC_CLAIM));
    Sent();
    ClickOn(TASKLIST_IDC_CLAIM);
    EXPECT_EQ(Asks(), std::vector<std::uint32_t>{101u + 20000000u});
}

TEST_F(TaskList, AcceptAndAbandonSendTheListsOwnTask) {
    PutListTask({101, 1, "Find the mill"});
    PutListTask({201, 1, "Meet the mayor"});
    g_objHero.GetTaskTrack().UpdateTask(testshell::Tracked(101, 0));
    List().ShowDialog(5);
    Sent();
    // Abandon asks first; with the task panel closed the answer still
    // abandons the task chosen here.
    ASSERT_FALSE(m_pDlg->m_dlgGameInterface.m_CDlgTaskPanel.IsWindowVisible());
    ClickRow(1);
    ClickOn(TASKLIST_IDC_ABANDON);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(CDlgTaskList::MSGBOX_ABANDON));
    EXPECT_EQ(List().GetAbandonCandidate(), 101u);
    m_pDlg->m_dlgMsgBox.OnOK();
    EXPECT_EQ(Asks(), std::vector<std::uint32_t>{101u + 30000000u});
    EXPECT_EQ(List().GetAbandonCandidate(), 0u);
    // Asked again and the list closed: the question goes, nothing is sent.
    ClickOn(TASKLIST_IDC_ABANDON);
    List().ShowDialog(0);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(CDlgTaskList::MSGBOX_ABANDON));
    EXPECT_TRUE(Asks().empty());
    // Accept on the acceptable page.
    List().ShowDialog(5);
    ClickOn(TASKLIST_IDC_TAB_ACCEPTABLE);
    ClickRow(1);
    ASSERT_EQ(List().GetSelectedTask(), 201u);
    EXPECT_TRUE(Shown(TASKLIST_IDC_ACCEPT));
    ClickOn(TASKLIST_IDC_ACCEPT);
    EXPECT_EQ(Asks(), std::vector<std::uint32_t>{201u + 10000000u});
}

TEST_F(TaskList, RecommendedTasksComeAsButtonsASecondAfterShowing) {
    // The smallest order numbers first, three at most, none of order 0.
    PutListTask({201, 1, "Find the mill", 1, 99, 9, 0, "", 4});
    PutListTask({202, 2, "Sweep the yard", 1, 99, 9, 0, "", 0});
    PutListTask({203, 1, "Meet the mayor", 1, 99, 0, 0, "", 2});
    PutListTask({204, 2, "Feed the geese", 1, 99, 0, 0, "", 9});
    PutListTask({205, 2, "Ring the bell", 1, 99, 0, 0, "", 1});
    List().ShowDialog(5);
    EXPECT_EQ(List().GetRecommended(0), 205u);
    EXPECT_EQ(List().GetRecommended(1), 203u);
    EXPECT_EQ(List().GetRecommended(2), 201u);
    // Hidden while the fresh list may still come.
    List().Show();
    for (unsigned id : TASKLIST_RECOMMEND_IDS)
        EXPECT_FALSE(Shown(id));
    const plat::ScopedRecording recording{true};
    m_clock.Advance(CDlgTaskList::SECOND_REFRESH_MS);
    plat::gfx::Reset();
    List().Show();
    EXPECT_TRUE(Shown(TASKLIST_IDC_RECOMMEND1));
    EXPECT_TRUE(Shown(TASKLIST_IDC_RECOMMEND2));
    EXPECT_TRUE(Shown(TASKLIST_IDC_RECOMMEND3));
    // Each names its task 36 right and 13 below its corner.
    RECT rc{};
    List().GetCtrl(TASKLIST_IDC_RECOMMEND2)->GetWindowRect(rc);
    bool bNamed = false;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        bNamed |=
            call.text == "Meet the mayor" && call.x1 == rc.left + 36 && call.y1 == rc.top + 13;
    EXPECT_TRUE(bNamed);
    // The second recommendation becomes the selection.
    ClickOn(TASKLIST_IDC_RECOMMEND2);
    EXPECT_EQ(List().GetViewMode(), 2);
    EXPECT_TRUE(List().GetButton(TASKLIST_IDC_RECOMMEND2).IsChecked());
    EXPECT_EQ(List().GetCtrlText(TASKLIST_IDC_NAME), "Meet the mayor");
    Sent();
    ClickOn(TASKLIST_IDC_ACCEPT);
    EXPECT_EQ(Asks(), std::vector<std::uint32_t>{203u + 10000000u});
    // A tree selection takes over again.
    ClickRow(1);
    EXPECT_EQ(List().GetViewMode(), 0);
}

TEST_F(TaskList, TheSmallerControlsDoTheirPart) {
    // A reward text longer than its control scrolls line by line.
    PutListTask({201, 1, "Meet the mayor", 1, 99, 0, 0,
                 "One line. Two lines. Three lines. Four lines. Five lines. Six lines. Seven "
                 "lines. Eight lines. Nine lines. Ten lines. Eleven lines. Twelve lines. Thirteen "
                 "lines. Fourteen lines. Fifteen lines. Sixteen lines. Seventeen lines. Eighteen "
                 "lines. Nineteen lines."});
    List().ShowDialog(5);
    ClickOn(TASKLIST_IDC_TAB_ACCEPTABLE);
    ClickRow(1);
    CTalkText& reward = List().GetText(2);
    ASSERT_GT(reward.GetRowCount(), reward.GetVisibleLineCount());
    EXPECT_FALSE(Enabled(3904));
    EXPECT_TRUE(Enabled(3905));
    ClickOn(3905);
    EXPECT_EQ(reward.GetFirstLine(), 1);
    EXPECT_TRUE(Enabled(3904));
    ClickOn(3904);
    EXPECT_EQ(reward.GetFirstLine(), 0);
    // The switch follows its box; help asks for this window's page.
    ClickOn(TASKLIST_IDC_SWITCH);
    EXPECT_TRUE(GetTaskRecommendSwitch());
    // The recommendation window's box turns the switch off: this box
    // follows at once.
    CDlgTaskRecommend& rec = m_pDlg->m_dlgGameInterface.m_CDlgTaskRecommend;
    rec.ShowDialog(5);
    rec.BringWindowToTop();
    RECT rcBox{};
    rec.GetCtrl(TASKRECOMMEND_IDC_NO_POPUP)->GetWindowRect(rcBox);
    ClickAt(POINT{(rcBox.left + rcBox.right) / 2, (rcBox.top + rcBox.bottom) / 2});
    EXPECT_FALSE(GetTaskRecommendSwitch());
    EXPECT_FALSE(static_cast<const CYvButton*>(List().GetCtrl(TASKLIST_IDC_SWITCH))->IsChecked());
    rec.ShowDialog(0);
    List().BringWindowToTop();
    const auto posted = testshell::CatchPosted([&] { ClickOn(TASKLIST_IDC_HELP); });
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::pair<int, int>{36, 509}), posted.end());
    ClickOn(TASKLIST_IDC_CLOSE);
    EXPECT_FALSE(List().IsWindowVisible());
}

} // namespace
