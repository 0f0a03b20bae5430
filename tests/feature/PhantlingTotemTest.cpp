// The totem data the legion windows read: records and entries by index, and
// what clearing one part leaves of the other.
#include "feature/PhantlingTotem.h"
#include "feature/SynContribution.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The key goes into the first four bytes and the braces zero the rest, so a fresh record's flag
// reads 0 until something marks it. KeyOf reads the key back from the same place, and the two must
// change together.
CPhantlingTotem::SRecord Record(std::uint32_t dwKey) {
    CPhantlingTotem::SRecord record{};
    std::memcpy(record.data(), &dwKey, sizeof dwKey);
    return record;
}

STotemListEntry Entry(const char* pszName) {
    STotemListEntry entry;
    entry.strName = pszName;
    return entry;
}

// Dereferences its argument at once, so a caller has to rule out null first.
std::uint32_t KeyOf(const CPhantlingTotem::SRecord* pRecord) {
    std::uint32_t dwKey = 0;
    std::memcpy(&dwKey, pRecord->data(), sizeof dwKey);
    return dwKey;
}

TEST(PhantlingTotem, RecordsAndEntriesAreReachedOnlyWithinTheirBounds) {
    CPhantlingTotem totem;
    for (std::uint32_t dwKey : {11u, 12u, 13u})
        totem.AddRecord(Record(dwKey));
    for (const char* pszName : {"Oak", "Fern"})
        totem.SetList(Entry(pszName));
    ASSERT_EQ(totem.GetRecordAmount(), 3);
    ASSERT_EQ(totem.GetListAmount(), 2);

    // One index with what both lists should give for it. Zero can stand for "no record" because
    // the keys added are 11 to 13.
    struct Case {
        int nIndex;
        std::uint32_t dwKey; // 0: no record
        const char* pszName; // null: no entry
    };
    // The indexes run from one before the start to one past the longer list. With three records
    // and two entries, index 2 must give record 13 but no entry, which shows that each list is
    // held to its own amount and not to the other's.
    for (const Case c : {Case{-1, 0, nullptr}, Case{0, 11, "Oak"}, Case{1, 12, "Fern"},
                         Case{2, 13, nullptr}, Case{3, 0, nullptr}}) {
        const CPhantlingTotem::SRecord* pRecord = totem.GetRecord(c.nIndex);
        const STotemListEntry* pEntry = totem.GetListEntry(c.nIndex);
        if (c.dwKey == 0) {
            EXPECT_EQ(pRecord, nullptr) << c.nIndex;
        } else {
            // An assert, because the next line reads through the pointer and a mere expectation
            // would go on into a null.
            ASSERT_NE(pRecord, nullptr) << c.nIndex;
            EXPECT_EQ(KeyOf(pRecord), c.dwKey) << c.nIndex;
        }
        if (c.pszName == nullptr) {
            EXPECT_EQ(pEntry, nullptr) << c.nIndex;
        } else {
            ASSERT_NE(pEntry, nullptr) << c.nIndex;
            EXPECT_EQ(pEntry->strName, c.pszName) << c.nIndex;
        }
    }
    // A mark lands on the record the index reaches.
    ASSERT_TRUE(totem.MarkRecord(12));
    // MarkRecord takes a key where GetRecord takes an index: key 12 is the second record, so the
    // flag shows at index 1 and its neighbour at index 0 stays 0.
    EXPECT_EQ((*totem.GetRecord(1))[CPhantlingTotem::RECORD_FLAG], 1);
    EXPECT_EQ((*totem.GetRecord(0))[CPhantlingTotem::RECORD_FLAG], 0);
}

TEST(PhantlingTotem, ClearingTheRecordsDropsTheirTotalAndKeepsTheList) {
    CPhantlingTotem totem;
    totem.SetTotal(500);
    totem.SetRecordValue(7);
    totem.AddRecord(Record(11));
    totem.SetList(Entry("Oak"));

    totem.ClearRecords();
    // The total of 500 belongs to the records and falls to 0 with them; the record value 7 and the
    // one list entry are kept apart and survive.
    EXPECT_EQ(totem.GetRecordAmount(), 0);
    EXPECT_EQ(totem.GetRecord(0), nullptr);
    EXPECT_EQ(totem.GetTotal(), 0u);
    EXPECT_EQ(totem.GetRecordValue(), 7u);
    EXPECT_EQ(totem.GetListAmount(), 1);

    // And the other way round: the list goes, the records stay.
    totem.AddRecord(Record(12));
    // The clear above took the total as well as the record, so both are set again; otherwise
    // ClearList would have nothing to leave standing.
    totem.SetTotal(3);
    totem.ClearList();
    EXPECT_EQ(totem.GetListAmount(), 0);
    EXPECT_EQ(totem.GetListEntry(0), nullptr);
    EXPECT_EQ(totem.GetRecordAmount(), 1);
    EXPECT_EQ(totem.GetTotal(), 3u);
}

// The hero's registrations come as "name stars contribution id" lines: a
// line short of a field adds nothing, a long name is cut to its field and
// the stars drop their hundredths.
TEST(PhantlingTotem, RegistrationLinesAreReadWhole) {
    CPhantlingTotem totem;
    const std::string longName(40, 'N');
    // The last line has all four fields but a word where the stars should be a number, so counting
    // fields alone would wrongly take it.
    const struct {
        std::string line;
        bool bTaken;
    } cases[] = {{"Moss 350 1200 71002", true},
                 {"Moss 350 1200", false},
                 {"", false},
                 {longName + " 99 5 71003", true},
                 {"Moss x 1 2", false}};
    for (const auto& c : cases)
        EXPECT_EQ(totem.AddDetailLine(c.line.c_str()), c.bTaken) << c.line;
    // Refused lines leave no gap: the long name is the fourth line offered, yet it sits at index
    // 1.
    ASSERT_EQ(totem.GetDetailAmount(), 2);
    EXPECT_STREQ(totem.GetDetail(0)->szName, "Moss");
    // Whole hundreds only: 350 gives 3, and the 99 of the second line gives 0 rather than rounding
    // up to 1.
    EXPECT_EQ(totem.GetDetail(0)->dwStars, 3u);
    EXPECT_EQ(totem.GetDetail(0)->dwContribution, 1200u);
    EXPECT_EQ(totem.GetDetail(0)->idPhantling, 71002u);
    // Of the 40 letters 31 are kept, and strlen relies on the cut name still ending in a zero
    // byte.
    EXPECT_EQ(std::strlen(totem.GetDetail(1)->szName), 31u);
    EXPECT_EQ(totem.GetDetail(1)->dwStars, 0u);
    EXPECT_EQ(totem.GetDetail(2), nullptr);
    totem.Reset();
    EXPECT_EQ(totem.GetDetailAmount(), 0);
}

TEST(SynContribution, ThresholdsAreTakenAllOrNone) {
    CSynContribution ranks;
    ranks.SetThresholds("1 2 3 4 5 6 7 8 9 10 11 12 13");
    EXPECT_EQ(ranks.GetThreshold(1), 1u);
    EXPECT_EQ(ranks.GetThreshold(13), 13u);
    // Ranks count from 1 to 13; a rank on either side reads as 0 instead of reaching outside the
    // thresholds.
    EXPECT_EQ(ranks.GetThreshold(0), 0u);
    EXPECT_EQ(ranks.GetThreshold(14), 0u);
    // One number short. The thirteen values set before must go too, so a bad line leaves zeros and
    // not a mix of old and new thresholds.
    ranks.SetThresholds("1 2 3 4 5 6 7 8 9 10 11 12");
    for (int n = 1; n <= 13; ++n)
        EXPECT_EQ(ranks.GetThreshold(n), 0u) << n;
}

TEST(SynContribution, APageKeepsWhatItIsForAndItsWholeLines) {
    CSynContribution ranks;
    ranks.BeginRankPage(2, 1, 3);
    EXPECT_TRUE(ranks.AddRankLine("Ana 1000 5000"));
    EXPECT_FALSE(ranks.AddRankLine("Bo 510"));
    // The rose list is begun while a rank page is held; the checks below show that neither
    // disturbs the other's kind or rows.
    ranks.BeginRoseList(1);
    EXPECT_TRUE(ranks.AddRoseLine("Cy 0 7"));
    EXPECT_EQ(ranks.GetRankKind(), 2u);
    EXPECT_EQ(ranks.GetRankPage(), 1);
    EXPECT_EQ(ranks.GetRankPageCount(), 3);
    // Only Ana's line counts, as Bo's lacks its last field; that last field is what dwValue holds.
    ASSERT_EQ(ranks.GetRankRows().size(), 1u);
    EXPECT_EQ(ranks.GetRankRows()[0].dwValue, 5000u);
    EXPECT_EQ(ranks.GetRoseKind(), 1u);
    ASSERT_EQ(ranks.GetRoseRows().size(), 1u);
    // A new page of another kind starts empty.
    ranks.BeginRankPage(3, 0, 1);
    EXPECT_TRUE(ranks.GetRankRows().empty());
}

} // namespace
