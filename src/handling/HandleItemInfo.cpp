// Whole item records from the server (type 1008): the hero's bag, second
// item list and equipment take the item, or an item the hero has is updated.
#include "feature/Auction.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "time/TimeSource.h"

#include <memory>

using namespace handlershared;

namespace {

constexpr std::uint32_t TEXT_ITEM_WORN_OUT = 200611;

void Fill(CItem& item, const CMsgItemInfo& msg) {
    item.m_bValid = msg.IsItemValid() ? 1 : 0;
    item.m_usDurability = msg.GetDurability();
    item.m_usMaxDurability = msg.GetMaxDurability();
    item.m_ucGem[0] = msg.GetGem(0);
    item.m_ucGem[1] = msg.GetGem(1);
    item.m_dwStoredExp = msg.GetStoredExp();
    item.m_nAmount = msg.GetAmount();
    item.m_dwAddition = msg.GetAddition();
    item.m_nExtra = static_cast<std::int32_t>(msg.GetPoint());
    item.m_ucStatus = static_cast<std::uint8_t>(msg.GetGrade());
    item.LoadSuit();
}

// A new item made from the record.
std::shared_ptr<CItem> MakeItem(const CMsgItemInfo& msg) {
    auto pItem = std::make_shared<CItem>(msg.GetId(), msg.GetType());
    Fill(*pItem, msg);
    return pItem;
}

void WornOut(const CItem& item) {
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, CHero::DataSetText(TEXT_ITEM_WORN_OUT),
                             item.m_szName);
}

CItem* WornById(OBJID id) {
    for (int i = 1; i <= POSITION_LAST; ++i)
        if (CItem* p = g_objHero.GetEquipment(i); p && p->GetID() == id)
            return p;
    return nullptr;
}

void HeroItem(const CMsgItemInfo& msg) {
    const OBJID id = msg.GetId();
    if (msg.GetDurability() == 0)
        if (CItem* pWorn = WornById(id); pWorn && pWorn->m_usDurability > 0)
            WornOut(*pWorn);
    auto pItem = std::make_shared<CItem>(id, msg.GetType());
    Fill(*pItem, msg);
    switch (const int nPosition = msg.GetPosition()) {
    case ITEMINFO_POS_BAG:
        // The new record replaces the one the hero held, wherever it was.
        g_objHero.TakeItem2(id);
        g_objHero.TakeBagItem(id);
        g_objHero.AddBagItem(std::move(pItem));
        PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
        break;
    case ITEMINFO_POS_LIST2:
        // One record per id: an older one in either list gives way.
        g_objHero.TakeBagItem(id);
        g_objHero.TakeItem2(id);
        g_objHero.AddItem2(std::move(pItem));
        PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
        break;
    case ITEMINFO_POS_AUCTION:
        if (CAuction* pAuction = g_objHero.GetAuction())
            pAuction->AddItem(id);
        PostCmdToMainWnd(UICMD_AUCTION_INCOME_REFRESH_B, 0);
        break;
    case ITEMINFO_POS_NONE:
        break;
    default:
        if (nPosition > POSITION_LAST) {
            LogMsg("item info: position %d refused", nPosition);
            return;
        }
        g_objHero.SetEquipment(nPosition, std::move(pItem));
        PostCmdToMainWnd(UICMD_SKILL_BAR_STATE, 0);
        break;
    }
    PostCmdToMainWnd(UICMD_TASK_PANEL_REFRESH, 0);
}

void UpdateItem(const CMsgItemInfo& msg) {
    const OBJID id = msg.GetId();
    CItem* pItem = g_objHero.FindBagItem(id);
    const bool bInBag = pItem != nullptr;
    if (!pItem)
        pItem = WornById(id);
    if (!pItem)
        return;
    if (pItem->GetType() != msg.GetType())
        pItem->m_idType = msg.GetType();
    if (pItem->m_usDurability > 0 && msg.GetDurability() == 0)
        WornOut(*pItem);
    Fill(*pItem, msg);
    if (bInBag) {
        PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
        return;
    }
    // The worn item moves to the record's position when that is a position.
    const int nPosition = msg.GetPosition();
    if (nPosition >= 1 && nPosition <= POSITION_LAST &&
        g_objHero.GetEquipment(nPosition) != pItem) {
        for (int i = 1; i <= POSITION_LAST; ++i)
            if (g_objHero.GetEquipment(i) == pItem) {
                g_objHero.SetEquipment(nPosition, g_objHero.TakeEquipment(i));
                break;
            }
    }
    PostCmdToMainWnd(UICMD_EQUIP_CHANGED, 0);
}

// The look preview of another player's equipment takes the item; one it
// keeps at no place (position 11, or the suit position without sub-slot
// flags) is let go again.
void EquipViewItem(const CMsgItemInfo& msg) {
    const int nPosition = msg.GetPosition();
    if (nPosition == 0)
        return;
    CDummy& view = g_objHero.GetDummy(0);
    auto* pItem = new CItem(msg.GetId(), msg.GetType());
    Fill(*pItem, msg);
    bool bHeld = false;
    if (view.SetEquipment(nPosition, pItem)) {
        for (int i = 0; i < DUMMY_SUB_SLOTS && !bHeld; ++i)
            bHeld = view.GetEquipment(nPosition, i) == pItem;
    }
    if (!bHeld)
        delete pItem;
    PostCmdToMainWnd(UICMD_EQUIP_VIEW_CHANGED, 0);
}

// The item cache of other players' items: the item waits there with the
// time it came, and the item tip window is asked to show it.
void CachedItem(const CMsgItemInfo& msg) {
    COtherItem* pCache = g_objHero.GetOtherItem();
    if (!pCache)
        return;
    const std::uint32_t dwNow = timeGetTime();
    pCache->AddItem(MakeItem(msg), dwNow);
    // The window reads the item id from the pair's second value.
    PostMainDlgCmdPair(UICMD_ITEM_INFO_SHOW, dwNow, msg.GetId());
}

} // namespace

void HandleItemInfo(const CMsgItemInfo& msg) {
    switch (msg.GetKind()) {
    case ITEMINFO_HERO:
        HeroItem(msg);
        break;
    case ITEMINFO_TRADE:
        g_objHero.OnOtherTradeItem(MakeItem(msg));
        break;
    case ITEMINFO_UPDATE:
        UpdateItem(msg);
        break;
    case ITEMINFO_EQUIP_VIEW:
        EquipViewItem(msg);
        break;
    case ITEMINFO_BOOTH:
    case ITEMINFO_LONG_BOOTH:
        g_objHero.GetBoothView(msg.GetKind() == ITEMINFO_BOOTH ? 0 : 1).AddItem(MakeItem(msg));
        break;
    case ITEMINFO_CACHE:
        CachedItem(msg);
        break;
    default:
        break;
    }
}
