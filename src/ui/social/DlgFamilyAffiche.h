#pragma once
// The family window's announcement page (dialog 384): the announcement the
// server last sent, and for the leader the button that opens its editor.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <string>

class CDlgFamilyInput;

enum : unsigned {
    FAMILYAFFICHE_IDC_TEXT = 2840,
    FAMILYAFFICHE_IDC_PUBLISH = 2839,
};

class CDlgFamilyAffiche : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamilyAffiche;
    static constexpr unsigned OWNER = IDD_CDlgFamily;

    CDlgFamilyAffiche() : CMyYvDialog(IDD) {}

    void SetInput(CDlgFamilyInput* pInput) { m_pInput = pInput; }

    YV_DIALOG_HOOKS();
    // UI 1267 and page 2; nothing while hidden.
    void Refresh() override;
    // Opens or closes the editor, filled with the shown announcement.
    void OnPublish();

    const std::string& GetText() const { return m_staText.GetWindowText(); }
    bool IsPublishShown() const { return m_btnPublish.IsWindowVisible(); }

private:
    void OnHidden() override;

    CDlgFamilyInput* m_pInput = nullptr;
    CMyYvStatic m_staText;
    CMyYvButton m_btnPublish;
};
