#pragma once
// The battle command input controller: the one object through which the
// player commands the hero and the hero's Phantling in a turn-based battle.
// It decides which own fighter is commanded, shows the matching command bar,
// counts the round's input time, turns bar buttons, hot-keys, clicks on the
// battle field and box answers into battle commands (record 1041), runs auto
// battle, and at the battle's end shows the result and closes the battle
// windows.
//
// The commanded fighter is kept by type and id and looked up at each use:
// the battle deletes fighters while the controller still names one.
//
// User-interface thread only.
#include "battle/BattleTypes.h" // OBJID
#include "gamemap/GamemapTypes.h"
#include "role/ImgNumCounter.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CBattle;
class CDlgGameInterface;
class FDword;
class CItem;
class CPhantling;
class CRoleRecord;
class IFighterInfo;

// Battle command codes of record 1041 the controller sends.
enum : int {
    BATTLECMD_LINKED = 0,
    BATTLECMD_ATTACK = 1,
    BATTLECMD_DEFEND = 2,
    BATTLECMD_CAPTURE = 3,
    BATTLECMD_ITEM = 4,
    BATTLECMD_ESCAPE = 6,
    BATTLECMD_PROTECT = 7,
    BATTLECMD_LEAVE_WATCH = 8,
    BATTLECMD_LEAVE_TEAM = 10,
    BATTLECMD_SUMMON = 11,
    BATTLECMD_SWAP_ROWS = 13,
    BATTLECMD_MAGIC = 99,
};

// Target-selection modes.
enum : int {
    BATTLEINPUT_NONE = 0,
    BATTLEINPUT_CAPTURE = 1,
    BATTLEINPUT_ITEM = 2,
    BATTLEINPUT_PROTECT = 3,
    BATTLEINPUT_SKILL = 4,
    BATTLEINPUT_PLACE = 5,
};

// Mouse modes of the main dialog the battle sets.
enum : int {
    BATTLEMOUSE_NORMAL = 1,
    BATTLEMOUSE_ATTACK = 3,
    BATTLEMOUSE_VALID = 4,
    BATTLEMOUSE_CAPTURE = 18,
    BATTLEMOUSE_PROTECT = 19,
    BATTLEMOUSE_INVALID = 20,
    BATTLEMOUSE_ITEM = 21,
};

// Kinds of HandleMouse.
enum : int {
    BATTLEMOUSE_LEFT_DOWN = 0,
    BATTLEMOUSE_RIGHT_DOWN = 1,
    BATTLEMOUSE_MOVE = 2,
    BATTLEMOUSE_LEFT_UP = 3,
};

// Kinds of ShowCommandBar.
enum : int {
    BATTLEBAR_REFRESH = 0,
    BATTLEBAR_HERO = 1,
    BATTLEBAR_PHANTLING = 2,
    BATTLEBAR_ESCAPE = 3,
};

// Message box kinds of the battle bars.
constexpr int MSGBOX_BATTLE_ESCAPE = 151;
constexpr std::uint32_t TEXT_BATTLE_ESCAPE_ASK = 201641;

// Commands are refused this long after the battle begins.
constexpr std::uint32_t BATTLE_COMMAND_BLOCK_MS = 1500;
// Auto battle waits this long into each round's input before it attacks.
constexpr std::uint32_t BATTLE_AUTO_DELAY_MS = 3000;
constexpr int BATTLE_AUTO_ROUNDS = 25;
// The result windows stay up this long.
constexpr std::uint32_t BATTLE_RESULT_MS = 2000;
// The world view is put back over the hero once more this long after a
// battle's end, when the world's first frame has placed the hero.
constexpr std::uint32_t BATTLE_CAMERA_RESTORE_MS = 100;
// The hero stands this far from the world view's top-left corner.
constexpr int BATTLE_WORLD_VIEW_HALF_WIDTH = 512;
constexpr int BATTLE_WORLD_VIEW_HALF_HEIGHT = 327;

// The hero's or a Phantling's values at battle begin, for the result window.
struct SBattleBefore {
    OBJID id = 0;
    std::uint32_t dwLevel = 0;
    std::uint64_t u64Exp = 0;
    std::uint64_t u64NextLevelExp = 0;
    std::uint32_t dwSouls = 0;
};

// One magic-area mark on the battle field.
struct SAreaMark {
    POINT cell{};
    std::string strName;
};

// The fighter whose statuses the skill-status panel shows.
struct CTargetTracker {
    OBJID id = 0;
    int nType = 0;
    std::uint32_t dwTime = 0;
    bool bInPanel = false;
    void Reset() { *this = CTargetTracker{}; }
    void Track(IFighterInfo* pFighter);
};

class CBattleUI {
public:
    static CBattleUI& Instance();

    // The interface that owns the battle windows (null: none, as in tests
    // without it).
    void SetGameInterface(CDlgGameInterface* pUi) { m_pUi = pUi; }
    CDlgGameInterface* GetGameInterface() const { return m_pUi; }
    // The main dialog shows its game windows again at the battle's end.
    void SetShowGameWindows(std::function<void()> fn) { m_fnShowGameWindows = std::move(fn); }

    // ---- The UI commands of the battle. ----
    void Reset();                                            // 1084
    void OnBattleBegin();                                    // 1103
    void BeginCommandInput(int nSeconds);                    // 1098
    void OnCommandInputEnd();                                // 1102
    void OnRoundEnd();                                       // 1099
    void SetBattleOver() { m_bBattleOver = true; }           // 1101
    void ShowResultWindows();                                // 1364
    void ContinueIfBarShown();                               // 1502
    bool UseSkillOnFighter(int nTargetType, OBJID idTarget); // 1768, 1769
    void SetQuickMagic(int idSkill);                         // 5001
    int GetQuickMagic() const { return m_nQuickMagic; }

    // ---- The frame. ----
    void ProcessInput();
    // While a battle is shown and the hero's entry delay is over.
    void ProcessResult();
    bool IsBattleOver() const { return m_bBattleOver; }
    // The main dialog's draw step: the countdown and the status panel.
    void ShowSkillStatus();
    // The main dialog's mouse handlers while a battle is shown: 1 when the
    // battle took the event.
    int HandleMouse(int nKind, POINT pt);

    // ---- Commands; each returns 1 when it acted, 0 when it refused (a
    // refusal changes nothing). ----
    int PrepareNextCommand();
    int SetAuto(bool bOn);
    int Defend();
    // The escape bar's question is answered OK.
    int Escape();
    int EnterProtect();
    int EnterCapture();
    int EnterItem();
    int EnterMagic();
    int SwapRows();
    int QuickAttack();
    int QuickMagic();
    int SelectSkill(int idSkill);
    int SummonPhantling(const CPhantling* pPhantling, bool bForCurrent, int nPlace);
    // The summon list's hand-over: what it should do is not settled, so it
    // does nothing.
    void SummonPhantling(const CPhantling* /*pPhantling*/) {}
    int BeginPlacement(OBJID idPhantling, bool bForCurrent);
    int LeaveTeamInBattle();
    // The skill list of the fighter being commanded: the list of the
    // Phantling of that id, or the hero's own list (0 or the hero's id).
    void OpenSkillList(OBJID idFighter);
    // The bars' cancel: withdraws a given command (codes 161 and 162).
    int CancelCommand(bool bPhantlingBar);

    void ShowCommandBar(int nKind);
    void EndCommandInput();
    void SetInputMode(int nMode);
    // A command given for the fighter: it waits for the round, the input
    // ends and the next fighter to command is chosen.
    void CommandGiven(IFighterInfo& actor);
    void RecheckBars();
    // The bars' hide for a command that took its turn.
    bool CanUseSkill(const CRoleRecord& skill) const;
    // Skills 500000-599999 are a shooter's: a weapon of position 4 and base
    // type 0 in hand; red line 201640 when the hero holds none. Nonzero:
    // allowed.
    std::uint8_t CheckSkillKind5() const;
    // A skill aimed at a fighter needs the battle's default target for it;
    // red line 201644 (201694 when the skill covers an area) when none.
    std::uint8_t CheckSkillTarget(int idSkill) const;

    // ---- Target selection and cues. ----
    void SetTipFighter(IFighterInfo* pFighter);
    void ShowAreaMarks(POINT cell, int nWidth, int nHeight, bool bFriendly);
    void RemoveAreaMarks();
    void ShowGridBlock(POINT cell, int nWidth, int nHeight, const char* pszGrid);
    void RemoveGrids();
    bool CanCapture(IFighterInfo* pFighter, bool bHints);
    bool CheckCaptureData(IFighterInfo* pFighter);
    // The item-use test of an item's use flags on a target: 0 passes, else
    // the red line's text id.
    static std::uint32_t CheckItemTarget(std::uint8_t ucFlags, int nTargetType, bool bHeroSelf,
                                         bool bHeroCamp);
    // The hover test of an item's use flags on the fighter under the
    // pointer: false shows the invalid cursor.
    static bool ItemHoverPasses(std::uint8_t ucFlags, int nTargetType, bool bHeroSelf,
                                bool bHeroCamp);
    // The effect a tip fighter carries on the battle field shown, and on
    // the battle field of a document id.
    static std::string TipEffectName(bool bEnemy);
    static std::string TipEffectName(bool bEnemy, int idDoc);

    // ---- Battle begin snapshots for the result window. ----
    const SBattleBefore& GetHeroBefore() const { return m_heroBefore; }
    bool GetPhantlingBefore(OBJID id, SBattleBefore* pOut) const;
    const SBattleBefore& GetDeployedBefore() const { return m_deployedBefore; }

    // ---- What the windows, the trace and tests read. ----
    IFighterInfo* GetCommandFighter() const;
    int GetInputMode() const { return m_nInputMode; }
    bool IsAuto() const { return m_bAuto; }
    // The remaining auto-battle rounds, kept in the protected store as the
    // player role keeps its attributes: they decide commands sent unasked.
    int GetAutoRounds() const;
    const FDword* GetAutoRoundStore() const { return m_pAutoRounds.get(); }
    int GetInputSeconds() const { return m_nInputSeconds; }
    std::uint32_t GetInputStart() const { return m_dwInputStart; }
    std::uint32_t GetNextCommandTick() const { return m_dwNextCommandTick; }
    bool IsInputOver() const;
    // Where the command countdown stands (main-window client coordinates).
    POINT GetCountdownPos() const { return m_ptCountdown; }
    bool IsResultShown() const { return m_bResultShown; }
    const std::vector<SAreaMark>& GetAreaMarks() const { return m_vecAreaMarks; }
    const CImgNumCounter& GetCountdown() const { return m_countdown; }
    OBJID GetTipFighter() const { return m_idTip; }
    int GetPendingSkill() const;
    int GetSkillUses(int idSkill) const;
    OBJID GetPlaceObject() const { return m_idPlaceObject; }

    // The skill the battle commands use now, as skill id x 100 + level (0:
    // none); the skill tip marks that skill.
    void SetSkillWord(int nWord) { m_nSkillWord = nWord; }
    int GetSkillWord() const { return m_nSkillWord; }
    // UI 23: the PK target pick starts with the stored command.
    void StartTargetSelection() { m_bPickingTarget = true; }
    bool IsPickingTarget() const { return m_bPickingTarget; }
    void EndTargetSelection() { m_bPickingTarget = false; }
    // The role whose boss result waits for the battle's end.
    void SetPendingBossRole(OBJID id) { m_idPendingBoss = id; }
    OBJID GetPendingBossRole() const { return m_idPendingBoss; }
    // Whether the world view waits for its restore after a battle's end.
    bool IsCameraRestorePending() const { return m_bCameraRestore; }

private:
    CBattleUI();
    ~CBattleUI();

    bool PassGate() const;
    // Past the gate, the command takes its target in this mode: `open` shows
    // what the mode picks from, then the bar refreshes.
    template <class Open> int EnterTargetMode(int nMode, Open open);
    bool SendCommand(int nCode, IFighterInfo* pActor, OBJID idTarget, int nTargetType,
                     std::uint32_t dwValue1, std::uint32_t dwValue2, int nTurn);
    bool SendCellCommand(int nCode, IFighterInfo* pActor, POINT cell, std::uint32_t dwValue1,
                         std::uint32_t dwValue2);
    IFighterInfo* HeroFighter() const;
    const CRoleRecord* PendingSkillRecord() const;
    void CountSkillUse(const CRoleRecord& skill);
    void HandSkillToQuickList(const CRoleRecord& skill);
    void RunLinkedCommand(int idSkill);
    void AfterSkillSent(const CRoleRecord& skill);
    void AutoCommand();
    void SetAutoRounds(int nRounds);
    // The fighter attacks its automatic target (the ground marks it meanwhile);
    // false without one.
    bool AttackAutoTarget(CBattle& battle, IFighterInfo* pFighter);
    void ShowRoundNumber();
    void PlaceCountdown();
    // The skill-status panel of the tracked fighter.
    bool PointerOverWatchedWindow() const;
    void DrawStatusPanel(CBattle& battle);
    // Whether the panel's rows still describe the fighter's statuses in the
    // round; otherwise they are built again from the tables.
    bool IsStatusPanelCurrent(IFighterInfo& fighter, int nRound) const;
    void BuildStatusPanel(IFighterInfo& fighter, int nRound);
    // Whether a window other than the main interface lies over the point or
    // one of the four points 40 pixels diagonally from it.
    static bool IsCountdownCovered(POINT pt);
    void OnBattleEnd();
    // The world view over the hero again, as it stood before the battle.
    static void RestoreWorldView();
    void EnableToolWindows();
    void ShowResultEffect();
    void WarnWornEquipment();
    void SetMouseMode(int nMode);
    int MouseMode() const;
    void AddScreenEffect(POINT pt, const char* pszName, bool bReplace);
    void HideWindow(unsigned nDialogId);
    bool IsWindowShown(unsigned nDialogId) const;
    void CloseTargetSelection();

    // Clicks.
    void OnLeftDown(POINT pt);
    void OnLeftUp(POINT pt);
    int OnRightDown();
    void OnMove(POINT pt);
    bool AttackClick(POINT pt);
    bool ProtectClick();
    bool CaptureClick();
    bool ItemClick();
    bool SkillClick(POINT pt);
    bool PlaceClick(POINT pt);
    void DragSwap();
    void SkillHover(IFighterInfo* pPointed, POINT pt);
    bool FindPlace(POINT pt, int* pCode, POINT* pCell) const;
    void ShowPlaceGrids(POINT pt);
    bool ShowRowGrid(int nSide, POINT pt);
    bool IsValidTarget(IFighterInfo* pFighter) const;
    // Whether the pending skill may be aimed at the fighter: a valid target
    // of the side its target type names (the hover's cursor and the click
    // both ask it).
    bool SkillTargetPasses(IFighterInfo* pTarget) const;
    // The bag item the item bar picked for the target, or null.
    const CItem* PickedItem() const;
    bool ItemHoverValid(IFighterInfo* pPointed) const;

    CDlgGameInterface* m_pUi = nullptr;
    std::function<void()> m_fnShowGameWindows;

    int m_nCommandType = 0;
    OBJID m_idCommand = 0;
    std::uint32_t m_dwInputStart = 0;
    bool m_bInputTimeEnded = false;
    std::uint32_t m_dwNextCommandTick = 0;
    int m_nInputMode = BATTLEINPUT_NONE;
    bool m_bAuto = false;
    int m_nSkillTargetType = 0;
    // The pending skill as its id and level (0: none).
    int m_idPendingSkill = 0;
    int m_nPendingLevel = 0;
    POINT m_ptPress{};
    POINT m_ptRelease{};
    OBJID m_idPlaceObject = 0;
    bool m_bPlaceForCurrent = false;
    int m_nInputSeconds = 0;
    // Index 0: the remaining auto-battle rounds; made on first use.
    std::unique_ptr<FDword> m_pAutoRounds;
    bool m_bBattleOver = false;
    bool m_bResultShown = false;
    std::uint32_t m_dwResultTime = 0;
    SBattleBefore m_heroBefore;
    std::map<OBJID, SBattleBefore> m_mapPhantlingBefore;
    SBattleBefore m_deployedBefore;
    std::vector<SAreaMark> m_vecAreaMarks;
    OBJID m_idTip = 0;
    int m_nTipType = 0;
    OBJID m_idMouse = 0;
    int m_nMouseType = 0;
    std::list<std::pair<int, int>> m_lstSkillUses;
    OBJID m_idHover = 0;
    int m_nHoverType = 0;
    int m_nQuickMagic = 0;
    CTargetTracker m_tracker;
    POINT m_ptPointer{-1, -1};
    // One status of the panel, with what its tables and texts give.
    struct SStatusRow {
        std::uint32_t id = 0;
        // The round the fighter got it in.
        int nStart = 0;
        std::string strPicture;
        // The rounds left, for a status with a duration.
        bool bTimed = false;
        std::string strLeft;
        bool bGood = false;
        std::string strTitle;
        std::string strDescription;
    };
    struct SStatusColumn {
        std::string strHeading;
        std::vector<SStatusRow> rows;
        int x = 0;
    };
    // The panel is drawn every frame, its rows built only when the tracked
    // fighter, the round or its statuses change.
    struct SStatusPanel {
        OBJID id = 0;
        int nType = 0;
        int nRound = -1;
        std::vector<std::uint32_t> vecGood;
        std::vector<std::uint32_t> vecBad;
        std::vector<SStatusColumn> columns;
    };
    SStatusPanel m_statusPanel;
    // The fighter's status lists of this frame, kept to reuse their storage.
    std::vector<std::uint32_t> m_vecStatusGood;
    std::vector<std::uint32_t> m_vecStatusBad;
    OBJID m_idLinkedActor = 0;
    OBJID m_idLinkedFighter = 0;
    CImgNumCounter m_countdown;
    POINT m_ptCountdown{};

    int m_nSkillWord = 0;
    bool m_bPickingTarget = false;
    OBJID m_idPendingBoss = 0;
    bool m_bCameraRestore = false;
    std::uint32_t m_dwCameraRestoreTick = 0;
};
