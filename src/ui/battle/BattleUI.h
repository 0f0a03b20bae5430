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

class CDlgBattleCmdHero;
class CDlgSkillList;
class CMyYvDialog;

// The quick commands of the battle keys (Alt with the letter).
constexpr int BATTLE_QUICK_LETTERS[] = {'A', 'D', 'E', 'G', 'Q', 'T', 'W'};
// The battle command that issues a skill.
constexpr int BATTLECMD_MAGIC = 99;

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

    // The hero's battle command bar, which the main interface owns (null:
    // none, as in tests without the interface).
    void SetHeroBar(CDlgBattleCmdHero* pBar) { m_pHeroBar = pBar; }
    // The battle result window (dialog 479) and UI 1364, which shows it.
    void SetResultWindow(CMyYvDialog* pDlg) { m_pResultWindow = pDlg; }
    void ShowResult();
    // UI command 5001: the battle's notice value, handed to the hero bar.
    void KeepNoticeValue(int nValue);
    int GetNoticeValue() const { return m_nNoticeValue; }

    // The next fighter to command (UI 1502 and after every issued command).
    // Not while the controller is busy with a command of its own.
    void PrepareNextCommand();
    bool IsBusy() const { return m_bBusy; }
    void SetBusy(bool b) { m_bBusy = b; }
    unsigned GetPreparedCommands() const { return m_nPrepared; }

    // A skill chosen for the commanded fighter (skill list, F1-F8): refused
    // for 0 and outside the command input (battle state 3). The skill then
    // waits for its target.
    bool SelectSkill(int idSkill);
    int GetPendingSkill() const { return m_idPendingSkill; }
    // The skill the battle commands use now, as skill id x 100 + level (0:
    // none); the skill tip marks that skill.
    void SetSkillWord(int nWord) { m_nSkillWord = nWord; }
    int GetSkillWord() const { return m_nSkillWord; }
    // UI 1768 (a Phantling, target type 2) and 1769 (a player, type 1):
    // the pending skill goes out on that fighter (battle command 99) with
    // the hero as the actor. False when no skill waits or the hero is not
    // one of the fighters.
    bool UseSkillOnFighter(int nTargetType, OBJID idTarget);
    // Alt with a letter of BATTLE_QUICK_LETTERS: that letter's quick
    // command. False for any other letter.
    bool QuickCommand(int nLetter);
    int GetLastQuickCommand() const { return m_nLastQuick; }
    // UI 23: the PK target pick starts with the stored command.
    void StartTargetSelection() { m_bPickingTarget = true; }
    bool IsPickingTarget() const { return m_bPickingTarget; }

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
    CDlgBattleCmdHero* m_pHeroBar = nullptr;
    CMyYvDialog* m_pResultWindow = nullptr;
    int m_nNoticeValue = 0;
    bool m_bBusy = false;
    unsigned m_nPrepared = 0;
    int m_idPendingSkill = 0;
    int m_nSkillWord = 0;
    int m_nLastQuick = 0;
    bool m_bPickingTarget = false;
    OBJID m_idPendingBoss = 0;
    bool m_bInBattle = false;
    bool m_bLeaving = false;
    std::uint32_t m_tLeave = 0;
    std::uint32_t m_tRoundStart = 0;
    int m_nRoundSeconds = 0;
    int m_nRoundsEnded = 0;

    // ---- The skill list (dialog 327), which the main interface owns, and
    // the team leave. ----
public:
    void SetSkillList(CDlgSkillList* pList) { m_pSkillList = pList; }
    // The skill command of the fighter being commanded: the list of the
    // Phantling of that id, or the hero's own list (0 or the hero's id).
    void OpenSkillList(OBJID idFighter);
    // The command was cancelled: the list goes without a choice.
    void CancelCommand();
    // The hero leaves the team while the battle runs (battle command 10).
    void SendLeaveTeam();

private:
    CDlgSkillList* m_pSkillList = nullptr;
};
