/*
 * Drives the card manager through the stages of a card: new in the area, flying, in the pile, old.
 * The ageing tests add cards, move a hand-set clock forward and then call Process with a cursor
 * point, which is the step that moves the cards on. Results are read from the card rects, the
 * amounts per stage and the UI commands recorded by a test window. The area, the points and the
 * clock have to be set before the first card is added, and the shared record and string stores are
 * emptied after each test.
 */
#include "feature/CaptureCard.h"
#include "feature/CardManager.h"

#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "roledata/RoleData.h"
#include "support/CommandWindow.h"
#include "time/TimeSource.h"
#include "window/Window.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// The area of the cases: x0 100, y0 500, a large card 120 x 160.
constexpr int kX0 = 100;
constexpr int kY0 = 500;
constexpr int kW = 120;
constexpr int kH = 160;
constexpr POINT kAway{0, 0};

class Cards : public ::testing::Test {
protected:
    // Manual mode comes first, so real time cannot age a card and later times come from Advance
    // alone. The area and the two points are set through free functions, outside m_cards, so they
    // are set again for each test; one test changes the points.
    void SetUp() override {
        plat::clock::SetManual(true);
        plat::clock::Set(100000);
        m_hWnd = testsupport::OpenCommandWindow(m_commands);
        SetCardArea(POINT{kX0, kY0}, POINT{kX0 + kW, kY0 + kH});
        SetCardPoints(POINT{900, 600}, POINT{932, 640});
    }
    // Closing the window is followed by a pump, so that messages still queued are used up here and
    // do not leak into the next test. The stores and the clock outlive the fixture and have to be
    // reset by hand.
    void TearDown() override {
        m_cards.Clear();
        testsupport::CloseCommandWindow(m_hWnd);
        plat::window::PumpMessages();
        RoleDataExQuery()->Clear();
        GameDataSetQuery()->Clear();
        plat::clock::Reset();
    }
    // Posted commands reach m_commands only while messages are pumped, hence the pump before
    // counting. The whole list is cleared, not just the matching entries, so a call also forgets
    // commands of other kinds.
    int Count(int nCmd) {
        plat::window::PumpMessages();
        const int n =
            static_cast<int>(std::count_if(m_commands.begin(), m_commands.end(),
                                           [nCmd](const auto& c) { return c.first == nCmd; }));
        m_commands.clear();
        return n;
    }
    // The index must be valid, as the card pointer is used unchecked.
    const SCardRect& Rect(int i) const { return m_cards.GetCard(i)->GetRect(); }

    CCardManager m_cards;
    std::vector<std::pair<int, int>> m_commands;
    HWND m_hWnd = nullptr;
};

TEST_F(Cards, NewCardsStandLargeAndSmallWithFadingAlphas) {
    m_cards.AddCard(10001);
    EXPECT_EQ(Rect(0).left, kX0);
    EXPECT_EQ(Rect(0).right - Rect(0).left, kW);
    m_cards.AddCard(10002);
    EXPECT_EQ(Rect(0).left, kX0);
    // A small card has three quarters of the large width: 120 * 3 / 4 = 90.
    EXPECT_EQ(Rect(0).right - Rect(0).left, kW * 3 / 4);
    // The newest card is the large one, 80 to the right of a single small card. Each further small
    // card pushes it on by 20, so behind four of them it stands at 80 + 3 x 20 = 140, as checked
    // below.
    EXPECT_EQ(Rect(1).left, kX0 + 80);
    EXPECT_EQ(Rect(1).top, kY0 - kH);

    for (int i = 0; i < 5; ++i)
        m_cards.AddCard(10003 + i);
    m_cards.Process(kAway);
    // All seven count as new, though only five places are laid out.
    ASSERT_EQ(m_cards.GetNewAmount(), 7);
    // Five are laid out: four small ones fading with distance, the fifth
    // large at x0 + 140.
    const int kAlpha[] = {130, 163, 204, 255};
    // Small cards stand 20 apart. Each alpha is four fifths of the next one, cut to a whole
    // number: 255, 204, 163, 130.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Rect(i).left, kX0 + 20 * i) << i;
        EXPECT_EQ(m_cards.GetCard(i)->GetAlpha(), kAlpha[i]) << i;
    }
    EXPECT_EQ(Rect(4).left, kX0 + 140);
    EXPECT_EQ(Rect(4).right - Rect(4).left, kW);
    EXPECT_EQ(m_cards.GetHover(), -1);

    // The cursor over small card 2 (not covered by card 3) enlarges it; the
    // later cards move right of it.
    m_cards.Process(POINT{kX0 + 45, kY0 - 10});
    // The cursor's x is 145. Card 2 covers 140 to 230 and card 3 begins at 160, so card 2 is the
    // foremost one there; cards 0 and 1 reach that point too but lie behind it.
    EXPECT_EQ(m_cards.GetHover(), 2);
    EXPECT_EQ(Rect(2).left, kX0 + 40);
    EXPECT_EQ(Rect(2).right - Rect(2).left, kW);
    // The enlarged card ends at 140 + 120 = 260, and card 3 starts exactly there.
    EXPECT_EQ(Rect(3).left, kX0 + kW + 40);
    // A card added while one is enlarged goes small at the far end.
    m_cards.AddCard(10010);
    // With eight cards this is 100 + 120 + 160 - 20 = 360.
    EXPECT_EQ(Rect(7).left, kX0 + kW + 20 * 8 - 20);
}

TEST_F(Cards, CardsAgeFromTheAreaToThePileAndAreDropped) {
    const SCardTimes& t = GetCardTimes();
    m_cards.AddCard(10001);
    m_cards.AddCard(10002);
    m_cards.Process(kAway);
    EXPECT_EQ(Count(UICMD_CARD_BUTTON_HIDE), 1) << "every frame while the pile is empty";
    m_cards.Process(kAway);
    EXPECT_EQ(Count(UICMD_CARD_BUTTON_HIDE), 1);

    // Shown time over: both leave the area, then reach the pile.
    plat::clock::Advance(t.dwShown);
    m_cards.Process(kAway);
    EXPECT_EQ(m_cards.GetNewAmount(), 0);
    EXPECT_EQ(m_cards.GetFlyingAmount(), 2);
    plat::clock::Advance(t.dwFlight);
    // Called only to empty the list, so that the next count covers just the following Process.
    Count(UICMD_CARD_BOOK_CHANGED);
    m_cards.Process(kAway);
    EXPECT_EQ(m_cards.GetPileAmount(), 2);
    // Two cards reach the pile in the same frame, yet the change is announced once.
    EXPECT_EQ(Count(UICMD_CARD_BOOK_CHANGED), 1);
    EXPECT_EQ(Rect(0).left, 4) << "the pile's offsets: 2 x (n - i)";
    EXPECT_EQ(Rect(1).left, 2);
    // Pile time over: old, until cleared.
    plat::clock::Advance(t.dwPile);
    m_cards.Process(kAway);
    EXPECT_EQ(m_cards.GetOldAmount(), 2);
    // Old cards still count towards the total until ClearOld removes them.
    EXPECT_EQ(m_cards.GetCardAmount(), 2);
    m_cards.ClearOld();
    EXPECT_EQ(m_cards.GetCardAmount(), 0);
}

TEST_F(Cards, ACardUnderTheCursorStaysWhileTheOneBehindLeaves) {
    m_cards.AddCard(10001);
    m_cards.Process(kAway); // one card: large, hovered
    ASSERT_EQ(m_cards.GetHover(), 0);
    m_cards.AddCard(10002);
    plat::clock::Advance(GetCardTimes().dwShown);
    const POINT over{kX0 + 10, kY0 - 10};
    m_cards.Process(over);
    EXPECT_EQ(m_cards.GetNewAmount(), 1);
    EXPECT_EQ(m_cards.GetFlyingAmount(), 1);
    // The index has changed: the flying card is now listed before the new one, so the held card
    // moved from 0 to 1.
    EXPECT_TRUE(m_cards.GetCard(1)->IsHeld());
    EXPECT_EQ(m_cards.GetCard(1)->GetType(), 10001);
    // Released: its time ran out, it leaves too.
    m_cards.Process(kAway);
    EXPECT_EQ(m_cards.GetNewAmount(), 0);
    EXPECT_EQ(m_cards.GetFlyingAmount(), 2);
}

TEST_F(Cards, AFlyingCardAtThePileStartDoesNotDivideByZero) {
    CRoleRecord type;
    type.PutU8(CardTypeLayout::GRADE, 1).PutText(CardTypeLayout::SECTION, "Hint", 32);
    RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TYPE, 10001, type);
    CCard* pCard = m_cards.AddCard(10001);
    ASSERT_NE(pCard, nullptr);
    plat::clock::Advance(GetCardTimes().dwShown);
    m_cards.Process(kAway);
    ASSERT_EQ(m_cards.GetFlyingAmount(), 1);
    // Leaving posts its serial once.
    m_cards.ShowMoving();
    plat::window::PumpMessages();
    // Counted by hand because the serial matters and Count looks only at the command id. The list
    // is therefore cleared separately below.
    ASSERT_EQ(std::count(m_commands.begin(), m_commands.end(),
                         std::pair<int, int>{UICMD_CARD_FLY, static_cast<int>(pCard->GetSerial())}),
              1);
    m_commands.clear();
    // The path starts where the card stands: no way left, it is at the end.
    const SCardRect rc = pCard->GetRect();
    pCard->SetPath(POINT{rc.left, rc.top}, POINT{rc.left + 32, rc.top + 40});
    EXPECT_EQ(pCard->GetFlightRatio(), 1.0);
    m_cards.ShowMoving();
    EXPECT_EQ(Count(UICMD_CARD_FLY), 0);
    // Elsewhere it is on its way in the share of the flight time gone by.
    pCard->SetPath(POINT{rc.left + 30, rc.top + 40}, POINT{rc.left + 62, rc.top + 80});
    SetCardPoints(POINT{rc.left + 30, rc.top + 40}, POINT{rc.left + 62, rc.top + 80});
    plat::clock::Advance(GetCardTimes().dwFlight / 2);
    // The clock has not moved since the flight began, so half the flight time gives 0.5. This
    // needs an even dwFlight, as the integer division above would drop the remainder.
    EXPECT_DOUBLE_EQ(pCard->GetFlightRatio(), 0.5);
    EXPECT_EQ(m_cards.FindCard(pCard->GetSerial()), pCard);
}

TEST_F(Cards, ACaptureCardTellsTheRateLineByLine) {
    RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TYPE, CARD_TYPE_CAPTURE, CRoleRecord(4));
    const std::pair<std::uint32_t, const char*> texts[] = {
        {251280, "rate %u"}, {251281, "flag %s"}, {251282, "a %d"},
        {251283, "b %d"},    {251284, "c %d"},    {251287, "final %d"},
        {251290, "yes"},     {251291, "no"},      {201695, "%s second %d"}};
    for (const auto& [id, text] : texts)
        GameDataSetQuery()->SetStr(id, text);
    CaptureRateInfo rate;
    rate.dwRate = 40;
    rate.nFinal = 55;
    m_cards.AddCaptureCardSimple(&rate);
    // The lines for a, c and the second value are left out while their fields are zero, but b is
    // printed even as 0. The text relies on the fields not set here starting at zero.
    EXPECT_STREQ(m_cards.GetCard(0)->GetText(), "rate 40\r\nflag no\r\nb 0\r\nfinal 55\r\n");
    rate.bRateFlag = 1;
    rate.nValueA = 3;
    rate.nValueC = 4;
    rate.bSecond = 1;
    rate.nSecondValue = 9;
    m_cards.AddCaptureCard(&rate, 0, "Wisp");
    EXPECT_STREQ(m_cards.GetCard(1)->GetText(),
                 "rate 40\r\nflag yes\r\na 3\r\nb 0\r\nc 4\r\nWisp second 9\r\nfinal 55\r\n");
    // The manager keeps the rate for each capture card, reached by the card's index.
    EXPECT_EQ(m_cards.GetCaptureRate(1)->nSecondValue, 9);
    EXPECT_EQ(m_cards.AddCaptureCard(nullptr, 0, "none"), nullptr);
    EXPECT_EQ(m_cards.GetCardAmount(), 2);
}

} // namespace
