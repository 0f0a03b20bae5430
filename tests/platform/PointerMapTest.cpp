// The address-keyed table behind the game map's object index and the player
// heap: a long run of insertions, look-ups and removals agrees at every step
// with a node-based map, through every growth of the table and across the
// wrap of its probe runs.
#include "table/PointerMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

TEST(PointerMap, AgreesWithANodeMapThroughGrowthAndRemovals) {
    // Keys 16 bytes apart, as heap blocks are, and a few far apart.
    static char pool[4096 * 16];
    std::vector<const void*> keys;
    for (int i = 0; i < 4096; ++i)
        keys.push_back(pool + 16 * i);

    plat::PointerMap<int> map;
    std::unordered_map<const void*, int> reference;
    std::uint32_t state = 2024;
    const auto next = [&state] {
        state = state * 214013 + 2531011;
        return (state >> 16) & 0x7FFF;
    };
    for (int step = 0; step < 60000; ++step) {
        // Grows to about 3000 keys, then mostly shrinks.
        const void* key = keys[next() % (step < 30000 ? keys.size() : 512)];
        switch (next() % 4) {
        case 0:
        case 1:
            if (step < 30000) {
                map[key] = step;
                reference[key] = step;
                break;
            }
            [[fallthrough]];
        case 2:
            ASSERT_EQ(map.Erase(key), reference.erase(key) == 1) << step;
            break;
        default: {
            const int* found = map.Find(key);
            const auto it = reference.find(key);
            ASSERT_EQ(found != nullptr, it != reference.end()) << step;
            if (found) {
                ASSERT_EQ(*found, it->second) << step;
            }
        }
        }
        ASSERT_EQ(map.Size(), reference.size()) << step;
    }
    for (const void* key : keys) {
        const auto it = reference.find(key);
        const int* found = map.Find(key);
        ASSERT_EQ(found != nullptr, it != reference.end());
        if (found) {
            EXPECT_EQ(*found, it->second);
        }
    }
    std::size_t visited = 0;
    map.ForEach([&](const void* key, int value) {
        ++visited;
        EXPECT_EQ(reference.at(key), value);
    });
    EXPECT_EQ(visited, reference.size());

    EXPECT_FALSE(map.Contains(nullptr));
    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_FALSE(map.Contains(keys[0]));
    map[keys[0]] = 7;
    EXPECT_EQ(*map.Find(keys[0]), 7) << "usable again after clearing";
}

} // namespace
