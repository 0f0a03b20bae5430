// The battle's fighters: made by kind from fighter records, filed under their
// camps, found by type and id, changed by the battle messages and removed.
#include "battle/Battle.h"
#include "battle/FighterKinds.h"
#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "role/Hero.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Looks of the monsters whose look follows their level.
bool IsLevelBand(int nLook) {
    // Look 998 lies inside the range but is left out, so LookBand returns it unchanged whatever
    // the level.
    return nLook >= 990 && nLook <= 999 && nLook != 998;
}

// Each limit belongs to the upper band: level 9 gives 990, 10 and 49 give 991, 50 and 99 give 992,
// and 100 or more gives 993.
int BandForLevel(int nLevel) {
    if (nLevel < 10)
        return 990;
    if (nLevel < 50)
        return 991;
    if (nLevel < 100)
        return 992;
    return 993;
}

// Packs two record values into one number: 12 and 3 give 3012. Callers get the first part back
// with % 1000, which holds as long as it stays below 1000. Without a record the caller's nMissing
// is returned.
int PhantlingLook(std::uint32_t idType, int nMissing) {
    const CRoleRecord* pRec = RoleDataExQuery()->NeedRecord(ROLETABLE_PHANTLING_TYPE, idType,
                                                            "phantlingtype", "battle fighter");
    return pRec ? pRec->I32(0) + pRec->I32(4) * 1000 : nMissing;
}

// Takes the pointer by reference so that the caller's own variable is null afterwards, and
// swallows anything thrown so that the clean-up around it goes on.
template <class T> void DeleteFighterIgnoring(T*& p) {
    try {
        delete p;
    } catch (...) {
    }
    p = nullptr;
}

} // namespace

// ---- Look-ups. ----

CFighter* CBattle::GetFighter(int nType, OBJID id) const {
    // A fighter is identified by type and id together, and id 0 stands for nobody. The search
    // walks the three camp lists in order. The result is a borrowed pointer that DelFighter makes
    // invalid, so look it up again rather than keep it.
    if (id == 0)
        return nullptr;
    for (const auto& list : m_queFighter)
        for (CFighter* p : list)
            if (p->GetID() == id && p->GetType() == nType)
                return p;
    return nullptr;
}

// Ignores the type, so if fighters of two types share an id, the one in the lower camp list wins.
// Use GetFighter where the type is known.
CFighter* CBattle::FindFighter(OBJID id) const {
    if (id == 0)
        return nullptr;
    for (const auto& list : m_queFighter)
        for (CFighter* p : list)
            if (p->GetID() == id)
                return p;
    return nullptr;
}

// Narrows GetFighter by the user value as well, for callers that must tell apart fighters with
// equal type and id.
CFighter* CBattle::GetFighterEx(int nType, OBJID id, int nKey) const {
    if (id == 0)
        return nullptr;
    for (const auto& list : m_queFighter)
        for (CFighter* p : list)
            if (p->GetID() == id && p->GetType() == nType && p->GetUserValue() == nKey)
                return p;
    return nullptr;
}

IFighterInfo* CBattle::GetFighterInfo(int nType, OBJID id) {
    CFighter* p = GetFighter(nType, id);
    return p ? p->GetInfo() : nullptr;
}

int CBattle::GetFighterAmount() const {
    return static_cast<int>(m_queFighter[0].size() + m_queFighter[1].size() +
                            m_queFighter[2].size());
}

std::deque<CFighter*>* CBattle::GetCampList(int nCamp) {
    // Camps count from 1 and the array from 0, so camp 3 is m_queFighter[2]. Other numbers give
    // null, which callers must check.
    return nCamp >= 1 && nCamp <= 3 ? &m_queFighter[nCamp - 1] : nullptr;
}

// ---- Camps. ----

int CBattle::GetEffectiveHeroCamp() const {
    // The camp learned from the hero's own record wins; until it is known (0) the initial camp
    // stands in.
    return m_nHeroCamp != 0 ? m_nHeroCamp : m_nHeroCampInit;
}

// Only camps 1 and 2 face each other. Camp 3, or 0 for a camp not yet known, trips the ASSERT and
// returns 0.
int CBattle::GetOppositeCamp(int nCamp) const {
    if (nCamp == 1)
        return 2;
    if (nCamp == 2)
        return 1;
    ASSERT(nCamp == 1 || nCamp == 2);
    return 0;
}

int CBattle::GetEnemyCamp() const {
    return GetOppositeCamp(GetEffectiveHeroCamp());
}

BOOL CBattle::IsEnemyOfHero(const CFighter* pFighter) const {
    // Camp 3 counts as hostile too whenever the hero stands in camp 1 or 2, since the test is just
    // for a different camp.
    return pFighter && pFighter->GetCamp() != GetEffectiveHeroCamp();
}

BOOL CBattle::IsHeroCamp(int nCamp) const {
    return nCamp == GetEffectiveHeroCamp();
}

BOOL CBattle::IsHeroOrOwnPhantling(const CFighter* pFighter) const {
    // Without the check for a zero hero id, a Phantling with no owner (owner 0) would pass as the
    // hero's own.
    if (!pFighter || m_idHero == 0)
        return 0;
    if (pFighter->GetType() == FIGHTER_PLAYER)
        return pFighter->GetID() == m_idHero;
    return pFighter->GetType() == FIGHTER_PHANTLING && pFighter->GetOwnerId() == m_idHero;
}

// Battle types 3 and 5 keep the place as given. Otherwise the hundreds are dropped and chosen anew
// from the hero's row: 205 becomes 105 when the hero's row is below 1, and 5 when it is not.
int CBattle::ConvertPlace(int nPlace) const {
    if (m_nBattleType == 3 || m_nBattleType == 5)
        return nPlace;
    return nPlace % 100 + (GetHeroRowNow() < 1 ? 100 : 0);
}

int CBattle::GetHeroRowNow() const {
    const CFighter* pHero = GetFighter(FIGHTER_PLAYER, m_idHero);
    // With no hero in the battle the row counts as 1, so ConvertPlace adds no hundred.
    return pHero ? pHero->GetCampOfPlace() : 1;
}

// ---- Making and filing. ----

CFighter* CBattle::CreateFighter(int nType, OBJID idKind) {
    // Picks the class by type and returns a fighter that is not filed anywhere yet. The caller
    // owns it until InsertFighter accepts it. Running out of memory gives null; other exceptions
    // from a constructor pass through.
    CFighter* p = nullptr;
    try {
        switch (nType) {
        case FIGHTER_PLAYER:
            p = new CPlayerFighter;
            break;
        case FIGHTER_PHANTLING:
            p = new CPhantlingFighter;
            break;
        case FIGHTER_WILD:
            p = new CWildFighter;
            break;
        case FIGHTER_CARRIER:
            p = new CCarrierFighter;
            break;
        case FIGHTER_MONSTER:
            // idKind matters only here: two kinds get the special monster class, which
            // InsertFighter keeps off the map's object list.
            if (idKind == MONSTER_SPECIAL_A || idKind == MONSTER_SPECIAL_B)
                p = new CSpecialMonsterFighter;
            else
                p = new CMonsterFighter;
            break;
        case FIGHTER_CONJURED:
            p = new CConjuredFighter;
            break;
        default:
            p = new CFighter(1);
            break;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    // Set for the default class as well, so an unknown type number is still found by GetFighter.
    p->SetType(nType);
    return p;
}

// Files the fighter under its camp and from then on the battle owns it; DelFighter frees it. Id,
// type and camp must be set beforehand, because they decide the list and whether this is the hero.
// On a 0 return nothing was filed and the caller has to delete the fighter.
BOOL CBattle::InsertFighter(CFighter* pFighter) {
    if (!pFighter)
        return 0;
    const int nCamp = pFighter->GetCamp();
    if (nCamp < 1 || nCamp > 3)
        return 0;
    // The hero's arrival settles which camp is his, and the escape effects are prepared after that
    // assignment and before he joins a list himself.
    if (pFighter->GetID() == m_idHero && pFighter->GetType() == FIGHTER_PLAYER) {
        m_nHeroCamp = nCamp;
        ForEachFighter([](CFighter* p) { p->PrepareEscapeEffect(); });
        m_nHeroRow = pFighter->GetCampOfPlace();
    }
    // A Phantling whose state is exactly 32 is filed but starts inactive.
    if (pFighter->GetType() == FIGHTER_PHANTLING && pFighter->GetState() == 32)
        pFighter->SetActive(0);
    m_queFighter[nCamp - 1].push_back(pFighter);
    if (!pFighter->IsSpecialMonster() && m_pGamemap)
        m_pGamemap->AddMapObj(pFighter);
    return 1;
}

// Creates, fills, files and, if asked, walks in a fighter. The record must be applied before
// InsertFighter, which reads the camp from the fighter and refuses one outside 1 to 3; the refused
// fighter is deleted here and the result is null.
IFighterInfo* CBattle::AddFighter(const FighterRecord* pRecord) {
    if (!pRecord)
        return nullptr;
    CFighter* pFighter = CreateFighter(pRecord->nType, pRecord->idKind);
    if (!pFighter)
        return nullptr;
    pFighter->SetID(pRecord->id);
    ApplyFighterRecord(*pRecord, pFighter);
    if (!InsertFighter(pFighter)) {
        DeleteFighterIgnoring(pFighter);
        return nullptr;
    }
    pFighter->SetFlagA(0);
    // A place above 10000 asks for an entrance on foot: 10012 walks the fighter in to place 12.
    // Exactly 10000 does not count.
    if (pRecord->usPlace > 10000)
        WalkIn(pFighter, pRecord->usPlace - 10000);
    return pFighter->GetInfo();
}

// Applies a whole new record to a fighter already in the battle, starting with a reset, so it is
// no partial update. A fighter that is not found is ignored and not created.
void CBattle::UpdateFighter(const FighterRecord* pRecord) {
    if (!pRecord)
        return;
    CFighter* pFighter = GetFighter(pRecord->nType, pRecord->id);
    if (!pFighter)
        return;
    ApplyFighterRecord(*pRecord, pFighter);
    if (pRecord->usPlace > 10000)
        WalkIn(pFighter, pRecord->usPlace - 10000);
}

BOOL CBattle::DelFighter(int nType, OBJID id) {
    for (auto& list : m_queFighter) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            CFighter* p = *it;
            if (p->GetID() != id || p->GetType() != nType)
                continue;
            // The entry leaves its list and the held, marked and selected references to it are
            // dropped before the delete, so none of them points at freed memory. The erase makes
            // the iterator invalid, which is why the method returns right after. A new member that
            // keeps fighter pointers needs clearing here too.
            list.erase(it);
            m_mapHeldMonster.erase(id);
            if (m_pMarkedFighter == p)
                m_pMarkedFighter = nullptr;
            if (m_pSelected == p)
                m_pSelected = nullptr;
            DeleteFighterIgnoring(p);
            return 1;
        }
    }
    return 0;
}

// Gives the last digit of a monster's look: 2 when busy, 1 below half life, otherwise 0. Doubling
// the life avoids a rounded half: 49 of 99 is 98 < 99 and gives 1, while 50 of 100 gives 0. The
// 64-bit product cannot overflow.
int CBattle::LifeDigit(const CFighter* pFighter) const {
    if (pFighter->IsBusy())
        return 2;
    return 2 * std::int64_t{pFighter->GetLife()} < pFighter->GetMaxLife() ? 1 : 0;
}

// Swaps the look for the level's band only if it is a band look itself; 990 at level 30 becomes
// 991, while 120 stays 120.
int CBattle::LookBand(int nLook, int nLevel) const {
    return IsLevelBand(nLook) ? BandForLevel(nLevel) : nLook;
}

// Fills a fighter from one record, for AddFighter on a new one and UpdateFighter on an existing
// one. ResetFighter comes first, so the setters below start from a reset fighter. Several steps
// depend on earlier ones: the hero's camp, the owner and the active flag are each read or
// overridden further down.
void CBattle::ApplyFighterRecord(const FighterRecord& r, CFighter* pFighter) {
    pFighter->ResetFighter();
    // Stored before anything else is placed, because GetEffectiveHeroCamp is asked again near the
    // end of this method.
    if (r.id == m_idHero && r.nType == FIGHTER_PLAYER)
        m_nHeroCamp = r.nCamp;
    pFighter->SetName(r.strName.c_str());
    pFighter->SetNameHighlight(r.nFriend);

    // Starts as the kind and is replaced for Phantlings and wild ones. Monsters do not use it;
    // they work from idKind directly.
    std::uint32_t idLook = r.idKind;
    if (r.nType == FIGHTER_PHANTLING) {
        pFighter->SetMonsterId(r.idKind);
        // If the type has no record the kind itself is the fallback, so the look becomes its last
        // three digits.
        idLook = static_cast<std::uint32_t>(PhantlingLook(r.idKind, static_cast<int>(r.idKind)));
    } else if (r.nType == FIGHTER_WILD) {
        pFighter->SetMonsterId(r.idKind);
        // A wild fighter takes two look-ups: its kind leads to an item record, and that names the
        // Phantling type holding the look. If either record is missing the look is 100, and
        // without the item record the name from the message stays.
        const CRoleRecord* pItem = RoleDataQuery()->NeedRecord(ROLETABLE_WILD_ITEM, r.idKind,
                                                               "wildphantling", "battle fighter");
        idLook = 100;
        if (pItem) {
            idLook = static_cast<std::uint32_t>(
                PhantlingLook(pItem->U32(BattleRoleLayout::WILD_PHANTLING_TYPE), 100));
            const std::string name =
                pItem->Text(BattleRoleLayout::WILD_NAME, BattleRoleLayout::NAME_SIZE);
            pFighter->SetName(name.c_str());
        }
        // The grade picks one effect by the exact values 1, 2, 4 and 8; any other grade adds none.
        // Grade 8 also raises m_bBlueEntry for the battle.
        switch (r.ucGrade) {
        case 2:
            pFighter->AddEffect("pet_red", false, false);
            break;
        case 4:
            pFighter->AddEffect("pet_green", false, false);
            break;
        case 8:
            pFighter->AddEffect("pet_blue", false, false);
            m_bBlueEntry = true;
            break;
        case 1:
            pFighter->AddEffect("pet_baby", false, false);
            break;
        default:
            break;
        }
        pFighter->SetCaptureValue(r.usValueB);
    }
    pFighter->SetMaxLife(r.nMaxLife);

    if (r.nType == FIGHTER_MONSTER) {
        pFighter->SetMonsterType(r.idKind);
        // Kind 5990 at level 30 shows the pattern: % 1000 leaves 990, the level turns it into 991,
        // and the look below becomes 9910 plus the life digit.
        const int nBand = LookBand(static_cast<int>(r.idKind % 1000), r.ucLevel);
        pFighter->SetState(r.ucGrade);
        POINT cell = r.cellHome;
        // Mirroring works on a copy because the record is const; the mirrored cell becomes the
        // home position below.
        MirrorCell(&cell, &cell);
        const CRoleRecord* pMonster =
            RoleDataQuery()->NeedRecord(ROLETABLE_BATTLE_MONSTER, static_cast<std::uint32_t>(nBand),
                                        "battlemonster", "battle fighter");
        if (pMonster) {
            pFighter->SetLook(nBand * 10 + LifeDigit(pFighter));
            const std::string name =
                pMonster->Text(BattleRoleLayout::MONSTER_NAME, BattleRoleLayout::NAME_SIZE);
            pFighter->SetName(name.c_str());
        } else {
            // With no monster record the look is built from the kind's own number and not the
            // band, and its last digit is 0. The name from the message stays.
            pFighter->SetLook(static_cast<int>(r.idKind % 1000) * 10);
        }
        pFighter->SetHomePos(cell);
        pFighter->SetCamp(r.nCamp);
        // Monsters stand on the cell from their record, so they get position index -1 in place of
        // the camp and place used by the other types.
        pFighter->SetPosIndex(-1, 1);
    } else {
        // Drops the thousands that PhantlingLook packed in: 3012 is shown as look 12.
        pFighter->SetLook(static_cast<int>(idLook % 1000));
        pFighter->SetValueD(r.usValueB);
        pFighter->SetCampAndPlace(r.nCamp, r.usPlace);
        pFighter->SetValueC(r.ucGrade);
    }
    if (r.nType == FIGHTER_PLAYER) {
        const CRoleRecord* pMount = RoleDataQuery()->GetRecord(
            ROLETABLE_MOUNT_RECORD, static_cast<std::uint32_t>(r.nMountType));
        // Having no mount is an ordinary case, so a missing record simply means mount 0.
        pFighter->SetMount(pMount ? pMount->I32(BattleFighterLayout::MOUNT_VALUE) : 0);
    }
    // Only wild ones of grade 1, the same that get pet_baby above, are drawn at 60 percent.
    pFighter->SetScalePercent(r.nType == FIGHTER_WILD && r.ucGrade == 1 ? 60 : 100);
    pFighter->SetLife(r.nLife);
    pFighter->NotifyValue6(r.nGauge);
    pFighter->SetArmor(r.nArmor);
    pFighter->SetHair(r.usHair);
    pFighter->SetArmet(r.nArmet);
    pFighter->SetRWeapon(r.nRWeapon);
    pFighter->SetDress(r.nGarment);
    pFighter->SetValueB(r.ucLevel);
    pFighter->SetLookEx(r.usLookEx);
    pFighter->SetValueA(r.ucValueA);
    pFighter->SetOwnerId(r.idOwner);
    pFighter->SetState(static_cast<std::int64_t>(r.nState));
    pFighter->SetFlagA(0);

    // Has to follow SetOwnerId, because the Phantling to be moved is found by comparing owners.
    // Monsters of camp 3 are left out.
    if (r.nType == FIGHTER_MONSTER && r.nCamp != 3)
        PlaceSummonedBeside(pFighter);

    // A busy player is sent a die command with all parameters -1. Other busy fighters are switched
    // off, except normal monsters, which stay active.
    if (pFighter->IsBusy()) {
        if (r.nType == FIGHTER_PLAYER) {
            SBattleCommand cmd;
            cmd.nType = BCMD_DIE;
            cmd.nParam1 = -1;
            cmd.nParam2 = -1;
            cmd.nParam3 = -1;
            pFighter->AddCommand(cmd);
        } else if (!pFighter->IsNormalMonster()) {
            pFighter->SetActive(0);
        }
    } else if (pFighter->IsNormalMonster()) {
        // A normal monster that is not busy gets action 1 queued at once.
        SBattleCommand cmd;
        cmd.nType = BCMD_ACTION;
        cmd.nParam1 = 1;
        pFighter->AddCommand(cmd);
    } else if (pFighter->IsState4Or11()) {
        // For these fighters the state byte decides whether they are active; a zero byte switches
        // them off.
        pFighter->SetActive(pFighter->GetStateByte() != 0 ? 1 : 0);
    }
    const int nHeroCamp = GetEffectiveHeroCamp();
    // The home position is refreshed only once the hero's camp is known to be 1 or 2.
    if (nHeroCamp == 1 || nHeroCamp == 2)
        pFighter->UpdateHomePos(1);
    for (int i = 0; i < 8; ++i)
        pFighter->SetDetailValue(i, r.ausEffect[i]);
    // Comes after the SetActive calls above so that the record's own flag has the last word; it
    // can switch a fighter off but never on.
    if (r.ucInactive)
        pFighter->SetActive(0);
    for (const FighterStatusInit& s : r.statuses)
        pFighter->AddStatus(s.idStatus, s.nRounds, s.nThird);
}

// Brings the owner's summoned Phantling into the column of the given fighter while it keeps its
// own row: with the fighter at (12, 7) and the Phantling at (5, 9), the Phantling goes to (12, 9).
// Both flags must be set, and owner 0 never matches, as it would pair up unrelated fighters.
void CBattle::PlaceSummonedBeside(CFighter* pFighter) {
    ForEachFighter([&](CFighter* p) {
        if (p->GetType() != FIGHTER_PHANTLING || !p->GetFlagA() || !p->GetFlagB() ||
            p->GetOwnerId() != pFighter->GetOwnerId() || p->GetOwnerId() == 0)
            return;
        int cx = 0, cy = 0, px = 0, py = 0;
        pFighter->GetCell(&cx, &cy);
        p->GetCell(&px, &py);
        p->SetCell(POINT{cx, py});
    });
}

// Puts the fighter on its camp's starting cell and queues the walk to the place. The place depends
// on the camp and its formation; if there is no such place or no map, nothing is changed.
void CBattle::WalkIn(CFighter* pFighter, int nPlace) {
    const PlaceRecord* pRec =
        GetPlaceRecord(pFighter->GetCamp(), nPlace, GetCampFormation(pFighter->GetCamp()));
    if (!pRec || !m_pGamemap)
        return;
    // Copied so that the calls below do not depend on the table entry staying where it is.
    const PlaceRecord place = *pRec;
    pFighter->SetLeaveMark(1);
    const CRoleRecord* pStart = RoleDataQuery()->GetRecord(
        ROLETABLE_WALK_IN_START, static_cast<std::uint32_t>(pFighter->GetCamp()));
    // Without a starting record for the camp the fighter walks from wherever it stands now.
    if (pStart) {
        using namespace BattleMotionLayout;
        // Cell and direction are mirrored together; mirroring one alone would leave the fighter
        // facing the wrong way.
        POINT cell{pStart->I32(WALK_IN_X), pStart->I32(WALK_IN_Y)};
        MirrorCell(&cell, &cell);
        pFighter->SetCell(cell);
        pFighter->SetDir(MirrorDir(pStart->I32(WALK_IN_DIR)));
    }
    pFighter->SetActive(1);
    SBattleCommand cmd;
    cmd.nType = BCMD_WALK_IN;
    // The walk command wants world coordinates, so the place's cell is converted here, while
    // cell2.x goes along as a plain number.
    m_pGamemap->CellToWorld(place.cell.x, place.cell.y, &cmd.posTarget.x, &cmd.posTarget.y);
    cmd.nParam2 = place.cell2.x;
    pFighter->AddCommand(cmd);
}

// ---- Details and attributes. ----

void CBattle::SetFighterDetail(FighterDetail* pDetail) {
    // Takes over the passed object: it is either stored or, when the list is full, deleted. In the
    // second case the caller's pointer is dead after the call.
    if (!pDetail)
        return;
    // Replacing a detail does not make the list longer, so the room check applies only to a
    // fighter without one.
    const bool bKnown = std::any_of(
        m_vecFighterDetail.begin(), m_vecFighterDetail.end(),
        [&](const FighterDetail* p) { return p->id == pDetail->id && p->nType == pDetail->nType; });
    if (!bKnown && !ListHasRoom(m_vecFighterDetail.size(), "fighter details")) {
        DeleteFighterIgnoring(pDetail);
        return;
    }
    for (auto it = m_vecFighterDetail.begin(); it != m_vecFighterDetail.end();) {
        // Older details of the same fighter are freed, but the very object passed in is spared, so
        // handing over a stored detail again does not destroy it.
        if ((*it)->id == pDetail->id && (*it)->nType == pDetail->nType && *it != pDetail) {
            DeleteFighterIgnoring(*it);
            it = m_vecFighterDetail.erase(it);
        } else {
            ++it;
        }
    }
    // The look stays 0 for types other than Phantling and wild, and when a record is missing. The
    // name is overwritten only if the fighter is in the battle.
    pDetail->nLook = 0;
    if (CFighter* p = GetFighter(pDetail->nType, pDetail->id)) {
        if (pDetail->nType == FIGHTER_PHANTLING) {
            const CRoleRecord* pRec =
                RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TYPE, p->GetMonsterId());
            pDetail->nLook = pRec ? pRec->I32(0) : 0;
        } else if (pDetail->nType == FIGHTER_WILD) {
            const CRoleRecord* pItem =
                RoleDataQuery()->GetRecord(ROLETABLE_WILD_ITEM, p->GetMonsterId());
            const CRoleRecord* pType = pItem
                                           ? RoleDataExQuery()->GetRecord(
                                                 ROLETABLE_PHANTLING_TYPE,
                                                 pItem->U32(BattleRoleLayout::WILD_PHANTLING_TYPE))
                                           : nullptr;
            pDetail->nLook = pType ? pType->I32(0) : 0;
        }
        pDetail->strName = p->GetName();
    }
    // The same object may already be in the list from an earlier call; a second entry would later
    // be deleted twice.
    if (std::find(m_vecFighterDetail.begin(), m_vecFighterDetail.end(), pDetail) ==
        m_vecFighterDetail.end())
        m_vecFighterDetail.push_back(pDetail);
}

FighterDetail* CBattle::GetFighterDetail(int nType, OBJID id) {
    for (FighterDetail* p : m_vecFighterDetail)
        if (p->id == id && p->nType == nType)
            return p;
    return nullptr;
}

// Reads nCount pairs of key and value, so pPairs must hold twice that many ints: 5, 80, 12, 300
// with nCount 2 sets dwRate to 80 and nFinal to 300. Unknown keys are skipped and a repeated key
// keeps its last value. The result replaces the stored attributes whole, so a key not sent falls
// back to its default.
void CBattle::UpdateFighterAttribs(OBJID id, int nCount, const int* pPairs, int nKind) {
    FighterAttr attr;
    for (int i = 0; pPairs && i < nCount; ++i) {
        const int v = pPairs[2 * i + 1];
        switch (pPairs[2 * i]) {
        case 5:
            attr.dwRate = static_cast<std::uint32_t>(v);
            break;
        case 6:
            attr.bRateFlag = v != 0 ? 1 : 0;
            break;
        case 7:
            attr.nValueA = v;
            break;
        case 8:
            attr.nValueB = v;
            break;
        case 9:
            attr.nValueC = v;
            break;
        case 10:
            attr.nValueD = v;
            break;
        case 11:
            attr.nValueE = v;
            break;
        case 12:
            attr.nFinal = v;
            break;
        case 13:
            attr.nSecondFinal = v;
            break;
        case 14:
            attr.nSecondValue = v;
            break;
        default:
            break;
        }
    }
    attr.bSecond = static_cast<std::uint8_t>(nKind != 0 ? 1 : 0);
    m_mapFighterAttr[id] = attr;
}

const FighterAttr* CBattle::GetFighterAttr(OBJID id) const {
    auto it = m_mapFighterAttr.find(id);
    // Points into the map itself, so a later update for the same id shows through the pointer. An
    // id with nothing stored gives null.
    return it == m_mapFighterAttr.end() ? nullptr : &it->second;
}

// ---- Setters of the battle messages. ----

void CBattle::SetFighterLevel(OBJID id, int nType, int nLevel) {
    CFighter* p = GetFighter(nType, id);
    if (!p)
        return;
    p->SetValueB(nLevel);
    const int nBand = LookBand(p->GetLook(), nLevel);
    const bool bKnown = RoleDataQuery()->GetRecord(ROLETABLE_BATTLE_MONSTER,
                                                   static_cast<std::uint32_t>(nBand)) != nullptr;
    p->SetLook(nBand * 10 + (bKnown ? LifeDigit(p) : 0));
}

void CBattle::SetFighterPower(OBJID id, int nType, int nValue) {
    CFighter* p = GetFighter(nType, id);
    if (!p)
        return;
    // A monster's maximum is set to the same value, so it always stands at full life after this
    // call; other types keep their maximum.
    if (nType == FIGHTER_MONSTER)
        p->SetMaxLife(nValue);
    p->SetLife(nValue);
}

void CBattle::SetFighterMaxPower(OBJID id, int nType, int nValue) {
    if (CFighter* p = GetFighter(nType, id))
        p->SetMaxLife(nValue);
}

void CBattle::SetFighterTarget(OBJID id, int nType, OBJID idOwner) {
    CFighter* p = GetFighter(nType, id);
    if (!p)
        return;
    // The new owner must be in place before PlaceSummonedBeside, which looks for a Phantling with
    // the same owner.
    p->SetOwnerId(idOwner);
    if (nType == FIGHTER_MONSTER && p->GetCamp() != 3)
        PlaceSummonedBeside(p);
}

void CBattle::SetFighterWeapon(OBJID id, int nType, int nValue) {
    if (CFighter* p = GetFighter(nType, id))
        p->SetRWeapon(nValue);
}

void CBattle::SetFighterDisconnected(OBJID id, int nType, BOOL bOff) {
    CFighter* p = GetFighter(nType, id);
    if (!p)
        return;
    if (bOff)
        p->AddEffect("Off-line", false, false);
    else
        p->DelEffect("Off-line");
}

OBJID CBattle::GetPhantlingOwnerId(OBJID idPhantling) {
    CFighter* p = GetFighter(FIGHTER_PHANTLING, idPhantling);
    return p ? p->GetOwnerId() : 0;
}

void CBattle::FighterLeave(OBJID id, int nType) {
    CFighter* p = GetFighter(nType, id);
    if (!p)
        return;
    BattlePoint pos = p->GetPos();
    // A Phantling leaves from its owner's position when the owner is in the battle, so both head
    // for the same point.
    if (nType == FIGHTER_PHANTLING)
        if (CFighter* pOwner = GetFighter(FIGHTER_PLAYER, p->GetOwnerId()))
            pos = pOwner->GetPos();
    // The floor of 1 prevents a division by zero for a fighter at the origin, which then gets the
    // origin as its target.
    const double d = std::max(
        std::sqrt(static_cast<double>(pos.x) * pos.x + static_cast<double>(pos.y) * pos.y), 1.0);
    const double s = 4.0 * GetCellStepX();
    SBattleCommand cmd;
    cmd.nType = BCMD_WALK;
    cmd.nParam1 = 1;
    cmd.nDir = -1;
    // Four steps further out: a fighter standing near int's edge stays at it.
    auto outward = [k = s / d + 1.0](int v) {
        return static_cast<int>(std::clamp(k * v, double{INT_MIN}, double{INT_MAX}));
    };
    cmd.posTarget.x = outward(pos.x);
    cmd.posTarget.y = outward(pos.y);
    p->AddCommand(cmd);
}

BOOL CBattle::IsHeroPhantlingInBattle(OBJID id) {
    CFighter* p = GetFighter(FIGHTER_PHANTLING, id);
    // Flag A marks those added by AddSummonedPhantling, so a summoned Phantling does not count
    // here even though the hero owns it.
    return p && p->GetOwnerId() == m_idHero && !p->GetFlagA();
}

void CBattle::SetFighterLook(OBJID id, int nType, int nLook) {
    // Only the low 16 bits are kept.
    if (CFighter* p = GetFighter(nType, id))
        p->SetLookEx(nLook & 0xFFFF);
}

void CBattle::AddFighterStatuses(int nCount, const void* pRecords, std::size_t nSize) {
    constexpr std::size_t kRecord = 20;
    if (!pRecords || nCount <= 0)
        return;
    // Reads no more records than the buffer holds whole: 50 bytes with nCount 5 give 2 records,
    // and the last 10 bytes are ignored.
    const std::size_t nFit = nSize / kRecord;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(nCount), nFit);
    const auto* p = static_cast<const unsigned char*>(pRecords);
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t w[5];
        // Copied out because the bytes need not be aligned for int. The five words are id, type,
        // status, rounds and a third value; records for fighters not in the battle are passed
        // over.
        std::memcpy(w, p + i * kRecord, sizeof(w));
        if (CFighter* f = GetFighter(w[1], static_cast<OBJID>(w[0])))
            f->AddStatus(static_cast<std::uint32_t>(w[2]), w[3], w[4]);
    }
}

void CBattle::UpdateHeroPhantlings() {
    // Ids are collected first and deleted afterwards, because DelFighter erases from the very
    // lists that would still be being walked.
    std::vector<OBJID> gone;
    ForEachFighter([&](CFighter* p) {
        if (p->GetType() == FIGHTER_PHANTLING && p->GetOwnerId() == m_idHero && m_idHero != 0 &&
            g_objHero.GetPhantling(p->GetID()) == nullptr)
            gone.push_back(p->GetID());
    });
    for (OBJID id : gone)
        DelFighter(FIGHTER_PHANTLING, id);
}

void CBattle::SetFighterCell(OBJID id, int nType, const POINT* pCell) {
    if (!pCell)
        return;
    // Id 0 together with type 0 stands for the hero.
    CFighter* p =
        id == 0 && nType == 0 ? GetFighter(FIGHTER_PLAYER, m_idHero) : GetFighter(nType, id);
    if (p)
        p->SetCell(*pCell);
}

IFighterInfo* CBattle::GetHeroPhantlingInfo() {
    return m_idHeroPhantling ? GetFighterInfo(FIGHTER_PHANTLING, m_idHeroPhantling) : nullptr;
}

void CBattle::RefreshFighters() {
    // The interface pass draws in screen points: the numbers over the
    // fighters, then the battle's effects at their places on the field.
    ForEachFighter([](CFighter* p) { p->UpdateJumpNumberAnchor(); });
    m_listWorldEffect.ShowAll(m_pGamemap);
}

void CBattle::RemoveFighterEffects(const char* pszName) {
    ForEachFighter([pszName](CFighter* p) {
        // A null name clears all effects of each fighter, a given name just that one.
        if (pszName)
            p->DelEffect(pszName);
        else
            p->ClearEffects();
    });
}

void CBattle::UpdateFighterHome(int nType, OBJID id) {
    if (CFighter* p = GetFighter(nType, id))
        p->UpdateHomePos(1);
}

// Keeps a borrowed pointer under the monster's id until ActivateHeldMonsters; DelFighter drops the
// entry if the monster goes first.
void CBattle::HoldMonster(CFighter* pFighter) {
    if (pFighter && pFighter->GetType() == FIGHTER_MONSTER)
        m_mapHeldMonster[pFighter->GetID()] = pFighter;
}

void CBattle::ActivateHeldMonsters() {
    for (auto& [id, p] : m_mapHeldMonster)
        if (GetFighter(FIGHTER_MONSTER, id) == p)
            p->SetActive(1);
    m_mapHeldMonster.clear();
}

BOOL CBattle::IsGrade5x(const CFighter* pFighter) {
    // Integer division makes this true for values 50 to 59.
    return pFighter && pFighter->GetValueC() / 10 == 5;
}

BOOL CBattle::CanAutoShoot(const CFighter* pFighter) {
    if (!IsGrade5x(pFighter))
        return 0;
    const int w = pFighter->GetRWeapon();
    // Tests the digits of the weapon number: 500123 passes, with 5 in the hundred thousands and
    // 123 / 1000 = 0; 501123 fails on the thousands, and 2500123 fails because 25 is not 5.
    return w != 0 && (w % 10000000) / 100000 == 5 && (w % 100000) / 1000 == 0;
}

CFighter* CBattle::AddSummonedPhantling(CFighter* pOwner, OBJID idPhantling, int nValue) {
    // A line-up entry: the owner at 0, the kind at 4, the Phantling id at 8,
    // its second id at 12, the name from 16.
    constexpr std::size_t kSecondId = 12, kName = 16, kNameSize = 32;
    // Builds a Phantling fighter for its owner from the hero's line-up, not from a battle message.
    // Each missing piece (owner, entry, second id, type record) gives null before anything is
    // created.
    if (!pOwner || idPhantling == 0)
        return nullptr;
    const CHero::SBattlePhantling* pEntry = g_objHero.FindBattlePhantling(idPhantling);
    if (!pEntry)
        return nullptr;
    std::uint32_t idSecond = 0;
    std::memcpy(&idSecond, pEntry->data() + kSecondId, 4);
    if (idSecond == 0)
        return nullptr;
    const CRoleRecord* pType = RoleDataExQuery()->GetRecord(ROLETABLE_PHANTLING_TYPE, idSecond);
    if (!pType)
        return nullptr;
    const int nLook = pType->I32(0) + pType->I32(4) * 1000;
    CFighter* p = CreateFighter(FIGHTER_PHANTLING, static_cast<OBJID>(nLook % 1000));
    if (!p)
        return nullptr;
    // One byte longer than the field, so a name that fills all 32 bytes still ends in a zero.
    char name[kNameSize + 1] = {};
    std::memcpy(name, pEntry->data() + kName, kNameSize);
    p->SetType(FIGHTER_PHANTLING);
    p->SetLook(nLook % 1000);
    p->SetName(name);
    p->SetCamp(pOwner->GetCamp());
    p->SetID(idPhantling);
    p->SetOwnerId(pOwner->GetID());
    // Flag A sets it apart from Phantlings that came by record, and it stays inactive until
    // something else activates it.
    p->SetFlagA(1);
    p->SetActive(0);
    // It shares the owner's position index, which has to be set before its place point is worked
    // out.
    p->SetPosIndex(pOwner->GetPosIndex(), 1);
    p->SetPos(p->GetPlacePoint(0, p->GetDir(), false));
    if (!InsertFighter(p)) {
        DeleteFighterIgnoring(p);
        return nullptr;
    }
    // Noted only after the fighter was filed, so the summoned list never names one that was
    // refused.
    m_vecSummoned.push_back(SummonedEntry{idPhantling, nValue});
    return p;
}

CFighter* CBattle::AddConjuredFighter(CFighter* pOwner, int nLook) {
    if (!pOwner)
        return nullptr;
    // Conjured fighters get their ids from a running number. Once it has reached 199999 it starts
    // over, and the next id is 100002.
    if (m_nSerial >= 199999)
        m_nSerial = 100001;
    ++m_nSerial;
    CFighter* p = CreateFighter(FIGHTER_CONJURED, 0);
    if (!p)
        return nullptr;
    p->SetLook(nLook);
    p->SetName("");
    p->SetCamp(pOwner->GetCamp());
    p->SetID(static_cast<OBJID>(m_nSerial));
    p->SetOwnerId(pOwner->GetID());
    p->SetFlagA(1);
    // It appears at the owner's home position, not where the owner happens to stand at the moment.
    const POINT* pHome = pOwner->GetHomePos();
    BattlePoint pos;
    pos.x = pHome->x;
    pos.y = pHome->y;
    p->SetPos(pos);
    p->SetActive(0);
    if (!InsertFighter(p)) {
        DeleteFighterIgnoring(p);
        return nullptr;
    }
    // Conjured fighters share the summoned list with Phantlings and always enter it with the value
    // 100.
    m_vecSummoned.push_back(SummonedEntry{p->GetID(), 100});
    return p;
}
