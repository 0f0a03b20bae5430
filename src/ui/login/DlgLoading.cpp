/*
 * Plays the loading movie in step with the game, and holds the helpers with which login screens
 * open a movie and tell it its folder and the cursor's place. OnShown opens a fresh movie that
 * stands until the first Resume. After that, m_bProgress50 records that either Resume or the
 * movie's 50 has arrived, and the other one plays the movie on. The movie's 100 starts a timer,
 * and OnMapTimer polls the installed function until it may hide the window.
 */
#include "ui/login/DlgLoading.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "movie/ShockwaveFlash.h"
#include "ui/login/DlgLogin.h"
#include "ui/login/LoginLinks.h"
#include "window/Window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uintptr_t TIMER_MAP_ENTERED = 120;
constexpr unsigned TIMER_MAP_ENTERED_MS = 200;

} // namespace

CDlgLoading::CDlgLoading() : CMyYvDialog(DLG_LOADING) {}

CDlgLoading::~CDlgLoading() {
    if (m_hWnd != nullptr)
        KillTimer(m_hWnd, TIMER_MAP_ENTERED);
    DestroyMovie();
}

LRESULT CDlgLoading::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && wParam == TIMER_MAP_ENTERED) {
        OnMapTimer();
        return 0;
    }
    if (msg == WM_RBUTTONDOWN)
        return 0; // never reaches the movie
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

// The old movie goes first because DestroyMovie also clears the start and halfway flags, without
// which a second showing would take its first Resume for a later one.
void CDlgLoading::OnShown() {
    DestroyMovie();
    m_pMovie = OpenScreenMovie(*this, LOADING_MOVIE_FILE);
    SetMovieMainPath(*m_pMovie);
}

void CDlgLoading::DestroyMovie() {
    m_pMovie.reset();
    m_bStarted = false;
    m_bProgress50 = false;
}

// The first call starts the movie. A later one plays it on if the 50 has come, and otherwise
// leaves the flag for OnFSCommand to find. The flag is not cleared on use; only DestroyMovie
// resets it.
void CDlgLoading::Resume() {
    if (!m_pMovie)
        return;
    if (!m_bStarted) {
        m_pMovie->Play();
        m_bStarted = true;
    } else if (m_bProgress50) {
        m_pMovie->Play();
    } else {
        m_bProgress50 = true;
    }
}

void CDlgLoading::SetFlashVar(const char* pszName, const char* pszValue) {
    if (m_pMovie)
        m_pMovie->SetVariable(pszName, pszValue);
}

void CDlgLoading::OnFSCommand(const char* pszCommand, const char* pszArgs) {
    if (pszCommand == nullptr)
        return;
    const char* args = pszArgs != nullptr ? pszArgs : "";
    if (std::strcmp(pszCommand, "CMD_PROGRESS") == 0) {
        if (std::strcmp(args, "100") == 0) {
            if (m_hWnd != nullptr)
                SetTimer(m_hWnd, TIMER_MAP_ENTERED, TIMER_MAP_ENTERED_MS);
            m_bTimer = true;
        } else if (std::strcmp(args, "50") == 0) {
            if (m_bProgress50 && m_pMovie)
                m_pMovie->Play();
            else
                m_bProgress50 = true;
        }
    } else if (std::strcmp(pszCommand, "CMD_EXITOK") == 0) {
        PostMainDlgCmd(UICMD_ESCAPE, 1);
    }
}

// With no function installed, or while it answers false, the timer simply keeps ticking and the
// screen stays up.
void CDlgLoading::OnMapTimer() {
    if (m_fnMapEntered == nullptr || !m_fnMapEntered())
        return;
    if (m_hWnd != nullptr)
        KillTimer(m_hWnd, TIMER_MAP_ENTERED);
    m_bTimer = false;
    ShowLoginWindow(*this, false);
}

// Returns an empty string when the working folder cannot be read. There is normally no trailing
// slash, so file names passed to OpenLoginMovie begin with one: "/opt/game" and
// "/data2/main/loading.vns" join directly.
std::string LoginMovieFolder() {
    char buf[4096] = {};
    if (getcwd(buf, sizeof buf) == nullptr)
        return {};
    std::string s = buf;
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

std::unique_ptr<CShockwaveFlash>
OpenLoginMovie(CMyYvDialog& wnd, const char* pszFile,
               std::function<void(const char* pszCommand, const char* pszArgs)> onCommand) {
    wnd.MoveWindow(0, 0, LOGIN_MOVIE_WIDTH, LOGIN_MOVIE_HEIGHT);
    auto pMovie = std::make_unique<CShockwaveFlash>();
    pMovie->Create(LOGIN_MOVIE_CTRL_ID, 0, 0, LOGIN_MOVIE_WIDTH, LOGIN_MOVIE_HEIGHT, &wnd);
    // The handler is set before the file is loaded, so that a command sent during loading already
    // has a receiver.
    pMovie->SetCommandHandler(std::move(onCommand));
    pMovie->PutMovie((LoginMovieFolder() + pszFile).c_str());
    return pMovie;
}

void SetMovieMainPath(CShockwaveFlash& movie) {
    movie.SetVariable("VAR_MAINPATH", LoginMovieFolder().c_str());
}

void TellMovieCursor(const CMyYvDialog& wnd, CShockwaveFlash& movie) {
    if (!wnd.IsWindowVisible())
        return;
    // A hide right after the show would take the cursor away again each
    // tick, so the hide is told only when the cursor is elsewhere.
    bool bOver = false;
    if (IYvGuiMgr* gui = YvGuiMgrQuery()) {
        // The topmost shown window under the cursor decides.
        const POINT pt = gui->GetCursorPos();
        const auto& dialogs = gui->GetDialogs();
        // Walks from the back of the list and stops at the first hit, so another window covering
        // wnd leaves bOver false. Without a GUI manager the movie is told to hide its cursor.
        for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
            if ((*it)->IsWindowVisible() && (*it)->PtInWindow(pt)) {
                bOver = *it == &wnd;
                break;
            }
        }
    }
    movie.SetVariable(bOver ? "CMD_MOUSESHOW" : "CMD_MOUSEHIDE", "");
}
