// The command rows of the auto-run: the run to the hero's seek destination (1117), its events
// (1123) with the screen marks and the team's destination on the wire, the kept destination and the
// arrival at the sought place.
#include "CommandRowFixtures.h"

#include "gamemap/IGamemap.h"
#include "ui/chat/TalkText.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// A real link click gives the task text its walk target. Command 4023 must then clear that target
// and make the destination flag's restart due on both map dialogs.
TEST_F(FeatureAnswerRows, ArrivingAtTheSoughtPlaceClearsTheMapsAndTheTaskLink) {
    // A link on the hero's own map sent the hero walking.
    TaskTargetInfo part;
    part.nKind = TalkLinkInfo::NPC;
    // The link names the map the hero stands on. With no map loaded, idMap keeps its default
    // value.
    if (IGamemap* pMap = QueryDefaultGamemap())
        part.link.idMap = static_cast<std::uint32_t>(pMap->GetMapId());
    CTalkText& text = Gi().m_CDlgTaskPanel.GetTaskText();
    text.m_bClickable = true;
    text.SetPressedPart(part);
    text.OnClickLink();
    // Without a target here, the NONE check at the end would pass even if the command did nothing.
    ASSERT_EQ(text.GetTarget().nKind, TalkLinkInfo::NPC);
    Gi().m_CDlgMipMap.ShowDialog(5);
    m_pDlg->DispatchCommand(4023, 0);
    EXPECT_TRUE(Gi().m_CDlgMipMap.IsDestFlagRestartDue());
    Gi().m_CDlgMipMap.ShowDialog(0);
    EXPECT_TRUE(Gi().m_CDlgMiniMap.IsDestFlagRestartDue());
    EXPECT_EQ(Gi().m_CDlgTaskPanel.GetTaskText().GetTarget().nKind, TalkLinkInfo::NONE);
}

// The hero's reset (UI 1084) forgets the task panel's walk target too.
TEST_F(FeatureAnswerRows, TheHerosResetForgetsTheTaskLinksTarget) {
    TaskTargetInfo part;
    part.nKind = TalkLinkInfo::NPC;
    if (IGamemap* pMap = QueryDefaultGamemap())
        part.link.idMap = static_cast<std::uint32_t>(pMap->GetMapId());
    CTalkText& text = Gi().m_CDlgTaskPanel.GetTaskText();
    text.m_bClickable = true;
    text.SetPressedPart(part);
    text.OnClickLink();
    // This proves there is a target to forget before the reset runs. The reference taken above is
    // read again afterwards, so both checks look at the same text object.
    ASSERT_EQ(text.GetTarget().nKind, TalkLinkInfo::NPC);
    m_pDlg->DispatchCommand(UICMD_HERO_RESET, 0);
    EXPECT_EQ(text.GetTarget().nKind, TalkLinkInfo::NONE);
}

TEST_F(FeatureRowsTest, TheKeptDestinationIsWalkedToAgain) {
    const OBJID idHero = g_objHero.GetID();
    struct FeatureSeekCase {
        std::uint32_t nCmd;
        bool bPending;
        int nBoxKind;    // 0: no question up
        int nTeamLeader; // 0: no team, 1: the hero leads, 2: another leads
        bool bRuns;
        bool bStillPending;
    };
    // With a destination pending, 1775 walks on even with question 39 up and another hero leading.
    // 1776 is stricter: {1776, true, 0, 2} starts no run and drops the destination, while {1776,
    // true, 39, 0} starts no run but keeps it pending.
    for (const FeatureSeekCase& c : {
             FeatureSeekCase{1775, false, 0, 0, false, false},
             FeatureSeekCase{1775, true, 0, 0, true, true},
             FeatureSeekCase{1775, true, 39, 2, true, true},
             FeatureSeekCase{1776, false, 0, 0, false, false},
             FeatureSeekCase{1776, true, 0, 0, true, true},
             FeatureSeekCase{1776, true, 0, 1, true, true},
             FeatureSeekCase{1776, true, 0, 2, false, false},
             FeatureSeekCase{1776, true, 39, 0, false, true},
         }) {
        // The run, the team and the message box outlive a case, so each is put back before the
        // next one is set up.
        QueryAutoRun().Reset();
        g_objHero.ClearTeam();
        if (c.nTeamLeader == 1) {
            // The member added first leads the team: the hero goes first for leader case 1 and
            // second for case 2.
            g_objHero.AddTeamMember(idHero);
            g_objHero.AddTeamMember(idHero + 1);
        } else if (c.nTeamLeader == 2) {
            g_objHero.AddTeamMember(idHero + 1);
            g_objHero.AddTeamMember(idHero);
        }
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        if (c.nBoxKind != 0) {
            SMsgBoxParam param;
            param.nKind = c.nBoxKind;
            m_pDlg->m_dlgMsgBox.ShowMsgBox(param);
        }
        // The kept destination is written anew for each case, because an earlier case may have
        // dropped it.
        m_pDlg->m_bSeekPending = c.bPending;
        m_pDlg->m_ptSeek = POINT{6, 5};
        m_pDlg->m_strSeekName = "Well";
        m_pDlg->DispatchCommand(c.nCmd, 0);
        const CAutoRun& run = QueryAutoRun();
        // The comparison works both ways: a case that must not run also fails if the run carries
        // the name "Well". This relies on Reset leaving another name.
        EXPECT_EQ(run.GetTargetName() == "Well", c.bRuns) << c.nCmd << " " << c.nBoxKind;
        if (c.bRuns) {
            // The run may end on a neighbouring cell, so x from 5 to 7 and y from 4 to 6 are
            // accepted.
            EXPECT_LE(std::abs(run.GetTarget().x - 6), 1) << c.nCmd;
            EXPECT_LE(std::abs(run.GetTarget().y - 5), 1) << c.nCmd;
        }
        EXPECT_EQ(m_pDlg->m_bSeekPending, c.bStillPending) << c.nCmd << " " << c.nTeamLeader;
    }
    // The run and the team are shared objects, so they are emptied for the tests that follow.
    QueryAutoRun().Reset();
    g_objHero.ClearTeam();
    // The team's own notices go to the dialog before it closes.
    while (plat::window::PumpMessages() > 0) {
    }
}

// The follow question's Cancel walks on to the kept destination, but a
// member who does not lead drops it: the leader leads the walk.
TEST_F(FeatureRowsTest, TheFollowQuestionsCancelResumesOnlyForAHeroFreeToWalk) {
    const OBJID idHero = g_objHero.GetID();
    struct Case {
        const char* what;
        bool bPending;
        int nTeamLeader; // 0: no team, 1: the hero leads, 2: another leads
        bool bRuns;
        bool bStillPending;
    };
    // Only the last case both starts no run and loses its destination. In the first there was
    // nothing to lose, and in the other two the destination stays pending while the hero walks.
    const Case cases[] = {
        {"nothing kept", false, 0, false, false},
        {"no team", true, 0, true, true},
        {"the hero leads", true, 1, true, true},
        {"another leads", true, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QueryAutoRun().Reset();
        g_objHero.ClearTeam();
        if (c.nTeamLeader == 1) {
            g_objHero.AddTeamMember(idHero);
            g_objHero.AddTeamMember(idHero + 1);
        } else if (c.nTeamLeader == 2) {
            g_objHero.AddTeamMember(idHero + 1);
            g_objHero.AddTeamMember(idHero);
        }
        m_pDlg->m_bSeekPending = c.bPending;
        m_pDlg->m_ptSeek = POINT{6, 5};
        m_pDlg->m_strSeekName = "Well";
        SMsgBoxParam param;
        param.nKind = MSGBOX_LINK_TARGET;
        // The question opens after the destination is in place, and OnCancel is called directly in
        // place of a click on the button.
        m_pDlg->m_dlgMsgBox.ShowMsgBox(param);
        m_pDlg->m_dlgMsgBox.OnCancel();
        const POINT target = QueryAutoRun().GetTarget();
        // The whole range check is one truth value compared with bRuns. The cases without a run
        // therefore need the target left by Reset to lie outside x 5 to 7 and y 4 to 6.
        EXPECT_EQ(std::abs(target.x - 6) <= 1 && std::abs(target.y - 5) <= 1, c.bRuns);
        EXPECT_EQ(m_pDlg->m_bSeekPending, c.bStillPending);
    }
    QueryAutoRun().Reset();
    g_objHero.ClearTeam();
}

TEST_F(AutoRunCommands, EventsOutsideTheRangeOrAStopUnderTheFollowQuestionChangeNothing) {
    Pending(POINT{40, 50}, "gate");
    dlg->DispatchCommand(1123, 1);
    ASSERT_TRUE(Marked("autoseek"));
    SMsgBoxParam param;
    param.nKind = MSGBOX_LINK_TARGET;
    dlg->m_dlgMsgBox.ShowMsgBox(param);
    // 0, 8 and -1 lie outside the event range. 2 is the stop, which is ignored here because the
    // follow question is open.
    for (int nEvent : {0, 8, -1, 2}) {
        dlg->DispatchCommand(1123, nEvent);
        EXPECT_TRUE(dlg->m_bSeekPending) << nEvent;
        EXPECT_EQ(dlg->m_ptSeek.x, 40) << nEvent;
        EXPECT_EQ(dlg->m_strSeekName, "gate") << nEvent;
        EXPECT_TRUE(Marked("autoseek")) << nEvent;
    }
    // Without the question a stop takes the mark away but keeps the goal.
    dlg->m_dlgMsgBox.ShowDialog(0);
    // The same event 2 that changed nothing in the loop now removes the mark, as the question is
    // closed.
    dlg->DispatchCommand(1123, 2);
    EXPECT_FALSE(Marked("autoseek"));
    EXPECT_TRUE(dlg->m_bSeekPending);
}

TEST_F(AutoRunCommands, MarksFollowTheRunAndOnlyALeaderTellsTheTeam) {
    struct Step {
        int nEvent;
        bool bLeader;
        bool bSeek;   // "autoseek" afterwards
        bool bArrive; // "arrivetermini" afterwards
        bool bPending;
        std::vector<std::pair<int, int>> sent;
    };
    g_objHero.SetSeekDestination(-1, 70, 80);
    // The steps run in order on one dialog, so each starts from the marks the last one left.
    // Arrival (3) swaps "autoseek" for "arrivetermini", and the next event 1 swaps them back. A
    // leader sends the goal at the start and (0, 0) at the end; a hero who does not lead sends
    // nothing.
    const Step steps[] = {
        {1, false, true, false, true, {}},         {1, true, true, false, true, {{70, 80}}},
        {3, true, false, true, false, {{0, 0}}},   {1, false, true, false, false, {}},
        {3, false, false, true, false, {}},        {4, true, false, false, false, {{0, 0}}},
        {1, true, true, false, false, {{70, 80}}}, {5, false, false, false, false, {}},
    };
    for (const Step& s : steps) {
        if (s.nEvent == 1)
            Pending(POINT{70, 80}, "well");
        g_objHero.ClearTeam();
        if (s.bLeader)
            MakeLeader();
        // Event 1 must leave the pending flag as it was, so the value from before the command is
        // compared and the table's bPending is not used for those steps.
        const bool bWasPending = dlg->m_bSeekPending;
        dlg->DispatchCommand(1123, s.nEvent);
        EXPECT_EQ(Marked("autoseek"), s.bSeek) << "event " << s.nEvent;
        EXPECT_EQ(Marked("arrivetermini"), s.bArrive) << "event " << s.nEvent;
        EXPECT_EQ(dlg->m_bSeekPending, s.nEvent == 1 ? bWasPending : s.bPending)
            << "event " << s.nEvent;
        // SentDestinations hands over what was sent since its last call, so each step sees its own
        // sends.
        EXPECT_EQ(SentDestinations(), s.sent) << "event " << s.nEvent;
        // The mini-map's target mark is on while the run walks.
        EXPECT_EQ(g_objHero.GetMiniMap().HasTarget() != 0, s.nEvent == 1) << "event " << s.nEvent;
    }
    // Arrival cleared the goal and asked for the arrival updates once each.
    EXPECT_TRUE(dlg->m_strSeekName.empty());
    // The seventh step set the goal again, so the empty goal found here is the work of event 5.
    EXPECT_EQ(dlg->m_ptSeek.x, 0);
    // The arrival updates come through the message queue and must be pumped before they are
    // counted. The table holds two events 3, hence 2.
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_EQ(arrivals, 2);
}

TEST_F(AutoRunCommands, TheWalkResumesOnlyWhileAGoalIsPending) {
    dlg->DispatchCommand(1123, 7);
    EXPECT_FALSE(g_objHero.GetMiniMap().HasTarget());
    // The empty name shows that the pending flag decides whether the walk resumes, not the name.
    Pending(POINT{12, 13}, "");
    dlg->DispatchCommand(1123, 7);
    EXPECT_TRUE(g_objHero.GetMiniMap().HasTarget());
}

TEST_F(AutoRunCommands, TheSeekGoesToAPlaceOrTheBareCellAndHonoursItsLocks) {
    // Places go by their index in the table: the sixth is the well.
    for (std::uint64_t k = 0; k < 6; ++k) {
        // The first five records stay blank, so the values 101, 202 and "old well" can come from
        // index 5 alone.
        CRoleRecord place(PlaceLayout::PLACE_RECORD_SIZE);
        if (k == 5)
            place.PutU32(PlaceLayout::PLACE_X, 101)
                .PutU32(PlaceLayout::PLACE_Y, 202)
                .PutText(PlaceLayout::PLACE_NAME, "old well", PlaceLayout::PLACE_NAME_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_PLACE, k, place);
    }
    struct Case {
        int idPlace;
        bool bLock;
        bool bFollowQuestion;
        bool bPending;
        POINT pt;
        const char* pszName;
    };
    // Place -1 takes the bare cell (33, 44) with no name, and place 5 takes cell and name from its
    // record. In the last three cases the command must leave the cleared goal untouched.
    const Case cases[] = {
        {-1, false, false, true, {33, 44}, ""}, {5, false, false, true, {101, 202}, "old well"},
        {6, false, false, false, {0, 0}, ""}, // not in the role data
        {-1, true, false, false, {0, 0}, ""}, // seek lock
        {5, false, true, false, {0, 0}, ""},  // team-follow question open
    };
    for (const Case& c : cases) {
        // The goal is cleared first, so a refused seek shows as zeros and not as the goal of the
        // case before.
        dlg->m_bSeekPending = false;
        dlg->m_ptSeek = POINT{};
        dlg->m_strSeekName.clear();
        g_objHero.SetSeekDestination(c.idPlace, 33, 44);
        // The lock is set in each case, false included, so the locked case does not block the one
        // after it.
        g_objHero.SetSeekLock(c.bLock);
        if (c.bFollowQuestion) {
            SMsgBoxParam param;
            param.nKind = MSGBOX_LINK_TARGET;
            dlg->m_dlgMsgBox.ShowMsgBox(param);
        }
        dlg->DispatchCommand(1117, 0);
        // The question is closed before the next case, which would otherwise be refused because of
        // it.
        dlg->m_dlgMsgBox.ShowDialog(0);
        EXPECT_EQ(dlg->m_bSeekPending, c.bPending) << c.idPlace;
        EXPECT_EQ(dlg->m_ptSeek.x, c.pt.x) << c.idPlace;
        EXPECT_EQ(dlg->m_ptSeek.y, c.pt.y) << c.idPlace;
        EXPECT_EQ(dlg->m_strSeekName, c.pszName) << c.idPlace;
        QueryAutoRun().Reset();
    }
}

TEST_F(AutoRunCommands, ArrivalLeavesTheFlagOnTheHerosCellAndCancelClearsTheRun) {
    // The flag is drawn by a real map, so the test needs a field stage and leaves it at the end.
    testsupport::EnterSmallFieldStage();
    g_objHero.SetPos(3, 4);
    Pending(POINT{3, 4}, "pond");
    dlg->DispatchCommand(1123, 1);
    // Draw calls recorded up to here are dropped, so the effects counted below come from the
    // arrival and the map's drawing.
    plat::gfx::Reset();
    dlg->DispatchCommand(1123, 3);
    QueryDefaultGamemap()->Show();
    const auto effects = plat::gfx::Calls(plat::gfx::DrawKind::Effect);
    std::string drawn;
    for (const auto& e : effects)
        drawn += e.text + " at " + std::to_string(e.x1) + "," + std::to_string(e.y1) + "; ";
    // The list of drawn effects explains a wrong count, and stopping here keeps effects[0] from
    // being read when nothing was drawn.
    ASSERT_EQ(effects.size(), 1u) << drawn;
    EXPECT_EQ(effects[0].text, "flag");
    POINT world{0, 0};
    // The expected position comes from the map's own conversion of cell (3, 4), so no screen
    // numbers are fixed in the test.
    QueryDefaultGamemap()->CellToWorld(3, 4, &world.x, &world.y);
    EXPECT_EQ(effects[0].x1, world.x);
    EXPECT_EQ(effects[0].y1, world.y);

    // A cancel takes every mark and the goal away.
    Pending(POINT{5, 6}, "hill");
    dlg->DispatchCommand(1123, 1);
    // The mark must be on before the cancel, or its absence afterwards would prove nothing.
    ASSERT_TRUE(Marked("autoseek"));
    dlg->DispatchCommand(1060, 0);
    EXPECT_FALSE(dlg->m_bSeekPending);
    EXPECT_EQ(dlg->m_ptSeek.x, 0);
    EXPECT_TRUE(dlg->m_strSeekName.empty());
    EXPECT_FALSE(Marked("autoseek"));
    EXPECT_FALSE(Marked("arrivetermini"));
    EXPECT_FALSE(g_objHero.GetMiniMap().HasTarget());
    testsupport::LeaveSmallFieldStage();
}

TEST_F(AutoRunCommands, TheTeamsAnswerEndsTheHerosOwnRun) {
    MakeLeader();
    Pending(POINT{8, 9}, "camp");
    dlg->DispatchCommand(1123, 1);
    // This takes away the destination sent at the start, so the check below sees just the (0, 0)
    // that command 72 sends.
    SentDestinations();
    dlg->DispatchCommand(72, 0);
    EXPECT_FALSE(dlg->m_bSeekPending);
    EXPECT_FALSE(g_objHero.GetMiniMap().HasTarget());
    EXPECT_EQ(SentDestinations(), (std::vector<std::pair<int, int>>{{0, 0}}));
    // Nothing pending: only the mark goes, nothing is sent.
    g_objHero.GetMiniMap().SetTarget(1, 2);
    // The first 72 ended the pending goal, so this one finds a target mark but no run to report to
    // the team.
    dlg->DispatchCommand(72, 0);
    EXPECT_FALSE(g_objHero.GetMiniMap().HasTarget());
    EXPECT_TRUE(SentDestinations().empty());
}

} // namespace
