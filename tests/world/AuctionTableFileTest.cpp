// The new auction's schedule the program ships: every row loads into the
// 72-byte record the schedule page reads, the role data answers which
// records still come at a date and time, and a bad row is refused with its
// line number while the rows around it still load.
#include "TableFileSupport.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace auctiontablefile {

namespace AS = AuctionScheduleLayout;

// The ids of the records that apply at the time, in table order.
std::vector<std::uint32_t> Applying(const SScheduleTime& when) {
    std::vector<std::uint32_t> ids;
    IRoleData* pData = RoleDataExQuery();
    for (int i = 0; i < pData->GetAuctionScheduleAmount(); ++i) {
        CRoleRecord record;
        if (pData->QueryAuctionSchedule(i, when, record))
            ids.push_back(record.U32(AS::ID));
        EXPECT_EQ(record.Size(), AS::SIZE);
    }
    return ids;
}

class AuctionTableFile : public worldtest::TableFileTest {};

TEST_F(AuctionTableFile, TheShippedScheduleLoadsInOrder) {
    const auto path = testsupport::ShippedRoleData("auctions.txt");
    const int nRows = worldtest::CountRowsStarting(path, "auction ");
    ASSERT_NO_FATAL_FAILURE(LoadEveryRow(path, nRows, 10));
    EXPECT_EQ(RoleDataExQuery()->GetAuctionScheduleAmount(), nRows);
    const CRoleRecord* pFirst = RoleDataExQuery()->GetRecordByIndex(ROLETABLE_AUCTION_SCHEDULE, 0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->Text(AS::DAYS, AS::DAYS_SIZE), "*");
    EXPECT_EQ(pFirst->Text(AS::TIME, AS::TIME_SIZE), "0930");
    EXPECT_EQ(pFirst->U32(AS::ITEM_TYPE), 410013u);
}

TEST_F(AuctionTableFile, TheScheduleAppliesByDayWeekdayAndTimeToCome) {
    m_cwd.Write("auctions.txt", "auction 1 * * 1234 410013\n"
                                "auction 2 * * 1235 410013\n"
                                "auction 3 20260103 * 1300 410013\n"
                                "auction 4 * 67 1300 410013\n"
                                "auction 5 * 12345 1300 410013\n"
                                "auction 6 20260104 * 0100 410013\n");
    ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "auctions.txt").string()), 6);
    // Saturday 3 January 2026 at 12:34: a record at 12:34 has begun.
    EXPECT_EQ(Applying({2026, 1, 3, 12, 34, 59, 6}), (std::vector<std::uint32_t>{2, 3, 4}));
    // Monday 5 January at 00:30.
    EXPECT_EQ(Applying({2026, 1, 5, 0, 30, 0, 1}), (std::vector<std::uint32_t>{1, 2, 5}));
    // Sunday 4 January at 00:30: the dated record and the weekend's.
    EXPECT_EQ(Applying({2026, 1, 4, 0, 30, 0, 7}), (std::vector<std::uint32_t>{1, 2, 4, 6}));
    CRoleRecord out;
    EXPECT_FALSE(RoleDataExQuery()->QueryAuctionSchedule(6, {2026, 1, 4, 0, 0, 0, 7}, out));
    EXPECT_EQ(out.Size(), AS::SIZE) << "past the table: an empty record";
}

TEST_F(AuctionTableFile, ABadRowIsRefusedWithItsLineAndTheOthersLoad) {
    for (const BadRow& c : {
             BadRow{"three digits of time", "auction 2 * * 930 410013"},
             BadRow{"an hour past 23", "auction 2 * * 2430 410013"},
             BadRow{"a minute past 59", "auction 2 * * 1260 410013"},
             BadRow{"a weekday past 7", "auction 2 * 8 1200 410013"},
             BadRow{"a day text too long", "auction 2 2026010320260103202601032026 * 1200 410013"},
             BadRow{"no item type", "auction 2 * * 1200"},
             BadRow{"a word too many", "auction 2 * * 1200 410013 9"},
             BadRow{"an item type 0", "auction 2 * * 1200 0"},
         }) {
        SCOPED_TRACE(c.what);
        RoleDataExQuery()->Clear();
        LoadAroundBadRow("auctions.txt", "auction 1 * * 1100 410013", c.row,
                         "auction 3 * * 1300 410013");
        EXPECT_EQ(Applying({2026, 1, 3, 0, 0, 0, 6}), (std::vector<std::uint32_t>{1, 3}));
    }
}

} // namespace auctiontablefile
