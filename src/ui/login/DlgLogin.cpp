/*
 * Runs the login form, a movie that shows the fields while this class holds their values.
 * SetFlashVar sends text to the movie, its commands come back through OnFSCommand, and Process
 * feeds it typed keys while it is shown. CMD_ENTERGAME leads to EnterGame, which checks the fields
 * and requests the next game state. ConnectServer is then meant to be called repeatedly until the
 * login delay is over and the connection stands, and SendLogin sends the account, password and
 * server name. Those steps share m_account, m_password and m_chosen.
 */
#include "ui/login/DlgLogin.h"

#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/GameStateLink.h"
#include "foundation/SafeFormat.h"
#include "foundation/SettingRange.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "movie/ShockwaveFlash.h"
#include "profile/Profile.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/login/DlgAccountWarning.h"
#include "ui/login/DlgLoading.h"
#include "ui/login/LoginLinks.h"
#include "ui/login/ServerDownload.h"
#include "window/Window.h"
#include "world/GameMain.h"
#include "world/TextQueue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string.h>
#include <unistd.h>

namespace {

// The quick-save region and server are list positions.
constexpr int QUICKSAVE_MAX_INDEX = 9999;

constexpr std::uintptr_t TIMER_MOUSE = 1;
constexpr unsigned TIMER_MOUSE_MS = MOVIE_CURSOR_TIMER_MS;
// The limit goes both to the keyboard's Init and into TypeField's message about a full field, so
// the two have to be chosen by the same test: a non-zero account type takes the OEM value.
constexpr int ACCOUNT_LIMIT_OEM = 31;
constexpr int ACCOUNT_LIMIT = 15;
constexpr unsigned ACCOUNT_RECORD_SIZE = 1024;
constexpr unsigned CONNECT_LEAD_MS = 1000;

// The current folder with '/' separators, as the movies take their paths.
// A whole decimal integer within int; anything else is refused.
bool ParseInt(const char* psz, int& value) {
    if (psz == nullptr || *psz == '\0')
        return false;
    // strtol reports overflow only through errno and never clears it, so an old error would
    // otherwise refuse a good number. "12x" is refused because end stops at the x, and the int
    // bounds matter where long is wider than int.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(psz, &end, 10);
    if (errno != 0 || end == psz || *end != '\0' || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Gives readable access to an encrypted string for the length of a scope. The destructor wipes the
// buffer with explicit_bzero, which the compiler may not drop as it could a plain memset on a
// dying object. Copying is disabled so the text does not spread to further buffers, and the
// pointer from Get must not outlive the object.
class CPlainCopy {
public:
    explicit CPlainCopy(const CEncryptData& data) { data.GetString(m_buf, sizeof m_buf); }
    ~CPlainCopy() { explicit_bzero(m_buf, sizeof m_buf); }
    CPlainCopy(const CPlainCopy&) = delete;
    CPlainCopy& operator=(const CPlainCopy&) = delete;
    char* Get() { return m_buf; }
    int Length() const { return static_cast<int>(std::strlen(m_buf)); }

private:
    char m_buf[MAXESTR] = {};
};

// Brings a caret or selection back inside a text that may have become shorter: 7 and 9 on a text
// of 5 both become 5. The ends are limited separately and are not put in order.
void Clamp(int& nStart, int& nEnd, int nLength) {
    nStart = std::clamp(nStart, 0, nLength);
    nEnd = std::clamp(nEnd, 0, nLength);
}

} // namespace

CDlgLogin::CDlgLogin() : CMyYvDialog(DLG_LOGIN), m_dwLastConnect(timeGetTime()) {}

CDlgLogin::~CDlgLogin() {
    if (m_hWnd != nullptr)
        KillTimer(m_hWnd, TIMER_MOUSE);
    DestroyMovie();
    // The monitor goes first because it was given a bare pointer to the sink, and the sink refers
    // to this dialog. Were the popup destroyed earlier, a late warning could make a new one
    // through OnMonitorWarning.
    if (m_pMonitor != nullptr) {
        m_pMonitor->Reset();
        m_pMonitor->Release();
        m_pMonitor = nullptr;
    }
    m_pWarning.reset();
    m_pSink.reset();
    m_serverList.Clear();
}

int CDlgLogin::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    int nType = 0;
    IniGetInt(OEM_INI_FILE, "AccountSetup", "Type", &nType, false);
    m_nAccountType = nType;
    // The local test mode never logs in: it needs no server list.
    const bool bLocal = RoleDataQuery()->IsLocalMode() != 0;
    // Local mode counts as loaded, which skips both the reading below and the complaint about a
    // missing list.
    bool bLoaded = bLocal;
    const char* pszList = nType != 0 ? OEM_SERVER_LIST_FILE : SERVER_LIST_FILE;
    if (!bLocal && nType != 0) {
        bLoaded = m_serverList.Load(OEM_SERVER_LIST_FILE);
        m_bKeyMapping = false;
    } else if (!bLocal) {
        // A failed download is no error in itself: the list file already on disk is read instead.
        // A fresh list has to be installed before Load for this session to use it.
        if (DownloadServerList(GAME_SETUP_INI))
            InstallDownloadedServerList();
        bLoaded = m_serverList.Load(SERVER_LIST_FILE);
        const char* pszLanguage = GameDataSetQuery()->GetLanguageName();
        if (pszLanguage != nullptr && std::strcmp(pszLanguage, "English") == 0)
            m_bKeyMapping = false;
    }
    if (!bLoaded && LoginCommandLine().nWords >= 4) {
        // A login from the command line has no one to choose another
        // server: it cannot start, and says why.
        const bool bExists = access(plat::data::FindDataFile(pszList).c_str(), R_OK) == 0;
        m_strCommandLineRefusal =
            bExists ? std::string("the server list ") + pszList + " holds no server group"
                    : std::string("there is no server list ") + pszList;
    } else if (!bLoaded) {
        LoginMessageBox(TEXT_NO_SERVER_GROUP, TEXT_LOGIN_CAPTION);
    }
    int nMonitor = 0;
    IniGetInt(COMMON_INI, "OpenMirrin", "State", &nMonitor, false);
    m_nMonitor = nMonitor;
    // The monitor warns through the sink; the first warning makes the popup.
    if (m_nMonitor != 0 && m_pMonitor == nullptr) {
        m_pSink = std::make_unique<CMonitorSink>(*this);
        m_pMonitor = CreateMonitorManager(m_pSink.get());
    }
    if (m_hWnd != nullptr)
        SetTimer(m_hWnd, TIMER_MOUSE, TIMER_MOUSE_MS);
    m_bInitialised = true;
    return 1;
}

LRESULT CDlgLogin::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    constexpr WPARAM IDOK = 1;
    constexpr WPARAM IDCANCEL = 2;
    switch (msg) {
    case WM_TIMER:
        if (wParam == TIMER_MOUSE) {
            OnMouseTimer();
            return 0;
        }
        break;
    case WM_COMMAND: // Enter and Escape never close the login window
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            return 0;
        break;
    case WM_RBUTTONDOWN: // never reaches the movie
        return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
        // The casts to short keep coordinates left of or above the window negative. The message is
        // only noted here and still goes on to the base class.
        SetMousePick(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                     msg == WM_LBUTTONDOWN ? 1 : 0);
        break;
    default:
        break;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgLogin::OnMouseTimer() {
    if (m_pMovie)
        TellMovieCursor(*this, *m_pMovie);
}

void CDlgLogin::OnShown() {
    m_bShown = true;
    // Every showing starts unconnected, so the next ConnectServer opens a new connection instead
    // of returning at once.
    m_bConnected = false;
    if (RoleDataQuery()->IsLocalMode() == 0) {
        m_keyboard.Init(m_hWnd, m_nAccountType != 0 ? ACCOUNT_LIMIT_OEM : ACCOUNT_LIMIT);
        m_keyboard.SetMappingEnabled(m_bKeyMapping);
    }
    // Hiding the form keeps its movie, so this runs only for the first showing or after
    // DestroyMovie; the fields otherwise stay as they were.
    if (!m_pMovie)
        ResetMovie();
    CPlainCopy account(m_account);
    m_keyboard.SetKeyText(account.Get());
    SetFlashVar("VAR_MUSICSWITCH", "1");
}

void CDlgLogin::OnHidden() {
    m_bShown = false;
    m_keyboard.Release();
    SetFlashVar("VAR_MUSICSWITCH", "0");
}

// Brings the form back whenever it is found hidden, so it must be called only while the login form
// is supposed to be up.
int CDlgLogin::Process() {
    if (!IsWindowVisible())
        ShowLoginWindow(*this, true);
    if (m_bShown)
        ProcessTyping();
    return 0;
}

// ---- The movie. ----

CShockwaveFlash* CDlgLogin::CreateMovie() {
    // An existing movie is returned untouched. The settings and the account record below are
    // therefore read again only through ResetMovie.
    if (m_pMovie)
        return m_pMovie.get();
    m_pMovie = OpenScreenMovie(*this, LOGIN_MOVIE_FILE);
    m_pMovie->Play();

    const int nRegion =
        SettingOrDefault(GAME_SETUP_INI, "QuickSave", "Region",
                         GetPrivateProfileIntA("QuickSave", "Region", -1, GAME_SETUP_INI), -1, -1,
                         QUICKSAVE_MAX_INDEX);
    const int nServer =
        SettingOrDefault(GAME_SETUP_INI, "QuickSave", "Server",
                         GetPrivateProfileIntA("QuickSave", "Server", -1, GAME_SETUP_INI), -1, -1,
                         QUICKSAVE_MAX_INDEX);
    // -1 stands for nothing saved, which is also what CMD_DELETESAVE writes. A region without a
    // server is no use, so both must be present.
    if (nRegion >= 0 && nServer >= 0) {
        m_pMovie->SetVariable("VAR_SAVEREGION", std::to_string(nRegion).c_str());
        m_pMovie->SetVariable("VAR_SAVESERVER", std::to_string(nServer).c_str());
    }
    const std::string region = BuildRegionVar(SERVER_LIST_FILE);
    if (!region.empty()) {
        m_pMovie->SetVariable("VAR_REGION", region.c_str());
        // The same variable is set once for each string, so the movie has to take in every
        // assignment; the last value alone would not give the whole list.
        for (const std::string& servers : BuildServerVars(SERVER_LIST_FILE))
            m_pMovie->SetVariable("VAR_SERVER", servers.c_str());
    }
    SetMovieMainPath(*m_pMovie);
    // A negative or huge delay would keep the login waiting for good.
    m_dwLoginDelay = static_cast<unsigned>(SettingOrDefault(
        GAME_SETUP_INI, "LoginServer", "LoginDelay",
        GetPrivateProfileIntA("LoginServer", "LoginDelay", static_cast<int>(LOGIN_DEFAULT_DELAY_MS),
                              GAME_SETUP_INI),
        static_cast<int>(LOGIN_DEFAULT_DELAY_MS), 0, LOGIN_MAX_DELAY_MS));

    char szRecord[ACCOUNT_RECORD_SIZE] = {};
    GetPrivateProfileStringA("Account", "AccountRecord", "", szRecord, sizeof szRecord,
                             GAME_SETUP_INI);
    if (szRecord[0] != '\0') {
        m_pMovie->SetVariable("VAR_SETRECACCOUNT", szRecord);
        m_accounts.clear();
        const std::string record = szRecord;
        std::size_t from = 0;
        // Splits at each bar. For "ann|bob" the first pass finds the bar at 3 and stores "ann";
        // the second starts at 4, finds none, stores "bob" and ends. Empty pieces are kept.
        for (;;) {
            const std::size_t bar = record.find('|', from);
            m_accounts.push_back(record.substr(from, bar == std::string::npos ? bar : bar - from));
            if (bar == std::string::npos)
                break;
            from = bar + 1;
        }
        // The last entry is the one recorded most recently, since RecordAccount appends, so it
        // becomes the proposed account.
        SetAccountText(m_accounts.empty() ? std::string() : m_accounts.back());
        m_pMovie->SetVariable("VAR_LOGINUSER", AccountText().c_str());
    } else {
        m_pMovie->SetVariable("VAR_LOGINUSER", "");
    }
    m_pMovie->SetVariable("VAR_LOGINPASS", "");
    return m_pMovie.get();
}

// The order matters: CreateMovie fills in the recorded account and an empty password, and
// ApplyCommandLine must come after it to put the command line's login over them.
void CDlgLogin::ResetMovie() {
    DestroyMovie();
    CreateMovie();
    ApplyCommandLine();
}

void CDlgLogin::ApplyCommandLine() {
    const SLoginCommandLine& cl = LoginCommandLine();
    // Three words are enough for account and password; the fourth adds the server.
    if (cl.nWords >= 3) {
        m_bCommandLine = true;
        SetAccountText(cl.strAccount);
        m_password.CopyFrom(cl.password);
    }
    if (cl.nWords >= 4) {
        m_chosen.strName = cl.strServer;
        int nGroup = 0;
        int nServer = 0;
        // The pending flag is shared by reference and cleared on success, so a later movie reset
        // does not replace a server the player has picked since. After a miss it stays set and the
        // next reset looks again.
        if (LoginServerLookupPending() &&
            m_serverList.Find(cl.strServer.c_str(), nGroup, nServer)) {
            m_nGroup = nGroup;
            m_nServer = nServer;
            m_chosen =
                ReadServer(m_serverList.GetPath().c_str(), nGroup, nServer, SERVER_DEFAULT_PORT);
            // ReadServer has just replaced the whole record, so the name is set back to the one
            // given on the command line.
            m_chosen.strName = cl.strServer;
            LoginServerLookupPending() = false;
        } else if (LoginServerLookupPending()) {
            LogMsg("The server %s of the command line is not in the server list.",
                   cl.strServer.c_str());
            // A reason already stored by OnInitDialog, such as a missing list, is the root of this
            // failure and is kept.
            if (m_strCommandLineRefusal.empty())
                m_strCommandLineRefusal =
                    "the server " + cl.strServer + " is not in the server list " +
                    (m_serverList.GetPath().empty() ? std::string(SERVER_LIST_FILE)
                                                    : m_serverList.GetPath());
        }
    }
    // Zero means that nothing was chosen. Group 1 and server 3 go to the movie as "1_3".
    if (m_nGroup != 0 && m_nServer != 0)
        SetFlashVar("VAR_LASTLOGIN",
                    (std::to_string(m_nGroup) + "_" + std::to_string(m_nServer)).c_str());
    ApplyServerChoice();
}

// The account fields after a server choice: the command line's login, or
// the typed account with an empty password.
void CDlgLogin::ApplyServerChoice() {
    if (m_bCommandLine) {
        const SLoginCommandLine& cl = LoginCommandLine();
        SetAccountText(cl.strAccount);
        SetFlashVar("VAR_LOGINUSER", cl.strAccount.c_str());
        m_password.CopyFrom(cl.password);
        // The movie gets a fixed mask here, not one sized to the password. SetPasswordMask leaves
        // it alone in this mode.
        SetFlashVar("VAR_LOGINPASS", LOGIN_PASSWORD_MASK);
    } else {
        SetFlashVar("VAR_LOGINUSER", AccountText().c_str());
        m_password.SetString("");
        SetFlashVar("VAR_LOGINPASS", "");
    }
}

void CDlgLogin::DestroyMovie() {
    m_pMovie.reset();
}

// Returns 0 when the monitor is switched off, the configured value when it is on but no monitor
// object could be made, and otherwise the result of the check. The current account is added last
// even if the record already holds it, so it can be passed twice.
int CDlgLogin::ReportAccounts() {
    if (m_nMonitor == 0)
        return 0;
    if (m_pMonitor == nullptr)
        return m_nMonitor;
    m_pMonitor->Reset();
    m_pMonitor->Start();
    for (const std::string& account : m_accounts)
        m_pMonitor->AddAccount(account.c_str());
    m_pMonitor->AddAccount(AccountText().c_str());
    return m_pMonitor->Check();
}

void CDlgLogin::OnMonitorWarning(int /*nCode*/, int nKind) {
    // The popup is made once and then reused. Kinds other than 1 and 2 may create it but do not
    // show it.
    if (!m_pWarning) {
        m_pWarning = std::make_unique<CDlgAccountWarning>();
        m_pWarning->Create();
    }
    if (nKind == 1 || nKind == 2)
        m_pWarning->ShowWarning("", nKind);
}

void CDlgLogin::SetFlashVar(const char* pszName, const char* pszValue) {
    if (m_pMovie)
        m_pMovie->SetVariable(pszName, pszValue);
}

void CDlgLogin::SetAccountText(const std::string& text) {
    // Cut to leave room for the terminating zero in a buffer of MAXESTR, the size CPlainCopy reads
    // it back into.
    m_account.SetString(text.substr(0, MAXESTR - 1).c_str());
}

std::string CDlgLogin::AccountText() const {
    CPlainCopy account(m_account);
    return account.Get();
}

// ---- The movie's commands. ----

void CDlgLogin::OnFSCommand(const char* pszCommand, const char* pszArgs) {
    if (pszCommand == nullptr)
        return;
    const char* args = pszArgs != nullptr ? pszArgs : "";
    const std::string cmd = pszCommand;
    // The two selection commands are recognised anywhere inside the command's text, while all
    // those below must match it whole.
    if (cmd.find("CMD_SELECTGROUP") != std::string::npos) {
        m_nGroup = std::atoi(args);
    } else if (cmd.find("CMD_SELECTSERVER") != std::string::npos) {
        m_nServer = std::atoi(args);
        // The server is looked up within m_nGroup, so the group's command has to arrive before the
        // server's. Applying the choice also empties a typed password, which then has to be
        // entered again.
        const SChosenServer server =
            ReadServer(m_serverList.GetPath().c_str(), m_nGroup, m_nServer, 0);
        m_chosen.strName = server.strName;
        m_chosen.strIp = server.strIp;
        m_chosen.nPort = server.nPort;
        ApplyServerChoice();
    } else if (cmd == "CMD_SELECTACCOUNT" || cmd == "VAR_LOGINUSER") {
        SetAccountText(args);
    } else if (cmd == "CMD_EXITOK") {
        PostMainDlgCmd(UICMD_ESCAPE, 1);
    } else if (cmd == "CMD_ENTERGAME") {
        // Cleared before the attempt so that a 50 left from an earlier one cannot count towards
        // this one.
        m_bProgress50 = false;
        EnterGame();
        // EnterGame returns nothing; the game state shows whether it went through. After a
        // refusal, such as an empty field, the loading screen stays away.
        if (GameState() == GAMESTATE_ACCOUNT_ANSWER && m_pLoading != nullptr)
            ShowLoginWindow(*m_pLoading, true);
    } else if (cmd == "CMD_RETURN") {
        // nothing
    } else if (cmd == "CMD_RECORDACCOUNT") {
        RecordAccount();
    } else if (cmd == "CMD_CLEARACCOUNT") {
        ClearAccount();
    } else if (cmd == "CMD_TEXTSELECT") {
        if (m_pMovie) {
            // These positions are what TypeField edits at. ProcessTyping holds back the keys while
            // this command is still waiting.
            m_nSelStart = std::atoi(m_pMovie->GetVariable("VAR_STARTTOVC").c_str());
            m_nSelEnd = std::atoi(m_pMovie->GetVariable("VAR_ENDTOVC").c_str());
        }
    } else if (cmd == "CMD_SAVEREGION" || cmd == "CMD_SAVESERVER") {
        // The movie's text goes into the settings only as a number.
        int n = 0;
        if (!ParseInt(args, n)) {
            LogMsg("%s ignored: its value is no integer.", cmd.c_str());
            return;
        }
        WritePrivateProfileStringA("QuickSave", cmd == "CMD_SAVEREGION" ? "Region" : "Server",
                                   std::to_string(n).c_str(), GAME_SETUP_INI);
    } else if (cmd == "CMD_DELETESAVE") {
        WritePrivateProfileStringA("QuickSave", "Region", "-1", GAME_SETUP_INI);
        WritePrivateProfileStringA("QuickSave", "Server", "-1", GAME_SETUP_INI);
    } else if (cmd == "CMD_PROGRESS") {
        if (std::strcmp(args, "100") == 0) {
            SetFlashVar("VAR_LOGINRETURN", "");
            ShowLoginWindow(*this, false);
        } else if (std::strcmp(args, "50") == 0) {
            // The first 50 only leaves a mark; the movie is answered when the mark is already
            // there, so it goes on after the second of the two events.
            if (m_bProgress50)
                SetFlashVar("VAR_PROGRESS", "50");
            else
                m_bProgress50 = true;
        }
    }
}

// Joins with the bar at which CreateMovie splits. An empty list writes an empty string, which
// CreateMovie treats as no record.
void CDlgLogin::WriteAccountRecord() {
    std::string record;
    for (std::size_t i = 0; i < m_accounts.size(); ++i) {
        if (i > 0)
            record += "|";
        record += m_accounts[i];
    }
    WritePrivateProfileStringA("Account", "AccountRecord", record.c_str(), GAME_SETUP_INI);
    SetFlashVar("VAR_SETRECACCOUNT", record.c_str());
}

void CDlgLogin::RecordAccount() {
    const std::string account = AccountText();
    if (account.empty())
        return;
    // Removing the account before appending it avoids duplicates and moves it to the end:
    // recording "ann" in "ann|bob|cid" gives "bob|cid|ann". The loop then drops the oldest entries
    // until one place is free, so the list never exceeds LOGIN_MAX_ACCOUNTS.
    m_accounts.erase(std::remove(m_accounts.begin(), m_accounts.end(), account), m_accounts.end());
    while (m_accounts.size() > LOGIN_MAX_ACCOUNTS - 1)
        m_accounts.pop_front();
    m_accounts.push_back(account);
    WriteAccountRecord();
    SetFlashVar("VAR_LOGINUSER", m_accounts.back().c_str());
}

void CDlgLogin::ClearAccount() {
    const std::string account = AccountText();
    auto it = std::find(m_accounts.begin(), m_accounts.end(), account);
    // An account that was typed but never recorded is left in the field. Only after a real removal
    // does the newest remaining entry take its place.
    if (account.empty() || it == m_accounts.end())
        return;
    m_accounts.erase(it);
    WriteAccountRecord();
    SetAccountText(m_accounts.empty() ? std::string() : m_accounts.back());
    SetFlashVar("VAR_LOGINUSER", AccountText().c_str());
}

// ---- Entering and connecting. ----

void CDlgLogin::EnterGame() {
    if (GameState() != GAMESTATE_LOGIN)
        return;
    // The error box has no window of its own here: the form also shows its
    // text where it shows the login's other answers.
    if (m_account.GetLength() == 0) {
        LoginMessageBox(TEXT_EMPTY_ACCOUNT, TEXT_LOGIN_CAPTION);
        SetLoginError(GameDataSetQuery()->GetStr(TEXT_EMPTY_ACCOUNT));
        return;
    }
    if (m_password.GetLength() == 0) {
        LoginMessageBox(TEXT_EMPTY_PASSWORD, TEXT_LOGIN_CAPTION);
        SetLoginError(GameDataSetQuery()->GetStr(TEXT_EMPTY_PASSWORD));
        return;
    }
    const unsigned now = timeGetTime();
    // After a long pause the clock is set so that only the lead remains to wait. With a delay of
    // 5000, now 50000 and the last attempt at 10000, it becomes 46000, and ConnectServer goes
    // ahead from 51000. An attempt within the delay keeps its remaining wait. The unsigned
    // difference stays right when the millisecond counter wraps.
    if (now - m_dwLastConnect > m_dwLoginDelay)
        m_dwLastConnect = now - m_dwLoginDelay + CONNECT_LEAD_MS;
    // Emptied before the state changes, so that answers left from an earlier login are not taken
    // for this one's.
    g_objLoginTextQueue.Clear();
    RequestGameState(GAMESTATE_ACCOUNT_ANSWER);
    ShowLoginWindow(*this, false);
}

// False means either that the delay is still running or that the attempt failed, so the caller can
// just ask again later. Once connected it returns true at once, until SetLoginError or a new
// showing clears the flag.
bool CDlgLogin::ConnectServer() {
    if (m_bConnected)
        return true;
    const unsigned now = timeGetTime();
    if (now - m_dwLastConnect < m_dwLoginDelay) {
        if (IsWindowVisible())
            ShowLoginWindow(*this, false);
        return false;
    }
    // Stamped before the attempt, so a failed connection also has to wait out the full delay
    // before the next.
    m_dwLastConnect = now;
    WritePrivateProfileStringA("Group", "GroupRecord", std::to_string(m_nGroup).c_str(),
                               GAME_SETUP_INI);
    WritePrivateProfileStringA("Server", "ServerRecord", std::to_string(m_nServer).c_str(),
                               GAME_SETUP_INI);
    CGameLogin login;
    if (login.ConnectServer(m_chosen.strIp.c_str(), m_chosen.nPort) != 0)
        return false;
    SetCurrentServerName(m_chosen.strName.c_str());
    m_bConnected = true;
    return true;
}

void CDlgLogin::SendLogin() {
    const int nOrvak = GetPrivateProfileIntA("AccountServer", "Orvak", 1, GAME_SETUP_INI);
    const int nOemFunc = GetPrivateProfileIntA("OemFunc", "Type", 0, OEM_INI_FILE);
    // Only the lowest bit is tested; other bits may be set as well. The lowered text is stored
    // back into m_account, so the form's later reads see it too. The cast to unsigned char is
    // required, as tolower is undefined for negative values.
    if (nOemFunc & 1) {
        CPlainCopy account(m_account);
        for (char* p = account.Get(); *p != '\0'; ++p)
            *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        m_account.SetString(account.Get());
    }
    CGameLogin login;
    constexpr std::uint32_t kLoginValue = 5;
    if (nOrvak != 0)
        login.GameLoginServerEx(kLoginValue, &m_account, &m_password, m_chosen.strName.c_str());
    else
        login.GameLoginServerEx(&m_account, &m_password, m_chosen.strName.c_str());
}

void CDlgLogin::ClearPassword() {
    ++m_nPasswordClears;
    m_password.SetString("");
    SetFlashVar("VAR_LOGINPASS", "");
}

void CDlgLogin::SetLoginError(const char* pszText) {
    // An error ends the current attempt: without this, the next ConnectServer would report the old
    // connection as still standing.
    m_bConnected = false;
    m_strError = pszText != nullptr ? pszText : "";
    SetFlashVar("VAR_LOGINERROR", m_strError.c_str());
}

void CDlgLogin::SendEscapeKey() {
    // The same value the typing code sends for Escape; Enter is sent as "1".
    SetFlashVar("VAR_SETKEYDOWN", "0");
}

// ---- Typing. ----

void CDlgLogin::SetPasswordMask(int nLength) {
    if (m_bCommandLine)
        return;
    SetFlashVar("VAR_LOGINPASS",
                std::string(static_cast<std::size_t>(std::max(nLength, 0)), '*').c_str());
}

void CDlgLogin::ProcessTyping() {
    if (!m_pMovie)
        return;
    // A click on a field moves the focus at once but gives its caret by a
    // command that comes with the next pump: a key taken before it would go
    // where the caret was in the other field, and the caret would then move
    // back before it. The keys wait in the keyboard, in their order.
    if (m_pMovie->IsCommandWaiting("CMD_TEXTSELECT"))
        return;
    const std::string focus = m_pMovie->GetVariable("VAR_FOCUS");
    if (focus == "1") {
        TypeField(false);
    } else if (focus == "2") {
        TypeField(true);
    } else {
        int nStart = m_nSelStart;
        int nEnd = m_nSelEnd;
        // With neither field in focus the keys go to a throwaway text and copies of the caret, so
        // they are used up without changing the account, the password or the selection. Only Enter
        // and Escape still reach the movie.
        CEncryptData scratch;
        m_keyboard.SetText(scratch, nullptr);
        m_keyboard.Process(nStart, nEnd, 0);
        if (m_keyboard.IsKeyDown(SCAN_ENTER) || m_keyboard.IsKeyDown(SCAN_NUMPAD_ENTER))
            SetFlashVar("VAR_SETKEYDOWN", "1");
        if (m_keyboard.IsKeyDown(SCAN_ESCAPE))
            SetFlashVar("VAR_SETKEYDOWN", "0");
    }
}

void CDlgLogin::TypeField(bool bPassword) {
    CEncryptData& field = bPassword ? m_password : m_account;
    if (!bPassword) {
        m_keyboard.SetText(m_account, nullptr);
    } else if (!m_bCommandLine) {
        CPlainCopy account(m_account);
        // If the keyboard does not accept the stored password together with this account, it is
        // emptied here and in the movie, so the two keep showing the same.
        if (!m_keyboard.SetText(m_password, account.Get())) {
            m_password.SetString("");
            SetFlashVar("VAR_LOGINPASS", "");
        }
    }
    // The text may have shrunk since the movie reported the caret: a password emptied just above
    // moves a caret at 6 to 0.
    Clamp(m_nSelStart, m_nSelEnd, field.GetLength());
    const int nResult = m_keyboard.Process(m_nSelStart, m_nSelEnd, 0);
    if (nResult == KEYBOARD_TEXT_FULL && !m_bCommandLine) {
        // The field refuses the key: the form says why, where the login's
        // other answers stand.
        char szText[256] = {};
        SafeFormat(szText,
                   GameDataSetQuery()->GetStr(bPassword ? TEXT_PASSWORD_FULL : TEXT_ACCOUNT_FULL),
                   m_nAccountType != 0 ? ACCOUNT_LIMIT_OEM : ACCOUNT_LIMIT);
        // The same message is not sent again, since a player who keeps typing into a full field
        // would otherwise trigger it with each key.
        if (m_strError != szText)
            SetLoginError(szText);
    }
    if (nResult == 1 && !m_bCommandLine) {
        if (!bPassword) {
            const std::string before = AccountText();
            m_keyboard.GetText(m_account);
            const std::string after = AccountText();
            // A password belongs to the account it was typed for, so a changed name empties it.
            // Comparing the texts spares it when the edit left the name the same.
            if (after != before) {
                m_password.SetString("");
                SetFlashVar("VAR_LOGINPASS", "");
            }
            SetFlashVar("VAR_LOGINUSER", after.c_str());
        } else {
            m_keyboard.GetText(m_password);
            SetPasswordMask(m_password.GetLength());
        }
        // The length has just changed, so the caret is limited again before the movie is told
        // where to draw it.
        Clamp(m_nSelStart, m_nSelEnd, field.GetLength());
        SetFlashVar("VAR_STARTTOFLASH", std::to_string(m_nSelStart).c_str());
        SetFlashVar("VAR_ENDTOFLASH", std::to_string(m_nSelEnd).c_str());
    }
    // At most one of these keys is reported per call, with Enter before Escape and Escape before
    // Tab.
    if (m_keyboard.IsKeyDown(SCAN_ENTER) || m_keyboard.IsKeyDown(SCAN_NUMPAD_ENTER)) {
        SetFlashVar("VAR_SETKEYDOWN", "1");
    } else if (m_keyboard.IsKeyDown(SCAN_ESCAPE)) {
        SetFlashVar("VAR_SETKEYDOWN", "0");
    } else if (m_keyboard.IsKeyDown(SCAN_TAB)) {
        // Tab moves to the other field with its whole text selected, from 0 to its length, which
        // is why the lengths look swapped: leaving the password field measures the account.
        m_nSelStart = 0;
        m_nSelEnd = bPassword ? m_account.GetLength() : m_password.GetLength();
        SetFlashVar("VAR_FOCUSTOFLASH", bPassword ? "1" : "2");
    }
}
