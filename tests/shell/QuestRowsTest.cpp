// The command rows of NPCs, tasks, exams and training: the exam rows and button, and the training
// ground.
#include "CommandRowFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// Dispatches numbered commands to the main dialog and checks the windows, records and message
// boxes that result. The shared fixtures supply the dialog, and Run, Sent, Win and BoxUp drive and
// observe it. Sent is also called just to discard earlier records, so that a following check sees
// only the command under test. The hero and its training ground are globals, so state set there
// lasts until a test undoes it.
TEST_F(ObservedPhantlingRows, TheExamButtonKeepsItsCommandAndTheXpBarGoesToTheCorner) {
    CDlgMainButtons& buttons = m_pDlg->m_dlgMainButtons;
    for (int nCmd : {172, 173}) {
        // Hidden before each command, so the second one has to show the button itself.
        buttons.ShowButton(MAINBTN_EXAM, false);
        m_pDlg->DispatchCommand(static_cast<std::uint32_t>(nCmd), 0);
        EXPECT_TRUE(buttons.IsButtonShown(MAINBTN_EXAM)) << nCmd;
        EXPECT_EQ(m_pDlg->m_nExamButtonCmd, nCmd);
    }

    CDlgXpSkillBar& bar = m_pDlg->m_dlgGameInterface.m_CDlgXpSkillBar;
    // Starts from a hidden bar, so its visibility can only come from the command.
    bar.ShowDialog(0);
    m_pDlg->DispatchCommand(1053, 0);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_TRUE(bar.IsSpecialFlag(XPBAR_FLAG_REGION));
    RECT rc{};
    bar.GetWindowRect(rc);
    // On a 1024 by 768 screen the 118 by 50 region starts at 1024 - 118 = 906 and 768 - 152 = 616.
    // It touches the right edge and ends 102 pixels above the bottom.
    EXPECT_EQ(rc.left, CMyBitmap::GetScreenWidth() - 118);
    EXPECT_EQ(rc.top, CMyBitmap::GetScreenHeight() - 152);
    EXPECT_EQ(rc.right - rc.left, 118);
    EXPECT_EQ(rc.bottom - rc.top, 50);
    EXPECT_EQ(bar.GetSkillType(0), "XpSkillType0");
    EXPECT_EQ(bar.GetSkillType(1), "XpSkillType5");
    bar.ShowWide(false);
    // Leaving the wide form hides the bar and also drops the region flag, which would otherwise
    // still be set at the next showing.
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_FALSE(bar.IsSpecialFlag(XPBAR_FLAG_REGION));
}

TEST_F(FeatureAnswerRows, TheTrainingGroundRows) {
    GameDataSetQuery()->SetStr(170071, "members");
    CDlgTrainProgress& progress = Gi().m_CDlgTrainProgress;
    Sent();

    // This command does two things: it writes the chat line and sends one record.
    m_pDlg->DispatchCommand(5008, 0);
    EXPECT_EQ(AnswerRowsLastLine(), std::make_pair(std::string("members"), 2005));
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 36);
    EXPECT_EQ(sent[0].type, 2085);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 7);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(33), 0);
    // The words at 8, 12 and so on up to 32 cover the record to its end at 36. Apart from the
    // value 7 at offset 4, the body is zero.
    for (std::size_t offset = 8; offset < 33; offset += 4)
        EXPECT_EQ(sent[0].Get<std::uint32_t>(offset), 0u) << offset;

    // A skill training the server admitted (its own 5003 is caught here).
    CatchPosted([] { g_objHero.GetTrainingGround().OnEnter(700001, 0, 1); });
    // Entering posts the same command. Because that one was caught, the timer and window below are
    // the work of this dispatch.
    m_pDlg->DispatchCommand(5003, 0);
    EXPECT_TRUE(progress.IsTimerRunning());
    EXPECT_TRUE(progress.IsWindowVisible());
    m_pDlg->DispatchCommand(5004, 0);
    EXPECT_FALSE(progress.IsTimerRunning());
    EXPECT_TRUE(Win(547).IsWindowVisible());

    // Another role's level-up leaves the hero's progress alone.
    const unsigned nBefore = progress.GetRefreshCount();
    // The argument is a role id; 4242 is not the hero, so the refresh count must stand still.
    m_pDlg->DispatchCommand(5005, 4242);
    EXPECT_EQ(progress.GetRefreshCount(), nBefore);
    m_pDlg->DispatchCommand(5005, static_cast<int>(kAnswerRowsHero));
    EXPECT_EQ(progress.GetRefreshCount(), nBefore + 1);
}

TEST_F(FeatureAnswerRows, TheTrainingTargetShowsInTheEquipmentViewOnlyWhenStored) {
    CDlgEquipView& view = Gi().m_CDlgEquipView;
    CDlgPhantlingHost& host = Gi().m_CDlgPhantlingHost;
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    auto pObserved = std::make_unique<CPhantling>();
    pObserved->m_id = 7001;
    pObserved->m_usPosition = 10;
    g_objHero.AddObservedPhantling(std::move(pObserved));
    // A lineup under edit serves as a marker: it must survive the refused calls and be emptied by
    // the successful one.
    host.SetEditLineupSlot(7001);

    // No stored target, or role 0: nothing moves.
    m_pDlg->DispatchCommand(5007, 4242);
    EXPECT_FALSE(view.IsWindowVisible());
    EXPECT_EQ(host.GetEditLineup().idLeader, 7001u);

    // Stores a player under the id 4242, with a deleter that goes with it. Asking for role 0 must
    // still fail afterwards.
    ground.OnRoleReply(0, CTrainingGround::RolePtr(new CPlayer, &AnswerRowsDeleteRole), 4242);
    m_pDlg->DispatchCommand(5007, 0);
    EXPECT_FALSE(view.IsWindowVisible());

    const unsigned nPictures = view.GetPictureRefreshCount();
    m_pDlg->DispatchCommand(5007, 4242);
    EXPECT_TRUE(view.IsWindowVisible());
    EXPECT_EQ(view.GetRoleId(), 4242u);
    EXPECT_EQ(view.GetPictureRefreshCount(), nPictures + 1);
    // Showing another player's equipment ends the hero's lineup edit, so the leader falls back to
    // 0.
    EXPECT_EQ(host.GetEditLineup().idLeader, 0u);
    // The main dialog observes that player now: a refusal for another
    // player leaves the view, one for this player closes it.
    EXPECT_EQ(m_pDlg->GetEquipViewPlayer(), 4242u);
    m_pDlg->DispatchCommand(1860, 4243);
    EXPECT_TRUE(view.IsWindowVisible());
    m_pDlg->DispatchCommand(1860, 4242);
    EXPECT_FALSE(view.IsWindowVisible());
    // The stored player and the observed entry live in the global hero and would otherwise carry
    // over into later tests.
    ground.DeleteRole();
    g_objHero.ClearObservedPhantlings(1);
}

TEST_F(FeatureTableRows, TheExamRowsSendTheirCodesAndDriveTheirWindows) {
    // The practice's kind is the one the hero started it with.
    g_objHero.StartExam(6, 0, 0);
    // Practice and exam get different kinds, 6 and 9, so a record that took the other one's kind
    // is noticed.
    g_objHero.StartQuestionList(9, 0, 0);
    Sent();

    struct ExamSendCase {
        std::uint32_t nCmd;
        int nArg;
        std::uint8_t ucCode;
        std::uint32_t dwKind;
        unsigned nWindow;
    };
    for (const ExamSendCase& c :
         {ExamSendCase{1281, 1, 2, 6, 404}, ExamSendCase{1285, 0, 7, 9, 413}}) {
        // For 1281 the record must carry kind 6 and code 2 and window 404 opens; for 1285 it is
        // kind 9, code 7 and window 413.
        Run(c.nCmd, c.nArg);
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.nCmd;
        EXPECT_EQ(sent[0].type, 1163) << c.nCmd;
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), c.dwKind) << c.nCmd;
        EXPECT_EQ(sent[0].Get<std::uint8_t>(8), c.ucCode) << c.nCmd;
        EXPECT_TRUE(Win(c.nWindow).IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(Win(c.nWindow).GetRefreshCount(), 1u) << c.nCmd;
    }

    // The practice keeps the flag it was started with.
    Run(1281, 0);
    EXPECT_EQ(g_objHero.IsExamRunning(), 0);
    // The argument is reduced to a flag: 7 is stored as 1.
    Run(1281, 7);
    EXPECT_EQ(g_objHero.IsExamRunning(), 1);
    Sent();

    // The answer argument: 10 is a right answer, anything else the number
    // of the right answer after a wrong one; the exam's flag picks its
    // animation.
    CDlgExamB& practice = Gi().m_CDlgExamB;
    Run(1283, 10);
    EXPECT_EQ(practice.GetAnimation(), CExamWindow::ANIMATION_RIGHT);
    EXPECT_FALSE(practice.GetCtrl(CExamWindow::kCountdownCells[0])->IsWindowVisible());
    // Here 3 is the number of the right answer, so it means a wrong one was given. The countdown,
    // hidden after a right answer, now shows ten seconds.
    Run(1283, 3);
    EXPECT_EQ(practice.GetAnimation(), CExamWindow::ANIMATION_WRONG);
    EXPECT_EQ(practice.GetCountdownText(), "00:00:10");
    CDlgExamA& exam = Gi().m_CDlgExamA;
    for (const auto& [nArg, nKind] :
         {std::pair{0, CExamWindow::ANIMATION_WRONG}, std::pair{1, CExamWindow::ANIMATION_RIGHT},
          std::pair{5, CExamWindow::ANIMATION_RIGHT}}) {
        // Unlike the practice, the exam takes any nonzero argument as right: 5 counts the same as
        // 1.
        Run(1287, nArg);
        EXPECT_EQ(exam.GetAnimation(), nKind) << nArg;
    }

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
        // Clears a box left by the previous case, which would otherwise pass for this one's.
        NoBox();
        g_objHero.SetExamRunning(c.bRunning ? 1 : 0);
        if (c.nWindow == 404)
            practice.Open();
        else
            exam.Open();
        Sent();
        Run(c.nCmd, 0);
        EXPECT_FALSE(Win(c.nWindow).IsWindowVisible()) << c.nCmd;
        EXPECT_FALSE(static_cast<CExamWindow&>(Win(c.nWindow)).IsCreated()) << c.nCmd;
        // Both kinds are checked in every case, so the other window's question cannot slip in
        // unnoticed.
        EXPECT_EQ(BoxUp(94), c.nKind == 94) << c.nCmd << " " << c.bRunning;
        EXPECT_EQ(BoxUp(95), c.nKind == 95) << c.nCmd << " " << c.bRunning;
    }
    EXPECT_TRUE(Sent().empty()) << "the ends send nothing";
    g_objHero.SetExamRunning(0);
}

} // namespace
