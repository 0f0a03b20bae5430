// Records that carry the hero's values take them from the installed network
// host; without one they carry the defaults' empty hero.
#include "NetTestSupport.h"

#include "network/msg/MsgItem.h"
#include "network/msg/MsgTeamPos.h"

namespace {

using namespace nettest;

class NetworkHostRecords : public NetFixture {};

// The hero's id and the team are read from the host while Create runs, so the host's fields are
// set before the records are built.
TEST_F(NetworkHostRecords, TheItemRequestAndTheTeamStepCarryTheHostsHeroAndTeam) {
    m_host.heroId = 1000321;
    // The team has seven ids, and the record takes the first TEAMPOS_MAX_MEMBERS of them in the
    // host's order.
    m_host.team = {1000321, 1000322, 1000323, 1000324, 1000325, 1000326, 1000327};
    CMsgItem item;
    ASSERT_TRUE(item.Create(55, 7, ITEMACT_PING));
    EXPECT_EQ(item.GetReader().Get<std::uint32_t>(offsetof(SMsgItem, dwValue12)), 1000321u);
    CMsgTeamPos step;
    ASSERT_TRUE(step.Create(3, 9u));
    const CNetRecordReader rec = step.GetReader();
    EXPECT_EQ(rec.Get<std::uint8_t>(offsetof(SMsgTeamPos, ucMembers)), TEAMPOS_MAX_MEMBERS)
        << "a larger team is cut to the record's room";
    for (int k = 0; k < TEAMPOS_MAX_MEMBERS; ++k)
        EXPECT_EQ(rec.Get<std::uint32_t>(offsetof(SMsgTeamPos, idMember) + 4 * k),
                  m_host.team[static_cast<std::size_t>(k)]);

    // The same two objects are built again, so the zeros below also show that a second Create
    // leaves nothing behind from the hero and team of the first.
    SetNetworkHost(nullptr);
    ASSERT_TRUE(item.Create(55, 7, ITEMACT_PING));
    EXPECT_EQ(item.GetReader().Get<std::uint32_t>(offsetof(SMsgItem, dwValue12)), 0u);
    ASSERT_TRUE(step.Create(3, 9u));
    EXPECT_EQ(step.GetReader().Get<std::uint8_t>(offsetof(SMsgTeamPos, ucMembers)), 0);
}

} // namespace
