/*
 * Checks that a store of 32-bit values, placed and rotated according to a seed, gives back at each
 * index what was put there. Tests compare positions, the encoded word SetValue returns and the
 * value GetValue decodes. Bad indexes and sizes also show in the debug log, which is reset before
 * each test.
 */
#include "role/FDword.h"

#include "foundation/BaseFunc.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::string LogText() {
    std::string text;
    for (const auto& line : testsupport::DebugLogLines())
        text += line + "\n";
    return text;
}

class FDwordTest : public ::testing::Test {
protected:
    FDwordTest() { ResetLogRing(); }
    testsupport::TempCwd m_cwd;
};

TEST_F(FDwordTest, EveryLayoutGivesEachIndexItsOwnPlaceAndReadsBackTheValue) {
    for (int seed : {0, 1, 2, 3, 13, 31, -1, -2, -7}) {
        for (int size : {16, 15, 1}) {
            SCOPED_TRACE(std::to_string(seed) + " / " + std::to_string(size));
            FDword store;
            store.Init(seed, size);
            EXPECT_GE(store.GetMode(), 0);
            EXPECT_LE(store.GetMode(), 3);
            std::set<int> positions;
            for (int i = 0; i < size; ++i)
                positions.insert(store.GetPosition(i));
            // As many distinct positions as indexes, from 0 to size - 1, make the layout a
            // permutation.
            EXPECT_EQ(static_cast<int>(positions.size()), size);
            EXPECT_EQ(*positions.begin(), 0);
            EXPECT_EQ(*positions.rbegin(), size - 1);
            for (int i = 0; i < size; ++i)
                store.SetValue(0x9e3779b9u + static_cast<unsigned>(i), i);
            // Reads wait until all writes are done, so a shared place would show as an overwritten
            // value.
            for (int i = 0; i < size; ++i)
                EXPECT_EQ(store.GetValue(i), 0x9e3779b9u + static_cast<unsigned>(i));
        }
    }
}

TEST_F(FDwordTest, SeedThirteenMirrorsAndRotatesRight) {
    FDword store;
    store.Init(13, 16);
    EXPECT_EQ(store.GetMode(), 1);
    EXPECT_EQ(store.GetPosition(1), 14);
    const std::uint32_t value = 0x00000001u;
    // Bit 0 turned right by 14 wraps to bit 32 - 14 = 18, which is 0x00040000.
    EXPECT_EQ(store.SetValue(value, 1), 0x00040000u) << "rotated right by 14 bits";
    EXPECT_EQ(store.GetValue(1), value);
    FDword plain;
    plain.Init(4, 16);
    // Turned left by 3, bit 0 moves to bit 3 and bit 31 wraps to bit 2: 8 + 4 = 0xc.
    EXPECT_EQ(plain.SetValue(0x80000001u, 3), 0x0000000cu) << "mode 0 rotates left";
}

TEST_F(FDwordTest, IndexesOutsideTheArrayAreAssertedAndNotTouched) {
    FDword* store = FDword::Create(28, 16);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetMode(), 0);
    store->SetValue(5, 15);
    // A refused write returns the value unrotated; slot 15 must keep its 5.
    EXPECT_EQ(store->SetValue(77, 16), 77u);
    EXPECT_EQ(store->SetValue(77, -1), 77u);
    EXPECT_EQ(store->GetValue(16), 0u);
    EXPECT_EQ(store->GetValue(-1), 0u);
    EXPECT_EQ(store->GetValue(15), 5u);
    EXPECT_NE(LogText().find("ASSERT(false)"), std::string::npos);
    delete store;
}

TEST_F(FDwordTest, OversizeIsAssertedButKeptAndANegativeSizeHoldsNothing) {
    FDword store;
    EXPECT_EQ(store.Init(1, 300), 1);
    EXPECT_EQ(store.GetSize(), 300);
    store.SetValue(9, 299);
    EXPECT_EQ(store.GetValue(299), 9u);
    // Searched before the second Init, whose own logging could otherwise satisfy it.
    EXPECT_NE(LogText().find("ASSERT(false)"), std::string::npos);

    store.Init(1, -4);
    EXPECT_EQ(store.GetSize(), 0);
    EXPECT_EQ(store.GetValue(0), 0u);
}

} // namespace
