// The battle trade bag, played as a person does: a trade starting in battle
// brings it beside the trade window, clicks land on its tabs and slots
// through the GUI's dispatch, and a picked Phantling or bag item starts the
// drag the trade window accepts.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "trace/Journal.h"
#include "ui/base/DragManager.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPhantlingBag.h"
#include "ui/phantling/DlgPhantlingHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace battletradebag {

// The type number keys the record that the constructor stores, and the face number is what that
// record holds. A drag of a follower carries this face as its drag id.
constexpr std::uint32_t kTradeBagType = 3201;
constexpr std::uint32_t kTradeBagFace = 88;
constexpr int kFollowerGroupOne = 40;

// Sets up a running dialog with one Phantling type and an empty lineup. Tests add followers and
// items, open the trade with the battle active, and then click or draw through the GUI manager.
// What the bag lists is refreshed by drawing, so a test draws before it looks at the slots.
class BattleTradeBag : public testshell::InGameDlg {
protected:
    BattleTradeBag() : InGameDlg(1000777, 700000, true) {
        RoleDataExQuery()->SetRecord(
            ROLETABLE_PHANTLING_TYPE, kTradeBagType,
            CRoleRecord().PutU32(PhantlingTypeLayout::FACE, kTradeBagFace));
        Host().ClearLineup();
    }
    // A test may end with a drag still under way, so the drag is ended first, while its windows
    // and data still stand. The lineup holds followers by id, so it is emptied along with the
    // hero's Phantlings, and the battle flag is cleared because the next test may need to start
    // outside a battle.
    ~BattleTradeBag() override {
        if (m_pDlg->GetDragManager()->IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        for (unsigned id : {521u, 137u})
            Gi().GetWindow(id)->ShowDialog(0);
        Host().ShowDialog(0);
        Host().ClearLineup();
        g_objHero.ClearPhantlings();
        RoleDataExQuery()->Clear();
        QueryDefaultBattle()->SetActive(false);
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgPhantlingBag& Bag() { return Gi().m_CDlgPhantlingBag; }
    CDlgPhantlingHost& Host() { return Gi().m_CDlgPhantlingHost; }

    // A follower of group one at that entry.
    void Follower(std::uint32_t id, int nEntry, const char* pszName, std::uint32_t nScore = 0,
                  std::uint32_t nState = 0) {
        // The hero takes over the Phantling object, while the host's lineup is given only its id
        // and entry. Both are needed: the lineup says where the follower stands, and the hero's
        // list holds its name, level and score.
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = kTradeBagType;
        p->m_nLevel = 12;
        // A follower with state 1 is left out of the bag while the battle is active and listed
        // again once it is not.
        p->m_nState = nState;
        p->m_nBaseScore = nScore;
        p->SetName(pszName);
        g_objHero.AddPhantling(std::move(p));
        Host().PutInPlace(kFollowerGroupOne, nEntry, id);
    }
    // The battle must be active before command 1005 is sent, since the same command outside a
    // battle leaves this bag hidden. The bag is then raised so that a window overlapping it does
    // not take the clicks.
    void OpenTradeInBattle() {
        QueryDefaultBattle()->SetActive(true);
        m_pDlg->DispatchCommand(1005, 0);
        Bag().BringWindowToTop();
    }
    // Packs the middle of the window the way mouse messages carry a position, x in the low word
    // and y in the high word. A window from 10, 40 to 30, 60 gives x 20 and y 50.
    static LPARAM TradeBagCentre(const CYvBaseWindow& w) {
        RECT rc{};
        w.GetWindowRect(rc);
        return MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                          static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
    }
    // A press and release on the control, then the posted commands run.
    void TradeBagClick(unsigned nCtrlId) {
        CYvCtrl* p = Bag().GetCtrl(nCtrlId);
        ASSERT_NE(p, nullptr) << nCtrlId;
        const LPARAM at = TradeBagCentre(*p);
        // The move comes first so that the GUI knows which control is under the pointer before the
        // button goes down.
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        // Pumps until nothing is left, so commands posted while others are being handled run too.
        // Without this the test would look at the bag before the click had taken effect.
        while (plat::window::PumpMessages() > 0) {
        }
    }
    // Draws first, because the slots are filled while drawing. GetPage counts from 1 and
    // GetShownId from 0, hence the minus one: page 1 reads row 0.
    std::vector<std::uint32_t> ShownRow() {
        YvGuiMgrQuery()->Show();
        std::vector<std::uint32_t> out;
        for (int i = 0; i < CDlgPhantlingBag::SLOTS; ++i)
            out.push_back(Bag().GetShownId(Bag().GetPage() - 1, i));
        return out;
    }
};

TEST_F(BattleTradeBag, ATradeInBattleShowsItWithTheFirstFortyItemsAndTheMoney) {
    // Two items more than the grid takes, with ids 5000 to 5041. Slot 39 must then hold 5039, and
    // slot 40 must read 0 and not 5040.
    for (std::uint32_t i = 0; i < 42; ++i)
        g_objHero.AddBagItem(std::make_unique<CItem>(5000 + i, 410011));
    g_objHero.SetMoney(1234567);
    g_objHero.SetEmoney(890);

    // Outside a battle the hero bag and the host stand beside the trade.
    m_pDlg->DispatchCommand(1005, 0);
    EXPECT_FALSE(Bag().IsWindowVisible());
    // Ends the first trade, so that the one opened below starts afresh with the battle active.
    m_pDlg->DispatchCommand(1007, 0);

    // The in-battle layout places the bag beside the trade window.
    IRoleData* pLayouts = RoleDataExQuery();
    // Layout 9 is given one entry, stored under the key made of 9 and index 0. The entry holds the
    // window id 521 at offset 0, x at offset 4 and y at offset 8, which is where the 600 and 50
    // checked below come from.
    pLayouts->SetRecord(ROLETABLE_WINDOW_LAYOUT_COUNT, 9, CRoleRecord().PutU32(0, 1));
    pLayouts->SetRecord(ROLETABLE_WINDOW_LAYOUT, RoleKey(9, 0),
                        CRoleRecord().PutU32(0, 521).PutU32(4, 600).PutU32(8, 50));
    OpenTradeInBattle();
    ASSERT_TRUE(Bag().IsWindowVisible());
    RECT rc{};
    Bag().GetWindowRect(rc);
    EXPECT_EQ(rc.left, 600);
    EXPECT_EQ(rc.top, 50);
    EXPECT_EQ(Bag().MoneyText().GetWindowText(), "1,234,567");
    EXPECT_EQ(Bag().EmoneyText().GetWindowText(), "890");
    EXPECT_EQ(Bag().ItemGrid().GetSlotData(0), 5000);
    EXPECT_EQ(Bag().ItemGrid().GetSlotData(39), 5039);
    EXPECT_EQ(Bag().ItemGrid().GetSlotData(40), 0);

    // The trade's end puts it away with the trade window.
    m_pDlg->DispatchCommand(1007, 0);
    EXPECT_FALSE(Bag().IsWindowVisible());
}

TEST_F(BattleTradeBag, OnlyFollowersFreeOfTheBattleAreOfferedPackedToTheFront) {
    // The entries 1, 2 and 4 leave gaps on purpose. In battle the second follower drops out as
    // well, yet the two that remain must fill slots 0 and 1.
    Follower(61001, 1, "Ember");
    Follower(61002, 2, "Resting", 0, 1);
    Follower(61003, 4, "Frost");
    OpenTradeInBattle();
    const std::vector<std::uint32_t> inBattle = {61001, 61003, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ShownRow(), inBattle);
    EXPECT_EQ(Bag().SlotName(0).GetWindowText(), "Ember");
    EXPECT_EQ(Bag().SlotName(1).GetWindowText(), "Frost");
    EXPECT_EQ(Bag().SlotName(2).GetWindowText(), "");

    // Only the battle flag changes here. The next draw alone must bring the resting follower back,
    // in entry order between the other two.
    QueryDefaultBattle()->SetActive(false);
    const std::vector<std::uint32_t> outside = {61001, 61002, 61003, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ShownRow(), outside);
}

TEST_F(BattleTradeBag, StarsAndLevelDrawTheirDigitsOnlyWithinRange) {
    using Piece = CDlgPhantlingBag::SPiece;
    // Serves both tables: the field named stars holds the expected level pieces in the second one.
    struct Case {
        std::uint32_t n;
        std::vector<Piece> stars;
    };
    // A star is worth 100 points and the rest is cut off, so 9999 gives 99. Digits are set from
    // the right, the last at x 20 and the one before it at x 10, with the star at 32. Below 100
    // and from 10000 on nothing is drawn, not even the star.
    const Piece star{"Phl_StarLev_StarS", 32, 0};
    for (const Case& c :
         {Case{99, {}}, Case{100, {{"BattleTrade_Num1", 20, 1}, star}},
          Case{9999, {{"BattleTrade_Num9", 10, 1}, {"BattleTrade_Num9", 20, 1}, star}},
          Case{10000, {}}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CDlgPhantlingBag::StarPieces(c.n), c.stars);
    }
    const Piece grade{"Trade_Grade", 32, 0};
    // Levels are drawn as they are, up to three digits: 100 takes x 0, 10 and 20. Their digits sit
    // at y 0, while those of the stars sit at y 1. At 1000 the grade picture goes as well.
    for (const Case& c : {Case{5, {{"BattleTrade_Num5", 20, 0}, grade}},
                          Case{100,
                               {{"BattleTrade_Num1", 0, 0},
                                {"BattleTrade_Num0", 10, 0},
                                {"BattleTrade_Num0", 20, 0},
                                grade}},
                          Case{1000, {}}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CDlgPhantlingBag::LevelPieces(c.n), c.stars);
    }

    // On the page: a score of one star draws "1" and the star beside the
    // slot's star control.
    for (int i = 0; i < 10; ++i)
        GameDataSetQuery()->SetAni("ani/Control.Ani", "BattleTrade_Num" + std::to_string(i),
                                   {CMySize{8, 10}});
    GameDataSetQuery()->SetAni("ani/Control.Ani", "Phl_StarLev_StarS", {CMySize{10, 10}});
    // A score of 100 is the lowest that draws anything: one digit and the star.
    Follower(61011, 0, "Spark", 100);
    OpenTradeInBattle();
    RECT rc{};
    Bag().GetCtrl(PHANTLINGBAG_IDC_STARS1)->GetWindowRect(rc);
    plat::gfx::Reset();
    YvGuiMgrQuery()->Show();
    std::vector<std::pair<std::string, int>> drawn;
    // Picks the pieces out by place: the digits lie one pixel below the control's top, and the
    // star lies at the top, 32 pixels in. Other pictures of the frame are passed over.
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        if (call.y1 == rc.top + 1 || (call.y1 == rc.top && call.x1 == rc.left + 32)) {
            // The picture's name is what stands between the first and the last colon of the
            // recorded text.
            const std::size_t a = call.text.find(':');
            const std::size_t b = call.text.rfind(':');
            drawn.emplace_back(call.text.substr(a + 1, b - a - 1), call.x1 - rc.left);
        }
    const std::vector<std::pair<std::string, int>> expected = {{"BattleTrade_Num1", 20},
                                                               {"Phl_StarLev_StarS", 32}};
    EXPECT_EQ(drawn, expected);
}

TEST_F(BattleTradeBag, TheFirstTabIsNeverSelectedAndShowingStartsAtPageOne) {
    OpenTradeInBattle();
    // The tab is disabled, so the click below must leave the page at 1 and the checks as they
    // were.
    EXPECT_FALSE(Bag().Tab(0).IsWindowEnabled());
    TradeBagClick(PHANTLINGBAG_IDC_TAB0);
    EXPECT_EQ(Bag().GetPage(), 1);
    EXPECT_FALSE(Bag().Tab(0).IsChecked());
    EXPECT_TRUE(Bag().Tab(1).IsChecked());

    TradeBagClick(PHANTLINGBAG_IDC_TAB2);
    EXPECT_EQ(Bag().GetPage(), 2);
    EXPECT_TRUE(Bag().Tab(2).IsChecked());
    EXPECT_FALSE(Bag().Tab(1).IsChecked());

    // The bag is closed while on page 2, so that page 1 after reopening shows that the page was
    // reset and not just kept.
    TradeBagClick(PHANTLINGBAG_IDC_CLOSE);
    EXPECT_FALSE(Bag().IsWindowVisible());
    OpenTradeInBattle();
    EXPECT_EQ(Bag().GetPage(), 1);
    EXPECT_TRUE(Bag().Tab(1).IsChecked());
}

TEST_F(BattleTradeBag, AClickedSlotDragsItsPhantlingAndAGridCellItsItem) {
    Follower(61021, 0, "Gale");
    g_objHero.AddBagItem(std::make_unique<CItem>(5101, 410011));
    OpenTradeInBattle();
    // One draw fills the slots; before it a click on a face would find no follower there.
    YvGuiMgrQuery()->Show();
    CDragManager& drag = *m_pDlg->GetDragManager();

    // An empty slot asks for a drag that finds nothing to carry.
    TradeBagClick(PHANTLINGBAG_IDC_FACE1 + 1);
    EXPECT_FALSE(drag.IsDragging());

    TradeBagClick(PHANTLINGBAG_IDC_FACE1);
    ASSERT_TRUE(drag.IsDragging());
    EXPECT_EQ(drag.GetDragSrcKind(), 48);
    // The drag's data is the follower's own id, and its drag id is the face number from the type
    // record.
    EXPECT_EQ(drag.GetDragData(), 61021);
    EXPECT_EQ(drag.GetDragContentKind(), 4);
    EXPECT_EQ(drag.GetDragIndex(), 0);
    EXPECT_EQ(drag.GetDragId(), static_cast<int>(kTradeBagFace));
    // This drag has to end here, or the checks below that no drag is running would see this one.
    m_pDlg->DropOnTarget(DROP_END_DRAG);
    ASSERT_FALSE(drag.IsDragging());

    // Without its type record the Phantling cannot be drawn dragging.
    RoleDataExQuery()->Clear();
    // The name picks the same slot as the face. The pick is kept even though no drag follows from
    // it.
    TradeBagClick(PHANTLINGBAG_IDC_NAME1);
    EXPECT_EQ(Bag().GetPicked(), 61021u);
    EXPECT_FALSE(drag.IsDragging());

    RECT rc{};
    Bag().ItemGrid().GetWindowRect(rc);
    // Four pixels in from the grid's corner is inside the first cell, which holds item 5101.
    const LPARAM at =
        MAKELPARAM(static_cast<std::uint16_t>(rc.left + 4), static_cast<std::uint16_t>(rc.top + 4));
    // Only the press is sent before the checks, so the drag of an item starts without waiting for
    // the release.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    while (plat::window::PumpMessages() > 0) {
    }
    ASSERT_TRUE(drag.IsDragging());
    EXPECT_EQ(drag.GetDragSrcKind(), GRIDKIND_PHANTLING_BAG);
    EXPECT_EQ(drag.GetDragData(), 5101);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
}

// The hovered follower's name tip stands under its face, five lines for a
// top-three Phantling in battle, and stays whole on the screen.
TEST_F(BattleTradeBag, TheHoveredFollowersNameTipStandsUnderItsFaceOnTheScreen) {
    const plat::ScopedRecording recording{true};
    // These texts begin with "NT " so that the tip's lines can be told from the other strings
    // drawn in the same frame.
    GameDataSetQuery()->SetStr(250352, "NT %d stars L%d");
    GameDataSetQuery()->SetStr(251250, "NT battle");
    GameDataSetQuery()->SetStr(201668, "NT place %d");
    GameDataSetQuery()->SetStr(201669, "NT place stars %d");
    Follower(61001, 1, "Ember", 300);
    // Ranks the followers once Ember has been added. As the only one it comes first, which gives
    // the lines "NT place 1" and, from its score of 300, "NT place stars 3".
    g_objHero.UpdateTopPets();
    OpenTradeInBattle();
    int nScreenW = 0;
    int nScreenH = 0;
    CMyBitmap::GetScreenSize(nScreenW, nScreenH);
    struct Case {
        const char* where;
        int x; // the window's place; -1 keeps it
        int y;
    } cases[] = {
        {"where it stands", -1, -1},
        {"at the bottom right corner", nScreenW - 60, nScreenH - 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        if (c.x >= 0) {
            RECT rc{};
            Bag().GetWindowRect(rc);
            Bag().MoveWindow(c.x, c.y, rc.right - rc.left, rc.bottom - rc.top);
        }
        CYvCtrl* pFrame = Bag().GetCtrl(PHANTLINGBAG_IDC_FRAME1);
        ASSERT_NE(pFrame, nullptr);
        RECT rcFrame{};
        pFrame->GetWindowRect(rcFrame);
        // The cursor is placed on the middle of the slot's frame after any move of the window,
        // since the frame moves along with it.
        YvGuiMgrQuery()->SetCursorPos(
            POINT{(rcFrame.left + rcFrame.right) / 2, (rcFrame.top + rcFrame.bottom) / 2});
        YvGuiMgrQuery()->Show(); // the hover is taken while drawing
        // Drops what the first draw recorded, so each line of the tip is found once.
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        // The tip's lines: the name, then the lines after it.
        std::vector<std::string> lines;
        int nLeft = -1;
        int nTop = -1;
        // The name has no "NT " in front, so it is found as the string drawn just before the first
        // line that has. Its y is kept too, because it marks the top of the tip.
        std::string previous;
        int nPreviousY = 0;
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String)) {
            if (call.text.rfind("NT ", 0) == 0) {
                if (lines.empty()) {
                    lines.push_back(previous);
                    nLeft = call.x1;
                    nTop = nPreviousY;
                }
                lines.push_back(call.text);
            }
            previous = call.text;
            nPreviousY = call.y1;
        }
        const std::vector<std::string> expected = {"Ember", "NT 3 stars L12", "NT battle",
                                                   "NT place 1", "NT place stars 3"};
        EXPECT_EQ(lines, expected);
        RECT face{};
        Bag().GetCtrl(PHANTLINGBAG_IDC_FACE1)->GetWindowRect(face);
        // Checked only where the window was not moved; at the corner the tip may have to stand
        // elsewhere to fit.
        if (c.x < 0) {
            EXPECT_GT(nTop, face.bottom) << "under the face";
        }
        // The texts stand 6 pixels into the box (its margin less the 2 the
        // box stands out); the box of the longest line and five lines fits.
        CMySize font{};
        CMyBitmap::GetFontSize(font);
        const int x = nLeft - 6;
        const int y = nTop - 6;
        // Adds up the five text lines and the gaps between them: with a font 12 high this is 36 +
        // 4 + 12 + 2 + 24 + 4 = 82.
        const int nHeight = 3 * font.cy + 4 + font.cy + 2 + 2 * font.cy + 4;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        // The longest line, "NT place stars 3", has 16 characters. The extra 4 is the 2 pixels
        // that the box stands out on either side.
        EXPECT_LE(x + 16 * font.cx + 4, nScreenW);
        EXPECT_LE(y + nHeight + 4, nScreenH);
    }
}

} // namespace battletradebag
