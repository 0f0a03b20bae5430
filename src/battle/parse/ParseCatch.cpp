// Captures (action 3): a catcher drags the target into captivity alone,
// with its own Phantling cheering, or pulls a packaged creature out of its
// package. The factory picks the class by the target and the actor.
#include "battle/parse/ParseCatch.h"
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/SequenceStreamManager.h"
#include "battle/parse/ParseDispatch.h"
#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/gametext/DataSetText.h"
#include "foundation/uicmd/UiCommandIds.h"

#include <memory>
#include <new>
#include <string>

using namespace playback;

namespace {

// Checked twice: the factory picks the package script by it, and that script then places the
// catcher beside the target and sends an escaped target back to where it stood.
constexpr std::uint32_t STATUS_PACKAGED = 501224;
constexpr int TEXT_REFUSED = 201598;
constexpr int TEXT_NO_CATCH = 150136;
constexpr int TEXT_NET = 251450;
constexpr OBJID NET_MONSTER = 931;
constexpr int PULL_SPEED = 196;
// The summoned kind of a Phantling the battle makes only for a capture.
constexpr int SUMMONED_FOR_CAPTURE = 3;
constexpr int DISMISS_DELAY = 300;

POINT Home(const CFighter* p) {
    return *p->GetHomePos();
}

// Eight directions run 0 to 7, so adding four and wrapping gives the opposite one: a home
// direction of 6 becomes 10 % 8 = 2.
int AwayDir(const CFighter* p) {
    return (p->GetHomeDir() + 4) % 8;
}

// Accepts a missing sequence or fighter, so the scripts can call it without testing first; their
// direct calls on S have no such guard.
void Face(CBattleCommandSequence* S, CFighter* p, int nDir, int nDelay) {
    if (S != nullptr && p != nullptr)
        S->AddFighterCommand(70, p, nullptr, nDir, nDelay);
}

// The catcher grips the target, and both turn their backs to pull.
void GripAndTurn(CBattleCommandSequence* S, CFighter* C, CFighter* T) {
    // The grip starts at 0 and the target's answer at 20, while both turns wait until 200, so the
    // pair is seen gripping before it turns. S, C and T must not be null here.
    S->AddMotion(C, 820, 0, FollowDir(T, -1), 0);
    S->AddMotion(T, 804, 0, T->GetHomeDir(), 20);
    Face(S, C, AwayDir(C), 200);
    Face(S, T, AwayDir(T), 200);
}

// The target broke free: both fall and turn back to their homes.
void FallAndFaceHome(CBattleCommandSequence* S, CFighter* C, CFighter* T) {
    S->AddMotion(C, 827, 0, -1, 0);
    Face(S, C, C->GetHomeDir(), 200);
    S->AddMotion(T, 803, 0, -1, 0);
    Face(S, T, T->GetHomeDir(), 200);
}

// Gives (0, 0) when there is no battle or no map, so callers get a usable point in every case.
POINT CellPos(int cx, int cy) {
    POINT pos{0, 0};
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && pBattle->GetBattleMap() != nullptr)
        pBattle->GetBattleMap()->CellToWorld(cx, cy, &pos.x, &pos.y);
    return pos;
}

} // namespace

// ---- Positions of the scripts. ----

POINT CParseCatch::ApproachPos(const CFighter* pCatcher, const CFighter* pTarget) {
    // The target's home is the fallback when there is no battle or no catcher, and (0, 0) when
    // there is no target. GetAttackPos replaces it when all three are present.
    POINT ap = pTarget != nullptr ? Home(pTarget) : POINT{0, 0};
    CBattle* pBattle = Battle();
    if (pBattle != nullptr && pCatcher != nullptr && pTarget != nullptr)
        pBattle->GetAttackPos(pCatcher, pTarget, &ap);
    return ap;
}

POINT CParseCatch::PullPoint(const POINT& a, const POINT& b) {
    // 40 % to 80 % of the way, drawn from the program's one generator.
    POINT p = a;
    // Each call draws anew, so a point that several commands share has to be computed once and
    // kept. Without a battle the result is simply a.
    if (CBattle* pBattle = Battle())
        pBattle->GetPointPartWay(&a, &b, &p);
    return p;
}

POINT CParseCatch::EntryPos(const CFighter* p) {
    POINT pos{0, 0};
    if (CBattle* pBattle = Battle())
        pBattle->GetSideExitPoint(p, &pos);
    return pos;
}

CFighter* CParseCatch::CatchFighter(const BattleTargetEntry* pEntry, CFighter* pActor,
                                    CFighter* pTarget, BOOL bQuiet) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return nullptr;
    // The battle brings the catcher in (kind 3) and, unless quiet, tells the
    // hero the capture's card.
    return pBattle->SummonByEntry(pEntry, pActor, pTarget, bQuiet);
}

// ---- The base. ----

BOOL CParseCatch::Begin(BattleActionInfo& action) {
    // A refusal entry takes the place of the state changes: the fighters keep their states and the
    // hero is told why. Otherwise both states are set together, and neither is when one fighter is
    // missing.
    if (const BattleTargetEntry* E303 = action.FindEntry(303)) {
        ShowRefusal(m_pActor, E303->nValue);
    } else if (m_pActor != nullptr && m_pTarget != nullptr) {
        m_pActor->SetState(static_cast<std::int64_t>(action.ucActorState));
        m_pTarget->SetState(static_cast<std::int64_t>(action.ucTargetState));
    }
    return TRUE;
}

BOOL CParseCatch::MakeHitSequence(BattleActionInfo&) {
    CBattle* pBattle = Battle();
    // Reads the result and the id that ParseCatch stores, so it has to come after it. Captures by
    // other actors end without the commit command.
    if (pBattle != nullptr && m_pActor != nullptr && m_pActor->GetType() == 1 &&
        m_pActor->GetID() == pBattle->GetHeroId())
        ShowCatchResult();
    return TRUE;
}

void CParseCatch::RemoveGear(CFighter* C, CFighter* T) {
    if (C == nullptr || T == nullptr || C->GetType() != 1)
        return;
    // The gear is read now, while the script is being built, because commands 81 and 82 with value
    // 0 take it off later. RestoreGear has the same null test, so a capture without a target
    // neither saves nor restores.
    m_nSavedWeapon = C->GetRWeapon();
    m_nSavedMount = C->GetMount();
    CBattleCommandSequence* S = NewSequence();
    if (S != nullptr) {
        S->AddFighterCommand(81, C, nullptr, 0, 0);
        S->AddFighterCommand(82, C, nullptr, 0, 0);
    }
    HandSequence(S);
}

void CParseCatch::RestoreGear(CFighter* C, CFighter* T, BOOL) {
    if (C == nullptr || T == nullptr)
        return;
    // The saved values go back through the same two commands and are then cleared, so the next
    // entry starts without leftovers. FinishCatcher is called for every kind of catcher but acts
    // on type 2 alone.
    if (C->GetType() == 1) {
        CBattleCommandSequence* S = NewSequence();
        if (S != nullptr) {
            S->AddFighterCommand(81, C, nullptr, m_nSavedWeapon, 0);
            S->AddFighterCommand(82, C, nullptr, m_nSavedMount, 0);
        }
        HandSequence(S);
        m_nSavedWeapon = 0;
        m_nSavedMount = 0;
    }
    FinishCatcher(C);
}

void CParseCatch::FinishCatcher(CFighter* C) {
    // A Phantling catcher goes back to its place, or stays away; one the
    // battle brought in only for the capture leaves the battle.
    CBattle* pBattle = Battle();
    if (C == nullptr || C->GetType() != 2 || pBattle == nullptr)
        return;
    CBattleCommandSequence* S = NewSequence();
    if (S == nullptr)
        return;
    // The summoned case is tested first, since such a Phantling has no place to return to. Its
    // effect starts at 0 and the removal waits for DISMISS_DELAY, which leaves the effect 300 to
    // show while the fighter still exists.
    if (pBattle->IsSummoned(C->GetID(), SUMMONED_FOR_CAPTURE)) {
        S->AddNamedCommand(C, "pet_disappear_tianshi", FALSE, 0, 0.0f);
        S->AddRemoveFighter(C, DISMISS_DELAY);
    } else if (C->IsActive()) {
        const POINT home = Home(C);
        S->AddSetPos(C, home.x, home.y, 0);
    } else {
        S->AddSetActive(C, 0, 0);
    }
    HandSequence(S);
}

BOOL CParseCatch::ShowRefusal(CFighter* C, int nFlags) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return TRUE;
    // A missing fighter doesn't stop the message; a fighter other than the hero does.
    if (C != nullptr && C->GetID() != pBattle->GetHeroId())
        return TRUE;
    // The lowest of the four bits wins: flags 24 hold both 8 and 16 and give card 40001. Flags
    // with none of them fall back to the plain hint text.
    const int nCard = (nFlags & 8) != 0    ? 40001
                      : (nFlags & 16) != 0 ? 40002
                      : (nFlags & 32) != 0 ? 40003
                      : (nFlags & 64) != 0 ? 40004
                                           : 0;
    if (nCard != 0)
        pBattle->PostCardId(nCard, TRUE);
    else
        g_objChatMsgList.AddMsg(DataSetText(TEXT_NO_CATCH), CHAT_CHANNEL_HINT_SECOND, 0xff0000, 0,
                                0);
    return TRUE;
}

void CParseCatch::ShowCatchState(CFighter* C, CFighter* T) {
    CBattle* pBattle = Battle();
    if (C == nullptr || T == nullptr || pBattle == nullptr)
        return;
    CBattleCommandSequence* S = NewSequence();
    if (S == nullptr)
        return;
    if (C->GetType() == 1 && C->GetID() == pBattle->GetHeroId()) {
        // The state byte is compared as a whole and not bit by bit, so 3 yields no card although
        // it contains 1 and 2. The card travels as a command in a sequence, which keeps it in step
        // with the script queued before it.
        const int nState = T->GetStateByte();
        const int nCard = nState == 1   ? 20007
                          : nState == 2 ? 20008
                          : nState == 4 ? 20009
                          : nState == 8 ? 20010
                                        : 0;
        if (nCard != 0)
            S->AddUICommand(UICMD_ADD_CARD, nCard, 0);
    }
    HandSequence(S);
}

void CParseCatch::ShowCatchResult() {
    CBattleCommandSequence* S = NewSequence();
    if (S == nullptr)
        return;
    // Both tests are needed: m_idCaught keeps the id of an earlier success, while m_nCatchResult
    // tells how the latest entry played ended.
    if (m_nCatchResult == 1 && m_idCaught != 0)
        S->AddUICommand(UICMD_CAGE_COMMIT, static_cast<int>(m_idCaught), 0);
    HandSequence(S);
}

BOOL CParseCatch::ParseCatch(BattleActionInfo& action) {
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        // HandleEntry deals with the common entries and leaves the current one in m_pEntry, which
        // is why it must run before E is read. Of those left over, type 1 means the actor catches
        // by itself and type 507 that a fighter is brought in to do it.
        if (HandleEntry(action, i))
            continue;
        const BattleTargetEntry* E = m_pEntry;
        if (E->nEffectType != 1 && E->nEffectType != 507)
            continue;
        // This bit is tested before the capture bit, so a value of 9 (8 + 1) shows the refusal and
        // plays nothing. The stored result of an earlier entry stays as it was.
        if ((E->nValue & 8) != 0) {
            g_objChatMsgList.AddMsg(DataSetText(TEXT_REFUSED), CHAT_CHANNEL_HINT_SECOND, 0xff0000,
                                    0, 0);
            continue;
        }
        CFighter* C = E->nEffectType == 1 ? m_pActor : CatchFighter(E, m_pActor, m_pTarget, FALSE);
        if (C == nullptr)
            continue;
        CFighter* T = m_pTarget;
        // Gear comes off before the script is queued and goes back after it, so the commands frame
        // the whole capture. Bit 1 of the value decides the ending: 1 is a capture, 0 an escape.
        RemoveGear(C, T);
        const bool bCaught = (E->nValue & 1) != 0;
        if (T != nullptr)
            PlayCatch(*E, C, T, bCaught);
        m_nCatchResult = bCaught ? 1 : 0;
        if (bCaught && T != nullptr && T->GetID() != 0)
            m_idCaught = T->GetID();
        RestoreGear(C, T, m_nCatchResult == 1);
    }
    if (m_pActor != nullptr)
        m_pActor->UpdateStatus();
    return TRUE;
}

// ---- The shared scripts. ----

void CParseCatch::TugOfWar(const POINT& ap, const POINT& hp, CFighter* C, CFighter* T, BOOL bCaught,
                           CBattleCommandSequence* pHeld) {
    // Builds four pulls between the approach point ap and the catcher's home hp. Pulls 0 and 2 go
    // to m1, nearer home; pulls 1 and 3 go back to m2, nearer the target. With ap.x = 0 and hp.x =
    // 100, m1.x is drawn between 54 and 58 and m2.x between 34 and 38, so every pull visibly
    // changes direction.
    const POINT d{hp.x - ap.x, hp.y - ap.y};
    auto at = [&](double f) {
        return POINT{ap.x + static_cast<int>(d.x * f), ap.y + static_cast<int>(d.y * f)};
    };
    const POINT m1 = PullPoint(at(0.5), at(0.6));
    const POINT m2 = PullPoint(at(0.3), at(0.4));
    // Half a cell on both axes keeps the target off the catcher's own point. The sign turns when
    // the catcher's follow direction is 6: with a step of 64 the target stands 32 further on each
    // axis, or 32 less.
    const int s = FollowDir(C, -1) == 6 ? -CellStep() : CellStep();
    const POINT m1b{m1.x + s / 2, m1.y + s / 2};
    const POINT m2b{m2.x + s / 2, m2.y + s / 2};
    for (int k = 0; k < 4; ++k) {
        CBattleCommandSequence* S = NewSequence();
        if (S == nullptr)
            return;
        // Just the first pull is linked to the Phantling's cheer; the other three follow it in
        // order.
        if (k == 0 && pHeld != nullptr)
            S->Link(pHeld, 2, 0, TRUE);
        if (k % 2 == 0) {
            S->AddMoveMotionSpeed(C, 821, &m1, -1, PULL_SPEED, 10);
            S->AddMoveMotionSpeed(T, 805, &m1b, -1, PULL_SPEED, 10);
        } else {
            // In a failed capture the last pull sets both fighters' directions away from home,
            // ready for the run back. A successful one goes on to the net instead.
            const bool bLast = k == 3 && !bCaught;
            S->AddMoveMotionSpeed(T, 806, &m2b, bLast ? AwayDir(T) : -1, PULL_SPEED, 10);
            S->AddMoveMotionSpeed(C, 822, &m2, bLast ? AwayDir(C) : -1, PULL_SPEED, 10);
        }
        HandSequence(S);
    }
    if (bCaught)
        NetScript(nullptr, C, T);
}

void CParseCatch::NetScript(CBattleCommandSequence* S, CFighter* C, CFighter* T) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || C == nullptr || T == nullptr)
        return;
    // Positions relative to the fixed reference cell (0, -10).
    const POINT ref = CellPos(0, -10);
    auto rel = [&](int cx, int cy) {
        const POINT p = CellPos(cx, cy);
        return POINT{p.x - ref.x, p.y - ref.y};
    };
    const POINT N0 = rel(15, -10), N1 = rel(0, -5), N2 = rel(0, -10), N3 = rel(-15, -10);
    CFighter* N = pBattle->CreateFighter(8, NET_MONSTER);
    if (N == nullptr)
        return;
    N->SetFlagC(1);
    N->SetCamp(pBattle->GetEffectiveHeroCamp());
    N->SetMaxLife(1);
    N->SetLook(static_cast<int>(NET_MONSTER));
    N->SetMonsterType(NET_MONSTER);
    N->SetName(DataSetText(TEXT_NET));
    // The net carries the catcher's id but type 8. Fighters are looked up by type and id together,
    // so both values matter for telling the two apart.
    N->SetID(C->GetID());
    N->SetType(8);
    N->SetScalePercent(100);
    N->SetLife(1);
    N->SetOwnerId(C->GetID());
    N->SetActive(0);
    N->SetPos(BattlePoint{N0.x, N0.y});
    N->SetDir(1);
    N->SetFlagA(1);
    // A net the battle doesn't accept is deleted here. An accepted one must not be: the later
    // sequences still command it, and the last of them removes it from the battle.
    if (!pBattle->InsertFighter(N)) {
        delete N;
        return;
    }
    if (S == nullptr)
        S = NewSequence();
    if (S == nullptr)
        return;
    S->AddMoveMotionSpeed(C, 821, &N1, -1, PULL_SPEED, 0);
    S->AddMoveMotionSpeed(T, 805, &N1, -1, PULL_SPEED, 0);
    S->AddActivity(N, 2, 0);
    S->AddMoveMotionSpeed(N, 121, &N2, -1, PULL_SPEED, 0);
    HandSequence(S);
    CBattleCommandSequence* S2 = NewSequence();
    if (S2 != nullptr)
        S2->AddMoveMotionTo(C, 824, &N1, -1, 0, 0);
    HandSequence(S2);
    CBattleCommandSequence* P = NewSequence();
    if (P == nullptr)
        return;
    P->AddMotion(C, 77, 0, -1, 0);
    P->AddPairCommand(T, N, 0);
    // Kept so that the net's own stream can be linked to the moment when target and net are
    // paired. That stream carries the net away while the catcher's walk home, queued by the
    // caller, goes its own way.
    CBattleCommandSequence* pHold = P;
    HandSequence(P);
    auto* pStream = new (std::nothrow) CSequenceStream;
    if (pStream == nullptr)
        return;
    pBattle->GetStreamManager()->AddStream(pStream);
    CBattleCommandSequence* A = NewSequence();
    if (A != nullptr) {
        A->AddMotion(N, 190, 0, -1, 0);
        A->Link(pHold, 2, 0, TRUE);
    }
    HandSequence(A, pStream);
    CBattleCommandSequence* B = NewSequence();
    if (B != nullptr)
        B->AddMoveMotionSpeed(N, 120, &N3, -1, PULL_SPEED, 0);
    HandSequence(B, pStream);
    // Has to be last in this stream, since the two sequences before it still give the net its
    // motions.
    CBattleCommandSequence* D = NewSequence();
    if (D != nullptr) {
        D->AddActivity(T, 1, 0);
        D->AddRemoveFighter(N, 0);
    }
    HandSequence(D, pStream);
}

// ---- Alone. ----

void CParseCatchAlone::PlayCatch(const BattleTargetEntry&, CFighter* C, CFighter* T, bool bCaught) {
    // ParseCatch has made sure that C and T exist. The steps go out as separate sequences so that
    // approach, grip, tug and ending follow one another; commands within one sequence are spread
    // by their delays alone.
    POINT ap = ApproachPos(C, T);
    const POINT hp = Home(C);
    const POINT ht = Home(T);
    CBattleCommandSequence* S = NewSequence(true);
    if (S != nullptr)
        S->AddMoveMotionTo(C, 380, &ap, C->GetHomeDir(), 0, 0);
    HandSequence(S);
    S = NewSequence();
    if (S != nullptr)
        GripAndTurn(S, C, T);
    HandSequence(S);
    ap = ApproachPos(C, T);
    TugOfWar(ap, hp, C, T, bCaught ? TRUE : FALSE, nullptr);
    // After a capture just the catcher walks home, because the net has dealt with the target.
    // After an escape both run to their own homes, and the fall comes in a sequence of its own so
    // that it starts there.
    if (bCaught) {
        S = NewSequence();
        if (S != nullptr) {
            S->AddWalk(C, &hp, -1, 0, 64, 128);
            Face(S, C, C->GetHomeDir(), 10);
        }
        HandSequence(S);
        ShowCatchState(C, T);
        return;
    }
    S = NewSequence();
    if (S != nullptr) {
        S->AddMoveMotionTo(C, 826, &hp, -1, 0, 0);
        S->AddMoveMotionTo(T, 802, &ht, -1, 0, 0);
    }
    HandSequence(S);
    S = NewSequence();
    if (S != nullptr)
        FallAndFaceHome(S, C, T);
    HandSequence(S);
}

// ---- With the catcher's Phantling. ----

CBattleCommandSequence* CParseCatchWithPhantling::PhantlingCheer(CFighter* Q, BOOL bCaught) {
    CBattle* pBattle = Battle();
    if (Q == nullptr || pBattle == nullptr || m_pActor == nullptr)
        return nullptr;
    const bool bSide2 = m_pActor->GetSide() == 2;
    const int d1 = bSide2 ? 1 : 5;
    // Directions run 0 to 7: side 2 turns to 0, four apart from side 1's 4.
    const int d2 = (bSide2 ? 8 : 4) % 8;
    // The cheer gets a stream of its own to run beside the tug. The sequence is returned for
    // TugOfWar to link to; a null return leaves the tug unlinked but still playing.
    auto* pStream = new (std::nothrow) CSequenceStream;
    if (pStream == nullptr)
        return nullptr;
    pBattle->GetStreamManager()->AddStream(pStream);
    CBattleCommandSequence* D = NewSequence();
    if (D == nullptr)
        return nullptr;
    Face(D, Q, d1, 0);
    // The three cheers are 1500 apart. After a capture the turn at 4500 and the motion at 4510
    // keep that beat, and a Phantling with flag A set walks off to the side exit at 6000.
    for (const int t : {10, 1510, 3010})
        D->AddMotion(Q, 814, 0, d1, t);
    if (bCaught) {
        Face(D, Q, d2, 4500);
        D->AddMotion(Q, 815, 0, d2, 4510);
        if (Q->GetFlagA()) {
            const POINT e = EntryPos(Q);
            D->AddWalk(Q, &e, -1, 6000, 1, 128);
        }
    }
    CBattleCommandSequence* pCheer = D;
    HandSequence(D, pStream);
    return pCheer;
}

void CParseCatchWithPhantling::PlayCatch(const BattleTargetEntry& E, CFighter* C, CFighter* T,
                                         bool bCaught) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr || m_pActor == nullptr)
        return;
    const bool bOwn = E.nEffectType == 1;
    // Asked quietly, because for entry 507 ParseCatch has already made the same request aloud and
    // the card would come up twice. The result may be null, and each use below tests for it.
    CFighter* Q = CatchFighter(&E, m_pActor, T, TRUE);
    POINT ap = ApproachPos(C, T);
    const POINT hp = Home(C);
    const POINT ht = Home(T);
    const int s = CellStep();
    const bool bSide2 = m_pActor->GetSide() == 2;
    // The base for the Phantling's directions: dQ + 1 is 1 or 5, the same direction PhantlingCheer
    // uses, and dQ + 2 is 2 or 6.
    const int dQ = bSide2 ? 0 : 4;
    CBattleCommandSequence* S = NewSequence(true);
    if (S == nullptr)
        return;
    if (Q != nullptr) {
        // A Phantling that is inactive or has flag A set must first be put at the side exit; any
        // other walks from where it stands.
        const bool bAway = Q->GetFlagA() || !Q->IsActive();
        const POINT e = EntryPos(Q);
        if (bOwn) {
            // The helper waits 30 % of the way from the approach point to the catcher's home, then
            // two cells aside. With ap.x = 100, hp.x = 300 and a step of 64, x is 160 and becomes
            // 288 for side 2 or 32 for side 1.
            POINT q{ap.x + static_cast<int>((hp.x - ap.x) * 0.3),
                    ap.y + static_cast<int>((hp.y - ap.y) * 0.3)};
            q.x += bSide2 ? 2 * s : -2 * s;
            if (bAway) {
                Q->SetPos(BattlePoint{e.x, e.y});
                // Activation and position are set at 100 and the walk begins at 110, so the
                // Phantling is present at the exit before it moves.
                if (!Q->IsActive())
                    S->AddSetActive(Q, 1, 100);
                S->AddSetPos(Q, e.x, e.y, 100);
                S->AddWalk(Q, &q, m_pActor->GetDir(), 110, 0, 230);
                Face(S, Q, dQ, 110);
            } else {
                S->AddWalk(Q, &q, m_pActor->GetDir(), 200, 0, 230);
                Face(S, Q, dQ, 200);
                S->AddByteFlag(Q, 0, 200);
            }
        } else {
            if (bAway) {
                // Here the Phantling goes to the approach point itself. Placing, display reset and
                // activation come at 0, ahead of the walk at 10.
                S->AddSetPos(Q, e.x, e.y, 0);
                if (!Q->IsActive()) {
                    S->AddResetDisplay(Q, 0);
                    S->AddSetActive(Q, 1, 0);
                }
            }
            S->AddWalk(Q, &ap, m_pActor->GetDir(), 10, 0, 192);
        }
    }
    if (C->GetType() == 1)
        S->AddMoveMotionTo(C, 380, &ap, C->GetHomeDir(), 0, 0);
    HandSequence(S);
    S = NewSequence();
    if (S != nullptr) {
        GripAndTurn(S, C, T);
        if (bOwn && Q != nullptr) {
            Face(S, Q, dQ + 1, 0);
            S->AddMotion(Q, 814, 0, dQ + 1, 10);
        }
    }
    HandSequence(S);
    ap = ApproachPos(C, T);
    const bool bCheer = bOwn && Q != nullptr;
    if (bCheer) {
        // The cheer must be built before the tug, whose first pull links to it.
        CBattleCommandSequence* D = PhantlingCheer(Q, bCaught ? TRUE : FALSE);
        TugOfWar(ap, hp, C, T, bCaught ? TRUE : FALSE, D);
        CBattleCommandSequence* L = NewSequence();
        if (L != nullptr && bCaught)
            L->AddByteFlag(Q, 1, 0);
        HandSequence(L);
    } else {
        TugOfWar(ap, hp, C, T, bCaught ? TRUE : FALSE, nullptr);
    }
    if (bCaught) {
        S = NewSequence();
        if (S != nullptr) {
            if (C->GetType() == 1 || !C->GetFlagA()) {
                S->AddWalk(C, &hp, -1, 0, 64, 128);
                Face(S, C, C->GetHomeDir(), 10);
            }
            // This covers the Phantling without flag A; one with the flag has its walk to the exit
            // from PhantlingCheer. The turn at 900 comes after the start of the walk at 800.
            if (C->GetType() == 1 && Q != nullptr && !Q->GetFlagA()) {
                const POINT hq = Home(Q);
                S->AddWalk(Q, &hq, -1, 800, 0, 192);
                Face(S, Q, dQ + 2, 900);
            }
        }
        HandSequence(S);
        ShowCatchState(C, T);
        return;
    }
    S = NewSequence();
    if (S != nullptr) {
        POINT back = hp;
        // A catcher that is not a player ends two units beside its home: a home x of 500 becomes
        // 502 for side 2 and 498 otherwise.
        if (C->GetType() != 1)
            back.x += C->GetSide() == 2 ? 2 : -2;
        S->AddMoveMotionTo(C, 826, &back, -1, 0, 0);
        S->AddMoveMotionTo(T, 802, &ht, -1, 0, 0);
    }
    HandSequence(S);
    S = NewSequence();
    if (S != nullptr) {
        FallAndFaceHome(S, C, T);
        if (bCheer) {
            Face(S, Q, dQ + 1, 0);
            S->AddMotion(Q, 816, 0, dQ + 1, 10);
            // The same flag picks the goal and the walk's mode: out through the side exit, or back
            // to the Phantling's home.
            const POINT to = Q->GetFlagA() ? EntryPos(Q) : Home(Q);
            S->AddWalk(Q, &to, -1, 100, Q->GetFlagA() ? 1 : 0, 128);
            Face(S, Q, (dQ + 2) % 8, 120);
        }
    }
    HandSequence(S);
}

// ---- A packaged target. ----

void CParseCatchPackage::PullPackage(CBattleCommandSequence* S, const POINT& from, const POINT& to,
                                     CFighter* C, int nDelay, int nSteps) {
    if (S == nullptr || C == nullptr)
        return;
    // Each step is drawn between from and the goal, whichever of home and to has the smaller y;
    // from doesn't advance, so the steps are separate draws and not a running sum. One step from
    // delay 0 moves at 0 and plays motion 438 at 10, before the closing move at 20.
    const POINT home = Home(C);
    for (int k = 0; k < nSteps; ++k) {
        const POINT goal = home.y > to.y ? to : home;
        const POINT p = PullPoint(from, goal);
        S->AddMoveMotionSpeed(C, 432, &p, -1, PULL_SPEED, nDelay);
        nDelay += 10;
        S->AddMotion(C, 438, 0, -1, nDelay);
        nDelay += 10;
    }
    S->AddMoveMotionSpeed(C, 432, &to, C->GetHomeDir(), PULL_SPEED, 20);
}

void CParseCatchPackage::PlayCatch(const BattleTargetEntry& E, CFighter* C, CFighter* T,
                                   bool bCaught) {
    const int s = CellStep();
    const bool bPackaged = T->HasStatus(STATUS_PACKAGED);
    // Copied before anything is queued, because a packaged target that escapes returns to this
    // spot and not to its home.
    const POINT before{T->GetPos().x, T->GetPos().y};
    POINT a = ApproachPos(C, T);
    // The catcher stops two cells beside the package at the same y: at a larger x for a target of
    // side 1, at a smaller one otherwise.
    if (bPackaged)
        a = POINT{before.x + (T->GetSide() == 1 ? 2 * s : -2 * s), before.y};
    CBattleCommandSequence* S = NewSequence(true);
    if (S == nullptr)
        return;
    S->AddActivity(T, 2, 0);
    if ((E.nValue & 2) != 0)
        S->AddActivity(C, 2, 0);
    S->AddWalk(C, &a, -1, 0, 0, 256);
    HandSequence(S);
    const int d = (FollowDir(T, C->GetDir()) + 4) % 8;
    // Shared by both endings, which call it after the walk has been handed over. The mark value
    // set here at 1300 is put back to -1 by the sequence that follows in either case.
    auto castStart = [&]() {
        CBattleCommandSequence* S2 = NewSequence();
        if (S2 != nullptr) {
            S2->AddMotion(C, 431, 0, d, 0);
            S2->AddViewEffect(T, "catch_431", 0);
            S2->AddNamedCommand(T, "Package_Come", FALSE, 0, 0.0f);
            S2->AddMarkValue(T, 0, 1300);
        }
        HandSequence(S2);
    };
    POINT h = Home(C);
    if (C->GetType() == 2)
        h.x += C->GetSide() == 2 ? 2 * s : -2 * s;
    if (bCaught) {
        castStart();
        CBattleCommandSequence* S3 = NewSequence();
        if (S3 != nullptr) {
            const POINT e = EntryPos(C);
            S3->AddActivity(T, 1, 0);
            S3->AddMarkValue(T, -1, 10);
            S3->AddDelEffect(T, "Package_Come", 0);
            S3->AddViewEffect(C, "catch_432", 0);
            // Two steps toward the side exit for a capture; the escape below uses one step toward
            // m. The catcher then carries on to h, which for a Phantling lies two cells beside its
            // home.
            PullPackage(S3, ApproachPos(C, T), e, C, 0, 2);
            Face(S3, C, C->GetHomeDir(), 50);
        }
        HandSequence(S3);
        CBattleCommandSequence* S4 = NewSequence();
        if (S4 != nullptr) {
            S4->AddDelViewEffect(C, "catch_432", 0);
            S4->AddDelEffect(C, "Package_Drag", 0);
            S4->AddMoveMotionTo(C, 433, &h, C->GetHomeDir(), 0, 0);
            S4->AddMotion(C, 434, 0, C->GetHomeDir(), 10);
        }
        HandSequence(S4);
        return;
    }
    // The arguments are swapped on purpose of the formula: ApproachPos(T, C) is where the target
    // would stand to attack the catcher, so m lies 40 % to 80 % of the way from the target's home
    // to there.
    const POINT m = PullPoint(Home(T), ApproachPos(T, C));
    castStart();
    CBattleCommandSequence* S3 = NewSequence();
    if (S3 != nullptr) {
        S3->AddActivity(T, 1, 0);
        S3->AddMarkValue(T, -1, 10);
        PullPackage(S3, a, m, C, 0, 1);
        S3->AddViewEffect(C, "catch_432", 0);
    }
    HandSequence(S3);
    CBattleCommandSequence* S4 = NewSequence();
    if (S4 != nullptr) {
        // The target is placed at m at 0 and its activity goes back to 2 at 10, so it reappears at
        // the spot where it broke out. Its walk back waits until 300.
        S4->AddPlace(T, &m, FollowDir(T, -1), 0.0f, 0);
        S4->AddActivity(T, 2, 10);
        S4->AddDelViewEffect(C, "catch_432", 0);
        S4->AddNamedCommand(T, "Package_Fail", FALSE, 0, 0.0f);
        const POINT back = bPackaged ? before : Home(T);
        S4->AddWalk(T, &back, T->GetHomeDir(), 300, 0, 128);
        S4->AddMoveMotionTo(C, 435, &h, AwayDir(C), 0, 0);
        S4->AddMotion(C, 436, 0, AwayDir(C), 10);
        Face(S4, C, C->GetHomeDir(), 30);
    }
    HandSequence(S4);
}

// ---- The factory. ----

CParseCatch* CreateCatchParse(const BattleActionInfo* pAction) {
    CBattle* pBattle = Battle();
    if (pAction == nullptr || pBattle == nullptr)
        return nullptr;
    CFighter* T = pBattle->GetFighter(static_cast<int>(pAction->nTargetType), pAction->idTarget);
    if (T == nullptr)
        return nullptr;
    // The order decides: a packaged target gets the package script even when the actor has a
    // Phantling. The caller owns the object, and gets null when the record, the battle or the
    // target is missing.
    if (T->HasStatus(STATUS_PACKAGED))
        return new (std::nothrow) CParseCatchPackage;
    if (pBattle->GetHeroPhantlingOf(pAction->idActor) != nullptr)
        return new (std::nothrow) CParseCatchWithPhantling;
    return new (std::nothrow) CParseCatchAlone;
}

int RunCatchParse(BattleActionInfo& action) {
    // The unique_ptr frees the parser after its run. When the factory gives none, nothing plays
    // and the result is still 1.
    std::unique_ptr<CParseCatch> p(CreateCatchParse(&action));
    if (p == nullptr)
        return 1;
    TraceParseClass(p->GetClassName());
    p->Run(action, nullptr);
    return 1;
}
