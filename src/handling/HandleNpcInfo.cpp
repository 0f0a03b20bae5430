// NPCs, monsters and summoned roles in view (2030, 1109): each record makes
// a new role for its id; one already in view is replaced.
#include "dataset/GameDataSet.h"
#include "feature/Grazing.h"
#include "foundation/BaseFunc.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"

#include <cstdlib>

using namespace handlershared;

namespace {

constexpr int KIND_REDUCED_PLAYER = 202;
constexpr int KIND_OWNED = 201;
constexpr int KIND_BOSS = 210;
constexpr int ROLE_KIND_NPC = 16;
constexpr int ROLE_KIND_PLAYER = 11;
constexpr int ROLE_KIND_NPC_LIFE = 10;
constexpr std::uint32_t TEXT_BOSS = 180000;
constexpr int BOSS_SCALE_DEFAULT = 120;
constexpr int COMMAND_BOSS_WALK = 24;
constexpr int NPC_NAME_EX_SIZE = 16;

// The view kind of a new role by its role kind.
int ViewKindOf(int nKind) {
    switch (nKind) {
    case 14:
        return 6;
    case 19:
        return 8;
    case 25:
    case 26:
    case 102:
    case 103:
        return 9;
    case KIND_OWNED:
    case 203:
    case KIND_BOSS:
        return 1;
    case 212:
        return 15;
    default:
        return 4;
    }
}

// The display scale of a boss: the number text 180000 starts with, or 120.
int BossScale() {
    const char* pszText = GameDataSetQuery()->GetStr(TEXT_BOSS);
    const long n = pszText ? std::strtol(pszText, nullptr, 10) : 0;
    return n > 0 && n < 100000 ? static_cast<int>(n) : BOSS_SCALE_DEFAULT;
}

// Removes the role of an id in view (a player id is logged: those come with
// the player records).
void RemoveInView(OBJID id, const char* pszWho) {
    if (!g_objPlayerSet.GetPlayer(id, 0))
        return;
    g_objPlayerSet.DelPlayer(id, 1);
    if (id >= ID_FIRST_PLAYER)
        LogMsg("%s::Process Delete Player Error,ID:%d", pszWho, static_cast<int>(id));
}

// Adds a role the handler made; refused (logged and deleted) when its id is
// already in view.
bool AddRole(CPlayer* pRole) {
    if (g_objPlayerSet.AddPlayer(pRole))
        return true;
    LogAssertIn(__FILE__, "g_objPlayerSet.AddPlayer(pPlayer)", __LINE__);
    delete pRole;
    return false;
}

// The NPC record's name and effect; false (logged) without one.
bool TakeNpcRecord(CPlayer& role, int nType) {
    const CRoleRecord* pInfo = RoleDataQuery()->GetRecord(ROLETABLE_NPC_TYPE, nType / 10);
    if (!pInfo) {
        LogAssertIn(__FILE__, "pInfo", __LINE__);
        return false;
    }
    role.SetName(pInfo->Text(NPCTYPE_NAME, NPCTYPE_NAME_SIZE).c_str());
    const std::string effect = pInfo->Text(NPCTYPE_EFFECT, NPCTYPE_EFFECT_SIZE);
    if (!effect.empty() && role.GetViewKind() != 10)
        role.AddEffect(effect.c_str());
    return true;
}

void ReducedPlayer(const CMsgNpcInfo& msg, OBJID id, const char* pszName) {
    using namespace NpcInfo;
    const std::uint32_t look = msg.Get<std::uint32_t>(LOOK);
    if (!g_objPlayerSet.HasRoomForRole())
        return;
    CPlayer* pRole = new CPlayer;
    if (!pRole)
        return;
    pRole->SetRoleKind(ROLE_KIND_PLAYER);
    pRole->CreateAt(static_cast<int>(look % 1000), 1, id, nullptr);
    pRole->SetName(pszName);
    if (!AddRole(pRole))
        return;
    pRole->SetLevel(0);
    pRole->SetProfession(0);
    pRole->SetStatus(msg.Get<std::uint32_t>(STATUS0));
    pRole->SetStatus2(msg.Get<std::uint32_t>(STATUS1));
    pRole->SetDir(msg.Get<std::uint8_t>(DIR));
    pRole->SetSex(static_cast<int>(look / 1000 % 10));
    const std::uint16_t hair = msg.Get<std::uint16_t>(HAIR);
    pRole->SetHair(hair % 1000);
    pRole->SetHeadLook(hair / 1000);
    pRole->SetDress(static_cast<int>(msg.Get<std::uint32_t>(DRESS)));
    pRole->SetArmor(static_cast<int>(msg.Get<std::uint32_t>(ARMOR)));
    pRole->SetRWeapon(static_cast<int>(msg.Get<std::uint32_t>(RWEAPON)));
    pRole->SetTransform(static_cast<int>(look / 10000000));
    const int x = msg.Get<std::uint16_t>(CELL_X);
    const int y = msg.Get<std::uint16_t>(CELL_Y);
    pRole->SetPos(x, y);
    pRole->SetSyncPos(x, y);
}

} // namespace

void HandleNpcInfo(const CMsgNpcInfo& msg) {
    using namespace NpcInfo;
    const OBJID id = msg.Get<std::uint32_t>(ID);
    const int nKind = msg.Get<std::uint16_t>(KIND);
    const int nLook = static_cast<int>(msg.Get<std::uint32_t>(LOOK));
    char szName[32];
    msg.GetName(szName, sizeof szName);

    if (nKind == KIND_REDUCED_PLAYER) {
        ReducedPlayer(msg, id, szName);
        return;
    }
    if (CPlayer* pOld = g_objPlayerSet.GetPlayer(id, 0)) {
        if (pOld->GetRoleKind() == KIND_OWNED && msg.Get<std::uint32_t>(OWNER) == g_objHero.GetID())
            return;
        RemoveInView(id, "CMsgNpcInfo");
    }

    int nViewLook = nKind == 212 ? nLook / 10 : nLook;
    if (nKind == KIND_OWNED) {
        // A summoned Phantling shows its type's look; an unknown type is
        // ignored.
        const CRoleRecord* pType =
            RoleDataQuery()->GetRecord(ROLETABLE_PHANTLING_LOOK, static_cast<std::uint32_t>(nLook));
        if (!pType)
            return;
        nViewLook = static_cast<int>(pType->U32(PHANTLINGTYPE_LOOK));
    }
    if (!g_objPlayerSet.HasRoomForRole())
        return;
    CPlayer* pRole = new CPlayer;
    if (!pRole)
        return;
    // A summoned role keeps its kind, so a later record can tell the hero's own.
    pRole->SetRoleKind(nKind == KIND_OWNED ? KIND_OWNED : ROLE_KIND_NPC);
    pRole->CreateAt(nViewLook, ViewKindOf(nKind), id, nullptr);
    const int x = msg.Get<std::uint16_t>(CELL_X);
    const int y = msg.Get<std::uint16_t>(CELL_Y);
    pRole->SetPos(x, y);
    pRole->SetSyncPos(x, y);
    if (nKind == KIND_OWNED || nKind == KIND_BOSS)
        pRole->SetDir(msg.Get<std::uint8_t>(DIR));
    if (nKind == KIND_BOSS) {
        pRole->SetScale(BossScale());
        pRole->AddEffect("boss_come");
        CCommand cmd;
        cmd.iType = COMMAND_BOSS_WALK;
        cmd.posCell = POINT{x, y};
        pRole->SetCommand(&cmd);
    }
    if (nKind != KIND_OWNED) {
        if (!TakeNpcRecord(*pRole, nLook)) {
            delete pRole;
            return;
        }
        pRole->SetDir(nLook % 10);
    }
    if (szName[0] != '\0')
        pRole->SetName(szName);
    if (!AddRole(pRole))
        return;
    // The hero's own summoned Phantling grazes behind the hero.
    if (nKind == KIND_OWNED && msg.Get<std::uint32_t>(OWNER) == g_objHero.GetID()) {
        if (CGrazing* pGrazing = g_objHero.GetGrazing())
            pGrazing->AddRole(id);
        pRole->UpdateFollowLink();
    }
}

void HandleNpcInfoEX(const CMsgNpcInfoEX& msg) {
    const SMsgNpcInfoEX info = msg.Info();
    RemoveInView(info.id, "CMsgNpcInfoEX");
    char szName[NPC_NAME_EX_SIZE];
    msg.GetName(szName, sizeof szName);

    if (!g_objPlayerSet.HasRoomForRole())
        return;
    CPlayer* pRole = new CPlayer;
    if (!pRole)
        return;
    const int nKind = info.usKind;
    const int nViewKind = nKind == ROLE_KIND_NPC_LIFE ? 5
                          : nKind == 14               ? 6
                          : IsMapObjectKind(nKind)    ? 9
                                                      : 4;
    pRole->CreateAt(info.usType, nViewKind, info.id, nullptr);
    // The role keeps the record's kind: a click acts by it (a shop, the look
    // choice, the gem inlay, a gathering object).
    pRole->SetRoleKind(nKind);
    pRole->SetPos(info.usCellX, info.usCellY);
    pRole->SetSyncPos(info.usCellX, info.usCellY);
    pRole->SetDir(info.usType % 10);
    if (!TakeNpcRecord(*pRole, info.usType) && nKind == 14) {
        delete pRole;
        return;
    }
    if (szName[0] != '\0')
        pRole->SetName(szName);
    if (!AddRole(pRole))
        return;
    if (nKind != 14) {
        pRole->SetMaxLife(static_cast<int>(info.dwMaxLife));
        pRole->SetLife(static_cast<int>(info.dwLife));
    }
}

void HandleCallPhantlingInfo(const CMsgCallPhantlingInfo& msg) {
    const SMsgCallPhantlingInfo info = msg.Info();
    const CRoleRecord* pType = RoleDataQuery()->GetRecord(ROLETABLE_PHANTLING_LOOK, info.idType);
    if (!pType)
        return;
    if (!g_objPlayerSet.HasRoomForRole())
        return;
    CPlayer* pRole = new CPlayer;
    if (!pRole) {
        LogAssertIn(__FILE__, "pPlayer", __LINE__);
        return;
    }
    pRole->SetRoleKind(KIND_OWNED);
    pRole->SetCallOwner(info.idOwner);
    pRole->CreateAt(static_cast<int>(pType->U32(PHANTLINGTYPE_LOOK)), 1, info.id, nullptr);
    pRole->SetPos(info.usCellX, info.usCellY);
    pRole->SetSyncPos(info.usCellX, info.usCellY);
    pRole->SetDir(info.ucDir);
    char szName[NPC_NAME_EX_SIZE];
    msg.GetName(szName, sizeof szName);
    if (szName[0] != '\0')
        pRole->SetName(szName);
    if (!AddRole(pRole))
        return;
    if (info.idOwner == g_objHero.GetID()) {
        if (CGrazing* pGrazing = g_objHero.GetGrazing())
            pGrazing->AddRole(info.id);
        pRole->UpdateFollowLink();
    }
}
