// The one list of UI command ids: each id once, in rising order, one name
// each, and the table rows and trace names the dispatcher reads from it.
#include "foundation/uicmd/UiCommandIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace {

TEST(UiCommandIds, EveryListedIdHasOneNameOfItsOwn) {
    std::set<std::string> names;
    std::size_t listed = 0;
    std::size_t rows = 0;
    std::uint32_t last = 0;
    for (std::uint32_t id = 0; id <= 20000; ++id) {
        const char* name = UiCommandName(id);
        const char* trace = UiCommandTraceName(id);
        if (name == nullptr) {
            EXPECT_EQ(trace, nullptr) << id; // no row without a name
            continue;
        }
        EXPECT_TRUE(listed == 0 || id > last) << id;
        last = id;
        ++listed;
        EXPECT_EQ(std::string(name).rfind("UICMD_", 0), 0u) << name;
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        if (trace != nullptr) {
            ++rows;
            EXPECT_FALSE(IsFamilyCommand(id)) << id; // the family handler takes these
        }
    }
    EXPECT_EQ(listed, UiCommandCount());
    EXPECT_EQ(rows, UiCommandRowCount());
    EXPECT_EQ(rows, 548u);
}

TEST(UiCommandIds, NamesTraceNamesAndRows) {
    struct Case {
        std::uint32_t id;
        int constant;
        const char* name;
        const char* trace; // null: no row
    };
    const Case cases[] = {
        {0, UICMD_ESCAPE, "UICMD_ESCAPE", "UICMD_ESCAPE"},
        {5, UICMD_IMAGE_HOVER, "UICMD_IMAGE_HOVER", nullptr},
        // One line of the table, several ids: each its own name, one trace.
        {81, UICMD_ASK_BOOTH_44, "UICMD_ASK_BOOTH_44", "UICMD_ASK_BOOTH"},
        {94, UICMD_ASK_BOOTH_50, "UICMD_ASK_BOOTH_50", "UICMD_ASK_BOOTH"},
        {175, UICMD_WINDOW_CLOSE, "UICMD_WINDOW_CLOSE", nullptr},
        {1096, UICMD_PHANTLING_SET_CHANGED, "UICMD_PHANTLING_SET_CHANGED", nullptr},
        {1261, UICMD_FAMILY_INFO, "UICMD_FAMILY_INFO", nullptr},
        {1281, UICMD_EXAM_B_START, "UICMD_EXAM_B_START", "UICMD_EXAM_B_START"},
        {1794, UICMD_STAGE_MEMBER_STEP_2, "UICMD_STAGE_MEMBER_STEP_2", "UICMD_STAGE_MEMBER_STEP"},
        {8200, UICMD_CONTACT_REQUEST, "UICMD_CONTACT_REQUEST", "UICMD_CONTACT_REQUEST"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<std::uint32_t>(c.constant), c.id);
        EXPECT_STREQ(UiCommandName(c.id), c.name);
        if (c.trace == nullptr)
            EXPECT_EQ(UiCommandTraceName(c.id), nullptr) << c.id;
        else
            EXPECT_STREQ(UiCommandTraceName(c.id), c.trace) << c.id;
    }
    for (std::uint32_t id : {36u, 1260u, 1280u, 8201u, 0xFFFFFFFFu})
        EXPECT_EQ(UiCommandTraceName(id), nullptr) << id;
    EXPECT_EQ(UiCommandName(8201), nullptr);
}

} // namespace
