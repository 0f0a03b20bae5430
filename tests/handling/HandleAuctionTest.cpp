// The server's time (type 2063 sub-type 5) and the two auction houses
// (types 1168, 1169, 1170, 1175) on the test peer: the records reach the
// hero's mirrors, the windows hear what changed, and the cry of the lot
// follows the server's time of day.
#include "RecordDeliverySupport.h"

#include "dataset/GameDataSet.h"
#include "feature/Auction.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/NewAuction.h"
#include "feature/OtherItem.h"
#include "feature/ServerTime.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgGameClock.h"
#include "support/ListRecords.h"
#include "support/LocalTime.h"

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace roletest;
using testsupport::At;
using testsupport::ListPayload;

// The same id is given to the cached item and to the lot's object, which is how the cry finds the
// item's name.
constexpr std::uint32_t kLotItem = 88001;

// The tests fix the clock, deliver records built by the helpers, and compare the returned commands
// with what the hero's auction objects then report. The cry depends on three inputs: the server
// time from DeliverTime, the lot's start time from StartAt, and the manual clock that moves
// between calls. The auction objects live in the global hero, so the destructor resets them along
// with the texts and the clock.
class HandleAuction : public RecordDeliveryTest {
protected:
    HandleAuction() {
        // With the manual clock, time moves only when a test advances it, so seconds and stages
        // can be checked exactly.
        plat::clock::SetManual(true);
        plat::clock::Set(5000);
        g_objChatMsgList.Clear();
        // These formats decide the expected lines in the tests, and their placeholders have to fit
        // the arguments in order and size. The first turns Ann, Orb and 1000000 into a bid line;
        // %I64u is the Microsoft form for a 64-bit unsigned number.
        GameDataSetQuery()->SetStr(251073, "%s bids %s at %I64u");
        GameDataSetQuery()->SetStr(251074, "%s to %s for %I64u, call %d");
        GameDataSetQuery()->SetStr(251072, "queue %u");
        GameDataSetQuery()->SetStr(251135, "no queue");
        GameDataSetQuery()->SetStr(250112, "place %u");
        GameDataSetQuery()->SetStr(251077, "%s sold %u %u to %s");
    }
    ~HandleAuction() override {
        // The list has to name each id set in the constructor, or its text would remain for later
        // tests.
        for (std::uint32_t id : {251073u, 251074u, 251072u, 251135u, 251077u, 250112u})
            GameDataSetQuery()->SetStr(id, "");
        g_objChatMsgList.Clear();
        g_objHero.GetAuction()->Reset();
        g_objHero.GetNewAuction()->Reset();
        g_objHero.GetOtherItem()->Clear();
        plat::clock::Reset();
    }

    // The server's time of day on 3 January 2026 (a Saturday).
    void DeliverTime(int nDay, int nHour, int nMinute, int nSecond) {
        SMsgGameClock rec{};
        rec.usType = GAMECLOCK_SERVER_TIME;
        // The year is split into two bytes, low byte first: 0x07EA is 2026.
        rec.ucCalendar1 = 0xEA; // 2026
        rec.ucYearHigh = 0x07;
        rec.ucCalendar2 = 1;
        rec.ucCalendar3 = static_cast<std::uint8_t>(nDay);
        rec.ucHour = static_cast<std::uint8_t>(nHour);
        // Minute and second share one 16-bit field, with the minute in the low byte. The shift
        // binds tighter than the or, so 59 minutes and 50 seconds give 59 | 50 << 8, which is
        // 0x323B.
        rec.usToNight = static_cast<std::uint16_t>(nMinute | nSecond << 8);
        Deliver(_MSG_GAMECLOCK, rec);
    }

    // A lot record of type 1169 with its first lot.
    struct Lot {
        // The defaults let a test name only the fields it cares about. Designated initializers
        // must follow the order of declaration, so moving a field here can break the calls below.
        std::uint32_t id = 0;
        std::uint32_t dwStart = 0;
        std::uint32_t idObject = 0;
        std::uint32_t dwKind = 1;
        std::uint64_t u64Price = 0;
        std::uint64_t u64Price2 = 0;
        // The names default to an empty string and not to null, because strlen reads each of them.
        // A name has 32 bytes in the record, so 31 characters leave room for the ending zero.
        const char* pszName = "";
        const char* pszFirst = "";
        const char* pszSecond = "";
    };
    static peer::Bytes Lots(int nSub, std::uint32_t dwFlag, const std::vector<Lot>& lots) {
        // A 12-byte head is followed by 136 bytes per lot, so two lots make 284 bytes. Offsets 16
        // to 23 of a lot are not written and stay zero.
        peer::Bytes p(12 + 136 * lots.size(), 0);
        peer::Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(nSub));
        peer::Put<std::uint32_t>(p, 4, dwFlag);
        peer::Put<std::int16_t>(p, 8, static_cast<std::int16_t>(lots.size()));
        for (std::size_t i = 0; i < lots.size(); ++i) {
            const std::size_t at = 12 + 136 * i;
            const Lot& l = lots[i];
            peer::Put<std::uint32_t>(p, at + 0, l.id);
            peer::Put<std::uint32_t>(p, at + 4, l.dwStart);
            peer::Put<std::uint32_t>(p, at + 8, l.idObject);
            peer::Put<std::uint32_t>(p, at + 12, l.dwKind);
            peer::Put<std::uint64_t>(p, at + 24, l.u64Price);
            peer::Put<std::uint64_t>(p, at + 32, l.u64Price2);
            // Only the characters are copied. The zeroed buffer supplies the terminator, and a
            // longer name would run into the next field.
            std::memcpy(p.data() + at + 40, l.pszName, std::strlen(l.pszName));
            std::memcpy(p.data() + at + 72, l.pszFirst, std::strlen(l.pszFirst));
            std::memcpy(p.data() + at + 104, l.pszSecond, std::strlen(l.pszSecond));
        }
        return p;
    }
    static peer::Bytes Opt(int nAction, std::uint32_t id, std::uint16_t usAnswer,
                           const std::vector<std::string>& names = {}) {
        // The action is the byte at offset 0, the lot or item id sits at 4 and the answer at 20.
        // The fixed 7 and 9 at 12 and 16 are there to be recognised in the text of a sold lot. The
        // names follow as a string list.
        return ListPayload(AUCTIONOPT_STRINGS, names, At<std::uint8_t>(0, nAction), At(4, id),
                           At<std::uint32_t>(12, 7), At<std::uint32_t>(16, 9), At(20, usAnswer));
    }
    // The start time of a lot at this local time of day (the record carries
    // it as seconds since 1970 in local time).
    static std::uint32_t StartAt(int nHour, int nMinute, int nSecond) {
        return static_cast<std::uint32_t>(
            testsupport::LocalTime(2026, 1, 3, nHour, nMinute, nSecond));
    }
    static void Cry() {
        // The cry is updated only when a test calls this, so several stages can pass between two
        // calls.
        g_objHero.GetAuction()->UpdateCryText(g_objHero.GetServerTime(), g_objHero.GetOtherItem(),
                                              g_objHero.GetOtherPet());
    }
};

TEST_F(HandleAuction, ServerTimeRunsOnFromItsArrival) {
    // Before the first report every answer is 0 (the hero's clock lives as
    // long as the program, so a new one shows it).
    const CServerTime none;
    EXPECT_EQ(none.GetHour() + none.GetMinute() + none.GetSecond() + none.GetDay() +
                  none.GetMonth() + none.GetYear() + none.GetWeekDay(),
              0);
    // A reference to the hero's own clock, so it shows each later report without being fetched
    // again.
    const CServerTime& time = *g_objHero.GetServerTime();
    // 23:59:50 on Saturday 3 January, then 15 seconds pass: the next day.
    DeliverTime(3, 23, 59, 50);
    // Weekdays run from 1 for Monday to 7 for Sunday, so Saturday is 6.
    EXPECT_EQ(time.GetWeekDay(), 6);
    plat::clock::Advance(15000);
    EXPECT_EQ(time.GetHour(), 0);
    EXPECT_EQ(time.GetMinute(), 0);
    EXPECT_EQ(time.GetSecond(), 5);
    EXPECT_EQ(time.GetDay(), 4);
    EXPECT_EQ(time.GetMonth(), 1);
    EXPECT_EQ(time.GetYear(), 2026);
    EXPECT_EQ(time.GetWeekDay(), 7); // Sunday
    // A part second does not count: 999 ms later it is still 0:00:05.
    plat::clock::Advance(999);
    // 15999 ms have now passed since the report, which counts as 15 whole seconds after 23:59:50.
    EXPECT_EQ(time.GetSecond(), 5);
    // A Monday.
    DeliverTime(5, 8, 0, 0);
    // A new report replaces the old base, and the time that had passed since the earlier one no
    // longer counts.
    EXPECT_EQ(time.GetWeekDay(), 1);
    EXPECT_EQ(time.GetHour(), 8);
}

TEST_F(HandleAuction, ALotIsCriedThroughItsStagesByTheServersTime) {
    auto pItem = std::make_shared<CItem>(kLotItem, 410001);
    std::strcpy(pItem->m_szName, "Sword");
    g_objHero.GetOtherItem()->AddItem(pItem, 1);
    // The lot below starts at 12:00:00, so the server's time is three seconds into it when the
    // first cry is made.
    DeliverTime(3, 12, 0, 3);

    // A new lot: its price, next minimum bid and bidder; the windows hear it.
    auto cmds = Deliver(_MSG_AUCTION, Lots(4, 1,
                                           {{.id = 31,
                                             .dwStart = StartAt(12, 0, 0),
                                             .idObject = kLotItem,
                                             .u64Price = 500,
                                             .u64Price2 = 100000,
                                             .pszName = "Sword",
                                             .pszSecond = "Bidder"}}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1702, 0}}));
    const CAuction& auction = *g_objHero.GetAuction();
    EXPECT_EQ(auction.GetLotId(), 31u);
    EXPECT_EQ(auction.GetLotObjectId(), kLotItem);
    // For this sub-type the price is the second one, 100000, and not the 500 sent beside it.
    EXPECT_EQ(auction.GetPrice(), 100000u);
    // The next bid has to be a tenth higher: 100000 + 10000.
    EXPECT_EQ(auction.GetMinBid(), 110000u);
    EXPECT_EQ(auction.GetBidder(), "Bidder");

    // Three seconds in: the first call, with the name from the cache.
    Cry();
    EXPECT_EQ(auction.GetStage(), 1);
    // The item name is wrapped in the bytes 1, 2, 3 before it and 3, 2, 1 after it, and these are
    // part of the text compared.
    EXPECT_EQ(auction.GetCryText(), "\x01\x02\x03Sword\x03\x02\x01 to Bidder for 100000, call 1");
    // Past 7 and 14 seconds the second and third calls; past 20 the end.
    plat::clock::Advance(5000);
    // The lot is now 3 + 5 = 8 seconds old, just past the 7-second step.
    Cry();
    EXPECT_EQ(auction.GetStage(), 2);
    plat::clock::Advance(7000);
    // 8 + 7 = 15 seconds, past the 14-second step.
    Cry();
    EXPECT_EQ(auction.GetStage(), 3);
    EXPECT_NE(auction.GetCryText().find("call 3"), std::string::npos);
    plat::clock::Advance(6000);
    // 15 + 6 = 21 seconds, past the end at 20, so the lot time and the text are both gone.
    Cry();
    EXPECT_FALSE(auction.HasLotTime());
    EXPECT_TRUE(auction.GetCryText().empty());

    // A lot already 30 seconds old passes every stage in one call: no cry.
    Deliver(
        _MSG_AUCTION,
        Lots(4, 0, {{.id = 32, .dwStart = StartAt(11, 59, 51), .idObject = 5, .pszName = "Late"}}));
    // The server's time is 12:00:21 and the lot started at 11:59:51, which gives the 30 seconds.
    // Checking the lot time first shows that the empty cry comes from the lot's age and not from a
    // missing start time.
    ASSERT_TRUE(auction.HasLotTime());
    Cry();
    EXPECT_EQ(auction.GetStage(), 0);
    EXPECT_TRUE(auction.GetCryText().empty());
    // The same lot again changes nothing and tells nobody; flag 2 keeps no
    // lot time.
    cmds = Deliver(_MSG_AUCTION, Lots(4, 2, {{.id = 32, .dwStart = StartAt(12, 0, 0)}}));
    EXPECT_TRUE(cmds.empty());
    EXPECT_FALSE(auction.HasLotTime());
}

TEST_F(HandleAuction, LotAnswersFollowTheServer) {
    const CAuction& auction = *g_objHero.GetAuction();
    // 3: a new lot, bid by the first name; the cry line is built every time.
    auto cmds = Deliver(_MSG_AUCTION, Lots(3, 0,
                                           {{.id = 40,
                                             .idObject = 6,
                                             .dwKind = 2,
                                             .u64Price = 1000000,
                                             .pszName = "Orb",
                                             .pszFirst = "Ann"}}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1702, 0}}));
    EXPECT_EQ(auction.GetLotKind(), 2u);
    // Here the step is 3 percent: 1000000 + 30000. The lot of kind 1 in the test above had a step
    // of 10 percent.
    EXPECT_EQ(auction.GetMinBid(), 1030000u);
    EXPECT_EQ(auction.GetBidder(), "Ann");
    EXPECT_EQ(auction.GetCryText(), "Ann bids \x01\x02\x03Orb\x03\x02\x01 at 1000000");
    // 5: the larger price for a new lot; 1702 in every case.
    cmds = Deliver(_MSG_AUCTION,
                   Lots(5, 0, {{.id = 41, .u64Price = 300, .u64Price2 = 900, .pszFirst = "Bo"}}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1702, 0}}));
    // Both prices are sent, 300 and 900, and the larger one is kept.
    EXPECT_EQ(auction.GetPrice(), 900u);
    EXPECT_EQ(auction.GetBidder(), "Bo");
    EXPECT_FALSE(auction.HasLotTime()); // no second name: no lot time

    // 1 and 6: the own sale, not the lot cried now; 6 tells its queue.
    cmds = Deliver(
        _MSG_AUCTION,
        Lots(1, 0, {{.id = 41, .dwStart = 3, .idObject = 77, .dwKind = 1, .u64Price = 250}}));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1703, 0}}));
    EXPECT_EQ(auction.GetOwnSale().idLot, 41u);
    EXPECT_EQ(auction.GetOwnSale().idObject, 77u);
    EXPECT_EQ(auction.GetOwnSale().u64Price, 250u);
    // For the own sale the field that carries a start time elsewhere holds the place in the queue.
    EXPECT_EQ(auction.GetOwnSale().dwQueue, 3u);
    // The own sale has the same lot id, but the lot cried now keeps its price of 900 instead of
    // taking the sale's 250.
    EXPECT_EQ(auction.GetLotId(), 41u);
    EXPECT_EQ(auction.GetPrice(), 900u);
    Deliver(_MSG_AUCTION, Lots(6, 0, {{.id = 41, .dwStart = 4}}));
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "queue 4");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2005);
    // A record without lots is only the 12-byte head. It means that there is no own sale in the
    // queue, and the kept lot id goes back to 0.
    Deliver(_MSG_AUCTION, Lots(6, 0, {}));
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "no queue");
    EXPECT_EQ(auction.GetOwnSale().idLot, 0u);

    // 2: the list, claimed longer than the record holds.
    peer::Bytes list =
        Lots(2, 0,
             {{.id = 1, .idObject = 11, .dwKind = 1, .pszName = "A", .pszFirst = "Sel"},
              {.id = 2, .idObject = 12, .dwKind = 2, .pszName = "B"}});
    // Overwrites the count at offset 8: nine lots are claimed while the payload holds two, and
    // only those two may be listed.
    peer::Put<std::int16_t>(list, 8, 9);
    cmds = Deliver(_MSG_AUCTION, list);
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1700, 0}}));
    ASSERT_EQ(auction.GetRecordAmount(), 2);
    // The list keeps the object's id, 12, and not the lot's id, 2; the value beside it is the
    // lot's kind.
    EXPECT_EQ(auction.GetRecordId(1), 12u);
    EXPECT_EQ(auction.GetRecordValue(1), 2u);
    EXPECT_STREQ(auction.GetRecordName(0), "A");
    EXPECT_STREQ(auction.GetRecordName2(0), "Sel");
    // An index past the end or below zero gives 0 or an empty string, so a caller does not have to
    // check the range.
    EXPECT_EQ(auction.GetRecordId(2), 0u);
    EXPECT_STREQ(auction.GetRecordName2(-1), "");

    // 1168 answers 7 and 8: the own sale's new place in the queue.
    for (int nAction : {7, 8}) {
        // Each action sends its own answer, 7 with 9 and 8 with 10, so the second pass cannot
        // succeed on the place left by the first.
        cmds = Deliver(_MSG_AUCTIONOPT, Opt(nAction, 41, static_cast<std::uint16_t>(nAction + 2)));
        EXPECT_EQ(CountCommand(cmds, 1703), 1);
        EXPECT_EQ(auction.GetOwnSale().dwQueue, static_cast<std::uint32_t>(nAction + 2));
        EXPECT_EQ(g_objChatMsgList.GetLast()->text, "place " + std::to_string(nAction + 2));
    }

    // 1168 answer 10: the lot sold; as it was the own sale, that ends too.
    Deliver(_MSG_AUCTION, Lots(1, 0, {{.id = 41}}));
    // Lot 41 is both the lot cried now and, after the record above, the own sale, so one answer
    // has to end both.
    cmds = Deliver(_MSG_AUCTIONOPT, Opt(10, 41, 0, {"Ann", "Bo", "Orb"}));
    EXPECT_EQ(CountCommand(cmds, 1702), 1);
    // The third name is the item and the second the buyer; 7 and 9 are the fixed numbers written
    // by Opt.
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "Orb sold 7 9 to Bo");
    EXPECT_EQ(auction.GetLotId(), 0u);
    EXPECT_EQ(auction.GetOwnSale().idLot, 0u);
    EXPECT_EQ(auction.GetOwnSale().dwKind, 1u);

    // 1170: the income, and its collection.
    peer::Bytes income(12, 0);
    // The income is eight bytes at offset 4, and 5000000000 does not fit in 32 bits.
    peer::Put<std::uint64_t>(income, 4, 5000000000ull);
    EXPECT_EQ(Deliver(_MSG_AUCTIONINCOME, income), (std::vector<std::pair<int, int>>{{1704, 0}}));
    EXPECT_EQ(auction.GetIncome(), 5000000000ull);
    // With 2 in the first byte the record means collection: the income becomes 0 although the old
    // amount is still in the payload.
    income[0] = 2;
    Deliver(_MSG_AUCTIONINCOME, income);
    EXPECT_EQ(auction.GetIncome(), 0u);
}

TEST_F(HandleAuction, TakenOutGoodsLeaveTheAuctionAndTheDepotIsAsked) {
    CAuction& auction = *g_objHero.GetAuction();
    auction.AddItem(std::make_unique<CItem>(71, 410001));
    auction.AddItem(std::make_unique<CItem>(72, 410002));
    // Drops whatever was sent so far, so that the request counted below can only come from the
    // answer.
    Sent();
    // Answer 0 takes nothing out.
    EXPECT_TRUE(Deliver(_MSG_AUCTIONOPT, Opt(12, 71, 0)).empty());
    EXPECT_EQ(auction.GetItemAmount(), 2);
    auto cmds = Deliver(_MSG_AUCTIONOPT, Opt(12, 71, 1));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1704, 0}}));
    ASSERT_EQ(auction.GetItemAmount(), 1);
    // The remaining item moves up to index 0, and the index behind it gives null.
    EXPECT_EQ(auction.GetItem(0)->GetID(), 72u);
    EXPECT_EQ(auction.GetItem(1), nullptr);
    const auto asked = SentOf(_MSG_NEWAUCTION);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].size, 87);
    // A sent message has four bytes in front of the payload, so offset 4 is its first payload
    // byte. The 6 is the same sub-type that brings the depot in the last test.
    EXPECT_EQ(asked[0].Get<std::uint8_t>(4), 6);
}

TEST_F(HandleAuction, TheNewAuctionBidsByTheLotsCurrency) {
    const CNewAuction& fresh = *g_objHero.GetNewAuction();
    // These are the values before any lot is known: currency 255 and extra -1.
    EXPECT_EQ(fresh.GetCurrency(), 255);
    EXPECT_EQ(fresh.GetExtra(), -1);
    // The step depends on currency and price. Currency 0 asks 10 percent more at 100000 and 3
    // percent at 1000000; currency 1 already asks 3 percent at 100000 but 10 percent at 100. For
    // the others used here, 255 and 7, the bid doubles, as from 5 to 10.
    struct Case {
        std::uint8_t currency;
        std::uint64_t price;
        std::uint64_t minBid;
    } cases[] = {{0, 100000, 110000},   {1, 100000, 103000}, {255, 100000, 200000},
                 {0, 1000000, 1030000}, {1, 100, 110},       {7, 5, 10}};
    for (const Case& c : cases) {
        // The record is a 28-byte head and one 56-byte entry. In the entry the object is at offset
        // 4, the currency at 12, the price at 16 and the name at 24, while the lot's value 3 lies
        // in the head at offset 12.
        peer::Bytes cur(84, 0);
        cur[0] = 4;
        cur[8] = 1;
        peer::Put<std::uint32_t>(cur, 12, 3);
        peer::Put<std::uint32_t>(cur, 32, 4401);
        cur[40] = c.currency;
        peer::Put<std::uint64_t>(cur, 44, c.price);
        std::memcpy(cur.data() + 52, "Gem", 3);
        // The first three rows use the same price. Without this reset the second would bring no
        // price change, and the countdown command 7204 expected for each row depends on one.
        g_objHero.GetNewAuction()->Reset();
        const auto cmds = Deliver(_MSG_NEWAUCTION, cur);
        // A named lot whose price changed also starts the countdown.
        EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{7202, 0}, {7207, 0}, {7204, 0}}));
        const CNewAuction& lot = *g_objHero.GetNewAuction();
        // The cast prints the currency as a number; a uint8_t would be written as a character.
        EXPECT_EQ(lot.GetMinBid(), c.minBid) << int(c.currency) << " " << c.price;
        EXPECT_EQ(lot.GetLotObject(), 4401u);
        EXPECT_EQ(lot.GetLotValue(), 3u);
        EXPECT_EQ(lot.GetLotName(), "Gem");
    }
}

TEST_F(HandleAuction, NewAuctionHistoryAndDepotAreReplacedWhole) {
    peer::Bytes history(28 + 2 * 56, 0);
    history[0] = 5;
    history[8] = 9; // nine claimed, two present
    // This byte is the total reported by GetHistoryTotal, separate from the claimed number of
    // entries before it.
    history[9] = 2;
    peer::Put<std::uint32_t>(history, 28, 905);
    peer::Put<std::uint32_t>(history, 32, 610001);
    history[40] = 1;
    peer::Put<std::uint64_t>(history, 44, 7000000000ull);
    std::memcpy(history.data() + 52, "Winner", 6);
    // The second entry gets only a time, so its name has to read back as empty.
    peer::Put<std::uint32_t>(history, 28 + 56, 1930);
    auto cmds = Deliver(_MSG_NEWAUCTION, history);
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{7201, 0}}));
    const CNewAuction& lot = *g_objHero.GetNewAuction();
    ASSERT_EQ(lot.GetHistoryAmount(), 2);
    EXPECT_EQ(lot.GetHistoryTotal(), 2);
    // The time is sent as hours times 100 plus minutes: 905 is 9 and 5, and both parts are padded
    // to two digits.
    EXPECT_STREQ(lot.GetHistoryTime(0), "09:05");
    EXPECT_STREQ(lot.GetHistoryTime(1), "19:30");
    EXPECT_EQ(lot.GetHistoryId(0), 610001u);
    EXPECT_EQ(lot.GetHistoryFlag(0), 1);
    EXPECT_EQ(lot.GetHistoryPrice(0), 7000000000ull);
    EXPECT_STREQ(lot.GetHistoryName(0), "Winner");
    EXPECT_STREQ(lot.GetHistoryName(1), "");
    // Outside the list the flag is 0xff, which differs from the 1 of a real entry, while the price
    // is 0.
    EXPECT_EQ(lot.GetHistoryFlag(2), 0xff);
    EXPECT_EQ(lot.GetHistoryPrice(-1), 0u);

    peer::Bytes depot(28 + 56, 0);
    depot[0] = 6;
    depot[8] = 1;
    // In a depot record this byte is the count given by GetDepotCount; it is 4 here although only
    // one entry is present, so the two cannot be confused.
    depot[9] = 4;
    peer::Put<std::uint32_t>(depot, 32, 55);
    peer::Put<std::uint32_t>(depot, 36, 610002);
    cmds = Deliver(_MSG_NEWAUCTION, depot);
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{7203, 0}}));
    ASSERT_EQ(lot.GetDepotAmount(), 1);
    EXPECT_EQ(lot.GetDepotId(0), 55u);
    EXPECT_EQ(lot.GetDepotValue(0), 610002u);
    EXPECT_EQ(lot.GetDepotCount(), 4);
    EXPECT_EQ(lot.GetDepotId(1), 0u);

    // 2 empties it all.
    peer::Bytes reset(28, 0);
    // Sub-type 2 needs nothing beyond the head. The history is still filled at this point, since
    // the depot record did not touch it, so both lists have something to lose.
    reset[0] = 2;
    EXPECT_EQ(Deliver(_MSG_NEWAUCTION, reset), (std::vector<std::pair<int, int>>{{7206, 0}}));
    EXPECT_EQ(lot.GetHistoryAmount(), 0);
    EXPECT_EQ(lot.GetDepotAmount(), 0);
}

} // namespace
