// Using a bag item: the hero's use checks, the slot equipment goes to, and
// the use or equip request; stacking one bag item onto another.
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Phantling.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgNpc.h"
#include "role/ActionPose.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "role/RoleBattleView.h"
#include "role/RoleInfo.h"
#include "role/WeaponSkill.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"

#include <string>

namespace {

constexpr std::uint32_t ITEMUSE_TEXT_NO_ITEM = 100044;
constexpr std::uint32_t ITEMUSE_TEXT_PROFESSION = 201291;
constexpr std::uint32_t ITEMUSE_TEXT_SEX = 201290;
constexpr std::uint32_t ITEMUSE_TEXT_LEVEL = 201289;
constexpr std::uint32_t ITEMUSE_TEXT_BROKEN = 201689;
constexpr std::uint32_t ITEMUSE_TEXT_IN_BATTLE = 201315;
constexpr std::uint32_t ITEMUSE_TEXT_FULL_LIFE = 10462;
constexpr std::uint32_t ITEMUSE_TEXT_FULL_MANA = 10463;
constexpr DWORD ITEMUSE_FLYING = 0x88000000;
// A reborn hero from this level on uses every item asking at most it.
constexpr std::uint32_t ITEMUSE_REBORN_LEVEL = 70;
constexpr int ITEMUSE_POS_CONSUMABLE = 10;
constexpr int ITEMUSE_POS_PLACEMENT = 30;
constexpr int ITEMUSE_POS_NO_USE = 40;
constexpr int ITEMUSE_POS_SKILL_BOOK = 80;
constexpr std::uint32_t ITEMUSE_TEXT_WEAPON_UNUSABLE = 160212;
constexpr std::uint32_t ITEMUSE_TEXT_WEAPON_TOP = 160213;
constexpr std::uint32_t ITEMUSE_TEXT_WEAPON_WHILE_ACTING = 100046;
constexpr char ITEMUSE_ERROR_SOUND[] = "Sound/error.wav";
constexpr int ITEMUSE_SOUND_RANGE = 2000;
// The special-use mode of an item kept for a pick with its own cursor.
constexpr int ITEMUSE_KEPT_FOR_PICK = 1;
// Types whose use waits for the player's next pick.
constexpr std::uint32_t ITEMUSE_TYPE_KEPT_FOR_ROLE = 3000000;
constexpr std::uint32_t ITEMUSE_TYPE_ANIMA_0 = 8000022;
constexpr std::uint32_t ITEMUSE_TYPE_ANIMA_1 = 8000023;
constexpr int NPCEVENT_USE_KEPT_ITEM = 10;
constexpr std::uint32_t ITEMUSE_TEXT_NO_MINING_TOOL = 100054;
constexpr int ITEMUSE_ACTION_MINE = 99;
constexpr int ITEMDROP_NO_DROP_MAP = 0x400;
constexpr std::uint32_t ITEMDROP_TEXT_NO_DROP_MAP = 100146;
constexpr std::uint32_t ITEMDROP_TEXT_NO_ROOM = 150045;
// The hero's own cell and the eight around it, in the order they are tried.
constexpr POINT kDropAround[9] = {{0, 0},  {1, 1},  {-1, -1}, {0, 1}, {1, 0},
                                  {1, -1}, {-1, 1}, {-1, 0},  {0, -1}};

void ItemUseRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// A use that would do nothing says so with the error sound.
void RefuseUse(std::uint32_t idText) {
    ItemUseRedLine(idText);
    RoleDataQuery()->PlaySound(ITEMUSE_ERROR_SOUND, 0, 100, 1);
}

// A type whose use waits for the player's pick with its own cursor.
bool IsKeptItemType(std::uint32_t idType) {
    const CRoleRecord* pType = RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType);
    return pType != nullptr &&
           (pType->U8(ItemTypeLayout::TYPE_FLAGS) & ItemTypeLayout::TYPE_FLAG_KEPT) != 0;
}

// What the type's record has a use show on the user and play where it
// stands.
void PlayUseEffect(CHero& hero, std::uint32_t idType) {
    namespace IL = ItemTypeLayout;
    const CRoleRecord* pType = RoleDataExQuery()->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType);
    if (pType == nullptr)
        return;
    const std::uint8_t ucFlags = pType->U8(IL::USE_FLAGS2);
    if ((ucFlags & IL::USE_EFFECT_SHOWN) != 0) {
        const std::string effect = pType->Text(IL::USE_EFFECT, IL::USE_EFFECT_SIZE);
        if (!effect.empty())
            hero.AddEffect(effect.c_str());
    }
    if ((ucFlags & IL::USE_SOUND_PLAYED) != 0) {
        const std::string sound = pType->Text(IL::USE_SOUND, IL::USE_SOUND_SIZE);
        IGamemap* pMap = hero.GetGameMap();
        POINT world{0, 0};
        if (pMap != nullptr)
            pMap->CellToWorld(hero.m_Info.GetCellX(), hero.m_Info.GetCellY(), &world.x, &world.y);
        if (!sound.empty())
            PlaySound3D(sound.c_str(), world.x, world.y, ITEMUSE_SOUND_RANGE, 0, 1);
    }
}

// The item's profession byte holds up to two profession groups (decimal
// digits); 0 lets every profession use it.
bool IsDropCellFree(IGamemap& map, int x, int y) {
    return !PlayerWorld().IsMapItemAt(x, y) && !map.IsCellBlocked(x, y);
}

} // namespace

bool CHero::DropItem(OBJID id, int x, int y) {
    IGamemap* pMap = GetGameMap();
    if (pMap != nullptr && (pMap->GetMapType() & ITEMDROP_NO_DROP_MAP) != 0) {
        ItemUseRedLine(ITEMDROP_TEXT_NO_DROP_MAP);
        return false;
    }
    if (FindBagItem(id) == nullptr && FindItem2(id) == nullptr) {
        ItemUseRedLine(ITEMUSE_TEXT_NO_ITEM);
        return false;
    }
    if (pMap == nullptr)
        return false;
    POINT target{};
    pMap->ScreenToCell(x, y, &target.x, &target.y);
    POINT hero{};
    GetCellPos(&hero);
    // The map counts directions one behind the roles: the first cell tried
    // is the one towards the point.
    const int nDir = (pMap->GetDirection(hero.x, hero.y, target.x, target.y) + 1) & 7;
    POINT cell{hero.x + ROLE_DIR_DX[nDir], hero.y + ROLE_DIR_DY[nDir]};
    if (!IsDropCellFree(*pMap, cell.x, cell.y)) {
        bool bFound = false;
        for (const POINT& around : kDropAround) {
            const int cx = hero.x + around.x;
            const int cy = hero.y + around.y;
            if (IsDropCellFree(*pMap, cx, cy) &&
                PlayerWorld().GetPlayerAtCell(cx, cy, 0) == nullptr) {
                cell = POINT{cx, cy};
                bFound = true;
                break;
            }
        }
        if (!bFound) {
            ItemUseRedLine(ITEMDROP_TEXT_NO_ROOM);
            return false;
        }
    }
    const std::uint32_t dwCell = (static_cast<std::uint32_t>(cell.y & 0xFFFF) << 16) |
                                 static_cast<std::uint32_t>(cell.x & 0xFFFF);
    CMsgItem msg;
    return msg.Create(id, dwCell, ITEMACT_DROP) && msg.Send();
}

bool CHero::CanUseItem(const CItem& item) {
    if (GetRebirth() != 0 && GetLevel() >= ITEMUSE_REBORN_LEVEL &&
        item.m_ucReqLevel <= ITEMUSE_REBORN_LEVEL)
        return true;
    if (!item.IsProfessionAllowed(GetProfession())) {
        ItemUseRedLine(ITEMUSE_TEXT_PROFESSION);
        return false;
    }
    if (item.m_ucReqSex != 0 && item.m_ucReqSex != GetSex()) {
        ItemUseRedLine(ITEMUSE_TEXT_SEX);
        return false;
    }
    if (item.m_ucReqLevel != 0 && item.m_ucReqLevel > GetLevel()) {
        ItemUseRedLine(ITEMUSE_TEXT_LEVEL);
        return false;
    }
    const int nPos = GetItemPosition(item.GetType());
    if (TestStatus(ITEMUSE_FLYING, 0)) {
        if (nPos != 4 && nPos != 5)
            return true;
        // In the air only a weapon of the first base type may still be
        // taken up.
        if (nPos == 5 || GetItemBaseType(item.GetType()) != 0)
            return false;
    }
    if (item.m_usDurability == 0 && item.IsEquipment()) {
        ItemUseRedLine(ITEMUSE_TEXT_BROKEN);
        return false;
    }
    return true;
}

bool CHero::UseItem(OBJID id, bool bBag, OBJID idPhantling) {
    if (TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return false;
    CItem* pItem = bBag ? FindBagItem(id) : FindItem2(id);
    if (pItem == nullptr) {
        ItemUseRedLine(ITEMUSE_TEXT_NO_ITEM);
        return false;
    }
    if (!CanUseItem(*pItem))
        return false;
    // Items used on something the player picks next send nothing yet.
    switch (pItem->GetType()) {
    case ITEMUSE_TYPE_KEPT_FOR_ROLE:
        m_idKeptItem = id;
        PostCmdToMainWnd(UICMD_PICK_MODE_25, 0);
        return true;
    case ITEMUSE_TYPE_ANIMA_0:
        PostCmdToMainWnd(UICMD_PET_ANIMA_OPEN_0, static_cast<int>(id));
        return true;
    case ITEMUSE_TYPE_ANIMA_1:
        PostCmdToMainWnd(UICMD_PET_ANIMA_OPEN_1, static_cast<int>(id));
        return true;
    default:
        break;
    }
    if (IsKeptItemType(pItem->GetType())) {
        // The item waits on the cursor (its own cursor) for the pick.
        SetSpecialUseItem(id);
        SetSpecialUseMode(ITEMUSE_KEPT_FOR_PICK);
        PostCmdToMainWnd(UICMD_USE_ITEM_PICK, 0);
        return true;
    }
    CPhantling* pTarget = idPhantling != 0 ? GetPhantling(idPhantling) : nullptr;
    int nSlot = 0;
    switch (const int nPos = GetItemPosition(pItem->GetType())) {
    case 1:
    case 2:
    case 3:
    case 6:
        nSlot = nPos;
        break;
    case 8:
        nSlot = 7;
        break;
    case 9:
        nSlot = 8;
        break;
    case 4:
    case 5:
        if (IsPoseAction(m_Info.nAction)) {
            ItemUseRedLine(ITEMUSE_TEXT_WEAPON_WHILE_ACTING);
            return false;
        }
        nSlot = GetActiveWeaponPos();
        break;
    case ITEMUSE_POS_CONSUMABLE:
        // A potion is kept for when it helps: life for the wounded (the
        // Phantling it is given to, else the hero), mana for the drained
        // hero.
        if (pItem->m_usAttr[0] != 0) {
            const bool bWounded = pTarget != nullptr ? pTarget->GetLife() < pTarget->GetMaxLife()
                                                     : GetHeroLife() < GetMaxLife();
            if (!bWounded) {
                RefuseUse(ITEMUSE_TEXT_FULL_LIFE);
                return false;
            }
        } else if (pItem->m_usAttr[1] != 0 && pTarget == nullptr && GetMana() >= GetMaxMana()) {
            RefuseUse(ITEMUSE_TEXT_FULL_MANA);
            return false;
        }
        break;
    case ITEMUSE_POS_PLACEMENT:
        // The object follows the mouse until the player places it; the
        // placement then names this item.
        SetPlacementPreview(static_cast<int>(pItem->GetType() % 1000) * 10, 1);
        SetPlacementItem(id);
        return true;
    case ITEMUSE_POS_NO_USE:
        return false;
    case ITEMUSE_POS_SKILL_BOOK:
        // A proficiency book also asks whether to raise its weapon kind with
        // it; the plain use below goes out whatever the answer.
        if (pItem->IsSkillBookA() || pItem->IsSkillBookB()) {
            const int nKind = static_cast<int>(pItem->GetType() % 1000);
            const SWeaponSkill* pSkill = GetWeaponSkill(nKind);
            const int nTop = WeaponTopLevel();
            if (!CanUseWeaponType(nKind))
                ItemUseRedLine(ITEMUSE_TEXT_WEAPON_UNUSABLE);
            else if (pSkill != nullptr && nTop > 0 && pSkill->usLevel >= nTop)
                ItemUseRedLine(ITEMUSE_TEXT_WEAPON_TOP);
            else
                PostCmdToMainWnd(UICMD_ITEM_EXPIRE_ASK, static_cast<int>(id));
        }
        break;
    default:
        break;
    }
    PlayUseEffect(*this, pItem->GetType());
    CMsgItem msg;
    if (pTarget != nullptr) {
        if (msg.Create(id, 2, idPhantling, 0, ITEMACT_USE))
            return msg.Send();
        return false;
    }
    if (nSlot == 0) {
        if (msg.Create(id, 0, ITEMACT_USE))
            return msg.Send();
        return false;
    }
    if (RoleBattleView().IsActive()) {
        ItemUseRedLine(ITEMUSE_TEXT_IN_BATTLE);
        return false;
    }
    return msg.Create(id, static_cast<std::uint32_t>(nSlot), ITEMACT_EQUIP) && msg.Send();
}

void CHero::UseKeptItemOnRole(OBJID idRole) {
    if (idRole == 0)
        return;
    CMsgNpc msg;
    if (msg.Create(NPCEVENT_USE_KEPT_ITEM, m_idKeptItem, idRole, 0))
        msg.Send();
}

int CHero::PickUpMapItem(OBJID idMapItem, int nValue, int x, int y) {
    if (GetBooth().IsOpen())
        return 0;
    if (const int nTraining = GetTrainingGround().IsInTraining() ? 1 : 0; nTraining != 0)
        return nTraining;
    // A role on the cell keeps the item from the hero.
    if (CPlayer* pOn = PlayerWorld().GetPlayerAtCell(x, y, 0);
        pOn != nullptr && pOn != this && !pOn->TestStatus(ROLESTATUS_SPECIAL_REGION, 0))
        return 0;
    CCommand cmd;
    cmd.iType = _COMMAND_PICKUP;
    cmd.idTarget = idMapItem;
    cmd.nParam = nValue;
    cmd.posCell = POINT{x, y};
    return SetCommand(&cmd);
}

void CHero::StartMining() {
    if (IsTransformed())
        return;
    if (!IsMiningToolWorn()) {
        ItemUseRedLine(ITEMUSE_TEXT_NO_MINING_TOOL);
        return;
    }
    if (GetCommandType() == _COMMAND_MINE)
        return;
    SetCellCommand(_COMMAND_MINE);
    CMsgAction msg;
    if (!msg.Create(GetID(), 0, 0, GetDir(), ITEMUSE_ACTION_MINE, 0u)) {
        LogMsg(BRISEL_LOG_STAR "IF_SUC(%s)" BRISEL_LOG_STAR " failed in %s, %d",
               "msg.Create(this->GetID(), 0, 0, this->GetDir(), actionMine)", "3DRole/Hero",
               __LINE__);
        return;
    }
    msg.Send();
}

void CHero::MergeItems(OBJID id, OBJID idTarget) {
    CMsgItem msg;
    if (msg.Create(id, idTarget, ITEMACT_MERGE))
        msg.Send();
}

void CHero::SwitchWeapon() {
    constexpr int kFirst = 4;
    constexpr int kSecond = 5;
    const int nSlot = m_nActiveWeaponPos == kFirst    ? kSecond
                      : m_nActiveWeaponPos == kSecond ? kFirst
                                                      : 0;
    CMsgItem msg;
    if (msg.Create(0, 0, 0, static_cast<std::uint32_t>(nSlot), ITEMACT_WEAPON_SLOT))
        msg.Send();
}
