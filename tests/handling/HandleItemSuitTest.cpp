// Complete suits in the suit position's sub-slots grant the suit's skill:
// item records from the server (type 1008) carry the suit of their type, and
// wearing or taking off a piece (type 1009) rebuilds the granted skills.
#include "RecordDeliverySupport.h"

#include "feature/Item.h"
#include "network/msg/MsgItemInfo.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "ui/base/ItemTypes.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace handle_item_suit_test {

namespace {

using namespace roletest;

constexpr int kSuitPosition = 9;

// Suits by id, each granting skill id / 100, and how many pieces complete
// them; the types of their pieces.
struct Suit {
    std::uint32_t id;
    std::uint32_t pieces;
    std::uint32_t types[2];
};
constexpr Suit kPair{4500, 2, {7100001, 7100002}};
constexpr Suit kTriple{4600, 3, {7100011, 7100012}};
constexpr Suit kHuge{4700, 9, {7100021, 7100022}};
constexpr Suit kSingle{4800, 1, {7100031, 7100032}};
constexpr Suit kOther{4900, 2, {7100041, 7100042}};

class HandleItemSuit : public RecordDeliveryTest {
protected:
    // The suits' lines go through the program's readers: the skills and the
    // piece counts through the role data file's, the pieces' types and
    // suits through the item file's.
    HandleItemSuit() {
        RoleDataQuery()->Clear();
        std::string roleLines, itemLines;
        for (const Suit& s : {kPair, kTriple, kHuge, kSingle, kOther}) {
            roleLines += "skillmagic " + std::to_string(s.id / 100) + " 1 3002 0\n";
            roleLines +=
                "suitpieces " + std::to_string(s.id) + " " + std::to_string(s.pieces) + "\n";
            for (std::uint32_t type : s.types) {
                itemLines += "type " + std::to_string(type) +
                             " 9 0 1 0 1 10 0 100 0 0 0 0 0 0 0 0 0 0 0 0 Piece\n";
                itemLines += "suit " + std::to_string(type) + " " + std::to_string(s.id) + "\n";
            }
        }
        m_cwd.Write("suits.txt", roleLines);
        m_cwd.Write("items.txt", itemLines);
        EXPECT_EQ(LoadRoleDataFile((m_cwd.Path() / "suits.txt").string()), 10);
        EXPECT_EQ(LoadItemTables((m_cwd.Path() / "items.txt").string()), 20);
    }
    ~HandleItemSuit() override {
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }

    // A bag item from the server, then worn in the sub-slots its flags name.
    void Wear(OBJID id, std::uint32_t type, std::uint8_t flags) {
        peer::Bytes info(sizeof(SMsgItemInfo) - 4, 0);
        peer::Put<std::uint32_t>(info, offsetof(SMsgItemInfo, id) - 4, id);
        peer::Put<std::uint32_t>(info, offsetof(SMsgItemInfo, idType) - 4, type);
        peer::Put<std::uint16_t>(info, offsetof(SMsgItemInfo, usDurability) - 4, 50);
        peer::Put<std::uint8_t>(info, offsetof(SMsgItemInfo, ucKind) - 4, ITEMINFO_HERO);
        Deliver(_MSG_ITEMINFO, info);
        CItem* pItem = g_objHero.FindBagItem(id);
        ASSERT_NE(pItem, nullptr);
        pItem->SetStateFlags(flags);
        Deliver(_MSG_ITEM, Item1009(id, ITEMACT_EQUIP));
    }
    static peer::Bytes Item1009(OBJID id, int action) {
        peer::Bytes p(sizeof(SMsgItem) - 4, 0);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItem, id) - 4, id);
        peer::Put<std::uint32_t>(p, offsetof(SMsgItem, dwData) - 4, kSuitPosition);
        peer::Put<std::uint16_t>(p, offsetof(SMsgItem, usAction) - 4,
                                 static_cast<std::uint16_t>(action));
        return p;
    }
    static std::vector<int> GrantedSkills() {
        std::vector<int> ids;
        const CMagicSet& set = g_objHero.GetMagicSet();
        for (int i = 0; i < set.GetAmount(); ++i)
            if (set.GetByIndex(i)->bGranted)
                ids.push_back(set.GetByIndex(i)->pRecord->I32(MAGICTYPE_ID));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static int LoggedRefusals(std::uint32_t idSuit) {
        const std::string text = "suit " + std::to_string(idSuit) + ": piece count";
        int n = 0;
        for (const auto& line : testsupport::DebugLogLines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(HandleItemSuit, OnlyACompleteSuitGrantsItsSkill) {
    struct Piece {
        std::uint32_t type;
        std::uint8_t flags;
    };
    struct Case {
        const char* what;
        std::vector<Piece> pieces;
        std::vector<int> skills;
    };
    const Case cases[] = {
        {"both pieces of a pair", {{kPair.types[0], 1}, {kPair.types[1], 8}}, {45}},
        {"one piece of a pair", {{kPair.types[0], 1}}, {}},
        {"one item filling two sub-slots counts twice", {{kPair.types[0], 1 | 8}}, {45}},
        {"two pieces of a triple", {{kTriple.types[0], 1}, {kTriple.types[1], 8}}, {}},
        {"a one-piece suit is none", {{kSingle.types[0], 1}}, {}},
        {"two suits at once",
         {{kPair.types[0], 1}, {kPair.types[1], 2}, {kOther.types[0], 4}, {kOther.types[1], 8}},
         {45, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        OBJID id = 500;
        for (const Piece& p : c.pieces)
            Wear(++id, p.type, p.flags);
        EXPECT_EQ(GrantedSkills(), c.skills);
    }
}

TEST_F(HandleItemSuit, TakingOffAPieceTakesTheSkillAway) {
    Wear(601, kPair.types[0], 1);
    Wear(602, kPair.types[1], 8);
    ASSERT_EQ(GrantedSkills(), std::vector<int>{45});
    Deliver(_MSG_ITEM, Item1009(602, ITEMACT_UNEQUIP));
    EXPECT_TRUE(GrantedSkills().empty());
    EXPECT_NE(g_objHero.FindBagItem(602), nullptr);
}

// The piece counts are data: a count the four sub-slots cannot reach is
// refused with one line each time the suit is weighed, and grants nothing.
TEST_F(HandleItemSuit, APieceCountBeyondTheSubSlotsIsRefused) {
    const int nBefore = LoggedRefusals(kHuge.id);
    Wear(701, kHuge.types[0], 1);
    EXPECT_EQ(LoggedRefusals(kHuge.id), nBefore + 1) << "weighed once per rebuild";
    EXPECT_TRUE(GrantedSkills().empty());
    EXPECT_EQ(GetSuitPieceAmount(kHuge.id), 0);
    EXPECT_EQ(GetSuitPieceAmount(kPair.id), 2);
    EXPECT_EQ(GetSuitPieceAmount(12345), 0) << "no record";
}

} // namespace

} // namespace handle_item_suit_test
