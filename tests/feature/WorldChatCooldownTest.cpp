/*
 * Checks the wait between world chat messages, which follows the stars of the best Phantling of
 * one type, and the sending rule built on it. Phantlings are made by hand and passed as lists of
 * pointers, so each must outlive its list. The waits need no clock; the sending test sets the
 * process's clock to manual, marks a message as sent, steps to both sides of the wait and then
 * resets the clock.
 */
#include "feature/WorldChatCooldown.h"
#include "feature/Phantling.h"

#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CPhantling MakeCooldownPhantling(std::uint32_t id, std::uint32_t type, std::uint32_t score) {
    CPhantling p;
    p.m_id = id;
    p.m_idType = type;
    p.m_nBaseScore = score; // no attribute scores: the whole score
    return p;
}

struct WaitCase {
    std::uint32_t score; // of the one type-402100 Phantling
    std::uint32_t wait;
    bool hasNext;
    std::uint16_t nextLevel;
};

TEST(WorldChatCooldown, TheWaitFollowsTheBestPhantlingsStars) {
    // Stars are whole hundreds of the score: 499 is 4 stars, still short of the step at 5, while
    // 2500 is 25 and waits 5 s. From 30 stars on there is no next step, and the level then reads
    // 0.
    const WaitCase cases[] = {
        {0, 45000, true, 5},    {499, 45000, true, 5},  {2499, 10000, true, 25},
        {2500, 5000, true, 30}, {3000, 1000, false, 0}, {9900, 1000, false, 0},
    };
    CWorldChatCooldown cooldown;
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.score);
        const CPhantling p = MakeCooldownPhantling(1, WORLDCHAT_PHANTLING_TYPE, c.score);
        const std::vector<const CPhantling*> list{&p};
        EXPECT_EQ(cooldown.GetWaitTime(list), c.wait);
        SWorldChatStep next;
        EXPECT_EQ(cooldown.GetNextStep(list, next), c.hasNext);
        EXPECT_EQ(next.usLevel, c.nextLevel);
    }
    // Without such a Phantling: 60 s, though the first step is offered.
    const CPhantling other = MakeCooldownPhantling(2, 402101, 5000);
    SWorldChatStep next;
    EXPECT_EQ(cooldown.GetWaitTime({&other}), WORLDCHAT_WAIT_WITHOUT);
    EXPECT_TRUE(cooldown.GetNextStep({&other}, next));
    EXPECT_EQ(next.dwWait, 45000u);
}

TEST(WorldChatCooldown, TheFirstOfEqualStarsIsBestAndSendingWaits) {
    // 1050 and 1099 are both 10 stars, so the higher score does not win; the place in the list
    // decides.
    const CPhantling a = MakeCooldownPhantling(1, WORLDCHAT_PHANTLING_TYPE, 1050);
    const CPhantling b = MakeCooldownPhantling(2, WORLDCHAT_PHANTLING_TYPE, 1099);
    const std::vector<const CPhantling*> list{&a, &b};
    EXPECT_EQ(CWorldChatCooldown::GetBestPhantling(list), &a);

    plat::clock::SetManual(true);
    plat::clock::Set(100000);
    CWorldChatCooldown cooldown;
    EXPECT_FALSE(cooldown.CanSend(9, list)); // below level 10, whatever the time
    EXPECT_TRUE(cooldown.CanSend(10, list));
    cooldown.MarkSent();
    plat::clock::Advance(20000); // stars 10: 20 s
    EXPECT_FALSE(cooldown.CanSend(10, list));
    // After exactly 20000 ms sending is still refused; the wait has to be exceeded, which this one
    // millisecond does.
    plat::clock::Advance(1);
    EXPECT_TRUE(cooldown.CanSend(10, list));
    plat::clock::Reset();
}

} // namespace
