#pragma once
// The auction's pending window (dialog 434): up to five of the hero's
// Phantlings the auction holds, each taken back by its picture.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgAuctionPending : public CMainWindow<IDD_CDlgAuctionPending, 130> {
public:
    static constexpr int ROWS = 5;
    enum : unsigned { IDC_CLOSE = 1692, IDC_HELP = 1621 };
    static constexpr unsigned IDC_PICTURE[ROWS] = {3141, 3142, 3143, 3144, 3148};
    static constexpr unsigned IDC_NAME[ROWS] = {3138, 3139, 3140, 3145, 3149};

    void Refresh() override;
    void RefreshIfShown() {
        if (IsWindowVisible())
            Refresh();
    }
    void OnTakeBack(int nRow);

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;

    CMyYvImage m_imgPet[ROWS];
    CMyYvStatic m_staName[ROWS];
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;
};
