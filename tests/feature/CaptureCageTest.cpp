/*
 * Checks a cage of caught entries by the state it reports and the window commands it sends. A
 * catch is first set as pending and becomes an entry when it is committed, and a capacity upgrade
 * can wait for that same commit. Commands arrive as window messages, so the tests see them only
 * after pumping, and a test that compares them has to empty the list before the step it looks at.
 */
#include "feature/CaptureCage.h"

#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "support/CommandWindow.h"
#include "window/Window.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

class Cage : public ::testing::Test {
protected:
    void SetUp() override { m_hWnd = testsupport::OpenCommandWindow(m_commands); }
    void TearDown() override {
        testsupport::CloseCommandWindow(m_hWnd);
        // Pumped after the close so that leftover messages do not reach the next test.
        plat::window::PumpMessages();
    }
    // Returns the ids received since the last call, without their second values, and empties the
    // list.
    std::vector<int> Commands() {
        plat::window::PumpMessages();
        std::vector<int> ids;
        for (const auto& c : m_commands)
            ids.push_back(c.first);
        m_commands.clear();
        return ids;
    }

    CCaptureCage m_cage;
    std::vector<std::pair<int, int>> m_commands;
    HWND m_hWnd = nullptr;
};

TEST_F(Cage, TheUpgradeOfTheSmallCageWaitsForTheNextCommit) {
    m_cage.SetCapacity(CAGE_CAPACITY_SMALL);
    EXPECT_EQ(Commands(), std::vector<int>{UICMD_CAGE_CHANGED});
    m_cage.SetCapacity(CAGE_CAPACITY_LARGE);
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(m_cage.GetCapacity(), CAGE_CAPACITY_SMALL);
    EXPECT_TRUE(m_cage.IsUpgradePending());
    // A commit without a catch changes nothing.
    EXPECT_FALSE(m_cage.CommitPending());
    EXPECT_EQ(m_cage.GetCapacity(), CAGE_CAPACITY_SMALL);
    // An id with value 0 does not count as a catch, so the upgrade goes on waiting.
    m_cage.SetPending(7001, 0, 0);
    EXPECT_FALSE(m_cage.CommitPending()) << "a catch without a value is none";
    m_cage.SetPending(7001, 301, 2);
    SCageRecord pending;
    ASSERT_TRUE(m_cage.GetPending(pending));
    EXPECT_EQ(pending.dwValue2, 2u);
    // Throws away whatever came in so far, so that the list compared below belongs to the commit
    // alone.
    Commands();
    // One commit does both jobs: the catch becomes an entry with value 301, and the waiting
    // capacity takes effect.
    ASSERT_TRUE(m_cage.CommitPending());
    EXPECT_EQ(m_cage.GetCapacity(), CAGE_CAPACITY_LARGE);
    EXPECT_FALSE(m_cage.IsUpgradePending());
    EXPECT_EQ(Commands(),
              (std::vector<int>{UICMD_CAGE_CHANGED, UICMD_CAGE_FULL_ASK, UICMD_BATTLE_BAR_UPDATE}));
    EXPECT_TRUE(m_cage.HasRecord(7001));
    EXPECT_EQ(m_cage.GetEntryValue(7001), 301u);
    EXPECT_FALSE(m_cage.GetPending(pending));
    // Any other capacity is taken at once.
    m_cage.SetCapacity(12);
    EXPECT_EQ(m_cage.GetCapacity(), 12);
    EXPECT_EQ(Commands(), std::vector<int>{UICMD_CAGE_CHANGED});
}

TEST_F(Cage, EntriesRefuseThePendingCatchAndKeepTheirDetails) {
    m_cage.SetPending(8001, 5, 0);
    // Refused because 8001 is still the pending catch. Id 0 is refused as well, and so is a second
    // 8002 even though its value differs.
    EXPECT_FALSE(m_cage.AddEntry(8001, 5, 0));
    EXPECT_FALSE(m_cage.AddEntry(0, 5, 0));
    EXPECT_TRUE(m_cage.AddEntry(8002, 6, 1));
    EXPECT_FALSE(m_cage.AddEntry(8002, 7, 1));
    m_cage.AddRecord(8002, 6, 1);
    // Details of an id no entry has are dropped; an entry's are kept.
    auto pStray = std::make_unique<CPhantling>();
    // The cage takes over the pointer, so the test has to look the object up again by id.
    m_cage.SetEntryObject(8003, std::move(pStray));
    EXPECT_EQ(m_cage.GetEntryObject(8003), nullptr);
    auto pDetail = std::make_unique<CPhantling>();
    pDetail->m_id = 8002;
    m_cage.SetEntryObject(8002, std::move(pDetail));
    ASSERT_NE(m_cage.GetEntryObject(8002), nullptr);
    EXPECT_EQ(m_cage.GetEntryObject(8002)->m_id, 8002u);
    std::uint32_t dwValue = 0, dwValue2 = 0;
    EXPECT_TRUE(m_cage.GetEntryValues(8002, dwValue, dwValue2));
    // Still the 1 from the first AddEntry.
    EXPECT_EQ(dwValue2, 1u);
    m_cage.RemoveEntry(8002, false);
    EXPECT_FALSE(m_cage.HasRecord(8002));
    EXPECT_TRUE(m_cage.GetEntries().empty());
}

TEST_F(Cage, TwoThirdsFullAndTheShownAmount) {
    struct Case {
        std::uint16_t usCapacity;
        std::uint16_t usCount;
        bool bTwoThirds;
    };
    // A capacity of 5 answers false even when full. With 10, two thirds is about 6.67, so 6 is
    // below it and 7 above.
    const Case cases[] = {{5, 5, false}, {10, 6, false}, {10, 7, true}, {10, 10, true}};
    for (const Case& c : cases) {
        // Without the reset a case would start from the capacity of the one before, and
        // SetCapacity can hold a change back as an upgrade.
        m_cage.Reset();
        m_cage.SetCapacity(c.usCapacity);
        m_cage.SetCount(c.usCount);
        EXPECT_EQ(m_cage.IsTwoThirdsFull(), c.bTwoThirds) << c.usCapacity << " " << c.usCount;
    }
    m_cage.AddEntry(1, 1, 0);
    m_cage.AddEntry(2, 1, 0);
    EXPECT_EQ(m_cage.GetShownAmount(), 2);
    // Both entries are still in the cage, but a count of 1 limits the shown amount to 1.
    m_cage.SetCount(1);
    EXPECT_EQ(m_cage.GetShownAmount(), 1);
}

} // namespace
