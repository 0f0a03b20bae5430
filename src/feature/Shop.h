#pragma once
// The goods of the shop the hero has open: an NPC shop, listed by its shop
// record in the role data, or the emoney goods list (shop id 10). Each good
// is an item of its type, so that the shop windows show goods with the
// grids and tips of owned items. One belongs to the hero for its whole life.
#include <cstdint>
#include <deque>
#include <memory>

class CItem;

// The id of the emoney goods list, and the item id every good carries.
constexpr int SHOP_ID_EMONEY = 10;
constexpr std::uint32_t SHOP_GOODS_ITEM_ID = 96120059;

class CShop {
public:
    CShop();
    virtual ~CShop();
    CShop(const CShop&) = delete;
    CShop& operator=(const CShop&) = delete;

    // Opens the shop of that id with its goods; an open shop closes first.
    // False (the shop stays closed) for id 0 (text 100084) and a shop
    // without a record; a good whose type has no record ends the list with
    // a red line.
    bool Open(std::uint32_t idShop);
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // The open shop's figures; with none open a red line (text 100083) says
    // so and the answer is 0.
    std::uint32_t GetShopId() const;
    int GetPriceKind() const;
    int GetItemAmount() const;
    // The good at the index, or null (past the end: no text).
    CItem* GetItem(int nIndex) const;
    // The good's type entry of the emoney list (its type id), or 0.
    std::uint32_t GetItemType(int nIndex) const;
    const char* GetName() const { return m_szName; }
    int GetListKind() const { return m_nListKind; }

private:
    struct SGood {
        std::unique_ptr<CItem> pItem;
        std::uint32_t idEmoneyType = 0; // 0 for an NPC shop's good
    };
    bool BuildList(std::uint32_t idShop);
    bool AddGood(std::uint32_t idType, bool bEmoney);
    static void NoShopLine();

    std::uint32_t m_idShop = 0;
    char m_szName[32] = {};
    bool m_bOpen = false;
    int m_nListKind = 0;
    int m_nCurrency = 0;
    std::deque<SGood> m_dequeGoods;
};
