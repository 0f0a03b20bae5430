// The brisel program: the game client. The first word of the command line
// is the launcher's token or the local test word (shell/App.h).
#include "browser/Browser.h"
#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "handling/MessageHandlers.h"
#include "movie/ShockwaveFlash.h"
#include "shell/App.h"
#include "shell/BattleMapLibrary.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/InputScript.h"
#include "shell/ScriptedInput.h"
#include "shell/ShellTrace.h"
#include "sound/Sound.h"
#include "trace/DebugOutput.h"
#include "trace/Journal.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/login/LoginLinks.h"

#ifdef BRISEL_WINDOW_MODE
#include "backend/sdl/LeakCheckNotes.h"
#include "backend/sdl/SdlBackend.h"
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

extern "C" void OnStopSignal(int) {
    COrlentApp::s_bStopRequested = true;
}

CInputScript g_inputScript;
std::thread::id g_mainThread;

void FeedInputScript(const char* pszLine) {
    if (std::this_thread::get_id() == g_mainThread)
        g_inputScript.OnTraceLine(pszLine);
}

} // namespace

int main(int argc, char** argv) {
    // The display switches leave the command line before anything else
    // reads it, so the launcher's words keep their places. The words are
    // not copied: the password among them must not outlive its wiping.
    const DisplayMode mode = TakeDisplaySwitch(argc, argv);
    const bool bTraceAll = TakeTraceSwitch(argc, argv);
    const std::string inputPath = TakeInputSwitch(argc, argv);

    // A peer that went away (the game server, the display's X server) must
    // end in its own error path, not kill the program on the next write.
    std::signal(SIGPIPE, SIG_IGN);

    // The password leaves argv at once: scrambled into the login layer's
    // copy, its bytes overwritten where the process shows its command line.
    CaptureLoginCommandLine(argc, argv);
    // No movie player exists here: the movies' own steps are scripted.
    plat::movie::SetHeadlessScripts(true);
    // The browser is the user's choice; without a display nothing is opened,
    // the trace names the host instead.
    if (const char* browser = std::getenv("BROWSER"); browser && *browser)
        plat::browser::SetBrowser(browser);
    if (IsShellTraceOn()) {
        plat::browser::SetLaunchEnabled(false);
        plat::browser::SetOpenObserver([](const char* pszFile) {
            ShellTrace("web link %s", CWebLinkHelper::HostOf(pszFile).c_str());
        });
    }

    // Taken after the login layer wiped the password: its word is empty here.
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);

    const char* display = std::getenv("DISPLAY");
    const bool bHaveDisplay = display != nullptr && *display != '\0';
    // A command line about to be refused opens no window first.
    const bool bWantWindow =
        ParseLaunchWord(args) != LaunchMode::Refused &&
        (mode == DisplayMode::Window || (mode == DisplayMode::Auto && bHaveDisplay));
    // The trace runs in both modes: headless it is all a person sees, and a
    // run in a window can be set beside a headless one.
    SetShellTrace(true);
    SetShellTraceAll(bTraceAll);
    // The debugger's notes (layout defaults, optional settings, freed heaps)
    // are for whoever reads the debug log, unless the whole trace was asked
    // for. Only this thread writes the log; another thread's note keeps to
    // stderr.
    const std::thread::id mainThread = std::this_thread::get_id();
    if (!bTraceAll)
        plat::trace::SetSink([mainThread](const char* pszText) {
            if (std::this_thread::get_id() != mainThread) {
                std::fputs(pszText, stderr);
                return;
            }
            std::string line = pszText != nullptr ? pszText : "";
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            LogMsg("%s", line.c_str());
        });
    WarnIfFolderUnwritable(".");
    // BRISEL_JOURNAL=1 runs the stand-ins recording, as the tests have them,
    // and traces each sound they were asked to play.
    if (const char* journal = std::getenv("BRISEL_JOURNAL");
        journal != nullptr && *journal != '\0' && std::strcmp(journal, "0") != 0) {
        plat::SetRecordingAll(true);
        plat::sound::SetObserver([](const plat::sound::SoundCall& call) {
            if (call.op == "play" || call.op == "play3d" || call.op == "music-play")
                ShellTrace("sound %s %s", call.op.c_str(), call.file.c_str());
        });
    }
#ifdef BRISEL_WINDOW_MODE
    // The screen outlives the application object and stays installed until
    // it is gone.
    plat::backend::SdlBackend screen;
    std::optional<plat::backend::ScopedBackend> installed;
    if (bWantWindow) {
        std::string why;
        if (screen.Start(why)) {
            // Closing the window is the program's own quit.
            screen.SetQuitHook([] { COrlentApp::s_bStopRequested = true; });
            installed.emplace(screen);
        } else if (mode == DisplayMode::Window) {
            // Asked for by name, a window that cannot open ends the run: a
            // headless login screen would wait for a person who cannot
            // reach it.
            std::fprintf(stderr,
                         "brisel: --window needs a display (%s); run it on a desktop, under "
                         "xvfb-run, or with --headless\n",
                         why.c_str());
            return 1;
        } else {
            std::fprintf(stderr, "brisel: no display for a window (%s); running headless\n",
                         why.c_str());
        }
    }
#else
    if (bWantWindow && mode == DisplayMode::Window) {
        std::fprintf(stderr, "brisel: --window needs the window mode, which this build lacks "
                             "(see the README's build notes); run it with --headless\n");
        return 1;
    }
#endif

    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    LoadBattleMapLibrary();
    InstallGameHooks();
    RegisterMessageHandlers();
    GameStateMachine().SetChangeListener([](int, int nNew) { ShellTrace("state %d", nNew); });

    // The scripted input reads the trace to know when to press.
    if (!inputPath.empty()) {
        std::string why;
        if (!g_inputScript.Load(inputPath, why)) {
            std::fprintf(stderr, "brisel: input script refused: %s\n", why.c_str());
            return 1;
        }
        ScriptedInput().Parse(g_inputScript.GetBattleSteps(), nullptr);
        g_mainThread = std::this_thread::get_id();
        SetShellTraceObserver(&FeedInputScript);
    }

    // A fault on the interface thread leaves its crash line and report
    // before the process ends; the holder outlives the application object.
    CSeTranslator seGuard;
    seGuard.InstallSeTranslator();
    int nCode = 1;
    {
        COrlentApp app;
        if (!inputPath.empty())
            app.SetInputScript(&g_inputScript);
        if (app.InitInstance(args)) {
            app.MainWnd()->MainDlg().RegisterProgramPath(true);
            // Only a run on a screen may open the exit web page.
            bool bScreen = false;
#ifdef BRISEL_WINDOW_MODE
            bScreen = installed.has_value();
#endif
            app.MainWnd()->MainDlg().SetHeadless(!bScreen);
#ifdef BRISEL_WINDOW_MODE
            // A lost display still ends through the quit steps: the settings
            // are saved, nothing is drawn, no page opens.
            if (bScreen)
                plat::backend::SdlBackend::SetLostDisplayHook([&app] {
                    app.EndRun(0);
                    app.MainWnd()->MainDlg().SetHeadless(true);
                    app.MainWnd()->MainDlg().Quit();
                });
#endif
            nCode = app.Run();
#ifdef BRISEL_WINDOW_MODE
            plat::backend::SdlBackend::SetLostDisplayHook(nullptr);
#endif
        }
        app.ExitInstance();
    }
    // The notes' sink stays: the heaps say they are gone while the program's
    // objects are destroyed after main.
    GameStateMachine().SetChangeListener(nullptr);
    SetShellTraceObserver(nullptr);
    RemoveGameHooks();
    return nCode;
}
