/*
 * Drives a hero frame by frame against a simulated clock and checks what each frame changes. A
 * test sets the hero's values, status bits or surroundings, moves m_clock, and calls Process or
 * SetStatus. It then reads the outcome from the hero itself, from the records sent to the peer,
 * from the posted window commands or from the chat lines. The order matters: timers and status
 * reactions depend on the clock and on the status held before the call. Tests that need an earlier
 * state without its side effects therefore set it through the base class, CRole::SetStatus.
 */
#include "HeroMoveTestSupport.h"

#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgTypes.h"
#include "role/Dummy.h"
#include "support/SentRecords.h"

#include <gtest/gtest.h>

namespace hero_process_test {

namespace {

using namespace roletest;

// The colour expected of the notices on channels 2005 and 2011.
constexpr std::uint32_t kRed = 0xff0000;

class HeroProcessTest : public HeroMoveTest {
protected:
    // The hero starts on cell (5, 3) of a 20 by 8 map. The position in the countdown record, the
    // trigger area and the distances to other roles in the tests below all build on that cell.
    HeroProcessTest() { UseMap(20, 8, "", 5, 3); }

    // The records of one type the client has sent so far.
    std::vector<peer::Record> SentOfType(std::uint16_t type) {
        // The tests rely on Sent() handing over just what came since the last call: the countdown
        // test finds one record and then none, and the ping test reads in every frame without
        // counting a ping twice.
        return testsupport::OfType(Sent(), type);
    }
};

// ---------------------------------------------------------------------------
// Shown life and mana.

TEST_F(HeroProcessTest, ShownLifeClimbsByAnEightiethOfTheMaximumAndDropsAtOnce) {
    // ASSERT rather than EXPECT, as the cases below read and write life through protected values.
    ASSERT_NE(m_hero.GetProtectedStore(), nullptr);
    // Value 1 is the life and value 15 the shown life. A frame adds maxLife / 80 in whole numbers,
    // at least 1, and stops at the life: 8000 gives steps of 100, 159 still gives 1, and 160 gives
    // 2, so 5 goes to 7, 9 and then 10 instead of 11. With a maximum of 50 the division yields 0,
    // and the least step of 1 keeps the bar moving. A shown value above the life falls to it in
    // one frame.
    const struct {
        int maxLife, life, shown;
        std::vector<int> frames;
    } cases[] = {
        {8000, 1000, 500, {600, 700, 800, 900, 1000, 1000}},
        {8000, 1000, 1010, {1000}},
        {8000, 300, 900, {300, 300}},
        {50, 10, 5, {6, 7, 8}},
        {80, 10, 5, {6, 7}},
        {159, 10, 5, {6, 7}},
        {160, 10, 5, {7, 9, 10}},
    };
    // The hero is shared by the cases, so each sets all three values before its first frame.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.maxLife << " " << c.life << " " << c.shown);
        m_hero.SetMaxLife(c.maxLife);
        m_hero.SetProtectedValue(1, c.life);
        m_hero.SetProtectedValue(15, c.shown);
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            m_hero.Process();
            seen.push_back(m_hero.GetAttrib(15));
        }
        // Comparing the whole sequence also catches a step of the wrong size that still ends on
        // the right value.
        EXPECT_EQ(seen, c.frames);
    }
}

// Mana follows the same rule as life: 400 / 80 gives steps of 5, so the shown value runs 5, 10 and
// then 12, not 15. The mana itself is read back after each frame, to show that the frame leaves
// its value as it was.
TEST_F(HeroProcessTest, ShownManaFollowsTheManaAndBothKeepTheirValuesUnderNewKeys) {
    m_hero.SetMaxMana(400);
    m_hero.SetMana(12);
    m_hero.SetShownMana(0);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        m_hero.Process();
        seen.push_back(m_hero.GetShownMana());
        EXPECT_EQ(m_hero.GetMana(), 12);
    }
    EXPECT_EQ(seen, (std::vector<int>{5, 10, 12}));
    // Now the mana lies below the shown 12, and one frame is enough to bring the shown value down.
    m_hero.SetMana(3);
    m_hero.Process();
    EXPECT_EQ(m_hero.GetShownMana(), 3);
}

// ---------------------------------------------------------------------------
// Lucky time.

TEST_F(HeroProcessTest, LuckyTimeGrowsThreefoldWhileLuckyAndRunsOutToZeroWithout) {
    // While lucky, the time grows by three times the milliseconds gone, up to 7200000: 1000 + 3 *
    // 500 = 2500, and 7199000 + 3000 is cut to the cap. Without the status the time gone is taken
    // off, and 300 - 400 ends at 0 instead of wrapping round in the unsigned type. A tick of 0
    // means the count is not running, so neither the time nor the tick changes.
    const struct {
        const char* name;
        bool lucky;
        DWORD time;
        DWORD tickBefore; // ms before now; 0 = not running
        DWORD expected;
    } cases[] = {
        {"lucky", true, 1000, 500, 2500},
        {"lucky at the cap", true, 7199000, 1000, 7200000},
        {"lucky far past the cap", true, 7000000, 4000000, 7200000},
        {"not lucky", false, 1000, 400, 600},
        {"the remainder runs out exactly", false, 400, 400, 0},
        {"a remainder shorter than the time gone", false, 300, 400, 0},
        {"not running", false, 1000, 0, 1000},
    };
    // The clock must stand beyond the largest tickBefore, 4000000. Otherwise now - tickBefore
    // would wrap, or come out as 0 and read as not running.
    m_clock.Set(20000000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The base class call sets the bit alone. The hero's own SetStatus would also restart the
        // lucky tick and show texts.
        m_hero.CRole::SetStatus(c.lucky ? 0x80000000 : 0, 0);
        m_hero.SetLuckyTime(c.time);
        const DWORD now = timeGetTime();
        m_hero.SetLuckyTick(c.tickBefore ? now - c.tickBefore : 0);
        m_hero.UpdateLuckyTime();
        EXPECT_EQ(m_hero.GetLuckyTime(), c.expected);
        // A running count moves its tick up to now, so the same stretch of time is not counted
        // again by the next update.
        EXPECT_EQ(m_hero.GetLuckyTick(), c.tickBefore ? now : 0u);
    }

    // It goes to 0 and stays there instead of hanging on a remainder.
    m_hero.SetLuckyTime(300);
    // The last case left the hero without the lucky status, so this time runs down: 300 ms against
    // 1000 ms gone.
    m_hero.SetLuckyTick(timeGetTime());
    m_clock.Advance(1000);
    m_hero.Process();
    EXPECT_EQ(m_hero.GetLuckyTime(), 0u);
    m_clock.Advance(1000);
    m_hero.Process();
    EXPECT_EQ(m_hero.GetLuckyTime(), 0u);

    // A tick ahead of the clock counts as no time gone.
    m_hero.SetLuckyTime(500);
    // Plain unsigned subtraction would turn the 100 ms lead into 4294967196 ms gone and wipe out
    // the 500.
    m_hero.SetLuckyTick(timeGetTime() + 100);
    m_hero.UpdateLuckyTime();
    EXPECT_EQ(m_hero.GetLuckyTime(), 500u);
    m_hero.CRole::SetStatus(0, 0);
}

// ---------------------------------------------------------------------------
// Timers.

TEST_F(HeroProcessTest, TheCountdownIsEchoedOnceWithAction100WhenItRunsOut) {
    // The echo is a record to the server, so the hero needs a connection before the timer runs
    // out.
    Connect();
    m_hero.SetDir(4);
    m_hero.GetCountdownTimer().Start(5000);
    // One millisecond short of the 5000, to pin the exact moment at which the countdown fires.
    m_clock.Advance(4999);
    m_hero.Process();
    EXPECT_TRUE(SentOfType(_MSG_ACTION).empty());

    m_clock.Advance(1);
    m_hero.Process();
    const auto sent = SentOfType(_MSG_ACTION);
    ASSERT_EQ(sent.size(), 1u);
    // The action stands at offset 32, the hero's id at 8 and the time at 16. Offsets 20, 22 and 24
    // hold the cell (5, 3) and the direction 4 set above.
    EXPECT_EQ(sent[0].Get<std::uint16_t>(32), 100);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), timeGetTime()) << "the time it ran out";
    EXPECT_EQ(sent[0].Get<std::uint16_t>(20), 5);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(22), 3);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 4);

    // Twice the countdown's length goes by, so a timer that started itself again would show here.
    m_clock.Advance(10000);
    m_hero.Process();
    EXPECT_TRUE(SentOfType(_MSG_ACTION).empty()) << "a one-shot countdown";
}

// Thirty frames of one second against a ten-second timer must give three pings. Each is stamped
// with the clock of the frame that sent it, so the distances between the stamps give the period.
TEST_F(HeroProcessTest, ThePingLeavesEveryTenSeconds) {
    Connect();
    g_objHero.SetID(kHeroId); // the item record carries the hero's id
    m_hero.GetItemTickTimer().Start(10000);
    std::vector<DWORD> pings;
    for (int frame = 0; frame < 30; ++frame) {
        m_clock.Advance(1000);
        m_hero.Process();
        for (const auto& r : SentOfType(_MSG_ITEM)) {
            EXPECT_EQ(r.size, 32);
            EXPECT_EQ(r.Get<std::uint16_t>(24), 27);
            EXPECT_EQ(r.Get<std::uint32_t>(4), kHeroId);
            EXPECT_EQ(r.Get<std::uint32_t>(8), 1u);
            EXPECT_EQ(r.Get<std::uint32_t>(12), kHeroId);
            EXPECT_EQ(r.Get<std::uint32_t>(28), timeGetTime());
            pings.push_back(timeGetTime());
        }
    }
    // The global hero outlives this test, so its id is put back. This comes before the ASSERT,
    // which would leave the test on failure and skip it.
    g_objHero.SetID(0);
    ASSERT_EQ(pings.size(), 3u);
    EXPECT_EQ(pings[1] - pings[0], 10000u);
    EXPECT_EQ(pings[2] - pings[1], 10000u);
}

// The begin and the end are each told once, on the change: command 1075 when the transformation
// starts to count as idle, nothing in the next frame, and 1076 when the special region ends it.
TEST_F(HeroProcessTest, TheIdleTransformationIsToldWhenItBeginsAndEnds) {
    m_hero.m_Info.nTransform = 7;
    m_hero.Process();
    EXPECT_TRUE(Commands().empty()) << "the first 30 seconds after the hero was built";
    m_clock.Advance(25000);
    m_hero.Process();
    EXPECT_TRUE(Posted(1075));
    m_hero.Process();
    EXPECT_TRUE(Commands().empty());
    // Set through the base class, so the region's own commands from the hero's SetStatus do not
    // mix in, and 1076 must come from the frame.
    m_hero.CRole::SetStatus(0x400, 0);
    m_hero.Process();
    EXPECT_TRUE(Posted(1076)) << "not in a special region";
    m_hero.CRole::SetStatus(0, 0);
    m_hero.m_Info.nTransform = 0;
}

// ---------------------------------------------------------------------------
// Status and level.

// Turning unavailable (status bit 0x20) calls off a trade even before one
// opened: a request the partner has not answered yet goes too.
TEST_F(HeroProcessTest, TurningUnavailableCallsOffATradeNotYetOpen) {
    Connect();
    ASSERT_FALSE(m_hero.IsTrading());
    // Drops commands posted earlier, so that the check below sees just what the status change
    // posts.
    Commands();
    m_hero.SetStatus(0x20);
    const auto sent = SentOfType(_MSG_TRADE);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 2) << "the cancel";
    EXPECT_TRUE(Posted(UICMD_TRADE_CLOSED));
    m_hero.SetStatus(0);
}

// Each text is its own id, so the chat lines tell which notice was shown. Three calls give four
// lines: one as 0x4000 appears, one as 0x8000 joins it, with no repeat for the bit that stays, and
// two when both go at once.
TEST_F(HeroProcessTest, StatusNoticesAppearAndEndOnTheHintChannel) {
    for (std::uint32_t id = 100153; id <= 100156; ++id)
        SetText(id, std::to_string(id).c_str());
    m_hero.SetStatus(0x4000);
    m_hero.SetStatus(0x4000 | 0x8000);
    m_hero.SetStatus(0);
    EXPECT_EQ(Chat(), (std::vector<ChatLine>{{"100153", 2011, kRed},
                                             {"100154", 2011, kRed},
                                             {"100155", 2011, kRed},
                                             {"100156", 2011, kRed}}));
    EXPECT_EQ(m_hero.GetStatus(0), 0u);
}

// The reaction hangs on the change of bit 0x400. Entering stores the time, posts 1781 and gives an
// emote that depends on the sex, 98 or 99. Leaving posts three commands.
TEST_F(HeroProcessTest, EnteringASpecialRegionPosesTheHeroAndLeavingItTellsTheWindows) {
    const DWORD now = timeGetTime();
    m_hero.SetStatus(0x400);
    EXPECT_EQ(m_hero.GetRegionEnterTime(), now);
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_EMOTE);
    EXPECT_EQ(m_hero.GetCommand().nAction, 98) << "sex 1";
    EXPECT_TRUE(Posted(1781));
    EXPECT_TRUE(m_hero.TestStatus(0x400, 0));

    m_hero.SetStatus(0);
    std::vector<int> ids;
    for (const auto& c : Commands())
        ids.push_back(c.first);
    // The full list is compared, so the order counts and an additional command would fail the
    // test.
    EXPECT_EQ(ids, (std::vector<int>{1051, 1054, 1327}));

    // The status was cleared above, so setting 0x400 again is a new entry and poses the hero once
    // more, now as sex 2.
    m_hero.SetSex(2);
    m_hero.ResetCommand();
    m_hero.SetStatus(0x400);
    EXPECT_EQ(m_hero.GetCommand().nAction, 99) << "sex 2";
    m_hero.SetStatus(0);
}

TEST_F(HeroProcessTest, ANewLuckyStatusShowsBothTextsAndCopiesTheNearbyLuckyPose) {
    SetText(10479, "lucky begins");
    SetText(10478, "lucky");
    // The far role is 7 cells away and is added first, with another pose. A search that took the
    // first lucky role without looking at the distance would give 190 instead of 230.
    CPlayer* pFar = AddRole(1000002, 12, 3);
    CPlayer* pNear = AddRole(1000003, 7, 4);
    ASSERT_TRUE(pFar && pNear);
    pFar->CRole::SetStatus(0x80000000, 0);
    pFar->m_Info.nAction = 190;
    pNear->CRole::SetStatus(0x80000000, 0);
    pNear->m_Info.nAction = 231;

    m_hero.SetStatus(0x80000000);
    EXPECT_EQ(Chat(), (std::vector<ChatLine>{{"lucky begins", 2005, kRed}, {"lucky", 2005, kRed}}));
    EXPECT_EQ(m_hero.GetLuckyTick(), timeGetTime());
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_EMOTE);
    EXPECT_EQ(m_hero.GetCommand().nAction, 230) << "the role within 3 cells, 231 shown as 230";

    // Losing it restarts the count-down from now; no texts.
    m_clock.Advance(700);
    // The tick moves forward by the 700 ms, so the time spent lucky is not taken off by the
    // count-down that starts here.
    m_hero.SetStatus(0);
    EXPECT_EQ(m_hero.GetLuckyTick(), timeGetTime());
    EXPECT_TRUE(Chat().empty());
}

// PlayLevelUp fills the number into the text's %d before the line goes out on channel 2005, and
// posts command 1026 as well.
TEST_F(HeroProcessTest, ALevelUpIsAnnouncedOnTheSystemChannel) {
    SetText(100035, "You reached a new level (%d)");
    m_hero.PlayLevelUp();
    EXPECT_EQ(Chat(), (std::vector<ChatLine>{{"You reached a new level (2017)", 2005, kRed}}));
    EXPECT_TRUE(Posted(1026));
}

TEST_F(HeroProcessTest, ARegionTriggerJumpsTheHeroAtMostEverySecondFrame) {
    // The trigger covers the cells from (4, 2) to (6, 4), with the hero at (5, 3) inside, and
    // sends him to (10, 5).
    UseMap(20, 8, "regionmode 100\ntrigger 4 2 6 4 10 5\n", 5, 3);
    m_hero.CPlayer::SetSyncPos(5, 3);
    m_hero.Process();
    ASSERT_EQ(m_hero.GetCommand().iType, _COMMAND_JUMP);
    EXPECT_EQ(m_hero.GetCommand().posCell.x, 10);
    EXPECT_EQ(m_hero.GetCommand().posCell.y, 5);

    // The jump is wiped without being carried out, so the hero still stands inside the area and
    // the next frames could trigger again.
    m_hero.ResetCommand();
    m_hero.ClearJumpState();
    m_hero.Process();
    EXPECT_NE(m_hero.GetCommand().iType, _COMMAND_JUMP) << "the frame after a trigger";
    m_hero.Process();
    EXPECT_EQ(m_hero.GetCommand().iType, _COMMAND_JUMP);

    // A member of a team waits for its leader.
    m_hero.ResetCommand();
    m_hero.ClearJumpState();
    // The leader is the first id in the list, so the hero is a plain member here. Two frames are
    // run because the first falls on the frame skipped after a trigger and would prove nothing
    // alone.
    m_world.team = {1000009, kHeroId};
    m_hero.Process();
    m_hero.Process();
    EXPECT_NE(m_hero.GetCommand().iType, _COMMAND_JUMP);
}

// ---------------------------------------------------------------------------
// The region count-down and the hero's counters.

TEST_F(HeroProcessTest, ASpecialRegionRunsTheTenSecondCountDownOfOwnerOne) {
    m_hero.SetStatus(0x400);
    EXPECT_TRUE(g_objImgNumCounter.IsRunning());
    EXPECT_EQ(g_objImgNumCounter.GetOwner(), 1);
    const POINT pos = g_objImgNumCounter.GetPos();
    // The counter is placed from the right and bottom edges, so its spot follows the screen size.
    EXPECT_EQ(pos.x, CMyBitmap::GetScreenWidth() - 120);
    EXPECT_EQ(pos.y, CMyBitmap::GetScreenHeight() - 280);
    EXPECT_EQ(g_objImgNumCounter.Show(), 0);
    EXPECT_EQ(g_objImgNumCounter.GetCurrent(), 10);
    m_clock.Advance(1000);
    // Show is called again after the clock has moved, before the new number is read.
    g_objImgNumCounter.Show();
    EXPECT_EQ(g_objImgNumCounter.GetCurrent(), 9) << "one step down a second";

    // The count-down belongs to owner 1, so a stop in the name of owner 0 has no effect. Clearing
    // the status then ends it and empties its digits.
    g_objImgNumCounter.Stop(0);
    EXPECT_TRUE(g_objImgNumCounter.IsRunning()) << "only its owner stops it";
    m_hero.SetStatus(0);
    EXPECT_FALSE(g_objImgNumCounter.IsRunning());
    EXPECT_EQ(g_objImgNumCounter.GetNumberAmount(), 0);
}

// A count stays up for KOCOUNTER_SHOW_MS, and counts set meanwhile wait in a queue that the hero's
// Process moves on. Each part below lets the shown count run out first, so that the next check is
// not met by a leftover.
TEST_F(HeroProcessTest, KoModeStatusesShowAZeroHitCountAndTheHerosFrameShowsWhatWaits) {
    CHitCounter* pHits = m_hero.GetHitCounter();
    ASSERT_NE(pHits, nullptr);
    // Mode A resets whenever one of its bits is present.
    m_hero.SetStatus(0x40000);
    EXPECT_STREQ(pHits->GetNumber(), "0");
    m_hero.SetStatus(0x40000);
    EXPECT_EQ(pHits->GetPendingAmount(), 1) << "a second zero waits behind the first";
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    m_hero.Process();
    EXPECT_EQ(pHits->GetPendingAmount(), 0);

    // Mode B only when its bits were not all set before.
    m_hero.SetStatus(0);
    pHits->SetCount(7);
    // One millisecond less than the second zero needs, so the 7 must still wait. The next
    // millisecond brings it up.
    m_clock.Advance(KOCOUNTER_SHOW_MS - 1);
    m_hero.Process();
    EXPECT_STREQ(pHits->GetNumber(), "0") << "the shown count has not stood its time";
    m_clock.Advance(1);
    m_hero.Process();
    EXPECT_STREQ(pHits->GetNumber(), "7");
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    m_hero.Process();
    m_hero.SetStatus(0x00800000);
    EXPECT_STREQ(pHits->GetNumber(), "0");
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    m_hero.Process();
    // Puts the bits in place without the hero's reaction. The following SetStatus then finds mode
    // B already set and must not bring up a new zero.
    m_hero.CRole::SetStatus(0x80800000, 0);
    m_hero.SetStatus(0x00800000);
    EXPECT_FALSE(pHits->IsShowing()) << "mode B was already set";
    m_hero.CRole::SetStatus(0, 0);

    // The KO counter's waiting counts follow on the hero's frame as well.
    CKoCounter* pKo = m_hero.GetKoCounter();
    ASSERT_NE(pKo, nullptr);
    // The 3 is shown at once and the 4 waits behind it, until a frame after the showing time
    // brings it up.
    pKo->SetCount(3);
    pKo->SetCount(4);
    m_clock.Advance(KOCOUNTER_SHOW_MS);
    m_hero.Process();
    EXPECT_STREQ(pKo->GetNumber(), "4");
}

TEST_F(HeroProcessTest, TheHerosFrameRunsBothLookPreviews) {
    for (int i = 0; i < 2; ++i) {
        CDummy& dummy = m_hero.GetDummy(i);
        dummy.SetLook(1001);
        ASSERT_NE(dummy.GetRole(), nullptr);
        CCommand cmd;
        cmd.iType = _COMMAND_EMOTE;
        cmd.nAction = 98;
        dummy.GetRole()->SetCommand(&cmd);
        // The command must still be queued here. Otherwise the empty queue after the hero's frame
        // would not show that the frame ran the preview.
        ASSERT_EQ(dummy.GetRole()->GetCommandQueue().size(), 1u);
    }
    m_hero.Process();
    for (int i = 0; i < 2; ++i) {
        const CPlayer* pBody = m_hero.GetDummy(i).GetRole();
        EXPECT_TRUE(pBody->GetCommandQueue().empty()) << i;
        EXPECT_EQ(pBody->GetCommand().nAction, 98) << i;
    }

    // A reset lets the first preview's body go and keeps the second.
    m_hero.Reset();
    EXPECT_EQ(m_hero.GetDummy(0).GetRole(), nullptr);
    EXPECT_NE(m_hero.GetDummy(1).GetRole(), nullptr);
    // Reset leaves this body alive, so the test releases it by hand.
    m_hero.GetDummy(1).ReleaseRole();
}

// ---------------------------------------------------------------------------
// Team suggestions.

class HeroTeamSuggestionTest : public HeroProcessTest {
protected:
    // The two texts differ, so a line tells whether a leader invited or a hero without a team
    // asked, and %s names the player meant.
    HeroTeamSuggestionTest() {
        SetText(250220, "invited %s");
        SetText(250219, "asked %s to team up");
    }

    // Runs the frame once a minute for `minutes` minutes and gives the chat
    // lines it added.
    std::vector<std::string> Minutes(int minutes) {
        // The chat is read after each frame and gathered here, so lines from any of the minutes
        // are returned in order.
        std::vector<std::string> lines;
        for (int i = 0; i < minutes; ++i) {
            m_clock.Advance(60000);
            m_hero.Process();
            for (const auto& l : Chat())
                lines.push_back(l.text);
        }
        return lines;
    }
};

// Of the five roles around the hero just Bob is free: two belong to a cached team, one to the
// hero's own, and one is an NPC. The first invitation comes a minute after the timer starts, the
// next 15 * 60000 = 900000 ms later.
TEST_F(HeroTeamSuggestionTest, ALeaderInvitesFreePlayersAgainEveryFifteenMinutes) {
    m_world.team = {kHeroId, 1000009};
    m_world.cachedTeams = {{1000020, 1000021}};
    m_hero.SetTeamAutoAccept(true);
    AddRole(1000002, 8, 3, "Bob");
    AddRole(1000020, 9, 3, "Led");     // in a team of its own
    AddRole(1000021, 10, 3, "Member"); // in a team of its own
    AddRole(1000009, 11, 3, "Mate");   // in the hero's team
    AddRole(500, 12, 3, "Npc");
    m_hero.Process(); // starts the minute timer

    EXPECT_EQ(Minutes(1), (std::vector<std::string>{"invited Bob"}));
    // The time is kept per player id, and it is what holds back the next fourteen minutes.
    const DWORD first = m_hero.GetTeamNoticeTime(1000002);
    EXPECT_EQ(first, timeGetTime());
    EXPECT_TRUE(Minutes(14).empty());
    EXPECT_EQ(Minutes(1), (std::vector<std::string>{"invited Bob"}));
    EXPECT_EQ(timeGetTime() - first, 900000u);
}

// Bob is in no team, so he could be invited. Each step lifts the block before it and sets up
// another: a full team of five, then the switch, then the kind of map.
TEST_F(HeroTeamSuggestionTest, NoInvitationAtTheCapWithoutTheSwitchOrOnABoothMap) {
    AddRole(1000002, 8, 3, "Bob");
    m_hero.Process();

    m_world.team = {kHeroId, 1000011, 1000012, 1000013, 1000014};
    m_hero.SetTeamAutoAccept(true);
    EXPECT_TRUE(Minutes(1).empty()) << "five members";

    m_world.team = {kHeroId, 1000011};
    m_hero.SetTeamAutoAccept(false);
    EXPECT_TRUE(Minutes(1).empty()) << "the switch is off";

    m_hero.SetTeamAutoAccept(true);
    UseMap(20, 8, "type 0x10\n", 5, 3);
    EXPECT_TRUE(Minutes(1).empty()) << "a booth map";
}

// A player is asked if status bit 0x40 is set and the team has room. Open has the bit and two
// members, Full has the bit but five members, and Closed lacks the bit.
TEST_F(HeroTeamSuggestionTest, AHeroWithoutATeamAsksPlayersWhoseTeamsAreOpen) {
    CPlayer* pOpen = AddRole(1000002, 8, 3, "Open");
    CPlayer* pFull = AddRole(1000003, 9, 3, "Full");
    AddRole(1000004, 10, 3, "Closed");
    ASSERT_TRUE(pOpen && pFull);
    pOpen->CRole::SetStatus(0x40, 0);
    pOpen->SetTeamSize(2);
    pFull->CRole::SetStatus(0x40, 0);
    pFull->SetTeamSize(5);
    m_hero.Process();
    EXPECT_EQ(Minutes(1), (std::vector<std::string>{"asked Open to team up"}));
}

} // namespace

} // namespace hero_process_test
