// The hero's battle line-up as the battle reads it: support, guard and
// gathering Phantlings by owner, the sequences in which support Phantlings
// appear, act and leave, and the line-up changes (replacement and
// transposition) that take effect as soon as their action arrives.
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "feature/ItemTypeLayout.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "tessary/ITessary.h"

#include <cstring>

namespace {

// A line-up action goes on only when it succeeded; a failed one is dropped
// here (the caller owned it).
bool KeepSucceeded(BattleActionInfo* pAction) {
    // Null counts as failure too. After false there is no record left to use, so a caller must
    // return at once without touching its pointer.
    if (pAction == nullptr)
        return false;
    if (pAction->bSuccess == 0) {
        delete pAction;
        return false;
    }
    return true;
}

// A line-up entry: owner role at 0, kind (16-bit) at 4, the Phantling id at
// 8 and its second id at 12.
struct LineUpEntry {
    OBJID idOwner = 0;
    int nKind = 0;
    OBJID idPhantling = 0;
    OBJID idSecond = 0;
};

// The entry is raw bytes, so each value is copied out rather than read through a cast pointer,
// which could be misaligned. The last copy reads bytes 12 to 15, so an entry must hold at least
// 16.
LineUpEntry ReadEntry(const CHero::SBattlePhantling& e) {
    LineUpEntry r;
    std::uint16_t usKind = 0;
    std::memcpy(&r.idOwner, e.data() + 0, 4);
    std::memcpy(&usKind, e.data() + 4, 2);
    std::memcpy(&r.idPhantling, e.data() + 8, 4);
    std::memcpy(&r.idSecond, e.data() + 12, 4);
    r.nKind = usKind;
    return r;
}

// Null gives false: a Phantling the battle has not made yet counts as able to fight, which is what
// lets the look-ups return an id for FindOrMakeSupport to create.
bool CannotFight(const CFighter* p) {
    return p != nullptr &&
           (p->IsDead() || p->HasStatus(STATUS_SPECIAL_A) || p->HasStatus(STATUS_PETRIFIED));
}

// Places 1 to 5 are row 0 and everything else is row 1: RowOf(5) is 0, RowOf(6) and RowOf(101) are
// 1. A place of 0 therefore lands in row 1 as well.
int RowOf(int nPlace) {
    return nPlace >= 1 && nPlace <= 5 ? 0 : 1;
}

} // namespace

// ---- Line-up look-ups. ----

namespace {

// An entry is chosen by kind and owner; its second id steps in when the first is 0, and with both
// 0 the search goes on. With bStopUnusable a dead or otherwise disabled Phantling ends the search
// with 0, so a later entry of the same kind and owner is not tried.
OBJID FindInLineUp(const CBattle& battle, int nKind, OBJID idOwner, bool bStopUnusable) {
    for (const CHero::SBattlePhantling& raw : g_objHero.GetBattlePhantlingList()) {
        const LineUpEntry e = ReadEntry(raw);
        if (e.nKind != nKind || e.idOwner != idOwner)
            continue;
        const OBJID id = e.idPhantling != 0 ? e.idPhantling : e.idSecond;
        if (id == 0)
            continue;
        if (bStopUnusable && CannotFight(battle.GetFighter(FIGHTER_PHANTLING, id)))
            return 0;
        return id;
    }
    return 0;
}

} // namespace

OBJID CBattle::GetSupportOf112(OBJID idOwner) const {
    return FindInLineUp(*this, 112, idOwner, true);
}

OBJID CBattle::GetSupportOf114(OBJID idOwner) const {
    return FindInLineUp(*this, 114, idOwner, true);
}

// The fighter may itself be a Phantling. Line-up entries are keyed by the owning role, so its
// owner's id is looked up in that case and the fighter's own id otherwise.
OBJID CBattle::GetSupportOf115(const CFighter* pFighter) const {
    if (pFighter == nullptr)
        return 0;
    const OBJID idOwner =
        pFighter->GetType() == FIGHTER_PHANTLING ? pFighter->GetOwnerId() : pFighter->GetID();
    return FindInLineUp(*this, 115, idOwner, true);
}

OBJID CBattle::GetHeroPhantlingIdOf(OBJID idOwner) const {
    return FindInLineUp(*this, 100, idOwner, true);
}

IFighterInfo* CBattle::GetHeroPhantlingOf(OBJID idOwner) {
    CFighter* p = GetFighter(FIGHTER_PHANTLING, GetHeroPhantlingIdOf(idOwner));
    return p != nullptr ? p->GetInfo() : nullptr;
}

OBJID CBattle::GetGatherer(OBJID idOwner) const {
    return FindInLineUp(*this, 105, idOwner, false);
}

// Reads the first id alone, without the fallback to the second that FindInLineUp has. A Phantling
// unknown to the battle is kept in the list, an id of 0 included; SoulArrows can still drop such
// an entry when FindOrMakeSupport returns null.
int CBattle::CollectSoulTakers(std::vector<SoulTaker>* pOut) const {
    if (pOut == nullptr)
        return 0;
    pOut->clear();
    for (const CHero::SBattlePhantling& raw : g_objHero.GetBattlePhantlingList()) {
        const LineUpEntry e = ReadEntry(raw);
        if (e.nKind != 113)
            continue;
        const CFighter* p =
            e.idPhantling != 0 ? GetFighter(FIGHTER_PHANTLING, e.idPhantling) : nullptr;
        if (p == nullptr || !CannotFight(p))
            pOut->push_back(SoulTaker{e.idOwner, e.idPhantling});
    }
    return static_cast<int>(pOut->size());
}

BOOL CBattle::IsSummoned(OBJID id, int nKind) const {
    for (std::size_t i = 0; i < m_vecSummoned.size(); ++i) {
        const SummonedEntry& e = m_vecSummoned[i];
        if (e.id == id && e.nValue == nKind)
            return TRUE;
    }
    return FALSE;
}

CFighter* CBattle::FindCompanionOf(OBJID idOwner) const {
    CFighter* pFound = nullptr;
    ForEachFighter([&](CFighter* p) {
        if (pFound == nullptr && p != nullptr && p->GetFlagA() && p->GetFlagB() &&
            p->GetType() == FIGHTER_PHANTLING && p->GetOwnerId() == idOwner)
            pFound = p;
    });
    return pFound;
}

// An id of 0 means no support and must not create one. A fighter already in the battle is reused
// whatever nKind says; the kind matters when a new one is made.
CFighter* CBattle::FindOrMakeSupport(CFighter* pOwner, OBJID idPhantling, int nKind) {
    if (idPhantling == 0)
        return nullptr;
    if (CFighter* p = GetFighter(FIGHTER_PHANTLING, idPhantling))
        return p;
    return AddSummonedPhantling(pOwner, idPhantling, nKind);
}

// ---- Support Phantlings coming and going. ----

void CBattle::ReturnSupport(CBattleCommandSequence* pSequence, CFighter* pSupport, int nKind,
                            int nDelay) {
    // There are three ways back, chosen while the sequence is built: a Phantling summoned under
    // this same kind vanishes and is removed 300 ms later, a shown one returns to its home place,
    // a hidden one is made inactive. Passing another kind than the one it was recorded with skips
    // the removal.
    if (pSequence == nullptr || pSupport == nullptr)
        return;
    if (nKind == 1)
        pSequence->AddSinkOffset(pSupport, 0, nDelay);
    if (IsSummoned(pSupport->GetID(), nKind)) {
        pSequence->AddNamedCommand(pSupport, "pet_disappear_tianshi", FALSE, nDelay, 0.0f);
        pSequence->AddRemoveFighter(pSupport, nDelay + 300);
    } else if (pSupport->IsShown()) {
        const POINT* pHome = pSupport->GetHomePos();
        pSequence->AddSetPos(pSupport, pHome->x, pHome->y, nDelay);
    } else {
        pSequence->AddSetActive(pSupport, 0, nDelay);
    }
}

void CBattle::ReturnSupport3(CFighter* pSupport) {
    if (pSupport == nullptr || pSupport->GetType() != FIGHTER_PHANTLING)
        return;
    CBattleCommandSequence* s = NewCommandSequence();
    ReturnSupport(s, pSupport, 3, 0);
    AddCommandSequence(&s, nullptr, FALSE);
}

void CBattle::RemoveSummoned(CSequenceStream* pStream) {
    if (m_vecSummoned.empty())
        return;
    CBattleCommandSequence* s = NewCommandSequence();
    if (s == nullptr)
        return;
    // Kind 4 is left out because those Phantlings carry their own end: SoulArrows links the soul
    // to them with MOVING_LINK_REMOVE, so their removal belongs to that link and not to this
    // sequence.
    for (std::size_t i = 0; i < m_vecSummoned.size(); ++i) {
        const SummonedEntry e = m_vecSummoned[i];
        if (e.nValue != 4)
            s->AddRemoveFighter(GetFighter(FIGHTER_PHANTLING, e.id), 0);
    }
    AddCommandSequence(&s, pStream, FALSE);
}

namespace {

// Brings a hidden support Phantling back on the field before it acts.
void ShowIfHidden(CBattleCommandSequence* s, CFighter* p, const POINT& pos, int nDelay,
                  int nPlaceDelay) {
    if (p->IsShown())
        return;
    s->AddResetDisplay(p, nDelay);
    s->AddSetActive(p, 1, nDelay);
    s->AddSetPos(p, pos.x, pos.y, nPlaceDelay);
}

void ShowBesideIfHidden(CBattleCommandSequence* s, CFighter* p, CFighter* pOwner, int nDelay) {
    if (p->IsShown())
        return;
    s->AddResetDisplay(p, nDelay);
    s->AddSetActive(p, 1, nDelay);
    s->AddPlaceBeside(p, pOwner, 1, nDelay);
}

} // namespace

// Shows the actor's kind 112 support for a moment: it appears at the actor's side and
// ReturnSupport sends it off after 2000 ms. Kind 5 is used both for making it and for the return,
// so that a newly made one is recognised and removed.
void CBattle::ShowSupportNearOwner(const BattleActionInfo* pAction, CSequenceStream* pStream) {
    if (pAction == nullptr)
        return;
    CFighter* pActor = GetFighter(static_cast<int>(pAction->nActorType), pAction->idActor);
    if (pActor == nullptr)
        return;
    CFighter* p = FindOrMakeSupport(pActor, GetSupportOf112(pActor->GetID()), 5);
    if (p == nullptr || p->IsBusy())
        return;
    CBattleCommandSequence* s = NewCommandSequence();
    if (s == nullptr)
        return;
    POINT pos{pActor->GetPos().x, pActor->GetPos().y};
    GetSideOffset(p, &pos);
    s->AddSetPos(p, pos.x, pos.y, 0);
    s->AddNamedCommand(p, "pet_appear_tianshi", FALSE, 0, 0.0f);
    ShowIfHidden(s, p, pos, 0, 10);
    ReturnSupport(s, p, 5, 2000);
    AddCommandSequence(&s, pStream, FALSE);
}

// Adds to the caller's sequence and does not queue it. With nDelay 500 the support appears and
// shoots at 500, is sent back at 1500 and, when summoned as kind 1, is removed at 1800. A busy
// support means no shot at all.
void CBattle::SupportShootsArrow(CBattleCommandSequence* pSequence, CFighter* pActor,
                                 CFighter* pTarget, int nDelay) {
    if (pSequence == nullptr || pActor == nullptr || pTarget == nullptr)
        return;
    CFighter* p = FindOrMakeSupport(pActor, GetSupportOf115(pActor), 1);
    if (p == nullptr || p->IsBusy())
        return;
    pSequence->AddPlaceBeside(p, pActor, 1, nDelay);
    pSequence->AddNamedCommand(p, "pet_appear_tianshi", FALSE, nDelay, 0.0f);
    ShowBesideIfHidden(pSequence, p, pActor, nDelay);
    pSequence->AddMagic(p, pTarget, 0, 1, "arrow", 1002, nDelay, 0, TRUE);
    ReturnSupport(pSequence, p, 1, nDelay + 1000);
}

namespace {

// The support Phantling that the action's entry 504 names, made for the
// actor when missing, with the action's actor and target; false when one of
// them is missing or the Phantling is busy.
struct Entry504 {
    CFighter* pSupport = nullptr;
    CFighter* pActor = nullptr;
    CFighter* pTarget = nullptr;
};

// The result may be partly filled when the answer is false, so it may be read after true alone.
// The support is looked up last: an action without its actor, target or entry thus does not put a
// new fighter into the battle.
bool FindEntry504(CBattle& battle, const BattleActionInfo* pAction, Entry504* pOut) {
    if (pAction == nullptr)
        return false;
    const BattleTargetEntry* e = pAction->FindEntry(504);
    pOut->pActor = battle.GetFighter(static_cast<int>(pAction->nActorType), pAction->idActor);
    pOut->pTarget = battle.GetFighter(static_cast<int>(pAction->nTargetType), pAction->idTarget);
    if (e == nullptr || pOut->pActor == nullptr || pOut->pTarget == nullptr)
        return false;
    pOut->pSupport = battle.FindOrMakeSupport(pOut->pActor, e->idFighter, 1);
    return pOut->pSupport != nullptr && !pOut->pSupport->IsBusy();
}

} // namespace

void CBattle::AddSupportShot(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                             BOOL bAttack, int nDelay) {
    // The support Phantling of the entry 504 shoots for the actor.
    Entry504 f;
    if (pSequence == nullptr || !FindEntry504(*this, pAction, &f))
        return;
    CFighter* p = f.pSupport;
    CFighter* pActor = f.pActor;
    CFighter* pTarget = f.pTarget;
    pSequence->AddPlaceBeside(p, pActor, 1, nDelay);
    pSequence->AddNamedCommand(p, "pet_appear_tianshi", FALSE, nDelay, 0.0f);
    ShowBesideIfHidden(pSequence, p, pActor, nDelay);
    // The extra effect applies when the entry 504 names the actor itself, so that the support and
    // the attacker are one fighter.
    if (bAttack && p == pActor)
        pSequence->AddNamedCommand(p, "pet_attack_tianshi", FALSE, nDelay, 0.0f);
    pSequence->AddMagic(p, pTarget, 0, 1, "arrow", 1002, nDelay, 0, TRUE);
    ReturnSupport(pSequence, p, 1, nDelay + 4000);
}

void CBattle::AddSupportAttack(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                               int nDelay) {
    SupportStrikesEntry504(pAction, pSequence, nDelay);
}

// A strike needs the support next to its target, so it is set on the attack position, not beside
// the actor as for a shot. The blow comes 100 ms after it appears and the return 900 ms after
// that.
void CBattle::SupportStrikesEntry504(const BattleActionInfo* pAction,
                                     CBattleCommandSequence* pSequence, int nDelay) {
    Entry504 f;
    if (pSequence == nullptr || !FindEntry504(*this, pAction, &f))
        return;
    CFighter* p = f.pSupport;
    CFighter* pTarget = f.pTarget;
    POINT pos{0, 0};
    GetAttackPos(p, pTarget, &pos);
    pSequence->AddSetPos(p, pos.x, pos.y, nDelay);
    pSequence->AddNamedCommand(p, "pet_appear_tianshi", FALSE, nDelay, 0.0f);
    ShowIfHidden(pSequence, p, pos, nDelay, nDelay);
    pSequence->AddFighterCommand(16, p, pTarget, 0, nDelay + 100)->nDir =
        pTarget->GetStartDir(p->GetDir());
    ReturnSupport(pSequence, p, 1, nDelay + 1000);
}

void CBattle::SupportStrikes114(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                                BOOL bAttack, int nDelay) {
    if (pAction == nullptr || pSequence == nullptr)
        return;
    CFighter* pActor = GetFighter(static_cast<int>(pAction->nActorType), pAction->idActor);
    CFighter* pTarget = GetFighter(static_cast<int>(pAction->nTargetType), pAction->idTarget);
    if (pActor == nullptr || pTarget == nullptr)
        return;
    CFighter* p = FindOrMakeSupport(pActor, GetSupportOf114(pActor->GetID()), 6);
    if (p == nullptr || p->IsBusy())
        return;
    pSequence->AddPlaceBeside(p, pActor, 1, 0);
    pSequence->AddNamedCommand(p, "pet_appear_tianshi", FALSE, nDelay, 0.0f);
    ShowBesideIfHidden(pSequence, p, pActor, nDelay);
    pSequence->AddFighterCommand(16, p, pTarget, 0, nDelay + 100)->nDir =
        pTarget->GetStartDir(p->GetDir());
    if (bAttack && p == pActor)
        pSequence->AddNamedCommand(p, "pet_attack_tianshi", FALSE, 0, 0.0f);
    ReturnSupport(pSequence, p, 6, nDelay + 1000);
}

void CBattle::AddGuardAttack(const BattleActionInfo* pAction, CBattleCommandSequence* pSequence,
                             int nAttack, int nDelay) {
    SupportStrikes114(pAction, pSequence, nAttack != 0 ? TRUE : FALSE, nDelay);
}

// Entries 505 and 506 are used below without a null test, so HasPhantlingShot must have vouched
// for both. Entry 505 names the owner whose support shoots and 506 carries the hit. The arrow
// flies at the action's actor; the action's target serves as the place to stand, with the owner's
// place when there is no target.
void CBattle::ShowPhantlingShot(BattleActionInfo* pAction, CSequenceStream* pStream) {
    if (!HasPhantlingShot(pAction))
        return;
    const BattleTargetEntry* e505 = pAction->FindEntry(505);
    const BattleTargetEntry* e506 = pAction->FindEntry(506);
    CFighter* pActor = GetFighter(static_cast<int>(pAction->nActorType), pAction->idActor);
    CFighter* pOwner = GetFighter(static_cast<int>(e505->nFighterType), e505->idFighter);
    CFighter* pTarget = GetFighter(static_cast<int>(pAction->nTargetType), pAction->idTarget);
    if (pActor == nullptr || pOwner == nullptr)
        return;
    const OBJID id = GetSupportOf115(pOwner);
    CFighter* p = GetFighter(FIGHTER_PHANTLING, id);
    const bool bCreated = p == nullptr;
    if (bCreated)
        p = AddSummonedPhantling(pOwner, id, 2);
    if (p == nullptr || p->IsBusy())
        return;
    CBattleCommandSequence* s = NewCommandSequence();
    if (s == nullptr)
        return;
    POINT pos = pTarget != nullptr ? POINT{pTarget->GetPos().x, pTarget->GetPos().y}
                                   : POINT{pOwner->GetPos().x, pOwner->GetPos().y};
    GetSideOffset(p, &pos);
    s->AddSetPos(p, pos.x, pos.y, 0);
    s->AddNamedCommand(p, "pet_appear_tianshi", FALSE, 0, 0.0f);
    ShowIfHidden(s, p, pos, 0, 10);
    // The arrow hits with the entry's value and carries its parameter as the
    // state value of the hit.
    s->AddMagic(p, pActor, e506->nValue, static_cast<std::int32_t>(e506->nParam), "arrow", 1002, 10,
                0, TRUE);
    AddCommandSequence(&s, pStream, FALSE);
    // The way back is a second sequence on the same stream, so its delays count from 0 again. A
    // Phantling made for this shot is removed; one that was here before goes through
    // ReturnSupport.
    CBattleCommandSequence* pBack = NewCommandSequence();
    if (pBack == nullptr)
        return;
    if (bCreated) {
        pBack->AddNamedCommand(p, "pet_disappear_tianshi", FALSE, 0, 0.0f);
        pBack->AddRemoveFighter(p, 300);
    } else {
        ReturnSupport(pBack, p, 0, 0);
    }
    AddCommandSequence(&pBack, pStream, FALSE);
}

// Works on fighters whose flag B is set. One at place 1 to 5 or 101 to 105 is put on its home
// place; one elsewhere walks off and gets command 24 in a second sequence.
void CBattle::DismissCompanions() {
    m_bEntered = false;
    ForEachFighter([this](CFighter* p) {
        if (p == nullptr || !p->GetFlagB())
            return;
        p->Stand();
        const int n = p->GetPosIndex();
        CBattleCommandSequence* s = NewCommandSequence();
        if (s == nullptr)
            return;
        if ((n >= 1 && n <= 5) || (n >= 101 && n <= 105)) {
            s->AddPlace(p, p->GetHomePos(), p->GetHomeDir(), 0.0f, 10);
            AddCommandSequence(&s, nullptr, FALSE);
            return;
        }
        POINT target{p->GetPos().x, p->GetPos().y};
        if (m_pGamemap != nullptr) {
            int cx = 0, cy = 0;
            m_pGamemap->WorldToCell(target.x, target.y, &cx, &cy);
            // Side 2 leaves towards growing cell numbers and the other towards falling ones: from
            // cell 20 the walk ends at 30 or at 10. Without a map the target remains the fighter's
            // present position.
            cx += p->GetSide() == 2 ? 10 : -10;
            m_pGamemap->CellToWorld(cx, cy, &target.x, &target.y);
        }
        s->AddWalk(p, &target, -1, 10, 0, 128);
        AddCommandSequence(&s, nullptr, FALSE);
        CBattleCommandSequence* pHide = NewCommandSequence();
        if (pHide != nullptr) {
            if (BattleCommandInfo* c = pHide->AddFighterCommand(24, p, nullptr, 0, 0))
                c->nParam2 = 1;
            AddCommandSequence(&pHide, nullptr, FALSE);
        }
    });
}

// ---- Line-up changes as they arrive. ----

void CBattle::HidePlaceHolders(const CFighter* pFighter) {
    ForEachFighter([pFighter](CFighter* p) {
        if (p == nullptr || !p->GetLeaveMark())
            return;
        if (pFighter != nullptr && p->GetPosIndex() != pFighter->GetPosIndex())
            return;
        p->SetLeaveMark(0);
        p->SetActive(0);
    });
}

// FALSE means the record was deleted or was null, TRUE that it went to the queue, so the caller
// must not delete it in either case. For the hero's own replacement the display changes at once,
// before the queued action plays.
BOOL CBattle::PrepareReplace(BattleActionInfo* pAction) {
    if (!KeepSucceeded(pAction))
        return FALSE;
    if (pAction->nActorType == FIGHTER_PLAYER && pAction->idActor == m_idHero) {
        CFighter* pHero = GetFighter(FIGHTER_PLAYER, m_idHero);
        // While a transposition waits, the hero and the Phantling are going to change rows, so the
        // newcomer is shown at the opposite place: place 1 becomes 101 and 101 becomes 1. Other
        // places stay as converted.
        const bool bWaiting = pHero != nullptr && pHero->TestEffect("transposition_wait");
        for (int i = 0; i < pAction->GetEntryAmount(); ++i) {
            const BattleTargetEntry* e = pAction->GetEntry(i);
            if (e == nullptr)
                break;
            CFighter* F = GetFighter(static_cast<int>(e->nFighterType), e->idFighter);
            if (F == nullptr)
                continue;
            // Called before the newcomer gets its own leave mark. Done after it, the call would
            // match the newcomer's own place and hide it again at once.
            HidePlaceHolders(F);
            if (e->nEffectType == 3) {
                F->SetCommandReady(0);
                int nPlace = ConvertPlace(F->GetPosIndex());
                if (bWaiting && nPlace == 1)
                    nPlace = 101;
                else if (bWaiting && nPlace == 101)
                    nPlace = 1;
                const PlaceRecord* pRec =
                    GetPlaceRecord(F->GetCamp(), nPlace, GetCampFormation(F->GetCamp()));
                // The place record holds a map cell; CellToWorld turns it into a world point and
                // half a cell step is added in x. With no record or no map the fighter becomes
                // visible where it stands.
                if (pRec != nullptr && m_pGamemap != nullptr) {
                    BattlePoint pos;
                    m_pGamemap->CellToWorld(pRec->cell.x, pRec->cell.y, &pos.x, &pos.y);
                    pos.x += GetCellStepX() / 2;
                    F->SetPos(pos);
                }
                F->SetLeaveMark(1);
                F->SetActive(1);
                SetHeroPhantlingId(F->GetID());
            } else if (e->nEffectType == 4) {
                F->SetCommandReady(1);
            } else if (e->nEffectType == 153) {
                int nValue = e->nValue;
                F->AddLife(nValue, true, 1);
            }
        }
        SendCmdToMainWnd(UICMD_BATTLE_NEXT_COMMAND, 0);
    }
    // An older replacement of the actor for the same place gives its outgoing
    // Phantling to this one and is dropped.
    const auto samePlace = [this](const BattleActionInfo* a, const BattleActionInfo* b) {
        // Entry 3 is the incoming fighter. Places are compared modulo 100, so 1 and 101 count as
        // the same place whichever row the Phantling has. A missing entry or fighter means no
        // match.
        const BattleTargetEntry* ea = a->FindEntry(3);
        const BattleTargetEntry* eb = b->FindEntry(3);
        if (ea == nullptr || eb == nullptr)
            return false;
        const CFighter* fa = GetFighter(static_cast<int>(ea->nFighterType), ea->idFighter);
        const CFighter* fb = GetFighter(static_cast<int>(eb->nFighterType), eb->idFighter);
        return fa != nullptr && fb != nullptr && fa->GetPosIndex() % 100 == fb->GetPosIndex() % 100;
    };
    for (const BattleActionInfo* R : m_deqAction) {
        if (R->nAction != pAction->nAction || R->idActor != pAction->idActor ||
            R->nActorType != pAction->nActorType || !samePlace(R, pAction))
            continue;
        // Joins a chain: if the waiting action swaps A for B and the new one B for C, the new one
        // takes over A as its outgoing fighter and swaps A for C. The ids are copied before
        // RemoveQueuedActions, since R and its entries belong to a queued record.
        const BattleTargetEntry* pOldOut = R->FindEntry(4);
        BattleTargetEntry* pNewOut = pAction->FindEntry(4);
        if (pOldOut != nullptr && pNewOut != nullptr) {
            pNewOut->idFighter = pOldOut->idFighter;
            pNewOut->nFighterType = pOldOut->nFighterType;
        }
        // The call changes the queue this loop walks, so the break has to follow directly; neither
        // R nor the iterator may be used after it.
        RemoveQueuedActions(static_cast<int>(pAction->nAction), pAction->idActor,
                            static_cast<int>(pAction->nActorType));
        break;
    }
    QueueAction(pAction, 4, FALSE);
    return TRUE;
}

// Takes over the record: on FALSE it has been deleted or was null, on TRUE it is queued. An action
// whose actor is no player cannot set bChanged, so it drops the older ones of that actor and then
// itself.
BOOL CBattle::PrepareTransposition(BattleActionInfo* pAction) {
    if (!KeepSucceeded(pAction))
        return FALSE;
    CFighter* pActor = GetFighter(static_cast<int>(pAction->nActorType), pAction->idActor);
    if (m_bRoundNotice && IsHeroOrOwnPhantling(pActor)) {
        AddNotice(10034, TRUE);
        m_bRoundNotice = 0;
    }
    bool bChanged = false;
    if (pAction->nActorType == FIGHTER_PLAYER) {
        CFighter* pPlayer = nullptr;
        CFighter* pPhantling = nullptr;
        for (int i = 0; i < pAction->GetEntryAmount(); ++i) {
            const BattleTargetEntry* e = pAction->GetEntry(i);
            if (e == nullptr) {
                delete pAction;
                return FALSE;
            }
            if (e->nEffectType != 104)
                continue;
            const int nRow = RowOf(e->nValue);
            CFighter* F = GetFighter(static_cast<int>(e->nFighterType), e->idFighter);
            // The hero's row is noted and reported to the main window even if his fighter is not
            // found. Setting bChanged needs the fighter, since it compares his present row with
            // the wanted one.
            if (e->nFighterType == FIGHTER_PLAYER && e->idFighter == m_idHero) {
                m_nHeroRow = nRow;
                SendCmdToMainWnd(UICMD_BATTLE_BAR_FRONT, nRow);
                if (F != nullptr && RowOf(F->GetPosIndex()) != nRow)
                    bChanged = true;
                pPlayer = F;
            } else if (e->nFighterType == FIGHTER_PLAYER && F != nullptr) {
                if (RowOf(F->GetPosIndex()) != nRow)
                    bChanged = true;
                pPlayer = F;
            } else if (e->nFighterType == FIGHTER_PHANTLING) {
                pPhantling = F;
            }
        }
        // m_nHeroRow is the wanted row. If the hero already stands in it, nothing is pending and
        // the waiting effects go; otherwise the pair gets them, and PrepareReplace later reads the
        // effect on the hero.
        if (pPlayer != nullptr && pPhantling != nullptr) {
            const CFighter* pHero = GetFighter(FIGHTER_PLAYER, m_idHero);
            if (pHero != nullptr && RowOf(pHero->GetPosIndex()) == m_nHeroRow) {
                RemoveFighterEffects("transposition_wait");
            } else {
                pPlayer->AddEffect("transposition_wait", false, true);
                pPhantling->AddEffect("transposition_wait", false, true);
            }
        }
    }
    // Older actions go even when nothing changes, so changing back cancels. A hero at place 3 asks
    // for 103, row 0 to 1, and the action is queued; asking for 3 again drops that one, bChanged
    // stays false and nothing is queued.
    RemoveQueuedActions(static_cast<int>(pAction->nAction), pAction->idActor,
                        static_cast<int>(pAction->nActorType));
    if (!bChanged) {
        delete pAction;
        return FALSE;
    }
    QueueAction(pAction, 4, FALSE);
    return TRUE;
}

// ---- Souls, gatherings and summoned Phantlings. ----

namespace {

constexpr int kSoulSpeed = 600;
constexpr int kCardHolderFull = 60000;
constexpr int kCardCapture = 30003;
constexpr std::uint32_t kTextLevelLimit = 201870;
constexpr std::uint32_t kTextGatheredAll = 201830;
constexpr std::uint32_t kTextGatheredNone = 201831;
constexpr std::uint32_t kTextGatheredSome = 201832;
constexpr std::uint32_t kTextNoItem = 201833;
constexpr int kGatherStepMs = 1500;
constexpr int kGathererKind = 7;
constexpr int kGathererLook = 501;
// The item-type record's name (the role data's item types).
constexpr std::size_t kItemName = ItemTypeLayout::NAME;
constexpr std::size_t kItemNameSize = ItemTypeLayout::NAME_SIZE;

bool Engaged(const CFighter* p) {
    return p->IsCasting() || p->IsBusy();
}

} // namespace

void CBattle::SoulArrows(CFighter* pAttacker, CBattleCommandSequence* pSequence, CFighter* pMonster,
                         int nDelay) {
    (void)pAttacker;
    if (pSequence == nullptr || pMonster == nullptr || !Engaged(pMonster) ||
        pMonster->GetType() != FIGHTER_WILD)
        return;
    // Monsters of the third class leave no soul behind.
    if (pMonster->GetMonsterId() != 0 && pMonster->GetMonsterId() / 100000 == 3)
        return;
    const OBJID idHero = g_objHero.GetID();
    std::vector<SoulTaker> takers;
    CollectSoulTakers(&takers);
    for (const SoulTaker& e : takers) {
        // These two limits concern the hero's own takers; the takers of other players pass on
        // without them. Either refusal skips this taker and the loop goes on with the next.
        if (e.idOwner == idHero) {
            const int nHolders = static_cast<int>(g_objHero.GetCodeValue(72));
            if (nHolders >= g_objHero.GetPhantlingAppoint().GetHolderLimit(e.idPhantling)) {
                pSequence->AddCard(kCardHolderFull);
                continue;
            }
            if (g_objHero.GetHeroLevelLimit() <= static_cast<int>(g_objHero.GetLevel())) {
                pSequence->AddChatText(GameDataSetQuery()->GetStr(kTextLevelLimit), nDelay, TRUE);
                continue;
            }
        }
        CFighter* pOwner = GetFighter(FIGHTER_PLAYER, e.idOwner);
        if (pOwner == nullptr)
            continue;
        CFighter* p = FindOrMakeSupport(pOwner, e.idPhantling, 4);
        if (p == nullptr || p->IsBusy())
            continue;
        POINT at{pOwner->GetPos().x, pOwner->GetPos().y};
        if (pOwner->IsBusy())
            at = *pOwner->GetHomePos();
        GetSideOffset(p, &at);
        const bool bSummoned = IsSummoned(p->GetID(), 4) != 0;
        const bool bShown = p->IsShown();
        pSequence->AddSetActive(p, 1, nDelay);
        pSequence->AddSetPos(p, at.x, at.y, nDelay);
        pSequence->AddNamedCommand(p, "pet_appear_tianshi", FALSE, nDelay, 0.0f);
        // The end of the link depends on how the Phantling was found: summoned as kind 4 it is
        // removed, shown before it goes home, hidden before it is hidden again. These are the
        // three ways of ReturnSupport, tied to the link instead of a fixed delay.
        pSequence->AddLinkEffect(pMonster, p, "arrow_soul", kSoulSpeed,
                                 bSummoned ? MOVING_LINK_REMOVE
                                 : bShown  ? MOVING_LINK_HOME
                                           : MOVING_LINK_HIDE,
                                 nDelay);
    }
}

// Needs a gather entry for the monster and the gathering player in the battle. The herb effect and
// command 105 are added whoever gathered, while the chat lines at the end are for the hero and his
// own Phantlings.
void CBattle::GatherResult(CBattleCommandSequence* pSequence, CFighter* pMonster, int nDelay) {
    if (pSequence == nullptr || pMonster == nullptr || pMonster->GetType() != FIGHTER_WILD ||
        !Engaged(pMonster))
        return;
    GatherEntry* pEntry = FindGatherEntryOfFighter(pMonster);
    if (pEntry == nullptr)
        return;
    CFighter* pOwner = GetFighter(FIGHTER_PLAYER, pEntry->idActor);
    if (pOwner == nullptr)
        return;
    CFighter* pSupport = nullptr;
    if (const OBJID idGatherer = GetGatherer(pEntry->idActor)) {
        CFighter* g = GetFighter(FIGHTER_PHANTLING, idGatherer);
        // A gatherer that is already busy or shown, with flag A unset, does not appear for this
        // gathering; its id is still noted in the entry.
        if (g == nullptr || g->GetFlagA() || (!g->IsBusy() && !g->IsShown())) {
            if (g == nullptr) {
                g = FindOrMakeSupport(pOwner, idGatherer, kGathererKind);
                if (g != nullptr)
                    g->SetLook(kGathererLook);
            }
            pSupport = g;
        }
        pEntry->idThird = idGatherer;
    }
    const GatherEntry entry = *pEntry;
    const char* pszHerb = GetHerbEffectName(entry.nValue);
    pSequence->AddMapEffectAtFighter(pMonster, pszHerb, 0.0f, nDelay);
    pEntry->strText = pszHerb;

    int d = nDelay;
    int nText = d + 1000;
    if (pSupport != nullptr) {
        ++m_nGatherMark;
        // m_nGatherMark staggers the gatherers so that they come one after another. With nDelay 0
        // and the mark at 0 the first starts at 1500, command 105 comes at 2850 and the chat line
        // at 3000; the second starts at 3000. Without a gatherer the command comes at 1000 and the
        // line at 0.
        d += kGatherStepMs * m_nGatherMark;
        pSequence->AddBattleCommand(102, entry.nIndex, d);
        pSequence->AddMotion(pSupport, 33, 0, -1, d + 100);
        pSequence->AddNamedCommand(pSupport, entry.nValue != 0 ? "GatherSucceed" : "GatherDefeat",
                                   FALSE, d + 450, 0.0f);
        pSequence->AddNamedCommand(pSupport, "Pet_GatherDisappear", FALSE, d + 900, 0.0f);
        pSequence->AddSetActive(pSupport, 0, d + 1350);
        nText = d + 1350;
        d += kGatherStepMs;
    }
    pSequence->AddBattleCommand(105, entry.nIndex, nText);

    // What the hero's side got.
    const bool bHeroPhantling = g_objHero.GetPhantling(entry.idFourth) != nullptr;
    if ((entry.idFourth != m_idHero && !bHeroPhantling) || entry.nValue2 == 0)
        return;
    const int idItem = GetSkillBasePart(entry.nValue);
    const int nCount = GetSkillLevelPart(entry.nValue);
    if (idItem == 0) {
        pSequence->AddChatText(GameDataSetQuery()->GetStr(kTextNoItem), d, TRUE);
        return;
    }
    if (bHeroPhantling)
        pSequence->AddBattleCommand(104, static_cast<int>(entry.idFourth), d);
    const CRoleRecord* pItem = RoleDataExQuery()->NeedRecord(
        ROLETABLE_ITEM_TYPE_INFO, static_cast<std::uint32_t>(idItem), "type", "battle line-up");
    if (pItem == nullptr)
        return;
    const std::string strName = pItem->Text(kItemName, kItemNameSize);
    char szLine[256] = {};
    // nValue2 is not 0 here, so a count of 0 cannot land in the first case. With nValue2 at 3, a
    // count of 3 takes the first text, 1 the middle one and 0 the last. The three calls pass
    // different arguments, which the strings of the data set have to match.
    if (nCount == entry.nValue2)
        SafeFormat(szLine, GameDataSetQuery()->GetStr(kTextGatheredAll), nCount, strName.c_str());
    else if (nCount != 0)
        SafeFormat(szLine, GameDataSetQuery()->GetStr(kTextGatheredSome), entry.nValue2,
                   strName.c_str(), strName.c_str(), nCount);
    else
        SafeFormat(szLine, GameDataSetQuery()->GetStr(kTextGatheredNone), entry.nValue2,
                   strName.c_str(), strName.c_str());
    pSequence->AddChatText(szLine, d, TRUE);
}

// Entry type 1 takes the owner's line-up Phantling and type 507 names it; other types give null. A
// busy Phantling gives null as well, though it is in the battle. bNoShow suppresses the capture
// card, not the summoning.
CFighter* CBattle::SummonByEntry(const BattleTargetEntry* pEntry, CFighter* pOwner,
                                 CFighter* pMonster, BOOL bNoShow) {
    if (pEntry == nullptr || pOwner == nullptr || pMonster == nullptr)
        return nullptr;
    OBJID id = 0;
    CFighter* p = nullptr;
    if (pEntry->nEffectType == 1) {
        id = GetHeroPhantlingIdOf(pOwner->GetID());
    } else if (pEntry->nEffectType == 507) {
        // The entry names its fighter by id and type; only a Phantling is
        // made when the battle does not know it.
        id = pEntry->idFighter;
        p = GetFighter(static_cast<int>(pEntry->nFighterType), id);
    } else {
        return nullptr;
    }
    if (p == nullptr)
        p = FindOrMakeSupport(pOwner, id, 3);
    if (p == nullptr || p->IsBusy())
        return nullptr;
    if (!bNoShow && GetFighterAttr(p->GetID()) != nullptr) {
        CBattleCommandSequence* s = NewCommandSequence();
        if (s != nullptr) {
            s->AddCardEx(nullptr, static_cast<int>(p->GetID()), kCardCapture,
                         GetItemPhantlingName(pMonster), TRUE, 10);
            AddCommandSequence(&s, nullptr, FALSE);
        }
    }
    return p;
}

CBattleCommandSequence* CBattle::ApplyPendingSkillValue(OBJID idPhantling, int nLife) {
    CFighter* p = GetFighter(FIGHTER_PHANTLING, idPhantling);
    // The record being played; the queue's front while none is.
    const BattleActionInfo* pAction = m_pDispatching;
    if (pAction == nullptr && !m_deqAction.empty())
        pAction = m_deqAction.front();
    if (p == nullptr || pAction == nullptr)
        return nullptr;
    const BattleActionInfo& next = *pAction;
    const BattleTargetEntry* pSkill = next.FindEntry(522);
    if (pSkill == nullptr || !next.HasEntry(109))
        return nullptr;
    // Ids longer than six digits lose their last two: 61101601 becomes 611016, which picks the
    // first effect. A six-digit id is compared as it stands.
    std::uint32_t idSkill = pSkill->nParam;
    if (idSkill > 999999)
        idSkill /= 100;
    const char* pszEffect = idSkill == 611016   ? "Phl_Skill_61101601_start"
                            : idSkill == 621016 ? "Phl_Skill_62101601_Start"
                                                : nullptr;
    if (pszEffect == nullptr)
        return nullptr;
    const BattleTargetEntry* pValue = next.FindEntry(109);
    // The skill waits for the death's sequence, which goes to the default
    // stream: that stream must be another, or the skill would block the very
    // sequence that releases it.
    m_objStreamMgr.GetDefaultStream();
    auto* pStream = new CSequenceStream;
    m_objStreamMgr.AddStream(pStream);
    CBattleCommandSequence* s = NewCommandSequence();
    if (s == nullptr)
        return nullptr;
    if (nLife != 0)
        s->AddLifeCommand(p, nLife, 0, 0);
    // The motion starts at 0 and GetEffectPower(330) serves as a delay for the effect and the
    // entry's life value, so both wait that long after the motion's start. A non-zero nLife is
    // applied at 0.
    s->AddMotion(p, 330, 0, p->GetDir(), 0);
    const int c = p->GetEffectPower(330);
    s->AddNamedCommand(p, pszEffect, FALSE, c, 0.0f);
    s->AddLifeCommand(p, pValue->nValue, 0, c);
    // AddCommandSequence takes s by address, so the caller gets the returned pointer and s is not
    // used again. The pending value is cleared once the sequence is queued; the early returns
    // above leave it standing.
    CBattleCommandSequence* pQueued = AddCommandSequence(&s, pStream, FALSE);
    p->ClearPendingSkillValue();
    return pQueued;
}
