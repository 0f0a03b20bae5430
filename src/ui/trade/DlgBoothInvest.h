#pragma once
// The details of a booth business (dialog 336): its figures, and the ways on
// from them: giving up the assets (owner only), the personal or the legion
// investment, the merger.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgBoothInvest : public CMainWindow<IDD_CDlgBoothInvest, 130> {
public:
    enum : unsigned {
        IDC_CAPTION = 1482,
        IDC_TEXT = 1849,
        IDC_GIVE_UP = 1855,
        IDC_PERSONAL = 1856,
        IDC_LEGION = 1857,
        IDC_MERGE = 1852,
        IDC_HELP = 1621,
        IDC_CLOSE = 1692,
    };

    void OnGiveUp();
    void OnPersonalInvest();
    void OnLegionInvest();
    void OnMerge();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    void Fill();

    CMyYvStatic m_staCaption;
    CMyYvStatic m_staText;
    CMyYvButton m_btnGiveUp;
    CMyYvButton m_btnPersonal;
    CMyYvButton m_btnLegion;
    CMyYvButton m_btnMerge;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
};
