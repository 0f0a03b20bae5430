/*
 * Keeps a movie's variables as texts by name and carries its commands to the owner through the
 * window queue. RaiseCommand appends to a pending list and posts a message, and Deliver hands over
 * the oldest entry when the message is pumped. SetVariable stores the text before it tells the
 * journal, the screen and the headless script, so each finds the new value in place. A screen
 * exists once Create was given a parent dialog; the control owns it and the dialog gets a plain
 * pointer. The journal list is shared by the controls, under a mutex.
 */
#include "movie/ShockwaveFlash.h"

#include "gui/YvGui.h"
#include "movie/MovieScreen.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The control's own message: one queued command is due.
constexpr UINT WM_MOVIE_COMMAND = WM_USER + 150;

enum Script { SCRIPT_NONE = 0, SCRIPT_LOGIN = 1, SCRIPT_LOADING = 2 };

// Compared as a whole text: a mask of any other length does not start the scripted login.
constexpr const char* PASSWORD_MASK = "****************";

std::atomic<bool> g_bScripts{false};
std::mutex g_mutex;
std::vector<plat::movie::MovieCall> g_calls;

void Record(int nCtrl, const char* op, const std::string& name, const std::string& value) {
    if (!plat::IsRecording(plat::JournalKind::Movie))
        return;
    std::lock_guard<std::mutex> lock(g_mutex);
    plat::JournalAppend(g_calls, plat::movie::MovieCall{nCtrl, op, name, value});
}

bool EndsWith(const std::string& text, const char* tail) {
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

const char* OrEmpty(const char* psz) {
    return psz != nullptr ? psz : "";
}

} // namespace

CShockwaveFlash::CShockwaveFlash() = default;

CShockwaveFlash::~CShockwaveFlash() {
    // The screen leaves the dialog before it is destroyed, since the dialog was given only a plain
    // pointer to it.
    RemoveScreen();
    if (m_hWnd != nullptr)
        DestroyWindow(m_hWnd);
}

bool CShockwaveFlash::Create(int nCtrlId, int x, int y, int nWidth, int nHeight,
                             CYvDialog* pParent) {
    // The window procedure captures this object, so the window must not outlive it. A second
    // Create keeps the existing window and moves the screen.
    if (m_hWnd == nullptr) {
        m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
            if (msg == WM_MOVIE_COMMAND)
                Deliver();
            return 0;
        });
    }
    m_nCtrlId = nCtrlId;
    if (pParent != nullptr && !m_pScreen) {
        m_pParent = pParent;
        m_pScreen = std::make_unique<CMovieScreen>(*this);
        m_pScreen->SetDlgCtrlID(static_cast<unsigned>(nCtrlId));
        pParent->AddCtrl(m_pScreen.get());
    }
    MoveWindow(x, y, nWidth, nHeight);
    return m_hWnd != nullptr;
}

void CShockwaveFlash::RemoveScreen() {
    if (!m_pScreen)
        return;
    // The dialog may be gone first: it is asked only while the GUI knows it.
    const auto& dialogs = YvGuiMgrQuery()->GetDialogs();
    if (m_pParent && std::find(dialogs.begin(), dialogs.end(), m_pParent) != dialogs.end())
        m_pParent->RemoveCtrl(m_pScreen.get());
    m_pScreen.reset();
    m_pParent = nullptr;
}

void CShockwaveFlash::MoveWindow(int x, int y, int nWidth, int nHeight) {
    if (!m_pScreen)
        return;
    // The rectangle is the parent's client area's: its dialog's corner on.
    RECT rc{};
    if (m_pParent)
        m_pParent->GetWindowRect(rc);
    // With the dialog's corner at (100, 50), a control at (10, 20) lands at (110, 70). Negative
    // sizes become 0.
    m_pScreen->MoveWindow(rc.left + x, rc.top + y, std::max(nWidth, 0), std::max(nHeight, 0));
}

void CShockwaveFlash::SetOwnVariable(const char* pszName, const std::string& value) {
    m_mapVars[OrEmpty(pszName)] = value;
}

void CShockwaveFlash::PutMovie(const char* pszPath) {
    m_strMovie = OrEmpty(pszPath);
    // Cleared before the screen restarts, so that it starts over from empty variables. Commands
    // already pending are kept and still reach the owner.
    m_mapVars.clear();
    m_mapServers.clear();
    m_nPlays = 0;
    m_bScriptDone = false;
    if (m_pScreen)
        m_pScreen->Restart();
    // The slash is part of the match: "data/login.dat" gets the login script, a bare "login.dat"
    // none. Case counts as well.
    m_nScript = EndsWith(m_strMovie, "/login.dat")     ? SCRIPT_LOGIN
                : EndsWith(m_strMovie, "/loading.vns") ? SCRIPT_LOADING
                                                       : SCRIPT_NONE;
    Record(m_nCtrlId, "movie", m_strMovie, "");
}

void CShockwaveFlash::Play() {
    ++m_nPlays;
    Record(m_nCtrlId, "play", m_strMovie, "");
    RunScript("play");
}

void CShockwaveFlash::SetVariable(const char* pszName, const char* pszValue) {
    const std::string name = OrEmpty(pszName);
    m_mapVars[name] = OrEmpty(pszValue);
    Record(m_nCtrlId, "set", name, m_mapVars[name]);
    if (name == "VAR_SERVER") {
        // "<group>#<count>#<names>": kept per group, as each group sets it.
        const std::string& v = m_mapVars[name];
        // atoi stops at the first '#', so "2#3#..." is filed under group 2. A text without a
        // leading number gives 0 and is not filed.
        const int group = std::atoi(v.c_str());
        if (group > 0 && m_mapServers.size() < 256)
            m_mapServers[group] = v;
    }
    if (m_pScreen)
        m_pScreen->OnVariable(name);
    RunScript("set");
}

std::string CShockwaveFlash::GetVariable(const char* pszName) const {
    auto it = m_mapVars.find(OrEmpty(pszName));
    return it != m_mapVars.end() ? it->second : std::string();
}

void CShockwaveFlash::RaiseCommand(const char* pszCommand, const char* pszArgs) {
    m_vecPending.emplace_back(OrEmpty(pszCommand), OrEmpty(pszArgs));
    if (m_hWnd != nullptr)
        PostMessageA(m_hWnd, WM_MOVIE_COMMAND, 0, 0);
}

bool CShockwaveFlash::IsCommandWaiting(const char* pszCommand) const {
    // Without a window nothing is ever delivered.
    if (m_hWnd == nullptr)
        return false;
    const std::string name = OrEmpty(pszCommand);
    return std::any_of(m_vecPending.begin(), m_vecPending.end(),
                       [&](const auto& command) { return command.first == name; });
}

void CShockwaveFlash::Deliver() {
    if (m_vecPending.empty())
        return;
    // Copied and taken off the list before the handler runs: a handler that raises a command or
    // asks IsCommandWaiting finds this one already gone.
    const auto command = m_vecPending.front();
    m_vecPending.erase(m_vecPending.begin());
    Record(m_nCtrlId, "command", command.first, command.second);
    // The owner may destroy the control from its handler: nothing of this
    // object is touched after the call.
    CommandFn fn = m_fnCommand;
    if (fn)
        fn(command.first.c_str(), command.second.c_str());
}

void CShockwaveFlash::RunScript(const char* pszEvent) {
    if (!g_bScripts.load() || m_nScript == SCRIPT_NONE)
        return;
    const bool bPlay = std::strcmp(pszEvent, "play") == 0;
    if (m_nScript == SCRIPT_LOGIN) {
        if (m_bScriptDone || bPlay)
            return;
        // Checked again at every set, so the three variables may come in any order: the set that
        // completes them raises the command. The done flag then holds until PutMovie clears it.
        if (!GetVariable("VAR_LOGINUSER").empty() &&
            GetVariable("VAR_LOGINPASS") == PASSWORD_MASK &&
            !GetVariable("VAR_LASTLOGIN").empty()) {
            m_bScriptDone = true;
            RaiseCommand("CMD_ENTERGAME", "");
        }
        return;
    }
    if (m_nScript == SCRIPT_LOADING && bPlay) {
        // Play counts before it runs the script, so the first call sees 1. A third Play raises
        // nothing until PutMovie sets the count back to 0.
        if (m_nPlays == 1)
            RaiseCommand("CMD_PROGRESS", "50");
        else if (m_nPlays == 2)
            RaiseCommand("CMD_PROGRESS", "100");
    }
}

namespace plat::movie {

std::vector<MovieCall> Calls() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_calls;
}

std::vector<std::string> Values(const std::string& name) {
    std::vector<std::string> out;
    // Calls returns a copy, so the lock is already released while the loop runs.
    for (const MovieCall& call : Calls())
        if (call.op == "set" && call.name == name)
            out.push_back(call.value);
    return out;
}

void Reset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.clear();
}

void SetHeadlessScripts(bool bOn) {
    g_bScripts = bOn;
}

bool HeadlessScripts() {
    return g_bScripts.load();
}

} // namespace plat::movie
