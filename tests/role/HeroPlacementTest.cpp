/*
 * Drives g_objHero's placement preview from the mouse to the server: SetPlacementPreview starts
 * it, UpdatePlacementPreview moves it until FixPlacementPreview, and ConfirmPlacement sends it. A
 * second argument of 1 makes the preview a map object, 0 a role in the player set; both use
 * ID_PLACEMENT_PREVIEW, so the tests look in both places. MouseOnCell has to come before a start
 * or an update, because the preview takes its cell from the mouse then. After a confirmation
 * ProcessNetMsg runs before the peer reads the record.
 */
#include "HeroPlacementTestSupport.h"

namespace {

using namespace roletest;

TEST_F(HeroPlacementTest, ObjectPreviewFollowsTheMouseUntilFixedAndIsConfirmedWith2031) {
    Connect();
    MouseOnCell(3, 4);
    g_objHero.SetPlacementPreview(23, 1);
    EXPECT_TRUE(g_objHero.IsPreviewObject());
    EXPECT_FALSE(g_objHero.IsPreviewFixed());
    EXPECT_EQ(Map()->GetMapRoleDir(ID_PLACEMENT_PREVIEW), 23);
    EXPECT_EQ(ObjectCell(), (POINT{3, 4}));
    EXPECT_EQ(Preview(), nullptr);
    // Commands() empties the collected list, so the later check for kUiFixed sees only what was
    // posted after this point.
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{kUiStarted, 0}}));

    MouseOnCell(5, 2);
    g_objHero.UpdatePlacementPreview();
    EXPECT_EQ(ObjectCell(), (POINT{5, 2}));

    g_objHero.FixPlacementPreview();
    EXPECT_TRUE(g_objHero.IsPreviewFixed());
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{kUiFixed, 0}}));
    MouseOnCell(7, 7);
    g_objHero.UpdatePlacementPreview();
    EXPECT_EQ(ObjectCell(), (POINT{5, 2})) << "a fixed preview stays";

    // Turned once and back: the direction value is 23 again.
    EXPECT_EQ(g_objHero.TurnPlacementPreview(1), 1);
    EXPECT_EQ(Map()->GetMapRoleDir(ID_PLACEMENT_PREVIEW), 24);
    // Takes the direction from 24 back to 23, the value the last field of the record is checked
    // against.
    g_objHero.TurnPlacementPreview(-1);

    g_objHero.ConfirmPlacement();
    g_objNetwork.ProcessNetMsg();
    auto rec = m_peer.ReadRecord();
    ASSERT_TRUE(rec.has_value()) << m_peer.LastError();
    EXPECT_EQ(rec->type, _MSG_NPC);
    EXPECT_EQ(rec->size, 16);
    EXPECT_EQ(rec->Get<std::uint32_t>(4), kItem);
    EXPECT_EQ(rec->Get<std::uint16_t>(8), 5);
    EXPECT_EQ(rec->Get<std::uint16_t>(10), 2);
    EXPECT_EQ(rec->Get<std::uint16_t>(12), NPCEVENT_PLACE);
    EXPECT_EQ(rec->Get<std::uint16_t>(14), 3) << "direction value 23 sends 3";
    // ObjectCell starts from -1, -1 and keeps it when the map holds no object with the preview id.
    EXPECT_EQ(ObjectCell(), (POINT{-1, -1})) << "the preview object is gone";
    EXPECT_TRUE(g_objHero.IsPreviewFixed());
}

TEST_F(HeroPlacementTest, RolePreviewStandsUnderTheMouseAndIsConfirmedWith2030) {
    Connect();
    MouseOnCell(2, 3);
    // Look 53 belongs to object type 5, whose lines the fixture loaded, and gives the role
    // direction 3. The whole 53 still reaches the view as variable 0.
    g_objHero.SetPlacementPreview(53, 0);
    EXPECT_FALSE(g_objHero.IsPreviewObject());
    CPlayer* pRole = Preview();
    ASSERT_NE(pRole, nullptr);
    EXPECT_EQ(pRole->GetRoleKind(), 17);
    EXPECT_STREQ(pRole->GetName(), "");
    EXPECT_EQ(pRole->GetDir(), 3);
    EXPECT_EQ(plat::roleview::KindOf(pRole->GetView()), 4);
    EXPECT_EQ(pRole->GetView()->GetVariable(0), 53);
    EXPECT_TRUE(pRole->TestEffect("fountain"));
    POINT cell{0, 0};
    pRole->GetCellPos(&cell);
    EXPECT_EQ(cell, (POINT{2, 3})) << "placed under the mouse before it is shown";
    int wx = 0, wy = 0;
    Map()->CellToWorld(2, 3, &wx, &wy);
    EXPECT_EQ(pRole->m_Info.posWorld, (POINT{wx, wy}));
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{kUiStarted, 0}}));

    MouseOnCell(6, 1);
    g_objHero.UpdatePlacementPreview();
    pRole->GetCellPos(&cell);
    EXPECT_EQ(cell, (POINT{6, 1}));
    g_objHero.FixPlacementPreview();
    MouseOnCell(1, 1);
    g_objHero.UpdatePlacementPreview();
    pRole->GetCellPos(&cell);
    EXPECT_EQ(cell, (POINT{6, 1}));

    // Emptying the journal drops the SetVariable calls made while the role was set up, so exactly
    // one call is left for the turn.
    plat::roleview::ClearJournal();
    EXPECT_EQ(g_objHero.TurnPlacementPreview(2), 1);
    const auto turns = plat::roleview::Calls(plat::roleview::SerialOf(pRole->GetView()),
                                             plat::roleview::ViewOp::SetVariable);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].ints, (std::vector<std::int64_t>{21, 2}));

    g_objHero.ConfirmPlacement();
    g_objNetwork.ProcessNetMsg();
    auto rec = m_peer.ReadRecord();
    ASSERT_TRUE(rec.has_value()) << m_peer.LastError();
    EXPECT_EQ(rec->type, _MSG_NPCINFO);
    EXPECT_EQ(rec->size, NPCINFO_CLIENT_SIZE);
    EXPECT_EQ(rec->Get<std::uint16_t>(8), 6);
    EXPECT_EQ(rec->Get<std::uint16_t>(10), 1);
    // The turn by 2 does not alter this field: it is still the 53 the preview was started with.
    EXPECT_EQ(rec->Get<std::uint32_t>(12), 53u);
    EXPECT_EQ(Preview(), nullptr);
}

TEST_F(HeroPlacementTest, MissingObjectRecordLogsAndShowsNoRole) {
    const int nBefore = g_objPlayerSet.GetPlayerAmount();
    // Look 91 has no record in the loaded role data. The failed assertion is logged and execution
    // goes on, so the player count can be compared afterwards.
    g_objHero.SetPlacementPreview(91, 0);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), nBefore);
    EXPECT_FALSE(LogLinesWith("ASSERT(pInfo)").empty());
    EXPECT_FALSE(LogLinesWith("3DRole/Hero").empty());
    // Nothing to turn or confirm.
    EXPECT_EQ(g_objHero.TurnPlacementPreview(1), 0);
    g_objHero.ConfirmPlacement();
}

TEST_F(HeroPlacementTest, NewPreviewReplacesTheOldAndCancelRemovesBoth) {
    MouseOnCell(2, 2);
    g_objHero.SetPlacementPreview(53, 0);
    ASSERT_NE(Preview(), nullptr);
    // The start has to remove a preview of the other kind too. The test goes from role to object
    // and back to role, so both directions are covered.
    g_objHero.SetPlacementPreview(41, 1);
    EXPECT_EQ(Preview(), nullptr) << "the role preview went";
    EXPECT_EQ(Map()->GetMapRoleDir(ID_PLACEMENT_PREVIEW), 41);
    g_objHero.SetPlacementPreview(52, 0);
    EXPECT_EQ(ObjectCell(), (POINT{-1, -1})) << "the object preview went";
    ASSERT_NE(Preview(), nullptr);

    // A map object with the preview id and a role preview, both cancelled.
    const POINT cell{1, 1};
    // Starting previews never leaves both kinds at once, so the object is put on the map directly.
    // ClearPlacementPreview must look in the map and in the player set, not stop at the first hit.
    Map()->AddMapRole(4, 1, ID_PLACEMENT_PREVIEW, &cell);
    EXPECT_EQ(g_objHero.ClearPlacementPreview(), 1);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(ObjectCell(), (POINT{-1, -1}));
    // With no preview left the state reads as fixed, as it does after a confirmation.
    EXPECT_TRUE(g_objHero.IsPreviewFixed());
}

TEST_F(HeroPlacementTest, APreviewNoItemStartedIsStillConfirmedToTheServer) {
    // The server starts object previews itself (event 5): no item use set the
    // item, and the confirmation must not be lost on the way.
    Connect();
    // Overrides the kItem the fixture set, so the record must leave with item id 0.
    g_objHero.SetPlacementItem(0);
    MouseOnCell(2, 3);
    g_objHero.SetPlacementPreview(40, 1);
    g_objHero.ConfirmPlacement();
    g_objNetwork.ProcessNetMsg();
    auto rec = m_peer.ReadRecord();
    ASSERT_TRUE(rec.has_value()) << m_peer.LastError();
    EXPECT_EQ(rec->type, _MSG_NPC);
    EXPECT_EQ(rec->Get<std::uint32_t>(4), 0u);
    EXPECT_EQ(rec->Get<std::uint16_t>(8), 2);
    EXPECT_EQ(rec->Get<std::uint16_t>(10), 3);
    EXPECT_EQ(rec->Get<std::uint16_t>(12), NPCEVENT_PLACE);
}

} // namespace
