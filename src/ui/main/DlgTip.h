#pragma once
// The tip box (dialog 495) a server tip opens: its OK tells the server the
// tip was read, its close button only hides it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

constexpr unsigned TIP_IDC_PICTURE = 3431;
constexpr unsigned TIP_IDC_OK = 1610;
constexpr unsigned TIP_IDC_CLOSE = 1692;

class CDlgTip : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgTip;
    static constexpr unsigned OWNER = 130;

    CDlgTip() : CMyYvDialog(IDD) {}

    void OnOk();

    void DoDataExchange() override;
    int OnInitDialog() override;

private:
    CMyYvImage m_imgTip;
    CMyYvButton m_btnOk;
    uibase::CWindowFrame m_frame;
};
