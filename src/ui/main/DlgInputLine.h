#pragma once
// The single-line input (dialog 235) where the player types the booth's cry.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

constexpr unsigned INPUTLINE_IDC_EDIT = 1613;
constexpr unsigned INPUTLINE_IDC_CANCEL = 1323;
constexpr unsigned INPUTLINE_IDC_OK = 1324;
constexpr int INPUTLINE_MAX_CHARS = 64;

class CDlgInputLine : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgInputLine;
    static constexpr unsigned OWNER = 130;

    CDlgInputLine() : CMyYvDialog(IDD) {}

    // A typed cry, its forbidden words masked, becomes the booth's cry.
    void OnOk();
    CMyYvEdit& Edit() { return m_edtText; }

    void DoDataExchange() override;
    int OnInitDialog() override;

private:
    void OnShown() override;

    CMyYvEdit m_edtText;
    CMyYvButton m_btnCancel;
    CMyYvButton m_btnOk;
};
