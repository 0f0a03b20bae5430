#pragma once
// The main dialog: the program's one main window. It brings the client up in
// a fixed order (OnInitDialog), runs the frame tick and the game-state
// machine (OnTimer, RunGameState), and routes the UI command bus and Esc in
// its window procedure. Windows whose families are not built yet stand here
// as CShellWindow entries (id, class name, shown), so the state machine and
// the trace already speak of them.
#include "gamemap/GamemapTypes.h" // POINT
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/EffectSet.h"
#include "ui/base/FlyEffect.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemHintList.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/login/DlgLoading.h"
#include "ui/login/DlgLogin.h"
#include "ui/login/RoleCreateScreen.h"
#include "ui/main/DlgGameInterface.h"
#include "window/WinMsg.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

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
// UI command that opens the character creation.
constexpr int UICMD_OPEN_ROLE_CREATE = 2;
// UI commands of the web link gate: reset on entering the world, and a
// clicked link (argument: the key of its text, foundation/uicmd/UiCmdText.h).
constexpr int UICMD_WEB_LINK_RESET = 1294;
constexpr int UICMD_OPEN_WEB_LINK = 1295;
// The teaching banners: the teacher's (argument: level) and the role's
// (argument: title x 10 + level).
constexpr int UICMD_IMPART_TEACHER = 7150;
constexpr int UICMD_IMPART_ROLE = 7151;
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

// The world camera's follow within one frame: steps the view toward the
// target, larger steps the farther it is, and goes on while the view is at
// least 400 (x) or 300 (y) away. It also stops when a step leaves the view
// where it was (a map that holds its view at an edge), so it cannot spin.
// Returns the number of steps.
int FollowView(IViewCamera& camera, const POINT& target, int nStep);
// The view step while the hero jumps, and otherwise.
constexpr int VIEW_STEP_JUMPING = 8;
constexpr int VIEW_STEP_WALKING = 2;

// Beginning and ending a 3D scene of a frame; EndScene presents it and does
// nothing when the scene did not begin.
bool BeginScene(bool bBattleShown);
void EndScene();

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
    HWND GetSafeHwnd() const { return m_hWnd; }
    bool IsInitialised() const { return m_bInitialised; }

    // ---- Frame tick and game-state machine. ----
    void OnTimer(std::uintptr_t nIdEvent) override;
    void BattleStep();
    void RunGameState();
    void RunGameFrame();
    void ShowWorldFrame(bool bSceneFailed);
    void ShowBattleFrame(bool bSceneFailed);
    // The windows over the scene, once a frame (the GUI manager's drawing).
    void DrawWindows();
    // The game frame's interface pass: the effect set, the windows, the
    // teaching banners and the fly effect, then the system hints on top.
    void DrawScreenEffects();
    // The frame window's state as the background throttle reads it. Without
    // a display the frame window counts as the foreground window.
    void SetFrameState(bool bMinimised, bool bForeground) {
        m_bFrameMinimised = bMinimised;
        m_bFrameForeground = bForeground;
    }

    // ---- Window procedure and the UI command bus. ----
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The command table: later windows set their commands here. An id
    // without a handler does nothing.
    void SetCommand(std::uint32_t nCmd, CommandFn fn);
    void DispatchCommand(std::uint32_t nCmd, int nParam);

    // ---- Entering and leaving the game. ----
    // The first entry of the process creates the main interface (which
    // registers its windows with the GUI manager); later entries enable its
    // toolbar again. Every entry shows the in-game windows and places the
    // reward stage's mini-maps.
    void EnterGame();
    void ShowGameWindows();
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
    // Asks to quit; the quit sequence with its confirmation comes later, so
    // the request is only kept.
    void RequestExit(int nReason);
    int GetExitRequest() const { return m_nExitRequest; }
    // Told when a run ends by itself: back at the login screen after being
    // in game (0), a command-line login refused before game entry (1).
    void SetRunEndListener(std::function<void(int)> fn) { m_fnRunEnd = std::move(fn); }
    void SetCommandLineLogin(bool b) { m_bCommandLineLogin = b; }

    // The per-character settings (written every tick of state 1100).
    void SaveCharacterSettings();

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
    void ResetMouseMode() override { m_nMouseMode = 1; }
    void DropOnTarget(int id) override;
    void OnLButtonDown(unsigned /*nFlags*/, POINT /*pt*/) override {}
    void OnLButtonUp(unsigned /*nFlags*/, POINT /*pt*/) override {}
    CMyYvDialog* GetOfficialsBoard() override { return nullptr; }
    CDragManager* GetDragManager() override { return &m_dragMgr; }
    // Drag and drop between the windows: UI commands 10, 11, 12, 17, 97, 98.
    CDragManager m_dragMgr;
    void SetDragCommands();
    // The shared message box and the web link gate: UI commands 1294, 1295;
    // the banners: 7150, 7151.
    CDlgMessageBox m_dlgMsgBox;
    CWebLinkHelper m_webLink;
    // The screen's own effects, the teaching banners (UI 7150, 7151) and the
    // system hints in the middle of the screen.
    CEffectSet m_effectSet;
    CImpartEffect m_impartEffect;
    CSystemHintList m_systemHints;
    // The flight the main dialog's own commands start (the coach clue).
    CFlyEffect m_flyEffect;
    void SetBoxCommands();
    // The window rows of the command table (MainCmdWindows.cpp).
    void SetWindowCommands();

    CDlgLogin m_dlgLogin;
    CDlgGameInterface m_dlgGameInterface;
    CShellWindow m_wndLogin{static_cast<int>(DLG_LOGIN), "CDlgLogin", &m_dlgLogin};
    CDlgLoading m_dlgLoadingWnd;
    CShellWindow m_dlgLoading{static_cast<int>(DLG_LOADING), "CDlgLoading", &m_dlgLoadingWnd};
    CRoleCreateScreen m_roleCreate;
    CShellWindow m_dlgRoleCreate{static_cast<int>(DLG_ROLE_CREATE), "CRoleCreateScreen",
                                 &m_roleCreate};
    CShellWindow m_dlgHeroBag{288, "CDlgHeroBag", &m_dlgGameInterface.m_CDlgHeroBag};
    CShellWindow m_dlgEquipView{258, "CDlgEquipView", &m_dlgGameInterface.m_CDlgEquipView};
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
    // Shows a login text on the login screen and in the trace.
    void ShowLoginText(const char* pszText);
    void CloseCurrentToolbarWindow();
    void SetLoginCommands();
    void SetBattleCommands();
    // Writes "battle state %d" to the trace when the battle's state changed.
    void TraceBattleState();
    int m_nTracedBattleState = 7; // a battle starts idle
    DWORD m_tBattleLeave = 0;
    bool m_bBattleFlag = false;
    // The shell's entry of one of the login layer's windows, or null.
    CShellWindow* LoginLayerWindow(const CMyYvDialog& dlg);

    HWND m_hWnd = nullptr;
    bool m_bInitialised = false;
    bool m_bEnteredGame = false;
    bool m_bInterfaceCreated = false;
    bool m_bCommandLineLogin = false;
    bool m_bFrameMinimised = false;
    bool m_bFrameForeground = true;
    int m_nScreenMode = 0;
    int m_nExitRequest = 0;
    int m_nZoom = 256;
    int m_nMouseMode = 1;
    unsigned m_nBattleSteps = 0;
    unsigned m_nStateSteps = 0;
    unsigned m_nSettingsSaves = 0;
    unsigned m_nGameFrames = 0;
    int m_nTracedRoles = 0;
    char m_szRegisterError[256] = {};
    std::string m_strFrameTitle;
    std::vector<std::string> m_vecStartup;
    std::unordered_map<std::uint32_t, CommandFn> m_mapCommands;
    std::function<void(int)> m_fnRunEnd;
};

// The main dialog while it exists (null before and after).
extern COrlentDlg* g_pMainDlg;
// The main interface once the game was first entered (null before).
extern CDlgGameInterface* g_pGameInterface;
