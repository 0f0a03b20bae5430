// The Phantling operation menu beside the host and the info popup of the
// attribute window, played as a person does: a press on a portrait of the
// line-up window picks the Phantling and pops the menu up, and the menu's
// buttons act on that pick; requests reach the test peer.
#include "PhantlingWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DragManager.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPetAppoint.h"
#include "ui/phantling/DlgPetAttribute.h"
#include "ui/phantling/DlgPhantlingElement.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgPhantlingInfo.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "ui/phantling/DlgPhantlingOperate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Operate = CDlgPhantlingOperate;

class OperateMenu : public testshell::PhantlingWindows {
protected:
    static constexpr std::uint32_t kPlainType = 7;
    static constexpr std::uint32_t kRideType = 5;

    OperateMenu() {
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kPlainType,
                                     CRoleRecord().PutU32(PhantlingTypeLayout::FACE, 9));
        // A series whose hundred-thousands digit is 1 can be ridden.
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kRideType,
                                     CRoleRecord()
                                         .PutU32(PhantlingTypeLayout::FACE, 9)
                                         .PutU32(PhantlingTypeLayout::SERIES, 0x18701)
                                         .PutU32(PhantlingTypeLayout::SERIES_VALUE, 7));
        GameDataSetQuery()->SetStr(160100, "pick a Phantling first");
    }
    ~OperateMenu() override { m_pDlg->GetDragManager()->ReleaseDrag(); }
    Operate& Menu() { return Gi().m_CDlgPhantlingOperate; }

    CPhantling* Join(std::uint32_t id, std::uint32_t idType, const char* pszName) {
        return Own(id, 40, pszName, idType);
    }
    // A press on a control; the menu works on the drag that the pick's
    // posted command starts, so the queue is pumped after each press.
    void Press(CYvDialog& dlg, unsigned nCtrlId) {
        Click(dlg, nCtrlId);
        Pump();
    }
    void Open() {
        Press(Gi(), 1012);
        ASSERT_TRUE(Lineup().IsWindowVisible());
    }
    // A press on the n-th portrait of the first follower group.
    void Pick(int n) {
        Press(Lineup(), CDlgPhantlingMain::kCellPortraitIds[static_cast<std::size_t>(n)]);
    }
    bool Shown(unsigned nButton) { return Menu().GetCtrl(nButton)->IsWindowVisible(); }
};

TEST_F(OperateMenu, APickPopsTheMenuUpWithTheChoicesOfThatPhantling) {
    g_objHero.SetLevel(30);
    Join(92, kRideType, "Steed");
    Join(93, kPlainType, "Moss");
    // A civil post only the plain type may hold.
    PutOpenCivilPost(0, 6, kPlainType);
    Open();
    EXPECT_FALSE(Menu().IsWindowVisible());
    struct {
        int nPortrait;
        std::uint32_t id;
        bool bRide, bAppoint;
    } cases[] = {{0, 92, true, false}, {1, 93, false, true}, {0, 92, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Pick(c.nPortrait);
        EXPECT_EQ(Lineup().GetCurrentSelId(), c.id);
        ASSERT_TRUE(Menu().IsWindowVisible());
        EXPECT_TRUE(m_pDlg->GetDragManager()->IsDragging());
        EXPECT_EQ(m_pDlg->GetDragManager()->GetDragSrcKind(), CDlgPhantlingMain::DRAG_SOURCE);
        EXPECT_EQ(Shown(Operate::IDC_RIDE), c.bRide);
        EXPECT_EQ(Shown(Operate::IDC_APPOINT), c.bAppoint);
        EXPECT_TRUE(Shown(Operate::IDC_RELEASE));
        EXPECT_TRUE(Shown(Operate::IDC_WALK));
        // A second press on the same portrait puts the pick back.
        Pick(c.nPortrait);
        EXPECT_FALSE(Menu().IsWindowVisible());
        EXPECT_EQ(Lineup().GetCurrentSelId(), 0u);
    }
    // The appoint button ends the drag and offers the posts of the pick.
    Pick(1);
    Press(Menu(), Operate::IDC_APPOINT);
    EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
    ASSERT_TRUE(Gi().m_CDlgPetAppoint.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgPetAppoint.GetPhantlingId(), 93u);
    EXPECT_EQ(Gi().m_CDlgPetAppoint.GetPositions(), std::vector<std::uint16_t>{6});
    Gi().m_CDlgPetAppoint.ShowDialog(0);
}

TEST_F(OperateMenu, EveryButtonNeedsThePicksDrag) {
    Join(92, kRideType, "Steed");
    Open();
    Pick(0);
    ASSERT_TRUE(Menu().IsWindowVisible());
    m_pDlg->GetDragManager()->ReleaseDrag();
    Sent(1129);
    for (unsigned nButton : {Operate::IDC_RELEASE, Operate::IDC_WALK, Operate::IDC_RIDE}) {
        SCOPED_TRACE(nButton);
        g_objChatMsgList.Clear();
        Press(Menu(), nButton);
        EXPECT_EQ(
            testshell::LastChatLine(),
            (std::pair<std::string, int>{"pick a Phantling first", CHAT_CHANNEL_HINT_SECOND}));
    }
    EXPECT_FALSE(Gi().m_CDlgPhantlingElement.IsWindowVisible());
    EXPECT_TRUE(Sent(1129).empty());
    EXPECT_TRUE(Sent(1162).empty());
}

TEST_F(OperateMenu, TheButtonsReleaseWalkAndRideThePickedPhantling) {
    Join(92, kRideType, "Steed");
    Open();
    Sent(1162);

    // Release: the drag ends and the release confirmation opens for it.
    Pick(0);
    Press(Menu(), Operate::IDC_RELEASE);
    EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
    ASSERT_TRUE(Gi().m_CDlgPhantlingElement.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgPhantlingElement.GetPhantlingId(), 92u);
    Gi().m_CDlgPhantlingElement.ShowDialog(0);
    Lineup().CancelOperate();

    // Walk: it follows the hero on the map, unless it is more than five
    // levels above the hero.
    g_objHero.SetLevel(30);
    GameDataSetQuery()->SetStr(160351, "too far above you");
    struct {
        std::uint32_t nLevel;
        bool bWalks;
    } walks[] = {{36, false}, {35, true}};
    for (const auto& w : walks) {
        SCOPED_TRACE(w.nLevel);
        g_objHero.GetPhantling(92)->m_nLevel = w.nLevel;
        g_objChatMsgList.Clear();
        Pick(0);
        Sent(1129);
        Press(Menu(), Operate::IDC_WALK);
        EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
        const auto walk = Sent(1129);
        EXPECT_EQ(g_objHero.GetPhantling(92)->m_bFollowing, w.bWalks ? 1u : 0u);
        if (w.bWalks) {
            ASSERT_EQ(walk.size(), 1u);
            EXPECT_EQ(walk[0].Get<std::uint32_t>(4), 92u);
            EXPECT_EQ(walk[0].Get<std::uint16_t>(12), 8u);
        } else {
            EXPECT_TRUE(walk.empty());
            EXPECT_EQ(testshell::LastChatLine(),
                      (std::pair<std::string, int>{"too far above you", CHAT_CHANNEL_HINT_SECOND}));
            ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
            EXPECT_EQ(g_objChatMsgList.GetLast()->colour, CHAT_COLOUR_RED);
        }
        Lineup().CancelOperate();
    }

    // Ride: the pick goes to the mount place, which the server is asked for.
    Pick(0);
    Press(Menu(), Operate::IDC_RIDE);
    EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
    const auto ride = Sent(1162);
    ASSERT_EQ(ride.size(), 1u);
    EXPECT_EQ(ride[0].Get<std::uint32_t>(8), 92u);
    EXPECT_EQ(ride[0].Get<std::uint32_t>(12), 100u);
    m_pDlg->DispatchCommand(1254, 0);
}

TEST_F(OperateMenu, HoverMarksFollowTheCursorOnlyDuringThePick) {
    Join(92, kRideType, "Steed");
    Open();
    Pick(0);
    ASSERT_TRUE(Menu().IsWindowVisible());
    auto marked = [&](unsigned nButton) {
        return Menu().GetCtrl(nButton)->TestFgEffect("SpecialOperateSelect") != 0;
    };
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, CentreOf(*Menu().GetCtrl(Operate::IDC_WALK)));
    YvGuiMgrQuery()->Show();
    EXPECT_TRUE(marked(Operate::IDC_WALK));
    EXPECT_FALSE(marked(Operate::IDC_RELEASE));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0,
                                     CentreOf(*Menu().GetCtrl(Operate::IDC_RELEASE)));
    YvGuiMgrQuery()->Show();
    EXPECT_FALSE(marked(Operate::IDC_WALK));
    EXPECT_TRUE(marked(Operate::IDC_RELEASE));
    // Without the drag a button under the cursor gets no mark.
    m_pDlg->GetDragManager()->ReleaseDrag();
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, CentreOf(*Menu().GetCtrl(Operate::IDC_RIDE)));
    YvGuiMgrQuery()->Show();
    EXPECT_FALSE(marked(Operate::IDC_RIDE));
    EXPECT_FALSE(marked(Operate::IDC_RELEASE));
}

TEST_F(OperateMenu, TheInfoPopupFollowsTheAttributeWindowsChoice) {
    using Info = CDlgPhantlingInfo;
    CPhantling* pSteed = Join(92, kRideType, "Steed");
    pSteed->m_nBaseScore = 1234;
    Join(93, kPlainType, "Moss");
    RoleDataExQuery()->SetRecord(ROLETABLE_ADVISOR_TEXT, RoleKey(kRideType, 12),
                                 CRoleRecord().PutText(0, "A sure-footed mount.", 256));
    Open();
    Press(Gi().m_CDlgPhantlingHouse, CDlgPhantlingHouse::IDC_DETAIL);
    CDlgPetAttribute& attr = Gi().m_CDlgPetAttribute;
    ASSERT_TRUE(attr.IsWindowVisible());
    Info& info = Gi().m_CDlgPhantlingInfo;
    Press(attr, CDlgPetAttribute::kListIds[9]);
    EXPECT_EQ(info.GetCtrl(Info::IDC_NAME)->GetWindowText(), "Steed");
    EXPECT_EQ(info.GetCtrl(Info::IDC_DESCRIPTION)->GetWindowText(), "A sure-footed mount.");
    Press(attr, CDlgPetAttribute::kListIds[10]);
    EXPECT_EQ(info.GetCtrl(Info::IDC_NAME)->GetWindowText(), "Moss");
    EXPECT_EQ(info.GetCtrl(Info::IDC_DESCRIPTION)->GetWindowText(), "");

    // OK and the attribute window's hiding close it.
    info.ShowDialog(5);
    Press(info, Info::IDC_OK);
    EXPECT_FALSE(info.IsWindowVisible());
    info.ShowDialog(5);
    Host().ShowDialog(0);
    EXPECT_FALSE(info.IsWindowVisible());
}

} // namespace
