#pragma once
// The security prompt (dialog 376): asks for the account's security number,
// or lets the player put the guard off for later or remove it. The number is
// a secret: the field shows one "*" a digit, the digits themselves stay
// scrambled until the submit hands them on, and they are wiped then and
// whenever the prompt is shown or hidden.
#include "foundation/EncryptData.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

enum : unsigned {
    SECURITY_IDC_TEXT = 1849,
    SECURITY_IDC_NUMBER = 2833,
    SECURITY_IDC_SUBMIT = 1610,
    SECURITY_IDC_LATER = 1605,
    SECURITY_IDC_REMOVE = 1665,
};
// The longest number the prompt takes (a 32-bit value's digits).
constexpr int SECURITY_NUMBER_DIGITS = 9;

class CDlgSecurityPrompt;

// The number field: what is typed into it goes to the prompt's scrambled
// number and never into the field's text, which shows one "*" a digit;
// Enter submits the prompt.
class CSecurityNumberEdit : public CMyYvEdit {
public:
    void SetPrompt(CDlgSecurityPrompt* pPrompt) { m_pPrompt = pPrompt; }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CDlgSecurityPrompt* m_pPrompt = nullptr;
};

class CDlgSecurityPrompt : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 376;
    static constexpr unsigned OWNER = 130;

    CDlgSecurityPrompt() : CMyYvDialog(IDD) {}
    ~CDlgSecurityPrompt() override;

    YV_DIALOG_HOOKS();
    // A press anywhere on the prompt gives its field the keys back.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // One typed key: a digit, or backspace (8); others are ignored.
    void TypeKey(char ch);
    // Posts UI command 127 with the number and closes; an empty number does
    // nothing and the prompt stays.
    void OnSubmit();
    void OnLater();
    void OnRemove();
    // What the number field shows.
    const std::string& GetFieldText() const { return m_edtNumber.GetWindowText(); }
    bool IsNumberFocused() const { return m_edtNumber.HasFocus(); }

private:
    void OnShown() override;
    void OnHidden() override;

    void WipeNumber();

    CMyYvStatic m_staText;
    CSecurityNumberEdit m_edtNumber;
    CMyYvButton m_btnSubmit;
    CMyYvButton m_btnLater;
    CMyYvButton m_btnRemove;
    CEncryptData m_number;
};
