// Items and objects on the map (type 1101) from the server: ground items with
// their drop sound, objects shown as roles, pick-ups and terrain magic.
#include "role/HeroPeerSupport.h"

#include "gamemap/IGamemap.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgMapItem.h"
#include "sound/Sound.h"
#include "world/WorldScene.h"

#include <string>

namespace {

using namespace roletest;

// Drives map item records through the hero's peer connection and checks where each one ends up: in
// the world scene's item manager, in g_objPlayerSet as a role, or in the map's switch counts.
// Payload builds a record, Receive delivers it and waits until the lambda sees its effect, and the
// helpers read the state back. The item manager and the sound log are shared between tests, so the
// fixture empties them first. Within a test the records build on each other, and their order
// matters.
class HandleMapItem : public HeroPeerTest {
protected:
    // Without this, items or sounds left by an earlier test would upset the exact counts checked
    // here, such as one dropMoney call or no map items.
    HandleMapItem() {
        plat::sound::Reset();
        g_objWorldScene.GetMapItemManager().Clear();
    }
    ~HandleMapItem() override { g_objWorldScene.GetMapItemManager().Clear(); }

    static peer::Bytes Payload(OBJID id, std::uint32_t objKind, std::uint32_t type, int x, int y,
                               int action, int kind, std::uint8_t pose = 0) {
        // Offsets count from behind the record's first 4 bytes; bytes not written below stay 0.
        peer::Bytes p(sizeof(SMsgMapItem) - 4, 0);
        peer::Put<std::uint32_t>(p, 0, id);
        peer::Put<std::uint32_t>(p, 4, objKind);
        peer::Put<std::uint32_t>(p, 8, type);
        peer::Put<std::uint16_t>(p, 12, static_cast<std::uint16_t>(x));
        peer::Put<std::uint16_t>(p, 14, static_cast<std::uint16_t>(y));
        peer::Put<std::uint8_t>(p, 16, static_cast<std::uint8_t>(action));
        peer::Put<std::uint16_t>(p, 18, static_cast<std::uint16_t>(kind));
        peer::Put<std::uint8_t>(p, 20, pose);
        return p;
    }
    static POINT CellOf(CPlayer& role) {
        POINT cell{0, 0};
        role.GetCellPos(&cell);
        return cell;
    }
    static int MapItems() { return g_objWorldScene.GetMapItemManager().GetAmount(); }
    // Searches by id and gives nullptr when the item is not there, which lets the tests wait for
    // both arrival and removal.
    static const SMapItemInfo* MapItem(OBJID id) {
        const CMapItemManager& items = g_objWorldScene.GetMapItemManager();
        for (int i = 0; i < items.GetAmount(); ++i)
            if (items.GetItem(i)->id == id)
                return items.GetItem(i);
        return nullptr;
    }
};

TEST_F(HandleMapItem, DropSoundsByItemType) {
    // The types sit at the edges of the choices: 1091019, 1091020 and 1091021 are neighbours with
    // three different sounds, and 1088002 still rings the bell while 1088003 does not.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {1090000, "sound/dropMed.wav"},   {1091019, "sound/dropMed.wav"},
        {1091020, "sound/dropMoney.wav"}, {1088000, "sound/bell.wav"},
        {1088002, "sound/bell.wav"},      {1088003, "sound/DropItem.wav"},
        {1091021, "sound/DropItem.wav"},
    };
    for (const auto& [type, sound] : cases)
        EXPECT_STREQ(MapItemDropSound(type), sound) << type;
}

TEST_F(HandleMapItem, GroundItemsComeAndGoAndSoundOnlyInSight) {
    IGamemap* pMap = QueryDefaultGamemap();
    ASSERT_NE(pMap, nullptr);
    const POINT near{2, 2};
    const POINT far{2000, 2000};
    // The sound checks mean something only if one cell is in view and the other is not, so the
    // test stops here if the map disagrees.
    ASSERT_TRUE(pMap->IsInView(&near, 2));
    ASSERT_FALSE(pMap->IsInView(&far, 2));

    // Out of sight: the item lies there, silently. Kind 64 is read as 256.
    ASSERT_TRUE(Receive(_MSG_MAPITEM, Payload(71, 0, 1091020, far.x, far.y, 1, 64),
                        [] { return MapItem(71) != nullptr; }));
    EXPECT_EQ(MapItem(71)->nKind, 256);
    // Must come before item 72 is sent, whose sound would end up in the same log.
    EXPECT_TRUE(plat::sound::Calls().empty());

    ASSERT_TRUE(Receive(_MSG_MAPITEM, Payload(72, 0, 1091020, near.x, near.y, 1, 3),
                        [] { return MapItem(72) != nullptr; }));
    const auto sounds = plat::sound::Calls("sound/dropMoney.wav");
    // Item 71 has the same type, so a sound for it would make this 2. The assert also guards the
    // index below.
    ASSERT_EQ(sounds.size(), 1u);
    int x = 0;
    int y = 0;
    // The sound is placed in world coordinates, so the cell is converted before comparing.
    pMap->CellToWorld(near.x, near.y, &x, &y);
    EXPECT_EQ(sounds[0].x, x);
    EXPECT_EQ(sounds[0].y, y);
    EXPECT_EQ(sounds[0].range, 2000);

    // Vanishing needs the kind it lies with: 64 on the wire is 256 here.
    ASSERT_TRUE(Receive(_MSG_MAPITEM, Payload(71, 0, 0, 0, 0, 2, 64),
                        [] { return MapItem(71) == nullptr; }));
    EXPECT_EQ(MapItems(), 1);

    // The client's record writes 256 as 64.
    CMsgMapItem pick;
    ASSERT_TRUE(pick.Create(72, 256, near.x, near.y, MAPITEM_PICKUP));
    // Offset 22 counts from the start of the whole record: it is payload offset 18, where Payload
    // puts the kind, plus the 4 bytes in front.
    EXPECT_EQ(pick.GetReader().Get<std::uint16_t>(22), 64);
}

TEST_F(HandleMapItem, ObjectsShownAsRolesTakeTheirPoseAndLeave) {
    constexpr OBJID kObject = 500123;
    ASSERT_TRUE(Receive(_MSG_MAPITEM, Payload(kObject, 2, 4321, 6, 7, 1, 0, 1),
                        [] { return g_objPlayerSet.GetPlayer(kObject, 0) != nullptr; }));
    CPlayer* pRole = g_objPlayerSet.GetPlayer(kObject, 0);
    EXPECT_EQ(pRole->GetRoleKind(), 13);
    EXPECT_EQ(CellOf(*pRole).x, 6);
    EXPECT_EQ(CellOf(*pRole).y, 7);
    EXPECT_EQ(pRole->GetStatus(0), 32u);
    ASSERT_EQ(pRole->GetCommandQueue().size(), 1u);
    EXPECT_EQ(pRole->GetCommandQueue().back().iType, _COMMAND_REPEAT);
    EXPECT_EQ(pRole->GetCommandQueue().back().nAction, 331);

    // Again without the pose: the same role, its status cleared.
    ASSERT_TRUE(Receive(_MSG_MAPITEM, Payload(kObject, 2, 4321, 8, 7, 1, 0, 0),
                        [&] { return CellOf(*pRole).x == 8; }));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(kObject, 0), pRole);
    EXPECT_EQ(pRole->GetStatus(0), 0u);

    ASSERT_TRUE(Receive(_MSG_MAPITEM, Payload(kObject, 2, 0, 0, 0, 2, 0),
                        [] { return g_objPlayerSet.GetPlayer(kObject, 0) == nullptr; }));
    // An object shown as a role must not be left among the ground items as well.
    EXPECT_EQ(MapItems(), 0);
}

TEST_F(HandleMapItem, SwitchBitsThrowTheMapsSwitches) {
    IGamemap* pMap = QueryDefaultGamemap();
    // The counts belong to the shared map and may not start at 0, so the test compares them with
    // their values from before the record.
    const int before[3] = {pMap->GetSwitchCount(0), pMap->GetSwitchCount(1),
                           pMap->GetSwitchCount(2)};
    // Bits 0 and 2: switches 0 and 2.
    ASSERT_TRUE(Receive(_MSG_MAPITEM, Payload(0b101, 0, 0, 0, 0, 13, 0),
                        [&] { return pMap->GetSwitchCount(2) == before[2] + 1; }));
    EXPECT_EQ(pMap->GetSwitchCount(0), before[0] + 1);
    // Bit 1 is clear in 0b101, so this switch must not move.
    EXPECT_EQ(pMap->GetSwitchCount(1), before[1]);
}

} // namespace
