#pragma once
// The movie control that hosts the login screens' movies. No movie file is
// played: the control keeps its movie's variables (texts by name), and the
// movie's commands (FSCommand: a command and an argument text) reach the
// owner through the window queue, as the real control raises them from its
// own message loop, never from inside a call the owner is making. Tests
// raise commands with RaiseCommand; in the program the headless scripts
// below stand in for what the shipped movies do on their own.
//
// Made with a parent dialog, the control is a control of that dialog and
// shows a screen of its own for the movie it plays (movie/MovieScreen.h):
// the login movie a form drawn from the variables the owner sets (server
// groups, servers, account and masked password, remembered accounts, the
// error text) whose clicks raise the commands the real movie raises; the
// loading movie its progress. It shows while its dialog shows.
//
// While the movie journal records (trace/Journal.h, JournalKind::Movie)
// every call is written to it; tests read it back with plat::movie::Calls.
// User-interface thread only: the control belongs to the thread that made it.
#include "window/WinMsg.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CYvDialog;
class CMovieScreen;

class CShockwaveFlash {
public:
    using CommandFn = std::function<void(const char* pszCommand, const char* pszArgs)>;

    CShockwaveFlash();
    ~CShockwaveFlash();
    CShockwaveFlash(const CShockwaveFlash&) = delete;
    CShockwaveFlash& operator=(const CShockwaveFlash&) = delete;

    // Creates the control at the rectangle with its control id, as a
    // control of the parent dialog when one is given. False when its window
    // cannot be made.
    bool Create(int nCtrlId, int x, int y, int nWidth, int nHeight, CYvDialog* pParent = nullptr);
    void MoveWindow(int x, int y, int nWidth, int nHeight);
    // Loads a movie (its full path); the movie's variables start empty.
    void PutMovie(const char* pszPath);
    void Play();
    void SetVariable(const char* pszName, const char* pszValue);
    // The variable's text; the empty text for one never set.
    std::string GetVariable(const char* pszName) const;
    // Where the movie's commands go (the owner's OnFSCommand).
    void SetCommandHandler(CommandFn fn) { m_fnCommand = std::move(fn); }

    // Queues a command of the movie; the owner gets it at the next pump of
    // the window queue. Null texts count as empty.
    void RaiseCommand(const char* pszCommand, const char* pszArgs);
    // Whether the command waits for the next pump (raised, not yet
    // delivered).
    bool IsCommandWaiting(const char* pszCommand) const;

    const std::string& GetMovie() const { return m_strMovie; }
    int GetPlayCount() const { return m_nPlays; }
    int GetCtrlId() const { return m_nCtrlId; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The screen the control shows; null without a parent dialog.
    CMovieScreen* GetScreen() const { return m_pScreen.get(); }

    // The values VAR_SERVER was given, by group number (it is set once per
    // group).
    const std::map<int, std::string>& GetServerLists() const { return m_mapServers; }
    // Sets a variable as the movie itself does (not the owner's call: no
    // journal entry, no script).
    void SetOwnVariable(const char* pszName, const std::string& value);

private:
    void Deliver();
    void RunScript(const char* pszEvent);
    void RemoveScreen();

    HWND m_hWnd = nullptr;
    int m_nCtrlId = 0;
    int m_nPlays = 0;
    std::string m_strMovie;
    std::map<std::string, std::string> m_mapVars;
    std::vector<std::pair<std::string, std::string>> m_vecPending;
    CommandFn m_fnCommand;
    // The headless script that matches the movie, when the scripts are on.
    int m_nScript = 0;
    bool m_bScriptDone = false;
    std::map<int, std::string> m_mapServers;
    CYvDialog* m_pParent = nullptr;
    std::unique_ptr<CMovieScreen> m_pScreen;
};

namespace plat::movie {

// The movie controls' calls, oldest first.
struct MovieCall {
    int ctrl = 0;      // the control's id
    std::string op;    // "movie", "play", "set", "command" (delivered to the owner)
    std::string name;  // the path, the variable or the command
    std::string value; // the variable's value or the command's argument
};
std::vector<MovieCall> Calls();
// The values a variable was set to, oldest first.
std::vector<std::string> Values(const std::string& name);
void Reset();

// The headless scripts, off unless switched on (the program without a
// screen switches them on):
// - the login movie ("login.dat") raises "CMD_ENTERGAME" once, when a
//   command-line login has filled VAR_LOGINUSER, the 16-asterisk
//   VAR_LOGINPASS and VAR_LASTLOGIN;
// - the loading movie ("loading.vns") answers its first Play with
//   "CMD_PROGRESS" "50" and the next with "CMD_PROGRESS" "100".
void SetHeadlessScripts(bool bOn);
bool HeadlessScripts();

} // namespace plat::movie
