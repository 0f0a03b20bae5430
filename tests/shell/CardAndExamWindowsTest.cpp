// The five-element panel of a battle, the card collection and the card
// viewer over the hero's cards, and the exam grade grid's 1163 requests to
// the test peer.
#include "CommandRowFixtures.h"

#include "feature/CardManager.h"
#include "feature/HeroBless.h"
#include "gfx/GfxRecorder.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgCardBook.h"
#include "ui/main/DlgCardView.h"
#include "ui/main/DlgFiveElement.h"
#include "ui/main/DlgGradeGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Handed to CCardManager::Process as its point argument; the negative coordinates keep it off any
// card on the screen.
constexpr POINT kAwayFromCards{-1000, -1000};
// Card i has type kFirstCardType + i, picture "CardPic<i>", name "card <i>" and text "text <i>",
// so whatever a window shows can be traced back to the card's index.
constexpr int kFirstCardType = 71001;

// The section of a drawn picture's name from its prefix on, without the
// frame number after it.
std::string Section(const std::string& name, const std::string& prefix) {
    // The prefix must occur in the name: otherwise find gives npos and substr throws
    // std::out_of_range. With the prefix "CardPic", "x:CardPic9:0" gives "CardPic9"; without a
    // later colon the whole rest is returned.
    const std::string rest = name.substr(name.find(prefix));
    return rest.substr(0, rest.find(':'));
}

// The pictures of the section drawn in the open journal: (x, y) each.
std::vector<std::pair<int, int>> Drawn(const std::string& section) {
    // Matches by substring, so "Element_gold" finds the digits of that colour together while
    // "Element_goldNum7" finds just the 7. The positions keep the drawing order, which the tests
    // compare as well.
    std::vector<std::pair<int, int>> at;
    for (const auto& call : plat::gfx::Journal())
        if (call.kind == plat::gfx::DrawKind::Picture &&
            call.text.find(section) != std::string::npos)
            at.emplace_back(call.x1, call.y1);
    return at;
}

// Fixture for the battle panel, the card windows and the grade grid. The hero's cards and the
// blessing counters live in globals, so the destructor clears both, or they would leak into the
// next test.
class CardAndExamWindows : public testshell::FeatureAnswerRows {
protected:
    CardAndExamWindows() {
        // The base class is already constructed when this runs, so the layout serves what is
        // looked up later. GradeGridWords needs it earlier and therefore takes ShippedLayouts as
        // its first base.
        YvGuiMgrQuery()->LoadLayoutFile((testsupport::RepoDir() / "data/ui/layout.ini").string());
        g_objHeroBless.Reset();
        // One 8 by 12 picture for each of the ten digits in five colours. The width of 8 is what
        // the digit offsets in the panel test are multiples of.
        for (int nColour = 0; nColour < 5; ++nColour)
            for (int d = 0; d < 10; ++d)
                GameDataSetQuery()->SetAni(
                    "ani/Control.Ani", CDlgFiveElement::DigitPicture(nColour, d), {CMySize{8, 12}});
        for (const char* frame :
             {"Card_BlackFrame", "Card_RedFrame", "Card_YellowFrame", "Card_GreenFrame"})
            GameDataSetQuery()->SetAni("ani/Control.Ani", frame, {CMySize{160, 208}});
    }
    ~CardAndExamWindows() override {
        // The manager may be null, so it is checked before its cards are cleared.
        if (CCardManager* pCards = Cards())
            pCards->Clear();
        g_objHeroBless.Reset();
    }
    static CCardManager* Cards() { return g_objHero.GetCardManager(); }
    CDlgCardBook& Book() { return Gi().m_CDlgCardBook; }
    CDlgCardView& View() { return Gi().m_CDlgCardView; }

    // n cards of types kFirstCardType + i, grade i % 5, named "card <i>",
    // carried through the area and the flight into the pile.
    void CollectCards(int n) {
        CCardManager* pCards = Cards();
        ASSERT_NE(pCards, nullptr);
        // Numbering goes on from the cards already held: with 10 cards, CollectCards(9) adds
        // indexes 10 to 18. After Clear it starts at 0 again.
        const int nFirst = pCards->GetCardAmount();
        for (int i = nFirst; i < nFirst + n; ++i) {
            CRoleRecord rec;
            rec.PutU8(CardTypeLayout::GRADE, static_cast<std::uint8_t>(i % 5));
            rec.PutText(CardTypeLayout::SECTION, "CardPic" + std::to_string(i),
                        CardTypeLayout::SECTION_SIZE);
            rec.PutText(CardTypeLayout::TEXT, "text " + std::to_string(i),
                        CardTypeLayout::TEXT_SIZE);
            rec.PutText(CardTypeLayout::NAME, "card " + std::to_string(i),
                        CardTypeLayout::NAME_SIZE);
            // The type record and its picture are registered before AddCard, so the type is
            // already known when the card comes in.
            RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TYPE,
                                         static_cast<std::uint64_t>(kFirstCardType + i), rec);
            GameDataSetQuery()->SetAni("ani/Card.ani", "CardPic" + std::to_string(i),
                                       {CMySize{160, 208}});
            pCards->AddCard(kFirstCardType + i);
        }
        // Three Process calls with the clock moved between them: the first puts the new cards on
        // show, the second comes after the show time and the third after the flight time, when the
        // cards have reached the pile. Advancing the clock alone moves nothing.
        pCards->Process(kAwayFromCards);
        m_clock.Advance(GetCardTimes().dwShown);
        pCards->Process(kAwayFromCards);
        m_clock.Advance(GetCardTimes().dwFlight);
        pCards->Process(kAwayFromCards);
        // Old cards count too, because cards from an earlier call may have left the pile by now. A
        // failed ASSERT here leaves this helper only; the calling test goes on.
        ASSERT_EQ(pCards->GetPileAmount() + pCards->GetOldAmount(), nFirst + n);
    }
    // The card pictures drawn by the window, in order.
    std::vector<std::string> CardPictures(CMyYvDialog& dlg) {
        // Recording is on just for this scope, and the journal is emptied before Show, so the
        // names come from this one drawing. Frames are drawn as pictures too, but their names lack
        // "CardPic" and drop out.
        const plat::ScopedRecording recording{true};
        plat::gfx::Reset();
        dlg.Show();
        std::vector<std::string> names;
        for (const auto& call : plat::gfx::Journal())
            if (call.kind == plat::gfx::DrawKind::Picture &&
                call.text.find("CardPic") != std::string::npos)
                names.push_back(Section(call.text, "CardPic"));
        return names;
    }
    static std::string Text(CMyYvDialog& dlg, unsigned nId) {
        // The id must belong to a control of the dialog, since the pointer is used unchecked.
        return dlg.GetCtrl(nId)->GetWindowText();
    }
    static void Click(CMyYvDialog& dlg, unsigned nId) {
        // Sends the command message straight to the dialog with notification code 0. No mouse
        // position is involved, and this helper does not look at whether the button is enabled.
        dlg.SendMessageA(WM_COMMAND, MAKEWPARAM(nId, 0), 0);
    }
};

// For n digits the first stands (3 - n) * 8 pixels right of the control's left edge: 7 at 16, 12
// at 8 and 16, 255 at 0, 8 and 16. The last digit is thus at 16 for each length.
TEST_F(CardAndExamWindows, TheFiveElementPanelCentresShortNumbersInTheirColours) {
    CDlgFiveElement& five = Gi().m_CDlgFiveElement;
    // As 2066 keeps them: metal, water, wood, fire, earth.
    const std::uint8_t values[5] = {7, 12, 0, 255, 3};
    // The values cover one, two and three digits, a plain zero and 255, the largest a byte counter
    // can hold.
    std::copy(std::begin(values), std::end(values), g_objHeroBless.ucElement);
    five.ShowDialog(5);
    const plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    five.Show();
    auto At = [&](unsigned nId) {
        RECT rc{};
        five.GetCtrl(nId)->GetWindowRect(rc);
        return rc;
    };
    // Turns screen positions into distances from the control's left edge, so the expected numbers
    // do not depend on where the window stands. It also checks that each digit sits on the
    // control's top edge.
    auto Offsets = [&](const std::string& row, unsigned nId) {
        std::vector<int> x;
        for (const auto& [px, py] : Drawn(row)) {
            EXPECT_EQ(py, At(nId).top) << row;
            x.push_back(px - At(nId).left);
        }
        return x;
    };
    EXPECT_EQ(Drawn("Element_goldNum7").size(), 1u);
    EXPECT_EQ(Offsets("Element_gold", FIVEELEMENT_IDC_METAL), std::vector<int>{16});
    EXPECT_EQ(Offsets("Element_Water", FIVEELEMENT_IDC_WATER), (std::vector<int>{8, 16}));
    EXPECT_EQ(Drawn("Element_WaterNum1").size(), 1u);
    EXPECT_EQ(Drawn("Element_WaterNum2").size(), 1u);
    // A zero is drawn as one digit, not left blank.
    EXPECT_EQ(Offsets("Element_woodNum0", FIVEELEMENT_IDC_WOOD), std::vector<int>{16});
    EXPECT_EQ(Offsets("Element_Fire", FIVEELEMENT_IDC_FIRE), (std::vector<int>{0, 8, 16}));
    EXPECT_EQ(Offsets("Element_DustNum3", FIVEELEMENT_IDC_EARTH), std::vector<int>{16});
    // A missing digit picture ends that number.
    GameDataSetQuery()->Clear();
    // Without this reset the digits of the first drawing would still be in the journal and the
    // check below would fail.
    plat::gfx::Reset();
    five.Show();
    EXPECT_TRUE(Drawn("Element_").empty());
}

TEST_F(CardAndExamWindows, TheBattleShowsTheFiveElementPanelAndItsEndClearsTheCounters) {
    CBattleUI& battleUi = CBattleUI::Instance();
    // A value other than zero, so that the clearing at the battle's end can be seen.
    g_objHeroBless.ucElement[0] = 9;
    battleUi.OnBattleBegin();
    CDlgFiveElement& five = Gi().m_CDlgFiveElement;
    EXPECT_TRUE(five.IsWindowVisible());
    // The panel is shown but disabled.
    EXPECT_FALSE(five.IsWindowEnabled());
    // The battle is marked as over first; ProcessResult then hides the panel and zeroes the
    // counters.
    battleUi.SetBattleOver();
    battleUi.ProcessResult();
    EXPECT_FALSE(five.IsWindowVisible());
    EXPECT_EQ(g_objHeroBless.ucElement[0], 0);
    // Every close reason but 1 is taken.
    EXPECT_EQ(five.OnCloseWindow(1), 0);
    EXPECT_EQ(five.OnCloseWindow(2), 1);
}

// A page holds nine cards. GetPage counts from 0 while the page text counts from 1, and an empty
// collection reads "0/0".
TEST_F(CardAndExamWindows, TheCollectionCountsPagesAndFollowsTheNewestPage) {
    Book().ShowDialog(5);
    EXPECT_EQ(Text(Book(), CARDBOOK_IDC_PAGE), "0/0");
    EXPECT_TRUE(CardPictures(Book()).empty());
    // Without cards neither page button moves.
    Click(Book(), CARDBOOK_IDC_NEXT);
    Click(Book(), CARDBOOK_IDC_PREV);
    EXPECT_EQ(Book().GetPage(), 0);
    EXPECT_EQ(Text(Book(), CARDBOOK_IDC_PAGE), "0/0");

    // Ten cards: the last page holds card index 9 alone.
    CollectCards(10);
    // The command makes the open window take in the new cards. It starts out following the newest
    // page, so it jumps to page 2 of 2.
    m_pDlg->DispatchCommand(UICMD_CARD_BOOK_CHANGED, 0);
    EXPECT_EQ(Text(Book(), CARDBOOK_IDC_PAGE), "2/2");
    EXPECT_EQ(CardPictures(Book()), std::vector<std::string>{"CardPic9"});
    // Paging stops at the ends.
    Click(Book(), CARDBOOK_IDC_NEXT);
    EXPECT_EQ(Book().GetPage(), 1);
    Click(Book(), CARDBOOK_IDC_PREV);
    // The second press finds the first page already reached and changes nothing.
    Click(Book(), CARDBOOK_IDC_PREV);
    EXPECT_EQ(Text(Book(), CARDBOOK_IDC_PAGE), "1/2");
    EXPECT_EQ(CardPictures(Book()).size(), 9u);

    // Not following: page 1 of 3 stays when cards come; following again
    // jumps to the last page.
    Click(Book(), CARDBOOK_IDC_FOLLOW);
    EXPECT_FALSE(Book().IsFollowingLast());
    CollectCards(9);
    m_pDlg->DispatchCommand(UICMD_CARD_BOOK_CHANGED, 0);
    // 10 + 9 = 19 cards need three pages, and the last holds 19 - 18 = 1.
    EXPECT_EQ(Text(Book(), CARDBOOK_IDC_PAGE), "1/3");
    Click(Book(), CARDBOOK_IDC_FOLLOW);
    EXPECT_EQ(Text(Book(), CARDBOOK_IDC_PAGE), "3/3");
    EXPECT_EQ(Book().GetShownCards(), 1);
    // Eighteen cards on two full pages: the last page shows nine.
    Cards()->Clear();
    // The edge case of the page count: 18 is an exact multiple of 9, so there must be no empty
    // third page, and the last page must report 9 cards rather than the remainder 0.
    CollectCards(18);
    Book().UpdatePageText();
    EXPECT_EQ(Text(Book(), CARDBOOK_IDC_PAGE), "2/2");
    EXPECT_EQ(Book().GetShownCards(), 9);
}

TEST_F(CardAndExamWindows, CollectionCardsAreFramedByGradeAndScaledFromTheirSource) {
    // Five grades but four frames expected below: one of the grades is drawn without a frame.
    CollectCards(5); // grades 0 to 4
    Book().ShowDialog(5);
    Book().UpdatePageText();
    const plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    Book().Show();
    std::vector<std::string> frames;
    for (const auto& call : plat::gfx::Journal())
        if (call.kind == plat::gfx::DrawKind::Picture &&
            call.text.find("Frame") != std::string::npos) {
            frames.push_back(Section(call.text, "Card_"));
            // The source rectangle is the full 160 by 208 picture, so a smaller place in the
            // window means scaling, not cutting.
            EXPECT_EQ(call.src.r - call.src.l, 160);
            EXPECT_EQ(call.src.b - call.src.t, 208);
        }
    EXPECT_EQ(frames, (std::vector<std::string>{"Card_BlackFrame", "Card_RedFrame",
                                                "Card_YellowFrame", "Card_GreenFrame"}));
    // The window stands at the top-left corner.
    RECT rc{};
    Book().GetWindowRect(rc);
    EXPECT_EQ(std::make_pair(rc.left, rc.top), std::make_pair(0, 0));
}

TEST_F(CardAndExamWindows, TheViewerPagesNamesAndShowsTheSelectedCard) {
    // Opened from the small-card button of the floating layer.
    m_pDlg->m_dlgMainButtons.SendMessageA(WM_COMMAND, MAKEWPARAM(MAINBTN_SMALL_CARD, 0), 0);
    ASSERT_TRUE(View().IsWindowVisible());
    auto& list = static_cast<CMyYvList&>(*View().GetCtrl(CARDVIEW_IDC_LIST));
    // Unlike the collection, which reads "0/0", the viewer shows "1/1" when there are no cards.
    EXPECT_EQ(Text(View(), CARDVIEW_IDC_PAGE), "1/1");
    EXPECT_FALSE(View().GetCtrl(CARDVIEW_IDC_PREV)->IsWindowEnabled());
    EXPECT_FALSE(View().GetCtrl(CARDVIEW_IDC_NEXT)->IsWindowEnabled());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(Text(View(), CARDVIEW_IDC_TEXT), "");
    EXPECT_TRUE(CardPictures(View()).empty());

    CollectCards(12);
    m_pDlg->DispatchCommand(UICMD_CARD_BOOK_CHANGED, 0);
    // Twelve cards make a page of nine and one of three. The viewer stays on its first page when
    // cards arrive, and the text of the first row is shown without a choice being made.
    EXPECT_EQ(list.GetCount(), 9);
    EXPECT_FALSE(View().GetCtrl(CARDVIEW_IDC_PREV)->IsWindowEnabled());
    EXPECT_TRUE(View().GetCtrl(CARDVIEW_IDC_NEXT)->IsWindowEnabled());
    std::string name;
    list.GetText(0, name);
    EXPECT_EQ(name, "card 0");
    EXPECT_EQ(Text(View(), CARDVIEW_IDC_TEXT), "text 0");
    Click(View(), CARDVIEW_IDC_NEXT);
    EXPECT_EQ(Text(View(), CARDVIEW_IDC_PAGE), "2/2");
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_FALSE(View().GetCtrl(CARDVIEW_IDC_NEXT)->IsWindowEnabled());
    // Choosing a row shows its text and its large card.
    list.SetCurSel(2);
    // The test sends the selection message itself after setting the row. Row 2 of the second page
    // is card 9 + 2 = 11.
    View().SendMessageA(WM_COMMAND, MAKEWPARAM(CARDVIEW_IDC_LIST, CARDVIEW_SELCHANGE), 0);
    EXPECT_EQ(Text(View(), CARDVIEW_IDC_TEXT), "text 11");
    EXPECT_EQ(CardPictures(View()), std::vector<std::string>{"CardPic11"});

    // The large card opens the collection; its cards lead back to the viewer.
    Click(View(), CARDVIEW_IDC_CARD);
    EXPECT_TRUE(Book().IsWindowVisible());
    Click(View(), CARDVIEW_IDC_CLOSE);
    EXPECT_FALSE(View().IsWindowVisible());
    Click(Book(), CARDBOOK_IDC_CARD_FIRST);
    EXPECT_TRUE(View().IsWindowVisible());
    // With the viewer open, the collection's list button hides it.
    Click(Book(), CARDBOOK_IDC_LIST);
    EXPECT_FALSE(View().IsWindowVisible());
}

TEST_F(CardAndExamWindows, OutsideABattleTheViewerDropsTheOldCards) {
    CollectCards(3);
    // Once the pile time has passed, Process turns the three cards into old ones. The two
    // collected afterwards are still in the pile, which gives the test both kinds.
    m_clock.Advance(GetCardTimes().dwPile);
    Cards()->Process(kAwayFromCards);
    ASSERT_EQ(Cards()->GetOldAmount(), 3);
    CollectCards(2);
    // In a battle the old cards stay.
    QueryDefaultBattle()->SetActive(true);
    View().ShowDialog(5);
    // Three old cards and two from the pile are listed together.
    EXPECT_EQ(static_cast<CMyYvList&>(*View().GetCtrl(CARDVIEW_IDC_LIST)).GetCount(), 5);
    View().ShowDialog(0);
    EXPECT_EQ(Cards()->GetOldAmount(), 3);
    QueryDefaultBattle()->SetActive(false);
    // The viewer was hidden and is shown again because the old cards are dropped on opening; only
    // the two from the pile remain.
    View().ShowDialog(5);
    EXPECT_EQ(Cards()->GetOldAmount(), 0);
    EXPECT_EQ(static_cast<CMyYvList&>(*View().GetCtrl(CARDVIEW_IDC_LIST)).GetCount(), 2);
}

// The opening command decides the code byte: UICMD_GRADE_GRID_OPEN_1 sends 1 and
// UICMD_GRADE_GRID_OPEN_0 sends 6, whichever cell is picked.
TEST_F(CardAndExamWindows, TheGradeGridSendsRowAndColumnInItsModesCode) {
    struct GradeCase {
        std::uint32_t nOpen; // 1304 or 1305
        int nRow;
        int nColumn;
        std::uint8_t ucCode;
    };
    for (const GradeCase& c :
         {GradeCase{UICMD_GRADE_GRID_OPEN_1, 3, 9, 1}, GradeCase{UICMD_GRADE_GRID_OPEN_0, 9, 1, 6},
          GradeCase{UICMD_GRADE_GRID_OPEN_1, 6, 8, 1}}) {
        // Names the failing case by its cell: row 3, column 9 reads 39.
        SCOPED_TRACE(c.nRow * 10 + c.nColumn);
        m_pDlg->DispatchCommand(c.nOpen, 0);
        CDlgGradeGrid& grid = Gi().m_CDlgGradeGrid;
        ASSERT_TRUE(grid.IsWindowVisible());
        // Takes away what has been sent so far, so the single record expected below is the click's
        // own.
        Sent();
        Click(grid, CDlgGradeGrid::CellId(c.nRow, c.nColumn));
        EXPECT_FALSE(grid.IsWindowVisible());
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 1163);
        EXPECT_EQ(sent[0].size, 39);
        // The request carries the grid's value at offset 4, the code at 8, the row at 10 and the
        // column at 11. The grid still has its value after hiding.
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), grid.GetValue());
        EXPECT_EQ(sent[0].Get<std::uint8_t>(8), c.ucCode);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(10), c.nRow);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(11), c.nColumn);
    }
    // A row and column pair without a cell gives id 0, so 0 must not be used as a control id.
    EXPECT_EQ(CDlgGradeGrid::CellId(4, 7), 0u);
    EXPECT_EQ(CDlgGradeGrid::CellId(3, 9), 3056u);
    // Help does nothing, close hides without a request.
    CDlgGradeGrid& grid = Gi().m_CDlgGradeGrid;
    grid.Open(GRADEGRID_MODE_EXAM, 5);
    Click(grid, GRADEGRID_IDC_HELP);
    EXPECT_TRUE(grid.IsWindowVisible());
    Click(grid, GRADEGRID_IDC_CLOSE);
    EXPECT_FALSE(grid.IsWindowVisible());
    // The last round of the loop already took its record, so anything found here would come from
    // help or close.
    EXPECT_TRUE(Sent().empty());
}

// The main dialog made with the shipped layouts in place, as the program
// makes it.
class GradeGridWords : private testshell::ShippedLayouts, public testshell::FeatureAnswerRows {};

TEST_F(GradeGridWords, TheGradeGridNamesItsSubjectsAndGrades) {
    // The shipped words: what to do above, each row's subject beside its
    // first cell, each cell its grade.
    GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string());
    CDlgGradeGrid& grid = Gi().m_CDlgGradeGrid;
    grid.Open(GRADEGRID_MODE_EXAM, 5);
    const plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    grid.Show();
    // Keeps each drawn string with its position, because the subjects are looked up by what was
    // drawn rather than by a control.
    std::vector<std::pair<std::string, POINT>> strings;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
        strings.emplace_back(call.text, POINT{call.x1, call.y1});
    const auto drawnAt = [&](const std::string& text) {
        for (const auto& [t, at] : strings)
            if (t == text)
                return at;
        // A text that was not drawn gives (-1, -1), whose y fails the "not above" checks below as
        // long as the window is on the screen.
        return POINT{-1, -1};
    };
    RECT rcGrid{};
    grid.GetWindowRect(rcGrid);
    EXPECT_GE(drawnAt("Pick the subject and the grade of your exam:").y, rcGrid.top);
    struct Row {
        int nRow;
        const char* pszSubject;
    };
    for (const Row& r : {Row{1, "Language"}, Row{3, "English"}, Row{9, "Biology"}}) {
        SCOPED_TRACE(r.nRow);
        RECT rcCell{};
        grid.GetCtrl(CDlgGradeGrid::CellId(r.nRow, 1))->GetWindowRect(rcCell);
        const POINT at = drawnAt(r.pszSubject);
        // The subject's y must lie from the cell's top up to but not including its bottom, which
        // ties the word to this row and not to the next one.
        EXPECT_GE(at.y, rcCell.top) << "beside its row";
        EXPECT_LT(at.y, rcCell.bottom);
        EXPECT_LT(at.x, rcCell.left) << "left of its first cell";
    }
    EXPECT_EQ(grid.GetCtrl(CDlgGradeGrid::CellId(1, 1))->GetWindowText(), "Junior 1");
    EXPECT_EQ(grid.GetCtrl(CDlgGradeGrid::CellId(5, 8))->GetWindowText(), "Univ. 2");
    EXPECT_EQ(grid.GetCtrl(CDlgGradeGrid::CellId(3, 9))->GetWindowText(), "Band 8");
    grid.ShowDialog(0);
}

} // namespace
