/*
 * Turns a shop id into a list of item objects the windows can show. Open closes the previous shop,
 * has BuildList fill the deque through AddGood, and only then marks the shop open and sets its
 * currency. The getters depend on that open flag, and while it is off they print a red line to the
 * chat, so callers that want silence ask IsOpen first. The shop owns its goods: pointers from
 * GetItem and GetItemType end with Close or the next Open.
 */
#include "feature/Shop.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "roledata/RoleData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t TEXT_NO_SHOP_OPEN = 100083;
constexpr std::uint32_t TEXT_NO_SHOP = 100084;

void ShopRedLine(const char* pszText) {
    g_objChatMsgList.AddMsg(pszText, CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
}

} // namespace

// Constructor and destructor are defined here because the header only declares CItem, and deleting
// the goods through unique_ptr needs the complete type.
CShop::CShop() = default;

CShop::~CShop() {
    Close();
}

void CShop::NoShopLine() {
    ShopRedLine(GameDataSetQuery()->GetStr(TEXT_NO_SHOP_OPEN));
}

bool CShop::Open(std::uint32_t idShop) {
    // Closing comes before the checks, so a refused id also leaves the former shop closed.
    Close();
    if (idShop == 0) {
        ShopRedLine(GameDataSetQuery()->GetStr(TEXT_NO_SHOP));
        return false;
    }
    // On failure m_bOpen is still false, so goods added before the failure stay out of reach of
    // the getters.
    if (!BuildList(idShop))
        return false;
    m_bOpen = true;
    m_idShop = idShop;
    // The shop's NPC, when in view, turns to the hero, however the shop
    // was opened (a click on it, or the server's word).
    if (s_fnFacing != nullptr)
        s_fnFacing(idShop);
    if (idShop == static_cast<std::uint32_t>(SHOP_ID_EMONEY)) {
        m_nCurrency = 1;
    } else {
        const CRoleRecord* pShop = RoleDataExQuery()->GetRecord(ROLETABLE_SHOP, idShop);
        m_nCurrency = pShop != nullptr ? static_cast<int>(pShop->U32(ShopLayout::CURRENCY)) : 0;
    }
    return true;
}

void CShop::Close() {
    if (!m_bOpen)
        return;
    m_bOpen = false;
    m_nCurrency = 0;
    m_dequeGoods.clear();
}

// Takes ownership of pEmoney, which may be null. A false answer stops BuildList, and with it Open,
// so a single good that can't be created keeps the whole shop closed.
bool CShop::AddGood(std::uint32_t idType, std::unique_ptr<SEmoneyGoods> pEmoney) {
    auto pItem = std::make_unique<CItem>();
    if (!pItem->Create(SHOP_GOODS_ITEM_ID, idType)) {
        char sz[96];
        // The comma is the full-width one of the game's code page (GBK A3 AC).
        std::snprintf(sz, sizeof sz, "create item for shop error\xA3\xACIdType=%u!", idType);
        ShopRedLine(sz);
        return false;
    }
    pItem->m_bValid = 1;
    m_dequeGoods.push_back(SGood{std::move(pItem), std::move(pEmoney)});
    return true;
}

bool CShop::BuildList(std::uint32_t idShop) {
    // Needed although Open has called Close: Close returns early when no shop is open and would
    // leave the goods of an earlier failed build here.
    m_dequeGoods.clear();
    IRoleData* pData = RoleDataExQuery();
    if (idShop == static_cast<std::uint32_t>(SHOP_ID_EMONEY)) {
        const int nAmount = pData->GetRecordAmount(ROLETABLE_EMONEY_GOODS);
        for (int i = 0; i < nAmount; ++i) {
            const CRoleRecord* pEntry = pData->GetRecordByIndex(ROLETABLE_EMONEY_GOODS, i);
            if (pEntry == nullptr)
                continue;
            std::unique_ptr<SEmoneyGoods> pGoods;
            // An entry shorter than the full layout holds no category, flags or text to read; its
            // good is still listed, with a null pEmoney.
            if (pEntry->Size() >= EmoneyGoodsLayout::SIZE) {
                pGoods = std::make_unique<SEmoneyGoods>();
                pGoods->idType = pEntry->U32(EmoneyGoodsLayout::TYPE);
                pGoods->dwCategory = pEntry->U32(EmoneyGoodsLayout::CATEGORY);
                pGoods->dwHotSale = pEntry->U32(EmoneyGoodsLayout::HOT_SALE);
                pGoods->dwNewSale = pEntry->U32(EmoneyGoodsLayout::NEW_SALE);
                pGoods->strText =
                    pEntry->Text(EmoneyGoodsLayout::TEXT, EmoneyGoodsLayout::TEXT_SIZE);
            }
            if (!AddGood(pEntry->U32(EmoneyGoodsLayout::TYPE), std::move(pGoods)))
                return false;
        }
        m_szName[0] = '\0';
        m_nListKind = 1;
        return true;
    }
    const CRoleRecord* pShop = pData->NeedRecord(ROLETABLE_SHOP, idShop, "shop", "CShop::Open");
    if (pShop == nullptr) {
        LogMsg("shop %u: no shop record", idShop);
        return false;
    }
    m_nListKind = static_cast<int>(pShop->U32(ShopLayout::LIST_KIND));
    const std::string name = pShop->Text(ShopLayout::NAME, ShopLayout::NAME_SIZE);
    std::snprintf(m_szName, sizeof m_szName, "%s", name.c_str());
    // The stored amount is capped at MAX_GOODS, which bounds the offsets read below. Good i lies
    // at TYPES + 4 * i, so the third one (i = 2) is at TYPES + 8.
    const std::uint32_t nAmount =
        std::min<std::uint32_t>(pShop->U32(ShopLayout::AMOUNT), ShopLayout::MAX_GOODS);
    for (std::uint32_t i = 0; i < nAmount; ++i)
        if (!AddGood(pShop->U32(ShopLayout::TYPES + 4 * static_cast<std::size_t>(i)), nullptr))
            return false;
    return true;
}

std::uint32_t CShop::GetShopId() const {
    if (m_bOpen)
        return m_idShop;
    NoShopLine();
    return 0;
}

int CShop::GetPriceKind() const {
    if (m_bOpen)
        return m_nCurrency;
    NoShopLine();
    return 0;
}

int CShop::GetItemAmount() const {
    if (m_bOpen)
        return static_cast<int>(m_dequeGoods.size());
    NoShopLine();
    return 0;
}

const CShop::SGood* CShop::GoodAt(int nIndex) const {
    if (!m_bOpen) {
        NoShopLine();
        return nullptr;
    }
    // The sign is tested first, as a negative index cast to std::size_t would turn into a huge
    // one.
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= m_dequeGoods.size())
        return nullptr;
    return &m_dequeGoods[static_cast<std::size_t>(nIndex)];
}

CItem* CShop::GetItem(int nIndex) const {
    const SGood* pGood = GoodAt(nIndex);
    return pGood != nullptr ? pGood->pItem.get() : nullptr;
}

const SEmoneyGoods* CShop::GetItemType(int nIndex) const {
    const SGood* pGood = GoodAt(nIndex);
    return pGood != nullptr ? pGood->pEmoney.get() : nullptr;
}
