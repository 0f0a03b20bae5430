// The link to the server as the frame watches it: read once a frame in every
// state, a bounded wait for the login's answer and for a map entry, and, in
// the game world, the ping as the sign that the server still answers. Beside
// it, the one notice of a file the program could not write.
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/BaseFunc.h"
#include "foundation/SettingRange.h"
#include "foundation/StorageFault.h"
#include "network/Network.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameState.h"
#include "time/TimeSource.h"
#include "world/TextQueue.h"

#include <algorithm>
#include <cstdio>

using shellshared::SETUP_INI;

namespace {

constexpr std::uint32_t COLOUR_STORAGE_FAULT = 0xff0000;

// How long the answer to the login and a map entry may take, unless
// [LoginServer] AnswerWait (ms) says otherwise, and the range a setting
// may choose from.
constexpr int ANSWER_WAIT_DEFAULT_MS = 30000;
constexpr int ANSWER_WAIT_MIN_MS = 100;
constexpr int ANSWER_WAIT_MAX_MS = 600000;
// Pings in a row that may go unanswered: the next one due ends the game.
constexpr int PING_MISSES_ALLOWED = 3;

} // namespace

void COrlentDlg::ProcessNetwork() {
    m_bNetworkRan = true;
    // In game the hero's guard is up, so a slow frame is no lost link.
    const bool bGuard = GameState() == GAMESTATE_IN_GAME;
    if (bGuard)
        g_objHero.SetNetworkGuard(true);
    g_objNetwork.ProcessNetMsg();
    if (bGuard)
        g_objHero.SetNetworkGuard(false);
}

bool COrlentDlg::RefuseCommandLineLogin() {
    if (m_bCommandLineRefused)
        return true;
    const std::string& why = m_dlgLogin.CommandLineRefusal();
    if (!m_bCommandLineLogin || why.empty())
        return false;
    m_bCommandLineRefused = true;
    std::fprintf(stderr, "brisel: the login of the command line cannot start: %s\n", why.c_str());
    LogMsg("The login of the command line cannot start: %s", why.c_str());
    if (m_fnRunEnd)
        m_fnRunEnd(1);
    return true;
}

void COrlentDlg::RestartServerWait() {
    m_dwServerWaitStart = timeGetTime();
}

DWORD COrlentDlg::GetAnswerWait() {
    if (m_dwAnswerWait == 0) {
        const int nMs =
            GetPrivateProfileIntA("LoginServer", "AnswerWait", ANSWER_WAIT_DEFAULT_MS, SETUP_INI);
        m_dwAnswerWait = static_cast<DWORD>(SettingClamped(
            SETUP_INI, "LoginServer", "AnswerWait", nMs, ANSWER_WAIT_MIN_MS, ANSWER_WAIT_MAX_MS));
    }
    return m_dwAnswerWait;
}

void COrlentDlg::TellStorageFault() {
    if (TakeStorageNotice())
        m_bStorageNoticeDue = true;
    if (!m_bStorageNoticeDue)
        return;
    // Kept until a screen that can show it: the login or the game world.
    const char* pszText = GameDataSetQuery()->GetStr(TEXT_STORAGE_FAULT);
    switch (GameState()) {
    case GAMESTATE_LOGIN:
        ShowLoginText(pszText);
        break;
    case GAMESTATE_IN_GAME:
        g_objChatMsgList.AddMsg(pszText, CHAT_CHANNEL_SYSTEM, COLOUR_STORAGE_FAULT);
        break;
    default:
        return;
    }
    m_bStorageNoticeDue = false;
}

void COrlentDlg::WatchServer() {
    TellStorageFault();
    const int nState = GameState();
    if (nState != m_nWatchedState) {
        m_nWatchedState = nState;
        RestartServerWait();
    }
    if (RoleDataQuery()->IsLocalMode() != 0)
        return;
    std::uint32_t nText = 0;
    switch (nState) {
    case GAMESTATE_ACCOUNT_ANSWER:
    case GAMESTATE_REGISTER_ANSWER:
        nText = TEXT_LOGIN_NO_ANSWER;
        break;
    case GAMESTATE_ENTERING_MAP:
        nText = TEXT_MAP_NO_ANSWER;
        break;
    case GAMESTATE_IN_GAME:
        if (g_objHero.GetPingsUnanswered() > PING_MISSES_ALLOWED) {
            LogMsg("The server answered none of the last %d pings; the link counts as lost.",
                   g_objHero.GetPingsUnanswered() - 1);
            LeaveForLogin(NETTEXT_LINK_LOST);
        }
        return;
    default:
        return;
    }
    if (timeGetTime() - m_dwServerWaitStart < GetAnswerWait())
        return;
    LogMsg("The server did not answer in state %d within %u ms; back to the login screen.", nState,
           static_cast<unsigned>(GetAnswerWait()));
    LeaveForLogin(nText);
}

void COrlentDlg::LeaveForLogin(std::uint32_t nText) {
    // The way the lost link goes: the text for the login screen, state 1100,
    // and the connection closed.
    g_objLoginTextQueue.Clear();
    g_objLoginTextQueue.AddText(GameDataSetQuery()->GetStr(nText));
    GameStateMachine().SetGameState(GAMESTATE_BACK_TO_LOGIN);
    g_objNetwork.Destroy();
    g_objHero.GetItemTickTimer().Stop();
}
