// The open shop's goods built from the shop records, the refusals with
// their texts, and the shipped table's reading with its refused lines.
#include "feature/Shop.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/ShopTable.h"
#include "roledata/RoleData.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Role data, texts and the chat list are shared by the whole process. The constructor gives just
// three item types a record, so another type stands for an unknown good, and the destructor
// empties the records and the chat for the next test.
class ShopTest : public ::testing::Test {
protected:
    ShopTest() {
        for (std::uint32_t idType : {410010u, 1000000u, 2000013u}) {
            CRoleRecord r(80);
            r.PutText(ItemTypeLayout::NAME, "Good", ItemTypeLayout::NAME_SIZE);
            RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, idType, r);
        }
        GameDataSetQuery()->SetStr(100083, "No shop is open");
        GameDataSetQuery()->SetStr(100084, "No such shop");
        g_objChatMsgList.Clear();
    }
    ~ShopTest() override {
        RoleDataExQuery()->Clear();
        g_objChatMsgList.Clear();
    }
    // The stream is a temporary, so it is flushed and closed at the end of its statement. A named
    // stream still open here could let the loader read a file not yet written out.
    static void Table(const std::string& text) {
        std::ofstream("shops-test.txt") << text;
        LoadShopTable("shops-test.txt");
    }
    // Hands over the chat lines and empties the list, so each call sees only what was said since
    // the one before. A check that skips it leaves its lines to the next.
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < g_objChatMsgList.GetAmount(); ++i)
            out.push_back(g_objChatMsgList.GetLine(i)->text);
        g_objChatMsgList.Clear();
        return out;
    }
};

TEST_F(ShopTest, AnNpcShopListsItsGoodsAsItemsOfTheFixedId) {
    // After the word "shop" come the id, the list kind, the price kind, the name and the item
    // types. The name is a single word in the file, its underscore read as a space.
    Table("shop 2001 3 1 Smith's_Wares 410010 1000000\n");
    CShop shop;
    ASSERT_TRUE(shop.Open(2001));
    EXPECT_EQ(shop.GetShopId(), 2001u);
    EXPECT_EQ(shop.GetPriceKind(), 1);
    EXPECT_EQ(shop.GetListKind(), 3);
    EXPECT_STREQ(shop.GetName(), "Smith's Wares");
    ASSERT_EQ(shop.GetItemAmount(), 2);
    EXPECT_EQ(shop.GetItem(1)->GetType(), 1000000u);
    EXPECT_EQ(shop.GetItem(1)->GetID(), SHOP_GOODS_ITEM_ID);
    EXPECT_EQ(shop.GetItemType(0), nullptr) << "an NPC shop's good has no emoney entry";
    // Past the end: nothing, and no text while open.
    EXPECT_EQ(shop.GetItem(2), nullptr);
    EXPECT_EQ(shop.GetItem(-1), nullptr);
    EXPECT_TRUE(Lines().empty());

    // Id 0 says so and leaves no shop open, also after one was.
    EXPECT_FALSE(shop.Open(0));
    EXPECT_EQ(Lines(), std::vector<std::string>{"No such shop"});
    EXPECT_EQ(shop.GetShopId(), 0u);
    EXPECT_EQ(shop.GetItemAmount(), 0);
    EXPECT_EQ(shop.GetItem(0), nullptr);
    // The refusal's own line was drained above, so these three come one each from GetShopId,
    // GetItemAmount and GetItem.
    EXPECT_EQ(Lines(), std::vector<std::string>(3, "No shop is open"));
}

TEST_F(ShopTest, TheEmoneyListPaysInEmoneyWhateverItsRecordSays) {
    // An emoney line holds the type, the category, the hot and new flags, and then a text that
    // runs to the end of the line, spaces and commas included.
    Table("emoney 2000013 9 1 0 Herbs for the road, twenty a stack.\nemoney 1000000\n"
          "shop 10 0 0 Ignored 410010\n");
    CShop shop;
    ASSERT_TRUE(shop.Open(static_cast<std::uint32_t>(SHOP_ID_EMONEY)));
    // Nothing of the shop line comes through: both kinds read 1 where it has 0, and the goods are
    // the two emoney lines in file order.
    EXPECT_EQ(shop.GetPriceKind(), 1);
    EXPECT_EQ(shop.GetListKind(), 1);
    ASSERT_EQ(shop.GetItemAmount(), 2);
    const SEmoneyGoods* pGoods = shop.GetItemType(0);
    ASSERT_NE(pGoods, nullptr);
    EXPECT_EQ(pGoods->idType, 2000013u);
    EXPECT_EQ(pGoods->dwCategory, EMONEY_GOODS_ITEMS | EMONEY_GOODS_FEATURED);
    EXPECT_EQ(pGoods->dwHotSale, 1u);
    EXPECT_EQ(pGoods->dwNewSale, 0u);
    EXPECT_EQ(pGoods->strText, "Herbs for the road, twenty a stack.");
    // A type alone is a good without its entry.
    EXPECT_EQ(shop.GetItem(1)->GetType(), 1000000u);
    EXPECT_EQ(shop.GetItemType(1), nullptr);
    shop.Close();
    EXPECT_EQ(shop.GetItemType(0), nullptr);
    EXPECT_EQ(Lines(), std::vector<std::string>{"No shop is open"});
}

TEST_F(ShopTest, AGoodWithoutATypeRecordEndsTheListAndTheShopStaysClosed) {
    // The first two types have records and the third has none. The goods already built must not
    // leave the shop half open.
    Table("shop 2002 0 0 Odd 410010 2000013 555555 1000000\n");
    CShop shop;
    EXPECT_FALSE(shop.Open(2002));
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"create item for shop error\xA3\xACIdType=555555!"});
    EXPECT_FALSE(shop.IsOpen());
    EXPECT_FALSE(shop.Open(2999)); // no record
    EXPECT_FALSE(shop.IsOpen());
}

// Counts the refusals logged so far for the file name that Table writes; a new name there has to
// be changed here too.
int RefusedLines() {
    return static_cast<int>(
        testsupport::DebugLogLinesWith("shop table shops-test.txt line").size());
}

TEST_F(ShopTest, BadTableLinesAreLoggedAndLeftOut) {
    // The log may already hold refusals, so only the growth from here is compared.
    const int nBefore = RefusedLines();
    Table("; a comment\n"
          "shop 2003 0 0 Fine 410010\n"
          "shop 2004 0 2 Currency 410010\n"
          "shop 0 0 0 NoId 410010\n"
          "shop 2005 0 0 Bad 41x\n"
          "emoney\n"
          "emoney 1000000 1 x 0 Bad flag\n"
          "emoney 1000000 1 0 0 " +
          std::string(128, 'd') +
          "\n"
          "emoney 1000000 1 0 0 " +
          std::string(127, 'd') +
          "\n"
          "stall 1 2\n");
    EXPECT_NE(RoleDataExQuery()->GetRecord(ROLETABLE_SHOP, 2003), nullptr);
    for (std::uint32_t id : {2004u, 0u, 2005u})
        EXPECT_EQ(RoleDataExQuery()->GetRecord(ROLETABLE_SHOP, id), nullptr) << id;
    // The seven are price kind 2, id 0, the type 41x, the bare emoney, the flag x, the text of 128
    // characters and the unknown word stall. The comment line is skipped without being logged.
    EXPECT_EQ(RefusedLines() - nBefore, 7);
    // All the full emoney lines name the same type; the one with 127 characters is the record that
    // remains.
    EXPECT_EQ(RoleDataExQuery()->GetRecordAmount(ROLETABLE_EMONEY_GOODS), 1)
        << "the longest description that fits is taken";
}

} // namespace
