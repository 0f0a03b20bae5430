// Whole item records from the server (type 1008): the hero's bag, second
// item list and equipment take the item, or an item the hero has is updated.
#include "feature/Auction.h"
#include "feature/BoothView.h"
#include "feature/CardManager.h"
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
constexpr std::uint32_t TEXT_COUNTER_UP = 201112;
constexpr std::uint32_t TEXT_COUNTER_DOWN = 201113;
constexpr int CARD_COUNTER_UP = 10023;
constexpr int CARD_COUNTER_DOWN = 10024;
// A text of the record: the list holds at most 969 bytes.
constexpr std::size_t ITEM_TEXT_SIZE = 970;

void Fill(CItem& item, const CMsgItemInfo& msg) {
    item.m_bValid = msg.IsItemValid() ? 1 : 0;
    item.m_usDurability = msg.GetDurability();
    item.m_usMaxDurability = msg.GetMaxDurability();
    item.m_ucGem[0] = msg.GetGem(0);
    item.m_ucGem[1] = msg.GetGem(1);
    item.m_dwStoredExp = msg.GetStoredExp();
    item.m_nAmount = msg.GetAmount();
    item.m_dwAddition = msg.GetAddition();
    item.LoadAddition();
    item.m_nExtra = static_cast<std::int32_t>(msg.GetPoint());
    item.m_ucStatus = static_cast<std::uint8_t>(msg.GetGrade());
    item.m_usValue16 = msg.GetValue16();
    for (int i = 0; i < 4; ++i)
        item.m_usSlotEntry[i] = msg.GetInscription(i);
    // The texts when the list holds them; an item keeps the ones it had
    // otherwise.
    char szText[ITEM_TEXT_SIZE];
    if (msg.GetTextCount() > 0 && msg.GetText(0, szText, sizeof szText))
        item.m_strText1 = szText;
    if (msg.GetTextCount() > 1 && msg.GetText(1, szText, sizeof szText))
        item.m_strDesc = szText;
    item.LoadSuit();
}

// A new item made from its type and the record; null (with a log line) when
// the item cannot be made (an id or type of 0, a type the tables lack): the
// record then changes nothing.
std::unique_ptr<CItem> MakeItem(const CMsgItemInfo& msg) {
    const OBJID id = msg.GetId();
    const std::uint32_t idType = msg.GetType();
    auto pItem = std::make_unique<CItem>();
    if (!pItem->Create(id, idType)) {
        LogMsg("item info: item %u of type %u refused", id, idType);
        return nullptr;
    }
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

// The counter of a held item moved: a card and a line say which way.
void CounterMoved(const CItem& held, const CMsgItemInfo& msg) {
    const auto nCounter = static_cast<std::int32_t>(msg.GetPoint());
    if (nCounter == held.m_nExtra)
        return;
    const bool bUp = held.m_nExtra < nCounter;
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddCard(bUp ? CARD_COUNTER_UP : CARD_COUNTER_DOWN);
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND,
                             CHero::DataSetText(bUp ? TEXT_COUNTER_UP : TEXT_COUNTER_DOWN),
                             held.m_szName);
}

void HeroItem(const CMsgItemInfo& msg) {
    const OBJID id = msg.GetId();
    if (msg.GetDurability() == 0)
        if (CItem* pWorn = WornById(id); pWorn && pWorn->m_usDurability > 0)
            WornOut(*pWorn);
    const CItem* pHeld = g_objHero.FindBagItem(id);
    if (pHeld == nullptr)
        pHeld = WornById(id);
    if (pHeld != nullptr)
        CounterMoved(*pHeld, msg);
    auto pItem = MakeItem(msg);
    if (!pItem)
        return;
    switch (const int nPosition = msg.GetPosition()) {
    case ITEMINFO_POS_BAG:
    case ITEMINFO_POS_LIST2:
        // One record per id: the new one replaces the one the hero held in
        // either list.
        g_objHero.TakeItem2(id);
        g_objHero.TakeBagItem(id);
        if (nPosition == ITEMINFO_POS_BAG)
            g_objHero.AddBagItem(std::move(pItem));
        else
            g_objHero.AddItem2(std::move(pItem));
        PostCmdToMainWnd(UICMD_ITEMS_CHANGED, 0);
        break;
    case ITEMINFO_POS_AUCTION:
        if (CAuction* pAuction = g_objHero.GetAuction())
            pAuction->AddItem(std::move(pItem));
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
    const bool bHadDurability = pItem->m_usDurability > 0;
    // Another type makes the item anew, with the new type's name and
    // requirements; a type the tables do not know leaves it as it was.
    if (pItem->GetType() != msg.GetType() && !pItem->Create(id, msg.GetType())) {
        LogMsg("item info: item %u cannot become type %u", id, msg.GetType());
        return;
    }
    if (bHadDurability && msg.GetDurability() == 0)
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
    std::unique_ptr<CItem> pMade = MakeItem(msg);
    if (!pMade)
        return;
    CItem* pItem = pMade.release();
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
    auto pItem = MakeItem(msg);
    if (!pItem)
        return;
    const std::uint32_t dwNow = timeGetTime();
    pCache->AddItem(std::move(pItem), dwNow);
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
        if (auto pItem = MakeItem(msg))
            g_objHero.OnOtherTradeItem(std::move(pItem));
        break;
    case ITEMINFO_UPDATE:
        UpdateItem(msg);
        break;
    case ITEMINFO_EQUIP_VIEW:
        EquipViewItem(msg);
        break;
    case ITEMINFO_BOOTH:
    case ITEMINFO_LONG_BOOTH:
        if (auto pItem = MakeItem(msg))
            g_objHero.GetBoothView(msg.GetKind() == ITEMINFO_BOOTH ? 0 : 1)
                .AddItem(std::move(pItem));
        break;
    case ITEMINFO_CACHE:
        CachedItem(msg);
        break;
    default:
        break;
    }
}
