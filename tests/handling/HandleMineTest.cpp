// The server's answers to a player's attendant work: the attendant shows up
// at the gathering point and stops.
#include "role/PlayerCompanionTestSupport.h"

namespace {

using namespace roletest;

class HandleMine : public PlayerCompanionTest {};

TEST_F(HandleMine, AttendantWorkGoesOnTheWireAndTheAnswersShowAndStopIt) {
    peer::GamePeer peer;
    Connect(peer);
    CTestPlayer owner;
    CTestPlayer mine;
    CTestPlayer mine2;
    Enter(owner, kOwner, 11, 2, 5);
    Enter(mine, kMine, 204, 2, 2);
    Enter(mine2, kMine2, 204, 9, 7); // more than 5 cells away

    // Far away with a parameter: nothing is asked.
    EXPECT_EQ(owner.StartAttendWork(kMine2, 9), 9);
    EXPECT_FALSE(owner.IsAttendAsked());
    // Near: the request form goes out.
    EXPECT_EQ(owner.StartAttendWork(kMine, 12), 12);
    EXPECT_TRUE(owner.IsAttendAsked());
    g_objNetwork.ProcessNetMsg();
    auto req = peer.ReadRecord();
    ASSERT_TRUE(req.has_value()) << peer.LastError();
    EXPECT_EQ(req->type, _MSG_MINE);
    EXPECT_EQ(req->size, 24);
    EXPECT_EQ(req->Get<std::uint8_t>(4), 1);
    EXPECT_EQ(req->Get<std::uint32_t>(8), kOwner);
    EXPECT_EQ(req->Get<std::uint32_t>(12), kMine);
    EXPECT_EQ(req->Get<std::uint32_t>(16), 12u);

    // The server's action 1: the attendant works two cells before the mine.
    peer::Bytes gather(20, 0);
    peer::Put<std::uint8_t>(gather, 0, MINEACT_GATHER);
    peer::Put<std::uint32_t>(gather, 4, kOwner);
    peer::Put<std::uint32_t>(gather, 8, kMine);
    peer::Put<std::uint32_t>(gather, 12, 1001);
    ASSERT_TRUE(peer.SendRecord(_MSG_MINE, gather));
    ASSERT_TRUE(FramesUntil([&] { return owner.GetAttendant() != nullptr; }));
    CPlayer* attendant = owner.GetAttendant();
    EXPECT_EQ(attendant->m_Info.idOwner, kOwner);
    EXPECT_EQ(Cell(attendant).x, 2);
    EXPECT_EQ(Cell(attendant).y, 4); // the mine at (2, 2) lies in direction 4 (dy -1)
    EXPECT_EQ(LastCommand(attendant).iType, _COMMAND_REPEAT);
    EXPECT_EQ(LastCommand(attendant).nAction, 60);
    EXPECT_EQ(owner.GetAttendShown(), kMine);

    // A new target replaces the attendant.
    const int blocks = PlayerHeapGetCount();
    owner.ShowAttendant(kMine2, 1001);
    EXPECT_EQ(PlayerHeapGetCount(), blocks);
    EXPECT_EQ(owner.GetAttendShown(), kMine2);

    // Action 2 stops it.
    peer::Bytes stop(20, 0);
    peer::Put<std::uint8_t>(stop, 0, MINEACT_STOP);
    peer::Put<std::uint32_t>(stop, 4, kOwner);
    ASSERT_TRUE(peer.SendRecord(_MSG_MINE, stop));
    ASSERT_TRUE(FramesUntil([&] { return owner.GetAttendant() == nullptr; }));
    EXPECT_EQ(owner.GetAttendShown(), 0u);
    EXPECT_EQ(owner.GetAttendTarget(), 0u);
    EXPECT_FALSE(owner.IsAttendAsked());
    EXPECT_EQ(PlayerHeapGetCount(), blocks - 1);

    // A short record is dropped; the next one still runs.
    ASSERT_TRUE(peer.SendRecord(_MSG_MINE, peer::Bytes(4, 1)));
    owner.ClearAttendTarget(kMine2);
    EXPECT_TRUE(owner.HasNoAttendTarget());
}

} // namespace
