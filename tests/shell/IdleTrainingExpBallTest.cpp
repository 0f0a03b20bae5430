// The idle-training settlement (question 285, window 284) and the experience
// balls (window 514, confirmation 517): what the player's clicks send to the
// test peer, and what the server's answers change in the windows.
#include "CommandRowFixtures.h"
#include "OpenedPages.h"

#include "browser/Browser.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "handling/MessageHandlers.h"
#include "roledata/RoleData.h"
#include "support/SentRecords.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/main/DlgAfkSettle.h"
#include "ui/main/DlgAfkSettleAsk.h"
#include "ui/main/DlgExpBall.h"
#include "ui/main/DlgExpReturn.h"
#include "ui/phantling/DlgPhantlingHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks four windows of the main dialog from both ends: a click must send the right record or
// post the right UI command, and a server record must change what the window shows. Records travel
// over the loopback peer, and Serve pumps the network and the window messages until the awaited
// change shows. Expected replies are read back with Sent, which drains what was collected, so the
// tests call it before a click to drop earlier records. The hero, its bag and the data set are
// shared state that outlives a test, so the order of setup, showing and clearing matters.
constexpr OBJID kFirstPhantling = 72000001;

// Adds to the base fixture the texts these windows look up and helpers to serve, click, read
// labels and stock the hero. The texts are short stand-alone formats, so a label can be compared
// whole and a wrong number or a wrong text id shows at once.
class IdleTrainingExpBall : public testshell::FeatureAnswerRows {
protected:
    IdleTrainingExpBall() {
        RegisterMessageHandlers();
        testshell::SetTexts({{11003, "not settled"},
                             {11005, "settled %u:%u"},
                             {11006, "still %u:%u"},
                             {11007, "short 1"},
                             {11008, "short 2"},
                             {11009, "trained %u:%u"},
                             {11010, "%s %.2f %I64u"},
                             {11011, "A. "},
                             {11012, "B. "},
                             {11013, "C. "},
                             {11014, "%u min %u s"},
                             {250234, "Hero"},
                             {160411, "%d left"},
                             {160412, "%d balls (%d)"},
                             {160435, "%.0f%%"},
                             {160452, "crystal %u %s"},
                             {160455, "%s %.2f -> %.2f"},
                             {160463, "no ball now"}});
    }
    // This runs before the base destructor, while the main dialog still exists. The windows are
    // hidden first, because hiding the ball window releases the item it holds on the cursor; only
    // then is the bag emptied. Phantlings themselves are not cleared here, so the tests that carry
    // them end with ClearPhantlings.
    ~IdleTrainingExpBall() override {
        for (unsigned id : {284u, 285u, 514u, 517u})
            Gi().GetWindow(id)->ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        Gi().m_CDlgPhantlingHost.ClearLineup();
        // Taking index 0 until the bag is empty works whatever ids a test put in, and avoids
        // stepping an index through a list that shrinks.
        while (g_objHero.GetItemAmount() > 0)
            g_objHero.TakeBagItem(g_objHero.GetItemByIndex(0)->GetID());
        g_objHero.ClearTrainingData();
        g_objHero.SetEmoney(0);
        g_objHero.SetExpReturnTotal(0);
        testshell::StopRecordingOpenedPages();
    }

    // The record reaches the client, and the UI commands it posts run.
    template <class Pred> void Serve(std::uint16_t type, const peer::Bytes& payload, Pred done) {
        ASSERT_TRUE(m_peer.SendRecord(type, payload));
        // Each pass handles the network first and the posted commands second, so done sees the
        // outcome of both. The condition must be false before the call, or the wait may end before
        // the record has arrived. The payload starts after the record's first 4 bytes: a field the
        // comments place at 8 is written at payload offset 4.
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            plat::window::PumpMessages();
            return done();
        }));
    }
    // The command goes straight to the dialog, with no mouse message and so no hit test: the
    // window needs no layout and may lie under another. Whether a button is enabled has to be
    // checked separately, as the tests do with IsWindowEnabled.
    static void Click(CMyYvDialog& dlg, unsigned nId) {
        dlg.SendMessageA(WM_COMMAND, MAKEWPARAM(nId, 0), 0);
    }
    static std::string Text(CMyYvDialog& dlg, unsigned nId) {
        return dlg.GetCtrl(nId)->GetWindowText();
    }
    // The posted commands are caught by a test window and do not run, so a test that wants their
    // effect must dispatch them itself, as PostedBy does.
    std::vector<std::pair<int, int>> ClickPosts(CMyYvDialog& dlg, unsigned nId) {
        return testshell::CatchPosted([&] { Click(dlg, nId); });
    }
    // n Phantlings of the hero, named "p<i>", in the host's follower groups.
    void CarryPhantlings(int n, std::uint32_t nLevel = 10) {
        CDlgPhantlingHost& host = Gi().m_CDlgPhantlingHost;
        for (int i = 0; i < n; ++i) {
            auto p = std::make_unique<CPhantling>();
            p->m_id = kFirstPhantling + static_cast<OBJID>(i);
            p->m_nLevel = nLevel;
            p->m_usPosition = 40;
            p->SetName(("p" + std::to_string(i)).c_str());
            g_objHero.AddPhantling(std::move(p));
            host.SetLineupSlot(kFirstPhantling + static_cast<OBJID>(i));
        }
    }
    static OBJID PutInBag(OBJID id, std::uint32_t idType, std::uint32_t dwStored = 0) {
        auto pItem = std::make_unique<CItem>(id, idType);
        pItem->m_dwStoredExp = dwStored;
        EXPECT_TRUE(g_objHero.AddBagItem(std::move(pItem)));
        return id;
    }
    // The records of one type the client sent since the last look.
    std::vector<peer::Record> SentOfType(std::uint16_t type) {
        // Sent drains the records of all types, so those filtered out here are gone as well and a
        // later look will not find them.
        return testsupport::OfType(Sent(), type);
    }
};

// ---------------------------------------------------------------------------
// Idle-training settlement

TEST_F(IdleTrainingExpBall, TheQuestionsOkSettlesAndEndsTheClient) {
    // The server's seconds to settle (2060 code 6, value at 8) open it.
    CDlgAfkSettleAsk& ask = Gi().m_CDlgAfkSettleAsk;
    // The seconds are little-endian: the bytes 0F 0E give 0x0E0F = 3599, which the text splits
    // into 59 min 59 s.
    Serve(2060, {6, 0, 0, 0, 0x0F, 0x0E, 0, 0}, [&] { return ask.IsWindowVisible(); });
    EXPECT_EQ(ask.GetSeconds(), 3599u);
    ask.Show();
    EXPECT_EQ(Text(ask, AFKASK_IDC_TEXT), "A. B. C. 59 min 59 s");

    Sent();
    // The window hides and the settle record goes out at the click itself, while ending the client
    // is left to the posted step 5. That step is only caught here and is run on its own further
    // down.
    EXPECT_EQ(ClickPosts(ask, AFKASK_IDC_OK), (std::vector<std::pair<int, int>>{{1092, 5}}));
    EXPECT_FALSE(ask.IsWindowVisible());
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2060);
    EXPECT_EQ(sent[0].size, 12);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 3);
    EXPECT_EQ(g_objHero.GetAwayChoice(), 1);
    // Step 5 ends the client through the shell's system command.
    EXPECT_EQ(PostedBy(1092, 5), (std::vector<std::pair<int, int>>{{65, 0}}));

    // Cancel passes to the timed leave-game choice; help asks for its page.
    ask.Open(60);
    EXPECT_EQ(ClickPosts(ask, AFKASK_IDC_CANCEL), (std::vector<std::pair<int, int>>{{1092, 6}}));
    EXPECT_FALSE(ask.IsWindowVisible());
    ask.Open(60);
    EXPECT_EQ(ClickPosts(ask, AFKASK_IDC_HELP), (std::vector<std::pair<int, int>>{{36, 285}}));
    // Neither Cancel nor Help tells the server anything; both act through posted commands alone.
    EXPECT_TRUE(Sent().empty());
}

// The cost is the total divided by 15 and rounded down: 3599 gives 239, 29 gives 1 and 14 gives 0.
// The plain cost leaves out the blessed seconds, so 900 seconds that are all blessed cost 60 and
// 0. With a balance of 0 against a cost of 1 both settle labels turn to the short texts, while a
// cost of 0 still shows the time.
TEST_F(IdleTrainingExpBall, TheCostIsAStonePerFifteenSecondsAgainstTheBalance) {
    CDlgAfkSettle& settle = Gi().m_CDlgAfkSettle;
    struct CostCase {
        std::uint32_t dwTotal;
        std::uint32_t dwBlessed;
        std::uint64_t u64Balance;
        const char* pszCost;      // 1472
        const char* pszPlainCost; // 1481
        const char* pszSettle1;
        const char* pszBalance;
    };
    // The second settle label shows this time and not the case's total: 125 seconds read as 2:5,
    // since the formats do not pad with zeros.
    g_objHero.SetAwayTrainingSecond(125);
    for (const CostCase& c :
         {CostCase{3599, 0, 240, "239", "239", "settled 59:59", "240"},
          CostCase{29, 0, 0, "1", "1", "short 1", "0"},
          CostCase{14, 0, 999, "0", "0", "settled 0:14", "999"},
          CostCase{3599, 0, 1234, "239", "239", "settled 59:59", "1,234"},
          CostCase{900, 900, 1234567, "60", "0", "settled 15:0", "1,234,567"}}) {
        SCOPED_TRACE(c.dwTotal);
        g_objHero.SetEmoney(c.u64Balance);
        settle.Settle(c.dwTotal, c.dwBlessed);
        settle.ShowCosts();
        EXPECT_TRUE(settle.IsWindowVisible());
        EXPECT_EQ(Text(settle, AFKSETTLE_IDC_COST), c.pszCost);
        EXPECT_EQ(Text(settle, AFKSETTLE_IDC_BLESS_COST), c.pszPlainCost);
        EXPECT_EQ(Text(settle, AFKSETTLE_IDC_SETTLE1), c.pszSettle1);
        // The conversion to std::string makes this compare the characters; two const char pointers
        // would be compared by address.
        EXPECT_EQ(Text(settle, AFKSETTLE_IDC_SETTLE2),
                  std::string(c.pszSettle1) == "short 1" ? "short 2" : "still 2:5");
        EXPECT_EQ(Text(settle, AFKSETTLE_IDC_BALANCE), c.pszBalance);
        EXPECT_EQ(settle.GetCtrl(AFKSETTLE_IDC_BLESS)->IsWindowEnabled(), c.dwBlessed != 0);
        // The balance and the costs are kept but never shown by the window.
        EXPECT_FALSE(settle.GetCtrl(AFKSETTLE_IDC_BALANCE)->IsWindowVisible());
    }
    // 100 and 1000 stand on either side of the first thousands separator.
    EXPECT_EQ(CDlgAfkSettle::BalanceText(100), "100");
    EXPECT_EQ(CDlgAfkSettle::BalanceText(1000), "1,000");
}

TEST_F(IdleTrainingExpBall, TheServersGainsOpenTheSettlementInPages) {
    // With the hero's own line, 15 Phantlings make 16 lines, which fill two pages of eight: the
    // hero with p0 to p6, then p7 to p14.
    CarryPhantlings(15);
    for (int i = 0; i < 15; ++i)
        g_objHero.AddTrainingGain(kFirstPhantling + static_cast<OBJID>(i), 100u + i);
    // 2061: settled and blessed seconds at 6, the second time at 8, the
    // hero's experience at 16.
    peer::Bytes gain(AWAYGAIN_ENTRIES - 4, 0);
    // This one field feeds both getters, so the total and the blessed seconds each come out as
    // 600, shown as 10:0. The 130 after it becomes 2:10.
    peer::Put<std::uint16_t>(gain, 2, 600);
    peer::Put<std::uint16_t>(gain, 4, 130);
    peer::Put<std::uint64_t>(gain, 12, 5000);
    CDlgAfkSettle& settle = Gi().m_CDlgAfkSettle;
    Serve(2061, gain, [&] { return settle.IsWindowVisible(); });
    EXPECT_EQ(settle.GetTotalSeconds(), 600u);
    EXPECT_EQ(settle.GetBlessedSeconds(), 600u);
    EXPECT_EQ(Text(settle, AFKSETTLE_IDC_SETTLE2), "still 2:10");
    EXPECT_EQ(Text(settle, AFKSETTLE_IDC_TIME), "trained 10:0");

    // Takes the name at the start of each line, up to the first space. A line counts only when it
    // ends in a newline, so a last line without one would be missing from the result.
    const auto lines = [&] {
        std::vector<std::string> out;
        std::string text = Text(settle, AFKSETTLE_IDC_GAINS);
        for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
            out.push_back(text.substr(0, text.find(' ')));
        return out;
    };
    EXPECT_EQ(Text(settle, AFKSETTLE_IDC_PAGE), "1/2");
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"Hero", "p0", "p1", "p2", "p3", "p4", "p5", "p6"}));
    EXPECT_NE(Text(settle, AFKSETTLE_IDC_GAINS).find("Hero 0.00 5000\n"), std::string::npos);
    Click(settle, AFKSETTLE_IDC_PAGE_DOWN);
    EXPECT_EQ(Text(settle, AFKSETTLE_IDC_PAGE), "2/2");
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"p7", "p8", "p9", "p10", "p11", "p12", "p13", "p14"}));
    // Paging stops at the ends and does not wrap: a second step down stays on page index 1, and
    // two steps up from there end at 0.
    Click(settle, AFKSETTLE_IDC_PAGE_DOWN);
    EXPECT_EQ(settle.GetPage(), 1);
    Click(settle, AFKSETTLE_IDC_PAGE_UP);
    Click(settle, AFKSETTLE_IDC_PAGE_UP);
    EXPECT_EQ(settle.GetPage(), 0);
    g_objHero.ClearPhantlings();
}

TEST_F(IdleTrainingExpBall, TheSettlementsButtonsAnswerTheServerOrLeave) {
    // Recording has to start before the first click on Recharge, so that the page lands in the
    // test's list. The fixture's destructor stops it.
    testshell::RecordOpenedPages();
    CDlgAfkSettle& settle = Gi().m_CDlgAfkSettle;

    // Recharge opens the data set's page only as an allowed web address,
    // and goes back to the login screen either way.
    for (const auto& [pszPage, bOpens] :
         std::vector<std::pair<const char*, bool>>{{"https://pay.brisel.example/recharge", true},
                                                   {"file:///etc/passwd", false},
                                                   {"https://pay.evil.net/", false}}) {
        SCOPED_TRACE(pszPage);
        GameDataSetQuery()->SetStr(11004, pszPage);
        settle.Settle(60, 0);
        EXPECT_EQ(ClickPosts(settle, AFKSETTLE_IDC_RECHARGE),
                  (std::vector<std::pair<int, int>>{{65, 3}}));
        EXPECT_EQ(testshell::TakeOpenedPages(), testshell::PagesOf(bOpens ? pszPage : nullptr));
        EXPECT_FALSE(settle.IsWindowVisible());
    }

    // The buttons tried here hide the window, so each is preceded by a new Settle. OK sends code 2
    // in the same record type in which the question's OK sends code 3.
    settle.Settle(60, 0);
    Sent();
    Click(settle, AFKSETTLE_IDC_OK);
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2060);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
    EXPECT_FALSE(settle.IsWindowVisible());

    settle.Settle(60, 0);
    Click(settle, AFKSETTLE_IDC_CLOSE);
    EXPECT_EQ(AnswerRowsLastLine(), (std::pair<std::string, int>{"not settled", 2005}));
    EXPECT_FALSE(settle.IsWindowVisible());
    settle.Settle(60, 0);
    EXPECT_EQ(ClickPosts(settle, AFKSETTLE_IDC_CONTINUE),
              (std::vector<std::pair<int, int>>{{65, 3}}));
    // The records were last drained after OK, so this covers both Close and Continue: leaving
    // without settling sends nothing.
    EXPECT_TRUE(Sent().empty());
}

// ---------------------------------------------------------------------------
// Experience-ball window

TEST_F(IdleTrainingExpBall, TheHerosRowSpendsWhatTheDayAndTheBallsAllow) {
    g_objHero.SetHeroLevelLimit(100);
    g_objHero.SetLevel(30);
    CDlgExpReturn& balls = Gi().m_CDlgExpReturn;
    // Showing asks for the day's count first; its answer (2055 sub-type 9)
    // and the balls owned (2081 action 1) fill the row.
    Sent();
    balls.ShowDialog(5);
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2055);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 9);
    peer::Bytes uses(16, 0);
    peer::Put<std::uint16_t>(uses, 4, 9);
    // The answer carries the balls already used, not those left: 4 used out of the hero's ten a
    // day leaves the 6 that the row shows.
    peer::Put<std::uint32_t>(uses, 8, 4);
    Serve(2055, uses, [&] { return balls.GetRow(0).nUsesLeft == 6; });
    EXPECT_EQ(Text(balls, CDlgExpReturn::RowIds(0).uses), "6 left");
    // Uses left are not enough to enable the button; the hero must own balls as well, which the
    // next answer brings.
    EXPECT_FALSE(balls.GetCtrl(CDlgExpReturn::RowIds(0).max)->IsWindowEnabled()) << "no balls";
    peer::Bytes owned(12, 0);
    owned[0] = 1;
    peer::Put<std::uint32_t>(owned, 8, 3);
    Serve(2081, owned, [&] { return Text(balls, EXPRETURN_IDC_BALLS) == "3 balls (3)"; });
    EXPECT_TRUE(balls.GetCtrl(CDlgExpReturn::RowIds(0).max)->IsWindowEnabled());

    struct UseCase {
        unsigned nButton;
        std::uint32_t dwCount;
    };
    // The max button sends the smaller of the uses left and the balls owned, here 3 out of 6 and
    // 3. The 16-bit field at 6 tells who takes them: 1 for the hero, 2 for a Phantling.
    for (const UseCase& c :
         {UseCase{CDlgExpReturn::RowIds(0).max, 3}, UseCase{CDlgExpReturn::RowIds(0).plusOne, 1}}) {
        Click(balls, c.nButton);
        sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << c.nButton;
        EXPECT_EQ(sent[0].type, 2081);
        EXPECT_EQ(sent[0].size, 16);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(6), 1);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kAnswerRowsHero);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), c.dwCount);
    }
    // The hero at the level limit takes none.
    g_objHero.SetLevel(100);
    balls.UpdateHeroUses();
    EXPECT_FALSE(balls.GetCtrl(CDlgExpReturn::RowIds(0).plusOne)->IsWindowEnabled());
}

TEST_F(IdleTrainingExpBall, CarriedPhantlingsFillTheRowsEightAPage) {
    g_objHero.SetPetLevelLimit(50);
    g_objHero.SetExpReturnTotal(3);
    CDlgExpReturn& balls = Gi().m_CDlgExpReturn;
    struct PageCase {
        int nCarried;
        const char* pszPages;
    };
    // The hero holds row 0 of the first page, so seven Phantlings fill rows 1 to 7 and the eighth
    // opens a second page. The window is hidden and shown again so that it builds its rows from
    // the new lineup.
    for (const PageCase& c : {PageCase{7, "1/1"}, PageCase{8, "1/2"}}) {
        SCOPED_TRACE(c.nCarried);
        Gi().m_CDlgPhantlingHost.ClearLineup();
        g_objHero.ClearPhantlings();
        CarryPhantlings(c.nCarried);
        balls.ShowDialog(0);
        balls.ShowDialog(5);
        EXPECT_EQ(Text(balls, EXPRETURN_IDC_PAGE), c.pszPages);
        EXPECT_EQ(balls.GetRow(7).idPhantling, kFirstPhantling + 6);
        EXPECT_EQ(balls.GetCtrl(EXPRETURN_IDC_NEXT)->IsWindowEnabled(), c.nCarried == 8);
    }
    // This goes on from the last case, with eight Phantlings carried: p7 is alone on the second
    // page and takes row 0, where the hero stood on the first.
    Click(balls, EXPRETURN_IDC_NEXT);
    EXPECT_EQ(Text(balls, EXPRETURN_IDC_PAGE), "2/2");
    EXPECT_EQ(balls.GetRow(0).idPhantling, kFirstPhantling + 7);
    EXPECT_TRUE(balls.GetCtrl(CDlgExpReturn::RowIds(0).name)->IsWindowVisible());
    EXPECT_EQ(Text(balls, CDlgExpReturn::RowIds(0).name), "p7");
    for (int r = 1; r < EXPRETURN_ROWS; ++r)
        EXPECT_FALSE(balls.GetCtrl(CDlgExpReturn::RowIds(r).name)->IsWindowVisible()) << r;

    // The Phantling's day count is asked, then its answer enables the row;
    // a level-up need of 0 counts as 1 rather than filling the bar with
    // nothing.
    CPhantling* p = g_objHero.GetPhantling(kFirstPhantling + 7);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(balls.GetCtrl(CDlgExpReturn::RowIds(0).max)->IsWindowEnabled());
    // Experience 3 over a need taken as 1 gives a ratio of 3.0, which is not capped at a full bar.
    // One ball used out of a Phantling's five a day leaves 4, and max then sends 3, the number of
    // balls owned.
    p->m_i64Exp = 3;
    p->m_nCrystal = 1;
    m_pDlg->DispatchCommand(UICMD_EXPRETURN_REFRESH, 0);
    EXPECT_EQ(Text(balls, CDlgExpReturn::RowIds(0).uses), "4 left");
    EXPECT_FLOAT_EQ(balls.GetRow(0).fRatio, 3.0F);
    EXPECT_EQ(balls.GetRow(0).dwBarValue, 3u);
    Sent();
    Click(balls, CDlgExpReturn::RowIds(0).max);
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(6), 2);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kFirstPhantling + 7);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 3u);
    // At the Phantling level limit the row takes none until the balls'
    // count enables every row with uses left.
    p->m_nLevel = 50;
    balls.UpdatePhantlingUses(p->GetID());
    EXPECT_FALSE(balls.GetCtrl(CDlgExpReturn::RowIds(0).max)->IsWindowEnabled());
    m_pDlg->DispatchCommand(UICMD_EXPRETURN_BALLS, 0);
    EXPECT_TRUE(balls.GetCtrl(CDlgExpReturn::RowIds(0).max)->IsWindowEnabled());
    g_objHero.ClearPhantlings();
}

// ---------------------------------------------------------------------------
// Phantling experience-ball confirmation

TEST_F(IdleTrainingExpBall, TheBallIsPaidTheWayTheDayAndTheBagAllow) {
    constexpr OBJID kCrystal = 56001;
    constexpr OBJID kBallItem = 56002;
    struct WayCase {
        const char* pszWhat;
        int nUses;
        bool bCrystal;
        bool bBallItem;
        std::uint64_t u64Balance;
        std::uint32_t nLevel; // the hero stands at 30
        int nWay;
        std::uint16_t usSubType; // sent on OK
        std::uint32_t dwValue;
    };
    // With 1 use behind it, a balance of 19 pays and 18 does not. From the second use on, a ball
    // item in the bag goes before the balance. The two item ways send the item's id as the value,
    // the two balance ways send 0. A count of 5 or of -1, or a Phantling at 33 against the hero's
    // 30, rules out any way even with everything at hand.
    const WayCase cases[] = {
        {"crystal first", 0, true, true, 100, 30, EXPBALL_WAY_CRYSTAL, 11, kCrystal},
        {"balance covers", 1, false, false, 19, 30, EXPBALL_WAY_BUY, 13, 0},
        {"ball item when short", 1, false, true, 18, 30, EXPBALL_WAY_ITEM, 2, kBallItem},
        {"nothing to pay with", 1, false, false, 18, 30, EXPBALL_WAY_NONE, 0, 0},
        {"later: item before balance", 2, false, true, 100, 30, EXPBALL_WAY_ITEM, 2, kBallItem},
        {"later: balance", 4, false, false, 30, 30, EXPBALL_WAY_BUY_LATER, 12, 0},
        {"day's balls taken", 5, true, true, 100, 30, EXPBALL_WAY_NONE, 0, 0},
        {"count not received", -1, true, true, 100, 30, EXPBALL_WAY_NONE, 0, 0},
        {"three levels above the hero", 0, true, true, 100, 33, EXPBALL_WAY_NONE, 0, 0},
    };
    g_objHero.SetLevel(30);
    CarryPhantlings(1);
    CPhantling* p = g_objHero.GetPhantling(kFirstPhantling);
    ASSERT_NE(p, nullptr);
    CDlgExpBall& ball = Gi().m_CDlgExpBall;
    for (const WayCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The cases reuse the same two item ids, and an item left from the case before would
        // change the way chosen.
        while (g_objHero.GetItemAmount() > 0)
            g_objHero.TakeBagItem(g_objHero.GetItemByIndex(0)->GetID());
        if (c.bCrystal)
            PutInBag(kCrystal, ITEMTYPE_EXP_CRYSTAL, 1800);
        if (c.bBallItem)
            PutInBag(kBallItem, 8003030);
        g_objHero.SetEmoney(c.u64Balance);
        p->m_nCrystal = c.nUses;
        p->m_nLevel = c.nLevel;
        // The refusal box of an earlier case must be gone, or the check for kind 2999 would find
        // that one.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        Sent();
        ball.Open(kFirstPhantling);
        EXPECT_EQ(ball.IsWindowVisible(), c.nWay != EXPBALL_WAY_NONE);
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(2999), c.nWay == EXPBALL_WAY_NONE);
        if (c.nWay == EXPBALL_WAY_NONE) {
            EXPECT_TRUE(Sent().empty());
            continue;
        }
        EXPECT_EQ(ball.GetWay(), c.nWay);
        // Showing asks the server for the level the ball brings.
        std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 2055);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 4);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 1800u);
        EXPECT_TRUE(ball.IsLevelRequested());
        // OK sends the use; the Phantling is asked to follow beside it.
        Click(ball, EXPBALL_IDC_OK);
        // Filtered by type because the click also sends the request to follow, which would spoil a
        // count over all records.
        sent = SentOfType(2055);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 2055);
        EXPECT_EQ(sent[0].size, 20);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kFirstPhantling);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(8), c.usSubType);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), c.dwValue);
        EXPECT_FALSE(ball.IsWindowVisible());
        EXPECT_EQ(g_objHero.GetCursorItem(), 0u) << "hiding releases the item";
    }
    g_objHero.ClearPhantlings();
}

TEST_F(IdleTrainingExpBall, TheServersLevelAnswerReachesTheShownPhantling) {
    g_objHero.SetLevel(30);
    CarryPhantlings(1);
    CPhantling* p = g_objHero.GetPhantling(kFirstPhantling);
    ASSERT_NE(p, nullptr);
    // With two balls used and a ball item in the bag the item way is chosen, which is why the
    // window puts item 56002 on the cursor.
    p->m_nCrystal = 2;
    PutInBag(56002, 8003030);
    CDlgExpBall& ball = Gi().m_CDlgExpBall;
    ball.Open(kFirstPhantling);
    ASSERT_TRUE(ball.IsWindowVisible());
    EXPECT_EQ(g_objHero.GetCursorItem(), 56002u);
    // 2055 sub-type 4: the Phantling's day count and the level as a float.
    peer::Bytes answer(16, 0);
    peer::Put<std::uint32_t>(answer, 0, kFirstPhantling);
    peer::Put<std::uint16_t>(answer, 4, 4);
    peer::Put<std::uint32_t>(answer, 8, 2);
    const float fLevel = 12.5F;
    std::uint32_t dwBits = 0;
    // The level travels as the float's bit pattern in a 32-bit field, so the bits are copied and
    // the value is not converted to an integer. 12.5 is exact in binary, so nothing is lost on the
    // way.
    std::memcpy(&dwBits, &fLevel, sizeof dwBits);
    peer::Put<std::uint32_t>(answer, 12, dwBits);
    Serve(2055, answer, [&] { return ball.GetExpectedLevel() > 0; });
    EXPECT_FLOAT_EQ(ball.GetExpectedLevel(), 12.5F);
    EXPECT_FALSE(ball.IsLevelRequested());
    // The 10.00 is the level CarryPhantlings gives by default; the 12.50 is the server's.
    EXPECT_EQ(Text(ball, EXPBALL_IDC_RESULT), "p0 10.00 -> 12.50");
    // The Phantling went: the window goes with it.
    g_objHero.ClearPhantlings();
    // Dispatched directly, the command runs at once, so the window can be checked without pumping
    // messages.
    m_pDlg->DispatchCommand(1094, 0);
    EXPECT_FALSE(ball.IsWindowVisible());
}

} // namespace
