// The brisel program: the game client. The first word of the command line
// is the launcher's token or the local test word (shell/App.h).
#include "browser/Browser.h"
#include "handling/MessageHandlers.h"
#include "movie/ShockwaveFlash.h"
#include "shell/App.h"
#include "shell/BattleMapLibrary.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/ShellTrace.h"
#include "sound/Sound.h"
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
#include <vector>

namespace {

extern "C" void OnStopSignal(int) {
    COrlentApp::s_bStopRequested = true;
}

} // namespace

int main(int argc, char** argv) {
    // The display switches leave the command line before anything else
    // reads it, so the launcher's words keep their places. The words are
    // not copied: the password among them must not outlive its wiping.
    const DisplayMode mode = TakeDisplaySwitch(argc, argv);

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
    const bool bWantWindow =
        mode == DisplayMode::Window || (mode == DisplayMode::Auto && bHaveDisplay);
    // The trace runs in both modes: headless it is all a person sees, and a
    // run in a window can be set beside a headless one.
    SetShellTrace(true);
    // BRISEL_JOURNAL=1 runs the stand-ins recording, as the tests have them,
    // and traces each sound they were asked to play.
    if (const char* journal = std::getenv("BRISEL_JOURNAL");
        journal != nullptr && *journal != '\0' && std::strcmp(journal, "0") != 0) {
        plat::SetRecordingAll(true);
        plat::sound::SetObserver([](const plat::sound::SoundCall& call) {
            if (call.op == "play" || call.op == "play3d")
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
        } else {
            std::fprintf(stderr, "brisel: no display for a window (%s); running headless\n",
                         why.c_str());
        }
    }
#else
    if (bWantWindow && mode == DisplayMode::Window)
        std::fprintf(stderr, "brisel: built without the window mode; running headless\n");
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

    int nCode = 1;
    {
        COrlentApp app;
        if (app.InitInstance(args)) {
            app.MainWnd()->MainDlg().RegisterProgramPath(true);
            // Only a run on a screen may open the exit web page.
            bool bScreen = false;
#ifdef BRISEL_WINDOW_MODE
            bScreen = installed.has_value();
#endif
            app.MainWnd()->MainDlg().SetHeadless(!bScreen);
            nCode = app.Run();
        }
        app.ExitInstance();
    }
    GameStateMachine().SetChangeListener(nullptr);
    RemoveGameHooks();
    return nCode;
}
