// The auction window and the new auction's windows, played as a person
// does: the server's records come over the loopback peer and go through the
// real parsing, clicks and keys land on the windows' controls through the
// GUI's dispatch, the clocks run on the manual clock, and the auction
// requests reach the peer.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Auction.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/NewAuction.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/ServerTime.h"
#include "foundation/uicmd/UiCmdText.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/ActionRecord.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/ItemTypes.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/trade/DlgAuction.h"
#include "ui/trade/DlgAuctionBid.h"
#include "ui/trade/DlgAuctionCountdown.h"
#include "ui/trade/DlgAuctionCurrent.h"
#include "ui/trade/DlgAuctionDepot.h"
#include "ui/trade/DlgAuctionFrame.h"
#include "ui/trade/DlgAuctionHistory.h"
#include "ui/trade/DlgAuctionIncome.h"
#include "ui/trade/DlgAuctionList.h"
#include "ui/trade/DlgAuctionQueue.h"
#include "ui/trade/DlgAuctionSell.h"
#include "ui/trade/DlgAuctionUpcoming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace auctionwindows {

using testshell::CentreOf;

// Plays the two auctions' windows from end to end. Server records are built byte by byte here and
// served through the peer, or the hero's auction objects are filled directly; numbered commands
// then make the windows refresh, and clicks, typing and the manual clock drive them. The results
// are read back from control texts, the last chat line and the records the peer received. The hero
// and the windows are shared by the tests, so the fixtures' destructors reset what a test may
// leave behind. Payload offsets are 4 less than the offsets read from sent records, which include
// the size and type.
constexpr OBJID kAuctionHero = 1000993;
constexpr std::uint16_t kTypeAuctionOpt = 1168;
constexpr std::uint16_t kTypeNewAuction = 1175;

// Record 1010 action 126: the server opens a window by its code.
peer::Bytes WindowRequest(std::uint32_t dwCode) {
    return peer::ActionPayload(kAuctionHero, 126, dwCode);
}

// One entry for ListRecord, which copies the texts without a length check: a name has 32 bytes
// before the seller's field begins, a seller 64 bytes before the entry ends.
struct SListEntry {
    std::uint32_t idObject;
    std::uint32_t dwKind;
    std::string name;
    std::string seller;
};

// Record 1169 action 2: the queued auction items.
peer::Bytes ListRecord(const std::vector<SListEntry>& entries) {
    // A 12-byte head and 136 bytes for an entry, so six items make 828 bytes. The zero fill also
    // ends the texts that are shorter than their fields.
    peer::Bytes payload(12 + 136 * entries.size(), 0);
    peer::Put(payload, 0, static_cast<std::uint16_t>(2));
    peer::Put(payload, 8, static_cast<std::int16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 12 + 136 * i;
        peer::Put(payload, at, static_cast<std::uint32_t>(500 + i));
        peer::Put(payload, at + 8, entries[i].idObject);
        peer::Put(payload, at + 12, entries[i].dwKind);
        std::copy(entries[i].name.begin(), entries[i].name.end(), payload.begin() + at + 40);
        std::copy(entries[i].seller.begin(), entries[i].seller.end(), payload.begin() + at + 72);
    }
    return payload;
}

// Record 1175 action 4: the new auction's current item (88 bytes: the
// bidder's field ends there).
peer::Bytes CurrentItemRecord(std::uint32_t idType, std::uint8_t ucCurrency,
                              std::uint32_t dwSeconds, std::uint64_t u64Price,
                              const std::string& bidder) {
    // 84 bytes of payload and the 4 of size and type make the 88 of the whole record.
    peer::Bytes payload(84, 0);
    peer::Put(payload, 0, static_cast<std::uint8_t>(4));
    peer::Put(payload, 8, static_cast<std::uint8_t>(1));
    peer::Put(payload, 12, dwSeconds);
    peer::Put(payload, 32, idType);
    peer::Put(payload, 40, ucCurrency);
    peer::Put(payload, 44, u64Price);
    // The bidder's field runs from 52 to the payload's end, 32 bytes; a longer name would be
    // written past the buffer. An empty name leaves it zero.
    std::copy(bidder.begin(), bidder.end(), payload.begin() + 52);
    return payload;
}

class AuctionWindows : public testshell::PeerWindows {
protected:
    // Gives the client short texts of the test's own under the string ids the windows use, so that
    // a chat line or a label tells which check or state produced it.
    AuctionWindows()
        : PeerWindows(kAuctionHero, 800000,
                      {{250988, "below minimum"},
                       {250989, "warehouse poor"},
                       {250993, "emoney poor"},
                       {251315, "bid %I64u on %s"},
                       {251316, "own item"},
                       {251079, "unknown"},
                       {205110, "empty bid"},
                       {205111, "below min"},
                       {205112, "emoney short"},
                       {205113, "depot short"},
                       {205114, "%d:%02d:%02d"},
                       {205115, "%s money once"},
                       {205116, "%s money twice"},
                       {205117, "%s money last"},
                       {205118, "%s emoney once"},
                       {205119, "%s emoney twice"},
                       {205120, "%s emoney last"},
                       {205121, "sold"},
                       {205122, "%d s"}}) {}
    // The windows, the message box and the hero's money outlive the test object; left as they are,
    // an open window or a full warehouse would change the next test's outcome.
    ~AuctionWindows() override {
        for (unsigned id : {415u, 541u, 540u})
            Gi().GetWindow(id)->ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.SetDepotMoney(0, 0);
        g_objHero.SetEmoney(0);
    }

    // Replaces the list through the real record. The old records are cleared first because answers
    // add up, and the wait compares the amount with this list's size alone.
    void ServeList(const std::vector<SListEntry>& entries) {
        g_objHero.GetAuction()->ClearRecords();
        Serve(1169, ListRecord(entries), [n = entries.size()] {
            return g_objHero.GetAuction()->GetRecordAmount() == static_cast<int>(n);
        });
    }
    // The one request of that type sent since the last look.
    std::vector<peer::Record> SentOf(std::uint16_t type) {
        // Sent() hands over what arrived since the last call and starts afresh, so records of
        // other types are dropped here too. A bare Sent() before a click throws away earlier
        // requests, which is what lets the tests expect exactly one.
        return testsupport::OfType(Sent(), type);
    }
    // Looks for the exact pair of window and parent; a parent of 0 stands for a window registered
    // without one, as the frame 415 is.
    bool Registered(unsigned nDialogId, unsigned nParentId) {
        const auto& regs = Gi().GetRegistrations();
        return std::any_of(regs.begin(), regs.end(), [&](const auto& r) {
            return r.nDialogId == nDialogId && r.nParentId == nParentId;
        });
    }
};

TEST_F(AuctionWindows, TheServerOpensTheAuctionOnItsBiddingPageAndTheTabsSwitchPages) {
    // The frame and its pages are registered, so that the GUI draws them.
    EXPECT_TRUE(Registered(415, 0));
    for (unsigned id : {414u, 416u, 417u})
        EXPECT_TRUE(Registered(id, 415)) << id;
    CDlgAuction& frame = Gi().m_CDlgAuction;
    // The wait ends when the frame shows; the page and the bar around it are checked after that.
    Serve(1010, WindowRequest(28), [&] { return frame.IsWindowVisible(); });
    // The function bar's auction tab comes first: the new auction's frame.
    for (unsigned id : {455u, 541u, 415u, 414u})
        EXPECT_TRUE(Gi().GetWindow(id)->IsWindowVisible()) << id;
    EXPECT_FALSE(Gi().m_CDlgAuctionQueue.IsWindowVisible());
    // Discards the requests that opening the window may have sent, so the tab's own query is
    // counted alone.
    Sent();

    Click(Gi().m_CDlgAuctionBid, auctiontabs::IDC_TAB_QUEUE);
    EXPECT_TRUE(Gi().m_CDlgAuctionQueue.IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgAuctionBid.IsWindowVisible());
    std::vector<peer::Record> sent = SentOf(kTypeAuctionOpt);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 31);
    // The action is the payload's first byte, at 4 in the whole record after two bytes of size and
    // two of type.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2); // the queue query

    Click(Gi().m_CDlgAuctionQueue, auctiontabs::IDC_TAB_LIST);
    EXPECT_TRUE(Gi().m_CDlgAuctionList.IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgAuctionQueue.IsWindowVisible());
    sent = SentOf(kTypeAuctionOpt);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1); // the list query

    // Any page's close hides the frame and every page.
    Click(Gi().m_CDlgAuctionList, auctiontabs::IDC_CLOSE);
    for (unsigned id : {415u, 414u, 416u, 417u})
        EXPECT_FALSE(Gi().GetWindow(id)->IsWindowVisible()) << id;
}

TEST_F(AuctionWindows, ABidIsCheckedAgainstTheMinimumTheWarehouseAndTheOwnItem) {
    CAuction& auction = *g_objHero.GetAuction();
    CDlgAuctionBid& bid = Gi().m_CDlgAuctionBid;
    g_objHero.SetDepotMoney(40000, 0);
    // One bid with its state and outcome. The two ids are set separately because the own-item
    // check depends on whether they are equal.
    struct SBidCase {
        std::uint32_t idLot; // the current auction item (0: none)
        std::uint32_t idOwn; // the hero's queued one (0: none)
        const char* pszTyped;
        const char* pszLine; // the refusal, or null when the bid goes out
    };
    // The ids are compared as they stand: 9 with 9 is the hero's own item, and so is 0 with 0,
    // though nothing is on sale. With 0 and 5 they differ, and as no lot gives a minimum, 100 goes
    // out for auction id 0.
    for (const SBidCase& c : {
             SBidCase{9, 0, "29999", "below minimum"},
             SBidCase{9, 0, "30000", nullptr}, // the minimum itself
             SBidCase{9, 0, "40000", nullptr}, // all the warehouse money
             SBidCase{9, 0, "40001", "warehouse poor"}, SBidCase{9, 9, "30000", "own item"},
             SBidCase{0, 0, "100", "own item"}, // nothing on sale, nothing queued
             SBidCase{0, 5, "100", nullptr},    // kept as it stands: auction id 0
         }) {
        // Clears the lot and the hero's own sale from the previous row; a row with idLot 0 relies
        // on it.
        auction.Reset();
        if (c.idLot != 0)
            auction.SetLot(c.idLot, 321, AUCTION_KIND_ITEM, 20000, "Ferret");
        auction.GetOwnSale().idLot = c.idOwn;
        // The lot has to be set before these two commands, since they open the page and fill it
        // from the auction as it is then.
        m_pDlg->DispatchCommand(1726, 0);
        m_pDlg->DispatchCommand(1702, 0);
        ASSERT_TRUE(bid.IsWindowVisible());
        // The minimum is worked out from the current price: 20000 and 10000 more give 30,000.
        // Without a lot the field is empty.
        EXPECT_EQ(TextOf(bid, CDlgAuctionBid::IDC_MIN), c.idLot != 0 ? "30,000" : "");
        Type(bid, CDlgAuctionBid::IDC_BID_EDIT, c.pszTyped);
        // Opening the page may send requests of its own; they are dropped here so that the click's
        // bid stands alone.
        Sent();
        // With the list emptied, the last line can only come from this click and not from the row
        // before.
        g_objChatMsgList.Clear();
        Click(bid, CDlgAuctionBid::IDC_BID);
        const std::vector<peer::Record> sent = SentOf(kTypeAuctionOpt);
        if (c.pszLine != nullptr) {
            EXPECT_EQ(LastLine(), c.pszLine) << c.pszTyped;
            EXPECT_TRUE(sent.empty()) << c.pszTyped;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.pszTyped;
        EXPECT_EQ(sent[0].size, 31);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 9);
        // The lot's id is a 32-bit value at 8 and the bid a 64-bit value at 16, the layout the
        // other requests of this type share.
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), c.idLot);
        EXPECT_EQ(sent[0].Get<std::uint64_t>(16), std::stoull(c.pszTyped));
        // A find from the end limited to position 0 tests for a prefix: the item's name after "on"
        // is left open.
        EXPECT_EQ(LastLine().rfind("bid " + std::string(c.pszTyped) + " on", 0), 0u) << LastLine();
        // The edit keeps the bid, with its separators.
        EXPECT_FALSE(TextOf(bid, CDlgAuctionBid::IDC_BID_EDIT).empty());
    }
}

TEST_F(AuctionWindows, TheQueuesUrgentMovesNeedTheirEmoneyAndAskFirst) {
    CAuction& auction = *g_objHero.GetAuction();
    CDlgAuctionQueue& queue = Gi().m_CDlgAuctionQueue;
    Gi().m_CDlgAuction.ShowPageAt(CDlgAuction::PAGE_QUEUE);
    ASSERT_TRUE(queue.IsWindowVisible());
    // Nothing queued: the three buttons are off.
    for (unsigned id : {CDlgAuctionQueue::IDC_CANCEL, CDlgAuctionQueue::IDC_URGENT_5,
                        CDlgAuctionQueue::IDC_URGENT_15})
        EXPECT_FALSE(queue.GetCtrl(id)->IsWindowEnabled()) << id;

    // The first member is the auction id, 77, which the three requests must name below; the price
    // 12345 is what the page shows.
    auction.GetOwnSale() = SAuctionOwnSale{77, 321, AUCTION_KIND_ITEM, 12345, 0};
    m_pDlg->DispatchCommand(1703, 0);
    // The price stands here without separators, unlike the bidding page's minimum.
    EXPECT_EQ(TextOf(queue, CDlgAuctionQueue::IDC_PRICE), "12345");
    // The text under 251079 stands in the queue field while the sale's last member is 0.
    EXPECT_EQ(TextOf(queue, CDlgAuctionQueue::IDC_QUEUE), "unknown");
    // One press of a button: the emoney held, the kind of question it must raise and the action
    // sent once that is answered.
    struct SUrgentCase {
        unsigned nButton;
        std::uint64_t u64Emoney;
        int nKind; // the question asked, 0: refused
        int nAction;
    };
    // Each urgent move is tried one short of its price and at it: 4 and 5, then 14 and 15.
    // Cancelling costs nothing and is asked with an emoney of 0. The questions 131, 132 and 133
    // lead to the actions 6, 7 and 8.
    for (const SUrgentCase& c : {SUrgentCase{CDlgAuctionQueue::IDC_URGENT_5, 4, 0, 0},
                                 SUrgentCase{CDlgAuctionQueue::IDC_URGENT_5, 5, 132, 7},
                                 SUrgentCase{CDlgAuctionQueue::IDC_URGENT_15, 14, 0, 0},
                                 SUrgentCase{CDlgAuctionQueue::IDC_URGENT_15, 15, 133, 8},
                                 SUrgentCase{CDlgAuctionQueue::IDC_CANCEL, 0, 131, 6}}) {
        g_objHero.SetEmoney(c.u64Emoney);
        g_objChatMsgList.Clear();
        // Hidden before the click, so a box still open from the row before cannot pass for this
        // row's question.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        Sent();
        Click(queue, c.nButton);
        if (c.nKind == 0) {
            EXPECT_EQ(LastLine(), "emoney poor") << c.u64Emoney;
            EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
            continue;
        }
        ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << c.nKind;
        // The question alone must send nothing; the request belongs to the OK that follows.
        EXPECT_TRUE(SentOf(kTypeAuctionOpt).empty()) << "only after the answer";
        Click(m_pDlg->m_dlgMsgBox, MSGBOX_IDC_OK);
        const std::vector<peer::Record> sent = SentOf(kTypeAuctionOpt);
        ASSERT_EQ(sent.size(), 1u) << c.nKind;
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), c.nAction);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 77u);
    }
}

TEST_F(AuctionWindows, TheListPagesFiveItemsAndKeepsItsPageWithinTheList) {
    CDlgAuctionList& list = Gi().m_CDlgAuctionList;
    Gi().m_CDlgAuction.ShowPageAt(CDlgAuction::PAGE_LIST);
    ASSERT_TRUE(list.IsWindowVisible());
    // Makes n lots with ids from 7000 up and the kinds alternating, items at even places and
    // Phantlings at odd ones. The rows checked at the end depend on this pattern.
    const auto entries = [](int n) {
        std::vector<SListEntry> v;
        for (int i = 0; i < n; ++i)
            v.push_back({static_cast<std::uint32_t>(7000 + i),
                         i % 2 == 0 ? AUCTION_KIND_ITEM : AUCTION_KIND_PHANTLING,
                         "Lot" + std::to_string(i), "Seller" + std::to_string(i)});
        return v;
    };
    // The page text, the state of the next button and the rows filled for a list of a given
    // length.
    struct SPageCase {
        int nItems;
        const char* pszPage;
        bool bNext;
        int nRows;
    };
    // Five items still fit one page; the sixth opens a second, and the first then shows five rows
    // with the next button on. An empty list reads 0/0, not 1/1.
    for (const SPageCase& c : {SPageCase{0, "0/0", false, 0}, SPageCase{5, "1/1", false, 5},
                               SPageCase{6, "1/2", true, 5}}) {
        ServeList(entries(c.nItems));
        EXPECT_EQ(TextOf(list, CDlgAuctionList::IDC_PAGE), c.pszPage) << c.nItems;
        EXPECT_EQ(list.GetCtrl(CDlgAuctionList::IDC_NEXT)->IsWindowEnabled(), c.bNext);
        EXPECT_FALSE(list.GetCtrl(CDlgAuctionList::IDC_PREV)->IsWindowEnabled());
        // Rows are counted by their visible name controls, since unused rows are hidden and not
        // just emptied.
        int nRows = 0;
        for (unsigned id : CDlgAuctionList::IDC_NAME)
            nRows += list.GetCtrl(id)->IsWindowVisible() ? 1 : 0;
        EXPECT_EQ(nRows, c.nRows) << c.nItems;
    }

    // Eleven items (more than one record carries: the hero's record is
    // filled as answers add up), the third page; the list shrinks to seven:
    // its last page.
    CAuction& auction = *g_objHero.GetAuction();
    // Puts the records straight into the hero's auction and refreshes the window by command,
    // without the peer. The page number is left to the window, which is what the shrinking list
    // tests.
    const auto fill = [&](int n) {
        auction.ClearRecords();
        for (const SListEntry& e : entries(n))
            auction.AddRecord(AuctionRecord{0, e.idObject, e.dwKind, e.name, e.seller});
        m_pDlg->DispatchCommand(1700, 0);
    };
    fill(11);
    Click(list, CDlgAuctionList::IDC_NEXT);
    Click(list, CDlgAuctionList::IDC_NEXT);
    // Eleven items at five to a page make pages of 5, 5 and 1, so two clicks from the first reach
    // the last.
    EXPECT_EQ(TextOf(list, CDlgAuctionList::IDC_PAGE), "3/3");
    EXPECT_FALSE(list.GetCtrl(CDlgAuctionList::IDC_NEXT)->IsWindowEnabled());
    // Page 3 no longer exists with seven items, so the window falls back to page 2, whose rows
    // begin at index 5: Lot5 and Lot6, then hidden rows.
    fill(7);
    EXPECT_EQ(TextOf(list, CDlgAuctionList::IDC_PAGE), "2/2");
    EXPECT_EQ(TextOf(list, CDlgAuctionList::IDC_NAME[0]), "Lot5");
    EXPECT_EQ(TextOf(list, CDlgAuctionList::IDC_NAME[1]), "Lot6");
    EXPECT_FALSE(list.GetCtrl(CDlgAuctionList::IDC_NAME[2])->IsWindowVisible());

    // A name shows its item (an item) or its Phantling, the pair carried by
    // value under a key; the whisper button starts a private line.
    for (const auto& [nRow, nCmd, idObject] :
         {std::tuple{0, 1713, 7005u}, std::tuple{1, 1711, 7006u}}) {
        // The row is captured under its own name with an initializer because a structured binding
        // cannot be captured by reference in every language version. The posted commands are
        // caught here, not run.
        const auto posted = testshell::CatchPosted([&, nRow = nRow] { list.OnName(nRow, true); });
        // Other commands may be posted as well, so the one wanted is looked up by its number: 1713
        // for Lot5, a Phantling at an odd index, and 1711 for Lot6, an item.
        const auto it = std::find_if(posted.begin(), posted.end(),
                                     [nCmd = nCmd](const auto& p) { return p.first == nCmd; });
        ASSERT_NE(it, posted.end()) << nCmd;
        // Starting values that match neither expected value, so a pair that was not filled in is
        // noticed.
        std::uint32_t first = 0, second = 1;
        // The command's parameter is only the key; the two values are fetched with it.
        EXPECT_TRUE(TakeUiCmdPair(it->second, first, second));
        EXPECT_EQ(first, idObject);
        // Holds exactly because the clock is the manual one and nothing advances it between the
        // click and this line.
        EXPECT_EQ(second, timeGetTime()) << "{object id, now}";
    }
    Click(list, CDlgAuctionList::IDC_WHISPER[1]);
    EXPECT_EQ(Gi().m_CDlgChatInput.GetTargetText(), "Seller6");
    EXPECT_EQ(Gi().m_CDlgChatInput.GetChannel(), 5002);
}

TEST_F(AuctionWindows, TheCountdownRunsFromThirtyAndItsViewButtonOpensTheCurrentItem) {
    CDlgAuctionCountdown& countdown = Gi().m_CDlgAuctionCountdown;
    // 83 bytes of payload with the action 3 at the front and the rest zero; with the 4 bytes
    // before it this is as long as the client's own requests of the type, 87.
    peer::Bytes notice(83, 0);
    peer::Put(notice, 0, static_cast<std::uint8_t>(3));
    Serve(kTypeNewAuction, notice, [&] { return countdown.IsWindowVisible(); });
    EXPECT_EQ(countdown.GetText(), "30 s");
    // Time is measured from this frame, not from the notice's arrival; without it the first second
    // advanced below would not be counted.
    countdown.Show(); // the first frame starts the count
    // Thirty steps of one second, each followed by a frame, because the text changes when the
    // window is drawn. The assertion stops at the first wrong number so one slip does not fail
    // thirty times.
    for (int n = 29; n >= 0; --n) {
        m_clock.Advance(1000);
        countdown.Show();
        ASSERT_EQ(countdown.GetText(), std::to_string(n) + " s");
    }
    // A second past the end must neither go below zero nor keep the count running.
    m_clock.Advance(1000);
    countdown.Show();
    EXPECT_EQ(countdown.GetText(), "0 s");
    EXPECT_FALSE(countdown.IsCountdownRunning());

    // Empties the peer's log so that the query sent by the view button is the one request counted.
    Sent();
    Click(countdown, CDlgAuctionCountdown::IDC_VIEW);
    CDlgAuctionCurrent& current = Gi().m_CDlgAuctionCurrent;
    EXPECT_TRUE(Gi().m_CDlgAuctionFrame.IsWindowVisible());
    ASSERT_TRUE(current.IsWindowVisible());
    std::vector<peer::Record> sent = SentOf(kTypeNewAuction);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 87);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 4);
    // Until the server's answer comes there is no item to bid on, so the button is off; the same
    // button is checked again after the answer.
    EXPECT_FALSE(current.GetCtrl(CDlgAuctionCurrent::IDC_BID)->IsWindowEnabled());

    // The answer fills the page; a named bidder calls the bid out.
    Serve(kTypeNewAuction, CurrentItemRecord(1050000, 0, 3600, 20000, "Ferret"),
          [&] { return !TextOf(current, CDlgAuctionCurrent::IDC_MIN).empty(); });
    // 3600 seconds are shown as hours, minutes and seconds, 1:00:00.
    EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_TIME), "1:00:00");
    // Derived by the client from the served price of 20000, not carried in the record: 10000 more
    // is the minimum.
    EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_MIN), "30,000");
    EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_BIDDER), "Ferret");
    EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_PRICE), "20,000");
    EXPECT_TRUE(current.GetCtrl(CDlgAuctionCurrent::IDC_BID)->IsWindowEnabled());
    EXPECT_TRUE(countdown.IsCryRunning());
    EXPECT_EQ(countdown.GetText(), "20,000 money once");
    // This frame starts the page's clock; the second that follows is then taken off, 1:00:00 to
    // 0:59:59.
    current.Show();
    m_clock.Advance(1000);
    current.Show();
    EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_TIME), "0:59:59");

    // The minimum bid with the warehouse money it needs goes out.
    g_objHero.SetDepotMoney(30000, 0);
    Sent();
    // Nothing is typed: the button bids the minimum itself, 30000, which the warehouse was just
    // given to the unit.
    Click(current, CDlgAuctionCurrent::IDC_BID_MIN);
    sent = SentOf(kTypeNewAuction);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
    // In this record type the amount is at 24, not at 16 as in the first auction's bid.
    EXPECT_EQ(sent[0].Get<std::uint64_t>(24), 30000u);
}

TEST_F(AuctionWindows, ANewAuctionBidIsCheckedInTheItemsCurrency) {
    CDlgAuctionCurrent& current = Gi().m_CDlgAuctionCurrent;
    CNewAuction& auction = *g_objHero.GetNewAuction();
    Gi().m_CDlgAuctionFrame.ShowPageAt(CDlgAuctionFrame::PAGE_CURRENT);
    ASSERT_TRUE(current.IsWindowVisible());
    // Both purses are given in each row, so that a refusal shows which of them was looked at.
    struct SNewBidCase {
        std::uint8_t ucCurrency;
        std::uint64_t u64Depot;
        std::uint64_t u64Emoney;
        const char* pszTyped;
        const char* pszLine; // null: the bid goes out
    };
    // Money: a minimum of 30000 (3 % or 10000 more than 20000); emoney: 30
    // (10 more than 20).
    for (const SNewBidCase& c : {
             // The two short rows hold plenty in the other currency: 29999 in the warehouse fails
             // a bid of 30000 despite 99999 emoney, and 29 emoney fails a bid of 30 despite 99999
             // in the warehouse.
             SNewBidCase{0, 99999, 0, "", "empty bid"},
             SNewBidCase{0, 99999, 0, "29999", "below min"},
             SNewBidCase{0, 30000, 0, "30000", nullptr},
             SNewBidCase{0, 29999, 99999, "30000", "depot short"},
             SNewBidCase{1, 0, 30, "30", nullptr},
             SNewBidCase{1, 99999, 29, "30", "emoney short"},
         }) {
        auction.Reset();
        auction.SetLot(1050000, c.ucCurrency, 600, "");
        // Set after the lot and given as the price, from which the minimum follows: 20000 leads to
        // 30000 in money, 20 to 30 in emoney.
        auction.SetMinBid(c.ucCurrency == 0 ? 20000 : 20);
        g_objHero.SetDepotMoney(static_cast<std::uint32_t>(c.u64Depot), 0);
        g_objHero.SetEmoney(c.u64Emoney);
        // Refreshes the page from the auction just set; the fields would otherwise still show the
        // previous row's lot.
        m_pDlg->DispatchCommand(7202, 0);
        // The empty row types nothing and so presses the button on an untouched edit.
        if (*c.pszTyped != '\0')
            Type(current, CDlgAuctionCurrent::IDC_BID_EDIT, c.pszTyped);
        g_objChatMsgList.Clear();
        Sent();
        Click(current, CDlgAuctionCurrent::IDC_BID);
        const std::vector<peer::Record> sent = SentOf(kTypeNewAuction);
        // Holds for refused and accepted bids alike, unlike the first auction's page, where the
        // edit keeps the accepted bid.
        EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_BID_EDIT), "") << "emptied after a bid";
        if (c.pszLine != nullptr) {
            EXPECT_EQ(LastLine(), c.pszLine) << c.pszTyped;
            EXPECT_TRUE(sent.empty()) << c.pszTyped;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.pszTyped;
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
        EXPECT_EQ(sent[0].Get<std::uint64_t>(24), std::stoull(c.pszTyped));
    }
}

TEST_F(AuctionWindows, TheClockAndTheCryRunOnTheManualClock) {
    CDlgAuctionCurrent& current = Gi().m_CDlgAuctionCurrent;
    CNewAuction& auction = *g_objHero.GetNewAuction();
    Gi().m_CDlgAuctionFrame.ShowPageAt(CDlgAuctionFrame::PAGE_CURRENT);
    // Currency 1 and two seconds to go, with a named bidder.
    auction.SetLot(1050000, 1, 2, "Ferret");
    auction.SetMinBid(20);
    m_pDlg->DispatchCommand(7202, 0);
    EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_TIME), "0:00:02");
    // The first frame is the clock's starting point, so the first second advanced below counts in
    // full.
    current.Show();
    // Two seconds run down in two steps; the third step shows that the time stays at zero instead
    // of going below it.
    for (const char* pszTime : {"0:00:01", "0:00:00", "0:00:00"}) {
        m_clock.Advance(1000);
        current.Show();
        EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_TIME), pszTime);
    }
    EXPECT_FALSE(current.IsClockRunning());

    // The cry in emoney: once, twice at 5 s, last at 10 s, sold at 14 s; a
    // countdown asked during it is ignored.
    CDlgAuctionCountdown& countdown = Gi().m_CDlgAuctionCountdown;
    // Starts the cry by command; the frame after it fixes the moment the times below are measured
    // from.
    m_pDlg->DispatchCommand(7204, 0);
    countdown.Show();
    // Asks for a countdown while the cry runs; the cry must go on and its texts keep their times.
    m_pDlg->DispatchCommand(7205, 0);
    EXPECT_TRUE(countdown.IsCryRunning());
    // The advances add up to 4999, 5000, 9999, 10000, 13999 and 14000 ms, so each change is
    // checked one millisecond before it and exactly on it.
    for (const auto& [nAdvance, pszText] :
         {std::pair{4999, "20 emoney once"}, std::pair{1, "20 emoney twice"},
          std::pair{4999, "20 emoney twice"}, std::pair{1, "20 emoney last"},
          std::pair{3999, "20 emoney last"}, std::pair{1, "sold"}}) {
        m_clock.Advance(static_cast<unsigned>(nAdvance));
        countdown.Show();
        EXPECT_EQ(countdown.GetText(), pszText) << nAdvance;
    }
    EXPECT_FALSE(countdown.IsCryRunning());
    // The auction item ended: the page empties, the countdown hides.
    m_pDlg->DispatchCommand(7206, 0);
    EXPECT_EQ(TextOf(current, CDlgAuctionCurrent::IDC_TIME), "");
    EXPECT_FALSE(countdown.IsWindowVisible());
}

} // namespace auctionwindows

namespace auctionwindows {

// The sell window takes a bag item by the trade flag its own item record
// carried (the record's byte at 36), not by anything of its type.
TEST_F(AuctionWindows, TheSellWindowTakesABagItemByItsRecordsTradeFlag) {
    // An item of a type the program does not know is dropped on arrival.
    ASSERT_GT(LoadItemTables((testsupport::RepoDir() / "data/roledata/items.txt").string()), 0);
    // The fixture's table has no text for this refusal, so it is added here.
    GameDataSetQuery()->SetStr(251076, "not for auction");
    // Builds an item record that differs only in its id and in the trade flag: payload byte 32,
    // which is 36 in the whole record. Both items have the same type, so the type cannot explain a
    // different outcome.
    const auto item = [](std::uint32_t id, std::uint8_t ucTrade) {
        peer::Bytes p(48, 0);
        peer::Put<std::uint32_t>(p, 0, id);
        peer::Put<std::uint32_t>(p, 4, 410010); // the shipped bronze blade
        peer::Put<std::uint8_t>(p, 12, 1);      // the hero's own
        peer::Put<std::uint8_t>(p, 13, 1);
        peer::Put<std::uint8_t>(p, 32, ucTrade);
        return p;
    };
    // Waits until the item has arrived in the hero's bag, because SetItem below is called directly
    // and looks for it at once.
    Serve(1008, item(7001, 1), [] { return g_objHero.GetItem(7001, true) != nullptr; });
    Serve(1008, item(7002, 0), [] { return g_objHero.GetItem(7002, true) != nullptr; });
    CDlgAuctionSell& sell = Gi().m_CDlgAuctionSell;
    m_pDlg->DispatchCommand(1725, 0);
    ASSERT_TRUE(sell.IsWindowVisible());
    g_objChatMsgList.Clear();
    sell.SetItem(7002, AUCTION_KIND_ITEM);
    // A refused item leaves the window empty: the object id stays 0 and the reason goes to the
    // chat.
    EXPECT_EQ(sell.GetObjectId(), 0u);
    EXPECT_EQ(LastLine(), "not for auction");
    sell.SetItem(7001, AUCTION_KIND_ITEM);
    EXPECT_EQ(sell.GetObjectId(), 7001u);
    sell.ShowDialog(0);
    // The hero outlives the test, and the two items would stay in the bag for the next one.
    g_objHero.ClearItems();
}

// A Phantling dragged from the Phantling windows onto the sell window's
// picture: refused while it follows the hero or fights, carries a totem, is
// bound by a blood pact or is barred from the auction; taken otherwise.
TEST_F(AuctionWindows, TheSellWindowRefusesABoundPhantlingWithItsReason) {
    for (const auto& [id, text] : std::initializer_list<std::pair<std::uint32_t, const char*>>{
             {250184, "follows"}, {200620, "totem"}, {251051, "bound"}, {251076, "unmarked"}})
        GameDataSetQuery()->SetStr(id, text);
    CDlgAuctionSell& sell = Gi().m_CDlgAuctionSell;
    // The state of one Phantling and the line its refusal must give.
    struct Case {
        const char* name;
        std::uint32_t nState, bFollowing, bTotem, dwFlags;
        const char* pszLine; // null: taken
    };
    // Raised before each use, so the first is 63001. The Phantlings stay with the hero until the
    // end, and a repeated id would make the dragged one ambiguous.
    std::uint32_t id = 63000;
    // Each refused row differs from the free one in a single condition: following, state 10, a
    // totem, flag 0x08 or flag 0x100. All six carry 0x20, and the text under 251076 is expected in
    // none of them.
    for (const Case& c :
         {Case{"following", 40, 1, 0, 0x20, "follows"}, Case{"fighting", 10, 0, 0, 0x20, "follows"},
          Case{"totem", 40, 0, 1, 0x20, "totem"},
          Case{"blood pact", 40, 0, 0, 0x20 | 0x08, "bound"},
          Case{"barred", 40, 0, 0, 0x20 | 0x100, "bound"}, Case{"free", 40, 0, 0, 0x20, nullptr}}) {
        SCOPED_TRACE(c.name);
        auto p = std::make_unique<CPhantling>();
        p->m_id = ++id;
        p->m_nState = c.nState;
        p->m_bFollowing = c.bFollowing;
        p->m_bTotemMark = c.bTotem;
        p->m_dwFlags = c.dwFlags;
        // The hero takes over the object and p is null from here on, so the drag below names it by
        // its id.
        g_objHero.AddPhantling(std::move(p));
        // Opens the window afresh, so that an object id of 0 after a refusal belongs to this row.
        m_pDlg->DispatchCommand(1725, 0);
        ASSERT_TRUE(sell.IsWindowVisible());
        g_objChatMsgList.Clear();
        // Zeroed first; just the source, the content's kind and the id are filled in, the id
        // travelling as the drag's data.
        SDragInfo info{};
        info.nSrcKind = 29;
        info.nData = static_cast<int>(id);
        info.nKind = GRIDCONTENT_PHANTLING;
        m_pDlg->GetDragManager()->StartDrag(1, &info);
        // With a drag in progress the click on the picture acts as the drop.
        Click(sell, CDlgAuctionSell::IDC_ITEM);
        if (c.pszLine != nullptr) {
            EXPECT_EQ(LastLine(), c.pszLine);
            EXPECT_EQ(sell.GetObjectId(), 0u);
        } else {
            EXPECT_EQ(sell.GetObjectId(), id);
        }
        // Ends the drag whatever its outcome, so that the next row does not start with one in
        // hand.
        m_pDlg->GetDragManager()->Reset();
    }
    sell.ShowDialog(0);
    g_objHero.ClearPhantlings();
}

TEST_F(AuctionWindows, TheSellWindowChecksTheReserveAndTheIncomeWindowAsksAndTakes) {
    CDlgAuctionSell& sell = Gi().m_CDlgAuctionSell;
    GameDataSetQuery()->SetStr(250990, "price low");
    GameDataSetQuery()->SetStr(250991, "deposit");
    m_pDlg->DispatchCommand(1725, 0);
    ASSERT_TRUE(sell.IsWindowVisible());
    // 3 % of 100000 is the warehouse money exactly.
    g_objHero.SetDepotMoney(3000, 0);
    struct SReserveCase {
        const char* pszTyped;
        const char* pszLine; // null: the request goes out
    };
    // The deposit is 3 % of the reserve and the warehouse holds 3000. For 100000 that is 3000
    // exactly and the request goes out; for 100001 it is 3000.03, just too much, so the fraction
    // must count. 9999 already fails the lower limit of 10000.
    for (const SReserveCase& c :
         {SReserveCase{"9999", "price low"}, SReserveCase{"100001", "deposit"},
          SReserveCase{"100000", nullptr}}) {
        // Opened again for each row, as a request that goes out closes the window.
        m_pDlg->DispatchCommand(1725, 0);
        Type(sell, CDlgAuctionSell::IDC_PRICE, c.pszTyped);
        g_objChatMsgList.Clear();
        Sent();
        Click(sell, CDlgAuctionSell::IDC_OK);
        const std::vector<peer::Record> sent = SentOf(kTypeAuctionOpt);
        if (c.pszLine != nullptr) {
            EXPECT_EQ(LastLine(), c.pszLine) << c.pszTyped;
            EXPECT_TRUE(sent.empty());
            // A refusal keeps the window open so that the price can be corrected; the successful
            // row below closes it.
            EXPECT_TRUE(sell.IsWindowVisible());
            continue;
        }
        // Kept as it stands: without an auction item the request names 0.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 4);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 0u);
        EXPECT_EQ(sent[0].Get<std::uint64_t>(16), 100000u);
        EXPECT_FALSE(sell.IsWindowVisible());
    }
    // 10000 itself passes the first check (the deposit then refuses it).
    m_pDlg->DispatchCommand(1725, 0);
    // Even the 300 for a reserve of 10000 is now too much. The line is therefore "deposit" and not
    // "price low", which tells the two checks apart.
    g_objHero.SetDepotMoney(0, 0);
    Type(sell, CDlgAuctionSell::IDC_PRICE, "10000");
    Click(sell, CDlgAuctionSell::IDC_OK);
    EXPECT_EQ(LastLine(), "deposit");

    // The income window asks for the money on show and takes it out.
    Sent();
    m_pDlg->DispatchCommand(1727, 0);
    CDlgAuctionIncome& income = Gi().m_CDlgAuctionIncome;
    ASSERT_TRUE(income.IsWindowVisible());
    // The income has a record type of its own, whose action is read as 16 bits: 0 asks for the
    // amount, 1 takes the money out.
    std::vector<peer::Record> sent = SentOf(1170);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 15);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 0);
    Click(income, CDlgAuctionIncome::IDC_TAKE_MONEY);
    sent = SentOf(1170);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 1);
}

} // namespace auctionwindows

namespace auctionwindows {

// The item type records the new auction's pages name: a plus value of
// 20000 names the second plus level.
void PutItemTypes() {
    // Type 999 is left out on purpose: the tests below use it as an item type without a record.
    // The plus value 20000 is what turns "Ruby" into "Ruby+2" on the pages.
    for (const auto& [idType, name, dwPlus] :
         std::vector<std::tuple<std::uint32_t, const char*, std::uint32_t>>{
             {410013, "Honed_Blade", 0}, {1000000, "Life_Potion", 0}, {8001001, "Ruby", 20000}})
        RoleDataExQuery()->SetRecord(
            ROLETABLE_ITEM_TYPE_INFO, idType,
            CRoleRecord(ItemTypeLayout::PLUS_VALUE + 4)
                .PutText(ItemTypeLayout::NAME, name, ItemTypeLayout::NAME_SIZE)
                .PutU32(ItemTypeLayout::PLUS_VALUE, dwPlus));
}

// One schedule record. The days are "*" or a date such as 20260103, the weekdays a bit mask in
// which 0 sets no limit and bit 6 is Saturday, the time four digits. The texts are borrowed
// pointers and must live at least until PutSchedule has run.
struct SScheduleLine {
    const char* pszDays;
    std::uint32_t dwWeekDays;
    const char* pszTime;
    std::uint32_t idType;
};

// Replaces the whole schedule, so no lines remain from an earlier case. The records are keyed by
// their place in the list, which gives "the later" of two lines at one time its meaning.
void PutSchedule(const std::vector<SScheduleLine>& lines) {
    namespace AS = AuctionScheduleLayout;
    RoleDataExQuery()->ClearTable(ROLETABLE_AUCTION_SCHEDULE);
    for (std::size_t i = 0; i < lines.size(); ++i)
        RoleDataExQuery()->SetRecord(ROLETABLE_AUCTION_SCHEDULE, i,
                                     CRoleRecord(AS::SIZE)
                                         .PutU32(AS::ID, static_cast<std::uint32_t>(i + 1))
                                         .PutText(AS::DAYS, lines[i].pszDays, AS::DAYS_SIZE)
                                         .PutU32(AS::WEEKDAYS, lines[i].dwWeekDays)
                                         .PutText(AS::TIME, lines[i].pszTime, AS::TIME_SIZE)
                                         .PutU32(AS::ITEM_TYPE, lines[i].idType));
}

// One sale in the history. The time is a plain number of hours and minutes, so 905 is shown as
// 09:05.
struct SHistoryEntry {
    std::uint32_t dwTime;
    std::uint32_t idType;
    std::uint8_t ucCurrency;
    std::uint64_t u64Price;
    std::string winner;
};

// Record 1175 action 5: one page of today's history and the day's total.
peer::Bytes HistoryRecord(std::uint8_t ucTotal, const std::vector<SHistoryEntry>& entries) {
    // A head of 28 bytes and 56 for an entry, so five sales make 308 bytes. The winner's text
    // starts 24 into its entry and has 32 bytes there, without a length check.
    peer::Bytes payload(28 + 56 * entries.size(), 0);
    payload[0] = 5;
    payload[8] = static_cast<std::uint8_t>(entries.size());
    // The day's total, apart from the number of entries in this record: the page count comes from
    // it, 12 giving three pages of five.
    payload[9] = ucTotal;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = 28 + 56 * i;
        peer::Put(payload, at, entries[i].dwTime);
        peer::Put(payload, at + 4, entries[i].idType);
        peer::Put(payload, at + 12, entries[i].ucCurrency);
        peer::Put(payload, at + 16, entries[i].u64Price);
        std::copy(entries[i].winner.begin(), entries[i].winner.end(), payload.begin() + at + 24);
    }
    return payload;
}

// Record 1175 action 6: the depot's entries {item type, entry id}.
peer::Bytes DepotRecord(std::uint8_t ucCount,
                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries) {
    peer::Bytes payload(28 + 56 * entries.size(), 0);
    payload[0] = 6;
    payload[8] = static_cast<std::uint8_t>(entries.size());
    // Given separately from the entries, so that a test can announce more than it sends.
    payload[9] = ucCount;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        peer::Put(payload, 28 + 56 * i + 4, entries[i].first);
        peer::Put(payload, 28 + 56 * i + 8, entries[i].second);
    }
    return payload;
}

// Adds item types, a fixed server time and the schedule table to the auction fixture. The base is
// built first and destroyed last, so the windows are still there while these are set and cleared.
class NewAuctionPages : public AuctionWindows {
protected:
    NewAuctionPages() {
        PutItemTypes();
        // Saturday 3 January 2026, 12:34.
        g_objHero.GetServerTime()->Set(2026, 1, 3, 0, 12, 34, 0);
    }
    // The schedule is a shared table; its records would otherwise show up in later tests.
    ~NewAuctionPages() override { RoleDataExQuery()->ClearTable(ROLETABLE_AUCTION_SCHEDULE); }
    // Opens the frame on its current-item page and clicks the page's tab.
    void OpenTab(unsigned nTab) {
        // Shows the frame, lets the messages this causes run, and drops the requests they sent.
        // What SentOf returns afterwards comes from the tab's click alone.
        Gi().m_CDlgAuctionFrame.ShowDialog(5);
        Pump();
        Sent();
        Click(Gi().m_CDlgAuctionCurrent, nTab);
    }
    // The mouse over a control of a page; the page's next frame shows the tip.
    static void Hover(CYvDialog& page, unsigned nCtrlId) {
        // The cursor first goes to the corner, so that a tip from an earlier hover cannot linger;
        // a control id of 0 leaves it there.
        YvGuiMgrQuery()->SetCursorPos(POINT{0, 0});
        if (nCtrlId != 0) {
            // The control's rectangle and the cursor are both in screen coordinates, so the middle
            // can be used without conversion.
            RECT rc{};
            page.GetCtrl(nCtrlId)->GetWindowRect(rc);
            YvGuiMgrQuery()->SetCursorPos(
                POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        }
        page.Show();
    }
};

TEST_F(NewAuctionPages, TheScheduleListsTheRestOfTheDaySortedWithTheDatedRecordsFirst) {
    using U = CDlgAuctionUpcoming;
    // A schedule and the rows it must produce; rows past the listed ones must be empty.
    struct SScheduleCase {
        const char* pszWhat;
        std::vector<SScheduleLine> lines;
        std::vector<std::pair<std::string, std::string>> rows; // time, name
        const char* pszPage;
    };
    // The clock stands at Saturday 12:34. A line for 1200 has passed, one dated the 4th is for
    // another day and one with bit 1 for another weekday, while bit 6 and the date of the 3rd
    // apply.
    const std::vector<SScheduleCase> cases = {
        {"sorted by time, four digits shown with a colon",
         {{"*", 0, "1500", 410013}, {"*", 0, "1300", 1000000}, {"*", 0, "1400", 8001001}},
         {{"13:00", "Life_Potion"}, {"14:00", "Ruby+2"}, {"15:00", "Honed_Blade"}},
         "1/1"},
        {"gone, other days and other weekdays do not apply",
         {{"*", 0, "1200", 410013},
          {"20260104", 0, "1300", 410013},
          {"*", 1u << 1, "1400", 410013},
          {"*", 1u << 6, "1500", 1000000},
          {"20260103", 0, "1600", 8001001}},
         {{"15:00", "Life_Potion"}, {"16:00", "Ruby+2"}},
         "1/1"},
        {"a dated record stands in for the everyday one at its time",
         {{"*", 0, "1500", 410013}, {"20260103", 0, "1500", 1000000}},
         {{"15:00", "Life_Potion"}},
         "1/1"},
        {"of two everyday records at one time the later stays",
         {{"*", 0, "1500", 410013}, {"*", 0, "1500", 8001001}},
         {{"15:00", "Ruby+2"}},
         "1/1"},
        {"an item type without a record ends the rows",
         {{"*", 0, "1300", 410013}, {"*", 0, "1400", 999}, {"*", 0, "1500", 410013}},
         {{"13:00", "Honed_Blade"}},
         "1/1"},
        {"nothing to come", {{"*", 0, "1200", 410013}}, {}, "0/0"},
    };
    for (const SScheduleCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        PutSchedule(c.lines);
        OpenTab(CDlgAuctionCurrent::IDC_TAB_UPCOMING);
        CDlgAuctionUpcoming& page = Gi().m_CDlgAuctionUpcoming;
        ASSERT_TRUE(page.IsWindowVisible());
        EXPECT_FALSE(Gi().m_CDlgAuctionCurrent.IsWindowVisible());
        EXPECT_TRUE(SentOf(kTypeNewAuction).empty()) << "the schedule is the client's own";
        // Runs over all the rows of the page, not just the expected ones, so texts left from a
        // longer case would be found.
        for (int i = 0; i < U::ROWS; ++i) {
            const std::size_t row = static_cast<std::size_t>(i);
            EXPECT_EQ(TextOf(page, U::ROW_TIME[i]), row < c.rows.size() ? c.rows[row].first : "")
                << i;
            EXPECT_EQ(TextOf(page, U::ROW_NAME[i]), row < c.rows.size() ? c.rows[row].second : "")
                << i;
        }
        EXPECT_EQ(TextOf(page, U::IDC_PAGE), c.pszPage);
        // Goes back to the current-item page, because OpenTab clicks its tab there when the next
        // case begins.
        Click(page, U::IDC_TAB_CURRENT);
    }
}

TEST_F(NewAuctionPages, TheSchedulePagesTenItemsAndShowsTheTypeTip) {
    using U = CDlgAuctionUpcoming;
    // 0930 before 1000, though the table holds it later; eleven to come.
    std::vector<std::string> times;
    // Ten times, 1000 to 1900. The schedule lines point into these strings, so the vector must not
    // change once the lines are made.
    for (int h = 10; h < 20; ++h)
        times.push_back(std::to_string(h) + "00");
    std::vector<SScheduleLine> lines;
    for (const std::string& time : times)
        lines.push_back({"*", 0, time.c_str(), 410013});
    // Last in the table and first in the day: it proves that the page sorts, and being last it can
    // be popped off below.
    lines.push_back({"*", 0, "0930", 8001001});
    PutSchedule(lines);
    // Moved back from 12:34 to 8:00 so that all eleven lines are still to come.
    g_objHero.GetServerTime()->Set(2026, 1, 3, 0, 8, 0, 0);
    OpenTab(CDlgAuctionCurrent::IDC_TAB_UPCOMING);
    CDlgAuctionUpcoming& page = Gi().m_CDlgAuctionUpcoming;
    EXPECT_EQ(TextOf(page, U::ROW_TIME[0]), "09:30");
    EXPECT_EQ(TextOf(page, U::ROW_TIME[1]), "10:00");
    // Ten rows hold 09:30 and the hours from 10 to 18, which leaves 19:00 alone on the second
    // page.
    EXPECT_EQ(TextOf(page, U::ROW_TIME[9]), "18:00");
    EXPECT_EQ(TextOf(page, U::IDC_PAGE), "1/2");
    // On the first page the button must leave the page number at 1.
    Click(page, U::IDC_PREV);
    EXPECT_EQ(page.GetPage(), 1);
    Click(page, U::IDC_NEXT);
    EXPECT_EQ(TextOf(page, U::IDC_PAGE), "2/2");
    EXPECT_EQ(TextOf(page, U::ROW_TIME[0]), "19:00");
    EXPECT_EQ(TextOf(page, U::ROW_TIME[1]), "");
    Click(page, U::IDC_NEXT);
    EXPECT_EQ(page.GetPage(), 2) << "no page past the last";
    // The 09:30 item passes: the next update finds no second page and
    // shows the last one.
    g_objHero.GetServerTime()->Set(2026, 1, 3, 0, 9, 45, 0);
    // At 9:45 ten lines are left, which fit one page, so the player on page 2 is moved to page 1
    // by this update.
    m_pDlg->DispatchCommand(7207, 0);
    EXPECT_EQ(TextOf(page, U::IDC_PAGE), "1/1");
    EXPECT_EQ(TextOf(page, U::ROW_TIME[0]), "10:00");
    // Leaves the page while the clock is set back to 8:00, so that opening it again lists eleven
    // lines and the second page exists for the hover checks.
    Click(page, U::IDC_TAB_HISTORY);
    g_objHero.GetServerTime()->Set(2026, 1, 3, 0, 8, 0, 0);
    OpenTab(CDlgAuctionCurrent::IDC_TAB_UPCOMING);
    Click(page, U::IDC_NEXT);

    Hover(page, U::ROW_PICTURE[0]);
    // The second page's first row is the 19:00 line, an item of type 410013.
    EXPECT_EQ(page.GetTipType(), 410013u);
    Hover(page, U::ROW_PICTURE[1]);
    EXPECT_EQ(page.GetTipType(), 0u) << "an empty row has no tip";

    // Ten to come: one page, no next.
    lines.pop_back();
    PutSchedule(lines);
    Click(page, U::IDC_TAB_HISTORY);
    OpenTab(CDlgAuctionCurrent::IDC_TAB_UPCOMING);
    EXPECT_EQ(TextOf(page, U::IDC_PAGE), "1/1");
    Click(page, U::IDC_NEXT);
    EXPECT_EQ(page.GetPage(), 1);
}

TEST_F(NewAuctionPages, TheHistoryAsksItsPagesAndShowsWhatTheServerSent) {
    using H = CDlgAuctionHistory;
    OpenTab(CDlgAuctionCurrent::IDC_TAB_HISTORY);
    CDlgAuctionHistory& page = Gi().m_CDlgAuctionHistory;
    ASSERT_TRUE(page.IsWindowVisible());
    // No total is known before the server answers, hence no pages.
    EXPECT_EQ(TextOf(page, H::IDC_PAGE), "0/0");
    std::vector<peer::Record> sent = SentOf(kTypeNewAuction);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 87);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 5);
    // The page is asked for by an index from 0, while the page text counts from 1.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(12), 0);

    // Twelve today: three pages.
    std::vector<SHistoryEntry> first;
    for (int i = 0; i < 5; ++i)
        first.push_back({905, 410013, 0, 1234567, "Winner" + std::to_string(i)});
    // Puts a sale in the second currency and one of an unknown type among the ordinary ones; the
    // number of entries stays five.
    first[1] = {1930, 8001001, 1, 300, "Ferret"};
    first[2] = {2000, 999, 0, 50, "Nobody"};
    Serve(kTypeNewAuction, HistoryRecord(12, first),
          [&] { return TextOf(page, H::IDC_PAGE) == "1/3"; });
    EXPECT_EQ(TextOf(page, H::ROW_TIME[0]), "09:05");
    EXPECT_EQ(TextOf(page, H::ROW_NAME[0]), "Honed_Blade");
    EXPECT_EQ(TextOf(page, H::ROW_PRICE[0]), "1,234,567");
    EXPECT_EQ(TextOf(page, H::ROW_WINNER[0]), "Winner0");
    EXPECT_EQ(TextOf(page, H::ROW_NAME[1]), "Ruby+2");
    EXPECT_EQ(TextOf(page, H::ROW_PRICE[1]), "300");
    // An unknown type keeps its time; its name, price and winner stay empty.
    EXPECT_EQ(TextOf(page, H::ROW_TIME[2]), "20:00");
    EXPECT_EQ(TextOf(page, H::ROW_NAME[2]), "");
    EXPECT_EQ(TextOf(page, H::ROW_PRICE[2]), "");
    // The row after the unknown type is still filled: here such a type blanks its own row, whereas
    // in the schedule and the depot it ends the list.
    EXPECT_EQ(TextOf(page, H::ROW_WINNER[3]), "Winner3");
    Hover(page, H::ROW_PICTURE[1]);
    EXPECT_EQ(page.GetTipType(), 8001001u);

    Click(page, H::IDC_PREV);
    EXPECT_TRUE(SentOf(kTypeNewAuction).empty()) << "no page before the first";
    // The two clicks ask for index 1 and then 2 although no answer comes in between, so the page
    // moves on with the request and does not wait for the server.
    for (int nPage : {1, 2}) {
        Click(page, H::IDC_NEXT);
        sent = SentOf(kTypeNewAuction);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 5);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(12), nPage);
    }
    Click(page, H::IDC_NEXT);
    EXPECT_TRUE(SentOf(kTypeNewAuction).empty()) << "no page past the third";
    // The third page: two rows, though the server sends three.
    first.resize(3);
    // Gives the third entry a known type again. If its row stays empty now, that is due to the
    // total, 12 less the 10 of two full pages leaving 2, and not to the type.
    first[2].idType = 410013;
    Serve(kTypeNewAuction, HistoryRecord(12, first),
          [&] { return TextOf(page, H::IDC_PAGE) == "3/3"; });
    EXPECT_EQ(TextOf(page, H::ROW_WINNER[0]), "Winner0");
    EXPECT_EQ(TextOf(page, H::ROW_NAME[1]), "Ruby+2");
    EXPECT_EQ(TextOf(page, H::ROW_TIME[2]), "");
    EXPECT_EQ(TextOf(page, H::ROW_NAME[2]), "");

    // The end of an auction item asks again for the page the player is on.
    m_pDlg->DispatchCommand(7206, 0);
    // The request names index 2 again: the end of an item refreshes the page on show and does not
    // lead back to the first.
    sent = SentOf(kTypeNewAuction);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(12), 2);
    // Showing the page again starts at the first.
    Click(page, H::IDC_TAB_DEPOT);
    // The way back from the depot resets the page; the text is 0/0 until the server answers the
    // new query.
    Click(Gi().m_CDlgAuctionDepot, CDlgAuctionDepot::IDC_TAB_HISTORY);
    EXPECT_EQ(page.GetPageIndex(), 0);
    EXPECT_EQ(TextOf(page, H::IDC_PAGE), "0/0");
}

TEST_F(NewAuctionPages, TheDepotAsksItsListShowsFiveRowsAndTakesOneOut) {
    using D = CDlgAuctionDepot;
    OpenTab(CDlgAuctionCurrent::IDC_TAB_DEPOT);
    CDlgAuctionDepot& page = Gi().m_CDlgAuctionDepot;
    ASSERT_TRUE(page.IsWindowVisible());
    std::vector<peer::Record> sent = SentOf(kTypeNewAuction);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 87);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 6);

    // The count announced, the entries sent as item type and entry id, and the rows that must
    // appear. Count and entries are separate so that they can disagree.
    struct SDepotCase {
        const char* pszWhat;
        std::uint8_t ucCount;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
        int nRows;
    };
    const std::vector<SDepotCase> cases = {
        {"three", 3, {{410013, 71}, {8001001, 72}, {1000000, 73}}, 3},
        {"seven fill the five rows", 7,
         std::vector<std::pair<std::uint32_t, std::uint32_t>>(7, {410013, 80}), 5},
        {"an unknown type ends the rows", 3, {{410013, 71}, {999, 72}, {410013, 73}}, 1},
        {"a count past the entries that came", 4, {{410013, 71}}, 1},
    };
    for (const SDepotCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Waits for both numbers, since the count alone repeats: the first and third cases both
        // announce 3 and differ in their rows, 3 against 1.
        Serve(kTypeNewAuction, DepotRecord(c.ucCount, c.entries), [&] {
            return g_objHero.GetNewAuction()->GetDepotCount() == c.ucCount &&
                   page.GetRowCount() == c.nRows;
        });
        for (int i = 0; i < D::ROWS; ++i)
            EXPECT_EQ(page.GetCtrl(D::ROW_TAKE[i])->IsWindowVisible(), i < c.nRows) << i;
    }
    // The last case sent one entry, so the second row must have lost its text.
    EXPECT_EQ(TextOf(page, D::ROW_NAME[0]), "Honed_Blade");
    EXPECT_EQ(TextOf(page, D::ROW_NAME[1]), "");

    Serve(kTypeNewAuction, DepotRecord(3, cases[0].entries),
          [&] { return page.GetRowCount() == 3; });
    EXPECT_EQ(TextOf(page, D::ROW_NAME[1]), "Ruby+2");
    Hover(page, D::ROW_PICTURE[2]);
    EXPECT_EQ(page.GetTipType(), 1000000u);
    // The second row holds entry 72. Taking it out is sent as the first auction's record type with
    // the action 12, and the id named is the entry's, not the item type.
    Click(page, D::ROW_TAKE[1]);
    sent = SentOf(kTypeAuctionOpt);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 31);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 12);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 72u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 0u);
    // A hidden row's button sends nothing.
    page.OnTakeOut(3);
    // The handler is called directly with row index 3 because a hidden button cannot be clicked;
    // only three rows are filled.
    EXPECT_TRUE(SentOf(kTypeAuctionOpt).empty());
    // Close on a page hides the frame and every page.
    Click(page, D::IDC_CLOSE);
    for (unsigned id : {541u, 536u, 537u, 538u, 539u})
        EXPECT_FALSE(Gi().GetWindow(id)->IsWindowVisible()) << id;
}

TEST_F(NewAuctionPages, BothBiddingPagesShowTheirItemsTypeTipAndTheFirstItsStack) {
    CAuction& auction = *g_objHero.GetAuction();
    auction.Reset();
    // The lot's object id, 321, is the one the potion below is made with; that is how the page
    // finds the item behind the lot.
    auction.SetLot(9, 321, AUCTION_KIND_ITEM, 20000, "Ferret");
    auto pPotion = std::make_shared<CItem>(321, 1000000);
    // The amount is the number looked for among the drawn texts.
    pPotion->m_nAmount = 7;
    g_objHero.GetOtherItem()->AddItem(pPotion, 0xffffffffU);
    m_pDlg->DispatchCommand(1726, 0);
    CDlgAuctionBid& bid = Gi().m_CDlgAuctionBid;
    ASSERT_TRUE(bid.IsWindowVisible());
    // The amount of 7 is the same in both rows; it is drawn when the item's count member is 10 and
    // left out when it is 1.
    for (const auto& [ucStack, bShown] :
         std::vector<std::pair<std::uint8_t, bool>>{{10, true}, {1, false}}) {
        pPotion->m_ucCount = ucStack;
        plat::ScopedRecording recording{true};
        // Drops what was drawn before, so that a "7" found below comes from the hover's single
        // frame.
        plat::gfx::Reset();
        Hover(bid, CDlgAuctionBid::IDC_ITEM);
        const std::vector<std::string> strings = plat::gfx::Strings();
        // Counts whole strings equal to "7", exactly one or none; a digit inside another text does
        // not match.
        EXPECT_EQ(std::count(strings.begin(), strings.end(), "7"), bShown ? 1 : 0) << int(ucStack);
        EXPECT_EQ(bid.GetTipType(), 1000000u);
    }
    Hover(bid, 0);
    EXPECT_EQ(bid.GetTipType(), 0u);
    // Hides the first auction's frame before the new auction's page is opened for the same check.
    Gi().m_CDlgAuction.ShowDialog(0);

    OpenTab(CDlgAuctionCurrent::IDC_TAB_CURRENT);
    CDlgAuctionCurrent& current = Gi().m_CDlgAuctionCurrent;
    ASSERT_TRUE(current.IsWindowVisible());
    Hover(current, CDlgAuctionCurrent::IDC_ITEM);
    EXPECT_EQ(current.GetTipType(), 0u) << "no item yet";
    Serve(kTypeNewAuction, CurrentItemRecord(410013, 0, 60, 0, ""),
          [&] { return !TextOf(current, CDlgAuctionCurrent::IDC_MIN).empty(); });
    Hover(current, CDlgAuctionCurrent::IDC_ITEM);
    EXPECT_EQ(current.GetTipType(), 410013u);
    // The cursor is still on the page but over another control, and the tip must go.
    Hover(current, CDlgAuctionCurrent::IDC_MIN);
    EXPECT_EQ(current.GetTipType(), 0u);
}

// A press on a page's body reaches the frame at the same place of the
// screen, in the frame's own coordinates (y high, x low).
TEST(AuctionPageDrag, APressOnAPageMovesIntoTheFramesClientCoordinates) {
    // The frame's rectangle on the screen, the press on the screen and the same press seen from
    // the frame.
    struct SDragCase {
        RECT rcFrame;
        POINT pt;
        POINT expected;
    };
    // The frame's left and top are taken off: (200,150) less (180,110) gives (20,40). A frame at
    // the origin changes nothing, and a press on the frame's corner becomes (0,0).
    for (const SDragCase& c : {SDragCase{{180, 110, 600, 530}, {200, 150}, {20, 40}},
                               SDragCase{{0, 0, 10, 10}, {7, 3}, {7, 3}},
                               SDragCase{{300, 250, 500, 400}, {300, 250}, {0, 0}}}) {
        const LPARAM l =
            auctiontabs::ToFrameClient(c.rcFrame, MAKELPARAM(static_cast<std::uint16_t>(c.pt.x),
                                                             static_cast<std::uint16_t>(c.pt.y)));
        // Unpacks the result with the usual helper, x from the low word and y from the high one,
        // so swapped halves would show as 40 and 20 in the first case.
        const POINT got = PointFromLParam(l);
        EXPECT_EQ(got.x, c.expected.x) << c.pt.x;
        EXPECT_EQ(got.y, c.expected.y) << c.pt.y;
    }
}

} // namespace auctionwindows
