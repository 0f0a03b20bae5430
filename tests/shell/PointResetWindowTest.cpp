// The attribute point reset window and its confirmation, played as a person
// does: the server's window group opens it, a Phantling dragged from the
// line-up lands on it, its buttons and the confirmation's are clicked
// through the GUI's dispatch, and the requests reach the test peer. The
// bubble's repeat runs on the manual clock.
#include "PhantlingWindowsFixture.h"

#include "feature/Phantling.h"
#include "feature/PointReset.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/PlaceholderTexts.h"
#include "ui/base/DragManager.h"
#include "ui/base/MyYvGrid.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPointReset.h"
#include "ui/phantling/DlgResetConfirm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr OBJID kResetHero = 1000999;
constexpr std::uint32_t kResetPhantling = 70000021;

class PointResetWindow : public testshell::PhantlingWindows {
protected:
    PointResetWindow() : PhantlingWindows(kResetHero, 800000) {
        // The table's format: reset number, resets left, cost, then value,
        // value after and points back of each attribute, then the sum.
        std::string table = "#%u left %u cost %u";
        for (int i = 0; i < POINTRESET_POINTS; ++i)
            table += " %u>%u(%u)";
        table += " sum %u";
        GameDataSetQuery()->SetStr(160531, ("ok " + table).c_str());
        GameDataSetQuery()->SetStr(160539, ("short " + table).c_str());
        GameDataSetQuery()->SetStr(160530, "used up at %u");
        GameDataSetQuery()->SetStr(160533, "used up at %u for %s");
        for (std::uint32_t id = 160540; id <= 160549; ++id)
            GameDataSetQuery()->SetStr(id, ("bubble " + std::to_string(id) + " %u").c_str());
        testsupport::PlaceholderTexts({160537u, 160538u, 160614u});
        GameDataSetQuery()->SetStr(160615, "reset %s?");
        g_objHero.SetLevel(30);
        g_objHero.SetAttr36(40);
        g_objHero.SetAttr37(40);
        g_objHero.SetAttr38(40);
        g_objHero.SetAttr39(40);
        g_objHero.SetAttr40(40);
        g_objHero.SetAttr41(40);
        g_objHero.SetAttr42(40);
    }
    ~PointResetWindow() override {
        g_objHero.GetPointReset().SetHeroReset(0, -1);
        g_objHero.SetEmoney(0);
    }
    CDlgPointReset& Window() { return Gi().m_CDlgPointReset; }
    CDlgResetConfirm& Confirm() { return Gi().m_CDlgResetConfirm; }

    CPhantling* Own(std::uint32_t nCount, std::int32_t nUsed) {
        CPhantling* p = PhantlingWindows::Own(kResetPhantling, 0, "Ember");
        p->m_nLevel = 20;
        p->m_nResetCount = nCount;
        p->m_nResetValue = nUsed;
        for (int i = 0; i < CPhantling::POINT_AMOUNT; ++i)
            p->m_anAttr[static_cast<std::size_t>(i)] = 25;
        return p;
    }
    // The server asks for the group of the equipment, the host and this
    // window.
    void OpenGroup() { m_pDlg->DispatchCommand(1511, 52); }

    static void Click(CYvDialog& dlg, unsigned nCtrlId) { ClickShown(dlg, nCtrlId); }
    // A Phantling dragged from the line-up window lands on the window.
    void DropPhantling(std::uint32_t id) {
        const SDragInfo info{29, static_cast<int>(id), GRIDCONTENT_PHANTLING, 0, 33, 0};
        m_pDlg->GetDragManager()->StartDrag(1, &info);
        Window().BringWindowToTop();
        ClickAt(CentreOf(*Window().GetCtrl(CDlgPointReset::IDC_INFO)));
    }
    // The actions of the 1127 records sent since the last look.
    std::vector<int> SentActions() {
        g_objNetwork.ProcessNetMsg();
        std::vector<int> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == 1127) {
                std::uint16_t us = 0;
                std::memcpy(&us, r.bytes.data() + 8, 2);
                out.push_back(us);
            }
        return out;
    }
    std::string Bubble() {
        const SBubbleLine* p = Window().GetBubble().GetLine(0);
        return p != nullptr ? std::string(static_cast<const char*>(p->strText)) : std::string();
    }
};

TEST_F(PointResetWindow, TheCostFollowsTheCountAndEmoneyDecidesTheConfirm) {
    const struct Case {
        bool bHero;
        std::uint32_t nCount;
        std::uint64_t u64Emoney;
        const char* pszStart; // the information text's start
        bool bConfirm;
    } cases[] = {
        {true, 1, 28, "ok #2 left 2 cost 28 ", true},
        {true, 9, 252, "ok #10 left 2 cost 252 ", true},
        {true, 9, 251, "short #10 left 2 cost 252 ", false},
        {true, 10, 280, "ok #11 left 2 cost 280 ", true},
        {false, 9, 126, "ok #10 left 1 cost 126 ", true},
        {false, 10, 139, "short #11 left 1 cost 140 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bHero << "/" << c.nCount << "/" << c.u64Emoney);
        g_objHero.ClearPhantlings();
        g_objHero.SetEmoney(c.u64Emoney);
        g_objHero.GetPointReset().SetHeroReset(static_cast<std::uint16_t>(c.nCount), 0);
        Window().ShowDialog(0);
        OpenGroup();
        ASSERT_TRUE(Window().IsWindowVisible());
        if (!c.bHero) {
            Own(c.nCount, 1);
            DropPhantling(kResetPhantling);
            ASSERT_EQ(Window().GetMode(), CDlgPointReset::MODE_PHANTLING);
            EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
        }
        const std::string info = Window().GetInfo().GetWindowText();
        EXPECT_EQ(info.rfind(c.pszStart, 0), 0u) << info;
        EXPECT_EQ(Window().GetConfirm().IsWindowEnabled(), c.bConfirm);
    }
    // The hero's attributes 40 at level 30 give back 10 each.
    g_objHero.GetPointReset().SetHeroReset(1, 0);
    g_objHero.SetEmoney(28);
    Window().ShowDialog(0);
    OpenGroup();
    EXPECT_NE(Window().GetInfo().GetWindowText().find(" 40>30(10) "), std::string::npos);
    EXPECT_NE(Window().GetInfo().GetWindowText().find("sum 70"), std::string::npos);
}

TEST_F(PointResetWindow, UsedUpResetsAreRefusedWithTheirBubbleOnce) {
    g_objHero.SetEmoney(1000);
    g_objHero.GetPointReset().SetHeroReset(3, 2);
    OpenGroup();
    EXPECT_EQ(Window().GetInfo().GetWindowText(), "used up at 4");
    EXPECT_FALSE(Window().GetConfirm().IsWindowEnabled());
    EXPECT_EQ(Bubble(), "text 160537");
    EXPECT_EQ(Window().GetBubbleDue(), 0u) << "a refusal's bubble is not repeated";

    Own(5, 2);
    DropPhantling(kResetPhantling);
    EXPECT_EQ(Window().GetInfo().GetWindowText(), "used up at 6 for Ember");
    EXPECT_EQ(Bubble(), "text 160538");
}

TEST_F(PointResetWindow, ABubbleTextShowsAgainFifteenSecondsLater) {
    g_objHero.SetEmoney(1000);
    g_objHero.GetPointReset().SetHeroReset(1, 0);
    OpenGroup();
    const std::string first = Bubble();
    ASSERT_EQ(first.rfind("bubble 1605", 0), 0u) << first;
    m_clock.Advance(11000); // the bubble drops its line after 10 s
    Window().Show();
    EXPECT_EQ(Bubble(), "");
    m_clock.Advance(CDlgPointReset::BUBBLE_REPEAT_MS - 11000);
    Window().Show();
    EXPECT_EQ(Bubble(), first);
    EXPECT_EQ(Window().GetBubbleDue(), 0u);
}

TEST_F(PointResetWindow, ConfirmationsSendTheirRequestsAndNothingForAGonePhantling) {
    g_objHero.SetEmoney(1000);
    g_objHero.GetPointReset().SetHeroReset(1, 0);
    OpenGroup();
    SentActions();
    Click(Window(), CDlgPointReset::IDC_CONFIRM);
    ASSERT_TRUE(Confirm().IsWindowVisible());
    EXPECT_EQ(Confirm().GetCtrl(4269)->GetWindowText(), "text 160614");
    Click(Confirm(), 4267);
    EXPECT_FALSE(Confirm().IsWindowVisible());
    EXPECT_EQ(SentActions(), std::vector<int>{7});

    Own(1, 0);
    DropPhantling(kResetPhantling);
    Click(Window(), CDlgPointReset::IDC_CONFIRM);
    EXPECT_EQ(Confirm().GetCtrl(4269)->GetWindowText(), "reset Ember?");
    Click(Confirm(), 4267);
    EXPECT_EQ(SentActions(), std::vector<int>{8});

    // The switches to spreading points by hand.
    Confirm().Open(RESETCONFIRM_HERO_MANUAL, 0);
    Click(Confirm(), 4267);
    Confirm().Open(RESETCONFIRM_PHANTLING_MANUAL, kResetPhantling);
    Click(Confirm(), 4267);
    EXPECT_EQ(SentActions(), (std::vector<int>{3, 4}));

    // The Phantling goes while its question is open: nothing is asked.
    for (int nKind : {RESETCONFIRM_PHANTLING_RESET, RESETCONFIRM_PHANTLING_MANUAL}) {
        Confirm().Open(nKind, kResetPhantling);
        g_objHero.DelPhantling(kResetPhantling, true);
        Click(Confirm(), 4267);
        EXPECT_FALSE(Confirm().IsWindowVisible());
        EXPECT_TRUE(SentActions().empty()) << nKind;
        Own(1, 0);
    }
}

TEST_F(PointResetWindow, AResultShowsTheAllocateButtonUntilATabOrAnEmoneyChange) {
    g_objHero.SetEmoney(1000);
    g_objHero.GetPointReset().SetHeroReset(1, 0);
    OpenGroup();
    m_pDlg->DispatchCommand(4054, 0);
    EXPECT_TRUE(Window().IsResultShown());
    EXPECT_TRUE(Window().GetAllocate().IsWindowVisible());
    EXPECT_FALSE(Window().GetConfirm().IsWindowVisible());
    EXPECT_FALSE(Window().GetStone().IsWindowVisible());
    // A hero change keeps the result; an emoney change replaces it.
    m_pDlg->DispatchCommand(1093, 0);
    EXPECT_TRUE(Window().IsResultShown());
    m_pDlg->DispatchCommand(4057, 0);
    EXPECT_FALSE(Window().IsResultShown());
    EXPECT_TRUE(Window().GetConfirm().IsWindowVisible());
    // The Phantling tab: empty, then again with nothing to do.
    Click(Window(), CDlgPointReset::IDC_PHANTLING_TAB);
    EXPECT_EQ(Window().GetMode(), CDlgPointReset::MODE_PHANTLING);
    EXPECT_FALSE(Window().HasPreview());
    EXPECT_FALSE(Window().GetConfirm().IsWindowEnabled());
    // Showing the window again starts on the hero.
    Window().ShowDialog(0);
    OpenGroup();
    EXPECT_EQ(Window().GetMode(), CDlgPointReset::MODE_HERO);
}

} // namespace
