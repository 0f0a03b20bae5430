#pragma once
// The goods of the shop the hero has open: an NPC shop, listed by its shop
// record in the role data, or the emoney goods list (shop id 10). Each good
// is an item of its type, so that the shop windows show goods with the
// grids and tips of owned items. One belongs to the hero for its whole life.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class CItem;

// What the emoney list says of one good beside its item.
struct SEmoneyGoods {
    std::uint32_t idType = 0;
    std::uint32_t dwCategory = 0; // EMONEY_GOODS_* bits
    std::uint32_t dwHotSale = 0;  // non-zero: marked as a hot sale
    std::uint32_t dwNewSale = 0;  // non-zero: marked as new
    std::string strText;          // the description (game text)
};
constexpr std::uint32_t EMONEY_GOODS_ITEMS = 1;
constexpr std::uint32_t EMONEY_GOODS_PHANTLINGS = 2;
constexpr std::uint32_t EMONEY_GOODS_EQUIPMENT = 4;
constexpr std::uint32_t EMONEY_GOODS_FEATURED = 8;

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
    // The good's entry of the emoney list, or null (an NPC shop's good, an
    // entry that holds only its type, past the end).
    const SEmoneyGoods* GetItemType(int nIndex) const;
    const char* GetName() const { return m_szName; }
    int GetListKind() const { return m_nListKind; }

    // Turns the role of a shop's id to the hero when the shop opens (the
    // shell installs it: the world lies above this layer; null: none).
    using FacingHook = void (*)(std::uint32_t idRole);
    static void SetFacingHook(FacingHook fn) { s_fnFacing = fn; }

private:
    struct SGood {
        std::unique_ptr<CItem> pItem;
        std::unique_ptr<SEmoneyGoods> pEmoney; // null for an NPC shop's good
    };
    bool BuildList(std::uint32_t idShop);
    bool AddGood(std::uint32_t idType, std::unique_ptr<SEmoneyGoods> pEmoney);
    static void NoShopLine();
    // Good nIndex of the open shop; null out of range, or with the line
    // saying no shop is open.
    const SGood* GoodAt(int nIndex) const;

    std::uint32_t m_idShop = 0;
    char m_szName[32] = {};
    bool m_bOpen = false;
    int m_nListKind = 0;
    int m_nCurrency = 0;
    std::deque<SGood> m_dequeGoods;
    static inline FacingHook s_fnFacing = nullptr;
};
