// A role's cell lives only in its scrambled values, and every read of it
// deciphers two of them: a step reads it once (SCellRead) and stores it only
// when it changes. A role that stands still stores nothing frame after frame.
#include "PlayerWorldTestSupport.h"

#include "role/PlayerHeap.h"

#include <cstdint>
#include <vector>

namespace {

using namespace roletest;

TEST(CellRead, AReadIsTakenAgainOnlyAfterAStore) {
    SRoleInfo info;
    info.SetCell(3, 4);
    SCellRead read = info.ReadCell();
    EXPECT_EQ(read.cell, (POINT{3, 4}));
    const unsigned stores = info.GetCellStores();

    // The same cell from a current read is not stored again.
    info.SetCell(3, 4, read);
    EXPECT_EQ(info.GetCellStores(), stores);
    // Another one is, and the read follows it.
    info.SetCell(5, 6, read);
    EXPECT_EQ(info.GetCellStores(), stores + 1);
    EXPECT_EQ(read.cell, (POINT{5, 6}));
    EXPECT_EQ(info.Cell(read), (POINT{5, 6}));

    // A store made past the read makes it stale: it is read again, and an
    // equal-looking cell is stored all the same.
    SCellRead old = read;
    info.SetCell(7, 8);
    EXPECT_EQ(info.Cell(old), (POINT{7, 8}));
    SCellRead stale = read; // says (5, 6)
    info.SetCell(5, 6, stale);
    EXPECT_EQ(info.GetCellX(), 5);
    EXPECT_EQ(info.GetCellY(), 6);
}

class CellReadFrames : public PlayerWorldTest {};

TEST_F(CellReadFrames, AStandingRolesFramesStoreNoCell) {
    CTestPlayer npc, player;
    Place(npc, 400123, 1);
    Place(player, 1000123, 11);
    npc.AddInfoEffect("halo");
    plat::roleview::SetMouseBox(npc.GetView(), -10000, -10000, 10000, 10000);
    plat::roleview::SetHitBox(npc.GetView(), -10000, -10000, 10000, 10000);
    SetMousePick(100, 100, 0);
    // The first frame starts the stand action.
    for (CTestPlayer* role : {&npc, &player}) {
        role->Process();
        role->Show();
    }
    const unsigned npcStores = npc.m_Info.GetCellStores();
    const unsigned playerStores = player.m_Info.GetCellStores();

    // Long enough for the stand action to end and start again.
    for (int frame = 0; frame < 40; ++frame) {
        for (CTestPlayer* role : {&npc, &player}) {
            role->Process();
            role->Show();
            role->IsMouseFocus(0);
            role->CanBeSelected();
            role->GetAltitude();
            ShowInfoEffects(role);
        }
        m_clock.Advance(20);
    }
    EXPECT_EQ(npc.m_Info.GetCellStores(), npcStores);
    EXPECT_EQ(player.m_Info.GetCellStores(), playerStores);
    EXPECT_TRUE(npc.IsMouseFocus(0)) << "the body under the mouse is still found";
    POINT cell{0, 0};
    player.GetCellPos(&cell);
    EXPECT_EQ(cell, (POINT{2, 2}));
}

TEST_F(CellReadFrames, AWalkStoresTheCellAsItChangesAndEndsOnTheTarget) {
    CTestPlayer role;
    Place(role, 1000124, 11);
    CCommand walk;
    walk.iType = _COMMAND_WALK;
    walk.posCell = POINT{5, 2};
    role.SetCommand(&walk);
    std::vector<POINT> cells;
    const auto arrived = [&] {
        return !cells.empty() && cells.back() == POINT{5, 2} &&
               role.GetCommandType() == _COMMAND_STAND && role.GetCommandQueue().empty();
    };
    for (int frame = 0; frame < 400 && !arrived(); ++frame) {
        role.Process();
        POINT cell{0, 0};
        role.GetCellPos(&cell);
        if (cells.empty() || cells.back() != cell)
            cells.push_back(cell);
        // Between frames the role stands on the cell of its world position:
        // a cell lent for the map's call has been put back.
        int wx = 0, wy = 0;
        Map()->WorldToCell(role.m_Info.posWorld.x, role.m_Info.posWorld.y, &wx, &wy);
        ASSERT_EQ(cell, (POINT{wx, wy})) << "frame " << frame;
        m_clock.Advance(20);
    }
    EXPECT_EQ(cells, (std::vector<POINT>{{2, 2}, {3, 2}, {4, 2}, {5, 2}}));

    const unsigned stores = role.m_Info.GetCellStores();
    for (int frame = 0; frame < 10; ++frame) {
        role.Process();
        m_clock.Advance(20);
    }
    EXPECT_EQ(role.m_Info.GetCellStores(), stores) << "arrived, it stores no more";
}

// The player heap tells its blocks from any other pointer through every
// growth of its table and after frees in any order.
TEST(PlayerHeapBlocks, EveryLiveBlockIsKnownAndNoOtherPointer) {
    const int before = PlayerHeapGetCount();
    std::vector<void*> blocks;
    for (int i = 0; i < 600; ++i)
        blocks.push_back(PlayerHeapAlloc(48));
    ASSERT_EQ(PlayerHeapGetCount(), before + 600);
    // Free two thirds in a scrambled but fixed order.
    std::vector<void*> freed;
    std::uint32_t state = 12345;
    while (blocks.size() > 200) {
        state = state * 214013 + 2531011;
        const std::size_t i = (state >> 16) % blocks.size();
        freed.push_back(blocks[i]);
        ASSERT_TRUE(PlayerHeapFree(blocks[i]));
        blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
        if (blocks.size() % 50 == 0) {
            for (void* p : blocks)
                ASSERT_TRUE(PlayerHeapIsValid(p));
        }
    }
    for (void* p : blocks) {
        EXPECT_TRUE(PlayerHeapIsValid(p));
        EXPECT_FALSE(PlayerHeapIsValid(static_cast<char*>(p) + 8)) << "inside a block";
    }
    for (void* p : freed)
        EXPECT_FALSE(PlayerHeapIsValid(p));
    for (void* p : blocks)
        EXPECT_TRUE(PlayerHeapFree(p));
    EXPECT_EQ(PlayerHeapGetCount(), before);
}

} // namespace
