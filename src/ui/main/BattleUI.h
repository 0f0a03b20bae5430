#pragma once
// The battle UI controller in its least form: it starts and ends the rounds
// the battle messages announce, switches the battle scene on when the
// fighters are complete, and two seconds after the hero leaves a battle ends
// it, brings the game windows back and shows a pending boss result.
//
// The main dialog owns the game windows, so it installs the call that shows
// them; tests install their own.
//
// User-interface thread only.
#include "battle/BattleTypes.h" // OBJID

#include <cstdint>
#include <functional>

// The battle's UI commands that the battle messages post (1100, 1110 and
// 1506 stand with the battle).
constexpr int UICMD_BATTLE_ROUND_NOTICE = 1098; // argument: the round's command time in s
constexpr int UICMD_BATTLE_NEXT_ROUND = 1099;
constexpr int UICMD_BATTLE_LEAVE = 1101;
constexpr int UICMD_BATTLE_ROUND_SHOWN = 1102;
constexpr int UICMD_BATTLE_BEGIN = 1103;
constexpr int UICMD_BATTLE_WATCH_MODE3 = 1500;

class CBattleUI {
public:
    static CBattleUI& Instance();

    // How long after the leave mark the battle ends and the windows return.
    static constexpr std::uint32_t kLeaveDelayMs = 2000;

    void SetShowGameWindows(std::function<void()> fn) { m_fnShowGameWindows = std::move(fn); }

    // UI command 1098: the battle takes commands; nSeconds is the round's
    // command time (0: none).
    void StartRound(int nSeconds);
    // UI command 1099, after the battle's next round.
    void EndRound();
    // UI command 1102.
    void OnRoundShown();
    // UI command 1103, after the battle's Begin.
    void OnBattleBegin();
    // UI command 1101: the battle ends kLeaveDelayMs later.
    void MarkLeave();
    // Per frame: ends a marked battle once its delay has passed.
    void Process();

    // The role whose boss result waits for the battle windows to close.
    void SetPendingBossRole(OBJID id) { m_idPendingBoss = id; }
    OBJID GetPendingBossRole() const { return m_idPendingBoss; }

    bool IsInBattle() const { return m_bInBattle; }
    bool IsLeaving() const { return m_bLeaving; }
    int GetRoundSeconds() const { return m_nRoundSeconds; }
    std::uint32_t GetRoundStart() const { return m_tRoundStart; }
    int GetRoundsEnded() const { return m_nRoundsEnded; }
    // Back to no battle (a new login, a test).
    void Reset();

private:
    std::function<void()> m_fnShowGameWindows;
    OBJID m_idPendingBoss = 0;
    bool m_bInBattle = false;
    bool m_bLeaving = false;
    std::uint32_t m_tLeave = 0;
    std::uint32_t m_tRoundStart = 0;
    int m_nRoundSeconds = 0;
    int m_nRoundsEnded = 0;
};
