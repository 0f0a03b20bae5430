#include "shell/App.h"

#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/GameStateLink.h"
#include "roledata/RoleData.h"
#include "shell/ProgramPath.h"
#include "shell/ShellTrace.h"
#include "ui/base/ItemTypes.h"
#include "ui/login/LoginLinks.h"
#include "window/Window.h"
#include "world/RoleDataFile.h"

#include <strings.h>

std::atomic<bool> COrlentApp::s_bStopRequested{false};

DisplayMode TakeDisplaySwitch(std::vector<std::string>& args) {
    DisplayMode mode = DisplayMode::Auto;
    std::erase_if(args, [&mode](const std::string& a) {
        if (a == WINDOW_SWITCH)
            mode = DisplayMode::Window;
        else if (a == HEADLESS_SWITCH)
            mode = DisplayMode::Headless;
        else
            return false;
        return true;
    });
    return mode;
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

CMyWnd::CMyWnd() = default;

CMyWnd::~CMyWnd() {
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

bool CMyWnd::Create() {
    if (m_hWnd)
        return true;
    m_hWnd = plat::window::CreateWnd([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    return m_hWnd != nullptr;
}

void CMyWnd::ShowWindow(bool bShow) {
    m_bShown = bShow;
    if (!bShow || m_bDlgCreated)
        return;
    // The main dialog's window is made once, by the first show.
    m_bDlgCreated = true;
    m_dlgMain.Create(m_hWnd);
}

COrlentApp::COrlentApp() : m_fnWait([](unsigned ms) { plat::window::WaitMessage(ms); }) {}

COrlentApp::~COrlentApp() {
    ExitInstance();
}

bool COrlentApp::InitInstance(const std::vector<std::string>& args) {
    // The texts come first: even the refusal of the command line shows one.
    GameDataSetQuery()->LoadStrFile(ProgramFile(PROGRAM_TEXT_FILE));
    LoadRoleDataFile(ProgramFile(PROGRAM_ROLEDATA_FILE));
    LoadItemTables(ProgramFile(PROGRAM_ITEM_FILE));
    // Picture files, where art exists, come with the program as well.
    plat::data::SetPictureFolder(ProgramFile(PROGRAM_PICTURE_FOLDER));
    switch (ParseLaunchWord(args)) {
    case LaunchMode::LocalTest:
        RoleDataQuery()->SetLocalMode(true);
        break;
    case LaunchMode::Launcher:
        break;
    case LaunchMode::Refused:
        ShellErrorBox(TEXT_BAD_COMMAND_LINE, GameDataSetQuery()->GetStr(TEXT_BAD_COMMAND_LINE),
                      "Error");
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
        // Start-up of the game layer failed; nothing can be shown.
        return false;
    }
    m_pFrameTarget = &dlg;
    return true;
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
    m_pFrameTarget = nullptr;
    m_pMainWnd.reset();
    return m_nExitCode;
}
