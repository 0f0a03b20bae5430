// Role links (type 2100) through the network: a carrier in view seats a
// role (the hero too) on a free seat and holds its carrying pose, and lets it
// down again through its remove command.
#include "RecordDeliverySupport.h"

#include "network/msg/MsgRoleLink.h"
#include "role/Command.h"
#include "roledata/RoleData.h"

namespace {

using namespace roletest;

class HandleRoleLink : public RecordDeliveryTest {
protected:
    ~HandleRoleLink() override { RoleDataQuery()->ClearTable(ROLETABLE_CARRIER); }

    static SMsgRoleLink Link(OBJID carrier, OBJID carried, std::uint16_t kind) {
        SMsgRoleLink rec{};
        rec.idCarrier = carrier;
        rec.idRole = carried;
        rec.usKind = kind;
        return rec;
    }
    // The command given last: queued behind the current one, or current.
    static CCommand LastCommand(const CPlayer& role) {
        return role.GetCommandQueue().empty() ? role.GetCommand() : role.GetCommandQueue().back();
    }
    // A carrier of look 1001 with two seats.
    CTestPlayer* AddCarrier(OBJID id) {
        PutTwoSeatCarrier();
        CTestPlayer* pCarrier = AddRole(id, 212, 4, 4, "Carrier", true);
        pCarrier->CreateLinkSlots();
        return pCarrier;
    }
};

TEST_F(HandleRoleLink, TheCarrierSeatsTheRoleOnAFreeSeatAndHoldsItsPose) {
    CTestPlayer* pCarrier = AddCarrier(1000950);
    ASSERT_EQ(pCarrier->GetSeatAmount(), 2);
    CTestPlayer* pRider = AddRole(1000951, 1, 4, 5, "Rider", true);
    ASSERT_TRUE(g_objHero.CreateAt(1001, 1, kHeroId, nullptr)) << "a seat shows the hero's look";
    struct Case {
        const char* what;
        OBJID carried;
        std::uint16_t kind;
        CRole* seat0;
        CRole* seat1;
        int command; // the carrier's last command; 0: unchanged
    };
    const Case cases[] = {
        {"a carried role out of view", 1000952, ROLELINK_LINK, nullptr, nullptr, 0},
        {"the rider", 1000951, ROLELINK_LINK, pRider, nullptr, _COMMAND_LINK_HOLD},
        {"the hero on the next seat", kHeroId, ROLELINK_LINK, pRider, &g_objHero,
         _COMMAND_LINK_HOLD},
        {"the rider gets down", 1000951, ROLELINK_UNLINK, pRider, &g_objHero, _COMMAND_LINK_REMOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int nBefore = LastCommand(*pCarrier).iType;
        Deliver(_MSG_ROLELINK, Link(1000950, c.carried, c.kind));
        EXPECT_EQ(pCarrier->GetLinkedRole(0), c.seat0);
        EXPECT_EQ(pCarrier->GetLinkedRole(1), c.seat1);
        EXPECT_EQ(LastCommand(*pCarrier).iType, c.command != 0 ? c.command : nBefore);
        EXPECT_EQ(pCarrier->GetCarriedRole(), nullptr) << "no passenger view";
    }
    EXPECT_EQ(LastCommand(*pCarrier).idTarget, 1000951u);
    EXPECT_EQ(pRider->GetBoundRoleId(), 1000950u) << "seated until the command runs";
    EXPECT_EQ(g_objHero.GetBoundRoleId(), 1000950u);
    // The hero seats no one through this record.
    Deliver(_MSG_ROLELINK, Link(kHeroId, 1000951, ROLELINK_LINK));
    EXPECT_EQ(g_objHero.GetLinkedRole(0), nullptr);
    pCarrier->ClearLinkSlots();
}

} // namespace
