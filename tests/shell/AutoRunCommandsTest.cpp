// The auto-run rows: the run to the hero's seek destination (1117), its
// events (1123) with the screen marks and the team's destination on the wire,
// the hero bag's switch (1151) and the trade request question (1014).
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/base/DlgMessageBox.h"
#include "window/Window.h"
#include "world/AutoRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using peer::GamePeer;

constexpr OBJID kHero = 1000123;

// Drives the real main dialog from both ends: a test pushes command numbers through
// DispatchCommand, then reads the outcome from the dialog's seek members, its effect set, the
// hero's mini map and the records that reached the local peer. The hero, the network, the auto run
// and the role data are globals shared by all tests, so whatever a test changes there has to be
// put back in the destructor.
class AutoRunCommands : public ::testing::Test {
protected:
    AutoRunCommands() { InstallGameHooks(); }
    // The dialog is destroyed first, while the network, the hero and the hooks it worked with
    // still exist. The hooks were installed before everything else here and go last.
    ~AutoRunCommands() override {
        QueryAutoRun().Reset();
        dlg.reset();
        g_objNetwork.Destroy();
        g_objHero.Reset();
        g_objHero.SetSeekDestination(-1, 0, 0);
        g_objHero.SetSeekLock(false);
        // The hero's reset keeps the mini map's target.
        g_objHero.GetMiniMap().ClearTarget();
        RoleDataQuery()->Clear();
        plat::effect3d::Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        plat::effect3d::Reset();
        g_objHero.Reset();
        g_objHero.SetID(kHero);
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->m_wndLogin.ShowDialog(false);
        // The client has to connect before Accept has a connection to take, and both run on this
        // one thread.
        ASSERT_TRUE(g_objNetwork.Open(GamePeer::kAddress, peer.Port()));
        ASSERT_TRUE(peer.Accept());
        dlg->SetCommand(4023, [this](int) { ++arrivals; });
    }
    // The hero's own ID goes in first, and the assert checks that this makes him the leader. A
    // fatal assert in a helper leaves only the helper, so the calling test would still go on.
    void MakeLeader() {
        g_objHero.AddTeamMember(kHero);
        g_objHero.AddTeamMember(kHero + 1);
        ASSERT_TRUE(g_objHero.IsTeamLeader());
    }
    // The team destinations the client wrote (type 1023 action 23).
    std::vector<std::pair<int, int>> SentDestinations() {
        // Lets the network do its pending work before the peer is read. The tests count on each
        // call returning only what was sent since the call before.
        g_objNetwork.ProcessNetMsg();
        std::vector<std::pair<int, int>> out;
        for (const peer::Record& rec : peer.ReadSentRecords())
            if (rec.type == 1023 && rec.Get<std::uint16_t>(4) == 23)
                out.emplace_back(rec.Get<std::uint16_t>(12), rec.Get<std::uint16_t>(14));
        return out;
    }
    bool Marked(const char* pszName) const { return dlg->m_effectSet.HasEffect(pszName); }
    // Sets the goal directly instead of through command 1117, so the event tests don't depend on
    // the seek's own checks.
    void Pending(POINT pt, const char* pszName) {
        dlg->m_bSeekPending = true;
        dlg->m_ptSeek = pt;
        dlg->m_strSeekName = pszName;
    }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{300000};
    GamePeer peer;
    std::unique_ptr<COrlentDlg> dlg;
    int arrivals = 0;
};

TEST_F(AutoRunCommands, EventsOutsideTheRangeOrAStopUnderTheFollowQuestionChangeNothing) {
    Pending(POINT{40, 50}, "gate");
    dlg->DispatchCommand(1123, 1);
    ASSERT_TRUE(Marked("autoseek"));
    SMsgBoxParam param;
    param.nKind = MSGBOX_LINK_TARGET;
    dlg->m_dlgMsgBox.ShowMsgBox(param);
    // 0, 8 and -1 are not events of the run. 2 is the stop, held off here only by the open
    // question: the same event takes the mark away once the box is hidden.
    for (int nEvent : {0, 8, -1, 2}) {
        dlg->DispatchCommand(1123, nEvent);
        EXPECT_TRUE(dlg->m_bSeekPending) << nEvent;
        EXPECT_EQ(dlg->m_ptSeek.x, 40) << nEvent;
        EXPECT_EQ(dlg->m_strSeekName, "gate") << nEvent;
        EXPECT_TRUE(Marked("autoseek")) << nEvent;
    }
    // Without the question a stop takes the mark away but keeps the goal.
    dlg->m_dlgMsgBox.ShowDialog(0);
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
    // The rows run in order on one dialog, so each starts from the marks the last one left. Row
    // two, a leader's start, sends {70, 80}; row three, his arrival, swaps "autoseek" for
    // "arrivetermini" and sends {0, 0}. The same events without a leader change the marks but send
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
        // The team is rebuilt for each row, or a leader from one row would still be leading in the
        // next.
        g_objHero.ClearTeam();
        if (s.bLeader)
            MakeLeader();
        const bool bWasPending = dlg->m_bSeekPending;
        dlg->DispatchCommand(1123, s.nEvent);
        EXPECT_EQ(Marked("autoseek"), s.bSeek) << "event " << s.nEvent;
        EXPECT_EQ(Marked("arrivetermini"), s.bArrive) << "event " << s.nEvent;
        // A start must leave the goal as it stood, so event 1 is compared with the value read
        // before the dispatch. The bPending column counts only for the other events.
        EXPECT_EQ(dlg->m_bSeekPending, s.nEvent == 1 ? bWasPending : s.bPending)
            << "event " << s.nEvent;
        EXPECT_EQ(SentDestinations(), s.sent) << "event " << s.nEvent;
        // The mini-map's target mark is on while the run walks.
        EXPECT_EQ(g_objHero.GetMiniMap().HasTarget() != 0, s.nEvent == 1) << "event " << s.nEvent;
    }
    // Arrival cleared the goal and asked for the arrival updates once each.
    EXPECT_TRUE(dlg->m_strSeekName.empty());
    EXPECT_EQ(dlg->m_ptSeek.x, 0);
    // The queue is drained until a pump handles nothing, so that posted arrival commands reach the
    // counter before it is read. Two rows use event 3, hence the 2.
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_EQ(arrivals, 2);
}

TEST_F(AutoRunCommands, TheWalkResumesOnlyWhileAGoalIsPending) {
    dlg->DispatchCommand(1123, 7);
    EXPECT_FALSE(g_objHero.GetMiniMap().HasTarget());
    // The name is empty on purpose: the pending flag alone decides whether the walk resumes.
    Pending(POINT{12, 13}, "");
    dlg->DispatchCommand(1123, 7);
    EXPECT_TRUE(g_objHero.GetMiniMap().HasTarget());
}

TEST_F(AutoRunCommands, TheSeekGoesToAPlaceOrTheBareCellAndHonoursItsLocks) {
    CRoleRecord place;
    // The place's x is at offset 0, its y at 4 and its name in 32 bytes from 8. The record is
    // stored under 5, so idPlace 5 finds it and 6 doesn't.
    place.PutU32(0, 101).PutU32(4, 202).PutText(8, "old well", 32);
    RoleDataQuery()->SetRecord(99, 5, place);
    struct Case {
        int idPlace;
        bool bLock;
        bool bFollowQuestion;
        bool bPending;
        POINT pt;
        const char* pszName;
    };
    // With -1 the goal is the bare cell {33, 44} and has no name. With 5 the record's {101, 202}
    // wins over that cell. The refused cases must leave the goal empty.
    const Case cases[] = {
        {-1, false, false, true, {33, 44}, ""}, {5, false, false, true, {101, 202}, "old well"},
        {6, false, false, false, {0, 0}, ""}, // not in the role data
        {-1, true, false, false, {0, 0}, ""}, // seek lock
        {5, false, true, false, {0, 0}, ""},  // team-follow question open
    };
    for (const Case& c : cases) {
        // Without this wipe a refused seek would still show the goal of the case before it, such
        // as {101, 202} when 6 is tried after 5.
        dlg->m_bSeekPending = false;
        dlg->m_ptSeek = POINT{};
        dlg->m_strSeekName.clear();
        g_objHero.SetSeekDestination(c.idPlace, 33, 44);
        g_objHero.SetSeekLock(c.bLock);
        if (c.bFollowQuestion) {
            SMsgBoxParam param;
            param.nKind = MSGBOX_LINK_TARGET;
            dlg->m_dlgMsgBox.ShowMsgBox(param);
        }
        dlg->DispatchCommand(1117, 0);
        // Closes the question again, so that it can't hold off the next case.
        dlg->m_dlgMsgBox.ShowDialog(0);
        EXPECT_EQ(dlg->m_bSeekPending, c.bPending) << c.idPlace;
        EXPECT_EQ(dlg->m_ptSeek.x, c.pt.x) << c.idPlace;
        EXPECT_EQ(dlg->m_ptSeek.y, c.pt.y) << c.idPlace;
        EXPECT_EQ(dlg->m_strSeekName, c.pszName) << c.idPlace;
        QueryAutoRun().Reset();
    }
}

TEST_F(AutoRunCommands, BagSwitchAndTradeQuestion) {
    // Any value but zero shows the bag, so 7 has to act like 1.
    for (int n : {1, 0, 7, 0}) {
        dlg->DispatchCommand(1151, n);
        EXPECT_EQ(dlg->m_dlgHeroBag.IsShown(), n != 0) << n;
    }
    dlg->DispatchCommand(1014, 0);
    EXPECT_EQ(dlg->m_dlgMsgBox.GetKind(), 0);
    EXPECT_TRUE(dlg->m_dlgMsgBox.IsShowingKind(0));
}

TEST_F(AutoRunCommands, ArrivalLeavesTheFlagOnTheHerosCellAndCancelClearsTheRun) {
    testsupport::EnterSmallFieldStage();
    g_objHero.SetPos(3, 4);
    Pending(POINT{3, 4}, "pond");
    dlg->DispatchCommand(1123, 1);
    // Drops what was drawn so far; the single effect expected below must come from the arrival and
    // the map's next Show.
    plat::gfx::Reset();
    dlg->DispatchCommand(1123, 3);
    QueryDefaultGamemap()->Show();
    const auto effects = plat::gfx::Calls(plat::gfx::DrawKind::Effect);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].text, "flag");
    POINT world{0, 0};
    QueryDefaultGamemap()->CellToWorld(3, 4, &world.x, &world.y);
    EXPECT_EQ(effects[0].x1, world.x);
    EXPECT_EQ(effects[0].y1, world.y);

    // A cancel takes every mark and the goal away.
    Pending(POINT{5, 6}, "hill");
    dlg->DispatchCommand(1123, 1);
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
    // Reads away the {8, 9} that the leader's start sent, so the next read holds only what command
    // 72 causes.
    SentDestinations();
    dlg->DispatchCommand(72, 0);
    EXPECT_FALSE(dlg->m_bSeekPending);
    EXPECT_FALSE(g_objHero.GetMiniMap().HasTarget());
    EXPECT_EQ(SentDestinations(), (std::vector<std::pair<int, int>>{{0, 0}}));
    // Nothing pending: only the mark goes, nothing is sent.
    g_objHero.GetMiniMap().SetTarget(1, 2);
    // The target was set again by hand because the first answer had already cleared it; this shows
    // that the mark goes even without a pending goal.
    dlg->DispatchCommand(72, 0);
    EXPECT_FALSE(g_objHero.GetMiniMap().HasTarget());
    EXPECT_TRUE(SentDestinations().empty());
}

} // namespace
