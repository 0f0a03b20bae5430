// Fighters on the map (type 1173) from the server.
#include "role/HeroPeerSupport.h"

#include "network/msg/MsgMapFighter.h"
#include "role/Command.h"

namespace {

using namespace roletest;

// Sends fighter records through the hero's peer connection and checks the role they leave in
// g_objPlayerSet. Payload builds the record, Receive delivers it and waits for its condition, and
// the test then reads the role and the posted commands. One fighter appears, lies down and leaves
// in turn, so each step needs the role left by the one before. A second test covers the shorter
// record of kind 0.
class HandleMapFighter : public HeroPeerTest {
protected:
    static peer::Bytes Payload(int act, OBJID id, std::uint32_t kind, int x, int y, int state,
                               std::uint32_t life, std::uint32_t look) {
        // The payload leaves out the record's first 4 bytes, so payload offset 12 is record offset
        // 16.
        peer::Bytes p(sizeof(SMsgMapFighter) - 4, 0);
        p[0] = static_cast<std::uint8_t>(act);
        peer::Put<std::uint32_t>(p, 4, id);
        peer::Put<std::uint32_t>(p, 8, kind);
        peer::Put<std::uint16_t>(p, 12, static_cast<std::uint16_t>(x));
        peer::Put<std::uint16_t>(p, 14, static_cast<std::uint16_t>(y));
        p[16] = static_cast<std::uint8_t>(state);
        peer::Put<std::uint32_t>(p, 20, life);
        peer::Put<std::uint32_t>(p, 24, look);
        return p;
    }
};

TEST_F(HandleMapFighter, LivingFightersAppearWithTheirLookLieDownAndLeave) {
    constexpr OBJID kFighter = 600001;
    ASSERT_TRUE(Receive(_MSG_MAPFIGHTER, Payload(1, kFighter, 1, 4, 5, 0, 77, 1234),
                        [] { return g_objPlayerSet.GetPlayer(kFighter, 0) != nullptr; }));
    CPlayer* pRole = g_objPlayerSet.GetPlayer(kFighter, 0);
    EXPECT_EQ(pRole->GetRoleKind(), 204);
    EXPECT_EQ(pRole->GetSyncX(), 4);
    EXPECT_EQ(pRole->GetSyncY(), 5);
    EXPECT_EQ(pRole->GetStatus(0), 0u);
    const auto cmds = Commands();
    ASSERT_EQ(CountCommand(cmds, 1825), 1);
    for (const auto& c : cmds) {
        if (c.first == 1825) {
            EXPECT_EQ(c.second, 1234);
        }
    }

    // The same fighter down: no new role, the lying pose.
    ASSERT_TRUE(Receive(_MSG_MAPFIGHTER, Payload(1, kFighter, 1, 4, 6, 2, 0, 1234),
                        [&] { return pRole->GetSyncY() == 6; }));
    // The same pointer proves that the second record updated the role instead of replacing it; the
    // wait on row 6 showed that it had been read.
    EXPECT_EQ(g_objPlayerSet.GetPlayer(kFighter, 0), pRole);
    EXPECT_EQ(pRole->GetStatus(0), 32u);
    ASSERT_FALSE(pRole->GetCommandQueue().empty());
    EXPECT_EQ(pRole->GetCommandQueue().back().nAction, 331);
    EXPECT_EQ(CountCommand(Commands(), 1825), 0);

    ASSERT_TRUE(Receive(_MSG_MAPFIGHTER, Payload(4, kFighter, 0, 0, 0, 0, 0, 0),
                        [] { return g_objPlayerSet.GetPlayer(kFighter, 0) == nullptr; }));
}

TEST_F(HandleMapFighter, ObjectFightersNeedNoLifeOrLook) {
    constexpr OBJID kObject = 600002;
    // A kind 0 record may end before the life.
    peer::Bytes p = Payload(1, kObject, 0, 7, 7, 0, 0, 0);
    // Payload builds the full size, so the short form is made by cutting off its end.
    p.resize(MAPFIGHTER_FIXED - 4);
    ASSERT_TRUE(Receive(_MSG_MAPFIGHTER, p,
                        [] { return g_objPlayerSet.GetPlayer(kObject, 0) != nullptr; }));
    EXPECT_EQ(g_objPlayerSet.GetPlayer(kObject, 0)->GetRoleKind(), 13);
    EXPECT_EQ(CountCommand(Commands(), 1825), 0);
}

} // namespace
