#pragma once
// The security switch (dialog 380): switches the account's security guard on
// or off. Switching off asks first, and only while the guard is on.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"

enum : unsigned {
    SECURITY_IDC_ON = 2875,
    SECURITY_IDC_OFF = 1762,
    SECURITY_IDC_CLOSE = 1692,
};
constexpr unsigned TEXT_SECURITY_NOT_ON = 250996;

class CDlgSecuritySwitch : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 380;
    static constexpr unsigned OWNER = 130;

    CDlgSecuritySwitch() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    void OnSwitchOn();
    void OnSwitchOff();

private:
    CMyYvButton m_btnOn;
    CMyYvButton m_btnOff;
    uibase::CWindowFrame m_frame;
};
