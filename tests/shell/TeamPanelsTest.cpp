// The three team panels in game: the toolbar shows the one that fits the
// hero's team, their buttons send the team requests or ask first, and a
// battle greys their push buttons from its start to its end.
#include "PeerWindowsFixture.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Nobility.h"
#include "feature/TeamData.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "support/PlaceholderTexts.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/battle/BattleUI.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgNobleDonate.h"
#include "ui/social/DlgTeamCreate.h"
#include "ui/social/DlgTeamHeads.h"
#include "ui/social/DlgTeamLeader.h"
#include "ui/social/DlgTeamLeaderMenu.h"
#include "ui/social/DlgTeamMember.h"
#include "ui/social/DlgTeamMemberMenu.h"
#include "window/Window.h"

#include <string>
#include <vector>

namespace {

// The last three digits matter: MakeLeveledTeam builds names from id % 1000, so kOther reads
// "M427" in the texts the menu test expects. Change the id and those strings change with it.
constexpr OBJID kTeamHero = 1000426;
constexpr OBJID kOther = 1000427;

// The tests work on the global hero and on dialogs owned by the main dialog, so what one leaves
// behind would reach the next. The helpers put the hero in a team, click real controls and read
// back what came out as requests, posted commands or chat lines.
class TeamPanels : public testshell::PeerLinkedDlg {
protected:
    TeamPanels() : PeerLinkedDlg(kTeamHero, 90000, true) {
        testsupport::PlaceholderTexts({170065u, 251299u, 250221u, 250222u, 251001u, 251002u});
    }
    // Puts back the hero state and closes the windows the tests touch. The nobility reset matters
    // for the badge test: a rank still stored for kOther would make its first lookup send no
    // request.
    ~TeamPanels() override {
        for (CTeamPanel* p : Panels())
            p->ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.ClearTeam();
        g_objHero.SetTeamAutoAccept(false);
        g_objHero.SetTeamAutoJoin(true); // the role's own value after a reset
        g_objHero.ClearTeamFlag();
        g_objHero.GetNobility().Reset();
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    std::vector<CTeamPanel*> Panels() {
        return {&Gi().m_CDlgTeamCreate, &Gi().m_CDlgTeamLeader, &Gi().m_CDlgTeamMember};
    }
    // The team requests (1023) sent: action and role id of each.
    std::vector<std::pair<int, std::uint32_t>> TeamSent() {
        // Reading Sent() also empties it, so each call returns just the requests made since the
        // previous read. Records of other types are dropped here and can't be read afterwards.
        std::vector<std::pair<int, std::uint32_t>> out;
        for (const peer::Record& r : Sent())
            if (r.type == 1023)
                out.emplace_back(r.Get<std::uint32_t>(4), r.Get<std::uint32_t>(8));
        return out;
    }
    static void ClickOn(const CYvDialog& dlg, unsigned id) { testshell::ClickCentreOf(dlg, id); }
    // Returns the commands posted during the click as pairs of command and argument. Use it for
    // buttons that open something in the client, and TeamSent for those that talk to the server.
    std::vector<std::pair<int, int>> PostedByClick(const CYvDialog& dlg, unsigned id) {
        return testshell::CatchPosted([&] { ClickOn(dlg, id); });
    }
    static std::string LastLine() { return testshell::LastChatText(); }
    // A team of the given ids in order; the first leads.
    static void MakeTeam(std::initializer_list<OBJID> ids) {
        // Starts from an empty team, so the order of the ids alone decides who leads. The id is
        // written into the entry that AddTeamMember returns; a null entry is skipped, which leaves
        // a smaller team.
        g_objHero.ClearTeam();
        for (OBJID id : ids)
            if (CTeamMember* p = g_objHero.AddTeamMember(id))
                p->id = id;
    }
    // The toolbar button is a toggle: the first click shows the fitting panel, the next one hides
    // it.
    void ClickToolbarTeam() { ClickOn(Gi(), 1011); }
};

TEST_F(TeamPanels, TheToolbarShowsThePanelThatFitsTheTeam) {
    struct Case {
        std::vector<OBJID> team;
        unsigned nShown;
    };
    // The expected numbers are the panels' control ids, not role ids. No team gives 426, the hero
    // in first place 427, the hero behind another leader 428.
    for (const Case& c :
         {Case{{}, 426}, Case{{kTeamHero, kOther}, 427}, Case{{kOther, kTeamHero}, 428}}) {
        SCOPED_TRACE(c.nShown);
        g_objHero.ClearTeam();
        for (OBJID id : c.team)
            g_objHero.AddTeamMember(id)->id = id;
        // The team was changed directly on the hero, so the interface is told by command before
        // the toolbar is clicked.
        m_pDlg->DispatchCommand(UICMD_TEAM_CHANGED, 0);
        ClickToolbarTeam();
        // Comparing both sides for equality checks the two other panels as well: the one with the
        // expected id must be visible and the rest hidden.
        for (CTeamPanel* p : Panels())
            EXPECT_EQ(p->IsWindowVisible(), p->GetDlgCtrlID() == c.nShown) << p->GetDlgCtrlID();
        ClickToolbarTeam();
        for (CTeamPanel* p : Panels())
            EXPECT_FALSE(p->IsWindowVisible());
    }
}

TEST_F(TeamPanels, TheNoTeamPanelCreatesAppliesAndSwitchesAutoTeam) {
    CDlgTeamCreate& panel = Gi().m_CDlgTeamCreate;
    panel.ShowDialog(5);
    ClickOn(panel, TEAMCREATE_IDC_CREATE);
    EXPECT_EQ(TeamSent(), (std::vector<std::pair<int, std::uint32_t>>{{0, kTeamHero}}));
    // Applying posts command 26 and sends no team request; a stray one would turn up in the first
    // TeamSent of the loop below, which expects a single entry.
    EXPECT_EQ(PostedByClick(panel, TEAMCREATE_IDC_APPLY),
              (std::vector<std::pair<int, int>>{{26, 0}}));
    // The auto team box asks the server to switch; the box follows the
    // hero's flag each frame, not the click.
    for (bool bFlag : {false, true}) {
        // With the flag off the click asks for 17, with it on for 18. The flag itself stays as set
        // here, because no server answer changes it.
        g_objHero.SetTeamAutoJoin(bFlag);
        ClickOn(panel, TEAMCREATE_IDC_AUTO);
        EXPECT_EQ(TeamSent(),
                  (std::vector<std::pair<int, std::uint32_t>>{{bFlag ? 18 : 17, kTeamHero}}));
        // Runs one frame so that the box takes its check from the flag again; before that it may
        // still show the state the click gave it.
        panel.Show();
        EXPECT_EQ(static_cast<const CYvButton*>(panel.GetCtrl(TEAMCREATE_IDC_AUTO))->IsChecked(),
                  bFlag);
    }
}

TEST_F(TeamPanels, TheLeaderPanelInvitesSwitchesAndAsksBeforeLeaving) {
    MakeTeam({kTeamHero});
    CDlgTeamLeader& panel = Gi().m_CDlgTeamLeader;
    panel.ShowDialog(5);
    EXPECT_EQ(PostedByClick(panel, TEAMLEADER_IDC_INVITE),
              (std::vector<std::pair<int, int>>{{27, 0}}));
    // With this status bit set, inviting must not post command 27 and writes text 251299 to the
    // chat instead. The loop tolerates other posted commands and rules out just that one.
    g_objHero.SetStatus(0x200000, 0);
    for (const auto& [nCmd, nArg] : PostedByClick(panel, TEAMLEADER_IDC_INVITE))
        EXPECT_NE(nCmd, 27);
    EXPECT_EQ(LastLine(), "text 251299");
    // The status is cleared so that the steps below run without the invite block.
    g_objHero.SetStatus(0, 0);

    // Auto invite is the hero's own switch: a hint each way, no request.
    g_objHero.SetTeamAutoAccept(false);
    // Starting from off, the first click switches on and prints 250221, the second switches off
    // and prints 250222. That neither sends a request is shown by the next TeamSent, which holds
    // just 8 and 9.
    ClickOn(panel, TEAMLEADER_IDC_AUTO_INVITE);
    EXPECT_EQ(LastLine(), "text 250221");
    ClickOn(panel, TEAMLEADER_IDC_AUTO_INVITE);
    EXPECT_EQ(LastLine(), "text 250222");
    EXPECT_FALSE(g_objHero.IsTeamAutoAccept());

    // Forbid joining closes an open team (8) and opens a closed one (9).
    ClickOn(panel, TEAMLEADER_IDC_FORBID);
    // Sets the closed state by hand, in place of a server answer, so that the second click takes
    // the other branch.
    g_objHero.SetTeamFlag();
    ClickOn(panel, TEAMLEADER_IDC_FORBID);
    EXPECT_EQ(TeamSent(),
              (std::vector<std::pair<int, std::uint32_t>>{{8, kTeamHero}, {9, kTeamHero}}));

    // A leader alone is told the team ends with the leave; OK sends it.
    ClickOn(panel, TEAMLEADER_IDC_LEAVE);
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    // Stops the test if the box is missing, since OnOK below acts on whatever the box holds. Text
    // 251002 is for the leader alone; a plain member gets 251001.
    ASSERT_TRUE(box.IsShowingKind(201));
    EXPECT_EQ(box.Text().GetWindowText(), "text 251002");
    box.OnOK();
    EXPECT_EQ(TeamSent(), (std::vector<std::pair<int, std::uint32_t>>{{2, kTeamHero}}));
}

TEST_F(TeamPanels, TheMemberPanelLeavesAfterTheBoxAndCloses) {
    MakeTeam({kOther, kTeamHero});
    CDlgTeamMember& panel = Gi().m_CDlgTeamMember;
    panel.ShowDialog(5);
    // The click alone sends nothing: the leave waits for the box, and cancelling drops it. The
    // second empty check also covers the close button.
    ClickOn(panel, TEAMMEMBER_IDC_LEAVE);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(201));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "text 251001");
    EXPECT_TRUE(TeamSent().empty());
    m_pDlg->m_dlgMsgBox.OnCancel();
    ClickOn(panel, TEAMMEMBER_IDC_CLOSE);
    EXPECT_FALSE(panel.IsWindowVisible());
    EXPECT_TRUE(TeamSent().empty());
}

TEST_F(TeamPanels, ABattleGreysThePushButtonsFromItsStartToItsEnd) {
    CBattleUI& battle = CBattleUI::Instance();
    // The battle interface is a shared instance, so it is reset before the start is signalled.
    battle.Reset();
    CDlgTeamCreate& create = Gi().m_CDlgTeamCreate;
    CDlgTeamLeader& leader = Gi().m_CDlgTeamLeader;
    create.ShowDialog(5);
    battle.OnBattleBegin();
    EXPECT_FALSE(create.GetCtrl(TEAMCREATE_IDC_CREATE)->IsWindowEnabled());
    EXPECT_FALSE(create.GetCtrl(TEAMCREATE_IDC_APPLY)->IsWindowEnabled());
    EXPECT_TRUE(create.GetCtrl(TEAMCREATE_IDC_AUTO)->IsWindowEnabled());
    // A greyed button sends nothing; the check box still asks.
    g_objHero.SetTeamAutoJoin(false);
    // Both controls are clicked before the requests are read. The single entry 17 shows that the
    // greyed button stayed silent and that the check box, with the flag off, still asked to switch
    // on.
    ClickOn(create, TEAMCREATE_IDC_CREATE);
    ClickOn(create, TEAMCREATE_IDC_AUTO);
    EXPECT_EQ(TeamSent(), (std::vector<std::pair<int, std::uint32_t>>{{17, kTeamHero}}));
    // A panel shown in the battle shows the lock too.
    create.ShowDialog(0);
    MakeTeam({kTeamHero, kOther});
    // This panel was hidden when the battle began, so it has to pick up the lock as it is shown.
    // The forbid box stays usable, like the auto team box.
    leader.ShowDialog(5);
    EXPECT_FALSE(leader.GetCtrl(TEAMLEADER_IDC_INVITE)->IsWindowEnabled());
    EXPECT_TRUE(leader.GetCtrl(TEAMLEADER_IDC_FORBID)->IsWindowEnabled());

    // The lock is checked after both steps, the end mark and the processing of the result. The
    // create panel is hidden by now and must be released too.
    battle.SetBattleOver();
    battle.ProcessResult();
    for (CTeamPanel* p : Panels())
        EXPECT_FALSE(p->IsBattleLocked()) << p->GetDlgCtrlID();
    EXPECT_TRUE(leader.GetCtrl(TEAMLEADER_IDC_INVITE)->IsWindowEnabled());
    EXPECT_TRUE(create.GetCtrl(TEAMCREATE_IDC_CREATE)->IsWindowEnabled());
    // Clears the shared battle state, so that later tests don't start inside a battle.
    battle.Reset();
    QueryDefaultBattle()->Reset();
    QueryDefaultBattle()->SetActive(false);
}

// A team whose members have these levels, in team order; the first leads.
struct SMember {
    OBJID id;
    std::uint32_t dwLevel;
};
// Like MakeTeam, but with levels for the sort order and names for the menu texts: id 11 becomes
// "M11", 1000427 becomes "M427".
void MakeLeveledTeam(std::initializer_list<SMember> members) {
    g_objHero.ClearTeam();
    for (const SMember& m : members)
        if (CTeamMember* p = g_objHero.AddTeamMember(m.id)) {
            p->id = m.id;
            p->dwLevel = m.dwLevel;
            std::snprintf(p->szName, sizeof p->szName, "M%u", m.id % 1000);
        }
}

TEST_F(TeamPanels, TheHeadsListOthersByLevelTheLeaderKeepingItsPlace) {
    CDlgTeamHeads& heads = Gi().m_CDlgTeamHeads;
    struct Case {
        const char* pszWhat;
        std::vector<SMember> team;
        std::vector<std::uint32_t> order;
    };
    // The hero is never listed. In the first case the others have levels 10, 40, 20 and 30, giving
    // 12, 14, 13, 11. In the second, 11 leads with level 5 and stays ahead of 13 (60) and 12 (40).
    // Equal levels keep team order, so the sort must be stable.
    const Case cases[] = {
        {"hero leads", {{kTeamHero, 50}, {11, 10}, {12, 40}, {13, 20}, {14, 30}}, {12, 14, 13, 11}},
        {"low leader first", {{11, 5}, {kTeamHero, 50}, {12, 40}, {13, 60}}, {11, 13, 12}},
        {"equal levels keep order", {{kTeamHero, 9}, {11, 20}, {12, 20}}, {11, 12}},
        {"alone", {{kTeamHero, 9}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        g_objHero.ClearTeam();
        for (const SMember& m : c.team) {
            CTeamMember* p = g_objHero.AddTeamMember(m.id);
            p->id = m.id;
            p->dwLevel = m.dwLevel;
        }
        // The rank refresh command makes the heads rebuild their order from the team; the checks
        // below rely on it having run.
        m_pDlg->DispatchCommand(UICMD_NOBILITY_RANK_REFRESH, 0);
        EXPECT_EQ(heads.GetOrder(), c.order);
        RECT rc{};
        heads.GetWindowRect(rc);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(heads.GetCtrl(TEAMHEADS_HEAD_IDS[i])->IsWindowVisible(), i < c.order.size());
        // The window is as tall as its used heads: it ends at the bottom of the last one and has
        // no height when the hero is alone.
        if (c.order.empty()) {
            EXPECT_EQ(rc.bottom, rc.top);
        } else {
            RECT rcLast{};
            heads.GetCtrl(TEAMHEADS_HEAD_IDS[c.order.size() - 1])->GetWindowRect(rcLast);
            EXPECT_EQ(rc.bottom, rcLast.bottom);
            EXPECT_EQ(heads.GetCtrl(TEAMHEADS_LEVEL_IDS[0])->GetWindowText(),
                      std::to_string(g_objHero.GetTeamMember(c.order[0])->dwLevel));
        }
    }
}

TEST_F(TeamPanels, ALifeBarBlinksBelowAThirdAndAnEmptyMaximumCountsAsNone) {
    CTeamMember m{};
    struct Case {
        std::uint32_t dwLife, dwMax;
        int nPercent;
        std::uint32_t dwClock;
        int nAlpha;
    };
    // 34 percent blinks and 35 is drawn at full 255. The blinking values fit half the clock folded
    // back at 255: 300 gives 150, while 700 gives 350 and so 510 - 350 = 160. A maximum of 0 must
    // yield 0 percent instead of a division by zero.
    for (const Case& c : {Case{34, 100, 34, 300, 150}, Case{34, 100, 34, 700, 160},
                          Case{35, 100, 35, 300, 255}, Case{5, 0, 0, 100, 50}}) {
        SCOPED_TRACE(c.dwClock);
        m.dwLife = c.dwLife;
        m.dwMaxLife = c.dwMax;
        EXPECT_EQ(CDlgTeamHeads::LifePercent(m), c.nPercent);
        EXPECT_EQ(CDlgTeamHeads::BarAlpha(c.nPercent, c.dwClock), c.nAlpha);
    }
}

TEST_F(TeamPanels, ARightClickOnAHeadOpensTheMenuOfTheHerosPlace) {
    CDlgTeamHeads& heads = Gi().m_CDlgTeamHeads;
    CDlgTeamLeaderMenu& leaderMenu = Gi().m_CDlgTeamLeaderMenu;
    CDlgTeamMemberMenu& memberMenu = Gi().m_CDlgTeamMemberMenu;
    auto rightClick = [](POINT pt) {
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
        // The pointer is moved first, then the button goes down and up at the same point, as with
        // a real click.
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONUP, 0, at);
    };
    auto headAt = [&](int nSlot) {
        RECT rc{};
        heads.GetCtrl(TEAMHEADS_HEAD_IDS[nSlot])->GetWindowRect(rc);
        return rc;
    };
    // Sorted by level, kOther takes slot 0 and 11 slot 1, so the click on slot 1 must open the
    // menu for 11, directly under that head.
    MakeLeveledTeam({{kTeamHero, 50}, {kOther, 40}, {11, 30}});
    m_pDlg->DispatchCommand(UICMD_NOBILITY_RANK_REFRESH, 0);
    const RECT rcHead = headAt(1);
    rightClick(POINT{rcHead.left + 5, rcHead.top + 5});
    ASSERT_TRUE(leaderMenu.IsWindowVisible());
    EXPECT_EQ(leaderMenu.GetMember(), 11u);
    RECT rcMenu{};
    leaderMenu.GetWindowRect(rcMenu);
    EXPECT_EQ(rcMenu.top, rcHead.bottom);
    leaderMenu.ShowDialog(0);
    // Below the last used head: no menu.
    const RECT rcUnused = headAt(2);
    rightClick(POINT{rcUnused.left + 5, rcUnused.top + 5});
    EXPECT_FALSE(leaderMenu.IsWindowVisible());
    EXPECT_FALSE(memberMenu.IsWindowVisible());

    // Under another leader the member's menu opens on the leader's head.
    MakeLeveledTeam({{kOther, 40}, {kTeamHero, 50}});
    m_pDlg->DispatchCommand(UICMD_NOBILITY_RANK_REFRESH, 0);
    const RECT rcLeader = headAt(0);
    rightClick(POINT{rcLeader.left + 5, rcLeader.top + 5});
    EXPECT_TRUE(memberMenu.IsWindowVisible());
    EXPECT_EQ(memberMenu.GetMember(), kOther);
    memberMenu.ShowDialog(0);
}

TEST_F(TeamPanels, TheLeadersMenuHandsTheLeadWhispersAndAsksBeforeRemoving) {
    GameDataSetQuery()->SetStr(251000, "remove %s?");
    GameDataSetQuery()->SetStr(250376, "viewing %s");
    MakeLeveledTeam({{kTeamHero, 50}, {kOther, 40}});
    CDlgTeamLeaderMenu& menu = Gi().m_CDlgTeamLeaderMenu;
    // Opens the menu directly for a member, without a right click. It closes once a choice is
    // made, so each step opens it again.
    menu.Open(kOther);
    ClickOn(menu, TEAMMENU_IDC_MAKE_LEADER);
    EXPECT_FALSE(menu.IsWindowVisible());
    // The request carries the id of the chosen member, unlike the panel requests, which carry the
    // hero's own.
    EXPECT_EQ(TeamSent(), (std::vector<std::pair<int, std::uint32_t>>{{20, kOther}}));

    menu.Open(kOther);
    ClickOn(menu, TEAMMENU_IDC_WHISPER);
    CDlgChatInput& input = Gi().m_CDlgChatInput;
    EXPECT_EQ(input.GetTargetText(), "M427");
    EXPECT_EQ(input.GetChannel(), CHATCODE_PRIVATE);

    menu.Open(kOther);
    ClickOn(menu, TEAMMENU_IDC_VIEW);
    EXPECT_EQ(LastLine(), "viewing M427");

    menu.Open(kOther);
    ClickOn(menu, TEAMMENU_IDC_REMOVE);
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    // Removing asks with box kind 200, while leaving uses 201. The single entry 7 after OK also
    // shows that whispering and viewing sent no team request.
    ASSERT_TRUE(box.IsShowingKind(200));
    EXPECT_EQ(box.Text().GetWindowText(), "remove M427?");
    box.OnOK();
    EXPECT_EQ(TeamSent(), (std::vector<std::pair<int, std::uint32_t>>{{7, kOther}}));

    // A member gone from the team: whisper and remove only close the menu.
    menu.Open(12);
    ClickOn(menu, TEAMMENU_IDC_REMOVE);
    EXPECT_FALSE(box.IsShowingKind(200));
    EXPECT_FALSE(menu.IsWindowVisible());
}

TEST_F(TeamPanels, ARankBadgeIsAskedOnceAndShownWhenItArrives) {
    GameDataSetQuery()->SetStr(200716, "Infanta");
    CMyYvImage badge;
    // The rank is unknown at first, so the first call sends a request and the second must notice
    // that one is pending. Until the answer comes the badge has neither picture nor tip.
    CDlgNobleDonate::ShowNobilityRank(kOther, 2000, badge);
    CDlgNobleDonate::ShowNobilityRank(kOther, 2000, badge);
    EXPECT_FALSE(badge.HasPicture());
    EXPECT_EQ(badge.GetTip(), "");
    int nAsks = 0;
    for (const peer::Record& r : Sent())
        if (r.type == 1203 && r.Get<std::uint16_t>(4) == 3)
            ++nAsks;
    EXPECT_EQ(nAsks, 1);
    // Not in view: the look's thousands digit 2 gives the female title.
    g_objHero.GetNobility().SetRoleRanks(kOther, 6);
    CDlgNobleDonate::ShowNobilityRank(kOther, 2000, badge);
    EXPECT_EQ(badge.GetTip(), "Infanta");
    // Without the picture the badge's tile is named for the title.
    EXPECT_EQ(badge.GetTileLabel(), "Infanta");
    EXPECT_STREQ(CNobility::GetRankImage(6, 2, true), "TitleContri_InfantaSml");
    EXPECT_TRUE(Sent().empty());
    // A commoner (rank 0) has no small badge: the place stays empty, with
    // neither a tile nor a tip, also where a rank stood before.
    g_objHero.GetNobility().SetRoleRanks(kOther, 0);
    CDlgNobleDonate::ShowNobilityRank(kOther, 2000, badge);
    EXPECT_FALSE(badge.HasPicture());
    EXPECT_EQ(badge.GetTip(), "");
    EXPECT_EQ(badge.GetTileLabel(), "");
    EXPECT_TRUE(Sent().empty());
}

} // namespace
