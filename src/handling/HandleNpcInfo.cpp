// NPCs, monsters and summoned roles in view (2030, 1109): each record makes
// a new role for its id; one already in view is replaced.
#include "dataset/GameDataSet.h"
#include "feature/Grazing.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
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
constexpr int KIND_NPC_BODY = 203;
constexpr int KIND_CARRIER = 212;
// The kind-203 NPC's body record: its look.
constexpr std::size_t NPC_BODY_LOOK = NpcBodyLayout::LOOK;
// The monster type record: the Phantling type whose look a boss shows.
constexpr std::size_t MONSTER_TYPE_PHANTLING = NpcBodyLayout::MONSTER_PHANTLING;
// What the map's roles made from records keep as their marker value.
constexpr int MARKER_KIND26 = 2;
constexpr int MARKER_LIFE_NPC = 4;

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
    case KIND_NPC_BODY:
    case KIND_BOSS:
        return 1;
    case KIND_CARRIER:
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

// The world point of a cell, for a role made where it stands (a map object
// registers with the map at that cell); null without a map.
const POINT* WorldOfCell(int x, int y, POINT& world) {
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap)
        return nullptr;
    pMap->CellToWorld(x, y, &world.x, &world.y);
    return &world;
}

// Removes the role of an id in view (a player id is logged: those come with
// the player records).
void RemoveInView(OBJID id, const char* pszWho) {
    if (!g_objPlayerSet.GetPlayer(id, 0))
        return;
    g_objPlayerSet.DelPlayer(id, 1);
    if (IsPlayerId(id))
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
    const CRoleRecord* pInfo = RoleDataQuery()->NeedRecord(
        ROLETABLE_NPC_TYPE, static_cast<std::uint64_t>(nType / 10), "npc", "NPC info");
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

// A map object's name from its own record (type / 10); false (logged)
// without one. An object shows no record effect.
bool TakeMapObjectRecord(CPlayer& role, int nType) {
    const CRoleRecord* pInfo = RoleDataQuery()->NeedRecord(
        ROLETABLE_MAP_OBJECT, static_cast<std::uint32_t>(nType / 10), "mapobject", "map object");
    if (!pInfo) {
        LogAssertIn(__FILE__, "pInfo", __LINE__);
        return false;
    }
    role.SetName(pInfo->Text(MapObjectLayout::NAME, MapObjectLayout::NAME_SIZE).c_str());
    return true;
}

// Role kind 202: a player shown from the NPC record's reduced fields.
void ReducedPlayer(const CMsgNpcInfo& msg, OBJID id, const char* pszName) {
    using namespace NpcInfo;
    SReducedPlayer rec;
    rec.id = id;
    constexpr handlershared::SReducedPlayerAt kAt{LOOK,    RIDE_TYPE, STATUS0, STATUS1, DIR,
                                                  HAIR,    DRESS,     ARMOR,   RWEAPON, FLAG113,
                                                  FLAG114, VALUE115,  CELL_X,  CELL_Y};
    handlershared::ReadReducedPlayer(msg, kAt, rec);
    rec.bNpcRecord = true;
    ApplyReducedPlayer(rec, pszName);
}

// The look of a role of the record's kind: a summoned Phantling and a boss
// show their Phantling type's look, a kind-203 NPC the look its record
// names, a carrier its look / 10. False (logged where the data names the
// record) when a record it needs is missing: the role is dropped.
bool ViewLookOf(int nKind, int nLook, int& nViewLook) {
    IRoleData* pData = RoleDataQuery();
    switch (nKind) {
    case KIND_OWNED: {
        const CRoleRecord* pType = pData->NeedRecord(
            ROLETABLE_PHANTLING_LOOK, static_cast<std::uint32_t>(nLook), "phantling", "NPC look");
        if (!pType)
            return false;
        nViewLook = static_cast<int>(pType->U32(PHANTLINGTYPE_LOOK));
        return true;
    }
    case KIND_NPC_BODY: {
        const CRoleRecord* pBody = pData->NeedRecord(
            ROLETABLE_NPC_BODY, static_cast<std::uint32_t>(nLook / 10), "npcbody", "NPC look");
        if (!pBody) {
            LogAssertIn(__FILE__, "pNpcBody", __LINE__);
            return false;
        }
        nViewLook = static_cast<int>(pBody->U32(NPC_BODY_LOOK));
        return true;
    }
    case KIND_BOSS: {
        const CRoleRecord* pMonsterType = RoleDataExQuery()->NeedRecord(
            ROLETABLE_MONSTER_TYPE, static_cast<std::uint32_t>(nLook), "monstertype", "NPC look");
        if (!pMonsterType) {
            LogAssertIn(__FILE__, "pMonsterType", __LINE__);
            return false;
        }
        const CRoleRecord* pPhantlingInfo =
            pData->NeedRecord(ROLETABLE_PHANTLING_LOOK, pMonsterType->U32(MONSTER_TYPE_PHANTLING),
                              "phantling", "monster look");
        if (!pPhantlingInfo) {
            LogAssertIn(__FILE__, "pPhantlingInfo", __LINE__);
            return false;
        }
        nViewLook = static_cast<int>(pPhantlingInfo->U32(PHANTLINGTYPE_LOOK));
        return true;
    }
    case KIND_CARRIER:
        nViewLook = nLook / 10;
        return true;
    default:
        nViewLook = nLook;
        return true;
    }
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

    int nViewLook = nLook;
    if (!ViewLookOf(nKind, nLook, nViewLook))
        return;
    if (!g_objPlayerSet.HasRoomForRole())
        return;
    CPlayer* pRole = new CPlayer;
    if (!pRole)
        return;
    // A summoned role keeps its kind, so a later record can tell the hero's own.
    pRole->SetRoleKind(nKind == KIND_OWNED ? KIND_OWNED : ROLE_KIND_NPC);
    const int x = msg.Get<std::uint16_t>(CELL_X);
    const int y = msg.Get<std::uint16_t>(CELL_Y);
    const POINT cell{x, y};
    POINT world{0, 0};
    pRole->CreateAt(nViewLook, ViewKindOf(nKind), id, WorldOfCell(x, y, world));
    pRole->SetPos(x, y);
    pRole->SetSyncPos(x, y);
    if (nKind == KIND_OWNED || nKind == KIND_BOSS) {
        const int nDir = msg.Get<std::uint8_t>(DIR);
        pRole->SetDir(nDir);
        SetViewPart(*pRole, VIEW_PART_DIR, nDir);
    }
    if (nKind == KIND_BOSS) {
        pRole->SetScale(BossScale());
        pRole->AddEffect("boss_come");
        pRole->SetCellCommand(COMMAND_BOSS_WALK, cell);
        if (const char* pszSay = GameDataSetQuery()->GetStr(TEXT_BOSS))
            pRole->ShowTalkBubble(pszSay);
    }
    if (nKind == KIND_CARRIER) {
        // The carrier's seats, for the roles the link records seat on it.
        pRole->CreateLinkSlots();
        for (int i = 0; i < 2; ++i)
            if (const std::uint32_t dw =
                    msg.Get<std::uint32_t>(EXTRA_LOOK + 4 * static_cast<std::size_t>(i));
                dw != 0)
                pRole->SetExtraValue(dw, i);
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
    POINT world{0, 0};
    pRole->CreateAt(info.usType, nViewKind, info.id,
                    WorldOfCell(info.usCellX, info.usCellY, world));
    // The role keeps the record's kind: a click acts by it (a shop, the look
    // choice, the gem inlay, a gathering object).
    pRole->SetRoleKind(nKind);
    pRole->SetPos(info.usCellX, info.usCellY);
    pRole->SetSyncPos(info.usCellX, info.usCellY);
    pRole->SetDir(info.usType % 10);
    // Without its record a role still comes, nameless unless the list names
    // it (the record's absence is logged).
    if (IsMapObjectKind(nKind))
        TakeMapObjectRecord(*pRole, info.usType);
    else
        TakeNpcRecord(*pRole, info.usType);
    if (nKind == ROLE_KIND_NPC_LIFE)
        pRole->SetMarkerValue(MARKER_LIFE_NPC);
    else if (nKind == 26)
        pRole->SetMarkerValue(MARKER_KIND26);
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
    const CRoleRecord* pType = RoleDataQuery()->NeedRecord(ROLETABLE_PHANTLING_LOOK, info.idType,
                                                           "phantling", "called Phantling");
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
    // The hero finds the role of a Phantling by the id it shows.
    pRole->SetShownPhantlingId(info.idPhantling);
    POINT world{0, 0};
    pRole->CreateAt(static_cast<int>(pType->U32(PHANTLINGTYPE_LOOK)), 1, info.id,
                    WorldOfCell(info.usCellX, info.usCellY, world));
    pRole->SetPos(info.usCellX, info.usCellY);
    pRole->SetSyncPos(info.usCellX, info.usCellY);
    pRole->SetDir(info.ucDir);
    SetViewPart(*pRole, VIEW_PART_DIR, info.ucDir);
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
