#pragma once
// The loading screen (dialog 492) between entering the game and the first
// frame of the world. Its movie and the game meet halfway: the movie reports
// 50 and waits, the game calls Resume when it is ready, and whichever comes
// second plays the movie on; when the movie reports 100 the screen hides at
// the first 200 ms tick after the hero entered the map.
#include "ui/base/MyYvDialog.h"

#include <functional>
#include <memory>
#include <string>

class CShockwaveFlash;

constexpr unsigned DLG_LOADING = 492;
constexpr const char* LOADING_MOVIE_FILE = "/data2/main/loading.vns";

// The flag the map entry sets (the role-action message's enter-map action),
// and the hero's reset clears; the loading screen reads it.
using MapEnteredFn = bool (*)();

// The folder the login layer's movies load from: the working folder, with
// forward slashes.
std::string LoginMovieFolder();
// A movie control made over the whole window (which takes the movie's size),
// its commands handed to `onCommand`, loading `pszFile` from
// LoginMovieFolder().
std::unique_ptr<CShockwaveFlash>
OpenLoginMovie(CMyYvDialog& wnd, const char* pszFile,
               std::function<void(const char* pszCommand, const char* pszArgs)> onCommand);
// The same for one of the login screens, its commands handed to the
// screen's OnFSCommand.
template <class Screen>
std::unique_ptr<CShockwaveFlash> OpenScreenMovie(Screen& screen, const char* pszFile) {
    return OpenLoginMovie(screen, pszFile, [&screen](const char* pszCommand, const char* pszArgs) {
        screen.OnFSCommand(pszCommand, pszArgs);
    });
}
// Tells the movie the folder it loads its parts from (LoginMovieFolder()).
void SetMovieMainPath(CShockwaveFlash& movie);
// The login screens' 100 ms cursor tick: the movie draws its own cursor only
// while the real one is over `wnd` (and no shown window above covers it).
constexpr unsigned MOVIE_CURSOR_TIMER_MS = 100;
void TellMovieCursor(const CMyYvDialog& wnd, CShockwaveFlash& movie);

class CDlgLoading : public CMyYvDialog {
public:
    CDlgLoading();
    ~CDlgLoading() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // A screen of the login layer, not a game window: the GUI library's bulk
    // closes (leaving the game among them) leave it as it is.
    int OnCloseWindow(int /*nReason*/) override { return 0; }

    // The game's side of the meeting at 50.
    void Resume();
    void SetFlashVar(const char* pszName, const char* pszValue);
    void DestroyMovie();
    void OnFSCommand(const char* pszCommand, const char* pszArgs);
    // Where the screen reads the map-entered flag (the shell installs it).
    void SetMapEnteredSource(MapEnteredFn fn) { m_fnMapEntered = fn; }

    CShockwaveFlash* GetMovie() const { return m_pMovie.get(); }
    bool IsStarted() const { return m_bStarted; }
    bool IsWaitingForMap() const { return m_bTimer; }

private:
    void OnShown() override;

    void OnMapTimer();

    std::unique_ptr<CShockwaveFlash> m_pMovie;
    bool m_bStarted = false;
    bool m_bProgress50 = false;
    bool m_bTimer = false;
    MapEnteredFn m_fnMapEntered = nullptr;
};
