// Another player in view: made when its id is new, filled from the record
// either way, and its team kept in the player set's team cache.
#include "feature/Nobility.h"
#include "feature/RoleLook.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgName.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
#include "roleview/IRoleView.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"

#include <cstring>

using namespace handlershared;

namespace {

// Turns incoming role records into CPlayer objects held by g_objPlayerSet, covering players,
// companions, guards and roles whose body comes from the NPC table. HandlePlayer takes the full
// record: it finds or makes the role, refills it, lines up its team and then sets the companion's
// look. HandleUserCopyInfo reads a shorter record into an SReducedPlayer and passes it to
// ApplyReducedPlayer, which does the same job with fewer fields. Both paths refill a role that is
// already present rather than replace it. Status must be set before the pose and team steps, since
// those test it.
constexpr int ROLE_KIND_GUARD = 9;
constexpr int PLAYER_ROLE_KIND = 11;
constexpr int VIEW_KIND_PLAYER = 1;
constexpr int VIEW_KIND_GUARD = 2;
constexpr int ID_KIND_GUARD = 4;
constexpr DWORD STATUS_NO_POSE = 0x400;
// Legion guards of these ranks take their maximum life from the role data's
// guard record of the rank; their life comes in hundreds.
constexpr int kGuardRanks[] = {1000, 990, 690};
constexpr int GUARD_LIFE_UNIT = 100;
// Players of this level keep the value at 108.
constexpr std::uint32_t LEVEL_VALUE108 = 70;
// A role that lies on the ground repeats action 331; the others stand.
constexpr int PLAYER_ACTION_LYING = 331;
constexpr int ACTION_STAND = 100;

// Decides which ids take their looks from the message instead of from the NPC table. Guards are
// not included, so callers that want them test ID_KIND_GUARD as well.
bool IsPlayerOrCompanion(OBJID id) {
    return IsPlayerId(id) || id == ID_COMPANION;
}

// A player whose name the hero watches for asks the server about it once,
// when it comes into view.
void CheckWatchedName(const char* pszName) {
    const std::uint8_t actions[2] = {NAMEACT_QUERY_WATCH1, NAMEACT_QUERY_WATCH2};
    for (int i = 0; i < 2; ++i) {
        const char* pszWatched = g_objHero.GetWatchName(i);
        // An unset or empty watch slot is skipped. The loop does not stop at a match, so a name
        // held in both slots sends both queries, each with the action of its own slot.
        if (!pszWatched || !*pszWatched || std::strcmp(pszWatched, pszName) != 0)
            continue;
        CMsgName msg;
        if (msg.Create(actions[i], "", 0))
            msg.Send();
    }
}

// The lying pose or the stand, in the role's direction.
void GiveStandCommand(CPlayer& role, int nDir, int nStandKind) {
    CCommand cmd;
    // The lying pose needs bit 5 set and STATUS_NO_POSE clear. In any other case the caller's
    // nStandKind is used, and it has no effect on a role that lies.
    if (role.TestStatusBit5() && !role.TestStatus(STATUS_NO_POSE, 0)) {
        cmd.iType = _COMMAND_REPEAT;
        cmd.nAction = PLAYER_ACTION_LYING;
    } else {
        cmd.iType = nStandKind;
        cmd.nAction = ACTION_STAND;
    }
    cmd.nDir = nDir;
    role.SetCommand(&cmd);
}

// A new role for the record; null (logged) when its view cannot be made.
CPlayer* MakePlayer(const CMsgPlayer& msg, const char* pszName) {
    const OBJID id = msg.GetId();
    const std::uint32_t look = msg.Get<std::uint32_t>(PlayerInfo::LOOK);
    const bool bGuard = GetRoleKindById(id) == ID_KIND_GUARD;
    // Room is checked before anything is allocated, so a full set costs nothing and returns null
    // without a log line.
    if (!g_objPlayerSet.HasRoomForRole())
        return nullptr;
    CPlayer* pPlayer = new CPlayer;
    if (!pPlayer) {
        LogAssertIn(__FILE__, "pPlayer", __LINE__);
        return nullptr;
    }
    // The kind is set before CreateAt, and the guard choice is made twice: once for the role kind
    // and once for the view kind. Both must agree for the same id.
    pPlayer->SetRoleKind(bGuard ? ROLE_KIND_GUARD : PLAYER_ROLE_KIND);
    if (!pPlayer->CreateAt(static_cast<int>(look % 1000),
                           bGuard ? VIEW_KIND_GUARD : VIEW_KIND_PLAYER, id, nullptr)) {
        LogAssertIn(__FILE__, "false", __LINE__);
        LogMsg("create player error look=%d", static_cast<int>(look));
        delete pPlayer;
        return nullptr;
    }
    pPlayer->SetName(pszName);
    // Guards skip the watched-name query and the nobility effect. Both run only here, at creation,
    // so a later record for the same role does not repeat them.
    if (!bGuard) {
        CheckWatchedName(pszName);
        const int nRank = msg.Get<std::uint8_t>(PlayerInfo::NOBILITY);
        if (nRank != 0) {
            // The fourth digit from the right of look gives the sex: 12002005 / 1000 is 12002,
            // whose last digit is 2, so the result is 2. Any digit other than 2 counts as 1.
            const int nSex = look / 1000 % 10 == 2 ? 2 : 1;
            const char* pszEffect = CNobility::GetRankEffect(nRank, nSex);
            if (*pszEffect != '\0')
                pPlayer->AddEffect(pszEffect);
            // Posted for every non-zero rank, even when the rank has no effect string to add.
            Post(UICMD_NOBILITY_SHOWN);
        }
    }
    // This function owns the role until the set accepts it, so a refusal must delete it here.
    // After that callers use the pointer but do not free it.
    if (!g_objPlayerSet.AddPlayer(pPlayer)) {
        LogAssertIn(__FILE__, "g_objPlayerSet.AddPlayer(pPlayer)", __LINE__);
        delete pPlayer;
        return nullptr;
    }
    return pPlayer;
}

// An NPC or monster takes its body from the role data's record of its name.
void ApplyNameRecord(CPlayer& role) {
    namespace L = NpcNameLayout;
    // The lookup goes by the role's name, so a new role must be named first; MakePlayer does that.
    // Without a record the role keeps what it has.
    const CRoleRecord* pRec = RoleDataQuery()->GetRecordByName(ROLETABLE_NPC, role.GetName());
    if (!pRec)
        return;
    role.SetMaxLife(pRec->I32(L::MAX_LIFE));
    role.SetRecordValue(static_cast<int>(L::VALUE), pRec->I32(L::VALUE));
    role.SetScale(pRec->I32(L::SCALE));
    role.SetArmet(pRec->I32(L::ARMET));
    role.SetRWeapon(pRec->I32(L::RWEAPON));
    role.SetLWeapon(pRec->I32(L::LWEAPON));
    role.SetMount(pRec->I32(L::MOUNT));
    role.SetExtraPart(pRec->I32(L::PART9));
}

// The map's look: a mount and a display scale for every role on it.
void ApplyRoleMapLook(CPlayer& role) {
    IGamemap* pMap = QueryDefaultGamemap();
    // With no current map there is no lookup, and the role keeps its mount and scale.
    const CRoleRecord* pLook =
        pMap ? RoleDataQuery()->NeedRecord(ROLETABLE_MAP_LOOK,
                                           static_cast<std::uint64_t>(pMap->GetMapDocId()),
                                           "maplook", "ApplyRoleMapLook")
             : nullptr;
    if (!pLook)
        return;
    // Zero means the map has no say, so the earlier value stays. A non-zero value replaces even a
    // mount that came from the player's own ride.
    if (const int nMount = static_cast<int>(pLook->U32(MAPLOOK_MOUNT)); nMount != 0)
        role.SetMount(nMount);
    if (const int nScale = static_cast<int>(pLook->U32(MAPLOOK_SCALE)); nScale != 0)
        role.SetScale(nScale);
}

// Writes the whole record onto a role, new or already in view. Several setters touch the same
// value, so order decides the winner: for scale, the name record comes first, then the map's look,
// then the guard rank record.
void FillPlayer(CPlayer& role, const CMsgPlayer& msg, const char* pszName) {
    using namespace PlayerInfo;
    const OBJID id = msg.GetId();
    const int nIdKind = GetRoleKindById(id);
    const std::uint32_t look = msg.Get<std::uint32_t>(LOOK);
    const std::uint32_t nLevel = msg.Get<std::uint16_t>(LEVEL);
    role.SetLevel(nLevel);
    role.SetProfession(msg.Get<std::uint8_t>(PROFESSION));
    role.SetFlag113(msg.Get<std::uint8_t>(FLAG113) != 0 ? 1 : 0);
    // Below level 70 the value is not written at all, so a player of level 69 keeps whatever the
    // role already holds.
    if (IsPlayerOrCompanion(id) && nLevel >= LEVEL_VALUE108)
        role.SetRecordValue(static_cast<int>(VALUE108), msg.Get<std::uint16_t>(VALUE108));
    role.SetLook(static_cast<int>(look % 1000));
    if (IsPlayerOrCompanion(id) || nIdKind == ID_KIND_GUARD) {
        // One number carries two looks: 3512 gives hair 512 and head look 3.
        const std::uint16_t hair = msg.Get<std::uint16_t>(HAIR);
        role.SetHair(hair % 1000);
        role.SetHeadLook(hair / 1000);
        role.SetDress(static_cast<int>(msg.Get<std::uint32_t>(DRESS)));
        role.SetArmor(static_cast<int>(msg.Get<std::uint32_t>(ARMOR)));
        role.SetRWeapon(static_cast<int>(msg.Get<std::uint32_t>(RWEAPON)));
    }
    if (IsPlayerOrCompanion(id)) {
        // A ride type wins over the ride flag; the flag is looked at only when the type is zero,
        // and then holds the pose without setting a mount.
        if (const std::uint32_t idRide = msg.Get<std::uint32_t>(RIDE_TYPE); idRide != 0)
            role.SetMount(PhantlingTypeMount(idRide));
        else if (msg.Get<std::uint32_t>(RIDE_FLAG) != 0)
            role.SetPoseHold(1);
    } else {
        // Guards come through here too, so a name record found for them replaces the right-hand
        // weapon just set from the message.
        role.SetProtectedValue(1, msg.Get<std::uint16_t>(LIFE));
        ApplyNameRecord(role);
    }
    role.SetStatus(msg.Get<std::uint32_t>(STATUS0));
    role.SetStatus2(msg.Get<std::uint32_t>(STATUS1));
    role.SetName(pszName);
    const int nDir = msg.Get<std::uint8_t>(DIR);
    role.SetDir(nDir);
    SetViewPart(role, VIEW_PART_DIR, nDir);
    role.SetFace(FaceOfLook(look));
    role.SetSex(SexOfLook(look));
    // The digits above the lowest seven hold the transform: 12002005 gives 1, and any look below
    // 10000000 gives 0.
    role.SetTransform(static_cast<int>(look / 10000000));
    role.SetSyndicateId(msg.Get<std::uint32_t>(SYN_ID));
    const int nRank = msg.Get<std::uint16_t>(SYN_RANK);
    role.SetSyndicateRank(static_cast<std::uint32_t>(nRank));
    role.SetRecordValue(static_cast<int>(VALUE94), msg.Get<std::uint16_t>(VALUE94));
    role.SetRecordValue(static_cast<int>(VALUE92), msg.Get<std::uint16_t>(VALUE92));
    role.SetFamilyId(msg.Get<std::uint32_t>(FAMILY_ID));
    role.SetRecordValue(static_cast<int>(VALUE52), msg.Get<std::uint8_t>(VALUE52));
    const std::uint8_t ucNobility = msg.Get<std::uint8_t>(NOBILITY);
    role.SetNobilityRank(ucNobility);
    SetRoleRankMark(role, ucNobility);
    // Must follow SetStatus and SetStatus2, because the choice between lying and standing tests
    // the role's status.
    GiveStandCommand(role, nDir, _COMMAND_STAND);
    ApplyRoleMapLook(role);

    const int x = msg.Get<std::uint16_t>(CELL_X);
    const int y = msg.Get<std::uint16_t>(CELL_Y);
    role.SetPos(x, y);
    role.SetSyncPos(x, y);

    if (nIdKind == ID_KIND_GUARD) {
        SetViewPart(role, VIEW_PART_LEVEL, nLevel);
        // The ranks in the list differ, so at most one matches. A guard of another rank gets
        // neither this maximum nor this life.
        for (int rank : kGuardRanks) {
            if (rank != nRank)
                continue;
            if (const CRoleRecord* pGuard =
                    RoleDataQuery()->NeedRecord(ROLETABLE_GUARD, rank, "guardrank", "guard")) {
                role.SetMaxLife(static_cast<int>(pGuard->U32(GuardRankLayout::MAX_LIFE)));
                role.SetScale(static_cast<int>(pGuard->U32(GuardRankLayout::SCALE)));
            }
            // Life is set even when the rank record is not found. A message value of 250 becomes
            // 25000.
            role.SetLife(msg.Get<std::uint16_t>(LIFE) * GUARD_LIFE_UNIT);
        }
    }
    std::uint16_t title[TITLE_CATEGORY_AMOUNT] = {};
    // Titles lie side by side as 16-bit values, so category 3 is read 6 bytes after TITLE_RECORD.
    for (int i = 0; i < TITLE_CATEGORY_AMOUNT; ++i)
        title[i] = msg.Get<std::uint16_t>(TITLE_RECORD + 2 * static_cast<std::size_t>(i));
    role.SetTitleRecord(title);
    role.SetTitle(msg.Get<std::uint8_t>(TITLE));
    // The companion starts on the role's own cell, so this has to come after SetPos.
    POINT cell{0, 0};
    role.GetCellPos(&cell);
    role.SetCompanionPos(cell);
    role.SetCompanion(msg.Get<std::uint32_t>(COMPANION));
    role.UpdateFollowLink();
    role.SetCompanion2(msg.Get<std::uint32_t>(EXTRA_COMPANION1), 1);
    role.SetCompanion2(msg.Get<std::uint32_t>(EXTRA_COMPANION2), 2);
    role.SetShowTeam(msg.Get<std::uint8_t>(FLAG114) != 0 ? 1 : 0);
    // ApplyReducedPlayer writes the same slot 115 from its own record.
    role.SetCodeValue(115, msg.Get<std::uint8_t>(TEAM_COUNT));
    role.SetRecordValue(static_cast<int>(VALUE106), msg.Get<std::uint16_t>(VALUE106));
}

// The hero's team, or the cached team the player belongs to, walks in a
// line behind its leader once every member is in view: the hero's
// followers link to the hero again, another team's chain is rebuilt.
void LineUpTeamInView(OBJID id) {
    if (!g_objPlayerSet.IsTeamInView(id))
        return;
    // The hero's own team is handled first and returns, so its members never reach the cached-team
    // lookup below. Member 0 is taken as the leader.
    if (g_objHero.IsTeamMember(id)) {
        if (const CTeamMember* pLeader = g_objHero.GetTeamMemberByIndex(0))
            g_objPlayerSet.ArrangeTeam(pLeader->id);
        g_objHero.RelinkTeamFollowers();
        return;
    }
    // Zero means no cached team has this player, and nothing is rearranged.
    const OBJID idLeader = g_objPlayerSet.GetTeamLeaderId(id);
    if (idLeader != 0) {
        g_objPlayerSet.ArrangeTeam(idLeader);
        g_objPlayerSet.RebuildTeamChain(idLeader);
    }
}

// Needs the role's status already filled in, since the leader bit decides whether a team is
// cached. The team is stored before the line-up, which looks its leader up in that cache.
void LineUpPlayerTeam(const CMsgPlayer& msg, CPlayer& role) {
    const OBJID id = msg.GetId();
    // A team this player leads: the ids the record holds.
    if (!g_objHero.IsTeamMember(id) && role.TestStatus(STATUS_TEAM_LEADER, 0)) {
        g_objPlayerSet.AddTeam(id);
        for (int i = 0; i < msg.GetTeamIdAmount(); ++i)
            g_objPlayerSet.AddTeamMember(msg.GetTeamId(i), id);
    }
    LineUpTeamInView(id);
}

} // namespace

void HandlePlayer(const CMsgPlayer& msg) {
    const OBJID id = msg.GetId();
    // The hero's id is dropped before any lookup, so this message cannot create a second role for
    // the hero or overwrite the hero's state.
    if (id == g_objHero.GetID()) {
        LogMsg("Got a player with hero id! %u", id);
        return;
    }
    char szName[PLAYER_NAME_SIZE];
    msg.GetName(szName, sizeof szName);

    CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
    if (!pRole)
        pRole = MakePlayer(msg, szName);
    // Null here means there was no room, the view failed or the set refused the role; the message
    // is then dropped.
    if (!pRole)
        return;
    FillPlayer(*pRole, msg, szName);
    LineUpPlayerTeam(msg, *pRole);

    pRole->SetRecordValue(static_cast<int>(PlayerInfo::VALUE114),
                          msg.Get<std::uint16_t>(PlayerInfo::VALUE114));
    // The look is set one above the level in the record, so level 4 is passed as 5. The command is
    // posted afterwards, with the player's id.
    if (msg.Get<std::uint32_t>(PlayerInfo::COMPANION) != 0) {
        pRole->SetCompanionLook(
            static_cast<std::uint16_t>(msg.Get<std::uint16_t>(PlayerInfo::COMPANION_LEVEL) + 1));
        Post(UICMD_COMPANION_EFFECTS, static_cast<int>(id));
    }
}

void HandleUserCopyInfo(const CMsgUserCopyInfo& msg) {
    using namespace UserCopy;
    SReducedPlayer rec;
    rec.id = msg.Get<std::uint32_t>(ID);
    // The offsets are matched by position, so their order must follow the fields of
    // SReducedPlayerAt. The id is not among them and is read separately above.
    constexpr handlershared::SReducedPlayerAt kAt{LOOK,    RIDE_TYPE, STATUS0, STATUS1, DIR,
                                                  HAIR,    DRESS,     ARMOR,   RWEAPON, FLAG113,
                                                  FLAG114, VALUE115,  CELL_X,  CELL_Y};
    handlershared::ReadReducedPlayer(msg, kAt, rec);
    char szName[PLAYER_NAME_SIZE];
    msg.GetName(szName, sizeof szName);
    ApplyReducedPlayer(rec, szName);
}

namespace handlershared {

// A role without a view drops the value silently.
void SetViewPart(CPlayer& role, int nPart, std::int64_t nValue) {
    if (IRoleView* pView = role.GetView())
        pView->SetVariable(nPart, nValue);
}

// Makes or refills a role from the short record. Level and profession are set to 0, even on a role
// that had them from a full record, while fields such as syndicate, family and titles are left
// alone.
void ApplyReducedPlayer(const SReducedPlayer& rec, const char* pszName) {
    const OBJID id = rec.id;
    const std::uint32_t look = rec.dwLook;
    CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
    if (!pRole) {
        if (!g_objPlayerSet.HasRoomForRole())
            return;
        pRole = new CPlayer;
        if (!pRole)
            return;
        pRole->SetRoleKind(PLAYER_ROLE_KIND);
        pRole->CreateAt(static_cast<int>(look % 1000), VIEW_KIND_PLAYER, id, nullptr);
        pRole->SetName(pszName);
        CheckWatchedName(pszName);
        if (!g_objPlayerSet.AddPlayer(pRole)) {
            LogAssertIn(__FILE__, "g_objPlayerSet.AddPlayer(pPlayer)", __LINE__);
            delete pRole;
            return;
        }
    }
    pRole->SetLevel(0);
    pRole->SetProfession(0);
    pRole->SetFlag113(rec.ucFlag113 != 0 ? 1 : 0);
    // Zero leaves the present mount in place.
    if (rec.idRideType != 0)
        pRole->SetMount(PhantlingTypeMount(rec.idRideType));
    pRole->SetStatus(rec.dwStatus0);
    pRole->SetStatus2(rec.dwStatus1);
    pRole->SetName(pszName);
    pRole->SetDir(rec.nDir);
    SetViewPart(*pRole, VIEW_PART_DIR, rec.nDir);
    if (rec.bNpcRecord)
        pRole->SetFace(FaceOfLook(look));
    pRole->SetSex(SexOfLook(look));
    pRole->SetLook(static_cast<int>(look % 1000));
    // Records not marked as NPC ones always carry these looks. Marked ones apply them only for
    // players, companions and guards.
    if (!rec.bNpcRecord || IsPlayerOrCompanion(id) || GetRoleKindById(id) == ID_KIND_GUARD) {
        pRole->SetHair(rec.usHair % 1000);
        pRole->SetHeadLook(rec.usHair / 1000);
        pRole->SetDress(static_cast<int>(rec.dwDress));
        pRole->SetArmor(static_cast<int>(rec.dwArmor));
        pRole->SetRWeapon(static_cast<int>(rec.dwRWeapon));
    }
    pRole->SetTransform(static_cast<int>(look / 10000000));
    // A role that does not lie gets action 100 here as well, but under the emote command type
    // instead of the stand type used by FillPlayer.
    GiveStandCommand(*pRole, rec.nDir, _COMMAND_EMOTE);
    pRole->SetPos(rec.x, rec.y);
    if (rec.bNpcRecord)
        pRole->SetSyncPos(rec.x, rec.y);
    pRole->SetShowTeam(rec.ucFlag114 != 0 ? 1 : 0);
    pRole->SetCodeValue(115, rec.ucValue115);

    // No team is cached on this path, so the line-up relies on the hero's team or on one stored by
    // an earlier full record.
    LineUpTeamInView(id);
}

} // namespace handlershared
