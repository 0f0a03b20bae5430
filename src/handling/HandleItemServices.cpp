// Item records of other roles (type 1108), the hero's skill list (1103),
// weapon proficiencies (1104) and the results of the item services (1028).
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"

#include <memory>

using namespace handlershared;

namespace {

constexpr std::uint32_t TEXT_ITEM_EXCHANGED = 160443;

constexpr std::uint32_t WEAPON_MARK_NONE = 0xFFFFFFFFu;

// Writes the record's state onto an item that already has its id and type; neither is touched
// here, so the item must have been created first. LoadAddition and LoadSuit run after the fields
// set above them.
void Fill(CItem& item, const SMsgOtherItem& rec) {
    item.m_usDurability = rec.usDurability;
    item.m_usMaxDurability = rec.usMaxDurability;
    item.m_ucGem[0] = rec.ucGem1;
    item.m_ucGem[1] = rec.ucGem2;
    item.m_dwAddition = rec.ucAddition;
    item.LoadAddition();
    item.m_idOwner = rec.idOwner;
    item.m_dwItemValue = rec.dwItemValue;
    item.m_dwSpecial[0] = rec.ucSpecial1;
    item.m_dwSpecial[1] = rec.ucSpecial2;
    item.m_dwSpecial[2] = rec.dwSpecial3;
    item.LoadSuit();
}

// Slots count from 1, which leaves 0 free to mean that no slot holds the id. An empty slot gives
// null and is passed over.
int WornPosition(OBJID id) {
    for (int i = 1; i <= POSITION_LAST; ++i)
        if (CItem* p = g_objHero.GetEquipment(i); p && p->GetID() == id)
            return i;
    return 0;
}

// Kind 2: another role's look changes, or the hero's worn item is updated.
void OtherLook(const SMsgOtherItem& rec) {
    // An owner found in the player set takes only a changed look, and the return below holds for
    // positions without a case too. The hero's branch is reached only when this lookup finds
    // nobody.
    if (CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idOwner, 0)) {
        const int nType = static_cast<int>(rec.idType);
        switch (rec.ucPosition) {
        case ITEM_POSITION_HELMET:
            pRole->SetArmet(nType);
            break;
        case ITEM_POSITION_ARMOR:
            pRole->SetArmor(nType);
            break;
        case ITEM_POSITION_WEAPON:
            pRole->SetRWeapon(nType);
            // All ones means the record brings no mark, and the role keeps the key it has.
            // Otherwise the low 16 bits count: 0x00051234 sets 0x1234.
            if (rec.dwSpecial3 != WEAPON_MARK_NONE)
                pRole->SetRelationKey(0, static_cast<std::uint16_t>(rec.dwSpecial3 & 0xFFFF));
            break;
        default:
            break;
        }
        return;
    }
    if (rec.idOwner != g_objHero.GetID())
        return;
    const int nPosition = rec.ucPosition;
    // The position is a byte from the message and later picks the slot to fill, so 0 and anything
    // past POSITION_LAST stop here.
    if (nPosition < 1 || nPosition > POSITION_LAST) {
        LogMsg("other item: hero position %d refused", nPosition);
        return;
    }
    // The item is looked up by id, not by the record's position, so the two slots may differ: an
    // item worn in 4 with a record naming 5 is taken from 4 and put into 5. An item not worn is
    // left out.
    const int nWorn = WornPosition(rec.id);
    if (nWorn == 0)
        return;
    // Another type makes the worn item anew, with that type's name and
    // requirements; a type the tables do not know leaves it where it is.
    CItem* pWorn = g_objHero.GetEquipment(nWorn);
    // Create runs only when the types differ, and while the item still sits in its slot, so the
    // early return has nothing to put back.
    if (pWorn->GetType() != rec.idType && !pWorn->Create(rec.id, rec.idType)) {
        LogMsg("other item: item %u cannot become type %u", rec.id, rec.idType);
        return;
    }
    // From here the local pointer owns the item; the slot is given up before the item is filled
    // and handed to its new place.
    std::unique_ptr<CItem> pItem = g_objHero.TakeEquipment(nWorn);
    Fill(*pItem, rec);
    g_objHero.SetEquipment(nPosition, std::move(pItem));
    PostCmdToMainWnd(UICMD_EQUIP_CHANGED, 0);
}

} // namespace

void HandleOtherItem(const CMsgOtherItem& msg) {
    const SMsgOtherItem rec = msg.Fields();
    switch (rec.ucKind) {
    case OTHERITEM_BOOTH:
    case OTHERITEM_BOOTH2: {
        // Each view takes its own records: kind 3 fills the long-term one.
        CBoothView& view = g_objHero.GetBoothView(rec.ucKind == OTHERITEM_BOOTH2 ? 1 : 0);
        // A closed view takes nothing. The owner is compared for OTHERITEM_BOOTH alone; the other
        // kind is accepted from whatever owner the record names.
        if (!view.IsOpen() || (rec.ucKind == OTHERITEM_BOOTH && rec.idOwner != view.GetId()))
            return;
        auto pItem = std::make_unique<CItem>();
        if (!pItem->Create(rec.id, rec.idType)) {
            LogMsg("other item: item %u of type %u refused", rec.id, rec.idType);
            return;
        }
        Fill(*pItem, rec);
        view.AddItem(std::move(pItem));
        break;
    }
    case OTHERITEM_LOOK:
        OtherLook(rec);
        break;
    default:
        break;
    }
}

void HandleDataRecord(const CMsgDataRecord& msg) {
    g_objHero.GetMagicSet().AddOrKeepMagic(static_cast<int>(msg.GetSkillId()), msg.GetLevel(), 0);
    PostCmdToMainWnd(UICMD_SKILL_TREE_CHANGED, 0);
}

void HandleWeaponSkill(const CMsgWeaponSkill& msg) {
    if (msg.IsIgnored())
        return;
    // Only the experience changes. The record carries no level: a kind the
    // hero holds no record of yet is added at level 0.
    SWeaponSkill skill;
    skill.usKind = static_cast<std::uint16_t>(msg.GetSkillType());
    // Starting from the held record keeps its other fields, as the whole struct is handed back to
    // UpdateWeaponSkill.
    if (const SWeaponSkill* pHeld = g_objHero.GetWeaponSkill(msg.GetSkillType()))
        skill = *pHeld;
    skill.u64Exp = msg.GetExp();
    g_objHero.UpdateWeaponSkill(skill);
    PostCmdToMainWnd(UICMD_WEAPON_MASTERY_CHANGED, 0);
}

void HandleItemUpgrade(const CMsgItemUpgrade& msg) {
    const int nValue = static_cast<int>(msg.GetValue());
    switch (const int nAction = msg.GetAction()) {
    case 1:
    case 3:
        // The command ids must stay consecutive: action 1 posts UICMD_UPGRADE_RESULT_IMPROVE
        // itself and action 4 the id three above it. Only 2 and 4 pass the value on.
        PostCmdToMainWnd(UICMD_UPGRADE_RESULT_IMPROVE + nAction - 1, 0);
        break;
    case 2:
    case 4:
        PostCmdToMainWnd(UICMD_UPGRADE_RESULT_IMPROVE + nAction - 1, nValue);
        break;
    case 5:
        PostCmdToMainWnd(UICMD_WEAPON_COMPOSE_EFFECT, 0);
        break;
    case 6:
        PostCmdToMainWnd(UICMD_WEAPON_COMPOSE_DONE, 0);
        break;
    case ITEMUPGRADE_EXCHANGE:
        // The hint needs the item's name, so an item no longer in the bag gives no message.
        if (CItem* pItem = g_objHero.FindBagItem(msg.GetItemId()))
            g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND,
                                     CHero::DataSetText(TEXT_ITEM_EXCHANGED), pItem->m_szName);
        break;
    default:
        break;
    }
}
