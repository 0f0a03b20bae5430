// The information display settings' news configuration the program ships:
// its categories and items load in the file's order, and an item naming a
// category not yet listed, a tick other than 0 or 1 or a missing name is
// refused while the lines around it still load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <string>

namespace newstablefile {

class NewsTableFile : public worldtest::TableFileTest {};

TEST_F(NewsTableFile, ItemsStandUnderListedCategoriesOnly) {
    namespace L = NewsItemLayout;
    EXPECT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data/roledata/news.txt").string()), 0);
    EXPECT_GT(RoleDataExQuery()->GetRecordAmount(ROLETABLE_NEWS_ITEM), 0);
    RoleDataExQuery()->Clear();

    m_cwd.Write("news.txt", "newsitem 0 1 Before any category\n"
                            "newscategory Game news\n"
                            "newsitem 0 1 Events of the week\n"
                            "newsitem 0 2 Bad tick\n"
                            "newsitem 1 0 No such category\n"
                            "newsitem 0 0\n"
                            "newscategory Community\n"
                            "newsitem 1 0 Guides\n");
    EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "news.txt").string()), 4);
    IRoleData* pData = RoleDataExQuery();
    ASSERT_EQ(pData->GetRecordAmount(ROLETABLE_NEWS_CATEGORY), 2);
    EXPECT_EQ(pData->GetRecordByIndex(ROLETABLE_NEWS_CATEGORY, 0)->Text(0, NEWS_NAME_SIZE),
              "Game news");
    ASSERT_EQ(pData->GetRecordAmount(ROLETABLE_NEWS_ITEM), 2);
    const CRoleRecord* pFirst = pData->GetRecordByIndex(ROLETABLE_NEWS_ITEM, 0);
    EXPECT_EQ(pFirst->Text(L::NAME, NEWS_NAME_SIZE), "Events of the week");
    EXPECT_EQ(pFirst->U32(L::CATEGORY), 0u);
    EXPECT_EQ(pFirst->U32(L::TICKED), 1u);
    EXPECT_EQ(pData->GetRecordByIndex(ROLETABLE_NEWS_ITEM, 1)->U32(L::CATEGORY), 1u);
}

} // namespace newstablefile
