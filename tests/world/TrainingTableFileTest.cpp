// The training ground's tables: the file the program ships loads whole into
// coherent curves and species lists, and a bad row is refused with its line
// number while the rows around it still load.
#include "TableFileSupport.h"
#include "feature/TrainCurve.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace training_table_file_test {

namespace {

// The species a family filter lists, in order.
std::vector<std::uint32_t> KindsOf(std::uint32_t nFilter) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t j = 0;; ++j) {
        const CRoleRecord* p =
            RoleDataExQuery()->GetRecord(ROLETABLE_KIND_ENTRY, RoleKey(nFilter, j));
        if (p == nullptr)
            return out;
        out.push_back(p->U32(0));
    }
}

class TrainingTableFile : public worldtest::TableFileTest {};

TEST_F(TrainingTableFile, TheShippedFileGivesEveryHoldAndSkillAWholeCurve) {
    const auto path = testsupport::ShippedRoleData("training.txt");
    const int nRows = testsupport::CountRoleDataRows(path);
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, nRows));
    // The skill tree gives the trainable skills their first level.
    ASSERT_GT(LoadRoleDataFile((testsupport::ShippedRoleData("skilltree.txt")).string()), 0);

    // Every family has kinds, and "all" lists them all once.
    std::vector<std::uint32_t> families;
    for (std::uint32_t nFamily = 1; nFamily <= 4; ++nFamily) {
        const std::vector<std::uint32_t> ids = KindsOf(nFamily);
        EXPECT_FALSE(ids.empty()) << nFamily;
        for (std::uint32_t id : ids) {
            EXPECT_EQ(id / 100000, nFamily);
            std::uint32_t dwIcon = 0;
            std::string strName;
            EXPECT_TRUE(traincurve::FindKindRecord(id, dwIcon, strName)) << id;
            EXPECT_FALSE(strName.empty()) << id;
        }
        families.insert(families.end(), ids.begin(), ids.end());
    }
    std::vector<std::uint32_t> all = KindsOf(0);
    std::sort(all.begin(), all.end());
    std::sort(families.begin(), families.end());
    EXPECT_EQ(all, families);
    std::uint32_t dwIcon = 0;
    std::string strName;
    ASSERT_TRUE(traincurve::FindKindRecord(100001, dwIcon, strName));
    EXPECT_EQ(strName, "Tide Crab");
    EXPECT_EQ(dwIcon, 101u);

    // Each hold and each trainable hero skill climbs to a last level, every
    // level of it saying what it gives; the hero's skill list can hold the
    // skills at every level their curve reaches.
    struct Curve {
        traincurve::Family family;
        std::uint32_t key;
    };
    for (const Curve& c :
         {Curve{traincurve::HOLD, 1}, Curve{traincurve::HOLD, 2}, Curve{traincurve::HOLD, 3},
          Curve{traincurve::SKILL, 700001}, Curve{traincurve::SKILL, 700002}}) {
        const int nTop = traincurve::LevelOf(c.family, c.key, 0xFFFFFFFFu);
        EXPECT_GT(nTop, 1) << c.key;
        EXPECT_EQ(traincurve::Span(c.family, c.key, nTop), 0u) << c.key;
        for (int nLevel = 1; nLevel <= nTop; ++nLevel) {
            const std::uint32_t dwStart = traincurve::Start(c.family, c.key, nLevel);
            EXPECT_EQ(traincurve::LevelOf(c.family, c.key, dwStart), nLevel) << c.key;
            if (c.family == traincurve::HOLD) {
                const CRoleRecord* p = RoleDataExQuery()->GetRecord(
                    ROLETABLE_HOLD_LEVEL, RoleKey(c.key, static_cast<std::uint32_t>(nLevel)));
                ASSERT_NE(p, nullptr);
                EXPECT_NE(p->Text(HoldLevelLayout::DESCRIPTION, HoldLevelLayout::DESCRIPTION_SIZE),
                          "");
                continue;
            }
            std::string strGives;
            EXPECT_TRUE(traincurve::FindSkillLevel(c.key, nLevel, strGives)) << nLevel;
            EXPECT_FALSE(strGives.empty());
            EXPECT_NE(RoleDataQuery()->GetRecord(
                          ROLETABLE_MAGIC_TYPE, RoleKey(c.key, static_cast<std::uint32_t>(nLevel))),
                      nullptr)
                << c.key << " level " << nLevel;
        }
    }
    // One hour of training (9000) from the start lands inside Fortune's
    // curve, not past it.
    EXPECT_EQ(traincurve::LevelOf(traincurve::SKILL, 700001, 9000), 4);
}

TEST_F(TrainingTableFile, BadRowsAreRefusedWithTheirLineNumber) {
    const std::string longName(KindSkillLayout::NAME_SIZE, 'n');
    const std::string longText(HoldLevelLayout::DESCRIPTION_SIZE, 'd');
    struct Case {
        std::string row;
        bool bTaken;
    };
    // After the file's rows: hold 2 level 1 (0, span 100), the last and only
    // level of skill 700009, and species 100001.
    const Case cases[] = {
        {"species 100002 7 Reef Eel", true},
        {"species 100002 7 " + longName, false}, // the name does not fit
        {"species 100002 7", false},             // no name
        {"species x 7 Reef Eel", false},         // no number
        {"species 100002 -7 Reef Eel", false},   // a negative icon
        {"species 100001 7 Again", false},       // listed twice
        {"holdlevel 2 2 100 50 Next", true},     // where level 1 ends
        {"holdlevel 2 2 90 50 Next", false},     // not where level 1 ends
        {"holdlevel 2 3 150 50 Next", false},    // level 2 missing
        {"holdlevel 2 1 0 100 Again", false},    // given twice
        {"holdlevel 4 1 0 100 No such hold", false},
        {"holdlevel 2 2 100 50", false},       // no description
        {"holdlevel 2 2 100 5e1 Next", false}, // no number
        {"holdlevel 2 2 100 50 " + longText, false},
        {"trainlevel 700008 1 0 10 First", true},
        {"trainlevel 700009 2 0 10 After", false}, // after the last level
        {"trainlevel 700008 0 0 10 Zero", false},
        {"trainlevel 700008 256 0 10 Far", false},
        {"trainlevel 700008 1 0 4294967296 Wide", false},
    };
    int nFile = 0;
    for (const Case& c : cases) {
        ClearTables();
        const std::string name = "training" + std::to_string(++nFile) + ".txt";
        m_cwd.Write(name, "; rows\nholdlevel 2 1 0 100 Base\ntrainlevel 700009 1 0 0 Top\n"
                          "species 100001 5 Tide Crab\n" +
                              c.row + "\nnpc 100 Smith\n");
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / name).string()), c.bTaken ? 5 : 4) << c.row;
        EXPECT_EQ(worldtest::Logged(name + " line 5 refused"), !c.bTaken) << c.row;
        EXPECT_NE(RoleDataQuery()->GetRecord(ROLETABLE_NPC_TYPE, 100), nullptr) << c.row;
        EXPECT_EQ(KindsOf(0).size(), c.row == cases[0].row ? 2u : 1u) << c.row;
    }

    // The rows' fields: a species of family 5 is listed under "all" only;
    // a hero skill's level gives its curve and its text.
    ClearTables();
    m_cwd.Write("fields.txt", "species 100001 5 Tide Crab\nspecies 500001 6 Odd One\n"
                              "species 100002 7 Reef Eel\n"
                              "trainlevel 700008 1 0 10 sees further\n"
                              "trainlevel 700008 2 10 0 sees much further\n");
    ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "fields.txt").string()), 5);
    EXPECT_EQ(KindsOf(0), (std::vector<std::uint32_t>{100001, 500001, 100002}));
    EXPECT_EQ(KindsOf(1), (std::vector<std::uint32_t>{100001, 100002}));
    EXPECT_TRUE(KindsOf(5).empty());
    std::uint32_t dwIcon = 0;
    std::string strName;
    ASSERT_TRUE(traincurve::FindKindRecord(500001, dwIcon, strName));
    EXPECT_EQ(strName, "Odd One");
    EXPECT_EQ(dwIcon, 6u);
    EXPECT_EQ(traincurve::LevelOf(traincurve::SKILL, 700008, 25), 2);
    EXPECT_EQ(traincurve::Span(traincurve::SKILL, 700008, 1), 10u);
    std::string strGives;
    ASSERT_TRUE(traincurve::FindSkillLevel(700008, 2, strGives));
    EXPECT_EQ(strGives, "sees much further");
}

} // namespace

} // namespace training_table_file_test
