#pragma once
// The login window (dialog 129) in its least form: the window itself, and
// what the main dialog's state machine reads from it and tells it. Its
// controls (server list, account and password entry, the movie) come with
// the login screen's own work.
#include "ui/base/MyYvDialog.h"

#include <string>

constexpr unsigned DLG_LOGIN = 129;

class CDlgLogin : public CMyYvDialog {
public:
    CDlgLogin();

    // Whether the player confirmed a server and the login request is under
    // way; the way back to the login screen clears it.
    bool IsLoginUnderWay() const { return m_bUnderWay; }
    void SetLoginUnderWay(bool b) { m_bUnderWay = b; }
    // The text of the last refused login, shown to the player.
    void SetLoginError(const char* pszText);
    const std::string& GetLoginError() const { return m_strError; }
    // Wipes the typed password (the least form keeps none, so it counts).
    void ClearPassword() { ++m_nPasswordClears; }
    int GetPasswordClears() const { return m_nPasswordClears; }

private:
    bool m_bUnderWay = false;
    std::string m_strError;
    int m_nPasswordClears = 0;
};
