// The gathering backpacks window as the player uses it: opened from the
// hero bag, paged through its herb gatherers, a backpack shown from the
// server's list, herbs dropped in, and the upgrade asked for once.
#include "PeerWindowsFixture.h"

#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingBag.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "ui/base/DragManager.h"
#include "ui/items/DlgGatherBag.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/main/DlgGameInterface.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr OBJID kGatherHero = 1000444;
constexpr std::uint32_t kHerbType = 201200;

class GatherBagTest : public testshell::PeerLinkedDlg {
protected:
    GatherBagTest() : PeerLinkedDlg(kGatherHero, 90000, true) {
        // The shipped backpacks: level 0 holds 4 cells, level 1 needs 3
        // stars for 8 cells; a backpack of 1 star holds 4 herbs.
        EXPECT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
        EXPECT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("phantlings.txt").string()), 0);
        for (std::uint32_t id : {160481u, 160483u, 160495u, 160496u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id) + " %u %u");
    }
    ~GatherBagTest() override {
        Gather().ShowDialog(0);
        g_objHero.ClearPhantlings();
        RoleDataExQuery()->Clear();
        for (std::uint32_t id : {160481u, 160483u, 160495u, 160496u})
            GameDataSetQuery()->SetStr(id, "");
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgGatherBag& Gather() { return Gi().m_CDlgGatherBag; }
    static CPhantling& Own(OBJID id, std::uint32_t idType, std::uint32_t nScore,
                           std::uint32_t nLevel = 1) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = idType;
        p->m_nBaseScore = nScore;
        p->m_nLevel = nLevel;
        p->m_nLife = 10;
        CPhantling& ref = *p;
        g_objHero.AddPhantling(std::move(p));
        return ref;
    }
    static void Click(const CYvDialog& dlg, unsigned id) { testshell::ClickCentreOf(dlg, id); }
    // The bag window's gathering button, as the player presses it.
    void OpenFromBag() {
        CDlgHeroBag& bag = Gi().m_CDlgHeroBag;
        bag.ShowDialog(5);
        bag.BringWindowToTop();
        Click(bag, HEROBAG_IDC_GATHER);
        bag.ShowDialog(0);
    }
    // What the gathering window sent; the own furnace that shows beside it
    // asks its state (2086 action 3) each time, which is not the window's.
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        std::vector<peer::Record> sent = m_peer.ReadSentRecords();
        std::erase_if(sent, [](const peer::Record& rec) {
            return rec.type == 2086 && rec.Get<std::uint8_t>(4) == 3;
        });
        return sent;
    }
    // A backpack list as the server's full reply leaves it.
    static void LoadBackpack(OBJID id, int nLevel, std::vector<std::uint32_t> codes) {
        CPhantlingBag& bag = g_objHero.GetPhantlingBag();
        bag.SetLoaded(id, true);
        bag.SetLevel(id, nLevel);
        bag.ClearEntries(id);
        for (std::uint32_t code : codes)
            bag.AddEntry(id, code);
    }
};

TEST_F(GatherBagTest, TheBagOpensItAndFiveGatherersTakeTwoPagesBestFirst) {
    Own(601, kHerbType, 300, 5);
    Own(602, kHerbType, 450, 2);
    Own(603, 201201, 900); // not a herb gatherer
    Own(604, kHerbType, 450, 7);
    Own(605, kHerbType, 120, 1);
    Own(606, kHerbType, 200, 3);
    OpenFromBag();
    ASSERT_TRUE(Gather().IsWindowVisible());
    // Equal scores put the higher level first.
    EXPECT_EQ(Gather().GetListed(), (std::vector<std::uint32_t>{604, 602, 601, 606, 605}));
    EXPECT_EQ(Gather().PageText().GetWindowText(), "1/2");
    EXPECT_FALSE(Gather().PageUpButton().IsWindowEnabled());
    EXPECT_TRUE(Gather().PageDownButton().IsWindowEnabled());
    EXPECT_EQ(Gather().CardPhantling(0), 604u);
    // The first card is chosen and its unknown backpack asked for.
    EXPECT_EQ(Gather().GetCurrent(), 604u);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2083);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 0);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 604u);

    // Paging stops at either end.
    Click(Gather(), GATHERBAG_IDC_PAGE_UP);
    EXPECT_EQ(Gather().PageText().GetWindowText(), "1/2");
    Click(Gather(), GATHERBAG_IDC_PAGE_DOWN);
    Click(Gather(), GATHERBAG_IDC_PAGE_DOWN);
    EXPECT_EQ(Gather().PageText().GetWindowText(), "2/2");
    EXPECT_TRUE(Gather().PageUpButton().IsWindowEnabled());
    EXPECT_FALSE(Gather().PageDownButton().IsWindowEnabled());
    EXPECT_EQ(Gather().CardPhantling(0), 605u);
    EXPECT_EQ(Gather().CardPhantling(1), 0u);

    // The mining tab lists nobody; one page all the same.
    Click(Gather(), GATHERBAG_IDC_MINE_TAB);
    EXPECT_TRUE(Gather().GetListed().empty());
    EXPECT_EQ(Gather().PageText().GetWindowText(), "1/1");
    Click(Gather(), GATHERBAG_IDC_PAGE_DOWN);
    EXPECT_EQ(Gather().GetPage(), 0);
    EXPECT_EQ(Gather().PageText().GetWindowText(), "1/1");

    // The bag's button closes it again.
    OpenFromBag();
    EXPECT_FALSE(Gather().IsWindowVisible());
}

TEST_F(GatherBagTest, TheBackpackShowsItsHerbsWithinTheLevelsCells) {
    Own(611, kHerbType, 200);
    LoadBackpack(611, 0, {4130001 * 100 + 5, 4130002 * 100 + 7, 5000000 * 100 + 1});
    OpenFromBag();
    ASSERT_EQ(Gather().GetCurrent(), 611u);
    EXPECT_TRUE(Sent().empty()) << "a known list is not asked again";
    // Level 0 holds 4 cells: the rest are shut even with room to spare.
    EXPECT_EQ(Gather().GetCapacity(), 4);
    EXPECT_TRUE(Gather().IsCellEnabled(3));
    EXPECT_FALSE(Gather().IsCellEnabled(4));
    // Herbs only, each cell keeping its code.
    EXPECT_EQ(Gather().ItemGrid().GetSlotData(0), 413000105);
    EXPECT_EQ(Gather().ItemGrid().GetSlotData(1), 413000207);
    // 2 stars are short of the 3 the next level needs.
    EXPECT_EQ(Gather().HintText().GetWindowText(), "text 160496 3 8");
    EXPECT_FALSE(Gather().UpgradeButton().IsWindowVisible());

    // With 3 stars the upgrade is offered and asked once; a second press
    // while the server works only shows the card.
    g_objHero.GetPhantling(611)->m_nBaseScore = 300;
    m_pDlg->DispatchCommand(7000, 611);
    EXPECT_EQ(Gather().HintText().GetWindowText(), "text 160495 3 8");
    ASSERT_TRUE(Gather().UpgradeButton().IsWindowVisible());
    Click(Gather(), GATHERBAG_IDC_UPGRADE);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2083);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 6);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 611u);
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    g_objHero.GetPhantling(611)->m_nBagCounter = 1;
    Click(Gather(), GATHERBAG_IDC_UPGRADE);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCardType(0), 50011);

    // The server's upgrade of the shown backpack lights the window.
    m_pDlg->DispatchCommand(4046, 611);
    EXPECT_TRUE(Gather().TestFgEffect("petbagBg"));
}

// The shipped words of the next level's needs are read whole: every line
// of the hint lies inside its box.
TEST_F(GatherBagTest, TheNextLevelsNeedsAreReadWhole) {
    ASSERT_TRUE(
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string()));
    Own(612, kHerbType, 200);
    LoadBackpack(612, 0, {});
    OpenFromBag();
    const CMyYvStatic& hint = Gather().HintText();
    const std::string text = hint.GetWindowText();
    ASSERT_EQ(text, "The next backpack level needs 3 stars (8 cells).");
    RECT rc{};
    hint.GetWindowRect(rc);
    CMySize font{};
    hint.GetFontSize(font);
    std::string shown;
    for (const STextSegment& seg : hint.GetSegments()) {
        SCOPED_TRACE(seg.strText);
        EXPECT_LE(seg.x + static_cast<int>(seg.strText.size()) * font.cx, rc.right - rc.left);
        EXPECT_LE(seg.y + font.cy, rc.bottom - rc.top);
        shown += seg.strText;
    }
    std::erase(shown, ' ');
    std::string whole = text;
    std::erase(whole, ' ');
    EXPECT_EQ(shown, whole);
}

TEST_F(GatherBagTest, OnlyHerbsAreDroppedInAndAFullBackpackRefuses) {
    Own(621, kHerbType, 120);
    LoadBackpack(621, 0,
                 {4130001 * 100 + 95, 4130002 * 100 + 95, 4130003 * 100 + 95, 4130004 * 100 + 95});
    OpenFromBag();
    struct Case {
        std::uint32_t idType;
        int nAmount;
        bool bSent;
        const char* line;
    };
    for (const Case& c :
         {Case{1000000, 1, false, "text 160483 %u %u"},
          Case{4130009, 5, false, "text 160481 %u %u"}, Case{4130009, 3, true, ""}}) {
        SCOPED_TRACE(c.idType);
        g_objChatMsgList.Clear();
        auto item = std::make_unique<CItem>(7001, c.idType);
        item->m_nAmount = c.nAmount;
        g_objHero.ClearItems();
        g_objHero.AddBagItem(std::move(item));
        SDragInfo info{GRIDKIND_HERO_BAG, 7001, GRIDCONTENT_ITEM, 0, static_cast<int>(c.idType), 0};
        CDragManager& drag = *m_pDlg->GetDragManager();
        drag.StartDrag(1, &info);
        Gather().OnDrop();
        const auto sent = Sent();
        if (c.bSent) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 621u);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kGatherHero);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(20), 7001u);
        } else {
            EXPECT_TRUE(sent.empty());
            const SChatReport* pLine = g_objChatMsgList.GetLast();
            ASSERT_NE(pLine, nullptr);
            EXPECT_EQ(pLine->text, c.line);
        }
        EXPECT_FALSE(drag.IsDragging());
    }
    g_objHero.ClearItems();
}

TEST_F(GatherBagTest, ABagItemWaitingForTheShopKeepsTheBackpackFromDragging) {
    Own(631, kHerbType, 420);
    LoadBackpack(631, 0, {4130001 * 100 + 5});
    OpenFromBag();
    ASSERT_EQ(Gather().ItemGrid().GetSlotData(0), 413000105);
    CDragManager& drag = *m_pDlg->GetDragManager();
    // The shop's sell mode (UI 20) holds the grid still until the bag
    // closes (UI 19).
    struct Case {
        std::vector<std::uint32_t> commands;
        bool bDrags;
    };
    for (const Case& c : {Case{{}, true}, Case{{UICMD_SET_SHOP_NPC}, false},
                          Case{{UICMD_SET_SHOP_NPC, UICMD_CLOSE_BAG}, true}}) {
        SCOPED_TRACE(c.commands.size());
        for (std::uint32_t nCmd : c.commands)
            m_pDlg->DispatchCommand(nCmd, 9001);
        Gather().BringWindowToTop();
        RECT rc{};
        Gather().ItemGrid().GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(rc.left + 4),
                                     static_cast<std::uint16_t>(rc.top + 4));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        while (plat::window::PumpMessages() > 0) {
        }
        EXPECT_EQ(drag.IsDragging(), c.bDrags);
        if (drag.IsDragging()) {
            EXPECT_EQ(drag.GetDragSrcKind(), GRIDKIND_GATHER_BAG);
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        }
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        m_pDlg->SetSellMode(false);
    }
}

// The NPC's herbal furnace (window code '1', which brings the hero bag up)
// lays the bag out by the gathering backpack: layout 2 beside it, layout 3
// without it. With the bag hidden the layout moves nothing.
// The Phantling windows' backpack button opens the backpack with the
// furnace beside it and lays the windows out by layout 1.
TEST_F(GatherBagTest, ThePhantlingsBackpackButtonPlacesTheFurnaceAndTheLayout) {
    // The shipped layout 1 puts the backpack at (130, 180).
    CMyYvDialog* pFurnace = Gi().GetWindow(532);
    ASSERT_NE(pFurnace, nullptr);
    pFurnace->ShowDialog(0);
    Gi().m_CDlgPhantlingHost.ToggleGatherBag();
    ASSERT_TRUE(Gather().IsWindowVisible());
    ASSERT_TRUE(pFurnace->IsWindowVisible());
    RECT bag{};
    RECT furnace{};
    Gather().GetWindowRect(bag);
    pFurnace->GetWindowRect(furnace);
    EXPECT_EQ(bag.left, 130);
    EXPECT_EQ(bag.top, 180);
    EXPECT_EQ(furnace.left, bag.right - 18) << "overlapping the backpack's right edge";
    Gi().m_CDlgPhantlingHost.ToggleGatherBag();
    EXPECT_FALSE(Gather().IsWindowVisible());
    pFurnace->ShowDialog(0);
}

TEST_F(GatherBagTest, TheNpcFurnaceLaysTheBagOutByTheBackpack) {
    // Planted: each layout puts the bag at its own place (the shipped
    // layouts 2 and 3 both put it at x 770, so they could not tell which ran).
    for (auto [nLayout, x] : {std::pair{1, 11}, {2, 22}, {3, 33}}) {
        RoleDataExQuery()->SetRecord(ROLETABLE_WINDOW_LAYOUT,
                                     RoleKey(static_cast<std::uint32_t>(nLayout), 0),
                                     CRoleRecord(12).PutU32(0, 288).PutU32(4, x).PutU32(8, 100));
        RoleDataExQuery()->SetRecord(ROLETABLE_WINDOW_LAYOUT_COUNT,
                                     static_cast<std::uint32_t>(nLayout),
                                     CRoleRecord().PutU32(0, 1));
    }
    CDlgHeroBag& bag = Gi().m_CDlgHeroBag;
    auto bagLeft = [&bag] {
        RECT rc{};
        bag.GetWindowRect(rc);
        return rc.left;
    };
    for (auto [bBackpack, nLeft] : {std::pair{true, 22}, {false, 33}}) {
        SCOPED_TRACE(bBackpack);
        bag.MoveWindow(500, 100, 241, 168);
        bag.ShowDialog(0);
        Gather().ShowDialog(bBackpack ? 5 : 0);
        Gi().GetWindow(535)->ShowDialog(0);
        m_pDlg->DispatchCommand(1511, '1');
        EXPECT_TRUE(Gi().GetWindow(535)->IsWindowVisible());
        EXPECT_TRUE(bag.IsWindowVisible());
        EXPECT_EQ(bagLeft(), nLeft);
    }
    Gi().GetWindow(535)->ShowDialog(0);
    bag.ShowDialog(0);
    bag.MoveWindow(500, 100, 241, 168);
    Gather().ApplyLayout();
    EXPECT_EQ(bagLeft(), 500);
}

TEST_F(GatherBagTest, ARightClickOnAHerbTakesItOutToTheBag) {
    Own(641, kHerbType, 420);
    LoadBackpack(641, 0, {4130001 * 100 + 5, 4130002 * 100 + 7});
    OpenFromBag();
    ASSERT_EQ(Gather().GetCurrent(), 641u);
    // A right click on cell n of the first row (the window may close on it,
    // as on its body: it is shown again first).
    auto rightClick = [this](int nCell) {
        Gather().ShowDialog(5);
        Gather().BringWindowToTop();
        RECT rc{};
        Gather().ItemGrid().GetWindowRect(rc);
        const int w = Gather().ItemGrid().GetGridWidth() + Gather().ItemGrid().GetGapX();
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>(rc.left + nCell * w + 4),
                                     static_cast<std::uint16_t>(rc.top + 4));
        YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, at);
    };
    rightClick(1);
    rightClick(3); // a cell without a herb sends nothing
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2083);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 641u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kGatherHero);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(20), 4130002u * 100 + 7);
    // In a battle the backpack keeps its herbs.
    QueryDefaultBattle()->SetActive(true);
    rightClick(0);
    QueryDefaultBattle()->SetActive(false);
    EXPECT_TRUE(Sent().empty());
    rightClick(0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(20), 4130001u * 100 + 5);
}

} // namespace
