// Game clock records from the server (type 2063) on the test peer: day and
// night with their cards, and the server's calendar time whose new day
// clears the day's experience-return values.
#include "RecordDeliverySupport.h"

#include "feature/CardManager.h"
#include "feature/GameClock.h"
#include "feature/Phantling.h"
#include "feature/ServerTime.h"
#include "network/msg/MsgGameClock.h"

#include <memory>
#include <vector>

namespace {

using namespace roletest;

// Delivers clock records to the global hero and checks the clock, the cards, the server time and
// the UI commands that follow. One record layout is read in two ways: Clock() fills it for the day
// and night kinds, ServerTime() for kind 5. The hero outlives each test, so the fixture resets the
// clock and empties the cards before a test starts. The daylight arithmetic is checked apart from
// the network, on a local clock.
class HandleGameClock : public RecordDeliveryTest {
protected:
    HandleGameClock() {
        g_objHero.GetGameClock().Reset();
        g_objHero.GetCardManager()->Clear();
    }
    ~HandleGameClock() override {
        g_objHero.ClearPhantlings();
        g_objHero.GetGameClock().Reset();
    }

    // All three times count from the same start: night runs from toNight to toDawn, and elapsed is
    // the present position. With 600 and 900, an elapsed 10 is day and 700 is night.
    static SMsgGameClock Clock(int nType, std::uint16_t toNight, std::uint16_t toDawn,
                               std::uint16_t elapsed) {
        SMsgGameClock rec{};
        rec.usType = static_cast<std::uint16_t>(nType);
        rec.ucCalendar1 = 1;
        rec.ucCalendar2 = 2;
        rec.ucCalendar3 = 3;
        rec.ucCalendar4 = 4;
        rec.usToNight = toNight;
        rec.usToDawn = toDawn;
        rec.usElapsed = elapsed;
        return rec;
    }
    static SMsgGameClock ServerTime(int nHour) {
        SMsgGameClock rec{};
        rec.usType = 5;
        rec.ucCalendar1 = 0xEA; // 2026 = 0x07EA
        rec.ucYearHigh = 0x07;
        rec.ucCalendar2 = 12;
        rec.ucCalendar3 = 13;
        rec.ucHour = static_cast<std::uint8_t>(nHour);
        // The shift binds before the or, so this is 30 + 15 * 256 = 3870, with the minute in the
        // low byte.
        rec.usToNight = 30 | 15 << 8; // minute 30, second 15
        return rec;
    }
    // Copies the types in list order, so a comparison also catches a wrong order, an extra card or
    // a missing duplicate.
    static std::vector<int> Cards() {
        std::vector<int> cards;
        const CCardManager* pCards = g_objHero.GetCardManager();
        for (int i = 0; i < pCards->GetCardAmount(); ++i)
            cards.push_back(pCards->GetCardType(i));
        return cards;
    }
};

TEST_F(HandleGameClock, KindsSetTheClockWithTheirCardsAndTheReceivedMark) {
    const CGameClock& clock = g_objHero.GetGameClock();
    // Kind 2 sets the clock only.
    Deliver(_MSG_GAMECLOCK, Clock(2, 600, 900, 0));
    EXPECT_EQ(clock.GetCalendar(3), 4);
    EXPECT_FALSE(clock.IsReceived());
    EXPECT_TRUE(Cards().empty());
    // Kind 1 in the day: the mark and the day card.
    Deliver(_MSG_GAMECLOCK, Clock(1, 600, 900, 10));
    EXPECT_TRUE(clock.IsReceived());
    EXPECT_EQ(Cards(), std::vector<int>{10058});
    EXPECT_EQ(g_objHero.IsOutsideCardCollectWindow(), 1);
    // Kind 1 at night (past nightfall, before the night's end): no card; the
    // hero's card-collection window reads the same clock.
    Deliver(_MSG_GAMECLOCK, Clock(1, 600, 900, 700));
    EXPECT_EQ(Cards(), std::vector<int>{10058});
    EXPECT_EQ(g_objHero.IsOutsideCardCollectWindow(), 0);
    // Kinds 3 and 4 bring their cards whatever the time.
    Deliver(_MSG_GAMECLOCK, Clock(3, 600, 900, 10));
    Deliver(_MSG_GAMECLOCK, Clock(4, 600, 900, 700));
    // Kind 4 adds 10058 although the list already holds it: cards are appended, not merged by
    // type.
    EXPECT_EQ(Cards(), (std::vector<int>{10058, 10059, 10058}));
}

TEST(GameClock, DayAndNightHoldAcrossTheClockWrap) {
    CGameClock clock;
    const std::uint8_t calendar[4] = {};
    const std::uint32_t now = 0xFFFFF000u; // the program clock wraps in 4 s
    // The limits are in seconds and the program clock in milliseconds, so night covers 10000 up
    // to, but not including, 20000 ms after the set.
    clock.Set(calendar, 10, 20, 0, now);
    struct Case {
        std::uint32_t later;
        bool day;
    };
    // Each limit is tried on both sides. From 9999 on the sum has wrapped (now + 9999 is 5903), so
    // comparing absolute times would fail where an unsigned difference holds.
    for (const Case c : {Case{0, true}, Case{9999, true}, Case{10000, false}, Case{19999, false},
                         Case{20000, true}})
        EXPECT_EQ(clock.IsDaytime(now + c.later), c.day) << c.later;
}

TEST_F(HandleGameClock, ANewServerDayClearsTheDaysReturnValues) {
    for (std::uint32_t id : {501u, 502u}) {
        auto pPhantling = std::make_unique<CPhantling>();
        pPhantling->m_id = id;
        pPhantling->m_dwDailyReturn[0] = 5;
        pPhantling->m_dwDailyReturn[1] = 6;
        g_objHero.AddPhantling(std::move(pPhantling));
    }
    g_objHero.SetDailyReturn(9);

    auto cmds = Deliver(_MSG_GAMECLOCK, ServerTime(1));
    EXPECT_TRUE(cmds.empty());
    EXPECT_EQ(g_objHero.GetDailyReturn(), 9u);
    const CServerTime& time = *g_objHero.GetServerTime();
    EXPECT_EQ(time.GetYear(), 2026);
    EXPECT_EQ(time.GetMonth(), 12);
    EXPECT_EQ(time.GetDay(), 13);
    EXPECT_EQ(time.GetHour(), 1);
    EXPECT_EQ(time.GetMinute(), 30);
    EXPECT_FALSE(g_objHero.GetGameClock().IsReceived());

    // The date is the same as before; only the hour goes from 1 to 0, and that is what starts the
    // clearing.
    cmds = Deliver(_MSG_GAMECLOCK, ServerTime(0));
    // The whole sequence is compared: the hero's command first, one for each Phantling by id in
    // the order they were added, then 1217.
    const std::vector<std::pair<int, int>> want = {{4033, 0}, {4034, 501}, {4034, 502}, {1217, 0}};
    EXPECT_EQ(cmds, want);
    EXPECT_EQ(g_objHero.GetDailyReturn(), 0u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(g_objHero.GetPhantlingByIndex(i)->m_dwDailyReturn[0], 0u);
        EXPECT_EQ(g_objHero.GetPhantlingByIndex(i)->m_dwDailyReturn[1], 0u);
    }
}

} // namespace
