#pragma once
// The personal deposit's increase in money (dialog 340), paid from the
// warehouse; the typed amount never goes past the warehouse money. Its
// emoney button switches to the emoney input.
#include "ui/base/MyYvControls.h"
#include "ui/base/QuestionPart.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"

class CDlgBoothRent : public boothbusiness::CAmountWindow<IDD_CDlgBoothRent> {
public:
    enum : unsigned {
        IDC_TEXT = 1849,
        IDC_AMOUNT = 1870,
        IDC_ICON = 3895,
        IDC_WAREHOUSE = 1859,
        IDC_EMONEY = 1860,
        IDC_CANCEL = 1605,
    };

    void OnAmountChange() override;
    void OnPayFromWarehouse();
    void OnPayWithEmoney();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    // The warehouse payment answers the question.
    uibase::CQuestionPart m_ask;
    CMyYvButton m_btnIcon;
    CMyYvButton m_btnEmoney;
};
