// The role data the program ships, loaded as the start-up and the game
// master's reload load it: a reload empties the role data first, so every
// shipped table must come back, none twice.
#include "feature/ShopTable.h"
#include "roledata/RoleData.h"
#include "shell/ProgramPath.h"
#include "support/TestSupport.h"
#include "ui/base/ItemTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> ShippedTableSizes() {
    IRoleData* pData = RoleDataQuery();
    IRoleData* pEx = RoleDataExQuery();
    return {pData->GetRecordAmount(ROLETABLE_MUSIC_REGION),
            pEx->GetRecordAmount(ROLETABLE_COAT_EXCHANGE),
            pEx->GetRecordAmount(ROLETABLE_AUCTION_SCHEDULE),
            pEx->GetRecordAmount(ROLETABLE_BREW_RECIPE),
            pEx->GetRecordAmount(ROLETABLE_ITEM_TYPE_INFO),
            pEx->GetRecordAmount(ROLETABLE_EMONEY_GOODS),
            pEx->GetRecordAmount(ROLETABLE_CARD_TYPE),
            pEx->GetRecordAmount(ROLETABLE_KIND_ENTRY),
            pEx->GetRecordAmount(ROLETABLE_HOLD_LEVEL),
            pData->GetRecordAmount(ROLETABLE_TRAIN_SKILL_CURVE)};
}

TEST(ProgramRoleData, AReloadGivesBackEveryShippedTableOnce) {
    const std::string folder = testsupport::RepoDir().string() + "/";
    RoleDataDestroy();
    LoadProgramRoleData(folder);
    const std::vector<int> first = ShippedTableSizes();
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_GT(first[i], 0) << "table " << i;
    // The reload's order: empty, then load the same files again.
    RoleDataDestroy();
    LoadProgramRoleData(folder);
    EXPECT_EQ(ShippedTableSizes(), first);
    RoleDataDestroy();
}

} // namespace
