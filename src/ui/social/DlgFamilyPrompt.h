#pragma once
// The family's answer prompt (dialog 388): a join application (kind 1), an
// invitation (kind 2) or an alliance request (kind 3); accept and refuse
// answer the server with the kept name, then the prompt hides.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <string>

enum : unsigned {
    FAMILYPROMPT_IDC_TEXT = 2863,
    FAMILYPROMPT_IDC_ACCEPT = 2864,
    FAMILYPROMPT_IDC_REFUSE = 2865,
};

class CDlgFamilyPrompt : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFamilyPrompt;
    static constexpr unsigned OWNER = IDD_CDlgFamily;
    static constexpr int KIND_APPLY = 1;
    static constexpr int KIND_INVITE = 2;
    static constexpr int KIND_ALLY = 3;

    CDlgFamilyPrompt() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // UI 1271, 1269, 1273: the prompt shows the request the hero keeps;
    // false (nothing shown) when it names no one.
    bool ShowRequest(int nKind);
    void Answer(bool bAccept);

    int GetKind() const { return m_nKind; }
    const std::string& GetText() const { return m_staText.GetWindowText(); }

private:
    void SetKindText(int nKind, const char* pszText);
    int m_nKind = 0;
    CMyYvStatic m_staText;
    CMyYvButton m_btnAccept;
    CMyYvButton m_btnRefuse;
};
