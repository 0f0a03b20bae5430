// The totem data the legion windows read: records and entries by index, and
// what clearing one part leaves of the other.
#include "feature/PhantlingTotem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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

    struct Case {
        int nIndex;
        std::uint32_t dwKey; // 0: no record
        const char* pszName; // null: no entry
    };
    for (const Case c : {Case{-1, 0, nullptr}, Case{0, 11, "Oak"}, Case{1, 12, "Fern"},
                         Case{2, 13, nullptr}, Case{3, 0, nullptr}}) {
        const CPhantlingTotem::SRecord* pRecord = totem.GetRecord(c.nIndex);
        const STotemListEntry* pEntry = totem.GetListEntry(c.nIndex);
        if (c.dwKey == 0) {
            EXPECT_EQ(pRecord, nullptr) << c.nIndex;
        } else {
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
    EXPECT_EQ(totem.GetRecordAmount(), 0);
    EXPECT_EQ(totem.GetRecord(0), nullptr);
    EXPECT_EQ(totem.GetTotal(), 0u);
    EXPECT_EQ(totem.GetRecordValue(), 7u);
    EXPECT_EQ(totem.GetListAmount(), 1);

    // And the other way round: the list goes, the records stay.
    totem.AddRecord(Record(12));
    totem.SetTotal(3);
    totem.ClearList();
    EXPECT_EQ(totem.GetListAmount(), 0);
    EXPECT_EQ(totem.GetListEntry(0), nullptr);
    EXPECT_EQ(totem.GetRecordAmount(), 1);
    EXPECT_EQ(totem.GetTotal(), 3u);
}

} // namespace
