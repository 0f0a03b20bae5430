#include "feature/Phantling.h"

#include "dataset/GameDataSet.h"
#include "roledata/RoleData.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr std::uint32_t kType = 120033;

class PhantlingObject : public ::testing::Test {
protected:
    PhantlingObject() { RoleDataExQuery()->Clear(); }
    ~PhantlingObject() override {
        RoleDataExQuery()->Clear();
        SetPhantlingHost(nullptr);
    }

    // A type record with growth factors and the appraisal triples of
    // attribute n (1-8) given as {lowest, highest, weight, grade}.
    static CRoleRecord& Type(CRoleRecord& r, int n, std::uint32_t lowest, std::uint32_t highest,
                             std::uint32_t weight, std::uint8_t grade) {
        const std::size_t slot = n == 7 ? 7 : n == 8 ? 6 : static_cast<std::size_t>(n - 1);
        const std::size_t off = PhantlingTypeLayout::APPRAISAL + slot * 12;
        return r.PutU32(off, lowest)
            .PutU32(off + 4, highest)
            .PutU32(off + 8, weight)
            .PutU8(PhantlingTypeLayout::GRADE + slot, grade);
    }
};

TEST_F(PhantlingObject, MaxLifeFollowsGrowthPointsAndInitialValue) {
    CRoleRecord type;
    type.PutU32(PhantlingTypeLayout::GROWTH, 3).PutU32(PhantlingTypeLayout::GROWTH + 4, 2);
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kType, type);
    CPhantling p;
    p.m_idType = kType;
    p.SetInitAttr(1, 50, true);
    p.SetPoints(1, 10, true);
    for (int n = 2; n <= 7; ++n)
        p.SetPoints(n, 1, true);
    EXPECT_EQ(p.GetMaxLife(), 83u) << "30 + (3 x 6) / 6 + 50";
    // Mana: its own initial value plus its growth times its points.
    p.SetInitAttr(2, 40, true);
    EXPECT_EQ(p.GetAttr(2), 42u);
    // A setter without recomputing changes the field only.
    p.SetInitAttr(1, 60, false);
    EXPECT_EQ(p.GetMaxLife(), 83u);
    // Luck has no points: its initial value is its value when asked.
    p.SetInitAttr(8, 17, true);
    EXPECT_EQ(p.GetAttr(8), 17u);
    EXPECT_EQ(p.GetAttr(9), 0u);
    EXPECT_EQ(p.GetPoints(8), 0);

    // The battle's bonus counts only while a battle is shown.
    struct SBattle : IPhantlingHost {
        bool IsBattleActive() const override { return true; }
    } battle;
    p.m_nBattleLifeBonus = -100;
    EXPECT_EQ(p.GetMaxLife(), 83u);
    SetPhantlingHost(&battle);
    EXPECT_EQ(p.GetMaxLife(), 0u) << "never below 0";
    p.m_nBattleLifeBonus = 7;
    EXPECT_EQ(p.GetMaxLife(), 90u);
}

TEST_F(PhantlingObject, AppraisalScoresAndStars) {
    CRoleRecord type;
    Type(type, 1, 100, 200, 5000, 2); // life: half-way
    Type(type, 2, 100, 200, 4000, 9); // grade out of range: factor 1
    Type(type, 7, 50, 50, 10000, 3);  // agility: lowest = highest
    Type(type, 8, 10, 20, 10000, 3);  // luck, kept before agility
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kType, type);
    // Grades by rising bound: {bound, factor 1, 2, 3}.
    RoleDataExQuery()->SetRecord(
        ROLETABLE_PHANTLING_GRADE, 0,
        CRoleRecord().PutU32(0, 0).PutU32(4, 10).PutU32(8, 20).PutU32(12, 30));
    RoleDataExQuery()->SetRecord(
        ROLETABLE_PHANTLING_GRADE, 1,
        CRoleRecord().PutU32(0, 5000).PutU32(4, 100).PutU32(8, 200).PutU32(12, 300));
    RoleDataExQuery()->SetRecord(
        ROLETABLE_PHANTLING_GRADE, 2,
        CRoleRecord().PutU32(0, 4000000000u).PutU32(4, 1000).PutU32(8, 2000).PutU32(12, 3000));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_BASE_SCORE, 4,
                                 CRoleRecord().PutU32(0, 1).PutU32(4, 1000));
    CPhantling p;
    p.m_idType = kType;
    p.SetInitAttr(1, 150, false); // ratio 5000: second grade, factor 2
    p.SetInitAttr(2, 90, false);  // below the lowest: ratio 0, factor 1
    p.SetInitAttr(7, 51, false);  // range 1: ratio 10000, factor 3
    p.SetInitAttr(8, 12, false);  // ratio 2000: second grade, factor 3
    p.m_nQuality = 4;
    p.m_nScoreBonusA = 150;
    p.m_nScoreBonusB = 49;
    p.CalcAllScores();
    EXPECT_EQ(p.GetAttrScore(1), 200u * 5000 / 10000);
    EXPECT_EQ(p.GetAttrScore(2), 10u * 4000 / 10000);
    EXPECT_EQ(p.GetAttrScore(7), 3000u);
    EXPECT_EQ(p.GetAttrScore(8), 300u);
    EXPECT_EQ(p.GetBaseScore(), 1199u);
    EXPECT_EQ(p.GetScore(), 1199u + 100 + 4 + 3000 + 300);
    EXPECT_EQ(p.GetStars(), 46u);
    // A score of 1,299 is 12 stars.
    CPhantling q;
    q.m_nBaseScore = 1299;
    EXPECT_EQ(q.GetStars(), 12u);
    // Without a type record the scores keep their values; a missing base
    // score keeps the old one.
    p.m_idType = 1;
    p.m_nQuality = 99;
    p.CalcAllScores();
    EXPECT_EQ(p.GetScore(), 1199u + 100 + 4 + 3000 + 300);
}

TEST_F(PhantlingObject, NamesSlotsRanksPairsAndLevels) {
    CPhantling p;
    p.SetName("Fang");
    p.SetName(std::string(32, 'x').c_str()); // 32 bytes: refused, not cut
    EXPECT_STREQ(p.GetName(), "Fang");
    p.SetName(std::string(31, 'y').c_str());
    EXPECT_EQ(std::strlen(p.GetName()), 31u);
    p.SetName(nullptr);
    EXPECT_EQ(std::strlen(p.GetShownName()), 31u);

    // Packing: entry 1 while entry 0 is empty goes to entry 0.
    p.PutSlot(1, 7);
    EXPECT_EQ(p.GetSlot(0), 7u);
    EXPECT_EQ(p.GetSlot(1), 0u);
    p.PutSlot(6, 9);
    EXPECT_EQ(p.GetSlot(6), 0u);

    std::uint32_t place = 0;
    EXPECT_FALSE(p.GetBestRank(&place));
    p.SetRank(1, 0);
    ASSERT_TRUE(p.GetBestRank(&place));
    EXPECT_EQ(place, 121u);
    EXPECT_EQ(p.GetBestRankTier(), 0);
    p.SetRank(2, 7);
    p.SetRank(3, 3);
    ASSERT_TRUE(p.GetBestRank(&place));
    EXPECT_EQ(place, 3u);
    EXPECT_EQ(p.GetBestRankTier(), 2);

    // The backpack list takes pairs only once loaded, and at most 20.
    EXPECT_TRUE(p.AddPair(1, 1));
    EXPECT_EQ(p.GetPairFirst(0), 0u);
    p.m_bBagLoaded = 1;
    for (std::uint32_t i = 1; i <= 20; ++i)
        EXPECT_TRUE(p.AddPair(i, 100 + i));
    EXPECT_FALSE(p.AddPair(21, 1));
    EXPECT_FALSE(p.AddPair(0, 1));
    EXPECT_TRUE(p.DelPair(2, 102));
    EXPECT_FALSE(p.DelPair(2, 102));
    EXPECT_EQ(p.GetPairFirst(1), 3u);

    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_LEVEL_EXP, 10, CRoleRecord().PutU64(0, 100));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_LEVEL_EXP, 11, CRoleRecord().PutU64(0, 200));
    p.m_nLevel = 10;
    p.m_i64Exp = 50;
    EXPECT_DOUBLE_EQ(p.GetLevelProgress(), 10.5);
    EXPECT_DOUBLE_EQ(p.CalcLevelWithExp(150), 11.5);
    p.m_nLevel = 255;
    EXPECT_DOUBLE_EQ(p.CalcLevelWithExp(1000000), 255.0);
}

TEST_F(PhantlingObject, CopyAndTheBelowLimitCheck) {
    CPhantling src;
    src.m_id = 5;
    src.m_idOwner = 6;
    src.SetName("Copy");
    src.SetLife(0);
    src.m_nLevel = 3;
    src.m_dwLimitCode = 400000;
    src.SetInitAttr(8, 9, true);
    src.SetPoints(1, 4, true);
    src.m_anTalent[0] = 101;
    src.m_bMarked = 1;
    CPhantling dst;
    dst.CopyFrom(src);
    EXPECT_EQ(dst.GetID(), 5u);
    EXPECT_STREQ(dst.GetName(), "Copy");
    EXPECT_EQ(dst.m_bFainted, 1u);
    EXPECT_EQ(dst.GetAttr(8), 9u);
    EXPECT_EQ(dst.GetPoints(1), 4);
    EXPECT_TRUE(dst.IsBelowLevelLimit());
    EXPECT_EQ(dst.GetTalent(0), 0u) << "talents are not copied";
    EXPECT_EQ(dst.m_bMarked, 0u) << "marks are not copied";
    EXPECT_TRUE(IsPhantlingStateGroup10(0x10015));
    EXPECT_FALSE(IsPhantlingStateGroup10(11));
}

TEST_F(PhantlingObject, OnlyARideableTypeGivesAMountLook) {
    struct Case {
        std::uint32_t dwSeries;
        std::uint32_t dwExpected;
    };
    for (const Case& c : {
             Case{100000, 2105},  // the hundred-thousands digit is 1
             Case{7134567, 2105}, // digits above the millions do not count
             Case{200000, 0},     //
             Case{1000000, 0},    // the millions digit is not it
             Case{99999, 0},      //
         }) {
        SCOPED_TRACE(c.dwSeries);
        CRoleRecord type(PhantlingTypeLayout::FACE + 4);
        type.PutU32(PhantlingTypeLayout::SERIES, c.dwSeries);
        type.PutU32(PhantlingTypeLayout::SERIES_VALUE, 2105);
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 3301, type);
        EXPECT_EQ(GetPhantlingMountLook(3301), c.dwExpected);
        CPhantling p;
        p.m_idType = 3301;
        EXPECT_EQ(p.GetMountLook(), c.dwExpected);
    }
    EXPECT_EQ(GetPhantlingMountLook(3302), 0u) << "no record";
}

} // namespace
