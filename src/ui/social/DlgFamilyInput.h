#pragma once
// The family announcement's text input (dialog 387): the leader writes the
// announcement; OK publishes it, cut to 254 bytes on a character boundary.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstddef>

enum : unsigned {
    FAMILYINPUT_IDC_TITLE = 2861,
    FAMILYINPUT_IDC_EDIT = 2862,
    FAMILYINPUT_IDC_OK = 2859,
    FAMILYINPUT_IDC_CANCEL = 2860,
    FAMILYINPUT_IDC_HELP = 2857,
    FAMILYINPUT_IDC_CLOSE = 2858,
};

class CDlgFamilyInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamilyInput;
    static constexpr unsigned OWNER = IDD_CDlgFamilyAffiche;
    static constexpr std::size_t TEXT_MAX = 254;

    CDlgFamilyInput() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    void SetText(const char* pszText) { m_edtText.SetWindowTextA(pszText); }
    void FocusText() { m_edtText.SetFocus(); }
    CMyYvEdit& GetEdit() { return m_edtText; }
    void OnOk();

private:
    void OnHidden() override;

    uibase::CWindowFrame m_frame;
    CMyYvEdit m_edtText;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnCancel;
};
