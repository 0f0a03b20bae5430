// Marks on the battle field while the player picks a target: the line of
// fire with the fighter that blocks it, the fighters inside an area, whole
// camps, the focused fighter; and the targets the battle windows take by
// default.
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "role/Hero.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// The magic's record for the battle windows: the Phantling kind it needs and
// its target kind.
constexpr int TABLE_MAGIC_PHANTLING = MagicTableLayout::TABLE_REPLAY_KIND;
constexpr std::size_t MAGIC_PHANTLING_KIND = MagicTableLayout::REPLAY_KIND;
constexpr std::size_t MAGIC_TARGET_KIND = MagicTableLayout::TARGET_KIND;
// A monster look's size on the field in cells, after the look's effect flag.
constexpr std::size_t MONSTER_WIDTH = BattleFighterLayout::MONSTER_WIDTH;
constexpr std::size_t MONSTER_HEIGHT = BattleFighterLayout::MONSTER_HEIGHT;
// Marks along the line of fire, in world units.
constexpr int kMarkStep = 40;
// Caps one line at 1000 marks, which at a step of 40 is 40000 world units.
constexpr int kMaxMarks = 1000;

constexpr std::uint32_t STATUS_SPECIAL_B = 501225;

// Compares the monster id, not the fighter's statuses, although both constants are named as
// statuses.
bool IsSpecialMonster(const CFighter* p) {
    const OBJID id = p->GetMonsterId();
    return id == STATUS_SPECIAL_A || id == STATUS_SPECIAL_B;
}

// Only the single values 1, 2, 4 and 8 match; a combination such as 3 does not.
bool IsColouredGrade(int nGrade) {
    return nGrade == 1 || nGrade == 2 || nGrade == 4 || nGrade == 8;
}

// Ids above 10000000 lose their last two decimal digits: 20002003 becomes 200020. An id already
// that short passes unchanged, so shortening it twice does no harm.
int NormaliseMagic(int idMagic) {
    return idMagic > 10000000 ? idMagic / 100 : idMagic;
}

} // namespace

// ---- Named effects at positions. ----

BOOL CBattle::NamedEffectPlays(const char* pszName, const POINT& pos) {
    // Looks for an entry with this name at exactly this position. One that still plays gives TRUE;
    // a finished one is removed on the way, so the caller may add it afresh after FALSE.
    for (auto it = m_setTimedEffect.begin(); it != m_setTimedEffect.end(); ++it) {
        if (it->strName != pszName || it->pos != pos)
            continue;
        if (it->pEffect != nullptr && it->pEffect->IsFinished() == 0)
            return TRUE;
        // The map call uses the entry's own name and position, so it has to come before the erase.
        if (ITessary* pMap = GetBattleMap())
            pMap->DelEffect(it->strName.c_str(), &it->pos);
        // Erasing invalidates the iterator, hence the return straight after it.
        m_setTimedEffect.erase(it);
        return FALSE;
    }
    return FALSE;
}

// ---- Line of fire. ----

BOOL CBattle::FindBlocker(const POINT& cell, const CFighter* pAttacker) {
    (void)pAttacker;
    // Camp numbers start at 1 and list indexes at 0: with the hero in camp 1, list 0 is skipped
    // and lists 1 and 2 are searched. The skip follows the hero's camp, whoever attacks.
    for (int i = 0; i < 3; ++i) {
        if (i + 1 == m_nHeroCamp)
            continue;
        for (CFighter* p : m_queFighter[i]) {
            if (p == nullptr || p->IsBusy() || IsSpecialMonster(p))
                continue;
            const CRoleRecord* pRec = RoleDataQuery()->GetRecord(
                ROLETABLE_BATTLE_MONSTER, static_cast<std::uint32_t>(p->GetLook()));
            // A fighter whose look has no record in the monster table has no size here and cannot
            // block.
            if (pRec == nullptr || m_pGamemap == nullptr)
                continue;
            int cx = 0, cy = 0;
            m_pGamemap->WorldToCell(p->GetPos().x, p->GetPos().y, &cx, &cy);
            const int w = pRec->I32(MONSTER_WIDTH);
            const int h = pRec->I32(MONSTER_HEIGHT);
            // The footprint runs from the fighter's cell towards larger x and y, with the far edge
            // excluded: at (10, 10) with size 2 by 3 it covers x 10 to 11 and y 10 to 12.
            if (cell.x >= cx && cell.x < cx + w && cell.y >= cy && cell.y < cy + h) {
                // Written only on a hit, so a miss leaves the former value; ShowGroundMarks clears
                // it before its walk.
                m_pMarkedFighter = p;
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Works in two stages: a walk over map cells finds the first blocker, then marks are laid in world
// units up to the target or that blocker. The blocker stays in m_pMarkedFighter for GetAutoTarget
// and GetMarkedFighterInfo.
void CBattle::ShowGroundMarks(IFighterInfo* pAttackerInfo, IFighterInfo* pTargetInfo) {
    CFighter* pAttacker = pAttackerInfo != nullptr ? pAttackerInfo->GetFighter() : nullptr;
    CFighter* pTarget = pTargetInfo != nullptr ? pTargetInfo->GetFighter() : nullptr;
    if (pAttacker == nullptr || pTarget == nullptr || m_pGamemap == nullptr)
        return;
    if (pAttacker->GetStateByte() != 0 || pTarget->GetStateByte() != 0)
        return;
    if (IsActive() && g_objHero.IsBattleWatchMode())
        return;
    // The line starts from the attacker's home position, except under this status, where the
    // current position counts.
    POINT start{pAttacker->GetHomePos()->x, pAttacker->GetHomePos()->y};
    if (pAttacker->HasStatus(STATUS_SPECIAL_A))
        start = POINT{pAttacker->GetPos().x, pAttacker->GetPos().y};
    const POINT end{pTarget->GetPos().x, pTarget->GetPos().y};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m_pGamemap->WorldToCell(start.x, start.y, &x0, &y0);
    m_pGamemap->WorldToCell(end.x, end.y, &x1, &y1);
    const POINT c0{x0, y0};
    const POINT c1{x1, y1};

    // The walk over the cells, a fifth of a cell at a time.
    m_pMarkedFighter = nullptr;
    // For such attackers the walk never asks for a blocker, so their line always reaches the
    // target.
    const bool bFree = pAttacker->GetAltForm() || IsSpecialFighter(pAttacker);
    const double dx = c1.x - c0.x;
    const double dy = c1.y - c0.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // From (0, 0) to (3, 4) the distance is 5, giving 25 steps of (0.12, 0.16). Attacker and
    // target in the same cell give 0 steps, which also keeps the division by d below from dividing
    // by zero.
    const int nSteps = static_cast<int>(d * 5);
    CFighter* pBlocker = nullptr;
    if (nSteps > 0) {
        const double ux = dx / d * 0.2;
        const double uy = dy / d * 0.2;
        double x = c0.x;
        double y = c0.y;
        POINT last = c0;
        for (int i = 0; i < nSteps; ++i) {
            x += ux;
            y += uy;
            const POINT cell{static_cast<int>(x), static_cast<int>(y)};
            // The walk ends on reaching the target's cell, before that cell is tested, so whoever
            // shares it does not count as a blocker.
            if (cell == c1)
                break;
            // Several steps fall into one cell; each cell is tested once. As last starts at the
            // attacker's own cell, that one is not tested at all.
            if (cell == last)
                continue;
            last = cell;
            if (!bFree && FindBlocker(cell, pAttacker)) {
                pBlocker = m_pMarkedFighter;
                break;
            }
        }
    }

    // A target wider than one cell can be met before its base cell: with base x 10 and width 2, a
    // line coming from x 15 hits cell 11 first. The target is then its own blocker, which counts
    // as a free line.
    const bool bBlocked = pBlocker != nullptr && pBlocker != pTarget;
    const POINT to = bBlocked ? POINT{pBlocker->GetPos().x, pBlocker->GetPos().y} : end;
    const char* pszMark = bBlocked                                                ? "RedExpBall"
                          : pAttacker->GetAltForm() && pAttacker->HasAltMotions() ? "Wing"
                                                                                  : "expball";
    const double lx = static_cast<double>(to.x) - start.x;
    const double ly = static_cast<double>(to.y) - start.y;
    const double len = std::sqrt(lx * lx + ly * ly);
    // Below one world unit there is nothing to mark, and the division by len stays away from zero.
    if (len >= 1.0) {
        const double sx = lx / len * kMarkStep;
        const double sy = ly / len * kMarkStep;
        for (int k = 1; k <= kMaxMarks; ++k) {
            const POINT at{start.x + static_cast<int>(sx * k), start.y + static_cast<int>(sy * k)};
            // Stops once the rest is no more than one step on both axes, leaving the end point
            // unmarked. A line of 200 units along x gets marks at 40, 80 and 120; at 160 the
            // remaining 40 ends the loop.
            if (std::abs(at.x - to.x) <= std::abs(sx) && std::abs(at.y - to.y) <= std::abs(sy))
                break;
            // Repeated calls for the same line do not stack effects: a playing mark is kept and a
            // finished one is replaced.
            if (!NamedEffectPlays(pszMark, at))
                AddTimedEffect(at, pszMark, 0.0f);
        }
    }
    if (bBlocked) {
        const POINT at{pBlocker->GetPos().x, pBlocker->GetPos().y};
        // The lookup by position keeps a second grid from being laid under the same blocker.
        if (!FindGroundMark("RedGrid", &at))
            AddMapEffect(&at, "RedGrid", 1, 0, 0.0);
    }
}

// Also forgets the marked fighter, so a caller that needs the blocker must read it first. The
// names here have to match those ShowGroundMarks uses; the grid is a ground mark and goes through
// its own calls.
int CBattle::ClearGroundMarks() {
    m_pMarkedFighter = nullptr;
    for (const char* pszName : {"Wing", "expball", "RedExpBall"})
        DelTimedEffect(pszName, nullptr);
    if (FindGroundMark("RedGrid", nullptr))
        DelGroundMark("RedGrid");
    return 0;
}

// May return the target itself when the walk met the target's own footprint; null when no blocker
// was found or the marks were cleared.
IFighterInfo* CBattle::GetMarkedFighterInfo() {
    return m_pMarkedFighter != nullptr ? m_pMarkedFighter->GetInfo() : nullptr;
}

void CBattle::SetFocusFighter(OBJID id, int nType) {
    // Id 0 drops the focus and resets the type as well, whatever nType says.
    if (id == 0) {
        m_idFocus = 0;
        m_nFocusType = 0;
        m_tFocus = 0;
        return;
    }
    // Setting the same focus again keeps the old start time; a change of id or type restarts it.
    if (id == m_idFocus && nType == m_nFocusType)
        return;
    m_idFocus = id;
    m_nFocusType = nType;
    m_tFocus = timeGetTime();
}

// ---- Area and camp marks. ----

void CBattle::GetPitchMarkNames(std::string* pBlue, std::string* pRed) const {
    // Each battle map may name its own area marks; the default ones else.
    *pBlue = "PitchOn_blue";
    *pRed = "PitchOn_red";
    if (m_pGamemap == nullptr)
        return;
    const CRoleRecord* pRecord = RoleDataExQuery()->GetRecord(
        BattleTableLayout::TABLE_PITCH_MARK, static_cast<std::uint32_t>(m_pGamemap->GetDocId()));
    if (pRecord == nullptr)
        return;
    using namespace BattleTableLayout;
    // Each name is replaced on its own, so a record with only one of them filled keeps the default
    // for the other.
    if (std::string s = pRecord->Text(PITCH_BLUE, TABLE_NAME_SIZE); !s.empty())
        *pBlue = s;
    if (std::string s = pRecord->Text(PITCH_RED, TABLE_NAME_SIZE); !s.empty())
        *pRed = s;
}

// Showing takes two passes: the first sets each fighter's highlight from the area, the second
// turns highlights into effects. A missing centre or size acts like hiding.
void CBattle::ShowPitchMarks(BOOL bShow, const POINT* pCentre, const SIZE* pSize, int, int nFlags) {
    std::string strBlue, strRed;
    GetPitchMarkNames(&strBlue, &strRed);
    if (!bShow || pCentre == nullptr || pSize == nullptr) {
        // The map's own names go too, or its marks would stay on.
        ForEachFighter([&](CFighter* p) {
            p->SetHighlight(0);
            for (const char* pszName :
                 {"PitchOn_blue", "PitchOn_red", strBlue.c_str(), strRed.c_str()})
                p->DelEffect(pszName);
        });
        return;
    }
    // Half extents around the centre cell: size 3 gives 1, so three cells across. Size 4 also
    // gives 1, and size 1 gives 0, the centre cell alone.
    const int rx = (pSize->cx - 1) / 2;
    const int ry = (pSize->cy - 1) / 2;
    ForEachFighter([&](CFighter* p) {
        // Cleared before the tests, so a fighter that has left the area or no longer qualifies
        // loses its mark in the second pass.
        p->SetHighlight(0);
        // Bit 2 of nFlags lets busy fighters be marked too.
        if (!p->IsShown() || (p->IsBusy() && (nFlags & 2) == 0) || !p->IsActive() ||
            p->IsNormalMonster() || p->IsLook885())
            return;
        // The home cell decides, so a fighter that has moved away from its place is still judged
        // by that place.
        const POINT* pCell = p->GetHomeCell();
        if (std::abs(pCell->x - pCentre->x) <= rx && std::abs(pCell->y - pCentre->y) <= ry)
            p->SetHighlight(1);
    });
    // Fighters of other types may carry the highlight from the first pass but get no effect here.
    ForEachFighter([&](CFighter* p) {
        const int t = p->GetType();
        if (t != FIGHTER_PLAYER && t != FIGHTER_PHANTLING && t != FIGHTER_WILD)
            return;
        const bool bEnemy = IsEnemyOfHero(p) != 0;
        const char* pszName = bEnemy ? strRed.c_str() : strBlue.c_str();
        if (p->GetHighlight()) {
            // Tested first so that repeated calls do not add the effect again while it is on.
            if (!p->TestEffect(pszName))
                p->AddEffect(pszName, false, false);
        } else {
            p->DelEffect(pszName);
        }
    });
}

void CBattle::ShowPitchMarksEx(const int* pRecord) {
    if (pRecord == nullptr)
        return;
    // The kind is the fifth integer, so the caller must pass at least five; kinds outside 7 to 10
    // mark nobody.
    const int nKind = pRecord[4];
    if (nKind < 7 || nKind > 10)
        return;
    ForEachFighter([&](CFighter* p) {
        const int t = p->GetType();
        if ((t != FIGHTER_PLAYER && t != FIGHTER_PHANTLING && t != FIGHTER_WILD) ||
            p->InfoIsFlaggedReserve())
            return;
        const bool bEnemy = IsEnemyOfHero(p) != 0;
        const char* pszName = nullptr;
        // Kind 7 marks the hero's enemies, 8 those who are not enemies, 9 both sides in their own
        // colours, and 10 the hero alone.
        if (nKind == 7 && bEnemy)
            pszName = "PitchOn_red1";
        else if (nKind == 8 && !bEnemy)
            pszName = "PitchOn_blue1";
        else if (nKind == 9)
            pszName = bEnemy ? "PitchOn_red1" : "PitchOn_blue1";
        else if (nKind == 10 && t == FIGHTER_PLAYER && p->GetID() == m_idHero)
            pszName = "PitchOn_blue1";
        if (pszName != nullptr)
            p->AddEffect(pszName, true, false);
    });
}

// ---- Default targets. ----

CFighter* CBattle::GetCampFighterAtPlace(int nCamp, int nPlace) const {
    // Only camps 1 and 2 are accepted, which also keeps the list index below at 0 or 1.
    if (nCamp != 1 && nCamp != 2)
        return nullptr;
    for (CFighter* p : m_queFighter[nCamp - 1])
        if (p != nullptr && p->GetPosIndex() == nPlace)
            return p;
    return nullptr;
}

IFighterInfo* CBattle::GetAutoTarget(int nSide, IFighterInfo* pAttackerInfo) {
    // Side 1 takes the first commandable fighter of the hero's own camp; side 0 goes through the
    // enemy camp with rules that loosen from pass to pass.
    if (nSide == 1) {
        if (m_nHeroCamp != 1 && m_nHeroCamp != 2)
            return nullptr;
        for (CFighter* p : m_queFighter[m_nHeroCamp - 1])
            if (p != nullptr && p->InfoCanCommand())
                return p->GetInfo();
        return nullptr;
    }
    if (nSide != 0)
        return nullptr;
    const int nEnemy = GetEnemyCamp();
    if (nEnemy != 1 && nEnemy != 2)
        return nullptr;
    const std::deque<CFighter*>& list = m_queFighter[nEnemy - 1];
    if (pAttackerInfo != nullptr) {
        for (CFighter* p : list) {
            if (p == nullptr || !p->InfoCanCommand() || p->GetType() == FIGHTER_MONSTER)
                continue;
            const int n = p->GetPosIndex();
            // A place from 100 up is passed over while the place with the same last two digits is
            // filled: 103 waits behind 3. Anyone standing there counts, commandable or not.
            if (n >= 100 && GetCampFighterAtPlace(nEnemy, n % 100) != nullptr)
                continue;
            ShowGroundMarks(pAttackerInfo, p->GetInfo());
            // ShowGroundMarks serves as the line-of-fire test. Its result has to be read before
            // ClearGroundMarks resets it, and that reset also loses whatever fighter was marked
            // before this call.
            const CFighter* pBlocker = m_pMarkedFighter;
            ClearGroundMarks();
            // The candidate may be marked as its own blocker, which does not rule it out.
            if (pBlocker != nullptr && pBlocker != p)
                continue;
            if (IsColouredGrade(p->GetValueC()))
                continue;
            return p->GetInfo();
        }
        // Second pass: type, place and line of fire no longer matter, but special monsters and
        // coloured grades are still avoided.
        for (CFighter* p : list)
            if (p != nullptr && p->InfoCanCommand() && !IsSpecialMonster(p) &&
                !IsColouredGrade(p->GetValueC()))
                return p->GetInfo();
    }
    // Last pass, and the only one without an attacker: coloured grades are accepted too, special
    // monsters still are not.
    for (CFighter* p : list)
        if (p != nullptr && !IsSpecialMonster(p) && p->InfoCanCommand())
            return p->GetInfo();
    return nullptr;
}

// Gives 0 both for a missing record and for a stored zero; FindPhantlingForMagic stops on either.
std::uint8_t CBattle::GetMagicTargetKind(int idMagic) const {
    const CRoleRecord* p = RoleDataExQuery()->GetRecord(
        TABLE_MAGIC_PHANTLING, static_cast<std::uint32_t>(NormaliseMagic(idMagic)));
    return p != nullptr ? p->U8(MAGIC_TARGET_KIND) : 0;
}

BOOL CBattle::IsComboMagic(int idMagic) {
    const int id = NormaliseMagic(idMagic);
    // Compared after shortening, so 20002203 counts as 200022.
    return id == 200020 || id == 200022 || id == 200024 || id == 200032 ? TRUE : FALSE;
}

// Both flags are optional and are cleared first. At most one is set: pNone when no suitable
// Phantling stands in the column, pMismatch when one does but is of another kind. Null with both
// at 0 means the question did not apply.
CFighter* CBattle::FindPhantlingForMagic(const CFighter* pFighter, int idMagic, std::uint8_t* pNone,
                                         std::uint8_t* pMismatch) {
    if (pNone != nullptr)
        *pNone = 0;
    if (pMismatch != nullptr)
        *pMismatch = 0;
    if (pFighter == nullptr || idMagic == 0)
        return nullptr;
    const int id = NormaliseMagic(idMagic);
    if (GetMagicTargetKind(id) == 0)
        return nullptr;
    const CRoleRecord* pRec =
        RoleDataExQuery()->GetRecord(TABLE_MAGIC_PHANTLING, static_cast<std::uint32_t>(id));
    const OBJID idKind = pRec != nullptr ? static_cast<OBJID>(pRec->I32(MAGIC_PHANTLING_KIND)) : 0;
    CFighter* pFound = nullptr;
    ForEachFighter([&](CFighter* p) {
        // The visit goes on over the remaining fighters after a match, so this test keeps the
        // first one found.
        if (pFound != nullptr || p->GetType() != FIGHTER_PHANTLING ||
            p->GetOwnerId() != pFighter->GetID() || p->IsBusy() || p->InfoIsFlaggedReserve())
            return;
        // The last digit of the place is the column: places 3 and 103 match.
        if (p->GetPosIndex() % 10 == pFighter->GetPosIndex() % 10)
            pFound = p;
    });
    if (pFound == nullptr) {
        if (pNone != nullptr)
            *pNone = 1;
        return nullptr;
    }
    // The kind is what stands above the last five digits of the monster id: 300012 gives 3. Ids
    // below 100000 give 0 and end without either flag.
    const OBJID nKind = pFound->GetMonsterId() / 100000;
    if (nKind == 0)
        return nullptr;
    if (nKind == idKind)
        return pFound;
    if (pMismatch != nullptr)
        *pMismatch = 1;
    return nullptr;
}

IFighterInfo* CBattle::GetHeroSkillTarget(int idMagic, std::uint8_t* pNone,
                                          std::uint8_t* pMismatch) {
    // If the hero is not in the battle, the null fighter is turned away there, with both flags at
    // 0.
    CFighter* p =
        FindPhantlingForMagic(GetFighter(FIGHTER_PLAYER, m_idHero), idMagic, pNone, pMismatch);
    return p != nullptr ? p->GetInfo() : nullptr;
}

void CBattle::GetMagicArea(std::map<int, POINT>* pPlaces) {
    if (pPlaces == nullptr)
        return;
    // Emptied before the checks, so the caller gets an empty map, not old places, when there is no
    // hero or map.
    pPlaces->clear();
    const CFighter* pHero = GetFighter(FIGHTER_PLAYER, m_idHero);
    if (pHero == nullptr || m_pGamemap == nullptr)
        return;
    const int nCamp = m_nHeroCamp;
    const int nFormation = GetCampFormation(nCamp);
    const int p0 = pHero->GetPosIndex();
    std::set<int> blocked;
    auto cellOf = [&](int nPlace, POINT* pOut) {
        const PlaceRecord* pRec = GetPlaceRecord(nCamp, nPlace, nFormation);
        // A place without a record yields no cell and is left out of the result.
        if (pRec == nullptr)
            return false;
        *pOut = pRec->cell;
        return true;
    };
    ForEachFighter([&](CFighter* p) {
        if (p->GetType() != FIGHTER_PHANTLING || p->GetOwnerId() != m_idHero ||
            p->GetPosIndex() == p0)
            return;
        const int nPlace = p->GetPosIndex() % 1000;
        // A Phantling with either status blocks its place: it is neither listed here nor offered
        // as a candidate below.
        if (p->HasStatus(STATUS_SPECIAL_A) || p->HasStatus(STATUS_PETRIFIED)) {
            blocked.insert(nPlace);
            return;
        }
        POINT cell{0, 0};
        if (cellOf(nPlace, &cell))
            (*pPlaces)[nPlace] = cell;
    });
    // A hero at place 0 gets candidates 101 to 103, at any other place 1 to 3.
    const int nBase = p0 != 0 ? 1 : 101;
    std::vector<int> candidates;
    if (blocked.count(nBase) == 0)
        candidates.push_back(nBase);
    for (int n : {nBase + 1, nBase + 2})
        if (pPlaces->count(n) == 0 && blocked.count(n) == 0)
            candidates.push_back(n);
    for (int n : {1, 101})
        if (pPlaces->count(n) != 0 && blocked.count(n) == 0)
            candidates.push_back(n);
    for (int n : candidates) {
        POINT cell{0, 0};
        // Places already entered for a Phantling keep their entry.
        if (pPlaces->count(n) == 0 && cellOf(n, &cell))
            (*pPlaces)[n] = cell;
    }
}
