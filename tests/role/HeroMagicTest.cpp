/*
 * Tests the skill list, first as a bare CMagicSet, then through the hero's worn items and
 * profession. PutMagic writes the skill records, the tests enter skills by id and level, and the
 * list's order, levels and counts are read back. A skill can only enter the list if the role data
 * has a record for that id and level, so the records must be written first. Role data is shared
 * between tests and has to be cleared around them.
 */
#include "HeroPeerSupport.h"

#include "feature/Item.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"

#include <vector>

namespace {

using namespace roletest;

// A skill record of the role data: id, level, type code.
void PutMagic(int id, int level, std::uint32_t type) {
    // Id and level together form the key, so one skill can have a record for each level. Both are
    // also stored as fields, because the tests identify an entry by reading them from its record.
    RoleDataQuery()->SetRecord(
        ROLETABLE_MAGIC_TYPE,
        RoleKey(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(level)),
        CRoleRecord()
            .PutU32(MAGICTYPE_ID, static_cast<std::uint32_t>(id))
            .PutU32(MAGICTYPE_LEVEL, static_cast<std::uint32_t>(level))
            .PutU32(MAGICTYPE_TYPE, type));
}

class MagicSetTest : public ::testing::Test {
protected:
    MagicSetTest() { RoleDataQuery()->Clear(); }
    ~MagicSetTest() override {
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
    }
    // Returns the ids in list order, so comparing them checks the order as well as the content.
    static std::vector<int> Ids(const CMagicSet& set) {
        std::vector<int> ids;
        for (int i = 0; i < set.GetAmount(); ++i)
            ids.push_back(set.GetByIndex(i)->pRecord->I32(MAGICTYPE_ID));
        return ids;
    }
    CMagicSet m_set;
};

TEST_F(MagicSetTest, OneEntryPerSkillReplacedWhenItsLevelChanges) {
    PutMagic(100, 1, 1001);
    PutMagic(100, 2, 1001);
    PutMagic(200, 1, 2001);
    m_set.AddOrKeepMagic(100, 1, 0);
    m_set.AddOrKeepMagic(200, 1, 0);
    // The same skill at the same level again: the entry is kept and does not move.
    m_set.AddOrKeepMagic(100, 1, 0);
    EXPECT_EQ(Ids(m_set), (std::vector<int>{100, 200}));
    m_set.AddOrKeepMagic(100, 2, 0);
    EXPECT_EQ(Ids(m_set), (std::vector<int>{200, 100})) << "the new level goes to the end";
    EXPECT_EQ(m_set.GetMagicLevel(100), 2);

    // Unknown to the role data: never entered; an unknown skill is level 1.
    m_set.AddOrKeepMagic(300, 1, 0);
    EXPECT_EQ(m_set.AddMagic(300, 1, 5), nullptr);
    EXPECT_EQ(m_set.Find(300), nullptr);
    EXPECT_EQ(m_set.GetMagicLevel(300), 1);
    // GetMagic would fetch a missing skill at level 1, but 300 has no record at that level either,
    // so the result stays null.
    EXPECT_EQ(m_set.GetMagic(300), nullptr);

    // The skill list message's value; GetMagic fetches a missing skill at
    // level 1.
    SMagicEntry* entry = m_set.AddMagic(200, 1, 7);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->nValue, 7);
    // AddMagic replaces the entry even though its level is the same, so 200 moves from the front
    // to the end. AddOrKeepMagic would have left it there.
    EXPECT_EQ(Ids(m_set), (std::vector<int>{100, 200}));
    m_set.Remove(100);
    SMagicEntry* fetched = m_set.GetMagic(100);
    ASSERT_NE(fetched, nullptr);
    // The skill was at level 2 before it was removed; the fetch does not remember that.
    EXPECT_EQ(fetched->pRecord->I32(MAGICTYPE_LEVEL), 1);
    m_set.Clear();
    EXPECT_EQ(m_set.GetAmount(), 0);
}

TEST_F(MagicSetTest, KindsCountTheirOwnDigitAndThree) {
    PutMagic(1, 1, 1002);  // kind 1
    PutMagic(2, 1, 2002);  // kind 2
    PutMagic(3, 1, 13002); // kind 3 (thousands digit of the last four)
    PutMagic(4, 1, 5);     // kind 0
    for (int id : {1, 2, 3, 4})
        m_set.AddOrKeepMagic(id, 1, 0);
    // The kind is the thousands digit of the type code, so 13002 gives 3. Kind 1 counts ids 1 and
    // 3, kind 2 counts ids 2 and 3, and kind 3 counts all four, even id 4 of kind 0. The other
    // values tried count nothing.
    const struct {
        int kind;
        int amount;
    } cases[] = {{-1, 0}, {0, 0}, {1, 2}, {2, 2}, {3, 4}, {4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(m_set.GetAmountByKind(c.kind), c.amount) << c.kind;
    // The first argument is an index among the matches, in list order, not in the whole list: kind
    // 2 matches ids 2 and 3, so index 2 is past the end and gives null.
    EXPECT_EQ(m_set.GetByKind(0, 2)->I32(MAGICTYPE_ID), 2);
    EXPECT_EQ(m_set.GetByKind(1, 2)->I32(MAGICTYPE_ID), 3);
    EXPECT_EQ(m_set.GetByKind(2, 2), nullptr);
    EXPECT_EQ(m_set.GetByKind(3, 3)->I32(MAGICTYPE_ID), 4);
    EXPECT_EQ(m_set.GetByKind(-1, 3), nullptr);
    EXPECT_EQ(m_set.GetByKind(0, 0), nullptr);
}

TEST_F(MagicSetTest, TheSkillBarListsUsableSkillsOfTheProfessionGroup) {
    PutMagic(10, 1, 1002); // usable
    PutMagic(11, 1, 1001); // does not end in 2
    PutMagic(12, 1, 1002); // carries a value
    PutMagic(13, 1, 1002); // not for this profession
    PutMagic(14, 1, 2002); // usable
    m_set.AddOrKeepMagic(10, 1, 0);
    m_set.AddOrKeepMagic(11, 1, 0);
    m_set.AddMagic(12, 1, 3);
    m_set.AddOrKeepMagic(13, 1, 0);
    m_set.AddOrKeepMagic(14, 1, 0);
    // Ids 11 and 12 are allowed here too, so only the type code of the one and the value of the
    // other can keep them out.
    for (int id : {10, 11, 12, 14})
        RoleDataExQuery()->SetRecord(ROLETABLE_PROFESSION_SKILL, RoleKey(id, 2),
                                     CRoleRecord().PutU32(PROFESSIONSKILL_ALLOWED, 1));
    RoleDataExQuery()->SetRecord(ROLETABLE_PROFESSION_SKILL, RoleKey(13, 2),
                                 CRoleRecord().PutU32(PROFESSIONSKILL_ALLOWED, 0));
    // The list starts with a null entry; the size of 2 below shows that the call replaces old
    // content instead of appending to it.
    std::vector<const CRoleRecord*> list{nullptr};
    EXPECT_EQ(m_set.GetUsableList(list, 25), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->I32(MAGICTYPE_ID), 10);
    EXPECT_EQ(list[1]->I32(MAGICTYPE_ID), 14);
    EXPECT_EQ(m_set.CountUsable(25), 2);
    // Profession 25 looks up group 2, its tens digit. Profession 35 looks up group 3, for which no
    // record exists, and a missing record means not allowed.
    EXPECT_EQ(m_set.CountUsable(35), 0);
}

class HeroMagicTest : public HeroPeerTest {
protected:
    HeroMagicTest() { RoleDataQuery()->Clear(); }
    ~HeroMagicTest() override { RoleDataQuery()->Clear(); }
    static std::unique_ptr<CItem> Item(OBJID id, std::uint32_t type, std::uint32_t skillLevel,
                                       std::uint16_t durability = 10) {
        auto item = std::make_unique<CItem>();
        item->m_id = id;
        item->m_idType = type;
        item->m_dwSkillLevel = skillLevel;
        item->m_usDurability = durability;
        return item;
    }
};

TEST_F(HeroMagicTest, SubSlotEquipmentGrantsItsSkillsWhileWorn) {
    // Type 1234512 grants skill 34512 + 800000 at the item's skill level.
    PutMagic(834512, 3, 4002);
    PutMagic(834513, 1, 4001); // not ending in 2: never granted
    // This skill has a valid record and a type code ending in 2, so only the durability of 0 on
    // its item keeps it from being granted.
    PutMagic(834514, 2, 4002);
    PutMagic(500, 1, 1002);
    CMagicSet& set = g_objHero.GetMagicSet();
    set.AddOrKeepMagic(500, 1, 0);

    g_objHero.SetSubSlotItem(0, Item(1, 1234512, 3));
    g_objHero.SetSubSlotItem(1, Item(2, 1234513, 1));
    g_objHero.SetSubSlotItem(2, Item(3, 1234514, 2, 0)); // worn out
    EXPECT_NE(set.Find(834512), nullptr);
    EXPECT_EQ(set.GetMagicLevel(834512), 3);
    EXPECT_EQ(set.Find(834513), nullptr);
    EXPECT_EQ(set.Find(834514), nullptr);
    ASSERT_EQ(set.GetAmount(), 2);
    // Index 0 is skill 500, entered by hand; the granted skill was added after it and carries the
    // mark that tells the two sorts apart.
    EXPECT_EQ(set.GetByIndex(1)->bGranted, 1u);

    // Clearing the sub-slot takes the granted skill away and keeps the
    // server's skills.
    g_objHero.SetSubSlotItem(0, nullptr);
    EXPECT_EQ(set.Find(834512), nullptr);
    EXPECT_NE(set.Find(500), nullptr);
    // The hero's reset empties the list.
    g_objHero.Reset();
    g_objHero.SetID(kHeroId);
    EXPECT_EQ(g_objHero.GetMagicSet().GetAmount(), 0);
}

TEST_F(HeroMagicTest, TheHerosUsableListFollowsItsProfession) {
    PutMagic(10, 1, 1002);
    g_objHero.GetMagicSet().AddOrKeepMagic(10, 1, 0);
    RoleDataExQuery()->SetRecord(ROLETABLE_PROFESSION_SKILL, RoleKey(10, 1),
                                 CRoleRecord().PutU32(PROFESSIONSKILL_ALLOWED, 1));
    g_objHero.SetProfession(15);
    std::vector<const CRoleRecord*> list;
    EXPECT_EQ(g_objHero.GetUsableMagicList(list), 1);
    g_objHero.SetProfession(25);
    EXPECT_EQ(g_objHero.CountUsableMagic(), 0);
    // The fixture clears only RoleDataQuery, so the profession record written here must be removed
    // by the test itself.
    RoleDataExQuery()->Clear();
}

} // namespace
