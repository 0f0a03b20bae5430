// Battle texts in their turn among the actions, and Phantlings that players
// call into the battle.
#include "battle/parse/ParseActions.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/Fighter.h"
#include "battle/PlaybackFighter.h"
#include "battle/SequenceStreamManager.h"
#include "battle/parse/ParseDispatch.h"
#include "roledata/RoleData.h"

#include <cstring>
#include <string>

using namespace playback;

namespace {

constexpr int SERIAL_FIRST = 100001;
constexpr int SERIAL_LAST = 199999;
constexpr int JOIN_ROW = 4;
// The summoned kind the battle records a called Phantling with.
constexpr int SUMMONED_CALLED = 100;

// Without a map, or if CellToWorld leaves pos alone, the result is 0, 0.
POINT CellPos(CBattle& battle, int cx, int cy) {
    POINT pos{0, 0};
    if (ITessary* pMap = battle.GetBattleMap())
        pMap->CellToWorld(cx, cy, &pos.x, &pos.y);
    return pos;
}

// The next id of the battle's running count (restarting after 199999).
OBJID NextPhantlingId(CBattle& battle) {
    int n = battle.GetSerial();
    // The reset comes before the increment: a count of 199998 gives 199999, while 199999 or 0
    // gives 100002. Ids handed out therefore run from 100002 to 199999.
    if (n >= SERIAL_LAST || n < SERIAL_FIRST)
        n = SERIAL_FIRST;
    ++n;
    battle.SetSerial(n);
    return static_cast<OBJID>(n);
}

CFighter* MakeCalledPhantling(CBattle& battle, CFighter* pOwner, const BattleJoinEntry& join,
                              const POINT& start) {
    // The look is the last three digits of the monster type: 1234567 gives 567.
    const int nLook = static_cast<int>(join.idMonsterType % 1000);
    CFighter* p = battle.CreateFighter(2, static_cast<OBJID>(nLook));
    if (p == nullptr)
        return nullptr;
    p->SetFlagC(0);
    const POINT pos = CellPos(battle, start.x, pOwner->GetSide() == 2 ? -JOIN_ROW : JOIN_ROW);
    p->SetPos(BattlePoint{pos.x, pos.y});
    p->SetType(2);
    p->SetState(1);
    p->SetCamp(pOwner->GetCamp());
    p->SetMaxLife(1);
    p->SetLook(nLook);
    // The length is bounded by the field, so a name that fills szName without a terminator is
    // still read correctly, and the string adds the terminator SetName gets.
    std::string strName(join.szName, ::strnlen(join.szName, sizeof(join.szName)));
    p->SetName(strName.c_str());
    p->SetScalePercent(100);
    p->SetLife(1);
    p->SetOwnerId(join.idOwner);
    p->SetActive(1);
    p->SetLookEx(join.usLookEx);
    p->SetFlagA(1);
    p->SetFlagB(1);
    // The id must be set before InsertFighter. It stays used up even if the insertion fails.
    p->SetID(NextPhantlingId(battle));
    // Until the insertion succeeds the fighter belongs to this function and is deleted here; after
    // that it is the battle's.
    if (!battle.InsertFighter(p)) {
        delete p;
        return nullptr;
    }
    battle.AddSummoned(p->GetID(), SUMMONED_CALLED);
    return p;
}

} // namespace

BOOL CParseText::ShowText(BattleActionInfo& action) {
    CBattle* pBattle = Battle();
    CBattleCommandSequence* S = NewSequence(true);
    if (S == nullptr)
        return FALSE;
    // The text is shown as it is: it never serves as a format.
    const char* pszText = nullptr;
    // A nonzero nTextParam takes precedence over strText, and a failed lookup does not fall back
    // to it: nothing is shown, but the sequence is still handed on.
    if (action.nTextParam != 0)
        pszText = pBattle->GetActionText(static_cast<int>(action.nTextParam));
    else if (!action.strText.empty())
        pszText = action.strText.c_str();
    if (pszText != nullptr)
        S->AddChatText(pszText, 0, TRUE);
    HandSequence(S, nullptr);
    return TRUE;
}

BOOL CParseJoin::JoinPhantlings(BattleActionInfo& action) {
    CBattle* pBattle = Battle();
    CBattleCommandSequence* S = NewSequence();
    if (S == nullptr)
        return FALSE;
    for (int i = 0; i < action.GetEntryAmount(); ++i) {
        const BattleJoinEntry* J = action.GetJoinEntry(i);
        if (J == nullptr)
            continue;
        // The owner must be a type 1 fighter. A missing owner or an unknown monster type drops
        // just this entry, and the loop goes on.
        CFighter* pOwner = pBattle->GetFighter(1, J->idOwner);
        if (pOwner == nullptr ||
            RoleDataQuery()->GetRecord(ParseLayout::TABLE_MONSTER, J->idMonsterType) == nullptr)
            continue;
        const POINT start = *pOwner->GetHomeCell();
        // An owner who already has a companion gets that one moved; a new Phantling is made only
        // when none is found.
        CFighter* Q = pBattle->FindCompanionOf(J->idOwner);
        if (Q == nullptr)
            Q = MakeCalledPhantling(*pBattle, pOwner, *J, start);
        if (Q == nullptr)
            continue;
        Q->SetFlagB(1);
        const bool bOwnerSide2 = pOwner->GetSide() == 2;
        int y = 0;
        // The row depends on the hero's camp and the owner's side. For an owner on side 2 it is -4
        // when the hero's camp is 2 and 4 otherwise; any other side gets the opposite sign.
        // MirrorX then has the last word.
        if (pBattle->GetHeroCamp() == 2)
            y = bOwnerSide2 ? -JOIN_ROW : JOIN_ROW;
        else
            y = bOwnerSide2 ? JOIN_ROW : -JOIN_ROW;
        y = pBattle->MirrorX(y);
        const POINT pos = CellPos(*pBattle, start.x, y);
        const int nDir = pOwner->GetHomeDir();
        // FlagA is what MakeCalledPhantling sets to 1: a fighter carrying it is put straight on
        // its cell, one without it walks there.
        if (Q->GetFlagA())
            S->AddPlace(Q, &pos, nDir, 0.0f, 0);
        else
            S->AddWalk(Q, &pos, nDir, 0, 0, ParseLayout::WALK_SPEED);
        S->AddWaitPose(Q, 10);
    }
    HandSequence(S, nullptr);
    return TRUE;
}

BOOL CParseJoin::RecallPhantlings(BattleActionInfo&) {
    // Needs nothing from the action, and without a battle it still reports TRUE.
    if (CBattle* pBattle = Battle())
        pBattle->DismissCompanions();
    return TRUE;
}

int RunTextParse(BattleActionInfo& action) {
    TraceParseClass("CParseText");
    CParseText parse;
    parse.ShowText(action);
    return 1;
}

int RunJoinParse(BattleActionInfo& action) {
    TraceParseClass("CParseJoin");
    CParseJoin parse;
    parse.Run(action, nullptr);
    // Run has to prepare the parse before either branch. Only 106 recalls; any other code joins.
    if (action.nAction == 106)
        parse.RecallPhantlings(action);
    else
        parse.JoinPhantlings(action);
    return 1;
}
