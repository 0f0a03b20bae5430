#pragma once
// The personal deposit's increase in emoney (dialog 341): the typed emoney,
// never past what the hero has, with its worth in money beside it.
#include "ui/base/MyYvControls.h"
#include "ui/base/QuestionPart.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"

class CDlgBoothAmount : public boothbusiness::CAmountWindow<IDD_CDlgBoothAmount> {
public:
    enum : unsigned {
        IDC_TEXT = 1849,
        IDC_AMOUNT = 1872,
        IDC_EMONEY_ICON = 3894,
        IDC_WORTH_CAPTION = 1873,
        IDC_MONEY_ICON = 3895,
        IDC_WORTH = 1791,
        IDC_OK = 1610,
        IDC_CANCEL = 1605,
        IDC_CLOSE = 1692,
        IDC_HELP = 1621,
    };

    void OnAmountChange() override;
    void OnOK();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    uibase::CQuestionPart m_ask;
    CMyYvButton m_btnEmoneyIcon;
    CMyYvStatic m_staWorthCaption;
    CMyYvButton m_btnMoneyIcon;
    CMyYvStatic m_staWorth;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnHelp;
};
