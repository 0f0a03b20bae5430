/*
 * Drives an item grid with mouse messages and direct calls, then checks its cells, the commands it
 * sends, the recorded drawing calls and the debug log. Open builds a window around a fresh grid,
 * and Send dispatches a message and pumps the queue. Answers land in commands or, for those sent
 * to the grid's own window, in windowCommands. A cell index is row times columns plus column,
 * while the slot given with an item is a separate number that leads to its data and to its view in
 * the fake link.
 */
#include "UiFixture.h"

#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "ui/base/GridLink.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvItemGrid.h"

#include <algorithm>
#include <map>

using uitest::UiTest;

namespace {

constexpr int kCellW = 40;
constexpr int kCellH = 32;
// The window sits at (0, 0); its grid's origin is (10, 20).
constexpr int kX0 = 10;
constexpr int kY0 = 20;

// Adds half a cell to the cell's corner. Column 3, row 2 gives x = 10 + 120 + 20 = 150 and y = 20
// + 64 + 16 = 100.
POINT CellCentre(int col, int row) {
    return POINT{kX0 + col * kCellW + kCellW / 2, kY0 + row * kCellH + kCellH / 2};
}

// A game window holding one item grid, recording the window commands that
// reach it (message 1124).
class GridWindow : public CMyYvDialog {
public:
    explicit GridWindow(unsigned id, int kind) : CMyYvDialog(id), m_nKind(kind) {}
    void DoDataExchange() override { DDX_Control(1, grid); }
    int OnInitDialog() override {
        grid.PreSetParam(8, 5, m_nKind);
        grid.SetGridSize(kCellW, kCellH);
        grid.InitData();
        AddCtrl(&grid, true);
        return 1;
    }
    // Notes the command, then lets the base class handle it as usual. The close command is left
    // out so that it cannot disturb the compared lists.
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_MAINCMD && w != UICMD_WINDOW_CLOSE)
            windowCommands.emplace_back(static_cast<int>(w), static_cast<int>(l));
        return CMyYvDialog::WindowProc(msg, w, l);
    }
    CMyYvItemGrid grid;
    std::vector<std::pair<int, int>> windowCommands;

private:
    int m_nKind;
};

// Items behind the cells, by slot.
class FakeGridLink : public IGridLink {
public:
    void OnBagGridHover(int cell, int slot) override { bagHovers.emplace_back(cell, slot); }
    void OnPhantlingBagGridHover(int) override {}
    void SetTradeHoverItem(int, int, int, int) override {}
    // Looks at the slot alone, so a test fills items just for the slots it uses. An unknown slot
    // returns false and leaves out untouched.
    bool GetCellItem(int, int slot, int, SGridItemView& out) override {
        auto it = items.find(slot);
        if (it == items.end())
            return false;
        out = it->second;
        return true;
    }
    bool FindTradePhantling(int, int, int&) override { return false; }
    bool GetPhantlingFace(int, std::string&, std::string&) override { return false; }
    void PutInGatheringBag(int data) override { putIns.push_back(data); }

    std::map<int, SGridItemView> items;
    std::vector<std::pair<int, int>> bagHovers;
    std::vector<int> putIns;
};

class Grid : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallGridLink(&link);
        SetLayout(0, 400, {{"Rect", "0,0,600,400"}});
        SetLayout(400, 1, {{"Rect", "10,20,320,160"}});
    }
    // Destroys the window while its link is still installed, and empties the data set so that
    // pictures set by one test do not reach the next.
    void TearDown() override {
        win.reset();
        InstallGridLink(nullptr);
        GameDataSetQuery()->Clear();
        UiTest::TearDown();
    }
    // The new window is built before the assignment destroys the previous one. The table tests
    // compare the whole command list without clearing it, so they count on this call to start each
    // case with an empty one.
    GridWindow& Open(int kind) {
        win = std::make_unique<GridWindow>(400, kind);
        ShowFresh(*win);
        return *win;
    }
    void Send(UINT msg, POINT pt, WPARAM flags = 0) {
        YvGuiMgrQuery()->DispatchMessage(msg, flags, At(pt.x, pt.y));
        Pump();
    }
    static int AssertCount(int line, const char* expr, const char* source) {
        char text[128];
        // The literal is split after the escapes because a hex escape takes in as many hex digits
        // as follow, and the A of ASSERT would be read as one more.
        std::snprintf(text, sizeof text,
                      "\xa1\xef"
                      "ASSERT(%s) in %d line of %s\xa1\xef",
                      expr, line, source);
        return static_cast<int>(testsupport::DebugLogLinesWith(text).size());
    }

    testsupport::TempCwd cwd;
    FakeGridLink link;
    std::unique_ptr<GridWindow> win;
};

// The arguments start with column, row, id and slot. Cell (2, 1) of eight columns is 1 * 8 + 2 =
// 10; the 39 automatic adds then fill the rest of the 40 cells, so the next one is refused.
TEST_F(Grid, FillingGivesCellIndexesAndRefusesWhatDoesNotFit) {
    CMyYvGrid& g = Open(4).grid;
    EXPECT_EQ(g.AddGridItem(0, 0, 0, 1, 0, 0, false), -1); // id 0, even with room
    EXPECT_EQ(g.AddGridItem(2, 1, 1001, 5, 0, 0, false), 10);
    for (int i = 0; i < 39; ++i)
        EXPECT_GE(g.AddGridItemAuto(2000 + i, i, 0, 0), 0);
    EXPECT_EQ(g.AddGridItemAuto(3000, 1, 0, 0), -1); // full
    EXPECT_EQ(g.GetGridItemId(2, 1), 1001);

    // Removal takes the row first and then the column, the reverse of adding. Cell 10 is then the
    // one free cell, so the next automatic add must land there.
    g.RemoveGridItem(1, 2, false);
    EXPECT_EQ(g.GetGridItemId(2, 1), 0); // the cell is empty ...
    EXPECT_EQ(g.GetIdAt(10), 1001);      // ... the tables keep the id
    EXPECT_EQ(g.AddGridItemAuto(3000, 1, 0, 0), 10);
}

// Six calls break a bound, and each listed assertion must be logged exactly once. Column 8 of row
// 0 would compute to index 8, a valid cell of the next row, so the column needs a check of its
// own. Row 16 gives index 128, one past the last table entry.
TEST_F(Grid, BadIndexesLogTheSoftAssertionsAndChangeNothing) {
    CMyYvGrid& g = Open(4).grid;
    g.SetSlotData(3, 77);
    EXPECT_EQ(g.AddGridItem(8, 0, 1, 0, 0, 0, false), -1);
    EXPECT_FALSE(g.SetGridItem(POINT{0, 16}, 1, 0, 0, 0));
    EXPECT_EQ(g.GetIdAt(128), 0);
    EXPECT_EQ(g.GetGridItemId(0, -1), 0);
    g.SetSlotData(-1, 5);
    EXPECT_EQ(g.GetSlotData(128), 0);
    EXPECT_EQ(g.GetSlotData(3), 77);
    struct Case {
        int line;
        const char* expr;
    } cases[] = {{810, "FALSE"},  {830, "FALSE"},  {1084, "FALSE"},
                 {1188, "FALSE"}, {1124, "false"}, {1135, "false"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(AssertCount(c.line, c.expr, "Orlent/MyYvGrid"), 1);
    }
}

// This grid stands alone, without a window. Cell (0, 8) of 16 columns is index 8 * 16 = 128, the
// first of 32 cells with no table entry behind them.
TEST_F(Grid, CellsBeyondTheTablesStayEmpty) {
    CMyYvItemGrid g;
    g.PreSetParam(16, 10, 4); // 160 cells, the tables hold 128
    g.InitData();
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(g.AddGridItemAuto(100 + i, i, 0, 1), i);
    EXPECT_EQ(g.AddGridItemAuto(999, 0, 0, 1), -1);
    EXPECT_FALSE(g.GetGridAble(POINT{0, 8})); // index 128
    g.RefreshItems();                         // walks the tables' cells only
    EXPECT_TRUE(g.GetGridEffects(POINT{0, 8}).empty());
    g.Show();
    EXPECT_EQ(testsupport::DebugLogLinesWith("those beyond 128 stay empty").size(), 1u);
}

// The first posted number depends on the content and the drag, the second is the grid's own kind.
// During a drag, a press on a magic cell gives 11, as on an empty one, and leaves the cell empty;
// an item gives 12 and stays.
TEST_F(Grid, LeftPressesAsTable) {
    struct Case {
        const char* name;
        bool dragging;
        int contentKind; // -1: empty cell
        int gridKind;
        std::vector<std::pair<int, int>> posted;
        bool filledAfter;
    } cases[] = {
        {"item, no drag", false, 0, 4, {{10, 4}}, true},
        {"magic, no drag", false, 2, 4, {}, true},
        {"button on the skill bar", false, 1, 1, {{10, 1}}, true},
        {"item during a drag", true, 0, 4, {{12, 4}}, true},
        {"magic during a drag", true, 2, 4, {{11, 4}}, false},
        {"empty during a drag", true, -1, 6, {{11, 6}}, false},
        {"empty, no drag", false, -1, 6, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMyYvGrid& g = Open(c.gridKind).grid;
        if (c.contentKind >= 0)
            g.AddGridItem(3, 2, 1001, 7, c.contentKind, 0, false);
        main.dragging = c.dragging;
        Send(WM_LBUTTONDOWN, CellCentre(3, 2));
        EXPECT_EQ(commands, c.posted);
        EXPECT_EQ(g.GetGridAble(POINT{3, 2}), c.filledAfter);
        if (!c.posted.empty()) {
            EXPECT_EQ(g.GetCurCell().x, 3);
        }
    }
}

TEST_F(Grid, ShiftOnTheBagAndDisabledInputDoNothing) {
    CMyYvGrid& g = Open(4).grid;
    g.AddGridItem(0, 0, 1001, 0, 0, 0, false);
    Send(WM_LBUTTONDOWN, CellCentre(0, 0), MK_SHIFT);
    EXPECT_TRUE(commands.empty());
    g.SetInputEnable(false);
    Send(WM_LBUTTONDOWN, CellCentre(0, 0));
    EXPECT_TRUE(commands.empty());
}

// The item has id 1001 and slot 7, so the second number tells which of the two a grid kind passes
// on. Kinds 4 and 5 send the slot to the grid's window, kind 6 posts it to the main list, and
// kinds 1, 3 and 44 post the id there.
TEST_F(Grid, RightClicksByGridKind) {
    struct Case {
        int gridKind;
        std::vector<std::pair<int, int>> posted;
        std::vector<std::pair<int, int>> toWindow;
    } cases[] = {
        {1, {{16, 1001}}, {}}, {3, {{15, 1001}}, {}}, {4, {}, {{13, 7}}},
        {5, {}, {{14, 7}}},    {6, {{13, 7}}, {}},    {44, {{11, 37}, {15, 1001}}, {}},
        {10, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridKind);
        GridWindow& w = Open(c.gridKind);
        w.SetIgnoreRClose(true);
        w.grid.AddGridItem(1, 1, 1001, 7, 0, 0, false);
        Send(WM_RBUTTONDOWN, CellCentre(1, 1));
        EXPECT_EQ(commands, c.posted);
        EXPECT_EQ(w.windowCommands, c.toWindow);
    }
}

// What goes into the bag is the data behind the slot, not the id or the slot itself: slot 2 leads
// to 4711.
TEST_F(Grid, GatheringBagPutsInOutsideDragsOnly) {
    GridWindow& w = Open(46);
    w.SetIgnoreRClose(true);
    w.grid.AddGridItem(0, 0, 1001, 2, 0, 0, false);
    w.grid.SetSlotData(2, 4711);
    Send(WM_RBUTTONDOWN, CellCentre(0, 0));
    EXPECT_EQ(link.putIns, std::vector<int>{4711});
    w.grid.SetDragging(true);
    Send(WM_RBUTTONDOWN, CellCentre(0, 0));
    EXPECT_EQ(link.putIns.size(), 1u);
}

// No press comes first, so the drag starts from the initial current cell (0, 0), which is why the
// content is put there. Content kind 0, an item, posts nothing on release; the others post 11 with
// their own drop id.
TEST_F(Grid, ReleaseAfterADragOfAButtonMagicOrXpSkillPostsItsDrop) {
    struct Case {
        int contentKind;
        int dropId; // 0: nothing posted
    } cases[] = {{0, 0}, {1, 13}, {2, 14}, {3, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contentKind);
        CMyYvGrid& g = Open(23).grid;
        g.AddGridItem(0, 0, 55, 0, c.contentKind, 0, false);
        g.BeginDrag(false); // m_ptCur is (0, 0)
        Send(WM_LBUTTONUP, CellCentre(5, 3));
        if (c.dropId)
            EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{11, c.dropId}}));
        else
            EXPECT_TRUE(commands.empty());
    }
}

TEST_F(Grid, HoverPostsThePlaceAndTheTipOncePerCell) {
    GridWindow& w = Open(4);
    w.grid.AddGridItem(1, 0, 1001, 3, 0, 0, false);
    w.grid.AddGridItem(2, 1, 1002, 9, 0, 0, false);
    // Packs the cell's lower right corner, y in the high word and x in the low. Cell (1, 0) gives
    // y = 52 and x = 90, so 52 * 65536 + 90 = 3407962.
    const auto pos = [](int col, int row) {
        return ((row + 1) * kCellH + kY0) * 65536 + (col + 1) * kCellW + kX0;
    };
    Send(WM_MOUSEMOVE, CellCentre(1, 0));
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{7, pos(1, 0)}, {4, 4}}));
    // The hover index is the item's slot, 3, not its cell index, 1. The link is told both.
    EXPECT_EQ(w.grid.GetHoverIndex(), 3);
    commands.clear();
    Send(WM_MOUSEMOVE, POINT{CellCentre(1, 0).x + 3, CellCentre(1, 0).y + 2});
    EXPECT_TRUE(commands.empty()); // within the same cell
    Send(WM_MOUSEMOVE, CellCentre(2, 1));
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{7, pos(2, 1)}, {4, 4}}));
    EXPECT_EQ(link.bagHovers, (std::vector<std::pair<int, int>>{{1, 3}, {10, 9}}));
    commands.clear();
    Send(WM_MOUSEMOVE, CellCentre(5, 4)); // an empty cell of the grid
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{6, 0}}));
    commands.clear();
    Send(WM_MOUSEMOVE, CellCentre(5, 3)); // still empty: nothing more
    EXPECT_TRUE(commands.empty());
    Send(WM_MOUSEMOVE, CellCentre(1, 0));
    commands.clear();
    Send(WM_MOUSEMOVE, POINT{500, 300}); // off the grid, onto the window
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{6, 0}}));
}

// For magic, command 8 carries the id itself after the place. Moving on to the phantling posts
// nothing, not even the {6, 0} seen when a tip is left.
TEST_F(Grid, MagicCellsAskForTheMagicTipAndPhantlingsForNone) {
    CMyYvGrid& g = Open(23).grid;
    g.AddGridItem(0, 0, 3001, 0, 2, 0, false);
    g.AddGridItem(1, 0, 3002, 1, 4, 0, false);
    Send(WM_MOUSEMOVE, CellCentre(0, 0));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1], (std::pair<int, int>{8, 3001}));
    commands.clear();
    Send(WM_MOUSEMOVE, CellCentre(1, 0));
    EXPECT_TRUE(commands.empty());
}

TEST_F(Grid, StackableItemsShowTheirAmountInShadowedWhite) {
    CMyYvGrid& g = Open(4).grid;
    GameDataSetQuery()->SetAni("ani/ItemMinIcon.Ani", "Item1001", {{64, 64}});
    link.items[0] = SGridItemView{1, 5, 0};     // stackable, one in the stack
    link.items[1] = SGridItemView{1, 1, 30000}; // one of a kind, plus 3
    GameDataSetQuery()->SetAni(kControlAni, "Equip_PlusPic", {{9, 9}});
    GameDataSetQuery()->SetAni(kControlAni, "Conjured_LevNumMiddle3", {{9, 9}});
    g.AddGridItem(0, 0, 1001, 0, 0, 0, false);
    g.AddGridItem(1, 0, 1001, 1, 0, 0, false);
    plat::gfx::Reset();
    g.Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    // Both strings belong to the first cell: a black copy one pixel to the lower right, then the
    // white one over it, so their order counts. The mask drops the alpha byte.
    ASSERT_EQ(strings.size(), 2u);
    EXPECT_EQ(strings[0].text, "1");
    EXPECT_EQ(strings[0].x1, kX0 + 6);
    EXPECT_EQ(strings[0].y1, kY0 + 6);
    EXPECT_EQ(strings[0].colour & 0xffffff, 0u);
    EXPECT_EQ(strings[1].x1, kX0 + 5);
    EXPECT_EQ(strings[1].colour & 0xffffff, 0xffffffu);
    std::vector<std::pair<std::string, int>> pics;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        pics.emplace_back(c.text, c.x1);
    // The icon stretched to the cell, then "+3" right-aligned in the second.
    const int x1 = kX0 + kCellW;
    // The second cell spans x 50 to 90. The digit is 9 wide and ends at the right edge, so it
    // starts at 81, and the sign before it starts at 72.
    EXPECT_EQ(pics, (std::vector<std::pair<std::string, int>>{
                        {"ani/ItemMinIcon.Ani:Item1001:0", kX0},
                        {"ani/ItemMinIcon.Ani:Item1001:0", x1},
                        {"ani/Control.Ani:Equip_PlusPic:0", x1 + kCellW - 18},
                        {"ani/Control.Ani:Conjured_LevNumMiddle3:0", x1 + kCellW - 9}}));
    const auto icons = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    // In picture calls x2 and y2 hold the drawn size, not the far corner: the 64 by 64 icon comes
    // out as 40 by 32.
    EXPECT_EQ(icons[0].x2, kCellW);
    EXPECT_EQ(icons[0].y2, kCellH);
}

// BeginDrag moves the item of the current cell into a record, SwapDrag exchanges that record with
// the item of the cell that is current by then, and RestoreDrag puts the record back where the
// drag began.
TEST_F(Grid, DragRecordRestoreAndSwap) {
    CMyYvGrid& g = Open(4).grid;
    g.AddGridItem(0, 0, 1001, 3, 0, 2, false);
    g.AddGridItem(1, 0, 1002, 4, 0, 1, false);
    g.SetSlotData(3, 9001);
    SDragInfo info{};
    EXPECT_FALSE(g.GetDragInfo(&info));
    Send(WM_LBUTTONDOWN, CellCentre(0, 0)); // m_ptCur (0, 0)
    g.BeginDrag(true);
    EXPECT_FALSE(g.GetGridAble(POINT{0, 0}));
    ASSERT_TRUE(g.GetDragInfo(&info));
    EXPECT_EQ(info.nSrcKind, 4);
    EXPECT_EQ(info.nData, 9001);
    EXPECT_EQ(info.nSlot, 3);
    EXPECT_EQ(info.nId, 1001);
    EXPECT_EQ(info.nQuality, 2);
    // The source cell is empty by now, so reading it again would lose the recorded item.
    g.BeginDrag(true); // a second begin changes nothing
    ASSERT_TRUE(g.GetDragInfo(&info));
    EXPECT_EQ(info.nId, 1001);

    main.dragging = true;
    Send(WM_LBUTTONDOWN, CellCentre(1, 0)); // m_ptCur (1, 0)
    g.SwapDrag();
    EXPECT_EQ(g.GetGridItemId(1, 0), 1001);
    ASSERT_TRUE(g.GetDragInfo(&info));
    EXPECT_EQ(info.nId, 1002);
    // Item 1002 goes to the source cell (0, 0), because (1, 0) now holds 1001.
    g.RestoreDrag();
    EXPECT_EQ(g.GetGridItemId(0, 0), 1002);
    EXPECT_FALSE(g.IsDragging());
}

// ---- item grid ----

TEST_F(Grid, QualityEffectsFollowTheCells) {
    CMyYvItemGrid& g = Open(4).grid;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col)
            for (const char* e : {"itemeffect_good", "itemeffect_nonsuch"})
                g.AddGridEffect(POINT{col, row}, e);
    g.AddGridItem(3, 1, 1001, 0, 0, 1, false);
    EXPECT_EQ(g.GetGridEffects(POINT{3, 1}), std::vector<std::string>{"itemeffect_good"});
    // Again row 1, column 3. The refresh works from the tables, so the emptied cell still gets the
    // effect of its old quality.
    g.RemoveGridItem(1, 3, false); // the tables keep quality 1
    g.AddGridItem(4, 1, 1002, 1, 0, 2, false);
    g.RefreshItems();
    int bare = 0;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col)
            bare += g.GetGridEffects(POINT{col, row}).empty();
    EXPECT_EQ(bare, 38); // every cell was updated, the two with qualities kept theirs
    EXPECT_EQ(g.GetGridEffects(POINT{4, 1}), std::vector<std::string>{"itemeffect_top_grade"});
    EXPECT_EQ(g.GetGridEffects(POINT{3, 1}), std::vector<std::string>{"itemeffect_good"});
    // Row 20 of eight columns would be index 160, beyond the 128 table entries, so the call is
    // logged.
    g.UpdateItemEffect(POINT{0, 20}, 0, 1);
    EXPECT_EQ(AssertCount(35, "FALSE", "Orlent/MyYvItemGrid"), 1);
}

// Marks go by slot data, here 8800 behind slot 6. Zero and a repeated value leave the list as it
// is, and the cell answers the mouse again once its mark is removed.
TEST_F(Grid, PutInItemsAreMarkedAndIgnoreTheMouse) {
    GridWindow& w = Open(4);
    CMyYvItemGrid& g = w.grid;
    w.SetIgnoreRClose(true);
    GameDataSetQuery()->SetAni(kControlAni, "Equip_HasPutIn", {{32, 32}});
    g.AddGridItem(2, 0, 1001, 6, 0, 0, false);
    g.SetSlotData(6, 8800);
    g.AddPutInItem(0);
    g.AddPutInItem(8800);
    g.AddPutInItem(8800);
    EXPECT_EQ(g.GetPutInItems(), std::vector<int>{8800});

    Send(WM_LBUTTONDOWN, CellCentre(2, 0));
    Send(WM_RBUTTONDOWN, CellCentre(2, 0));
    Send(WM_MOUSEMOVE, CellCentre(2, 0));
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(w.windowCommands.empty());

    plat::gfx::Reset();
    g.Show();
    int marks = 0;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        if (c.text == "ani/Control.Ani:Equip_HasPutIn:0") {
            ++marks;
            EXPECT_EQ(c.x1, kX0 + 2 * kCellW);
            EXPECT_EQ(c.y1, kY0);
        }
    EXPECT_EQ(marks, 1);

    g.RemovePutInItem(8800);
    Send(WM_LBUTTONDOWN, CellCentre(2, 0));
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>{{10, 4}}));
}

TEST_F(Grid, TintsFillTheCellsOfTheirItem) {
    CMyYvItemGrid& g = Open(4).grid;
    g.AddGridItem(1, 1, 1001, 2, 0, 0, false);
    g.SetSlotData(2, 700);
    g.SetItemColor(0, 0x80ff0000); // key 0 is ignored
    g.SetItemColor(700, 0x8000ff00);
    plat::gfx::Reset();
    g.Show();
    auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].colour, 0x8000ff00u);
    EXPECT_EQ(blocks[0].x1, kX0 + kCellW);
    // Block calls give the right edge in x2, here 10 + 80 = 90, unlike picture calls, where it is
    // a width.
    EXPECT_EQ(blocks[0].x2, kX0 + 2 * kCellW);
    g.RemoveItemColor(700);
    plat::gfx::Reset();
    g.Show();
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::Block).empty());
}

} // namespace

namespace {

TEST_F(Grid, SkillBarItemCellsShowNoAmount) {
    CMyYvGrid& g = Open(1).grid;
    link.items[0] = SGridItemView{7, 10, 20000};
    g.AddGridItem(0, 0, 1001, 0, 0, 0, false);
    plat::gfx::Reset();
    g.Show();
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::String).empty());
}

} // namespace

namespace {

// Adds the talent lookup that the plain fake leaves to the interface's default. An unknown id
// returns false with the outputs untouched.
class TalentLink : public FakeGridLink {
public:
    bool GetTalentInfo(int id, std::string& name, std::string& desc, int& kind,
                       std::string& extra) override {
        if (id != 12300)
            return false;
        name = "Swift";
        desc = "Moves first.";
        kind = 1;
        extra = "Level 2";
        return true;
    }
};

TEST_F(Grid, HoveredTalentShowsItsDescriptionBox) {
    TalentLink talents;
    InstallGridLink(&talents);
    CMyYvGrid& g = Open(30).grid;
    g.AddGridItem(2, 1, 12300, 0, 5, 0, false);
    plat::gfx::Reset();
    g.Show();
    EXPECT_TRUE(plat::gfx::Calls(plat::gfx::DrawKind::Block).empty()); // not hovered
    Send(WM_MOUSEMOVE, CellCentre(2, 1));
    plat::gfx::Reset();
    g.Show();
    EXPECT_TRUE(g.IsTalentHovered());
    const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    ASSERT_EQ(blocks.size(), 1u);
    // 20 character cells wide, centred under the cell before the hovered one.
    const int bw = 6 * 20;
    // With cell (2, 1) hovered, the box hangs from column 1, row 0: x1 = 10 + 40 + 4 + 20 - 60 - 2
    // = 12. The vertical offset uses the cell's width, not its height: y1 = 20 + 2 + 40 - 2 = 60.
    EXPECT_EQ(blocks[0].x1, kX0 + kCellW * 1 + 4 + kCellW / 2 - bw / 2 - 2);
    EXPECT_EQ(blocks[0].y1, kY0 + kCellH * 0 + 2 + kCellW - 2);
    const auto strings = plat::gfx::Strings();
    ASSERT_GE(strings.size(), 3u);
    EXPECT_EQ(strings[0], "Swift");
    // The local link dies at the end of this body, while the window lives until TearDown, so the
    // fixture's link goes back in first.
    InstallGridLink(&link);
}

} // namespace
