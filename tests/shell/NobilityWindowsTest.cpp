// The nobility windows (donation, the short list of titled players, the
// merit ranking), played as a person does: opened from the status icon's
// command and the hero sheet's button, clicks through the GUI's dispatch,
// the server's answers over the loopback peer and the requests checked
// where the peer receives them.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Nobility.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/ListRecords.h"
#include "ui/base/ActiveTradeDlg.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgHeroAttribute.h"
#include "ui/social/DlgMeritRank.h"
#include "ui/social/DlgNobleDonate.h"
#include "ui/social/DlgNobleMini.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace nobilitywindows {

using testshell::CentreOf;
using testsupport::NobilityPayload;

// Drives the nobility windows against a loopback peer and compares the requests that arrive there
// with exact expected lists. A typical step clicks a control, calls NobilitySent to collect what
// the client sent, then calls Serve with an answer and a condition that shows the answer has
// reached the client. NobilitySent also empties the record of sent requests, so tests call it and
// drop the result before a click whose own requests they want to see. Hero, chat list and active
// deal window are globals shared by the tests, so the fixture sets the hero up and puts windows,
// nobility and money back afterwards. The last test needs none of this and checks the amount text
// alone.
constexpr OBJID kNobleHero = 1000771;
// Used in both directions: it picks the client's requests out of the sent records and marks the
// answers that Serve sends.
constexpr std::uint16_t kNobilityType = 1203;

// One nobility request as the peer read it.
struct SentNobility {
    int nAction;
    // What this value means depends on the action: the hero's id in action 3, the page counted
    // from 0 in action 2, a rank in each of the two low bytes in action 4.
    std::uint32_t dwAt8;
    std::uint8_t ucConfirmed; // a donation's
    std::uint64_t u64Amount;
    // Compares every field, so a whole sequence of requests can be checked for content, order and
    // number with one EXPECT_EQ on vectors.
    bool operator==(const SentNobility&) const = default;
};

class NobilityWindows : public testshell::PeerWindows {
protected:
    // The texts stand in for the game's string table, so expected lines can be written out in
    // full: 201699 filled with "Baron" and "4,000,000" gives "Baron needs 4,000,000". Level 70 is
    // the lowest at which the donation controls show; tests of the other side set 69 themselves.
    NobilityWindows()
        : PeerWindows(kNobleHero, 700000,
                      {{200701, "too little"},
                       {200710, "Baron"},
                       {200711, "Viscount"},
                       {201696, "%s keeps at %s"},
                       {201697, "not covered"},
                       {201698, "donate %s for %s gold?"},
                       {201699, "%s needs %s"}}) {
        g_objHero.SetLevel(70);
        g_objHero.SetSex(1);
        g_objHero.SetName("Hero");
        g_objHero.GetNobility().Reset();
    }
    // Runs before the base fixture's destructor, so m_pDlg and its windows can still be used here.
    // The hero is a global: a rank, donation or sum of money left on him would carry over into the
    // next test.
    ~NobilityWindows() override {
        for (unsigned id : {411u, 412u, 507u, 289u, 137u})
            Gi().GetWindow(id)->ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.GetNobility().Reset();
        g_objHero.SetMoney(0);
        g_objHero.SetEmoney(0);
    }
    CDlgNobleDonate& Donate() { return Gi().m_CDlgNobleDonate; }
    CDlgMeritRank& Merit() { return Gi().m_CDlgMeritRank; }

    std::vector<SentNobility> NobilitySent() {
        // The client's network gets its turn first, so that requests made by the click just before
        // are among the records read below.
        g_objNetwork.ProcessNetMsg();
        std::vector<SentNobility> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == kNobilityType) {
                EXPECT_EQ(r.size, 32);
                // The confirmation flag stands in a donation alone; elsewhere
                // that byte belongs to the value at 8.
                const int nAction = r.Get<std::uint16_t>(4);
                // The byte at 10 is the third byte of the little-endian value at 8. A confirmed
                // donation therefore reads as 0x10000 there and as 1 in the flag, while the hero
                // id 1000771 (0xF4543) of action 3 would give a false flag of 15 if it were not
                // masked to 0.
                out.push_back({nAction, r.Get<std::uint32_t>(8),
                               nAction == 1 ? r.Get<std::uint8_t>(10) : std::uint8_t{0},
                               r.Get<std::uint64_t>(16)});
            }
        return out;
    }
    // The condition has to be false before the answer arrives and true after it; one that already
    // holds would let the checks that follow run against the old state.
    template <class Pred> void Serve(const peer::Bytes& payload, Pred done) {
        testshell::ServeRecord(m_peer, kNobilityType, payload, done);
    }
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) { Click(dlg, nCtrlId); }
    static std::string LastLine() { return testshell::LastChatText(); }
    // The donation window opened as the status icon's click does (UI 1316).
    void OpenDonation() {
        // The command is a toggle, so the window must be closed on entry; an open one would be
        // closed and the assertion below would fail.
        m_pDlg->DispatchCommand(UICMD_NOBLE_DONATE_TOGGLE, 0);
        Pump();
        ASSERT_TRUE(Donate().IsWindowVisible());
        // Drops the requests made by opening, such as the short list's action 5, so that the next
        // NobilitySent holds only what the test itself causes.
        NobilitySent();
    }
};

TEST_F(NobilityWindows, TheIconOpensTheDonationWindowWithItsShortListAsOneOfTheDealWindows) {
    // An open trade window takes the place of active deal window first, so the test can see the
    // donation window close it and take over the pointer.
    Gi().m_CDlgTrade.ShowDialog(5);
    ASSERT_EQ(g_pActiveTradeDlg, &Gi().m_CDlgTrade);
    m_pDlg->DispatchCommand(UICMD_NOBLE_DONATE_TOGGLE, 0);
    Pump();
    ASSERT_TRUE(Donate().IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgTrade.IsWindowVisible()) << "the deal window before goes";
    EXPECT_EQ(g_pActiveTradeDlg, &Donate());
    EXPECT_TRUE(Donate().GetAmountEdit().HasFocus());
    // The short list shows beside it and asks for its names.
    ASSERT_TRUE(Gi().m_CDlgNobleMini.IsWindowVisible());
    const auto sent = NobilitySent();
    // A fatal check, because back() on an empty vector is undefined. Only the last request is
    // compared; others may come before it.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().nAction, 5);
    // Waiting for row 1 means both lines have been taken in. The "1" checked in row 0 is in
    // neither number of Queenie's line (2 and 6), so the window numbers the rows itself.
    Serve(NobilityPayload(5, 0, 0, {"2 6 Queenie", "1 1 Bart"}),
          [&] { return Gi().m_CDlgNobleMini.GetList().IsRowValid(1); });
    CMyYvMultiList& names = Gi().m_CDlgNobleMini.GetList();
    EXPECT_STREQ(names.GetCellText(0, 0), "1");
    EXPECT_STREQ(names.GetCellText(1, 2), "Bart");
    std::string section, ani;
    names.GetCellPicture(0, 1, section, ani);
    EXPECT_EQ(section, "TitleContri_InfantaPic");
    EXPECT_EQ(names.GetCellColor(0, 2), CDlgNobleMini::kCellColour);

    // The icon again closes it, and its short list with it.
    m_pDlg->DispatchCommand(UICMD_NOBLE_DONATE_TOGGLE, 0);
    Pump();
    EXPECT_FALSE(Donate().IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgNobleMini.IsWindowVisible());
    EXPECT_EQ(g_pActiveTradeDlg, nullptr);

    // Below level 70 there is nothing to donate with.
    g_objHero.SetLevel(69);
    // The toggle above left the window closed, so this opens it anew and the controls are laid out
    // for level 69.
    OpenDonation();
    for (unsigned id : {NOBLEDONATE_IDC_AMOUNT, NOBLEDONATE_IDC_DONATE, NOBLEDONATE_IDC_CLAIM})
        EXPECT_FALSE(Donate().GetCtrl(id)->IsWindowVisible()) << id;
}

// Runs an amount through the choices in turn: empty does nothing, below 3,000,000 is refused,
// enough money sends at once, enough gold asks first, and neither gives a red line. Having
// 9,000,000 does not help 2,999,999, so the minimum is judged on the amount and not on the purse.
TEST_F(NobilityWindows, ADonationGoesByMoneyOrAsksForGoldAndIsRefusedBelowTheMinimum) {
    struct Case {
        const char* what;
        std::uint64_t u64Money, u64Emoney;
        const char* pszAmount;
        std::string line;  // the red line, or empty
        std::string asked; // the box 153 text, or empty
        bool bDirect;      // sent at once
    };
    // The limits are tested on both sides. 3,000,000 costs 42 gold and a single coin more costs
    // 43, so a part of a gold piece is charged as a whole one, and a hero with 42 can no longer
    // pay. The first amount has commas and the second none; both forms are read.
    const Case cases[] = {
        {"exactly the minimum", 3000000, 0, "3,000,000", "", "", true},
        {"one below", 9000000, 0, "2999999", "too little", "", false},
        {"covered by gold", 0, 42, "3000000", "", "donate 3,000,000 for 42 gold?", false},
        {"gold rounded up", 0, 43, "3000001", "", "donate 3,000,001 for 43 gold?", false},
        {"neither covers", 0, 42, "3000001", "not covered", "", false},
        {"empty", 9000000, 0, "", "", "", false},
    };
    for (const Case& c : cases) {
        g_objHero.SetMoney(c.u64Money);
        g_objHero.SetEmoney(c.u64Emoney);
        OpenDonation();
        // The last line is read even for cases that expect none, so without this the "too little"
        // of one case would still be found in the next.
        g_objChatMsgList.Clear();
        Donate().GetAmountEdit().SetWindowTextA(c.pszAmount);
        ClickOn(Donate(), NOBLEDONATE_IDC_DONATE);
        const auto sent = NobilitySent();
        EXPECT_EQ(LastLine(), c.line) << c.what;
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(nobilityui::MSGBOX_DONATE), !c.asked.empty())
            << c.what;
        if (!c.asked.empty()) {
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), c.asked) << c.what;
        }
        if (c.bDirect) {
            // A direct donation is followed by fresh requests for the short list and for the
            // hero's own standing, in that order.
            const std::vector<SentNobility> expected = {
                {1, 0, 0, 3000000}, {5, 0, 0, 0}, {3, kNobleHero, 0, 0}};
            EXPECT_EQ(sent, expected) << c.what;
            EXPECT_FALSE(Donate().IsWindowVisible()) << c.what;
        } else {
            EXPECT_TRUE(sent.empty()) << c.what;
        }
        // The refusal also empties the field, so the amount has to be typed again.
        if (c.line == "too little") {
            EXPECT_EQ(Donate().GetAmountEdit().GetWindowText(), "") << c.what;
        }
        // Both must be closed before the next round: OpenDonation toggles, and a question left on
        // the screen would be taken for the next case's.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        Donate().ShowDialog(0);
    }

    // The gold question's OK donates the amount kept, confirmed, and the
    // merit ranking's page is asked again.
    g_objHero.SetMoney(0);
    g_objHero.SetEmoney(43);
    OpenDonation();
    Donate().GetAmountEdit().SetWindowTextA("3000001");
    ClickOn(Donate(), NOBLEDONATE_IDC_DONATE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(nobilityui::MSGBOX_DONATE));
    ClickOn(m_pDlg->m_dlgMsgBox, m_pDlg->m_dlgMsgBox.OkButton().GetDlgCtrlID());
    // 0x10000 and 1 are the same byte seen twice, once within the value at 8 and once as the flag.
    const std::vector<SentNobility> confirmed = {
        {1, 0x10000, 1, 3000001}, {5, 0, 0, 0}, {3, kNobleHero, 0, 0}, {2, 0, 0, 0}};
    EXPECT_EQ(NobilitySent(), confirmed);
}

TEST_F(NobilityWindows, RankButtonsAskWhatEachRankNeedsAndTheHintFollowsTheAnswer) {
    OpenDonation();
    // The six buttons, baron to king, ask ranks 1 to 6 in both bytes.
    const unsigned ids[] = {2902, 2901, 2900, 2899, 2898, 2897};
    for (int i = 0; i < 6; ++i) {
        ClickOn(Donate(), ids[i]);
        const auto sent = NobilitySent();
        ASSERT_EQ(sent.size(), 1u) << i;
        const std::uint32_t r = static_cast<std::uint32_t>(i + 1);
        // Rank 1 goes out as 0x0101 and rank 6 as 0x0606. The single request asserted above also
        // shows that a click asks only once.
        EXPECT_EQ(sent[0], (SentNobility{4, r | r << 8, 0, 0})) << i;
        EXPECT_EQ(Donate().GetKey(), nobilityui::kRankKeys[static_cast<std::size_t>(i)]);
    }

    // The requirement: A > B "needs", A = B "keeps", second byte 0 leaves
    // the hint as it was; the missing amount with commas.
    Serve(NobilityPayload(3, kNobleHero, 0, {"0 1000000 0 4"}),
          [] { return g_objHero.GetNobility().GetHeroInfo().u64Donation == 1000000; });
    struct Case {
        std::uint8_t a, b;
        std::uint64_t u64Amount;
        std::string hint;
    };
    // The second byte names the rank and the hero's 1,000,000 is taken off the amount: 5,000,000
    // leaves 4,000,000. With 500,000 he already has more than enough, and the difference stops at
    // 0 instead of wrapping round as an unsigned value would. The amounts differ from case to
    // case, so the wait on the stored threshold ends only with the new answer, even where the hint
    // is to stay the same.
    for (const Case& c :
         {Case{2, 1, 5000000, "Baron needs 4,000,000"}, Case{2, 2, 500000, "Viscount keeps at 0"},
          Case{2, 0, 9000000, "Viscount keeps at 0"}}) {
        Serve(NobilityPayload(4, static_cast<std::uint32_t>(c.a | c.b << 8), c.u64Amount, {}),
              [&] { return g_objHero.GetNobility().GetThreshold().u64Amount == c.u64Amount; });
        EXPECT_EQ(Donate().GetHint(), c.hint) << int(c.a) << " " << int(c.b);
    }

    // Rank buttons open only above the hero's own rank.
    for (int nRank : {0, 3, 6}) {
        // The rank is set directly on the hero, so Refresh is called to bring the buttons up to
        // date. Rank 0 leaves all six open, rank 3 leaves the last three, rank 6 none.
        g_objHero.GetNobility().SetHeroRank(nRank);
        Donate().Refresh();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Donate().GetCtrl(ids[i])->IsWindowEnabled(), nRank < i + 1)
                << nRank << " " << i;
    }
}

TEST_F(NobilityWindows, TheMeritRankingFromTheHeroSheetPagesTheDonors) {
    g_objHero.SetLevel(69);
    CDlgHeroAttribute& sheet = Gi().m_CDlgHeroAttribute;
    sheet.ShowDialog(5);
    // Drops whatever opening the sheet may have sent; the exact list below is to hold the
    // ranking's request alone.
    NobilitySent();
    ClickOn(sheet, HEROATTR_MERIT_RANK);
    ASSERT_TRUE(Merit().IsWindowVisible());
    RECT rc{};
    Merit().GetWindowRect(rc);
    EXPECT_EQ(rc.bottom - rc.top, CDlgMeritRank::HEIGHT_SMALL);
    EXPECT_FALSE(Merit().GetCtrl(CDlgMeritRank::IDC_AMOUNT)->IsWindowVisible());
    EXPECT_FALSE(Merit().GetCtrl(CDlgMeritRank::IDC_DONATE)->IsWindowVisible());
    EXPECT_TRUE(Merit().GetCtrl(CDlgMeritRank::IDC_CLOSE_SMALL)->IsWindowVisible());
    const std::vector<SentNobility> first = {{2, 0, 0, 0}};
    EXPECT_EQ(NobilitySent(), first);

    // A page of three pages: ten rows numbered from 1, the next button only.
    std::vector<std::string> lines;
    // Eleven lines are served for a page of ten, to show that the surplus one is dropped. Donor1
    // alone ends in 2001, and the picture of his row is checked below.
    for (int i = 0; i < 11; ++i)
        lines.push_back("0 0 0 Donor" + std::to_string(i) + " 12345678 3 " +
                        (i == 1 ? "2001" : "1001"));
    const auto page = [&](std::uint32_t nPages) { return NobilityPayload(2, nPages, 0, lines); };
    Serve(page(3), [&] { return Merit().GetList().IsRowValid(0); });
    CMyYvMultiList& list = Merit().GetList();
    EXPECT_FALSE(list.IsRowValid(10)) << "ten rows at most";
    EXPECT_STREQ(list.GetCellText(0, 0), "1");
    EXPECT_STREQ(list.GetCellText(9, 0), "10");
    EXPECT_STREQ(list.GetCellText(0, 2), "Donor0");
    EXPECT_STREQ(list.GetCellText(0, 3), "12,345,678");
    std::string section, ani;
    list.GetCellPicture(1, 1, section, ani);
    EXPECT_EQ(section, "TitleContri_EarlPic");
    EXPECT_EQ(Merit().GetCtrl(CDlgMeritRank::IDC_PAGE)->GetWindowText(), "1/3");
    EXPECT_FALSE(Merit().GetCtrl(CDlgMeritRank::IDC_PREV)->IsWindowVisible());
    ClickOn(Merit(), CDlgMeritRank::IDC_NEXT);
    // Pages are counted from 0 in the request and from 1 on the label, so the second page is asked
    // as 1 and shown as "2/3".
    const std::vector<SentNobility> second = {{2, 1, 0, 0}};
    EXPECT_EQ(NobilitySent(), second);
    Serve(page(3),
          [&] { return Merit().GetCtrl(CDlgMeritRank::IDC_PAGE)->GetWindowText() == "2/3"; });
    // The same lines were served again, yet the first row now reads 11: the number comes from the
    // page, 1 * 10 + 1, and not from the answer.
    EXPECT_STREQ(list.GetCellText(0, 0), "11");
    EXPECT_TRUE(Merit().GetCtrl(CDlgMeritRank::IDC_PREV)->IsWindowVisible());

    // One page: "1/1" and no page buttons.
    ClickOn(Merit(), CDlgMeritRank::IDC_PREV);
    NobilitySent();
    Serve(page(1),
          [&] { return Merit().GetCtrl(CDlgMeritRank::IDC_PAGE)->GetWindowText() == "1/1"; });
    EXPECT_FALSE(Merit().GetCtrl(CDlgMeritRank::IDC_PREV)->IsWindowVisible());
    EXPECT_FALSE(Merit().GetCtrl(CDlgMeritRank::IDC_NEXT)->IsWindowVisible());

    // The hero's own line once he holds a rank.
    Serve(NobilityPayload(3, kNobleHero, 0, {"0 7000000 2 4"}),
          [&] { return Merit().GetCtrl(CDlgMeritRank::IDC_PLACE)->GetWindowText() == "5"; });
    EXPECT_EQ(Merit().GetCtrl(CDlgMeritRank::IDC_NAME)->GetWindowText(), "Hero");
    EXPECT_EQ(Merit().GetCtrl(CDlgMeritRank::IDC_MERIT)->GetWindowText(), "7,000,000");

    // The sheet's button again closes it; at level 70 it opens tall, with
    // the donation controls.
    ClickOn(sheet, HEROATTR_MERIT_RANK);
    EXPECT_FALSE(Merit().IsWindowVisible());
    g_objHero.SetLevel(70);
    ClickOn(sheet, HEROATTR_MERIT_RANK);
    // The rectangle is read again because the height is chosen on opening, by the hero's level at
    // that moment.
    Merit().GetWindowRect(rc);
    EXPECT_EQ(rc.bottom - rc.top, CDlgMeritRank::HEIGHT_LARGE);
    EXPECT_TRUE(Merit().GetCtrl(CDlgMeritRank::IDC_DONATE)->IsWindowVisible());
    EXPECT_TRUE(Merit().GetAmountEdit().HasFocus());
    // Its own donation: 0 does nothing, a direct one keeps it open and
    // asks its page again.
    NobilitySent();
    g_objHero.SetMoney(5000000);
    Merit().GetAmountEdit().SetWindowTextA("0");
    ClickOn(Merit(), CDlgMeritRank::IDC_DONATE);
    EXPECT_TRUE(NobilitySent().empty());
    Merit().GetAmountEdit().SetWindowTextA("4,000,000");
    ClickOn(Merit(), CDlgMeritRank::IDC_DONATE);
    // Unlike the donation window, this one asks for its page after a direct donation too, since it
    // stays open and its list may have changed.
    const std::vector<SentNobility> donated = {
        {1, 0, 0, 4000000}, {5, 0, 0, 0}, {3, kNobleHero, 0, 0}, {2, 0, 0, 0}};
    EXPECT_EQ(NobilitySent(), donated);
    EXPECT_TRUE(Merit().IsWindowVisible());
}

// The short list goes together with the donation window it belongs to, so only the ranking is left
// on the screen.
TEST_F(NobilityWindows, TheShortListsMoreButtonSwapsToTheMeritRanking) {
    OpenDonation();
    ClickOn(Gi().m_CDlgNobleMini, 3872);
    EXPECT_FALSE(Donate().IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgNobleMini.IsWindowVisible());
    EXPECT_TRUE(Merit().IsWindowVisible());
}

// Covers both sides of the first comma (999 and 1,000), a leading group of one, two or three
// digits, and the largest 64-bit value, whose 20 digits take six commas.
TEST(NobilityAmounts, EveryThreeDigitsTakeAComma) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345678, "12,345,678"},
        {1234567890, "1,234,567,890"},
        {18446744073709551615ull, "18,446,744,073,709,551,615"},
    };
    for (const auto& [u64, pszText] : cases)
        EXPECT_EQ(nobilityui::AmountText(u64), pszText) << u64;
}

} // namespace nobilitywindows
