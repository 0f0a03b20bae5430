// The details of a fighter the client asked for (2071): the battle fills in
// the look and the name and keeps them in place of older ones.
#include "battle/Battle.h"
#include "handling/MessageHandlers.h"

void HandleFighterDetail(const CMsgFighterDetail& msg) {
    CBattle* pBattle = PeekDefaultBattle();
    if (!pBattle)
        return;
    auto* pDetail = new FighterDetail;
    pDetail->id = msg.GetFighterId();
    pDetail->nType = msg.GetFighterType();
    for (int i = 0; i < FIGHTERDETAIL_VALUES; ++i)
        pDetail->ausValue[i] = msg.GetValue(i);
    pBattle->SetFighterDetail(pDetail);
}
