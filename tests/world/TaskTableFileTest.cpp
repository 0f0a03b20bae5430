// The task catalogue rows of the role data file: the shipped file holds the
// demo's tasks with their order, map, condition byte and professions, and a
// bad row is refused with its line number while the rows around it load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace task_table_file_test {

namespace {

const CRoleRecord* Task(std::uint32_t id) {
    return RoleDataExQuery()->GetRecord(ROLETABLE_TASK, id);
}

class TaskTableFile : public worldtest::TableFileTest {};

TEST_F(TaskTableFile, TheShippedFileHoldsTheDemosTasks) {
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    const CRoleRecord* pFirst = Task(3105);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->Text(TaskLayout::NAME, TaskLayout::NAME_SIZE), "Greet the Smith");
    EXPECT_EQ(pFirst->U32(TaskLayout::ORDER), 1u);
    EXPECT_EQ(pFirst->U32(TaskLayout::MAP), 1001u);
    EXPECT_EQ(pFirst->I32(TaskLayout::PART_COUNT), 2);
    // The herb task's marks decide it; the patrol is for three professions.
    const CRoleRecord* pHerbs = Task(3106);
    ASSERT_NE(pHerbs, nullptr);
    EXPECT_EQ(pHerbs->U8(TaskLayout::HAS_CONDITION), 1);
    const CRoleRecord* pPatrol = Task(3107);
    ASSERT_NE(pPatrol, nullptr);
    EXPECT_EQ(pPatrol->Text(TaskLayout::PROFESSIONS, TaskLayout::PROFESSIONS_SIZE), "[1][2][3]");
    EXPECT_EQ(pPatrol->U32(TaskLayout::MAP), 0u);
    const CRoleRecord* pErrand = Task(3108);
    ASSERT_NE(pErrand, nullptr);
    EXPECT_EQ(pErrand->I32(TaskLayout::PREREQUISITE), 3105);
}

TEST_F(TaskTableFile, BadRowsAreRefusedWithTheirLineNumber) {
    const std::string longList(TaskLayout::PROFESSIONS_SIZE, '1');
    struct Case {
        std::string row;
        bool bTaken;
    };
    const Case cases[] = {
        {"task 7 1 1 99 2 5 0 3 1001 1 [3][5] A~task|[exp 1]|Step one.", true},
        {"task 7 1 1 99 2 5 0 0 0 0 - A~task|[exp 1]", true},
        {"task 7 1 1 99 2 5 0 3 1001 2 - A~task|[exp 1]", false}, // the byte is 0 or 1
        {"task 7 1 1 99 2 5 0 3 1001 -", false},                  // no name
        {"task 7 1 1 99 2 5 0 3 1001 1 A~task|[exp 1]", false},   // no professions
        {"task 7 1 1 99 2 5 0 -3 1001 1 - A~task|[exp 1]", false},
        {"task 7 1 1 99 2 5 0 3 1001 1 " + longList + " A~task|[exp 1]", false},
    };
    int nFile = 0;
    for (const Case& c : cases) {
        ClearTables();
        const std::string name = "tasks" + std::to_string(++nFile) + ".txt";
        m_cwd.Write(name, "; rows\nmapname 1001 Square\n" + c.row + "\nnpc 100 Smith\n");
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / name).string()), c.bTaken ? 3 : 2) << c.row;
        EXPECT_EQ(Task(7) != nullptr, c.bTaken) << c.row;
        EXPECT_EQ(worldtest::Logged(name + " line 3 refused"), !c.bTaken) << c.row;
        EXPECT_NE(RoleDataQuery()->GetRecord(ROLETABLE_NPC_TYPE, 100), nullptr) << c.row;
    }
    // The first row's fields.
    RoleDataExQuery()->Clear();
    m_cwd.Write("one.txt", cases[0].row + "\n");
    ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "one.txt").string()), 1);
    const CRoleRecord* pRec = Task(7);
    ASSERT_NE(pRec, nullptr);
    EXPECT_EQ(pRec->U32(TaskLayout::ORDER), 3u);
    EXPECT_EQ(pRec->U32(TaskLayout::MAP), 1001u);
    EXPECT_EQ(pRec->U8(TaskLayout::HAS_CONDITION), 1);
    EXPECT_EQ(pRec->Text(TaskLayout::PROFESSIONS, TaskLayout::PROFESSIONS_SIZE), "[3][5]");
    EXPECT_EQ(pRec->Text(TaskLayout::NAME, TaskLayout::NAME_SIZE), "A task");
    EXPECT_EQ(pRec->Text(TaskLayout::PARTS, TaskLayout::PART_TEXT_SIZE), "Step one.");
}

} // namespace

} // namespace task_table_file_test
