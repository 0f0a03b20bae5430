// The rest of the feature rows of the main dialog's command table, in the
// game with the test peer as the server: the exam requests on the wire, the
// questions with their names, the windows each row opens, redraws or
// hides, and what the capture cage's catch does.
#include "InGameDlgFixture.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/CaptureCage.h"
#include "feature/FriendList.h"
#include "feature/LeaveWordList.h"
#include "feature/SynData.h"
#include "feature/TeacherData.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test puts the hero, the windows and other global state in a known condition, runs a command
// row through Run, and then compares window counters, visibility, message boxes and the records
// read back from the peer. Most expectations are differences against a count taken just before the
// row, because the windows and g_objHero carry their state from one case to the next. For the same
// reason, traffic caused by preparation has to be drained with Sent before a case counts records,
// and hero state changed by a test is largely put back at its end or in the destructor.
class FeatureTableRows : public testshell::InGameDlg {
protected:
    // m_peer is a member, so it is already constructed when this body runs and its port can be
    // asked for. The client has to open its connection before Accept can take it. The checks are
    // EXPECT because gtest's fatal ASSERT cannot be used in a constructor, so a failed connection
    // is reported but the test body still runs.
    FeatureTableRows() : InGameDlg(1000555, 600000) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }
    // The body of a destructor runs before members are destroyed, so the network is closed while
    // m_peer still exists. The cage and the current left word belong to the global hero and would
    // otherwise reach the next test.
    ~FeatureTableRows() override {
        g_objNetwork.Destroy();
        g_objHero.GetCaptureCage().Reset();
        g_objHero.GetLeaveWordList().SetCurrent("", "");
    }
    // The client's network processing runs first so that pending requests get to the peer before
    // it is read. Reading consumes the records, which lets tests call this just to discard earlier
    // traffic and lets a later empty result mean that nothing new was sent.
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    // The pointer is dereferenced without a check, so the id must be one that GetWindow knows.
    CMyYvDialog& Win(unsigned nDialogId) { return *Gi().GetWindow(nDialogId); }
    bool BoxUp(int nKind) { return m_pDlg->m_dlgMsgBox.IsShowingKind(nKind); }
    std::string BoxText() { return m_pDlg->m_dlgMsgBox.Text().GetWindowText(); }
    void NoBox() { m_pDlg->m_dlgMsgBox.ShowDialog(0); }
    // Runs the row and lets the UI commands it posted arrive unhandled.
    void Run(std::uint32_t nCmd, int nArg) {
        // The pump runs until no message is left, so a command posted by one row cannot turn up
        // during the next case.
        m_pDlg->DispatchCommand(nCmd, nArg);
        while (plat::window::PumpMessages() > 0) {
        }
    }

    peer::GamePeer m_peer;
};

// Start kinds 6 and 9 are set first because the rows themselves carry no kind: the records must
// show what the hero remembered. The rest follows the exam through its answers to its end, leaving
// the wire drained so that the final empty check covers the end rows.
TEST_F(FeatureTableRows, TheExamRowsSendTheirCodesAndDriveTheirWindows) {
    // The practice's kind is the one the hero started it with.
    g_objHero.StartExam(6, 0, 0);
    g_objHero.StartQuestionList(9, 0, 0);
    // Drops whatever the two starts put on the wire, since the loop below expects exactly one
    // record for each row.
    Sent();

    struct ExamSendCase {
        std::uint32_t nCmd;
        int nArg;
        std::uint8_t ucCode;
        std::uint32_t dwKind;
        unsigned nWindow;
        int nMode;
    };
    // With 1281 and argument 1, the record has type 1163, the practice's kind 6 at offset 4 and
    // code 2 at offset 8, and window 404 opens. With 1285 the same offsets hold 9 and 7, and
    // window 413 opens.
    for (const ExamSendCase& c :
         {ExamSendCase{1281, 1, 2, 6, 404, 1}, ExamSendCase{1285, 0, 7, 9, 413, 0}}) {
        Win(c.nWindow).ShowDialog(0);
        // Taken after hiding, so the one extra refresh expected below must come from the row and
        // not from this preparation.
        const unsigned nRefreshes = Win(c.nWindow).GetRefreshCount();
        Run(c.nCmd, c.nArg);
        const auto sent = Sent();
        // Fatal on purpose: the lines below index sent[0], which would be out of bounds if nothing
        // had arrived.
        ASSERT_EQ(sent.size(), 1u) << c.nCmd;
        EXPECT_EQ(sent[0].type, 1163) << c.nCmd;
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), c.dwKind) << c.nCmd;
        EXPECT_EQ(sent[0].Get<std::uint8_t>(8), c.ucCode) << c.nCmd;
        EXPECT_TRUE(Win(c.nWindow).IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(Win(c.nWindow).GetRefreshCount(), nRefreshes + 1) << c.nCmd;
    }
    EXPECT_EQ(Gi().m_CDlgExamB.GetMode(), 1);
    EXPECT_EQ(Gi().m_CDlgExamA.GetMode(), 0);

    // The practice keeps the flag it was started with.
    Run(1281, 0);
    EXPECT_EQ(g_objHero.IsExamRunning(), 0);
    // Any value other than zero is stored as 1, so 7 reads back as 1 and not as 7.
    Run(1281, 7);
    EXPECT_EQ(g_objHero.IsExamRunning(), 1);
    // The two extra runs of 1281 are drained here, or the check after the end rows would find
    // their records.
    Sent();

    // The answer argument: 10 moves the clock, anything else the penalty.
    CDlgExamB& practice = Gi().m_CDlgExamB;
    // One run with 10 gives one clock update, while 3 and 0 give two penalty updates. The penalty
    // ends at 0 because the last argument replaces the earlier 3; a sum would still be 3.
    Run(1283, 10);
    Run(1283, 3);
    Run(1283, 0);
    EXPECT_EQ(practice.GetClockUpdates(), 1u);
    EXPECT_EQ(practice.GetPenaltyUpdates(), 2u);
    EXPECT_EQ(practice.GetPenalty(), 0);
    CDlgExamA& exam = Gi().m_CDlgExamA;
    // Zero counts as a wrong answer and any other value as a right one, so 0, 1 and 5 give one
    // wrong mark and two right marks.
    Run(1287, 0);
    Run(1287, 1);
    Run(1287, 5);
    EXPECT_EQ(exam.GetWrongMarks(), 1u);
    EXPECT_EQ(exam.GetRightMarks(), 2u);

    // The ends: the practice asks only while it still runs; the exam always.
    struct ExamEndCase {
        std::uint32_t nCmd;
        bool bRunning;
        unsigned nWindow;
        int nKind; // the box asked, 0: none
    };
    for (const ExamEndCase& c :
         {ExamEndCase{1284, true, 404, 94}, ExamEndCase{1284, false, 404, 0},
          ExamEndCase{1288, false, 413, 95}, ExamEndCase{1288, true, 413, 95}}) {
        // The box of the previous case would otherwise stay up, and the second case, which expects
        // none, would see the 94 asked by the first.
        NoBox();
        g_objHero.SetExamRunning(c.bRunning ? 1 : 0);
        Win(c.nWindow).ShowDialog(5);
        Run(c.nCmd, 0);
        EXPECT_FALSE(Win(c.nWindow).IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(BoxUp(94), c.nKind == 94) << c.nCmd << " " << c.bRunning;
        EXPECT_EQ(BoxUp(95), c.nKind == 95) << c.nCmd << " " << c.bRunning;
    }
    EXPECT_TRUE(Sent().empty()) << "the ends send nothing";
    // The last case leaves the flag at 1 on the global hero.
    g_objHero.SetExamRunning(0);
}

TEST_F(FeatureTableRows, QuestionsNameTheirPlayers) {
    // The texts are set here so that the expected sentences do not depend on loaded data. In the
    // first one the two placeholders are filled in the order of SetInviteNames, which gives "Ann
    // asks to join for Bo".
    GameDataSetQuery()->SetStr(200427, "%s asks to join for %s");
    GameDataSetQuery()->SetStr(200749, "%s wants to learn from you");
    GameDataSetQuery()->SetStr(200750, "%s wants to teach you");
    g_objHero.GetSynData().SetInviteNames(1000601, "Ann", "Bo");
    // Only 1000602 is put in view. The last case uses 1000603, which has no role to take a name
    // from, so its question begins with the bare space after an empty name.
    testshell::CTestRole* pRole = HoverRole(1000602, 1);
    pRole->SetName("Cid");

    struct NamedAskCase {
        const char* what;
        std::uint32_t nCmd;
        std::uint32_t idRequester; // for the teacher rows
        int nKind;
        const char* text;
    };
    for (const NamedAskCase& c : {
             NamedAskCase{"the legion applicant", 1292, 0, 101, "Ann asks to join for Bo"},
             NamedAskCase{"a student in view", 1319, 1000602, 116, "Cid wants to learn from you"},
             NamedAskCase{"a teacher in view", 1320, 1000602, 119, "Cid wants to teach you"},
             NamedAskCase{"a student gone", 1319, 1000603, 116, " wants to learn from you"},
         }) {
        SCOPED_TRACE(c.what);
        // The requester is kept; the question it posted is not looked at.
        if (c.idRequester != 0)
            g_objHero.GetTeacherData().OnStudentApply(c.idRequester);
        // Drained before the box is hidden and the row is run, so the box checked below is the one
        // raised by Run.
        while (plat::window::PumpMessages() > 0) {
        }
        NoBox();
        Run(c.nCmd, 0);
        EXPECT_TRUE(BoxUp(c.nKind));
        EXPECT_EQ(BoxText(), c.text);
    }
    g_objHero.GetTeacherData().Reset();
}

TEST_F(FeatureTableRows, RefreshRowsReachTheirWindowsShownOrNot) {
    struct RefreshCase {
        std::uint32_t nCmd;
        std::vector<unsigned> windows;
    };
    // Several windows appear under more than one row, such as 421 under 1317 and 1318. That is
    // harmless because the counts are read again for each case.
    const RefreshCase cases[] = {
        {1282, {404}},           {1286, {413}},      {1290, {393}},
        {1299, {398}},           {1306, {406}},      {1308, {408}},
        {1309, {407}},           {1315, {412}},      {1317, {420, 421}},
        {1318, {421}},           {1337, {440, 439}}, {1338, {439}},
        {1339, {441}},           {1340, {160, 446}}, {1341, {442}},
        {1351, {289}},           {1355, {455}},      {1356, {460}},
        {1359, {467}},           {1369, {507}},      {1368, {411}},
        {1370, {442, 361, 429}}, {1333, {433}},      {1361, {472, 473, 503, 452}},
    };
    for (const RefreshCase& c : cases) {
        std::vector<unsigned> before;
        for (unsigned id : c.windows) {
            // Hiding the windows first shows that these rows refresh them even when they are not
            // visible. The comparison is exact, so a row that refreshed a window twice would fail
            // as well.
            Win(id).ShowDialog(0);
            before.push_back(Win(id).GetRefreshCount());
        }
        Run(c.nCmd, 0);
        for (std::size_t i = 0; i < c.windows.size(); ++i)
            EXPECT_EQ(Win(c.windows[i]).GetRefreshCount(), before[i] + 1)
                << c.nCmd << " refreshes " << c.windows[i];
    }

    // Rows that redraw a window only while it is shown.
    struct ShownCase {
        std::uint32_t nCmd;
        unsigned nWindow;
    };
    for (const ShownCase& c : {ShownCase{1361, 363}, ShownCase{1350, 277}}) {
        // The hidden pass expects the count to stay at n and the shown pass expects n + 1, with n
        // read again after each ShowDialog.
        for (const bool bShown : {false, true}) {
            Win(c.nWindow).ShowDialog(bShown ? 5 : 0);
            const unsigned n = Win(c.nWindow).GetRefreshCount();
            Run(c.nCmd, 0);
            EXPECT_EQ(Win(c.nWindow).GetRefreshCount(), n + (bShown ? 1 : 0))
                << c.nCmd << " " << c.nWindow << " shown " << bShown;
        }
    }
    const unsigned nDepot2 = Win(450).GetRefreshCount();
    Run(1350, 0);
    EXPECT_EQ(Win(450).GetRefreshCount(), nDepot2 + 1) << "the second warehouse always";

    // Rows that reach one operation of their window beside the plain
    // refresh.
    CDlgGameInterface& gi = Gi();
    // Rows 1368 and 1370 already ran in the table above, so the counters of these two windows are
    // compared with a starting value. Rows 1291, 1307 and 1342 run here for the first time in this
    // test, so their counters can be checked against a plain 1.
    const unsigned nHeroLines = gi.m_CDlgMeritRank.GetHeroInfoRefreshes();
    const unsigned nNobility = gi.m_CDlgTrade.GetNobilityRefreshes();
    Run(1291, 0);
    Run(1307, 0);
    Run(1342, 0);
    Run(1368, 0);
    Run(1370, 0);
    EXPECT_EQ(gi.m_CDlgCorpsDiplomacy.GetSelectedRefreshes(), 1u);
    EXPECT_EQ(gi.m_CDlgBoothSettle.GetLoadCount(), 1u);
    EXPECT_EQ(gi.m_CDlgFriend.GetRequestsShown(), 1u);
    EXPECT_EQ(gi.m_CDlgMeritRank.GetHeroInfoRefreshes(), nHeroLines + 1);
    EXPECT_EQ(gi.m_CDlgTrade.GetNobilityRefreshes(), nNobility + 1);
    Run(1310, 70000456);
    EXPECT_EQ(gi.m_CDlgPhantlingHost.GetEditLineupSlot(), 70000456u);
    Run(1352, 0x1234);
    Run(1353, 77);
    EXPECT_EQ(gi.m_CDlgSkillTree.GetAnswers(0), 1u);
    EXPECT_EQ(gi.m_CDlgSkillTree.GetAnswers(1), 1u);
    // The data kept is that of the latest answer: 77 has replaced the 0x1234 sent before it.
    EXPECT_EQ(gi.m_CDlgSkillTree.GetLastData(), 77);
    const unsigned nChat = m_pDlg->m_chatPanelSwitch.GetRefreshCount();
    Run(1358, 0);
    EXPECT_EQ(m_pDlg->m_chatPanelSwitch.GetRefreshCount(), nChat + 1);
    // A chat line's sound.
    struct FeatureSoundHost : IMsgBoxHost {
        std::vector<int> sounds;
        void PlayEffectSound(int id) override { sounds.push_back(id); }
    } soundHost;
    // The host is a local object, so the previous one must be put back before the scope ends, or
    // the installed pointer would dangle.
    IMsgBoxHost* pBefore = InstallMsgBoxHost(&soundHost);
    Run(1354, 0);
    InstallMsgBoxHost(pBefore);
    EXPECT_EQ(soundHost.sounds, std::vector<int>{40003});
    // 1360 is a notice with nothing to do.
    Run(1360, 5);
    // Tells a row that does nothing apart from a row that is missing, since running either could
    // leave the windows unchanged.
    EXPECT_TRUE(m_pDlg->HasCommand(1360));
    // Nothing was drained earlier in this test, so this one check covers every row run above.
    EXPECT_TRUE(Sent().empty()) << "refreshes send nothing";
}

TEST_F(FeatureTableRows, WindowsOpenedWithTheirArguments) {
    CDlgGameInterface& gi = Gi();
    // The rows below get 0 as their argument, so the 4321 expected in the grid and the modify
    // window can only come from this current NPC.
    m_pDlg->SetCurrentNpc(4321);
    struct GridCase {
        std::uint32_t nCmd;
        int nMode;
    };
    for (const GridCase& c : {GridCase{1304, 1}, GridCase{1305, 0}}) {
        gi.m_CDlgGradeGrid.ShowDialog(0);
        Run(c.nCmd, 0);
        EXPECT_TRUE(gi.m_CDlgGradeGrid.IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgGradeGrid.GetMode(), c.nMode) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgGradeGrid.GetNpc(), 4321u) << c.nCmd;
    }
    gi.m_CDlgItemModify.ShowDialog(0);
    Run(1303, 0);
    EXPECT_TRUE(gi.m_CDlgItemModify.IsWindowVisible());
    EXPECT_EQ(gi.m_CDlgItemModify.GetNpc(), 4321u);
    // The chat input's edit takes the keyboard only while the bar is up.
    gi.m_CDlgChatInput.LoseEditFocus();
    gi.m_CDlgChatInput.ShowDialog(0);
    Run(1367, 0);
    EXPECT_FALSE(gi.m_CDlgChatInput.IsEditFocused());
    gi.m_CDlgChatInput.ShowDialog(5);
    Run(1367, 0);
    EXPECT_TRUE(gi.m_CDlgChatInput.IsEditFocused());

    // Here the argument is the phantling's id and the mode follows from the command: 1313 gives 0
    // and 1314 gives 1.
    for (const GridCase& c : {GridCase{1313, 0}, GridCase{1314, 1}}) {
        gi.m_CDlgPetAnima.ShowDialog(0);
        Run(c.nCmd, 70000123);
        EXPECT_TRUE(gi.m_CDlgPetAnima.IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgPetAnima.GetMode(), c.nMode) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgPetAnima.GetPhantling(), 70000123u) << c.nCmd;
    }

    // The task panel selects the task, shows itself once and opens the
    // task's entry; the reward window prepares each time.
    for (int i = 0; i < 2; ++i) {
        // The second pass finds the panel already open and must still move the selection and the
        // entry from 3000 to 3001.
        Run(1372, 3000 + i);
        EXPECT_TRUE(gi.m_CDlgTaskPanel.IsWindowVisible());
        EXPECT_EQ(gi.m_CDlgTaskPanel.GetSelectedTask(), 3000u + i);
        EXPECT_EQ(gi.m_CDlgTaskPanel.GetEntryShown(), 3000u + i);
        Run(1373, 0);
        EXPECT_TRUE(gi.m_CDlgTaskReward.IsWindowVisible());
        EXPECT_EQ(gi.m_CDlgTaskReward.GetPrepareCount(), 1u + i);
    }

    // The reserve refill: the icons, then the window with its reserve.
    struct ReserveCase {
        std::uint32_t nCmd;
        int nAmount;
        int nKind;
    };
    // Each row adds one icon update, so the expected value is raised inside the loop and carries
    // over from 1331 to 1332.
    unsigned nIcons = gi.m_CDlgHpMpState.GetIconUpdates();
    for (const ReserveCase& c : {ReserveCase{1331, 5000, 1}, ReserveCase{1332, 700, 2}}) {
        Run(c.nCmd, c.nAmount);
        EXPECT_EQ(gi.m_CDlgHpMpState.GetIconUpdates(), ++nIcons) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgBlessSupply.GetRefilledKind(), c.nKind) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgBlessSupply.GetRefilledAmount(), static_cast<unsigned>(c.nAmount));
    }

    // The low-reserve indicator shows only from level 60, auto-hiding with
    // 1330 and not with 1328, and is left alone while up.
    struct StateCase {
        std::uint32_t nCmd;
        unsigned nLevel;
        bool bShownBefore;
        bool bShownAfter;
        bool bAutoHide;
    };
    // Levels 59 and 60 pin both sides of the limit for 1330. The last case starts with the
    // indicator already shown.
    for (const StateCase& c :
         {StateCase{1330, 59, false, false, false}, StateCase{1330, 60, false, true, true},
          StateCase{1328, 60, false, true, false}, StateCase{1328, 80, true, true, true}}) {
        gi.m_CDlgHpMpState.ShowDialog(c.bShownBefore ? 5 : 0);
        g_objHero.SetLevel(c.nLevel);
        Run(c.nCmd, 0);
        EXPECT_EQ(gi.m_CDlgHpMpState.IsWindowVisible(), c.bShownAfter) << c.nCmd << " " << c.nLevel;
        // The auto-hide flag is compared only when the row itself brought the indicator up; one
        // that was already visible keeps what it had.
        if (c.bShownAfter && !c.bShownBefore) {
            EXPECT_EQ(gi.m_CDlgHpMpState.IsAutoHide(), c.bAutoHide) << c.nCmd;
        }
    }
}

TEST_F(FeatureTableRows, TheSecondWarehouseOpensOnceForTheCurrentNpc) {
    CDlgGameInterface& gi = Gi();
    // The role's kind, 3 here, decides the warehouse kind in the second record: 3 gives 10, and
    // the change to 2 further down gives 20.
    testshell::CTestRole* pNpc = HoverRole(1000801, 3);
    m_pDlg->SetCurrentNpc(1000801);
    gi.m_CDlgDepot2.ShowDialog(0);
    // Clears the wire so that the two records counted below belong to the opening alone.
    Sent();
    Run(1349, 0);
    EXPECT_TRUE(gi.m_CDlgDepot2.IsWindowVisible());
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The NPC's money, then the warehouse's items.
    EXPECT_EQ(sent[0].type, 1009);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 1000801u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 9);
    EXPECT_EQ(sent[1].type, 1102);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(4), 1000801u);
    EXPECT_EQ(sent[1].Get<std::uint8_t>(8), 3);
    EXPECT_EQ(sent[1].Get<std::uint8_t>(9), 10) << "a warehouse NPC";
    EXPECT_EQ(g_objHero.GetDepotNpc(), 1000801u);
    // The small field is a big-warehouse map.
    EXPECT_EQ(g_objHero.GetDepot2Capacity(), 120);

    // Already open: nothing more.
    Run(1349, 0);
    EXPECT_TRUE(Sent().empty());

    // Another kind of NPC keeps its goods in a kind-20 warehouse.
    pNpc->SetRoleKind(2);
    // The window has to be closed again, because the row does nothing while it is open and the new
    // role kind would never reach the wire.
    gi.m_CDlgDepot2.ShowDialog(0);
    Run(1349, 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Get<std::uint8_t>(9), 20);
}

TEST_F(FeatureTableRows, ALeftWordGoesThroughTheFriendWindowOnlyForAFriend) {
    CDlgGameInterface& gi = Gi();
    // The row is given no player id, only the name set by SetCurrent, so the friend is recognised
    // by the name "Dee".
    ASSERT_TRUE(g_objHero.GetFriendList().AddFriend(1000701, "Dee"));
    struct LeaveWordCase {
        const char* name;
        int nArg;
        bool bFriendWindow;
    };
    for (const LeaveWordCase& c : {LeaveWordCase{"Dee", 9, true}, LeaveWordCase{"Eve", 9, false},
                                   LeaveWordCase{"", 4, false}}) {
        // Both windows are hidden before each case, so exactly one being visible afterwards shows
        // which way the word went.
        gi.m_CDlgFriendLeaveWord.ShowDialog(0);
        gi.m_CDlgLeaveWord.ShowDialog(0);
        g_objHero.GetLeaveWordList().SetCurrent(c.name, "see you");
        Run(1345, c.nArg);
        EXPECT_EQ(gi.m_CDlgFriendLeaveWord.IsWindowVisible(), c.bFriendWindow) << c.name;
        EXPECT_EQ(gi.m_CDlgLeaveWord.IsWindowVisible(), !c.bFriendWindow) << c.name;
        if (c.bFriendWindow) {
            EXPECT_EQ(gi.m_CDlgFriendLeaveWord.GetName(), c.name);
            EXPECT_EQ(gi.m_CDlgFriendLeaveWord.GetText(), "see you");
            // The friend window gets 0 here although the row's argument was 9. The plain window
            // takes the argument as its value, as the other branch checks.
            EXPECT_EQ(gi.m_CDlgFriendLeaveWord.GetValue(), 0);
            EXPECT_EQ(gi.m_CDlgFriendLeaveWord.GetMode(), 2);
        } else {
            EXPECT_EQ(gi.m_CDlgLeaveWord.GetName(), c.name);
            EXPECT_EQ(gi.m_CDlgLeaveWord.GetText(), "see you");
            EXPECT_EQ(gi.m_CDlgLeaveWord.GetValue(), c.nArg);
        }
    }
    Run(1348, 0);
    EXPECT_FALSE(gi.m_CDlgFriendLeaveWord.IsWindowVisible());
    g_objHero.GetFriendList().Reset();
}

TEST_F(FeatureTableRows, ChatIconsForOrdersFriendWordsAndLeftWords) {
    CVentickSink& sink = VentickSink();
    sink.ClearAll();
    // Captures the sink by reference, so each call reads the icons of that moment. The pairs keep
    // the sink's order, in which a new icon stands at the front.
    auto kinds = [&sink] {
        std::vector<std::pair<std::string, int>> out;
        for (const SNotifyIcon& icon : sink.GetIcons())
            out.emplace_back(icon.strName, icon.nKind);
        return out;
    };
    using Icons = std::vector<std::pair<std::string, int>>;
    CMyYvDialog& affiche = Win(435);

    // The leader gave the orders: no icon, no announcement.
    g_objHero.SetSyndicateRank(1000);
    Run(1334, 0);
    EXPECT_EQ(kinds(), Icons{});
    Run(1335, 0);
    EXPECT_FALSE(affiche.IsWindowVisible());
    // A member gets one icon however often the orders come.
    g_objHero.SetSyndicateRank(50);
    Run(1334, 0);
    Run(1334, 0);
    EXPECT_EQ(kinds(), (Icons{{"", 100}}));

    // Friend words refresh their view and keep one icon.
    const unsigned nViews = Win(446).GetRefreshCount();
    // Two runs give two refreshes but a single icon, since an icon with the same name and kind is
    // not added twice.
    Run(1346, 0);
    Run(1346, 0);
    EXPECT_EQ(Win(446).GetRefreshCount(), nViews + 2);
    EXPECT_EQ(kinds(), (Icons{{"", 101}, {"", 100}}));

    // A left word: the entry's sender and face; an index outside the list
    // adds nothing.
    SLeaveWord word{};
    std::snprintf(word.szText[0], sizeof word.szText[0], "%s", "Fay");
    // Text 0 becomes the icon's name and value 1 its face, so this entry must produce "Fay" with
    // face 20005.
    word.dwValue[1] = 20005;
    g_objHero.GetLeaveWordList().Add(word);
    // Worked out from the amount, so the test also holds if the list already had entries.
    const int nLast = g_objHero.GetLeaveWordList().GetAmount() - 1;
    // The two indices outside the list run first. Had either of them added an icon, the exact
    // comparison below would show it.
    for (int nIndex : {nLast + 1, -1, nLast})
        Run(1347, nIndex);
    EXPECT_EQ(kinds(), (Icons{{"Fay", 102}, {"", 101}, {"", 100}}));
    EXPECT_EQ(sink.GetIcons().front().dwFace, 20005u);

    // The chat extension's newest message: an icon with its face; nothing
    // while it holds none.
    plat::chatext::Reset();
    Run(1297, 0);
    EXPECT_EQ(kinds().size(), 3u);
    plat::chatext::SetNewestChatter("Gus", 0, 10003);
    Run(1297, 0);
    Run(1297, 0);
    EXPECT_EQ(kinds().front(), (std::pair<std::string, int>{"Gus", 0}));
    EXPECT_EQ(sink.GetIcons().front().dwFace, 10003u);
    EXPECT_EQ(kinds().size(), 4u) << "one icon per chatter";
    plat::chatext::Reset();
    // The name is matched without regard to case: "gus" removes the icon of "Gus", which is gone
    // from the list compared below.
    sink.RemoveNotify("gus", 0);

    // Opening the orders shows the announcement afresh and takes the icon.
    affiche.ShowDialog(5);
    Run(1335, 0);
    EXPECT_TRUE(affiche.IsWindowVisible());
    // The icon of kind 100 is taken away while the left word and the friend words keep theirs.
    EXPECT_EQ(kinds(), (Icons{{"Fay", 102}, {"", 101}}));
    g_objHero.GetLeaveWordList().Clear();
    g_objHero.SetSyndicateRank(0);
    sink.ClearAll();
}

TEST_F(FeatureTableRows, TheCatchGoesIntoTheCageOnceAndMayAskToTransform) {
    CDlgGameInterface& gi = Gi();
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    // The page is set to 2 so that the request sent after a commit can be seen to carry the kept
    // page at offset 5.
    cage.SetPage(2);
    struct CatchCase {
        const char* what;
        SCageEntry pending;
        bool bCommitted;
        bool bAsks;
    };
    // A zero id or a zero second field stops the commit. Among the entries that are committed, a
    // third field of 3 raises the question and 1 does not. The last case therefore adds entry
    // 80000003, refreshes both cage windows and opens the question for that id.
    const CatchCase cases[] = {
        {"no catch", SCageEntry{0, 0, 0, nullptr}, false, false},
        {"a catch without a value", SCageEntry{80000001, 0, 2, nullptr}, false, false},
        {"a plain catch", SCageEntry{80000002, 301, 1, nullptr}, true, false},
        {"a catch to transform", SCageEntry{80000003, 302, 3, nullptr}, true, true},
    };
    for (const CatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        gi.m_CDlgPetTransformAsk.ShowDialog(0);
        // Cleared so that the 0 expected when nothing is asked cannot be confused with an id left
        // from before.
        gi.m_CDlgPetTransformAsk.SetPhantling(0);
        cage.SetPending(c.pending);
        const unsigned nSmall = gi.m_CDlgCageSmall.GetRefreshCount();
        const unsigned nLarge = gi.m_CDlgCageLarge.GetRefreshCount();
        const std::size_t nEntries = cage.GetEntries().size();
        Run(1509, 0);
        // Read in every case, including those that should send nothing, so that no record spills
        // over into the next one.
        const auto sent = Sent();
        EXPECT_EQ(cage.GetEntries().size(), nEntries + (c.bCommitted ? 1 : 0));
        EXPECT_EQ(gi.m_CDlgCageSmall.GetRefreshCount(), nSmall + (c.bCommitted ? 1 : 0));
        EXPECT_EQ(gi.m_CDlgCageLarge.GetRefreshCount(), nLarge + (c.bCommitted ? 1 : 0));
        EXPECT_EQ(gi.m_CDlgPetTransformAsk.IsWindowVisible(), c.bAsks);
        EXPECT_EQ(gi.m_CDlgPetTransformAsk.GetPhantling(), c.bAsks ? c.pending.id : 0u);
        if (c.bCommitted) {
            EXPECT_EQ(cage.GetPending().id, 0u) << "no longer pending";
            EXPECT_EQ(cage.GetEntries().back().id, c.pending.id);
            EXPECT_EQ(cage.GetEntries().back().dwValue2, c.pending.dwValue2);
            // The cage's page is asked again.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, 2068);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1) << "the page request";
            EXPECT_EQ(sent[0].Get<std::uint8_t>(5), 2) << "the page kept";
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    // A second commit finds nothing pending.
    const std::size_t nEntries = cage.GetEntries().size();
    // The last case above was committed and its pending entry cleared, so this run has nothing to
    // add and asks for no page.
    Run(1509, 0);
    EXPECT_EQ(cage.GetEntries().size(), nEntries);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
