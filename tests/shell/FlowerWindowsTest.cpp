// The flower received window played as a person does: the gift's command
// opens it, its buttons are clicked through the GUI's dispatch and the
// answers checked where the loopback peer receives them.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/FlowerRank.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "network/msg/MsgRanking.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/ListRecords.h"
#include "support/TestSupport.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgFlowerRank.h"
#include "ui/social/DlgFlowerReceive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace flowerwindows {

constexpr OBJID kFlowerHero = 1000991;
// TalkSent filters the peer's records by this type, so other records the client sends don't upset
// the count of talk lines.
constexpr std::uint16_t kTalkType = 1004;

class FlowerWindows : public testshell::PeerLinkedDlg {
protected:
    FlowerWindows() : PeerLinkedDlg(kFlowerHero, 800000, true) {
        // The kind names don't have consecutive ids: kinds 0 and 1 use 200500 and 200501, kinds 2
        // and 3 use 200816 and 200817. 200549 takes giver, amount and kind name, in that order.
        testshell::SetTexts({{200549, "%s gave you %d %s"},
                             {200500, "red roses"},
                             {200501, "white roses"},
                             {200816, "perfume lilies"},
                             {200817, "tulips"},
                             {200531, "Thank you!"},
                             {200532, "A kiss back!"}});
        g_objHero.SetName("Hero");
    }
    // The hero is a global object, so a gift left on it would outlast the test. This body runs
    // before the base destructor, while the dialog can still be reached.
    ~FlowerWindows() override {
        Receive().ShowDialog(0);
        g_objHero.SetLastFlower(0, 0);
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgFlowerReceive& Receive() { return Gi().m_CDlgFlowerReceive; }

    static void Pump() { testshell::PumpAll(); }
    // The command carries only 0, so giver, amount and kind must be on the hero before it is
    // dispatched; the window has nowhere else to get them here.
    void Gift(const char* pszGiver, int nAmount, int nKind) {
        g_objHero.SetFlowerSender(pszGiver);
        g_objHero.SetLastFlower(nAmount, nKind);
        m_pDlg->DispatchCommand(UICMD_FLOWER_RECEIVED, 0);
        Pump();
    }
    // A failed click ends this helper before Pump, but not the test that called it, since a fatal
    // assertion returns only from its own function.
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) {
        ASSERT_NO_FATAL_FAILURE(testshell::ClickCtrl(dlg, nCtrlId));
        Pump();
    }
    // The talk lines the client sent, as their raw bytes.
    std::vector<std::string> TalkSent() {
        // Reading also uses up the records: each call returns what arrived since the last one.
        // Tests therefore call this, or Asked, and drop the result to start from a clean count.
        g_objNetwork.ProcessNetMsg();
        std::vector<std::string> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == kTalkType)
                out.emplace_back(r.bytes.begin(), r.bytes.end());
        return out;
    }
    // A plain substring search over the raw record, which may contain zero bytes, so tests need
    // not know where the fields of a talk record lie.
    static bool Holds(const std::string& bytes, const std::string& text) {
        return bytes.find(text) != std::string::npos;
    }
};

TEST_F(FlowerWindows, TheGiftLineAndBackgroundFollowKindAndAmount) {
    // A special background needs a kind from 1 to 3 and, in these cases, exactly 99 or 999
    // flowers: 98 white roses get the plain one, and so do 999 red roses. Kind 7 has no name, so
    // its line stops after the amount and a space.
    const struct {
        int nKind, nAmount;
        const char* line;
        const char* back;
    } cases[] = {
        {0, 999, "Ann gave you 999 red roses", "Flower_ReceiveBG"},
        {1, 999, "Ann gave you 999 white roses", "Flower_Receive999roseBG"},
        {1, 99, "Ann gave you 99 white roses", "Flower_Receive99roseBG"},
        {1, 98, "Ann gave you 98 white roses", "Flower_ReceiveBG"},
        {2, 99, "Ann gave you 99 perfume lilies", "Flower_Receive99lilyBG"},
        {3, 999, "Ann gave you 999 tulips", "Flower_Receive999tulipBG"},
        {7, 99, "Ann gave you 99 ", "Flower_ReceiveBG"},
    };
    // The window isn't closed between cases, so from the second one on a new gift must replace the
    // line and background of a window already open.
    for (const auto& c : cases) {
        Gift("Ann", c.nAmount, c.nKind);
        ASSERT_TRUE(Receive().IsWindowVisible());
        EXPECT_EQ(Receive().GetCtrl(CDlgFlowerReceive::IDC_LINE)->GetWindowText(), c.line);
        EXPECT_EQ(Receive().GetBackGroundAni(), c.back) << c.nKind << " " << c.nAmount;
    }
}

TEST_F(FlowerWindows, ThankAndKissTalkToTheGiverAndContactStartsAPrivateLine) {
    for (const auto& [nButton, text] : {std::pair{CDlgFlowerReceive::IDC_THANK, "Thank you!"},
                                        std::pair{CDlgFlowerReceive::IDC_KISS, "A kiss back!"}}) {
        Gift("Ann", 9, 0);
        // Drops whatever was sent before the click, so the size check below counts the button's
        // own talk line and nothing older.
        TalkSent();
        ClickOn(Receive(), nButton);
        EXPECT_FALSE(Receive().IsWindowVisible());
        const auto sent = TalkSent();
        ASSERT_EQ(sent.size(), 1u) << text;
        EXPECT_TRUE(Holds(sent[0], "Ann") && Holds(sent[0], text)) << text;
    }
    // The previous click closed the window, so another gift is needed to open it again.
    Gift("Ann", 9, 0);
    ClickOn(Receive(), CDlgFlowerReceive::IDC_CONTACT);
    EXPECT_FALSE(Receive().IsWindowVisible());
    CDlgChatInput& input = Gi().m_CDlgChatInput;
    EXPECT_EQ(input.GetChannel(), static_cast<int>(CHATCODE_PRIVATE));
    EXPECT_EQ(input.GetTargetText(), "Ann");
}

// Used in both directions: Asked filters the client's requests by it, and Answer sends the
// server's pages with it.
constexpr std::uint16_t kRankingType = 1151;

// The flower ranking window: opened once the four places are known, paged
// through the loopback peer, its rows drawn from the server's answers.
class FlowerRankWindow : public FlowerWindows {
protected:
    FlowerRankWindow() {
        // Needed for the peer's answers: Answer waits for a handled record to refresh the window.
        RegisterMessageHandlers();
        // 190001 formats a ranking row as place, name and two counts; 190000 formats a giver's row
        // as name and four counts.
        testshell::SetTexts({{190001, "%d %s %u %u"},
                             {190000, "%s %u %u %u %u"},
                             {201301, "red today %u"},
                             {201302, "red all %u"},
                             {201313, "no red rank"},
                             {201314, "no white rank"},
                             {200814, "no lily rank"},
                             {200815, "no tulip rank"}});
        // The ranking belongs to the global hero, so places and records from an earlier test must
        // go before this one starts.
        Rank().Reset();
    }
    ~FlowerRankWindow() override {
        Window().ShowDialog(0);
        Rank().Reset();
    }
    static CFlowerRank& Rank() { return g_objHero.GetFlowerRank(); }
    CDlgFlowerRank& Window() { return Gi().m_CDlgFlowerRank; }

    // The hero's four places, as the server answers them (-2: not ranked).
    void Places(std::initializer_list<int> places) {
        // The index follows the argument order: red roses, white roses, lilies, tulips. A place of
        // 25 becomes "25 1 300 0 Hero Oaks 9"; a negative one becomes "-".
        int i = 0;
        for (int nPlace : places) {
            const std::string line =
                nPlace < 0 ? std::string("-") : std::to_string(nPlace) + " 1 300 0 Hero Oaks 9";
            Rank().SetPlace(i++, line.c_str());
        }
    }
    // The ranking requests the peer received: (ranking id, page) each.
    std::vector<std::pair<std::uint32_t, int>> Asked() {
        // Byte 4 tells the requests apart: 1 asks for a page, 2 for the hero's place. Only page
        // requests are returned, so place queries don't show up here.
        g_objNetwork.ProcessNetMsg();
        std::vector<std::pair<std::uint32_t, int>> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == kRankingType && r.Get<std::uint8_t>(4) == 1)
                out.emplace_back(r.Get<std::uint32_t>(8), r.Get<std::uint8_t>(16));
        return out;
    }
    // The server's page of a ranking with its page count.
    void Answer(std::uint32_t idRanking, int nPages, std::initializer_list<std::string> lines) {
        ASSERT_TRUE(m_peer.SendRecord(
            kRankingType, testsupport::RankingPayload(1, idRanking, lines, 0,
                                                      static_cast<std::uint8_t>(nPages))));
        // Taken before the loop processes the network, so the answer shows as a change. The
        // refresh count is watched instead of the rows because some answers rightly leave the list
        // empty.
        const unsigned nBefore = Window().GetRefreshCount();
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return Window().GetRefreshCount() != nBefore;
        }));
    }
    std::vector<std::string> Rows() { return testshell::ListRows(Window().GetList()); }
    std::string Text(unsigned nCtrl) { return Window().GetCtrl(nCtrl)->GetWindowText(); }
    bool Shown(unsigned nCtrl) { return Window().GetCtrl(nCtrl)->IsWindowVisible(); }
};

TEST_F(FlowerRankWindow, TheFourPlacesOpenItOnThePageOfTheHerosRedRosePlace) {
    // Pages hold ten places and count from 0, so place 25 lies on page 2 (places 21 to 30) and
    // place 9 on page 0. A place in the white roses alone still opens the window, on the first red
    // page.
    const struct {
        int nRed, nWhite; // -2 not ranked
        bool bOpens;
        int nPage; // asked of the red-rose ranking
    } cases[] = {
        {25, -2, true, 2},
        {-2, 7, true, 0},
        {9, -2, true, 0},
        {-2, -2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nRed);
        Window().ShowDialog(0);
        // Drops the requests of the case before, so the comparison below sees only what this
        // command asked.
        Asked();
        Places({c.nRed, c.nWhite, -2, -2});
        m_pDlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
        Pump();
        EXPECT_EQ(Window().IsWindowVisible(), c.bOpens);
        using Asks = std::vector<std::pair<std::uint32_t, int>>;
        const Asks expected = c.bOpens ? Asks{{30000000u, c.nPage}} : Asks{};
        EXPECT_EQ(Asked(), expected);
    }
    // While a place is still asked, the command does nothing.
    Window().ShowDialog(0);
    // Puts the places back into the asked state; its own requests are then dropped by the next
    // call.
    Rank().QueryAll();
    Asked();
    m_pDlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    Pump();
    EXPECT_FALSE(Window().IsWindowVisible());
}

TEST_F(FlowerRankWindow, RowsAreNumberedFromTheAskedPageAndTheHeroStandsOutInRed) {
    // The first number is the red roses' total, the second today's: 40 and 4 in the texts checked
    // below.
    g_objHero.SetFlowerCounts("40 4 0 0 0 0 0 0");
    Places({25, -2, -2, -2});
    m_pDlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    Pump();
    ASSERT_EQ(Asked().size(), 1u);
    // Numbers come from the page, not from the line: page 2 starts at 2 x 10 + 1 = 21, so the
    // hero's line, sent as 25, is shown as 22. The row takes the line's last field, then its
    // third. "short" lacks the fields and gives no row.
    Answer(30000000, 5, {"21 1 300 0 Ann Oaks 60", "25 1 250 0 Hero Oaks 55", "short"});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"21 Ann 60 300", "22 Hero 55 250"}));
    EXPECT_EQ(Window().GetList().GetItemColor(0), CDlgFlowerRank::kRowColour);
    EXPECT_EQ(Window().GetList().GetItemColor(1), CDlgFlowerRank::kHeroRowColour);
    // The page is kept from 0 but shown from 1, so page 2 of 5 reads 3/5.
    EXPECT_EQ(Text(CDlgFlowerRank::IDC_PAGE), "3/5");
    EXPECT_EQ(Text(CDlgFlowerRank::IDC_RED_TODAY), "red today 4");
    EXPECT_EQ(Text(CDlgFlowerRank::IDC_RED_ALL), "red all 40");
    EXPECT_FALSE(Shown(CDlgFlowerRank::IDC_HINT));

    // The white roses do not hold the hero: no rows, the hint instead; an
    // answer of the red roses meanwhile changes nothing.
    ClickOn(Window(), CDlgFlowerRank::IDC_WHITE);
    // Ranking ids go up by 100 for each kind, and without a place the first page is asked.
    EXPECT_EQ(Asked(), (std::vector<std::pair<std::uint32_t, int>>{{30000100u, 0}}));
    Answer(30000000, 5, {"1 1 300 0 Ann Oaks 60"});
    EXPECT_TRUE(Rows().empty());
    Answer(30000100, 2, {"1 1 300 0 Bob Oaks 60"});
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Shown(CDlgFlowerRank::IDC_HINT));
    EXPECT_EQ(Text(CDlgFlowerRank::IDC_HINT), "no white rank");
    EXPECT_EQ(Window().GetBackGroundAni(), "flower_WRoseListBG");

    // Closing forgets the mode, the page and the rows.
    ClickOn(Window(), CDlgFlowerRank::IDC_CLOSE);
    EXPECT_EQ(Window().GetMode(), CDlgFlowerRank::MODE_RED);
    EXPECT_EQ(Window().GetPage(), 0);
    EXPECT_TRUE(Rank().GetRecords().empty());
    EXPECT_EQ(Text(CDlgFlowerRank::IDC_RED_TODAY), "");
}

TEST_F(FlowerRankWindow, PagingAsksTheShownRankingAndWrapsAround) {
    Places({-2, 3, 4, -2});
    m_pDlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    Pump();
    Asked();
    ClickOn(Window(), CDlgFlowerRank::IDC_LILY);
    EXPECT_EQ(Asked(), (std::vector<std::pair<std::uint32_t, int>>{{30000200u, 0}}));
    // The page count of 3 in this answer is what the wrap needs: previous from page 0 gives 2, and
    // next from 2 gives 0. The later pages are left unanswered, so the count must outlast the
    // requests.
    Answer(30000200, 3, {"4 1 300 0 Hero Oaks 9"});
    EXPECT_EQ(Text(CDlgFlowerRank::IDC_PAGE), "1/3");
    // Previous on the first page goes to the last, next on the last to the
    // first: each asks the perfume lilies, not the red roses.
    ClickOn(Window(), CDlgFlowerRank::IDC_PREV);
    EXPECT_EQ(Asked(), (std::vector<std::pair<std::uint32_t, int>>{{30000200u, 2}}));
    EXPECT_EQ(Window().GetPage(), 2);
    ClickOn(Window(), CDlgFlowerRank::IDC_NEXT);
    EXPECT_EQ(Asked(), (std::vector<std::pair<std::uint32_t, int>>{{30000200u, 0}}));

    // The tulips ask all four places again before their page.
    ClickOn(Window(), CDlgFlowerRank::IDC_TULIP);
    // The records are read directly because Asked would drop the place queries. The page request
    // is expected last, though the peer has answered none of the four queries.
    g_objNetwork.ProcessNetMsg();
    std::vector<std::pair<int, std::uint32_t>> sent;
    for (const peer::Record& r : m_peer.ReadSentRecords())
        if (r.type == kRankingType)
            sent.emplace_back(r.Get<std::uint8_t>(4), r.Get<std::uint32_t>(8));
    EXPECT_EQ(sent,
              (std::vector<std::pair<int, std::uint32_t>>{
                  {2, 30000000u}, {2, 30000100u}, {2, 30000200u}, {2, 30000300u}, {1, 30000300u}}));
}

TEST_F(FlowerRankWindow, TodaysGiversPageTenARowWithoutAskingTheServer) {
    // 23 givers make pages of 10, 10 and 3. Amounts fall from 100, so the third page starts with
    // g20 at 100 - 20 = 80.
    for (int i = 0; i < 23; ++i) {
        const std::string name = "g" + std::to_string(i);
        Rank().AddReceiver(0, name.c_str(), 100 - i, 0, 1, 0);
    }
    // One place is enough to let the window open; the givers' list doesn't depend on its value.
    Places({5, -2, -2, -2});
    m_pDlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    Pump();
    // Drops the page request made on opening, so the last check covers just the switch to the
    // givers and the two page turns.
    Asked();
    ClickOn(Window(), CDlgFlowerRank::IDC_GIVERS);
    ASSERT_EQ(Rows().size(), 10u);
    EXPECT_EQ(Rows().front(), "g0 100 0 1 0");
    EXPECT_EQ(Text(CDlgFlowerRank::IDC_PAGE), "1/3");
    EXPECT_TRUE(Shown(CDlgFlowerRank::IDC_HEAD_GIVER));
    EXPECT_FALSE(Shown(CDlgFlowerRank::IDC_HEAD_PLACE));
    ClickOn(Window(), CDlgFlowerRank::IDC_NEXT);
    ClickOn(Window(), CDlgFlowerRank::IDC_NEXT);
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_EQ(Rows().front(), "g20 80 0 1 0");
    EXPECT_EQ(Text(CDlgFlowerRank::IDC_PAGE), "3/3");
    EXPECT_TRUE(Asked().empty());
}

} // namespace flowerwindows
