/*
 * Keeps the roles around the hero, the map cells they block, the teams of other players and a
 * cache of legion names. m_setPlayer and m_setEntry run in parallel by index, so an entry is added
 * to or erased from both together. Process drops roles out of sight, then teams that lost their
 * leader, then picks the role under the mouse, which Show and GetFocusRole(0) use afterwards. The
 * set deletes the roles it holds, but a stored pointer can go stale, so it is checked with
 * IsValidPtr before use. Teams hold ids and look their roles up again each time.
 */
#include "world/GamePlayerSet.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/VornCommon.h"
#include "gamemap/IGamemap.h"
#include "network/NetMsg.h"
#include "network/msg/MsgSyndicate.h"
#include "role/Hero.h"
#include "role/RoleBattleView.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {
// Made before the set and destroyed after it: the roles the set deletes at
// exit may still ask their world.
CPlayerSetWorld s_playerSetWorld;
} // namespace

CGamePlayerSet g_objPlayerSet;

namespace {

// The hero's team, grazing Phantlings and battle entry are asked through the
// player role's world (role/PlayerWorld.h), which the hero's side answers.

// Legion fields of a role whose legion ceased to exist.
void DropLegion(CPlayer* pRole) {
    pRole->SetSyndicateId(0);
    pRole->SetSyndicateFunds(0, 0);
    pRole->SetSyndicateLeaderName("");
    pRole->SetSyndicateMemberCount(0);
    pRole->SetSyndicateContribution(0);
    pRole->SetSyndicateRank(0);
}

// The set's player ids: the companion id, although above the player range,
// belongs to the non-player roles.
bool IsPlayerRoleId(OBJID id) {
    return IsPlayerId(id) && id != ID_COMPANION;
}

POINT CellOf(CPlayer* pRole) {
    POINT cell{0, 0};
    pRole->GetCellPos(&cell);
    return cell;
}

// The focus searches prefer the role with the larger sum; 64 bits keep the addition from
// overflowing.
long long CellSum(CPlayer* pRole) {
    const POINT cell = CellOf(pRole);
    return static_cast<long long>(cell.x) + cell.y;
}

// The role view's variable that holds the direction a placed role faces.
constexpr int VIEWVAR_DIR = 20;

// Booth cells, five per direction (the centre repeated as the booth lays it).
constexpr POINT kBoothCells[4][5] = {
    {{-1, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}},
    {{-1, 0}, {0, -1}, {0, 0}, {1, 0}, {0, 1}},
    {{0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, -1}},
    {{0, 1}, {-1, 0}, {0, 0}, {0, -1}, {1, 0}},
};

} // namespace

// ---------------------------------------------------------------------------
// Life

CPlayerSetWorld::~CPlayerSetWorld() = default;

CGamePlayerSet::CGamePlayerSet() {
    // The finder asks the global set rather than this object, and it includes the hero, who is not
    // an entry of the set.
    SetRoleFinder([](OBJID id) -> CRole* { return g_objPlayerSet.GetPlayer(id, 1); });
    SetPlayerWorld(&s_playerSetWorld);
}

CGamePlayerSet::~CGamePlayerSet() {
    // Withdrawn before the roles are deleted, so that a role destructor can no longer look up
    // others through this set.
    SetRoleFinder(nullptr);
    // A world that someone else has installed in the meantime is left in place.
    if (&PlayerWorld() == &s_playerSetWorld)
        SetPlayerWorld(nullptr);
    // Has to run while the default map still exists, because each role is taken off the map before
    // it is deleted.
    Destroy();
    ClearSyndicateCache();
    // Roles this set never held (the hero and what it holds) may still be
    // registered with the map and are destroyed after it: whichever global
    // goes first, they must not reach the map then.
    CSceneObj::ForgetMap(QueryDefaultGamemap());
    DestroyDefaultGamemap();
}

void CGamePlayerSet::Destroy() {
    DelAllPlayer(0);
    m_pFocusRole = nullptr;
}

void CGamePlayerSet::DeleteRole(CPlayer* pRole) {
    try {
        delete pRole;
    } catch (...) {
        // A role that fails in its destructor is gone all the same.
    }
}

void CGamePlayerSet::Unregister(CPlayer* pRole) {
    if (CPlayer::IsValidPtr(pRole)) {
        pRole->RemoveFromMap();
        return;
    }
    // A stale entry is never dereferenced: the map only compares pointers.
    if (IGamemap* map = QueryDefaultGamemap())
        map->DelMapObj(static_cast<IMapObj*>(pRole));
}

// Later entries move down by one, which is why the loops that erase run from the last index to the
// first.
void CGamePlayerSet::EraseAt(std::size_t nIndex) {
    m_setPlayer.erase(m_setPlayer.begin() + static_cast<std::ptrdiff_t>(nIndex));
    m_setEntry.erase(m_setEntry.begin() + static_cast<std::ptrdiff_t>(nIndex));
}

// ---------------------------------------------------------------------------
// Cells and leaving

void CGamePlayerSet::MarkCells(IGamemap* map, const SMarkedCells& marked, BOOL bMark) {
    if (!map)
        return;
    // The cell, direction and kind are those recorded when the role was added. Clearing therefore
    // hits the same cells that were marked, even if the role has since moved, turned or been
    // deleted.
    const POINT at = marked.cell;
    switch (marked.nKind) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
        // These kinds block the 3 x 3 square around their cell; the next group blocks just its own
        // cell.
        for (int x = at.x - 1; x <= at.x + 1; ++x)
            for (int y = at.y - 1; y <= at.y + 1; ++y) {
                const POINT cell{x, y};
                map->SetCellMark(&cell, bMark);
            }
        break;
    case 9:
    case 15:
    case 16:
    case 21:
    case 22:
    case 23:
        map->SetCellMark(&at, bMark);
        break;
    case ROLEKIND_BOOTH:
        // Directions four apart share a row of the table, so 1 and 5 block the same cells.
        for (const POINT& d : kBoothCells[WrapDir(marked.nDir) % 4]) {
            const POINT cell{at.x + d.x, at.y + d.y};
            map->SetCellMark(&cell, bMark);
        }
        break;
    default:
        break;
    }
}

// Needs a valid role that is still at nIndex in both lists, so callers run it before EraseAt.
void CGamePlayerSet::OnRoleLeaving(std::size_t nIndex) {
    CPlayer* pRole = m_setPlayer[nIndex];
    MarkCells(pRole->GetGameMap(), m_setEntry[nIndex].marked, 0);
    switch (pRole->GetRoleKind()) {
    case ROLEKIND_BOOTH:
        pRole->SetBoothCry("");
        break;
    case ROLEKIND_GATHER_POINT:
        g_objHero.ClearAttendTarget(pRole->GetID());
        break;
    case ROLEKIND_BOSS:
        // The effect is placed by world position, so it does not depend on the role, which may be
        // deleted right after this.
        if (IGamemap* map = pRole->GetGameMap()) {
            const POINT cell = CellOf(pRole);
            POINT world{0, 0};
            map->CellToWorld(cell.x, cell.y, &world.x, &world.y);
            map->AddEffect(&world, "boss_out", 1, -1);
        }
        break;
    default:
        break;
    }
}

void CGamePlayerSet::DeleteAt(std::size_t nIndex) {
    CPlayer* role = m_setPlayer[nIndex];
    // Focus, cells, team and map are all let go while the role is still alive, since most of these
    // steps call into it.
    ForgetFocus(role);
    OnRoleLeaving(nIndex);
    // Must come before EraseAt: the role is found by id to clear its follow links, and the rest of
    // its team is then linked up without it.
    DelTeamMember(role->GetID());
    Unregister(role);
    // Erased before the delete: a destructor that looks roles up by id must
    // not find this one.
    EraseAt(nIndex);
    DeleteRole(role);
}

// ---------------------------------------------------------------------------
// Adding and removing

bool CGamePlayerSet::HasRoomForRole() {
    // A full set first tries to make room by dropping roles that are out of the hero's view; a new
    // role is refused if that frees nothing.
    if (m_setPlayer.size() >= static_cast<std::size_t>(PLAYER_SET_CAPACITY))
        DelOutOfRangePlayers(g_objHero.GetSyncX(), g_objHero.GetSyncY());
    if (m_setPlayer.size() < static_cast<std::size_t>(PLAYER_SET_CAPACITY)) {
        m_bFullLogged = false;
        return true;
    }
    // Logged once per full spell; the flag is reset as soon as a role fits again.
    if (!m_bFullLogged) {
        m_bFullLogged = true;
        LogMsg("player set: %d roles in sight, the most it keeps; further roles are refused",
               PLAYER_SET_CAPACITY);
    }
    return false;
}

// On 1 the set holds the role and will delete it. On 0 (invalid pointer, id already present, set
// full) nothing was stored and the role is still the caller's.
BOOL CGamePlayerSet::AddPlayer(CPlayer* pRole) {
    if (!CPlayer::IsValidPtr(pRole))
        return 0;
    if (GetPlayer(pRole->GetID(), 0) != nullptr) {
        LogMsg("player set: role %u already in view, refused", pRole->GetID());
        return 0;
    }
    if (!HasRoomForRole())
        return 0;
    // Recorded now because MarkCells needs these very values again when the role leaves.
    const SMarkedCells marked{CellOf(pRole), pRole->GetDir(), pRole->GetRoleKind()};
    MarkCells(pRole->GetGameMap(), marked, 1);
    m_setPlayer.push_back(pRole);
    m_setEntry.push_back(SEntry{marked, {}});
    if (IGamemap* map = pRole->GetGameMap())
        pRole->AddToMap(map);
    return 1;
}

// With bDelete the role is destroyed. Without it the role merely leaves the set: it stays
// registered with the map, keeps its place in its team, and the set will not delete it any more.
BOOL CGamePlayerSet::DelPlayer(OBJID id, BOOL bDelete) {
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* role = m_setPlayer[i];
        if (!CPlayer::IsValidPtr(role) || role->GetID() != id)
            continue;
        if (bDelete) {
            DeleteAt(i);
        } else {
            ForgetFocus(role);
            OnRoleLeaving(i);
            EraseAt(i);
        }
        return 1;
    }
    return 0;
}

void CGamePlayerSet::DelAllPlayer(BOOL bKeepTeams) {
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* role = m_setPlayer[i];
        // Works for stale entries too; the validity test below keeps a role that is already gone
        // from being deleted twice.
        Unregister(role);
        EraseAt(i);
        if (CPlayer::IsValidPtr(role))
            DeleteRole(role);
    }
    // With bKeepTeams the member ids outlive the roles, so that roles added again under the same
    // ids belong to their team at once.
    if (!bKeepTeams) {
        m_setPlayer.clear();
        m_setEntry.clear();
        ClearTeams();
    }
    m_pFocusRole = nullptr;
}

void CGamePlayerSet::DelOutOfRangePlayers(int nHeroX, int nHeroY) {
    // Without the hero's store count nothing is remembered, so every role that can be dropped is
    // measured afresh.
    DropOutOfSight(POINT{nHeroX, nHeroY}, nullptr);
}

void CGamePlayerSet::DropOutOfSight(POINT hero, const unsigned* pHeroStores) {
    // A hero position of zero or less on either axis drops nobody.
    if (hero.x <= 0 || hero.y <= 0)
        return;
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* role = m_setPlayer[i];
        if (!CPlayer::IsValidPtr(role))
            continue;
        const OBJID id = role->GetID();
        const int kind = role->GetRoleKind();
        // Neither this kind nor the placement preview is ever dropped for distance.
        if (kind == ROLEKIND_NEVER_CULLED || id == ID_PLACEMENT_PREVIEW)
            continue;
        // Members of the hero's team and members of other teams stay although out of view.
        // IsInOtherTeam does not match a leader, so another team's leader can be dropped here;
        // DelLostTeams then removes the members.
        if (IsPlayerRoleId(id) && (PlayerWorld().IsTeamMember(id) || IsInOtherTeam(id)))
            continue;
        if (kind == ROLEKIND_CALLED_PHANTLING && PlayerWorld().IsGrazingRole(id))
            continue;
        IGamemap* map = role->GetGameMap();
        if (!map)
            continue;
        // A reference into m_setEntry, so it must not be used after DeleteAt, which erases that
        // element.
        SInSight& seen = m_setEntry[i].inSight;
        const unsigned roleStores = role->GetSyncStores();
        // The view test is skipped while the map and both store counts equal those of the last "in
        // view" answer. If the hero was at count 7 and the role at 3, a change of either one, or
        // of the map, forces a new test.
        if (pHeroStores && seen.map == map && seen.heroStores == *pHeroStores &&
            seen.roleStores == roleStores)
            continue;
        const POINT sync = role->GetSyncPos();
        // Just the "in view" answer needs remembering, because a role out of view is gone after
        // this.
        if (map->IsOutOfView(&hero, &sync))
            DeleteAt(i);
        else if (pHeroStores)
            seen = SInSight{map, *pHeroStores, roleStores};
    }
}

// ---------------------------------------------------------------------------
// Look-ups

CPlayer* CGamePlayerSet::GetPlayer(OBJID id, BOOL bIncludeHero) {
    // The hero is not an entry of the set, so callers that may mean the hero have to ask for it.
    if (bIncludeHero && id == g_objHero.GetID())
        return &g_objHero;
    // Searched from the newest entry to the oldest, like the other look-ups here.
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* role = m_setPlayer[i];
        if (CPlayer::IsValidPtr(role) && role->GetID() == id)
            return role;
    }
    return nullptr;
}

CPlayer* CGamePlayerSet::GetPlayerByIndex(unsigned int nIndex) {
    if (nIndex >= m_setPlayer.size())
        return nullptr;
    CPlayer* role = m_setPlayer[nIndex];
    // Null for an index below the size means a stale entry, not the end of the set, so a loop over
    // the indexes must go on.
    return CPlayer::IsValidPtr(role) ? role : nullptr;
}

// Finds players alone, never the hero, and the name must match exactly, including case.
CPlayer* CGamePlayerSet::GetPlayerByName(const char* pszName) {
    if (!pszName)
        return nullptr;
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* role = m_setPlayer[i];
        if (CPlayer::IsValidPtr(role) && IsPlayerRoleId(role->GetID()) &&
            std::strcmp(role->GetName(), pszName) == 0)
            return role;
    }
    return nullptr;
}

CPlayer* CGamePlayerSet::GetPlayerAtCell(int x, int y, int nKind) {
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* role = m_setPlayer[i];
        if (!CPlayer::IsValidPtr(role))
            continue;
        const POINT cell = CellOf(role);
        // Kind 0 accepts a role of any kind; where several share the cell, the one added last is
        // returned.
        if (cell.x == x && cell.y == y && (nKind == 0 || role->GetRoleKind() == nKind))
            return role;
    }
    return nullptr;
}

CPlayer* CGamePlayerSet::GetFocusRole(int nMode) {
    // Mode 0 returns the choice Process made for this frame and forgets it if that role has been
    // deleted since.
    if (nMode == 0) {
        if (!CPlayer::IsValidPtr(m_pFocusRole))
            m_pFocusRole = nullptr;
        return m_pFocusRole;
    }
    // Mode 16 returns the same stored choice, provided it has a companion.
    if (nMode == 16) {
        if (CPlayer::IsValidPtr(m_pFocusRole) && m_pFocusRole->GetCompanion())
            return m_pFocusRole;
        return nullptr;
    }
    // Mode 32 tests the mouse anew; a hit on a companion returns its owner.
    if (nMode == 32) {
        for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
            CPlayer* role = m_setPlayer[i];
            if (!CPlayer::IsValidPtr(role))
                continue;
            if (role->IsMouseFocus(0))
                return role;
            CPlayer* companion = role->GetCompanion();
            if (CPlayer::IsValidPtr(companion) && companion->IsMouseFocus(0))
                return role;
        }
        return nullptr;
    }

    // The remaining modes are bit flags: 1 lets the hero take part, 2 also admits roles with
    // status bit 5, and 4 favours non-players.
    CPlayer* best = nullptr;
    if (nMode & 1)
        if (g_objHero.IsMouseFocus(0))
            best = &g_objHero;
    IGamemap* map = QueryDefaultGamemap();
    const bool typedMap = map && map->GetMapType() != 0;
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* cand = m_setPlayer[i];
        // The cheap tests first: most roles are not under the mouse.
        if (!CPlayer::IsValidPtr(cand) || cand->GetID() == ID_PLACEMENT_PREVIEW ||
            (cand->TestStatusBit5() && !(nMode & 2)) || !cand->IsMouseFocus(0) ||
            !cand->CanBeSelected())
            continue;
        if (!best) {
            best = cand;
            continue;
        }
        // Taken before the next test can replace best, so the cell comparison below is made
        // against the earlier choice.
        const long long bestSum = CellSum(best);
        const bool candPlayer = IsPlayerRoleId(cand->GetID());
        // A non-player under the mouse displaces a player whatever their cells are.
        if (IsPlayerRoleId(best->GetID()) && !candPlayer)
            best = cand;
        // The larger cell sum wins and a tie goes to the later candidate: with best at (10, 12),
        // one at (11, 11) has the same sum of 22 and qualifies. A name mark that best lacks
        // qualifies even with a smaller sum.
        if (CellSum(cand) >= bestSum || (!best->HasNameMark() && cand->HasNameMark())) {
            const bool bestPlayer = IsPlayerRoleId(best->GetID());
            // With this bit a player does not displace a non-player here, even from a larger cell
            // sum.
            if (nMode & 4) {
                if (bestPlayer || !candPlayer)
                    best = cand;
            } else if (nMode & 8) {
                if (!bestPlayer || candPlayer)
                    best = cand;
            } else {
                best = cand;
            }
        }
        // On a map whose type is not 0, these two object types take the focus regardless of the
        // comparisons above.
        if (typedMap && (cand->GetObjType() == 16 || cand->GetObjType() == 14))
            best = cand;
    }
    return best;
}

// Like the general search but for players alone, without the hero. The largest cell sum wins, and
// on a tie the role that was added earlier, since the loop runs backwards.
CPlayer* CGamePlayerSet::GetFocusPlayer() {
    CPlayer* best = nullptr;
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* cand = m_setPlayer[i];
        if (!CPlayer::IsValidPtr(cand) || !IsPlayerRoleId(cand->GetID()) ||
            cand->GetID() == ID_PLACEMENT_PREVIEW || cand->TestStatusBit5() ||
            !cand->IsMouseFocus(0) || !cand->CanBeSelected())
            continue;
        if (best == nullptr || CellSum(cand) >= CellSum(best))
            best = cand;
    }
    return best;
}

// ---------------------------------------------------------------------------
// Per frame

void CGamePlayerSet::Process() {
    // Each frame checks every role against the hero's sight; a role whose
    // answer cannot have changed keeps it without a decipher.
    const POINT heroSync = g_objHero.GetSyncPos();
    const unsigned heroStores = g_objHero.GetSyncStores();
    // The order matters: a leader dropped here leaves members behind that the sight check spares,
    // and DelLostTeams clears them in the same frame.
    DropOutOfSight(heroSync, &heroStores);
    DelLostTeams();

    // Chosen from scratch each frame: every visible candidate is weighed against the best so far,
    // so a role the mouse has left does not keep the focus.
    m_pFocusRole = nullptr;
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* role = m_setPlayer[i];
        if (!CPlayer::IsValidPtr(role)) {
            // Deleted behind the set's back: its cells are known without
            // touching it, and no cell stays blocked for a role that is gone.
            ForgetFocus(role);
            // The role can no longer be asked for its map, so the default map is used with the
            // recorded cells.
            MarkCells(QueryDefaultGamemap(), m_setEntry[i].marked, 0);
            Unregister(role);
            EraseAt(i);
            continue;
        }
        if (!role->TestStatusBit5() && role->IsMouseFocus(0))
            m_pFocusRole = static_cast<CPlayer*>(ChooseFocusRole(m_pFocusRole, role));
    }
}

void CGamePlayerSet::Show() {
    // An active battle view hides these effects, except while the hero is still entering the
    // battle.
    if (RoleBattleView().IsActive() && !PlayerWorld().IsEnteringBattle())
        return;
    for (std::size_t i = m_setPlayer.size(); i-- > 0;)
        if (CPlayer* role = m_setPlayer[i]; CPlayer::IsValidPtr(role))
            ShowInfoEffects(role);
    // Shown separately because the loop over the set does not reach the hero.
    ShowInfoEffects(&g_objHero);
    // Checked again because the role may have been deleted since Process chose it.
    if (CPlayer::IsValidPtr(m_pFocusRole))
        m_pFocusRole->ShowPortrait();
}

// ---------------------------------------------------------------------------
// Legion-name cache

SyndicateNameEntry* CGamePlayerSet::FindEntry(OBJID idSyn) {
    // Casting const away is allowed here, since this method is not const and the entries belong to
    // this object.
    return const_cast<SyndicateNameEntry*>(std::as_const(*this).FindSyndicate(idSyn));
}

const SyndicateNameEntry* CGamePlayerSet::FindSyndicate(OBJID idSyn) const {
    for (const auto& entry : m_setSynName)
        if (entry->idSyn == idSyn)
            return entry.get();
    return nullptr;
}

const char* CGamePlayerSet::GetSyndicateName(OBJID idSyn) {
    // Id 0 means no legion: it has a fixed text, is never asked from the server and gets no cache
    // entry.
    if (idSyn == 0) {
        const char* text = GameDataSetQuery()->GetStr(TEXTID_NO_SYNDICATE);
        return text ? text : "";
    }
    if (const SyndicateNameEntry* entry = FindEntry(idSyn))
        return entry->szName;

    // An unknown legion is asked from the server once: the entry added below makes later calls
    // return early, and SetSyndicateName fills it in. If no entry can be kept, the next call asks
    // again.
    CMsgSyndicate msg;
    if (msg.Create(SYNACTION_QUERY_NAME, idSyn))
        msg.Send();
    if (!ListHasRoom(m_setSynName.size(), "legion name cache"))
        return "";
    std::unique_ptr<SyndicateNameEntry> pInfo(new (std::nothrow) SyndicateNameEntry);
    if (!pInfo) {
        ASSERT(pInfo);
        return "";
    }
    pInfo->idSyn = idSyn;
    m_setSynName.push_back(std::move(pInfo));
    // The entry lives on the heap behind its own pointer, so the returned text stays in place
    // while the list grows; ClearSyndicateCache ends its life.
    return m_setSynName.back()->szName;
}

void CGamePlayerSet::SetSyndicateName(OBJID idSyn, const char* pszName, const char* pszText) {
    if (!pszName || !pszText)
        return;
    // Updates existing entries alone; a name for a legion that was never looked up is ignored.
    if (SyndicateNameEntry* entry = FindEntry(idSyn)) {
        VornStrCopy(entry->szName, pszName, sizeof entry->szName);
        VornStrCopy(entry->szText, pszText, sizeof entry->szText);
    }
}

void CGamePlayerSet::SetSyndicateState(OBJID idSyn, int nState) {
    // Called for its side effect: it creates the entry, and asks for the name, if the legion is
    // not cached yet. Id 0 gets no entry, so its state is not kept.
    GetSyndicateName(idSyn);
    if (SyndicateNameEntry* entry = FindEntry(idSyn))
        entry->nState = nState;
}

void CGamePlayerSet::ResetSyndicateStates() {
    for (auto& entry : m_setSynName)
        entry->nState = SYNSTATE_ASKED;
}

void CGamePlayerSet::ClearSyndicateCache() {
    while (!m_setSynName.empty())
        m_setSynName.pop_back();
}

// Clears the legion from the hero and from the roles in the set; the cached name entry is left
// alone.
void CGamePlayerSet::ClearSyndicate(OBJID idSyn) {
    if (g_objHero.GetSyndicateId() == idSyn) {
        g_objHero.SetSynBillboard("");
        DropLegion(&g_objHero);
    }
    for (CPlayer* role : m_setPlayer)
        if (CPlayer::IsValidPtr(role) && role->GetSyndicateId() == idSyn)
            DropLegion(role);
}

// ---------------------------------------------------------------------------
// NPC relations

int CGamePlayerSet::GetNpcRelation(CPlayer* pPlayer, CPlayer* pNpc) {
    // 1 is the answer whenever no relation applies: a missing role, a first role that is not a
    // player, an NPC without a record, or keys that do not match. A match whose relation record is
    // missing gives 2.
    if (!pPlayer || !pNpc || !IsPlayerRoleId(pPlayer->GetID()))
        return 1;
    // Only the NPCs of the id range the role kinds call 1 have relations.
    if (GetRoleKindById(pNpc->GetID()) != 1)
        return 1;
    IRoleData* data = RoleDataQuery();
    const CRoleRecord* npc = data ? data->GetRecordByName(ROLETABLE_NPC, pNpc->GetName()) : nullptr;
    if (!npc)
        return 1;
    const std::uint16_t key = npc->U16(NpcRelationLayout::RELATION);
    bool matches = false;
    // Either of the player's two keys may match. A key of 0 is unset, so it never matches an NPC
    // whose own key is 0.
    for (int n = 0; n < 2; ++n)
        if (const std::uint16_t own = pPlayer->GetRelationKey(n); own != 0 && own == key)
            matches = true;
    if (!matches)
        return 1;
    const CRoleRecord* relation = data->NeedRecord(
        ROLETABLE_RELATION, npc->U32(NpcRelationLayout::RELATION), "relation", "NPC relation");
    return relation ? static_cast<int>(relation->U32(NpcRelationLayout::VALUE)) : 2;
}

// ---------------------------------------------------------------------------
// Other players' teams

void CGamePlayerSet::AddTeam(OBJID idLeader) {
    // A team already kept under this leader keeps its members.
    if (idLeader != 0)
        m_mapTeam.try_emplace(idLeader);
}

void CGamePlayerSet::DelTeam(OBJID idLeader) {
    auto it = m_mapTeam.find(idLeader);
    if (it == m_mapTeam.end())
        return;
    // The links are cleared while the member list still exists. The roles themselves stay in the
    // set; just the team is forgotten.
    if (CPlayer* leader = GetPlayer(idLeader, 1))
        leader->ClearFollowLinks();
    for (OBJID id : it->second)
        if (CPlayer* member = GetPlayer(id, 1))
            member->ClearFollowLinks();
    m_mapTeam.erase(it);
}

void CGamePlayerSet::AddTeamMember(OBJID idMember, OBJID idLeader) {
    if (idMember == 0 || idLeader == 0 || idMember == idLeader)
        return;
    auto it = m_mapTeam.find(idLeader);
    // The team must have been made by AddTeam first; a member for an unknown leader is ignored.
    if (it == m_mapTeam.end())
        return;
    auto& members = it->second;
    if (std::find(members.begin(), members.end(), idMember) != members.end())
        return;
    // A record naming more members than a team holds adds none of them.
    if (members.size() >= OTHER_TEAM_MEMBERS_MAX)
        return;
    members.push_back(idMember);
    RebuildTeamChain(idLeader);
}

// Searches the member lists, not the leaders. When a leader is deleted its team stays until
// DelLostTeams or DelTeam removes it.
void CGamePlayerSet::DelTeamMember(OBJID idMember) {
    if (idMember == 0)
        return;
    for (auto& [idLeader, members] : m_mapTeam) {
        auto it = std::find(members.begin(), members.end(), idMember);
        if (it == members.end())
            continue;
        if (CPlayer* member = GetPlayer(idMember, 1))
            member->ClearFollowLinks();
        members.erase(it);
        // Closes the gap, so that the role behind the removed one finds a new predecessor.
        RebuildTeamChain(idLeader);
        return;
    }
}

void CGamePlayerSet::DelLostTeams() {
    // Leaders are collected first because DelTeam erases from the map that the loop is walking.
    std::vector<OBJID> lost;
    for (const auto& [idLeader, members] : m_mapTeam) {
        if (GetPlayer(idLeader, 0) != nullptr)
            continue;
        lost.push_back(idLeader);
        // A copy: deleting a member takes it out of this very vector.
        const std::vector<OBJID> ids = members;
        // The members go with their leader: the sight check spares team members, so nothing else
        // would drop them for distance.
        for (OBJID id : ids)
            DelPlayer(id, 1);
    }
    for (OBJID idLeader : lost)
        DelTeam(idLeader);
}

void CGamePlayerSet::ClearTeams() {
    m_mapTeam.clear();
}

bool CGamePlayerSet::IsInOtherTeam(OBJID id) const {
    if (id == 0)
        return false;
    for (const auto& [idLeader, members] : m_mapTeam)
        if (std::find(members.begin(), members.end(), id) != members.end())
            return true;
    return false;
}

void CGamePlayerSet::RebuildTeamChain(OBJID idLeader) {
    auto it = m_mapTeam.find(idLeader);
    if (it == m_mapTeam.end())
        return;
    // Roles that are not in the set are passed over, so the chain is built from those present.
    CPlayer* leader = GetPlayer(idLeader, 0);
    if (leader)
        leader->ClearFollowLinks();
    // All old links are cleared before the first new one is made, so that none still points to a
    // role's former place in the line.
    for (OBJID id : it->second)
        if (CPlayer* member = GetPlayer(id, 0))
            member->ClearFollowLinks();
    // Each role then finds the one before it in the line.
    if (leader)
        leader->UpdateFollowLink();
    for (OBJID id : it->second)
        if (CPlayer* member = GetPlayer(id, 0))
            member->UpdateFollowLink();
}

void CGamePlayerSet::SetTeamLeader(OBJID idNewLeader) {
    if (idNewLeader == 0)
        return;
    for (auto it = m_mapTeam.begin(); it != m_mapTeam.end(); ++it) {
        auto& members = it->second;
        auto at = std::find(members.begin(), members.end(), idNewLeader);
        if (at == members.end())
            continue;
        const OBJID idOldLeader = it->first;
        const auto nAt = at - members.begin();
        // Moved out because the node that holds the list is erased below; the position was saved
        // as an offset beforehand.
        std::vector<OBJID> line = std::move(members);
        line.erase(line.begin() + nAt);
        line.push_back(idOldLeader);
        m_mapTeam.erase(it);
        // A node already kept under the new leader (a stale one) gives way to
        // the team that now walks behind it.
        m_mapTeam[idNewLeader] = std::move(line);
        RebuildTeamChain(idNewLeader);
        // The iterator was erased above, so the loop must not continue.
        return;
    }
}

// A leader gets its own id back; 0 means the id is in none of these teams.
OBJID CGamePlayerSet::GetTeamLeaderId(OBJID idMember) const {
    if (idMember == 0)
        return 0;
    for (const auto& [idLeader, members] : m_mapTeam)
        if (idLeader == idMember ||
            std::find(members.begin(), members.end(), idMember) != members.end())
            return idLeader;
    return 0;
}

OBJID CGamePlayerSet::GetPrevTeamMemberId(OBJID idMember) const {
    if (idMember == 0)
        return 0;
    for (const auto& [idLeader, members] : m_mapTeam) {
        if (idLeader == idMember)
            return 0;
        auto at = std::find(members.begin(), members.end(), idMember);
        if (at == members.end())
            continue;
        // With leader 1 and members 2, 3 the one before 3 is 2 and the one before 2 is the leader
        // 1; the leader itself has none and gets 0.
        return at == members.begin() ? idLeader : *(at - 1);
    }
    return 0;
}

OBJID CGamePlayerSet::GetTeamMemberId(OBJID idLeader, unsigned int nIndex) const {
    if (idLeader == 0)
        return 0;
    auto it = m_mapTeam.find(idLeader);
    if (it == m_mapTeam.end())
        return 0;
    // Index 0 is the leader and 1 to the member count are the members in line order; anything
    // beyond gives 0.
    if (nIndex == 0)
        return idLeader;
    return nIndex <= it->second.size() ? it->second[nIndex - 1] : 0;
}

BOOL CGamePlayerSet::IsTeamInView(OBJID id) {
    if (const OBJID idLeader = GetTeamLeaderId(id); idLeader != 0) {
        if (GetPlayer(idLeader, 0) == nullptr)
            return 0;
        // The leader was just found as a key, so this access does not create an empty team.
        for (OBJID idMember : m_mapTeam[idLeader])
            if (GetPlayer(idMember, 0) == nullptr)
                return 0;
        return 1;
    }
    // An id outside the other teams can still belong to the hero's own team, where the hero counts
    // as in view. An id in no team gives 0.
    IPlayerWorld& world = PlayerWorld();
    if (!world.IsTeamMember(id))
        return 0;
    const int amount = world.GetTeamMemberAmount();
    for (int i = 0; i < amount; ++i)
        if (GetPlayer(world.GetTeamMemberId(i), 1) == nullptr)
            return 0;
    return 1;
}

namespace {

// Lines up a team behind its leader: the members in order, then the
// companions of the leader and of the members.
void PlaceTeamLine(CGamePlayerSet& set, CPlayer* pLeader, const std::vector<CPlayer*>& members) {
    // pos and dir travel down the line: PlaceBehind sets them to the cell and direction it used,
    // and the next role is placed from there.
    POINT pos = CellOf(pLeader);
    int dir = pLeader->GetDir();
    CPlayer* prev = pLeader;
    for (CPlayer* member : members) {
        set.PlaceBehind(member, prev, &dir, &pos);
        prev = member;
    }
    auto placeCompanion = [&](CPlayer* pOwner) {
        if (CPlayer* companion = pOwner->GetCompanion()) {
            set.PlaceBehind(companion, prev, &dir, &pos);
            prev = companion;
        }
    };
    // Companions come after the last member, the leader's first; GetCompanionFollowTarget follows
    // the same order.
    placeCompanion(pLeader);
    for (CPlayer* member : members)
        placeCompanion(member);
}

} // namespace

void CGamePlayerSet::ArrangeTeam(OBJID idLeader) {
    IPlayerWorld& world = PlayerWorld();
    const int heroTeam = world.GetTeamMemberAmount();
    // The hero's own team is kept by the player world, with its leader at index 0, so it is tried
    // before the teams stored here.
    if (heroTeam >= 1 && world.GetTeamMemberId(0) == idLeader) {
        CPlayer* leader = GetPlayer(idLeader, 1);
        if (leader == nullptr) {
            // "Leader not found: %s, line %d"
            LogMsg("\xd5\xd2\xb2\xbb\xb5\xbd\xb6\xd3\xb3\xa4\xa3\xba%s,%d\xd0\xd0", __FILE__,
                   __LINE__);
            return;
        }
        // Members that cannot be found are left out and the line closes up.
        std::vector<CPlayer*> members;
        for (int i = 1; i < heroTeam; ++i)
            if (CPlayer* member = GetPlayer(world.GetTeamMemberId(i), 1))
                members.push_back(member);
        PlaceTeamLine(*this, leader, members);
        return;
    }

    if (idLeader == 0)
        return;
    auto it = m_mapTeam.find(idLeader);
    if (it == m_mapTeam.end())
        return;
    // Looked up without the hero, whose team was handled above.
    CPlayer* leader = GetPlayer(idLeader, 0);
    if (leader == nullptr)
        return;
    std::vector<CPlayer*> members;
    for (OBJID id : it->second)
        if (CPlayer* member = GetPlayer(id, 0))
            members.push_back(member);
    PlaceTeamLine(*this, leader, members);
}

void CGamePlayerSet::PlaceBehind(CPlayer* pRole, CPlayer* pPrev, int* pDir, POINT* pPos) {
    if (pRole == nullptr || pPrev == nullptr || pDir == nullptr || pPos == nullptr)
        return;
    // One cell behind as a rule, two for a mounted role or for a companion whose follow target is
    // mounted.
    int step = 1;
    if (pRole->GetMount() != 0) {
        step = 2;
    } else if (pRole->GetID() == ID_COMPANION) {
        CPlayer* target = GetCompanionFollowTarget(pRole);
        if (target != nullptr && target->GetMount() != 0)
            step = 2;
    }
    const POINT prevCell = CellOf(pPrev);
    IGamemap* map = pRole->GetGameMap();
    // Tries straight behind first, then every second direction: from 1 the order is 1, 3, 5, 7.
    // The first free cell wins. If all four are blocked, position and direction stay as they came
    // in and the role shares the cell of the one before it.
    for (int i = 0; i < 8; i += 2) {
        const int trial = WrapDir(*pDir + i);
        const POINT cell{pPos->x - step * ROLE_DIR_DX[trial], pPos->y - step * ROLE_DIR_DY[trial]};
        if (map != nullptr && map->IsCellBlocked(cell.x, cell.y))
            continue;
        *pPos = cell;
        *pDir = trial;
        break;
    }
    pRole->SetCellPos(pPos->x, pPos->y);
    // The sync position is the cell of the role in front, not the cell the role was just put on.
    pRole->SetSyncPos(prevCell.x, prevCell.y);
    pRole->SetDir(*pDir);
    if (IRoleView* view = pRole->GetView())
        view->SetVariable(VIEWVAR_DIR, *pDir);
}

CPlayer* CGamePlayerSet::GetCompanionFollowTarget(CPlayer* pCompanion) {
    if (pCompanion == nullptr)
        return nullptr;
    CPlayer* owner = nullptr;
    for (std::size_t i = m_setPlayer.size(); i-- > 0;) {
        CPlayer* role = m_setPlayer[i];
        if (CPlayer::IsValidPtr(role) && IsPlayerRoleId(role->GetID()) &&
            role->GetCompanion() == pCompanion) {
            owner = role;
            break;
        }
    }
    // The hero is not in the set, so it is tried as the owner when the loop finds none.
    if (owner == nullptr && g_objHero.GetCompanion() == pCompanion)
        owner = &g_objHero;
    if (owner == nullptr)
        return nullptr;
    const OBJID idOwner = owner->GetID();

    IPlayerWorld& world = PlayerWorld();
    if (world.IsTeamMember(idOwner)) {
        const int amount = world.GetTeamMemberAmount();
        int n = 0;
        while (n < amount && world.GetTeamMemberId(n) != idOwner)
            ++n;
        // Walks from the owner towards the leader and takes the nearest companion on the way.
        for (int k = n - 1; k >= 0; --k)
            if (CPlayer* member = GetPlayer(world.GetTeamMemberId(k), 1))
                if (CPlayer* companion = member->GetCompanion())
                    return companion;
        // With no companion ahead, this one is the first of the companions and follows the last
        // member of the team.
        return amount > 0 ? GetPlayer(world.GetTeamMemberId(amount - 1), 1) : nullptr;
    }

    const OBJID idLeader = GetTeamLeaderId(idOwner);
    if (idLeader == 0)
        return nullptr;
    const std::vector<OBJID>& members = m_mapTeam[idLeader];
    // For the leader's own companion this search is skipped, since no companion walks before it.
    if (idOwner != idLeader) {
        auto at = std::find(members.begin(), members.end(), idOwner);
        for (auto k = at; k != members.begin();) {
            --k;
            if (CPlayer* member = GetPlayer(*k, 1))
                if (CPlayer* companion = member->GetCompanion())
                    return companion;
        }
        if (CPlayer* leader = GetPlayer(idLeader, 1))
            if (CPlayer* companion = leader->GetCompanion())
                return companion;
    }
    // Again the first companion follows the last member, or the leader when the team has no
    // members.
    return GetPlayer(members.empty() ? idLeader : members.back(), 1);
}

bool IsRoleInHeroSight(OBJID idRole) {
    // The look-up leaves the hero out, so the hero's own id gives false.
    return IsPlayerInHeroSight(g_objPlayerSet.GetPlayer(idRole, 0));
}

bool IsPlayerInHeroSight(CPlayer* pRole) {
    if (pRole == nullptr)
        return false;
    IGamemap* pMap = QueryDefaultGamemap();
    // Without a map there is no view to test against, so the role counts as seen.
    if (pMap == nullptr)
        return true;
    POINT role{};
    POINT hero{};
    pRole->GetCellPos(&role);
    g_objHero.GetCellPos(&hero);
    // Compares the roles' cells, whereas DropOutOfSight compares their sync positions, so the two
    // can differ for a moment.
    return pMap->IsOutOfView(&hero, &role) == 0;
}
