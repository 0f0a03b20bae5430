#pragma once
// The summary of a booth place's business (dialog 333): opened empty by a
// click on the place, filled when its record arrives. Its OK walks the hero
// to the place; its business button opens the details.
#include "ui/base/MyYvControls.h"
#include "ui/base/QuestionPart.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgBoothMergeAsk : public CMainWindow<IDD_CDlgBoothMergeAsk, 130> {
public:
    enum : unsigned {
        IDC_TEXT = 1849,
        IDC_OK = 1610,
        IDC_CANCEL = 1605,
        IDC_BUSINESS = 1852,
    };

    // Shows the window for the clicked place, its text empty until the
    // record arrives.
    void Open(std::uint32_t idRole);
    // Only while shown: the summary from the held record.
    void Refresh() override;
    void OnOK();
    void OnBusiness();
    std::uint32_t GetRoleId() const { return m_idRole; }

    YV_DIALOG_HOOKS();

private:
    uibase::CQuestionPart m_ask;
    CMyYvButton m_btnBusiness;
    std::uint32_t m_idRole = 0;
};
