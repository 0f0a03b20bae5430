#pragma once
// The login window (dialog 129): it hosts the login movie and talks to it
// only through movie variables (VAR_*) and the movie's commands (CMD_*). It
// owns the server list, the remembered accounts and the account and password
// of the coming login, both kept scrambled. The main dialog's state machine
// drives it: Process every frame at state 1000, ConnectServer every frame
// at 1003, SendLogin when the server's greeting arrives (UI command 3008).
#include "foundation/EncryptData.h"
#include "monitor/Monitor.h"
#include "ui/base/MyYvDialog.h"
#include "ui/login/KeyboardInput.h"
#include "ui/login/ServerList.h"

#include <deque>
#include <memory>
#include <string>

class CShockwaveFlash;
class CDlgLoading;
class CDlgAccountWarning;

constexpr unsigned DLG_LOGIN = 129;
constexpr int LOGIN_MOVIE_CTRL_ID = 3000;
constexpr int LOGIN_MOVIE_WIDTH = 1024;
constexpr int LOGIN_MOVIE_HEIGHT = 738;
constexpr const char* LOGIN_MOVIE_FILE = "/data2/main/login.dat";
constexpr const char* GAME_SETUP_INI = "ini/GameSetup.Ini";
constexpr const char* COMMON_INI = "ini/common.ini";
// Shown in VAR_LOGINPASS for a password that came from the command line.
constexpr const char* LOGIN_PASSWORD_MASK = "****************";
constexpr unsigned LOGIN_DEFAULT_DELAY_MS = 10000;
// The longest login delay a setting may ask for; beyond it (or below 0) the
// default holds.
constexpr int LOGIN_MAX_DELAY_MS = 60000;
constexpr int LOGIN_MAX_ACCOUNTS = 10;
constexpr unsigned TEXT_NO_SERVER_GROUP = 10012;
constexpr unsigned TEXT_EMPTY_ACCOUNT = 10013;
constexpr unsigned TEXT_EMPTY_PASSWORD = 10014;
constexpr unsigned TEXT_LOGIN_CAPTION = 10017;
// A full account or password field refused a key (the limit as its number).
constexpr unsigned TEXT_ACCOUNT_FULL = 900044;
constexpr unsigned TEXT_PASSWORD_FULL = 900045;

class CDlgLogin : public CMyYvDialog {
public:
    CDlgLogin();
    ~CDlgLogin() override;

    int OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // A screen of the login layer, not a game window: the GUI library's bulk
    // closes (leaving the game among them) leave it as it is.
    int OnCloseWindow(int /*nReason*/) override { return 0; }

    // ---- What the main dialog calls. ----
    int Process();
    bool ConnectServer();
    void SendLogin();
    void ClearPassword();
    void SetLoginError(const char* pszText);
    void SendEscapeKey();
    void SetFlashVar(const char* pszName, const char* pszValue);
    void DestroyMovie();
    // Hands the remembered accounts to the account monitor when it is on;
    // no monitor library is present, so it answers the monitor setting.
    int ReportAccounts();
    // The monitor's warning: the popup is made on the first one; kinds 1
    // and 2 show it in that look, others do nothing.
    void OnMonitorWarning(int nCode, int nKind);
    CDlgAccountWarning* GetWarningPopup() const { return m_pWarning.get(); }
    // The loading screen CMD_ENTERGAME shows (the main dialog's member).
    void SetLoadingScreen(CDlgLoading* p) { m_pLoading = p; }
    const CEncryptData& GetAccount() const { return m_account; }
    const CEncryptData& GetPassword() const { return m_password; }

    // Whether the connection to the chosen server stands (the login request
    // is then under way); the way back to the login screen clears it.
    bool IsLoginUnderWay() const { return m_bConnected; }
    void SetLoginUnderWay(bool b) { m_bConnected = b; }
    const std::string& GetLoginError() const { return m_strError; }
    int GetPasswordClears() const { return m_nPasswordClears; }

    // ---- The movie's side. ----
    void OnFSCommand(const char* pszCommand, const char* pszArgs);
    CShockwaveFlash* GetMovie() const { return m_pMovie.get(); }
    CKeyboardInput& Keyboard() { return m_keyboard; }

    // ---- State the tests read. ----
    const CServerList& ServerList() const { return m_serverList; }
    const std::deque<std::string>& RememberedAccounts() const { return m_accounts; }
    int GetChosenGroup() const { return m_nGroup; }
    int GetChosenServer() const { return m_nServer; }
    const SChosenServer& GetChosenServerInfo() const { return m_chosen; }
    bool IsCommandLineLogin() const { return m_bCommandLine; }
    // Why the command line's login cannot start (no server list, none of
    // its groups, its server not in it); empty while it can.
    const std::string& CommandLineRefusal() const { return m_strCommandLineRefusal; }
    unsigned GetLoginDelay() const { return m_dwLoginDelay; }

private:
    void OnShown() override;
    void OnHidden() override;

    CShockwaveFlash* CreateMovie();
    void ResetMovie();
    void ApplyCommandLine();
    void EnterGame();
    void RecordAccount();
    void ClearAccount();
    void WriteAccountRecord();
    void SetAccountText(const std::string& text);
    std::string AccountText() const;
    void ApplyServerChoice();
    void SetPasswordMask(int nLength);
    void ProcessTyping();
    void TypeField(bool bPassword);
    void OnMouseTimer();

    bool m_bShown = false;
    int m_nMonitor = 0;
    bool m_bInitialised = false;
    CKeyboardInput m_keyboard;
    unsigned m_dwLoginDelay = LOGIN_DEFAULT_DELAY_MS;
    CEncryptData m_account;
    CEncryptData m_password;
    bool m_bCommandLine = false;
    SChosenServer m_chosen;
    int m_nGroup = 0;
    int m_nServer = 0;
    unsigned m_dwLastConnect = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    bool m_bConnected = false;
    bool m_bKeyMapping = true;
    int m_nAccountType = 0;
    std::deque<std::string> m_accounts;
    CServerList m_serverList;
    std::unique_ptr<CShockwaveFlash> m_pMovie;
    bool m_bProgress50 = false;
    CDlgLoading* m_pLoading = nullptr;
    std::unique_ptr<CDlgAccountWarning> m_pWarning;
    // The monitor's sink hands its warnings to the login window.
    class CMonitorSink final : public IMonitorSink {
    public:
        explicit CMonitorSink(CDlgLogin& login) : m_login(login) {}
        void OnMonitorEvent(int nCode, int nKind) override {
            m_login.OnMonitorWarning(nCode, nKind);
        }

    private:
        CDlgLogin& m_login;
    };
    std::unique_ptr<CMonitorSink> m_pSink;
    IMonitorManager* m_pMonitor = nullptr;
    std::string m_strError;
    std::string m_strCommandLineRefusal;
    int m_nPasswordClears = 0;
};
