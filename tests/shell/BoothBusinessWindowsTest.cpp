// The booth business windows and their amount inputs, played as a person
// does: the server's records come over the loopback peer and go through the
// real parsing, clicks and keys land on the windows' controls through the
// GUI's dispatch, and the business requests reach the peer.
#include "AmountFieldChecks.h"
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/BoothStand.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/trade/DlgBoothAmount.h"
#include "ui/trade/DlgBoothIncome.h"
#include "ui/trade/DlgBoothInvest.h"
#include "ui/trade/DlgBoothMerge.h"
#include "ui/trade/DlgBoothMergeAsk.h"
#include "ui/trade/DlgBoothRent.h"
#include "ui/trade/DlgBoothRent2.h"
#include "ui/trade/DlgBoothTextInput.h"
#include "ui/trade/DlgLongBooth.h"
#include "ui/trade/DlgLongBoothBuy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace boothbusinesswindows {

using testshell::CentreOf;

// Checks which business actions the booth windows allow, refuse or send, by who owns the business,
// the hero's legion rank and the money held. A test usually serves a business record into the
// global hero, opens a window by a click or a command number, acts on its controls, and then looks
// at the text shown, the last chat line, the commands posted or the request sent. Windows often
// hand over to each other through posted commands, so a test either catches the command and
// compares it, or dispatches it itself and pumps. Hero, chat list and windows are shared state, so
// each step builds on what the one before left there.
constexpr OBJID kBusinessHero = 1000991;
constexpr OBJID kBusinessPlace = 41;
constexpr std::uint32_t kBusinessLegion = 77;
constexpr int kBusinessPlaceKind = 110;
// Requests go out as type 1154; the records the tests serve back are 1155 for the business itself
// and 1156 for its figures.
constexpr std::uint16_t kTypeBusinessRequest = 1154;

// The tests fill this by position, so a member added or moved in the middle shifts the values of
// the braced initialisers below. The member order is not the wire order: on the wire the owner
// lies between the two amounts. idOwner is read together with usKind: a hero's id for kind 1
// (personal), a legion's id for kind 2.
struct SBusinessRecord {
    std::uint32_t idBusiness = kBusinessPlace;
    std::uint32_t dwValue = 0;
    std::uint32_t dwGiveUp = 0;
    std::uint64_t u64Funds = 0;
    std::uint64_t u64Amount = 0;
    std::uint64_t u64Amount2 = 0;
    std::uint32_t idOwner = 0;
    std::uint16_t usKind = 1;
    std::string name = "Inn";
};

// Record 1155 as the server sends it (offsets of the whole record).
peer::Bytes BusinessRecord(const SBusinessRecord& r) {
    // The payload lacks the record's first 4 bytes, so 56 fixed bytes stand before the name: with
    // "Inn" it is 59 bytes long.
    peer::Bytes payload(54 + 2 + r.name.size(), 0);
    // Takes whole-record offsets, as the comment above the function counts them, and subtracts the
    // 4 bytes the payload lacks. The type of the value decides how many bytes are written, so each
    // argument must keep the width of its field.
    const auto put = [&](std::size_t offset, auto value) { peer::Put(payload, offset - 4, value); };
    put(4, r.idBusiness);
    put(12, r.dwValue);
    put(16, r.dwGiveUp);
    put(24, r.u64Funds);
    put(32, r.u64Amount);
    put(40, r.idOwner);
    put(48, r.u64Amount2);
    put(56, r.usKind);
    // A count of one string, then that string's length in a single byte, so a name here must stay
    // within 255 characters.
    put(58, static_cast<std::uint8_t>(1));
    put(59, static_cast<std::uint8_t>(r.name.size()));
    // 56 is already a payload offset, equal to record offset 60, right behind the length byte at
    // 59.
    std::copy(r.name.begin(), r.name.end(), payload.begin() + 56);
    return payload;
}

// Record 1156: the figures of one investment.
peer::Bytes FiguresRecord(std::uint32_t idBusiness, std::uint64_t u64Deposit,
                          std::uint64_t u64Income) {
    // These offsets count from the payload's start, unlike those in BusinessRecord: a 4-byte id,
    // then two 8-byte figures at 4 and 12, which makes 20 bytes.
    peer::Bytes payload(20, 0);
    peer::Put(payload, 0, idBusiness);
    peer::Put(payload, 4, u64Deposit);
    peer::Put(payload, 12, u64Income);
    return payload;
}

// Gives each test a hero with 800,000 money and its own short texts for the string ids the windows
// use. The "|" between the placeholders lets a test see which value went into which place, and the
// distinct refusal words tell which check refused.
class BoothBusinessWindows : public testshell::PeerWindows {
protected:
    BoothBusinessWindows()
        : PeerWindows(kBusinessHero, 800000,
                      {{10011, "legion "},         {250138, "%s|%s|%s"},
                       {250139, "%s|%s|%s|%s|%s"}, {250140, "merge %s|%s|%s|%s|%s"},
                       {250141, "%s or %s"},       {250150, "own %s|%s"},
                       {250148, " (personal)"},    {250149, " (legion)"},
                       {250147, "not owner"},      {250152, "own personal"},
                       {250153, "own legion"},     {250154, "not leader"},
                       {250155, "legion poor"},    {250156, "warehouse poor"},
                       {250157, "emoney poor"},    {250158, "less refused"},
                       {250159, "more refused"},   {250165, "nothing to withdraw"},
                       {250166, "no amount"},      {250172, "too poor"}}) {}
    ~BoothBusinessWindows() override {
        // The hero and the windows outlive a single test, so the windows are hidden and the
        // business, funds and money cleared here. A window left open could otherwise change what
        // the next test's record does, as the merger window does when a new record comes.
        for (unsigned id : {333u, 335u, 336u, 337u, 338u, 339u, 340u, 341u, 436u})
            Gi().GetWindow(id)->ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.ClearBusinessInfo();
        g_objHero.ClearBusinessIncome();
        g_objHero.SetSyndicateId(0);
        g_objHero.SetSyndicateFunds(0, 0);
        g_objHero.SetDepotMoney(0, 0);
        g_objHero.SetMoney(0);
        g_objHero.SetEmoney(0);
    }

    // The record, taken in once it arrived (the held one is dropped first,
    // so that an equal record is waited for too).
    void ServeRecord(const SBusinessRecord& r) {
        g_objHero.ClearBusinessInfo();
        // Waits for both id and name, since most tests serve the same id again under another name.
        // The lambda holds r by reference, which is fine as Serve finishes waiting before r goes
        // away.
        Serve(1155, BusinessRecord(r), [&r] {
            return g_objHero.GetBusinessId() == r.idBusiness &&
                   g_objHero.GetBusinessName() == r.name;
        });
    }
    static int LastChannel() {
        const SChatReport* p = g_objChatMsgList.GetLast();
        return p != nullptr ? p->channel : 0;
    }
    // The one business request sent, for the business held unless another
    // id is named: its action, flag and amount.
    std::tuple<int, int, std::uint64_t> OneRequest(std::uint32_t idBusiness = 0) {
        // Sent() hands over what went out since its last call, so a test calls it once beforehand
        // to drop earlier requests. More than one request fails just as none does.
        const std::vector<peer::Record> sent = Sent();
        EXPECT_EQ(sent.size(), 1u);
        // The values returned here match no expected action, so the caller's comparison fails too
        // and no missing record is read.
        if (sent.size() != 1 || sent[0].type != kTypeBusinessRequest)
            return {-1, -1, 0};
        EXPECT_EQ(sent[0].size, 24);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4),
                  idBusiness != 0 ? idBusiness : g_objHero.GetBusinessId());
        // Byte 8 is the action and byte 9 the flag, which for payments tells the currency: 0 for
        // money, 1 for emoney. The amount at 16 is counted in that currency.
        return {sent[0].Get<std::uint8_t>(8), sent[0].Get<std::uint8_t>(9),
                sent[0].Get<std::uint64_t>(16)};
    }
    static bool PostedOnce(const std::vector<std::pair<int, int>>& posted, int nCmd, int nArg) {
        // Other commands may be posted beside it, but the same command and argument posted twice
        // fails.
        return std::count(posted.begin(), posted.end(), std::pair{nCmd, nArg}) == 1;
    }
};

TEST_F(BoothBusinessWindows, ABoothPlaceClickShowsTheSummaryTheRecordFills) {
    CDlgBoothMergeAsk& ask = Gi().m_CDlgBoothMergeAsk;
    testshell::CTestRole* pPlace = HoverRole(kBusinessPlace, kBusinessPlaceKind);
    // Drops whatever was sent before the click, so that OneRequest sees the click's request alone.
    Sent();
    POINT at{};
    QueryDefaultGamemap()->CellToScreen(4, 4, &at.x, &at.y);
    m_pDlg->ClickWorld(0, at, pPlace);
    Pump();
    // The id is passed in because no record has come yet, so the hero holds no business to compare
    // with. Action 1 asks the server for the place's business.
    EXPECT_EQ(OneRequest(kBusinessPlace), std::make_tuple(1, 0, std::uint64_t{0}));
    ASSERT_TRUE(ask.IsWindowVisible());
    EXPECT_EQ(TextOf(ask, CDlgBoothMergeAsk::IDC_TEXT), "");
    // Before the record: the business button does nothing, OK still walks
    // there (a value of 0 never exceeds the money).
    auto posted = testshell::CatchPosted([&] { Click(ask, CDlgBoothMergeAsk::IDC_BUSINESS); });
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(ask.IsWindowVisible());

    // Another player's legion business worth 1,234,567.
    ServeRecord({kBusinessPlace, 1234567, 0, 0, 0, 0, 5, 2, "Inn"});
    // The three places are the name, the word for a legion's business and the value with its
    // digits grouped. A personal business leaves the middle place empty.
    EXPECT_EQ(TextOf(ask, CDlgBoothMergeAsk::IDC_TEXT), "Inn|legion |1,234,567");
    EXPECT_EQ(ask.GetCtrl(CDlgBoothMergeAsk::IDC_BUSINESS)->GetBackGroundAni(),
              "Booth_BoothUniteBuy_Btn");
    // One below the value of 1,234,567 is refused and the window stays; the exact value passes.
    // The value is compared with the hero's money, but this step only posts the walk and pays
    // nothing.
    g_objHero.SetMoney(1234566);
    posted = testshell::CatchPosted([&] { Click(ask, CDlgBoothMergeAsk::IDC_OK); });
    EXPECT_EQ(LastLine(), "too poor");
    EXPECT_EQ(LastChannel(), 2005);
    EXPECT_TRUE(ask.IsWindowVisible());
    g_objHero.SetMoney(1234567);
    posted = testshell::CatchPosted([&] { Click(ask, CDlgBoothMergeAsk::IDC_OK); });
    EXPECT_TRUE(PostedOnce(posted, 45, static_cast<int>(kBusinessPlace)));
    EXPECT_FALSE(ask.IsWindowVisible());

    // The hero's own personal business: its own words and the details
    // picture, and the business button opens the details.
    ask.Open(kBusinessPlace);
    // Owner and kind must agree for a business to count as the hero's own: kind 1 with the hero's
    // id. That picks the text "own %s|%s", whose first place stays empty for a personal business.
    ServeRecord({kBusinessPlace, 900, 0, 0, 0, 0, kBusinessHero, 1, "Mine"});
    EXPECT_EQ(TextOf(ask, CDlgBoothMergeAsk::IDC_TEXT), "own |900");
    EXPECT_EQ(ask.GetCtrl(CDlgBoothMergeAsk::IDC_BUSINESS)->GetBackGroundAni(), "Booth_Detail_Btn");
    Click(ask, CDlgBoothMergeAsk::IDC_BUSINESS);
    EXPECT_FALSE(ask.IsWindowVisible());
    ASSERT_TRUE(Gi().m_CDlgBoothInvest.IsWindowVisible());
    EXPECT_EQ(TextOf(Gi().m_CDlgBoothInvest, CDlgBoothInvest::IDC_TEXT), "Mine||0|0|0");
}

TEST_F(BoothBusinessWindows, TheRecordNamesTheBoothInTheBuyingWindowsTitle) {
    CDlgLongBoothBuy& buy = Gi().m_CDlgLongBoothBuy;
    // The window is open before the record comes, so the title has to change through the record
    // itself, without being opened again.
    buy.ShowDialog(5);
    ServeRecord({kBusinessPlace, 0, 0, 0, 0, 0, 5, 2, "North Gate"});
    EXPECT_EQ(TextOf(buy, CDlgLongBoothBuy::IDC_TITLE), "North Gate (legion)");
    ServeRecord({kBusinessPlace, 0, 0, 0, 0, 0, 5, 1, "South Gate"});
    EXPECT_EQ(TextOf(buy, CDlgLongBoothBuy::IDC_TITLE), "South Gate (personal)");
}

TEST_F(BoothBusinessWindows, TheOwnLongBoothsTitleNamesTheBoothAsTheBuyingWindowDoes) {
    CDlgLongBooth& own = Gi().m_CDlgLongBooth;
    own.ShowDialog(5);
    const struct {
        std::uint16_t usKind;
        const char* pszName;
        const char* pszTitle;
    } cases[] = {{2, "North Gate", "North Gate (legion)"},
                 {1, "South Gate", "South Gate (personal)"}};
    for (const auto& c : cases) {
        SBusinessRecord record;
        record.idOwner = 5;
        record.usKind = c.usKind;
        record.name = c.pszName;
        ServeRecord(record);
        // Here the test calls Refresh itself after the record, where the buying window's title
        // above follows without such a call.
        own.Refresh();
        EXPECT_EQ(TextOf(own, CDlgLongBooth::IDC_TITLE), c.pszTitle) << c.pszName;
    }
}

TEST_F(BoothBusinessWindows, DetailsAndMergerFollowWhoOwnsTheBusiness) {
    CDlgBoothInvest& invest = Gi().m_CDlgBoothInvest;
    CDlgBoothMerge& merge = Gi().m_CDlgBoothMerge;
    struct Case {
        const char* what;
        std::uint16_t usKind;
        std::uint32_t idOwner;
        std::uint32_t nRank;
        std::uint64_t u64LegionFunds;
        bool bGiveUp;       // the give-up button enabled
        bool bPersonal;     // the personal merger enabled
        bool bLegion;       // the legion merger enabled
        const char* legion; // the legion merger's refusal, null: asks box 44
    };
    // The rows also fix the order of the legion merger's checks. The member with rank 10 gets "own
    // legion" and not "not leader", so ownership comes before rank. The personal owner with rank 0
    // and no legion funds gets "not leader", so rank comes before funds. Funds of 5,000,000
    // against the business's 5,000,000 pass, while 4,999,999 is refused.
    const Case cases[] = {
        {"personal owner", 1, kBusinessHero, 0, 0, true, false, false, "not leader"},
        {"owning legion's leader", 2, kBusinessLegion, 1000, 0, true, true, false, "own legion"},
        {"owning legion's member", 2, kBusinessLegion, 10, 0, false, true, false, "own legion"},
        {"other leader, funds equal", 2, 5, 1000, 5000000, false, true, true, nullptr},
        {"other leader, funds short", 2, 5, 1000, 4999999, false, true, true, "legion poor"},
        {"stranger", 1, 5, 10, 9000000, false, true, false, "not leader"},
    };
    g_objHero.SetSyndicateId(kBusinessLegion);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.SetSyndicateRank(c.nRank);
        g_objHero.SetSyndicateFunds(static_cast<std::uint32_t>(c.u64LegionFunds), 0);
        // 11 and 22 are the two amounts and 5,000,000 the funds; three different figures show a
        // swapped place in the merger's text.
        ServeRecord({kBusinessPlace, 0, 0, 5000000, 11, 22, c.idOwner, c.usKind, "Inn"});
        Gi().m_CDlgBoothMergeAsk.Open(kBusinessPlace);
        Click(Gi().m_CDlgBoothMergeAsk, CDlgBoothMergeAsk::IDC_BUSINESS);
        ASSERT_TRUE(invest.IsWindowVisible());
        EXPECT_EQ(invest.GetCtrl(CDlgBoothInvest::IDC_GIVE_UP)->IsWindowEnabled(), c.bGiveUp);
        g_objChatMsgList.Clear();
        // A give-up press by a stranger is refused; by the owner it asks.
        if (!c.bGiveUp) {
            // The handler is called directly because the button is disabled in these cases; the
            // refusal must come from the handler's own check.
            invest.OnGiveUp();
            EXPECT_EQ(LastLine(), "not owner");
        }
        Click(invest, CDlgBoothInvest::IDC_MERGE);
        ASSERT_TRUE(merge.IsWindowVisible());
        EXPECT_FALSE(invest.IsWindowVisible());
        // For a legion's business this is "merge Inn|legion |11|22|5,000,000"; for a personal one
        // the second place is empty.
        EXPECT_EQ(TextOf(merge, CDlgBoothMerge::IDC_TEXT), std::string("merge Inn|") +
                                                               (c.usKind == 2 ? "legion " : "") +
                                                               "|11|22|5,000,000");
        EXPECT_EQ(merge.GetCtrl(CDlgBoothMerge::IDC_PERSONAL)->IsWindowEnabled(), c.bPersonal);
        EXPECT_EQ(merge.GetCtrl(CDlgBoothMerge::IDC_LEGION)->IsWindowEnabled(), c.bLegion);
        // The handlers hold their own tests, in their order.
        const auto posted = testshell::CatchPosted([&] { merge.OnLegionMerge(); });
        if (c.legion != nullptr) {
            EXPECT_EQ(LastLine(), c.legion);
            EXPECT_TRUE(merge.IsWindowVisible());
            const auto personal = testshell::CatchPosted([&] { merge.OnPersonalMerge(); });
            if (c.bPersonal) {
                // 79 is the command that opens the payment choice.
                EXPECT_TRUE(PostedOnce(personal, 79, 0));
            } else {
                EXPECT_EQ(LastLine(), "own personal");
            }
        } else {
            EXPECT_TRUE(PostedOnce(posted, 81, 0));
        }
        // Hidden before the next row, since a record that finds the merger shown brings up the
        // summary by itself.
        merge.ShowDialog(0);
    }
}

TEST_F(BoothBusinessWindows, TheIncomeWindowAsksItsFiguresAndOffersTheDepositToItsOwner) {
    CDlgBoothIncome& income = Gi().m_CDlgBoothIncome;
    g_objHero.SetSyndicateId(kBusinessLegion);
    g_objHero.SetSyndicateRank(10);
    ServeRecord({kBusinessPlace, 0, 0, 0, 0, 0, kBusinessLegion, 2, "Inn"});
    Sent();

    // The legion investment seen by a member: the figures are asked, the
    // deposit section shows, withdrawing is the leader's.
    m_pDlg->DispatchCommand(80, 2);
    Pump();
    ASSERT_TRUE(income.IsWindowVisible());
    EXPECT_EQ(OneRequest(), std::make_tuple(12, 0, std::uint64_t{0}));
    EXPECT_EQ(TextOf(income, CDlgBoothIncome::IDC_INCOME), "");
    EXPECT_TRUE(income.GetCtrl(CDlgBoothIncome::IDC_DEPOSIT)->IsWindowVisible());
    EXPECT_FALSE(income.GetCtrl(CDlgBoothIncome::IDC_WITHDRAW)->IsWindowEnabled());
    // The member may press both deposit buttons; the refusal comes as a line, each button with its
    // own words.
    Click(income, CDlgBoothIncome::IDC_INCREASE);
    EXPECT_EQ(LastLine(), "more refused");
    Click(income, CDlgBoothIncome::IDC_DECREASE);
    EXPECT_EQ(LastLine(), "less refused");

    // Figures of another business are late and change nothing; the held
    // one's fill the window.
    ASSERT_TRUE(m_peer.SendRecord(1156, FiguresRecord(kBusinessPlace + 1, 7, 8)));
    // Waiting for any income but 0, and not for 1234, lets a wrongly accepted late record be
    // noticed: its income of 8 would end the wait and the text below would not be "1,234".
    Serve(1156, FiguresRecord(kBusinessPlace, 3000000, 1234),
          [] { return g_objHero.GetBusinessIncome() != 0; });
    EXPECT_EQ(TextOf(income, CDlgBoothIncome::IDC_INCOME), "1,234");
    EXPECT_EQ(TextOf(income, CDlgBoothIncome::IDC_DEPOSIT), "3,000,000");

    // The personal investment of a business the hero does not own: no
    // deposit section; nothing to withdraw is refused, income asks box 49.
    m_pDlg->DispatchCommand(80, 1);
    Pump();
    EXPECT_EQ(OneRequest(), std::make_tuple(11, 0, std::uint64_t{0}));
    EXPECT_FALSE(income.GetCtrl(CDlgBoothIncome::IDC_DEPOSIT)->IsWindowVisible());
    EXPECT_FALSE(income.GetCtrl(CDlgBoothIncome::IDC_INCREASE)->IsWindowVisible());
    // Opening the other side drops the figures held, so the 1,234 of the legion's side cannot
    // stand as the personal income while the answer is awaited.
    EXPECT_EQ(g_objHero.GetBusinessIncome(), 0) << "asked anew";
    Click(income, CDlgBoothIncome::IDC_WITHDRAW);
    EXPECT_EQ(LastLine(), "nothing to withdraw");
    EXPECT_EQ(LastChannel(), 2017);
    EXPECT_TRUE(income.IsWindowVisible());
    Serve(1156, FiguresRecord(kBusinessPlace, 0, 500),
          [] { return g_objHero.GetBusinessIncome() == 500; });
    const auto posted =
        testshell::CatchPosted([&] { Click(income, CDlgBoothIncome::IDC_WITHDRAW); });
    EXPECT_TRUE(PostedOnce(posted, 92, 0));
    EXPECT_FALSE(income.IsWindowVisible());

    // The box's amount reaches the server only above 0.
    for (const auto& [nCmd, nAction] : {std::pair{86, 7}, {91, 8}, {93, 9}, {95, 10}}) {
        SCOPED_TRACE(nCmd);
        // A negative amount turned into the request's unsigned 64-bit field would become a huge
        // one, so -5 has to stop before anything is sent.
        for (int nRefused : {0, -5})
            m_pDlg->DispatchCommand(static_cast<std::uint32_t>(nCmd), nRefused);
        EXPECT_TRUE(Sent().empty());
        // The largest amount a 32-bit command argument can carry must arrive unchanged in the
        // 64-bit field.
        m_pDlg->DispatchCommand(static_cast<std::uint32_t>(nCmd), 2147483647);
        EXPECT_EQ(OneRequest(), std::make_tuple(nAction, 0, std::uint64_t{2147483647}));
    }

    // The legion's leader and the personal side ask the deposit's change by
    // their investment's own commands, and the window closes.
    g_objHero.SetSyndicateRank(boothbusiness::LEGION_LEADER_RANK);
    for (const auto& [bPersonal, nMore, nLess] : {std::tuple{false, 85, 90}, {true, 87, 89}}) {
        SCOPED_TRACE(bPersonal);
        income.Open(bPersonal);
        EXPECT_TRUE(
            PostedOnce(testshell::CatchPosted([&] { income.OnIncreaseDeposit(); }), nMore, 0));
        EXPECT_FALSE(income.IsWindowVisible());
        // Opened again because the increase above has closed it.
        income.Open(bPersonal);
        EXPECT_TRUE(
            PostedOnce(testshell::CatchPosted([&] { income.OnDecreaseDeposit(); }), nLess, 0));
        EXPECT_FALSE(income.IsWindowVisible());
    }
}

TEST_F(BoothBusinessWindows, ANewRecordPutsTheSummaryInPlaceOfTheBusinessWindows) {
    ServeRecord({kBusinessPlace, 0, 0, 0, 0, 0, 5, 1, "Inn"});
    // Both windows are shown over the held "Inn", so one new record shows the two behaviours side
    // by side: the merger gives way, the deposit input stays.
    Gi().m_CDlgBoothMerge.ShowDialog(5);
    Gi().m_CDlgBoothRent.ShowDialog(5);
    ServeRecord({kBusinessPlace, 300, 0, 0, 0, 0, 5, 1, "Tavern"});
    EXPECT_FALSE(Gi().m_CDlgBoothMerge.IsWindowVisible());
    ASSERT_TRUE(Gi().m_CDlgBoothMergeAsk.IsWindowVisible());
    EXPECT_EQ(TextOf(Gi().m_CDlgBoothMergeAsk, CDlgBoothMergeAsk::IDC_TEXT), "Tavern||300");
    EXPECT_TRUE(Gi().m_CDlgBoothRent.IsWindowVisible()) << "the deposit inputs stay";

    // Without one of them shown, the summary does not come up by itself.
    Gi().m_CDlgBoothMergeAsk.ShowDialog(0);
    // The deposit input is still open at this point, so this also shows that it does not count as
    // a window that calls up the summary.
    ServeRecord({kBusinessPlace, 300, 0, 0, 0, 0, 5, 1, "Inn"});
    EXPECT_FALSE(Gi().m_CDlgBoothMergeAsk.IsWindowVisible());
}

TEST_F(BoothBusinessWindows, ThePaymentChoiceAsksEmoneyOrPaysFromTheWarehouse) {
    CDlgBoothRent2& pay = Gi().m_CDlgBoothRent2;
    struct Case {
        std::uint64_t u64Funds;
        const char* text;
        std::uint64_t u64Emoney; // the asked emoney
    };
    // The expected figures fit 14 emoney for 1,000,000 money. Funds of 1 come to far less than one
    // emoney at that rate, yet 1 is asked, so even the smallest business is not free.
    for (const Case& c : {Case{1000000, "1,000,000 or 14", 14}, Case{1, "1 or 1", 1}}) {
        SCOPED_TRACE(c.u64Funds);
        ServeRecord({kBusinessPlace, 0, 0, c.u64Funds, 0, 0, 5, 1, "Inn"});
        Sent();
        m_pDlg->DispatchCommand(79, 0);
        Pump();
        ASSERT_TRUE(pay.IsWindowVisible());
        EXPECT_EQ(TextOf(pay, CDlgBoothRent2::IDC_TEXT), c.text);
        // One emoney short is refused, the exact amount goes through; for funds of 1 the short
        // case is 0 emoney.
        g_objHero.SetEmoney(c.u64Emoney - 1);
        g_objChatMsgList.Clear();
        Click(pay, CDlgBoothRent2::IDC_EMONEY);
        EXPECT_EQ(LastLine(), "emoney poor");
        g_objHero.SetEmoney(c.u64Emoney);
        auto posted = testshell::CatchPosted([&] { Click(pay, CDlgBoothRent2::IDC_EMONEY); });
        EXPECT_TRUE(PostedOnce(posted, 83, 0));
        EXPECT_FALSE(pay.IsWindowVisible());
        // The box's OK pays the asked emoney.
        m_pDlg->DispatchCommand(83, 0);
        Pump();
        ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(46));
        m_pDlg->m_dlgMsgBox.OnOK();
        // Flag 1 and the amount in emoney: for funds of 1,000,000 the request carries 14, not the
        // money.
        EXPECT_EQ(OneRequest(), std::make_tuple(3, 1, c.u64Emoney));

        // The warehouse pays when it holds the funds, exactly included.
        m_pDlg->DispatchCommand(79, 0);
        Pump();
        g_objHero.SetDepotMoney(static_cast<std::uint32_t>(c.u64Funds - 1), 0);
        Click(pay, CDlgBoothRent2::IDC_WAREHOUSE);
        EXPECT_EQ(LastLine(), "warehouse poor");
        EXPECT_TRUE(Sent().empty());
        g_objHero.SetDepotMoney(static_cast<std::uint32_t>(c.u64Funds), 0);
        Click(pay, CDlgBoothRent2::IDC_WAREHOUSE);
        EXPECT_EQ(OneRequest(), std::make_tuple(3, 0, c.u64Funds));
        EXPECT_FALSE(pay.IsWindowVisible());
    }
}

TEST_F(BoothBusinessWindows, TypedDepositsStayWithinWhatTheHeroHasAndAboveZero) {
    ServeRecord({kBusinessPlace, 0, 0, 0, 0, 0, kBusinessHero, 1, "Inn"});
    CDlgBoothRent& rent = Gi().m_CDlgBoothRent;
    struct Case {
        std::uint32_t dwWarehouse;
        std::string typed;
        std::string shown;
        int nCaretFromEnd;
    };
    // The typed "^" takes the caret to the front. So "12^5" puts the 5 before the 12 and gives
    // "512", with the caret behind the 5 and two places from the end. "5^-" makes a negative
    // number, which becomes 0 with the caret before it. The row of 23 nines is too long for 64
    // bits and must still end at the warehouse's 1,000,000 instead of wrapping round.
    for (const Case& c : {Case{1000000, "12345", "12,345", 0}, Case{500, "1000", "500", 0},
                          Case{1000000, "05", "5", 0}, Case{1000000, "abc", "0", 0},
                          Case{1000000, "5^-", "0", 1}, Case{1000000, "12^5", "512", 2},
                          Case{1000000, "99999999999999999999999", "1,000,000", 0}}) {
        SCOPED_TRACE(c.typed);
        g_objHero.SetDepotMoney(c.dwWarehouse, 0);
        m_pDlg->DispatchCommand(87, 0);
        Pump();
        ASSERT_TRUE(rent.IsWindowVisible());
        // Each opening starts with an empty field, so no row inherits the digits of the one
        // before.
        EXPECT_EQ(rent.AmountEdit().GetWindowText(), "");
        Type(rent, CDlgBoothRent::IDC_AMOUNT, c.typed);
        testshell::ExpectAmountShown(rent.AmountEdit(), c.shown, c.nCaretFromEnd);
        rent.ShowDialog(0);
    }
    // An empty warehouse turns every amount into 0, which pays nothing; an
    // amount within it pays from it.
    Sent();
    g_objHero.SetDepotMoney(0, 0);
    m_pDlg->DispatchCommand(87, 0);
    Pump();
    Click(rent, CDlgBoothRent::IDC_WAREHOUSE);
    EXPECT_EQ(LastLine(), "no amount");
    // With nothing in the warehouse the limit is 0, so 700 is cut to 0 and the second press is
    // refused like the empty field was.
    Type(rent, CDlgBoothRent::IDC_AMOUNT, "700");
    EXPECT_EQ(rent.AmountEdit().GetWindowText(), "0");
    Click(rent, CDlgBoothRent::IDC_WAREHOUSE);
    EXPECT_TRUE(Sent().empty());
    // The refusals left the window open, so the same field is used again, now under a limit of
    // 1,000.
    g_objHero.SetDepotMoney(1000, 0);
    Type(rent, CDlgBoothRent::IDC_AMOUNT, "700");
    Click(rent, CDlgBoothRent::IDC_WAREHOUSE);
    EXPECT_EQ(OneRequest(), std::make_tuple(7, 0, std::uint64_t{700}));
    EXPECT_FALSE(rent.IsWindowVisible());

    // Emoney: the worth in money beside the typed amount, the amount never
    // past the hero's emoney; OK pays the emoney.
    CDlgBoothAmount& amount = Gi().m_CDlgBoothAmount;
    g_objHero.SetEmoney(50);
    m_pDlg->DispatchCommand(87, 0);
    Pump();
    const auto posted = testshell::CatchPosted([&] { Click(rent, CDlgBoothRent::IDC_EMONEY); });
    EXPECT_TRUE(PostedOnce(posted, 88, 0));
    m_pDlg->DispatchCommand(88, 0);
    Pump();
    ASSERT_TRUE(amount.IsWindowVisible());
    EXPECT_EQ(amount.AmountEdit().GetWindowText(), "0");
    EXPECT_EQ(TextOf(amount, CDlgBoothAmount::IDC_WORTH), "0");
    // The worth is the amount times 1,000,000 divided by 14, rounded down: 7 gives 500,000
    // exactly, 1 gives 71,428. 51 is cut to the 50 emoney held before its worth is worked out,
    // hence 3,571,428.
    for (const auto& [typed, shown, worth] : {std::tuple{"7", "7", "500,000"},
                                              {"1", "1", "71,428"},
                                              {"51", "50", "3,571,428"},
                                              {"x", "0", "0"}}) {
        SCOPED_TRACE(typed);
        Type(amount, CDlgBoothAmount::IDC_AMOUNT, typed);
        EXPECT_EQ(amount.AmountEdit().GetWindowText(), shown);
        EXPECT_EQ(TextOf(amount, CDlgBoothAmount::IDC_WORTH), worth);
    }
    // Relies on the "x" row being last, as it leaves 0 in the field for this press.
    Click(amount, CDlgBoothAmount::IDC_OK);
    EXPECT_EQ(LastLine(), "emoney poor");
    EXPECT_EQ(LastChannel(), 2005) << "0 is refused as a system line";
    EXPECT_TRUE(Sent().empty());
    Type(amount, CDlgBoothAmount::IDC_AMOUNT, "7");
    Click(amount, CDlgBoothAmount::IDC_OK);
    // The request carries the 7 emoney typed, not their worth of 500,000; flag 1 marks the
    // currency.
    EXPECT_EQ(OneRequest(), std::make_tuple(7, 1, std::uint64_t{7}));
    EXPECT_FALSE(amount.IsWindowVisible());
}

TEST_F(BoothBusinessWindows, RentedHoursAreOneToTwentyAndPaidForInFull) {
    CDlgBoothTextInput& hours = Gi().m_CDlgBoothTextInput;
    // The confirmation's text takes the hours as an int and the cost as a 64-bit number, in that
    // order.
    GameDataSetQuery()->SetStr(251095, "%d hours, %I64d");
    // Gives the hero a booth to rent hours for; both the place's id and the number 42 return in
    // the request checked at the end.
    testsupport::OpenHeroBoothAt(kBusinessPlace, 42);
    struct Case {
        const char* typed;
        std::uint64_t u64Money;
        int nBox; // 211 asks, 210 refuses
    };
    // An hour costs 100,000, so 20 hours need 2,000,000 and 1,999,999 falls one short. The other
    // refused rows have 5,000,000, more than the 2,100,000 that 21 hours would cost, so it is the
    // range that refuses them. The last one is also too big for 32 bits.
    for (const Case& c : {Case{"20", 2000000, 211}, Case{"20", 1999999, 210},
                          Case{"1", 100000, 211}, Case{"0", 5000000, 210}, Case{"-3", 5000000, 210},
                          Case{"21", 5000000, 210}, Case{"99999999999", 5000000, 210}}) {
        SCOPED_TRACE(c.typed);
        g_objHero.SetMoney(c.u64Money);
        hours.ShowDialog(5);
        Type(hours, CDlgBoothTextInput::IDC_HOURS, c.typed);
        Click(hours, CDlgBoothTextInput::IDC_OK);
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nBox));
        EXPECT_EQ(hours.IsWindowVisible(), c.nBox == 210) << "a refusal leaves it open";
        // Box and input are both hidden, so the next row's check cannot be met by the box of this
        // one.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        hours.ShowDialog(0);
    }
    // The confirmation's OK asks the server for the hours.
    Sent();
    g_objHero.SetMoney(2000000);
    hours.ShowDialog(5);
    Type(hours, CDlgBoothTextInput::IDC_HOURS, "20");
    Click(hours, CDlgBoothTextInput::IDC_OK);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(211));
    m_pDlg->m_dlgMsgBox.OnOK();
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Renting goes out as a booth record, type 1132, not as a business request, so OneRequest does
    // not fit here.
    EXPECT_EQ(sent[0].type, 1132);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 12);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kBusinessPlace);
    // The price field stays 0: the request names only the hours, at 32, and not the cost worked
    // out for the confirmation.
    EXPECT_EQ(sent[0].Get<std::uint64_t>(24), 0u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(32), 20u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(40), 42u);
}

} // namespace boothbusinesswindows
