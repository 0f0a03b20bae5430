// The lists the server's records fill keep at most their bound: a server that
// names ever new entries grows none of them past it, and a full list says so
// in the debug log.
#include "feature/Booth.h"
#include "feature/FriendList.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "foundation/ListBound.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

TEST(ServerListBound, EachListStopsAtItsBoundAndSaysSoOnce) {
    testsupport::TempCwd cwd;
    CFriendList friends;
    CBooth booth;
    struct Case {
        const char* what;                       // the list's name in the log
        std::function<void(std::uint32_t)> add; // one new entry of id n
        std::function<std::size_t()> size;
        std::size_t bound;
    };
    const Case cases[] = {
        {"friend list", [&](std::uint32_t n) { friends.AddFriend(n + 1, 0, 1, "Pal", "", false); },
         [&] { return static_cast<std::size_t>(friends.GetAmount()); }, SERVER_LIST_CAP},
        {"booth sale",
         [&](std::uint32_t n) {
             const CItem item(n + 1, 410011);
             booth.AddSaleRecord(&item, n + 1, 2, 10, 0);
         },
         [&] { return static_cast<std::size_t>(booth.GetSaleRecordAmount()); }, SERVER_LIST_CAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint32_t n = 0; n < c.bound + 50; ++n)
            c.add(n);
        EXPECT_EQ(c.size(), c.bound);
        // The log drops its recent repeats: one line for the whole flood.
        EXPECT_EQ(testsupport::DebugLogLinesStarting(std::string(c.what) + ": full at ").size(),
                  1u);
    }
}

TEST(ServerListBound, ACacheOfRecordsStartsAfreshRatherThanGrow) {
    testsupport::TempCwd cwd;
    COtherItem cache;
    for (std::uint32_t id = 1; id <= SERVER_LIST_CAP; ++id)
        cache.GetRecord(id).push_back(1);
    EXPECT_EQ(cache.GetAmount(), static_cast<int>(SERVER_LIST_CAP));
    cache.GetRecord(1).push_back(2); // a known record changes nothing
    EXPECT_EQ(cache.GetAmount(), static_cast<int>(SERVER_LIST_CAP));
    cache.GetRecord(SERVER_LIST_CAP + 1).push_back(3);
    EXPECT_EQ(cache.GetAmount(), 1);
    ASSERT_NE(cache.FindRecord(SERVER_LIST_CAP + 1), nullptr);
    EXPECT_EQ(cache.FindRecord(1), nullptr);
}

TEST(ServerListBound, OtherPlayersItemsStartAfreshRatherThanGrow) {
    testsupport::TempCwd cwd;
    COtherItem cache;
    const auto Offer = [&](std::uint32_t id, std::uint32_t dwTime) {
        auto pItem = std::make_shared<CItem>();
        pItem->m_id = id;
        cache.AddItem(std::move(pItem), dwTime);
    };
    for (std::uint32_t id = 1; id <= SERVER_LIST_CAP; ++id)
        Offer(id, 5);
    EXPECT_EQ(cache.GetItemAmount(), static_cast<int>(SERVER_LIST_CAP));
    Offer(1, 6); // a known id takes its newer entry in place
    EXPECT_EQ(cache.GetItemAmount(), static_cast<int>(SERVER_LIST_CAP));
    EXPECT_EQ(cache.GetItemTime(1), 6u);
    Offer(SERVER_LIST_CAP + 1, 5);
    EXPECT_EQ(cache.GetItemAmount(), 1);
    EXPECT_NE(cache.GetItem(SERVER_LIST_CAP + 1), nullptr);
    EXPECT_EQ(cache.GetItem(1), nullptr);
}

} // namespace
