/*
 * Drives the list controls of the user interface and checks what they store and what they draw.
 * Some tests place a list in a small dialog, so that layout entries and mouse messages reach it;
 * the others use the control by itself. Drawing goes to a recording graphics layer, and the tests
 * read back strings, pictures, lines and blocks with their coordinates. Where a list was set up or
 * drawn earlier, the recording is reset just before Show, so that the counts belong to that one
 * pass.
 */
#include "UiFixture.h"

#include "dataset/GameDataSet.h"
#include "support/TestSupport.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"

using uitest::UiTest;

namespace {

// Empties the data set before and after each test, so a picture exists only where a test adds it.
class Lists : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameDataSetQuery()->Clear();
    }
    void TearDown() override {
        GameDataSetQuery()->Clear();
        UiTest::TearDown();
    }
};

// Owns the news list as control 1 of dialog 700 and keeps the clicks it is told about.
class NewsPanel : public CMyYvDialog {
public:
    NewsPanel() : CMyYvDialog(700) {}
    void DoDataExchange() override { DDX_Control(1, list); }
    int OnInitDialog() override { return AddCtrl(&list) ? 1 : 0; }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        // The list reports a click to its owner with this message and the row in lParam. It is
        // recorded and still passed on, so the base dialog handles it as usual.
        if (msg == 336)
            clicked.push_back(static_cast<int>(l));
        return CMyYvDialog::WindowProc(msg, w, l);
    }
    CMyYvNewsList list;
    std::vector<int> clicked;
};

TEST_F(Lists, NewsTreeRowsMapToNodesAndClicksOpenAndCheck) {
    SetLayout(0, 700, {{"Rect", "0,0,300,300"}});
    // The first layout entry places dialog 700, this one its control 1. The list starts at the
    // origin, so row coordinates need no correction.
    SetLayout(700, 1, {{"Rect", "0,0,200,160"}});
    NewsPanel p;
    p.Create();
    p.ShowDialog(5);
    CMyYvNewsList& l = p.list;
    // Sets the row pitch that the click helper and the expected y values are based on.
    l.SetItemHeight(16);
    // The second argument opens the node. "first" starts open and "second" closed, so the five
    // rows are "first", its three children and "second".
    EXPECT_EQ(l.AddNode("first", 1), 0);
    for (const char* c : {"a", "b", "c"})
        l.AddChild(0, c, 0);
    EXPECT_EQ(l.AddNode("second", 0), 1);
    l.AddChild(1, "d", 1);
    l.AddChild(1, "e", 0);
    // An unknown node and a missing text are refused with -1 and add nothing, as the count below
    // confirms.
    EXPECT_EQ(l.AddChild(5, "x", 0), -1);
    EXPECT_EQ(l.AddNode(nullptr, 0), -1);
    EXPECT_EQ(l.GetCount(), 5);

    // Neither value is a valid result, so an output left unwritten would show.
    int node = -9, child = -9;
    // Row 4 is the closed second node itself, reported with child -1. Row 2 is "b", child 1 of
    // node 0, and row 5 lies past the last visible row.
    ASSERT_TRUE(l.RowToNode(4, &node, &child));
    EXPECT_EQ(node, 1);
    EXPECT_EQ(child, -1);
    ASSERT_TRUE(l.RowToNode(2, &node, &child));
    EXPECT_EQ(node, 0);
    EXPECT_EQ(child, 1);
    EXPECT_FALSE(l.RowToNode(5, &node, &child));
    EXPECT_STREQ(l.GetText(0, -1), "first");
    EXPECT_EQ(l.GetText(0, 7), nullptr);

    // Collapsed children count in the check states.
    std::vector<int> states;
    l.GetCheckStates(states);
    // The order is a, b, c, d, e. Nodes have no entry, and "d" is checked because it was added
    // with 1.
    EXPECT_EQ(states, (std::vector<int>{0, 0, 0, 1, 0}));

    // A click on row 4 opens the second node; the owner hears of it.
    auto click = [&](int row) {
        // Aims 3 pixels below the top of the row, so row 4 is hit at y 67. The queue is then
        // pumped so that posted messages arrive before the checks.
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, At(5, row * 16 + 3));
        Pump();
    };
    click(4);
    // Opening the second node adds its two children to the five rows.
    EXPECT_EQ(l.GetCount(), 7);
    EXPECT_TRUE(l.IsNodeExpanded(1));
    EXPECT_EQ(p.clicked, std::vector<int>{4});

    // Single check: a click checks one row and clears the others; a second
    // click leaves none.
    l.m_bSingleCheck = 1;
    click(1);
    // Row 1 is child "a". Checking it has also cleared "d", which was checked from the start and
    // sits in another node.
    l.GetCheckStates(states);
    EXPECT_EQ(states, (std::vector<int>{1, 0, 0, 0, 0}));
    click(1);
    EXPECT_FALSE(l.HasCheckedChild());

    // Rows are drawn with their marks.
    GameDataSetQuery()->SetAni(
        kControlAni, "News_TreeControl",
        {CMySize{16, 16}, CMySize{16, 16}, CMySize{16, 16}, CMySize{16, 16}});
    // Drops what was recorded earlier, so the seven strings below are one for each visible row.
    plat::gfx::Reset();
    l.Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 7u);
    // Node text starts at 20 and child text at 34, an indent of 14. Each row has one picture as
    // its mark, and a child's mark starts at 16.
    EXPECT_EQ(strings[0].x1, 20);
    EXPECT_EQ(strings[1].x1, 34);
    EXPECT_EQ(strings[1].y1, 16);
    const auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pictures.size(), 7u);
    EXPECT_EQ(pictures[0].text, "ani/Control.Ani:News_TreeControl:1");
    EXPECT_EQ(pictures[1].x1, 16);
}

TEST_F(Lists, NewsTextIsUnderlinedWhereItsFormatPutsIt) {
    CMyYvNewsText t;
    t.MoveWindow(100, 10, 200, 20);
    t.SetFont(nullptr, 6, 12);
    // Format 1 centres the text: ten characters of 6 pixels are 60 wide, so in a control 200 wide
    // at x 100 they start at 100 + (200 - 60) / 2 = 170.
    t.SetFontFormat(1);
    t.SetWindowTextA("0123456789");
    t.ShowWindow(1);
    t.Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].x1, 170);
    const auto lines = plat::gfx::Calls(plat::gfx::DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The underline lies 3 pixels below the 12-pixel text and ends with the text, not with the
    // control.
    EXPECT_EQ(lines[0].y1, 10 + 12 + 3);
    EXPECT_EQ(lines[0].x2, 170 + 60);
    t.OnMouseMoveIn();
    EXPECT_EQ(t.GetCursorTitle(), "News");
}

TEST_F(Lists, IconRowsAre32PixelsApart) {
    CMyYvIconList l;
    // A height of 64 has room for two rows of 32, so with the top index at 1 just r1 and r2 are
    // drawn.
    l.MoveWindow(10, 20, 200, 64);
    // A row needs both of its texts; without the second it is refused and not counted.
    EXPECT_EQ(l.AddRow("a", nullptr), -1);
    for (const char* t : {"r0", "r1", "r2"})
        l.AddRow(t, "second");
    EXPECT_EQ(l.GetCount(), 3);
    l.SetTopIndex(1);
    l.SetCurSel(1);
    l.SetRowIcon(1, "Face", 0);
    l.SetRowIcon(2, nullptr, 0); // icon 0: the data library has none
    // Added after the row was given its icon: the picture has to be there when the list is drawn.
    GameDataSetQuery()->SetAni(kControlAni, "Face", {CMySize{64, 64}});
    // Row 7 does not exist. Setting its data is ignored, and reading it gives 0.
    l.SetRowData(7, 5);
    EXPECT_EQ(l.GetRowData(7), 0);
    l.ShowWindow(1);
    l.Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    // Two visible rows with two texts each. The second text stands 16 pixels below the first, at
    // 36, and the next row starts at 20 + 32 = 52.
    ASSERT_EQ(strings.size(), 4u);
    EXPECT_EQ(strings[0].text, "r1");
    EXPECT_EQ(strings[0].x1, 44);
    EXPECT_EQ(strings[0].y1, 20);
    EXPECT_EQ(strings[1].y1, 36);
    EXPECT_EQ(strings[2].text, "r2");
    EXPECT_EQ(strings[2].y1, 52);
    const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
    // The selected row gets a block over its full height.
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].y2 - blocks[0].y1, 32);
    const auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // The 64-pixel picture is drawn 30 by 30, to fit inside the row.
    EXPECT_EQ(pictures[0].x2, 30);
    EXPECT_EQ(pictures[0].y2, 30);
}

TEST_F(Lists, IconRowsWhosePictureIsMissingShowTheTileOfItsName) {
    // Neither the named picture nor the face of number 7 is in the data set,
    // and no icon record holds 7: both rows show a tile, never nothing.
    CMyYvIconList l;
    l.MoveWindow(10, 20, 200, 96);
    l.AddRow("away", "Offline");
    l.AddRow("near", "Online");
    // This row is never given an icon, which is why two pictures are expected for three rows.
    l.AddRow("none", "no icon");
    l.SetRowIcon(0, "Friend_OfflineHeadImage", 0);
    l.SetRowIcon(1, "", 7);
    l.ShowWindow(1);
    l.Show();
    const auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    const struct {
        const char* name;
        int y;
    } want[] = {{"ani/Control.Ani:Friend_OfflineHeadImage:0", 20}, {"ani/PlayerFace.ani:7:0", 52}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(pictures[i].text, want[i].name);
        EXPECT_EQ(pictures[i].x1, 10);
        EXPECT_EQ(pictures[i].y1, want[i].y);
        EXPECT_EQ(pictures[i].x2, 30);
        EXPECT_EQ(pictures[i].y2, 30);
    }
}

// Owns the table as control 2 of dialog 710, so the column widths in its layout entry apply.
class TablePanel : public CMyYvDialog {
public:
    TablePanel() : CMyYvDialog(710) {}
    void DoDataExchange() override { DDX_Control(2, table); }
    int OnInitDialog() override { return AddCtrl(&table) ? 1 : 0; }
    CMyYvMultiList table;
};

TEST_F(Lists, TableColumnsCellsAndCuts) {
    SetLayout(0, 710, {{"Rect", "0,0,400,300"}});
    // The layout counts columns from 1: "col2" fixes the width of column 1, and "col3" holds a
    // word that is no number.
    SetLayout(710, 2, {{"Rect", "0,0,300,100"}, {"col2", "150"}, {"col3", "word"}});
    TablePanel p;
    p.Create();
    CMyYvMultiList& t = p.table;
    t.SetFont(nullptr, 6, 12);
    t.SetColumnCount(3);
    // A single row is enough to lock the column count; it can change again after ClearRows.
    t.AddRows(1);
    t.SetColumnCount(4); // rows exist: unchanged
    EXPECT_EQ(t.GetColumnCount(), 3);
    t.ClearRows();
    t.SetColumnCount(4);
    EXPECT_EQ(t.GetColumnCount(), 4);

    t.SetColumnWidth(1, 70);
    t.SetColumnWidth(2, 30);
    EXPECT_EQ(t.GetColumnWidth(1), 150); // the layout wins
    EXPECT_EQ(t.GetColumnWidth(2), 30);  // a word falls back
    // A column that does not exist has width 0.
    EXPECT_EQ(t.GetColumnWidth(9), 0);

    t.SetColumnCount(4);
    t.SetColumnWidth(0, 60);
    // Has no effect on the drawing, because the layout's 150 still decides this column.
    t.SetColumnWidth(1, 0);
    t.AddRows(2);
    // At 6 pixels a character the text is 72 wide and overruns by 12, two characters. One more is
    // dropped, which leaves nine.
    t.SetCellText(0, 0, "abcdefghijkl"); // 12 characters, 60 pixels
    t.SetCellPicture(0, 1, "Face", "");  // empty file: still text
    EXPECT_STREQ(t.GetCellText(0, 1), "");
    EXPECT_EQ(t.GetCellText(5, 0), nullptr);
    t.ShowWindow(1);
    plat::gfx::Reset();
    t.Show();
    auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    // One cell has text to show; the other cells add no string.
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].text, "abcdefghi");

    // Centred: a 4-character text in an 80-pixel column starts 28 pixels in.
    t.SetColumnsFormat(2);
    t.SetCellText(0, 0, "abcd");
    t.SetColumnWidth(0, 80);
    plat::gfx::Reset();
    t.Show();
    strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 1u);
    EXPECT_EQ(strings[0].x1, 28);
    // Columns that start beyond the row width are not drawn (80 + 150 + 30
    // = 260 of 300: column 3 starts inside; make it start beyond).
    t.SetColumnWidth(2, 100);
    // The columns before it now take 80 + 150 + 100 = 330 pixels, more than the row's 300, so this
    // cell must not be drawn.
    t.SetCellText(1, 3, "far");
    plat::gfx::Reset();
    t.Show();
    for (const auto& s : plat::gfx::Calls(plat::gfx::DrawKind::String))
        EXPECT_NE(s.text, "far");

    // A dark red row stays dark red until it is selected: on the selection's
    // block it is written in white.
    t.SetCellColor(0, 0, 0xffab4908);
    // Draws the same row first without a selection (-1) and then selected, to show that the cell
    // keeps its own colour and is merely overridden.
    for (const auto& [nSel, dwColour] : {std::pair{-1, 0xffab4908u}, std::pair{0, 0xffffffffu}}) {
        t.SetCurSel(nSel);
        plat::gfx::Reset();
        t.Show();
        strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
        ASSERT_FALSE(strings.empty());
        EXPECT_EQ(strings[0].text, "abcd");
        EXPECT_EQ(strings[0].colour, dwColour) << nSel;
    }
}

TEST_F(Lists, TableCutSurvivesAFontWithoutWidth) {
    // Used without a dialog and layout, so the negative width below is not replaced.
    CMyYvMultiList t;
    t.MoveWindow(0, 0, 300, 100);
    t.SetFont(nullptr, 0, 12);
    t.SetColumnCount(1);
    t.SetColumnWidth(0, -5);
    t.AddRows(1);
    t.SetCellText(0, 0, "abcdefghijkl");
    t.ShowWindow(1);
    t.Show(); // room -5 with width 0: cut by 5 characters as if 1 pixel wide
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    ASSERT_EQ(strings.size(), 1u);
    // The text counts as 0 wide and overruns the room of -5 by 5. At one pixel a character that is
    // five, and one more is dropped as in the 60-pixel column, which leaves six of twelve.
    EXPECT_EQ(strings[0].text, "abcdef");
}

} // namespace
