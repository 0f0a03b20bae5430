// Attribute updates (type 2044) through the network into roles in view, the
// hero and the hero's Phantlings.
#include "RecordDeliverySupport.h"

#include "dataset/GameDataSet.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "feature/Phantling.h"
#include "feature/Trade.h"
#include "network/msg/MsgAttribUpdate.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using namespace roletest;

// The two texts exist only while a test runs: the fixture sets them before each test and blanks
// them afterwards.
constexpr std::uint32_t kTextMoneyFull = 160319;
constexpr std::uint32_t kTextGuideOver = 251128;

struct Pair {
    int code;
    std::uint64_t value;
};

// Each test builds a payload with Update, passes it to Deliver, then checks two things: the
// commands that Deliver returns and the values now held by the role, the hero or the Phantling.
// Chat lines, cards, the team and the trade belong to global objects that outlive a test, so
// counts have to start from a known point and a team set up by a test is cleared again at its end.
class HandleAttribUpdate : public RecordDeliveryTest {
protected:
    // The chat list and the cards are emptied here because the tests count them. The card manager
    // may be null, so it is checked first.
    HandleAttribUpdate() {
        GameDataSetQuery()->SetStr(kTextMoneyFull, "money full");
        GameDataSetQuery()->SetStr(kTextGuideOver, "guide over");
        g_objChatMsgList.Clear();
        if (CCardManager* p = g_objHero.GetCardManager())
            p->Clear();
    }
    ~HandleAttribUpdate() override {
        GameDataSetQuery()->SetStr(kTextMoneyFull, "");
        GameDataSetQuery()->SetStr(kTextGuideOver, "");
        g_objChatMsgList.Clear();
    }

    // A record of the kind for the id; `count` overrides the entry count.
    static peer::Bytes Update(OBJID id, int kind, std::initializer_list<Pair> pairs,
                              int count = -1) {
        // The head struct counts four bytes that the payload does not carry, hence the minus 4.
        // Each entry takes 16 bytes, so seven pairs add 112. The buffer starts zeroed, which
        // leaves the bytes not written below at 0.
        peer::Bytes p(sizeof(SMsgAttribUpdateHead) - 4 + pairs.size() * 16, 0);
        peer::Put<std::uint32_t>(p, 0, id);
        peer::Put<std::uint32_t>(p, 4, static_cast<std::uint32_t>(kind));
        // The count is a single byte in the record, so an override has to stay within 0 to 255. A
        // negative count means the real number of pairs.
        p[8] = static_cast<std::uint8_t>(count < 0 ? static_cast<int>(pairs.size()) : count);
        std::size_t at = sizeof(SMsgAttribUpdateHead) - 4;
        for (const Pair& e : pairs) {
            // Within an entry the code is one byte at offset 0 and the value is eight bytes at
            // offset 8. Offsets 1 to 7 stay zero.
            p[at] = static_cast<std::uint8_t>(e.code);
            peer::Put<std::uint64_t>(p, at + 8, e.value);
            at += 16;
        }
        return p;
    }
    // Without a card manager this gives 0, so the row of the money test that expects a new card
    // would fail rather than crash.
    int Cards() const {
        const CCardManager* p = g_objHero.GetCardManager();
        return p ? p->GetCardAmount() : 0;
    }
};

TEST_F(HandleAttribUpdate, RolesInViewTakeTheirValuesAndOthersNothing) {
    CTestPlayer* pRole = AddRole(1000800, 1, 3, 3, "Other");
    // Some values are split or cut on arrival. For code 5, 1342005 holds face 134 in the digits
    // above the ten thousands and sex 2 in the thousands digit. For code 36, 0x12345 keeps only
    // its low 16 bits, 0x2345.
    const std::initializer_list<Pair> pairs = {{5, 1342005u}, {7, 25},    {31, 44}, {35, 70},
                                               {36, 0x12345}, {116, 900}, {118, 7}};
    // Out of view: nothing.
    auto cmds = Deliver(_MSG_ATTRIBUPDATE, Update(1000801, ATTRIBUPDATE_ROLE, pairs));
    EXPECT_TRUE(cmds.empty());
    cmds = Deliver(_MSG_ATTRIBUPDATE, Update(1000800, ATTRIBUPDATE_ROLE, pairs));
    EXPECT_TRUE(cmds.empty()) << "another role posts nothing for these codes";
    EXPECT_EQ(pRole->GetFace(), 134);
    EXPECT_EQ(pRole->GetSex(), 2);
    EXPECT_EQ(pRole->GetProfession(), 25u);
    EXPECT_EQ(pRole->GetLevel(), 44u);
    EXPECT_EQ(pRole->GetMana(), 70);
    EXPECT_EQ(pRole->GetAttr36(), 0x2345);
    EXPECT_EQ(pRole->GetMaxLifeRaw(), 900);
    EXPECT_EQ(pRole->GetAttr118(), 7);

    // A count past the record's end reads only the entries it holds.
    Deliver(_MSG_ATTRIBUPDATE, Update(1000800, ATTRIBUPDATE_ROLE, {{31, 45}}, 200));
    // The level was 44 before, so 45 shows that the one real entry was applied although the record
    // claimed 200.
    EXPECT_EQ(pRole->GetLevel(), 45u);

    // Codes 113 and 114 are the role's auto-join and team-open flags, which
    // the team suggestions read; the hero's own is its auto-team box.
    ASSERT_EQ(pRole->GetFlag113(), 1);
    // Both flags go in one record, and flag 113 was just seen to be 1, so reading 0 afterwards is
    // a real change.
    Deliver(_MSG_ATTRIBUPDATE, Update(1000800, ATTRIBUPDATE_ROLE, {{113, 0}, {114, 0}}));
    EXPECT_EQ(pRole->GetFlag113(), 0);
    EXPECT_EQ(pRole->GetShowTeam(), 0);
    // Sending 0 and then 1 checks both directions, whatever state the hero's box was in before.
    Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{113, 0}}));
    EXPECT_FALSE(g_objHero.IsTeamAutoJoin());
    Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{113, 1}}));
    EXPECT_TRUE(g_objHero.IsTeamAutoJoin());
}

// Out of view the hero still keeps its team members' life and its trade
// partner's level, and nothing else of them.
TEST_F(HandleAttribUpdate, ARoleOutOfViewUpdatesOnlyTeamLifeAndThePartnersLevel) {
    constexpr OBJID kMember = 1000810;
    constexpr OBJID kPartner = 1000811;
    g_objHero.AddTeamMember(kHeroId);
    g_objHero.AddTeamMember(kMember);
    g_objHero.GetTrade().Begin(kPartner, "", 0);
    // Takes away the commands posted by the team and trade setup, so that they do not mix with
    // those of the records below.
    Commands();
    struct Case {
        OBJID id;
        std::uint32_t dwLife, dwMaxLife, dwPartnerLevel;
    };
    // Code 34 is life and 116 is maximum life, which the team record keeps. Code 31 is the level,
    // which only the trade keeps. Code 35 has no place to go for a role out of view.
    const std::initializer_list<Pair> pairs = {{34, 120}, {116, 300}, {31, 47}, {35, 9}};
    const Case cases[] = {
        {kMember, 120, 300, 0},
        {kPartner, 120, 300, 47},
    };
    // The rows share the hero's state, so their order matters. The member's record carries level
    // 47 too, yet the partner's level is still 0 after it; it becomes 47 only with the partner's
    // own record. Swapping the rows would break the expected 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto cmds = Deliver(_MSG_ATTRIBUPDATE, Update(c.id, ATTRIBUPDATE_ROLE, pairs));
        EXPECT_TRUE(cmds.empty());
        const CTeamMember* pMember = g_objHero.GetTeamMember(kMember);
        ASSERT_NE(pMember, nullptr);
        EXPECT_EQ(pMember->dwLife, c.dwLife);
        EXPECT_EQ(pMember->dwMaxLife, c.dwMaxLife);
        EXPECT_EQ(g_objHero.GetTrade().GetPartnerLevel(), c.dwPartnerLevel);
    }
    // The hero outlives the test, so its team is removed before the next one.
    g_objHero.ClearTeam();
}

// After an update in view, the hero's own team record takes the hero's face,
// level and profession, and the team window hears of it by index.
TEST_F(HandleAttribUpdate, TheHerosOwnTeamRecordFollowsTheHero) {
    constexpr OBJID kLeader = 1000812;
    // The leader is added first so that the hero's record sits at index 1. The command's argument
    // and the lookup by index below both rely on this order.
    g_objHero.AddTeamMember(kLeader);
    g_objHero.AddTeamMember(kHeroId);
    Commands();
    const auto cmds = Deliver(
        _MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{5, 1420005u}, {31, 52}, {7, 31}}));
    // Three codes change the record, but the team window is told once. Asserting the count first
    // also guarantees that the loop below checks something.
    ASSERT_EQ(CountCommand(cmds, 1202), 1);
    for (const auto& cmd : cmds)
        if (cmd.first == 1202) {
            EXPECT_EQ(cmd.second, 1);
        }
    const CTeamMember* pSelf = g_objHero.GetTeamMemberByIndex(1);
    ASSERT_NE(pSelf, nullptr);
    // The look is the face part of code 5: 1420005 divided by 10000 gives 142.
    EXPECT_EQ(pSelf->dwLook, 142u);
    EXPECT_EQ(pSelf->dwLevel, 52u);
    EXPECT_EQ(pSelf->dwProfession, 31u);

    // Without a team nothing is posted for it.
    g_objHero.ClearTeam();
    // Level 53 differs from the 52 set before, so the missing command comes from the missing team
    // and not from an unchanged value.
    EXPECT_EQ(CountCommand(
                  Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{31, 53}})), 1202),
              0);
}

TEST_F(HandleAttribUpdate, MoneyWarnsOnlyWhenAlreadyAtTheMarkAndRising) {
    struct Case {
        std::uint64_t from, to;
        bool warn;
    };
    // The mark is 3000000000, and the amount before the update decides. Going from 2999999999 to
    // 3000000001 crosses it without a warning, while starting exactly on it and gaining 1 does
    // warn. An equal or falling amount stays quiet. 5000000000 also needs more than 32 bits.
    const Case cases[] = {{2999999999ull, 3000000001ull, false},
                          {3000000000ull, 3000000001ull, true},
                          {3000000000ull, 3000000000ull, false},
                          {5000000000ull, 4000000000ull, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        g_objChatMsgList.Clear();
        // Cards pile up from row to row, unlike the chat list cleared above, so only the
        // difference is compared.
        const int nCards = Cards();
        g_objHero.SetMoney(c.from);
        const auto cmds =
            Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{12, c.to}}));
        EXPECT_EQ(g_objHero.GetMoney(), c.to);
        EXPECT_EQ(g_objChatMsgList.GetAmount(), c.warn ? 1u : 0u);
        EXPECT_EQ(Cards() - nCards, c.warn ? 1 : 0);
        // This command is posted for each row, even the one where the amount does not change.
        EXPECT_EQ(CountCommand(cmds, 7208), 1);
        EXPECT_EQ(CountCommand(cmds, 1093), 2) << "the code's and the closing one";
    }
}

TEST_F(HandleAttribUpdate, TheGuideValueEndingShowsItsTextOnce) {
    ASSERT_NE(g_objHero.GetGuide(), nullptr);
    g_objHero.GetGuide()->SetValue(3);
    // The text belongs to the step from a value to 0. Here 3 becomes 0 and one line appears; the
    // second record finds 0 already there and adds none.
    auto cmds = Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{67, 0}}));
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 1u);
    EXPECT_EQ(CountCommand(cmds, 1742), 1);
    Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{67, 0}}));
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 1u);

    // Experience falling is set without a gain; the hero's level 60 posts
    // the reserve state.
    g_objHero.SetExp(500);
    // One record carries both codes: experience drops from 500 to 400 and the level becomes 60.
    // Level 61 in the next record no longer posts 1330.
    cmds = Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{32, 400}, {31, 60}}));
    EXPECT_EQ(g_objHero.GetExp(), 400);
    EXPECT_EQ(CountCommand(cmds, 1330), 1);
    cmds = Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{31, 61}}));
    EXPECT_EQ(CountCommand(cmds, 1330), 0);

    // A gain from the far ends of the range: the experience is taken with no
    // overflow in between.
    g_objHero.SetExp(-5);
    // The gain from -5 to INT64_MAX would be INT64_MAX + 5, which a signed 64-bit difference
    // cannot hold.
    Deliver(_MSG_ATTRIBUPDATE, Update(kHeroId, ATTRIBUPDATE_ROLE, {{32, 0x7FFFFFFFFFFFFFFFull}}));
    EXPECT_EQ(g_objHero.GetExp(), INT64_MAX);
}

TEST_F(HandleAttribUpdate, PhantlingInitialValuesPostTheAppointRefreshOnce) {
    AddPhantling(701, 0);
    auto cmds = Deliver(_MSG_ATTRIBUPDATE,
                        Update(701, ATTRIBUPDATE_PHANTLING, {{14, 100}, {15, 50}, {6, 9}}));
    // Codes 14 and 15 both change initial values, yet 4032 comes once for the pair, followed by
    // the closing 1094.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0], std::make_pair(4032, 701));
    EXPECT_EQ(cmds[1], std::make_pair(1094, 701));
    const CPhantling* p = g_objHero.GetPhantling(701);
    EXPECT_EQ(p->m_nLevel, 9u);
    EXPECT_EQ(p->GetInitAttr(2), 50u);
    EXPECT_EQ(p->GetAttr(2), 50u) << "recomputed: no points";
    // A Phantling the hero does not hold: nothing.
    cmds = Deliver(_MSG_ATTRIBUPDATE, Update(702, ATTRIBUPDATE_PHANTLING, {{6, 9}}));
    EXPECT_TRUE(cmds.empty());
}

// Each code lands in its own field (not a per-code store), and the
// commands the windows wait for follow.
TEST_F(HandleAttribUpdate, PhantlingCodesSetTheirFieldsAndPostTheirCommands) {
    AddPhantling(701, 0);
    CPhantling* p = g_objHero.GetPhantling(701);
    ASSERT_NE(p, nullptr);
    // The rows run in order on the same Phantling and build on each other. Code 4 stores a bonus
    // of 12, so the later code 10 with 40 reads back as a base score of 52. Moving or removing the
    // row for code 4 changes that result.
    struct Case {
        int code;
        // Several values test the width or sign. Code 7 needs more than 32 bits, code 33 passes
        // its low half, 3, to command 4058, and code 69 ends in 0x9D, which as a signed 64-bit
        // number is -99.
        std::uint64_t value;
        // A lambda without captures converts to this plain function pointer, so each row can name
        // its own field. Results are widened to 64 bits to share one comparison.
        std::uint64_t (*read)(const CPhantling&);
        // This may differ from the value sent: code 8 with 0 sets the fainted flag to 1, and code
        // 99 leaves the field it reads at 0.
        std::uint64_t want;
        std::vector<std::pair<int, int>> cmds; // before the closing 1094
    };
    // clang-format off
    const Case cases[] = {
        {3, 0x18, [](const CPhantling& q) -> std::uint64_t { return q.GetFlags(); }, 0x18, {{1217, 0}}},
        {4, 12, [](const CPhantling& q) -> std::uint64_t { return q.m_nScoreBonusB; }, 12, {{1217, 0}, {4032, 701}}},
        {7, 0x100000002ull, [](const CPhantling& q) -> std::uint64_t { return q.GetExp(); }, 0x100000002ull, {}},
        {8, 0, [](const CPhantling& q) -> std::uint64_t { return q.m_bFainted; }, 1, {{1093, 0}}},
        {9, 33, [](const CPhantling& q) -> std::uint64_t { return q.GetMana(); }, 33, {{1093, 0}}},
        {10, 40, [](const CPhantling& q) -> std::uint64_t { return q.GetBaseScore(); }, 52, {{1217, 0}, {4032, 701}}},
        {20, 14, [](const CPhantling& q) -> std::uint64_t { return q.GetAttr(8); }, 14, {{4032, 701}}},
        {21, 66, [](const CPhantling& q) -> std::uint64_t { return q.GetAttr(7); }, 66, {{4032, 701}}},
        {24, 5, [](const CPhantling& q) -> std::uint64_t { return q.GetPoints(2); }, 5, {}},
        {30, 8, [](const CPhantling& q) -> std::uint64_t { return q.m_nFreePoints; }, 8, {{1217, 701}}},
        {33, 0x500000003ull, [](const CPhantling& q) -> std::uint64_t { return q.m_bAltPlan; }, 1, {{1217, 701}, {4058, 3}}},
        {69, 0xFFFFFFFFFFFFFF9Dull, [](const CPhantling& q) -> std::uint64_t { return static_cast<std::uint64_t>(q.m_nResetValue); }, static_cast<std::uint64_t>(-99), {{1217, 0}}},
        {70, 250, [](const CPhantling& q) -> std::uint64_t { return q.m_dwBrewValue; }, 250, {{1217, 0}}},
        {99, 1, [](const CPhantling& q) -> std::uint64_t { return q.m_nInfoByte; }, 0, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto cmds =
            Deliver(_MSG_ATTRIBUPDATE, Update(701, ATTRIBUPDATE_PHANTLING, {{c.code, c.value}}));
        EXPECT_EQ(c.read(*p), c.want);
        // back() and pop_back() on an empty vector are undefined, so the test stops here if
        // nothing was posted.
        ASSERT_FALSE(cmds.empty());
        EXPECT_EQ(cmds.back(), std::make_pair(1094, 701));
        // With the closing command removed, the rest must match the row in number, order and
        // arguments. For code 99 nothing may be left.
        cmds.pop_back();
        EXPECT_EQ(cmds, c.cmds);
    }
}

} // namespace
