#pragma once
// The payment choice of a personal business acquisition (dialog 338): the
// funds paid from the warehouse at once, or their emoney worth after a
// confirmation.
#include "ui/base/MyYvControls.h"
#include "ui/base/QuestionPart.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgBoothRent2 : public CMainWindow<IDD_CDlgBoothRent2, 130> {
public:
    enum : unsigned {
        IDC_TEXT = 1849,
        IDC_WAREHOUSE = 1859,
        IDC_EMONEY = 1860,
        IDC_CANCEL = 1605,
    };

    void OnPayFromWarehouse();
    void OnPayWithEmoney();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    // The warehouse payment answers the question.
    uibase::CQuestionPart m_ask;
    CMyYvButton m_btnEmoney;
};
