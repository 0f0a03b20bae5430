// Another player in view: made when its id is new, filled from the record
// either way, and its team kept in the player set's team cache.
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"

#include <cstring>

namespace {

constexpr int ROLE_KIND_GUARD = 9;
constexpr int ROLE_KIND_PLAYER = 11;
constexpr int VIEW_KIND_PLAYER = 1;
constexpr int VIEW_KIND_GUARD = 2;
constexpr int ID_KIND_GUARD = 4;
constexpr OBJID ID_COMPANION = 4000000002u;
constexpr OBJID ID_LAST_NPC = 999999;
constexpr DWORD STATUS_LEADS_TEAM = 0x40;
// Legion guards of these ranks take their maximum life from the role data's
// guard record of the rank; their life comes in hundreds.
constexpr int kGuardRanks[] = {1000, 990, 690};
constexpr int GUARD_LIFE_UNIT = 100;
constexpr std::size_t GUARD_MAX_LIFE = 0;
constexpr std::size_t GUARD_SCALE = 4;

bool IsPlayerId(OBJID id) {
    return id > ID_LAST_NPC || id == ID_COMPANION;
}

void LogAssert(const char* pszExpr, int nLine) {
    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, pszExpr, nLine, __FILE__);
}

// A new role for the record; null (logged) when its view cannot be made.
CPlayer* MakePlayer(const CMsgPlayer& msg, const char* pszName) {
    const OBJID id = msg.GetId();
    const std::uint32_t look = msg.Get<std::uint32_t>(PlayerInfo::LOOK);
    const bool bGuard = GetRoleKindById(id) == ID_KIND_GUARD;
    if (!g_objPlayerSet.HasRoomForRole())
        return nullptr;
    CPlayer* pPlayer = new CPlayer;
    if (!pPlayer) {
        LogAssert("pPlayer", __LINE__);
        return nullptr;
    }
    pPlayer->SetRoleKind(bGuard ? ROLE_KIND_GUARD : ROLE_KIND_PLAYER);
    if (!pPlayer->CreateAt(static_cast<int>(look % 1000),
                           bGuard ? VIEW_KIND_GUARD : VIEW_KIND_PLAYER, id, nullptr)) {
        LogAssert("false", __LINE__);
        LogMsg("create player error look=%d", static_cast<int>(look));
        delete pPlayer;
        return nullptr;
    }
    pPlayer->SetName(pszName);
    if (!g_objPlayerSet.AddPlayer(pPlayer)) {
        LogAssert("g_objPlayerSet.AddPlayer(pPlayer)", __LINE__);
        delete pPlayer;
        return nullptr;
    }
    return pPlayer;
}

void FillPlayer(CPlayer& role, const CMsgPlayer& msg, const char* pszName) {
    using namespace PlayerInfo;
    const OBJID id = msg.GetId();
    const int nIdKind = GetRoleKindById(id);
    const std::uint32_t look = msg.Get<std::uint32_t>(LOOK);
    const int nLevel = msg.Get<std::uint16_t>(LEVEL);
    role.SetLevel(static_cast<std::uint32_t>(nLevel));
    role.SetProfession(msg.Get<std::uint8_t>(PROFESSION));
    role.SetLook(static_cast<int>(look % 1000));
    if (IsPlayerId(id) || nIdKind == ID_KIND_GUARD) {
        const std::uint16_t hair = msg.Get<std::uint16_t>(HAIR);
        role.SetHair(hair % 1000);
        role.SetHeadLook(hair / 1000);
        role.SetDress(static_cast<int>(msg.Get<std::uint32_t>(DRESS)));
        role.SetArmor(static_cast<int>(msg.Get<std::uint32_t>(ARMOR)));
        role.SetRWeapon(static_cast<int>(msg.Get<std::uint32_t>(RWEAPON)));
    }
    if (!IsPlayerId(id))
        role.SetProtectedValue(1, msg.Get<std::uint16_t>(LIFE));
    role.SetStatus(msg.Get<std::uint32_t>(STATUS0));
    role.SetStatus2(msg.Get<std::uint32_t>(STATUS1));
    role.SetName(pszName);
    role.SetDir(msg.Get<std::uint8_t>(DIR));
    role.SetSex(static_cast<int>(look / 1000 % 10));
    role.SetTransform(static_cast<int>(look / 10000000));
    role.SetSyndicateId(msg.Get<std::uint32_t>(SYN_ID));
    const int nRank = msg.Get<std::uint16_t>(SYN_RANK);
    role.SetSyndicateRank(static_cast<std::uint32_t>(nRank));
    role.SetFamilyId(msg.Get<std::uint32_t>(FAMILY_ID));

    const int x = msg.Get<std::uint16_t>(CELL_X);
    const int y = msg.Get<std::uint16_t>(CELL_Y);
    role.SetPos(x, y);
    role.SetSyncPos(x, y);

    if (nIdKind == ID_KIND_GUARD) {
        for (int rank : kGuardRanks) {
            if (rank != nRank)
                continue;
            if (const CRoleRecord* pGuard = RoleDataQuery()->GetRecord(ROLETABLE_GUARD, rank)) {
                role.SetMaxLife(static_cast<int>(pGuard->U32(GUARD_MAX_LIFE)));
                role.SetScale(static_cast<int>(pGuard->U32(GUARD_SCALE)));
            }
            role.SetLife(msg.Get<std::uint16_t>(LIFE) * GUARD_LIFE_UNIT);
        }
    }
    role.SetCompanion(msg.Get<std::uint32_t>(COMPANION));
    role.UpdateFollowLink();
}

} // namespace

void HandlePlayer(const CMsgPlayer& msg) {
    const OBJID id = msg.GetId();
    if (id == g_objHero.GetID()) {
        LogMsg("Got a player with hero id! %u", id);
        return;
    }
    char szName[PLAYER_NAME_SIZE];
    msg.GetName(szName, sizeof szName);

    CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
    if (!pRole)
        pRole = MakePlayer(msg, szName);
    if (!pRole)
        return;
    FillPlayer(*pRole, msg, szName);

    // A team this player leads: the ids the record holds, at most five.
    if (pRole->TestStatus(STATUS_LEADS_TEAM, 0)) {
        g_objPlayerSet.AddTeam(id);
        for (int i = 0; i < msg.GetTeamIdAmount(); ++i)
            g_objPlayerSet.AddTeamMember(msg.GetTeamId(i), id);
    }
    if (msg.Get<std::uint32_t>(PlayerInfo::COMPANION) != 0)
        PostCmdToMainWnd(UICMD_COMPANION_EFFECTS, static_cast<int>(id));
}

void HandleUserCopyInfo(const CMsgUserCopyInfo& msg) {
    using namespace UserCopy;
    const OBJID id = msg.Get<std::uint32_t>(ID);
    char szName[PLAYER_NAME_SIZE];
    msg.GetName(szName, sizeof szName);
    const std::uint32_t look = msg.Get<std::uint32_t>(LOOK);
    CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
    if (!pRole) {
        if (!g_objPlayerSet.HasRoomForRole())
            return;
        pRole = new CPlayer;
        if (!pRole)
            return;
        pRole->SetRoleKind(ROLE_KIND_PLAYER);
        pRole->CreateAt(static_cast<int>(look % 1000), VIEW_KIND_PLAYER, id, nullptr);
        pRole->SetName(szName);
        if (!g_objPlayerSet.AddPlayer(pRole)) {
            LogAssert("g_objPlayerSet.AddPlayer(pPlayer)", __LINE__);
            delete pRole;
            return;
        }
    }
    pRole->SetLevel(0);
    pRole->SetProfession(0);
    pRole->SetStatus(msg.Get<std::uint32_t>(STATUS0));
    pRole->SetStatus2(msg.Get<std::uint32_t>(STATUS1));
    pRole->SetName(szName);
    pRole->SetDir(msg.Get<std::uint8_t>(DIR));
    pRole->SetLook(static_cast<int>(look % 1000));
    pRole->SetSex(static_cast<int>(look / 1000 % 10));
    const std::uint16_t hair = msg.Get<std::uint16_t>(HAIR);
    pRole->SetHair(hair % 1000);
    pRole->SetHeadLook(hair / 1000);
    pRole->SetDress(static_cast<int>(msg.Get<std::uint32_t>(DRESS)));
    pRole->SetArmor(static_cast<int>(msg.Get<std::uint32_t>(ARMOR)));
    pRole->SetRWeapon(static_cast<int>(msg.Get<std::uint32_t>(RWEAPON)));
    pRole->SetTransform(static_cast<int>(look / 10000000));
    pRole->SetPos(msg.Get<std::uint16_t>(CELL_X), msg.Get<std::uint16_t>(CELL_Y));
}
