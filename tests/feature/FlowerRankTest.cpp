// The givers of the hero's flowers: one record per name with a counter per
// flower kind, ordered by their sums the way the ranking window lists them.
#include "feature/FlowerRank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const CFlowerRank& rank) {
    std::vector<std::string> out;
    for (int i = 0; i < rank.GetReceiverAmount(); ++i)
        out.emplace_back(rank.GetReceiver(i)->szName);
    return out;
}

// Each gift is ordered by a selection-style exchange: a later giver with a
// larger sum is swapped into each place in turn, so givers of equal sums do
// not keep the order they came in.
TEST(FlowerRank, GiversAreOrderedBySwappingLargerSumsForward) {
    struct Gift {
        const char* name;
        int kind[4];
        std::vector<std::string> order;
    };
    const Gift gifts[] = {
        {"X", {3, 0, 0, 0}, {"X"}},
        {"Y", {1, 0, 0, 0}, {"X", "Y"}},
        {"Z", {0, 1, 0, 0}, {"X", "Y", "Z"}},
        {"W", {0, 0, 2, 0}, {"X", "W", "Z", "Y"}},
        {"Y", {0, 0, 0, 4}, {"Y", "X", "W", "Z"}},
        {"", {9, 0, 0, 0}, {"Y", "X", "W", "Z"}}, // no name: ignored
    };
    CFlowerRank rank;
    for (const Gift& g : gifts) {
        SCOPED_TRACE(std::string("gift of ") + g.name);
        rank.AddReceiver(0, g.name, g.kind[0], g.kind[1], g.kind[2], g.kind[3]);
        EXPECT_EQ(Names(rank), g.order);
    }
    const SFlowerReceiver* pY = rank.GetReceiver(0);
    ASSERT_NE(pY, nullptr);
    EXPECT_EQ(pY->nCount[0], 1);
    EXPECT_EQ(pY->nCount[3], 4);
}

} // namespace
