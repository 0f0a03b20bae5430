// The refine requests as the server receives them, the snapshot they leave
// for the growth window, and which pairs of the hero's Phantlings may fuse.
#include "HeroPeerSupport.h"

#include "feature/Phantling.h"
#include "feature/PhantlingRefine.h"
#include "roledata/RoleData.h"

#include <memory>
#include <set>

namespace {

using namespace roletest;

constexpr std::uint32_t kFusionClass = 7;
constexpr std::uint32_t kQuality = 3;

// A battle is shown and the listed Phantlings lie in its grave.
class GraveHost : public IPhantlingHost {
public:
    // Constant, so that a test varies only the contents of the grave set.
    bool IsBattleActive() const override { return true; }
    bool IsInBattleGrave(std::uint32_t id) const override { return grave.count(id) != 0; }
    std::set<std::uint32_t> grave;
};

class PhantlingRefineTest : public HeroPeerTest {
protected:
    // Remembers the current host before a test can replace it, and empties the global role data so
    // that only records the test sets itself are found.
    PhantlingRefineTest() : m_pHost(&PhantlingHost()) { RoleDataExQuery()->Clear(); }
    ~PhantlingRefineTest() override {
        // A grave test points the global host at an object local to its body, so the earlier
        // pointer is put back here for later tests.
        SetPhantlingHost(m_pHost);
        RoleDataExQuery()->Clear();
    }

    static CPhantling* Add(OBJID id, std::uint32_t idType, std::uint32_t nLevel,
                           std::uint32_t nScore) {
        auto phantling = std::make_unique<CPhantling>();
        phantling->m_id = id;
        phantling->m_idType = idType;
        phantling->m_nLevel = nLevel;
        phantling->m_nBaseScore = nScore;
        phantling->m_nQuality = kQuality;
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. The
        // hero owns the Phantling from then on; tests use the pointer to change its values in
        // place.
        CPhantling* p = phantling.get();
        g_objHero.AddPhantling(std::move(phantling));
        return p;
    }
    // Type records with the fusion class, and its record for kQuality.
    static void FusionData(std::initializer_list<std::uint32_t> types, std::uint32_t dwMainLevel,
                           std::uint32_t dwSecondLevel, std::uint32_t dwSecondScore) {
        for (std::uint32_t idType : types)
            RoleDataExQuery()->SetRecord(
                ROLETABLE_PHANTLING_TYPE, idType,
                CRoleRecord().PutU32(PhantlingTypeLayout::FUSION_CLASS, kFusionClass));
        // The key joins class 7 with quality 3. A main Phantling of another quality therefore
        // finds no fusion record, even when its type has the class.
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_FUSION, RoleKey(kFusionClass, kQuality),
                                     CRoleRecord()
                                         .PutU32(FusionLayout::MAIN_LEVEL, dwMainLevel)
                                         .PutU32(FusionLayout::SECOND_LEVEL, dwSecondLevel)
                                         .PutU32(FusionLayout::SECOND_SCORE, dwSecondScore)
                                         .PutU32(20, 0));
    }
    static CPhantlingRefine& Refine() { return g_objHero.GetPhantlingRefine(); }

private:
    IPhantlingHost* m_pHost; // the hero's, put back after a grave test
};

TEST_F(PhantlingRefineTest, EachKindSendsItsActionAfterTakingTheSnapshot) {
    CPhantling* p = Add(501, 120031, 12, 350);
    p->m_nScoreBonusA = 40;
    struct Case {
        int kind;
        int action;
    };
    // The kinds 0, 1 and 2 go out as actions 7, 1 and 20. Each pass expects exactly one record, so
    // a request that sent twice would fail here.
    for (const Case& c : {Case{0, 7}, Case{1, 1}, Case{2, 20}}) {
        EXPECT_TRUE(Refine().RequestRefine(c.kind, 501, 9002));
        const auto sent = Sent();
        ASSERT_EQ(sent.size(), 1U) << c.kind;
        EXPECT_EQ(sent[0].type, 1503);
        EXPECT_EQ(sent[0].size, 19);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), c.action);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 501U);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 9002U);
    }
    // The snapshot's score is the base plus the bonus: 350 + 40 = 390. The bonus is also kept on
    // its own, and the level is held as a float.
    const SRefineSnapshot& snap = Refine().GetSnapshot();
    EXPECT_EQ(snap.idPhantling, 501U);
    EXPECT_EQ(snap.dwScoreBonusA, 40U);
    EXPECT_FLOAT_EQ(snap.fLevel, 12.0F);
    EXPECT_EQ(snap.dwScore, 390U);

    // The answer changes the Phantling; the snapshot keeps the old values.
    p->m_nLevel = 13;
    // Read live, the score would now be 350 + 90 = 440. Still finding 390 proves that the snapshot
    // holds values and does not look at the Phantling again.
    p->m_nScoreBonusA = 90;
    EXPECT_EQ(Refine().GetSnapshot().dwScore, 390U);

    // Another player's Phantling, or an unknown kind, sends nothing.
    EXPECT_FALSE(Refine().RequestRefine(0, 777, 1));
    EXPECT_FALSE(Refine().RequestRefine(3, 501, 1));
    EXPECT_TRUE(Sent().empty());
    // A refused request must not touch the snapshot, or the growth window would lose the values of
    // the last real one.
    EXPECT_EQ(Refine().GetSnapshot().idPhantling, 501U);
}

TEST_F(PhantlingRefineTest, SameTypeFusionNeedsLevelsAndALowerInitialValue) {
    CPhantling* main = Add(1, 120031, 70, 500);
    CPhantling* second = Add(2, 120031, 40, 500);
    // All seven initial values start equal, so each later SetInitAttr call is the only difference
    // between the two Phantlings.
    for (int n = 1; n <= 7; ++n) {
        main->SetInitAttr(n, 50, false);
        second->SetInitAttr(n, 50, false);
    }
    // All of the second's initial values lower or equal: nothing to gain.
    second->SetInitAttr(3, 20, false);
    EXPECT_FALSE(Refine().CanFuseById(1, 1, 2, 0));
    // One higher value is enough: 51 against 50 at number 7 allows the fusion although number 3 is
    // still lower, 20 against 50.
    second->SetInitAttr(7, 51, false);
    EXPECT_TRUE(Refine().CanFuseById(1, 1, 2, 0));

    struct Case {
        const char* what;
        std::uint32_t mainLevel, secondLevel, secondType, secondFlags, excluded;
    };
    // Each case departs from the accepted pair (levels 70 and 40, same type, no flags, nobody
    // excluded) in one point, so a refusal can be put down to that point. Flag bit 3 is the value
    // 8, and the excluded id 2 is the second Phantling's own.
    for (const Case& c :
         {Case{"main level 69", 69, 40, 120031, 0, 0},
          Case{"second level 39", 70, 39, 120031, 0, 0}, Case{"other type", 70, 40, 120032, 0, 0},
          Case{"second flag bit 3", 70, 40, 120031, 8, 0},
          Case{"second is the leader", 70, 40, 120031, 0, 2}}) {
        // Every varied field is written on every pass, so no case inherits a value from the one
        // before.
        main->m_nLevel = c.mainLevel;
        second->m_nLevel = c.secondLevel;
        second->m_idType = c.secondType;
        second->m_dwFlags = c.secondFlags;
        EXPECT_FALSE(Refine().CanFuseById(1, 1, 2, c.excluded)) << c.what;
    }
    // Back to the accepted pair, and checked as such, so that the refusals below come from the
    // ids, the mode or the grave.
    main->m_nLevel = 70;
    second->m_nLevel = 40;
    second->m_idType = 120031;
    second->m_dwFlags = 0;
    EXPECT_TRUE(Refine().CanFuseById(1, 1, 2, 0));
    EXPECT_FALSE(Refine().CanFuseById(1, 1, 1, 0)) << "itself";
    EXPECT_FALSE(Refine().CanFuseById(1, 1, 99, 0)) << "not the hero's";
    EXPECT_FALSE(Refine().CanFuseById(2, 1, 2, 0)) << "mode 2";

    GraveHost host;
    host.grave.insert(1);
    SetPhantlingHost(&host);
    EXPECT_FALSE(Refine().CanFuseById(1, 1, 2, 0)) << "main in the grave";
}

TEST_F(PhantlingRefineTest, RecordFusionFollowsTheFusionRecordAndTheResetLimit) {
    // Only 120031 and 109901 get type records. The second Phantling's type 120035 has none, yet it
    // can be fused, because the requirements are looked up through the main one.
    FusionData({120031, 109901}, 30, 20, 300);
    CPhantling* main = Add(1, 120031, 30, 500); // five stars
    CPhantling* second = Add(2, 120035, 20, 300);
    SFusionRecord record;
    ASSERT_TRUE(Refine().GetRecordById(1, record));
    EXPECT_EQ(record.dwMainLevel, 30U);
    EXPECT_EQ(record.dwSecondLevel, 20U);
    EXPECT_EQ(record.dwSecondScore, 300U);
    EXPECT_FALSE(Refine().GetRecordById(2, record)) << "no type record";

    EXPECT_TRUE(Refine().CanFuseById(0, 1, 2, 0)) << "same family 12003";
    // The family is the type id without its last digit: 120031 and 120035 both give 12003, while
    // 120045 gives 12004 and is refused. 109905 gives 10990, the family accepted with a main of
    // another family.
    second->m_idType = 109905;
    EXPECT_TRUE(Refine().CanFuseById(0, 1, 2, 0)) << "universal family";
    second->m_idType = 120045;
    EXPECT_FALSE(Refine().CanFuseById(0, 1, 2, 0)) << "other family";
    second->m_idType = 120035;

    struct Case {
        const char* what;
        std::uint32_t mainLevel, mainScore, secondLevel, secondScore;
        std::int32_t resets;
        bool ok;
    };
    // The minimums of the record are inclusive: 30, 20 and 300 pass, and one less in any of them
    // fails. The reset limit depends on the main's score: up to 2 resets at 999, up to 4 at 1000.
    // A reset value of -1 stays under both limits.
    for (const Case& c : {
             Case{"at every minimum", 30, 500, 20, 300, -1, true},
             Case{"main below its level", 29, 500, 20, 300, -1, false},
             Case{"second below its level", 30, 500, 19, 300, -1, false},
             Case{"second below its score", 30, 500, 20, 299, -1, false},
             Case{"two resets below ten stars", 30, 999, 20, 300, 2, true},
             Case{"three resets below ten stars", 30, 999, 20, 300, 3, false},
             Case{"four resets at ten stars", 30, 1000, 20, 300, 4, true},
             Case{"five resets at ten stars", 30, 1000, 20, 300, 5, false},
         }) {
        main->m_nLevel = c.mainLevel;
        main->m_nBaseScore = c.mainScore;
        main->m_nResetValue = c.resets;
        second->m_nLevel = c.secondLevel;
        second->m_nBaseScore = c.secondScore;
        EXPECT_EQ(Refine().CanFuseById(0, 1, 2, 0), c.ok) << c.what;
    }

    // Without the main's fusion record no fusion is possible.
    main->m_nResetValue = -1;
    // Quality 4 makes the key (7, 4), for which nothing was stored. The last case left levels and
    // scores that meet the minimums, and the resets are back at -1, so the absent record alone
    // causes the refusal.
    main->m_nQuality = kQuality + 1;
    EXPECT_FALSE(Refine().CanFuseById(0, 1, 2, 0));
}

} // namespace
