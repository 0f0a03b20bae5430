// The late feature rows of the main dialog's command table: the new
// auction's bid close on the wire, the training ground's member query, the
// furnaces, the point reset, appointments and fusion, and the refreshes that
// reach their windows only when the row says so.
#include "InGameDlgFixture.h"

#include "feature/AccountGuard.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/NewAuction.h"
#include "feature/Phantling.h"
#include "feature/PhantlingBag.h"
#include "feature/PointReset.h"
#include "feature/Trade.h"
#include "feature/TrainingGround.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs feature commands through the main dialog with a live connection to a test peer, so that a
// row's messages can be read back as bytes while its windows are checked directly. A test usually
// drains the peer, dispatches a command and reads what arrived since. Windows and managers keep
// running counters, so many checks compare a count with the one taken just before the dispatch.
// The hero and several tables are globals shared between tests, and the destructor resets the
// parts used here.
class LateFeatRowsTest : public testshell::InGameDlg {
protected:
    static constexpr OBJID kLateFeatHeroId = 1000555;

    LateFeatRowsTest() : InGameDlg(kLateFeatHeroId, 800000) {
        // The client connects and the peer then accepts; until both have happened Sent() has no
        // connection to read from.
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }
    ~LateFeatRowsTest() override {
        // Closes the client's side while m_peer still exists: members are destroyed after this
        // body has run.
        g_objNetwork.Destroy();
        g_objHero.ClearPhantlings();
        g_objHero.GetTrade().Reset();
        if (CNewAuction* pAuction = g_objHero.GetNewAuction())
            pAuction->Reset();
        g_objHero.GetPointReset().SetLastResult(SPointResetResult{});
        g_objWeaponMastery.Clear();
        g_objHero.GetPhantlingBag().Reset();
        RoleDataExQuery()->Clear();
        RoleDataQuery()->Clear();
    }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    // The result of GetWindow is dereferenced unchecked, so the id must be that of a window the
    // interface has.
    CMyYvDialog& Win(unsigned nDialogId) { return *Gi().GetWindow(nDialogId); }
    void Show(unsigned nDialogId, bool bShow) { Win(nDialogId).ShowDialog(bShow ? 5 : 0); }
    std::vector<peer::Record> Sent() {
        // Lets the client do its network work first, then reads what reached the peer. Records are
        // handed out once, so a call returns those since the last one; tests call it early to
        // throw away what came before.
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    static std::pair<std::string, int> LateFeatLastLine() {
        const std::size_t n = g_objChatMsgList.GetAmount();
        // An empty list gives an empty text and channel 0. Without this check n - 1 would wrap
        // round, since the amount is unsigned.
        if (n == 0)
            return {};
        const SChatLine* line = g_objChatMsgList.GetLine(n - 1);
        return {line->text, line->channel};
    }

    // The UI commands the row posted, in order, without running them.
    std::vector<int> LateFeatPosted(std::uint32_t nCmd, int nArg) {
        std::vector<int> ids;
        // The arguments of the posted commands are dropped; callers compare just the command ids.
        for (const auto& [nPosted, nArgPosted] : PostedBy(nCmd, nArg))
            ids.push_back(nPosted);
        return ids;
    }

    peer::GamePeer m_peer;
};

TEST_F(LateFeatRowsTest, TheBidCloseAsksForTheHistoryListingOnTheWire) {
    CDlgAuctionCountdown& countdown = Gi().m_CDlgAuctionCountdown;
    CDlgAuctionCurrent& current = Gi().m_CDlgAuctionCurrent;
    Sent();

    m_pDlg->DispatchCommand(7204, 0);
    EXPECT_TRUE(countdown.IsWindowVisible());
    EXPECT_TRUE(countdown.IsRunning());
    EXPECT_EQ(countdown.GetSeconds(), CDlgAuctionCountdown::COUNTDOWN_DEFAULT);
    EXPECT_EQ(countdown.GetStartTime(), 800000u);
    // The clock starts at 800000, so after this step the restart by 7205 must record 800500. That
    // tells a real restart from one that merely changes the seconds to 30.
    m_clock.Advance(500);
    m_pDlg->DispatchCommand(7205, 0);
    EXPECT_EQ(countdown.GetSeconds(), 30);
    EXPECT_EQ(countdown.GetStartTime(), 800500u);
    EXPECT_TRUE(Sent().empty());

    // Both windows up: the bid closes, the countdown stops and goes.
    Show(CDlgAuctionCurrent::IDD, true);
    // A value with four different bytes, so that a wrong offset or byte order in the sent record
    // would show at offset 12.
    Gi().m_CDlgAuctionHistory.SetListingId(0x01020304);
    m_pDlg->DispatchCommand(7206, 0);
    EXPECT_TRUE(current.IsBidClosed());
    EXPECT_FALSE(countdown.IsRunning());
    EXPECT_FALSE(countdown.IsWindowVisible());
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Offsets in a record count from its start. The first four bytes hold size and type, so offset
    // 4 is the first byte of the message's own fields.
    EXPECT_EQ(sent[0].size, 87);
    EXPECT_EQ(sent[0].type, 1175);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 5);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 0x01020304u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(24), 0u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(28), 0u);

    // Hidden windows are left as they are; the request still goes.
    current.Refresh();
    Show(CDlgAuctionCurrent::IDD, false);
    // 7205 sets the countdown running again before its window is hidden. The next 7206 must then
    // leave it running, which is how the test sees that a hidden window was not touched.
    m_pDlg->DispatchCommand(7205, 0);
    Show(CDlgAuctionCountdown::IDD, false);
    m_pDlg->DispatchCommand(7206, 0);
    EXPECT_FALSE(current.IsBidClosed());
    EXPECT_TRUE(countdown.IsRunning());
    // One request went out although neither window was shown: the message does not depend on them.
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(LateFeatRowsTest, AListingChangeClosesOrRefreshesTheCurrentPage) {
    CDlgAuctionCurrent& current = Gi().m_CDlgAuctionCurrent;
    CNewAuction* pAuction = g_objHero.GetNewAuction();
    ASSERT_NE(pAuction, nullptr);
    struct LateFeatListingCase {
        const char* pszName;
        std::uint64_t u64Price;
        bool bClosed;
        unsigned nRefreshes;
    };
    for (const LateFeatListingCase& c :
         {LateFeatListingCase{"", 0, true, 0}, LateFeatListingCase{"Jade", 0, false, 1},
          LateFeatListingCase{"", 5000, false, 1}}) {
        // Starts each round from an empty listing, so a name or price from the round before can't
        // keep the bid open.
        pAuction->Reset();
        pAuction->GetListing().strName = c.pszName;
        pAuction->SetMinBid(c.u64Price);
        const unsigned nBefore = current.GetRefreshCount();
        // The page closes when the listing has neither a name nor a price. Either one is enough to
        // get a refresh instead: "Jade" with 0, or no name with 5000.
        m_pDlg->DispatchCommand(7208, 0);
        EXPECT_EQ(current.IsBidClosed(), c.bClosed) << c.pszName << c.u64Price;
        EXPECT_EQ(current.GetRefreshCount() - nBefore, c.nRefreshes) << c.pszName << c.u64Price;
        // A refresh reopens the bid. The first case leaves it closed, and the next one needs an
        // open page to start from.
        current.Refresh();
    }
}

TEST_F(LateFeatRowsTest, TheTrainingGroundRows) {
    GameDataSetQuery()->SetStr(170071, "members");
    CDlgTrainProgress& progress = Gi().m_CDlgTrainProgress;
    Sent();

    m_pDlg->DispatchCommand(5008, 0);
    // The row also writes a chat line, with string 170071 as its text and 2005 as its channel.
    EXPECT_EQ(LateFeatLastLine(), std::make_pair(std::string("members"), 2005));
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 36);
    EXPECT_EQ(sent[0].type, 2085);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 7);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(33), 0);
    // Reads four bytes at 8, 12 and so on up to 32. The last read covers bytes 32 to 35, which is
    // the end of the 36-byte record, so nothing but zeros follows offset 8.
    for (std::size_t offset = 8; offset < 33; offset += 4)
        EXPECT_EQ(sent[0].Get<std::uint32_t>(offset), 0u) << offset;

    m_pDlg->DispatchCommand(5003, 77);
    EXPECT_TRUE(progress.IsTimerRunning());
    EXPECT_EQ(progress.GetValue(), 77u);
    m_pDlg->DispatchCommand(5004, 0);
    // 5004 stops the timer that 5003 started and brings up window 547, so the two commands are
    // tested in that order.
    EXPECT_FALSE(progress.IsTimerRunning());
    EXPECT_TRUE(Win(547).IsWindowVisible());

    // Another role's level-up leaves the hero's progress alone.
    const unsigned nBefore = progress.GetRefreshCount();
    m_pDlg->DispatchCommand(5005, 4242);
    EXPECT_EQ(progress.GetRefreshCount(), nBefore);
    // The argument is a role id. Just the hero's own id refreshes the progress window, while 4242
    // above left the count as it was.
    m_pDlg->DispatchCommand(5005, static_cast<int>(kLateFeatHeroId));
    EXPECT_EQ(progress.GetRefreshCount(), nBefore + 1);
}

TEST_F(LateFeatRowsTest, TheFurnacesTakeTheirAnswers) {
    CDlgHerbFurnace& small = Gi().m_CDlgHerbFurnace;
    CDlgHerbFurnaceEx& large = Gi().m_CDlgHerbFurnaceEx;
    struct LateFeatFurnaceCase {
        int nArg;
        int nLevel;
        int nStep;
    };
    for (const LateFeatFurnaceCase& c :
         {LateFeatFurnaceCase{57, 5, 7}, LateFeatFurnaceCase{0, 0, 0}, LateFeatFurnaceCase{9, 0, 9},
          LateFeatFurnaceCase{130, 13, 0}}) {
        // One argument carries two numbers: the level is the argument divided by ten and the step
        // is the remainder. So 57 is level 5, step 7, and 130 is level 13, step 0.
        m_pDlg->DispatchCommand(8000, c.nArg);
        EXPECT_EQ(std::make_pair(large.GetLevel(), large.GetStep()),
                  std::make_pair(c.nLevel, c.nStep))
            << c.nArg;
    }
    m_pDlg->DispatchCommand(8001, 0);
    // Argument 0 goes to the small furnace and 4 to the large one. The counts add up, so the 1 for
    // the small furnace in the second check is still the one from here.
    EXPECT_EQ(std::make_pair(small.GetUpdateCount(), large.GetUpdateCount()),
              std::make_pair(1u, 0u));
    m_pDlg->DispatchCommand(8001, 4);
    EXPECT_EQ(std::make_pair(small.GetUpdateCount(), large.GetUpdateCount()),
              std::make_pair(1u, 1u));
    m_pDlg->DispatchCommand(8002, 0);
    EXPECT_EQ(large.GetState(), 1);
}

TEST_F(LateFeatRowsTest, ThePointResetShowsTheResultsItIsGiven) {
    CDlgPointReset& reset = Gi().m_CDlgPointReset;
    SPointResetResult result;
    result.id = kLateFeatHeroId;
    for (int i = 0; i < POINTRESET_POINTS; ++i)
        result.usPoint[i] = static_cast<std::uint16_t>(10 + i);
    // 4054 takes no id in its argument; it shows this stored result, so the result must be in
    // place before the dispatch.
    g_objHero.GetPointReset().SetLastResult(result);

    m_pDlg->DispatchCommand(4054, 0);
    EXPECT_TRUE(reset.IsHeroResult());
    EXPECT_EQ(reset.GetResult().id, kLateFeatHeroId);
    // Point i was filled with 10 + i, so index 6 must read 16. A shifted copy would give another
    // number.
    EXPECT_EQ(reset.GetResult().usPoint[6], 16);
    m_pDlg->DispatchCommand(4055, 70000012);
    EXPECT_FALSE(reset.IsHeroResult());
    // The stored result still carries the hero's id, so the id shown here comes from the command's
    // argument.
    EXPECT_EQ(reset.GetResult().id, 70000012u);

    // A changed way of spreading points drops the pending ones, with a card.
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    // Emptied so that the card at index 0 is the one this row adds.
    pCards->Clear();
    m_pDlg->DispatchCommand(4056, 1);
    EXPECT_EQ(Gi().m_CDlgEquipment.GetPendingClearCount(), 1u);
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCard(0), 50016);

    // The amount input reopens only over a shown window.
    const unsigned nBefore = reset.GetRefreshCount();
    m_pDlg->DispatchCommand(4057, 0);
    EXPECT_EQ(reset.GetAmountOpenCount(), 0u);
    Show(CDlgPointReset::IDD, true);
    m_pDlg->DispatchCommand(4057, 0);
    EXPECT_EQ(reset.GetAmountOpenCount(), 1u);
    // The window was refreshed by two dispatches, yet the amount input opened once, in the
    // dispatch made while the window was shown.
    EXPECT_EQ(reset.GetRefreshCount(), nBefore + 2);
}

TEST_F(LateFeatRowsTest, AppointAnswersCloseOnlyTheWindowOfThatPhantling) {
    GameDataSetQuery()->SetStr(160363, "refused");
    CDlgPetAppoint& appoint = Gi().m_CDlgPetAppoint;
    // The three windows that show the outcome. Command 4030 refreshes them; 4031 leaves them alone
    // and writes a chat line instead.
    const unsigned kBoards[] = {496, 498, 497};
    struct LateFeatAppointCase {
        std::uint32_t nCmd;
        int idAnswered;
        bool bAppointShown; // after the row
        unsigned nBoardRefreshes;
        bool bLine;
    };
    for (const LateFeatAppointCase& c : {LateFeatAppointCase{4030, 5, false, 1, false},
                                         LateFeatAppointCase{4030, 6, true, 1, false},
                                         LateFeatAppointCase{4031, 5, false, 0, true},
                                         LateFeatAppointCase{4031, 6, true, 0, true}}) {
        g_objChatMsgList.Clear();
        // The window stands for Phantling 5 in each round, so an answer for 5 closes it and one
        // for 6 leaves it up. Window 501 closes in either case.
        appoint.SetPhantling(5);
        Show(CDlgPetAppoint::IDD, true);
        Show(501, true);
        unsigned nBefore[3];
        // The counts run on through the rounds, so each round takes its own starting values and
        // compares the difference.
        for (int i = 0; i < 3; ++i)
            nBefore[i] = Win(kBoards[i]).GetRefreshCount();
        m_pDlg->DispatchCommand(c.nCmd, c.idAnswered);
        EXPECT_FALSE(Win(501).IsWindowVisible()) << c.nCmd << " " << c.idAnswered;
        EXPECT_EQ(appoint.IsWindowVisible(), c.bAppointShown) << c.nCmd << " " << c.idAnswered;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Win(kBoards[i]).GetRefreshCount() - nBefore[i], c.nBoardRefreshes)
                << c.nCmd << " " << kBoards[i];
        EXPECT_EQ(g_objChatMsgList.GetAmount(), c.bLine ? 1u : 0u) << c.nCmd;
    }
    EXPECT_EQ(LateFeatLastLine(), std::make_pair(std::string("refused"), 2017));

    // 4032 moves the appointment window to the Phantling it names.
    const unsigned nBefore = appoint.GetRefreshCount();
    m_pDlg->DispatchCommand(4032, 9);
    EXPECT_EQ(appoint.GetPhantling(), 9u);
    EXPECT_EQ(appoint.GetRefreshCount(), nBefore + 1);

    Gi().m_CDlgPetAutoAppoint.SetPending(true);
    m_pDlg->DispatchCommand(4042, 0);
    EXPECT_FALSE(Gi().m_CDlgPetAutoAppoint.IsPending());
}

TEST_F(LateFeatRowsTest, FusionResultsPostTheirRedraw) {
    CDlgPetFusion& fusion = Gi().m_CDlgPetFusion;
    // The command is caught and not run, so this checks that the row asks for the redraw, not the
    // redraw itself.
    EXPECT_EQ(LateFeatPosted(4000, 321), std::vector<int>{1094});
    EXPECT_EQ(std::make_pair(fusion.GetResultKind(), fusion.GetResultValue()),
              std::make_pair(1, 321));
    // 4006 stores its value under kind 0 and posts nothing, unlike 4000 with kind 1. Both add to
    // the result count.
    EXPECT_TRUE(LateFeatPosted(4006, 12).empty());
    EXPECT_EQ(std::make_pair(fusion.GetResultKind(), fusion.GetResultValue()),
              std::make_pair(0, 12));
    EXPECT_EQ(fusion.GetResultCount(), 2u);
}

TEST_F(LateFeatRowsTest, RefreshesReachTheirWindowsAsTheRowsSay) {
    // Refreshed whether shown or not.
    struct LateFeatRefreshCase {
        std::uint32_t nCmd;
        std::vector<unsigned> windows;
    };
    for (const LateFeatRefreshCase& c :
         {LateFeatRefreshCase{3004, {453, 258}}, LateFeatRefreshCase{3005, {458}},
          LateFeatRefreshCase{4040, {497}}, LateFeatRefreshCase{4041, {496}},
          LateFeatRefreshCase{4052, {552}}, LateFeatRefreshCase{4053, {552}},
          LateFeatRefreshCase{5002, {544}}, LateFeatRefreshCase{7201, {539}},
          LateFeatRefreshCase{7202, {536}}, LateFeatRefreshCase{7203, {538}},
          LateFeatRefreshCase{7207, {537}}}) {
        // Taken anew for each command, because some windows serve two rows: 552 is refreshed by
        // 4052 and again by 4053.
        std::vector<unsigned> before;
        for (unsigned id : c.windows)
            before.push_back(Win(id).GetRefreshCount());
        m_pDlg->DispatchCommand(c.nCmd, 0);
        for (std::size_t i = 0; i < c.windows.size(); ++i)
            EXPECT_EQ(Win(c.windows[i]).GetRefreshCount(), before[i] + 1)
                << c.nCmd << " " << c.windows[i];
    }

    // The experience return re-reads its parts only while shown.
    CDlgExpReturn& ret = Gi().m_CDlgExpReturn;
    // Sent while the window is hidden, so it must not count. The value part would otherwise stand
    // at 2 after the loop below.
    m_pDlg->DispatchCommand(4034, 44);
    EXPECT_EQ(ret.GetPartRefreshCount(CDlgExpReturn::PART_VALUE), 0u);
    Show(CDlgExpReturn::IDD, true);
    for (std::uint32_t nCmd : {4033u, 4034u, 4035u, 4038u})
        m_pDlg->DispatchCommand(nCmd, 44);
    for (CDlgExpReturn::EPart ePart : {CDlgExpReturn::PART_RETURN, CDlgExpReturn::PART_VALUE,
                                       CDlgExpReturn::PART_CARDS, CDlgExpReturn::PART_BALL})
        EXPECT_EQ(ret.GetPartRefreshCount(ePart), 1u) << ePart;
    EXPECT_EQ(ret.GetValue(), 44);

    // The Phantling ranking: shown first, refreshed once up.
    CMyYvDialog& rank = Win(529);
    m_pDlg->DispatchCommand(8100, 0);
    EXPECT_TRUE(rank.IsWindowVisible());
    // The dispatch that opens the window does not refresh it; the second one finds it shown and
    // does.
    EXPECT_EQ(rank.GetRefreshCount(), 0u);
    m_pDlg->DispatchCommand(8100, 0);
    EXPECT_EQ(rank.GetRefreshCount(), 1u);

    // The greeting reply re-reads at most once a second, and only shown.
    CMyYvDialog& greet = Win(527);
    m_pDlg->DispatchCommand(7152, 0);
    EXPECT_EQ(greet.GetRefreshCount(), 0u);
    Show(527, true);
    m_pDlg->DispatchCommand(7152, 0);
    // The hidden dispatch above came at the same clock time. It did not use up the one-second
    // wait, or this refresh would have been held back.
    EXPECT_EQ(greet.GetRefreshCount(), 1u);
    m_clock.Advance(1000);
    m_pDlg->DispatchCommand(7152, 0);
    EXPECT_EQ(greet.GetRefreshCount(), 1u);
    // The wait must be exceeded, not just reached: at exactly 1000 ms nothing is re-read, at 1001
    // ms it is.
    m_clock.Advance(1);
    m_pDlg->DispatchCommand(7152, 0);
    EXPECT_EQ(greet.GetRefreshCount(), 2u);

    // The current panel (the no-team one after entry) and the two team
    // panels go.
    for (unsigned id : {426u, 427u, 428u})
        Show(id, true);
    m_pDlg->DispatchCommand(6000, 0);
    for (unsigned id : {426u, 427u, 428u})
        EXPECT_FALSE(Win(id).IsWindowVisible()) << id;
}

TEST_F(LateFeatRowsTest, TheAlchemyFusionGoesOutOnlyWithAnItemInTheSlot) {
    CDlgQiAlchemy& alchemy = Gi().m_CDlgQiAlchemy;
    Sent();
    // With no item in the slot the row neither sends nor plays the effect, so a failed start can't
    // be seen by the player as a running one.
    m_pDlg->DispatchCommand(3003, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(alchemy.GetPlayedEffect().empty());

    // The slot's item id is what goes out at offset 8.
    alchemy.SetSlotItem(0x0A0B0C0D);
    m_pDlg->DispatchCommand(3003, 0);
    EXPECT_EQ(alchemy.GetPlayedEffect(), "qialchemy");
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 20);
    EXPECT_EQ(sent[0].type, 1317);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 5);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 0x0A0B0C0Du);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 0u);

    // The two announced combat-power values stay apart.
    m_pDlg->DispatchCommand(3006, 1200);
    // 3006 writes index 0 and 3007 index 1, and a negative value keeps its sign.
    m_pDlg->DispatchCommand(3007, -5);
    EXPECT_EQ(g_objHero.GetAnnouncedPower(0), 1200);
    EXPECT_EQ(g_objHero.GetAnnouncedPower(1), -5);
}

TEST_F(LateFeatRowsTest, ANewMapCallsOffTheTradeAndClosesTheServices) {
    Sent();
    // No trade: nothing goes out; a shown fusion window closes with the dice.
    Show(CDlgPetFusion::IDD, true);
    // The dice window's id. It closes with the fusion window even when there is no trade to call
    // off.
    Show(476, true);
    m_pDlg->DispatchCommand(4020, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Win(CDlgPetFusion::IDD).IsWindowVisible());
    EXPECT_FALSE(Win(476).IsWindowVisible());

    // The partner's id is what the cancelling message carries at offset 8, so the trade has to be
    // started with it before the dispatch.
    g_objHero.GetTrade().Start(2000123);
    g_objHero.OpenTrade(true);
    Show(137, true);
    m_pDlg->DispatchCommand(4020, 0);
    EXPECT_FALSE(Win(137).IsWindowVisible());
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 24);
    EXPECT_EQ(sent[0].type, 1056);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 2000123u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 2);
    // The hero's open flag is cleared along with the message. A trade left open here would survive
    // the change of map.
    EXPECT_FALSE(g_objHero.IsTradeOpen());
}

TEST_F(LateFeatRowsTest, TheExperienceBallTalkDrawsFromTheRangeOfItsTime) {
    struct LateFeatTalkCase {
        std::uint32_t dwTime;
        int nRand;
        std::uint32_t idText;
    };
    for (const LateFeatTalkCase& c :
         {LateFeatTalkCase{0, 0, 160423}, LateFeatTalkCase{300, 1, 160424},
          LateFeatTalkCase{300, 2, 160423}, LateFeatTalkCase{301, 0, 160425},
          LateFeatTalkCase{1800, 3, 160426}, LateFeatTalkCase{1801, 2, 160429},
          LateFeatTalkCase{3000, 3, 160427}, LateFeatTalkCase{18000, 1, 160431},
          LateFeatTalkCase{18001, 0, 160432}, LateFeatTalkCase{0xFFFFFFFFu, 5, 160434},
          LateFeatTalkCase{301, -7, 160425}}) {
        // The time picks a group of texts and the draw picks within it by remainder. Up to 300
        // there are two texts, so draw 2 is back at 160423; 301 starts the next group at 160425. A
        // group of three begins at 160432, so draw 5 gives 160434. A negative draw takes the
        // group's first text: 301 with -7 gives 160425.
        EXPECT_EQ(COrlentDlg::ExpBallTalkText(c.dwTime, c.nRand), c.idText)
            << c.dwTime << " " << c.nRand;
    }

    CDlgPhantlingMain& main = Gi().m_CDlgPhantlingMain;
    CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
    ball.idSecond = 70000033;
    // 301 lies in the group of 160425 and 160426. The row makes its own draw, so the test can
    // check just the range and not one text.
    ball.dwSecond = 301;
    m_pDlg->DispatchCommand(4037, 0);
    // With the window hidden no talk is set, although the record already names a Phantling.
    EXPECT_EQ(main.GetTalkText(), 0u);
    Show(CDlgPhantlingMain::IDD, true);
    m_pDlg->DispatchCommand(4037, 0);
    EXPECT_EQ(main.GetTalkPhantling(), 70000033u);
    EXPECT_GE(main.GetTalkText(), 160425u);
    EXPECT_LE(main.GetTalkText(), 160426u);
    // The record belongs to the global hero and the fixture's destructor does not reset it, so the
    // test does.
    ball = CHero::SExpBallRecord{};
}

TEST_F(LateFeatRowsTest, PhantlingMainWindowRows) {
    GameDataSetQuery()->SetStr(160334, "mode one");
    CDlgPhantlingMain& main = Gi().m_CDlgPhantlingMain;
    m_pDlg->DispatchCommand(4026, 0);
    EXPECT_EQ(main.GetMode(), 1);
    EXPECT_EQ(LateFeatLastLine(), std::make_pair(std::string("mode one"), 2017));
    m_pDlg->DispatchCommand(7001, 0);
    EXPECT_EQ(main.GetRankRefreshCount(), 1u);

    // The ball's effect only for an own Phantling, in the window only shown.
    Show(CDlgPhantlingMain::IDD, true);
    m_pDlg->DispatchCommand(4043, 70000044);
    // The window is shown here, so the missing effect is due to the Phantling not being the hero's
    // own.
    EXPECT_TRUE(main.GetEffect().empty());
    auto p = std::make_unique<CPhantling>();
    p->m_id = 70000044;
    // The hero owns the Phantling from here on and p is empty; later steps reach it by its id.
    g_objHero.AddPhantling(std::move(p));
    m_pDlg->DispatchCommand(4043, 70000044);
    EXPECT_EQ(main.GetEffectPhantling(), 70000044u);

    EXPECT_EQ(main.GetEffect(), "Eexpball01");
    EXPECT_EQ(main.GetCornerEffect(), "EexpballCornerStones01");

    // A level-up: the line names the Phantling, the window marks it once,
    // a card each time; a Phantling not owned changes nothing.
    GameDataSetQuery()->SetStr(160222, "%s grew");
    g_objHero.GetPhantling(70000044)->SetName("Pip");
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    g_objChatMsgList.Clear();
    m_pDlg->DispatchCommand(4013, 70000099);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(pCards->GetCardAmount(), 0);
    // The same level-up twice. The chat line and the card come each time, but the window's list of
    // resumed Phantlings holds the id once.
    for (int i = 0; i < 2; ++i)
        m_pDlg->DispatchCommand(4013, 70000044);
    EXPECT_EQ(LateFeatLastLine(), std::make_pair(std::string("Pip grew"), 2017));
    EXPECT_EQ(main.GetResumed(), std::vector<std::uint32_t>{70000044});
    EXPECT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_EQ(pCards->GetCard(1), 50001);
}

TEST_F(LateFeatRowsTest, PanelsTakeTheirArguments) {
    m_pDlg->DispatchCommand(5000, -340);
    EXPECT_EQ(Gi().m_CDlgBattlePowerBar.GetEffect(), -340);
    EXPECT_EQ(Gi().m_CDlgBattlePowerBar.GetEffectCount(), 1u);
    m_pDlg->DispatchCommand(7002, 17);
    EXPECT_EQ(Gi().m_CDlgRankQuery.GetValue(), 17);
    EXPECT_EQ(Gi().m_CDlgRankQuery.GetRefreshCount(), 1u);
    // The window opens for either value, and the argument just sets its flag. Going from 3 to 0
    // also shows that a set flag is cleared again.
    for (int nFlag : {3, 0}) {
        m_pDlg->DispatchCommand(8200, nFlag);
        EXPECT_TRUE(Gi().m_CDlgContactRequest.IsWindowVisible());
        EXPECT_EQ(Gi().m_CDlgContactRequest.GetOpenFlag(), nFlag != 0);
    }
}

TEST_F(LateFeatRowsTest, TheItemCursorNeedsTheItemInTheBag) {
    // Naming the item is not enough. The row looks for it in the bag and leaves the mouse mode
    // alone until it is there.
    g_objHero.SetSpecialUseItem(30777);
    m_pDlg->DispatchCommand(4044, 0);
    EXPECT_NE(m_pDlg->GetMouseMode(), 45);
    g_objHero.AddBagItem(std::make_shared<CItem>(30777, 1234560));
    m_pDlg->DispatchCommand(4044, 0);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 45);
    EXPECT_EQ(g_objHero.GetSpecialUseItem(), 30777u);
    m_pDlg->SetMouseMode(1, 1);
}

TEST_F(LateFeatRowsTest, ItemServiceRepliesRefreshTheMoneyAndTheirWindow) {
    struct LateFeatServiceCase {
        std::uint32_t nCmd;
        int nArg;
        bool bImprove;
        int nResult;
        int nValue;
    };
    unsigned nMoney = Gi().m_CDlgHeroBag.GetMoneyRefreshCount();
    // For both windows the first command stores result 1 and value 0, whatever its argument, and
    // the second stores result 0 with the argument as the value. So 4015 with 9 leaves value 0 and
    // 4016 with 9 leaves 9.
    for (const LateFeatServiceCase& c :
         {LateFeatServiceCase{4015, 9, true, 1, 0}, LateFeatServiceCase{4016, 9, true, 0, 9},
          LateFeatServiceCase{4017, 4, false, 1, 0}, LateFeatServiceCase{4018, 4, false, 0, 4}}) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        // The expected count goes up by one per round: each of the four replies refreshes the
        // money, whichever window it belongs to.
        EXPECT_EQ(Gi().m_CDlgHeroBag.GetMoneyRefreshCount(), ++nMoney) << c.nCmd;
        const int nResult =
            c.bImprove ? Gi().m_CDlgEquipImprove.GetResult() : Gi().m_CDlgEquipUpgrade.GetResult();
        const int nValue =
            c.bImprove ? Gi().m_CDlgEquipImprove.GetValue() : Gi().m_CDlgEquipUpgrade.GetValue();
        EXPECT_EQ(std::make_pair(nResult, nValue), std::make_pair(c.nResult, c.nValue)) << c.nCmd;
    }
    EXPECT_EQ(Gi().m_CDlgEquipUpgrade.GetResult(), 0);

    m_pDlg->DispatchCommand(4046, 70000055);
    EXPECT_EQ(Gi().m_CDlgGatherBag.GetUpgradedPhantling(), 70000055u);
    EXPECT_EQ(Gi().m_CDlgGatherBag.GetUpgradeCount(), 1u);
}

TEST_F(LateFeatRowsTest, ProficiencyQuestionsNameTheWeaponKindAndTheBoxSends) {
    GameDataSetQuery()->SetStr(160211, "Raise %s?");
    GameDataSetQuery()->SetStr(160217, "%s level %d at %d");
    CRoleRecord name(32);
    name.PutText(0, "Sword", 32);
    // The weapon's name is looked up by its kind, 410, not by the item's full type. Without this
    // record the questions below would have no name to show.
    RoleDataExQuery()->SetRecord(ROLETABLE_WEAPON_NAME, 410, name);
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    Sent();

    // An item the bag does not hold asks nothing.
    m_pDlg->DispatchCommand(4010, 30888);
    EXPECT_FALSE(box.IsShowingKind(2003));
    // The item type 8002410 belongs to kind 410, its last three digits, and that is the number the
    // question and the message use.
    g_objHero.AddBagItem(std::make_shared<CItem>(30888, 8002410));
    m_pDlg->DispatchCommand(4010, 30888);
    ASSERT_TRUE(box.IsShowingKind(2003));
    EXPECT_EQ(box.Text().GetWindowText(), "Raise Sword?");
    // The question alone sends nothing that is checked; confirming it does. The record read next
    // must be the one sent by this confirmation.
    box.OnOK();
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1025);
    // Kind of request: 3 when the question came from an item, whose id then stands at offset 16,
    // and 2 below when it came from the weapon kind alone.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 3);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(6), 410);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 30888u);

    m_pDlg->DispatchCommand(4011, 410);
    ASSERT_TRUE(box.IsShowingKind(2004));
    EXPECT_EQ(box.Text().GetWindowText(), "Raise Sword?");
    box.OnOK();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(6), 410);

    // The line needs the hero's record of the kind.
    g_objChatMsgList.Clear();
    m_pDlg->DispatchCommand(4012, 410);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    SWeaponSkill skill;
    skill.usType = 410;
    skill.usLevel = 7;
    skill.dwExp = 1234;
    // The level and experience in the line are read from this record, so the same command that
    // wrote nothing before now gives "Sword level 7 at 1234".
    g_objWeaponMastery.Set(skill);
    m_pDlg->DispatchCommand(4012, 410);
    EXPECT_EQ(LateFeatLastLine(), std::make_pair(std::string("Sword level 7 at 1234"), 2017));
}

TEST_F(LateFeatRowsTest, TheHerbGathererBackpackHintWaitsForItsList) {
    constexpr std::uint32_t kGatherer = 70000066;
    CRoleRecord level(8);
    level.PutU32(0, 5);
    // The record for level 1 asks for 5 stars. The Phantling's score counts hundredths of a star,
    // so 499 is short and 500 is just enough.
    RoleDataExQuery()->SetRecord(ROLETABLE_BAG_LEVEL, 1, level);
    auto p = std::make_unique<CPhantling>();
    p->m_id = kGatherer;
    p->m_idType = 201200;
    p->m_dwScore = 499;
    // Taken before the move. Moving the pointer hands over ownership without moving the object, so
    // the reference stays good while the hero holds the Phantling.
    CPhantling& gatherer = *p;
    g_objHero.AddPhantling(std::move(p));
    auto other = std::make_unique<CPhantling>();
    other->m_id = kGatherer + 1;
    // One above the gatherer's type 201200, and already a type the hint is not meant for.
    other->m_idType = 201201;
    g_objHero.AddPhantling(std::move(other));
    CPhantlingBag& bag = g_objHero.GetPhantlingBag();
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    Sent();

    // Another type asks nothing; the gatherer's unknown list is asked for.
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer + 1));
    EXPECT_TRUE(Sent().empty());
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer));
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2083);
    EXPECT_EQ(sent[0].size, 24);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 0);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kGatherer);
    // The id is kept as pending, so that the reply to this request can be told from lists that
    // arrive for other reasons.
    EXPECT_EQ(bag.GetPending(), kGatherer);

    // The list arrives at level 0; 4.99 stars are short of the 5 level 1
    // needs, 5 are enough, and only the awaited list checks.
    bag.SetLoaded(kGatherer, true);
    bag.SetLevel(kGatherer, 0);
    // A list for another Phantling still reaches the bag window, but it leaves the pending id in
    // place and makes no check.
    m_pDlg->DispatchCommand(7000, static_cast<int>(kGatherer + 1));
    EXPECT_EQ(bag.GetPending(), kGatherer);
    EXPECT_EQ(Gi().m_CDlgGatherBag.GetChangedPhantling(), kGatherer + 1);
    // Raised before the awaited list is announced, because that announcement makes the check and
    // clears the pending id.
    gatherer.m_dwScore = 500;
    m_pDlg->DispatchCommand(7000, static_cast<int>(kGatherer));
    EXPECT_EQ(bag.GetPending(), 0u);
    EXPECT_TRUE(bag.IsLoaded(kGatherer));
    EXPECT_EQ(Gi().m_CDlgGatherBag.GetChangeCount(), 2u);
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCard(0), 50012);
    // Nothing is pending any more, so the same announcement again must not give a second card.
    m_pDlg->DispatchCommand(7000, static_cast<int>(kGatherer));
    EXPECT_EQ(pCards->GetCardAmount(), 1);

    // A known list checks at once, without asking; the top level has no
    // next record.
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer));
    EXPECT_EQ(pCards->GetCardAmount(), 2);
    gatherer.m_dwScore = 499;
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer));
    // At level 1 the next record would be that of level 2, which does not exist here. Even a score
    // of 90000 then brings no card.
    bag.SetLevel(kGatherer, 1);
    gatherer.m_dwScore = 90000;
    m_pDlg->DispatchCommand(4050, static_cast<int>(kGatherer));
    EXPECT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_TRUE(Sent().empty());
}

// A role of the player set; the set owns it.
CPlayer* LateFeatAddRole(OBJID id) {
    auto* pRole = new CPlayer;
    EXPECT_TRUE(pRole->CreateAt(1001, 1, id, nullptr));
    pRole->SetPos(4, 4);
    EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
    return pRole;
}

TEST_F(LateFeatRowsTest, RoleEffectsLandOnTheRolesTheRowsName) {
    CPlayer* pPlayer = LateFeatAddRole(2000555);
    CPlayer* pOwn = LateFeatAddRole(70000077);
    CPlayer* pStranger = LateFeatAddRole(70000078);
    // Makes 70000077 the hero's own Phantling. The role 70000078 is in the player set too but has
    // no such entry, and that is the one difference the loop below tests.
    auto p = std::make_unique<CPhantling>();
    p->m_id = 70000077;
    g_objHero.AddPhantling(std::move(p));

    m_pDlg->DispatchCommand(5005, 2000555);
    EXPECT_TRUE(pPlayer->TestEffect("magiclevup02"));
    for (int id : {70000077, 70000078}) {
        m_pDlg->DispatchCommand(4014, id);
        m_pDlg->DispatchCommand(4043, id);
    }
    EXPECT_TRUE(pOwn->TestEffect("metelev_resume"));
    EXPECT_TRUE(pOwn->TestEffect("Eexpball02"));
    EXPECT_FALSE(pStranger->TestEffect("metelev_resume"));
    EXPECT_FALSE(pStranger->TestEffect("Eexpball02"));

    // The companion plays every effect its look lists, again on 7003.
    m_pDlg->DispatchCommand(7003, 2000555);
    // The player has no companion at the 7003 above, so that dispatch must pass without one. The
    // records from here on prepare a companion for the second try.
    CRoleRecord type(8);
    type.PutU32(4, 1001);
    RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, 501, type);
    for (std::uint32_t i = 0; i < 2; ++i) {
        CRoleRecord effect(64);
        effect.PutText(0, i == 0 ? "glow" : "trail", 64);
        // The effects of look 33 are stored under the look and a running index, 0 and 1. Playing
        // them goes through both.
        RoleDataExQuery()->SetRecord(ROLETABLE_COMPANION_EFFECT, RoleKey(33, i), effect);
    }
    pPlayer->SetCompanionLook(33);
    ASSERT_NE(pPlayer->SetCompanion(501), 0);
    CPlayer* pCompanion = pPlayer->GetCompanion();
    ASSERT_NE(pCompanion, nullptr);
    // Clears effects that may have started when the companion was set, so the ones found below
    // come from command 7003.
    pCompanion->ClearEffects();
    m_pDlg->DispatchCommand(7003, 2000555);
    EXPECT_TRUE(pCompanion->TestEffect("glow"));
    EXPECT_TRUE(pCompanion->TestEffect("trail"));
    EXPECT_EQ(pPlayer->PlayCompanionEffects(), 2);
}

// Given to the RolePtr below together with a role made by plain new, so that the training ground
// frees the role with the matching delete.
void LateFeatDeleteRole(CPlayer* p) {
    delete p;
}

TEST_F(LateFeatRowsTest, TheTrainingTargetShowsInTheEquipmentViewOnlyWhenStored) {
    CDlgEquipView& view = Gi().m_CDlgEquipView;
    CDlgPhantlingHost& host = Gi().m_CDlgPhantlingHost;
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    // A mark: it must stay while the row does nothing and become 0 once the target is shown.
    host.SetEditLineupSlot(7001);

    // No stored target, or role 0: nothing moves.
    m_pDlg->DispatchCommand(5007, 4242);
    EXPECT_FALSE(view.IsWindowVisible());
    EXPECT_EQ(host.GetEditLineupSlot(), 7001u);

    // Stores the role as the target with id 4242. After this, argument 0 must still do nothing,
    // while the stored id opens the view.
    ground.OnRoleReply(0, CTrainingGround::RolePtr(new CPlayer, &LateFeatDeleteRole), 4242);
    m_pDlg->DispatchCommand(5007, 0);
    EXPECT_FALSE(view.IsWindowVisible());

    const unsigned nPictures = view.GetPictureRefreshCount();
    m_pDlg->DispatchCommand(5007, 4242);
    EXPECT_TRUE(view.IsWindowVisible());
    EXPECT_EQ(view.GetRoleId(), 4242u);
    EXPECT_EQ(view.GetPictureRefreshCount(), nPictures + 1);
    EXPECT_EQ(host.GetEditLineupSlot(), 0u);
    // The training ground belongs to the global hero, so the stored role is released here and does
    // not reach a later test.
    ground.DeleteRole();
}

TEST_F(LateFeatRowsTest, ArrivingAtTheSoughtPlaceClearsTheMapsAndTheTaskLink) {
    // Set to a target other than 0, so that the 0 at the end shows the row cleared it.
    Gi().m_CDlgTaskPanel.SetLinkTarget(3105);
    const unsigned nWorldMap = Gi().m_CDlgMipMap.GetRefreshCount();
    const unsigned nArrivals = Gi().m_CDlgMiniMap.GetSeekArrivals();
    m_pDlg->DispatchCommand(4023, 0);
    EXPECT_EQ(Gi().m_CDlgMipMap.GetRefreshCount(), nWorldMap + 1);
    EXPECT_EQ(Gi().m_CDlgMiniMap.GetSeekArrivals(), nArrivals + 1);
    EXPECT_EQ(Gi().m_CDlgTaskPanel.GetLinkTarget(), 0u);
}

TEST_F(LateFeatRowsTest, APhantlingOnTheCardPlaceAsksForTheCardList) {
    auto p = std::make_unique<CPhantling>();
    p->m_id = 70000077;
    p->m_idType = 201201;
    // Refers to the Phantling itself, so the loop can change its position after the hero has taken
    // it over.
    CPhantling& card = *p;
    g_objHero.AddPhantling(std::move(p));
    Sent();

    struct Case {
        std::uint32_t idPhantling;
        std::uint16_t usPosition;
        bool bAsks;
    } const cases[] = {{70000077, 0, false}, {70000077, 101, true}, {70000078, 101, false}};
    for (const Case& c : cases) {
        // Position 101 is the card place. In the last case the owned Phantling still stands there,
        // but the command names 70000078, which the hero does not have, so nothing is asked.
        card.m_usPosition = c.usPosition;
        m_pDlg->DispatchCommand(4039, static_cast<int>(c.idPhantling));
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), c.bAsks ? 1u : 0u) << c.idPhantling << " " << c.usPosition;
        if (c.bAsks) {
            EXPECT_EQ(sent[0].type, 2081);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
        }
    }
}

} // namespace
