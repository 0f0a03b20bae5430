// Wearing, taking off and repairing the hero's equipment, and the weapon
// sets: the requests with their local checks.
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "network/msg/MsgItem.h"
#include "role/ActionPose.h"
#include "role/Hero.h"
#include "role/Role.h"

namespace {

constexpr std::uint32_t EQUIP_TEXT_BAG_FULL = 100052;
constexpr std::uint32_t EQUIP_TEXT_WEAPON_SLOT = 100049;
constexpr std::uint32_t EQUIP_TEXT_BELT_WORN = 100048;
// No weapon or belt changes during a pose.
constexpr std::uint32_t EQUIP_TEXT_WHILE_ACTING = 100030;
constexpr int EQUIP_SLOT_TREASURES = 9;
constexpr int EQUIP_SUB_SLOTS = 4;

void EquipRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

} // namespace

// Slot 9 is tested first because it also lies inside 1 to 11: (9, 4) gives null, while (5, 4)
// reads slot 5 and ignores the 4.
CItem* CHero::GetEquipment(int nSlot, int nIndex) const {
    if (nSlot == EQUIP_SLOT_TREASURES)
        return nIndex >= 0 && nIndex < EQUIP_SUB_SLOTS ? GetSubSlotItem(nIndex) : nullptr;
    if (nSlot < 1 || nSlot > 11)
        return nullptr;
    return GetEquipment(nSlot);
}

// Returns true once the request has been made and sent; nothing worn changes here. The item must
// be in the bag and pass CanUseItem, and the switch then matches the slot with the position of the
// item's type, so a refusal costs no message.
bool CHero::EquipItem(int nSlot, OBJID id) {
    if (TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return false;
    CItem* pItem = FindBagItem(id);
    if (pItem == nullptr || !CanUseItem(*pItem))
        return false;
    // A few type positions are worn at a slot of another number.
    const int nPos = GetItemPosition(pItem->GetType());
    switch (nPos) {
    case 1:
    case 3:
        if (nSlot != nPos)
            return false;
        break;
    // Position 8 passes only with slot 7, and position 9 only with slot 8; slot 9 is the one with
    // sub-slots.
    case 8:
        if (nSlot != 7)
            return false;
        break;
    case 9:
        if (nSlot != 8)
            return false;
        break;
    case 4:
    case 5:
        if (IsPoseAction(m_Info.nAction)) {
            EquipRedLine(EQUIP_TEXT_WHILE_ACTING);
            return false;
        }
        // Positions 4 and 5 may go to either slot, so a type of position 5 passes with slot 4.
        if (nSlot != 4 && nSlot != 5) {
            EquipRedLine(EQUIP_TEXT_WEAPON_SLOT);
            return false;
        }
        break;
    case 6: {
        if (IsPoseAction(m_Info.nAction)) {
            EquipRedLine(EQUIP_TEXT_WHILE_ACTING);
            return false;
        }
        if (nSlot != 6)
            return false;
        // Only a worn item whose own position is 6 blocks the request; an item of another position
        // in slot 6 lets it through.
        const CItem* pWorn = GetEquipment(6);
        if (pWorn != nullptr && GetItemPosition(pWorn->GetType()) == 6) {
            EquipRedLine(EQUIP_TEXT_BELT_WORN);
            return false;
        }
        break;
    }
    default:
        break;
    }
    CMsgItem msg;
    return msg.Create(id, static_cast<std::uint32_t>(nSlot), ITEMACT_EQUIP) && msg.Send();
}

bool CHero::UnequipItem(int nSlot, int nIndex) {
    if (TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return false;
    // Checked before the lookup, so a full bag shows the red line even when the slot is empty.
    if (GetItemAmount() >= BAG_ITEM_LIMIT) {
        EquipRedLine(EQUIP_TEXT_BAG_FULL);
        return false;
    }
    const CItem* pItem = GetEquipment(nSlot, nIndex);
    if (pItem == nullptr)
        return false;
    CMsgItem msg;
    return msg.Create(pItem->GetID(), static_cast<std::uint32_t>(nSlot), ITEMACT_UNEQUIP) &&
           msg.Send();
}

bool CHero::RequestRepair(OBJID idItem, OBJID idNpc) {
    // A zero id on either side ends the call before a message is built.
    if (idItem == 0 || idNpc == 0)
        return false;
    CMsgItem msg;
    return msg.Create(idItem, 0, idNpc, 0, ITEMACT_REPAIR) && msg.Send();
}

bool CHero::SendWeaponAction(int nSlot) {
    CMsgItem msg;
    return msg.Create(0, 0, 0, static_cast<std::uint32_t>(nSlot), ITEMACT_WEAPON_SET) && msg.Send();
}
