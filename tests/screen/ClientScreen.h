#pragma once
// The client itself, in this process, on a screen of its own, against the
// demo server: its run folder, the demo's server list naming the server's
// port, the message loop run a frame at a time, and everything the run
// left in the game's objects undone afterwards.
#include "ScreenFixture.h"
#include "foundation/GameStateLink.h"
#include "handling/MessageHandlers.h"
#include "movie/MovieScreen.h"
#include "movie/ShockwaveFlash.h"
#include "network/Network.h"
#include "peer/DemoServer.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/App.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/ShellTrace.h"
#include "support/LoginUndo.h"
#include "support/TestSupport.h"
#include "ui/login/DlgLogin.h"
#include "ui/login/LoginLinks.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace screentest {

class ClientScreen : public ScreenTest {
protected:
    // The client starts with the launcher's token alone, or with the demo
    // account and server after it (a command-line login).
    void StartClient(bool bCommandLineLogin = false) {
        namespace fs = std::filesystem;
        const fs::path repo = testsupport::DataDir().parent_path().parent_path();
        fs::copy(repo / "data" / "demo" / "run", m_cwd.Path(), fs::copy_options::recursive);
        std::string error;
        ASSERT_TRUE(
            peer::LoadDemoWorld((repo / "data" / "demo" / "world.ini").string(), m_world, error))
            << error;
        // No player commands the battle here: its second round is played
        // after the command time (a second, unless the test needs longer),
        // as the server's first.
        m_world.commandSeconds = m_nCommandSeconds;
        m_server.emplace(m_world);
        ASSERT_TRUE(m_server->IsListening());
        std::string list = testsupport::ReadFile(repo / "data" / "demo" / "server.dat.in");
        list.replace(list.find("@PORT@"), 6, std::to_string(m_server->AccountPort()));
        m_cwd.Write("server.dat", list);

        InstallGameHooks();
        RegisterMessageHandlers();
        // As the program: the movies' own steps are scripted.
        plat::movie::SetHeadlessScripts(true);
        if (std::getenv("BRISEL_TRACE"))
            SetShellTrace(true);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        m_screen.SetQuitHook([] { COrlentApp::s_bStopRequested = true; });
        m_app.emplace();
        std::vector<std::string> args{"vornstart"};
        if (bCommandLineLogin) {
            args.insert(args.end(), {m_world.account, m_world.password, "Demo"});
            SetLoginCommandLine(4, m_world.account.c_str(), m_world.password.c_str(), "Demo");
            LoginServerLookupPending() = true;
        }
        ASSERT_TRUE(m_app->InitInstance(args));
    }
    void TearDown() override {
        if (m_app) {
            // The demo server ends its run on its own; the client answers it
            // until then.
            if (m_run.valid())
                Frames([&] {
                    return m_run.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                });
            m_app->ExitInstance();
            m_app.reset();
        }
        if (m_run.valid())
            m_run.wait();
        testsupport::UndoLogin();
        RoleDataQuery()->Clear();
        SetLoginCommandLine(0, "", "", "");
        LoginServerLookupPending() = true;
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
        plat::movie::SetHeadlessScripts(false);
        COrlentApp::s_bStopRequested = false;
        ScreenTest::TearDown();
    }

    // The demo server takes the login from now on.
    void StartDemo() {
        m_run = std::async(std::launch::async, [this] {
            return m_server->Run(std::getenv("BRISEL_TRACE") ? stderr : nullptr);
        });
    }

    CDlgLogin* Login() {
        for (CYvDialog* d : YvGuiMgrQuery()->GetDialogs())
            if (auto* login = dynamic_cast<CDlgLogin*>(d))
                return login;
        return nullptr;
    }
    CShockwaveFlash* Movie() { return Login() ? Login()->GetMovie() : nullptr; }
    CMovieScreen* Form() { return Movie() ? Movie()->GetScreen() : nullptr; }
    std::string Var(const char* name) { return Movie() ? Movie()->GetVariable(name) : ""; }

    // Runs frames of the message loop until `done` holds. What these tests
    // wait for is the client's own play (a login, a battle's rounds), whose
    // length follows the frame rate, hence the play's guard.
    template <class Pred> bool Frames(Pred done) {
        return testsupport::WaitUntil(
            [&] {
                plat::window::PumpMessages();
                m_app->OnIdle(0);
                return done();
            },
            testsupport::kPlayGuard);
    }
    // Runs `n` more frames that reach the screen.
    bool MoreFrames(long n) {
        const long target = m_screen.GetCounters().frames + n;
        return Frames([&] { return m_screen.GetCounters().frames >= target; });
    }

    int m_nCommandSeconds = 1;
    testsupport::TempCwd m_cwd;
    peer::DemoWorld m_world;
    std::optional<peer::DemoServer> m_server;
    std::future<peer::DemoResult> m_run;
    std::optional<COrlentApp> m_app;
};

} // namespace screentest
