#include "ui/login/DlgSecurityPrompt.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"

#include <cstdlib>
#include <string.h>

namespace {
constexpr char kBackspace = 8;
constexpr DWORD kWhite = 0xffffff;
} // namespace

CDlgSecurityPrompt::~CDlgSecurityPrompt() {
    WipeNumber();
}

void CDlgSecurityPrompt::DoDataExchange() {
    DDX_Control(SECURITY_IDC_TEXT, m_staText);
    DDX_Control(SECURITY_IDC_NUMBER, m_edtNumber);
    DDX_Control(SECURITY_IDC_SUBMIT, m_btnSubmit);
    DDX_Control(SECURITY_IDC_LATER, m_btnLater);
    DDX_Control(SECURITY_IDC_REMOVE, m_btnRemove);
}

void CDlgSecurityPrompt::MessageMap() {
    PushMsgMap(WM_COMMAND, SECURITY_IDC_SUBMIT, [this] { OnSubmit(); });
    PushMsgMap(WM_COMMAND, SECURITY_IDC_LATER, [this] { OnLater(); });
    PushMsgMap(WM_COMMAND, SECURITY_IDC_REMOVE, [this] { OnRemove(); });
}

int CDlgSecurityPrompt::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // It waits for the typed number: it stands over every window, a box
    // left open included, so that the digits reach it.
    SetTopMost(true);
    AddShown(m_staText, m_edtNumber, m_btnSubmit, m_btnLater, m_btnRemove);
    m_edtNumber.SetFontColor(kWhite);
    return 1;
}

LRESULT CDlgSecurityPrompt::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_CHAR) {
        TypeKey(static_cast<char>(wParam & 0xff));
        return 0;
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgSecurityPrompt::OnShown() {
    WipeNumber();
    // The typed digits go to the window on top: a prompt shown under the
    // chat window would hand the number to the chat.
    BringWindowToTop();
}

void CDlgSecurityPrompt::OnHidden() {
    WipeNumber();
}

void CDlgSecurityPrompt::TypeKey(char ch) {
    const int n = m_number.GetLength();
    if (ch == kBackspace) {
        if (n > 0)
            m_number.SetLength(n - 1);
    } else if (ch >= '0' && ch <= '9' && n < SECURITY_NUMBER_DIGITS) {
        m_number.SetLength(n + 1);
        m_number.SetAt(n, ch);
    } else {
        return;
    }
    m_edtNumber.SetWindowTextA(
        std::string(static_cast<std::size_t>(m_number.GetLength()), '*').c_str());
}

void CDlgSecurityPrompt::WipeNumber() {
    m_number.SetString("");
    m_edtNumber.SetWindowTextA("");
}

void CDlgSecurityPrompt::OnSubmit() {
    if (m_number.GetLength() == 0)
        return;
    char szDigits[SECURITY_NUMBER_DIGITS + 1] = {};
    m_number.GetString(szDigits, sizeof szDigits);
    const int nNumber = std::atoi(szDigits);
    explicit_bzero(szDigits, sizeof szDigits);
    WipeNumber();
    PostMainDlgCmd(UICMD_SECURITY_CHECK, nNumber);
    ShowDialog(0);
}

void CDlgSecurityPrompt::OnLater() {
    PostMainDlgCmd(UICMD_SECURITY_ASK, 0);
    ShowDialog(0);
}

void CDlgSecurityPrompt::OnRemove() {
    PostMainDlgCmd(UICMD_SECURITY_ASK_70, 0);
    ShowDialog(0);
}
