/*
 * Checks the lines, colours, backgrounds and placement that the tip builder puts into a tip
 * window, and the loading of the item tables behind them. The tip tests write type records and
 * numbered texts into global stores, pass the builder a hand-filled CItem or a bare type id, and
 * read the boxes back as pairs of text and colour. What the builder would ask the running game
 * comes from a fake host whose fields a test sets before building. The last two tests load table
 * files and compare accepted counts, stored fields and the log or trace output.
 */
#include "UiFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/Item.h"
#include "role/Hero.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/TipWnd.h"

#include <cstring>
#include <tuple>

using uitest::UiTest;

namespace {

namespace IL = ItemTypeLayout;
using Lines = std::vector<std::pair<std::string, std::uint32_t>>;

// Answers the builder's questions about the game from plain fields, so a test can stage an open
// dialog or a shop currency without creating one. The remaining answers are fixed, which keeps
// repair mode and weapon skill from varying between tests.
class FakeTipHost : public ITipHost {
public:
    bool IsDialogShown(int id) override {
        return std::find(shown.begin(), shown.end(), id) != shown.end();
    }
    int GetHoverTipArg() override { return hoverArg; }
    bool IsRepairMode() override { return false; }
    int GetShopId() override { return 0; }
    int GetShopPriceKind() override { return priceKind; }
    // Reports no skill level and leaves the output argument unwritten.
    bool GetWeaponSkillLevel(int, int&) override { return false; }
    bool CanUseWeaponType(int) override { return true; }
    int GetRepairCost(const CItem&) override { return -1; }
    // Ids of the dialogs reported as open. Empty by default, which is why a tip shows no price
    // until a test fills it.
    std::vector<int> shown;
    // Matters together with an open dialog 512: the price cases expect a price with 44 and none
    // with 4.
    int hoverArg = 0;
    // Chooses the currency of shop goods: 1 shows m_dwPrice2, 0 shows m_dwPrice.
    int priceKind = 0;
};

// Gives each test a host, a hero and the common texts. The host is a member reached through a
// global pointer, so setup installs it and teardown must withdraw it before the fixture is
// destroyed.
class ItemTip : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallTipHost(&host);
        // The hero's profession equals the one in the first position 7 case, and level 50 lies
        // above the levels 30 and 40 that the test items require.
        g_objHero.SetProfession(30);
        g_objHero.SetSex(1);
        g_objHero.SetLevel(50);
        auto* ds = GameDataSetQuery();
        // The texts are short made-up formats, so an expected line can be worked out by hand:
        // "Sells for %u" with 100 gives "Sells for 100". An id that is not loaded appears as
        // "text" and its number, which one test relies on for 160003.
        ds->SetStr(160007, "Invalid");
        ds->SetStr(251352, "Progress %s");
        ds->SetStr(160397, "Needs level %d at [%s] up to %u");
        ds->SetStr(170002, "Broken");
        ds->SetStr(160055, "Sells for %u");
        ds->SetStr(160574, "Attr7 %d");
        ds->SetStr(160501, "TypeAttr7 %d");
        ds->SetStr(180007, "Grade %d");
        ds->SetStr(200223, "Quality %s");
        ds->SetStr(180005, "Top");
        ds->SetStr(201336, "Lv%d");
        ds->SetStr(201337, "Pa%s");
        ds->SetStr(201338, "Pb%s");
        ds->SetStr(200253, "Three");
        ds->SetStr(200264, "Four");
        // Seven bytes long, and the length matters: later uses are indented by this label's length
        // less the two bytes of its placeholder.
        ds->SetStr(160034, "Use: %s");
        ds->SetStr(160026, "eat");
        ds->SetStr(160027, "drink");
        ds->SetStr(10075, "no note");
    }
    void TearDown() override {
        // Undoes the setup in reverse: first the pointer to the host, then the texts, then the
        // base fixture, so nothing set here reaches the next test.
        InstallTipHost(nullptr);
        GameDataSetQuery()->Clear();
        UiTest::TearDown();
    }
    // Flattens one box into pairs that can be compared as a whole, dropping positions and
    // pictures. The at() call throws if the box does not exist, so a tip that was never built
    // fails the test instead of reading past the end.
    static Lines LinesOf(const CTipWnd& tip, std::size_t box = 0) {
        Lines out;
        for (const auto& t : tip.GetBoxes().at(box).vecText)
            out.emplace_back(t.strText, t.dwColor);
        return out;
    }
    // Compares whole lines and ignores colour. "TypeAttr7 9" therefore does not count as "Attr7
    // 9", a difference the equipment type test depends on.
    static bool Has(const Lines& lines, const std::string& text) {
        for (const auto& l : lines)
            if (l.first == text)
                return true;
        return false;
    }
    // Stores a type record with just the fields the tips here need. The record goes into the
    // global role data, so it must be written before the build call that looks the type up.
    static void TypeRecord(std::uint32_t type, int position, const char* name, int attr7 = 0) {
        CRoleRecord r;
        r.PutText(IL::NAME, name, IL::NAME_SIZE);
        r.PutU8(IL::POSITION, static_cast<std::uint8_t>(position));
        // Attributes are 16-bit values, so byte offset 12 is index 6, the seventh attribute,
        // matching m_usAttr[6] on an item.
        r.PutU16(IL::ATTR + 12, static_cast<std::uint16_t>(attr7));
        r.PutText(IL::NOTE, "no note", IL::NOTE_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, type, r);
    }
    // Turns a bare item into half-worn equipment, 50 of 100, so that no broken line appears unless
    // a test sets the durability to 0. The name is cut to fit its buffer.
    static void Equip(CItem& item, const char* name) {
        std::snprintf(item.m_szName, sizeof item.m_szName, "%s", name);
        item.m_bEquipment = 1;
        item.m_usDurability = 50;
        item.m_usMaxDurability = 100;
        item.m_strNote = "no note";
    }
    FakeTipHost host;
    CItemTipBuilder builder;
};

TEST_F(ItemTip, InvalidEquipmentShowsItsNameAndOneRedLine) {
    TypeRecord(4100013, 4, "Blade");
    CItem item(7, 4100013);
    Equip(item, "Blade");
    item.m_bValid = 0;
    // Would be plus level 2 on a valid item. The exact two-line comparison below proves that an
    // invalid item shows neither a suffix nor any further detail.
    item.m_dwAddition = 20000;
    CTipWnd tip;
    builder.BuildItemTip(&item, false, 10, 10, &tip, nullptr);
    EXPECT_EQ(LinesOf(tip), (Lines{{"Blade", TIPCOLOR_WHITE}, {"Invalid", TIPCOLOR_RED}}));
    EXPECT_EQ(tip.m_strBackAni, "Pack_OrdinaryItemTipsBG");
}

TEST_F(ItemTip, UpgradeSuffixAndProgressOfAnOwnItem) {
    TypeRecord(410013, 4, "Blade");
    // The progress line needs the record of the next plus level. Its key is the type with the last
    // digit cleared, 410013 to 410010, and level 4, one above the item's 3.
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_ADDITION, RoleKey(410010, 4), CRoleRecord(48));
    CItem item(7, 410013);
    Equip(item, "Blade");
    // Each 10000 is one plus level and the rest is progress towards the next: 35000 is level 3
    // with 5000 left over, hence "(+3)" and 50.0%.
    item.m_dwAddition = 35000;
    item.m_dwMaxPlus = 10;
    CTipWnd own, shop;
    builder.BuildItemTip(&item, false, 0, 0, &own, nullptr);
    // The second argument marks shop goods. The same item is built both ways, so the missing
    // suffix can come from nothing but that flag.
    builder.BuildItemTip(&item, true, 0, 0, &shop, nullptr);
    const Lines lines = LinesOf(own);
    // Stops the test here if the tip is too short, since the lines up to index 2 are read without
    // a bounds check.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, "Blade(+3)");
    EXPECT_EQ(lines[1].first, "Progress 50.0%");
    EXPECT_EQ(LinesOf(shop)[0].first, "Blade"); // shop goods: no suffix
    // Quality digit 3 of an equipment type: its background and colour.
    EXPECT_EQ(own.m_strBackAni, "Pack_ExcellentItemTipsBG");
    // The quality's own text is not loaded: it shows as its id.
    EXPECT_EQ(lines[2], (std::pair<std::string, std::uint32_t>{"Quality text 160003", 0xffff00}));
    // Attribute 7 of an owned item uses its own text.
    item.m_usAttr[6] = 9;
    CTipWnd again;
    builder.BuildItemTip(&item, false, 0, 0, &again, nullptr);
    EXPECT_TRUE(Has(LinesOf(again), "Attr7 9"));

    // Without the next level's record: the level-requirement line, whose
    // position text is "" outside positions 0-9.
    TypeRecord(140023, 12, "Odd"); // kind 1, sub-kind 14: no position
    CItem odd(8, 140023);
    Equip(odd, "Odd");
    // Exactly plus level 1, below the maximum of 5. No addition record is written for this type,
    // so the requirement line takes the place of the progress line.
    odd.m_dwAddition = 10000;
    odd.m_dwMaxPlus = 5;
    odd.m_ucReqLevel = 30;
    CTipWnd oddTip;
    builder.BuildItemTip(&odd, false, 0, 0, &oddTip, nullptr);
    // The 30 comes from m_ucReqLevel and the 5 from m_dwMaxPlus. The brackets stay in the line
    // even though the position text is empty.
    EXPECT_EQ(LinesOf(oddTip).at(1).first, "Needs level 30 at [] up to 5");
}

TEST_F(ItemTip, BrokenItemsEndRedAndPricesNeedAnOpenTradeWindow) {
    TypeRecord(4100013, 4, "Blade");
    CItem item(7, 4100013);
    Equip(item, "Blade");
    item.m_usDurability = 0;
    // The price line shows 100, a third of this value.
    item.m_dwPrice = 300;
    CTipWnd tip;
    builder.BuildItemTip(&item, false, 0, 0, &tip, nullptr);
    const Lines lines = LinesOf(tip);
    EXPECT_EQ(lines.back(), (std::pair<std::string, std::uint32_t>{"Broken", TIPCOLOR_RED}));
    // No dialog is open yet, so the price must be absent although the item has one.
    EXPECT_FALSE(Has(lines, "Sells for 100"));

    // Dialogs 152 and 137 bring up the price by themselves. Dialog 512 does so with the hover
    // argument 44 but not with 4, and 44 does not help when the open dialog is 288.
    struct Case {
        std::vector<int> shown;
        int hoverArg;
        bool price;
    } cases[] = {{{152}, 0, true},
                 {{137}, 0, true},
                 {{512}, 44, true},
                 {{512}, 4, false},
                 {{288}, 44, false}};
    for (const Case& c : cases) {
        // The builder asks the host while it builds, so both fields have to be set before the
        // call. Assigning the whole list also drops the dialog of the previous case.
        host.shown = c.shown;
        host.hoverArg = c.hoverArg;
        CTipWnd t;
        builder.BuildItemTip(&item, false, 0, 0, &t, nullptr);
        EXPECT_EQ(Has(LinesOf(t), "Sells for 100"), c.price);
    }
}

// A shop's goods show the price the shop asks: the second currency's in a
// shop priced in it (the emoney shop), the money price in any other.
TEST_F(ItemTip, ShopGoodsShowThePriceInTheShopsCurrency) {
    // Both currency formats are loaded, so a tip using the wrong one would produce exactly the
    // line the test forbids, not an id in place of a text.
    GameDataSetQuery()->SetStr(160318, "Money %u");
    GameDataSetQuery()->SetStr(251375, "Emoney %u");
    TypeRecord(1000000, 10, "Potion");
    CItem item(0, 1000000);
    std::snprintf(item.m_szName, sizeof item.m_szName, "Potion");
    item.m_dwPrice = 30;
    item.m_dwPrice2 = 5;
    // Dialog 512 with hover argument 44 is one of the combinations that allow a price line.
    host.shown = {512};
    host.hoverArg = 44;
    // Runs the same item through both price kinds and checks each time that the wanted price is
    // there and the other is not.
    for (const auto& [nKind, pszLine, pszNot] :
         {std::tuple{1, "Emoney 5", "Money 30"}, std::tuple{0, "Money 30", "Emoney 5"}}) {
        host.priceKind = nKind;
        CTipWnd tip;
        builder.BuildItemTip(&item, true, 0, 0, &tip, nullptr);
        EXPECT_TRUE(Has(LinesOf(tip), pszLine)) << nKind;
        EXPECT_FALSE(Has(LinesOf(tip), pszNot)) << nKind;
    }
}

TEST_F(ItemTip, ServerTextsAreArgumentsNeverFormats) {
    TypeRecord(2000013, 0, "Herb");
    CItem item(9, 2000013);
    // The name is full of conversion specifiers. Copied through "%s" it is stored literally, and
    // the tip must return it unchanged; used as a format, it would make printf read arguments that
    // were never passed, and %n would write through one.
    std::snprintf(item.m_szName, sizeof item.m_szName, "%s", "%s%n%d");
    item.m_strNote = "%x%n";
    GameDataSetQuery()->SetStr(160040, "Note: %s");
    CTipWnd tip;
    builder.BuildItemTip(&item, false, 0, 0, &tip, nullptr);
    const Lines lines = LinesOf(tip);
    EXPECT_EQ(lines.at(0).first, "%s%n%d");
    // The note is inserted as the argument of "Note: %s" and the result is not formatted a second
    // time, so its own %x and %n survive.
    EXPECT_TRUE(Has(lines, "Note: %x%n"));
}

// A potion's first two values are what it restores, not the attack and
// defence a piece of equipment's first two values are.
TEST_F(ItemTip, AConsumableTellsTheLifeAndManaItRestores) {
    auto* ds = GameDataSetQuery();
    // The equipment labels are loaded beside the consumable ones, so choosing the wrong pair would
    // give exactly "Attack: +60" and be caught by the negative checks below.
    ds->SetStr(10097, "Attack: +%d");
    ds->SetStr(10098, "Defence: +%d");
    ds->SetStr(160566, "Life: +%d");
    ds->SetStr(160567, "Mana: +%d");
    TypeRecord(1000000, 10, "Life_Potion");
    CItem item(9, 1000000);
    std::snprintf(item.m_szName, sizeof item.m_szName, "%s", "Life Potion");
    // Indexes 0 and 1 are the values whose meaning depends on the kind of item: here 60 is life
    // and 15 is mana.
    item.m_usAttr[0] = 60;
    item.m_usAttr[1] = 15;
    CTipWnd tip;
    builder.BuildItemTip(&item, false, 0, 0, &tip, nullptr);
    const Lines lines = LinesOf(tip);
    EXPECT_TRUE(Has(lines, "Life: +60"));
    EXPECT_TRUE(Has(lines, "Mana: +15"));
    EXPECT_FALSE(Has(lines, "Attack: +60"));
    EXPECT_FALSE(Has(lines, "Defence: +15"));
}

TEST_F(ItemTip, LaterAllowedUsesStandUnderTheFirst) {
    TypeRecord(1000010, 10, "Charm"); // a consumable by its digits
    CItem item(9, 1000010);
    std::snprintf(item.m_szName, sizeof item.m_szName, "%s", "Charm");
    // Bits 0 and 1 allow two uses, eat and drink. The first is written into the label, the second
    // gets a line of its own.
    item.m_ucUseMask = 0x03;
    CTipWnd tip;
    builder.BuildItemTip(&item, false, 0, 0, &tip, nullptr);
    const Lines lines = LinesOf(tip);
    EXPECT_TRUE(Has(lines, "Use: eat"));
    // Seven bytes less two leave five blanks, which puts "drink" directly under "eat".
    EXPECT_TRUE(Has(lines, "     drink")); // the label "Use: %s" less 2 bytes
    // A label of under three bytes blanks nothing.
    GameDataSetQuery()->SetStr(160034, "%s");
    CTipWnd bare;
    builder.BuildItemTip(&item, false, 0, 0, &bare, nullptr);
    EXPECT_TRUE(Has(LinesOf(bare), "drink"));
}

TEST_F(ItemTip, TipsNearTheRightEdgeKeepTheirRectangleButShift) {
    TypeRecord(2000013, 0, "Herb");
    CItem item(9, 2000013);
    RECT rc{};
    CTipWnd tip;
    // A tip 240 wide placed at x 700 reaches 940, past the 800-pixel screen. The returned
    // rectangle keeps the requested position, and the window gets the correction as an offset of
    // 800 - 940 = -140.
    builder.BuildItemTip(&item, false, 700, 20, &tip, &rc);
    EXPECT_EQ(rc.left, 700);
    EXPECT_EQ(rc.right, 700 + 240);
    EXPECT_EQ(tip.m_nOffsetX, 800 - 940);
    EXPECT_EQ(tip.m_nOffsetY, 0);
    RECT measured{1, 2, 3, 4};
    // With a null item there is nothing to measure, and the caller's rectangle must keep its old
    // values.
    builder.MeasureItemTip(nullptr, false, &measured);
    EXPECT_EQ(measured.left, 1); // untouched
}

TEST_F(ItemTip, EquipmentTypeTipsUseTheTypesTexts) {
    // The last argument gives the type a seventh attribute of 9, the value looked for below.
    TypeRecord(410013, 4, "Blade", 9);
    TypeRecord(900013, 7, "Ring"); // a treasure by its digits
    TypeRecord(210013, 9, "Wing"); // a dress
    CTipWnd tip;
    // This tip is built from the type alone, so the attribute is read from the type record and
    // uses the type's format, not the one for an owned item.
    builder.BuildEquipTip(410013, nullptr, 0, 0, &tip);
    const Lines lines = LinesOf(tip);
    EXPECT_TRUE(Has(lines, "TypeAttr7 9"));
    EXPECT_FALSE(Has(lines, "Attr7 9"));
    EXPECT_EQ(tip.m_nMargin, 4);
    // Types that are not handled as equipment here must leave the window without any box. The
    // first two have records, so their empty result comes from their digits and not from a failed
    // lookup.
    for (std::uint32_t type : {900013u, 210013u, 2000013u}) {
        CTipWnd none;
        builder.BuildEquipTip(type, nullptr, 0, 0, &none);
        EXPECT_TRUE(none.GetBoxes().empty());
    }
}

TEST_F(ItemTip, GradeItemsShowTheirLastTwoDigits) {
    TypeRecord(4130005, 0, "Token");
    TypeRecord(4130000, 0, "Token");
    CTipWnd five, top;
    // The last two digits pick the line: 4130005 ends in 05 and gives "Grade 5", while 4130000
    // ends in 00 and gives the quality line with the text "Top".
    builder.BuildItemTypeTip(4130005, 0, 0, nullptr, nullptr, &five);
    builder.BuildItemTypeTip(4130000, 0, 0, nullptr, nullptr, &top);
    EXPECT_EQ(LinesOf(five).at(1),
              (std::pair<std::string, std::uint32_t>{"Grade 5", TIPCOLOR_YELLOW}));
    EXPECT_EQ(LinesOf(top).at(1),
              (std::pair<std::string, std::uint32_t>{"Quality Top", TIPCOLOR_YELLOW}));
    CTipWnd none;
    // Type 0 adds no box at all, so a caller can tell that there is nothing to show.
    builder.BuildItemTypeTip(0, 0, 0, nullptr, nullptr, &none);
    EXPECT_TRUE(none.GetBoxes().empty());
}

TEST_F(ItemTip, Position7RequirementLines) {
    TypeRecord(5100000, 7, "Amulet");
    // Pairs a required profession with the lines it produces. Profession 30 puts the padded level
    // and the "Pa" text on two lines; profession 4 joins the level and the "Pb" text on one.
    struct Case {
        int profession;
        Lines expected; // the requirement lines
    } cases[] = {
        {30, {{"Lv40                ", TIPCOLOR_WHITE}, {"PaThree", TIPCOLOR_WHITE}}},
        {4, {{"Lv40                PbFour", TIPCOLOR_WHITE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profession);
        CItem item(11, 5100000);
        std::snprintf(item.m_szName, sizeof item.m_szName, "%s", "Amulet");
        item.m_ucReqProfession = static_cast<std::uint8_t>(c.profession);
        item.m_ucReqLevel = 40;
        item.m_usDurability = 20;
        CTipWnd tip;
        builder.BuildPosition7ItemTip(&item, 0, 0, &tip);
        const Lines lines = LinesOf(tip);
        Lines req;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It picks the requirement lines out of the tip, and the comparison below then
        // checks their order and colour too.
        for (const auto& l : lines)
            if (l.first.rfind("Lv", 0) == 0 || l.first.rfind("Pa", 0) == 0)
                req.push_back(l);
        EXPECT_EQ(req, c.expected);
        // Extra value 0: the name at indent 112, an empty face panel.
        EXPECT_EQ(tip.GetBoxes()[0].vecText[0].x, 112);
        // The second box must exist before it is indexed on the next line.
        ASSERT_EQ(tip.GetBoxes().size(), 2u);
        EXPECT_TRUE(tip.GetBoxes()[1].vecPicture.empty());
    }
}

} // namespace

namespace {

// An item the server sends cannot be made without its type line, nor a plus
// level shown without its addition line: each miss is told once. A name
// asked beside a tile, or a plain item's level 0, is a probe and silent.
TEST_F(ItemTip, AnItemsMissingTypeOrAdditionLineIsToldWhereTheStepNeedsIt) {
    // Moves the test into a temporary working directory, so the relative name items.txt refers to
    // the file written here.
    testsupport::TempCwd cwd;
    cwd.Write("items.txt",
              "type 410013 4 30 20 0 1 900 0 120 12 1 30 0 0 0 0 0 5 0 0 0 Honed_Blade\n"
              "addition 410010 1 0 0 2 0 0 0 0 0 0 0 0 0\n");
    ASSERT_EQ(LoadItemTables("items.txt"), 2);
    // Starts after the tables are loaded, so the text compared below comes from the lookups alone.
    testsupport::TraceCapture trace;
    SItemTypeInfo info;
    // No caller name is passed, which makes this a probe: it fails without a message, unlike the
    // same lookup with "item tip" below.
    EXPECT_FALSE(GetItemTypeInfo(410093, info));
    CItem blade;
    ASSERT_TRUE(blade.Create(1, 410013));
    EXPECT_FALSE(blade.LoadAddition()) << "plus level 0: no line";
    // Plus level 1, the one level the file holds for 410010.
    blade.m_dwAddition = 10000;
    EXPECT_TRUE(blade.LoadAddition());
    EXPECT_EQ(trace.Text(), "") << "a probe, a found line and plus level 0 say nothing";

    // Each case builds its own objects and names the exact line expected, with the missing key and
    // the step that asked. The lambdas capture nothing, which is what lets them be stored as plain
    // function pointers.
    const struct {
        bool (*ask)();
        const char* pszLine;
    } cases[] = {
        {[] {
             CItem item;
             return item.Create(2, 410099);
         },
         "role data: no type line for 410099 (CItem::Create)\n"},
        {[] {
             CItem item;
             item.Create(3, 410013);
             // Plus level 2, while the file has an addition line for level 1 only; the type itself
             // is found, so the miss is in the addition table.
             item.m_dwAddition = 20000;
             return item.LoadAddition();
         },
         "role data: no addition line for 410010 2 (CItem::LoadAddition)\n"},
        {[] {
             SItemTypeInfo out;
             return GetItemTypeInfo(410097, out, "item tip");
         },
         "role data: no type line for 410097 (item tip)\n"},
    };
    for (const auto& c : cases) {
        // Clears the output of the previous case. The cases ask for different keys, because a
        // repeated miss of the same key stays silent.
        trace.Clear();
        EXPECT_FALSE(c.ask());
        EXPECT_FALSE(c.ask());
        EXPECT_EQ(trace.Text(), c.pszLine) << "once, however often it is asked";
    }
}

TEST_F(ItemTip, ItemTablesLoadFromAFileOfOursAndRefuseBadLines) {
    testsupport::TempCwd cwd;
    // Mixes good lines with one failure of each kind: a value too large, missing fields, a type
    // that was not defined, an unknown keyword. The first type line ends in a carriage return,
    // which must not end up in its note.
    cwd.Write("items.txt",
              "; tables\n"
              "type 410013 4 30 20 0 1 900 0 120 12 1 30 0 0 0 0 0 5 0 0 0 Honed_Blade "
              "A fine blade.\r\n"
              "type 410014 4 300 20 0 1 900 0 120 12 1 30 0 0 0 0 0 5 0 0 0 Bad\n"
              "type 410015 4\n"
              "addition 410010 4 0 0 1 2 3 4 5 6 7 8 9 10\n"
              "weapon 410 Blade\n"
              "tiptext 410013 Up close.\n"
              "face 5100000 Face1 Line_one Line_two\n"
              "typeflags 410013 64 255 0 3 121 1\n"
              "typeflags 410019 64 255 0 3 121 1\n"
              "typeflags 410013 64 255 0 3 1000 1\n"
              "useeffect 410013 Glow sound/hum.wav\n"
              "useeffect 410019 Glow -\n"
              "useeffect 410013 Glow\n"
              "typetext 410013 Edge awake\n"
              "typetext 410019 Edge awake\n"
              "typetext 410013\n"
              "bogus 1 2\n");
    // The eight are the first type, addition, weapon, tiptext and face lines, and one each of
    // typeflags, useeffect and typetext. The comment line counts neither as loaded nor as refused.
    EXPECT_EQ(LoadItemTables("items.txt"), 8) << "typeflags, useeffect and typetext need their "
                                                 "type; a code below 1000; both use words";
    SItemTypeInfo info;
    ASSERT_TRUE(GetItemTypeInfo(410013, info));
    EXPECT_EQ(info.szName, "Honed Blade") << "a name's '_' is its space";
    EXPECT_EQ(info.pszNote, "A fine blade.");
    EXPECT_EQ(info.ucReqProfession, 30);
    EXPECT_EQ(info.usAttr[6], 5);
    EXPECT_EQ(GetItemPosition(410013), 5); // by its digits: kind 4
    CItem blade;
    ASSERT_TRUE(blade.Create(1, 410013));
    // These values come from the typeflags line "64 255 0 3 121 1": restriction 64, first gem slot
    // 255, use mask 3, slot code 121, and 1 for the flags. Creating the item copies them from its
    // type.
    EXPECT_EQ(blade.m_ucRestrict, 64);
    EXPECT_EQ(blade.m_ucGem[0], ITEM_GEM_OPEN);
    EXPECT_EQ(blade.m_ucUseMask, 3);
    EXPECT_EQ(blade.m_dwSlotCode, 121u);
    EXPECT_TRUE(IsSpecialType(410013)) << "type flag bit 0";
    EXPECT_EQ(blade.m_strNote, "A fine blade.");
    EXPECT_EQ(blade.m_strTypeText, "Edge awake") << "the type's first text, beside its note";
    EXPECT_EQ(GetWeaponKindOf(410013), 410);
    EXPECT_FALSE(GetItemTypeInfo(410014, info)); // a profession byte above 255
    // Asked with 410013 but stored under 410010: the lookup clears the last digit of the type.
    ASSERT_NE(GetItemAddition(410013, 4), nullptr);
    // The bonuses are 32-bit values, so offset 36 is the tenth and last, which the file sets to
    // 10.
    EXPECT_EQ(GetItemAddition(410013, 4)->U32(IL::ADDITION_BONUS + 36), 10u);
    // Each refused line is logged once: two type lines, two each of typeflags, useeffect and
    // typetext, and the unknown keyword make nine.
    EXPECT_EQ(testsupport::DebugLogLinesWith("item tables items.txt line").size(), 9u);
    // The use effect rides the type record: its flags, effect and sound.
    const CRoleRecord* pUse = RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_TYPE_INFO, 410013);
    ASSERT_NE(pUse, nullptr);
    EXPECT_EQ(pUse->U8(IL::USE_FLAGS2), IL::USE_EFFECT_SHOWN | IL::USE_SOUND_PLAYED);
    EXPECT_EQ(pUse->Text(IL::USE_EFFECT, IL::USE_EFFECT_SIZE), "Glow");
    EXPECT_EQ(pUse->Text(IL::USE_SOUND, IL::USE_SOUND_SIZE), "sound/hum.wav");
    EXPECT_EQ(pUse->U8(IL::SLOT_CODE), 121) << "the type's other values stay";
    // A file that cannot be opened counts as no loaded lines.
    EXPECT_EQ(LoadItemTables("missing.txt"), 0);

    // The tables the program ships read without a refused line.
    RoleDataExQuery()->Clear();
    const auto shipped = testsupport::DataDir() / ".." / ".." / "data" / "roledata" / "items.txt";
    // Comparing with the number of rows in the file proves that none was refused, and needs no
    // change when rows are added.
    EXPECT_EQ(LoadItemTables(shipped.string()), testsupport::CountRoleDataRows(shipped));
    // The blade is a weapon kind, with its proficiency levels up to 30.
    EXPECT_NE(RoleDataExQuery()->GetRecord(ROLETABLE_WEAPON_KIND, 410), nullptr);
    // The highest proficiency level is kept in a table of its own under key 0, as the first 32-bit
    // value.
    const CRoleRecord* pTop = RoleDataExQuery()->GetRecord(ROLETABLE_WEAPON_LEVEL_TOP, 0);
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->U32(0), 30u);
    ASSERT_NE(RoleDataExQuery()->GetRecord(ROLETABLE_WEAPON_LEVEL, 1), nullptr);
    EXPECT_EQ(RoleDataExQuery()
                  ->GetRecord(ROLETABLE_WEAPON_LEVEL, 1)
                  ->U64(WeaponLevelLayout::SPAN_GAINED),
              600u);
    EXPECT_TRUE(GetItemTypeInfo(2000013, info));
    // The demo's upgrade: the steel blade takes the first upgrade stone.
    EXPECT_TRUE(CanTakeMaterialB(410020, 8003010));
    // The id next to the accepted stone is refused, and so is the first stone of the other group
    // as material A on the line below.
    EXPECT_FALSE(CanTakeMaterialB(410020, 8003011));
    EXPECT_FALSE(CanTakeMaterialA(410020, 8003000));
    // Every stone the upgrade and improve shops list has its type, so each
    // row shows its picture.
    for (std::uint32_t idStone :
         {8003000u, 8003001u, 8003002u, 8003003u, 8003010u, 8003011u, 8003012u, 8003013u})
        EXPECT_TRUE(GetItemTypeInfo(idStone, info)) << idStone;
    // The demo bag's potion and the herbs of its gatherer's backpack among
    // them.
    EXPECT_TRUE(GetItemTypeInfo(1000000, info));
    EXPECT_TRUE(GetItemTypeInfo(4130001, info));
    // The jade of the demo's new auction, whose picture the current item
    // page shows with its name.
    EXPECT_TRUE(GetItemTypeInfo(1050000, info));
}

} // namespace
