#pragma once
// The application object and the frame window: the command line the launcher
// passes, start-up, the message loop with its frame pacing, and exit. The
// frame window carries the main dialog and creates its window when first
// shown.
#include "shell/MainDlg.h"
#include "window/WinMsg.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The fixed first words of the command line: the launcher's token, and the
// word that starts the local test mode (the game without a server). Neither
// is a secret: they only keep a stray double-click from starting the game.
constexpr const char* LAUNCHER_TOKEN = "vornstart";
constexpr const char* LOCAL_TEST_WORD = "vorntry";
// Text of the error box for a missing or unknown first word.
constexpr unsigned TEXT_BAD_COMMAND_LINE = 10047;
// Shortest time between the starts of two frames.
constexpr DWORD FRAME_INTERVAL_MS = 20;

// How the program shows itself: in a window when a display is there, or as
// a switch anywhere on the command line says ("--window", "--headless").
enum class DisplayMode { Auto, Window, Headless };
constexpr const char* WINDOW_SWITCH = "--window";
constexpr const char* HEADLESS_SWITCH = "--headless";
// Takes the display switches out of the command line, so the launch word
// stays first; the last switch given wins.
DisplayMode TakeDisplaySwitch(std::vector<std::string>& args);
// "--trace=all" anywhere on the command line: every line of the trace, and
// the debugger's notes, go to stdout and stderr; without it the per-command
// lines and the notes go to the debug log only.
constexpr const char* TRACE_ALL_SWITCH = "--trace=all";
// Takes the trace switch out of the command line; true when it was there.
bool TakeTraceSwitch(std::vector<std::string>& args);
// The same on the process's own argument vector, compacted in place.
bool TakeTraceSwitch(int& argc, char** argv);
// "--input=FILE" anywhere on the command line: the scripted input of a
// headless run (shell/InputScript.h). Taken out like the other switches;
// the last one given wins; empty when there is none.
constexpr const char* INPUT_SWITCH = "--input=";
std::string TakeInputSwitch(int& argc, char** argv);
// The program keeps its debug log and settings in the working folder: when
// FOLDER_PROBE_BYTES cannot be written to a file in `pszFolder` (a
// read-only folder, a full disk), one line on stderr and in the log says so
// and the player is told once (StorageFault.h); true then.
constexpr std::size_t FOLDER_PROBE_BYTES = 64 * 1024;
bool WarnIfFolderUnwritable(const char* pszFolder);
// The line that follows the refusal of the command line on stderr.
constexpr const char* USAGE_LINE =
    "usage: brisel vornstart [account password server] | brisel vorntry"
    "  [--window | --headless] [--trace=all]";
// The same on the process's own argument vector, compacted in place (argc
// shrinks, argv[argc] becomes null): no copy of a word is made, so the
// password the launcher passes exists only where it came in, until the
// login layer wipes it.
DisplayMode TakeDisplaySwitch(int& argc, char** argv);

enum class LaunchMode { Refused, Launcher, LocalTest };
// Reads the first word of the command line (letter case ignored); later
// words are accepted and ignored.
LaunchMode ParseLaunchWord(const std::vector<std::string>& args);

// The program's file version (its version resource), as the error reports
// carry it.
constexpr int PROGRAM_VERSION[4] = {1, 0, 0, 0};
// The program version text "%d.%d.%d.%d", filled once at start-up.
extern char g_szProgramVersion[32];
// Writes the program's file version into the buffer; false for a null or
// too small buffer.
bool ReadProgramVersion(char* pszBuffer, std::size_t nSize);

// The frame window: the borderless 1024 x 768 pop-up titled "MyWnd" that
// carries the main dialog and creates its window when first shown. A move
// of it takes the title bar along, right above it.
constexpr const char* FRAME_WINDOW_TITLE = "MyWnd";
constexpr int FRAME_WINDOW_WIDTH = 1024;
constexpr int FRAME_WINDOW_HEIGHT = 768;

class CMyWnd {
public:
    CMyWnd();
    ~CMyWnd();
    CMyWnd(const CMyWnd&) = delete;
    CMyWnd& operator=(const CMyWnd&) = delete;

    bool Create();
    // Showing the frame the first time creates the main dialog's window.
    void ShowWindow(bool bShow);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The frame moved to (x, y): the title bar goes right above it.
    void OnMove(int x, int y);
    COrlentDlg& MainDlg() { return m_dlgMain; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    bool IsMainDlgCreated() const { return m_bDlgCreated; }
    const std::string& GetTitle() const { return m_strTitle; }
    const RECT& GetWindowRect() const { return m_rcWindow; }

private:
    COrlentDlg m_dlgMain;
    HWND m_hWnd = nullptr;
    bool m_bShown = false;
    bool m_bDlgCreated = false;
    std::string m_strTitle;
    RECT m_rcWindow{};
};

class CInputScript;

class COrlentApp {
public:
    // How the pacing waits for the rest of a frame interval: by default the
    // window queue's wait, which a posted message ends early.
    using WaitFn = std::function<void(unsigned)>;

    COrlentApp();
    ~COrlentApp();
    COrlentApp(const COrlentApp&) = delete;
    COrlentApp& operator=(const COrlentApp&) = delete;

    // Start-up; false ends the program at once (exit code 1).
    bool InitInstance(const std::vector<std::string>& args);
    // The message loop until the run ends; returns the exit code.
    int Run();
    bool OnIdle(long nCount);
    int ExitInstance();
    // Before a posted message reaches its window: a press on a centre-screen
    // hint takes the hint and the press, a press outside an open team menu
    // closes it (in game), the chat extension may take the
    // message, then the main dialog's own look at it. True takes it.
    bool PreTranslateMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Ends the loop with this exit code (first one wins).
    void EndRun(int nCode);
    bool IsRunEnded() const { return m_bEnded; }
    // What the pacing drives (the main dialog after start-up).
    void SetFrameTarget(IFrameTarget* pTarget) { m_pFrameTarget = pTarget; }
    void SetWait(WaitFn fn) { m_fnWait = std::move(fn); }
    CMyWnd* MainWnd() { return m_pMainWnd.get(); }
    // A headless run's scripted input, stepped after each frame (null:
    // none). The caller keeps it alive while the loop runs.
    void SetInputScript(CInputScript* pScript) { m_pInputScript = pScript; }

    // Set from a signal handler: the loop ends at its next turn with exit 0.
    static std::atomic<bool> s_bStopRequested;

private:
    std::unique_ptr<CMyWnd> m_pMainWnd;
    IFrameTarget* m_pFrameTarget = nullptr;
    CInputScript* m_pInputScript = nullptr;
    WaitFn m_fnWait;
    bool m_bEnded = false;
    int m_nExitCode = 0;
};
