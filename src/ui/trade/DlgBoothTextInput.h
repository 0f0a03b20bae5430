#pragma once
// The hours of a rented time for the hero's long-term booth (dialog 436):
// 1 to 20 hours, each costing 100,000 money, confirmed in the shared box
// whose OK asks the server for the time.
#include "ui/base/MyYvControls.h"
#include "ui/base/QuestionPart.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgBoothTextInput : public CMainWindow<IDD_CDlgBoothTextInput, 130> {
public:
    enum : unsigned {
        IDC_TEXT = 3199,
        IDC_HOURS = 2934,
        IDC_OK = 1610,
        IDC_CANCEL = 1605,
    };
    static constexpr int MIN_HOURS = 1;
    static constexpr int MAX_HOURS = 20;
    static constexpr std::int64_t MONEY_PER_HOUR = 100000;

    void OnOK();
    CMyYvEdit& HoursEdit() { return m_edtHours; }

    YV_DIALOG_HOOKS();
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;

    uibase::CQuestionPart m_ask;
    CMyYvEdit m_edtHours;
};
