// The command rows of the hero's own windows and values: the away-training settlement, the
// experience ball's talk, the hero's changes, player questions and double experience.
#include "CommandRowFixtures.h"
#include "role/ChatBubble.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// The minutes are set on the hero and read back through the question: command 67 divides them by
// 60 and drops the remainder, so 179 minutes asks about 2 hours and 59 about 0. The second half
// checks command 135 in the same way, with its own box kind.
TEST_F(ObservedPhantlingRows, QuestionsShowTheirKindWithTheirText) {
    GameDataSetQuery()->SetStr(11015, "settle %d hours?");
    struct ObservedAskCase {
        std::uint32_t nMinutes;
        const char* pszText;
    };
    // Hours rounded toward zero.
    for (const ObservedAskCase& c :
         {ObservedAskCase{0, "settle 0 hours?"}, ObservedAskCase{59, "settle 0 hours?"},
          ObservedAskCase{60, "settle 1 hours?"}, ObservedAskCase{179, "settle 2 hours?"}}) {
        // The box is closed before each case, so BoxUp(28) can only succeed through the dispatch
        // of this case and not through a box left by the one before.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.SetAwayTrainingValue(c.nMinutes);
        m_pDlg->DispatchCommand(67, 0);
        EXPECT_TRUE(BoxUp(28)) << c.nMinutes;
        EXPECT_EQ(BoxText(), c.pszText);
    }
    // The hero is a global that outlives the test, so the value is put back to 0.
    g_objHero.SetAwayTrainingValue(0);

    m_pDlg->m_dlgMsgBox.ShowDialog(0);
    GameDataSetQuery()->SetStr(150054, "chat with %s?");
    // The name comes from the sink and not from the command's argument, which is 0 here; it fills
    // the %s of text 150054.
    VentickSink().SetPendingName("Brannock");
    m_pDlg->DispatchCommand(135, 0);
    EXPECT_TRUE(BoxUp(100));
    EXPECT_EQ(BoxText(), "chat with Brannock?");
}

// Checks the choice of the text alone first, with given draws, and then the command that shows it,
// where the draw is not under the test's control.
TEST_F(FeatureAnswerRows, TheExperienceBallTalkDrawsFromTheRangeOfItsTime) {
    struct AnswerTalkCase {
        std::uint32_t dwTime;
        int nRand;
        std::uint32_t idText;
    };
    // The time picks a range and the draw picks a text inside it. Up to 300 there are two texts:
    // draw 2 wraps to 160423. Draws 2 and 3 at times 1801 and 3000 give 160429 and 160427, which
    // fits three texts from 160427 on. The pairs 300/301, 1800/1801 and 18000/18001 pin the upper
    // bounds as inclusive, and a negative draw must still land inside its range.
    for (const AnswerTalkCase& c :
         {AnswerTalkCase{0, 0, 160423}, AnswerTalkCase{300, 1, 160424},
          AnswerTalkCase{300, 2, 160423}, AnswerTalkCase{301, 0, 160425},
          AnswerTalkCase{1800, 3, 160426}, AnswerTalkCase{1801, 2, 160429},
          AnswerTalkCase{3000, 3, 160427}, AnswerTalkCase{18000, 1, 160431},
          AnswerTalkCase{18001, 0, 160432}, AnswerTalkCase{0xFFFFFFFFu, 5, 160434},
          AnswerTalkCase{301, -7, 160425}}) {
        EXPECT_EQ(COrlentDlg::ExpBallTalkText(c.dwTime, c.nRand), c.idText)
            << c.dwTime << " " << c.nRand;
    }

    // The talk goes into the bubble over the Phantling's portrait, only
    // while the window is shown.
    GameDataSetQuery()->SetStr(160425, "talk a");
    // Time 301 can draw either 160425 or 160426, so both texts need a value before the command
    // runs.
    GameDataSetQuery()->SetStr(160426, "talk b");
    CDlgPhantlingMain& main = Gi().m_CDlgPhantlingMain;
    auto p = std::make_unique<CPhantling>();
    p->m_id = 70000033;
    p->m_usPosition = 40;
    g_objHero.AddPhantling(std::move(p));
    m_pDlg->DispatchCommand(1250, 70000033);
    // This is a reference to the hero's own record: the writes below are what command 4037 reads,
    // and the assignment at the end of the test resets the hero through it.
    CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
    ball.idSecond = 70000033;
    ball.dwSecond = 301;
    // Sent while the window is hidden: the bubble exists but must stay empty. The later count of
    // exactly one line also shows that this talk was not stored up for when the window opens.
    m_pDlg->DispatchCommand(4037, 0);
    ASSERT_NE(main.GetBubble(8), nullptr);
    EXPECT_TRUE(main.GetBubble(8)->IsEmpty());
    Show(CDlgPhantlingMain::IDD, true);
    m_pDlg->DispatchCommand(4037, 0);
    ASSERT_EQ(main.GetBubble(8)->GetLineAmount(), 1);
    const std::string said(static_cast<const char*>(main.GetBubble(8)->GetLine(0)->strText));
    EXPECT_TRUE(said == "talk a" || said == "talk b") << said;
    Show(CDlgPhantlingMain::IDD, false);
    Gi().m_CDlgPhantlingHost.ClearLineup();
    g_objHero.ClearPhantlings();
    ball = CHero::SExpBallRecord{};
}

// The rows build on each other, because no window is closed between them. Each row therefore gives
// the state after all the steps up to it: the question opened by step 0 is still up at step 6.
// Reordering the rows changes what they must expect.
TEST_F(HeroInfoRowsTest, TheSettlementStepsAsATable) {
    g_objHero.SetAwayTrainingValue(5400);
    g_objHero.SetAwayTrainingTimes(7200, 1800);
    GameDataSetQuery()->SetStr(11001, "Settle now?");
    CDlgAfkSettleAsk& ask = Ui().m_CDlgAfkSettleAsk;
    CDlgAfkSettle& settle = Ui().m_CDlgAfkSettle;
    struct HeroInfoAfkCase {
        int nStep;
        bool bAskShown;
        bool bSettleShown;
        int nBoxKind; // 0: no box
        // The commands the step posts, as pairs of command and argument; only step 5 posts one.
        std::vector<std::pair<int, int>> posted;
        bool bTimedShown;
    };
    const HeroInfoAfkCase cases[] = {
        {2, false, false, 0, {}, false},  {7, false, false, 0, {}, false},
        {-1, false, false, 0, {}, false}, {0, true, false, 0, {}, false},
        {1, true, false, 0, {}, false},   {3, true, true, 0, {}, false},
        {4, true, true, 28, {}, false},   {5, true, true, 28, {{65, 0}}, false},
        {6, true, true, 28, {}, true},
    };
    // The mark is set before the loop so that step 4 has something to clear; step 6 sets it again,
    // which is checked after the loop.
    m_pDlg->SetExitConfirmReady(true);
    for (const HeroInfoAfkCase& c : cases) {
        EXPECT_EQ(PostedBy(1092, c.nStep), c.posted) << c.nStep;
        EXPECT_EQ(ask.IsWindowVisible() != 0, c.bAskShown) << c.nStep;
        EXPECT_EQ(settle.IsWindowVisible() != 0, c.bSettleShown) << c.nStep;
        // For rows with kind 0 this demands that the box does not report kind 0 as showing, so one
        // line covers both sorts of row.
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nBoxKind), c.nBoxKind != 0) << c.nStep;
        EXPECT_EQ(Window(542).IsWindowVisible() != 0, c.bTimedShown) << c.nStep;
        if (c.nStep == 4) {
            EXPECT_FALSE(m_pDlg->IsExitConfirmReady()) << "the question clears the exit mark";
        }
    }
    EXPECT_EQ(ask.GetSeconds(), 5400u);
    EXPECT_EQ(settle.GetTotalSeconds(), 7200u);
    EXPECT_EQ(settle.GetBlessedSeconds(), 1800u);
    EXPECT_TRUE(m_pDlg->IsExitConfirmReady()) << "the leave-game choice of step 6 is up";
}

// The same question as in the table above, but reached through a record from the peer, so the
// handlers must be registered before the record is sent.
TEST_F(HeroInfoRowsTest, TheServersTrainingTimeReachesTheSettlementQuestion) {
    RegisterMessageHandlers();
    // Action 6 of the away-training message carries the seconds to settle.
    ASSERT_TRUE(m_peer.SendRecord(2060, {6, 0, 0, 0, 0x18, 0x15, 0, 0}));
    CDlgAfkSettleAsk& ask = Ui().m_CDlgAfkSettleAsk;
    // The record arrives some time after it was sent. Each try handles the network first and then
    // the window messages, until the question is up.
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        plat::window::PumpMessages();
        return ask.IsWindowVisible() != 0;
    }));
    // The payload bytes 18 15 00 00 are read low byte first: 0x1518, which is 5400 seconds.
    EXPECT_EQ(g_objHero.GetAwayTrainingValue(), 0x1518u);
    EXPECT_EQ(ask.GetSeconds(), 0x1518u);
}

TEST_F(SocialRows, TheHerosChangesReachTheirWindows) {
    // The NPC talk box and the text prompt never stand over each other.
    struct Talk {
        int nArg;
        unsigned nShown;
    };
    // The NPC talk box is a member of the dialog and is asked directly; other ids go through the
    // fixture's lookup.
    auto shown = [this](unsigned nId) {
        return nId == 173 ? m_pDlg->m_dlgNpcTalk.IsWindowVisible() != 0 : Shown(nId);
    };
    // Argument 1 opens window 524 and argument 0 opens 173. Each round starts with both closed,
    // opens one, then sends the opposite argument and expects the first to be gone.
    for (const Talk& c : {Talk{1, 524}, Talk{0, 173}}) {
        Ui().GetWindow(524)->ShowDialog(0);
        m_pDlg->m_dlgNpcTalk.ShowDialog(0);
        // Set by hand so that the check below can see the command clear it.
        m_pDlg->m_bWalkHoldReady = true;
        Run(1017, c.nArg);
        EXPECT_TRUE(shown(c.nShown)) << c.nArg;
        EXPECT_FALSE(m_pDlg->IsWalkHoldReady()) << c.nArg;
        Run(1017, c.nArg == 1 ? 0 : 1);
        EXPECT_FALSE(shown(c.nShown == 524 ? 173 : 524)) << c.nArg;
    }

    // The team panel follows the hero's team; a hidden panel stays hidden.
    EXPECT_EQ(m_pDlg->m_nTeamPanel, 426u);
    Ui().GetWindow(426)->ShowDialog(5);
    const unsigned heads = Refreshes(429);
    Run(1020);
    EXPECT_TRUE(Shown(426));
    // The heads read their ranks again, not their order.
    EXPECT_EQ(Refreshes(429), heads);
    // The order matters: the member added first leads. With another player first the panel is 428,
    // with the hero alone it is 427, and without a team 426.
    g_objHero.AddTeamMember(1000444); // another player leads
    g_objHero.AddTeamMember(kHeroId);
    Run(1020);
    EXPECT_FALSE(Shown(426));
    EXPECT_TRUE(Shown(428));
    EXPECT_EQ(m_pDlg->m_nTeamPanel, 428u);
    // Hidden before the team changes, so the command must switch the remembered panel to 427
    // without showing it.
    Ui().GetWindow(428)->ShowDialog(0);
    g_objHero.ClearTeam();
    g_objHero.AddTeamMember(kHeroId);
    Run(1020);
    EXPECT_FALSE(Shown(427));
    EXPECT_EQ(m_pDlg->m_nTeamPanel, 427u);
    g_objHero.ClearTeam();

    struct Refresh {
        std::uint32_t nCmd;
        std::vector<unsigned> windows;
    };
    const Refresh rows[] = {
        {1019, {453, 289}},
        {1023, {485}},
        {1027, {456, 503, 288, 453, 289, 463, 467, 496, 379, 517}},
        {1030, {456}},
        {1043, {503}},
    };
    for (const Refresh& row : rows) {
        // The counts are taken before the command and compared with a difference of one, so
        // earlier refreshes do not matter but a double refresh fails.
        std::vector<unsigned> before;
        for (unsigned id : row.windows)
            before.push_back(Refreshes(id));
        Run(row.nCmd);
        for (std::size_t i = 0; i < row.windows.size(); ++i)
            EXPECT_EQ(Refreshes(row.windows[i]), before[i] + 1)
                << row.nCmd << " window " << row.windows[i];
    }

    // The legion's title: only while its window is up or the hero has a
    // legion; the equipment view's only while it is shown.
    const unsigned corps = Refreshes(349);
    const unsigned view = Refreshes(258);
    Run(1034);
    EXPECT_EQ(Refreshes(349), corps);
    EXPECT_EQ(Refreshes(258), view);
    Ui().GetWindow(349)->ShowDialog(5);
    Ui().GetWindow(258)->ShowDialog(5);
    Run(1034);
    EXPECT_EQ(Refreshes(349), corps + 1);
    EXPECT_EQ(Refreshes(258), view + 1);

    // The billboard follows the notice while shown.
    g_objHero.SetSynBillboard("Gather at dawn");
    g_objHero.SetSynBillboardLoaded(1);
    Ui().m_CDlgCorpsBillboard.ShowDialog(5);
    // Changed while the billboard is open, so the new notice can only reach the window through
    // command 1044.
    g_objHero.SetSynBillboard("Gather at noon");
    Run(1044);
    EXPECT_EQ(Ui().m_CDlgCorpsBillboard.GetNotice(), "Gather at noon");
    Ui().m_CDlgCorpsBillboard.ShowDialog(0);
    g_objHero.SetSynBillboard("");
    g_objHero.SetSynBillboardLoaded(0);

    // These commands are known but post nothing; HasCommand tells such a command from an unknown
    // one, for which an empty result would prove little.
    for (std::uint32_t nCmd : {1024u, 1051u, 1054u}) {
        EXPECT_TRUE(m_pDlg->HasCommand(nCmd)) << nCmd;
        EXPECT_TRUE(Run(nCmd).empty()) << nCmd;
    }
}

// A question about a player needs that player in the player set: the id one below the added one
// opens no box. The double experience question depends on the battle instead.
TEST_F(HeroRows, QuestionsAboutPlayersAndDoubleExperience) {
    GameDataSetQuery()->SetStr(250101, "not during a battle");
    auto* other = new CPlayer;
    other->m_Info.id = 1000999;
    other->SetName("Kestrel");
    other->SetPos(3, 3);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(other));
    m_pDlg->DispatchCommand(1114, 1000998); // not in view
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(36));
    m_pDlg->DispatchCommand(1114, 1000999);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(36));

    // The battle is active for one dispatch only and is switched off before the checks, so the
    // same command with the same argument succeeds below.
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->DispatchCommand(1121, 3600);
    QueryDefaultBattle()->SetActive(false);
    EXPECT_EQ(LastLine().first, "not during a battle");
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(40));
    m_pDlg->DispatchCommand(1121, 3600);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(40));
}

} // namespace
