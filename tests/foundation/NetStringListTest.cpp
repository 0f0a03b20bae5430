/*
 * Checks a list of strings packed into a caller's byte area: one count byte, then for each string
 * a length byte and its characters without a terminator. The area belongs to the test; Bind
 * attaches it and clears it, and Append, GetString, GetCount and GetSize then work on those bytes
 * directly. The first tests build lists with Append and push them to their limits. The
 * parameterized test copies ready-made bytes in after Bind and expects damaged counts and lengths
 * to be refused without a read past the end.
 */
#include "foundation/NetStringList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

TEST(NetStringList, AppendWritesCountAndLengthPrefixedStrings) {
    std::uint8_t area[16];
    // Filled with a non-zero byte so that the clearing done by Bind shows.
    std::memset(area, 0xEE, sizeof area);
    CNetStringList list;
    list.Bind(area, sizeof area);
    EXPECT_EQ(Bytes(area, area + 16), Bytes(16, 0)); // binding clears the area
    // An empty list already takes one byte, its count.
    EXPECT_EQ(list.GetSize(), 1);

    EXPECT_TRUE(list.Append("ab"));
    EXPECT_TRUE(list.Append("c"));
    Bytes expected = {2, 2, 'a', 'b', 1, 'c'};
    expected.resize(16, 0);
    EXPECT_EQ(Bytes(area, area + 16), expected);
    EXPECT_EQ(list.GetSize(), 6);
    EXPECT_EQ(list.GetCount(), 2);

    char out[8];
    EXPECT_TRUE(list.GetString(0, out, sizeof out));
    EXPECT_STREQ(out, "ab");
    EXPECT_TRUE(list.GetString(1, out, sizeof out));
    EXPECT_STREQ(out, "c");
    // Index 2 is past the two stored strings. The refusal also empties the output, so the earlier
    // "c" can't be mistaken for a result.
    EXPECT_FALSE(list.GetString(2, out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(list.GetString(-1, out, sizeof out));

    // A null still adds an entry: its length byte 0 raises the size from 6 to 7.
    EXPECT_TRUE(list.Append(nullptr)); // an empty string
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetSize(), 7);
    std::memset(out, 'x', sizeof out);
    EXPECT_TRUE(list.GetString(2, out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(NetStringList, AppendStopsAtTheAreaEndAndAtLimits) {
    std::uint8_t area[5];
    CNetStringList list;
    list.Bind(area, sizeof area);
    ASSERT_TRUE(list.Append("a")); // 3 bytes used
    EXPECT_TRUE(list.Append("b")); // exactly fills the area
    EXPECT_EQ(list.GetSize(), 5);
    EXPECT_FALSE(list.Append("c"));
    // Even an empty string needs one byte for its length, and none of the five is left.
    EXPECT_FALSE(list.Append(""));
    EXPECT_EQ(list.GetCount(), 2);

    std::vector<std::uint8_t> big(2000);
    list.Bind(big.data(), static_cast<std::uint32_t>(big.size()));
    // 256 doesn't fit in a length byte. 255 does, giving 1 + 1 + 255 = 257 bytes in use.
    EXPECT_FALSE(list.Append(std::string(256, 'x').c_str()));
    EXPECT_TRUE(list.Append(std::string(255, 'x').c_str()));
    EXPECT_EQ(list.GetSize(), 257);

    list.Bind(big.data(), static_cast<std::uint32_t>(big.size()));
    // 255 strings take 1 + 255 * 2 = 511 of 2000 bytes, so the next refusal comes from the count
    // and not from lack of room.
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(list.Append("z"));
    EXPECT_FALSE(list.Append("z")); // the count byte is full
    EXPECT_EQ(list.GetCount(), 255);

    CNetStringList unbound;
    EXPECT_FALSE(unbound.Append("a"));
    EXPECT_EQ(unbound.GetCount(), 0);
    EXPECT_EQ(unbound.GetSize(), 0);
    char out[4] = {'k', 'e', 'e', 'p'};
    // Without a bound area the output stays untouched, unlike a refused index on a bound list,
    // which empties it.
    EXPECT_FALSE(unbound.GetString(0, out, sizeof out));
    EXPECT_EQ(std::string(out, 4), "keep");
}

TEST(NetStringList, DestinationMustHoldTheTerminator) {
    std::uint8_t area[32];
    CNetStringList list;
    list.Bind(area, sizeof area);
    ASSERT_TRUE(list.Append("0123456789"));

    char ten[10];
    std::memset(ten, 'x', sizeof ten);
    EXPECT_FALSE(list.GetString(0, ten, sizeof ten));
    // The whole destination is zeroed on refusal, not just its first byte.
    EXPECT_EQ(Bytes(ten, ten + 10), Bytes(10, 0));

    char eleven[11];
    EXPECT_TRUE(list.GetString(0, eleven, sizeof eleven));
    EXPECT_STREQ(eleven, "0123456789");
}

namespace {

// An area as received from the server: the record bytes land in the bound
// area after binding.
struct WireCase {
    const char* name;
    Bytes area;
    int size;
    std::vector<const char*> strings; // nullptr: GetString refuses that index
};

// In SecondLengthPastTheEnd the length 3 at offset 3 would need offsets 4 to 6, but the area ends
// after 5. That string is refused, "a" before it stays readable, and the size becomes the full 6.
const WireCase kWireCases[] = {
    {"CountLargerThanData", {5, 1, 'a', 0}, 4, {"a", "", nullptr, nullptr, nullptr}},
    {"LengthPastTheEnd", {1, 9, 'a', 'b'}, 4, {nullptr}},
    {"SecondLengthPastTheEnd", {2, 1, 'a', 3, 'b', 'c'}, 6, {"a", nullptr}},
    {"CountOnly", {255}, 1, std::vector<const char*>(255, nullptr)},
    {"WellFormedWithTail", {1, 2, 'h', 'i', 7, 7}, 4, {"hi"}},
    {"EmptyStrings", {3, 0, 0, 0}, 4, {"", "", ""}},
};

void PrintTo(const WireCase& c, std::ostream* os) {
    *os << c.name;
}

class NetStringListWire : public testing::TestWithParam<WireCase> {};

TEST_P(NetStringListWire, ReadsStayInsideTheArea) {
    const WireCase& c = GetParam();
    // exact-size heap copy, so a read past the area trips the address checker
    std::vector<std::uint8_t> area(c.area.size());
    CNetStringList list;
    list.Bind(area.data(), static_cast<std::uint32_t>(area.size()));
    // Must follow Bind, which would otherwise clear the received bytes.
    std::memcpy(area.data(), c.area.data(), area.size());

    // The count is reported as received, even when fewer strings can be read.
    EXPECT_EQ(list.GetCount(), c.area[0]);
    EXPECT_EQ(list.GetSize(), c.size);
    for (std::size_t i = 0; i < c.strings.size(); ++i) {
        char small[2];
        char large[300];
        bool ok = list.GetString(static_cast<int>(i), large, sizeof large);
        EXPECT_EQ(ok, c.strings[i] != nullptr) << "index " << i;
        if (c.strings[i]) {
            EXPECT_STREQ(large, c.strings[i]);
            // Two bytes hold one character and the terminator: "a" passes, "hi" is refused.
            EXPECT_EQ(list.GetString(static_cast<int>(i), small, sizeof small),
                      std::strlen(c.strings[i]) < sizeof small);
        } else {
            EXPECT_STREQ(large, "");
        }
    }
    // a malformed list claims the whole area: nothing is appended behind it
    if (c.size == static_cast<int>(area.size())) {
        EXPECT_FALSE(list.Append("x"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NetStringListWire, testing::ValuesIn(kWireCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
