// The server's answers about the hero's items (type 1009): items leave, are
// worn or taken off, wear down, move between the bag and the second list, and
// the ping comes back.
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/ImgNumCounter.h"
#include "role/Player.h"
#include "sound/Sound.h"
#include "time/TimeSource.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <memory>

using namespace handlershared;

namespace {

// Applies the server's item answers to the hero's bag, second list, equipment and booths, then
// posts interface commands so that the windows redraw. HandleItem picks the work by action, and
// the meaning of the id and data fields changes with it: the id may be an item, a position or a
// role. Items are owned by unique_ptr, so a Take call whose result is passed on moves the item,
// and one whose result is dropped destroys it. Worn items must be taken out before their place is
// filled, or they could not go back to the bag.
constexpr std::uint32_t TEXT_ITEM_BROKEN = 100105;
constexpr std::uint32_t TEXT_ITEM_WEARING = 100106;
constexpr std::uint32_t TEXT_MODIFY_FAILED = 200576;
constexpr std::uint32_t TEXT_MODIFY_DONE = 200575;
constexpr std::uint32_t TEXT_KO_BEATEN = 10473;
constexpr std::uint32_t TEXT_KO_HELD = 10474;

// Durability at or below this warns when it falls.
constexpr int DURABILITY_WARN = 100;
// Tied to the flag count, so the array given to GetStateFlags and the loop over the sub-slots have
// the same length.
constexpr int SUBSLOT_AMOUNT = ITEM_STATE_FLAG_AMOUNT;

// The team window redraws the hero's own member record.
void PostOwnTeamRecord() {
    // A negative index means there is no own record to redraw, and nothing is posted.
    if (const int nIndex = g_objHero.GetOwnTeamIndex(); nIndex >= 0)
        Post(UICMD_TEAM_SELF_CHANGED, nIndex);
}

// The item goes back to the bag unless the bag holds it already.
void ReturnToBag(std::unique_ptr<CItem> pItem) {
    // Takes ownership in either case: null is accepted, and an item whose id is already in the bag
    // is destroyed when the parameter goes out of scope.
    if (pItem && !g_objHero.FindBagItem(pItem->GetID()))
        g_objHero.AddBagItem(std::move(pItem));
}

// The treasure worn in a sub-slot leaves all its sub-slots.
std::unique_ptr<CItem> TakeSubSlot(int nSubSlot) {
    // The item is looked up by slot but taken by id, which is how it leaves its other sub-slots
    // too. An empty slot gives null, which ReturnToBag accepts.
    CItem* p = g_objHero.GetSubSlotItem(nSubSlot);
    return p ? g_objHero.TakeSubSlotItem(p->GetID()) : nullptr;
}

// The suit position: the new item fills the sub-slots its state flags name.
void EquipSuit(std::unique_ptr<CItem> pItem) {
    int flags[SUBSLOT_AMOUNT] = {};
    pItem->GetStateFlags(flags);
    int nFilled = 0;
    for (int f : flags)
        nFilled += f;
    // Without state flags the item is worn as ordinary equipment at the suit position, and the
    // sub-slots are not touched.
    if (nFilled == 0) {
        ReturnToBag(g_objHero.TakeEquipment(ITEM_POSITION_SUIT));
        g_objHero.SetEquipment(ITEM_POSITION_SUIT, std::move(pItem));
        return;
    }
    // Sub-slots 1 and 2 are a pair: a one-slot item meant for a taken one of
    // them while the other is free goes into the free one, and the item worn
    // there stays worn. Only with both taken does the worn one go back.
    if (nFilled == 1 && (flags[1] || flags[2])) {
        const int nWanted = flags[1] ? 1 : 2;
        // Gives the partner of the pair: 3 - 1 is 2 and 3 - 2 is 1.
        const int nOther = 3 - nWanted;
        // With slot 1 wanted but taken and slot 2 free, flag 1 is cleared and flag 2 set, so the
        // mask below becomes 4 and the item in slot 1 is not returned.
        if (g_objHero.GetSubSlotItem(nWanted) && !g_objHero.GetSubSlotItem(nOther)) {
            flags[nWanted] = 0;
            flags[nOther] = 1;
        }
    }
    unsigned uMask = 0;
    for (int i = 0; i < SUBSLOT_AMOUNT; ++i) {
        if (!flags[i])
            continue;
        // Flags 0 and 2 give the mask 1 + 4 = 5. The slots are emptied while the mask is built,
        // before the new item goes in. A worn item that spans both goes back once, since the first
        // take clears its other slot as well.
        uMask |= 1u << i;
        if (g_objHero.GetSubSlotItem(i))
            ReturnToBag(TakeSubSlot(i));
    }
    g_objHero.SetSubSlotItems(uMask, std::move(pItem));
}

void Equip(const CMsgItem& msg) {
    // The id names the item and the data holds the position, which must be 1 to 11 before it
    // reaches the equipment calls.
    const OBJID id = msg.GetItemId();
    const int nPosition = static_cast<int>(msg.GetData());
    if (nPosition < 1 || nPosition > 11) {
        LogMsg("item record: equip position %d refused", nPosition);
        return;
    }
    // Taking the item out of the bag first also makes this the test for where it was; the second
    // list is searched separately below.
    if (std::unique_ptr<CItem> pItem = g_objHero.TakeBagItem(id)) {
        if (nPosition == ITEM_POSITION_SUIT) {
            EquipSuit(std::move(pItem));
        } else {
            // The old item must leave before SetEquipment fills the place, so that it can return
            // to the bag.
            ReturnToBag(g_objHero.TakeEquipment(nPosition));
            g_objHero.SetEquipment(nPosition, std::move(pItem));
        }
        Post(UICMD_ITEMS_CHANGED);
        Post(UICMD_EQUIP_CHANGED);
        Post(UICMD_HERO_ATTR_CHANGED2);
        Post(UICMD_SKILL_BAR_STATE);
    }
    if (std::unique_ptr<CItem> pItem = g_objHero.TakeItem2(id)) {
        ReturnToBag(g_objHero.TakeEquipment(nPosition));
        g_objHero.SetEquipment(nPosition, std::move(pItem));
        Post(UICMD_ITEMS_CHANGED);
        Post(UICMD_EQUIP_CHANGED);
        Post(UICMD_HERO_ATTR_CHANGED2);
    }
    PostOwnTeamRecord();
}

void Unequip(const CMsgItem& msg) {
    const int nPosition = static_cast<int>(msg.GetData());
    if (nPosition < 1 || nPosition > 11) {
        LogMsg("item record: unequip position %d refused", nPosition);
        return;
    }
    std::unique_ptr<CItem> pItem;
    // At the suit position the sub-slots are searched by item id first. When that finds nothing,
    // the item worn there without sub-slots is taken instead, matching the two ways EquipSuit can
    // wear one.
    if (nPosition == ITEM_POSITION_SUIT)
        pItem = g_objHero.TakeSubSlotItem(msg.GetItemId());
    if (!pItem)
        pItem = g_objHero.TakeEquipment(nPosition);
    ReturnToBag(std::move(pItem));
    Post(UICMD_ITEMS_CHANGED);
    Post(UICMD_EQUIP_CHANGED);
    Post(UICMD_HERO_ATTR_CHANGED2);
    PostOwnTeamRecord();
}

// A KO count of the item: a count above the item's beats its record.
void KoCount(const CMsgItem& msg) {
    // Set before the item lookup, so it happens even when the bag does not hold the item.
    g_objHero.SetKoCounterShown();
    const CItem* pItem = g_objHero.FindBagItem(msg.GetItemId());
    if (!pItem)
        return;
    const std::uint32_t dwCount = msg.GetData();
    // The comparison is strict: with 50 on the item, a count of 51 beats it and a count of 50 does
    // not. The item's own count is only read here.
    const bool bBeaten = pItem->GetKoCount() < dwCount;
    CKoCounter* pCounter = g_objHero.GetKoCounter();
    if (pCounter)
        pCounter->SetFamily(bBeaten ? "CountB" : "CountK");
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM,
                             CHero::DataSetText(bBeaten ? TEXT_KO_BEATEN : TEXT_KO_HELD), dwCount);
    char szCount[16];
    // The largest 32-bit count has ten digits, so sixteen bytes hold it with its terminator.
    std::snprintf(szCount, sizeof szCount, "%u", dwCount);
    if (pCounter)
        pCounter->ShowNumber(szCount);
    PlaySound(KOCOUNTER_MILESTONE_SOUND, 0, 100, 1);
}

void Durability(const CMsgItem& msg) {
    // Here the id field carries the position, unlike in Equip and Unequip, where the data does.
    const int nPosition = static_cast<int>(msg.GetItemId());
    if (nPosition < 1 || nPosition > 11) {
        LogMsg("item record: durability position %d refused", nPosition);
        return;
    }
    CItem* pItem = g_objHero.GetEquipment(nPosition);
    if (!pItem)
        return;
    // Read as signed, so a value with the top bit set is negative and counts as broken, like 0.
    const auto nNew = static_cast<std::int32_t>(msg.GetData());
    if (nNew <= 0) {
        // The line must be written before the take below, which destroys the item that owns the
        // name.
        g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, CHero::DataSetText(TEXT_ITEM_BROKEN),
                                 pItem->m_szName);
        g_objHero.TakeEquipment(nPosition);
    } else {
        // Warns only on a fall: 120 to 100 warns, 100 to 100 does not, and neither does a rise
        // from 80 to 90.
        if (nNew <= DURABILITY_WARN && nNew < pItem->m_usDurability) {
            const char* pszFormat = CHero::DataSetText(TEXT_ITEM_WEARING);
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, pszFormat, pItem->m_szName);
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, pszFormat, pItem->m_szName);
        }
        pItem->m_usDurability = static_cast<std::uint16_t>(nNew);
    }
    Post(UICMD_EQUIP_CHANGED);
}

void EquipGone(const CMsgItem& msg) {
    const int nPosition = static_cast<int>(msg.GetData());
    if (nPosition < 1 || nPosition > 11) {
        LogMsg("item record: position %d refused", nPosition);
        return;
    }
    // A different id at the position is only logged; the item worn there is removed all the same.
    if (CItem* pItem = g_objHero.GetEquipment(nPosition);
        pItem && pItem->GetID() != msg.GetItemId())
        LogMsg(BRISEL_LOG_STAR
               "ASSERT(pItem->GetID() == m_pInfo->id) in %d line of %s" BRISEL_LOG_STAR,
               __LINE__, "MsgItem");
    g_objHero.TakeEquipment(nPosition);
    Post(UICMD_EQUIP_CHANGED);
}

} // namespace

void HandleItem(const CMsgItem& msg) {
    const OBJID id = msg.GetItemId();
    switch (msg.GetAction()) {
    case ITEMACT_DROP:
        // Both lists are tried because the record does not say which one holds the item. The
        // dropped results destroy it, and the windows are told even if neither list had it.
        g_objHero.TakeBagItem(id);
        g_objHero.TakeItem2(id);
        Post(UICMD_ITEMS_CHANGED);
        Post(UICMD_TRADE_ITEM_REMOVED, static_cast<int>(id));
        Post(UICMD_TASK_PANEL_REFRESH);
        break;
    case ITEMACT_EQUIP:
        Equip(msg);
        break;
    case ITEMACT_UNEQUIP:
        Unequip(msg);
        break;
    case ITEMACT_DEPOT_MONEY:
        g_objHero.SetDepotMoney(msg.GetData(), msg.GetDataHigh());
        Post(UICMD_ITEMS_CHANGED);
        break;
    case ITEMACT_DURABILITY:
        Durability(msg);
        break;
    case ITEMACT_EQUIP_GONE:
        EquipGone(msg);
        break;
    case ITEMACT_BOOTH_ADD:
    case ITEMACT_BOOTH_ADD2:
        g_objHero.GetBooth().AddItem(id, msg.GetData(), 0, 0,
                                     msg.GetAction() == ITEMACT_BOOTH_ADD2 ? 1 : 0);
        break;
    case ITEMACT_BOOTH_DEL:
        // The data is a booth id. The open view and the hero's own booth are checked separately,
        // so one record can remove the item from both.
        if (CBoothView& view = g_objHero.GetBoothView(0);
            view.IsOpen() && msg.GetData() == view.GetId())
            view.DelItem(id);
        if (msg.GetData() == g_objHero.GetBooth().GetId())
            g_objHero.GetBooth().DelItem(id, 0);
        break;
    case ITEMACT_BOOTH_VIEW_DEL:
        if (CBoothView& view = g_objHero.GetBoothView(0);
            view.IsOpen() && msg.GetData() == view.GetId())
            view.DelItem(id);
        break;
    case ITEMACT_SET_DURABILITY:
        // Sets the value directly, without the warning or the removal at 0 that Durability has.
        if (CItem* pItem = g_objHero.FindItem(id))
            pItem->m_usDurability = msg.GetDataLow16();
        Post(UICMD_ITEMS_CHANGED);
        Post(UICMD_EQUIP_CHANGED);
        break;
    case ITEMACT_MARRY_EFFECT:
        // The id is a role's here, not an item's.
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 1))
            pRole->AddEffect("marry");
        break;
    case ITEMACT_PING:
        // The check value is taken as an earlier reading of the same millisecond clock, so 5000
        // now and 4920 in the record give a ping of 80.
        g_nPing = static_cast<int>(timeGetTime() - msg.GetCheck());
        g_objHero.OnPingAnswer();
        break;
    case ITEMACT_KO_COUNT:
        KoCount(msg);
        break;
    case ITEMACT_TO_LIST2:
        // The item itself changes lists, ownership passing straight from one to the other, so its
        // fields stay as they were.
        g_objHero.AddItem2(g_objHero.TakeBagItem(id));
        Post(UICMD_ITEMS_CHANGED);
        break;
    case ITEMACT_FROM_LIST2:
        g_objHero.AddBagItem(g_objHero.TakeItem2(id));
        Post(UICMD_ITEMS_CHANGED);
        break;
    case ITEMACT_REFRESH:
        Post(UICMD_ITEMS_CHANGED);
        break;
    case ITEMACT_MODIFY:
        // Only 0 and 1 have a text; other values are ignored without a message.
        if (msg.GetData() == 0 || msg.GetData() == 1)
            g_objChatMsgList.AddMsg(
                CHero::DataSetText(msg.GetData() == 0 ? TEXT_MODIFY_FAILED : TEXT_MODIFY_DONE),
                CHAT_CHANNEL_HINT_SECOND);
        break;
    default:
        break;
    }
}
