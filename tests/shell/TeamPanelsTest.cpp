// The three team panels in game: the toolbar shows the one that fits the
// hero's team, their buttons send the team requests or ask first, and a
// battle greys their push buttons from its start to its end.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/TeamMember.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgTeamCreate.h"
#include "ui/social/DlgTeamLeader.h"
#include "ui/social/DlgTeamMember.h"
#include "window/Window.h"

#include <string>
#include <vector>

namespace {

constexpr OBJID kTeamHero = 1000426;
constexpr OBJID kOther = 1000427;

class TeamPanels : public testshell::InGameDlg {
protected:
    TeamPanels() : InGameDlg(kTeamHero, 90000, true) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
        for (std::uint32_t id : {170065u, 251299u, 250221u, 250222u, 251001u, 251002u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id));
    }
    ~TeamPanels() override {
        for (CTeamPanel* p : Panels())
            p->ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objNetwork.Destroy();
        g_objHero.ClearTeam();
        g_objHero.SetTeamAutoAccept(false);
        g_objHero.SetTeamAutoJoin(false);
        g_objHero.ClearTeamFlag();
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    std::vector<CTeamPanel*> Panels() {
        return {&Gi().m_CDlgTeamCreate, &Gi().m_CDlgTeamLeader, &Gi().m_CDlgTeamMember};
    }
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    // The team requests (1023) sent: action and role id of each.
    std::vector<std::pair<int, std::uint32_t>> TeamSent() {
        std::vector<std::pair<int, std::uint32_t>> out;
        for (const peer::Record& r : Sent())
            if (r.type == 1023)
                out.emplace_back(r.Get<std::uint32_t>(4), r.Get<std::uint32_t>(8));
        return out;
    }
    static void ClickOn(const CYvDialog& dlg, unsigned id) {
        RECT rc{};
        dlg.GetCtrl(id)->GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                     static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }
    std::vector<std::pair<int, int>> PostedByClick(const CYvDialog& dlg, unsigned id) {
        return testshell::CatchPosted([&] { ClickOn(dlg, id); });
    }
    static std::string LastLine() {
        const std::size_t n = g_objChatMsgList.GetAmount();
        return n == 0 ? std::string() : g_objChatMsgList.GetLine(n - 1)->text;
    }
    // A team of the given ids in order; the first leads.
    static void MakeTeam(std::initializer_list<OBJID> ids) {
        g_objHero.ClearTeam();
        for (OBJID id : ids)
            if (CTeamMember* p = g_objHero.AddTeamMember(id))
                p->id = id;
    }
    void ClickToolbarTeam() { ClickOn(Gi(), 1011); }

    peer::GamePeer m_peer;
};

TEST_F(TeamPanels, TheToolbarShowsThePanelThatFitsTheTeam) {
    struct Case {
        std::vector<OBJID> team;
        unsigned nShown;
    };
    for (const Case& c :
         {Case{{}, 426}, Case{{kTeamHero, kOther}, 427}, Case{{kOther, kTeamHero}, 428}}) {
        SCOPED_TRACE(c.nShown);
        g_objHero.ClearTeam();
        for (OBJID id : c.team)
            g_objHero.AddTeamMember(id)->id = id;
        m_pDlg->DispatchCommand(UICMD_TEAM_CHANGED, 0);
        ClickToolbarTeam();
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
    EXPECT_EQ(PostedByClick(panel, TEAMCREATE_IDC_APPLY),
              (std::vector<std::pair<int, int>>{{26, 0}}));
    // The auto team box asks the server to switch; the box follows the
    // hero's flag each frame, not the click.
    for (bool bFlag : {false, true}) {
        g_objHero.SetTeamAutoJoin(bFlag);
        ClickOn(panel, TEAMCREATE_IDC_AUTO);
        EXPECT_EQ(TeamSent(),
                  (std::vector<std::pair<int, std::uint32_t>>{{bFlag ? 18 : 17, kTeamHero}}));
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
    g_objHero.SetStatus(0x200000, 0);
    for (const auto& [nCmd, nArg] : PostedByClick(panel, TEAMLEADER_IDC_INVITE))
        EXPECT_NE(nCmd, 27);
    EXPECT_EQ(LastLine(), "text 251299");
    g_objHero.SetStatus(0, 0);

    // Auto invite is the hero's own switch: a hint each way, no request.
    g_objHero.SetTeamAutoAccept(false);
    ClickOn(panel, TEAMLEADER_IDC_AUTO_INVITE);
    EXPECT_EQ(LastLine(), "text 250221");
    ClickOn(panel, TEAMLEADER_IDC_AUTO_INVITE);
    EXPECT_EQ(LastLine(), "text 250222");
    EXPECT_FALSE(g_objHero.IsTeamAutoAccept());

    // Forbid joining closes an open team (8) and opens a closed one (9).
    ClickOn(panel, TEAMLEADER_IDC_FORBID);
    g_objHero.SetTeamFlag();
    ClickOn(panel, TEAMLEADER_IDC_FORBID);
    EXPECT_EQ(TeamSent(),
              (std::vector<std::pair<int, std::uint32_t>>{{8, kTeamHero}, {9, kTeamHero}}));

    // A leader alone is told the team ends with the leave; OK sends it.
    ClickOn(panel, TEAMLEADER_IDC_LEAVE);
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    ASSERT_TRUE(box.IsShowingKind(201));
    EXPECT_EQ(box.Text().GetWindowText(), "text 251002");
    box.OnOK();
    EXPECT_EQ(TeamSent(), (std::vector<std::pair<int, std::uint32_t>>{{2, kTeamHero}}));
}

TEST_F(TeamPanels, TheMemberPanelLeavesAfterTheBoxAndCloses) {
    MakeTeam({kOther, kTeamHero});
    CDlgTeamMember& panel = Gi().m_CDlgTeamMember;
    panel.ShowDialog(5);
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
    battle.Reset();
    CDlgTeamCreate& create = Gi().m_CDlgTeamCreate;
    CDlgTeamLeader& leader = Gi().m_CDlgTeamLeader;
    create.ShowDialog(5);
    battle.OnBattleBegin();
    EXPECT_FALSE(create.GetCtrl(TEAMCREATE_IDC_CREATE)->IsWindowEnabled());
    EXPECT_FALSE(create.GetCtrl(TEAMCREATE_IDC_APPLY)->IsWindowEnabled());
    EXPECT_TRUE(create.GetCtrl(TEAMCREATE_IDC_AUTO)->IsWindowEnabled());
    // A greyed button sends nothing; the check box still asks.
    ClickOn(create, TEAMCREATE_IDC_CREATE);
    ClickOn(create, TEAMCREATE_IDC_AUTO);
    EXPECT_EQ(TeamSent(), (std::vector<std::pair<int, std::uint32_t>>{{17, kTeamHero}}));
    // A panel shown in the battle shows the lock too.
    create.ShowDialog(0);
    MakeTeam({kTeamHero, kOther});
    leader.ShowDialog(5);
    EXPECT_FALSE(leader.GetCtrl(TEAMLEADER_IDC_INVITE)->IsWindowEnabled());
    EXPECT_TRUE(leader.GetCtrl(TEAMLEADER_IDC_FORBID)->IsWindowEnabled());

    battle.SetBattleOver();
    battle.ProcessResult();
    for (CTeamPanel* p : Panels())
        EXPECT_FALSE(p->IsBattleLocked()) << p->GetDlgCtrlID();
    EXPECT_TRUE(leader.GetCtrl(TEAMLEADER_IDC_INVITE)->IsWindowEnabled());
    EXPECT_TRUE(create.GetCtrl(TEAMCREATE_IDC_CREATE)->IsWindowEnabled());
    battle.Reset();
    QueryDefaultBattle()->Reset();
    QueryDefaultBattle()->SetActive(false);
}

} // namespace
