// The gathering Phantlings' backpacks: the copy each own Phantling keeps, the
// server's backpack answers on the test peer, and the requests the hero sends.
#include "role/HeroPeerSupport.h"

#include "feature/Phantling.h"
#include "feature/PhantlingBag.h"
#include "network/msg/MsgPhantlingCare.h"
#include "roledata/RoleData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace phantling_bag_test {

namespace {

using roletest::HeroPeerTest;
using SEntry = CPhantlingBag::SEntry;

constexpr OBJID kGatherer = 70000301;
constexpr OBJID kOther = 70000302;
constexpr OBJID kStranger = 70000399;

class PhantlingBag : public HeroPeerTest {
protected:
    PhantlingBag() {
        for (OBJID id : {kGatherer, kOther}) {
            auto p = std::make_unique<CPhantling>();
            p->m_id = id;
            p->m_idType = 201200;
            g_objHero.AddPhantling(std::move(p));
        }
    }
    ~PhantlingBag() override {
        g_objHero.ClearPhantlings();
        g_objHero.GetPhantlingBag().Reset();
        RoleDataExQuery()->Clear();
    }

    static CPhantlingBag& Bag() { return g_objHero.GetPhantlingBag(); }
    static std::vector<SEntry> Entries(OBJID id) {
        const auto* p = Bag().GetEntries(id);
        return p != nullptr ? *p : std::vector<SEntry>{};
    }
    // A 2083 answer: action, level, mark and codes.
    bool Answer(int nAction, OBJID id, std::uint8_t ucLevel, std::uint8_t ucMark,
                const std::vector<std::uint32_t>& codes, int nCountSaid = -1) {
        peer::Bytes rec(16 + 4 * codes.size(), 0);
        rec[0] = static_cast<std::uint8_t>(nAction);
        peer::Put<std::uint32_t>(rec, 4, id);
        rec[12] = ucLevel;
        rec[13] = ucMark;
        rec[14] = static_cast<std::uint8_t>(nCountSaid >= 0 ? static_cast<std::size_t>(nCountSaid)
                                                            : codes.size());
        for (std::size_t i = 0; i < codes.size(); ++i)
            peer::Put<std::uint32_t>(rec, 16 + 4 * i, codes[i]);
        // A marker list for the second Phantling follows; once its level
        // shows, the answer before it was handled.
        const unsigned nBefore = ++m_nAnswers;
        if (!m_peer.SendRecord(_MSG_PHANTLINGBAG, rec))
            return false;
        return Receive(_MSG_PHANTLINGBAG, BagMarker(nBefore),
                       [&] { return Bag().GetLevel(kOther) == static_cast<int>(nBefore); });
    }
    // A full list for the second Phantling whose level marks the answer.
    static peer::Bytes BagMarker(unsigned nMark) {
        peer::Bytes rec(16, 0);
        peer::Put<std::uint32_t>(rec, 4, kOther);
        rec[12] = static_cast<std::uint8_t>(nMark);
        return rec;
    }

    unsigned m_nAnswers = 0;
};

TEST_F(PhantlingBag, AnswersFillTheBackpackOfTheOwnPhantlingOnly) {
    // Additions before the full list keep nothing.
    ASSERT_TRUE(Answer(PHANTLINGBAG_ADDED, kGatherer, 0, 0, {201, 305}));
    EXPECT_TRUE(Entries(kGatherer).empty());
    EXPECT_FALSE(Bag().IsLoaded(kGatherer));
    // 21 codes are more than a backpack holds: not even the flag changes.
    ASSERT_TRUE(Answer(PHANTLINGBAG_LIST, kGatherer, 2, 0, std::vector<std::uint32_t>(21, 201)));
    EXPECT_FALSE(Bag().IsLoaded(kGatherer));
    EXPECT_EQ(Bag().GetLevel(kGatherer), -1);
    // A full list: zero codes and codes without a kind are no entries.
    ASSERT_TRUE(Answer(PHANTLINGBAG_LIST, kGatherer, 2, 1, {201, 0, 7, 305, 201}));
    EXPECT_TRUE(Bag().IsLoaded(kGatherer));
    EXPECT_EQ(Bag().GetLevel(kGatherer), 2);
    EXPECT_EQ(Bag().GetUpgradeMark(kGatherer), 1);
    EXPECT_EQ(Entries(kGatherer), (std::vector<SEntry>{{2, 1}, {3, 5}, {2, 1}}));
    // A removal takes the later of two equal entries.
    ASSERT_TRUE(Answer(PHANTLINGBAG_ADDED, kGatherer, 0, 0, {999}));
    ASSERT_TRUE(Answer(PHANTLINGBAG_REMOVED, kGatherer, 0, 0, {201}));
    EXPECT_EQ(Entries(kGatherer), (std::vector<SEntry>{{2, 1}, {3, 5}, {9, 99}}));
    // The upgrade raises the level and sets the mark.
    ASSERT_TRUE(Answer(PHANTLINGBAG_LIST, kGatherer, 4, 0, {}));
    ASSERT_TRUE(Answer(PHANTLINGBAG_UPGRADED, kGatherer, 0, 0, {}));
    EXPECT_EQ(Bag().GetLevel(kGatherer), 5);
    EXPECT_EQ(Bag().GetUpgradeMark(kGatherer), 1);
    // An upgrade carries no codes: whatever its count byte says, it counts.
    ASSERT_TRUE(Answer(PHANTLINGBAG_UPGRADED, kGatherer, 0, 0, {}, 30));
    EXPECT_EQ(Bag().GetLevel(kGatherer), 6);
    // Another player's Phantling has no backpack here.
    ASSERT_TRUE(Answer(PHANTLINGBAG_LIST, kStranger, 1, 0, {201}));
    EXPECT_EQ(Bag().GetEntries(kStranger), nullptr);
    EXPECT_EQ(Bag().GetLevel(kStranger), -1);
    EXPECT_FALSE(Bag().IsLoaded(kStranger));
}

TEST_F(PhantlingBag, ABackpackHoldsTwentyEntries) {
    Bag().SetLoaded(kGatherer, true);
    for (std::uint32_t n = 0; n < 21; ++n)
        Bag().AddEntry(kGatherer, 100 + n);
    ASSERT_EQ(Entries(kGatherer).size(), CPhantlingBag::ENTRY_LIMIT);
    EXPECT_EQ(Entries(kGatherer).back(), SEntry(1, 19));
    Bag().ClearEntries(kGatherer);
    EXPECT_TRUE(Entries(kGatherer).empty());
}

TEST_F(PhantlingBag, CapacityFollowsTheStarsRecord) {
    CRoleRecord capacity(8);
    capacity.PutU32(4, 30);
    RoleDataExQuery()->SetRecord(ROLETABLE_BAG_CAPACITY, 7, capacity);
    EXPECT_EQ(Bag().GetCapacityByStars(6), 20u);
    EXPECT_EQ(Bag().GetCapacityByStars(7), 30u);
    g_objHero.GetPhantling(kGatherer)->m_nBaseScore = 799;
    EXPECT_EQ(Bag().GetCapacity(kGatherer), 30u);
    EXPECT_EQ(Bag().GetCapacity(kOther), 20u);
    EXPECT_EQ(Bag().GetCapacity(kStranger), 0u);
}

TEST_F(PhantlingBag, RequestsGoOutOnlyWithTheirIdsAndAnAmount) {
    struct Case {
        const char* pszName;
        std::function<void()> send;
        int nAction; // -1: nothing goes out
        std::uint32_t dw8, dw12, dw20;
    };
    const Case cases[] = {
        {"query", [] { Bag().Query(kGatherer); }, 0, kGatherer, 0, 0},
        {"query without id", [] { Bag().Query(0); }, -1, 0, 0, 0},
        {"take out", [] { Bag().TakeOutToBag(1203, kGatherer, kHeroId); }, 1, kGatherer, kHeroId,
         1203},
        {"take out amount 00", [] { Bag().TakeOutToBag(1200, kGatherer, kHeroId); }, -1, 0, 0, 0},
        {"take out without hero", [] { Bag().TakeOutToBag(1203, kGatherer, 0); }, -1, 0, 0, 0},
        {"put in", [] { Bag().PutInFromBag(555, kGatherer, kHeroId); }, 2, kGatherer, kHeroId, 555},
        {"put in without item", [] { Bag().PutInFromBag(0, kGatherer, kHeroId); }, -1, 0, 0, 0},
        {"move", [] { Bag().MoveEntry(1203, kGatherer, kOther); }, 3, kGatherer, kOther, 1203},
        {"move amount 00", [] { Bag().MoveEntry(1300, kGatherer, kOther); }, -1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        c.send();
        const std::vector<peer::Record> sent = Sent();
        if (c.nAction < 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, _MSG_PHANTLINGBAG);
        EXPECT_EQ(sent[0].size, 24);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), c.nAction);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), c.dw8);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), c.dw12);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(20), c.dw20);
    }
}

} // namespace

} // namespace phantling_bag_test
