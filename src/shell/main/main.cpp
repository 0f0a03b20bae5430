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
#include "ui/base/WebLinkHelper.h"
#include "ui/login/LoginLinks.h"

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

extern "C" void OnStopSignal(int) {
    COrlentApp::s_bStopRequested = true;
}

} // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    // No display: a person cannot see the windows, so the trace tells them.
    SetShellTrace(display == nullptr || *display == '\0');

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

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);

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
        if (app.InitInstance(args))
            nCode = app.Run();
        app.ExitInstance();
    }
    GameStateMachine().SetChangeListener(nullptr);
    RemoveGameHooks();
    return nCode;
}
