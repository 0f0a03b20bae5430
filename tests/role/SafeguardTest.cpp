// The hero's guards in a special region: which Phantlings the safeguard
// picks, what the server hears, and when a guard may be recalled.
#include "HeroPeerSupport.h"

#include "feature/Phantling.h"
#include "feature/Safeguard.h"
#include "roledata/RoleData.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace roletest;

// Region 2067 needs kind 5 (at least 3) and kind 7 (at least 2).
constexpr std::uint32_t kRegion = 2067;

using Actions = std::vector<std::pair<std::uint32_t, int>>;

class SafeguardTest : public HeroPeerTest {
protected:
    SafeguardTest() {
        RoleDataExQuery()->Clear();
        CRoleRecord region(SafeguardRegionLayout::SIZE);
        region.PutU32(SafeguardRegionLayout::KIND1, 5).PutU32(SafeguardRegionLayout::MIN1, 3);
        region.PutU32(SafeguardRegionLayout::KIND2, 7).PutU32(SafeguardRegionLayout::MIN2, 2);
        RoleDataExQuery()->SetRecord(ROLETABLE_SAFEGUARD_REGION, kRegion, region);
    }
    ~SafeguardTest() override {
        Guard().Reset();
        g_objHero.ClearPhantlings();
        RoleDataExQuery()->Clear();
    }
    static CSafeguard& Guard() { return *g_objHero.GetSafeguard(); }
    // A type's guard record at a star count: two kinds with their values.
    static void GuardRecord(std::uint32_t idType, std::uint32_t nStars, std::uint32_t nKindA,
                            std::uint32_t nValueA, std::uint32_t nKindB, std::uint32_t nValueB) {
        CRoleRecord rec(GuardLayout::SIZE);
        rec.PutU32(GuardLayout::KIND_A, nKindA).PutU32(GuardLayout::VALUE_A, nValueA);
        rec.PutU32(GuardLayout::KIND_B, nKindB).PutU32(GuardLayout::VALUE_B, nValueB);
        RoleDataExQuery()->SetRecord(ROLETABLE_SAFEGUARD_GUARD, RoleKey(idType, nStars), rec);
    }
    static CPhantling* Own(OBJID id, std::uint32_t idType, std::uint32_t nScore) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idType = idType;
        p->m_nBaseScore = nScore;
        CPhantling* pRaw = p.get();
        g_objHero.AddPhantling(std::move(p));
        return pRaw;
    }
    Actions GuardActions() {
        Actions out;
        for (const peer::Record& rec : Sent())
            if (rec.type == 1129)
                out.emplace_back(rec.Get<std::uint32_t>(4), rec.Get<std::uint16_t>(12));
        return out;
    }
};

TEST_F(SafeguardTest, APhantlingMeetingBothRequirementsBecomesTheOnlyGuard) {
    GuardRecord(801, 4, 5, 4, 7, 2); // both
    GuardRecord(802, 6, 5, 9, 0, 0); // only the first, more stars
    Own(501, 802, 650);
    Own(502, 801, 420);
    EXPECT_EQ(CSafeguard::GetFit(*g_objHero.GetPhantling(502), kRegion), 3);
    EXPECT_EQ(CSafeguard::GetFit(*g_objHero.GetPhantling(501), kRegion), 1);

    // Old guards are released before the new one is set.
    Guard().SetGuard(0, 700);
    Guard().SetGuard(1, 701);
    Guard().SetWarning(true);
    Guard().EnterRegion(kRegion);
    EXPECT_EQ(GuardActions(), (Actions{{700, 11}, {701, 13}, {502, 10}}));
    EXPECT_EQ(Guard().GetGuard(0), 502u);
    EXPECT_EQ(Guard().GetGuard(1), 0u);
    EXPECT_FALSE(Guard().IsWarning());
    EXPECT_EQ(Guard().IsCovered(), 1);
    EXPECT_TRUE(Guard().IsFirstGuardSufficient());
    EXPECT_FALSE(Guard().IsSecondGuardSufficient());
}

TEST_F(SafeguardTest, TwoPartGuardsTakeTheMostStarsAndTheEarlierOfEqualOnes) {
    GuardRecord(811, 3, 5, 3, 0, 0); // first requirement, 3 stars
    GuardRecord(811, 5, 5, 3, 0, 0); // first requirement, 5 stars
    GuardRecord(812, 4, 7, 2, 0, 0); // second requirement, 4 stars
    Own(511, 811, 399);
    Own(512, 812, 480);
    Own(513, 811, 510);
    Own(514, 812, 430);
    Guard().EnterRegion(kRegion);
    EXPECT_EQ(GuardActions(), (Actions{{513, 10}, {512, 12}}));
    EXPECT_EQ(Guard().GetGuard(0), 513u);
    EXPECT_EQ(Guard().GetGuard(1), 512u);
    EXPECT_EQ(Guard().IsCovered(), 1);
    // Neither covers the region alone: neither may be recalled.
    EXPECT_FALSE(Guard().IsFirstGuardSufficient());
    EXPECT_FALSE(Guard().IsSecondGuardSufficient());

    // Leaving releases both.
    Guard().EnterRegion(0);
    EXPECT_EQ(GuardActions(), (Actions{{513, 11}, {512, 13}}));
    EXPECT_EQ(Guard().GetGuard(0), 0u);
    EXPECT_EQ(Guard().GetGuard(1), 0u);
}

TEST_F(SafeguardTest, WithoutAFittingPairTheWarningStartsAndTheOldGuardsStay) {
    GuardRecord(821, 2, 5, 3, 7, 1); // first only: value B below 2
    Own(521, 821, 200);
    Guard().SetGuard(1, 720);
    Guard().EnterRegion(kRegion);
    EXPECT_TRUE(GuardActions().empty());
    EXPECT_TRUE(Guard().IsWarning());
    EXPECT_EQ(Guard().GetCountdown(), CSafeguard::WARNING_COUNTDOWN_MS);
    EXPECT_EQ(Guard().GetGuard(1), 720u);
    // The guard left over covers nothing: it may go.
    EXPECT_EQ(Guard().IsCovered(), 0);
    EXPECT_TRUE(Guard().IsFirstGuardSufficient());

    // Leaving sends only for the guard that is set, and ends the warning.
    Guard().EnterRegion(0);
    EXPECT_EQ(GuardActions(), (Actions{{720, 13}}));
    EXPECT_FALSE(Guard().IsWarning());

    // A region without a requirement record needs no guard.
    Guard().SetWarning(true);
    Guard().EnterRegion(55);
    EXPECT_TRUE(GuardActions().empty());
    EXPECT_FALSE(Guard().IsWarning());
    EXPECT_EQ(Guard().GetRegion(), 55u);
    EXPECT_EQ(Guard().IsCovered(), 0);
}

TEST_F(SafeguardTest, ARequirementOfKindZeroIsAlwaysMet) {
    CRoleRecord region(SafeguardRegionLayout::SIZE);
    region.PutU32(SafeguardRegionLayout::KIND1, 0).PutU32(SafeguardRegionLayout::MIN1, 9);
    region.PutU32(SafeguardRegionLayout::KIND2, 7).PutU32(SafeguardRegionLayout::MIN2, 2);
    RoleDataExQuery()->SetRecord(ROLETABLE_SAFEGUARD_REGION, 60, region);
    GuardRecord(831, 1, 7, 5, 0, 0);
    GuardRecord(832, 1, 5, 5, 0, 0);
    const CPhantling& fits = *Own(531, 831, 100);
    const CPhantling& misses = *Own(532, 832, 100);
    const CPhantling& unknown = *Own(533, 839, 100);
    EXPECT_EQ(CSafeguard::GetFit(fits, 60), 3);
    EXPECT_EQ(CSafeguard::GetFit(misses, 60), 1);
    EXPECT_EQ(CSafeguard::GetFit(unknown, 60), 0) << "no guard record";
    EXPECT_EQ(CSafeguard::GetFit(fits, 61), 0) << "no region record";
}

} // namespace
