// The cache of items the hero was shown but does not own: the stored item
// while it is not older than the information asked about, a copy of the
// hero's own item or a query to the server otherwise, and late arrivals
// that lose to a newer entry.
#include "HeroPeerSupport.h"

#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "roledata/RoleData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace roletest {
namespace {

constexpr std::uint32_t kType = 1000010;

class OtherItemTest : public HeroPeerTest {
protected:
    OtherItemTest() {
        CRoleRecord r(80);
        r.PutText(ItemTypeLayout::NAME, "Potion", ItemTypeLayout::NAME_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kType, r);
    }
    ~OtherItemTest() override { RoleDataExQuery()->Clear(); }
    // The ids the item queries (1165 kind 2) asked for since the last call.
    std::vector<std::uint32_t> Queries() {
        std::vector<std::uint32_t> ids;
        for (const peer::Record& r : Sent())
            if (r.type == 1165 && r.Get<std::uint16_t>(4) == 2)
                ids.push_back(r.Get<std::uint32_t>(8));
        return ids;
    }
    static std::shared_ptr<CItem> Arrived(std::uint32_t id, std::uint16_t usDurability) {
        auto p = std::make_shared<CItem>();
        EXPECT_TRUE(p->Create(id, kType));
        p->m_usDurability = usDurability;
        return p;
    }
    COtherItem m_cache;
};

TEST_F(OtherItemTest, AStoredItemServesUntilNewerInformationIsAskedFor) {
    CItem* pFirst = m_cache.GetItem(501, 100, nullptr);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetID(), 501u);
    EXPECT_EQ(m_cache.GetItem(501, 100, nullptr), pFirst);
    EXPECT_EQ(m_cache.GetItem(501, 90, nullptr), pFirst);
    EXPECT_EQ(Queries(), std::vector<std::uint32_t>{501});

    // The server's answer takes the place of the empty entry.
    m_cache.AddItem(Arrived(501, 7), 150);
    CItem* pArrived = m_cache.GetItem(501, 150, nullptr);
    ASSERT_NE(pArrived, nullptr);
    EXPECT_EQ(pArrived->m_usDurability, 7);
    // A late arrival older than the entry is dropped.
    m_cache.AddItem(Arrived(501, 3), 120);
    EXPECT_EQ(m_cache.GetItem(501, 150, nullptr)->m_usDurability, 7);
    EXPECT_EQ(m_cache.GetItemTime(501), 150u);

    // Newer information starts afresh and asks again.
    CItem* pAgain = m_cache.GetItem(501, 151, nullptr);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetType(), 0u);
    EXPECT_EQ(Queries(), std::vector<std::uint32_t>{501});
    EXPECT_EQ(m_cache.GetItem(0, 1, nullptr), nullptr);
}

TEST_F(OtherItemTest, TheHerosOwnItemIsCopiedWithoutAQuery) {
    CItem own;
    ASSERT_TRUE(own.Create(601, kType));
    own.m_usDurability = 4;
    own.m_usMaxDurability = 9;
    own.m_nAmount = 3;
    own.m_ucGem[1] = 255;
    own.m_nExtra = -2;
    own.m_usSlotEntry[2] = 12;
    own.m_strDesc = "engraved";
    CItem* pCopy = m_cache.GetItem(601, 10, &own);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, &own);
    EXPECT_EQ(pCopy->GetType(), kType);
    EXPECT_EQ(pCopy->m_usDurability, 4);
    EXPECT_EQ(pCopy->m_usMaxDurability, 9);
    EXPECT_EQ(pCopy->m_nAmount, 3);
    EXPECT_EQ(pCopy->m_ucGem[1], 255);
    EXPECT_EQ(pCopy->m_nExtra, -2);
    EXPECT_EQ(pCopy->m_usSlotEntry[2], 12);
    EXPECT_EQ(pCopy->m_strDesc, "engraved");
    EXPECT_TRUE(Queries().empty());
}

// Every item that leaves the cache (a newer arrival or newer information
// takes its place, or the cache is cleared) is announced to the main dialog
// at once, while it is still there: UI 1706 with {dropped, id}.
TEST_F(OtherItemTest, AnItemIsAnnouncedBeforeItLeaves) {
    struct SAnnounce {
        std::uint32_t kind, id;
        bool held; // the item was still in the cache when it was announced
    };
    std::vector<SAnnounce> told;
    HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
        std::uint32_t kind = 0, id = 0;
        if (msg == WM_MAINCMD && w == UICMD_ITEM_TIP_SHOW &&
            TakeUiCmdPair(static_cast<int>(l), kind, id))
            told.push_back({kind, id, m_cache.GetItem(id) != nullptr});
        return 0;
    });
    g_hMainDlgWnd = hWnd;
    auto toldIds = [&] {
        std::vector<std::uint32_t> ids;
        for (const SAnnounce& a : told) {
            EXPECT_EQ(a.kind, TIPRECORD_ITEM_DROPPED);
            EXPECT_TRUE(a.held) << a.id;
            ids.push_back(a.id);
        }
        told.clear();
        return ids;
    };
    using Ids = std::vector<std::uint32_t>;
    m_cache.GetItem(501, 100, nullptr);
    EXPECT_EQ(toldIds(), Ids{}) << "a new entry drops nothing";
    m_cache.AddItem(Arrived(501, 7), 150);
    EXPECT_EQ(toldIds(), Ids{501}) << "the arrival replaces the waiting entry";
    m_cache.AddItem(Arrived(501, 3), 120);
    EXPECT_EQ(toldIds(), Ids{}) << "a late arrival is not kept";
    m_cache.GetItem(501, 150, nullptr);
    EXPECT_EQ(toldIds(), Ids{});
    m_cache.GetItem(501, 151, nullptr);
    EXPECT_EQ(toldIds(), Ids{501}) << "newer information starts afresh";
    m_cache.GetItem(502, 10, nullptr);
    m_cache.Clear();
    EXPECT_EQ(toldIds(), (Ids{501, 502}));
    EXPECT_EQ(m_cache.GetItemAmount(), 0);
    g_hMainDlgWnd = m_hWnd;
    DestroyWindow(hWnd);
}

// Other players' Phantlings: the cache keeps whole Phantlings with their
// times, and owns what it is given.
class OtherPetTest : public HeroPeerTest {
protected:
    std::vector<std::uint32_t> Queries() {
        std::vector<std::uint32_t> ids;
        for (const peer::Record& r : Sent())
            if (r.type == 1165 && r.Get<std::uint16_t>(4) == 3)
                ids.push_back(r.Get<std::uint32_t>(8));
        return ids;
    }
    // A Phantling whose destruction the test sees.
    struct CCountedPhantling : CPhantling {
        explicit CCountedPhantling(int& nDestroyed) : m_nDestroyed(nDestroyed) {}
        ~CCountedPhantling() override { ++m_nDestroyed; }
        int& m_nDestroyed;
    };
    std::unique_ptr<CPhantling> Arrived(std::uint32_t id, std::uint32_t nLevel) {
        auto p = std::make_unique<CCountedPhantling>(m_nDestroyed);
        p->m_id = id;
        p->m_nLevel = nLevel;
        return p;
    }
    int m_nDestroyed = 0;
    COtherPet m_cache;
};

TEST_F(OtherPetTest, AnEntryServesUntilNewerInformationIsAskedFor) {
    CPhantling* pFirst = m_cache.GetPhantling(701, 100, nullptr);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->m_id, 701u);
    EXPECT_EQ(m_cache.GetPhantling(701, 0, nullptr), pFirst);
    EXPECT_EQ(Queries(), std::vector<std::uint32_t>{701});

    ASSERT_TRUE(m_cache.AddPhantling(Arrived(701, 30), 150));
    EXPECT_EQ(m_cache.GetPhantling(701, 150, nullptr)->m_nLevel, 30u);
    // Information of a moment later starts afresh and asks again.
    CPhantling* pAgain = m_cache.GetPhantling(701, 151, nullptr);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->m_nLevel, 0u);
    EXPECT_EQ(m_nDestroyed, 1) << "the older entry is destroyed";
    EXPECT_EQ(Queries(), std::vector<std::uint32_t>{701});
    EXPECT_EQ(m_cache.GetPhantling(0, 0, nullptr), nullptr);
    EXPECT_EQ(m_cache.GetAmount(), 1);
}

TEST_F(OtherPetTest, ALateArrivalIsDestroyedAndTheNewerEntryStays) {
    ASSERT_TRUE(m_cache.AddPhantling(Arrived(702, 40), 200));
    EXPECT_FALSE(m_cache.AddPhantling(Arrived(702, 10), 199));
    EXPECT_EQ(m_nDestroyed, 1) << "the offered Phantling is not left unowned";
    EXPECT_EQ(m_cache.FindPhantling(702)->m_nLevel, 40u);
    EXPECT_EQ(m_cache.GetTime(702), 200u);
    // The same time replaces.
    EXPECT_TRUE(m_cache.AddPhantling(Arrived(702, 41), 200));
    EXPECT_EQ(m_cache.FindPhantling(702)->m_nLevel, 41u);
    EXPECT_FALSE(m_cache.AddPhantling(nullptr, 300));
    m_cache.Clear();
    EXPECT_EQ(m_nDestroyed, 3);
    EXPECT_EQ(m_cache.FindPhantling(702), nullptr);
}

TEST_F(OtherPetTest, TheHerosOwnPhantlingIsCopiedWithoutAQuery) {
    CPhantling own;
    own.m_id = 703;
    own.m_idType = 3001;
    own.m_nLevel = 12;
    own.SetName("Moss");
    CPhantling* pCopy = m_cache.GetPhantling(703, 0, &own);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, &own);
    EXPECT_EQ(pCopy->m_idType, 3001u);
    EXPECT_EQ(pCopy->m_nLevel, 12u);
    EXPECT_STREQ(pCopy->GetName(), "Moss");
    EXPECT_TRUE(Queries().empty());
}

} // namespace
} // namespace roletest
