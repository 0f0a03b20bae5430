/*
 * Keeps the round clock and the delayed way out of a battle. OnBattleBegin sets the state,
 * MarkLeave only stamps the time, and Process, polled each frame, does the ending once the delay
 * is over.
 */
#include "ui/main/BattleUI.h"

#include "battle/Battle.h"
#include "role/Player.h"
#include "time/TimeSource.h"
#include "world/GamePlayerSet.h"

CBattleUI& CBattleUI::Instance() {
    static CBattleUI s_objBattleUI;
    return s_objBattleUI;
}

void CBattleUI::StartRound(int nSeconds) {
    if (CBattle* pBattle = QueryDefaultBattle())
        pBattle->BeginCommandInput();
    m_tRoundStart = timeGetTime();
    m_nRoundSeconds = nSeconds;
}

void CBattleUI::EndRound() {
    ++m_nRoundsEnded;
    m_nRoundSeconds = 0;
}

void CBattleUI::OnRoundShown() {}

void CBattleUI::OnBattleBegin() {
    m_bInBattle = true;
    m_bLeaving = false;
    m_nRoundsEnded = 0;
}

void CBattleUI::MarkLeave() {
    if (!m_bInBattle)
        return;
    m_bLeaving = true;
    m_tLeave = timeGetTime();
}

void CBattleUI::Process() {
    if (!m_bLeaving || timeGetTime() - m_tLeave < kLeaveDelayMs)
        return;
    // Cleared before the calls below, so the ending runs once for a mark even if one of them
    // reaches Process again.
    m_bLeaving = false;
    m_bInBattle = false;
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->End();
    if (m_fnShowGameWindows)
        m_fnShowGameWindows();
    if (m_idPendingBoss != 0) {
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(m_idPendingBoss, TRUE))
            pRole->ShowBossResult();
        // Dropped even when the role was not found; the result is not tried again.
        m_idPendingBoss = 0;
    }
}

// The installed window callback survives a reset.
void CBattleUI::Reset() {
    m_idPendingBoss = 0;
    m_bInBattle = false;
    m_bLeaving = false;
    m_tLeave = 0;
    m_tRoundStart = 0;
    m_nRoundSeconds = 0;
    m_nRoundsEnded = 0;
}
