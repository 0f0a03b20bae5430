// Role links (type 2100) through the network: a carrier in view takes a role
// on its back and puts it down.
#include "RecordDeliverySupport.h"

#include "network/msg/MsgRoleLink.h"

namespace {

using namespace roletest;

class HandleRoleLink : public RecordDeliveryTest {
protected:
    static SMsgRoleLink Link(OBJID carrier, OBJID carried, std::uint16_t kind) {
        SMsgRoleLink rec{};
        rec.idCarrier = carrier;
        rec.idRole = carried;
        rec.usKind = kind;
        return rec;
    }
};

TEST_F(HandleRoleLink, BothRolesMustBeInViewAndTheHeroMayBeCarried) {
    CTestPlayer* pCarrier = AddRole(1000950, 1, 4, 4, "Carrier", true);
    CTestPlayer* pRider = AddRole(1000951, 1, 4, 5, "Rider", true);
    // A carried role out of view: nothing.
    Deliver(_MSG_ROLELINK, Link(1000950, 1000952, ROLELINK_LINK));
    EXPECT_EQ(pCarrier->GetCarriedRole(), nullptr);

    Deliver(_MSG_ROLELINK, Link(1000950, 1000951, ROLELINK_LINK));
    EXPECT_EQ(pCarrier->GetCarriedRole(), pRider);
    // Parting another role leaves the link.
    Deliver(_MSG_ROLELINK, Link(1000950, kHeroId, ROLELINK_UNLINK));
    EXPECT_EQ(pCarrier->GetCarriedRole(), pRider);
    Deliver(_MSG_ROLELINK, Link(1000950, 1000951, ROLELINK_UNLINK));
    EXPECT_EQ(pCarrier->GetCarriedRole(), nullptr);

    Deliver(_MSG_ROLELINK, Link(1000950, kHeroId, ROLELINK_LINK));
    EXPECT_EQ(pCarrier->GetCarriedRole(), &g_objHero);
    // The hero carries no one through this record.
    Deliver(_MSG_ROLELINK, Link(kHeroId, 1000951, ROLELINK_LINK));
    EXPECT_EQ(g_objHero.GetCarriedRole(), nullptr);
    Deliver(_MSG_ROLELINK, Link(1000950, kHeroId, ROLELINK_UNLINK));
}

} // namespace
