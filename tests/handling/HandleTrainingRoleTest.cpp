// The training ground's role (type 2087): the hero's request goes out at most
// once in two seconds; the answer builds a role the ground shows and the
// player set never holds.
#include "RecordDeliverySupport.h"

#include "feature/TrainingGround.h"
#include "network/msg/MsgTrainingRole.h"

#include <cstring>
#include <string>

namespace {

using namespace roletest;

// Drives the training ground's role record in both directions: QueryRole is called and the record
// it sends is read back, then built answers are delivered and the shown role and the posted
// commands are checked. The ground belongs to the global hero, so a role built in one test would
// stay for the next unless it is deleted. The tests advance a manual clock, which lets the
// two-second limit be checked right at its edge.
class HandleTrainingRole : public RecordDeliveryTest {
protected:
    ~HandleTrainingRole() override { Ground().DeleteRole(); }

    static CTrainingGround& Ground() { return g_objHero.GetTrainingGround(); }

    // The fixed record is followed by a string list: a count byte, then a length byte and the
    // characters. An empty name gives a count of 0 and no string. The length has to fit one byte.
    static peer::Bytes Answer(OBJID id, int nResult, const std::string& name) {
        SMsgTrainingRole rec{};
        rec.idRole = id;
        rec.dwLook = 1420005; // face 142, sex 0, look 5
        rec.idSyndicate = 77;
        rec.idFamily = 88;
        rec.ucNobility = 3;
        rec.dwArmor = 130005;
        rec.dwDress = 190005;
        rec.dwRWeapon = 410005;
        rec.usLevel = 61;
        rec.usHair = 2310;
        rec.ucProfession = 21;
        // Four different bytes, so a shifted or swapped read would not give the same number back.
        rec.dwValue24 = 0x01020304;
        rec.usValue48 = 4848;
        rec.ucResult = static_cast<std::uint8_t>(nResult);
        peer::Bytes p = Payload(rec);
        p.push_back(name.empty() ? 0 : 1);
        if (!name.empty()) {
            p.push_back(static_cast<std::uint8_t>(name.size()));
            p.insert(p.end(), name.begin(), name.end());
        }
        return p;
    }

    testsupport::ManualClock m_clock{500000};
};

TEST_F(HandleTrainingRole, ARequestGoesOutAtMostOnceInTwoSeconds) {
    struct Step {
        unsigned nAdvance;
        OBJID id;
        bool bSent;
        int nWaitPosts;
    };
    // The rows share one clock. Id 0 does not start the wait, as the next row is sent with no time
    // passed. The request refused at 1999 does not restart it either, or the one at 2000 would be
    // refused too.
    const Step steps[] = {
        {0, 0, false, 0},          // id 0: nothing at all
        {0, 1000950, true, 0},     // the first at once
        {1999, 1000951, false, 1}, // too soon
        {1, 1000952, true, 0},     // two seconds on
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.id);
        m_clock.Advance(s.nAdvance);
        Ground().QueryRole(s.id);
        // The expected counts are for one step, so records sent in earlier steps must not turn up
        // here again.
        const auto sent = SentOf(_MSG_TRAININGROLE);
        ASSERT_EQ(sent.size(), s.bSent ? 1u : 0u);
        if (s.bSent) {
            EXPECT_EQ(sent[0].size, TRAININGROLE_REQUEST_SIZE);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(offsetof(SMsgTrainingRole, idRole)), s.id);
        }
        EXPECT_EQ(CountCommand(Commands(), 5009), s.nWaitPosts);
    }
}

TEST_F(HandleTrainingRole, AnAnswerBuildsTheShownRoleOutsideThePlayerSet) {
    auto cmds = Deliver(_MSG_TRAININGROLE, Answer(1000960, TRAININGROLE_OK, "Ann"));
    CPlayer* pRole = Ground().GetRole();
    ASSERT_NE(pRole, nullptr);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(1000960, 0), nullptr);
    EXPECT_EQ(pRole->GetID(), 1000960u);
    EXPECT_STREQ(pRole->GetName(), "Ann");
    EXPECT_EQ(pRole->GetRoleKind(), 11);
    EXPECT_EQ(pRole->GetLevel(), 61u);
    EXPECT_EQ(pRole->GetProfession(), 21u);
    EXPECT_EQ(pRole->GetNobilityRank(), 3);
    EXPECT_EQ(pRole->GetSyndicateId(), 77u);
    EXPECT_EQ(pRole->GetFamilyId(), 88u);
    EXPECT_EQ(pRole->GetFace(), 142);
    // The two role values of the record, kept by their offsets.
    EXPECT_EQ(pRole->GetRecordValue(24), 0x01020304);
    EXPECT_EQ(pRole->GetRecordValue(48), 4848);
    ASSERT_EQ(CountCommand(cmds, 5007), 1);
    EXPECT_EQ(cmds[0], std::make_pair(5007, 1000960));

    struct Case {
        const char* what;
        OBJID id;
        int nResult;
        bool bInView;
        OBJID idShown; // after the answer
        int nObserve, nRefused;
    };
    // The rows run in order on one ground: the first replaces 1000960 with 1000961, and each later
    // row must leave 1000961 shown.
    const Case cases[] = {
        {"a second role takes the place of the first", 1000961, TRAININGROLE_OK, false, 1000961, 1,
         0},
        {"a refusal keeps the shown role", 1000962, 1, false, 1000961, 0, 1},
        {"so does the second refusal", 1000962, 2, false, 1000961, 0, 1},
        {"other results are ignored", 1000962, 3, false, 1000961, 0, 0},
        {"a role in view changes nothing", 1000963, TRAININGROLE_OK, true, 1000961, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bInView)
            AddRole(c.id, 1, 4, 4, "Near");
        cmds = Deliver(_MSG_TRAININGROLE, Answer(c.id, c.nResult, "Bo"));
        ASSERT_NE(Ground().GetRole(), nullptr);
        EXPECT_EQ(Ground().GetRole()->GetID(), c.idShown);
        EXPECT_EQ(CountCommand(cmds, 5007), c.nObserve);
        EXPECT_EQ(CountCommand(cmds, 5008), c.nRefused);
    }

    // A new connection's reset lets the role go.
    g_objHero.Reset();
    // The id is set again so that whatever runs after the reset finds the hero under kHeroId.
    g_objHero.SetID(kHeroId);
    EXPECT_EQ(Ground().GetRole(), nullptr);
}

} // namespace
