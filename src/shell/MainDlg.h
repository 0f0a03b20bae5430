#pragma once
// The main dialog: the program's one main window. It brings the client up in
// a fixed order (OnInitDialog), runs the frame tick and the game-state
// machine (OnTimer, RunGameState), and routes the UI command bus and Esc in
// its window procedure. Windows whose families are not built yet stand here
// as CShellWindow entries (id, class name, shown), so the state machine and
// the trace already speak of them.
#include "gamemap/GamemapTypes.h" // POINT
#include "shell/CursorCache.h"
#include "shell/GameKeys.h"
#include "shell/MapCellTrigger.h"
#include "shell/MouseModes.h"
#include "shell/Quit.h"
#include "shell/SetupIni.h"
#include "shell/ShellServices.h"
#include "shell/ViewRegions.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/EffectSet.h"
#include "ui/base/FlyEffect.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PhantlingTip.h" // PlaceTipBesideWindow
#include "ui/base/SystemHintList.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/chat/ChatPanelSwitch.h"
#include "ui/login/DlgLoading.h"
#include "ui/login/DlgLogin.h"
#include "ui/login/RoleCreateScreen.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgHelpFrame.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/TitleBarWnd.h"
#include "ui/quest/DlgNpcTalk.h"
#include "window/WinMsg.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CClientLink;
class CRegionEditor;
class CItem;
class CSafeguard;
class CPlayer;
class CPhantling;
class IClientLinkHost;
class IGamemap;
class IMy3DEffect;
class IVornLogic;

// A window of the game as the shell shows it: its dialog id and class name
// for the trace, and the window itself once its family exists (until then
// the entry alone keeps whether it is shown).
class CShellWindow {
public:
    CShellWindow(int nId, const char* pszClass, CMyYvDialog* pDlg = nullptr)
        : m_nId(nId), m_pszClass(pszClass), m_pDlg(pDlg) {}
    // Shows or hides it; a change is traced as "show|hide <id> <class>".
    void ShowDialog(bool bShow);
    bool IsShown() const;
    int GetId() const { return m_nId; }
    const char* GetClass() const { return m_pszClass; }

private:
    int m_nId;
    const char* m_pszClass;
    CMyYvDialog* m_pDlg;
    bool m_bShown = false;
};

// What the frame pacing drives: the main dialog, or a test's stand-in.
class IFrameTarget {
public:
    virtual ~IFrameTarget() = default;
    virtual void OnTimer(std::uintptr_t nIdEvent) = 0;
};

// Values of the frame loop, process-wide as the game reads them.
extern DWORD g_dwLastFrameTime;    // when the last frame began
extern unsigned g_nTickCount;      // frame ticks so far
extern DWORD g_dwLastBattleStep;   // when the last batch of battle steps ran
extern unsigned g_nBattleFps;      // smoothed rate of battle-step batches
extern unsigned g_nBattleFrameFps; // smoothed rate of battle frames
extern DWORD g_dwLastBattleFrame;
extern unsigned g_nWorldFps; // smoothed rate of world frames
extern DWORD g_dwLastWorldFrame;
extern bool g_bInGameStateStep; // a state step is running
extern bool g_bGameEntered;     // the game was entered
extern int g_nGameFontSize;     // the game font's height in pixels

// Screen size choices of the screen mode setting.
constexpr int SCREEN_HEIGHT = 738;
constexpr int SCREEN_WIDTH_NORMAL = 1024;
constexpr int SCREEN_WIDTH_WIDE = 1804;
constexpr int SCREEN_MODE_NORMAL = 2;
constexpr int SCREEN_MODE_WIDE = 4;
// The battle's hero id in the local test mode.
constexpr unsigned LOCAL_BATTLE_HERO_ID = 10000;
// Codes of the auto-run's UI command (world/AutoRun.h) that the windows
// send: stop the run, and walk on toward its target.
constexpr int AUTORUN_EVENT_STOP = 6;
constexpr int AUTORUN_EVENT_WALK_AGAIN = 7;
// Most battle steps one tick runs, and the time one step stands for.
constexpr unsigned MAX_BATTLE_STEPS_PER_TICK = 10;
constexpr unsigned BATTLE_STEP_MS = 20;

// The view the world camera moves: where it is and where it is put.
class IViewCamera {
public:
    virtual ~IViewCamera() = default;
    virtual POINT GetView() = 0;
    virtual void SetView(const POINT& pt) = 0;
};

// The world map's view, as the follow and the wheel's pull move it.
class CMapViewCamera final : public IViewCamera {
public:
    explicit CMapViewCamera(IGamemap& map) : m_map(map) {}
    POINT GetView() override;
    void SetView(const POINT& pt) override;

private:
    IGamemap& m_map;
};

// The world camera's follow within one frame: steps the view toward the
// target, larger steps the farther it is, and goes on while the view is at
// least 400 (x) or 300 (y) away. It also stops when a step leaves the view
// where it was (a map that holds its view at an edge), so it cannot spin.
// Returns the number of steps.
int FollowView(IViewCamera& camera, const POINT& target, int nStep);
// The wheel's pull of the view towards the target: one to three pixels a
// step on each axis by the distance, until the view is within 200 (x) and
// 150 (y) of it before a step, or a step leaves the view where it was.
// Returns the number of steps.
int PullView(IViewCamera& camera, const POINT& target);
// Where the left button was last released (client coordinates).
extern POINT g_ptLastLButtonUp;
// The view step while the hero jumps, and otherwise.
constexpr int VIEW_STEP_JUMPING = 8;
constexpr int VIEW_STEP_WALKING = 2;

// Beginning and ending a 3D scene of a frame; EndScene presents it and does
// nothing when the scene did not begin.
bool BeginScene(bool bBattleShown);
void EndScene();

// The number counter's place: the base point, then the base moved by
// (300, -125), (-300, 200) and (300, 200); the first whose point and the four
// points 40 pixels diagonally around it are not covered. The base when every
// one is.
POINT ChooseNumberCounterPlace(POINT base, const std::function<bool(POINT)>& fnCovered);

// The auction notice's three pieces: before the start mark (01 02 03),
// between it and the end mark (03 02 01), after the end mark. False when a
// mark is missing or the end mark starts before the start mark ends. Each
// piece holds at most 255 bytes, cut before a double-byte character that
// would not fit whole.
bool SplitAuctionNotice(const std::string& notice, std::string pieces[3]);

class COrlentDlg : public IFrameTarget, public IUiMainDlg {
public:
    // A handler of the UI command table: the command's argument.
    using CommandFn = std::function<void(int)>;

    COrlentDlg();
    ~COrlentDlg() override;
    COrlentDlg(const COrlentDlg&) = delete;
    COrlentDlg& operator=(const COrlentDlg&) = delete;

    // Creates the dialog's window under the frame window and runs
    // OnInitDialog. False when start-up failed (the window is gone again).
    bool Create(HWND hParent);
    bool OnInitDialog();
    // Start-up's steps of their own: the sound manager at full volume (text
    // 10048 without a sound device), the interface skin of the settings for
    // the control pictures, the title bar and the help frame, the windows
    // the GUI manager holds from the start, and whether the desktop draws
    // large fonts (which the game's texts do not fit).
    void StartSound();
    void ApplyInterfaceSkin();
    void RegisterStartupWindows();
    static bool HasLargeDesktopFonts();
    int GetInterfaceSkin() const { return m_nInterfaceSkin; }
    // The title bar above the frame window and the help frame.
    CTitleBarWnd m_titleBar;
    CDlgHelpFrame m_helpFrame;
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The hints in the middle of the screen, which take a press on them.
    const CSystemHintList& GetSystemHints() const { return m_systemHints; }
    // A press at a point of the dialog: the centre-screen hint under it, if
    // any, goes and the press is taken.
    bool TakeHintPress(POINT pt) { return m_systemHints.OnClick(0, pt.x, pt.y); }
    bool IsInitialised() const { return m_bInitialised; }

    // ---- Frame tick and game-state machine. ----
    void OnTimer(std::uintptr_t nIdEvent) override;
    void BattleStep();
    void RunGameState();
    void RunGameFrame();
    void ShowWorldFrame(bool bSceneFailed);
    void ShowBattleFrame(bool bSceneFailed);
    // The music of the hero's map region, each frame while the settings
    // have music on; silent otherwise.
    void StepRegionMusic();
    // A game master's line of the frame's figures (FrameOverlayLines.cpp),
    // drawn when the scene began.
    void ShowBattleDebugLine(bool bScene);
    void ShowWorldDebugLine(bool bScene);
    // "hidechar" the first time the hero stands where other players are
    // hidden; taken away when the hero leaves such a place.
    void UpdateRegionHint();
    // ---- The link to the server (ServerWatch.cpp). ----
    // Reads the link (the hero's guard up in game). Every state's step reads
    // it at most once; the frame reads it when the step did not.
    void ProcessNetwork();
    // After the state's step: a login answer or a map entry that takes
    // longer than the answer wait ([LoginServer] AnswerWait of the settings,
    // 30 s by default) goes back to the login screen with text 900001 or
    // 900002; in game, pings left unanswered go back with text 100116.
    void WatchServer();
    // The wait for the server starts again (a connection made, a login answered).
    void RestartServerWait();
    // A login from the command line that cannot start (see
    // CDlgLogin::CommandLineRefusal) says why on stderr and ends the run with
    // exit code 1; true from then on.
    bool RefuseCommandLineLogin();
    // The way back to the login screen with a text: state 1100, the link closed.
    void LeaveForLogin(std::uint32_t nText);
    static constexpr std::uint32_t TEXT_LOGIN_NO_ANSWER = 900001;
    static constexpr std::uint32_t TEXT_MAP_NO_ANSWER = 900002;
    // A file the program could not write (StorageFault.h) is told once: on
    // the login screen as its text, in the game world as a system line.
    void TellStorageFault();
    bool m_bStorageNoticeDue = false;
    static constexpr std::uint32_t TEXT_STORAGE_FAULT = 900040;
    // The windows over the scene, once a frame (the GUI manager's drawing).
    void DrawWindows();
    // The game frame's interface pass: the effect set, the windows, the
    // teaching banners and the fly effect, then the system hints on top.
    void DrawScreenEffects();
    // The hint cards: their places and times at start-up, and their step
    // each game frame (drawn only when the scene is).
    void InitCards();
    void StepCards(bool bShow);
    // The frame window's state as the background throttle reads it. Without
    // a display the frame window counts as the foreground window.
    void SetFrameState(bool bMinimised, bool bForeground) {
        m_bFrameMinimised = bMinimised;
        m_bFrameForeground = bForeground;
        m_hForegroundWnd = bForeground ? FrameWnd() : nullptr;
    }
    bool IsFrameMinimised() const { return m_bFrameMinimised; }
    bool IsFrameForeground() const { return m_bFrameForeground; }
    // The frame window that carries the dialog (the dialog's own window when
    // it has none), and the window in front as the last tick in game saw it
    // (null: another program's).
    HWND FrameWnd() const { return m_hFrameWnd != nullptr ? m_hFrameWnd : m_hWnd; }
    HWND GetForegroundWnd() const { return m_hForegroundWnd; }

    // ---- Window procedure and the UI command bus. ----
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // A posted message for this dialog before its window procedure: the
    // floating layer's chat-resize handle follows the mouse. True takes it.
    bool PreTranslateMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The command table: windows set their rows here, one per id that
    // foundation/uicmd/UiCommandIds.def lists with a row (any other id is refused and logged; ids
    // 1260-1280 go to the family table). A null handler removes the row.
    void SetCommand(std::uint32_t nCmd, CommandFn fn);
    void SetFamilyCommand(std::uint32_t nCmd, CommandFn fn);
    // Whether a listed id has a handler set (a row without one only traces).
    bool HasCommand(std::uint32_t nCmd) const { return m_mapCommands.count(nCmd) != 0; }
    // Where every UI command arrives: 1260-1280 go to OnFamilyCommand, a
    // listed id runs its row (traced by name), any other id does nothing.
    void OnMainCommand(std::uint32_t nCmd, int nParam);
    void OnFamilyCommand(std::uint32_t nCmd, int nParam);
    // The same as OnMainCommand, for callers written before it.
    void DispatchCommand(std::uint32_t nCmd, int nParam);
    // Commands that reached a row of the table, and the family handler.
    unsigned GetCommandsRun() const { return m_nCommandsRun; }
    unsigned GetFamilyCommandsRun() const { return m_nFamilyCommandsRun; }
    // The exit confirmation is up: Esc, minimise and its close wait for it.
    void SetExitConfirmReady(bool b) override { m_bExitConfirmReady = b; }
    bool IsExitConfirmReady() const { return m_bExitConfirmReady; }

    // ---- Entering and leaving the game. ----
    // The first entry of the process creates the main interface (which
    // registers its windows with the GUI manager); later entries enable its
    // toolbar again. Every entry shows the in-game windows and places the
    // reward stage's mini-maps.
    void EnterGame();
    void ShowGameWindows();
    // The kept destination walked to again (the follow question's Cancel);
    // a team member who does not lead drops it instead. False when nothing
    // was started.
    bool ResumeSeek();
    // The battle's end shows the game windows again.
    void RestoreGameWindowsAfterBattle();
    bool IsInterfaceCreated() const { return m_bInterfaceCreated; }
    // A value the battle changes for the hero (fighter type 1) on top of the
    // stored ones.
    struct SFighterValue {
        std::int32_t idFighter;
        std::int32_t nType; // 1 the hero, 2 a Phantling
        std::int32_t nCode; // 0 to 11
        std::int32_t nValue;
    };
    void ApplyFighterValue(const SFighterValue* pRecord);
    // The part of a fighter-value record for one of the hero's Phantlings.
    void ApplyPhantlingValue(const SFighterValue& record, const std::function<void()>& report);
    // ---- Quit (shell/Quit.cpp). ----
    // A wish to leave: 1 quits at once; otherwise in game (and without the
    // loading screen) the exit confirmation window asks first, and on the
    // login side the login, creation and loading screens quit at once.
    void RequestExit(int nReason);
    // The argument of the last exit request; -1 before any.
    int GetExitRequest() const { return m_nExitRequest; }
    // The one quit path: runs the steps of shell/Quit.h in order, once per
    // dialog, and ends the run with exit code 18 (a run already ended keeps
    // its own code).
    void Quit();
    bool HasQuit() const { return m_bQuit; }
    // The steps run so far, by name, in order.
    const std::vector<std::string>& GetQuitSteps() const { return m_vecQuitSteps; }
    // Replaces what a step does (the keyboard hook's owner installs its
    // removal; tests install their own); an empty function restores the
    // step's own action.
    void SetQuitAction(QuitStep step, std::function<void()> fn);
    // Without a screen no web page ever opens at quit.
    void SetHeadless(bool bHeadless) { m_bHeadless = bHeadless; }
    // Told when a headless run ends by itself: back at the login screen
    // after being in game (0), a command-line login refused before game
    // entry (1). A run on a screen stays at the login screen instead.
    void SetRunEndListener(std::function<void(int)> fn) { m_fnRunEnd = std::move(fn); }
    void SetCommandLineLogin(bool b) { m_bCommandLineLogin = b; }

    // The per-character settings (written every tick of state 1100).
    void SaveCharacterSettings() override;
    // Reads them after the hero was placed on its map (UI 1025): the path
    // (the hash path, or the older name path while only that one has the
    // section), the chat log switch, the hot-keys, then the rest.
    void LoadCharacterSettings();
    // Writes the hot-keys and then the other settings (the quit sequence).
    void SaveHotKeys();
    // A letter or digit key with Shift, Ctrl or Alt held: 1 when it is bound
    // to one of the actions the main dialog carries out, which then ran.
    int HandleHotKey(int nVirtualKey);
    const char* GetSettingsFile() const { return m_szSettingsFile; }

    // ---- Keyboard (KeyboardHook.cpp). ----
    // The key filter of the user-interface thread: set on entering the game,
    // removed by the destructor (a log-out keeps it).
    void InstallKeyboardHook();
    void RemoveKeyboardHook();
    bool HasKeyboardHook() const { return m_bKeyboardHook; }
    // A key message before its window: true takes the key.
    bool OnKeyboardHook(UINT msg, WPARAM wParam, LPARAM lParam);
    // The three key tables, with the 256 key state bytes: true takes it.
    bool HandleCommonKey(int vk, const unsigned char* keys);
    bool HandleBattleKey(int vk, const unsigned char* keys);
    bool HandleWorldKey(int vk, const unsigned char* keys);
    // Shows a game window of the main interface when hidden, else hides it.
    void ToggleGameWindow(unsigned nDialogId);
    // What the keys change until their windows keep it themselves: whether
    // the chat input holds the keyboard focus, the world map's see-through
    // step (0 while hidden), the hide-characters switch.
    bool IsChatEditFocused() const { return m_dlgGameInterface.m_CDlgChatInput.IsEditFocused(); }
    // The whole map's opacity while it shows, 0 while closed.
    int GetWorldMapAlpha() const {
        const CDlgMipMap& map = m_dlgGameInterface.m_CDlgMipMap;
        return map.IsWindowVisible() ? map.GetOpacity() : 0;
    }
    bool IsHidingCharacters() const { return m_bHideCharacters; }
    // The zoom map's zoom that the keypad's + and - step while it is shown.
    // The skill the skill list marked with an Alt click, for Alt+S in a
    // battle (0: none).
    void SetMarkedSkill(int idSkill) override { m_idMarkedSkill = idSkill; }
    int GetMarkedSkill() const { return m_idMarkedSkill; }
    int GetExamButtonKind() override { return m_nExamButtonCmd; }
    void BeginHugPick() override;
    void CycleWorldMap() override;
    void ShowCardTray() override;
    void HandOverClientLink() override;
    void UnlinkClient() override;
    bool IsItemTipShown() override { return m_bTipShown; }
    void HideItemTip() override { m_bTipShown = false; }
    void ShowItemTypeBeside(std::uint32_t idType, std::uint32_t dwAddition, std::uint8_t ucGem1,
                            std::uint8_t ucGem2, const RECT& rcBeside) override;
    void ShowPositionTip(POINT pt, int nPosition, const SPositionInfo& info) override;
    void ShowEffectTip(int x, int y, int nPosition, std::uint32_t idType,
                       std::uint32_t dwScore) override;
    // The item waiting on the cursor (mouse mode 22) used on a target (the
    // hero, the main Phantling): item request 4 with value 2, then the mode
    // ends. False when no item waits.
    bool UseCursorItemOn(std::uint32_t idTarget);
    // F1 to F8: the skill of a shortcut cell by its kind and the battle.
    bool UseSkillKey(int nCell);
    // Alt+T: the team window of the hero's team state shown, or hidden.
    void ToggleTeamWindow();
    // The reward stage takes the frame, the keys and the mouse while it runs.
    bool IsRewardStageActive() const;
    // The stage's frame in place of the world's (MainDlg.cpp).
    void RunRewardStageFrame();

    // ---- Mouse and cursor (MouseInput.cpp). ----
    void OnMouseMove(unsigned nFlags, POINT pt);
    // The world role the last frame's drawing found under the pointer, the
    // one a press there picks (null: none).
    CPlayer* GetRoleUnderPointer();
    // A press while the hero places something (status 0x400): a team pick
    // on another player, else the hero acts on the pressed cell.
    void OnPlacingPress(POINT pt);
    // Mouse mode 16: the player under the mouse goes to the equipment view.
    // False when no player lies there (the press goes on to the world).
    bool ViewPlayerUnderMouse();
    // The player goes to the equipment view (its look to the preview role),
    // and the viewing is told in the chat.
    void ViewPlayer(CPlayer& player);
    // A press on the world itself, after the checks of OnLButtonDown.
    void OnWorldLButtonDown(unsigned nFlags, POINT pt);
    int OnSetCursor(HWND hWnd, unsigned nHitTest, unsigned nMessage);
    // The game's window under the point, or this dialog's own window.
    HWND WindowUnderCursor(POINT pt);
    // Sends WM_SETCURSOR for the mouse message at the point, as the system
    // does before the message.
    void SendSetCursor(UINT nMouseMsg, POINT pt);
    // Sets the mode (leaving the old one first when asked) and its cursor.
    int SetMouseMode(int nMode, int nLeaveOld = 0, const char* pszName = nullptr);
    void LeaveMouseMode();
    int ApplyCursor(const char* pszName);
    int SetCursorByMode(int nMode, const char* pszName);
    // Whether what lies under the mouse fits the mode (refused: "Forbid").
    bool CursorTargetFits(int nMode) const;
    int GetHoverKind() const { return m_nHoverKind; }
    // The role a press or the cursor aims at, from the focus role found
    // under the pointer: in a pick of a player (trade, team, challenge) the
    // player there, and never a companion standing over nobody.
    CPlayer* PickTargetUnderPointer(CPlayer* pFocus) const;
    // The frame's scan of what lies under the cursor may set it too.
    void SetHoverKind(int nKind) { m_nHoverKind = nKind; }
    const std::string& GetAnimatedCursor() const { return m_strSoftCursorSection; }
    unsigned GetWorldPresses() const { return m_nWorldPresses; }
    unsigned GetCameraTurns() const { return m_nCameraTurns; }
    CCursorCache& GetCursorCache() { return m_cursorCache; }
    // What the frame's scan, the sale and the hold-to-walk tell the cursor.
    SCursorOver m_cursorOver;
    // The shop's repair mode (UI command 20 sets it, 19 and a right press
    // clear it), repairing at m_idShopNpc.
    bool m_bSellMode = false;
    bool m_bWalkHoldReady = false;
    // The buttons as the press, release and move handlers keep them.
    bool m_bLeftHeld = false;
    bool m_bRightHeld = false;
    DWORD m_dwRightDownTick = 0;
    // The map cell trigger the press and the move fire.
    CMapCellTrigger m_cellTrigger;
    // The player the equipment view shows after a pick in mouse mode 16.
    std::uint32_t GetEquipViewPlayer() const { return m_idEquipViewPlayer; }
    // The role data's switch for turning the battle camera with the mouse.
    bool m_bCameraTurn = true;
    CCharacterSettings& GetCharacterSettings() { return m_characterSettings; }
    // The argument of the last hover-tip request (the item tips read it).
    int GetTipArg() const { return m_nTipArg; }

    // ---- Screen mode and graphics quality (shell/ScreenMode.cpp). ----
    // Start-up: the stored mode (2 or 4) sets the game screen's size, which
    // SetScreenMode checks against the desktop; then the quality level.
    void ChooseScreenMode();
    // Applies a mode whose size is already in g_nScreenWidth and
    // g_nScreenHeight: a desktop too small for it gives text 10113 and the
    // 800 x 600 screen (the mode is neither kept nor written); otherwise the
    // frame and the title bar are placed and the mode is written back.
    void SetScreenMode(int nMode);
    void FitRoleCreateScreen();
    void ApplyGraphicQuality();
    int GetQuality() const { return m_nQuality; }
    // The centre of the game screen, the anchor of centred screen effects.
    const POINT* GetEffectAnchor() const { return &m_ptScreenCentre; }
    const RECT& GetFrameRect() const { return m_rcFrame; }
    // The title bar window once it exists (placed by SetScreenMode).
    void SetTitleBar(CYvBaseWindow* pTitleBar) { m_pTitleBar = pTitleBar; }

    // ---- Title-bar drag (shell/TitleDrag.cpp). ----
    // UI 40 switches the drag on (timer 1000, every 100 ms) or off; either
    // way the frame's rectangle is taken as it is then.
    static constexpr std::uintptr_t TIMER_TITLE_DRAG = 1000;
    static constexpr unsigned TITLE_DRAG_MS = 100;
    void SetTitleDragCommands();
    void ToggleTitleDrag();
    // Where the title bar was grabbed, inside itself (its press sets it).
    void SetTitleGrab(POINT ptGrab);
    // One tick: the title bar under the cursor at its grab point, the frame
    // right below it, the frame's size kept from the drag's start.
    void DragTick();
    void OnLeftButton(bool bDown);
    // The main window moved to (x, y): the title bar goes right above it
    // (in the frame's band) and shows.
    void OnMove(int x, int y);
    // At start-up and when the frame comes back from the taskbar: the band
    // and the bar in it.
    void PlaceTitleBar();
    // The cursor on the desktop (over the game screen where the screen has
    // no desktop).
    POINT DesktopCursor();
    bool IsTitleDragging() const { return m_bTitleDrag; }
    bool m_bTitleDrag = false;
    RECT m_rcDragFrame{};
    POINT m_ptTitleGrab{};
    // The left button as the main dialog last heard of it (0 not yet, 1
    // down, 2 up): a drag is the bar carried while the button is held.
    int m_nLeftButton = 0;

    // ---- The chat manager's own window (shell/MainDlgChatWindow.cpp). ----
    // The manager starts with this dialog's window and ends with the dialog.
    void StartChatManager();
    void EndChatManager();
    // While its window is shown, the manager places it beside the game again
    // (each drag tick).
    void KeepChatWindowBeside();
    // Draws the manager's window through the game's device and presents it
    // into that window; runs before each game scene begins.
    void RenderChatWindow();
    bool m_bChatManagerStarted = false;

    // ---- Clicks in the world (shell/WorldClick.cpp). ----
    // The left press on the game view outside the windows and the battle.
    void OnWorldClick(unsigned nFlags, POINT pt);
    // Players and gathering objects, by the mouse mode.
    void ClickPlayer(unsigned nFlags, POINT pt, CPlayer* pRole);
    // Everything else: roles by kind, a dragged item, the ground.
    void ClickWorld(unsigned nFlags, POINT pt, CPlayer* pRole);
    // A gathering object: a Phantling out gathers at once, else the box
    // offers the strongest that could; false without a gathering record.
    bool ClickGatherObject(CPlayer& object);
    // The hero goes to the map item's cell and picks it up; false (nothing
    // done) while the hero's booth is open or a living role stands there.
    bool PickUpItem(std::uint32_t idItem, int nKind, int x, int y);
    // The mouse mode's pick of a player (mode 26): a challenge, or watching
    // a player already fighting.
    void PickPkTarget(CPlayer* pRole);
    // A bag item dragged onto the ground; one that asks first waits for
    // the drop box with its bag index and the click.
    void DropDraggedItem(int x, int y);
    int GetDropIndex() const { return m_nDropIndex; }
    // The drop box's OK (UI command 60): the item it asked about is dropped
    // where the click was, unless the bag changed meanwhile.
    void OnDropConfirmed(int nContent);
    std::uint32_t GetSpeciesHoldNpc() const { return m_idSpeciesHoldNpc; }
    POINT GetDropPoint() const { return m_posDrop; }
    std::uint32_t GetCurrentNpc() const { return m_idCurrentNpc; }
    void SetCurrentNpc(std::uint32_t id) { m_idCurrentNpc = id; }
    bool IsLeftHeld() const { return m_bLeftHeld; }
    // A player-kill target is being chosen (UI command 23).
    bool IsBattleTarget() const { return m_bBattleTarget; }
    bool IsWalkHoldReady() const { return m_bWalkHoldReady; }

    // ---- Mouse buttons and wheel (shell/MouseButtons.cpp). ----
    // Leaves a special mouse mode (a pick) for the plain one; false when
    // the mouse was in the plain mode.
    bool EndSpecialMouseMode();
    void OnRButtonDown(unsigned nFlags, POINT pt);
    void OnRButtonUp(unsigned nFlags, POINT pt);
    // Towards the screen (delta > 0) zooms in down to 256, back out up to
    // 384, in steps of 32; then the view is pulled towards the hero.
    void OnMouseWheel(unsigned nFlags, short nDelta, POINT pt);
    // Each in-game frame while the button is held or the hold is ready:
    // 2000 ms after the walking click the hero follows the cursor.
    void FollowCursorWalk();
    int GetZoom() const { return m_nZoom; }
    float GetDragModelAngle() const { return m_dragMgr.GetDragView().fAngle; }
    void SetDragModelAngle(float f) {
        SDragView view = m_dragMgr.GetDragView();
        view.fAngle = f;
        m_dragMgr.SetDragView(view);
    }
    bool IsRightHeld() const { return m_bRightHeld; }
    void SetSellMode(bool b) { m_bSellMode = b; }

    // ---- Item and skill use from the windows (shell/ItemUse.cpp). ----
    // A bag item (bag kind 4; 5 the second list) by its index.
    void UseBagItem(int nIndex, int nBagKind, int nArg);
    // Puts the item on the cursor for a Phantling (mode 23) or the hero's
    // experience ball (mode 22); nothing while another item waits there.
    void UseItemOnPhantling(std::uint32_t idItem);
    void UseExpBall(std::uint32_t idItem);
    // Goods of the open NPC shop: its amount is asked first; with no shop
    // open the shop's line tells so.
    void BuyShopItem(std::uint32_t idType);
    // A skill icon: in battle the battle's command input takes it; in the
    // world it waits for a target in mouse mode 4. False for a skill the
    // hero does not have.
    bool UseSkillIcon(int idSkill);
    int GetPendingSkill() const { return m_idPendingSkill; }
    int GetExtraBagPage() const { return m_nExtraBagPage; }

    // ---- The NPC shop and the trade (MainCmdTradeRows.cpp). ----
    // The bag index of the item the sale box asks about (the shop window
    // sets it with the box).
    void SetSellIndex(int nIndex) override { m_nSellIndex = nIndex; }
    std::uint32_t GetShopNpc() const { return m_idShopNpc; }
    // UI 4049: the traded item loses its marks on the bag grid and its drag.
    void RemoveTradeItem(std::uint32_t idItem);
    // UI 4019: a trade partner who walked out of reach ends the trade.
    void CheckTradeRange();
    std::uint32_t m_idShopNpc = 0;
    int m_nSellIndex = -1;

    // ---- Cursor targets and hints (shell/CursorTarget.cpp). ----
    // What the cursor choice reads: the kind of thing under the cursor.
    struct SHoverFlags {
        bool bNpc = false;
        bool bKind13 = false;
        bool bStall = false;
        bool bGatherA = false;
        bool bGatherB = false;
        bool bNamedRole = false;
        bool bMapItem = false;
        bool bMapObject = false;
    };
    // Each frame: the hover flags; in battle only the map item's stays. A
    // window shown or hidden under a resting cursor counts as a move there.
    void UpdateCursorTargets();
    // The cursor choice reads what the frame's scan found; the cursor shown
    // changes with it, not only at the next mouse message.
    void PassHoverToCursor();
    const SHoverFlags& GetHoverFlags() const { return m_hover; }
    const std::string& GetNamedCursor() const { return m_strNamedCursor; }
    // The cursor lies on the dialog itself, not on one of its windows (the
    // set-cursor handling and every mode change set it).
    void SetCursorOverView(bool b) { m_bCursorOverView = b; }
    bool IsCursorOverView() const { return m_bCursorOverView; }
    // The software cursor's section of "Ani/Cursor.ani"; null or empty: none.
    void SetSoftCursor(const char* pszSection);
    // Frame (time / 200) modulo the frame count, at the cursor.
    void DrawSoftCursor();
    void ShowLegionModeHint();
    void ShowFamilyModeHint();
    void ShowGatherTip();

    // ---- What tests and the trace read. ----
    int GetScreenMode() const { return m_nScreenMode; }
    const std::string& GetFrameTitle() const { return m_strFrameTitle; }
    const std::vector<std::string>& GetStartupSteps() const { return m_vecStartup; }
    unsigned GetBattleStepCount() const { return m_nBattleSteps; }
    unsigned GetStateStepCount() const { return m_nStateSteps; }
    unsigned GetSettingsSaveCount() const { return m_nSettingsSaves; }
    unsigned GetGameFrameCount() const { return m_nGameFrames; }
    bool HasEnteredGame() const { return m_bEnteredGame; }

    // What the windows ask of the main dialog (ui/base/MainDlgLink.h).
    IYvGuiMgr* GetGuiMgr() override;
    bool IsDragging() override { return m_dragMgr.IsDragging(); }
    int GetMouseMode() override { return m_nMouseMode; }
    // Ends a special mouse mode (shell/MouseButtons.cpp).
    void ResetMouseMode() override;
    void DropOnTarget(int id) override;
    // The left press on the main dialog (MouseInput.cpp): the reward
    // stage, the battle or the world takes it.
    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnLButtonUp(unsigned nFlags, POINT pt) override;
    CMyYvDialog* GetOfficialsBoard() override { return &m_dlgGameInterface.m_CDlgPetOfficialBoard; }
    CDragManager* GetDragManager() override { return &m_dragMgr; }
    std::uint32_t GetEnterGameTime() override { return m_dwEnterGameTime; }
    CDlgMessageBox* GetMessageBox() override { return &m_dlgMsgBox; }
    CMyYvDialog* GetFloatingLayer() override { return &m_dlgMainButtons; }
    bool IsPkChoosing() override;
    // The battle item bar's pick waits for its target in mouse mode 21; the
    // battle's command input reads the bag index.
    void BeginItemTarget(int nBagIndex) override {
        m_nBattleItemIndex = nBagIndex;
        SetMouseMode(21);
    }
    int GetBattleItemIndex() override { return m_nBattleItemIndex; }
    void EndItemTarget() override { m_nBattleItemIndex = -1; }
    // The battle's target choice and cues (ui/base/MainDlgLink.h).
    void ChangeMouseMode(int nMode) override { SetMouseMode(nMode); }
    void AddScreenEffect(POINT pt, const char* pszName, bool bReplace) override {
        const int pos[2] = {pt.x, pt.y};
        m_effectSet.AddEffect(pos, pszName, bReplace);
    }
    void RemoveScreenEffect(const char* pszName) override { m_effectSet.RemoveEffect(pszName); }
    POINT GetEffectAnchorPoint() override { return *GetEffectAnchor(); }
    HWND GetFrameWindow() override { return FrameWnd(); }
    void ShowSkillTipAt(POINT pt, int idSkill) override {
        m_ptTip = pt;
        ShowSkillTip(idSkill);
    }
    // The repair mode the equipment and bag windows read: the flag the
    // shop's repair button sets and the shop's NPC.
    bool IsRepairMode() override { return m_bSellMode; }
    // The same mode under the name the gathering and shop windows once read.
    bool IsSellMode() override { return m_bSellMode; }
    std::uint32_t GetRepairNpc() override { return m_idShopNpc; }
    void SetRepairMode(bool bOn, std::uint32_t idNpc) override {
        m_bSellMode = bOn && idNpc != 0;
        m_idShopNpc = m_bSellMode ? idNpc : 0;
    }
    // Drag and drop between the windows: UI commands 10, 11, 12, 17, 97, 98.
    CDragManager m_dragMgr;
    void SetDragCommands();
    // The shared message box and the web link gate: UI commands 1294, 1295;
    // the banners: 7150, 7151.
    CDlgMessageBox m_dlgMsgBox;
    // The NPC talk box: the main dialog's own, shown by UI command 1017.
    CDlgNpcTalk m_dlgNpcTalk;
    // Shell services: the client update, the memo tool, the program's place
    // and screenshots.
    CUpdateStarter m_updateStarter;
    unsigned m_nUpdateNoticeSeen = 0;
    CMemoToolLauncher m_memoTool;
    std::string m_strProgramFolder; // with its '/'
    std::string m_strProgramFile;
    // Splits the running program's path; bPublish also writes the folder to
    // the registry value "Path" for the game's other tools.
    bool RegisterProgramPath(bool bPublish = false);
    // Writes "screenshot/<ms>.jpg" (no name) or "screenshot/<name>.jpg" (the
    // name reduced to one safe component) and hands it to the memo tool;
    // returns the relative file written, empty when it failed.
    std::string SaveScreenshot(const char* pszName);
    // PrintScreen: a screenshot with an automatic name and text 10067.
    void OnPrintScreen();
    // The camera regions of the map (read from its region file when the map
    // changes) applied to the hero's world position.
    POINT ApplyViewRegion(IGamemap* pMap, POINT hero);
    int m_idViewRegionMap = -1;
    std::vector<SViewRegion> m_vecViewRegions;
    // The map region editor (shell/MainDlgRegionEdit.cpp): dialog 482's
    // controls drive it, the game master's command shows and hides it, a
    // world click adds or selects by its mode, and the world frame outlines
    // the regions while it is on. The camera follows the lists it edits.
    CRegionEditor& RegionEditor();
    void ToggleRegionEditor();
    void RegionEditorClick(POINT screen);
    void DrawRegionEditor();
    std::shared_ptr<CRegionEditor> m_pRegionEditor;
    // Where the editor reads and saves the maps' region files; empty: the
    // program's "data/regions".
    std::string m_strRegionEditFolder;
    std::shared_ptr<IRegionEditHost> m_pRegionEditHost;
    // The game master's "pip" command: links this client with a second
    // running one, or unlinks it (shell/MainDlgGmCommands.cpp).
    void LinkClient(bool bLink);
    CWebLinkHelper m_webLink;
    // The screen's own effects, the teaching banners (UI 7150, 7151) and the
    // system hints in the middle of the screen.
    CEffectSet m_effectSet;
    CImpartEffect m_impartEffect;
    CSystemHintList m_systemHints;
    // The flight the main dialog's own commands start (the coach clue).
    CFlyEffect m_flyEffect;
    void SetBoxCommands();
    // The status icon bar's rows (shell/MainDlgIcons.cpp) and its update of
    // every in-game frame.
    CDlgStatusIconBar& StatusIconBar();
    void SetStatusIconCommands();
    void SetOverlayCommands();
    void ProcessGameInterface();
    // The souls that fly from fallen fighters to the battle grave button
    // (shell/MainDlgOverlays.cpp): stepped every battle frame, drawn in the
    // interface pass toward the grave button while it is shown; each arrival
    // adds one to the grave's count.
    void AddSoulFly(int x, int y);
    void StepSoulFlyEffects();
    void DrawSoulEffects();
    // The grave button's place while it is shown (client coordinates), its
    // rise from the screen's bottom and the grave's count.
    void ShowGraveButton(const RECT& rc, int nCount);
    // UI 1766: the grave button in its corner with the grave's count.
    void ShowGraveWithCount(int nCount);
    void HideGraveButton() { m_dlgMainButtons.ShowButton(MAINBTN_GRAVE, false); }
    RECT GetGraveRect() const { return m_dlgMainButtons.GetButtonRect(MAINBTN_GRAVE); }
    int GetGraveCount() const { return m_nGraveCount; }
    std::size_t GetSoulFlyAmount() const { return m_listSoulFly.size(); }
    // The battle's jumping-number counter away from the windows (UI 1785):
    // the first of four places around the battle's centre that no window
    // covers, else the first place.
    void PlaceNumberCounter();
    // UI 1511: the server names a group of windows by one character; the
    // group is shown (and placed by its layout where it has one).
    void OpenWindowGroup(int nCode);
    // After a map switch: on the training ground the hint "hidechar" shows
    // once per run of the program; elsewhere the training windows and the
    // message box's training questions close.
    void UpdateHiddenChars();
    // The in-game frame's watchers (shell/MainDlgChecks.cpp): worn equipment
    // warnings at most every five minutes, and the refill of the hero's and
    // its Phantlings' life and mana from the reserves every three seconds
    // (bForce: at once, as after a battle).
    // The hover tip the windows ask for (UI 4, 6, 7, 8, 9;
    // shell/MainDlgTips.cpp): drawn every frame while requested and no icon
    // is dragged, from the window the request names.
    void SetTipCommands();
    void ShowHoverTip();
    // Kind 8: a skill's tip (moving the tip's place onto the screen), or the
    // XP skill bar's special button for argument 0.
    void ShowSkillTip(int idSkill);
    void ShowXpBarTip();
    // What a kind-4 request shows this frame: the item under the mouse in
    // the window the argument names (with the shop-goods flag its row
    // passes on), or an item type without an item; nothing when the window
    // is hidden or holds nothing there.
    struct SHoverTipObject {
        const CItem* pItem = nullptr;
        bool bShopGoods = false;
        std::uint32_t idItemType = 0;
        // A stall's Phantling, shown beside the stall window it lies in.
        const CPhantling* pPhantling = nullptr;
        unsigned nBesideWindow = 0;
    };
    SHoverTipObject FindHoverTipObject(int nArg) const;
    // Item tips at the stored tip place; the windows call them directly too.
    void ShowItemTipAt(const CItem* pItem, bool bShopGoods);
    void ShowItemTypeTipAt(std::uint32_t idItemType);
    void ShowEquipTypeTipAt(std::uint32_t idItemType, std::uint32_t idItem);
    bool m_bTipShown = false;
    POINT m_ptTip{};
    int m_nTipKind = 0;
    int m_nTipArg = 0;
    // The second-client link (shell/ClientLink.h, shell/MainDlgLink.cpp):
    // listening from start-up, its messages taken every tick, the frame sent
    // to the other client while this one is shown there.
    CClientLink& ClientLink();
    void OpenClientLink();
    void PresentLinkFrame();
    void ShowOwnWindowsForLink(bool bShow);
    void MoveFrameForLink(const RECT& rc);
    void OnLinkedFrame(int nWidth, int nHeight);
    bool IsHiddenByLink() const { return m_bLinkHidden; }
    unsigned GetLinkedFrames() const { return m_nLinkedFrames; }
    POINT GetLinkedFrameSize() const { return m_szLinkedFrame; }
    std::unique_ptr<IClientLinkHost> m_pLinkHost;
    std::unique_ptr<CClientLink> m_pClientLink;
    bool m_bLinkHidden = false;
    unsigned m_nLinkedFrames = 0;
    POINT m_szLinkedFrame{};
    // The map light and the sound focus of every in-game frame
    // (shell/MapLight.cpp): a fixed colour (the game master's), the test
    // modes 1 (white) and 2, or the map's day-and-night cycle blended from the
    // hero's game clock, with the clock's timed sounds; effects and music are
    // muted while the frame window is not in front.
    void UpdateMapLight();
    void UpdateSoundFocus();
    void UpdateRegionMusic(const SCharacterValues& values);
    // Copies the settings window's values into the settings.
    void TakeSystemSettings();
    void CycleLightMode();
    void SetLightOverride(bool bSet, std::uint32_t dwColour);
    // Entering the game: the cycle again, the timed sounds already played.
    void ResetMapLight();
    int GetLightMode() const { return m_nLightMode; }
    std::uint32_t GetMapColour() const { return m_dwMapColour; }
    bool IsSoundActive() const { return m_bSoundActive; }
    bool m_bLightOverride = false;
    std::uint32_t m_dwLightOverride = 0;
    int m_nLightMode = 0;
    std::uint32_t m_dwMapColour = 0;
    bool m_bDuskSoundDone = false;
    bool m_bClockSoundDone = false;
    bool m_bLateClockSoundDone = false;
    std::uint32_t m_dwClockBaseSeen = 0;
    bool m_bSoundActive = false;
    void CheckEquipDurability();
    void AutoSupply(bool bForce) override;
    // A team follower led away from the NPC it was dealing with: the NPC's
    // service windows close (all three when the NPC stands out of reach,
    // the talk and prompt when it is gone).
    void CloseNpcWindowsWhenAway();
    // The task panel's guidance each frame outside battles: its timers, the
    // bubble over the hero and the collection tip.
    void RunTaskGuidance();
    // The flight's count as a red number over the skill bar's fly button.
    void DrawFlyCount();
    // A layout change of the windows that the player made: its point goes
    // into the chat input as "/ResetGui x y". False when none is pending.
    bool PollGuiReset();
    // The enter and leave effects of the map's status regions (kind 20) on
    // their picture; silenced by the end of a battle until the hero has been
    // outside every status region.
    void UpdateStatusRegion();
    void SilenceStatusRegion() override { m_bStatusRegionSilenced = true; }
    bool IsStatusRegionSilenced() const { return m_bStatusRegionSilenced; }
    bool m_bInStatusRegion = false;
    bool m_bStatusRegionSilenced = false;
    int m_nStatusRegionMap = 0;
    CYvBaseWindow m_picStatusRegion{0};
    DWORD m_dwLastDurabilityCheck = 0;
    DWORD m_dwLastSupplyTime = 0;
    // The auction notice line (text 251075, underlined) in the link
    // control's place and the notice's pieces from the text control's
    // corner; false (nothing drawn) without a notice or its flag.
    bool DrawAuctionNotice(const std::string& notice, bool bFlag, const RECT& rcLink, POINT ptText);
    std::vector<std::unique_ptr<CSoulFlyEffect>> m_listSoulFly;
    int m_nGraveCount = 0;
    bool m_bGraveBusy = false;
    DWORD m_tGrave = 0;
    // The command rows, one group per game area, each in its own file:
    // MainCmdWindowRows.cpp, MainCmdHeroRows.cpp, MainCmdItemRows.cpp,
    // MainCmdTradeRows.cpp, MainCmdTeamRows.cpp, MainCmdSocialRows.cpp,
    // MainCmdLegionRows.cpp, MainCmdPhantlingRows.cpp, MainCmdBattleRows.cpp,
    // MainCmdQuestRows.cpp, MainCmdRewardStageRows.cpp, MainCmdChatRows.cpp
    // (and the entry and auto-run rows below).
    void SetWindowCommands();
    void SetHeroCommands();
    void SetItemCommands();
    void SetTradeCommands();
    void SetTeamCommands();
    void SetSocialCommands();
    void SetLegionCommands();
    void SetFamilyWindowCommands();
    void SetPhantlingCommands();
    void SetBattleWindowCommands();
    void SetQuestCommands();
    void SetRewardStageCommands();
    void SetChatCommands();
    // The security code that the prompt keeps goes at log-out.
    static void WipeSecurityCode();
    // Leaving the game: the system command's log-out goes back to the login
    // screen with the connection closed and nothing of the game left behind;
    // the two resets of leaving the game, windows first.
    // The system command (UI 65): 0 to 2 quit, 3 logs out; others nothing.
    void RunSystemCommand(int nCommand);
    void CloseGameWindows();
    void ClearGameData();
    // Set by the battle windows while they show the game windows again after
    // a battle that began from a player-kill target choice.
    bool m_bRestoringAfterBattle = false;
    // When the game was last entered; some notices of the interface wait
    // after it.
    DWORD m_dwEnterGameTime = 0;
    // The experience ball's talk line for the time the ball waited and a
    // draw of the program's generator (4037).
    static std::uint32_t ExpBallTalkText(std::uint32_t dwTime, int nRand);
    // The weapon proficiency question for a kind, naming the level a gain of
    // dGain would reach; the box keeps nValue.
    void AskProficiency(int nBoxKind, int nKind, int nValue, double dGain);
    // When the greeting reply window last re-read (7152).
    int StallSelection();
    void OfferStallItem(int nPrice, int bSecondCurrency);
    void OfferStallPhantling(int nPrice, int bSecondCurrency);
    void SendPhantlingRename();
    void AskPractice(int nKind, const std::string& first, const std::string& second);
    void AskUrgent(int nRow, bool bUrgentUrgent);
    void AskAmountLimit(std::uint32_t idType);
    // The command (172 exam, 173 practice) that showed the exam button.
    int m_nExamButtonCmd = 0;
    // A fighter fell: the grave button placed when hidden, the fighter kept
    // in the hero's battle grave and, unless bNoSoul, its soul flies there.
    void OnGraveSoul(int nType, std::uint32_t idFighter, int nFlag, bool bNoSoul);
    // The grave's count as the soul on its button.
    void RefreshGraveEffect() { m_dlgMainButtons.UpdateGraveEffect(m_nGraveCount); }
    // The floating button layer over the dialog (dialog 102).
    CDlgMainButtons m_dlgMainButtons;
    // The team panel that fits the hero's team (426 no team, 427 leading,
    // 428 a member); the no-team panel on each game entry.
    unsigned m_nTeamPanel = IDD_CDlgTeamCreate;
    // The NPC a service kept (UI 1111).
    static std::uint32_t GetStoredNpc();
    // The publishing board's notice effect: "Pigeon" once a notice was
    // published (UI 1130); made with its first notice, released with the
    // dialog.
    static void ReleasePigeonEffect(IMy3DEffect* pEffect);
    std::unique_ptr<IMy3DEffect, void (*)(IMy3DEffect*)> m_pPigeonEffect{nullptr,
                                                                         &ReleasePigeonEffect};
    // The screen overlays of the in-game frame (shell/MainDlgOverlays.cpp),
    // each at its control of the floating button layer: the publishing
    // board's newest notice with the pigeon, the auction notice, the
    // special-region countdown with the guards' portraits, and the
    // equipment-wear icon with its tip (drawn while m_bShowWearIcons is set:
    // a battle clears it, showing the game windows sets it).
    void DrawPublishNotice();
    void DrawAuctionNotice();
    void DrawSafeguardWarning();
    void DrawSafeguardCountdown(CSafeguard& guard);
    void DrawGuardPortraits(const CSafeguard& guard);
    void DrawWearIcons();
    void ShowWearTip();
    // The wear level of the item at a watched place of the wear icon (0 the
    // active weapon), with the item; -1 for an empty place.
    int WornItemAt(int nIndex, const CItem** ppItem) const;
    bool m_bShowWearIcons = true;
    // When the special-region countdown last stepped (each battle frame
    // stamps it too, so a battle does not count against it).
    DWORD m_dwRegionWarnTime = 0;
    void ShowGameWindow(unsigned nDialogId, bool bShow);
    void AskInBox(int nKind, std::uint32_t idText);
    void PlaceNearHero();
    void CheckStallObject(int nPrice);
    bool GameWindowShown(unsigned nDialogId);
    void HideHeroBag();
    // A service window switched by its row: open sets the current window
    // mark unless the window is up already; 0 hides it.
    void SwitchNpcWindow(unsigned nDialogId, int nMark, int nOpen);
    void CloseBoothWindows(int nHow);
    void OpenTradeWindow();
    // The object of the Phantling five-elements window.
    std::uint32_t m_idElementObject = 0;
    // The auto-run rows (MainCmdAutoRun.cpp): the run to the hero's seek
    // destination (1117), its events (1123) with their screen marks, the
    // hero bag's switch (1151) and the trade request question (1014).
    void SetAutoRunCommands();
    void SeekDestination();
    void OnAutoRunEvent(int nEvent);
    bool m_bSeekPending = false;
    POINT m_ptSeek{};
    std::string m_strSeekName;

    CDlgLogin m_dlgLogin;
    CDlgGameInterface m_dlgGameInterface;
    CChatPanelSwitch m_chatPanelSwitch;
    CShellWindow m_wndLogin{static_cast<int>(DLG_LOGIN), "CDlgLogin", &m_dlgLogin};
    CDlgLoading m_dlgLoadingWnd;
    CShellWindow m_dlgLoading{static_cast<int>(DLG_LOADING), "CDlgLoading", &m_dlgLoadingWnd};
    CRoleCreateScreen m_roleCreate;
    CShellWindow m_dlgRoleCreate{static_cast<int>(DLG_ROLE_CREATE), "CRoleCreateScreen",
                                 &m_roleCreate};
    CShellWindow m_dlgHeroBag{IDD_CDlgHeroBag, "CDlgHeroBag", &m_dlgGameInterface.m_CDlgHeroBag};
    CShellWindow m_dlgEquipView{IDD_CDlgEquipView, "CDlgEquipView",
                                &m_dlgGameInterface.m_CDlgEquipView};
    CShellWindow m_wndGameInterface{static_cast<int>(DLG_GAME_INTERFACE), "CDlgGameInterface",
                                    &m_dlgGameInterface};
    // The main interface's current toolbar window, when one is open.
    CShellWindow* m_pCurrentToolbarWnd = nullptr;

private:
    void StepLoginScreen();
    void StepAccountAnswer();
    void StepRegisterAnswer();
    void StepBackToLogin();
    // Traces the number of roles in view when it changed since the last frame.
    void TraceRolesInView();
    // While the bag window shows, how many items its grid holds, each time
    // that changes.
    void TraceHeroBag();
    // The hour and minute the status bar reads, each time they change.
    void TraceStatusClock();
    // While the look choice, the gathering window or the battle target
    // panel shows, what it shows, each time that changes.
    void TraceWindowContents();
    // Shows a login text on the login screen and in the trace.
    void ShowLoginText(const char* pszText);
    void CloseCurrentToolbarWindow();
    void SetLoginCommands();
    void SetQuitCommands();
    void SetBattleCommands();
    // Writes "battle state %d" to the trace when the battle's state changed.
    void TraceBattleState();
    int m_nTracedBattleState = 7; // a battle starts idle
    DWORD m_tBattleLeave = 0;
    bool m_bBattleFlag = false;
    // The shell's entry of one of the login layer's windows, or null.
    CShellWindow* LoginLayerWindow(const CMyYvDialog& dlg);

    HWND m_hWnd = nullptr;
    HWND m_hFrameWnd = nullptr;
    HWND m_hForegroundWnd = nullptr;
    // The outside game logic, made with the dialog and released with it.
    IVornLogic* m_pLogic = nullptr;
    int m_nInterfaceSkin = 0;
    bool m_bInitialised = false;
    bool m_bEnteredGame = false;
    bool m_bInterfaceCreated = false;
    bool m_bCommandLineLogin = false;
    bool m_bFrameMinimised = false;
    bool m_bFrameForeground = true;
    int m_nScreenMode = 0;
    int m_nQuality = 0;
    POINT m_ptScreenCentre{};
    RECT m_rcFrame{};
    CYvBaseWindow* m_pTitleBar = nullptr;
    int m_nExitRequest = -1;
    bool m_bQuit = false;
    // Clicks in the world.
    void ClickRoleByKind(unsigned nFlags, CPlayer* pRole);
    bool IsTalkWindowShown() const;
    void StartGather(CPlayer& object, const CPhantling& phantling);
    // The map item under the cursor, picked up; false when there is none.
    bool PickUpItemUnderCursor();
    // A stall role: the hero's own opens its window, another the stall view.
    void ClickStall(std::uint32_t idStall);
    // Modes 28 (invite) and 29 (request): the coach messages.
    void AskCoach(CPlayer& player, bool bInvite);
    std::uint32_t m_idCurrentNpc = 0;
    DWORD m_dwWalkClickTick = 0;
    int m_nDropIndex = -1;
    POINT m_posDrop{};
    // The item the drop box asked about: a bag that changed under the box
    // must not drop another item from the same place.
    std::uint32_t m_idDropItem = 0;
    std::uint32_t m_idSpeciesHoldNpc = 0;
    // Kind 111: the long-term stall windows, as a stall role opens its own.
    void ClickLongStall(std::uint32_t idStall);
    // Cursor targets.
    void ClearHoverFlags(bool bKeepMapItem);
    void ShowModeHint(bool bLegion);
    SHoverFlags m_hover;
    bool m_bCursorOverView = false;
    std::string m_strSoftCursorFile = "Ani/Cursor.ani";
    std::string m_strSoftCursorSection;
    // Item and skill use.
    // The item waits on the cursor in the mode, marked in the bag, with the
    // Phantling host shown and the windows of the layout placed.
    void PutItemOnCursor(std::uint32_t idItem, int nMode, int nLayout);
    int m_idPendingSkill = 0;
    int m_nExtraBagPage = -1;
    int m_nBattleItemIndex = -1;
    bool m_bBattleTarget = false;
    bool m_bHeadless = true;
    std::vector<std::string> m_vecQuitSteps;
    std::array<std::function<void()>, QUIT_STEP_COUNT> m_quitActions;
    // The step's own action, when no other is installed.
    void RunOwnQuitAction(QuitStep step);
    // The exit web page's address when one may open, else empty.
    std::string ChooseExitPage() const;
    std::string m_strExitPage;
    int m_nZoom = 256;
    int m_nMouseMode = 1;
    unsigned m_nBattleSteps = 0;
    unsigned m_nStateSteps = 0;
    unsigned m_nSettingsSaves = 0;
    // The settings window's change count the settings last took.
    unsigned m_nSettingsChangesSeen = 0;
    unsigned m_nGameFrames = 0;
    int m_nTracedRoles = 0;
    int m_nTracedBagItems = -1;
    std::uint32_t m_idTracedWeaponType = 0;
    int m_nTracedHeroLife = -1;
    long long m_llTracedHeroCell = -1;
    int m_nTracedClockMinute = -1;
    int m_nTracedLooks = -1;
    // The face the NPC talk box last told (-1: none shown).
    int m_nTracedNpcFace = -1;
    int m_nTracedGatherEntries = -1;
    int m_nTracedTradeEntries = -1;
    int m_nTracedLegionMembers = -1;
    std::string m_strTracedCountdown;
    bool m_bTracedCountdownShown = false;
    std::string m_strTracedAuctionMin;
    bool m_bTracedAuctionCurrent = false;
    std::string m_strTracedSchedule;
    std::string m_strTracedHistory;
    bool m_bTracedHeroSheet = false;
    int m_nTracedTitleRows = -1;
    int m_nTracedPhantlingRankRows = -1;
    int m_nTracedEquipViewItems = -1;
    bool m_bTracedChooser = false;
    bool m_bTracedGradeGrid = false;
    bool m_bTracedUpgrade = false;
    int m_nTracedUpgradeState = 0;
    int m_nTracedMasteryLevel = -1;
    std::string m_strTracedUpgradeLine;
    int m_nTracedLegionPage = -1;
    std::string m_strTracedLegionBase;
    std::string m_strTracedFusion;
    std::string m_strTracedDice;
    std::string m_strTracedMsgBox;
    std::string m_strTracedTarget;
    bool m_bTracedPowerBar = false;
    bool m_bTracedPower = false;
    std::string m_strTracedEmoneyShop;
    std::string m_strTracedPublishBoard;
    bool m_bTracedCompose = false;
    std::string m_strTracedComposeHint;
    std::uint32_t m_idTracedAmountType = 0;
    // The officials board: shown, its candidate lists' rows, the holders.
    bool m_bTracedBoard = false;
    std::string m_strTracedSkillTree;
    std::string m_strTracedSkillLines;
    std::string m_strTracedSpeciesHold;
    std::string m_strTracedCandidates;
    std::string m_strTracedHolders;
    // The appointment offer, the line-up notice and the deployed list.
    std::uint32_t m_idTracedOffer = 0;
    bool m_bTracedNotice = false;
    std::string m_strTracedDeployed;
    // The exam's (0) and the practice's (1) question line and answer.
    std::string m_strTracedQuiz[2];
    int m_nTracedQuizAnswer[2] = {0, 0};
    char m_szSettingsFile[SETTINGS_PATH_SIZE] = {};
    bool m_bKeyboardHook = false;
    bool m_bHideCharacters = false;
    std::uint32_t m_idEquipViewPlayer = 0;
    int m_idMarkedSkill = 0;
    int m_nHoverKind = 0;
    POINT m_ptLastMouse{};
    bool m_bLeftDownCursor = false;
    // The window the last set-cursor step found under the cursor; null
    // before the first mouse message.
    HWND m_hCursorWnd = nullptr;
    std::string m_strNamedCursor;
    unsigned m_nWorldPresses = 0;
    unsigned m_nCameraTurns = 0;
    CCursorCache m_cursorCache;
    CCharacterSettings m_characterSettings;
    char m_szRegisterError[256] = {};
    std::string m_strFrameTitle;
    std::vector<std::string> m_vecStartup;
    std::unordered_map<std::uint32_t, CommandFn> m_mapCommands;
    std::unordered_map<std::uint32_t, CommandFn> m_mapFamilyCommands;
    unsigned m_nCommandsRun = 0;
    unsigned m_nFamilyCommandsRun = 0;
    bool m_bExitConfirmReady = false;
    // The rows of starting, entering and leaving the game, and of the
    // security password (MainCmdEntryRows.cpp).
    void SetEntryCommands();
    void SetShellServiceCommands();
    std::function<void(int)> m_fnRunEnd;
    // The link's watch (ServerWatch.cpp).
    DWORD GetAnswerWait();
    bool m_bNetworkRan = false;
    bool m_bCommandLineRefused = false;
    int m_nWatchedState = 0;
    DWORD m_dwServerWaitStart = 0;
    DWORD m_dwAnswerWait = 0;
};

// The cursor animation of a named role or map object: the normal cursor
// for an empty name or "NULL".
const char* NamedCursorOf(const char* pszName);
class CTipWnd;
// Adds the hint box of a legion pick (modes 8 to 11, at cursor + (35, 4)) or
// a family pick (modes 30 to 32, at cursor + (14, -14)); a box that would
// pass the right edge ends 10 pixels before it. False for another mode or a
// missing text.
bool BuildModeHint(CTipWnd& tip, int nMode, bool bLegion, POINT cursor, int nScreenWidth);
// Adds the tip of a gathering object at cursor + (20, 20): its name, then
// the level it needs, green when one of the hero's Phantlings qualifies and
// red otherwise. False for a role without a gathering record.
bool BuildGatherTip(CTipWnd& tip, CPlayer& object, POINT cursor);

// The graphics quality level of the setup file: 0, 1 or 2 (others count
// as 0).
int ReadGraphicQuality();

// The main dialog while it exists (null before and after).
extern COrlentDlg* g_pMainDlg;
// The picture file of the control skin: "ani/Control.Ani" unless the
// interface skin of the settings chooses another.
extern char g_szControlAni[32];
// The main interface once the game was first entered (null before).
extern CDlgGameInterface* g_pGameInterface;
