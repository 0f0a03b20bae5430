// The line-up window inside the Phantling host, played as a person does:
// the toolbar opens the host on its name tab, clicks and double clicks land
// on the window's controls through the GUI's dispatch, page slides run on the
// manual clock, and the walk request reaches the test peer.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Main = CDlgPhantlingMain;

class PhantlingMain : public testshell::InGameDlg {
protected:
    PhantlingMain() : InGameDlg(1000777, 900000, true) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
        Host().ClearLineup();
    }
    ~PhantlingMain() override {
        Host().ShowDialog(0);
        Host().SetObserveFlags(false, false, false);
        Host().ClearLineup();
        Host().ClearEditLineup();
        g_objHero.ClearObservedPhantlings(1);
        g_objHero.ClearPhantlings();
        QueryDefaultBattle()->SetActive(false);
        QueryDefaultBattle()->SetHeroPhantlingId(0);
        g_objNetwork.Destroy();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgPhantlingHost& Host() { return Gi().m_CDlgPhantlingHost; }
    CDlgPhantlingHouse& House() { return Gi().m_CDlgPhantlingHouse; }
    Main& Window() { return Gi().m_CDlgPhantlingMain; }

    CPhantling* Join(std::uint32_t id, int nPosition, const char* pszName = "") {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_usPosition = static_cast<std::uint16_t>(nPosition);
        p->SetName(pszName);
        CPhantling* pRaw = p.get();
        g_objHero.AddPhantling(std::move(p));
        m_pDlg->DispatchCommand(1250, static_cast<int>(id));
        return pRaw;
    }
    static LPARAM CentreOf(const CYvBaseWindow& w) {
        RECT rc{};
        w.GetWindowRect(rc);
        return MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                          static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
    }
    static void ClickAt(LPARAM at) {
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }
    void Click(CYvDialog& dlg, unsigned nCtrlId) {
        CYvCtrl* p = dlg.GetCtrl(nCtrlId);
        ASSERT_NE(p, nullptr) << nCtrlId;
        ClickAt(CentreOf(*p));
    }
    void DoubleClick(unsigned nCtrlId) {
        const LPARAM at = CentreOf(*Window().GetCtrl(nCtrlId));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0, at);
    }
    void OpenFromToolbar() { ClickAt(CentreOf(*Gi().GetToolbarButton(1012))); }
    // Presses a page button and lets the slide run out, drawing a frame.
    void Slide(unsigned nButton) {
        Click(Window(), nButton);
        m_clock.Advance(Main::PAGE_SLIDE_MS);
        YvGuiMgrQuery()->Show();
    }
    std::vector<std::uint16_t> SentTypes() {
        g_objNetwork.ProcessNetMsg();
        std::vector<std::uint16_t> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            out.push_back(r.type);
        return out;
    }
    std::vector<peer::Record> Queries() {
        g_objNetwork.ProcessNetMsg();
        std::vector<peer::Record> out;
        for (peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == 1162)
                out.push_back(std::move(r));
        return out;
    }
    // Lets a placement's 200 ms move run out, drawing frames.
    void RunMove() {
        m_clock.Advance(Main::PLACE_MS - 1);
        YvGuiMgrQuery()->Show();
        m_clock.Advance(1);
        YvGuiMgrQuery()->Show();
    }
    std::string TextOf(unsigned nCtrlId) { return Window().GetCtrl(nCtrlId)->GetWindowText(); }

    peer::GamePeer m_peer;
};

TEST_F(PhantlingMain, TheToolbarOpensTheNameTabAndTheTabsSwitchWindows) {
    Join(11, 10, "Lead");
    Join(12, 21, "Right");
    Join(13, 40, "Scout");
    OpenFromToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    EXPECT_TRUE(House().IsWindowVisible());
    EXPECT_EQ(House().GetSelectedTab(), CDlgPhantlingHouse::IDC_NAME);
    EXPECT_EQ(Window().GetPage(), 40);
    EXPECT_EQ(TextOf(Main::IDC_LEADER), "Lead");
    EXPECT_EQ(TextOf(Main::kDeputyIds[0]), "Right");
    EXPECT_EQ(TextOf(Main::kCellPortraitIds[0]), "Scout");
    // Only the name, detail and cage tabs lead anywhere.
    EXPECT_FALSE(House().GetCtrl(CDlgPhantlingHouse::IDC_STAR)->IsWindowVisible());
    EXPECT_FALSE(House().GetCtrl(CDlgPhantlingHouse::IDC_FEED)->IsWindowEnabled());
    // The controls stand inside the window where the layout puts them.
    RECT rcWindow{};
    RECT rcCell{};
    Window().GetWindowRect(rcWindow);
    Window().GetCtrl(Main::kCellBgIds[8])->GetWindowRect(rcCell);
    EXPECT_GT(rcCell.right, rcCell.left);
    EXPECT_LE(rcCell.bottom, rcWindow.bottom);
    EXPECT_GE(rcCell.left, rcWindow.left);

    Click(House(), CDlgPhantlingHouse::IDC_DETAIL);
    EXPECT_FALSE(Window().IsWindowVisible());
    EXPECT_TRUE(Gi().GetWindow(364)->IsWindowVisible());
    EXPECT_EQ(House().GetSelectedTab(), CDlgPhantlingHouse::IDC_DETAIL);
    Click(House(), CDlgPhantlingHouse::IDC_NAME);
    EXPECT_TRUE(Window().IsWindowVisible());
    EXPECT_FALSE(Gi().GetWindow(364)->IsWindowVisible());
    // The cage tab toggles the large cage and remembers where it came from.
    Click(House(), CDlgPhantlingHouse::IDC_CAGE);
    EXPECT_TRUE(Gi().GetWindow(473)->IsWindowVisible());
    House().RestorePreviousTab();
    EXPECT_EQ(House().GetSelectedTab(), CDlgPhantlingHouse::IDC_NAME);
    Click(House(), CDlgPhantlingHouse::IDC_CAGE);
    EXPECT_FALSE(Gi().GetWindow(473)->IsWindowVisible());

    // The close button hides the window and the host with it.
    Click(Window(), Main::IDC_CLOSE);
    EXPECT_FALSE(Window().IsWindowVisible());
    EXPECT_FALSE(Host().IsWindowVisible());
    EXPECT_FALSE(House().IsWindowVisible());
}

TEST_F(PhantlingMain, PagesSlideOnTheClockAndDecideWhatEachPortraitShows) {
    for (std::uint32_t i = 0; i < 7; ++i)
        Join(40 + i, 40);
    Join(50, 50, "Fifty");
    Join(60, 60, "Sixty");
    OpenFromToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(Window().GetCtrlOfPhantling(46), Main::kCellPortraitIds[6]);

    // A press starts the slide; the page changes when its time is over, and
    // a press meanwhile does nothing.
    Click(Window(), Main::IDC_PAGE1);
    EXPECT_TRUE(Window().IsAnimating());
    m_clock.Advance(Main::PAGE_SLIDE_MS - 1);
    YvGuiMgrQuery()->Show();
    Click(Window(), Main::IDC_PAGE2);
    EXPECT_EQ(Window().GetPage(), 40);
    m_clock.Advance(1);
    YvGuiMgrQuery()->Show();
    EXPECT_EQ(Window().GetPage(), 50);
    EXPECT_FALSE(Window().IsAnimating());
    EXPECT_EQ(TextOf(Main::kCellPortraitIds[0]), "Fifty");
    EXPECT_EQ(Window().GetCtrl(Main::IDC_PAGE1)->GetBackGroundAni(), "Phl_Name_Num1");

    struct {
        int nPage;
        unsigned nCtrl;
        int nCode;
        std::uint32_t id;
        int nAttribute;
    } cases[] = {
        {50, Main::kCellPortraitIds[0], 50, 50, 18}, {50, Main::kRow1Ids[4], 40, 44, 13},
        {50, Main::kRow2Ids[0], 60, 60, 27},         {40, Main::kRow1Ids[0], 50, 50, 18},
        {40, Main::kRow1Ids[4], 50, 0, 22},          {40, Main::kCellPortraitIds[5], 40, 45, 14},
        {40, Main::kCellNameIds[5], 0, 0, 14},       {60, Main::kRow2Ids[0], 50, 50, 18},
        {60, Main::kCellPortraitIds[0], 60, 60, 27}, {60, Main::IDC_LEADER, 10, 0, 0},
        {60, Main::kAdvisorIds[2], 33, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nPage << " " << c.nCtrl);
        while (Window().GetPage() != c.nPage)
            Slide(Window().GetPage() == 40 && c.nPage == 60   ? Main::IDC_PAGE2
                  : Window().GetPage() == 50 && c.nPage == 60 ? Main::IDC_PAGE2
                  : Window().GetPage() == 60 && c.nPage == 50 ? Main::IDC_PAGE2
                                                              : Main::IDC_PAGE1);
        EXPECT_EQ(Window().GetPositionCode(c.nCtrl), c.nCode);
        EXPECT_EQ(Window().GetPhantlingOfCtrl(c.nCtrl), c.id);
        EXPECT_EQ(Window().GetAttributeIndex(c.nCtrl), c.nAttribute);
    }

    // A double click opens the detail tab on the slot's index.
    DoubleClick(Main::kRow2Ids[0]);
    EXPECT_FALSE(Window().IsWindowVisible());
    EXPECT_TRUE(Gi().GetWindow(364)->IsWindowVisible());
    EXPECT_EQ(House().GetSelectedTab(), CDlgPhantlingHouse::IDC_DETAIL);
    EXPECT_EQ(Host().GetAttributeIndex(), 18);
    EXPECT_EQ(Host().GetSelectedPhantling(), 50u);
}

TEST_F(PhantlingMain, TheLeadersButtonsAskTheServerOrRefuseWithAReason) {
    CPhantling* pLeader = Join(21, 10, "Lead");
    OpenFromToolbar();
    ASSERT_TRUE(Window().GetCtrl(Main::IDC_RENAME)->IsWindowVisible());
    EXPECT_FALSE(Window().GetCtrl(Main::IDC_RELEASE)->IsWindowVisible());
    SentTypes();

    const auto posted = testshell::CatchPosted([&] { Click(Window(), Main::IDC_RENAME); });
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::make_pair(117, 21)), posted.end());
    Click(Window(), Main::IDC_WALK);
    const std::vector<std::uint16_t> sent = SentTypes();
    EXPECT_NE(std::find(sent.begin(), sent.end(), 1129), sent.end());

    // Release: a totem or a blood pact refuses with its line, else the
    // release confirmation is asked for.
    GameDataSetQuery()->SetStr(200622, "totem");
    GameDataSetQuery()->SetStr(251050, "pact");
    struct {
        std::uint32_t dwTotem;
        std::uint32_t dwFlags;
        const char* pszHint;
    } cases[] = {{1, 0, "totem"}, {0, 1u << 8, "pact"}, {0, 0, nullptr}};
    for (const auto& c : cases) {
        pLeader->m_bTotemMark = c.dwTotem;
        pLeader->m_dwFlags = c.dwFlags;
        g_objChatMsgList.Clear();
        std::vector<std::pair<int, int>> release;
        release = testshell::CatchPosted(
            [&] { Window().SendMessageA(WM_COMMAND, Main::IDC_RELEASE, 0); });
        const bool bAsked =
            std::find(release.begin(), release.end(), std::make_pair(69, 21)) != release.end();
        EXPECT_EQ(bAsked, c.pszHint == nullptr);
        if (c.pszHint != nullptr) {
            ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
            EXPECT_EQ(g_objChatMsgList.GetLast()->text, c.pszHint);
        }
    }

    // While another player's Phantlings are shown, nothing is changed.
    Host().ShowDialog(0);
    Host().SetObserveFlags(true, true, false);
    Host().OpenMode(0);
    EXPECT_FALSE(Window().GetCtrl(Main::IDC_RENAME)->IsWindowVisible());
    const auto observed = testshell::CatchPosted([&] {
        Window().SendMessageA(WM_COMMAND, Main::IDC_RENAME, 0);
        Window().SendMessageA(WM_COMMAND, Main::IDC_RELEASE, 0);
    });
    EXPECT_TRUE(observed.empty() || std::none_of(observed.begin(), observed.end(), [](auto p) {
                    return p.first == 117 || p.first == 69;
                }));
    EXPECT_FALSE(House().GetCtrl(CDlgPhantlingHouse::IDC_CAGE)->IsWindowVisible());
}

TEST_F(PhantlingMain, InABattleOnlyTheHarmlessButtonsTakeAPress) {
    Join(31, 10);
    Join(32, 40);
    OpenFromToolbar();
    QueryDefaultBattle()->SetActive(true);
    Click(Window(), Main::kCellPortraitIds[0]);
    EXPECT_EQ(Window().GetCurrentSelId(), 0u);
    const unsigned nRank = Window().GetRankRefreshCount();
    Click(Window(), Main::kRankIds[0]);
    EXPECT_EQ(Window().GetRankRefreshCount(), nRank + 1);
    QueryDefaultBattle()->SetActive(false);
    // Out of the battle the press picks the slot; a second press lets go.
    Click(Window(), Main::kCellPortraitIds[0]);
    EXPECT_EQ(Window().GetCurrentSelId(), 32u);
    Click(Window(), Main::kCellPortraitIds[0]);
    EXPECT_EQ(Window().GetCurrentSelId(), 0u);
}

TEST_F(PhantlingMain, ThePickModeTakesOnlyAPhantlingThatCanJoinTheBattle) {
    Join(41, 10);
    Join(42, 21);
    Join(43, 40);
    QueryDefaultBattle()->SetHeroPhantlingId(41);
    Host().OpenMode(2);
    ASSERT_EQ(Window().GetMode(), 1);
    EXPECT_FALSE(House().IsWindowVisible());
    CYvCtrl* pWalk = Window().GetCtrl(Main::IDC_WALK);
    EXPECT_TRUE(pWalk->IsWindowVisible());
    EXPECT_FALSE(pWalk->IsWindowEnabled());
    EXPECT_EQ(pWalk->GetBackGroundAni(), "Phantling_Replace");
    EXPECT_FALSE(Window().GetCtrl(Main::IDC_PAGE1)->IsWindowVisible());

    Click(Window(), Main::kDeputyIds[0]);
    EXPECT_TRUE(pWalk->IsWindowEnabled());
    EXPECT_EQ(Window().GetBattlePick(), 42u);
    // The Phantling already fighting cannot be called again.
    Click(Window(), Main::IDC_LEADER);
    EXPECT_FALSE(pWalk->IsWindowEnabled());
    EXPECT_EQ(Window().GetBattlePick(), 0u);
    Click(Window(), Main::kCellPortraitIds[0]);
    EXPECT_EQ(Window().GetBattlePick(), 43u);
    // Hiding forgets the pick and the mode.
    Host().ShowDialog(0);
    EXPECT_EQ(Window().GetMode(), 0);
    EXPECT_EQ(Window().GetBattlePick(), 0u);
}

TEST_F(PhantlingMain, AMoveIntoAnEmptyPlaceWaitsForTheServerThenCloses) {
    Join(51, 40);
    Join(52, 40);
    Join(61, 60);
    OpenFromToolbar();
    Queries();
    // Group 60 stands in row 2 on page 40.
    Click(Window(), Main::kCellPortraitIds[1]);
    EXPECT_EQ(Window().GetCurrentSelId(), 52u);
    Click(Window(), Main::kRow2Ids[4]);
    const std::vector<peer::Record> sent = Queries();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 16u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 52u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 60u);
    EXPECT_TRUE(Window().IsOperating());
    // Nothing moves before the answer, and a page press waits too.
    RunMove();
    Click(Window(), Main::IDC_PAGE1);
    EXPECT_EQ(Host().GetFollowerGroup(2)[1], 0u);
    EXPECT_EQ(Window().GetPage(), 40);

    m_pDlg->DispatchCommand(1253, 0);
    EXPECT_FALSE(Window().IsOperating());
    m_clock.Advance(Main::PLACE_MS - 1);
    YvGuiMgrQuery()->Show();
    EXPECT_EQ(Host().GetFollowerGroup(2)[1], 0u);
    m_clock.Advance(1);
    YvGuiMgrQuery()->Show();
    EXPECT_EQ(Host().GetFollowerGroup(2), (SPhantlingLineup::Group{61, 52}));
    EXPECT_EQ(Host().GetFollowerGroup(0), (SPhantlingLineup::Group{51}));
    EXPECT_EQ(g_objHero.GetPhantling(52)->GetPosition(), 60);
    auto* pLast = dynamic_cast<CMyYvImage*>(Window().GetCtrl(Main::kRow2Ids[1]));
    ASSERT_NE(pLast, nullptr);
    EXPECT_TRUE(pLast->TestEffect("Instead_Common"));
}

TEST_F(PhantlingMain, TheServerIsAskedOnlyForChangesItMustAllow) {
    g_objHero.SetLevel(44);
    Join(71, 40)->m_nLevel = 50;
    Join(72, 40)->m_nLevel = 1;
    OpenFromToolbar();
    Queries();
    // A swap inside one group needs no answer: it shows at once.
    Click(Window(), Main::kCellPortraitIds[0]);
    Click(Window(), Main::kCellPortraitIds[1]);
    EXPECT_TRUE(Queries().empty());
    EXPECT_FALSE(Window().IsOperating());
    RunMove();
    EXPECT_EQ(Host().GetFollowerGroup(0), (SPhantlingLineup::Group{72, 71}));

    // A deputy place takes no Phantling above the hero's level + 5.
    GameDataSetQuery()->SetStr(160349, "too strong");
    g_objChatMsgList.Clear();
    Click(Window(), Main::kCellPortraitIds[1]);
    Click(Window(), Main::kDeputyIds[0]);
    EXPECT_TRUE(Queries().empty());
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "too strong");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, CHAT_CHANNEL_HINT_SECOND);
    EXPECT_EQ(Window().GetCurrentSelId(), 0u);
    EXPECT_FALSE(Window().IsAnimating());

    // The weak one may go; a refusal lets the window take the next press.
    Click(Window(), Main::kCellPortraitIds[0]);
    Click(Window(), Main::kDeputyIds[0]);
    const std::vector<peer::Record> sent = Queries();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 21u);
    m_pDlg->DispatchCommand(1254, 0);
    EXPECT_FALSE(Window().IsOperating());
    Click(Window(), Main::kCellPortraitIds[0]);
    EXPECT_EQ(Window().GetCurrentSelId(), 72u);
    EXPECT_EQ(Host().GetDeputies()[0], 0u);
}

} // namespace
