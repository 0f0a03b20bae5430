#pragma once
// The cage tips (dialog 474): one text of advice on the capture cage,
// reached from the large cage and leading back to it.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgCageTips : public CMainWindow<IDD_CDlgCageTips, 130> {
public:
    enum : unsigned {
        IDC_TITLE = 3571,
        IDC_HELP = 3572,
        IDC_CLOSE = 3573,
        IDC_TEXT = 3574,
        IDC_CAGE = 3575,
    };

    void SetCage(CMyYvDialog* pLarge) { m_pLarge = pLarge; }
    void Refresh() override;
    void OnCage();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staText;
    CMyYvButton m_btnCage;
    CMyYvDialog* m_pLarge = nullptr; // not owned
};
