// The role data files are edited by hand and can be damaged: a number the
// battle or a window computes with is refused past the bounds its steps
// need (with the file, line and reason in the debug log), a file that is
// missing, empty or too large is said on stderr and in the debug log, and a
// line longer than the reader's limit is refused alone.
#include "TableFileSupport.h"
#include "feature/Phantling.h"
#include "feature/ShopTable.h"
#include "foundation/TableLines.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "ui/base/ItemTypes.h"
#include "world/RoleDataFile.h"
#include "world/RoleTableLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class HostileData : public worldtest::TableFileTest {
protected:
    // Loads `line` alone from a file of its own; the lines taken.
    int LoadOne(const std::string& name, const std::string& line) {
        m_cwd.Write(name, "; an edited line\n" + line + "\n");
        return LoadRoleDataFile((m_cwd.Path() / name).string());
    }
};

// The phantlingtype row with its look and look thousands in front; the rest
// as the shipped Ember Fox.
std::string PhantlingType(const std::string& look, const std::string& thousands) {
    return "phantlingtype 1101 " + look + " " + thousands +
           " 0 Ember~Fox - 0 0 12 3 4 3 3 3 2 0.3 0.1 0.2 0.1 0.1 0.1 0.1 60 140 120 20 60 100 "
           "10 40 120 10 40 80 10 40 80 10 40 80 1 9 60 5 25 100 2 2 3 1 1 1 1 2 0 0 1003 110";
}

// A speed curve: its count, then eight each of times, distances and scales,
// then whether the role shows.
std::string SpeedCurve(const std::string& firstScale) {
    return "speedcurve 7 2 50 100 0 0 0 0 0 0 50 100 0 0 0 0 0 0 " + firstScale +
           " 100 0 0 0 0 0 0 1";
}

// Each edited line is refused with its reason, and the same field at its
// bound loads. The four sites that aborted the battle or made its show
// endless (a place cell, a Phantling type's look thousands, a look scale,
// a blow's or a stage's time) come first, then a field of each kind the
// sweep bounded.
TEST_F(HostileData, ANumberPastWhatTheStepsComputeWithRefusesItsLine) {
    struct Case {
        const char* what;
        std::string bad;
        const char* reason;
        std::string good;
    } const kCases[] = {
        {"a place cell the battle mirrors", "place 9001 1 101 0 2147480000 0 6 6 0 6",
         "the cell value 2147480000 is off the battle field (-1023 to 1023)",
         "place 9001 1 101 0 1023 -1023 6 6 0 6"},
        {"a Phantling type's look thousands", PhantlingType("1101", "4294967"),
         "\"4294967\" is out of its range 0 to 65 (at 4)", PhantlingType("65535", "65")},
        {"a Phantling type's look", PhantlingType("70000", "0"),
         "\"70000\" is out of its range 0 to 65535 (at 0)", PhantlingType("1101", "0")},
        {"a Phantling's look line", "phantling 1101 70000", "its look 70000 is beyond 65535",
         "phantling 1101 1101"},
        {"a look scale", "lookscale 201 2000000000",
         "\"2000000000\" is out of its range 1 to 1000 (at 0)", "lookscale 201 1000"},
        {"a look scale of nothing", "lookscale 201 0", "out of its range 1 to 1000",
         "lookscale 201 1"},
        {"a blow's time", "blowlook 201000401 360 2000000000 760 Fx_Hit_Claw",
         "\"2000000000\" is out of its range 0 to 60000 (at 4)",
         "blowlook 201000401 360 60000 760 Fx_Hit_Claw"},
        {"a stage's time", "effectchain 1 1 Fx_Demo_Bolt 2000000000 1000 240 3 - 0 0 0 0 - 0 0 0 0",
         "out of its range 0 to 60000 (at 68)",
         "effectchain 1 1 Fx_Demo_Bolt 60000 1000 240 3 - 0 0 0 0 - 0 0 0 0"},
        {"an effect chain's stage count", "effectchain 1 4 Fx 0 0 0 0 - 0 0 0 0 - 0 0 0 0",
         "out of its range 0 to 3 (at 0)", "effectchain 1 3 Fx 0 0 0 0 - 0 0 0 0 - 0 0 0 0"},
        {"a magic's wait", "magic 126 1 1205 200 3 end_wait=2000000000",
         "its end_wait 2000000000 is out of its range 0 to 60000",
         "magic 126 1 1205 200 3 end_wait=60000"},
        {"a magic's blow interval", "magic 126 1 1205 200 3 hit_interval=-1",
         "its hit_interval -1 is out of its range", "magic 126 1 1205 200 3 hit_interval=0"},
        {"a magic's cell", "magic 126 1 1205 200 3 cell_x=-2147483648",
         "its cell_x -2147483648 is out of its range -1023 to 1023",
         "magic 126 1 1205 200 3 cell_x=-1023"},
        {"a magic's hit delay", "magic 126 1 1205 60001 3", "its values do not read",
         "magic 126 1 1205 60000 3"},
        {"a skill step's time", "magicstep 5 Step -1 0 0 0", "out of its range 0 to 60000",
         "magicstep 5 Step 60000 0 0 0"},
        {"a speed curve's scale", SpeedCurve("100000"), "out of its range -1000 to 1000",
         SpeedCurve("1000")},
        {"a frame time", "frametime 1 60001", "out of its range 0 to 60000", "frametime 1 60000"},
        {"the cells a monster covers", "battlemonster 201 Gloom 100000 1",
         "out of its range 0 to 64 (at 100)", "battlemonster 201 Gloom 64 1"},
        {"a battle map's centre", "battlemap 9001 5000 8", "out of its range 0 to 1023",
         "battlemap 9001 1023 8"},
        {"a watched fighter's cell", "watchplace 1 101 -5000 0", "out of its range -1023 to 1023",
         "watchplace 1 101 -1023 0"},
        {"a walk-in facing", "walkinstart 1 8 0 8", "out of its range -1 to 7",
         "walkinstart 1 8 0 -1"},
        {"a transformation's scale", "transform 5 1 300 1001 0 0 0 0",
         "out of its range 0 to 1000 (at 8)", "transform 5 1 300 1000 0 0 0 0"},
        {"a knock-back's cells", "knockback 50 1e30", "is no f32 value", "knockback 50 2.5"},
        {"a knock-back past the field", "knockback 50 5000", "out of its range 0 to 2046",
         "knockback 50 2046"},
        {"a carrier's seat count", "carrier 1060 0 0 0 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
         "out of its range 0 to 4 (at 12)",
         "carrier 1060 0 0 0 4 0 0 0 0 4096 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -4096"},
        {"a torch's cell", "torch 9001 0 4 3 16 2147483647", "its values do not read",
         "torch 9001 0 4 3 16 13"},
        {"a figure's offset", "lookpreview 11003 0 -5000 110", "out of its range -4096 to 4096",
         "lookpreview 11003 0 -6 110"},
    };
    int nCase = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string name = "edited-" + std::to_string(++nCase) + ".txt";
        EXPECT_EQ(LoadOne(name, c.bad), 0) << c.bad;
        const std::vector<std::string> lines =
            testsupport::DebugLogLinesWith(name + " line 2 refused: ");
        ASSERT_EQ(lines.size(), 1u) << c.bad;
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        EXPECT_EQ(LoadOne("bound.txt", c.good), 1) << c.good;
        ClearTables();
    }
}

// What the battle reads of a line at its bounds stays what the line said: the
// bounds refuse, they never cut a value to fit.
TEST_F(HostileData, ALineAtItsBoundsIsStoredAsWritten) {
    ASSERT_EQ(LoadOne("types.txt", PhantlingType("65535", "65")), 1);
    EXPECT_EQ(GetPhantlingLook(1101), 65535u + 65u * 1000u);
    ASSERT_EQ(LoadOne("scale.txt", "lookscale 201 1000"), 1);
    const CRoleRecord* pScale = RoleDataQuery()->GetRecord(ROLETABLE_LOOK_SCALE, 201);
    ASSERT_NE(pScale, nullptr);
    EXPECT_EQ(pScale->I32(0), 1000);
}

TEST_F(HostileData, TheBoundsAreWrittenWithTheField) {
    EXPECT_STREQ(ROLE_FIELDS(rolefield::I32(8, -5, 1000), rolefield::U32(12, 0, 4),
                             rolefield::F32(16, -100000, 100000), rolefield::U8(20)),
                 "i32@8[-5,1000] u32@12[0,4] f32@16[-100000,100000] u8@20");
    struct Case {
        const char* text;
        bool good;
    } const kCases[] = {
        {"i32@0[1,5]", true},     {"i32@0[-5,-1]", true},   {"u64@0[0,18]", true},
        {"i32@0[5,1]", false},    {"i32@0[1,]", false},     {"i32@0[1,5", false},
        {"text@0/8[0,1]", false}, {"rest@0/8[0,1]", false}, {"i32@0[a,5]", false},
    };
    for (const Case& c : kCases) {
        std::vector<RoleLineField> fields;
        std::string why;
        EXPECT_EQ(ParseRoleLineFields(c.text, fields, why), c.good) << c.text << ": " << why;
    }
}

// A missing, empty or oversized file would leave its tables empty without a
// word: each is said once, in the debug log and on stderr.
TEST_F(HostileData, AMissingEmptyOrOversizedFileIsSaid) {
    m_cwd.Write("empty.txt", "");
    m_cwd.Write("items-empty.txt", "");
    // One byte past what a file of the greatest line count can hold.
    m_cwd.Write("large.txt", std::string(4096 * 514 + 1, '\n'));
    m_cwd.Write("items-large.txt", std::string((4u << 20) + 1, '\n'));
    struct Case {
        std::string file;
        bool bItems;
        std::string said;
    } const kCases[] = {
        {"none.txt", false, "Role data file none.txt: not found, its tables stay empty"},
        {"empty.txt", false, "Role data file empty.txt: empty, its tables stay empty"},
        {"large.txt", false, "Role data file large.txt: larger than 2105344 bytes, not read"},
        {"items-none.txt", true, "item tables items-none.txt: not found, its tables stay empty"},
        {"items-empty.txt", true, "item tables items-empty.txt: empty, its tables stay empty"},
        {"items-large.txt", true,
         "item tables items-large.txt: larger than 4194304 bytes, not read"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        testing::internal::CaptureStderr();
        const int nTaken = c.bItems ? LoadItemTables(c.file) : LoadRoleDataFile(c.file);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nTaken, 0);
        EXPECT_EQ(testsupport::DebugLogLinesWith(c.said).size(), 1u);
        EXPECT_EQ(err, "brisel: " + c.said + "\n");
    }
}

// A line longer than the limit is refused alone, and never held whole: the
// reader keeps a buffer of the limit, so a line of any length costs no more.
TEST_F(HostileData, ALineOverTheLimitIsRefusedAloneAndTheLinesAfterItCount) {
    const std::string longLine = "npc 7 " + std::string(1 << 20, 'x');
    m_cwd.Write("long.txt", "npc 5 Smith -\n" + longLine + "\r\nnpc 6 Tailor -\r\n" +
                                std::string(513, ';') + "\n" + std::string(512, ';') +
                                "\nnpc 8 Gloom -\n" + longLine);
    EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "long.txt").string()), 3);
    EXPECT_EQ(
        testsupport::DebugLogLinesWith("long.txt line 2 refused: longer than 512 bytes").size(),
        1u);
    EXPECT_EQ(
        testsupport::DebugLogLinesWith("long.txt line 4 refused: longer than 512 bytes").size(), 1u)
        << "a line one byte past the limit";
    EXPECT_TRUE(testsupport::DebugLogLinesWith("long.txt line 5 refused").empty())
        << "a line of the limit's length is read";
    EXPECT_EQ(
        testsupport::DebugLogLinesWith("long.txt line 7 refused: longer than 512 bytes").size(), 1u)
        << "the last line, without its end";
    for (const std::uint64_t id : {5u, 6u, 8u})
        EXPECT_NE(RoleDataQuery()->GetRecord(ROLETABLE_NPC_TYPE, id), nullptr) << id;
    EXPECT_EQ(RoleDataQuery()->GetRecord(ROLETABLE_NPC_TYPE, 7), nullptr);

    // The reader hands on what it read of each line, numbered as the file.
    std::vector<std::pair<int, std::string>> seen;
    ForEachTableLine(
        (m_cwd.Path() / "long.txt").string(), {1u << 22, 16, 0}, "test table", "long.txt",
        [&seen](const std::string& line, int number) { seen.emplace_back(number, line); });
    const std::vector<std::pair<int, std::string>> kExpected = {
        {1, "npc 5 Smith -"}, {3, "npc 6 Tailor -"}, {6, "npc 8 Gloom -"}};
    EXPECT_EQ(seen, kExpected);
}

// The shipped files stand within every bound: each of their lines loads, and
// none is missing or empty.
TEST_F(HostileData, EveryShippedLineIsWithinItsBounds) {
    const std::filesystem::path data = testsupport::RepoDir() / "data";
    std::vector<std::filesystem::path> files = {data / "roledata.txt"};
    for (const auto& entry : std::filesystem::directory_iterator(data / "roledata"))
        files.push_back(entry.path());
    testing::internal::CaptureStderr();
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        if (name == "items.txt")
            LoadItemTables(file.string());
        else if (name == "shops.txt")
            LoadShopTable(file.string());
        else
            LoadRoleDataFile(file.string());
        ClearTables();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (const char* said : {" refused", "more than", "not found", ": empty"})
        EXPECT_EQ(testsupport::DebugLogLinesWith(said), std::vector<std::string>{}) << said;
}

} // namespace
