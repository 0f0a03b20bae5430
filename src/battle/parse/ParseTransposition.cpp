// A player and its Phantling change places in the line-up (action 13).
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseDispatch.h"

using namespace playback;

namespace {

// The world position of a place index in the fighter's camp, FALSE when the
// line-up has no such place.
BOOL PlacePos(CBattle& battle, const CFighter* pFighter, int nIndex, POINT* pOut) {
    // The index is resolved against the formation the camp is using now, so the same index can
    // give another cell once that formation changes.
    const int nCamp = pFighter->GetCamp();
    const PlaceRecord* pPlace =
        battle.GetPlaceRecord(nCamp, nIndex, battle.GetCampFormation(nCamp));
    if (pPlace == nullptr)
        return FALSE;
    *pOut = POINT{0, 0};
    // Without a battle map the point stays at 0,0 and the result is still TRUE, which therefore
    // only says that the place exists.
    if (ITessary* pMap = battle.GetBattleMap())
        pMap->CellToWorld(pPlace->cell.x, pPlace->cell.y, &pOut->x, &pOut->y);
    return TRUE;
}

void SwapWaitEffect(CFighter* p) {
    p->DelEffect("transposition_wait");
    p->AddEffect("transposition_Triggers", false, true);
}

} // namespace

BOOL CParseTransposition::ParseAction(BattleActionInfo& action) {
    CBattle* pBattle = Battle();
    if (pBattle == nullptr)
        return FALSE;
    // An unsuccessful action counts as parsed: TRUE is returned and nobody moves.
    if (action.bSuccess == 0)
        return TRUE;
    CFighter* P = nullptr;
    CFighter* Q = nullptr;
    const BattleTargetEntry* EP = nullptr;
    const BattleTargetEntry* EQ = nullptr;
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        // HandleEntry gets each entry first; m_pEntry and m_pFighter are read only once it has
        // declined. Of the rest, only type 104 carries a place change.
        if (HandleEntry(action, i) || m_pEntry->nEffectType != 104)
            continue;
        if (m_pFighter == nullptr)
            return FALSE;
        // Type 1 is the player and type 2 the Phantling. If a type occurs twice, the later entry
        // wins.
        if (m_pFighter->GetType() == 1) {
            P = m_pFighter;
            EP = m_pEntry;
        } else if (m_pFighter->GetType() == 2) {
            Q = m_pFighter;
            EQ = m_pEntry;
        }
    }
    if (P == nullptr || Q == nullptr || EP == nullptr || EQ == nullptr)
        return TRUE;
    const int p = P->GetPlace();
    // The entry value only picks between two indices and is not an index itself. From place 3, a
    // value of 2 gives 3, while 0 or 7 gives 103.
    const int n = EP->nValue >= 1 && EP->nValue <= 5 ? p : p + 100;
    POINT pos{0, 0};
    if (!PlacePos(*pBattle, P, n, &pos))
        return FALSE;
    CBattleCommandSequence* A = pBattle->NewCommandSequence();
    CBattleCommandSequence* B = pBattle->NewCommandSequence();
    // Deleting a null pointer does nothing, so this frees whichever one was created.
    if (A == nullptr || B == nullptr) {
        delete A;
        delete B;
        return FALSE;
    }
    A->SetStrictIdle();
    B->SetStrictIdle();
    // A collects the walks and B the changes of place index, so both fighters share the same two
    // sequences.
    A->AddMove(P, &pos, -1, 0, 0, 0, ParseLayout::WALK_SPEED, FALSE);
    SwapWaitEffect(P);
    B->AddPosIndex(P, n, 1);
    // The Phantling walks to the cell of its own new place.
    POINT posQ{0, 0};
    // If this place can't be found, the player still changes place alone.
    if (PlacePos(*pBattle, Q, EQ->nValue, &posQ)) {
        A->AddMove(Q, &posQ, -1, 0, 0, 0, ParseLayout::WALK_SPEED, FALSE);
        B->AddPosIndex(Q, EQ->nValue, 1);
        SwapWaitEffect(Q);
    }
    pBattle->AddCommandSequence(&A, nullptr, FALSE);
    pBattle->AddCommandSequence(&B, nullptr, FALSE);
    return TRUE;
}

int RunTranspositionParse(BattleActionInfo& action) {
    return RunParseOnce<CParseTransposition>(action, "CParseTransposition");
}
