// The Phantling attribute window inside the host, played as a person does:
// the toolbar opens the host, the tab bar's detail tab (or a double click in
// the line-up window) opens the window, clicks land on its controls through
// the GUI's dispatch, and its requests reach the test peer.
#include "PhantlingWindowsFixture.h"

#include "handling/MessageHandlers.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "peer/DemoRecords.h"
#include "shell/ProgramPath.h"
#include "support/TestSupport.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgForgetSkill.h"
#include "ui/phantling/DlgPetAttribute.h"
#include "ui/phantling/DlgPhantlingElement.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "ui/phantling/DlgPhantlingPoints.h"
#include "ui/phantling/DlgPhantlingRename.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

namespace {

using Attr = CDlgPetAttribute;

class PetAttribute : public testshell::PhantlingWindows {
protected:
    static constexpr std::uint32_t kType = 7;
    static constexpr std::uint32_t kFace = 9;
    static constexpr std::uint32_t kObservedRole = 4242;

    PetAttribute() { testshell::PutTypeFace(kType, kFace); }
    Attr& Window() { return Gi().m_CDlgPetAttribute; }

    CPhantling* Join(std::uint32_t id, int nPosition, const char* pszName = "") {
        return Own(id, nPosition, pszName, kType);
    }
    void OpenDetailTab() {
        OpenFromToolbar();
        Click(House(), CDlgPhantlingHouse::IDC_DETAIL);
    }
    std::string TextOf(unsigned nCtrlId) { return Window().GetCtrl(nCtrlId)->GetWindowText(); }
    bool Shown(unsigned nCtrlId) { return Window().GetCtrl(nCtrlId)->IsWindowVisible(); }
};

TEST_F(PetAttribute, TheDetailTabShowsTheLeaderAndTheListChoosesByPlace) {
    CPhantling* pLeader = Join(11, 10, "Lead");
    pLeader->m_nBaseScore = 1234;
    Join(12, 21, "Right");
    for (std::uint32_t i = 0; i < 3; ++i)
        Join(40 + i, 40);
    Join(60, 60, "Far");
    OpenDetailTab();
    ASSERT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(Window().GetSelectedId(), 11u);
    EXPECT_EQ(TextOf(Attr::IDC_NAME), "Lead");
    EXPECT_EQ(TextOf(Attr::IDC_SCORE), "12.34");
    EXPECT_EQ(TextOf(Attr::IDC_SCORE_EXTRA), "0.00");
    EXPECT_EQ(Window().GetPage(), 0);
    // The growth tab opens with the window; another tab button swaps it.
    EXPECT_TRUE(Gi().GetWindow(365)->IsWindowVisible());
    Click(Window(), Attr::IDC_TAB_SKILL);
    EXPECT_FALSE(Gi().GetWindow(365)->IsWindowVisible());
    EXPECT_TRUE(Gi().GetWindow(368)->IsWindowVisible());
    // Only the open tab's button stays pressed.
    for (unsigned id : Attr::kTabButtonIds)
        EXPECT_EQ(dynamic_cast<CYvButton*>(Window().GetCtrl(id))->IsChecked(),
                  id == Attr::IDC_TAB_SKILL)
            << id;

    // The places of the list: the deputy and a follower choose; the ninth
    // picture of the first row, the unused places and empty ones do not.
    struct {
        int nIndex;
        std::uint32_t idAfter;
    } cases[] = {{1, 12}, {10, 41}, {8, 41}, {4, 41}, {2, 41}, {12, 41}, {9, 40}};
    for (const auto& c : cases) {
        Click(Window(), Attr::kListIds[static_cast<std::size_t>(c.nIndex)]);
        EXPECT_EQ(Window().GetSelectedId(), c.idAfter) << c.nIndex;
    }
    // Group three lies on the second page, reached by its button.
    EXPECT_FALSE(Shown(Attr::kListIds[27]));
    Click(Window(), Attr::IDC_PAGE_UP);
    EXPECT_EQ(Window().GetPage(), 1);
    EXPECT_TRUE(Shown(Attr::IDC_LABEL_SECOND));
    Click(Window(), Attr::kListIds[27]);
    EXPECT_EQ(Window().GetSelectedId(), 60u);
    EXPECT_EQ(TextOf(Attr::IDC_NAME), "Far");
    EXPECT_TRUE(Window().GetCtrl(Attr::kListIds[27])->TestFgEffect("select02"));
    EXPECT_FALSE(Window().GetCtrl(Attr::kListIds[9])->TestFgEffect("select02"));
    // Choosing from elsewhere switches the page back.
    Window().SelectById(12);
    EXPECT_EQ(Window().GetPage(), 0);
    EXPECT_EQ(Window().GetSelectedId(), 12u);

    // The close button hides the host with its windows.
    Click(Window(), Attr::IDC_CLOSE);
    EXPECT_FALSE(Host().IsWindowVisible());
    EXPECT_FALSE(Window().IsWindowVisible());
    EXPECT_FALSE(Gi().GetWindow(368)->IsWindowVisible());
}

TEST_F(PetAttribute, ADoubleClickInTheLineUpOpensThatPlace) {
    Join(11, 10, "Lead");
    Join(50, 50, "Mid");
    ClickAt(CentreOf(*Gi().GetToolbarButton(1012)));
    CDlgPhantlingMain& lineup = Gi().m_CDlgPhantlingMain;
    ASSERT_TRUE(lineup.IsWindowVisible());
    // Page 40 shows group 50 in the first small row.
    const LPARAM at = CentreOf(*lineup.GetCtrl(CDlgPhantlingMain::kRow1Ids[0]));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0, at);
    ASSERT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(Window().GetSelectedId(), 50u);
    EXPECT_EQ(Window().GetPage(), 1);
    // The next opening from the tab bar starts at the leader again.
    Click(House(), CDlgPhantlingHouse::IDC_NAME);
    Click(House(), CDlgPhantlingHouse::IDC_DETAIL);
    EXPECT_EQ(Window().GetSelectedId(), 11u);
}

TEST_F(PetAttribute, WalkingASecondPhantlingCallsTheFirstBackFirst) {
    CPhantling* pFirst = Join(11, 10, "Lead");
    Join(12, 21, "Right");
    OpenDetailTab();
    Click(Window(), Attr::IDC_WALK);
    EXPECT_EQ(pFirst->m_bFollowing, 1u);
    EXPECT_EQ(Window().GetCtrl(Attr::IDC_WALK)->GetBackGroundAni(), "PhantlingAttribute_Back");
    Sent(1129);

    Click(Window(), Attr::kListIds[1]);
    Click(Window(), Attr::IDC_WALK);
    const auto walk = Sent(1129);
    ASSERT_EQ(walk.size(), 2u);
    // Record: id at 4, action at 12.
    EXPECT_EQ(walk[0].Get<std::uint32_t>(4), 11u);
    EXPECT_EQ(walk[0].Get<std::uint16_t>(12), 9u);
    EXPECT_EQ(walk[1].Get<std::uint32_t>(4), 12u);
    EXPECT_EQ(walk[1].Get<std::uint16_t>(12), 8u);
    // A press on the walking one calls it back.
    Click(Window(), Attr::IDC_WALK);
    const auto back = Sent(1129);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].Get<std::uint16_t>(12), 9u);

    // In a battle the press is swallowed.
    QueryDefaultBattle()->SetActive(true);
    Click(Window(), Attr::IDC_WALK);
    EXPECT_TRUE(Sent(1129).empty());
    QueryDefaultBattle()->SetActive(false);
}

TEST_F(PetAttribute, AnObservedLineUpAsksForDetailsOnceAndChangesNothing) {
    for (std::uint32_t id : {71u, 72u}) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = kType;
        p->m_usPosition = id == 71 ? 10 : 40;
        p->SetName(id == 71 ? "Theirs" : "Follower");
        g_objHero.AddObservedPhantling(std::move(p));
        Host().SetEditLineupSlot(id);
    }
    Host().SetObserveFlags(true, true, false);
    Host().SetObservedRole(kObservedRole);
    // Another player's Phantlings open from the equipment view's button.
    Host().OpenMode(0);
    Click(House(), CDlgPhantlingHouse::IDC_DETAIL);
    ASSERT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(TextOf(Attr::IDC_NAME), "Theirs");
    const auto asked = Sent(1164);
    ASSERT_FALSE(asked.empty());
    const peer::Record& detail = asked.back();
    // Record: the role at 4, sub-type at 8, the Phantling at 12.
    EXPECT_EQ(detail.Get<std::uint32_t>(4), kObservedRole);
    EXPECT_EQ(detail.Get<std::uint8_t>(8), 1u);
    EXPECT_EQ(detail.Get<std::uint32_t>(12), 71u);
    for (unsigned id : {Attr::IDC_RENAME, Attr::IDC_WALK, Attr::IDC_POWER, Attr::IDC_BACKPACK})
        EXPECT_FALSE(Shown(id)) << id;

    g_objHero.SetObservedPhantlingDetailed(71);
    Click(Window(), Attr::kListIds[9]);
    EXPECT_EQ(Window().GetSelectedId(), 72u);
    Click(Window(), Attr::kListIds[0]);
    const auto again = Sent(1164);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Get<std::uint32_t>(12), 72u);
    const auto posted = testshell::CatchPosted([&] {
        Window().SendMessageA(WM_COMMAND, Attr::IDC_RENAME, 0);
        Window().SendMessageA(WM_COMMAND, Attr::IDC_WALK, 0);
    });
    EXPECT_TRUE(
        std::none_of(posted.begin(), posted.end(), [](const auto& p) { return p.first == 117; }));
    EXPECT_TRUE(Sent(1129).empty());
}

TEST_F(PetAttribute, TheRenameAndSideButtonsOpenTheirWindowsForTheChosenOne) {
    Join(11, 10, "Lead");
    Join(12, 21, "Right");
    OpenDetailTab();
    Click(Window(), Attr::IDC_RENAME);
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_TRUE(Gi().m_CDlgPhantlingRename.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgPhantlingRename.GetPhantlingId(), 11u);
    Gi().m_CDlgPhantlingRename.ShowDialog(0);

    // Combat power: shown for the leader, given the deputy, hidden by a
    // second press for the same one.
    Click(Window(), Attr::IDC_POWER);
    EXPECT_EQ(Window().GetPowerPhantling(), 11u);
    Click(Window(), Attr::kListIds[1]);
    Click(Window(), Attr::IDC_POWER);
    EXPECT_EQ(Window().GetPowerPhantling(), 12u);
    Click(Window(), Attr::IDC_POWER);
    EXPECT_EQ(Window().GetPowerPhantling(), 0u);
    EXPECT_FALSE(Gi().GetWindow(467)->IsWindowVisible());
    Click(Window(), Attr::IDC_DETAIL);
    EXPECT_EQ(Window().GetAdvisorPhantling(), 12u);
    Click(Window(), Attr::IDC_DETAIL);
    EXPECT_EQ(Window().GetAdvisorPhantling(), 0u);
}

// One frame's drawing: the pictures come from a small data set and role data
// that the test fills.
class PetAttributePainting : public PetAttribute {
protected:
    PetAttributePainting() {
        std::vector<std::string> sections = {"Phl_StarLev_StarL", "Phl_Detail_EstopPic",
                                             "Phl_Type_Picture"};
        for (int i = 0; i < 10; ++i)
            sections.push_back("Phl_StarLev_Num" + std::to_string(i) + "L");
        for (int i = 0; i < 8; ++i)
            sections.push_back("Phl_StarLev_StarLev" + std::to_string(i));
        for (const std::string& s : sections)
            GameDataSetQuery()->SetAni("ani/Control.Ani", s, {CMySize{10, 10}});
        GameDataSetQuery()->SetAni("ani/Face.ani", "Face9", {CMySize{40, 40}});
        testshell::PutFacePortrait(kFace, "Face9");
        PutStarGrades();
    }
    // The pictures of one frame whose name holds the text.
    static std::vector<SDrawnPicture> Frame(const char* pszPart) { return DrawnPictures(pszPart); }
    RECT RectOf(unsigned nCtrlId) {
        RECT rc{};
        Window().GetCtrl(nCtrlId)->GetWindowRect(rc);
        return rc;
    }
};

TEST_F(PetAttributePainting, StarPicturesFollowTheScore) {
    CPhantling* p = Join(11, 10, "Lead");
    OpenDetailTab();
    ASSERT_TRUE(Window().IsWindowVisible());
    const RECT rc = RectOf(Attr::IDC_STAR);
    const int c = rc.top + (rc.bottom - rc.top) / 2;
    struct {
        std::uint32_t nScore;
        std::vector<std::pair<std::string, int>> drawn; // section, x
    } cases[] = {
        {99, {{"Phl_StarLev_StarLev2", rc.left}}},
        {60, {{"Phl_StarLev_StarLev1", rc.left}}},
        {250, {{"Phl_StarLev_Num2L", rc.left}, {"Phl_StarLev_StarL", rc.right - 20}}},
        {1250,
         {{"Phl_StarLev_Num1L", rc.left},
          {"Phl_StarLev_Num2L", rc.left + 20},
          {"Phl_StarLev_StarL", rc.right - 20}}},
        {10000, {}},
    };
    for (const auto& cs : cases) {
        p->m_nBaseScore = cs.nScore;
        std::vector<std::pair<std::string, int>> got;
        for (const SDrawnPicture& d : Frame("Phl_StarLev_"))
            if (d.y == c)
                got.emplace_back(d.section, d.x);
        EXPECT_EQ(got, cs.drawn) << cs.nScore;
    }
}

// The demo's Pip, described as the demo server describes it and appraised
// with the shipped tables, shows its five stars and its score.
TEST_F(PetAttributePainting, TheDemosPipShowsItsFiveStars) {
    RegisterMessageHandlers();
    LoadProgramRoleData(testsupport::RepoDir().string() + "/");
    const peer::Bytes pip =
        peer::demo::PhantlingPayload(3000001, g_objHero.GetID(), 1101, 12, 0, 10);
    testshell::ServeRecord(m_peer, _MSG_PHANTLINGINFO, peer::WithList(pip, {"Pip", ""}),
                           [] { return g_objHero.GetPhantling(3000001) != nullptr; });
    Pump();
    OpenDetailTab();
    ASSERT_TRUE(Window().IsWindowVisible());
    ASSERT_EQ(Window().GetSelectedId(), 3000001u);
    EXPECT_EQ(TextOf(Attr::IDC_SCORE), "5.38");
    const RECT rc = RectOf(Attr::IDC_STAR);
    const int c = rc.top + (rc.bottom - rc.top) / 2;
    std::vector<std::pair<std::string, int>> got;
    for (const SDrawnPicture& d : Frame("Phl_StarLev_"))
        if (d.y == c)
            got.emplace_back(d.section, d.x);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {"Phl_StarLev_Num5L", rc.left}, {"Phl_StarLev_StarL", rc.right - 20}}));
}

TEST_F(PetAttributePainting, TheListDrawsFacesAndThePreviewTurnsWhileHeld) {
    Join(11, 10, "Lead");
    Join(41, 40, "Scout");
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE_SHOW, 0,
                                 CRoleRecord()
                                     .PutText(PHANTLING_TYPE_SHOW_PICTURE, "Phl_Type_Picture", 64)
                                     .PutText(PHANTLING_TYPE_SHOW_EFFECT, "Fx_Type", 64));
    OpenDetailTab();
    const RECT rcLeader = RectOf(Attr::kListIds[0]);
    const RECT rcScout = RectOf(Attr::kListIds[9]);
    auto faces = Frame("Face9");
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].x, rcLeader.left);
    EXPECT_EQ(faces[1].x, rcScout.left);
    // The type's picture and effect come from the default entry.
    const RECT rcModel = RectOf(Attr::IDC_MODEL);
    const auto type = Frame("Phl_Type_Picture");
    ASSERT_EQ(type.size(), 1u);
    EXPECT_EQ(type[0].x, rcModel.left);
    EXPECT_EQ(Window().GetTypeEffect(), "Fx_Type");
    EXPECT_TRUE(Window().GetCtrl(Attr::IDC_MODEL)->TestFgEffect("Fx_Type"));

    // The hovered face grows by 8 % on every side.
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0,
                                     CentreOf(*Window().GetCtrl(Attr::kListIds[9])));
    faces = Frame("Face9");
    ASSERT_EQ(faces.size(), 2u);
    const int dx = static_cast<int>(static_cast<float>(rcScout.right - rcScout.left) * 0.08f);
    EXPECT_EQ(faces[1].x, rcScout.left - dx);
    EXPECT_EQ(Window().GetHoveredPhantling(), 41u);

    // Held over the left turn button, 0.08 degree a millisecond.
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0,
                                     CentreOf(*Window().GetCtrl(Attr::IDC_TURN_LEFT)));
    Frame("none");
    const float fBefore = Window().GetAngle();
    YvGuiMgrQuery()->SetLeftButtonDown(true);
    m_clock.Advance(100);
    Frame("none");
    EXPECT_NEAR(Window().GetAngle() - fBefore, 8.0f, 0.01f);
    YvGuiMgrQuery()->SetLeftButtonDown(false);

    // Hiding takes the effect off the model area.
    Host().ShowDialog(0);
    EXPECT_FALSE(Window().GetCtrl(Attr::IDC_MODEL)->TestFgEffect("Fx_Type"));
    EXPECT_TRUE(Window().GetTypeEffect().empty());
}

// The growth tab: points spread with held buttons on the manual clock and
// confirmed to the server.
class PhantlingPointsTab : public PetAttribute {
protected:
    using Points = CDlgPhantlingPoints;
    ~PhantlingPointsTab() override {
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, 0));
    }
    Points& Tab() { return Gi().m_CDlgPhantlingPoints; }
    CPhantling* OpenWith(std::uint32_t nFree, bool bManual) {
        CPhantling* p = Join(11, 10, "Lead");
        p->m_nFreePoints = nFree;
        p->m_bAltPlan = bManual ? 1 : 0;
        OpenDetailTab();
        EXPECT_TRUE(Tab().IsWindowVisible());
        return p;
    }
    void Press(unsigned nCtrlId) {
        const LPARAM at = CentreOf(*Tab().GetCtrl(nCtrlId));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    }
    void Release(unsigned nCtrlId) {
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, CentreOf(*Tab().GetCtrl(nCtrlId)));
    }
    void Wait(std::uint32_t ms) {
        m_clock.Advance(ms);
        YvGuiMgrQuery()->Show();
    }
};

TEST_F(PhantlingPointsTab, AHeldPlusAddsOneThenAfter500MsThenEvery100Ms) {
    OpenWith(10, true);
    const unsigned nPlus = Points::kPlusIds[2];
    Press(nPlus);
    EXPECT_EQ(Tab().GetAdded(2), 1);
    Wait(499);
    EXPECT_EQ(Tab().GetAdded(2), 1);
    Wait(1);
    EXPECT_EQ(Tab().GetAdded(2), 2);
    Wait(99);
    EXPECT_EQ(Tab().GetAdded(2), 2);
    Wait(1);
    EXPECT_EQ(Tab().GetAdded(2), 3);
    for (int i = 0; i < 10; ++i)
        Wait(100);
    // Never past the unallocated points; then every plus is disabled.
    EXPECT_EQ(Tab().GetAdded(2), 10);
    for (unsigned id : Points::kPlusIds)
        EXPECT_FALSE(Tab().GetCtrl(id)->IsWindowEnabled()) << id;
    // Let go over the disabled button, the hold ends all the same: a refresh
    // that enables the buttons again places nothing under the resting cursor.
    Release(nPlus);
    Wait(100);
    EXPECT_EQ(Tab().GetHeldRow(), -1);
    Window().FillDetails();
    Wait(600);
    EXPECT_EQ(Tab().GetAdded(2), 0);
    Press(nPlus);
    Wait(500);
    for (int i = 0; i < 8; ++i)
        Wait(100);
    ASSERT_EQ(Tab().GetAdded(2), 10);
    Release(nPlus);

    // Held minus: off the button the repetition stops though the mouse
    // button stays down.
    Press(Points::kMinusIds[2]);
    EXPECT_EQ(Tab().GetAdded(2), 9);
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0,
                                     CentreOf(*Tab().GetCtrl(Points::kPlusIds[6])));
    Wait(500);
    Wait(100);
    EXPECT_EQ(Tab().GetAdded(2), 9);
    EXPECT_EQ(Tab().GetHeldRow(), -1);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0,
                                     CentreOf(*Tab().GetCtrl(Points::kPlusIds[6])));
}

TEST_F(PhantlingPointsTab, ConfirmSendsSevenValuesAndEmptiesTheRows) {
    OpenWith(10, true);
    EXPECT_FALSE(Tab().GetCtrl(Points::IDC_CONFIRM)->IsWindowEnabled());
    for (int nRow : {0, 2, 2, 6}) {
        Press(Points::kPlusIds[static_cast<std::size_t>(nRow)]);
        Release(Points::kPlusIds[static_cast<std::size_t>(nRow)]);
    }
    ASSERT_TRUE(Tab().GetCtrl(Points::IDC_CONFIRM)->IsWindowEnabled());
    Sent(1127);
    ClickAt(CentreOf(*Tab().GetCtrl(Points::IDC_CONFIRM)));
    const auto sent = Sent(1127);
    ASSERT_EQ(sent.size(), 1u);
    // Record: id at 4, action at 8, attribute 1 at 12, 7 at 14, 2-6 from 16.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 11u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 2u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(14), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 0u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 2u);
    for (int nRow = 0; nRow < Points::ROW_AMOUNT; ++nRow)
        EXPECT_EQ(Tab().GetAdded(nRow), 0) << nRow;
    // Without points placed a confirm sends nothing.
    Tab().OnConfirm();
    EXPECT_TRUE(Sent(1127).empty());
}

// A type outside the four kinds has no kind text: the line names none.
TEST_F(PhantlingPointsTab, ATypeWithoutAKindLeavesTheKindEmpty) {
    GameDataSetQuery()->SetStr(251155, "Kind: %s");
    OpenWith(0, false);
    EXPECT_EQ(Tab().GetCtrl(Points::IDC_KIND)->GetWindowText(), "Kind: ");
}

TEST_F(PhantlingPointsTab, AutomaticAllocationShowsWhereTheServerPutsThePoints) {
    CRoleRecord type;
    type.PutU32(PhantlingTypeLayout::FACE, kFace);
    type.PutU32(PhantlingTypeLayout::SHARE, std::bit_cast<std::uint32_t>(0.5f));
    type.PutU32(PhantlingTypeLayout::SHARE + 4, std::bit_cast<std::uint32_t>(0.25f));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kType, type);
    CPhantling* p = OpenWith(7, false);
    const int expected[Points::ROW_AMOUNT] = {3, 1, 0, 0, 0, 0, 3};
    for (int nRow = 0; nRow < Points::ROW_AMOUNT; ++nRow) {
        EXPECT_EQ(Tab().GetAdded(nRow), expected[nRow]) << nRow;
        EXPECT_FALSE(
            Tab().GetCtrl(Points::kPlusIds[static_cast<std::size_t>(nRow)])->IsWindowVisible());
    }
    EXPECT_FALSE(Tab().GetCtrl(Points::IDC_CONFIRM)->IsWindowVisible());

    // Switching to manual: asked of the server once the Phantling was reset
    // before, else the reset confirmation asks first.
    p->m_nResetCount = 1;
    Window().FillDetails();
    ClickAt(CentreOf(*Tab().GetCtrl(Points::IDC_MODE)));
    ASSERT_TRUE(Tab().IsModeListOpen());
    ClickAt(CentreOf(*Tab().GetCtrl(Points::IDC_MANUAL)));
    EXPECT_FALSE(Tab().IsModeListOpen());
    const auto mode = Sent(1127);
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(mode[0].Get<std::uint16_t>(8), 4u);
    EXPECT_EQ(mode[0].Get<std::uint16_t>(10), 1u);
    p->m_nResetCount = 0;
    Window().FillDetails();
    Tab().SelectMode(1);
    EXPECT_TRUE(Sent(1127).empty());
    EXPECT_TRUE(Gi().m_CDlgResetConfirm.IsWindowVisible());
}

// The release confirmation: UI 69 opens it, its OK decides by a table of
// checks, and a question's OK sets the Phantling free beside the hero.
class PhantlingRelease : public PetAttribute {
protected:
    using Element = CDlgPhantlingElement;
    PhantlingRelease() {
        const std::pair<std::uint32_t, const char*> texts[] = {
            {150134, "leader"},    {160316, "deputy"},    {160317, "advisor"},
            {150135, "walking"},   {160160, "keep %s"},   {160300, "pact %s"},
            {160301, "totem %s"},  {160161, "ask %s %u"}, {160485, "ask type"},
            {200272, "grade two"}, {200016, "%u stars"},  {160383, "post %s"}};
        testshell::SetTexts(texts);
    }
    ~PhantlingRelease() override {
        if (CDlgMessageBox* pBox = m_pDlg->GetMessageBox())
            pBox->ShowDialog(0);
        g_objHero.ClearPhantlings();
        g_objHero.UpdateTopPets();
    }
    Element& Release() { return Gi().m_CDlgPhantlingElement; }
    // Three strong Phantlings the hero keeps, and the one to set free.
    CPhantling* FourOwn() {
        for (std::uint32_t id : {21u, 22u, 23u})
            Join(id, 40)->m_nBaseScore = 5000;
        CPhantling* p = Join(30, 40, "Moss");
        g_objHero.UpdateTopPets();
        return p;
    }
    std::vector<std::pair<int, int>> Confirm() {
        return testshell::CatchPosted([&] { Click(Release(), Element::IDC_OK); });
    }
    static bool Posted176(const std::vector<std::pair<int, int>>& posted) {
        return std::any_of(posted.begin(), posted.end(),
                           [](const auto& p) { return p.first == 176; });
    }
};

TEST_F(PhantlingRelease, TheChecksRefuseAskOrReleaseInTheirOrder) {
    // Post 7 has a name in the role data, post 8 none.
    RoleDataExQuery()->SetRecord(ROLETABLE_POSITION_NAME, 7,
                                 CRoleRecord().PutText(0, "Steward", POSITION_NAME_SIZE));
    struct {
        const char* pszCase;
        int nPosition;
        std::uint32_t dwFlags, bFollowing, bTotem, nScore;
        std::uint16_t usPost;
        const char* pszLine; // the red line, or null
        int nBox;            // the question's kind, or 0
        const char* pszBox;
        bool bReleased;
    } cases[] = {
        {"leader", 10, 0, 0, 0, 0, 7, "leader", 0, nullptr, false},
        {"deputy 20", 20, 0, 0, 0, 0, 0, "deputy", 0, nullptr, false},
        {"deputy 22", 22, 0, 0, 0, 0, 0, "deputy", 0, nullptr, false},
        {"advisor 30", 30, 0, 0, 0, 0, 0, "advisor", 0, nullptr, false},
        {"walking", 40, 0, 1, 0, 0, 0, "walking", 0, nullptr, false},
        {"pact", 40, 0x08, 0, 0, 0, 7, "pact Moss", 0, nullptr, false},
        {"totem", 40, 0, 0, 1, 0, 7, "totem Moss", 0, nullptr, false},
        {"official", 40, 0, 0, 0, 1234, 7, nullptr, 2006, "post Steward", false},
        {"unnamed post", 40, 0, 0, 0, 250, 8, nullptr, 0, nullptr, true},
        {"12 stars", 40, 0, 0, 0, 1234, 0, nullptr, 2002, "ask Moss 12", false},
        {"plain", 40, 0, 0, 0, 250, 0, nullptr, 0, nullptr, true},
    };
    CPhantling* p = FourOwn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        p->m_usPosition = static_cast<std::uint16_t>(c.nPosition);
        p->m_dwFlags = c.dwFlags;
        p->m_bFollowing = c.bFollowing;
        p->m_bTotemMark = c.bTotem;
        p->m_nBaseScore = c.nScore;
        p->m_usAppointed = c.usPost;
        g_objChatMsgList.AddMsg("-", CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
        m_pDlg->DispatchCommand(69, 30);
        ASSERT_TRUE(Release().IsWindowVisible());
        const auto posted = Confirm();
        EXPECT_FALSE(Release().IsWindowVisible());
        EXPECT_EQ(Posted176(posted), c.bReleased);
        ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
        EXPECT_EQ(g_objChatMsgList.GetLast()->text, c.pszLine != nullptr ? c.pszLine : "-");
        CDlgMessageBox* pBox = m_pDlg->GetMessageBox();
        ASSERT_NE(pBox, nullptr);
        if (c.nBox != 0) {
            EXPECT_TRUE(pBox->IsWindowVisible());
            EXPECT_EQ(pBox->GetKind(), c.nBox);
            EXPECT_EQ(pBox->GetCtrl(MSGBOX_IDC_TEXT)->GetWindowText(), c.pszBox);
            // Its OK sets the Phantling free beside the hero.
            const auto ok =
                testshell::CatchPosted([&] { pBox->SendMessageA(WM_COMMAND, MSGBOX_IDC_OK, 0); });
            EXPECT_TRUE(Posted176(ok));
        } else {
            EXPECT_FALSE(pBox->IsWindowVisible());
        }
        pBox->ShowDialog(0);
    }
    p->m_usAppointed = 0;
    // With only three own Phantlings every one is kept.
    g_objHero.ClearPhantlings();
    Join(21, 40);
    Join(22, 40);
    Join(30, 40, "Moss");
    g_objHero.UpdateTopPets();
    m_pDlg->DispatchCommand(69, 30);
    EXPECT_FALSE(Posted176(Confirm()));
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "keep Moss");
}

TEST_F(PhantlingRelease, TheWindowShowsThePhantlingOfThisOpeningOnly) {
    CPhantling* p = FourOwn();
    p->m_nLevel = 9;
    p->m_nBaseScore = 60; // grade two of the table below
    for (std::uint32_t g = 0; g < 3; ++g)
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_STAR_GRADE, g,
                                     CRoleRecord().PutU32(0, g * 30));
    m_pDlg->DispatchCommand(69, 30);
    EXPECT_EQ(Release().GetBackGroundAni(), "Phl_Free_generalBG");
    EXPECT_EQ(Release().GetCtrl(Element::IDC_NAME)->GetWindowText(), "Moss");
    EXPECT_EQ(Release().GetCtrl(Element::IDC_GRADE)->GetWindowText(), "grade two");
    p->m_nLevel = 10;
    p->m_nBaseScore = 1250;
    m_pDlg->DispatchCommand(69, 30);
    EXPECT_EQ(Release().GetBackGroundAni(), "Phl_Free_especiallyBG");
    EXPECT_EQ(Release().GetCtrl(Element::IDC_GRADE)->GetWindowText(), "12 stars");
    Release().ShowDialog(0);

    // A Phantling of an unknown type: its opening keeps its own id, so OK
    // never acts on the one opened before.
    CPhantling* pOdd = Join(31, 40, "Odd");
    pOdd->m_idType = 999;
    pOdd->m_nBaseScore = 1500;
    p->m_nBaseScore = 0;
    m_pDlg->DispatchCommand(69, 31);
    EXPECT_EQ(Release().GetPhantlingId(), 31u);
    EXPECT_EQ(Release().GetCtrl(Element::IDC_NAME)->GetWindowText(), "Moss");
    Confirm();
    EXPECT_EQ(m_pDlg->GetMessageBox()->GetCtrl(MSGBOX_IDC_TEXT)->GetWindowText(), "ask Odd 15");
    // An id the hero does not own opens nothing.
    Release().ShowDialog(0);
    m_pDlg->DispatchCommand(69, 77);
    EXPECT_FALSE(Release().IsWindowVisible());
    EXPECT_EQ(Release().GetPhantlingId(), 31u);
}

// The rename window: opened from the attribute window's button, typed into
// and confirmed, the name reaches the server.
TEST_F(PetAttribute, TheRenameWindowSendsTheTypedNameOrAsksForOne) {
    using Rename = CDlgPhantlingRename;
    GameDataSetQuery()->SetStr(250320, " is renamed to:");
    GameDataSetQuery()->SetStr(250353, "a name, please");
    Join(11, 10, "Lead");
    OpenDetailTab();
    Rename& dlg = Gi().m_CDlgPhantlingRename;
    auto open = [&] {
        Click(Window(), Attr::IDC_RENAME);
        while (plat::window::PumpMessages() > 0) {
        }
    };
    auto ok = [&] {
        Click(dlg, Rename::IDC_OK);
        while (plat::window::PumpMessages() > 0) {
        }
    };
    open();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.GetCtrl(Rename::IDC_CURRENT)->GetWindowText(), "Lead is renamed to:");
    EXPECT_EQ(dynamic_cast<CYvEdit*>(dlg.GetCtrl(Rename::IDC_EDIT))->GetLimitText(),
              Rename::NAME_LIMIT);
    for (char c : std::string("Moss"))
        YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
    Sent(1015);
    ok();
    EXPECT_FALSE(dlg.IsWindowVisible());
    const auto sent = Sent(1015);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 11u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(12), 29u);
    const std::string bytes(sent[0].bytes.begin(), sent[0].bytes.end());
    EXPECT_NE(bytes.find("Moss"), std::string::npos);

    // Every opening starts empty; an empty name asks for one in a box.
    open();
    EXPECT_EQ(dlg.GetCtrl(Rename::IDC_EDIT)->GetWindowText(), "");
    ok();
    EXPECT_TRUE(Sent(1015).empty());
    CDlgMessageBox* pBox = m_pDlg->GetMessageBox();
    ASSERT_TRUE(pBox->IsWindowVisible());
    EXPECT_EQ(pBox->GetKind(), MSGBOX_NOTICE);
    EXPECT_EQ(pBox->GetCtrl(MSGBOX_IDC_TEXT)->GetWindowText(), "a name, please");
    pBox->ShowDialog(0);
}

TEST_F(PetAttribute, TheForgetSkillBoxClosesByEitherButton) {
    Join(11, 10, "Lead");
    CDlgForgetSkill& dlg = Gi().m_CDlgForgetSkill;
    for (unsigned nButton : {CDlgForgetSkill::IDC_FORGET, CDlgForgetSkill::IDC_CANCEL}) {
        m_pDlg->DispatchCommand(119, 11);
        ASSERT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(dlg.GetPhantlingId(), 11u);
        Sent(1127);
        Click(dlg, nButton);
        EXPECT_FALSE(dlg.IsWindowVisible());
        EXPECT_TRUE(Sent(1127).empty());
    }
    // Not for a Phantling the hero does not own.
    m_pDlg->DispatchCommand(119, 99);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

} // namespace
