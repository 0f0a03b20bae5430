// The line-up window inside the Phantling host, played as a person does:
// the toolbar opens the host on its name tab, clicks and double clicks land
// on the window's controls through the GUI's dispatch, page slides run on the
// manual clock, and the walk request reaches the test peer.
#include "PhantlingWindowsFixture.h"

#include "battle/Battle.h"
#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "feature/BattleGrave.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/RideSwordFly.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPetFusion.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Main = CDlgPhantlingMain;

class PhantlingMain : public testshell::PhantlingWindows {
protected:
    Main& Window() { return Lineup(); }

    CPhantling* Join(std::uint32_t id, int nPosition, const char* pszName = "") {
        return Own(id, nPosition, pszName);
    }
    void DoubleClick(unsigned nCtrlId) {
        const LPARAM at = CentreOf(*Window().GetCtrl(nCtrlId));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDBLCLK, 0, at);
    }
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
    std::vector<peer::Record> Queries() { return Sent(1162); }
    // Lets a placement's 200 ms move run out, drawing frames.
    void RunMove() {
        m_clock.Advance(Main::PLACE_MS - 1);
        YvGuiMgrQuery()->Show();
        m_clock.Advance(1);
        YvGuiMgrQuery()->Show();
    }
    std::string TextOf(unsigned nCtrlId) { return Window().GetCtrl(nCtrlId)->GetWindowText(); }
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

// With the pictures the program ships (none of a Phantling's face), the
// window still shows each Phantling of the line-up: the leader's deputy and
// the grid's cell as the named tiles of their faces.
TEST_F(PhantlingMain, TheShippedPicturesShowTheLineupsPortraits) {
    const std::string folder = plat::data::GetPictureFolder();
    plat::data::SetPictureFolder(
        (testsupport::DataDir() / ".." / ".." / "data" / "pictures").string());
    GameDataSetQuery()->Clear(); // no set is known before the shipped files
    Join(11, 10, "Lead");
    Join(12, 21, "Right");
    Join(13, 40, "Scout");
    OpenFromToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    const std::vector<SDrawnPicture> faces = DrawnPictures(uibase::kPhantlingFaceAni);
    for (unsigned nCtrlId : {Main::kDeputyIds[0], Main::kCellPortraitIds[0]}) {
        RECT rc{};
        Window().GetCtrl(nCtrlId)->GetWindowRect(rc);
        EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [&](const SDrawnPicture& d) {
            return d.x <= rc.left && d.y <= rc.top && d.x + d.w >= rc.right &&
                   d.y + d.h >= rc.bottom;
        })) << nCtrlId;
    }
    plat::data::SetPictureFolder(folder);
    GameDataSetQuery()->Clear();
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
    } cases[] = {{1, 0, "totem"}, {0, 0x08, "pact"}, {0, 1u << 8, "pact"}, {0, 0x20, nullptr}};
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
    // A rank button shows only for a Phantling with a tier.
    Join(32, 40)->SetRank(1, 1);
    OpenFromToolbar();
    m_clock.Advance(100);
    YvGuiMgrQuery()->Show();
    QueryDefaultBattle()->SetActive(true);
    Click(Window(), Main::kCellPortraitIds[0]);
    EXPECT_EQ(Window().GetCurrentSelId(), 0u);
    // The rank button asks for the cell's ranks (1174, action 1).
    SentTypes();
    Click(Window(), Main::kRankIds[0]);
    g_objNetwork.ProcessNetMsg();
    const std::vector<peer::Record> sent = m_peer.ReadSentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1174);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 32u);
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
    EXPECT_EQ(testshell::LastChatLine(),
              (std::pair<std::string, int>{"too strong", CHAT_CHANNEL_HINT_SECOND}));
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

TEST_F(PhantlingMain, APressInTheFeedingModeSendsTheFoodsExperience) {
    g_objHero.SetLevel(30);
    Join(91, 40, "Moss")->m_nLevel = 20;
    OpenFromToolbar();
    SentTypes();
    g_objHero.AddBagItem(std::make_unique<CItem>(801, 8003030));
    GameDataSetQuery()->SetStr(160421, "hero too young");
    GameDataSetQuery()->SetStr(160402, "chosen for the fusion");
    CDlgPetFusion& fusion = Gi().m_CDlgPetFusion;
    struct {
        std::uint32_t nHeroLevel;
        bool bFusionMain;        // Moss is the shown fusion's main Phantling
        const char* pszRefusal;  // the red line, or null
        std::uint32_t dwSentExp; // 0: nothing sent
    } cases[] = {{19, false, "hero too young", 0},
                 {30, true, "chosen for the fusion", 0},
                 {30, false, nullptr, 1800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nHeroLevel);
        g_objHero.SetLevel(c.nHeroLevel);
        if (c.bFusionMain) {
            fusion.ShowDialog(5);
            fusion.SetMainPhantling(91);
        }
        g_objHero.SetCursorItem(801);
        m_pDlg->SetMouseMode(23);
        // The fusion window may stand over the grid: the press goes to the
        // portrait itself.
        if (c.bFusionMain)
            Window().SendMessageA(WM_COMMAND, Main::kCellPortraitIds[0], 0);
        else
            Click(Window(), Main::kCellPortraitIds[0]);
        fusion.ShowDialog(0);
        g_objNetwork.ProcessNetMsg();
        std::vector<peer::Record> sent;
        for (peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == 2055)
                sent.push_back(std::move(r));
        // Feeding is no pick.
        EXPECT_EQ(Window().GetCurrentSelId(), 0u);
        if (c.dwSentExp == 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(testshell::LastChatLine(),
                      (std::pair<std::string, int>{c.pszRefusal, CHAT_CHANNEL_HINT_SECOND}));
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 91u);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 4u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 1800u);
        EXPECT_EQ(g_objHero.GetCursorItem(), 0u);
        EXPECT_EQ(m_pDlg->GetMouseMode(), 1);
    }
    m_pDlg->SetMouseMode(1);
    g_objHero.SetCursorItem(0);
}

TEST_F(PhantlingMain, TheMountPlaceTakesOnlyAPhantlingThatMayBeRiddenThere) {
    constexpr std::uint32_t kRideable = 5;
    constexpr std::uint32_t kGroundKind = 6;
    // A series whose hundred-thousands digit is 1 can be ridden; its low
    // byte names the ground it carries a rider over.
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kRideable,
                                 CRoleRecord()
                                     .PutU32(PhantlingTypeLayout::SERIES, 0x18700)
                                     .PutU32(PhantlingTypeLayout::SERIES_VALUE, 7));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kGroundKind,
                                 CRoleRecord()
                                     .PutU32(PhantlingTypeLayout::SERIES, 0x18701)
                                     .PutU32(PhantlingTypeLayout::SERIES_VALUE, 7));
    CPhantling* pMoss = Join(92, 40, "Moss");
    OpenFromToolbar();
    Queries();
    for (std::uint32_t id : {251394u, 251265u, 251266u})
        GameDataSetQuery()->SetStr(id, std::to_string(id).c_str());
    const POINT cell{g_objHero.GetSyncX(), g_objHero.GetSyncY()};
    struct {
        std::uint32_t idType;
        bool bFlying;
        bool bRestricted;
        const char* pszRefusal; // null: the move is asked for
    } cases[] = {
        {kRideable, true, false, "251394"}, {0, false, false, "251265"},
        {kRideable, false, true, "251266"}, {kGroundKind, false, true, nullptr},
        {kRideable, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idType << c.bFlying << c.bRestricted);
        pMoss->m_idType = c.idType;
        g_objHero.GetRideSwordFly()->OnReply(c.bFlying ? 1 : 2, 60);
        QueryDefaultGamemap()->SetRidingRestricted(&cell, c.bRestricted);
        g_objChatMsgList.Clear();
        Click(Window(), Main::kCellPortraitIds[0]);
        Click(Window(), Main::IDC_MOUNT);
        const std::vector<peer::Record> sent = Queries();
        if (c.pszRefusal != nullptr) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(testshell::LastChatLine(),
                      (std::pair<std::string, int>{c.pszRefusal, CHAT_CHANNEL_SYSTEM}));
            // The pick stays for another place.
            EXPECT_EQ(Window().GetCurrentSelId(), 92u);
            Window().CancelOperate();
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 100u);
        m_pDlg->DispatchCommand(1254, 0);
    }
    g_objHero.GetRideSwordFly()->OnReply(2, 0);
    QueryDefaultGamemap()->SetRidingRestricted(&cell, false);
    RoleDataExQuery()->Clear();
}

TEST_F(PhantlingMain, AnAdvisorOfTheSameRuleGivesWayOnlyAfterTheQuestion) {
    // Types 8 and 10 meet rule A, types 9 and 10 rule B; 11 and 12 none.
    for (std::uint32_t idType : {8u, 10u})
        RoleDataExQuery()->SetRecord(ROLETABLE_ADVISOR_RULE_A, RoleKey(idType, 0),
                                     CRoleRecord().PutU32(0, 1));
    for (std::uint32_t idType : {9u, 10u})
        RoleDataExQuery()->SetRecord(ROLETABLE_ADVISOR_RULE_B, RoleKey(idType, 0),
                                     CRoleRecord().PutU32(0, 1));
    CPhantling* pOld = Join(93, 31, "Sage");
    CPhantling* pNew = Join(94, 40, "Moss");
    OpenFromToolbar();
    Queries();
    GameDataSetQuery()->SetStr(201583, "swap advisors?");
    GameDataSetQuery()->SetStr(201595, "swap by the second rule?");
    GameDataSetQuery()->SetStr(251255, "no advisor");
    CMyYvDialog* pBox = UiMainDlg()->GetMessageBox();
    ASSERT_NE(pBox, nullptr);
    struct {
        const char* pszCase;
        std::uint32_t idOldType, idNewType;
        const char* pszAsked;    // the question, or null
        const char* pszRefusal;  // the red line, or null
        std::uint32_t idSwapped; // action 2 with Sage after OK, else action 1 to 32
    } cases[] = {
        {"rule A", 8, 8, "swap advisors?", nullptr, 93},
        {"rule B after A", 9, 10, "swap by the second rule?", nullptr, 93},
        {"nobody gives way", 11, 8, nullptr, nullptr, 0},
        {"neither rule", 8, 12, nullptr, "no advisor", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        pOld->m_idType = c.idOldType;
        pNew->m_idType = c.idNewType;
        g_objChatMsgList.Clear();
        // Moss onto the empty second advisor place.
        Click(Window(), Main::kCellPortraitIds[0]);
        Click(Window(), Main::kAdvisorIds[1]);
        if (c.pszAsked != nullptr) {
            // Nothing goes before the answer; OK puts Moss in Sage's place.
            EXPECT_TRUE(Queries().empty());
            ASSERT_TRUE(pBox->IsWindowVisible());
            EXPECT_EQ(pBox->GetCtrl(1458)->GetWindowText(), c.pszAsked);
            pBox->SendMessageA(WM_COMMAND, 1665, 0);
        }
        const std::vector<peer::Record> sent = Queries();
        if (c.pszRefusal != nullptr) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(testshell::LastChatLine(),
                      (std::pair<std::string, int>{c.pszRefusal, CHAT_CHANNEL_HINT_SECOND}));
            Window().CancelOperate();
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(4), c.idSwapped != 0 ? 2u : 1u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 94u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), c.idSwapped != 0 ? c.idSwapped : 32u);
        m_pDlg->DispatchCommand(1254, 0);
    }
    RoleDataExQuery()->Clear();
}

TEST_F(PhantlingMain, PromotionsDuringAMoveAreQueuedAndRunOneAfterAnother) {
    Join(95, 10, "Pip");
    Join(96, 40, "Moss");
    Join(97, 40, "Fern");
    Join(98, 21, "Rook");
    OpenFromToolbar();
    Queries();
    // A swap inside the first group runs its 200 ms move.
    Click(Window(), Main::kCellPortraitIds[0]);
    Click(Window(), Main::kCellPortraitIds[1]);
    ASSERT_TRUE(Window().IsAnimating());
    Host().PromoteToLeader(96);
    Host().PromoteToFirstDeputy(97);
    EXPECT_EQ(Window().GetQueuedPlacements(), 2u);
    EXPECT_TRUE(Queries().empty());
    // Each starts once the one before it ended, as an immediate change.
    RunMove();
    RunMove();
    RunMove();
    const std::vector<peer::Record> sent = Queries();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 2u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 95u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 96u);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(8), 98u);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(12), 97u);
    EXPECT_EQ(Window().GetQueuedPlacements(), 0u);
    EXPECT_EQ(Host().GetLeader(), 96u);
    EXPECT_EQ(Host().GetDeputies()[0], 97u);
}

// The gathering question (one Phantling, or the best two) is answered with
// OK: the first one named is swapped into the leader's place through the
// server, the only place change the server takes.
TEST_F(PhantlingMain, TheGatheringQuestionsOkMakesTheNamedPhantlingTheLeader) {
    Join(95, 10, "Pip");
    Join(96, 40, "Moss");
    Join(97, 40, "Fern");
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    for (int nKind : {230, 4000}) {
        SCOPED_TRACE(nKind);
        Queries();
        SMsgBoxParam param;
        param.pszText = "Send Moss to gather?";
        param.nKind = nKind;
        param.nParam1 = 96;
        param.nParam2 = nKind == 4000 ? 97 : 0;
        box.ShowMsgBox(param);
        ASSERT_TRUE(box.IsWindowVisible());
        box.SendMessageA(WM_COMMAND, 1665, 0);
        const std::vector<peer::Record> sent = Queries();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 2u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 95u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 96u);
        // The server refuses: the line-up stays as it was for the next kind.
        m_pDlg->DispatchCommand(1254, 0);
    }
}

// The second deputy's place is empty: the queued promotion moves the
// Phantling there (a move, not an exchange) once the running move ended.
// That move put Fern in Moss's cell, so the queued press follows Fern there:
// Moss stays in the group, which closes up behind Fern.
TEST_F(PhantlingMain, AQueuedPromotionFollowsThePhantlingTheRunningMoveShifted) {
    Join(95, 10, "Pip");
    Join(96, 40, "Moss");
    Join(97, 40, "Fern");
    Join(98, 21, "Rook");
    OpenFromToolbar();
    Queries();
    Click(Window(), Main::kCellPortraitIds[0]);
    Click(Window(), Main::kCellPortraitIds[1]);
    ASSERT_TRUE(Window().IsAnimating());
    Host().PromoteToSecondDeputy(97);
    EXPECT_EQ(Window().GetQueuedPlacements(), 1u);
    EXPECT_EQ(Window().GetPickedCtrl(), 0u) << "the queued move has both its presses";
    RunMove();
    RunMove();
    const std::vector<peer::Record> sent = Queries();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 97u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 22u);
    EXPECT_EQ(Window().GetQueuedPlacements(), 0u);
    EXPECT_EQ(Host().GetDeputies()[0], 98u);
    EXPECT_EQ(Host().GetDeputies()[1], 97u);
    EXPECT_EQ(g_objHero.GetPhantling(97)->GetPosition(), 22);
    EXPECT_EQ(Host().GetFollowerGroup(0)[0], 96u);
    EXPECT_EQ(Host().GetFollowerGroup(0)[1], 0u);
    EXPECT_EQ(Window().GetPickedCtrl(), 0u);
}

// The first deputy cannot be made the second by pressing: the holder's
// press is queued, the candidate's never comes. The half-made move is
// dropped once the running move ended; nothing goes out and nothing stays
// picked.
TEST_F(PhantlingMain, AQueuedPromotionWithoutItsSecondPressIsDropped) {
    Join(95, 10, "Pip");
    Join(96, 40, "Moss");
    Join(97, 40, "Fern");
    Join(98, 21, "Rook");
    OpenFromToolbar();
    Queries();
    Click(Window(), Main::kCellPortraitIds[0]);
    Click(Window(), Main::kCellPortraitIds[1]);
    ASSERT_TRUE(Window().IsAnimating());
    Host().PromoteToSecondDeputy(98);
    EXPECT_EQ(Window().GetQueuedPlacements(), 1u);
    EXPECT_EQ(Window().GetPickedCtrl(), 0u);
    RunMove();
    RunMove();
    EXPECT_TRUE(Queries().empty());
    EXPECT_EQ(Window().GetQueuedPlacements(), 0u);
    EXPECT_FALSE(Window().IsAnimating());
    EXPECT_EQ(Host().GetDeputies()[0], 98u);
    EXPECT_EQ(Host().GetDeputies()[1], 0u);
    // The window takes the player's presses again.
    Click(Window(), Main::kCellPortraitIds[0]);
    EXPECT_EQ(Window().GetPickedCtrl(), Main::kCellPortraitIds[0]);
}

TEST_F(PhantlingMain, TheSlotButtonsFollowTheServersAnswers) {
    g_objHero.SetLevel(40);
    CPhantling* pMoss = Join(99, 40, "Moss");
    pMoss->m_nCrystal = 0;
    g_objHero.SetPetLevelLimit(100);
    OpenFromToolbar();
    CYvCtrl* pExp = Window().GetCtrl(Main::kExpIds[0]);
    // Three levels above the hero no experience is offered.
    struct {
        std::uint32_t nLevel;
        bool bEnabled;
    } cases[] = {{43, false}, {42, true}};
    for (const auto& c : cases) {
        pMoss->m_nLevel = c.nLevel;
        Window().RefreshExpButtons();
        EXPECT_TRUE(pExp->IsWindowVisible());
        EXPECT_EQ(pExp->IsWindowEnabled(), c.bEnabled) << c.nLevel;
    }
    // Rank pictures change at most once in 100 ms.
    pMoss->SetRank(1, 1);
    CYvCtrl* pRank = Window().GetCtrl(Main::kRankIds[0]);
    m_clock.Advance(100);
    Window().RefreshRankButtons();
    const unsigned nRefreshes = Window().GetRankRefreshCount();
    EXPECT_EQ(pRank->GetBackGroundAni(), "PetDA_firstBtn");
    pMoss->SetRank(1, 50);
    m_clock.Advance(50);
    Window().RefreshRankButtons();
    EXPECT_EQ(Window().GetRankRefreshCount(), nRefreshes);
    EXPECT_EQ(pRank->GetBackGroundAni(), "PetDA_firstBtn");
    m_clock.Advance(50);
    Window().RefreshRankButtons();
    EXPECT_EQ(pRank->GetBackGroundAni(), "PetDA_fourBtn");
    g_objHero.SetPetLevelLimit(0);
}

TEST_F(PhantlingMain, EachCellsButtonsBelongToThePhantlingItShowsNow) {
    CPhantling* pFirst = Join(81, 40, "Moss");
    Join(82, 40, "Fern");
    Join(83, 50, "Reed");
    pFirst->SetRank(1, 3); // second tier
    // The transform choice of the cage leaves the host open with its lock.
    Host().SetTransformLock(true);
    OpenFromToolbar();
    auto shown = [&](const auto& ids, int nSlot) {
        return Window().GetCtrl(ids[static_cast<std::size_t>(nSlot)])->IsWindowVisible();
    };
    // Every rank button starts hidden and without the resource's letter;
    // each Phantling's tier shows once 100 ms have passed.
    for (unsigned id : Main::kRankIds) {
        EXPECT_EQ(Window().GetCtrl(id)->GetWindowText(), "") << id;
        EXPECT_FALSE(Window().GetCtrl(id)->IsWindowVisible()) << id;
    }
    m_clock.Advance(100);
    YvGuiMgrQuery()->Show();
    struct {
        const char* pszWhen;
        bool bTransform[3];
        bool bRank[3];
    } expected[] = {
        {"page 40", {true, true, false}, {true, false, false}},
        {"page 50", {true, false, false}, {false, false, false}},
        {"after the move", {true, false, false}, {true, false, false}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.pszWhen);
        if (e.pszWhen == std::string("page 50"))
            Slide(Main::IDC_PAGE1);
        if (e.pszWhen == std::string("after the move")) {
            // Back on page 40, Fern goes to the empty place of group 60: the
            // group closes up behind Moss.
            Slide(Main::IDC_PAGE1);
            ASSERT_EQ(Window().GetPage(), 40);
            Queries();
            Click(Window(), Main::kCellPortraitIds[1]);
            Click(Window(), Main::kRow2Ids[0]);
            m_pDlg->DispatchCommand(1253, 0);
            RunMove();
            ASSERT_EQ(Host().GetFollowerGroup(0), (SPhantlingLineup::Group{81}));
            m_clock.Advance(100);
            YvGuiMgrQuery()->Show();
        }
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(shown(Main::kTransformIds, k), e.bTransform[k]);
            EXPECT_EQ(shown(Main::kRankIds, k), e.bRank[k]);
        }
    }
    // No leader: its transform and rank buttons stay hidden too.
    EXPECT_FALSE(shown(Main::kTransformIds, 9));
    EXPECT_FALSE(shown(Main::kRankIds, 9));
}

TEST_F(PhantlingMain, HidingLetsGoOfTheFusionsChoiceAndTheRankButtons) {
    CPhantling* p = Join(84, 40, "Moss");
    p->SetRank(1, 1);
    OpenFromToolbar();
    m_clock.Advance(100);
    YvGuiMgrQuery()->Show();
    ASSERT_TRUE(Window().GetCtrl(Main::kRankIds[0])->IsWindowVisible());
    CDlgPetFusion& fusion = Gi().m_CDlgPetFusion;
    fusion.ShowDialog(5);
    fusion.SetMainPhantling(84);
    ASSERT_TRUE(Window().IsWindowVisible());
    Window().ShowDialog(0);
    EXPECT_TRUE(fusion.IsWindowVisible());
    EXPECT_EQ(fusion.GetMainId(), 0u);
    EXPECT_FALSE(Window().GetCtrl(Main::kRankIds[0])->IsWindowVisible());
    EXPECT_EQ(Window().GetCtrl(Main::kRankIds[0])->GetBackGroundAni(), "");
    fusion.ShowDialog(0);
}

TEST(PhantlingMainElements, ANameIsAtMostFourBytesAndNeverHalfACharacter) {
    struct {
        const char* pszText;
        std::uint32_t dwElement;
        std::string shown;
    } cases[] = {
        {"\xBD\xF0\xCA\xF4\xCA\xAF", 10003, "\xBD\xF0\xCA\xF4"},
        {"abc\xBD\xF0", 10003, "abc"},
        {"Fire", 40001, "Fire"},
        {"Water!", 20001, "Wate"},
        {"Fire", 40000, ""},
        {"Fire", 60001, ""},
    };
    for (const auto& c : cases) {
        GameDataSetQuery()->SetStr(250000 + c.dwElement / 10000 - 1, c.pszText);
        EXPECT_EQ(Main::ElementName(c.dwElement), c.shown) << c.pszText;
    }
    for (std::uint32_t id = 250000; id <= 250004; ++id)
        GameDataSetQuery()->SetStr(id, "");
}

// The painting of the line-up window, read from the drawing journal of one
// frame: the pictures come from a small data set and role data that each
// test fills.
class PhantlingMainPainting : public PhantlingMain {
protected:
    static constexpr std::uint32_t kType = 7;
    static constexpr std::uint32_t kFace = 9;

    PhantlingMainPainting() {
        std::vector<std::string> sections = {"Phl_Name_AssistantFaceBG", "Phl_Name_ImageBG",
                                             "Phl_StarLev_StarS",        "Phl_StarLev_StarS_Red",
                                             "Phl_StarLev_StarL",        "Phl_Detail_ElementMetal",
                                             "Phl_Detail_ElementFire",   "Phl_Detail_ElementWood"};
        for (int i = 0; i < 10; ++i)
            for (const char* pszForm : {"S", "S_Red", "L"})
                sections.push_back("Phl_StarLev_Num" + std::to_string(i) + pszForm);
        for (int i = 0; i < 8; ++i)
            sections.push_back("Phl_StarLev_StarLev" + std::to_string(i) + "S");
        for (const std::string& s : sections)
            GameDataSetQuery()->SetAni("ani/Control.Ani", s, {CMySize{10, 10}});
        GameDataSetQuery()->SetAni("ani/Face.ani", "Face9", {CMySize{40, 40}});
        testshell::PutTypeFace(kType, kFace);
        testshell::PutFacePortrait(kFace, "Face9");
        PutStarGrades();
    }
    CPhantling* JoinTyped(std::uint32_t id, int nPosition, const char* pszName) {
        return Own(id, nPosition, pszName, kType);
    }
    // The pictures of one frame whose name holds the text.
    using SDrawn = SDrawnPicture;
    static std::vector<SDrawn> Frame(const char* pszPart) { return DrawnPictures(pszPart); }
    RECT RectOf(unsigned nCtrlId) {
        RECT rc{};
        Window().GetCtrl(nCtrlId)->GetWindowRect(rc);
        return rc;
    }
    void MoveTo(unsigned nCtrlId) {
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, CentreOf(*Window().GetCtrl(nCtrlId)));
    }
};

TEST_F(PhantlingMainPainting, StarPicturesFollowTheScoreAndTurnRedInTheGrave) {
    CPhantling* p = JoinTyped(41, 40, "Scout");
    OpenFromToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    const RECT rc = RectOf(Main::kCellStarIds[0]);
    struct SPic {
        const char* pszSection;
        int x;
    };
    struct {
        std::uint32_t nScore;
        bool bGrave;
        std::vector<SPic> pictures;
    } cases[] = {
        {1234,
         false,
         {{"Phl_StarLev_Num1S", rc.left},
          {"Phl_StarLev_Num2S", rc.left + 15},
          {"Phl_StarLev_StarS", rc.right - 20}}},
        {1234,
         true,
         {{"Phl_StarLev_Num1S_Red", rc.left},
          {"Phl_StarLev_Num2S_Red", rc.left + 15},
          {"Phl_StarLev_StarS_Red", rc.right - 20}}},
        // Below a thousand the star stays plain in the grave.
        {300, true, {{"Phl_StarLev_Num3S_Red", rc.left}, {"Phl_StarLev_StarS", rc.right - 20}}},
        {100, false, {{"Phl_StarLev_Num1S", rc.left}, {"Phl_StarLev_StarS", rc.right - 20}}},
        {99, false, {{"Phl_StarLev_StarLev2S", rc.left}}},
        {49, false, {{"Phl_StarLev_StarLev0S", rc.left}}},
        {10000, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nScore << (c.bGrave ? " in the grave" : ""));
        p->m_nBaseScore = c.nScore;
        g_objHero.GetBattleGrave()->Clear();
        QueryDefaultBattle()->SetActive(c.bGrave);
        if (c.bGrave)
            g_objHero.GetBattleGrave()->AddPhantling(41, true, 0, g_objHero.GetID());
        const std::vector<SDrawn> drawn = Frame(":Phl_StarLev_");
        ASSERT_EQ(drawn.size(), c.pictures.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].section, c.pictures[i].pszSection);
            EXPECT_EQ(drawn[i].x, c.pictures[i].x);
            EXPECT_EQ(drawn[i].y, rc.top);
        }
    }
}

TEST_F(PhantlingMainPainting, TheLeaderPanelTurnsItsPreviewAndShowsItsElementsAndExperience) {
    RoleDataQuery()->SetRecord(ROLETABLE_PREVIEW_FIGURE, kType,
                               CRoleRecord()
                                   .PutU32(PREVIEWFIGURE_OFFSET_X, 3)
                                   .PutU32(PREVIEWFIGURE_OFFSET_Y, 5)
                                   .PutU32(PREVIEWFIGURE_ZOOM, 120));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_LEVEL_EXP, 10, CRoleRecord().PutU64(0, 1000));
    GameDataSetQuery()->SetStr(250044, "Lv %u");
    GameDataSetQuery()->SetStr(170000, "%.1f%%");
    CPhantling* pLeader = JoinTyped(21, 10, "Lead");
    pLeader->m_nLevel = 10;
    pLeader->m_i64Exp = 250;
    pLeader->m_nBaseScore = 1234;
    pLeader->m_dwFlags = 0x20;
    pLeader->SetExtra(0, 10005); // metal
    pLeader->SetExtra(1, 40001); // fire
    OpenFromToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(TextOf(Main::IDC_LEADER_NAME), "Lead");
    EXPECT_EQ(TextOf(Main::IDC_LEADER_LEVEL), "Lv 10");
    EXPECT_EQ(TextOf(Main::IDC_LEADER_EXP), "25.0%");
    EXPECT_TRUE(Window().GetCtrl(Main::IDC_TURN_LEFT)->IsWindowVisible());
    EXPECT_EQ(Window().GetTurnAngle(), -45.0f);

    const RECT rcElement = RectOf(Main::IDC_ELEMENT);
    const RECT rcStar = RectOf(Main::IDC_LEADER_STAR);
    const std::vector<SDrawn> drawn = Frame(":Phl_");
    auto at = [&](const char* pszSection) -> const SDrawn* {
        for (const SDrawn& d : drawn)
            if (d.section == pszSection)
                return &d;
        return nullptr;
    };
    ASSERT_NE(at("Phl_Detail_ElementMetal"), nullptr);
    EXPECT_EQ(at("Phl_Detail_ElementMetal")->x, rcElement.left);
    EXPECT_EQ(at("Phl_Detail_ElementMetal")->y, rcElement.top);
    ASSERT_NE(at("Phl_Detail_ElementFire"), nullptr);
    EXPECT_EQ(at("Phl_Detail_ElementFire")->y, rcElement.top + 25);
    EXPECT_EQ(at("Phl_Detail_ElementWood"), nullptr);
    // The leader's large stars, the second digit twenty pixels on.
    ASSERT_NE(at("Phl_StarLev_Num2L"), nullptr);
    EXPECT_EQ(at("Phl_StarLev_Num2L")->x, rcStar.left + 20);
    EXPECT_EQ(Window().GetExpBarPos(), 250 * 112 / 1000);

    // Held on the left turn button for a second, the preview turns by 80.
    MoveTo(Main::IDC_TURN_LEFT);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, CentreOf(*Window().GetCtrl(2666)));
    YvGuiMgrQuery()->Show();
    m_clock.Advance(1000);
    YvGuiMgrQuery()->Show();
    EXPECT_FLOAT_EQ(Window().GetTurnAngle(), 35.0f);
    MoveTo(Main::IDC_TURN_RIGHT);
    m_clock.Advance(500);
    YvGuiMgrQuery()->Show();
    EXPECT_FLOAT_EQ(Window().GetTurnAngle(), -5.0f);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, CentreOf(*Window().GetCtrl(2667)));

    // Without experience the bar stays empty; without the elements bit no
    // element is drawn.
    pLeader->m_i64Exp = 0;
    pLeader->m_dwFlags = 0;
    const std::vector<SDrawn> plain = Frame(":Phl_Detail_Element");
    EXPECT_TRUE(plain.empty());
    EXPECT_EQ(Window().GetExpBarPos(), 0);
}

TEST_F(PhantlingMainPainting, HoveredPortraitsGrowAndThePickedOneIsHalfSeen) {
    JoinTyped(41, 40, "One");
    JoinTyped(42, 40, "Two");
    OpenFromToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    const RECT rc0 = RectOf(Main::kCellPortraitIds[0]);
    const RECT rc1 = RectOf(Main::kCellPortraitIds[1]);
    auto faceAt = [](const std::vector<SDrawn>& drawn, const RECT& rc) -> const SDrawn* {
        for (const SDrawn& d : drawn)
            if (d.x <= rc.left && d.y <= rc.top && d.x + d.w >= rc.right && d.y + d.h >= rc.bottom)
                return &d;
        return nullptr;
    };

    MoveTo(Main::kCellBgIds[1]);
    std::vector<SDrawn> drawn = Frame("Face9");
    const SDrawn* pGrown = faceAt(drawn, rc1);
    ASSERT_NE(pGrown, nullptr);
    const int dx = static_cast<int>(0.08f * static_cast<float>(rc1.right - rc1.left));
    EXPECT_EQ(pGrown->x, rc1.left - dx);
    EXPECT_EQ(pGrown->w, rc1.right - rc1.left + 2 * dx);
    EXPECT_EQ(pGrown->alpha, 255);
    EXPECT_EQ(Window().GetHoveredPhantling(), 42u);

    // Picked, the first is drawn half seen and does not grow under the
    // cursor; the portrait the cursor offers for the swap is marked.
    Click(Window(), Main::kCellPortraitIds[0]);
    ASSERT_EQ(Window().GetCurrentSelId(), 41u);
    drawn = Frame("Face9");
    const SDrawn* pPicked = faceAt(drawn, rc0);
    ASSERT_NE(pPicked, nullptr);
    EXPECT_EQ(pPicked->x, rc0.left);
    EXPECT_EQ(pPicked->w, rc0.right - rc0.left);
    EXPECT_EQ(pPicked->alpha, 128);
    MoveTo(Main::kCellBgIds[1]);
    Frame("Face9");
    EXPECT_TRUE(Window().GetCtrl(Main::kCellPortraitIds[1])->TestFgEffect("PetReplace"));
    MoveTo(Main::kCellBgIds[2]);
    Frame("Face9");
    EXPECT_FALSE(Window().GetCtrl(Main::kCellPortraitIds[1])->TestFgEffect("PetReplace"));
    EXPECT_TRUE(Window().GetCtrl(Main::kCellPortraitIds[2])->TestFgEffect("PetBlank"));
    // Letting go of the pick takes the marks away.
    Window().CancelOperate();
    EXPECT_FALSE(Window().GetCtrl(Main::kCellPortraitIds[2])->TestFgEffect("PetBlank"));
}

TEST_F(PhantlingMainPainting, ASwapGlidesACellsMarksAndADeputysLargePicture) {
    for (const char* pszMark : {"Phl_Name_Icon1", "Phl_Name_Icon2", "Phl_Name_Icon3"})
        GameDataSetQuery()->SetAni("ani/Control.Ani", pszMark, {CMySize{6, 6}});
    JoinTyped(41, 40, "One")->m_dwFlags = 0x08; // a blood pact: mark B only
    JoinTyped(42, 40, "Two");
    JoinTyped(43, 21, "Right");
    OpenFromToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    const RECT rc0 = RectOf(Main::kCellPortraitIds[0]);
    const RECT rc1 = RectOf(Main::kCellPortraitIds[1]);
    const RECT rcMark = RectOf(Main::kMarkBIds[0]);
    ASSERT_TRUE(Window().GetCtrl(Main::kMarkBIds[0])->IsWindowVisible());
    // A swap within the group needs no answer and glides at once; halfway
    // through, the pact mark keeps its place in the gliding cell.
    Click(Window(), Main::kCellPortraitIds[0]);
    Click(Window(), Main::kCellPortraitIds[1]);
    ASSERT_EQ(Window().GetAnimationState(), Main::ANIM_SWAP);
    m_clock.Advance(Main::PLACE_MS / 2);
    const double f = std::sin(M_PI / 2 * std::sin(M_PI / 4));
    auto glide = [f](int a, int b) {
        return static_cast<int>(static_cast<double>(a) + static_cast<double>(b - a) * f);
    };
    const std::vector<SDrawn> marks = Frame(":Phl_Name_Icon");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].section, "Phl_Name_Icon2");
    EXPECT_EQ(marks[0].x, glide(rc0.left, rc1.left) + rcMark.left - rc0.left);
    EXPECT_EQ(marks[0].y, glide(rc0.top, rc1.top) + rcMark.top - rc0.top);
    RunMove();
    ASSERT_EQ(Host().GetFollowerGroup(0), (SPhantlingLineup::Group{42, 41}));

    // A deputy swapped with a cell glides from and to its large picture.
    Queries();
    Click(Window(), Main::kDeputyIds[0]);
    Click(Window(), Main::kCellPortraitIds[0]);
    ASSERT_EQ(Queries().size(), 1u);
    m_pDlg->DispatchCommand(1253, 0);
    const RECT rcTop = RectOf(Main::kTopPictureIds[0]);
    int nAtTop = 0;
    for (const SDrawn& d : Frame("Face9"))
        nAtTop += d.x == rcTop.left && d.y == rcTop.top && d.w == rcTop.right - rcTop.left ? 1 : 0;
    EXPECT_EQ(nAtTop, 1);
    RunMove();
    EXPECT_EQ(Host().GetDeputies()[0], 42u);
}

TEST_F(PhantlingMainPainting, TheLeadersPactPicturesTellThePact) {
    GameDataSetQuery()->SetStr(250980, "bound by a pact");
    GameDataSetQuery()->SetStr(250981, "%s: pact %d (%d/%d)");
    CPhantling* pLeader = JoinTyped(21, 10, "Lead");
    pLeader->m_dwFlags = 0x18; // the pact, which may be ended
    pLeader->m_nInfoWordA = 0x10007;
    pLeader->m_nInfoWordB = 0x102;
    pLeader->m_nInfoWordC = 3;
    OpenFromToolbar();
    // The leader's record arrives while the window is open.
    m_pDlg->DispatchCommand(UICMD_PHANTLING_CHANGED, 21);
    ASSERT_TRUE(Window().GetCtrl(Main::IDC_BLOOD_PACT_END)->IsWindowVisible());
    struct {
        unsigned nCtrl;
        const char* pszTip;
    } cases[] = {{Main::IDC_BLOOD_PACT, "bound by a pact"},
                 {Main::IDC_BLOOD_PACT_END, "Lead: pact 7 (2/3)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszTip);
        MoveTo(c.nCtrl);
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        const RECT rc = RectOf(c.nCtrl);
        bool bFound = false;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (call.text == c.pszTip) {
                bFound = true;
                // The box stands one line above the picture: inside the box's
                // margin its text starts less than half a line below the
                // picture's top (a box at the top would start it a line lower).
                EXPECT_LT(call.y1, rc.top + CMyBitmap::GetFontSize() / 2);
            }
        EXPECT_TRUE(bFound);
    }
}

TEST_F(PhantlingMainPainting, AnObservedLineUpShowsNoMount) {
    JoinTyped(31, CDlgPhantlingHost::POSITION_MOUNT, "Steed");
    OpenFromToolbar();
    ASSERT_TRUE(Window().IsWindowVisible());
    ASSERT_EQ(Host().GetMountId(), 31u);
    const RECT rcMount = RectOf(Main::IDC_MOUNT);
    auto mountFaces = [&] {
        int n = 0;
        for (const SDrawn& d : Frame("Face9"))
            n += d.x == rcMount.left && d.y == rcMount.top ? 1 : 0;
        return n;
    };
    EXPECT_EQ(mountFaces(), 1);
    Host().ShowDialog(0);
    Host().SetObserveFlags(true, true, false);
    Host().OpenMode(0);
    ASSERT_TRUE(Window().IsWindowVisible());
    EXPECT_EQ(mountFaces(), 0);
}

// The chat bubbles run over the line-up's portraits in one order: leader,
// deputies, advisors, grid, the three rows, mount; each portrait's size kind
// places its bubble.
TEST(PhantlingMainBubbles, EachIndexHasItsPortraitAndSizeKind) {
    using Main = CDlgPhantlingMain;
    struct BubbleCase {
        int nIndex;
        unsigned idPortrait;
        int nKind;
    };
    for (const BubbleCase& c : {
             BubbleCase{-1, 0, 0},
             BubbleCase{0, Main::IDC_LEADER, 1},
             BubbleCase{1, Main::kDeputyIds[0], 3},
             BubbleCase{2, Main::kDeputyIds[1], 3},
             BubbleCase{3, Main::kAdvisorIds[0], 4},
             BubbleCase{7, Main::kAdvisorIds[4], 4},
             BubbleCase{8, Main::kCellPortraitIds[0], 2},
             BubbleCase{16, Main::kCellPortraitIds[8], 2},
             BubbleCase{17, Main::kRow1Ids[0], 4},
             BubbleCase{25, Main::kRow1Ids[8], 4},
             BubbleCase{26, Main::kRow2Ids[0], 4},
             BubbleCase{34, Main::kRow2Ids[8], 4},
             BubbleCase{35, Main::kRow3Ids[0], 4},
             BubbleCase{43, Main::kRow3Ids[8], 4},
             BubbleCase{44, Main::IDC_MOUNT, 4},
             BubbleCase{Main::GetBubbleCount(), 0, 0},
         }) {
        EXPECT_EQ(Main::GetBubblePortrait(c.nIndex), c.idPortrait) << c.nIndex;
        EXPECT_EQ(Main::GetBubblePortraitKind(c.nIndex), c.nKind) << c.nIndex;
    }
}

} // namespace
