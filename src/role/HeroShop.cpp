// The hero's requests to the NPC shop it has open: buying one piece of an
// item type and selling an item of its own.
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Shop.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgItem.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"

namespace {

constexpr int HEROSHOP_ACT_BUY = 1;
constexpr int HEROSHOP_ACT_SELL = 2;
constexpr std::uint32_t HEROSHOP_TEXT_BAG_FULL = 100045;
constexpr std::uint32_t HEROSHOP_TEXT_NO_MONEY = 100039;
// The most money a hero may hold; a sale past it is not asked for.
constexpr std::uint64_t HEROSHOP_MONEY_LIMIT = 4000000000ull;

const CRoleRecord* HeroShopTypeRecord(std::uint32_t idType) {
    IRoleData* pData = RoleDataExQuery();
    return pData != nullptr ? pData->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType) : nullptr;
}

void HeroShopRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// What the shop pays: a third of the price, less as the item wears, at
// least 1; nothing for an item without a maximum durability.
std::uint32_t HeroShopSellPrice(const CItem& item) {
    const std::uint32_t dwMax = item.m_usMaxDurability;
    if (dwMax == 0)
        return 0;
    std::uint32_t dwPrice = item.m_dwPrice;
    if (dwPrice == 0)
        if (const CRoleRecord* pType = HeroShopTypeRecord(item.GetType()))
            dwPrice = pType->U32(ItemTypeLayout::PRICE);
    // The product wraps at 32 bits, as the shop reckons it.
    const std::uint32_t dwWorth = static_cast<std::uint32_t>(item.m_usDurability) * dwPrice;
    const std::uint32_t dwSell = dwWorth / dwMax / 3;
    return dwSell > 0 ? dwSell : 1;
}

bool HeroShopSend(std::uint32_t idShop, std::uint32_t dwData, int nAction) {
    CMsgItem msg;
    return msg.Create(idShop, dwData, nAction) && msg.Send();
}

} // namespace

int CHero::BuyItem(OBJID idType) {
    IRoleData* pData = RoleDataExQuery();
    const CRoleRecord* pType =
        pData != nullptr ? pData->NeedRecord(ROLETABLE_ITEM_TYPE_INFO, idType, "type", "buy")
                         : nullptr;
    if (pType == nullptr) {
        LogMsg("buy: item type %u has no record", idType);
        return 0;
    }
    bool bRoom = GetItemAmount() < BAG_ITEM_LIMIT;
    if (!bRoom) {
        // A full bag still takes a piece onto the first stack of the type.
        const int nMaxStack = pType->U8(ItemTypeLayout::COUNT);
        for (int i = 0; i < GetItemAmount() && nMaxStack != 0; ++i) {
            const CItem* pItem = GetItemByIndex(i);
            if (pItem != nullptr && pItem->GetType() == idType) {
                bRoom = pItem->m_nAmount < nMaxStack;
                break;
            }
        }
    }
    if (!bRoom) {
        HeroShopRedLine(HEROSHOP_TEXT_BAG_FULL);
        return 0;
    }
    if (GetMoney() < pType->U32(ItemTypeLayout::PRICE)) {
        HeroShopRedLine(HEROSHOP_TEXT_NO_MONEY);
        return 0;
    }
    // With no shop open the shop's own line says so; a request without a
    // seller would only be refused.
    const std::uint32_t idShop = GetShop().GetShopId();
    if (idShop == 0)
        return 0;
    return HeroShopSend(idShop, idType, HEROSHOP_ACT_BUY) ? 1 : 0;
}

int CHero::SellItem(OBJID idItem) {
    const CItem* pItem = FindBagItem(idItem);
    if (pItem == nullptr) {
        // Worn items may be sold too; the second item list may not.
        pItem = FindItem(idItem);
        if (pItem != nullptr && FindItem2(idItem) == pItem)
            pItem = nullptr;
    }
    if (pItem == nullptr) {
        LogMsg("sell: the hero has no item %u", idItem);
        return 0;
    }
    if (GetMoney() + HeroShopSellPrice(*pItem) > HEROSHOP_MONEY_LIMIT) {
        PostCmdToMainWnd(UICMD_SELL_LIMIT, 0);
        return 0;
    }
    const std::uint32_t idShop = GetShop().GetShopId();
    if (idShop == 0)
        return 0;
    return HeroShopSend(idShop, idItem, HEROSHOP_ACT_SELL) ? 1 : 0;
}
