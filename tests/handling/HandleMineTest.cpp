// The server's answers to a player's attendant work: the attendant shows up
// at the gathering point, the object is struck and loses what was taken, and
// the work stops.
#include "role/PlayerCompanionTestSupport.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <algorithm>

namespace {

using namespace roletest;

// The gathering record the server's answers name (the demo's herb patch
// work in the shipped gathering table), and the attendant look it gives:
// the herb sprites'.
constexpr std::uint32_t kWorkRecord = 1;
constexpr int kHerbSpriteLook = 2012;
// The herb patch's look and the whole life the shipped table gives it.
constexpr int kHerbPatchLook = 1050;
constexpr int kHerbPatchLife = 100;

class HandleMine : public PlayerCompanionTest {
protected:
    HandleMine() {
        EXPECT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("gathering.txt").string()), 0);
    }
    ~HandleMine() override {
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }
    static peer::Bytes Gather(OBJID idGatherer, OBJID idObject, std::uint32_t dwRecord,
                              std::uint32_t dwAmount) {
        peer::Bytes gather(20, 0);
        peer::Put<std::uint8_t>(gather, 0, MINEACT_GATHER);
        peer::Put<std::uint32_t>(gather, 4, idGatherer);
        peer::Put<std::uint32_t>(gather, 8, idObject);
        peer::Put<std::uint32_t>(gather, 12, dwRecord);
        peer::Put<std::uint32_t>(gather, 16, dwAmount);
        return gather;
    }
};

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
    ASSERT_TRUE(peer.SendRecord(_MSG_MINE, Gather(kOwner, kMine, kWorkRecord, 0)));
    ASSERT_TRUE(FramesUntil([&] { return owner.GetAttendant() != nullptr; }));
    CPlayer* attendant = owner.GetAttendant();
    EXPECT_EQ(attendant->m_Info.idOwner, kOwner);
    EXPECT_EQ(attendant->GetLookValue(), kHerbSpriteLook);
    EXPECT_EQ(Cell(attendant).x, 2);
    EXPECT_EQ(Cell(attendant).y, 4); // the mine at (2, 2) lies in direction 4 (dy -1)
    EXPECT_EQ(LastCommand(attendant).iType, _COMMAND_REPEAT);
    EXPECT_EQ(LastCommand(attendant).nAction, 60);
    EXPECT_EQ(owner.GetAttendShown(), kMine);

    // A new target replaces the attendant.
    const int blocks = PlayerHeapGetCount();
    owner.ShowAttendant(kMine2, kCompanionLook);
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

TEST_F(HandleMine, AGatheringAnswerStrikesTheObjectAndTakesTheAmountFromItsLife) {
    struct Case {
        const char* what;
        std::uint32_t dwRecord;
        std::uint32_t dwAmount;
        int nLifeAfter;
        bool bWorks;
    };
    // The unknown record first: the map keeps playing an effect started
    // before it.
    const Case cases[] = {
        {"an unknown gathering record is dropped", 999, 30, 100, false},
        {"part of its life", kWorkRecord, 30, 70, true},
        {"more than its life leaves 0", kWorkRecord, 500, 0, true},
    };
    peer::GamePeer peer;
    Connect(peer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestPlayer owner;
        CTestPlayer mine;
        Enter(owner, kOwner, 11, 2, 5);
        Enter(mine, kMine, 204, 2, 2);
        mine.SetLife(100);
        plat::gfx::Reset();
        ASSERT_TRUE(peer.SendRecord(_MSG_MINE, Gather(kOwner, kMine, c.dwRecord, c.dwAmount)));
        // The answer was read once it changed the life, or once the refusal
        // of its unknown record was logged.
        ASSERT_TRUE(FramesUntil([&] {
            return c.bWorks ? mine.GetLife() == c.nLifeAfter
                            : !LogLinesWith("gathering record 999 unknown").empty();
        }));
        EXPECT_EQ(mine.GetLife(), c.nLifeAfter);
        EXPECT_EQ(owner.GetAttendShown() == kMine, c.bWorks);
        Map()->Show();
        const auto effects = plat::gfx::Calls(plat::gfx::DrawKind::Effect);
        const bool bStruck =
            std::any_of(effects.begin(), effects.end(),
                        [](const plat::gfx::DrawCall& e) { return e.text == "mine_stricken"; });
        EXPECT_EQ(bStruck, c.bWorks);
        // The mine bar over the patch measures its life against the whole
        // life the shipped table gives its look.
        mine.m_Info.nLook = kHerbPatchLook;
        plat::gfx::Reset();
        mine.Show();
        const auto outlines = plat::gfx::Calls(plat::gfx::DrawKind::Rect);
        const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
        const auto outline =
            std::find_if(outlines.begin(), outlines.end(), [](const plat::gfx::DrawCall& r) {
                return r.colour == 0xFFFF0000u && r.x2 - r.x1 == 50;
            });
        const auto fill =
            std::find_if(blocks.begin(), blocks.end(),
                         [](const plat::gfx::DrawCall& b) { return b.colour == 0xFFFFFF00u; });
        ASSERT_NE(outline, outlines.end());
        ASSERT_NE(fill, blocks.end());
        EXPECT_EQ(fill->x2 - outline->x1, c.nLifeAfter * 48 / kHerbPatchLife);
        m_world.players.clear();
    }
}

} // namespace
