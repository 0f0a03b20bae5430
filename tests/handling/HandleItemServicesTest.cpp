// Other roles' item records (type 1108), skill list entries (1103), weapon
// proficiencies (1104) and item service results (1028) through the network.
#include "RecordDeliverySupport.h"

#include "ui/base/ItemTypes.h"

#include "dataset/GameDataSet.h"
#include "feature/AccountGuard.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/ItemTypeLayout.h"
#include "network/msg/MsgDataRecord.h"
#include "network/msg/MsgItemUpgrade.h"
#include "network/msg/MsgOtherItem.h"
#include "network/msg/MsgWeaponSkill.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"

#include <cstring>

namespace {

using namespace roletest;

// Id of the line shown for an exchange; the item's name is formatted into its "%s".
constexpr std::uint32_t kTextExchanged = 160443;

// The hero, the chat list, the role data and the string table are globals that outlive a test, so
// the fixture resets the same four before and after its test. Booth views and the item type table
// are not among them: a test that fills those empties them itself.
class HandleItemServices : public RecordDeliveryTest {
protected:
    // Clearing up front matters because the tests compare exact amounts, such as one chat line or
    // two weapon skills, which leftovers would upset.
    HandleItemServices() {
        GameDataSetQuery()->SetStr(kTextExchanged, "%s exchanged");
        g_objChatMsgList.Clear();
        g_objHero.InitWeaponSkills();
        RoleDataQuery()->Clear();
    }
    ~HandleItemServices() override {
        GameDataSetQuery()->SetStr(kTextExchanged, "");
        g_objChatMsgList.Clear();
        g_objHero.InitWeaponSkills();
        RoleDataQuery()->Clear();
    }

    // Builds a type 1108 record. The arguments vary by case, while the constants are what the
    // tests look for in the finished item: durability 70 of 90, value 1234. Kind and position are
    // narrowed to a byte, so they must lie within 0 to 255.
    static SMsgOtherItem Other(int kind, OBJID id, OBJID owner, std::uint32_t type, int position) {
        SMsgOtherItem rec{};
        rec.ucKind = static_cast<std::uint8_t>(kind);
        rec.id = id;
        rec.idOwner = owner;
        rec.idType = type;
        rec.ucPosition = static_cast<std::uint8_t>(position);
        rec.usDurability = 70;
        rec.usMaxDurability = 90;
        rec.ucAddition = 200;
        // Numbered from one here but from zero in the item: this 4 is expected in m_dwSpecial[1].
        rec.ucSpecial2 = 4;
        rec.dwItemValue = 1234;
        return rec;
    }
};

TEST_F(HandleItemServices, OtherItemsFillTheViewedBoothTheyAreFor) {
    // The item types the program ships: an item is made from its type.
    LoadItemTables((testsupport::RepoDir() / "data/roledata/items.txt").string());
    // The views are open before the records come, since a record is matched against the id its
    // view was opened with. Item 72 names owner 1000500, not the 1000600 of view 1, and still
    // belongs in view 1, so it is the kind that picks the view.
    g_objHero.GetBoothView(0).Open(1000500, 0);
    g_objHero.GetBoothView(1).Open(1000600, 5);
    Deliver(_MSG_OTHERITEM, Payload(Other(OTHERITEM_BOOTH, 71, 1000500, 410020, 0)));
    Deliver(_MSG_OTHERITEM, Payload(Other(OTHERITEM_BOOTH2, 72, 1000500, 410021, 0)));
    // An item of a type the tables lack cannot be made: its record ends.
    Deliver(_MSG_OTHERITEM, Payload(Other(OTHERITEM_BOOTH, 74, 1000500, 410099, 0)));
    // Another owner's item, and a second record of item 71, replacing it.
    Deliver(_MSG_OTHERITEM, Payload(Other(OTHERITEM_BOOTH, 73, 1000501, 410010, 0)));
    // Same id with another type: an amount still at 1 together with type 410013 tells a
    // replacement from both an ignored and an added record.
    auto again = Other(OTHERITEM_BOOTH, 71, 1000500, 410013, 0);
    again.ucAddition = 7;
    Deliver(_MSG_OTHERITEM, Payload(again));

    const CBoothView& view = g_objHero.GetBoothView(0);
    const CBoothView& longView = g_objHero.GetBoothView(1);
    // Four records of this kind arrive: 71 twice, 74 without a known type and 73 of another owner.
    // That leaves one entry.
    EXPECT_EQ(view.GetEntryAmount(), 1);
    EXPECT_EQ(longView.GetEntryAmount(), 1) << "kind 3 is the long-term booth's";
    EXPECT_EQ(view.FindItem(73), nullptr);
    const CItem* p71 = view.FindItem(71);
    ASSERT_NE(p71, nullptr);
    EXPECT_EQ(p71->GetType(), 410013u);
    EXPECT_EQ(view.FindItem(74), nullptr);
    EXPECT_EQ(p71->m_dwAddition, 7u) << "the addition byte is stored unscaled";
    // Item 72 names this view's owner, yet its kind keeps it out of here.
    EXPECT_EQ(view.FindItem(72), nullptr);
    const CItem* p72 = longView.FindItem(72);
    ASSERT_NE(p72, nullptr);
    EXPECT_EQ(p72->m_idOwner, 1000500u);
    EXPECT_EQ(p72->m_dwItemValue, 1234u);
    EXPECT_EQ(p72->m_dwSpecial[1], 4u);
    EXPECT_EQ(p72->m_usMaxDurability, 90);
    // The views belong to the global hero and the type table is global too; the fixture's
    // destructor resets neither, so what was loaded here would reach later tests.
    g_objHero.GetBoothView(0).Clear();
    g_objHero.GetBoothView(1).Clear();
    RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
}

TEST_F(HandleItemServices, EquipmentChangesSetTheLookOfARoleInViewOrTheHerosItem) {
    CTestPlayer* pRole = AddRole(1000600, 1, 4, 4, "Other");
    // The mark starts at 9 so that the first case can show it untouched.
    pRole->SetRelationKey(0, 9);
    // The last four fields are the role's whole expected state after the record, not just what the
    // record changes.
    struct Case {
        const char* name;
        int position;
        std::uint32_t special3;
        int armet, armor, weapon;
        std::uint16_t mark;
    };
    // The cases build on each other, as one role takes them in turn: the weapon set first is still
    // expected in the last. A third special value of all ones means no mark and leaves 9. From
    // 0x00120033 only the low 16 bits, 0x33, are kept. The later cases send 5 and the mark stays
    // 0x33, so only the weapon position takes it.
    const Case cases[] = {
        {"weapon without a mark", 4, 0xFFFFFFFFu, 0, 0, 440001, 9},
        {"weapon with a mark", 4, 0x00120033u, 0, 0, 440001, 0x33},
        {"helmet", 1, 5, 440001, 0, 440001, 0x33},
        {"armor", 3, 5, 440001, 440001, 440001, 0x33},
        {"another position changes nothing", 6, 5, 440001, 440001, 440001, 0x33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rec = Other(OTHERITEM_LOOK, 80, 1000600, 440001, c.position);
        rec.dwSpecial3 = c.special3;
        Deliver(_MSG_OTHERITEM, Payload(rec));
        EXPECT_EQ(pRole->m_Info.nArmet, c.armet);
        EXPECT_EQ(pRole->m_Info.nArmor, c.armor);
        EXPECT_EQ(pRole->m_Info.nRWeapon, c.weapon);
        EXPECT_EQ(pRole->GetRelationKey(0), c.mark);
    }

    // The hero's own worn item moves to the record's position, refilled; a
    // new type makes it anew from that type's record, a type the tables do
    // not know leaves it where it is.
    CRoleRecord axe;
    axe.PutText(ItemTypeLayout::NAME, "Axe", ItemTypeLayout::NAME_SIZE);
    // Only 410031 gets a record, holding just a name, so 410099 stays unknown and "Axe" proves
    // that the item was made from this record.
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 410031, axe);
    g_objHero.SetEquipment(4, Item(81, 410030));
    Commands(); // what wearing it told the windows
    auto cmds = Deliver(_MSG_OTHERITEM, Payload(Other(OTHERITEM_LOOK, 81, kHeroId, 410099, 5)));
    EXPECT_EQ(CountCommand(cmds, 1019), 0);
    ASSERT_NE(g_objHero.GetEquipment(4), nullptr);
    EXPECT_EQ(g_objHero.GetEquipment(4)->GetType(), 410030u);
    cmds = Deliver(_MSG_OTHERITEM, Payload(Other(OTHERITEM_LOOK, 81, kHeroId, 410031, 5)));
    // The record gives position 5 while the item was worn at 4, so the worn item is found by its
    // id and its old position is emptied.
    EXPECT_EQ(g_objHero.GetEquipment(4), nullptr);
    CItem* pWorn = g_objHero.GetEquipment(5);
    ASSERT_NE(pWorn, nullptr);
    EXPECT_EQ(pWorn->GetType(), 410031u);
    EXPECT_STREQ(pWorn->m_szName, "Axe");
    EXPECT_EQ(pWorn->m_usDurability, 70);
    EXPECT_EQ(CountCommand(cmds, 1019), 1);
    RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
    // An item the hero does not wear changes nothing.
    cmds = Deliver(_MSG_OTHERITEM, Payload(Other(OTHERITEM_LOOK, 82, kHeroId, 410031, 5)));
    EXPECT_EQ(CountCommand(cmds, 1019), 0);
    EXPECT_EQ(g_objHero.GetEquipment(5)->GetID(), 81u);
}

TEST_F(HandleItemServices, SkillEntriesAreKeptOrReplacedByLevel) {
    // The key joins skill id and level, so both levels need a record of their own. Skill 3002 gets
    // none and serves as the unknown one.
    for (int level : {1, 2})
        RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(3001, level),
                                   CRoleRecord()
                                       .PutU32(MAGICTYPE_ID, 3001)
                                       .PutU32(MAGICTYPE_LEVEL, static_cast<std::uint32_t>(level))
                                       .PutU32(MAGICTYPE_TYPE, 12));
    auto Record = [](std::uint32_t id, std::uint16_t level) {
        SMsgDataRecord rec{};
        rec.idSkill = id;
        rec.usLevel = level;
        return Payload(rec);
    };
    CMagicSet& set = g_objHero.GetMagicSet();
    auto cmds = Deliver(_MSG_DATARECORD, Record(3001, 1));
    ASSERT_EQ(set.GetAmount(), 1);
    // The address is kept to compare identity: a repeated level must leave this very entry in
    // place, not an equal copy.
    const SMagicEntry* pFirst = set.GetByIndex(0);
    EXPECT_EQ(CountCommand(cmds, 1030), 1);
    Deliver(_MSG_DATARECORD, Record(3001, 1));
    EXPECT_EQ(set.GetByIndex(0), pFirst) << "the same level keeps its entry";
    Deliver(_MSG_DATARECORD, Record(3001, 2));
    ASSERT_EQ(set.GetAmount(), 1);
    // The level is read through the entry's role data record, so a 2 shows that the entry now
    // points to the record of level 2.
    EXPECT_EQ(set.GetByIndex(0)->pRecord->I32(MAGICTYPE_LEVEL), 2);
    // A skill the role data does not know adds nothing, but still refreshes.
    cmds = Deliver(_MSG_DATARECORD, Record(3002, 1));
    EXPECT_EQ(set.GetAmount(), 1);
    EXPECT_EQ(CountCommand(cmds, 1030), 1);
}

TEST_F(HandleItemServices, WeaponSkillsTakeTheExperienceUnlessIgnored) {
    // The records built below set no level, so the 7 expected later can only come from this entry.
    g_objHero.UpdateWeaponSkill({410, 7, 100});
    auto Record = [](std::uint16_t type, std::uint32_t exp, std::uint8_t ignore) {
        SMsgWeaponSkill rec{};
        rec.usType = type;
        rec.dwExp = exp;
        rec.ucIgnore = ignore;
        return Payload(rec);
    };
    auto cmds = Deliver(_MSG_WEAPONSKILL, Record(410, 900, 0));
    const SWeaponSkill* p = g_objHero.GetWeaponSkill(410);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->usLevel, 7);
    EXPECT_EQ(p->u64Exp, 900u);
    EXPECT_EQ(CountCommand(cmds, 1023), 1);

    // With the ignore flag set, the 5 is dropped: the experience stays at 900 and no window is
    // told.
    cmds = Deliver(_MSG_WEAPONSKILL, Record(410, 5, 1));
    EXPECT_EQ(g_objHero.GetWeaponSkill(410)->u64Exp, 900u);
    EXPECT_EQ(CountCommand(cmds, 1023), 0);

    // A kind the hero holds no record of is added, at level 0, with its
    // experience.
    cmds = Deliver(_MSG_WEAPONSKILL, Record(420, 33, 0));
    p = g_objHero.GetWeaponSkill(420);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->usLevel, 0);
    EXPECT_EQ(p->u64Exp, 33u);
    EXPECT_EQ(g_objHero.GetWeaponSkills().size(), 2u);
    EXPECT_EQ(CountCommand(cmds, 1023), 1);
}

TEST_F(HandleItemServices, UpgradeResultsGoToTheirWindowsByTheActionsLowByte) {
    struct Case {
        std::uint32_t action;
        int cmd, arg;
    };
    // Each record carries 66 as its second item, but only actions 2 and 4 pass it on; the others
    // post 0. Action 0x105 has the low byte 5 and so posts 1840, as action 5 does.
    const Case cases[] = {
        {1, 4015, 0}, {2, 4016, 66}, {3, 4017, 0},     {4, 4018, 66},
        {5, 1840, 0}, {6, 1841, 0},  {0x105, 1840, 0}, // the high bytes do not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        SMsgItemUpgrade rec{};
        rec.dwAction = c.action;
        rec.idItem2 = 66;
        const auto cmds = Deliver(_MSG_ITEMUPGRADE, Payload(rec));
        // Exactly one command is required before the first is read, so a result that reached two
        // windows would fail here.
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].first, c.cmd);
        EXPECT_EQ(cmds[0].second, c.arg);
    }
    // An exchange names the bag item; an item not in the bag shows nothing.
    auto pItem = Item(91, 410040);
    std::strcpy(pItem->m_szName, "Lance");
    g_objHero.AddBagItem(std::move(pItem));
    SMsgItemUpgrade rec{};
    rec.dwAction = ITEMUPGRADE_EXCHANGE;
    // The exchange looks up idItem, not the idItem2 used above. Id 92 is missing from the bag and
    // goes first, while the chat list is still empty.
    rec.idItem = 92;
    Deliver(_MSG_ITEMUPGRADE, Payload(rec));
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    rec.idItem = 91;
    Deliver(_MSG_ITEMUPGRADE, Payload(rec));
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    EXPECT_STREQ(g_objChatMsgList.GetLine(0)->text.c_str(), "Lance exchanged");
}

} // namespace
