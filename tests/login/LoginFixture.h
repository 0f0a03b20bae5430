#pragma once
// The main dialog with its login windows in a scratch folder, on the manual
// clock, with the scripted server on loopback as the game server of the
// server list.
#include "handling/MessageHandlers.h"
#include "keyboard/Keyboard.h"
#include "movie/ShockwaveFlash.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "ui/login/LoginLinks.h"
#include "window/Window.h"
#include "world/TextQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace logintest {

class LoginTest : public ::testing::Test {
protected:
    LoginTest() {
        InstallGameHooks();
        RegisterMessageHandlers(); // as the program: received records act
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_bInGameStateStep = false;
        SetLoginCommandLine(1, nullptr, nullptr, nullptr);
        LoginServerLookupPending() = true;
        plat::keyboard::Reset();
        plat::movie::Reset();
        plat::movie::SetHeadlessScripts(false);
    }
    ~LoginTest() override {
        m_pDlg.reset();
        g_objNetwork.Destroy();
        g_objLoginTextQueue.Clear();
        g_objRegisterTextQueue.Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        SetLoginCommandLine(0, nullptr, nullptr, nullptr);
        plat::movie::SetHeadlessScripts(false);
        plat::keyboard::Reset();
        InstallLoginMessageBox(nullptr);
        RemoveGameHooks();
    }
    // A server list whose server "Demo" is the scripted server.
    void WriteServerList() {
        m_cwd.Write("server.dat",
                    "[Header]\nGroupAmount=2\nGroup1=First\nGroup2=Local\n"
                    "[Group1]\nServerAmount=1\nServer1=Other\nServerName1=Other\n"
                    "Ip1=127.0.0.1\nPort1=1\n"
                    "[Group2]\nServerAmount=1\nServer1=Demo\nServerName1=Demo server\n"
                    "Ip1=127.0.0.1:" +
                        std::to_string(m_peer.Port()) + "\n");
    }
    COrlentDlg& Start() {
        m_pDlg.reset();
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        InstallLoginMessageBox([this](unsigned t, unsigned c) { boxes.emplace_back(t, c); });
        return *m_pDlg;
    }
    CDlgLogin& Login() { return m_pDlg->m_dlgLogin; }
    std::string Var(const char* name) { return Login().GetMovie()->GetVariable(name); }
    void Command(const char* cmd, const char* args = "") {
        Login().GetMovie()->RaiseCommand(cmd, args);
        plat::window::PumpMessages();
    }
    // Frames until the login connection stands (the clock moves 100 ms a frame).
    bool RunUntilConnected() {
        for (int i = 0; i < 1000; ++i) {
            m_pDlg->RunGameState();
            if (Login().IsLoginUnderWay())
                return true;
            m_clock.Advance(100);
        }
        return false;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
    peer::GamePeer m_peer;
    std::unique_ptr<COrlentDlg> m_pDlg;
    std::vector<std::pair<unsigned, unsigned>> boxes;
};

} // namespace logintest
