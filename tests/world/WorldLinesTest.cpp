// The forbidden words the program ships (data/roledata/world.txt), loaded
// through the role data file's reader, mask what the chat, the input line
// and the booth cry send.
#include "TableFileSupport.h"
#include "foundation/gametext/GameText.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class WorldLines : public worldtest::TableFileTest {};

TEST_F(WorldLines, TheShippedForbiddenWordsAreMasked) {
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("world.txt").string()), 0);
    struct Case {
        const char* text;
        const char* masked;
    } const kCases[] = {
        {"oh darn it", "oh **** it"},
        {"drat and darn", "**** and ****"},
        {"what a blast", "what a **a**"}, // '*' in a word matches, the character stays
        {"a kind word", "a kind word"},
    };
    for (const Case& c : kCases) {
        char sz[64] = {};
        std::snprintf(sz, sizeof sz, "%s", c.text);
        MaskForbiddenWords(sz);
        EXPECT_STREQ(sz, c.masked) << c.text;
    }
}

} // namespace
