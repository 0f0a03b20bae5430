// The battle's side of the sequence playback: handing sequences to the
// stream manager and telling it which fighters are still busy.
#include "battle/Battle.h"

CBattleCommandSequence* CBattle::NewCommandSequence() {
    return m_objStreamMgr.NewSequence();
}

CBattleCommandSequence* CBattle::AddCommandSequence(CBattleCommandSequence** ppSequence,
                                                    CSequenceStream* pStream, BOOL bFront) {
    return m_objStreamMgr.AddSequence(ppSequence, pStream, bFront);
}

BOOL CBattle::IsFighterBusy(int /*nType*/, OBJID /*id*/, BOOL /*bStrictIdle*/) {
    return FALSE;
}

BOOL CBattle::CPlaybackHost::ExecuteCommand(BattleCommandInfo& info,
                                            CBattleCommandSequence* pSequence) {
    return m_battle.ExecuteCommand(info, pSequence);
}

BOOL CBattle::CPlaybackHost::IsFighterBusy(int nType, OBJID id, BOOL bStrictIdle) {
    return m_battle.IsFighterBusy(nType, id, bStrictIdle);
}
