// The hero's bag window in the running main dialog: what its grid and money
// lines show, and what injected clicks on it do (use, stack, swap, drags
// from other windows, the refill buttons), checked on the test peer.
#include "CommandRowFixtures.h"

#include "network/msg/MsgItem.h"
#include "support/PlaceholderTexts.h"
#include "ui/base/DragManager.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/items/DlgItemBar.h"
#include "ui/items/DlgMagicBag.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// Plays the bag grid and two item bars with mouse messages at computed screen positions, then
// reads the results from the peer's records, the chat list, the drag manager and the windows. The
// fixture registers the item types first, because FillBag creates its items from them. Reading the
// sent records also takes them away, so each check sees what came after the previous reading. The
// hero and the chat list are globals and the drag manager belongs to the main dialog; tests
// therefore clear or restore what a later step would trip over.
constexpr std::uint32_t kPotion = 1000010;  // stacks to 10
constexpr std::uint32_t kHerb = 1000020;    // stacks to 10
constexpr std::uint32_t kLantern = 1050000; // does not stack

// The order of the bases matters: ShippedLayouts is constructed before FeatureAnswerRows and
// destroyed after it, so what it sets up is there while the other base is built and torn down.
class HeroBag : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    HeroBag() {
        // The number is the type's stack limit: 10 lets two potions merge in the drag test, 0
        // keeps the lantern from stacking.
        for (auto [type, stack] : {std::pair{kPotion, 10}, {kHerb, 10}, {kLantern, 0}}) {
            CRoleRecord r(80);
            r.PutText(ItemTypeLayout::NAME, "Thing", ItemTypeLayout::NAME_SIZE);
            r.PutU8(ItemTypeLayout::COUNT, static_cast<std::uint8_t>(stack));
            r.PutU8(ItemTypeLayout::POSITION, 10);
            RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, type, r);
        }
        // Each of these ids then reads as "text" and its number, for example "text 250103", so a
        // test can tell from the chat line which message was chosen.
        testsupport::PlaceholderTexts({200931u, 250103u, 150039u});
        // Reads away what the set-up sent, so a test's first count starts at nothing.
        Sent();
    }
    // Runs before the bases are torn down. A test that stops at a failed assertion may leave the
    // bag open or an item on the cursor, and both are undone here while the main dialog still
    // exists.
    ~HeroBag() override {
        Bag().ShowDialog(0);
        m_pDlg->m_dragMgr.Reset();
    }
    CDlgHeroBag& Bag() { return Gi().m_CDlgHeroBag; }
    // Items with ids 9000, 9001, ... of the types, in bag order. The merge
    // requests a second stack of a type asks for are read away.
    void FillBag(std::initializer_list<std::uint32_t> types, int nRepeat = 1) {
        // The ids run on across the repeats and follow the bag order, so the item at index n has
        // the id 9000 + n. The tests count on this when they compare ids with cells.
        std::uint32_t id = 9000;
        for (int r = 0; r < nRepeat; ++r)
            for (std::uint32_t t : types) {
                auto p = std::make_unique<CItem>();
                // The assertion returns from this helper, which is why it has to stay a void
                // function.
                ASSERT_TRUE(p->Create(id++, t));
                g_objHero.AddBagItem(std::move(p));
            }
        Sent();
    }
    // The screen centre of a bag cell (index in rows of eight).
    POINT Cell(int nIndex) {
        RECT rc{};
        Bag().ItemGrid().GetWindowRect(rc);
        // The cell width also serves as its height, so cells are taken as square. With a width of
        // 40, index 10 is column 2 of row 1, and its centre lies 100 to the right of and 60 below
        // the grid's corner.
        const int w = Bag().ItemGrid().GetGridWidth();
        return POINT{rc.left + (nIndex % 8) * w + w / 2, rc.top + (nIndex / 8) * w + w / 2};
    }
    // Sends one message, whatever its kind: the tests also use it for moves and releases, and a
    // full click takes two calls. The queue is pumped until it is empty, so that follow-up
    // messages have run before the caller checks anything.
    void Click(UINT msg, POINT pt) {
        YvGuiMgrQuery()->DispatchMessage(msg, 0, MAKELPARAM(pt.x, pt.y));
        while (plat::window::PumpMessages() > 0) {
        }
    }
    // The tests that clear the chat list first rely on this being empty when no line was added
    // since.
    static std::string LastText() { return AnswerRowsLastLine().first; }
};

TEST_F(HeroBag, ShowsFortyItemsAndTheMoneyWithCommas) {
    // Two types, 21 times over, make 42 items: two more than the grid can show.
    FillBag({kPotion, kHerb}, 21); // 42 items
    g_objHero.SetMoney(1234567);
    g_objHero.SetEmoney(0);
    Bag().ShowDialog(5);
    CMyYvItemGrid& grid = Bag().ItemGrid();
    // The result counts the cells filled, not the items in the bag.
    EXPECT_EQ(Bag().RefreshItems(), 40);
    // Potions have the even indexes and herbs the odd ones, so the last cell, 39, shows a herb.
    EXPECT_EQ(grid.GetIdAt(39), static_cast<int>(kHerb));
    // A cell's id is the item type; its slot data is the id of the single item, here 9000 + 39.
    EXPECT_EQ(grid.GetSlotData(39), 9039);
    EXPECT_EQ(grid.GetIdAt(40), 0) << "never more than 40 cells";
    EXPECT_EQ(Bag().MoneyText().GetWindowText(), "1,234,567");
    EXPECT_EQ(Bag().EmoneyText().GetWindowText(), "0");
    // The hero's figures changed (UI 1027, 1093): the money lines follow.
    g_objHero.SetMoney(2000);
    g_objHero.SetEmoney(7654321);
    m_pDlg->DispatchCommand(UICMD_HERO_ATTR_CHANGED, 0);
    EXPECT_EQ(Bag().MoneyText().GetWindowText(), "2,000");
    EXPECT_EQ(Bag().EmoneyText().GetWindowText(), "7,654,321");
    // A new sum for the second command: with the old one the check would pass on the text the
    // first command left.
    g_objHero.SetMoney(3000);
    m_pDlg->DispatchCommand(UICMD_HERO_ATTR_CHANGED2, 0);
    EXPECT_EQ(Bag().MoneyText().GetWindowText(), "3,000");
    // A bag change redraws the grid through the main dialog.
    while (g_objHero.GetItemAmount() > 1)
        g_objHero.TakeBagItem(g_objHero.GetItemByIndex(1)->GetID());
    // The loop above takes the item at index 1 until one is left, so the first potion survives.
    // Cell 1 can be empty only after a redraw.
    m_pDlg->DispatchCommand(UICMD_ITEMS_CHANGED, 0);
    EXPECT_EQ(grid.GetIdAt(1), 0);
    EXPECT_EQ(grid.GetIdAt(0), static_cast<int>(kPotion));
}

TEST_F(HeroBag, ASecondaryClickUsesTheItemOutsideABattle) {
    FillBag({kPotion});
    Bag().ShowDialog(5);
    Click(WM_RBUTTONDOWN, Cell(0));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1009);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9000u);
    // The 16-bit field at 24 tells the item requests apart: 4 for a use, and 8 for the stacking in
    // the drag test.
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 4);

    // The bag stays open and the cell is the same, so the battle is the one thing that differs
    // from the press before.
    QueryDefaultBattle()->SetActive(true);
    Click(WM_RBUTTONDOWN, Cell(0));
    EXPECT_TRUE(Sent().empty()) << "the battle's item bar uses items in a battle";
}

TEST_F(HeroBag, DraggingOntoAnotherCellStacksOrSwaps) {
    // Ids 9000 to 9003: potions in cells 0 and 1, the lantern in 2, the herb in 3.
    FillBag({kPotion, kPotion, kLantern, kHerb});
    Bag().ShowDialog(5);
    struct DragCase {
        const char* what;
        int from;
        int to;
        bool stacks;
    };
    for (const DragCase& c : {
             DragCase{"same stackable type", 0, 1, true},
             DragCase{"another type", 1, 3, false},
             DragCase{"same type that does not stack", 2, 3, false},
         }) {
        SCOPED_TRACE(c.what);
        // Each case starts from a redrawn grid, since a swap in the case before has moved cells.
        Bag().RefreshItems();
        // Read before the drag, because after a swap the target cell holds something else.
        const int idTo = Bag().ItemGrid().GetIdAt(c.to);
        // A drag here is two presses, not a press held until release: the first picks the item up,
        // the second puts it down.
        Click(WM_LBUTTONDOWN, Cell(c.from));
        ASSERT_TRUE(m_pDlg->m_dragMgr.IsDragging());
        Click(WM_LBUTTONDOWN, Cell(c.to));
        const auto sent = Sent();
        if (c.stacks) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 8);
            // The dragged item's id is at 4 and the target's at 16; the first case sends 9000 and
            // 9001.
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9000u + c.from);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 9000u + c.to);
            EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging());
        } else {
            EXPECT_TRUE(sent.empty());
            // The cells changed places; the other item is now on the cursor.
            EXPECT_TRUE(m_pDlg->m_dragMgr.IsDragging());
            // The drag id is compared with the type read from the target cell, not with an item's
            // own id.
            EXPECT_EQ(m_pDlg->m_dragMgr.GetDragId(), idTo);
            // Without this the next case's first press would drop the held item instead of picking
            // one up.
            m_pDlg->m_dragMgr.EndDrag();
        }
    }
}

TEST_F(HeroBag, DropsFromOtherWindowsAndTheRefillButtons) {
    // Forty potions fill the bag, which is what the refused drop below needs.
    FillBag({kPotion}, 40);
    // One level short of the 60 from which the refill buttons work.
    g_objHero.SetLevel(59);
    g_objHero.SetReserveAmounts(0, 0);
    Bag().ShowDialog(5);
    EXPECT_FALSE(Bag().TestFgEffect("ShowBless_HP"));
    EXPECT_FALSE(Bag().TestFgEffect("ShowBless_MP"));
    // A backpack item dropped on a full bag.
    SDragInfo info{GRIDKIND_GATHER_BAG, 0, 0, 0, 4242, 0};
    // The drag is started by hand with the backpack as its source, so that window need not be
    // open. The drop is then an ordinary press on a bag cell.
    m_pDlg->m_dragMgr.StartDrag(1, &info);
    Click(WM_LBUTTONDOWN, Cell(5));
    EXPECT_EQ(LastText(), "text 250103");
    EXPECT_TRUE(Sent().empty());
    // The refusal also ends the drag, so the item does not stay on the cursor.
    EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging());
    // The refill buttons wait for level 60.
    g_objChatMsgList.Clear();
    for (unsigned id : {HEROBAG_IDC_LIFE_REFILL, HEROBAG_IDC_MANA_REFILL}) {
        RECT rc{};
        Bag().GetCtrl(id)->GetWindowRect(rc);
        // Two pixels inside the button's corner, with the press and the release at the same point.
        Click(WM_LBUTTONDOWN, POINT{rc.left + 2, rc.top + 2});
        Click(WM_LBUTTONUP, POINT{rc.left + 2, rc.top + 2});
        EXPECT_EQ(LastText(), "text 200931") << id;
        g_objChatMsgList.Clear();
    }
    EXPECT_FALSE(Gi().m_CDlgBlessSupply.IsWindowVisible());
}

TEST_F(HeroBag, TheRefillButtonsShowTheReserveTipOnHover) {
    const std::pair<unsigned, const char*> texts[] = {
        {200937, " of life"},      {200936, " of mana"},      {200932, "life %d"},
        {200933, "mana %d"},       {200922, "from level 60"}, {200923, "refills by itself"},
        {201723, "buy life here"}, {201724, "buy mana here"}};
    // The two texts with %d get the reserve filled in: 1200 turns "life %d" into "life 1200".
    testshell::SetTexts(texts);
    g_objHero.SetReserveAmounts(1200, 300);
    struct TipCase {
        unsigned nButton;
        unsigned nLevel;
        // Its length also sets the padding of the limit drawn after it: "life 1200" has nine
        // characters, so at level 60 the string is nine spaces and "/6000".
        std::string reserveLine;
        const char* levelLine;
        const char* howLine;
    };
    // The rows lie on both sides of the limit, at 60 and 59, so each of the two level lines is
    // expected once.
    for (const TipCase& c :
         {TipCase{HEROBAG_IDC_LIFE_REFILL, 60, "life 1200", "refills by itself", "buy life here"},
          TipCase{HEROBAG_IDC_MANA_REFILL, 59, "mana 300", "from level 60", "buy mana here"}}) {
        SCOPED_TRACE(c.nButton);
        g_objHero.SetLevel(c.nLevel);
        Bag().ShowDialog(5);
        RECT rc{};
        Bag().GetCtrl(c.nButton)->GetWindowRect(rc);
        Click(WM_MOUSEMOVE, POINT{rc.left + 2, rc.top + 2});
        // The record of drawn strings is emptied after the hover and just before one drawing, so
        // it holds that drawing alone.
        plat::gfx::Reset();
        m_pDlg->DrawWindows();
        const auto strings = plat::gfx::Strings();
        // Compares whole strings, so each line of the tip has to be drawn as a string of its own.
        auto has = [&](const std::string& s) {
            return std::find(strings.begin(), strings.end(), s) != strings.end();
        };
        EXPECT_TRUE(has(c.reserveLine));
        EXPECT_TRUE(has(c.levelLine));
        EXPECT_TRUE(has(c.howLine));
        // The limit (level x 100) stands right after the reserve line.
        EXPECT_TRUE(
            has(std::string(c.reserveLine.size(), ' ') + "/" + std::to_string(c.nLevel * 100)));
        // Off the button, no tip.
        Click(WM_MOUSEMOVE, POINT{1, 1});
        // A fresh drawing again; otherwise the tip's earlier strings would still be found.
        plat::gfx::Reset();
        m_pDlg->DrawWindows();
        const auto after = plat::gfx::Strings();
        EXPECT_EQ(std::find(after.begin(), after.end(), c.reserveLine), after.end());
    }
}

TEST_F(HeroBag, HoveringGearWithAKnownQiValueMarksItsCell) {
    constexpr std::uint32_t kBlade = 500000;    // type position 4
    constexpr std::uint32_t kTreasure = 900000; // type position 7
    for (std::uint32_t type : {kBlade, kTreasure}) {
        CRoleRecord r(80);
        r.PutText(ItemTypeLayout::NAME, "Gear", ItemTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, type, r);
    }
    FillBag({kBlade, kTreasure, kPotion, kBlade}); // ids 9000-9003
    // Values belong to single items, not types: 9000 and 9003 are both blades, but only the first
    // has one.
    g_objHero.SetItemExtInfo(9000, 7);
    g_objHero.SetItemExtInfo(9001, 12);
    g_objHero.SetItemExtInfo(9002, 3); // not gear: no mark
    Bag().ShowDialog(5);
    CMyYvItemGrid& grid = Bag().ItemGrid();
    for (int i = 0; i < 4; ++i)
        Click(WM_MOUSEMOVE, Cell(i));
    // The grid is asked by column and row, while Cell gives screen pixels.
    auto marks = [&](int nCell) { return grid.GetGridEffects(POINT{nCell % 8, nCell / 8}); };
    // The name ends in the value written with two digits, 7 as 07. The part before it is 500 for
    // the blade and 0 for the treasure.
    EXPECT_EQ(marks(0), std::vector<std::string>{"qi_500_07"});
    EXPECT_EQ(marks(1), std::vector<std::string>{"qi_0_12"});
    EXPECT_TRUE(marks(2).empty());
    // 9003's qi value is not known yet: no mark.
    EXPECT_TRUE(marks(3).empty());
    // Coming back to a marked cell does not pile the mark up.
    Click(WM_MOUSEMOVE, Cell(0));
    EXPECT_EQ(marks(0), std::vector<std::string>{"qi_500_07"});
}

TEST_F(HeroBag, APressOnTheBattleBarPicksTheItemForTargeting) {
    constexpr std::uint32_t kSword = 500000; // no battle item
    CRoleRecord r(80);
    r.PutText(ItemTypeLayout::NAME, "Gear", ItemTypeLayout::NAME_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kSword, r);
    FillBag({kSword, kPotion});
    CDlgItemBar& bar = Gi().m_CDlgItemBar;
    bar.ShowDialog(5);
    // The bar follows the bag's order. The presses below depend on it: the sword is in the first
    // cell, the potion one cell width further right.
    ASSERT_EQ(bar.ItemGrid().GetIdAt(1), static_cast<int>(kPotion));
    RECT rc{};
    bar.ItemGrid().GetWindowRect(rc);
    const int w = bar.ItemGrid().GetGridWidth();
    // Not usable in battle: the bar stays, nothing picked.
    Click(WM_LBUTTONDOWN, POINT{rc.left + w / 2, rc.top + w / 2});
    Click(WM_LBUTTONUP, POINT{rc.left + w / 2, rc.top + w / 2});
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(bar.GetSelected(), -1);
    EXPECT_EQ(LastText(), "text 150039");
    // The potion: picked, the bar gives way to the target choice.
    Click(WM_LBUTTONDOWN, POINT{rc.left + w + w / 2, rc.top + w / 2});
    EXPECT_FALSE(bar.IsWindowVisible());
    // The selection is a cell index, with -1 for none; the main dialog must hold the same index
    // for the target choice.
    EXPECT_EQ(bar.GetSelected(), 1);
    EXPECT_EQ(m_pDlg->GetBattleItemIndex(), 1);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 21);
    // A press in the bag picks an item up, but on this bar it must not start a drag.
    EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging());
    // The mode belongs to the main dialog, so the target choice is ended here.
    m_pDlg->ResetMouseMode();
}

TEST_F(HeroBag, UsingAMagicBagOpensItsBarOverTheBoxPackage) {
    CRoleRecord box(80);
    box.PutU8(ItemTypeLayout::POSITION, 0);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 1100009, box);
    FillBag({1100009});
    Bag().ShowDialog(5);
    Click(WM_RBUTTONDOWN, Cell(0));
    CDlgMagicBag& bar = Gi().m_CDlgMagicBag;
    ASSERT_TRUE(bar.IsWindowVisible());
    RECT rc{};
    bar.GetWindowRect(rc);
    EXPECT_EQ(rc.right - rc.left, 164);
    EXPECT_EQ(rc.bottom - rc.top, 182);
    EXPECT_EQ(bar.ItemGrid().GetRows() * bar.ItemGrid().GetColumns(), 9);
    // The package's capacity has to match the bar's nine cells.
    EXPECT_EQ(g_objHero.GetDepotCapacity(0), 9);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Opening a magic bag asks with 1102, where using a potion sends 1009; the used item's id is
    // at 4 in both.
    EXPECT_EQ(sent[0].type, 1102);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9000u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(9), 30);
    // Its close button empties the package.
    g_objHero.AddDepotItem(0, std::make_unique<CItem>(77, kPotion));
    // The item was put into package 0 by hand just before, so there is something for the closing
    // to remove.
    bar.Close();
    EXPECT_EQ(g_objHero.GetDepotAmount(0), 0);
}

// The battle bar and the magic-bag bar grade an item as the bag does: an
// experience crystal by the experience it holds, not by its type alone.
TEST_F(HeroBag, TheBarsGradeAnItemAsTheBagDoes) {
    // Builds the crystal by hand with its experience already known, so its grade does not depend
    // on an answer from the peer.
    auto crystal = [](OBJID id) {
        auto p = std::make_unique<CItem>(id, ITEMTYPE_EXP_CRYSTAL);
        p->m_bValid = 1;
        p->m_dwStoredExp = 2000; // grade 3
        return p;
    };
    g_objHero.AddBagItem(crystal(8801));
    CDlgItemBar& bar = Gi().m_CDlgItemBar;
    bar.ShowDialog(5);
    EXPECT_EQ(bar.ItemGrid().GetQualityAt(0), 3);
    bar.ShowDialog(0);
    g_objHero.AddDepotItem(0, crystal(8802));
    CDlgMagicBag& box = Gi().m_CDlgMagicBag;
    // One cell is enough, as package 0 holds a single crystal.
    box.SetSlotCount(1);
    box.ShowDialog(5);
    box.Refresh();
    EXPECT_EQ(box.ItemGrid().GetQualityAt(0), 3);
    // Closing empties the package, so 8802 goes with it; 8801 lies in the bag and has to be taken
    // out separately.
    box.Close();
    g_objHero.TakeBagItem(8801);
}

TEST_F(HeroBag, TheBattleBarTakesOnlyBattleItemsThatFit) {
    testsupport::PlaceholderTexts({150039u, 150040u, 150041u, 150042u});
    g_objHero.SetLevel(10);
    g_objHero.SetSex(1);
    // The hero is a global, so its profession is kept here and put back after the loop.
    const std::uint32_t nOldProfession = g_objHero.GetProfession();
    // Profession 21 has the tens 2: a required 2 fits, while 12, 20 and 3 are refused.
    g_objHero.SetProfession(21);
    // A requirement of 0 asks for nothing. The level is a lower bound that includes itself: the
    // level 10 hero may use an item for level 10 but not one for 11.
    struct BarCase {
        std::uint32_t type;
        std::uint8_t sex;
        std::uint8_t level;
        std::uint8_t profession;
        const char* refusal; // null: taken
    };
    for (const BarCase& c : {
             BarCase{1000000, 0, 10, 0, nullptr},
             BarCase{1010000, 1, 0, 2, nullptr},
             BarCase{1010001, 0, 0, 0, "text 150039"},
             BarCase{1000000, 2, 0, 0, "text 150042"},
             BarCase{1000000, 0, 11, 0, "text 150041"},
             // The required byte is the profession's tens, nothing else.
             BarCase{1000000, 0, 0, 12, "text 150040"},
             BarCase{1000000, 0, 0, 20, "text 150040"},
             BarCase{1000000, 0, 0, 3, "text 150040"},
         }) {
        SCOPED_TRACE(c.type);
        SCOPED_TRACE(static_cast<int>(c.profession));
        g_objChatMsgList.Clear();
        // The item never enters the bag; the check is static and works from the item's own fields
        // and the hero.
        CItem item(1, c.type);
        item.m_ucReqSex = c.sex;
        item.m_ucReqLevel = c.level;
        item.m_ucReqProfession = c.profession;
        EXPECT_EQ(CDlgItemBar::CanUseInBattle(item), c.refusal == nullptr);
        // An item that is taken must add no line, which shows because the list was cleared for
        // this row.
        EXPECT_EQ(LastText(), c.refusal ? c.refusal : "");
    }
    g_objHero.SetProfession(nOldProfession);
}

} // namespace
