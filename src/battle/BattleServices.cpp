// The battle's small services for the parse classes and the command
// executor: notices, map effects and ground marks, travel times and angles,
// the skill steps, gatherings, fighter links and traps.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "roledata/BattlePlayTables.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Role-data tables read here (extension query).
constexpr int TABLE_SKILL_STEPS = ROLETABLE_SKILL_STEPS;   // step lists of a skill: 60-byte steps
constexpr int TABLE_SKILL_SCREEN = ROLETABLE_SKILL_SCREEN; // screen effects of a skill
constexpr int TABLE_SIDE_OFFSET = ROLETABLE_SIDE_OFFSET;   // a fighter look's side offset (x, y)

// A skill step and a skill's screen effects.
namespace BP = BattlePlayLayout;

// Both coordinates become double before the subtraction, so even far apart cells cannot overflow
// an int. Cells (0, 0) and (3, 4) give 5.0.
double CellDistance(const POINT& a, const POINT& b) {
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A trap with this state stays when its wild Phantling goes.
constexpr std::uint32_t kStateKeepsTrap = 32;

void DeleteTrap(CFighter* p) {
    try {
        delete p;
    } catch (...) {
    }
}

} // namespace

// ---- Notices, map effects, ground marks. ----

void CBattle::AddNotice(int idText, BOOL bUnique) {
    // Id 0 stands for no notice and is dropped before the window or the list sees it.
    if (idText == 0)
        return;
    const auto nId = static_cast<std::uint32_t>(idText);
    // The check runs against the notices sent so far. One sent without bUnique is recorded below
    // as well, so a later unique request for the same id is still held back.
    if (bUnique && std::find(m_vecNotice.begin(), m_vecNotice.end(), nId) != m_vecNotice.end())
        return;
    SendCmdToMainWnd(UICMD_ADD_CARD, idText);
    m_vecNotice.push_back(nId);
}

void CBattle::PostCardId(int nCardType, BOOL bOnce) {
    AddNotice(nCardType, bOnce);
}

// Starts the effect in the battle's world effect list, the same list the ground mark methods below
// search and remove from. The fourth argument is ignored. The result is null without a name or
// when the list gives no effect.
void* CBattle::AddMapEffect(const POINT* pPos, const char* pszName, int nLoop, int, double dValue) {
    if (pszName == nullptr)
        return nullptr;
    CBattleEffect* p = m_listWorldEffect.Add(pPos, pszName, nLoop);
    // dValue becomes the third offset with its fraction cut off, so 12.7 gives 12. Values nearer
    // to zero than 0.0001 leave the effect's offsets alone.
    if (p != nullptr && std::fabs(dValue) >= 0.0001)
        p->SetOffsets(0, 0, static_cast<int>(dValue));
    return p;
}

BOOL CBattle::FindGroundMark(const char* pszName, const POINT* pPos) const {
    return m_listWorldEffect.IsPlaying(pszName, pPos);
}

void CBattle::DelGroundMarkAt(const POINT* pPos, const char* pszName) {
    m_listWorldEffect.RemoveAt(pPos, pszName);
}

void CBattle::DelGroundMark(const char* pszName) {
    m_listWorldEffect.RemoveByName(pszName);
}

void CBattle::AddMagicEffect(CMagicEffect* pEffect) {
    if (pEffect != nullptr)
        m_setMagicEffect.emplace_back(pEffect);
}

// Searches from the newest magic effect to the oldest and compares names without regard to case.
// The newest effect of that name decides alone: if it has no position, the call fails without
// trying an older one.
BOOL CBattle::GetMagicEffectPos(const char* pszName, POINT* pOut) {
    if (pszName == nullptr || pszName[0] == '\0' || pOut == nullptr)
        return 0;
    for (auto it = m_setMagicEffect.rbegin(); it != m_setMagicEffect.rend(); ++it) {
        if (*it == nullptr || strcasecmp((*it)->GetName().c_str(), pszName) != 0)
            continue;
        // The position goes through a local, so the caller's point stays as it was when the call
        // fails.
        POINT pos{0, 0};
        if (!(*it)->GetPos(&pos))
            return 0;
        *pOut = pos;
        return 1;
    }
    return 0;
}

// ---- Look-ups. ----

const char* CBattle::GetMaterialName(int nMaterial) {
    static const char* const kNames[] = {"HumanSkin", "Metal",  "MagicElement", "OrcSkin",
                                         "Stone",     "Water",  "Ground",       "Bronze",
                                         "Wood",      "Crystal"};
    // Materials count from 1 while the array counts from 0: 1 gives HumanSkin and 10 gives
    // Crystal. Anything outside 1 to 10, such as the 0 that AddStoneDieSequence passes, gives the
    // default name.
    if (nMaterial >= 1 && nMaterial <= 10)
        return kNames[nMaterial - 1];
    return "default";
}

// The entry holds just a type and an id, so the fighter is looked up anew. A missing action, entry
// or fighter counts as not petrified.
BOOL CBattle::HasPetrifiedEntry(const BattleActionInfo* pAction, int nIndex) const {
    if (pAction == nullptr || nIndex < 0)
        return FALSE;
    const BattleTargetEntry* e = pAction->GetEntry(nIndex);
    if (e == nullptr)
        return FALSE;
    const CFighter* p = GetFighter(static_cast<int>(e->nFighterType), e->idFighter);
    return p != nullptr && p->HasStatus(STATUS_PETRIFIED) ? TRUE : FALSE;
}

// Gathers the fighters whose entries carry the given effect type. A fighter named by two matching
// entries is added twice, and entries whose fighter is no longer found are passed over. The result
// is the action's entry count and not the number gathered: three entries with one match return 3
// and add one fighter.
int CBattle::CollectEntryFighters(const BattleActionInfo* pAction, int nEffectType,
                                  std::vector<CFighter*>* pOut, BOOL bAppend) const {
    if (pOut == nullptr)
        return 0;
    // Clearing comes before the check of the action, so without bAppend a null action leaves an
    // empty list and no old targets.
    if (!bAppend)
        pOut->clear();
    if (pAction == nullptr)
        return 0;
    const int n = pAction->GetEntryAmount();
    for (int i = 0; i < n; ++i) {
        const BattleTargetEntry* e = pAction->GetEntry(i);
        if (e == nullptr || e->nEffectType != static_cast<std::uint32_t>(nEffectType))
            continue;
        if (CFighter* p = GetFighter(static_cast<int>(e->nFighterType), e->idFighter))
            pOut->push_back(p);
    }
    return n;
}

const char* CBattle::GetHerbEffectName(int idItem) {
    // The hundreds digit of the item id picks the effect: 1450 % 1000 is 450, 450 / 100 is 4, and
    // 4 falls to caoyao_3.
    const int n = (idItem % 1000) / 100;
    if (n <= 1)
        return "caoyao_1";
    if (n <= 3)
        return "caoyao_2";
    if (n <= 5)
        return "caoyao_3";
    if (n <= 7)
        return "caoyao_4";
    return "caoyao_5";
}

// Works on values of nine digits or more and returns the third and fourth digits from the right:
// 612345607 % 10000 is 5607, and 5607 / 100 is 56. Smaller values give 0.
int CBattle::GetSkillLevelPart(int nValue) {
    return nValue >= 100000000 ? (nValue % 10000) / 100 : 0;
}

// Cuts the last two digits, so 612345607 gives 6123456. The digits GetSkillLevelPart returns are
// still the tail of this result. Values below 100000000 give 0.
int CBattle::GetSkillBasePart(int nValue) {
    return nValue >= 100000000 ? nValue / 100 : 0;
}

const char* CBattle::GetItemPhantlingName(const CFighter* pFighter) {
    if (pFighter == nullptr)
        return nullptr;
    const CRoleRecord* pItem = RoleDataQuery()->GetRecord(
        ROLETABLE_WILD_ITEM, static_cast<std::uint32_t>(pFighter->GetMonsterId()));
    if (pItem == nullptr)
        return nullptr;
    // The name is kept in the battle's own string so that the returned pointer outlives the local
    // record text. The next call that finds a record overwrites it, so a caller that needs the
    // name longer must copy it.
    m_strItemPhantlingName = pItem->Text(BattleRoleLayout::WILD_NAME, BattleRoleLayout::NAME_SIZE);
    return m_strItemPhantlingName.c_str();
}

// ---- Travel times, angles, points. ----

double CBattle::GetMoveRate() const {
    const int nStep = m_pGamemap != nullptr ? GetCellStepX() : 0;
    return nStep > 0 ? 640.0 / nStep : 0.0;
}

int CBattle::GetTravelTimeToPoint(const POINT& from, const POINT& to) const {
    const double dRate = GetMoveRate();
    if (dRate <= 0.0)
        return 0;
    // Cells divided by cells per second, times 1000, gives milliseconds: 5 cells at a rate of 10
    // take 500.
    return static_cast<int>(CellDistance(from, to) / dRate * 1000.0);
}

// Measures between the home cells and not the current positions, so the time stays the same while
// either fighter is away from its place.
int CBattle::GetTravelTime(const CFighter* pFrom, const CFighter* pTo) const {
    if (pFrom == nullptr || pTo == nullptr)
        return 0;
    return GetTravelTimeToPoint(*pFrom->GetHomeCell(), *pTo->GetHomeCell());
}

int CBattle::GetTravelTimeToPlace(const CFighter* pFrom, const CFighter* pTo, int) const {
    // The home cell does not change with the value the callers pass.
    return GetTravelTime(pFrom, pTo);
}

// Gives radians: 0 for side 1 and half a turn for side 2, plus a tilt towards the other fighter
// when bAim is set. Two fighters at the same height get the plain base angle.
double CBattle::GetFacingAngle(const CFighter* pFighter, const CFighter* pOther, BOOL bAim) const {
    if (pFighter == nullptr || pOther == nullptr)
        return 0.0;
    const double dBase = pFighter->GetSide() == 2 ? 3.1415927 : 0.0;
    const BattlePoint a = pFighter->GetPos();
    const BattlePoint b = pOther->GetPos();
    if (!bAim || a.y == b.y)
        return dBase;
    // Straight above or below: a quarter turn by the sign of dy.
    if (a.x == b.x)
        return dBase + (b.y > a.y ? 1.5707963 : -1.5707963);
    // With 1.0 as the second argument this is a plain arc tangent, so the tilt stays within a
    // quarter turn either way. A dx and dy of 100 each add about 0.785. The equal x case has
    // returned above, which keeps the divisor from being zero.
    return dBase + std::atan2(static_cast<double>(b.y - a.y) / (b.x - a.x), 1.0);
}

// Shifts the point it is given, so pPos must already hold a position. The offset comes from the
// fighter's look. Side 2 adds it and side 1 subtracts it: an offset of (40, 20) moves (500, 300)
// to (540, 320) or to (460, 280).
void CBattle::GetSideOffset(const CFighter* pFighter, POINT* pPos) const {
    if (pFighter == nullptr || pPos == nullptr)
        return;
    int dx = 0;
    int dy = 0;
    if (const CRoleRecord* p = RoleDataExQuery()->GetRecord(
            TABLE_SIDE_OFFSET, static_cast<std::uint32_t>(pFighter->GetLook()))) {
        dx = p->I32(BP::SIDE_X);
        dy = p->I32(BP::SIDE_Y);
    } else {
        // A look without a record moves by one horizontal cell step on both axes, or not at all
        // without a map.
        dx = dy = m_pGamemap != nullptr ? GetCellStepX() : 0;
    }
    const int d = pFighter->GetSide() == 2 ? 1 : -1;
    pPos->x += d * dx;
    pPos->y += d * dy;
}

// Goes fRatio of the way from pA to pB: from x 100 to x 300, 0.25 gives 150. A ratio of 1 or more
// is refused and leaves pOut alone. A negative one is accepted and gives a point on the far side
// of pA.
BOOL CBattle::GetPointBetween(const CFighter* pA, const CFighter* pB, float fRatio,
                              POINT* pOut) const {
    if (pA == nullptr || pB == nullptr || pOut == nullptr || fRatio >= 1.0f)
        return FALSE;
    const BattlePoint a = pA->GetPos();
    const BattlePoint b = pB->GetPos();
    pOut->x = a.x + static_cast<int>(static_cast<float>(b.x - a.x) * fRatio);
    pOut->y = a.y + static_cast<int>(static_cast<float>(b.y - a.y) * fRatio);
    return TRUE;
}

BOOL CBattle::GetAttackPos(const CFighter* pAttacker, const CFighter* pTarget, POINT* pOut) const {
    if (pAttacker == nullptr || pTarget == nullptr || pOut == nullptr)
        return FALSE;
    // A target with this status is met at its own height, one cell step to the side: to the right
    // for an attacker of side 2, to the left otherwise. Its place record plays no part here,
    // unlike in GetApproachPos.
    if (pTarget->HasStatus(STATUS_SPECIAL_A)) {
        const int nStep = m_pGamemap != nullptr ? GetCellStepX() : 0;
        pOut->x = pTarget->GetPos().x + (pAttacker->GetSide() == 2 ? nStep : -nStep);
        pOut->y = pTarget->GetPos().y;
        return TRUE;
    }
    return GetApproachPos(pAttacker, pTarget, pOut);
}

BOOL CBattle::GetApproachPos(const CFighter* pAttacker, const CFighter* pTarget,
                             POINT* pOut) const {
    if (pAttacker == nullptr || pTarget == nullptr || pOut == nullptr)
        return FALSE;
    // The target works out the point, but from the attacker's look and direction, since the
    // distance to keep depends on who is coming. A mounted attacker forces one more cell step.
    const BattlePoint pt = pTarget->GetPlacePoint(pAttacker->GetLook(), pAttacker->GetDir(),
                                                  pAttacker->GetMount() != 0);
    pOut->x = pt.x;
    pOut->y = pt.y;
    return TRUE;
}

// ---- Sequences the services fill. ----

void CBattle::AddStoneDieSequence(CBattleCommandSequence* pSequence, CFighter* pFighter,
                                  int nDelay) {
    if (pSequence == nullptr || pFighter == nullptr)
        return;
    // The three commands share one delay, so the death effect, the end of the petrification and
    // the return of the plain look fall on the same moment.
    pSequence->AddNamedCommand(pFighter, "stone_die", FALSE, nDelay, 0.0f);
    // The petrification ends with the death.
    if (BattleCommandInfo* p = pSequence->AddFighterCommand(85, pFighter, nullptr, 0, nDelay))
        p->nParam2 = 0;
    // The view's stone look goes back to the values of a plain display
    // (38 = 0, 39 = 4), in the default material.
    if (BattleCommandInfo* p = pSequence->AddFighterCommand(80, pFighter, nullptr, 0, nDelay)) {
        p->nParam2 = 4;
        p->strName = GetMaterialName(0);
    }
}

// Lays the skill's steps one after another on a time line in milliseconds. With nStart 0 and a
// duration of 500, the actor's effect runs from 0 to 500, the magic goes to the targets at 500,
// the screen effects come at the travel time plus 800, and the next step starts at 800.
void CBattle::PlaySkillSteps(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                             CFighter* pActor, CFighter* pDefaultTarget, int idSkill, int nStart) {
    if (pAction == nullptr || pSequence == nullptr || pActor == nullptr ||
        pDefaultTarget == nullptr)
        return;
    const CRoleRecord* pSteps =
        RoleDataExQuery()->GetRecord(TABLE_SKILL_STEPS, static_cast<std::uint32_t>(idSkill));
    if (pSteps == nullptr)
        return;
    std::vector<CFighter*> targets;
    // The first call clears the list and the second appends, so the order of the two flags
    // matters. When neither effect type names a fighter, the default target stands in, and each
    // step then has at least one target.
    CollectEntryFighters(pAction, 50, &targets, FALSE);
    CollectEntryFighters(pAction, 22, &targets, TRUE);
    if (targets.empty())
        targets.push_back(pDefaultTarget);
    const int nBase = GetTravelTime(pActor, pDefaultTarget);
    int t = nStart;
    // The record is a row of steps of fixed size. The bound leaves out a tail too short for a
    // whole step, so no field is read past the end.
    for (std::size_t off = 0; off + BP::STEP_SIZE <= pSteps->Size(); off += BP::STEP_SIZE) {
        const std::string strName = pSteps->Text(off + BP::STEP_NAME, BP::STEP_NAME_SIZE);
        const int nDuration = pSteps->I32(off + BP::STEP_DURATION);
        BattleCommandInfo start;
        start.nCommand = 44;
        start.nDelay = t;
        start.idFighter = pActor->GetID();
        start.nFighterType = pActor->GetType();
        // The step's effect is kept on the actor until its own removal.
        start.nParam2 = 1;
        start.strName = strName;
        pSequence->Append(start);
        BattleCommandInfo stop = start;
        stop.nCommand = 45;
        stop.nParam2 = 0;
        stop.nDelay = t + nDuration;
        pSequence->Append(stop);
        t += nDuration;
        for (CFighter* pTarget : targets)
            pSequence->AddMagic(pActor, pTarget, 0, 0, strName.c_str(),
                                pSteps->I32(off + BP::STEP_HIT), t,
                                pSteps->I32(off + BP::STEP_EFFECT), TRUE);
        PlaySkillScreenEffects(pSequence, pDefaultTarget, pSteps->I32(off + BP::STEP_CLOSING),
                               nBase + t + 300);
        t += 300;
    }
}

// Adds a shake, a flash and a view change, each independent of the others. They go into the
// caller's sequence if there is one; otherwise the first effect needed creates a sequence, which
// is handed to the battle at the end.
void CBattle::PlaySkillScreenEffects(CBattleCommandSequence* pSequence, CFighter* pTarget,
                                     int idSkill, int nDelay) {
    if (pTarget == nullptr || idSkill == 0)
        return;
    const CRoleRecord* r =
        RoleDataExQuery()->GetRecord(TABLE_SKILL_SCREEN, static_cast<std::uint32_t>(idSkill));
    if (r == nullptr)
        return;
    CBattleCommandSequence* pOwn = nullptr;
    CBattleCommandSequence* s = pSequence;
    // Creates the sequence on first need, so a record with no effects leaves no empty one behind.
    // If none can be made, s stays null and the effect is left out.
    auto seq = [&]() {
        if (s == nullptr)
            s = pOwn = NewCommandSequence();
        return s;
    };
    const int nShakeDelay = r->I32(BP::SCREEN_SHAKE_DELAY), nShake1 = r->I32(BP::SCREEN_SHAKE_1),
              nShake2 = r->I32(BP::SCREEN_SHAKE_2);
    const int nFlashDelay = r->I32(BP::SCREEN_FLASH_DELAY), nFlash = r->I32(BP::SCREEN_FLASH);
    const int nViewDelay = r->I32(BP::SCREEN_VIEW_DELAY), nView = r->I32(BP::SCREEN_VIEW),
              nView1 = r->I32(BP::SCREEN_VIEW_1), nView2 = r->I32(BP::SCREEN_VIEW_2);
    const std::string strView = r->Text(BP::SCREEN_VIEW_NAME, BP::SCREEN_VIEW_NAME_SIZE);
    const int nViewSwitch = r->I32(BP::SCREEN_VIEW_SWITCH);
    if (nShake2 != 0 && seq() != nullptr)
        s->AddShake(pTarget, nShake1, nShake2, nDelay + nShakeDelay);
    // The flash takes two commands, one that sets the colour and one that sets it back to 0. With
    // nDelay 1000, a flash delay of 200 and a length of 150 they fall at 1200 and 1350.
    if (nFlash != 0 && seq() != nullptr) {
        s->AddBattleCommand(79, static_cast<int>(0x80ffffffu), nDelay + nFlashDelay);
        s->AddBattleCommand(79, 0, nDelay + nFlashDelay + nFlash);
    }
    // The second AddViewValues call undoes the first after nView milliseconds, so a length of 0 is
    // refused along with a missing value or switch.
    if (nView1 != 0 && nView != 0 && nViewSwitch != 0 && seq() != nullptr) {
        if (BattleCommandInfo* p =
                s->AddViewValues(pTarget, nView1, nView2, -1, nDelay + nViewDelay))
            p->strName = strView;
        s->AddViewValues(pTarget, 0, 0, -1, nDelay + nViewDelay + nView);
    }
    // Only a sequence made here is handed over. The caller still holds its own and adds it itself.
    if (pOwn != nullptr)
        AddCommandSequence(&pOwn, nullptr, FALSE);
}

void CBattle::ShowFighterTip(OBJID id, int nType, int nKind, int nValue, BOOL bFlag) {
    if (nKind != 4 && nKind != 12)
        return;
    const CFighter* p = GetFighter(nType, id);
    if (p == nullptr)
        return;
    // Kind 4 gives code 8, or 9 with the flag; kind 12 gives 10, or 11 with the flag.
    const int nCode = (nKind == 4 ? 8 : 10) + (bFlag ? 1 : 0);
    NotifyFighterValue(p->GetID(), nType, nCode, nValue);
}

// The owner must still be in the battle as a wild fighter, so call this before removing it.
// Otherwise nothing happens and its traps stay.
void CBattle::RemoveTraps(OBJID idOwner) {
    if (GetFighter(FIGHTER_WILD, idOwner) == nullptr)
        return;
    for (std::deque<CFighter*>& list : m_queFighter) {
        for (auto it = list.begin(); it != list.end();) {
            CFighter* p = *it;
            if (p == nullptr || p->GetType() != FIGHTER_MONSTER || p->GetOwnerId() != idOwner ||
                p->TestState(kStateKeepsTrap, 0)) {
                ++it;
                continue;
            }
            // The effect is placed while the trap still exists, because its position is read from
            // it.
            if (m_pGamemap != nullptr) {
                const POINT pos{p->GetPos().x, p->GetPos().y};
                m_pGamemap->AddEffect(&pos, "Monster_Trap", 1, -1);
            }
            // Pointers to the trap, its list entry and its held monster entry all go before the
            // delete. The order matters because the map entry is found through the trap's own id,
            // and a pointer left behind would dangle.
            if (m_pMarkedFighter == p)
                m_pMarkedFighter = nullptr;
            if (m_pSelected == p)
                m_pSelected = nullptr;
            it = list.erase(it);
            m_mapHeldMonster.erase(p->GetID());
            DeleteTrap(p);
        }
    }
}

// ---- Gatherings. ----

CBattle::GatherEntry* CBattle::AddGatherEntry(const CFighter* pActor, const CFighter* pSecond,
                                              const CFighter* pThird, const CFighter* pFourth,
                                              int nValue, int nValue2, int nValue3) {
    if (pActor == nullptr || pSecond == nullptr || pThird == nullptr || pFourth == nullptr)
        return nullptr;
    GatherEntry e;
    // The index is the entry's position at the time it is added, which lets GetGatherEntry find it
    // directly.
    e.nIndex = static_cast<int>(m_vecGather.size());
    e.idActor = pActor->GetID();
    e.nActorType = pActor->GetType();
    e.idSecond = pSecond->GetID();
    e.nSecondType = pSecond->GetType();
    e.idThird = pThird->GetID();
    e.nThirdType = pThird->GetType();
    e.idFourth = pFourth->GetID();
    e.nValue = nValue;
    e.nValue2 = nValue2;
    e.nValue3 = nValue3;
    // The gathering takes place where the second fighter stands now; a later move of that fighter
    // does not change it.
    e.pos = POINT{pSecond->GetPos().x, pSecond->GetPos().y};
    m_vecGather.push_back(e);
    // Points into the container, so do not keep it across another add or a clear.
    return &m_vecGather.back();
}

// Matches the second fighter by id; of several entries the one added first is returned.
CBattle::GatherEntry* CBattle::FindGatherEntryOfFighter(const CFighter* pFighter) {
    if (pFighter == nullptr)
        return nullptr;
    for (GatherEntry& e : m_vecGather)
        if (e.idSecond == pFighter->GetID())
            return &e;
    return nullptr;
}

// Tries the position equal to the index first and checks that the entry there really carries it.
// The scan covers entries whose position no longer agrees with their index.
CBattle::GatherEntry* CBattle::GetGatherEntry(int nIndex) {
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vecGather.size() &&
        m_vecGather[static_cast<std::size_t>(nIndex)].nIndex == nIndex)
        return &m_vecGather[static_cast<std::size_t>(nIndex)];
    for (GatherEntry& e : m_vecGather)
        if (e.nIndex == nIndex)
            return &e;
    return nullptr;
}

void CBattle::ClearGatherEntries() {
    m_vecGather.clear();
    m_nGatherMark = 0;
}

// ---- Fighter links. ----

const CBattle::LinkRecord* CBattle::AddLinkOf(const CFighter* pFirst, const CFighter* pSecond,
                                              int nValue, int nValue2) {
    if (pFirst == nullptr || pSecond == nullptr)
        return nullptr;
    LinkRecord link;
    link.idFirst = pFirst->GetID();
    link.nFirstType = pFirst->GetType();
    link.nFirstSide = pFirst->GetSide();
    link.idSecond = pSecond->GetID();
    link.nSecondType = pSecond->GetType();
    link.nSecondSide = pSecond->GetSide();
    link.nValue = nValue;
    link.nValue2 = nValue2;
    return AddLink(link);
}

// A link is found by its second fighter. If that fighter already has one, the old record is
// returned unchanged and the new first fighter and values are dropped. Links without either id or
// the first type are refused.
const CBattle::LinkRecord* CBattle::AddLink(const LinkRecord& link) {
    if (link.idFirst == 0 || link.nFirstType == 0 || link.idSecond == 0)
        return nullptr;
    if (const LinkRecord* pOld = FindLink(link.idSecond, link.nSecondType))
        return pOld;
    m_vecLink.push_back(link);
    return &m_vecLink.back();
}

const CBattle::LinkRecord* CBattle::FindLink(OBJID id, int nType) const {
    if (id == 0 || nType == 0)
        return nullptr;
    for (const LinkRecord& l : m_vecLink)
        if (l.idSecond == id && l.nSecondType == nType)
            return &l;
    return nullptr;
}

// True for a fighter that is the second one of a link. While it is petrified the answer is no,
// though the record stays and counts again afterwards.
BOOL CBattle::IsLinked(const CFighter* pFighter) const {
    if (pFighter == nullptr || FindLink(pFighter->GetID(), pFighter->GetType()) == nullptr)
        return FALSE;
    return pFighter->HasStatus(STATUS_PETRIFIED) ? FALSE : TRUE;
}

// Queues command 116 in a sequence of its own and leaves the records untouched here. With no links
// no sequence is made, so nothing empty is played.
void CBattle::EndLinks(CSequenceStream* pStream) {
    if (m_vecLink.empty())
        return;
    CBattleCommandSequence* s = NewCommandSequence();
    if (s == nullptr)
        return;
    s->AddBattleCommand(116, 0, 0);
    AddCommandSequence(&s, pStream, FALSE);
}

// Works like EndLinks, with command 103 and the gathering entries.
void CBattle::EndGatherings(CSequenceStream* pStream) {
    if (m_vecGather.empty())
        return;
    CBattleCommandSequence* s = NewCommandSequence();
    if (s == nullptr)
        return;
    s->AddBattleCommand(103, 0, 0);
    AddCommandSequence(&s, pStream, FALSE);
}
