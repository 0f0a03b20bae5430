#pragma once
// The auction's income window (dialog 419): the money the auction holds for
// the hero and up to five items won or returned; it asks for the money on
// show, takes it out, and takes an item out by its picture.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgAuctionIncome : public CMainWindow<IDD_CDlgAuctionIncome, 130> {
public:
    static constexpr int ROWS = 5;
    enum : unsigned { IDC_TAKE_MONEY = 1959, IDC_MONEY = 1791, IDC_CLOSE = 1692, IDC_HELP = 1621 };
    static constexpr unsigned IDC_PICTURE[ROWS] = {3141, 3142, 3143, 3144, 3148};
    static constexpr unsigned IDC_NAME[ROWS] = {3138, 3139, 3140, 3145, 3149};

    // Only while shown.
    void Refresh() override;
    void OnTakeItem(int nRow);
    void OnTakeMoney();

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;

    CMyYvButton m_btnTakeMoney;
    CMyYvStatic m_staMoney;
    CMyYvImage m_imgItem[ROWS];
    CMyYvStatic m_staName[ROWS];
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;
};
