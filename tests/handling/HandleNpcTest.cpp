// The server's NPC events: the placement preview it starts, the roles it
// deletes.
#include "role/HeroPlacementTestSupport.h"

#include "network/msg/MsgNpc.h"
#include "support/SentRecords.h"
#include "world/GamePlayerSet.h"

namespace {

using namespace roletest;

// Sends plain NPC records to a connected hero and checks what they change in the world: the
// placement preview and the status of a role. Each record is built from a zeroed 12-byte body
// behind a four-byte header, with the event at 12, and frames then run until its effect shows.
class HandleNpc : public HeroPlacementTest {};

TEST_F(HandleNpc, ServerEventStartsThePreviewAndDeletesRoles) {
    Connect();
    MouseOnCell(4, 4);
    struct Case {
        std::uint16_t value;
        bool object;
    } cases[] = {{25, true}, {26, true}, {102, true}, {103, true}, {7, false}};
    // The value at 14 decides the kind of preview: the first four give an object on the mouse's
    // cell, 7 gives a role. Case 7 must stay last, because the delete event below needs that role
    // to be present.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        peer::Bytes rec = peer::MakeRecord(_MSG_NPC, peer::Bytes(12, 0));
        peer::Put<std::uint32_t>(rec, 8, 53);
        peer::Put<std::uint16_t>(rec, 12, NPCEVENT_PLACE_PREVIEW);
        peer::Put<std::uint16_t>(rec, 14, c.value);
        ASSERT_TRUE(m_peer.SendPlain(rec));
        testsupport::NetworkFramesUntil([&] { return !Commands().empty(); });
        EXPECT_EQ(g_objHero.IsPreviewObject(), c.object);
        EXPECT_EQ(Preview() != nullptr, !c.object);
        EXPECT_EQ(ObjectCell() == (POINT{4, 4}), c.object);
    }
    // Event 2 removes the role it names.
    peer::Bytes del = peer::MakeRecord(_MSG_NPC, peer::Bytes(12, 0));
    peer::Put<std::uint32_t>(del, 4, ID_PLACEMENT_PREVIEW);
    peer::Put<std::uint16_t>(del, 12, NPCEVENT_DELETE);
    ASSERT_TRUE(m_peer.SendPlain(del));
    testsupport::NetworkFramesUntil([&] { return Preview() == nullptr; });
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(HandleNpc, EventsSevenAndEightMarkARoleAndOthersLeaveItsStatus) {
    Connect();
    auto* pRole = new CPlayer;
    pRole->m_Info.id = 2001;
    pRole->SetRoleKind(4);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(pRole));
    pRole->SetStatus(0x1);
    // Only sends the record. The waits below check the status, and an ASSERT in here leaves just
    // the lambda.
    auto event = [&](std::uint16_t nEvent) {
        peer::Bytes rec = peer::MakeRecord(_MSG_NPC, peer::Bytes(12, 0));
        peer::Put<std::uint32_t>(rec, 4, 2001);
        peer::Put<std::uint16_t>(rec, 12, nEvent);
        ASSERT_TRUE(m_peer.SendPlain(rec));
    };
    event(7);
    // Event 7 adds 0x20000 and event 8 takes it away. Bit 0x1, set beforehand, must survive both,
    // so 0x1 becomes 0x20001 and then 0x1 again.
    ASSERT_TRUE(testsupport::NetworkFramesUntil([&] { return pRole->GetStatus(0) == 0x20001u; }));
    event(8);
    ASSERT_TRUE(testsupport::NetworkFramesUntil([&] { return pRole->GetStatus(0) == 0x1u; }));
    g_objPlayerSet.DelPlayer(2001, 1);
}

} // namespace
