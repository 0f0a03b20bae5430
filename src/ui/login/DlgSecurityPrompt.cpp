/*
 * Collects a number of up to nine digits and posts it to the main dialog as an integer. The edit
 * passes each character message to TypeKey, which changes the scrambled number and then rewrites
 * the field as asterisks, so the field's text reveals only the length. OnInitDialog ties the edit
 * to the prompt; until then it behaves as an ordinary edit.
 */
#include "ui/login/DlgSecurityPrompt.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "window/KeyFilter.h"

#include <cstdlib>
#include <string.h>

namespace {
constexpr char kBackspace = 8;
constexpr DWORD kWhite = 0xffffff;
} // namespace

LRESULT CSecurityNumberEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_pPrompt != nullptr && msg == WM_CHAR) {
        m_pPrompt->TypeKey(static_cast<char>(wParam & 0xff));
        return 0;
    }
    // Enter is taken on the key press; a carriage return that also arrives as WM_CHAR goes to
    // TypeKey, which ignores it.
    if (m_pPrompt != nullptr && msg == WM_KEYDOWN && wParam == VK_RETURN) {
        m_pPrompt->OnSubmit();
        return 0;
    }
    return CMyYvEdit::WindowProc(msg, wParam, lParam);
}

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
    m_edtNumber.SetPrompt(this);
    return 1;
}

LRESULT CDlgSecurityPrompt::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    // Tested after the base class has run, because handling the message may have hidden the
    // prompt, and a hidden prompt must not take the focus.
    if (msg == WM_LBUTTONDOWN && IsWindowVisible())
        m_edtNumber.SetFocus();
    return r;
}

void CDlgSecurityPrompt::OnShown() {
    WipeNumber();
    // The digits go to the field alone: with the keys the chat input does
    // not take them.
    BringWindowToTop();
    m_edtNumber.SetFocus();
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
        // The length grows first so that index n lies inside the number: with three digits held it
        // becomes 4 and the new digit goes to index 3. A tenth digit fails the test above and
        // changes nothing.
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
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion cannot
    // overflow. Leading zeros do not survive it: 007 is posted as 7.
    const int nNumber = std::atoi(szDigits);
    // A plain memset on a buffer that is not read again could be optimised away; explicit_bzero is
    // not.
    explicit_bzero(szDigits, sizeof szDigits);
    WipeNumber();
    PostMainDlgCmd(UICMD_SECURITY_CHECK, nNumber);
    ShowDialog(0);
}

void CDlgSecurityPrompt::OnLater() {
    // The same command that CDlgSecurityInput::OnClose posts in mode 0.
    PostMainDlgCmd(UICMD_SECURITY_ASK, 0);
    ShowDialog(0);
}

void CDlgSecurityPrompt::OnRemove() {
    PostMainDlgCmd(UICMD_SECURITY_ASK_70, 0);
    ShowDialog(0);
}
