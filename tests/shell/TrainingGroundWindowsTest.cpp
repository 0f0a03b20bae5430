// The training ground's member list, teleport window, species hold and
// species list played as a person does: the minimap's and the toolbar's
// buttons, clicks through the GUI's dispatch, the member pages served by the
// loopback peer, the confirmation box, and the pick timer on the manual
// clock.
#include "PeerWindowsFixture.h"

#include "backend/Backend.h"
#include "feature/ChatMsgList.h"
#include "feature/TrainSkillList.h"
#include "feature/TrainingGround.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Dummy.h"
#include "roledata/RoleData.h"
#include "support/ListRecords.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/TipWnd.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMiniMap.h"
#include "ui/quest/DlgSpeciesHold.h"
#include "ui/quest/DlgSpeciesList.h"
#include "ui/quest/DlgTrainMembers.h"
#include "ui/quest/DlgTrainTeleport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace traininggroundwindows {

constexpr OBJID kHero = 1000771;
constexpr std::uint16_t kGroundType = 2085;
constexpr std::uint16_t kRoleType = 2087;
constexpr OBJID kNpc = 400211;

// A request of the client on the ground record: action at 4, its value
// (the player at 12 for action 8, the area at 16 for action 4, else the
// value at 8), page at 33.
struct SentGround {
    int nAction;
    std::uint32_t dwValue;
    int nPage;
    bool operator==(const SentGround&) const = default;
};

struct Member {
    std::uint32_t id;
    std::string strName;
    std::uint32_t dwPower;
    std::uint32_t dwLook;
};

class TrainingGroundWindows : public testshell::PeerLinkedDlg {
protected:
    TrainingGroundWindows() : PeerLinkedDlg(kHero, 500000, true) {
        RegisterMessageHandlers();
        testshell::SetTexts({{170004, "Players: %u"},
                             {170006, "Power %u"},
                             {170035, "No further level"},
                             {170074, "Too soon"},
                             {250376, "Looking at %s"},
                             {170062, "attack"},
                             {170063, "recovery"},
                             {170064, "catch"},
                             {170047, "All of the %s hold"}});
        g_objHero.GetTrainSkillList().Clear();
    }
    ~TrainingGroundWindows() override {
        for (CMyYvDialog* p :
             std::initializer_list<CMyYvDialog*>{&Members(), &Teleport(), &Hold(), &List(), &Box()})
            p->ShowDialog(0);
        g_objHero.GetTrainSkillList().Clear();
        for (int id : {ROLETABLE_KIND_ENTRY, ROLETABLE_KIND_SKILL, ROLETABLE_HOLD_LEVEL})
            RoleDataExQuery()->ClearTable(id);
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgTrainMembers& Members() { return Gi().m_CDlgTrainMembers; }
    CDlgTrainTeleport& Teleport() { return Gi().m_CDlgTrainTeleport; }
    CDlgSpeciesHold& Hold() { return Gi().m_CDlgSpeciesHold; }
    CDlgSpeciesList& List() { return Gi().m_CDlgSpeciesList; }
    CDlgMessageBox& Box() { return m_pDlg->m_dlgMsgBox; }
    CTrainingGround& Ground() { return g_objHero.GetTrainingGround(); }
    std::string TextOf(CYvDialog& dlg, unsigned id) { return dlg.GetCtrl(id)->GetWindowText(); }
    bool Shown(CYvDialog& dlg, unsigned id) { return dlg.GetCtrl(id)->IsWindowVisible(); }
    bool Enabled(CYvDialog& dlg, unsigned id) { return dlg.GetCtrl(id)->IsWindowEnabled(); }

    static void Pump() { testshell::PumpAll(); }
    // The training ground's map (document 9999), or another one.
    static void EnterMap(int nDoc) {
        const std::string file = "doc" + std::to_string(nDoc) + ".DMap";
        std::ofstream(file) << "BRISEL-MAP 1\nsize 8 8\ndoc " << nDoc
                            << "\nrows\n........\n........\n........\n........\n........\n"
                               "........\n........\n........\n";
        ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap(file.c_str()));
        QueryDefaultGamemap()->SetMapId(nDoc + 1);
    }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    static void MouseAt(UINT msg, POINT pt) {
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
        if (msg == WM_LBUTTONDOWN)
            YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(msg, 0, at);
        if (msg == WM_LBUTTONDOWN)
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) {
        dlg.BringWindowToTop();
        CYvCtrl* p = dlg.GetCtrl(nCtrlId);
        ASSERT_NE(p, nullptr) << nCtrlId;
        ASSERT_TRUE(p->IsWindowVisible()) << nCtrlId;
        MouseAt(WM_LBUTTONDOWN, Centre(*p));
    }
    void ClickOk() { ClickOn(Box(), Box().OkButton().GetDlgCtrlID()); }

    static std::uint32_t ValueOf(const peer::Record& r) {
        switch (r.Get<std::uint16_t>(4)) {
        case 8:
            EXPECT_EQ(r.Get<std::uint32_t>(8), 0u);
            return r.Get<std::uint32_t>(12);
        case 4:
            EXPECT_EQ(r.Get<std::uint32_t>(8), 0u);
            return r.Get<std::uint32_t>(16);
        default:
            return r.Get<std::uint32_t>(8);
        }
    }
    std::vector<SentGround> GroundSent() {
        std::vector<SentGround> out;
        for (const peer::Record& r : Sent())
            if (r.type == kGroundType)
                out.push_back({r.Get<std::uint16_t>(4), ValueOf(r), r.Get<std::uint8_t>(33)});
        return out;
    }
    // A member page as the server sends it: action 7, the total at 32, the
    // lines "id name power look" at 34.
    void ServeMembers(std::uint8_t ucTotal, const std::vector<Member>& members) {
        std::vector<std::string> lines;
        for (const Member& m : members)
            lines.push_back(std::to_string(m.id) + " " + m.strName + " " +
                            std::to_string(m.dwPower) + " " + std::to_string(m.dwLook));
        const unsigned nBefore = Members().GetRefreshCount();
        ASSERT_TRUE(m_peer.SendRecord(
            kGroundType, testsupport::TrainingGroundPayload(7, 0, 0, 0, ucTotal, lines)));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return Members().GetRefreshCount() != nBefore;
        }));
    }
    static std::vector<Member> Page(std::uint32_t idFirst, int nCount) {
        std::vector<Member> out;
        for (int i = 0; i < nCount; ++i)
            out.push_back({idFirst + static_cast<std::uint32_t>(i), "P" + std::to_string(i),
                           1000u + static_cast<std::uint32_t>(i),
                           12340000u + static_cast<std::uint32_t>(i)});
        return out;
    }
    // The hero stands in a spot (a skill training admitted).
    void EnterSpot() {
        Ground().OnEnter(700001, 0, 1);
        Pump();
        ASSERT_TRUE(Ground().IsInTraining());
    }

    // ---- Species ----
    static void SetSpecies(int nFilter, const std::vector<std::uint32_t>& ids) {
        for (std::uint32_t j = 0; j < ids.size(); ++j) {
            CRoleRecord rec(4);
            rec.PutU32(0, ids[j]);
            RoleDataExQuery()->SetRecord(ROLETABLE_KIND_ENTRY,
                                         RoleKey(static_cast<std::uint32_t>(nFilter), j), rec);
        }
    }
    static void SetSpan(int nHold, int nLevel, std::uint32_t dwSpan) {
        CRoleRecord rec(HoldLevelLayout::DESCRIPTION + 4);
        rec.PutU32(HoldLevelLayout::SPAN, dwSpan);
        RoleDataExQuery()->SetRecord(
            ROLETABLE_HOLD_LEVEL,
            RoleKey(static_cast<std::uint32_t>(nHold), static_cast<std::uint32_t>(nLevel)), rec);
    }
    static std::vector<int> Cells(CMyYvGrid& grid) { return testshell::GridItemIds(grid); }
    void ClickCell(CYvDialog& dlg, CMyYvGrid& grid, POINT cell) {
        dlg.BringWindowToTop();
        const POINT at = grid.GetGridPnt(cell);
        MouseAt(WM_LBUTTONDOWN, POINT{at.x + 5, at.y + 5});
    }
    void ClickToolbarSpecies() {
        CMyYvButton* p = Gi().GetToolbarButton(1014);
        ASSERT_NE(p, nullptr);
        Gi().BringWindowToTop();
        MouseAt(WM_LBUTTONDOWN, Centre(*p));
    }
};

TEST_F(TrainingGroundWindows, TheMemberListPagesTheGroundsPlayers) {
    EnterMap(9999);
    // The minimap's members button shows once the frame saw the ground.
    CDlgMiniMap& miniMap = Gi().m_CDlgMiniMap;
    miniMap.ShowDialog(5);
    miniMap.Show();
    ClickOn(miniMap, MINIMAP_IDC_TRAIN_MEMBERS);
    ASSERT_TRUE(Members().IsWindowVisible());
    EXPECT_EQ(GroundSent(), (std::vector<SentGround>{{7, 0, 0}}));

    // 25 players: ten on the first page, the hero among them with a name
    // that does not fit a role's name field (cut before its double-byte
    // character).
    std::vector<Member> first = Page(600, 10);
    first[2] = {kHero, "ABCDEFGHIJKLMN\xb0\xa1Z", 4321, 20030000};
    ServeMembers(25, first);
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::IDC_TOTAL), "Players: 25");
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::IDC_PAGE), "1/3");
    EXPECT_TRUE(Enabled(Members(), CDlgTrainMembers::IDC_NEXT));
    EXPECT_FALSE(Enabled(Members(), CDlgTrainMembers::IDC_PREV));
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::NameId(0)), "P0");
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::PowerId(0)), "Power 1000");
    EXPECT_TRUE(Shown(Members(), CDlgTrainMembers::LookId(0)));
    EXPECT_TRUE(Shown(Members(), CDlgTrainMembers::TeleportId(9)));
    // The hero's own row: green, without look and teleport.
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::NameId(2)), "ABCDEFGHIJKLMN");
    EXPECT_EQ(Members().GetCtrl(CDlgTrainMembers::NameId(2))->GetFontColor(),
              CDlgTrainMembers::OWN_COLOUR);
    EXPECT_FALSE(Shown(Members(), CDlgTrainMembers::LookId(2)));
    EXPECT_FALSE(Shown(Members(), CDlgTrainMembers::TeleportId(2)));

    // Next asks page 1 and waits for it; page 3 of 3 has five rows.
    ClickOn(Members(), CDlgTrainMembers::IDC_NEXT);
    EXPECT_EQ(GroundSent(), (std::vector<SentGround>{{7, 0, 1}}));
    EXPECT_FALSE(Enabled(Members(), CDlgTrainMembers::IDC_NEXT));
    ServeMembers(25, Page(610, 10));
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::IDC_PAGE), "2/3");
    EXPECT_TRUE(Enabled(Members(), CDlgTrainMembers::IDC_PREV));
    ClickOn(Members(), CDlgTrainMembers::IDC_NEXT);
    EXPECT_EQ(GroundSent(), (std::vector<SentGround>{{7, 0, 2}}));
    ServeMembers(25, Page(620, 5));
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::IDC_PAGE), "3/3");
    EXPECT_FALSE(Enabled(Members(), CDlgTrainMembers::IDC_NEXT));
    EXPECT_TRUE(Shown(Members(), CDlgTrainMembers::HeadId(4)));
    for (int r = 5; r < CDlgTrainMembers::ROWS; ++r) {
        EXPECT_FALSE(Members().IsRowUsed(r)) << r;
        EXPECT_FALSE(Shown(Members(), CDlgTrainMembers::HeadId(r))) << r;
        EXPECT_FALSE(Shown(Members(), CDlgTrainMembers::TeleportId(r))) << r;
    }

    // The button toggles the list; showing it asks the first page again,
    // and an empty ground empties it: no rows, "1/0".
    ClickOn(miniMap, MINIMAP_IDC_TRAIN_MEMBERS);
    EXPECT_FALSE(Members().IsWindowVisible());
    ClickOn(miniMap, MINIMAP_IDC_TRAIN_MEMBERS);
    EXPECT_EQ(GroundSent(), (std::vector<SentGround>{{7, 0, 0}}));
    ServeMembers(0, {});
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::IDC_TOTAL), "Players: 0");
    EXPECT_EQ(TextOf(Members(), CDlgTrainMembers::IDC_PAGE), "1/0");
    for (int r = 0; r < CDlgTrainMembers::ROWS; ++r)
        EXPECT_FALSE(Shown(Members(), CDlgTrainMembers::HeadId(r))) << r;
}

TEST_F(TrainingGroundWindows, ARowIsSelectedOnlyOverItsHeadAndARightClickWhispers) {
    EnterMap(9999);
    Members().ShowDialog(5);
    Sent();
    std::vector<Member> page = Page(700, 3);
    page[0].id = kHero;
    ServeMembers(3, page);
    auto AtRow = [&](int nRow, int dy) {
        POINT pt = Centre(*Members().GetCtrl(CDlgTrainMembers::HeadId(nRow)));
        pt.y += dy;
        return pt;
    };
    Members().BringWindowToTop();
    MouseAt(WM_LBUTTONDOWN, AtRow(1, 0));
    EXPECT_EQ(Members().GetSelectedRow(), 1);
    // Between two heads, and over an empty row: no row.
    MouseAt(WM_LBUTTONDOWN, AtRow(1, 16));
    MouseAt(WM_LBUTTONDOWN, AtRow(5, 0));
    EXPECT_EQ(Members().GetSelectedRow(), 1);
    // The selected row's name stands 10 pixels right of the others'.
    RECT rcSel{};
    RECT rcOther{};
    Members().GetCtrl(CDlgTrainMembers::NameId(1))->GetWindowRect(rcSel);
    Members().GetCtrl(CDlgTrainMembers::NameId(2))->GetWindowRect(rcOther);
    EXPECT_EQ(rcSel.left, rcOther.left + 10);
    // Its head is drawn grown by 5 pixels on every side; the others' not.
    auto Zoom = [&](int nRow) {
        return static_cast<CMyYvImage*>(Members().GetCtrl(CDlgTrainMembers::HeadId(nRow)))
            ->GetZoom();
    };
    EXPECT_EQ(Zoom(1), 5);
    EXPECT_EQ(Zoom(2), 0);

    // A right click on another player: the whisper target, the list stays.
    MouseAt(WM_RBUTTONDOWN, AtRow(2, 0));
    EXPECT_EQ(Members().GetSelectedRow(), 2);
    EXPECT_EQ(Zoom(1), 0);
    EXPECT_EQ(Zoom(2), 5);
    EXPECT_TRUE(Members().IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgChatInput.GetTargetText(), "P2");
    // On the hero's own row: selected, no whisper.
    MouseAt(WM_RBUTTONDOWN, AtRow(0, 0));
    EXPECT_EQ(Members().GetSelectedRow(), 0);
    EXPECT_EQ(Gi().m_CDlgChatInput.GetTargetText(), "P2");
    EXPECT_TRUE(Members().IsWindowVisible());
}

TEST_F(TrainingGroundWindows, MovesOutOfASpotAreConfirmedAndOthersActAtOnce) {
    EnterMap(9999);
    Members().ShowDialog(5);
    Sent();
    ServeMembers(2, Page(501, 2));
    CDlgMiniMap& miniMap = Gi().m_CDlgMiniMap;
    miniMap.ShowDialog(5);
    miniMap.Show();
    Teleport().ShowDialog(5);

    // Outside a spot every move goes at once; the member out of view makes
    // the list ask its first page again.
    ClickOn(Members(), CDlgTrainMembers::TeleportId(1));
    EXPECT_EQ(GroundSent(), (std::vector<SentGround>{{8, 502, 0}, {7, 0, 0}}));
    ClickOn(Teleport(), CDlgTrainTeleport::IDC_SPECIES_AREA);
    EXPECT_EQ(GroundSent(), (std::vector<SentGround>{{4, 1, 0}}));
    ClickOn(miniMap, MINIMAP_IDC_TELEPORT);
    EXPECT_EQ(GroundSent(), (std::vector<SentGround>{{8, 0, 0}}));
    EXPECT_FALSE(Box().IsWindowVisible());

    // In a spot each asks first; the OK leaves the spot, then moves.
    EnterSpot();
    Sent();
    const struct {
        const char* what;
        std::function<void()> click;
        int nKind;
        std::vector<SentGround> before;
        std::vector<SentGround> ok;
    } cases[] = {
        {"member",
         [&] { ClickOn(Members(), CDlgTrainMembers::TeleportId(0)); },
         4100,
         {{7, 0, 0}},
         {{6, 0, 0}, {8, 501, 0}}},
        {"flee area",
         [&] { ClickOn(Teleport(), CDlgTrainTeleport::IDC_FLEE_AREA); },
         4101,
         {},
         {{6, 0, 0}, {4, 2, 0}}},
        {"instructor",
         [&] { ClickOn(miniMap, MINIMAP_IDC_TELEPORT); },
         4100,
         {},
         {{6, 0, 0}, {8, 0, 0}}},
        {"leave",
         [&] { ClickOn(Teleport(), CDlgTrainTeleport::IDC_LEAVE); },
         4102,
         {},
         {{2, 0, 0}}},
    };
    for (const auto& c : cases) {
        Teleport().ShowDialog(5);
        c.click();
        ASSERT_TRUE(Box().IsShowingKind(c.nKind)) << c.what;
        EXPECT_EQ(GroundSent(), c.before) << c.what;
        ClickOk();
        EXPECT_EQ(GroundSent(), c.ok) << c.what;
    }
    // The leave's OK took the teleport window down.
    EXPECT_FALSE(Teleport().IsWindowVisible());

    // Leaving outside a spot: at once, and the window hides.
    Ground().Reset();
    Teleport().ShowDialog(5);
    ClickOn(Teleport(), CDlgTrainTeleport::IDC_LEAVE);
    EXPECT_EQ(GroundSent(), (std::vector<SentGround>{{2, 0, 0}}));
    EXPECT_FALSE(Teleport().IsWindowVisible());
    EXPECT_FALSE(Box().IsWindowVisible());
}

TEST_F(TrainingGroundWindows, ALookAsksTheServerForAPlayerOutOfView) {
    EnterMap(9999);
    Members().ShowDialog(5);
    Sent();
    ServeMembers(2, Page(801, 2));
    // In view: shown at once with the line naming the player.
    HoverRole(801, 1);
    ClickOn(Members(), CDlgTrainMembers::LookId(0));
    EXPECT_EQ(testshell::LastChatLine(),
              (std::pair<std::string, int>{"Looking at P0", CHAT_CHANNEL_SYSTEM}));
    // Out of view: asked once; again within 2000 ms says so instead.
    auto RoleAsks = [&] {
        int n = 0;
        for (const peer::Record& r : Sent())
            n += r.type == kRoleType && r.Get<std::uint32_t>(4) == 802 ? 1 : 0;
        return n;
    };
    ClickOn(Members(), CDlgTrainMembers::LookId(1));
    EXPECT_EQ(RoleAsks(), 1);
    m_clock.Advance(1999);
    ClickOn(Members(), CDlgTrainMembers::LookId(1));
    EXPECT_EQ(RoleAsks(), 0);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "Too soon");
    m_clock.Advance(1);
    ClickOn(Members(), CDlgTrainMembers::LookId(1));
    EXPECT_EQ(RoleAsks(), 1);
}

TEST_F(TrainingGroundWindows, TheHoldSortsSpeciesIntoLevelBands) {
    // Levels of the recovery hold; 9 is never trained (level 1).
    const struct {
        std::uint32_t id;
        int nLevel;
        int nRow;
    } species[] = {{1, 99, 0}, {2, 100, 0}, {3, 119, 0}, {4, 120, -1}, {5, 45, 3},
                   {6, 98, 1}, {7, 19, 5},  {8, 20, 4},  {9, 0, 5}};
    std::vector<std::uint32_t> ids;
    for (const auto& s : species) {
        ids.push_back(s.id);
        if (s.nLevel != 0)
            g_objHero.GetTrainSkillList().SetSkill(2, s.nLevel, 0, s.id);
    }
    SetSpecies(0, ids);
    ClickToolbarSpecies();
    ASSERT_TRUE(Hold().IsWindowVisible());
    EXPECT_EQ(Hold().GetHold(), 2);
    EXPECT_FALSE(Hold().IsPickMode());
    // Highest level first within a band; the level 120 nowhere.
    EXPECT_EQ(Cells(Hold().GetGrid(0)), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(Cells(Hold().GetGrid(1)), (std::vector<int>{6}));
    EXPECT_EQ(Cells(Hold().GetGrid(2)), (std::vector<int>{}));
    EXPECT_EQ(Cells(Hold().GetGrid(3)), (std::vector<int>{5}));
    EXPECT_EQ(Cells(Hold().GetGrid(4)), (std::vector<int>{8}));
    EXPECT_EQ(Cells(Hold().GetGrid(5)), (std::vector<int>{7, 9}));
    EXPECT_EQ(TextOf(Hold(), CDlgSpeciesHold::PAGE_IDS[2]), "1/1");
    EXPECT_FALSE(Enabled(Hold(), CDlgSpeciesHold::UP_IDS[2]));
    EXPECT_FALSE(Enabled(Hold(), CDlgSpeciesHold::DOWN_IDS[2]));
    // Another hold: nothing trained there, all in the bottom row.
    ClickOn(Hold(), CDlgSpeciesHold::IDC_HOLD_ATTACK);
    EXPECT_EQ(Hold().GetHold(), 1);
    EXPECT_EQ(Cells(Hold().GetGrid(5)).size(), ids.size());
    EXPECT_EQ(Hold().GetCtrl(CDlgSpeciesHold::FILTER_IDS[0])->GetTip(), "All of the attack hold");
    // The toolbar button hides the shown hold.
    ClickToolbarSpecies();
    EXPECT_FALSE(Hold().IsWindowVisible());
}

TEST_F(TrainingGroundWindows, ABandPagesItsSpeciesEighteenAtATime) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 1; i <= 40; ++i) {
        ids.push_back(1000 + i);
        g_objHero.GetTrainSkillList().SetSkill(2, 50, 0, 1000 + i);
    }
    SetSpecies(0, ids);
    SetSpecies(1, {1001});
    ClickToolbarSpecies();
    const int nRow = 3; // levels 40 to 59
    EXPECT_EQ(TextOf(Hold(), CDlgSpeciesHold::PAGE_IDS[nRow]), "1/3");
    EXPECT_FALSE(Enabled(Hold(), CDlgSpeciesHold::UP_IDS[nRow]));
    ClickOn(Hold(), CDlgSpeciesHold::DOWN_IDS[nRow]);
    ClickOn(Hold(), CDlgSpeciesHold::DOWN_IDS[nRow]);
    EXPECT_EQ(TextOf(Hold(), CDlgSpeciesHold::PAGE_IDS[nRow]), "3/3");
    EXPECT_EQ(Cells(Hold().GetGrid(nRow)), (std::vector<int>{1037, 1038, 1039, 1040}));
    EXPECT_FALSE(Enabled(Hold(), CDlgSpeciesHold::DOWN_IDS[nRow]));
    EXPECT_TRUE(Enabled(Hold(), CDlgSpeciesHold::UP_IDS[nRow]));
    // A filter goes back to page 1.
    ClickOn(Hold(), CDlgSpeciesHold::FILTER_IDS[1]);
    EXPECT_EQ(Hold().GetFilter(), 1);
    EXPECT_EQ(Hold().GetRowPage(nRow), 1);
    EXPECT_EQ(Cells(Hold().GetGrid(nRow)), (std::vector<int>{1001}));
}

TEST_F(TrainingGroundWindows, APickInTheGroundWalksToTheNpcAndAsksOnArrival) {
    EnterMap(9999);
    SetSpecies(0, {11, 12, 13});
    g_objHero.GetTrainSkillList().SetSkill(3, 30, 0, 12);
    g_objHero.GetTrainSkillList().SetSkill(3, 5, 0, 13);
    SetSpan(3, 1, 100);
    SetSpan(3, 5, 100);
    SetSpan(3, 30, 0); // 12 is at its last level
    HoverRole(kNpc, CDlgSpeciesHold::TRAINING_NPC_KIND);
    Ground().SetTrainingNpc(kNpc);
    // The server's ask: the pick mode on.
    m_pDlg->DispatchCommand(UICMD_WINDOW_LAYOUT, '3');
    Pump();
    ASSERT_TRUE(Hold().IsWindowVisible());
    ASSERT_TRUE(Hold().IsPickMode());
    ClickOn(Hold(), CDlgSpeciesHold::IDC_HOLD_CATCH);

    // The last level refuses on the hint channel.
    ClickCell(Hold(), Hold().GetGrid(4), POINT{0, 0});
    EXPECT_EQ(testshell::LastChatLine(), (std::pair<std::string, int>{"No further level", 2017}));
    EXPECT_NE(g_objHero.GetCommand().idTarget, kNpc);

    // A trainable one (the bottom row lists level 5 before the untrained
    // one): the hero walks to the NPC, the cell shows the mark,
    // and the hold closes a second later.
    ClickCell(Hold(), Hold().GetGrid(5), POINT{0, 0});
    EXPECT_EQ(g_objHero.GetCommand().idTarget, kNpc);
    EXPECT_EQ(Ground().GetWantedId(), 3u);
    EXPECT_EQ(Ground().GetWantedValue(), 13u);
    EXPECT_TRUE(Hold().GetGrid(5).TestGridEffect(POINT{0, 0}, "training03"));
    m_clock.Advance(999);
    Hold().Show();
    EXPECT_TRUE(Hold().IsWindowVisible());
    m_clock.Advance(1);
    Hold().Show();
    EXPECT_FALSE(Hold().IsWindowVisible());
    EXPECT_FALSE(Hold().GetGrid(5).TestGridEffect(POINT{0, 0}, "training03"));

    // Arriving asks the training: action 5, the NPC at 8, the hold at 16,
    // the species at 20.
    Sent();
    Ground().Process();
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, kGroundType);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 5);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kNpc);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 3u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(20), 13u);
    EXPECT_TRUE(Ground().IsInTraining());
    EXPECT_FALSE(Ground().WasInSpot());

    // In that training, picking the same species only closes the hold.
    Ground().OnEnter(3, 13, 1);
    ClickToolbarSpecies();
    ASSERT_TRUE(Hold().IsWindowVisible());
    EXPECT_EQ(Hold().GetHold(), 3);
    EXPECT_FALSE(Hold().IsPickMode());
    ClickCell(Hold(), Hold().GetGrid(5), POINT{0, 0});
    EXPECT_FALSE(Hold().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
    // Without the pick mode (the toolbar's opening) nothing starts.
    ClickToolbarSpecies();
    Ground().SetWantedPos(0, 0);
    ClickCell(Hold(), Hold().GetGrid(5), POINT{1, 0});
    EXPECT_EQ(Ground().GetWantedValue(), 0u);
}

TEST_F(TrainingGroundWindows, TheListShowsTenLevelsOfTheBand) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < 25; ++i) {
        ids.push_back(2000 + i);
        g_objHero.GetTrainSkillList().SetSkill(2, 21, 0, 2000 + i);
    }
    for (const auto& [id, level] : std::initializer_list<std::pair<std::uint32_t, int>>{
             {3001, 90}, {3002, 99}, {3003, 30}, {3004, 89}})
        g_objHero.GetTrainSkillList().SetSkill(2, level, 0, id);
    for (std::uint32_t id : {3001u, 3002u, 3003u, 3004u})
        ids.push_back(id);
    SetSpecies(0, ids);
    SetSpecies(2, {3001});
    ClickToolbarSpecies();
    // The top band's "+": 90 to 99.
    ClickOn(Hold(), CDlgSpeciesHold::LIST_IDS[0]);
    ASSERT_TRUE(List().IsWindowVisible());
    EXPECT_EQ(List().GetStart(), 90);
    EXPECT_FALSE(Enabled(List(), CDlgSpeciesList::IDC_LEVELS_UP));
    EXPECT_TRUE(Enabled(List(), CDlgSpeciesList::IDC_LEVELS_DOWN));
    EXPECT_EQ(Cells(List().GetGrid(9)), (std::vector<int>{3001}));
    EXPECT_EQ(Cells(List().GetGrid(0)), (std::vector<int>{3002}));
    // Placed beside the hold.
    RECT rcHold{};
    RECT rcList{};
    Hold().GetWindowRect(rcHold);
    List().GetWindowRect(rcList);
    EXPECT_TRUE(rcList.left == rcHold.right + 10 || rcList.right == rcHold.left - 20);

    // Down from 90 goes to 81 (81 to 90), then 71.
    ClickOn(List(), CDlgSpeciesList::IDC_LEVELS_DOWN);
    EXPECT_EQ(List().GetStart(), 81);
    EXPECT_EQ(Cells(List().GetGrid(0)), (std::vector<int>{3001}));
    EXPECT_EQ(Cells(List().GetGrid(1)), (std::vector<int>{3004}));
    EXPECT_TRUE(Enabled(List(), CDlgSpeciesList::IDC_LEVELS_UP));

    // The band of levels 20 to 39 opens at 21.
    ClickOn(Hold(), CDlgSpeciesHold::LIST_IDS[4]);
    EXPECT_EQ(List().GetStart(), 21);
    // 25 of level 21 in the bottom row, 30 in the top one.
    EXPECT_EQ(TextOf(List(), CDlgSpeciesList::PAGE_IDS[9]), "1/3");
    EXPECT_EQ(Cells(List().GetGrid(0)), (std::vector<int>{3003}));
    ClickOn(List(), CDlgSpeciesList::FORWARD_IDS[9]);
    ClickOn(List(), CDlgSpeciesList::FORWARD_IDS[9]);
    EXPECT_EQ(TextOf(List(), CDlgSpeciesList::PAGE_IDS[9]), "3/3");
    EXPECT_EQ(Cells(List().GetGrid(9)).size(), 5u);
    EXPECT_FALSE(Enabled(List(), CDlgSpeciesList::FORWARD_IDS[9]));

    // A filter in the hold follows into the visible list from page 1.
    ClickOn(Hold(), CDlgSpeciesHold::FILTER_IDS[3]);
    EXPECT_EQ(List().GetFilter(), 3);
    EXPECT_EQ(List().GetRowPage(9), 1);
    EXPECT_EQ(List().GetStart(), 21);
    EXPECT_TRUE(Cells(List().GetGrid(9)).empty());

    // The bottom band's "+": 1 to 10, down disabled.
    ClickOn(Hold(), CDlgSpeciesHold::LIST_IDS[5]);
    EXPECT_EQ(List().GetStart(), 1);
    EXPECT_FALSE(Enabled(List(), CDlgSpeciesList::IDC_LEVELS_DOWN));
    EXPECT_EQ(List().Open(4, 1, 0), 0);
    EXPECT_EQ(List().Open(2, 100, 0), 0);
    EXPECT_EQ(List().GetStart(), 1);

    // In the training ground the lists are closed to the hold.
    List().ShowDialog(0);
    EnterMap(9999);
    Hold().Show();
    EXPECT_FALSE(Enabled(Hold(), CDlgSpeciesHold::LIST_IDS[0]));
}

// The kind tip of the hold: the mouse rests on a cell and the frame draws.
class SpeciesHoldTip : public TrainingGroundWindows {
protected:
    // A kind of the humanoid family (skill id / 100000 = 2).
    static constexpr std::uint32_t kFox = 200007;
    static constexpr std::uint32_t kFoxLook = 4711;

    SpeciesHoldTip() {
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string());
        RoleDataExQuery()->SetRecord(
            ROLETABLE_KIND_SKILL, kFox,
            CRoleRecord(40).PutText(KindSkillLayout::NAME, "Fox", KindSkillLayout::NAME_SIZE));
        RoleDataQuery()->SetRecord(ROLETABLE_PREVIEW_FIGURE, kFox,
                                   CRoleRecord(16).PutU32(PREVIEWFIGURE_LOOK, kFoxLook));
        for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
            GameDataSetQuery()->SetAni(kControlAni, std::string("Main_LevNum") + digit, {{8, 10}});
        GameDataSetQuery()->SetAni(kControlAni, "Main_LevChar", {{12, 10}});
    }
    ~SpeciesHoldTip() override { RoleDataQuery()->ClearTable(ROLETABLE_PREVIEW_FIGURE); }

    static void SetLevel(int nHold, int nLevel, std::uint32_t dwStart, std::uint32_t dwSpan,
                         const std::string& strDescription) {
        CRoleRecord rec(HoldLevelLayout::DESCRIPTION + HoldLevelLayout::DESCRIPTION_SIZE);
        rec.PutU32(HoldLevelLayout::START_EXP, dwStart)
            .PutU32(HoldLevelLayout::SPAN, dwSpan)
            .PutText(HoldLevelLayout::DESCRIPTION, strDescription,
                     HoldLevelLayout::DESCRIPTION_SIZE);
        RoleDataExQuery()->SetRecord(
            ROLETABLE_HOLD_LEVEL,
            RoleKey(static_cast<std::uint32_t>(nHold), static_cast<std::uint32_t>(nLevel)), rec);
    }
    static std::string Text(std::uint32_t id) { return GameDataSetQuery()->GetStr(id); }
    // A shipped text of one "%s" with its value.
    static std::string Text(std::uint32_t id, const std::string& value) {
        std::string text = Text(id);
        const std::size_t at = text.find("%s");
        return at == std::string::npos ? text : text.replace(at, 2, value);
    }

    struct SDrawn {
        std::vector<std::string> texts;
        // The pictures of the control file: name and top-left corner.
        std::vector<std::tuple<std::string, int, int>> pictures;
        // A line drawn, wrapped over one or more pieces.
        bool Has(const std::string& text) const {
            for (std::size_t i = 0; i < texts.size(); ++i) {
                std::string joined;
                for (std::size_t j = i; j < texts.size() && joined.size() < text.size(); ++j)
                    joined += texts[j];
                if (joined == text)
                    return true;
            }
            return false;
        }
        // Where the level's digits stand (the tip's box + (110, 32)).
        POINT LevelAt() const {
            for (const auto& [name, x, y] : pictures)
                if (name.rfind("Main_LevNum", 0) == 0)
                    return POINT{x - 110, y - 32};
            return POINT{-1, -1};
        }
    };
    // The mouse moves onto the cell of the row's grid; one frame is drawn.
    SDrawn HoverFrame(int nRow, POINT cell) {
        Hold().BringWindowToTop();
        const POINT at = Hold().GetGrid(nRow).GetGridPnt(cell);
        MouseAt(WM_MOUSEMOVE, POINT{at.x + 5, at.y + 5});
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        SDrawn out;
        out.texts = plat::gfx::Strings();
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
            const std::size_t a = c.text.find(':');
            const std::size_t b = c.text.rfind(':');
            const std::string name = c.text.substr(a + 1, b - a - 1);
            if (name.rfind("Main_Lev", 0) == 0)
                out.pictures.emplace_back(name, c.x1, c.y1);
        }
        return out;
    }
    void OpenHold(int nHold) {
        ClickToolbarSpecies();
        ASSERT_TRUE(Hold().IsWindowVisible());
        const unsigned ids[] = {CDlgSpeciesHold::IDC_HOLD_ATTACK,
                                CDlgSpeciesHold::IDC_HOLD_RECOVERY,
                                CDlgSpeciesHold::IDC_HOLD_CATCH};
        if (Hold().GetHold() != nHold)
            ClickOn(Hold(), ids[nHold - 1]);
        ASSERT_EQ(Hold().GetHold(), nHold);
    }

    const plat::ScopedRecording m_recording{true};
};

TEST_F(SpeciesHoldTip, HoveringAKindShowsItsLevelExperienceAndLevelsPerHold) {
    SetSpecies(0, {kFox});
    const struct {
        int nHold;
        std::uint32_t idTraining, idLevel, idNext;
    } holds[] = {
        {1, 170054, 170055, 170056},
        {2, 170019, 170023, 170024},
        {3, 170018, 170021, 170022},
    };
    for (const auto& h : holds) {
        SCOPED_TRACE(h.nHold);
        // Level 12 of this hold, 150 into a span of 500; the level above
        // is described too.
        g_objHero.GetTrainSkillList().SetSkill(h.nHold, 12, 1150, kFox);
        SetLevel(h.nHold, 12, 1000, 500, "stronger bite " + std::to_string(h.nHold));
        SetLevel(h.nHold, 13, 1500, 600, "sharper claws " + std::to_string(h.nHold));
        OpenHold(h.nHold);
        CDummy* pPreview = PhantlingTipHost()->GetPreviewRole();
        ASSERT_NE(pPreview, nullptr);
        pPreview->SetLook(1);
        const SDrawn drawn = HoverFrame(5, POINT{0, 0});
        const std::string levels = std::to_string(h.nHold);
        for (const std::string& line :
             {std::string("Fox"), std::string("Family: Humanoid"), Text(h.idTraining, "Fox"),
              std::string("Experience 150 / 500"), Text(h.idLevel, "stronger bite " + levels),
              Text(h.idNext, "sharper claws " + levels)})
            EXPECT_TRUE(drawn.Has(line)) << line;
        EXPECT_FALSE(drawn.Has(Text(170067)));
        // The level as pictures, ten pixels apart, the level mark last.
        const POINT box = drawn.LevelAt();
        EXPECT_EQ(drawn.pictures, (std::vector<std::tuple<std::string, int, int>>{
                                      {"Main_LevNum1", box.x + 110, box.y + 32},
                                      {"Main_LevNum2", box.x + 120, box.y + 32},
                                      {"Main_LevChar", box.x + 130, box.y + 32}}));
        // The shared look preview took the kind's look.
        ASSERT_NE(pPreview->GetRole(), nullptr);
        EXPECT_EQ(pPreview->GetRole()->GetLookValue(), static_cast<int>(kFoxLook));
        ClickToolbarSpecies();
        g_objHero.GetTrainSkillList().Clear();
    }
}

// Without its picture a kind shows as a tile that names it.
TEST_F(SpeciesHoldTip, AKindWithoutItsPictureShowsAsATileNamedForIt) {
    SetSpecies(0, {kFox});
    OpenHold(1);
    plat::gfx::Reset();
    Hold().Show();
    const auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [](const plat::gfx::DrawCall& c) {
        return (c.c & plat::backend::kPictureOwnLabel) != 0 && c.face == "Fox";
    }));
    ClickToolbarSpecies();
}

TEST_F(SpeciesHoldTip, TheTipStandsRightOfTheHoldOrLeftWhereTheScreenEnds) {
    SetSpecies(0, {kFox});
    SetLevel(2, 1, 0, 100, "first steps");
    OpenHold(2);
    RECT rcHold{};
    Hold().GetWindowRect(rcHold);
    const int w = rcHold.right - rcHold.left;
    const int h = rcHold.bottom - rcHold.top;
    const int sw = CMyBitmap::GetScreenWidth();
    // The hold's left edge and where the tip's box then stands.
    const struct {
        int nLeft;
        int nTipX;
    } cases[] = {
        {0, w + 10},
        {sw - w - 350, sw - 340},           // the box ends at the screen's edge
        {sw - w - 349, sw - w - 349 - 350}, // one pixel more: on the left
        {sw - w, sw - w - 350},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nLeft);
        Hold().MoveWindow(c.nLeft, rcHold.top, w, h);
        const SDrawn drawn = HoverFrame(5, POINT{0, 0});
        ASSERT_FALSE(drawn.pictures.empty());
        RECT rcGrid{};
        Hold().GetGrid(5).GetWindowRect(rcGrid);
        EXPECT_EQ(drawn.LevelAt().x, c.nTipX);
        EXPECT_EQ(drawn.LevelAt().y, rcGrid.top);
    }
}

TEST_F(SpeciesHoldTip, NoTipWithoutAKindItsRecordOrItsLevelRecord) {
    constexpr std::uint32_t kNameless = 300001; // no skill record
    constexpr std::uint32_t kUnlevelled = 300002;
    RoleDataExQuery()->SetRecord(
        ROLETABLE_KIND_SKILL, kUnlevelled,
        CRoleRecord(40).PutText(KindSkillLayout::NAME, "Owl", KindSkillLayout::NAME_SIZE));
    // All three in the bottom row: the fox at level 3, the other two
    // untrained; only the fox's level is described.
    SetSpecies(0, {kFox, kNameless, kUnlevelled});
    g_objHero.GetTrainSkillList().SetSkill(2, 3, 40, kFox);
    SetLevel(2, 3, 0, 100, "third steps");
    OpenHold(2);
    ASSERT_EQ(Cells(Hold().GetGrid(5)),
              (std::vector<int>{static_cast<int>(kFox), static_cast<int>(kNameless),
                                static_cast<int>(kUnlevelled)}));
    // The fox's cell shows the tip, so the frame draws tips.
    EXPECT_TRUE(HoverFrame(5, POINT{0, 0}).Has(Text(170023, "third steps")));
    const struct {
        const char* what;
        POINT cell;
    } cases[] = {
        {"no skill record", {1, 0}},
        {"no level record", {2, 0}},
        {"an empty cell", {3, 0}},
    };
    for (const auto& c : cases) {
        const SDrawn drawn = HoverFrame(5, c.cell);
        EXPECT_TRUE(drawn.pictures.empty()) << c.what;
        EXPECT_FALSE(drawn.Has("Owl")) << c.what;
        EXPECT_FALSE(drawn.Has(Text(170019).replace(Text(170019).find("%s"), 2, "Owl"))) << c.what;
    }
}

TEST_F(SpeciesHoldTip, AtTheLastLevelTheTipSaysSoAndNamesNoNextLevel) {
    SetSpecies(0, {kFox});
    g_objHero.GetTrainSkillList().SetSkill(3, 7, 900, kFox);
    SetLevel(3, 7, 800, 0, "full grown");
    OpenHold(3);
    const SDrawn drawn = HoverFrame(5, POINT{0, 0});
    EXPECT_TRUE(drawn.Has(Text(170067)));
    EXPECT_TRUE(drawn.Has(Text(170021, "full grown")));
    for (const std::string& s : drawn.texts) {
        EXPECT_EQ(s.find("Experience"), std::string::npos) << s;
        EXPECT_EQ(s.find(Text(170022, "")), std::string::npos) << s;
    }
}

} // namespace traininggroundwindows
