// The roles a player role owns besides itself: up to three companions that
// walk with it, the attendant it sends to work on a gathering point, the
// roles waiting for its seats, and the short timers of the coach feature.
#include "feature/CardManager.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgMine.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "role/PlayerWorld.h"
#include "role/RoleBattleView.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
#include "time/TimeSource.h"

#include <cstring>
#include <string>

namespace {

// The companion table's record: the look in its second word.
constexpr std::size_t COMPANION_LOOK = CompanionLayout::LOOK;
// The Phantling type's record: its look in two words (low, thousands).
constexpr std::size_t PHANTLING_TYPE_LOOK = 0;
constexpr std::size_t PHANTLING_TYPE_LOOK_HIGH = 4;
// The companion effect table's record: the effect name at 0.
constexpr std::size_t COMPANION_EFFECT_NAME = CompanionLayout::EFFECT_NAME;
constexpr std::size_t COMPANION_EFFECT_NAME_SIZE = CompanionLayout::EFFECT_NAME_SIZE;
// More effects than this for one look are taken for a broken table.
constexpr std::uint32_t COMPANION_EFFECT_MAX = 32;

constexpr int COMPANION_VIEW_KIND = 1;
constexpr int ACTION_ATTEND_WORK = 60;
constexpr int ACTION_COACH_GREETING = 180;
constexpr int ATTEND_RANGE = 5;
constexpr DWORD ATTEND_STEP_MS = 800;
constexpr DWORD COACH_DELAY_MS = 3000;
constexpr DWORD COMPANION_OFF_DELAY_MS = 1000;
constexpr int COMPANION_PATH_LIMIT = 20;
// A seat index from the server beyond this is refused: the list would grow
// without bound.
constexpr int PENDING_SEAT_MAX = 64;

// Without a map the result is (0,0).
POINT CellToWorld(IGamemap* map, const POINT& cell) {
    POINT world{0, 0};
    if (map)
        map->CellToWorld(cell.x, cell.y, &world.x, &world.y);
    return world;
}

POINT CellOfRole(CRole* pRole) {
    POINT cell{0, 0};
    pRole->GetCellPos(&cell);
    return cell;
}

CCommand MakeCommand(int nType, int nAction, int nDir) {
    CCommand cmd;
    cmd.iType = nType;
    cmd.nAction = nAction;
    cmd.nDir = nDir;
    return cmd;
}

} // namespace

// ---------------------------------------------------------------------------
// Companions

int CPlayer::CompanionLook(std::uint32_t idType) {
    // Gives -1 for type 0, for missing role data and for an unknown type. Callers treat a negative
    // look as a refusal.
    IRoleData* data = RoleDataQuery();
    const CRoleRecord* rec =
        data != nullptr && idType != 0
            ? data->NeedRecord(ROLETABLE_COMPANION, idType, "companion", "CPlayer companion")
            : nullptr;
    return rec ? static_cast<int>(rec->U32(COMPANION_LOOK)) : -1;
}

int CPlayer::PlayCompanionEffects() {
    if (!m_pCompanion)
        return 0;
    int nPlayed = 0;
    if (IRoleDataEx* ex = RoleDataExQuery()) {
        // Effects are keyed by look and a running index from 0, and the first missing index ends
        // the list. A record with an empty name is skipped but does not end it. The count returned
        // covers only the effects added.
        for (std::uint32_t i = 0; i < COMPANION_EFFECT_MAX; ++i) {
            const CRoleRecord* rec =
                ex->GetRecord(ROLETABLE_COMPANION_EFFECT, RoleKey(m_usCompanionLook, i));
            if (!rec)
                break;
            const std::string name = rec->Text(COMPANION_EFFECT_NAME, COMPANION_EFFECT_NAME_SIZE);
            if (!name.empty()) {
                m_pCompanion->AddEffect(name.c_str());
                ++nPlayed;
            }
        }
    }
    return nPlayed;
}

int CPlayer::SetCompanion(std::uint32_t idType) {
    IPlayerWorld& world = PlayerWorld();
    // Type 0 removes the companion. The follow links are cleared before the delete, while the
    // object can still be asked to let go of them.
    if (idType == 0) {
        if (m_pCompanion) {
            m_pCompanion->ClearFollowLinks();
            DeleteOwned(m_pCompanion);
        }
    } else {
        // The look is resolved before anything is changed, so an unknown type leaves the present
        // companion as it was. An existing companion is reused and created again with the new
        // look.
        const int nLook = CompanionLook(idType);
        if (nLook < 0)
            return 0;
        if (!m_pCompanion) {
            m_pCompanion = new CCompanion;
            if (!m_pCompanion)
                return 0;
        }
        m_pCompanion->m_Info.idOwner = GetID();
        IGamemap* map = GetGameMap();
        const POINT posWorld = CellToWorld(map, m_posCompanion);
        m_pCompanion->CreateAt(nLook, COMPANION_VIEW_KIND, ID_COMPANION, &posWorld);
        m_pCompanion->SetCellPos(m_posCompanion.x, m_posCompanion.y);
        m_pCompanion->ClearFollowLinks();

        PlayCompanionEffects();
        // A companion made while an action is still set goes straight into it.
        // ProcessCompanionTimers clears the action when its time is up.
        if (m_nCompanionAction != 0) {
            const CCommand emote = MakeCommand(_COMMAND_EMOTE, m_nCompanionAction, -1);
            m_pCompanion->SetCommand(&emote);
        }
    }

    // The line the role walks in now holds a companion more or less.
    if (world.IsTeamMember(GetID()))
        g_objHero.RefreshTeamFollowLinks();
    else
        world.RebuildTeamChain(world.GetTeamLeaderId(GetID()));
    return 1;
}

int CPlayer::SetFlankCompanion(std::uint32_t idType, int nWhich, int (*pfnLook)(std::uint32_t)) {
    // Which slot is decided first: a role made for no slot would be lost.
    if (nWhich != 1 && nWhich != 2)
        return 0;
    // Slot 1 is m_pCompanion2 and slot 2 is m_pCompanion3. The look function is a parameter so
    // that companions and escorts share this path while reading different tables.
    if (idType == 0) {
        DeleteOwned(nWhich == 1 ? m_pCompanion2 : m_pCompanion3);
        return 1;
    }
    return PlaceFlankCompanion(pfnLook(idType), nWhich);
}

int CPlayer::SetCompanion2(std::uint32_t idType, int nWhich) {
    return SetFlankCompanion(idType, nWhich, &CPlayer::CompanionLook);
}

int CPlayer::SetEscort(std::uint32_t idPhantlingType, int nSlot) {
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // that SetFlankCompanion takes.
    return SetFlankCompanion(idPhantlingType, nSlot, [](std::uint32_t idType) {
        IRoleDataEx* ex = RoleDataExQuery();
        const CRoleRecord* rec = ex != nullptr && idType != 0
                                     ? ex->NeedRecord(ROLETABLE_PHANTLING_TYPE, idType,
                                                      "phantlingtype", "CPlayer escort")
                                     : nullptr;
        // The look is split over two words, the second counting thousands: 7 and 12 give 12007.
        return rec != nullptr
                   ? rec->I32(PHANTLING_TYPE_LOOK) + rec->I32(PHANTLING_TYPE_LOOK_HIGH) * 1000
                   : -1;
    });
}

void CPlayer::SetShownCompanion(DWORD dwDeadline, const char* pszName) {
    m_dwCompanionDeadline = dwDeadline;
    const char* name = pszName ? pszName : "";
    // The length is limited to one byte less than the buffer, which leaves room for the terminator
    // written below. A null name is stored as an empty one.
    const std::size_t len = DbcsFitLength(name, std::strlen(name), sizeof m_szCompanionName - 1);
    std::memcpy(m_szCompanionName, name, len);
    m_szCompanionName[len] = '\0';
}

int CPlayer::PlaceFlankCompanion(int nLook, int nWhich) {
    if (nLook < 0)
        return 0;
    // A reference to the member pointer, so the new object is stored in the slot itself.
    CPlayer*& pSlot = nWhich == 1 ? m_pCompanion2 : m_pCompanion3;
    if (!pSlot) {
        pSlot = new CCompanion;
        if (!pSlot)
            return 0;
    }
    // As far behind the role as a straight way reaches, at most three cells.
    const POINT own = CellOfRole(this);
    POINT place = own;
    if (IGamemap* map = GetGameMap()) {
        // The way is tested from the role's own cell each time, and the first cell that cannot be
        // reached ends the search. If one and two cells back are free but three is not, the
        // companion stands two back; if the first is blocked, it shares the role's cell.
        for (int nStep = 1; nStep <= 3; ++nStep) {
            POINT back{0, 0};
            GetBackCell(&back.x, &back.y, nStep);
            if (!map->CanPass(&own, &back, COMPANION_PATH_LIMIT))
                break;
            place = back;
        }
    }
    const POINT posWorld = CellToWorld(GetGameMap(), place);
    pSlot->CreateAt(nLook, COMPANION_VIEW_KIND, ID_COMPANION, &posWorld);
    pSlot->SetCellPos(place.x, place.y);
    CCommand flank = MakeCommand(nWhich == 1 ? _COMMAND_FLANK_A : _COMMAND_FLANK_B, 0, 0);
    flank.idTarget = GetID();
    // Set through the base class, so the flank command is in force at once instead of waiting in
    // the companion's queue. The path is planned only after the command and its target are in
    // place.
    pSlot->CRole::SetCommand(&flank);
    pSlot->PlanFollowPath();
    return 1;
}

// ---------------------------------------------------------------------------
// The attendant

int CPlayer::StartAttendWork(OBJID idTarget, int nParam) {
    // The target and parameter are stored even if no request goes out now. UpdateAttendant uses
    // them later to walk the hero within range and send the request from there.
    m_idAttendTarget = idTarget;
    m_nAttendParam = nParam;
    if (CPlayer* target = PlayerWorld().FindPlayer(idTarget, true)) {
        IGamemap* map = GetGameMap();
        const POINT own = CellOfRole(this);
        const POINT at = CellOfRole(target);
        // With a nonzero parameter, a target more than five cells away sends nothing yet. A zero
        // parameter sends the request at any distance.
        if (map && map->GetDistance(own.x, own.y, at.x, at.y, 1) > ATTEND_RANGE && nParam != 0)
            return nParam;
        CMsgMine msg;
        if (msg.Create(MINEACT_GATHER, GetID(), idTarget, static_cast<std::uint32_t>(nParam)))
            msg.Send();
        m_bAttendAsked = 1;
    }
    return nParam;
}

void CPlayer::ShowMineEffect(const POINT& posWorld, OBJID idTarget) {
    // The effect is tied to gathering points, so nothing is shown for another kind of role or for
    // one that is no longer found.
    CPlayer* target = PlayerWorld().FindPlayer(idTarget, true);
    if (!target || target->GetRoleKind() != ROLEKIND_GATHER_POINT)
        return;
    if (IGamemap* map = GetGameMap())
        map->AddEffect(&posWorld, "phantlingmine", 1, -1);
}

void CPlayer::ShowAttendant(OBJID idTarget, int nLook) {
    // A hero without a target has given the work up, so an attendant shown after that is ignored.
    // Other players' roles have no such test and take the target from the call.
    if (IsHeroRole() && m_idAttendTarget == 0)
        return;
    m_idAttendTarget = idTarget;
    m_nAttendLook = nLook;
    m_dwAttendTime = timeGetTime();
    CPlayer* target = PlayerWorld().FindPlayer(idTarget, true);
    if (!target)
        return;
    const POINT at = CellOfRole(target);
    const int nDir = WrapDir(GetDirTo(&at));

    // A new target sends the old attendant away. Its position is read before the delete so that
    // the effect can appear where it stood.
    if (idTarget != m_idAttendShown && m_pAttendant) {
        POINT posWorld{0, 0};
        m_pAttendant->GetWorldPos(&posWorld);
        ShowMineEffect(posWorld, m_idAttendShown);
        DeleteOwned(m_pAttendant);
    }
    if (!m_pAttendant) {
        m_pAttendant = new CPlayer;
        if (!m_pAttendant)
            return;
        m_pAttendant->m_Info.idOwner = GetID();
        // Places the attendant two cells from the target on the side this role looks from. For a
        // target at (30,20) and a direction of (1,0) that is (28,20).
        const POINT cell{at.x - 2 * ROLE_DIR_DX[nDir], at.y - 2 * ROLE_DIR_DY[nDir]};
        const POINT posWorld = CellToWorld(GetGameMap(), cell);
        m_pAttendant->CreateAt(nLook, COMPANION_VIEW_KIND, ID_COMPANION, &posWorld);
        m_pAttendant->SetCellPos(cell.x, cell.y);
        m_idAttendShown = idTarget;
        POINT shown{0, 0};
        m_pAttendant->GetWorldPos(&shown);
        ShowMineEffect(shown, idTarget);
    }
    // The facing is worked out from the attendant's own place, not from this role's direction. An
    // attendant already at the same target is kept and only given the work again.
    const CCommand work =
        MakeCommand(_COMMAND_REPEAT, ACTION_ATTEND_WORK, WrapDir(m_pAttendant->GetDirTo(&at)));
    m_pAttendant->SetCommand(&work);
}

void CPlayer::StopAttendant() {
    if (m_pAttendant) {
        POINT posWorld{0, 0};
        m_pAttendant->GetWorldPos(&posWorld);
        if (IGamemap* map = GetGameMap())
            map->AddEffect(&posWorld, "phantlingtree", 1, -1);
    }
    // A target chosen since the attendant was shown differs from m_idAttendShown and is kept. The
    // comparison has to come before the shown id is cleared.
    if (m_idAttendTarget == m_idAttendShown)
        m_idAttendTarget = 0;
    m_idAttendShown = 0;
    DeleteOwned(m_pAttendant);
    m_bAttendAsked = 0;
}

void CPlayer::ClearAttendTarget(OBJID id) {
    // The two ids can differ while the role changes targets, so each is tested by itself. The
    // attendant object is not deleted here.
    if (m_idAttendShown == id)
        m_idAttendShown = 0;
    if (m_idAttendTarget == id)
        m_idAttendTarget = 0;
}

void CPlayer::CheckAttendDistance() {
    if (!IsHeroRole() || m_idAttendTarget == 0)
        return;
    CPlayer* target = PlayerWorld().FindPlayer(m_idAttendTarget, true);
    // A target that cannot be found leaves the work as it is; only a known distance above five
    // cells ends it.
    if (!target || GetDistance(target) <= ATTEND_RANGE)
        return;
    m_idAttendTarget = 0;
    m_idAttendShown = 0;
    m_bAttendAsked = 0;
    DeleteOwned(m_pAttendant);
}

BOOL CPlayer::UpdateAttendant() {
    // A result of 1 means this call took the attendant step, and Process then skips UpdateFollow
    // for the frame.
    if (m_idAttendTarget == 0)
        return 0;
    const DWORD now = timeGetTime();
    // Steps are 800 ms apart. If the last was at 1000, a call at 1900 sets the time to 1800, which
    // keeps the rhythm, while a call at 2700 is two intervals or more late and starts afresh from
    // 2700.
    if (now - m_dwAttendTime < ATTEND_STEP_MS || IsJumping())
        return 0;
    // One step per interval; a clock that ran far ahead does not make the
    // following frames step at once.
    m_dwAttendTime =
        now - m_dwAttendTime >= 2 * ATTEND_STEP_MS ? now : m_dwAttendTime + ATTEND_STEP_MS;

    IPlayerWorld& world = PlayerWorld();
    // May set m_idAttendTarget to 0, so the request at the end tests the id again.
    if (world.IsAutoRunning() || IsFollowing() || RoleBattleView().IsActive())
        CheckAttendDistance();

    CPlayer* target = world.FindPlayer(m_idAttendTarget, true);
    if (!target)
        return 1;
    const POINT at = CellOfRole(target);
    if (IsHeroRole()) {
        // Out of range the hero walks towards the target and leaves the rest for a later step, so
        // the request is sent only from within five cells.
        if (GetDistance(target) > ATTEND_RANGE) {
            CCommand walk = MakeCommand(_COMMAND_AUTOWALK, 0, 0);
            walk.posCell = at;
            SetCommand(&walk);
            return 1;
        }
        // Movement is stopped through the base class, so the stand takes effect without waiting
        // behind queued commands.
        if (IsMoveAction()) {
            const CCommand stand = MakeCommand(_COMMAND_STAND, 0, 0);
            CRole::SetCommand(&stand);
        }
    }
    // An attendant made for another target is dropped here. The new one is created by
    // ShowAttendant.
    if (m_idAttendTarget != m_idAttendShown)
        DeleteOwned(m_pAttendant);
    if (m_pAttendant) {
        // The attendant keeps its working action while it turns to the target.
        const CCommand work =
            MakeCommand(_COMMAND_REPEAT, ACTION_ATTEND_WORK, WrapDir(m_pAttendant->GetDirTo(&at)));
        m_pAttendant->SetCommand(&work);
    }
    // Only the hero asks for its own work: another player's attendant is the
    // server's to show, and a request naming that player is none of ours.
    if (IsHeroRole() && m_idAttendTarget != 0 && !m_bAttendAsked) {
        CMsgMine msg;
        if (msg.Create(MINEACT_GATHER, GetID(), m_idAttendTarget,
                       static_cast<std::uint32_t>(m_nAttendParam)) &&
            msg.Send())
            m_bAttendAsked = 1;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Seats and timers

void CPlayer::SetPendingSeat(OBJID id, int nSeat) {
    if (nSeat < 0 || nSeat >= PENDING_SEAT_MAX) {
        LogMsg("pending seat %d for role %u refused", nSeat, id);
        return;
    }
    const std::size_t seat = static_cast<std::size_t>(nSeat);
    // The index is the seat number, so the list grows to reach it and the gap is filled with 0,
    // which means no one is waiting. Seat 3 on an empty list gives four entries, three of them 0.
    // A later id for the same seat replaces the earlier one.
    if (m_vecPendingSeat.size() <= seat)
        m_vecPendingSeat.resize(seat + 1, 0);
    m_vecPendingSeat[seat] = id;
}

void CPlayer::SeatPendingRoles() {
    if (m_vecPendingSeat.empty())
        return;
    IPlayerWorld& world = PlayerWorld();
    bool bSeated = false;
    bool bWaiting = false;
    // Roles not found yet keep their entry and are tried again in later frames, since
    // ProcessCompanionTimers calls this each time. Seated entries are set to 0 rather than erased,
    // because erasing would shift the seat numbers of those behind.
    for (std::size_t i = 0; i < m_vecPendingSeat.size(); ++i) {
        const OBJID id = m_vecPendingSeat[i];
        if (id == 0)
            continue;
        CPlayer* role = world.FindPlayer(id, true);
        if (!role) {
            bWaiting = true;
            continue;
        }
        LinkRoleAt(role, static_cast<int>(i));
        m_vecPendingSeat[i] = 0;
        bSeated = true;
    }
    // The list is dropped only when nobody is left waiting. The link action is held once after the
    // loop, however many roles were seated.
    if (!bWaiting)
        m_vecPendingSeat.clear();
    if (bSeated)
        HoldLinkAction();
}

void CPlayer::StartCoachGreeting() {
    // Only records the start; ProcessCompanionTimers acts after the delay. A second call before
    // then starts the wait again, which also holds for the delayed mount and pose.
    m_bCoachPending = 1;
    m_dwCoachTime = timeGetTime();
}

void CPlayer::StartDelayedMount(int nMount) {
    m_nMountPending = nMount;
    m_bMountPending = 1;
    m_dwMountTime = timeGetTime();
}

void CPlayer::StartDelayedPose() {
    m_bPosePending = 1;
    m_dwPoseTime = timeGetTime();
}

void CPlayer::ProcessCompanionTimers() {
    const DWORD now = timeGetTime();
    // The flag is cleared before the greeting is given, so it plays once per start. The card is
    // added for the hero alone.
    if (m_bCoachPending && now - m_dwCoachTime >= COACH_DELAY_MS) {
        m_bCoachPending = 0;
        AddEffect("CoachBY");
        CCommand greet = MakeCommand(_COMMAND_EMOTE, ACTION_COACH_GREETING, -1);
        greet.nParam2 = 1;
        SetCommand(&greet);
        if (IsHeroRole())
            if (CCardManager* cards = g_objHero.GetCardManager())
                cards->AddCard(CARD_TYPE_COACH_GREETING);
    }

    // The companion times are compared with GetTickCount, the coach, mount and pose times with
    // timeGetTime. A new timer has to be stored from the same clock it is tested against.
    const DWORD tick = GetTickCount();
    // In state 2 m_dwCompanionTime is a start time and the companion goes more than a second after
    // it. In state 1 it is the moment the new companion is due. State 0 means no change is
    // waiting, and only then is a running companion action brought to its end.
    switch (m_nCompanionChange) {
    case 2:
        if (tick - m_dwCompanionTime > COMPANION_OFF_DELAY_MS) {
            SetCompanion(0);
            m_nCompanionChange = 0;
            PostCmdToMainWnd(UICMD_PHANTLING_LIST_CHANGED, 0);
            PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        }
        break;
    case 1:
        // The signed difference keeps the deadline test right when the tick count wraps.
        if (static_cast<std::int32_t>(tick - m_dwCompanionTime) >= 0) {
            SetCompanion(m_idCompanionType);
            m_nCompanionChange = 0;
        }
        break;
    case 0:
        if (m_nCompanionAction != 0 &&
            static_cast<std::int32_t>(tick - m_dwCompanionActionEnd) >= 0) {
            m_nCompanionAction = 0;
            // With the action over, the companion looks up its leader again.
            if (m_pCompanion)
                m_pCompanion->UpdateFollowLink();
        }
        break;
    default:
        break;
    }

    if (!IsHeroRole()) {
        // The effect is compared with the flag first, so it is added or removed only on a change
        // and not again in each frame.
        const bool bRunning = TestEffect("Coach_CalvariaArrow") != 0;
        if (m_bCalvaria && !bRunning)
            AddEffect("Coach_CalvariaArrow");
        else if (!m_bCalvaria && bRunning)
            DelEffect("Coach_CalvariaArrow");
    }

    if (m_bMountPending && now - m_dwMountTime > COACH_DELAY_MS) {
        m_bMountPending = 0;
        SetMount(m_nMountPending);
    }
    // Passes through SetPoseHold, so its rules for jumping and auto-running roles hold here as
    // well.
    if (m_bPosePending && now - m_dwPoseTime > COACH_DELAY_MS) {
        m_bPosePending = 0;
        SetPoseHold(1);
    }
    SeatPendingRoles();
}
