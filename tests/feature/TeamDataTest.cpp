// The hero's team list: records keep their place and address while others
// come and go, the leader moves to the front, and the requester's name is
// kept within its field.
#include "feature/TeamData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace team_data_test {

namespace {

constexpr std::uint32_t kHero = 1000001;

TEST(TeamData, MembersKeepTheirRecordsWhileTheListChanges) {
    CTeamData team;
    EXPECT_FALSE(team.IsLeader(0));
    EXPECT_FALSE(team.IsLeader(kHero));
    CTeamMember* pHero = team.AddMember(kHero);
    ASSERT_NE(pHero, nullptr);
    std::snprintf(pHero->szName, sizeof pHero->szName, "%s", "Hero");
    // Records handed out earlier stay valid as the team fills.
    for (std::uint32_t id = kHero + 1; id < kHero + 5; ++id)
        ASSERT_NE(team.AddMember(id), nullptr);
    EXPECT_EQ(pHero, team.GetMember(kHero));
    EXPECT_STREQ(pHero->szName, "Hero");
    // A full team refuses a sixth; a known id updates its own record.
    EXPECT_EQ(team.AddMember(kHero + 9), nullptr);
    bool bAdded = true;
    EXPECT_EQ(team.AddMember(kHero + 2, &bAdded), team.GetMemberByIndex(2));
    EXPECT_FALSE(bAdded);
    ASSERT_EQ(team.GetMemberAmount(), 5);
    EXPECT_EQ(team.GetMemberByIndex(5), nullptr);
    EXPECT_EQ(team.GetMemberByIndex(-1), nullptr);
    EXPECT_TRUE(team.IsLeader(kHero));

    // A new leader moves to the front; the others keep their order.
    CTeamMember* pMate = team.GetMember(kHero + 3);
    team.SetLeader(kHero + 3);
    EXPECT_EQ(team.GetMemberByIndex(0), pMate);
    EXPECT_TRUE(team.IsLeader(kHero + 3));
    EXPECT_EQ(team.GetMemberIndex(kHero), 1);
    EXPECT_EQ(team.GetMemberIndex(kHero + 4), 4);
    team.SetLeader(12345); // not in the team: nothing moves
    EXPECT_EQ(team.GetMemberByIndex(0), pMate);

    team.RemoveMember(kHero + 1);
    team.RemoveMember(12345);
    EXPECT_EQ(team.GetMemberAmount(), 4);
    EXPECT_FALSE(team.IsMember(kHero + 1));
    EXPECT_EQ(team.GetMember(kHero), pHero);
    EXPECT_TRUE(team.IsMemberName("Hero"));
    EXPECT_FALSE(team.IsMemberName(nullptr));
    EXPECT_FALSE(team.IsMemberName("Nobody"));

    team.SetMemberLife(kHero + 4, 80);
    team.SetMemberMaxLife(kHero + 4, 120);
    team.SetMemberLook(kHero + 4, 3005);
    team.SetMemberLife(12345, 1); // nobody: nothing happens
    const CTeamMember* pLast = team.GetMember(kHero + 4);
    EXPECT_EQ(pLast->dwLife, 80u);
    EXPECT_EQ(pLast->dwMaxLife, 120u);
    EXPECT_EQ(pLast->dwLook, 3005u);

    team.Clear();
    EXPECT_EQ(team.GetMemberAmount(), 0);
    EXPECT_FALSE(team.IsLeader(kHero + 3));
}

TEST(TeamData, PresenceFollowsTheViewExceptForTheHero) {
    CTeamData team;
    team.AddMember(kHero)->bPresent = 1;
    team.AddMember(kHero + 1);
    team.AddMember(kHero + 2)->bPresent = 1;
    const std::set<std::uint32_t> inView{kHero + 1};
    team.UpdatePresence(kHero, [&](std::uint32_t id) { return inView.count(id) != 0; });
    EXPECT_EQ(team.GetMember(kHero)->bPresent, 1u);
    EXPECT_EQ(team.GetMember(kHero + 1)->bPresent, 1u);
    EXPECT_EQ(team.GetMember(kHero + 2)->bPresent, 0u);
}

TEST(TeamData, TheRequesterNameIsCutAtAWholeCharacter) {
    CTeamData team;
    team.SetRequester(kHero + 7, "Mira");
    EXPECT_EQ(team.GetRequesterId(), kHero + 7);
    EXPECT_STREQ(team.GetRequesterName(), "Mira");
    // 30 single bytes and a two-byte character: the character would end
    // past byte 31, so it goes whole.
    const std::string name = std::string(30, 'a') + "\xb2\xe2";
    team.SetRequester(kHero + 8, name.c_str());
    EXPECT_EQ(std::string(team.GetRequesterName()), std::string(30, 'a'));
    team.SetRequester(kHero + 9, nullptr);
    EXPECT_STREQ(team.GetRequesterName(), "");
    team.ClearRequester();
    EXPECT_EQ(team.GetRequesterId(), 0u);
}

} // namespace

} // namespace team_data_test
