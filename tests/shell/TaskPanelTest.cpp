// The task panel in game: its pages list the role data's tasks for the
// hero, its buttons send the task requests, the server's step notice opens
// it on the task, and the task texts' marks read into bounded entries.
#include "TaskWindowsFixture.h"

#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/TaskTrack.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/TalkText.h"
#include "ui/quest/DlgTaskDone.h"
#include "ui/quest/DlgTaskPanel.h"
#include "ui/quest/DlgTaskRecommend.h"
#include "ui/quest/DlgTaskReward.h"
#include "window/Window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using testshell::PutTask;
using testshell::STaskDef;
using testshell::Tracked;

constexpr OBJID kPanelHero = 1000432;

// A tracked record with its announce byte and first counters.
CTaskTrack::STask TrackedWith(std::uint32_t id, std::uint8_t state, std::uint8_t announce,
                              std::initializer_list<std::uint16_t> counters) {
    // Byte 5 takes the announce flag and the counters follow from byte 6 as 16-bit values in
    // memory order: {2, 5} puts 2 in bytes 6 and 7 and 5 in bytes 8 and 9. The step is always 0
    // here, so a test that needs another step calls Tracked itself.
    CTaskTrack::STask t = Tracked(id, state, 0);
    t[5] = announce;
    std::size_t at = 6;
    for (std::uint16_t c : counters) {
        std::memcpy(t.data() + at, &c, 2);
        at += 2;
    }
    return t;
}

// The tests drive the panel in three ways: by clicks at the real places of its controls, by ticks
// of Process after moving m_clock, and by feeding the hero's tracker records as the server would.
// Hero, role data and map are global, so a test that changes more than this fixture restores must
// put it back itself.
class TaskPanel : public testshell::TaskWindows {
protected:
    TaskPanel() : TaskWindows(kPanelHero) { PutMapName(1001, "Square"); }
    ~TaskPanel() override {
        // The whole table goes, so names a test adds for other maps are removed along with
        // "Square".
        RoleDataQuery()->ClearTable(ROLETABLE_MAP_NAME);
        Panel().ShowDialog(0);
    }

    static void PutMapName(std::uint32_t idMap, const char* pszName) {
        // The record is 32 bytes, all of it the name from offset 0.
        RoleDataQuery()->SetRecord(ROLETABLE_MAP_NAME, idMap,
                                   CRoleRecord(32).PutText(0, pszName, 32));
    }
    CDlgTaskPanel& Panel() { return m_pDlg->m_dlgGameInterface.m_CDlgTaskPanel; }
    void ClickOn(unsigned nCtrlId) {
        testshell::ClickAt(testshell::CentreOf(*Panel().GetCtrl(nCtrlId)));
    }
    void ClickRow(int nRow) {
        RECT rc{};
        Panel().GetList().GetWindowRect(rc);
        // A row is 21 pixels high and the click lands 10 below its top, near the middle: row 0 at
        // 10, row 1 at 31. Rows count from the top of the list window, so on a second page row 0
        // is that page's first task.
        ClickAt(POINT{rc.left + 40, rc.top + nRow * 21 + 10});
    }
    // A request for a fresh tracking list is a record of type 1134 with the 16-bit value 3 at byte
    // 4. The caller hands in the records, so what it drained before decides which time span is
    // looked at.
    static bool Queried(const std::vector<peer::Record>& sent) {
        return std::any_of(sent.begin(), sent.end(), [](const peer::Record& r) {
            return r.type == 1134 && r.Get<std::uint16_t>(4) == 3;
        });
    }
};

// The cases stand on both sides of the page limit: 10 tasks just fill one page, 11 need a second,
// and 20 fill two without opening a third.
TEST_F(TaskPanel, ThePagesListTheHerosTasksBestFirstTenARow) {
    struct Case {
        int nTasks;
        const char* pszPage;
        int nRows;
    };
    for (const Case& c : {Case{10, "1/1", 10}, Case{11, "1/2", 10}, Case{20, "1/2", 10}}) {
        SCOPED_TRACE(c.nTasks);
        // Role data is emptied for each case, so the page count rests on this case's tasks alone.
        RoleDataExQuery()->Clear();
        for (int i = 0; i < c.nTasks; ++i)
            PutTask({static_cast<std::uint32_t>(100 + i)});
        Panel().ShowDialog(0);
        Panel().ShowDialog(5);
        ClickOn(TASKPANEL_IDC_TAB_ACCEPTABLE);
        EXPECT_EQ(Panel().GetPage(), CDlgTaskPanel::PAGE_ACCEPTABLE);
        EXPECT_EQ(Panel().GetPageText(), c.pszPage);
        EXPECT_EQ(Panel().GetList().GetCount(), c.nRows);
        // With 11 tasks the second page holds 11 - 10 = 1 row and with 20 it holds 10. With 10
        // there is no second page, so the button must leave the same 10 rows standing.
        ClickOn(TASKPANEL_IDC_NEXT);
        EXPECT_EQ(Panel().GetList().GetCount(),
                  c.nTasks > 10 ? c.nTasks - 10 : c.nRows); // one page stays
        // Going back to the current page makes the next case's click on the acceptable tab a
        // change of page again.
        ClickOn(TASKPANEL_IDC_TAB_CURRENT);
    }
    // Rank first, then the greater name; a type outside the table shows
    // the first type's icon.
    RoleDataExQuery()->Clear();
    PutTask({1, 1, "A", 1, 99, 5});
    PutTask({2, 9, "B", 1, 99, 5});
    PutTask({3, 1, "C", 1, 99, 7});
    Panel().ShowDialog(5);
    ClickOn(TASKPANEL_IDC_TAB_ACCEPTABLE);
    // Task 3 leads with rank 7. Tasks 2 and 1 tie at rank 5, and B goes before A because the
    // greater name wins. That leaves task 2, the one with type 9, in the second row, whose picture
    // is read next.
    EXPECT_EQ(Panel().GetTaskIds(), (std::vector<std::uint32_t>{3, 2, 1}));
    std::string section;
    std::string file;
    Panel().GetList().GetCellPicture(1, 0, section, file);
    EXPECT_EQ(section, "Mission_TypeIco11");
}

// Levels 9 and 21 lie just outside the range 10 to 20, and 10 and 20 are its ends. Task 8 admits
// all four levels by its own range of 1 to 99, so only its prerequisite, task 7, can keep it off
// the list.
TEST_F(TaskPanel, ALevelRangeHoldsBothItsEnds) {
    PutTask({7, 1, "Ranged", 10, 20});
    PutTask({8, 1, "After", 1, 99, 0, 7});
    for (const auto& [nLevel, bListed] :
         {std::pair{9, false}, std::pair{10, true}, std::pair{20, true}, std::pair{21, false}}) {
        // The level is set on the hero and also passed to ListPageTasks, so both agree whichever
        // of them is consulted.
        g_objHero.SetLevel(static_cast<std::uint32_t>(nLevel));
        std::vector<const CRoleRecord*> list;
        g_objHero.GetTaskTrack().ListPageTasks(list, CTaskTrack::PAGE_ACCEPTABLE, nLevel, 0);
        EXPECT_EQ(list.size(), bListed ? 1u : 0u) << nLevel; // 8 waits for 7
    }
    // Once its prerequisite is accomplished the next task may be accepted.
    g_objHero.GetTaskTrack().UpdateTask(Tracked(7, 1, 0));
    std::vector<const CRoleRecord*> list;
    // Level 12 would suit task 7 as well. It is missing because it is now tracked, and its state 1
    // is what lets task 8 in.
    g_objHero.GetTaskTrack().ListPageTasks(list, CTaskTrack::PAGE_ACCEPTABLE, 12, 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->I32(TaskLayout::ID), 8);
}

// One task is taken through its whole life: accept, follow, abandon and claim. The buttons only
// send requests; the tracker moves on when the test feeds it the next record with UpdateTask, in
// the server's place. Each request is the task id plus an offset that names the action, so 3105 is
// accepted as 10003105, claimed as 20003105 and abandoned as 30003105.
TEST_F(TaskPanel, ShowingQueriesAndTheButtonsSendTheirAsks) {
    PutTask({3105,
             1,
             "Greet the Smith",
             1,
             99,
             5,
             0,
             "[money 1500] [exp 120] [item 1099 1 0 0]",
             {"Speak with [npc Smith 2001 0 1001 2 3].", "Tell [npc Guard 2002 0 1001 4 7]."}});
    // By name alone "Later" would stand above "Greet the Smith", since the greater name goes
    // first. Row 0 being 3105 below therefore shows that its rank of 5 is weighed before the name.
    PutTask({3106, 1, "Later", 1, 99});
    // Sent hands out the records that came since its last call, so a call with its result dropped
    // clears the slate. Without it the next check could be met by something sent earlier.
    Sent();
    Panel().ShowDialog(5);
    EXPECT_TRUE(Queried(Sent()));
    // Accept on the page of acceptable tasks.
    ClickOn(TASKPANEL_IDC_TAB_ACCEPTABLE);
    ClickRow(0);
    EXPECT_EQ(Panel().GetSelectedTask(), 3105u);
    // The three marks of the reward text are taken apart: the money gets its thousands separator,
    // the experience stays plain, and the item's type fills the first picture.
    EXPECT_EQ(Panel().GetMoneyText(), "1,500");
    EXPECT_EQ(Panel().GetExpText(), "120");
    EXPECT_EQ(Panel().GetRewardItemType(0), 1099u);
    ClickOn(TASKPANEL_IDC_ACCEPT);
    EXPECT_EQ(Asks(Sent()), std::vector<std::uint32_t>{3105u + 10000000u});
    // Tracked at its second step: on the current page, with its links; the
    // current step's button alone can be followed, and nothing to claim.
    g_objHero.GetTaskTrack().UpdateTask(Tracked(3105, 0, 1));
    ClickOn(TASKPANEL_IDC_TAB_CURRENT);
    // No row is clicked on this page. The selection must hold 3105 all the same, because claim,
    // abandon and the step links act on it.
    ASSERT_EQ(Panel().GetSelectedTask(), 3105u);
    EXPECT_FALSE(Panel().GetButton(TASKPANEL_IDC_CLAIM).IsWindowEnabled());
    EXPECT_EQ(Panel().GetTaskText().GetAnchors().size(), 2u);
    EXPECT_EQ(Panel().GetCurrentStepButton(), 1);
    EXPECT_TRUE(Panel().GetLinkButton(1).IsWindowEnabled());
    EXPECT_FALSE(Panel().GetLinkButton(0).IsWindowEnabled());
    Sent();
    // Abandon asks first; a hide closes the question unsent.
    ClickOn(TASKPANEL_IDC_ABANDON);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(154));
    EXPECT_EQ(Panel().GetAbandonCandidate(), 3105u);
    Panel().ShowDialog(0);
    // Closing the question with the panel matters because an answer given later would act on a
    // panel that is no longer shown.
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(154));
    EXPECT_TRUE(Asks(Sent()).empty());
    // Asked again and confirmed, the abandon leaves.
    Panel().ShowDialog(5);
    EXPECT_EQ(Panel().GetPage(), CDlgTaskPanel::PAGE_CURRENT);
    // Showing the panel has queried the server again; that record is dropped here so that what
    // follows is only the abandon.
    Sent();
    ClickOn(TASKPANEL_IDC_ABANDON);
    // The answer is given to the panel directly and not through the box's button. 154 is the kind
    // the box was opened with, and the task abandoned is the candidate the click above stored.
    Panel().OnMsgBoxAnswer(154, true, 0);
    EXPECT_EQ(Asks(Sent()), std::vector<std::uint32_t>{3105u + 30000000u});
    // Accomplished, its reward waits: claim on the completed page.
    g_objHero.GetTaskTrack().UpdateTask(Tracked(3105, 1, 2));
    ClickOn(TASKPANEL_IDC_TAB_COMPLETED);
    ASSERT_EQ(Panel().GetSelectedTask(), 3105u);
    ASSERT_TRUE(Panel().GetButton(TASKPANEL_IDC_CLAIM).IsWindowEnabled());
    ClickOn(TASKPANEL_IDC_CLAIM);
    EXPECT_EQ(Asks(Sent()), std::vector<std::uint32_t>{3105u + 20000000u});
}

// The notice takes two stages: the tracker compares a new record with the one it holds and posts
// command 1372 with the task id, and the dispatched command then opens the panel. The test catches
// the first and carries out the second by hand, so each is checked by itself.
TEST_F(TaskPanel, AStepDoneOpensThePanelOnItsTask) {
    PutTask(
        {3105, 1, "Greet the Smith", 1, 99, 5, 0, "", {"Speak with [npc Smith 2001 0 1001 2 3]."}});
    std::vector<std::string> cues;
    // The handler holds a reference to the local list, so it is good only while this test body
    // runs.
    Panel().SetCueHandler([&cues](const char* psz) { cues.emplace_back(psz); });
    CTaskTrack& track = g_objHero.GetTaskTrack();
    // This first record gives the tracker step 0 to measure the next one against.
    track.UpdateTask(Tracked(3105, 0, 0));
    // The step grew: the tracker tells the panel.
    const auto posted = testshell::CatchPosted([&] { track.UpdateTask(Tracked(3105, 0, 1)); });
    ASSERT_EQ(posted, (std::vector<std::pair<int, int>>{{1372, 3105}}));
    // The same step sent again is no growth, so a repeated record must not open the panel a second
    // time.
    EXPECT_TRUE(testshell::CatchPosted([&] { track.UpdateTask(Tracked(3105, 0, 1)); }).empty());
    Sent();
    m_pDlg->DispatchCommand(1372, 3105);
    EXPECT_TRUE(Panel().IsWindowVisible());
    EXPECT_EQ(Panel().GetPage(), CDlgTaskPanel::PAGE_CURRENT);
    EXPECT_EQ(Panel().GetSelectedTask(), 3105u);
    EXPECT_EQ(cues, std::vector<std::string>{"getaim"});
    EXPECT_TRUE(Queried(Sent()));
}

// ParseEntries is static and works on the text alone, so no hero, role data or window is set up.
TEST(TaskMarks, RewardsAndGoalsReadInTheirOrder) {
    struct Case {
        const char* pszText;
        int nFilter;
        // The kinds are 1 for an item, 2 for money, 3 for experience and 4 for a goal. Entries
        // come out in that order, whatever their order in the text.
        std::vector<std::pair<int, std::uint32_t>> entries; // kind, type or amount
    };
    // An unfinished "[money" still gives an entry, with amount 0. An item mark needs four numbers,
    // so item 5 with three is passed over and item 6 is taken. Of two experience marks the first
    // counts: 10, not 20 or 30. Filter 0 takes every kind and filter 4 goals only; there a goal
    // mark lacking its amount still yields an entry, with type 0.
    const Case cases[] = {
        {"[money", 0, {{2, 0}}},
        {"[item 5 1 2] [item 6 1 2 3]", 0, {{1, 6}}},
        {"[exp 10] [exp 20]", 0, {{3, 10}}},
        {"[chk_item 7 3] [exp 1] [money 2] [item 9 1 1 1]", 0, {{1, 9}, {2, 2}, {3, 1}, {4, 7}}},
        {"[chk_item 7 3] [exp 1]", 4, {{4, 7}}},
        {"[chk_item 7] [exp 1]", 4, {{4, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, std::uint32_t>> got;
        // Items and goals are told apart by their item type, money and experience by their amount,
        // so the pair's second number comes from a different field for each kind.
        for (const STaskEntry& e : CTaskTrack::ParseEntries(c.pszText, c.nFilter))
            got.emplace_back(e.nKind, e.nKind == STaskEntry::ITEM || e.nKind == STaskEntry::GOAL
                                          ? e.idItemType
                                          : e.dwAmount);
        EXPECT_EQ(got, c.entries) << c.pszText;
    }
}

// The recommendation check comes every period the role data names (the
// default five minutes without one), and only with the switch on.
TEST_F(TaskPanel, RecommendationsComeEveryPeriodTheRoleDataNames) {
    // The order number must not be 0, since a task of order 0 is never recommended.
    PutTask({.id = 70, .pszName = "Near", .nOrder = 1});
    int nOffers = 0;
    // Offers are only counted here; the handler takes the place of opening a window.
    Panel().SetRecommendHandler([&nOffers] { ++nOffers; });
    SetTaskRecommendSwitch(true);
    struct Case {
        const char* what;
        std::uint32_t seconds; // 0: no record
        std::uint32_t period;
    };
    for (const Case& c : {Case{"the role data's period", 60, 60}, Case{"no record", 0, 300}}) {
        SCOPED_TRACE(c.what);
        // The table is cleared first so that the second case really runs without a record, and not
        // with the 60 seconds of the first.
        RoleDataExQuery()->ClearTable(ROLETABLE_TASK_SETTINGS);
        if (c.seconds != 0)
            RoleDataExQuery()->SetRecord(ROLETABLE_TASK_SETTINGS, 0,
                                         CRoleRecord(4).PutU32(0, c.seconds));
        EXPECT_EQ(CDlgTaskPanel::GetRecommendPeriod(), c.period);
        // Setting the time to 0 puts the timer back to not started. Each case then measures from
        // its own first tick and not from the last offer of the case before.
        g_objHero.GetTaskTrack().SetRecommendTime(0);
        nOffers = 0;
        Panel().Process(); // the first tick starts the timer
        // The period must be exceeded, not just reached. For 60 seconds the tick at 60000 ms
        // offers nothing and the one at 60001 ms does.
        m_clock.Advance(c.period * 1000);
        Panel().Process();
        EXPECT_EQ(nOffers, 0) << "not before the period has passed";
        m_clock.Advance(1);
        Panel().Process();
        EXPECT_EQ(nOffers, 1);
        // Switched off, the next period offers nothing.
        SetTaskRecommendSwitch(false);
        // Enough time passes here for another offer, so the count staying at 1 is due to the
        // switch alone.
        m_clock.Advance(c.period * 1000 + 1);
        Panel().Process();
        EXPECT_EQ(nOffers, 1);
        SetTaskRecommendSwitch(true);
    }
    // The settings table and the switch are shared with other tests, so both go back to no record
    // and off.
    RoleDataExQuery()->ClearTable(ROLETABLE_TASK_SETTINGS);
    SetTaskRecommendSwitch(false);
}

} // namespace

namespace {

// One line of a script dialog (3001): its action, option id, text and the
// two values an offer (action 103) carries.
std::vector<std::uint8_t> ScriptLine(std::uint8_t action, std::uint8_t option,
                                     const std::string& text, std::uint32_t a = 0,
                                     std::uint32_t b = 0) {
    // The fixed part is 24 bytes: action at 4, option at 10, and the two offer values at 16 and
    // 20. After it come a string count of 1, a length byte and the text without a terminator, so
    // "yes" makes 24 + 2 + 3 = 29 bytes. With one byte for the length, a text may have at most 255
    // characters.
    std::vector<std::uint8_t> p(24, 0);
    p[4] = action;
    p[10] = option;
    std::memcpy(p.data() + 16, &a, 4);
    std::memcpy(p.data() + 20, &b, 4);
    p.push_back(1);
    p.push_back(static_cast<std::uint8_t>(text.size()));
    p.insert(p.end(), text.begin(), text.end());
    return p;
}

// The item-type record the item tips name a type by.
void PutItemTypeName(std::uint32_t idType, const char* pszName) {
    CRoleRecord r;
    r.PutText(ItemTypeLayout::NAME, pszName, ItemTypeLayout::NAME_SIZE);
    // The name is stored at the offset and width of ItemTypeLayout, the layout by which item types
    // are read. A test puts in only the types whose tip it looks for.
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, idType, r);
}

// The offer travels the real way: the peer sends script lines, the network hands them to the
// registered handlers, and the last line, action 103, brings up the reward window. The answers are
// then read back from the peer.
TEST_F(TaskPanel, AScriptsOfferShowsTheRewardWindowWhichAnswersIt) {
    PutTask({3105, 1, "Greet the Smith", 1, 99, 5, 0, "[item 1099 1 0 0] [money 5]"});
    g_objHero.GetTaskTrack().UpdateTask(Tracked(3105, 0, 0));
    // The handlers must be registered before the lines are processed, or nothing would take up the
    // 3001 records.
    RegisterMessageHandlers();
    CDlgTaskReward& reward = m_pDlg->m_dlgGameInterface.m_CDlgTaskReward;
    // Each line adds a piece: action 1 the text, in which ~ stands for a space, action 6 the
    // option 61 that accept will send, and action 103 the close option 70 together with task 3105.
    for (const auto& l : {ScriptLine(1, 0, "Will~you~help?"), ScriptLine(6, 61, "yes"),
                          ScriptLine(103, 70, "", 3105, 2)})
        ASSERT_TRUE(m_peer.SendRecord(3001, l));
    // The lines arrive in their own time, so every round reads the network and pumps the window
    // messages until the window shows. The assertion stops the test if it never does.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        plat::window::PumpMessages();
        return reward.IsWindowVisible() != 0;
    }));
    EXPECT_EQ(reward.GetOffer().idAccept, 61);
    EXPECT_EQ(reward.GetOffer().idClose, 70);
    EXPECT_EQ(reward.GetText().GetShownText(), "Will you help?");
    EXPECT_EQ(reward.GetTaskName(), "Greet the Smith");
    EXPECT_EQ(reward.GetRewardItemType(0), 1099u);
    // The pictures stand under their heading; the experience, money and
    // quantity statics are the layout's, never written by the window.
    const CYvBaseWindow* pHead = reward.GetCtrl(TASKREWARD_IDC_REWARD_HEAD);
    ASSERT_NE(pHead, nullptr);
    EXPECT_TRUE(pHead->IsWindowVisible());
    EXPECT_EQ(pHead->GetWindowText(), "Rewards");
    for (unsigned nId : {unsigned{TASKREWARD_IDC_EXP}, unsigned{TASKREWARD_IDC_MONEY},
                         TASKREWARD_QUANTITY_IDS[0], TASKREWARD_QUANTITY_IDS[1]}) {
        const CYvBaseWindow* pStatic = reward.GetCtrl(nId);
        ASSERT_NE(pStatic, nullptr) << nId;
        EXPECT_EQ(pStatic->GetWindowText(), "") << nId;
    }
    // Accept answers the script with the offer's accept option and an
    // empty text, whatever the hero's dialog mode, and closes.
    g_objHero.SetTaskDialogMode(0);
    Sent();
    RECT rc{};
    reward.GetCtrl(TASKREWARD_IDC_ACCEPT)->GetWindowRect(rc);
    ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    EXPECT_FALSE(reward.IsWindowVisible());
    const std::vector<peer::Record> sent = Sent();
    // Exactly one record: accepting hides the window too, and that hide must not send the close
    // answer after it.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 3001);
    // The offsets are four greater than in ScriptLine's buffer: action 4 becomes 8, option 10
    // becomes 14, and the string count at 24 becomes 28.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(8), 101);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(14), 61);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(28), 1); // one string
    EXPECT_EQ(sent[0].Get<std::uint8_t>(29), 0); // empty
    EXPECT_EQ(sent[0].size, 31 + 2);
    // Shown again, its close answers with the close choice.
    reward.ShowDialog(5);
    reward.GetCtrl(TASKREWARD_IDC_CLOSE)->GetWindowRect(rc);
    ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    EXPECT_FALSE(reward.IsWindowVisible());
    const std::vector<peer::Record> closed = Sent();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].Get<std::uint8_t>(8), 101);
    EXPECT_EQ(closed[0].Get<std::uint8_t>(14), 70);
}

TEST_F(TaskPanel, TheRecommendationOffersTheMapsBestTaskAndLeadsToIt) {
    // The hero stands on map 1001; the far task's smaller order number
    // does not bring it here.
    const int idOldMap = QueryDefaultGamemap()->GetMapId();
    QueryDefaultGamemap()->SetMapId(1001);
    // A failed ASSERT leaves the test body at once. Restoring the map in a destructor makes sure
    // the global map gets its old id back on that way out too.
    struct RestoreMap {
        int id;
        ~RestoreMap() { QueryDefaultGamemap()->SetMapId(id); }
    } restore{idOldMap};
    const auto idMap = static_cast<std::uint32_t>(QueryDefaultGamemap()->GetMapId());
    PutMapName(idMap, "Town");
    // The mark names the map by id and is shown by the map's name and cell, "(Town 3,4)". The
    // space at the end separates this part from the next, as the parts are joined into one text.
    const std::string here = "Go [map " + std::to_string(idMap) + " 3 4]. ";
    PutTask({.id = 300,
             .pszName = "Here",
             .nRank = 1,
             .parts = {here, "Then home."},
             .nOrder = 2,
             .idMap = idMap});
    // This task would win on both counts, with rank 9 against 1 and order 1 against 2. Only its
    // map keeps it from being recommended.
    PutTask({.id = 301,
             .pszName = "Far",
             .nRank = 9,
             .parts = {"Go [map 99999 3 4]"},
             .nOrder = 1,
             .idMap = 99999});
    SetTaskRecommendSwitch(true);
    CDlgTaskRecommend& rec = m_pDlg->m_dlgGameInterface.m_CDlgTaskRecommend;
    rec.ShowDialog(5);
    EXPECT_EQ(rec.GetTask(), 300u);
    EXPECT_EQ(rec.GetText().GetShownText(), "Go (Town 3,4). Then home.");
    EXPECT_FALSE(
        static_cast<const CYvButton*>(rec.GetCtrl(TASKRECOMMEND_IDC_NO_POPUP))->IsChecked());

    auto click = [&](unsigned id) {
        RECT rc{};
        rec.GetCtrl(id)->GetWindowRect(rc);
        ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    };
    Sent();
    click(TASKRECOMMEND_IDC_ACCEPT);
    EXPECT_EQ(Asks(Sent()), (std::vector<std::uint32_t>{10000300}));
    // Ticking the box turns recommendations off.
    auto* pPanelBox = static_cast<CYvButton*>(Panel().GetCtrl(TASKPANEL_IDC_RECOMMEND));
    ASSERT_NE(pPanelBox, nullptr);
    // The box is ticked by hand so that there is something to see when it is cleared; a box that
    // was off from the start would pass the check below without having followed anything.
    pPanelBox->SetChecked(true);
    // This box says the opposite of the panel's: ticked here means recommendations are off, ticked
    // there means they are on.
    click(TASKRECOMMEND_IDC_NO_POPUP);
    EXPECT_FALSE(GetTaskRecommendSwitch());
    EXPECT_FALSE(pPanelBox->IsChecked()) << "the panel's box follows at once, shown or not";
    // The panel's own box turns them on again.
    Panel().ShowDialog(5);
    RECT rcBox{};
    Panel().GetCtrl(TASKPANEL_IDC_RECOMMEND)->GetWindowRect(rcBox);
    ClickAt(POINT{(rcBox.left + rcBox.right) / 2, (rcBox.top + rcBox.bottom) / 2});
    EXPECT_TRUE(GetTaskRecommendSwitch());
    // The panel is hidden again so that its being visible after the next click can only come from
    // the details button.
    Panel().ShowDialog(0);
    // Details: the panel shows the task on its acceptable page.
    click(TASKRECOMMEND_IDC_DETAILS);
    EXPECT_FALSE(rec.IsWindowVisible());
    // The window is back at task 0 once closed, while the panel has kept 300 as its selection.
    EXPECT_EQ(rec.GetTask(), 0u);
    EXPECT_TRUE(Panel().IsWindowVisible());
    EXPECT_EQ(Panel().GetPage(), CDlgTaskPanel::PAGE_ACCEPTABLE);
    EXPECT_EQ(Panel().GetSelectedTask(), 300u);
}

// The window is shown twice, first with no task and then with 310. The claim button can be clicked
// both times, so it is the task id that decides whether a request leaves.
TEST_F(TaskPanel, TheCompletionWindowClaimsOnlyTheTaskItWasGiven) {
    PutTask({.id = 310, .pszName = "Done", .pszReward = "Gold for you"});
    CDlgTaskDone& done = m_pDlg->m_dlgGameInterface.m_CDlgTaskDone;
    auto claim = [&] {
        RECT rc{};
        done.GetCtrl(TASKDONE_IDC_CLAIM)->GetWindowRect(rc);
        ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    };
    Sent();
    done.ShowDialog(5);
    EXPECT_EQ(done.GetText().GetShownText(), "");
    claim();
    EXPECT_TRUE(Asks(Sent()).empty());
    done.ShowDialog(0);

    // The task is set before the window is shown, and the text then comes from that task's reward.
    done.SetTask(310);
    done.ShowDialog(5);
    EXPECT_EQ(done.GetText().GetShownText(), "Gold for you");
    claim();
    EXPECT_EQ(Asks(Sent()), (std::vector<std::uint32_t>{20000310}));
    done.ShowDialog(0);
    // Hiding forgets the task, so showing the window later without a new one cannot claim 310
    // again.
    EXPECT_EQ(done.GetTask(), 0u);
}

// The link only posts a command and stores where to go. The test catches that command, then places
// the NPC and dispatches the commands itself, so the hero does not have to walk in real time.
TEST_F(TaskPanel, TheStepsLinkWalksTheHeroToTheNpcItThenAsks) {
    // The hero's present map goes into the first link, whatever its id, so the NPC is on the same
    // map and can be reached by walking.
    const auto idMap = static_cast<std::uint32_t>(QueryDefaultGamemap()->GetMapId());
    PutMapName(idMap, "Town");
    PutMapName(99999, "Far");
    PutTask({3105,
             1,
             "Greet the Smith",
             1,
             99,
             5,
             0,
             "",
             {"Speak with [npc Smith 2001 0 " + std::to_string(idMap) + " 2 3].",
              "Then go [map 99999 4 7]."}});
    g_objHero.GetTaskTrack().UpdateTask(Tracked(3105, 0, 0));
    Panel().ShowDialog(5);
    ClickOn(TASKPANEL_IDC_TAB_CURRENT);
    ASSERT_EQ(Panel().GetSelectedTask(), 3105u);
    CTalkText& text = Panel().GetTaskText();
    ASSERT_EQ(text.GetAnchors().size(), 2u);
    // The mouse rests on the link while the panel draws, then clicks it.
    auto clickLink = [&](std::size_t i) {
        const TalkTextAnchor& a = text.GetAnchors()[i];
        // Three pixels in from the anchor's corner is a point inside the link's text.
        const POINT pt{a.x + 3, a.y + 3};
        YvGuiMgrQuery()->DispatchMessage(
            WM_MOUSEMOVE, 0,
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
        Panel().Show();
        return testshell::CatchPosted([&] { ClickAt(pt); });
    };
    // A click may post other commands as well, so the checks count this pair and do not compare
    // the whole list.
    const std::pair<int, int> seek{1117, 0};
    // The next step's link waits for its step.
    const auto early = clickLink(1);
    EXPECT_EQ(std::count(early.begin(), early.end(), seek), 0);
    const auto posted = clickLink(0);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), seek), 1);
    // The cell is the mark's last two numbers, 2 and 3.
    EXPECT_EQ(g_objHero.GetSeekCell().x, 2);
    EXPECT_EQ(g_objHero.GetSeekCell().y, 3);
    EXPECT_EQ(text.GetTarget().nKind, TalkLinkInfo::NPC);
    // The run arrives: the hero asks the NPC, on the wire.
    auto* pSmith = new CPlayer;
    ASSERT_TRUE(pSmith->CreateAt(1001, 1, 2001, nullptr));
    // Cell (2, 2) is right beside the link's target (2, 3), so the hero's goal is next to the NPC.
    pSmith->SetPos(2, 2);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(pSmith));
    Sent();
    // The link's command was only caught above, so it is carried out here. It has to come before
    // 1123, because the arrival has a meaning only once the hero is seeking someone.
    m_pDlg->DispatchCommand(1117, 0);
    m_pDlg->DispatchCommand(1123, 3);
    const std::vector<peer::Record> sent = Sent();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const peer::Record& r) {
                                return r.type == 2031 && r.Get<std::uint32_t>(4) == 2001;
                            }),
              1);
    // With the sought NPC cleared, a later arrival does not ask the same NPC again.
    EXPECT_EQ(g_objHero.GetSeekNpc(), 0u);
}

} // namespace

namespace {

TEST_F(TaskPanel, TheTaskAsksCarryTheirOffsetAndTaskZeroSendsNothing) {
    struct Case {
        void (CTaskTrack::*pfnAsk)(std::uint32_t) const;
        std::uint32_t idTask;
        std::vector<std::uint32_t> sent;
    };
    // Id 5 shows each offset plainly. Id 0 would give the bare offsets, such as 10000000, a
    // request for no task, so it must send nothing at all.
    const Case cases[] = {
        {&CTaskTrack::AcceptTask, 5, {10000005}},  {&CTaskTrack::ClaimTaskReward, 5, {20000005}},
        {&CTaskTrack::AbandonTask, 5, {30000005}}, {&CTaskTrack::AcceptTask, 0, {}},
        {&CTaskTrack::ClaimTaskReward, 0, {}},     {&CTaskTrack::AbandonTask, 0, {}},
    };
    Sent();
    for (const Case& c : cases) {
        (g_objHero.GetTaskTrack().*c.pfnAsk)(c.idTask);
        EXPECT_EQ(Asks(Sent()), c.sent) << c.idTask;
    }
}

TEST_F(TaskPanel, AProfessionListAdmitsTheGroupsNumbersOnly) {
    struct Case {
        const char* pszList;
        std::uint32_t nProfession;
        bool bAdmitted;
    };
    // Each bracket group names one profession, so "[3][5]" admits 3 and 5 but not 35. 0x105 has
    // the low byte 5 and passes. A list without a complete group, as "35" or "[3", sets no limit.
    // "[x]" is a complete group that reads as 0, so that list does set one and refuses 3.
    const Case cases[] = {
        {"[3][5]", 3, true},   {"[3][5]", 5, true},     {"[3][5]", 4, false},
        {"[3][5]", 35, false}, {"[3][5]", 0x105, true}, // the low byte counts
        {"", 4, true},         {"35", 4, true},         // no group: everyone
        {"[3", 4, true},       {"[x][7]", 0, true},     // "[x]" names 0
        {"[x][7]", 3, false},
    };
    for (const Case& c : cases) {
        // The check takes only the list and reads the profession from the hero, so the hero has to
        // be changed first.
        g_objHero.SetProfession(c.nProfession);
        EXPECT_EQ(g_objHero.GetTaskTrack().IsProfessionAllowed(c.pszList), c.bAdmitted)
            << c.pszList << " " << c.nProfession;
    }
    // The panel's page of acceptable tasks follows it.
    PutTask({.id = 41, .pszName = "Smiths only", .pszProfessions = "[3][5]"});
    for (const auto& [nProfession, nRows] : {std::pair{3u, 1}, std::pair{4u, 0}}) {
        g_objHero.SetProfession(nProfession);
        Panel().ShowDialog(5);
        ClickOn(TASKPANEL_IDC_TAB_ACCEPTABLE);
        EXPECT_EQ(Panel().GetList().GetCount(), nRows) << nProfession;
        // Hiding the panel lets the next round show it anew for the other profession.
        Panel().ShowDialog(0);
    }
    // The hero is shared, so the profession must not stay behind for the next test.
    g_objHero.SetProfession(0);
}

// A condition holds when the task is tracked, its has-condition byte is set, and both an item mark
// and a quest mark are found and fulfilled. Each failing case leaves out or falls short on one of
// these.
TEST_F(TaskPanel, AConditionCountsTheBagsPiecesOfTheMarkedItemType) {
    constexpr std::uint32_t kHerb = 1099;
    struct Case {
        const char* pszWhat;
        std::vector<std::pair<std::uint32_t, int>> bag; // type, stack amount
        std::uint16_t usCounter;                        // task 51's first counter
        std::vector<std::string> parts;
        bool bCondition;
        bool bMet;
    };
    // The two marks stand in different parts of the task, so they are found only if the parts are
    // read together.
    const std::vector<std::string> marks = {"Bring [chk_item 1099 3] herbs",
                                            " after [chk_quest 51 2]."};
    // In the first case the stacks add up, 2 + 1 = 3, and counter 2 reaches the asked 2. A quest
    // mark with two numbers looks at the first counter. With three, as in "51 2 5", the middle one
    // names the counter and the last is the amount. The first counter is 0 there, so only the
    // second, with its 5, can fulfil it.
    const Case cases[] = {
        {"two stacks of the type make three", {{kHerb, 2}, {kHerb, 1}}, 2, marks, true, true},
        {"one stack of two is short", {{kHerb, 2}}, 2, marks, true, false},
        {"another type does not count", {{kHerb, 2}, {1100, 5}}, 2, marks, true, false},
        {"the quest counter is short", {{kHerb, 3}}, 1, marks, true, false},
        {"without the has-condition byte", {{kHerb, 3}}, 2, marks, false, false},
        {"an item mark alone", {{kHerb, 3}}, 2, {"Bring [chk_item 1099 3]."}, true, false},
        {"a mark without its numbers is none",
         {{kHerb, 3}},
         2,
         {"[chk_item 1099] [chk_quest 51 2]"},
         true,
         false},
        {"three numbers name the counter",
         {{kHerb, 3}},
         0,
         {"[chk_item 1099 3] [chk_quest 51 2 5]"},
         true,
         true},
    };
    CTaskTrack& track = g_objHero.GetTaskTrack();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Bag and tracker carry over between cases, so both are emptied before the case's own
        // items and records go in.
        g_objHero.ClearItems();
        OBJID idItem = 900;
        for (const auto& [idType, nAmount] : c.bag) {
            // Item ids run from 900 and are separate from the type, so two stacks of one type are
            // two different items.
            auto p = std::make_unique<CItem>(idItem++, idType);
            p->m_nAmount = nAmount;
            ASSERT_TRUE(g_objHero.AddBagItem(std::move(p)));
        }
        PutTask({.id = 50, .pszName = "Herbs", .parts = c.parts, .bCondition = c.bCondition});
        track.Reset();
        // Task 50 has to be tracked itself before its marks are read; the counters they ask about
        // belong to task 51.
        track.UpdateTask(TrackedWith(50, 0, 0, {}));
        // Counter 2 of task 51 carries 5 for the three-number mark.
        track.UpdateTask(TrackedWith(51, 0, 0, {c.usCounter, 5}));
        EXPECT_EQ(track.CheckCondition(50), c.bMet);
        // The item's own id keeps its meaning for the bag's other readers.
        EXPECT_FALSE(g_objHero.HasItemAmount(kHerb, 1));
    }
    // Untracked, the marks are not read; reported completed, it is met;
    // tracked with state 1, too.
    track.Reset();
    // The last case's three herbs are still in the bag, so it is the missing tracking that fails
    // here and not a lack of herbs.
    EXPECT_FALSE(track.CheckCondition(50));
    track.AddDoneTask(50);
    EXPECT_TRUE(track.CheckCondition(50));
    track.Reset();
    track.UpdateTask(TrackedWith(50, 1, 0, {}));
    EXPECT_TRUE(track.CheckCondition(50));
    // A met condition moves the task to the panel's completed page.
    Panel().ShowDialog(5);
    ClickOn(TASKPANEL_IDC_TAB_COMPLETED);
    EXPECT_EQ(Panel().GetTaskIds(), std::vector<std::uint32_t>{50});
    g_objHero.ClearItems();
}

TEST_F(TaskPanel, RecommendationsTakeTheSmallestOrdersOfTheMapOrAnyMap) {
    struct Task {
        std::uint32_t nOrder;
        std::uint32_t idMap;
    };
    // Tasks 1-5.
    const Task tasks[] = {{4, 0}, {0, 0}, {2, 77}, {9, 0}, {1, 88}};
    for (std::uint32_t i = 0; i < 5; ++i)
        PutTask({.id = i + 1, .nOrder = tasks[i].nOrder, .idMap = tasks[i].idMap});
    struct Case {
        bool bByMap;
        std::uint32_t idMap;
        std::vector<std::uint32_t> ids;
    };
    // By order number the tasks run 5, 3, 1, 4, and task 2 with order 0 is out. Map 0 on a task
    // means any map, and map 0 in the request limits nothing. Map 77 drops task 5, which belongs
    // to 88, and task 4 moves up into the three. Map 99 has no task of its own, so just 1 and 4
    // remain.
    const Case cases[] = {
        {false, 77, {5, 3, 1}}, {true, 0, {5, 3, 1}}, {true, 77, {3, 1, 4}},
        {true, 88, {5, 1, 4}},  {true, 99, {1, 4}},
    };
    auto ids = [](const std::vector<const CRoleRecord*>& list) {
        std::vector<std::uint32_t> out;
        for (const CRoleRecord* r : list)
            out.push_back(r->U32(TaskLayout::ID));
        return out;
    };
    CTaskTrack& track = g_objHero.GetTaskTrack();
    for (const Case& c : cases) {
        std::vector<const CRoleRecord*> list;
        track.SortTasksEx(list, c.bByMap, c.idMap);
        EXPECT_EQ(ids(list), c.ids) << c.bByMap << " " << c.idMap;
    }
    // A tracked task, one whose prerequisite is not met and one out of
    // level are not offered.
    track.UpdateTask(Tracked(5, 0, 0));
    // Tasks 6 and 7 have the smallest order number, 1, and would head the list if their
    // prerequisite or level were overlooked.
    PutTask({.id = 6, .idPre = 2, .nOrder = 1});
    PutTask({.id = 7, .nMin = 50, .nOrder = 1});
    std::vector<const CRoleRecord*> list;
    track.SortTasks(list);
    EXPECT_EQ(ids(list), (std::vector<std::uint32_t>{3, 1, 4}));
}

// A task is cued when it has state 1 and its announce byte set. Task 61 lacks the byte and task 62
// the state, and both come before 60, so simply taking the first record would give the wrong one.
TEST_F(TaskPanel, ACompletedAnnouncedTaskIsCuedOnce) {
    PutTask({.id = 60, .pszName = "Done"});
    PutTask({.id = 61, .pszName = "Quiet"});
    CTaskTrack& track = g_objHero.GetTaskTrack();
    track.UpdateTask(TrackedWith(61, 1, 0, {}));
    track.UpdateTask(TrackedWith(62, 0, 1, {}));
    track.UpdateTask(TrackedWith(60, 1, 1, {}));
    EXPECT_EQ(track.GetFirstCompletedTask(), 60u);
    std::vector<std::string> cues;
    Panel().SetCueHandler([&cues](const char* psz) { cues.emplace_back(psz); });
    Panel().Process(); // the first tick starts the timers
    // The second round is there to show that the cue does not come back after another 10 seconds.
    for (int i = 0; i < 2; ++i) {
        m_clock.Advance(10000);
        Panel().Process();
    }
    EXPECT_EQ(cues, std::vector<std::string>{"autoseek"});
    EXPECT_TRUE(track.IsAnnounced(60));
    // Task 60 now counts as announced and is passed over, which is what keeps the cue from
    // repeating.
    EXPECT_EQ(track.GetFirstCompletedTask(), 0u);
}

TEST(TaskRewardFace, TheFirstNpcMarkThatReadsAllSixFieldsNamesTheLook) {
    // A mark counts with a name, five numbers and its closing bracket. One number short, an open
    // end or a letter for a number gives 0. A bad mark does not end the search: "Short" has only
    // four numbers, so the guard's 2002 is taken.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"", 0},
        {"Ask [npc Smith 2001 0 1001 2 3].", 2001},
        {"[npc Smith 2001 0 1001 2]", 0},
        {"[npc Short 5 0 1 2] then [npc Guard 2002 0 1001 4 7]", 2002},
        {"[npc Smith 2001 0 1001 2 3", 0},
        {"[npc Smith x 0 1001 2 3]", 0},
    };
    for (const auto& [pszText, idLook] : cases)
        EXPECT_EQ(CDlgTaskReward::FirstNpcLook(pszText), idLook) << pszText;
}

TEST_F(TaskPanel, TheRewardWindowShowsTheStepsNpcTipsItsItemsAndRepeatsAHeldScroll) {
    PutTask({3105,
             1,
             "Greet the Smith",
             1,
             99,
             5,
             0,
             "[item 1099 1 0 0]",
             {"Ask [npc Smith 2001 0 1001 2 3].", "Tell [npc Guard 2002 0 1001 4 7]."}});
    PutItemTypeName(1099, "Herb");
    CRoleRecord face;
    face.PutText(0, "ani/face.ani", 64);
    // The portrait record holds the animation file in its first 64 bytes and the section in the
    // next 64. The drawn picture's name below is made of these two.
    face.PutText(64, "Face2002", 64);
    RoleDataQuery()->SetRecord(ROLETABLE_PORTRAIT, RoleKey(2002, 1), face);
    // The fixture clears only the map names, so the portraits need their own clean-up, one that
    // also runs when an ASSERT ends the test early.
    struct ClearFace {
        ~ClearFace() { RoleDataQuery()->ClearTable(ROLETABLE_PORTRAIT); }
    } clearFace;
    // At its second step the task names the guard.
    g_objHero.GetTaskTrack().UpdateTask(Tracked(3105, 0, 1));
    RegisterMessageHandlers();
    CDlgTaskReward& reward = m_pDlg->m_dlgGameInterface.m_CDlgTaskReward;
    for (const auto& l : {ScriptLine(1, 0, "Help?"), ScriptLine(103, 70, "", 3105, 2)})
        ASSERT_TRUE(m_peer.SendRecord(3001, l));
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        plat::window::PumpMessages();
        return reward.IsWindowVisible() != 0;
    }));
    EXPECT_EQ(reward.GetFaceLook(), 2002u);
    const plat::ScopedRecording recording{true};
    // The face stands left of the face area, its top at the area's top, 128
    // wide without the animation's own size.
    RECT rcArea{};
    reward.GetCtrl(TASKREWARD_IDC_FACE_AREA)->GetWindowRect(rcArea);
    plat::gfx::Reset();
    reward.Show();
    int nFaces = 0;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
        if (call.text.rfind("ani/face.ani:Face2002:", 0) != 0)
            continue;
        ++nFaces;
        // For these calls x2 is a width and not a right edge, so x1 + x2 is where the face ends,
        // and that has to meet the left side of the area.
        EXPECT_EQ(call.x1 + call.x2, rcArea.left);
        EXPECT_EQ(call.x2, CDlgTaskReward::FACE_WIDTH);
        EXPECT_EQ(call.y1, rcArea.top);
    }
    EXPECT_EQ(nFaces, 1);
    // Over the first reward picture: its item type's tip; elsewhere none.
    const auto TipsAt = [&](POINT pt) {
        YvGuiMgrQuery()->DispatchMessage(
            WM_MOUSEMOVE, 0,
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
        // The journal is emptied after the mouse move, so only the strings of this one drawing are
        // counted.
        plat::gfx::Reset();
        reward.Show();
        const std::vector<std::string> strings = plat::gfx::Strings();
        return std::count(strings.begin(), strings.end(), "Herb");
    };
    RECT rcPic{};
    reward.GetRewardPicture(0).GetWindowRect(rcPic);
    EXPECT_EQ(TipsAt(POINT{rcPic.left + 2, rcPic.top + 2}), 1);
    reward.GetRewardPicture(1).GetWindowRect(rcPic);
    EXPECT_EQ(TipsAt(POINT{rcPic.left + 2, rcPic.top + 2}), 0);

    // A page longer than the text control: the held down button steps on
    // every 400 ms, not sooner.
    std::string page;
    for (int i = 0; i < 40; ++i)
        page += "Line " + std::to_string(i) + " of a long offer. ";
    reward.GetText().SetText(page.c_str(), 0);
    reward.OnScroll(0);
    ASSERT_GT(reward.GetText().GetRowCount(), reward.GetText().GetVisibleLineCount() + 3);
    RECT rcDown{};
    reward.GetCtrl(TASKREWARD_IDC_DOWN)->GetWindowRect(rcDown);
    const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rcDown.left + rcDown.right) / 2),
                                 static_cast<std::uint16_t>((rcDown.top + rcDown.bottom) / 2));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    reward.Show();
    const int nFirst = reward.GetText().GetFirstLine();
    // The press itself moves one line at once; the waiting applies only to the repeats.
    EXPECT_EQ(nFirst, 1);
    struct Step {
        unsigned nAdvance;
        int nLine;
    };
    for (const Step& step :
         {Step{399, nFirst}, Step{1, nFirst + 1}, Step{300, nFirst + 1}, Step{100, nFirst + 2}}) {
        m_clock.Advance(step.nAdvance);
        reward.Show();
        EXPECT_EQ(reward.GetText().GetFirstLine(), step.nLine) << step.nAdvance;
    }
    // The press went to the shared window manager, so it is released here and does not stay held
    // for later tests.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
}

TEST_F(TaskPanel, TheRewardPicturesTipTheirItemsAndAClaimFliesToTheBag) {
    PutTask({3105, 1, "Greet the Smith", 1, 99, 5, 0, "[item 1099 1 0 0] [item 1100 1 0 0]"});
    PutItemTypeName(1099, "Herb");
    PutItemTypeName(1100, "Stone");
    g_objHero.GetTaskTrack().UpdateTask(Tracked(3105, 1, 2));
    Panel().ShowDialog(5);
    ClickOn(TASKPANEL_IDC_TAB_COMPLETED);
    ASSERT_EQ(Panel().GetSelectedTask(), 3105u);
    const plat::ScopedRecording recording{true};
    const auto StringsOver = [&](const CYvCtrl& ctrl) {
        // The hover point is sent first and the panel drawn after it, because the tip appears only
        // in the drawing.
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, testshell::CornerOf(ctrl));
        plat::gfx::Reset();
        Panel().Show();
        return plat::gfx::Strings();
    };
    // Each picture is checked for its own tip and against the other's, so a tip from the wrong
    // picture would be noticed.
    const struct {
        int nPicture;
        const char* pszTip;
        const char* pszNot;
    } cases[] = {{0, "Herb", "Stone"}, {1, "Stone", "Herb"}};
    for (const auto& c : cases) {
        const std::vector<std::string> strings = StringsOver(Panel().GetRewardPicture(c.nPicture));
        EXPECT_EQ(std::count(strings.begin(), strings.end(), c.pszTip), 1) << c.nPicture;
        EXPECT_EQ(std::count(strings.begin(), strings.end(), c.pszNot), 0) << c.nPicture;
    }
    // The claim flies "restorespack" from the first picture towards the bag
    // for a second.
    RECT rcFrom{};
    Panel().GetRewardPicture(0).GetWindowRect(rcFrom);
    ClickOn(TASKPANEL_IDC_CLAIM);
    ASSERT_TRUE(Panel().GetFly().IsFlying());
    EXPECT_EQ(Panel().GetFly().GetDuration(), CDlgTaskPanel::FLY_MS);
    int x = 0;
    int y = 0;
    // The clock has not moved since the click, so the flight is still at its start and the point
    // must be the corner of the first picture.
    Panel().GetFly().PointAt(timeGetTime(), x, y);
    EXPECT_EQ(x, rcFrom.left);
    EXPECT_EQ(y, rcFrom.top);
    plat::gfx::Reset();
    Panel().Show();
    std::vector<std::string> effects;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Effect))
        effects.push_back(call.text);
    EXPECT_EQ(effects, std::vector<std::string>{"restorespack"});
    // After exactly the full duration the next drawing ends the flight.
    m_clock.Advance(CDlgTaskPanel::FLY_MS);
    Panel().Show();
    EXPECT_FALSE(Panel().GetFly().IsFlying());
}

} // namespace
