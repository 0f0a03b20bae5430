// The game master's command table the program ships loads whole, in its
// order, and a bad row is refused while the rows around it still load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class GmCommandTableFile : public worldtest::TableFileTest {};

TEST_F(GmCommandTableFile, TheShippedTableLoadsEveryRowWithParentsFirst) {
    const auto path = testsupport::ShippedRoleData("gmcommands.txt");
    const int nRows = testsupport::CountRoleDataRows(path);
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, nRows));
    IRoleDataEx* pData = RoleDataExQuery();
    ASSERT_EQ(pData->GetRecordAmount(ROLETABLE_GM_COMMAND), nRows);
    namespace L = GmCommandLayout;
    for (int i = 0; i < nRows; ++i) {
        const CRoleRecord* p = pData->GetRecordByIndex(ROLETABLE_GM_COMMAND, i);
        ASSERT_NE(p, nullptr);
        const std::uint32_t idParent = p->U32(L::PARENT);
        if (idParent == 0)
            continue;
        // A parent stands earlier in the table, or the tree drops the row.
        bool bEarlier = false;
        for (int j = 0; j < i; ++j)
            bEarlier |= pData->GetRecordByIndex(ROLETABLE_GM_COMMAND, j)->U32(L::ID) == idParent;
        EXPECT_TRUE(bEarlier) << p->U32(L::ID);
    }
}

TEST_F(GmCommandTableFile, ABadRowIsRefusedAndTheOthersLoad) {
    std::ofstream("gm.txt")
        // Id 0, a parent that is no number, no caption, a caption too long:
        // each refused.
        << "gmcommand 0 0 Zero /zero\n"
        << "gmcommand 5 x Bad /bad\n"
        << "gmcommand 6 0\n"
        << "gmcommand 7 0 " << std::string(64, 'c')
        << " /long\n"
        // These load: a heading without a line, a command with blanks.
        << "gmcommand 1 0 Two~words\n"
        << "gmcommand 2 1 Greet say hello   to all\n";
    EXPECT_EQ(LoadRoleDataFile("gm.txt"), 2);
    namespace L = GmCommandLayout;
    const CRoleRecord* pHead = RoleDataExQuery()->GetRecord(ROLETABLE_GM_COMMAND, 1);
    ASSERT_NE(pHead, nullptr);
    EXPECT_EQ(pHead->Text(L::CAPTION, L::CAPTION_SIZE), "Two words");
    EXPECT_EQ(pHead->Text(L::COMMAND, L::COMMAND_SIZE), "");
    const CRoleRecord* pGreet = RoleDataExQuery()->GetRecord(ROLETABLE_GM_COMMAND, 2);
    ASSERT_NE(pGreet, nullptr);
    EXPECT_EQ(pGreet->U32(L::PARENT), 1u);
    EXPECT_EQ(pGreet->Text(L::COMMAND, L::COMMAND_SIZE), "say hello   to all");
}

} // namespace
