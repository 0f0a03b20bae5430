// The legion ranks' texts and groups, and the appointments' date-hour
// numbers, as the legion windows read them.
#include "ui/social/SynRank.h"
#include "dataset/GameDataSet.h"
#include "support/LocalTime.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The texts and the wall clock are shared by the whole process, so the constructor puts in just
// the strings these tests read and the destructor takes texts and clock setting away again.
class SynRank : public ::testing::Test {
protected:
    SynRank() {
        GameDataSetQuery()->SetStr(250290, "Member");
        GameDataSetQuery()->SetStr(250289, "Leader");
        GameDataSetQuery()->SetStr(200140, "Your Grace");
        GameDataSetQuery()->SetStr(200487, "%d-%d-%d");
        GameDataSetQuery()->SetStr(200613, "%d/%d");
    }
    ~SynRank() override {
        GameDataSetQuery()->Clear();
        plat::clock::ClearWallTime();
    }
};

TEST_F(SynRank, RanksNameTheirTextsAndGroups) {
    EXPECT_EQ(GetSynRankTitle(1000), "Leader");
    EXPECT_EQ(GetSynRankTitle(123), "Member"); // not in the table
    EXPECT_EQ(GetSynTreatmentText(1000), "Your Grace");
    EXPECT_EQ(GetSynTreatmentText(123), "");
    for (std::uint32_t r : {680u, 840u, 880u, 980u})
        EXPECT_TRUE(IsSynOfficerRank(r)) << r;
    for (std::uint32_t r : {510u, 511u, 610u, 611u})
        EXPECT_TRUE(IsSynAideRank(r)) << r;
    // 990 and 1000 lie above the officer ranks and 512 just past an aide pair, yet none of them
    // counts: groups are exact numbers, not ranges.
    for (std::uint32_t r : {0u, 990u, 1000u, 512u})
        EXPECT_FALSE(IsSynOfficerRank(r) || IsSynAideRank(r)) << r;
}

TEST_F(SynRank, DateHoursReadAsDatesAndAgainstTheClock) {
    EXPECT_EQ(FormatSynDateText(0), "");
    // The number is year, month, day and hour in decimal digits: 2026 05 23 14. The hour is
    // dropped and the plain %d prints month 05 as 5.
    EXPECT_EQ(FormatSynDateText(2026052314), "2026-5-23");
    EXPECT_EQ(FormatSynMonthDayText(2026052314), "5/23");
    plat::clock::SetWallTime(testsupport::LocalTime(2026, 5, 23, 14, 30));
    // At 14:30 hour 14 has already begun, so it is not ahead; 15 is the first that is.
    EXPECT_FALSE(IsDateHourAhead(2026052314));
    EXPECT_TRUE(IsDateHourAhead(2026052315));
    EXPECT_FALSE(IsDateHourAhead(2026052313));
}

} // namespace
