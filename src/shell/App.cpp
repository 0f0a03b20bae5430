#include "shell/App.h"

#include "feature/ShopTable.h"

#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/GameStateLink.h"
#include "foundation/StorageFault.h"
#include "gamemap/IGamemap.h"
#include "roledata/RoleData.h"
#include "shell/InputScript.h"
#include "shell/MainDlg.h"
#include "shell/ProgramPath.h"
#include "shell/ShellTrace.h"
#include "ui/base/ItemTypes.h"
#include "ui/login/DlgAccountWarning.h"
#include "ui/login/LoginLinks.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"

#include "chatext/ChatExt.h"
#include "foundation/ErrorReport.h"
#include "shell/GameState.h"
#include "ui/main/MainWindowIds.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

std::atomic<bool> COrlentApp::s_bStopRequested{false};

namespace {

// Whether a word is a display switch; the mode it asks for goes to `mode`.
bool IsDisplaySwitch(const char* pszWord, DisplayMode& mode) {
    if (std::strcmp(pszWord, WINDOW_SWITCH) == 0)
        mode = DisplayMode::Window;
    else if (std::strcmp(pszWord, HEADLESS_SWITCH) == 0)
        mode = DisplayMode::Headless;
    else
        return false;
    return true;
}

// Takes the words `taken` accepts out of the command line, the others
// keeping their order behind the program's name.
template <class Taken> void TakeArgs(int& argc, char** argv, Taken taken) {
    int nKept = 1;
    for (int i = 1; i < argc; ++i)
        if (!taken(argv[i]))
            argv[nKept++] = argv[i];
    if (argc > 0) {
        argc = nKept;
        argv[argc] = nullptr;
    }
}

} // namespace

DisplayMode TakeDisplaySwitch(std::vector<std::string>& args) {
    DisplayMode mode = DisplayMode::Auto;
    std::erase_if(args, [&mode](const std::string& a) { return IsDisplaySwitch(a.c_str(), mode); });
    return mode;
}

DisplayMode TakeDisplaySwitch(int& argc, char** argv) {
    DisplayMode mode = DisplayMode::Auto;
    TakeArgs(argc, argv, [&mode](const char* pszWord) { return IsDisplaySwitch(pszWord, mode); });
    return mode;
}

bool TakeTraceSwitch(std::vector<std::string>& args) {
    return std::erase(args, std::string(TRACE_ALL_SWITCH)) != 0;
}

bool TakeTraceSwitch(int& argc, char** argv) {
    bool bFound = false;
    TakeArgs(argc, argv, [&bFound](const char* pszWord) {
        if (std::strcmp(pszWord, TRACE_ALL_SWITCH) != 0)
            return false;
        bFound = true;
        return true;
    });
    return bFound;
}

std::string TakeInputSwitch(int& argc, char** argv) {
    std::string path;
    const std::size_t nPrefix = std::strlen(INPUT_SWITCH);
    TakeArgs(argc, argv, [&](const char* pszWord) {
        if (std::strncmp(pszWord, INPUT_SWITCH, nPrefix) != 0)
            return false;
        path = pszWord + nPrefix;
        return true;
    });
    return path;
}

bool WarnIfFolderUnwritable(const char* pszFolder) {
    // A file is written and taken away again: the folder's mode alone does
    // not tell (a read-only mount, another owner's folder), and an empty file
    // is made even on a full disk, so the probe holds what a settings file
    // or a day of the debug log would.
    std::string probe = std::string(pszFolder) + "/.brisel-XXXXXX";
    const int fd = mkstemp(probe.data());
    int nError = fd >= 0 ? 0 : errno;
    if (fd >= 0) {
        static const char kBlock[FOLDER_PROBE_BYTES] = {};
        if (write(fd, kBlock, sizeof kBlock) != static_cast<ssize_t>(sizeof kBlock) ||
            fsync(fd) != 0)
            nError = errno != 0 ? errno : ENOSPC;
        close(fd);
        unlink(probe.c_str());
    }
    if (nError == 0)
        return false;
    char szFolder[PATH_MAX] = {};
    if (realpath(pszFolder, szFolder) == nullptr)
        std::snprintf(szFolder, sizeof szFolder, "%s", pszFolder);
    std::fprintf(stderr,
                 "brisel: the working folder %s cannot be written (%s); no debug log or "
                 "settings are kept\n",
                 szFolder, std::strerror(nError));
    ReportStorageFault(szFolder, nError, false);
    return true;
}

LaunchMode ParseLaunchWord(const std::vector<std::string>& args) {
    if (args.empty())
        return LaunchMode::Refused;
    if (strcasecmp(args[0].c_str(), LOCAL_TEST_WORD) == 0)
        return LaunchMode::LocalTest;
    if (strcasecmp(args[0].c_str(), LAUNCHER_TOKEN) == 0)
        return LaunchMode::Launcher;
    return LaunchMode::Refused;
}

char g_szProgramVersion[32] = {};

bool ReadProgramVersion(char* pszBuffer, std::size_t nSize) {
    if (pszBuffer == nullptr)
        return false;
    const int n = std::snprintf(pszBuffer, nSize, "%d.%d.%d.%d", PROGRAM_VERSION[0],
                                PROGRAM_VERSION[1], PROGRAM_VERSION[2], PROGRAM_VERSION[3]);
    return n > 0 && static_cast<std::size_t>(n) < nSize;
}

CMyWnd::CMyWnd() = default;

CMyWnd::~CMyWnd() {
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

bool CMyWnd::Create() {
    if (m_hWnd)
        return true;
    m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
        return WindowProc(msg, wParam, lParam);
    });
    if (m_hWnd == nullptr)
        return false;
    // A pop-up without a caption: the title bar above it stands in for one.
    m_strTitle = FRAME_WINDOW_TITLE;
    m_rcWindow = RECT{0, 0, FRAME_WINDOW_WIDTH, FRAME_WINDOW_HEIGHT};
    plat::window::SetClientSize(m_hWnd, FRAME_WINDOW_WIDTH, FRAME_WINDOW_HEIGHT);
    return true;
}

LRESULT CMyWnd::WindowProc(UINT msg, WPARAM /*wParam*/, LPARAM lParam) {
    if (msg == WM_MOVE)
        OnMove(static_cast<std::int16_t>(LOWORD(lParam)),
               static_cast<std::int16_t>(HIWORD(lParam)));
    return 0;
}

void CMyWnd::OnMove(int x, int y) {
    const int w = m_rcWindow.right - m_rcWindow.left;
    const int h = m_rcWindow.bottom - m_rcWindow.top;
    m_rcWindow = RECT{x, y, x + w, y + h};
    if (m_bDlgCreated)
        m_dlgMain.OnMove(x, y);
}

void CMyWnd::ShowWindow(bool bShow) {
    m_bShown = bShow;
    if (!bShow || m_bDlgCreated)
        return;
    // The main dialog's window is made once, by the first show.
    m_bDlgCreated = true;
    m_dlgMain.Create(m_hWnd);
}

namespace {

// A world role in view by its name (the hero is none of them).
CPlayer* FindRoleByName(const std::string& name) {
    for (int i = 0; i < g_objPlayerSet.GetPlayerAmount(); ++i) {
        CPlayer* pRole = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(i));
        if (CPlayer::IsValidPtr(pRole) && name == pRole->GetName())
            return pRole;
    }
    return nullptr;
}

} // namespace

COrlentApp::COrlentApp() : m_fnWait([](unsigned ms) { plat::window::WaitMessage(ms); }) {}

COrlentApp::~COrlentApp() {
    ExitInstance();
}

void LoadProgramRoleData(const std::string& strFolder) {
    for (const char* pszFile : {PROGRAM_GATHERING_FILE, PROGRAM_TIPS_FILE})
        LoadRoleDataFile(strFolder + pszFile);
    for (const char* pszFile :
         {PROGRAM_ROLEDATA_FILE, PROGRAM_CARD_FILE, PROGRAM_CAPTURE_FILE, PROGRAM_APPOINT_FILE,
          PROGRAM_SAFEGUARD_FILE, PROGRAM_STATUS_FILE, PROGRAM_BATTLE_FILE, PROGRAM_PHANTLING_FILE,
          PROGRAM_SKILLTREE_FILE, PROGRAM_BREW_FILE, PROGRAM_COAT_FILE, PROGRAM_MUSIC_FILE,
          PROGRAM_AUCTION_FILE, PROGRAM_GMCOMMAND_FILE, PROGRAM_TRAINING_FILE, PROGRAM_WORLD_FILE,
          PROGRAM_CRAFTING_FILE, PROGRAM_WINDOWS_FILE, PROGRAM_BATTLE_MOTION_FILE})
        LoadRoleDataFile(strFolder + pszFile);
    LoadRoleDataFile(strFolder + PROGRAM_NEWS_FILE);
    LoadRoleDataFile(strFolder + PROGRAM_BATTLE_PLAY_FILE);
    LoadItemTables(strFolder + PROGRAM_ITEM_FILE);
    LoadShopTable(strFolder + PROGRAM_SHOP_FILE);
}

bool COrlentApp::InitInstance(const std::vector<std::string>& args) {
    // The texts come first: even the refusal of the command line shows one.
    GameDataSetQuery()->LoadStrFile(ProgramFile(PROGRAM_TEXT_FILE));
    LoadProgramRoleData(ProgramFolder());
    // Picture files, where art exists, come with the program as well.
    plat::data::SetPictureFolder(ProgramFile(PROGRAM_PICTURE_FOLDER));
    CDlgAccountWarning::SetProgramFolder(ProgramFolder());
    switch (ParseLaunchWord(args)) {
    case LaunchMode::LocalTest:
        RoleDataQuery()->SetLocalMode(true);
        break;
    case LaunchMode::Launcher:
        break;
    case LaunchMode::Refused:
        ShellErrorBox(TEXT_BAD_COMMAND_LINE, GameDataSetQuery()->GetStr(TEXT_BAD_COMMAND_LINE),
                      "Error");
        // What a person who typed the program's name by hand can try.
        std::fprintf(stderr, "%s\n", USAGE_LINE);
        return false;
    }
    ShellTrace("state %d", GameState());
    m_pMainWnd = std::make_unique<CMyWnd>();
    if (!m_pMainWnd->Create())
        return false;
    COrlentDlg& dlg = m_pMainWnd->MainDlg();
    dlg.SetRunEndListener([this](int nCode) { EndRun(nCode); });
    dlg.SetCommandLineLogin(LoginCommandLine().nWords >= 3);
    m_pMainWnd->ShowWindow(true);
    if (!dlg.IsInitialised()) {
        // A start-up that quit (a desktop with large fonts) ends the run
        // with the quit's code; otherwise the game layer failed and nothing
        // can be shown.
        return dlg.HasQuit();
    }
    if (ReadProgramVersion(g_szProgramVersion, sizeof g_szProgramVersion))
        SetErrorReportFileVer(g_szProgramVersion);
    m_pFrameTarget = &dlg;
    // The loop shows every posted message to the application first.
    plat::window::SetMessageFilter([this](HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        return PreTranslateMessage(hWnd, msg, wParam, lParam);
    });
    return true;
}

bool COrlentApp::PreTranslateMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_pMainWnd || g_pMainDlg == nullptr)
        return false;
    COrlentDlg& dlg = m_pMainWnd->MainDlg();
    const bool bPress = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
    const POINT pt{static_cast<std::int16_t>(LOWORD(lParam)),
                   static_cast<std::int16_t>(HIWORD(lParam))};
    // A press on a centre-screen hint takes the hint away and nothing else
    // sees it. Every press comes in the main dialog's own coordinates.
    if (bPress && dlg.GetSafeHwnd() != nullptr && hWnd == dlg.GetSafeHwnd() &&
        dlg.TakeHintPress(pt))
        return true;
    if (bPress && dlg.GetSafeHwnd() != nullptr && GameState() == GAMESTATE_IN_GAME) {
        // A press beside an open team menu closes it; the press goes on.
        for (unsigned id : {IDD_CDlgTeamLeaderMenu, IDD_CDlgTeamMemberMenu}) {
            CMyYvDialog* pMenu = dlg.m_dlgGameInterface.GetWindow(id);
            if (pMenu == nullptr || !pMenu->IsWindowVisible())
                continue;
            RECT rc{};
            pMenu->GetWindowRect(rc);
            if (pt.x < rc.left || pt.x >= rc.right || pt.y < rc.top || pt.y >= rc.bottom)
                pMenu->ShowDialog(0);
        }
    }
    if (ChaterInfoMgrQuery()->FilterMessage(hWnd, msg, wParam, lParam) != 0)
        return true;
    return hWnd == dlg.GetSafeHwnd() && dlg.PreTranslateMessage(msg, wParam, lParam);
}

bool COrlentApp::OnIdle(long /*nCount*/) {
    CRASH_GUARD("COrlentApp::OnIdle", [this] {
        const DWORD now = timeGetTime();
        // Unsigned distance: a wrapped counter gives a large distance, so no
        // wait is ever longer than one frame interval.
        const DWORD elapsed = now - g_dwLastFrameTime;
        if (elapsed < FRAME_INTERVAL_MS) {
            if (m_fnWait)
                m_fnWait(FRAME_INTERVAL_MS - elapsed);
            return;
        }
        g_dwLastFrameTime = now;
        if (m_pFrameTarget)
            m_pFrameTarget->OnTimer(1);
        if (m_pInputScript != nullptr && m_pMainWnd) {
            m_pInputScript->SetCoverTest(
                [](void* pOwner, POINT pt) {
                    return static_cast<const COrlentDlg*>(pOwner)->GetSystemHints().IsOnHint(
                        static_cast<int>(pt.x), static_cast<int>(pt.y));
                },
                &m_pMainWnd->MainDlg());
            m_pInputScript->SetLayerFinder(
                [](void* pOwner, unsigned nDialog) -> CYvDialog* {
                    auto* pDlg = static_cast<COrlentDlg*>(pOwner);
                    return nDialog == CDlgMainButtons::IDD ? &pDlg->m_dlgMainButtons : nullptr;
                },
                &m_pMainWnd->MainDlg());
            m_pInputScript->SetCellFinder(
                [](void*, int x, int y, POINT* pScreen) {
                    IGamemap* pMap = QueryDefaultGamemap();
                    if (pMap == nullptr)
                        return false;
                    int sx = 0;
                    int sy = 0;
                    pMap->CellToScreen(x, y, &sx, &sy);
                    *pScreen = POINT{sx, sy};
                    return true;
                },
                nullptr);
            m_pInputScript->SetRoleFinder(
                [](void*, const std::string& name, POINT* pFeet) {
                    CPlayer* pRole = FindRoleByName(name);
                    if (pRole == nullptr)
                        return false;
                    int x = 0;
                    int y = 0;
                    pRole->GetScreenPos(&x, &y);
                    *pFeet = POINT{x, y};
                    return true;
                },
                [](void* pOwner, const std::string& name) {
                    CPlayer* pRole = static_cast<COrlentDlg*>(pOwner)->GetRoleUnderPointer();
                    return pRole != nullptr && pRole == FindRoleByName(name);
                },
                &m_pMainWnd->MainDlg());
            m_pInputScript->Step(m_pMainWnd->MainDlg().GetSafeHwnd());
        }
    });
    return true;
}

int COrlentApp::Run() {
    CRASH_GUARD("COrlentApp::Run", [this] {
        long nIdle = 0;
        while (!m_bEnded) {
            if (s_bStopRequested) {
                // A signal or a closed window leaves through the game's own
                // quit path, keeping the exit code 0.
                EndRun(0);
                if (m_pMainWnd)
                    m_pMainWnd->MainDlg().Quit();
                break;
            }
            plat::window::PumpMessages();
            if (m_bEnded)
                break;
            OnIdle(nIdle++);
        }
    });
    return m_nExitCode;
}

void COrlentApp::EndRun(int nCode) {
    if (m_bEnded)
        return;
    m_bEnded = true;
    m_nExitCode = nCode;
}

int COrlentApp::ExitInstance() {
    plat::window::SetMessageFilter(nullptr);
    m_pFrameTarget = nullptr;
    m_pMainWnd.reset();
    return m_nExitCode;
}
