#pragma once
// The personal deposit's increase in money (dialog 340), paid from the
// warehouse; the typed amount never goes past the warehouse money. Its
// emoney button switches to the emoney input.
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"

class CDlgBoothRent : public CMainWindow<IDD_CDlgBoothRent, 130> {
public:
    enum : unsigned {
        IDC_TEXT = 1849,
        IDC_AMOUNT = 1870,
        IDC_ICON = 3895,
        IDC_WAREHOUSE = 1859,
        IDC_EMONEY = 1860,
        IDC_CANCEL = 1605,
    };

    void OnAmountChange();
    void OnPayFromWarehouse();
    void OnPayWithEmoney();
    CMyYvEdit& AmountEdit() { return m_edtAmount; }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;

    CMyYvStatic m_staText;
    boothbusiness::CAmountEdit m_edtAmount;
    CMyYvButton m_btnIcon;
    CMyYvButton m_btnWarehouse;
    CMyYvButton m_btnEmoney;
    CMyYvButton m_btnCancel;
};
